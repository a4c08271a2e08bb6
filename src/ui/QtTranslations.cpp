/*
 * Maps a language name from the language files to a QLocale and installs Qt's shipped catalog for
 * it. A function-local static owns the single installed translator, so each call first removes the
 * previous one.
 */
#include "ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

// QCoreApplication keeps only a pointer to an installed translator, so this static owns it for as
// long as it stays installed.
std::unique_ptr<QTranslator> &InstalledTranslator()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

QLocale LocaleOfLanguageName(const QString &languageName)
{
    const QString name = languageName.trimmed();
    if (name.isEmpty())
        return QLocale::c();
    // Only the language counts, and the first locale that matches wins. QLocale(language) then
    // picks that language's default territory.
    const QList<QLocale> locales
        = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale &locale : locales) {
        if (locale.language() == QLocale::C)
            continue;
        if (locale.nativeLanguageName().compare(name, Qt::CaseInsensitive) == 0
            || QLocale::languageToString(locale.language()).compare(name, Qt::CaseInsensitive) == 0)
            return QLocale(locale.language());
    }
    return QLocale::c();
}

bool LoadQtTranslations(const QString &languageName)
{
    // The old catalog is removed before anything else, so English, an unknown name or a failed
    // load leaves Qt's texts untranslated.
    if (InstalledTranslator()) {
        QCoreApplication::removeTranslator(InstalledTranslator().get());
        InstalledTranslator().reset();
    }
    const QLocale locale = LocaleOfLanguageName(languageName);
    if (locale.language() == QLocale::C || locale.language() == QLocale::English)
        return false;
    auto translator = std::make_unique<QTranslator>();
    // "qt_xx" gathers the catalogs of every Qt module ("qtbase_xx", ...).
    if (!translator->load(locale,
                          QStringLiteral("qt"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    InstalledTranslator() = std::move(translator);
    return true;
}
