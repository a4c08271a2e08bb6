#pragma once

#include <QLocale>
#include <QString>

// Qt's own texts (file dialogs, the colour dialog, standard buttons) in the
// interface language, from the translations that Qt ships
// (qt6-translations-l10n on Debian).

// The locale a language of the language files stands for: its name is
// compared, without regard to case, with each language's own name
// ("Русский", "Deutsch") and its English name ("Russian", "German").
// QLocale::c() when no language matches.
QLocale LocaleOfLanguageName(const QString &languageName);

// Replaces the Qt translation installed before by Qt's catalog for the
// language (none for English, which is Qt's own). Returns true when a
// catalog was installed.
bool LoadQtTranslations(const QString &languageName);
