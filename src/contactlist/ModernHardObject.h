#pragma once

#include "contactlist/CommandLineHolder.h"
#include "contactlist/Parametrs.h"
#include "core/QelImage.h"

#include <QPointer>
#include <QString>
#include <QStringList>

// A skin object with three states, 1 Normal, 2 Focused (hovered) and
// 3 Pressed, drawn into the Bitmap, BitmapHot and BitmapDown of one preview
// button: the view-mode buttons and each button of the tool bar. Its command
// line, "$" + name + type-and-ID + "," + the three state descriptors, is held
// as the tag text of that button.
//
// The object does not own its preview button: whoever frees the object frees
// the button first (the button also goes away with its scene, which the
// object notices).
class TModernHardObject : public TCommandLineHolder<TQelButton>
{
public:
    // Builds the preview button (named Name, placed on OwnerObject at L, T
    // with size W x H). An empty Parametrs gives every state the default
    // descriptor and draws nothing; otherwise the descriptors are the text of
    // Parametrs after its type-and-ID, and the states 3, 2, 1 are drawn.
    // A non-numeric field raises EConvertError and leaves nothing behind.
    TModernHardObject(const QString &Name,
                      const QString &WorkDir,
                      const QString &LoTypeAndID,
                      const QString &Parametrs,
                      TQelItem *OwnerObject,
                      const TParametrsTable &PMatrix,
                      const TParametrsTable &PMatrix2,
                      const TParametrsTable &PMatrix3,
                      int L,
                      int T,
                      int W,
                      int H);
    ~TModernHardObject();

    TModernHardObject(const TModernHardObject &) = delete;
    TModernHardObject &operator=(const TModernHardObject &) = delete;

    // Takes a command line (this object's earlier line, or the text of a
    // skin file from the type-and-ID on) and redraws. A non-numeric field
    // raises EConvertError and keeps the old line.
    void ProcessNewCommand(const QString &S);

    // State StructIndex (1 to 3); raises EConvertError for a non-numeric
    // field or an index outside 1 to 3.
    TParametrs GetParametrsStruct(int StructIndex) const;
    // Replaces state StructIndex (1 to 3) and redraws it; the other two
    // states are written again from their parameters. An index outside 1 to 3
    // changes nothing.
    void SetParametrsStruct(int StructIndex, const TParametrs &Struct);

    // Draws Struct into the picture of state Picture (1 to 3). Returns false
    // when the picture was left as it was: an index outside 1 to 3, or an
    // image file that does not exist.
    bool PreRender(int Picture, const TParametrs &Struct);
    void ChangeSize(int Nw, int Nh);

    // How many of the three states name FileName (exact comparison).
    int IsUsedResource(const QString &FileName) const;

    // Appends the glyph lines (Normal, Focused, Pressed) to al and the
    // selectors (Pressed, Focused, Normal) to bl for the states that have a
    // graphic; cl is not used.
    void Save(QStringList &al, QStringList &bl, QStringList &cl) const;
    // The same lines under another glyph name (the tool bar writes its ten
    // buttons as one "ToolBarButton").
    void SaveAs(const QString &GlyphName, QStringList &al, QStringList &bl) const;
    // The lines SaveAs writes, in selector order (Pressed, Focused, Normal).
    QList<TStateLines> StateLines(const QString &GlyphName) const;

    bool HighRender() const { return FHighRender; }
    void SetHighRender(bool Value);

    QString Name() const { return FName; }
    QString TypeAndID() const { return FTypeAndID; }
    TQelItem *OwnerObject() const { return FOwnerObject; }
    QString WorkDir() const { return FWorkDir; }
    void SetWorkDir(const QString &Value) { FWorkDir = Value; }
    // The picture that "*%.tga" file names stand for (the plug-in's built-in
    // image); empty when none is chosen.
    QString BuiltinImage() const { return FBuiltinImage; }
    void SetBuiltinImage(const QString &Value) { FBuiltinImage = Value; }

    static constexpr int StateCount = 3;

private:
    const TParametrsTable &Matrix(int StructIndex) const;
    QImage *Picture(int index) const;
    // Reads the three states first, so that a bad field draws nothing.
    void RedrawAll();

    QString FName;
    QString FTypeAndID;
    TParametrsTable FParametrsMatrix{};
    TParametrsTable FParametrsMatrix2{};
    TParametrsTable FParametrsMatrix3{};
    QPointer<TQelItem> FOwnerObject;
    QString FWorkDir;
    QString FBuiltinImage;
    bool FHighRender = false;
};
