#pragma once

#include "contactlist/Parametrs.h"
#include "contactlist/QelButtonArray.h"
#include "core/QelHardObject.h"
#include "core/QelImage.h"

#include <QPointer>
#include <QString>
#include <QStringList>

// The contact list of the preview window: a scrolling list area, the rows
// item inside it ("CLBGMAINOBJECT", on which the contact-list background is
// drawn as well) and the row elements stacked on it, 20 pixels each.
//
// A row element is one rule of the skin: conditions on the contact or group a
// row shows and six graphics, three row backgrounds (Normal, Focused,
// Selected) and three overlays drawn over them (NormalOvl, FocusedOvl,
// SelectedOvl). Row n is the button item "CLElement" + n; its command line,
// kept as the item's tag text, reads
//   "$CLElement<n>:CL," + six state descriptors + "," + conditions
// so that, split after "Get ", the states sit at parts 1..42 and the
// conditions start at part 43 (the first one is the row type, Type=...).
//
// States are numbered 1 to 6: 1 Normal (Bitmap), 2 Focused (BitmapHot),
// 3 Selected (BitmapDown), 4 to 6 the overlays drawn over pictures 1 to 3.
//
// Lookups by name: the getters (GetParametrsCount, GetParametrsStruct,
// GetOldParametrs, SaveElement) take the first row whose name matches
// ignoring case and read empty parts when none does (so reading a state of a
// missing row raises EConvertError); SetParametrsStruct and Delete take the
// first exact match, PreRender and OvlRender the last, and do nothing without
// one.
class TModernCLObjects
{
public:
    static constexpr int RowHeight = 20;
    static constexpr int StateCount = 6;
    static constexpr int ConditionsPart = 43;

    TModernCLObjects(const QString &WorkDir, TQelImage *OwnerObject, int L, int T, int W, int H);
    ~TModernCLObjects();
    TModernCLObjects(const TModernCLObjects &) = delete;
    TModernCLObjects &operator=(const TModernCLObjects &) = delete;

    // Appends a row from a command "<anything>:CL," + six descriptors + ","
    // + conditions (":CL," found ignoring case) and draws its backgrounds.
    // A command whose state numbers are not integers raises EConvertError and
    // adds nothing.
    TQelButton *Add(const QString &Command);
    // Removes a row and renumbers the rows after it.
    void Delete(const QString &Name);
    // Puts a row back at position Index (0-based) with the command line it
    // had there; the later rows move down and up one number. A line whose
    // numbers cannot be read raises EConvertError and inserts nothing.
    TQelButton *InsertRow(int Index, const QString &CommandLine);
    // Gives a row back a command line it had and redraws it. A line that
    // cannot be read raises EConvertError and changes nothing.
    void RestoreCommandLine(const QString &Name, const QString &CommandLine);

    int GetParametrsCount(const QString &Name) const;
    TParametrs GetParametrsStruct(const QString &Name, int StructIndex) const;
    void SetParametrsStruct(const QString &Name, int StructIndex, const TParametrs &Struct);
    // The row's conditions, comma-separated ("" when it has none).
    QString GetOldParametrs(const QString &Name) const;

    // Draws row background 1 to 3 into its picture.
    void PreRender(const QString &Name, int Picture);
    // Draws overlay 4 to 6 over the row picture Picture - 3.
    void OvlRender(const QString &Name, int Picture);
    // Draws the row type's icon at the left of the three row pictures.
    void DrawIcons(TQelButton *Element);

    // How many row states name this image file (exact comparison).
    int IsUsedResource(const QString &FileName) const;
    void BringToFront();
    // Appends the row's glyph lines to `al` and its selectors to `bl`.
    void SaveElement(const QString &Name, QStringList &al, QStringList &bl, QStringList &cl) const;
    // The lines SaveElement writes, in selector order.
    QList<TStateLines> StateLines(const QString &Name) const;
    // The same, and the conditions, for the row at Index, without a lookup.
    QList<TStateLines> StateLinesAt(int Index) const;
    QString ConditionsAt(int Index) const;

    const TQelButtonArray &Elements() const { return FElements; }
    TQelHardObject *MCLOList() const { return FMCLOList; }
    TQelImage *BGMainObject() const { return FMCLOBG; }
    TQelImage *OwnerObject() const { return FOwnerObject; }
    // The index of the last row, -1 when there is none.
    int Count() const { return static_cast<int>(FElements.size()) - 1; }

    QString WorkDir() const { return FWorkDir; }
    void SetWorkDir(const QString &Value) { FWorkDir = Value; }
    // The picture that "*%.tga" file names stand for (the plug-in's built-in
    // image); empty when none is chosen.
    QString BuiltinImage() const { return FBuiltinImage; }
    void SetBuiltinImage(const QString &Value) { FBuiltinImage = Value; }
    bool HighRender() const { return FHighRender; }
    void SetHighRender(bool Value);
    bool DrawIcon() const { return FDrawIcon; }
    void SetDrawIcon(bool Value);
    TQelMouseEvent OnMouseDown() const { return FOnMouseDown; }
    void SetOnMouseDown(const TQelMouseEvent &Value);

    // The folder of the row-type icons: Resource/Icons/ beside the program.
    static QString IconsDir();

private:
    int FindFirstIgnoringCase(const QString &Name) const;
    int FindFirstExact(const QString &Name) const;
    int FindLastExact(const QString &Name) const;
    TVMStruct Parts(int Index) const;
    void RenderRow(TQelButton *Element, int Picture);
    void RenderOverlay(TQelButton *Element, int Picture);
    void RedrawRow(TQelButton *Element);
    void StackRows();
    // Names from the rows' places: row i is "CLElement" + (i + 1).
    void Renumber();
    // Reads every state of a row (raising EConvertError for a bad one).
    void CheckStates(int Index) const;

    TQelImage *FOwnerObject = nullptr;
    QPointer<TQelHardObject> FMCLOList;
    QPointer<TQelImage> FMCLOBG;
    TQelButtonArray FElements;
    QString FWorkDir;
    QString FBuiltinImage;
    bool FHighRender = false;
    bool FDrawIcon = false;
    TQelMouseEvent FOnMouseDown;
};
