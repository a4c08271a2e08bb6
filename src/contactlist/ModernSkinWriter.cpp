// Writing the skin being edited as a *.msf file with its resource folder.
#include "contactlist/ModernSkinManager.h"

#include "contactlist/GlyphImages.h"
#include "contactlist/ModernButtonsList.h"
#include "contactlist/ModernCLObjects.h"
#include "contactlist/ModernHardObject.h"
#include "contactlist/ModernSimpleObject.h"
#include "contactlist/ToolBarButtons.h"
#include "core/FileServices.h"
#include "core/ResourceFolderUpdate.h"
#include "core/TextCodec.h"
#include "i18n/LangConsts.h"

#include <QDir>
#include <QFileInfo>

namespace {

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
    const QString name = QFileInfo(fileName).fileName();
    return name.endsWith(QLatin1String(".msf"), Qt::CaseInsensitive)
        ? name.left(name.size() - 4)
        : QFileInfo(name).completeBaseName();
}

} // namespace

QString TModernSkinManager::WrittenSkinFolder() const
{
    return IsBareFileName(m_skinFolder) ? m_skinFolder : QString();
}

QStringList TModernSkinManager::SkinFileLines(bool creation, const QDateTime &when) const
{
    // Every value stays on its key's line: a line break would put the rest of
    // the value on a line of its own, which the reader would not take back
    // (or take for an object line).
    QStringList lines { QStringLiteral("[Skin_Description_Section]"),
                        QStringLiteral("Name=") + LineBreaksToSpaces(m_skinName),
                        QStringLiteral("SubStyle=") + LineBreaksToSpaces(m_skinSubStyle),
                        QStringLiteral("Author=") + LineBreaksToSpaces(m_skinAuthor),
                        QStringLiteral("Contact=") + LineBreaksToSpaces(m_skinContact),
                        QStringLiteral("URL=") + LineBreaksToSpaces(m_skinURL) };
    if (!m_skinPreview.isEmpty())
        lines << QStringLiteral("Preview=") + LineBreaksToSpaces(m_skinPreview);
    lines << QStringLiteral("Description=") + LineBreaksToSpaces(m_skinDescription)
          << QStringLiteral("SkinFolder=") + WrittenSkinFolder() << QString();

    // One walk over the skin fills the three blocks.
    QStringList glyphs;
    QStringList selectors;
    QStringList buttons;
    const bool windowWrote = m_window->Save(glyphs, selectors, buttons, false);
    const std::pair<TModernSimpleObject *, bool> simpleObjects[]
        = { { m_toolBarBG, true },    { m_clBackground, false },  { m_scrollBarBTNup, true },
            { m_scrollBar, true },    { m_scrollBarTUMB, true },  { m_scrollBarBTNdown, true },
            { m_viewModeBG, false },  { m_frameBG, false },       { m_statusBarBG, false },
            { m_eventAreaBG, false }, { m_selectedObject, false } };
    for (const auto &[object, threePartSelector] : simpleObjects)
        if (object)
            object->Save(glyphs, selectors, buttons, threePartSelector);
    if (m_toolBarButtons)
        m_toolBarButtons->Save(glyphs, selectors, buttons);
    for (const TModernHardObject *button : ViewModeButtons())
        button->Save(glyphs, selectors, buttons);
    for (const TQelButton *row : m_cl->Elements())
        m_cl->SaveElement(row->Name(), glyphs, selectors, buttons);
    for (const TModernButtonsList *family : m_families)
        for (const TQelButton *button : family->Element())
            family->SaveButton(button->Name(), glyphs, selectors, buttons);

    lines << QStringLiteral("[ModernSkin]") << glyphs << QString();
    for (int n = 0; n < selectors.size(); ++n)
        lines << QStringLiteral("@%1=").arg(n) + selectors[n];
    lines << QString() << buttons << QString();
    lines << QStringLiteral("[CLUI]") << QStringLiteral("TopClientMargin=b%1").arg(m_topFreeSpace)
          << QStringLiteral("LeftClientMargin=b%1").arg(m_leftFreeSpace)
          << QStringLiteral("RightClientMargin=b%1").arg(m_rightFreeSpace)
          << QStringLiteral("BottomClientMargin=b%1").arg(m_bottomFreeSpace) << QString();
    if (!windowWrote)
        lines << QStringLiteral("[ModernData]") << QStringLiteral("EnableLayering=b0");
    lines << (creation ? QStringLiteral(";Created by Tavrelle 0.8.5 b2 at ")
                       : QStringLiteral(";Mod by Tavrelle 0.8.5 b2 at "))
            + DateText(when);
    return lines;
}

void TModernSkinManager::SaveSkin(const QString &fileName, bool creation)
{
    const QFileInfo file(fileName);
    const QString folder = IncludeTrailingPathDelimiter(file.absolutePath());
    const QString written = WrittenSkinFolder();
    const QString resFolder = folder + (written.isEmpty() ? BaseName(fileName) : written) + u'/';

    // Images of removed objects that nothing names any more are not carried
    // into the skin.
    PurgeDeferredRemovals();

    // A resource folder that is a link would take the images anywhere.
    if (QFileInfo(QDir::cleanPath(resFolder)).isSymLink())
        throw ESkinWriteError(MsgSkinNotSaved + QStringLiteral("\n\n") + MsgCannotCreateFolder
                              + QDir::toNativeSeparators(QDir::cleanPath(resFolder))
                              + QStringLiteral(" (a symbolic link is in its place)"));

    // The file and its images go in together or not at all.
    const QStringList lines = SkinFileLines(creation, QDateTime::currentDateTime());
    QString error;
    if (!SaveSkinFiles(file.absoluteFilePath(),
                       EncodeTextLines(lines, TTextEncoding::Cp1251),
                       m_qelWorkDir,
                       resFolder,
                       ImagesNamedByGlyphLines(lines),
                       error))
        throw ESkinWriteError(MsgSkinNotSaved + QStringLiteral("\n\n") + error);
}
