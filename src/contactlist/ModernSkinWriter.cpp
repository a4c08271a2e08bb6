// Writing the skin being edited as a *.msf file with its resource folder.
#include "contactlist/ModernSkinManager.h"

#include "contactlist/GlyphImages.h"
#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernCLObjects.h"
#include "contactlist/ModernHardObject.h"
#include "contactlist/ModernSimpleObject.h"
#include "contactlist/ModernSkinDocument.h"
#include "contactlist/SelectorOrder.h"
#include "contactlist/ToolBarButtons.h"
#include "core/FileServices.h"
#include "core/MessageBoxes.h"
#include "core/SkinSaveTransaction.h"
#include "core/TextCodec.h"
#include "i18n/LangConsts.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

// None of the fields is zero-padded, so a minute of 7 is written as "7", not "07".
QString DateText(const QDateTime &when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    return QStringLiteral("%1/%2/%3 %4:%5:%6")
        .arg(d.day())
        .arg(d.month())
        .arg(d.year())
        .arg(t.hour())
        .arg(t.minute())
        .arg(t.second());
}

// The skin file's name without its ".msf" extension.
QString BaseName(const QString &fileName)
{
    // The ".msf" extension is dropped in any letter case, so "Blue.MSF" gives "Blue". Any other
    // name loses only its last suffix, so "a.b.txt" gives "a.b".
    const QString name = QFileInfo(fileName).fileName();
    return name.endsWith(QLatin1String(".msf"), Qt::CaseInsensitive)
        ? name.left(name.size() - 4)
        : QFileInfo(name).completeBaseName();
}

} // namespace

QString TModernSkinManager::WrittenSkinFolder() const
{
    // Only a bare file name is written as the skin folder. Anything else gives empty, which makes
    // SaveSkin fall back to the skin file's base name.
    return IsBareFileName(m_skinFolder) ? m_skinFolder : QString();
}

QList<TWrittenObject> TModernSkinManager::WrittenObjects() const
{
    QList<TWrittenObject> objects;
    // The window must stay first, because DesignSkinFileLines reads objects.first() as the window.
    objects << TWrittenObject { m_window->Element(), m_window->StateLines(false), {}, {} };
    const std::pair<TModernSimpleObject *, bool> simpleObjects[]
        = { { m_toolBarBG, true },    { m_clBackground, false },  { m_scrollBarBTNup, true },
            { m_scrollBar, true },    { m_scrollBarTUMB, true },  { m_scrollBarBTNdown, true },
            { m_viewModeBG, false },  { m_frameBG, false },       { m_statusBarBG, false },
            { m_eventAreaBG, false }, { m_selectedObject, false } };
    // The bool in the table above tells StateLines whether this object's selector has three parts.
    // Objects that are not present are skipped.
    for (const auto &[object, threePartSelector] : simpleObjects)
        if (object)
            objects << TWrittenObject {
                object->Element(), object->StateLines(threePartSelector), {}, {}
            };
    if (m_toolBarButtons)
        objects << TWrittenObject {
            m_toolBarButtons->Elements()[0]->Element(), m_toolBarButtons->StateLines(), {}, {}
        };
    for (const TModernHardObject *button : ViewModeButtons())
        objects << TWrittenObject { button->Element(), button->StateLines(button->Name()), {}, {} };
    // By index: a lookup by name for each of thousands of rows or buttons
    // would make the walk quadratic.
    const TQelButtonArray &rows = m_cl->Elements();
    for (int i = 0; i < rows.size(); ++i)
        objects << TWrittenObject { rows[i], m_cl->StateLinesAt(i), {}, m_cl->ConditionsAt(i) };
    for (const TModernButtonsList *family : m_families) {
        const TQelButtonArray &buttons = family->Element();
        for (int i = 0; i < buttons.size(); ++i) {
            TWrittenObject object { buttons[i], {}, {}, {} };
            // StateLinesAt fills in the button's own "#..." line through the pointer, along with
            // returning its states.
            object.States = family->StateLinesAt(i, &object.ButtonLine);
            objects << object;
        }
    }
    return objects;
}

TSkinFileValues TModernSkinManager::FileValues(bool creation, const QDateTime &when) const
{
    // Every value stays on its key's line: a line break would put the rest of
    // the value on a line of its own, which the reader would not take back
    // (or take for an object line, or for a section that stops the plug-in).
    TSkinFileValues values;
    values.Description = { { QStringLiteral("Name"), LineBreaksToSpaces(m_skinName) },
                           { QStringLiteral("SubStyle"), LineBreaksToSpaces(m_skinSubStyle) },
                           { QStringLiteral("Author"), LineBreaksToSpaces(m_skinAuthor) },
                           { QStringLiteral("Contact"), LineBreaksToSpaces(m_skinContact) },
                           { QStringLiteral("URL"), LineBreaksToSpaces(m_skinURL) },
                           { QStringLiteral("Preview"), LineBreaksToSpaces(m_skinPreview) },
                           { QStringLiteral("Description"), LineBreaksToSpaces(m_skinDescription) },
                           { QStringLiteral("SkinFolder"), WrittenSkinFolder() } };
    values.Margins = { { QStringLiteral("TopClientMargin"), m_topFreeSpace },
                       { QStringLiteral("LeftClientMargin"), m_leftFreeSpace },
                       { QStringLiteral("RightClientMargin"), m_rightFreeSpace },
                       { QStringLiteral("BottomClientMargin"), m_bottomFreeSpace } };
    // The leading ";" makes the line a comment for the reader.
    values.DateLine = (creation ? QStringLiteral(";Created by Tavrelle 0.8.5 b2 at ")
                                : QStringLiteral(";Mod by Tavrelle 0.8.5 b2 at "))
        + DateText(when);
    return values;
}

QStringList TModernSkinManager::SkinFileLines(bool creation, const QDateTime &when) const
{
    // A loaded file keeps its own layout, unless its document asks for the design layout. With no
    // document loaded, the design layout is always used.
    if (m_document && !m_document->DesignLayout())
        return m_document->Write(WrittenObjects(), FileValues(creation, when));
    return DesignSkinFileLines(creation, when);
}

QStringList TModernSkinManager::DesignSkinFileLines(bool creation, const QDateTime &when) const
{
    return DesignSkinFileLines(WrittenObjects(), FileValues(creation, when));
}

QStringList TModernSkinManager::DesignSkinFileLines(const QList<TWrittenObject> &objects,
                                                    const TSkinFileValues &values) const
{
    QStringList lines { QStringLiteral("[Skin_Description_Section]") };
    // Preview is left out when it is empty. Every other key is written even when its value is
    // empty.
    for (const auto &[key, value] : values.Description)
        if (key != QLatin1String("Preview") || !value.isEmpty())
            lines << key + u'=' + value;
    lines << QString();

    // One walk over the skin fills the three blocks.
    QStringList glyphs;
    QStringList selectors;
    QStringList buttons;
    for (const TWrittenObject &object : objects) {
        AppendStateLines(object.States, glyphs, selectors);
        // A button line is written only when at least one of its states wrote lines. Otherwise the
        // button would name glyphs and selectors that are absent from the file.
        if (!object.ButtonLine.isEmpty()
            && std::any_of(object.States.begin(),
                           object.States.end(),
                           [](const TStateLines &state) { return state.Written; }))
            buttons << object.ButtonLine;
    }
    // This requires at least one object, and requires the window to have at least one state.
    const bool windowWrote = objects.first().States.first().Written;
    // The plug-in takes the first selector that matches: specific ones first.
    selectors = OrderSelectorsForWriting(selectors);

    lines << QStringLiteral("[ModernSkin]") << glyphs << QString();
    // Selectors are renumbered from 0 in their written order, so the third selector after ordering
    // is written as "@2=".
    for (int n = 0; n < selectors.size(); ++n)
        lines << QStringLiteral("@%1=").arg(n) + selectors[n];
    lines << QString() << buttons << QString() << QStringLiteral("[CLUI]");
    for (const auto &[key, value] : values.Margins)
        lines << key + QStringLiteral("=b") + QString::number(value);
    lines << QString();
    // When the window wrote no state, layering is switched off in the file.
    if (!windowWrote)
        lines << QStringLiteral("[ModernData]") << QStringLiteral("EnableLayering=b0");
    lines << values.DateLine;
    return lines;
}

void TModernSkinManager::ForgetLoadedFile()
{
    // The message path alias is cleared only when a document was loaded. Dropping the document and
    // the layout makes the next save use the design layout and the default text layout.
    if (m_document)
        SetMessagePathAlias(m_qelWorkDir, QString());
    m_document.reset();
    m_fileLayout = TTextLayout();
}

void TModernSkinManager::SaveSkin(const QString &fileName, bool creation)
{
    const QFileInfo file(fileName);
    const QString folder = IncludeTrailingPathDelimiter(file.absolutePath());
    const QString written = WrittenSkinFolder();
    // For "/skins/Blue.msf" with no written skin folder, this gives "/skins/Blue/".
    const QString resFolder = folder + (written.isEmpty() ? BaseName(fileName) : written) + u'/';

    // Images of removed objects that nothing names any more are not carried
    // into the skin; they come back if the save fails.
    TRemovalsAside removed(*this);

    // A resource folder that is a link would take the images anywhere.
    if (QFileInfo(QDir::cleanPath(resFolder)).isSymLink())
        throw ESkinWriteError(MsgSkinNotSaved + QStringLiteral("\n\n") + MsgCannotCreateFolder
                              + QDir::toNativeSeparators(QDir::cleanPath(resFolder))
                              + QStringLiteral(" (a symbolic link is in its place)"));

    // The file and its images go in together or not at all.
    const QStringList lines = SkinFileLines(creation, QDateTime::currentDateTime());
    QString error;
    // The images that are carried over are those named by the glyph lines of the very text being
    // written, read from the work folder.
    if (!SaveSkinFiles(file.absoluteFilePath(),
                       EncodeTextLines(lines, m_fileLayout),
                       m_qelWorkDir,
                       resFolder,
                       ImagesNamedByGlyphLines(lines),
                       error))
        throw ESkinWriteError(MsgSkinNotSaved + QStringLiteral("\n\n") + error);
    // This is reached only when nothing above threw. Only then are the removed images let go for
    // good.
    removed.Drop();
}
