#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Language files: plain text, one "Language=Name" line per language the file
// offers, "Author=" and "Date=" lines, and pairs of lines
//     [English key]
//     translated text
// The keys are the English built-in texts of the interface, some with a
// context tag ("Yes[MB]", "Apply[Strech]"). In a text the two characters "\n"
// stand for a line break.

// The program's folder followed by "Lang/".
extern QString LangDir;
// One entry per "Language=" line found by ScanLanguages:
// "[" + language name + "]" + file name (no folder).
extern QStringList LanguageList;
// Full path of the chosen language file; lookups read this file.
extern QString CurrentLangFile;

// Empties LanguageList, sets LangDir to programDir + "Lang/" and adds one
// entry per "Language=" line of every "*.txt" file there (files in name
// order, lines in file order).
void ScanLanguages(const QString &programDir);
// The same for the running program's folder.
void ScanLanguages();
// The language files the last scan could not read (too large, not regular
// files), each as "Cannot read the file NAME (reason)".
const QStringList &RefusedLanguageFiles();

// The language name of a LanguageList entry (between "[" and the first "]").
QString LanguageNameOfEntry(const QString &entry);
// The file part of a LanguageList entry (everything after the first "]").
QString LanguageFileOfEntry(const QString &entry);

// One language file, read once; lookups go through a map.
class TLangFile
{
public:
    // No file: every lookup returns its key.
    TLangFile() = default;
    explicit TLangFile(const QString &fileName);

    QString FileName() const { return m_fileName; }
    // False when the file did not exist when it was read.
    bool Exists() const { return m_exists; }

    // The text of a key (the line after its last key line), with "\n" left
    // as the two characters. A missing file gives the key itself; a key that
    // the file does not hold, or whose key line is the file's last line,
    // gives nothing.
    std::optional<QString> Find(const QString &key) const;

    // The rest of the last "Author=" / "Date=" line; empty when none.
    QString Author() const { return m_author; }
    QString Date() const { return m_date; }
    // The names of the file's "Language=" lines, in file order.
    QStringList LanguageNames() const { return m_languages; }

    // Builds the lookup from a text instead of a file (the file counts as
    // existing).
    void LoadFromText(const QString &text);

private:
    QString m_fileName;
    bool m_exists = false;
    QHash<QString, QString> m_texts;
    QString m_author;
    QString m_date;
    QStringList m_languages;
};

// Replaces every "\n" (backslash and n) by a line break.
QString LangLineBreaks(const QString &text);

// The translation of CurrentLangFile, read when CurrentLangFile names
// another file than the one read before, or after ReloadCurrentLangFile.
const TLangFile &CurrentLangTexts();
// Reads CurrentLangFile anew; a translation runs this first so that a file
// edited while the program runs takes effect.
void ReloadCurrentLangFile();
// Lookup in CurrentLangTexts().
std::optional<QString> FindLangText(const QString &key);
// The text of a key of the program's own lists (graphics types, state
// names): the current language file's text, else the key without its
// context tag ("Image[Strech]" -> "Image"), also when there is no file.
QString LangTextOrUntagged(const QString &key);

// A key without its context tag ("Image[Strech]" -> "Image").
QString UntaggedKey(const QString &key);

// Every program-wide message in English: the texts of "English.txt" in the
// folder, or, for keys it lacks (or without the file), the keys themselves.
void TranslateMessagesToEnglish(const QString &langFolder);

// Replaces every program-wide message text of LangMessages() whose key the
// file holds (with "\n" turned into line breaks); the others keep their text.
void TranslateMessages(const TLangFile &lang);

// How a key's text goes into its target.
enum class TLangTarget {
    Text,  // caption / text / title of a label, group box, tab, menu action, check box, button
    Hint,  // tool tip of a spin box, check box or tool button
    Form,  // window title, without the "\n" replacement
    Entry, // the entry `Index` of a list, band or tree (without "\n" replacement)
};

// One translated place of the interface.
struct TInterfaceKey
{
    QString Window;  // class of the window: "TMainForm", "TStrechForm", ...
    QString Control; // object name; empty for the window itself
    QString Key;
    TLangTarget Target = TLangTarget::Text;
    int Index = -1;  // entry position for TLangTarget::Entry
};

// Every control, list entry and tree node that a full translation reaches,
// in translation order (windows "TMainForm", "TCLElementCreaterForm",
// "TUserButtonCreaterForm", "TStrechForm", "TRenameForm", "TOptionsForm",
// "TPrevEdit", "THelpWindow"). The object tree is the control "ObjectTree": index -1 is its
// root node "Background", 0 to 16 the root's children. The bands are the
// controls "acScrollPanelBand1" and "acScrollPanelBand2" (Text). The
// tooltip font-slot list is "TipperFontCaser", the options quality list
// "sComboBox2".
const QList<TInterfaceKey> &AllInterfaceKeys();

// The keys of the stretch dialog's method list, entries 0 onward: four for a
// contact-list skin, eight for a tooltip skin.
const QStringList &ModernStretchMethodKeys();
const QStringList &TipperStretchMethodKeys();
// The keys of the binding list BindingSelector, entries 0 to 5.
const QStringList &BindingKeys();
// The keys of the stretch dialog's graphics-type list ("None", "Solid
// color", "Image", each with the tag "[Strech]").
const QStringList &GraphicsTypeKeys();
// The keys of the stretch dialog's state names: "Normal", "Focused",
// "Pressed", the three "Switch ..." and the three "Overlay ..." states.
const QStringList &StateNameKeys();

// Every key that the program looks up: the interface keys, the two method
// lists, the binding list, the graphics types, the state names and the messages of
// LangMessages(), without repeats, in that order.
QStringList AllLanguageKeys();
