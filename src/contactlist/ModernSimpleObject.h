#pragma once

#include "contactlist/CommandLineHolder.h"
#include "contactlist/Parametrs.h"
#include "core/QelImage.h"

#include <QPointer>
#include <QString>
#include <QStringList>

// A skin object with one state: the window background, the bar backgrounds,
// the scroll-bar parts, the contact-list background and selection. It draws
// its graphic into one preview image and keeps everything it knows in one
// command line, "$" + name + type-and-ID + "," + state descriptor, held as
// the tag text of that image.
//
// The object does not own its preview image: whoever frees the object frees
// the image first (the image also goes away with its scene, which the object
// notices).
class TModernSimpleObject : public TCommandLineHolder<TQelImage>
{
public:
    // Builds the preview image (named Name, placed on OwnerObject at L, T
    // with size W x H). An empty Parametrs gives the default descriptor;
    // otherwise the command line is taken from Parametrs (see ProcessNewCommand)
    // and drawn. A non-numeric field in Parametrs raises EConvertError and
    // leaves nothing behind.
    TModernSimpleObject(const QString &Name,
                        const QString &WorkDir,
                        const QString &LoTypeAndID,
                        const QString &Parametrs,
                        TQelItem *OwnerObject,
                        const TParametrsTable &ParametrsMatrix,
                        int L,
                        int T,
                        int W,
                        int H);
    ~TModernSimpleObject();

    TModernSimpleObject(const TModernSimpleObject &) = delete;
    TModernSimpleObject &operator=(const TModernSimpleObject &) = delete;

    // Takes a command line read from a skin file: this object's name, then
    // the text of S from its type-and-ID on. Redraws. A non-numeric field
    // raises EConvertError and keeps the old command line.
    void ProcessNewCommand(const QString &S);

    // The state; raises EConvertError for a non-numeric field.
    TParametrs GetParametrsStruct() const;
    // Replaces the state and redraws.
    void SetParametrsStruct(const TParametrs &Struct);

    // Draws the state into the preview image. A missing image file leaves
    // the picture as it was.
    void PreRender();
    void ChangeSize(int Nw, int Nh);

    // Whether the state names FileName (exact comparison).
    bool IsUsedResource(const QString &FileName) const;

    // Appends the glyph line to al and the selector to bl; cl is not used.
    // Param2 writes the third part of a three-part type-and-ID into the
    // selector. Returns false, writing nothing, when the state has no graphic.
    bool Save(QStringList &al, QStringList &bl, QStringList &cl, bool Param2) const;
    // The lines Save writes, state by state (written or not).
    QList<TStateLines> StateLines(bool Param2) const;

    bool HighRender() const { return FHighRender; }
    void SetHighRender(bool Value);

    QString Name() const { return FName; }
    QString TypeAndID() const { return FTypeAndID; }
    TParametrsTable ParametrsMatrix() const { return FParametrsMatrix; }
    TQelItem *OwnerObject() const { return FOwnerObject; }
    QString WorkDir() const { return FWorkDir; }
    void SetWorkDir(const QString &Value) { FWorkDir = Value; }
    // The picture that "*%.tga" file names stand for (the plug-in's built-in
    // image); empty when none is chosen.
    QString BuiltinImage() const { return FBuiltinImage; }
    void SetBuiltinImage(const QString &Value) { FBuiltinImage = Value; }

private:
    QString FName;
    QString FTypeAndID;
    TParametrsTable FParametrsMatrix{};
    QPointer<TQelItem> FOwnerObject;
    QString FWorkDir;
    QString FBuiltinImage;
    bool FHighRender = false;
};
