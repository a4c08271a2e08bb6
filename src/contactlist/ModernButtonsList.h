#pragma once

#include "contactlist/Parametrs.h"
#include "contactlist/QelButtonArray.h"
#include "core/QelImage.h"

#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>

// One family of frame buttons of the contact-list window (close, minimize,
// the groups switch, user buttons, ...). Button n is the button item named
// FName + n; it keeps everything about itself in its command line, the item's
// tag text:
//   "$" + FName + n + FTypeAndID + n + "," + type + "," + tail
// Split after "Get ", the parts are:
//   push ("sPush"):     0 name, 1 ID=..., 2 type, 3 command, 4..7 X1 Y1 X2 Y2,
//                       8 binding, 9 and 10 two numbers carried unchanged,
//                       11 hint, 12..32 three state descriptors
//   switch ("sSwitch"): 0, 1, 2 as above, 3 command, 4 status command,
//                       5 switch field "b1", 6..9 X1 Y1 X2 Y2, 10 binding,
//                       11 and 12 the two numbers, 13 hint, 14..55 six states
// A button is a switch when its type reads "SSWITCH" in upper case.
// Push states: 1 Normal, 2 Focused, 3 Pressed. Switch states: 1 OnNormal,
// 2 OnFocused, 3 OnPressed, 4 OffNormal, 5 OffFocused, 6 OffPressed. States
// 1 to 3 are drawn into Bitmap, BitmapHot and BitmapDown; 4 to 6 are only
// stored and saved.
//
// Lookups by name: the getters take the first button whose name matches
// ignoring case and read empty parts when none does (so reading a state or a
// number of a missing button raises EConvertError); the setters and Delete
// take the first exact match and PreRender the last, and do nothing without
// one.
//
// Placement (binding codes, the stored rectangle) is implemented in
// ButtonPlacement.cpp; the codes themselves are described in ButtonBinding.h.
class TModernButtonsList
{
public:
    TModernButtonsList(const QString &Name, const QString &WorkDir, const QString &LoTypeAndID,
                       const QString &CommandsAndParametrs, const QString &CommandsAndParametrs2,
                       TQelImage *OwnerObject);
    ~TModernButtonsList();
    TModernButtonsList(const TModernButtonsList &) = delete;
    TModernButtonsList &operator=(const TModernButtonsList &) = delete;

    // Appends a button. With a Command (a button read from a skin file, BType
    // its type in upper case, Command holding the fields from the type on) the
    // button takes its place and graphics from it; otherwise it gets the
    // family's default tail for BType ("SPUSH" any case: push, else switch) and
    // a random place. A Command whose numbers (place, states) are not
    // integers raises EConvertError and adds nothing.
    TQelButton *Add(const QString &BType, const QString &Command);
    // Removes a button and renumbers the later ones (names and IDs).
    void Delete(const QString &Name);
    // Puts a button back at position Index (0-based) with the command line it
    // had there; the later buttons move up one number. The button is placed
    // and drawn from its line. A line whose numbers cannot be read raises
    // EConvertError and inserts nothing.
    TQelButton *InsertButton(int Index, const QString &CommandLine);
    // Gives a button back a command line it had, and places and draws it
    // from there. A line that cannot be read raises EConvertError and
    // changes nothing.
    void RestoreCommandLine(const QString &Name, const QString &CommandLine);

    int GetParametrsCount(const QString &Name) const;
    QString GetType(const QString &Name) const;
    QString GetFirstCommand(const QString &Name) const;
    // The status command of a switch; "" for a push button.
    QString GetSecondCommand(const QString &Name) const;
    QString GetHint(const QString &Name) const;
    // Stores the hint; commas, which would shift every later field, become ';'.
    void SetHint(const QString &Name, const QString &Hint);

    // States 1 to 3 (push) or 1 to 6 (switch); EmptyParametrs for any other.
    TParametrs GetParametrsStruct(const QString &Name, int StructIndex) const;
    void SetParametrsStruct(const QString &Name, int StructIndex, const TParametrs &Struct);
    // Draws Struct into picture 1 to 3 of the button; a missing file keeps
    // the picture as it was.
    void PreRender(const QString &Name, int Picture, const TParametrs &Struct);

    // How many button states name this image file (exact comparison).
    int IsUsedResource(const QString &FileName) const;
    // Appends glyph lines to `al`, selectors to `bl` and, when the button has
    // any graphic, its button line ("#ID=sPush,..." / "#ID=sSwitch,...") to `cl`.
    void SaveButton(const QString &Name, QStringList &al, QStringList &bl, QStringList &cl) const;
    // The glyph lines and selectors SaveButton writes, in selector order.
    QList<TStateLines> StateLines(const QString &Name) const;
    // The button line SaveButton writes when any state is written
    // ("#Close1=sPush,..."); empty for a name that is no button.
    QString ButtonLine(const QString &Name) const;
    // The same for the button at Index (0 to Count()), without a lookup;
    // the button line too when `buttonLine` is given.
    QList<TStateLines> StateLinesAt(int Index, QString *buttonLine = nullptr) const;
    QString ButtonLineAt(int Index) const;

    // Placement (ButtonPlacement.cpp).
    QString GetBindingTypeS(const QString &Name) const;
    int GetBindingType(const QString &Name) const;
    bool GetServiceType(const QString &Name) const;
    int GetLeft(const QString &Name) const;
    int GetTop(const QString &Name) const;
    int GetWidth(const QString &Name) const;
    int GetHeight(const QString &Name) const;
    void SetBindingType(const QString &Name, int BindingType, bool Service);
    void SetPosAndSize(const QString &Name, int X, int Y, int W, int H);

    // The index of the last button, -1 when the family is empty.
    int Count() const { return static_cast<int>(FElements.size()) - 1; }
    const TQelButtonArray &Element() const { return FElements; }
    void SetElement(const TQelButtonArray &Value) { FElements = Value; }

    QString Name() const { return FName; }
    QString TypeAndID() const { return FTypeAndID; }
    QString CommandsAndParametrs() const { return FCommandsAndParametrs; }
    QString CommandsAndParametrs2() const { return FCommandsAndParametrs2; }
    TQelImage *OwnerObject() const { return FOwnerObject; }
    QString WorkDir() const { return FWorkDir; }
    void SetWorkDir(const QString &Value) { FWorkDir = Value; }
    // The picture that "*%.tga" file names stand for (the plug-in's built-in
    // image); empty when none is chosen.
    QString BuiltinImage() const { return FBuiltinImage; }
    void SetBuiltinImage(const QString &Value) { FBuiltinImage = Value; }
    bool HighRender() const { return FHighRender; }
    void SetHighRender(bool Value);

    TQelMouseEvent OnMouseUp() const { return FOnMouseUp; }
    TQelMouseEvent OnMouseDown() const { return FOnMouseDown; }
    TQelMouseMoveEvent OnMouseMove() const { return FOnMouseMove; }
    TQelNotifyEvent OnMouseLeave() const { return FOnMouseLeave; }
    TQelNotifyEvent OnMouseEnter() const { return FOnMouseEnter; }
    void SetOnMouseUp(const TQelMouseEvent &Value);
    void SetOnMouseDown(const TQelMouseEvent &Value);
    void SetOnMouseMove(const TQelMouseMoveEvent &Value);
    void SetOnMouseLeave(const TQelNotifyEvent &Value);
    void SetOnMouseEnter(const TQelNotifyEvent &Value);

private:
    int FindFirstIgnoringCase(const QString &Name) const;
    int FindFirstExact(const QString &Name) const;
    int FindLastExact(const QString &Name) const;
    TVMStruct Parts(int Index) const;
    // The button line of split parts.
    static QString ButtonLineOf(const TVMStruct &Parts);
    // Joins parts 0 to max(PCount, LastPart) back into the command line.
    void StoreParts(int Index, const TVMStruct &Parts, int LastPart);
    void GiveHandlers(TQelButton *Button) const;
    // Names and IDs from the buttons' places: button i is FName + (i + 1).
    void Renumber();
    // Checks and draws a button read from a skin file at its stored place.
    void PlaceReadButton(int Index);
    void RedrawStates(int Index);
    // Draws Struct into picture 1 to 3 of the button at Index.
    void RenderPicture(int Index, int Picture, const TParametrs &Struct);
    // The button's rectangle in the preview from its stored numbers
    // (ButtonPlacement.cpp); raises EConvertError for a field that is no number.
    QRect StoredPlace(const TVMStruct &Parts) const;
    // Rewrites a binding code that says nothing about how to store a number
    // (older spellings, unknown letters) to the written code of its type.
    void NormalizeBindingCode(int Index);

    QString FName;
    QString FTypeAndID;
    QString FCommandsAndParametrs;
    QString FCommandsAndParametrs2;
    TQelImage *FOwnerObject = nullptr;
    TQelButtonArray FElements;
    // The last split of each button's command line, kept while the line is
    // unchanged: a loaded button is placed, drawn and written from the same
    // split instead of splitting its line again each time.
    mutable QHash<const TQelButton *, std::pair<QString, TVMStruct>> m_splitCache;
    QString FWorkDir;
    QString FBuiltinImage;
    bool FHighRender = false;
    TQelMouseEvent FOnMouseUp;
    TQelMouseEvent FOnMouseDown;
    TQelMouseMoveEvent FOnMouseMove;
    TQelNotifyEvent FOnMouseLeave;
    TQelNotifyEvent FOnMouseEnter;
};
