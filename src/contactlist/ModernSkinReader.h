#pragma once

#include "contactlist/ModernSkinOrigin.h"
#include "contactlist/Parametrs.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

// The object lines of a *.msf file, sorted by their first character, each
// list in file order, each line as the plug-in reads it: blanks and tabs
// around the line, around "=" and around every field dropped, and inside a
// selector's conditions ("Part = Back" reads "Part=Back").
struct TModernSkinLines
{
    QStringList Glyphs; // "$name=sGlyph,..."
    QStringList Selectors; // "@n=s$name:Type,conditions"
    QStringList Buttons; // "#ID=sPush,..." / "#ID=sSwitch,..."
    // The line of the file (counted from 0) that each entry above came from.
    QList<int> GlyphLines;
    QList<int> SelectorLines;
    QList<int> ButtonLines;
    int UsableCount = 0; // lines left once blank lines are gone
};

// A key lookup with a yes/no value.
struct TFlagStatus
{
    bool Serched = false;
    bool Status = false; // the first character after "=" is T or t
    int Num = -1; // the part where the key was found
};

// A key lookup with a text value.
struct SertchAndGetStrStatus
{
    bool Serched = false;
    QString Status; // the text after "="
    int Num = -1;
};

// One contact-list row selector while the rows are gathered.
struct TCLElement
{
    bool Used = false;
    QString ID; // "Row" or "Ovl"
    QString Parametrs; // the conditions, the grouping key
    int Open = 0;
    int Selected = -1; // 1 or 0 from "Selected=", -1 when absent
    int Hot = -1; // 1 or 0 from "Hot=", -1 when absent
    QString Struct; // the state descriptor of the selector's glyph
};

// One state of a frame button while it is read.
struct ButtonNameSpace
{
    QString Name; // glyph name from the selector
    bool Swithed = false; // an Off state of a switch ("Value=0")
    QString Typ; // "Normal", "Focused" or "Pressed"
    QString Parametrs = DefaultDescriptor;
};

// Turns the sorted lines of a *.msf file into text commands: which selector
// means which object, the graphic of every state from the glyph lines, the
// states of three-state objects, rows and frame buttons gathered together.
// Nothing is created here; the manager builds the objects from the commands
// once the images are in the work folder.
//
// Selectors are read as the plug-in reads them: sorted by their number, the
// first that matches an object (or a state of one) wins, and a selector's
// glyph is the glyph line whose name is exactly the selector's glyph name.
// Everything runs in time linear in the number of lines.
//
// Images are looked for in the skin's resource folder; names of the form
// "*%.tga" stand for the plug-in's built-in image and need no file. A glyph
// whose image is missing, whose file name would leave the folder, or whose
// numbers are not numbers counts as no graphic.
class TModernSkinReader
{
public:
    explicit TModernSkinReader(const QString &resFolder);

    // Trims each line (line feeds, carriage returns, blanks and tabs at both
    // ends), drops blank lines and ";" comments and sorts the rest by first
    // character, each object line in its read form (see TModernSkinLines).
    static TModernSkinLines SortLines(const QStringList &fileLines);
    static QString TrimLine(const QString &line);
    // An object line in the form the plug-in reads it.
    static QString NormalizeObjectLine(const QString &line);
    // The number of a selector line ("@12=..." gives 12; no digits give 0).
    static int SelectorNumber(const QString &line);

    // Line rules. Every line is split as "get " + line.
    static QString GetSelectorType(const QString &line);
    static QString GetSelectorName(const QString &line);
    static QString GetSelectorID(const QString &line);
    static QString GetButtonID(const QString &line);
    static TFlagStatus FindFlag(const TVMStruct &parts, const QString &key);
    static SertchAndGetStrStatus FindValue(const TVMStruct &parts, const QString &key);

    // The descriptor of a glyph line; the default descriptor when it has no
    // usable graphic.
    QString GlyphToDescriptor(const QString &glyphLine) const;
    // The descriptor of the last glyph line named `name` ($ included, any
    // case); the default descriptor when there is none.
    QString DescriptorOf(const QString &name) const;
    // The descriptor of a tool-bar or view-mode slot, followed by a comma
    // unless it is the last state.
    QString GetStateDescriptor(const TCLElem &slot, bool last) const;
    // Three descriptors joined by commas: whether any state has a graphic.
    bool HasAnyGraphic(const QString &descriptors) const;
    // A frame-button command: a push button needs one state with a graphic,
    // a switch button all six.
    bool ButtonHasGraphics(const QString &command) const;

    // Passes 1 to 4 over the sorted lines.
    void Analyse(const TModernSkinLines &lines);
    // "$CLElement<n>:CL," + six descriptors + "," + conditions.
    const QStringList &RowCommands() const { return m_rowCommands; }
    // Single-state objects, tool bar, view-mode buttons, frame buttons.
    const QStringList &ObjectCommands() const { return m_objectCommands; }
    // Where the lines of each command stand in the file, one per command.
    const QList<TObjectOrigin> &RowOrigins() const { return m_rowOrigins; }
    const QList<TObjectOrigin> &ObjectOrigins() const { return m_objectOrigins; }

    // The name of the image in the resource folder that `fileName` means
    // (the exact name, or the one that differs only in letter case); empty
    // when there is none or the name would leave the folder.
    QString ResourceFile(const QString &fileName) const;

    // A glyph file name that names an image: an existing file of the
    // resource folder (its real name) or a built-in "*%.tga" name; empty
    // when neither.
    QString ImageName(const QString &fileName) const;

private:
    // A selector line taken apart once.
    struct TSelector
    {
        QString Line;
        int FileLine = -1;
        int Number = 0;
        TVMStruct Parts;
        QString Type, Name, ID;
    };
    // A tool-bar or view-mode state slot while the selectors are read.
    struct TSlot
    {
        TCLElem Elem;
        int FileLine = -1;
    };

    void IndexGlyphs(const QStringList &glyphs);
    void IndexSelectors(const TModernSkinLines &lines);
    void ReadSelectors(); // pass 1
    void AddSimpleObject(const TSelector &selector, const QString &typeAndID);
    void AssembleThreeStateObjects(); // pass 2
    void AssembleThreeState(const QString &prefix, const TSlot stateSlots[3], int partCount);
    void AssembleRows(); // pass 3
    TCLElement ReadRowSelector(const TSelector &selector) const;
    void AssembleButtons(const TModernSkinLines &lines); // pass 4
    bool DescriptorHasGraphic(const TVMStruct &parts, int methodPart) const;
    // DescriptorHasGraphic of one descriptor, remembered for the load.
    bool DescriptorTextHasGraphic(const QString &descriptor) const;
    // ButtonHasGraphics of a frame-button command made of a button line's
    // fields and these states.
    bool ButtonStatesHaveGraphic(const QString &command,
                                 const ButtonNameSpace states[],
                                 int count) const;

    QString m_resFolder;
    // Lower-case names of the resource folder's files -> their real names.
    QHash<QString, QString> m_resourceFiles;
    QHash<QString, QString> m_lastGlyph; // lower-case glyph name -> last line
    // Descriptors already made, by lower-case glyph name: skins share a few
    // glyphs among many buttons and rows.
    mutable QHash<QString, QString> m_descriptors;
    // Whether a descriptor has a graphic, by its text.
    mutable QHash<QString, bool> m_descriptorGraphic;
    // The selectors in file order (a key given twice once), and their
    // indices in the order the plug-in tries them: by number, file order for
    // equal numbers. The entries are big (every part of the line), so only
    // the indices are sorted.
    std::vector<TSelector> m_selectors;
    std::vector<int> m_byNumber;
    QList<int> m_rowSelectors; // indices into m_selectors
    QSet<QString> m_claimedObjects; // single-state objects already given a selector
    TSlot m_toolBar[3];
    TSlot m_viewModeSelect[3];
    TSlot m_viewModeSetup[3];
    TSlot m_viewModeClear[3];
    QStringList m_rowCommands;
    QStringList m_objectCommands;
    QList<TObjectOrigin> m_rowOrigins;
    QList<TObjectOrigin> m_objectOrigins;
};
