#include "core/TextCodec.h"
#include "i18n/LangConsts.h"
#include "i18n/Translation.h"
#include "ui/TranslateControl.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QSet>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBox>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Writes text as a language file: Windows-1251, CR LF.
void WriteLangFile(const QString &fileName, const QStringList &lines)
{
    ASSERT_TRUE(WriteCp1251Lines(fileName, lines));
}

TLangFile LangFromLines(const QStringList &lines)
{
    TLangFile lang;
    lang.LoadFromText(lines.join(u"\r\n"_s));
    return lang;
}

QString ShippedLangDir()
{
    return QCoreApplication::applicationDirPath() + u"/Lang/"_s;
}

} // namespace

TEST(Translation, ScanListsEveryLanguageLineOfEveryTextFile)
{
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    QDir(program.path()).mkpath(u"Lang/folder.txt"_s); // a folder is skipped
    WriteLangFile(program.filePath(u"Lang/Both.txt"_s),
                  {u"Language=Українська"_s, u"[Yes[MB]]"_s, u"Так"_s, u"Language=Беларуская"_s});
    WriteLangFile(program.filePath(u"Lang/English.txt"_s), {u"Language=English"_s});
    WriteLangFile(program.filePath(u"Lang/Notes.md"_s), {u"Language=Markdown"_s});
    WriteLangFile(program.filePath(u"Lang/Empty.txt"_s), {u"[Yes[MB]]"_s, u"Yes"_s});

    ScanLanguages(program.path());

    EXPECT_EQ(LangDir, program.path() + u"/Lang/"_s);
    EXPECT_EQ(LanguageList,
              QStringList({u"[Українська]Both.txt"_s,
                           u"[Беларуская]Both.txt"_s,
                           u"[English]English.txt"_s}));
    EXPECT_EQ(LanguageNameOfEntry(LanguageList.at(1)), u"Беларуская"_s);
    EXPECT_EQ(LanguageFileOfEntry(LanguageList.at(1)), u"Both.txt"_s);
}

TEST(Translation, LookupFollowsTheKeyLineRules)
{
    const TLangFile lang = LangFromLines({
        u"Language=English"_s,
        u"[Yes[MB]]"_s,
        u"Yes"_s,
        u"[No[MB]] "_s, // the space is the removed last character: key "No[MB]]"
        u"Nope"_s,
        u"[Twice]"_s,
        u"first"_s,
        u"[Twice]"_s,
        u"second"_s,
        u"[Empty]"_s,
        u""_s,
        u"[Dropped]"_s,
        u"kept?"_s,
        u"[Dropped]"_s, // the last line: no text follows
    });
    EXPECT_EQ(lang.Find(u"Yes[MB]"_s), u"Yes"_s);
    EXPECT_EQ(lang.Find(u"No[MB]"_s), std::nullopt);
    EXPECT_EQ(lang.Find(u"No[MB]]"_s), u"Nope"_s);
    EXPECT_EQ(lang.Find(u"Twice"_s), u"second"_s);
    EXPECT_EQ(lang.Find(u"Empty"_s), u""_s);
    EXPECT_EQ(lang.Find(u"Dropped"_s), std::nullopt);
    EXPECT_EQ(lang.Find(u"yes[mb]"_s), std::nullopt); // keys compare with case
    EXPECT_EQ(lang.Find(u"Missing"_s), std::nullopt);
}

TEST(Translation, AuthorAndDateComeFromTheirLastLines)
{
    const TLangFile lang = LangFromLines(
        {u"Author=Somebody"_s, u"Author=Ivan"_s, u"Date=01.02.2003"_s, u"Language=Русский"_s});
    EXPECT_EQ(lang.Author(), u"Ivan"_s);
    EXPECT_EQ(lang.Date(), u"01.02.2003"_s);
    EXPECT_EQ(lang.LanguageNames(), QStringList{u"Русский"_s});
}

TEST(Translation, MissingFileGivesEveryKeyBack)
{
    const TLangFile lang(u"/no/such/folder/Language.txt"_s);
    EXPECT_FALSE(lang.Exists());
    EXPECT_EQ(lang.Find(u"Apply[Strech]"_s), u"Apply[Strech]"_s);

    QLabel label(u"Применить"_s);
    EXPECT_TRUE(TranslateControl(lang, &label, u"Apply[Strech]"_s, false));
    EXPECT_EQ(label.text(), u"Apply[Strech]"_s);
}

TEST(Translation, FileIsReadWithItsEncoding)
{
    QTemporaryDir dir;
    const QString cp1251 = dir.filePath(u"cp1251.txt"_s);
    WriteLangFile(cp1251, {u"[Yes[MB]]"_s, u"Да"_s});
    EXPECT_EQ(TLangFile(cp1251).Find(u"Yes[MB]"_s), u"Да"_s);

    const QString utf8 = dir.filePath(u"utf8.txt"_s);
    QFile file(utf8);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBF[Yes[MB]]\n\xE2\x9C\x93 \xD0\x94\xD0\xB0\n");
    file.close();
    EXPECT_EQ(TLangFile(utf8).Find(u"Yes[MB]"_s), u"✓ Да"_s);
}

TEST(Translation, CurrentFileIsReadAgainOnReload)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(u"Lang.txt"_s);
    WriteLangFile(fileName, {u"[Yes[MB]]"_s, u"Yes"_s});
    CurrentLangFile = fileName;
    EXPECT_EQ(FindLangText(u"Yes[MB]"_s), u"Yes"_s);

    WriteLangFile(fileName, {u"[Yes[MB]]"_s, u"Sure"_s});
    EXPECT_EQ(FindLangText(u"Yes[MB]"_s), u"Yes"_s); // read once per translation
    ReloadCurrentLangFile();
    EXPECT_EQ(FindLangText(u"Yes[MB]"_s), u"Sure"_s);

    CurrentLangFile = dir.filePath(u"Gone.txt"_s); // another file is read at once
    EXPECT_EQ(FindLangText(u"Yes[MB]"_s), u"Yes[MB]"_s);
    CurrentLangFile.clear();
}

TEST(Translation, TextGoesIntoTheControlByItsKind)
{
    const TLangFile lang = LangFromLines({u"[Two]"_s, u"first\\nsecond"_s});
    const QString twoLines = u"first\nsecond"_s;

    QDialog form;
    auto *label = new QLabel(&form);
    auto *group = new QGroupBox(&form);
    auto *spin = new QSpinBox(&form);
    auto *check = new QCheckBox(u"old"_s, &form);
    auto *tool = new QToolButton(&form);
    auto *action = new QAction(u"old"_s, &form);
    auto *tabs = new QTabWidget(&form);
    auto *page = new QWidget;
    tabs->addTab(page, u"old"_s);
    auto *toolBox = new QToolBox(&form);
    auto *band = new QWidget;
    toolBox->addItem(band, u"old"_s);

    EXPECT_TRUE(TranslateControl(lang, label, u"Two"_s, true)); // a label ignores asHint
    EXPECT_EQ(label->text(), twoLines);
    EXPECT_TRUE(TranslateControl(lang, group, u"Two"_s, false));
    EXPECT_EQ(group->title(), twoLines);
    EXPECT_TRUE(TranslateControl(lang, spin, u"Two"_s, false));
    EXPECT_EQ(spin->toolTip(), twoLines);
    EXPECT_TRUE(TranslateControl(lang, check, u"Two"_s, true));
    EXPECT_EQ(check->toolTip(), twoLines);
    EXPECT_EQ(check->text(), u"old"_s);
    EXPECT_TRUE(TranslateControl(lang, check, u"Two"_s, false));
    EXPECT_EQ(check->text(), twoLines);
    EXPECT_TRUE(TranslateControl(lang, tool, u"Two"_s, true));
    EXPECT_EQ(tool->toolTip(), twoLines);
    EXPECT_TRUE(TranslateControl(lang, action, u"Two"_s, false));
    EXPECT_EQ(action->text(), twoLines);
    EXPECT_TRUE(TranslateControl(lang, page, u"Two"_s, false));
    EXPECT_EQ(tabs->tabText(0), twoLines);
    EXPECT_TRUE(TranslateControl(lang, band, u"Two"_s, false));
    EXPECT_EQ(toolBox->itemText(0), twoLines);
    EXPECT_TRUE(TranslateControl(lang, &form, u"Two"_s, false));
    EXPECT_EQ(form.windowTitle(), u"first\\nsecond"_s); // titles keep the two characters

    // A key the file does not hold leaves the control alone.
    EXPECT_FALSE(TranslateControl(lang, label, u"Missing"_s, false));
    EXPECT_EQ(label->text(), twoLines);
}

TEST(Translation, MessagesTakeTheirTextsWithLineBreaks)
{
    ASSERT_FALSE(LangMessages().isEmpty());
    const TLangMessage yes = LangMessages().constFirst();
    const TLangMessage other = LangMessages().constLast();
    const QString otherBefore = *other.Text;
    const TLangFile lang = LangFromLines({u"["_s + yes.Key + u"]"_s, u"one\\ntwo"_s});

    TranslateMessages(lang);
    EXPECT_EQ(*yes.Text, u"one\ntwo"_s);
    EXPECT_EQ(*other.Text, otherBefore); // not in the file: unchanged

    ResetLangMessages();
    EXPECT_EQ(*yes.Text, yes.BuiltIn);
}

TEST(Translation, WindowTranslationFindsControlsByName)
{
    QWidget window;
    auto *welcome = new QLabel(&window);
    welcome->setObjectName(u"WelcomeLabel"_s);
    auto *settings = new QToolButton(&window);
    settings->setObjectName(u"SettingsButton"_s);
    auto *tree = new QTreeWidget(&window);
    tree->setObjectName(u"ObjectTree"_s);
    auto *root = new QTreeWidgetItem(tree, {u"Задний фон"_s});
    for (int i = 0; i < 17; ++i)
        new QTreeWidgetItem(root, {QString::number(i)});
    auto *fonts = new QComboBox(&window);
    fonts->setObjectName(u"TipperFontCaser"_s);
    fonts->addItems({u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s});

    const TLangFile lang = LangFromLines({u"[Welcome to Tavrelle!]"_s,
                                          u"Hello"_s,
                                          u"[Settings]"_s,
                                          u"Options"_s,
                                          u"[Background]"_s,
                                          u"Back"_s,
                                          u"[Groups and contacts]"_s,
                                          u"Rows\\n"_s,
                                          u"[Separator[Tipper]]"_s,
                                          u"Divider"_s});
    EXPECT_EQ(TranslateWindow(lang, &window, u"TMainForm"_s), 5);
    EXPECT_EQ(welcome->text(), u"Hello"_s);
    EXPECT_EQ(settings->toolTip(), u"Options"_s); // the settings button takes a hint
    EXPECT_EQ(root->text(0), u"Back"_s);
    EXPECT_EQ(root->child(16)->text(0), u"Rows\\n"_s); // entries keep "\n" as written
    EXPECT_EQ(root->child(15)->text(0), u"15"_s);
    EXPECT_EQ(fonts->itemText(4), u"Divider"_s);
    EXPECT_EQ(TranslateWindow(lang, nullptr, u"TPrevEdit"_s), 0);
}

TEST(Translation, InterfaceKeysNameEachPlaceOnce)
{
    QSet<QString> places;
    for (const TInterfaceKey &entry : AllInterfaceKeys()) {
        const QString place = entry.Window + u'/' + entry.Control + u'/'
                              + QString::number(entry.Index);
        EXPECT_FALSE(places.contains(place)) << place.toStdString();
        places.insert(place);
        EXPECT_FALSE(entry.Key.isEmpty());
    }
    // 43 main-window controls, 2 bands, 6 more controls, 18 tree nodes, 25
    // object-editor controls, 20 on the tooltip page, 3 + 5 in the creators,
    // 13 in the stretch dialog, 10 in the image dialog, 21 in the options
    // dialog, 4 in the preview editor and 20 popup items; then 5 more in the
    // options dialog, 4 on the tooltip page, 13 in the About window and 3 in
    // the preview editor; 13 tools and labels of the contact-list editor; 15
    // more in the stretch editor; 3 for the built-in image in the options;
    // the 2 buttons of the preview switch and the hint of its roster button;
    // the 2 entries of the create menu; the stretch editor's fit zoom and
    // fragment.
    EXPECT_EQ(places.size(), 253);
}

// Every key the program looks up has a text in both shipped files, and
// nothing else is in them.
TEST(Translation, ShippedLanguageFilesAreComplete)
{
    const QStringList keys = AllLanguageKeys();
    ASSERT_TRUE(keys.contains(u"Yes[MB]"_s));
    ASSERT_TRUE(keys.contains(u"Stretch to both sides"_s));
    for (const QString &file : {u"Russian.txt"_s, u"English.txt"_s}) {
        SCOPED_TRACE(file.toStdString());
        const QString path = ShippedLangDir() + file;
        QFile raw(path);
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF")); // Windows-1251, no mark
        EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));

        const TLangFile lang(path);
        QSet<QString> fileKeys;
        for (const QString &line : SplitLines(DecodeText(bytes))) {
            if (line.startsWith(u'['))
                fileKeys.insert(line.mid(1, line.size() - 2));
        }
        for (const QString &key : keys) {
            const std::optional<QString> text = lang.Find(key);
            EXPECT_TRUE(text && !text->isEmpty()) << key.toStdString();
        }
        EXPECT_EQ(fileKeys.size(), keys.size());
    }
    ScanLanguages(QCoreApplication::applicationDirPath());
    EXPECT_TRUE(LanguageList.contains(u"[Русский]Russian.txt"_s));
    EXPECT_TRUE(LanguageList.contains(u"[English]English.txt"_s));

    const TLangFile russian(ShippedLangDir() + u"Russian.txt"_s);
    EXPECT_EQ(russian.Find(u"Yes[MB]"_s), u"Да"_s);
    for (const TLangMessage &message : LangMessages())
        EXPECT_EQ(LangLineBreaks(*russian.Find(message.Key)), message.BuiltIn)
            << message.Key.toStdString();
}

// The shipped texts show as written: no escaped quote (a literal \' on the
// screen) and, in Russian, the grammar of the rename dialog's caption.
TEST(Translation, ShippedTextsHoldNoEscapedQuotes)
{
    for (const QString &file : { u"Russian.txt"_s, u"English.txt"_s }) {
        SCOPED_TRACE(file.toStdString());
        QFile raw(ShippedLangDir() + file);
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        const QString text = DecodeText(raw.readAll());
        EXPECT_FALSE(text.contains(u"\\'"_s));
    }
    const TLangFile russian(ShippedLangDir() + u"Russian.txt"_s);
    EXPECT_EQ(russian.Find(u"Current file name:[RND]"_s), u"Текущее имя файла:"_s);
}
