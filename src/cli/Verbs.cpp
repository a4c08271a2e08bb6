/*
 * Keeps the list of tavrelle-cli verbs and the helpers they share. Each TCliVerbRegistration
 * appends its verb to a function-local vector while static objects are being constructed. CliVerbs
 * returns a copy of that list sorted by name, and FindCliVerb searches the unsorted list in place.
 * ReadSkinText, CliError and PrintSkinIssues let every verb read a skin, report errors on stderr
 * and list findings on stdout in the same way.
 */
#include "Verbs.h"

#include "core/SkinIssue.h"

#include "core/SaveJournal.h"
#include "core/FileServices.h"
#include "core/TextCodec.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// A function-local list, so that registrations from any file's static
// initialisation find it constructed.
std::vector<TCliVerb> &Registry()
{
    static std::vector<TCliVerb> verbs;
    return verbs;
}

} // namespace

TCliVerbRegistration::TCliVerbRegistration(const TCliVerb &verb)
{
    Registry().push_back(verb);
}

std::vector<TCliVerb> CliVerbs()
{
    // Only the copy is sorted. The registry keeps its registration order, and the pointers
    // FindCliVerb returns point into it.
    std::vector<TCliVerb> verbs = Registry();
    std::sort(verbs.begin(), verbs.end(), [](const TCliVerb &a, const TCliVerb &b) {
        return std::strcmp(a.Name, b.Name) < 0;
    });
    return verbs;
}

const TCliVerb *FindCliVerb(const QString &name)
{
    for (const TCliVerb &verb : Registry()) {
        // The match is exact and case-sensitive: "Fit" does not find "fit".
        if (name == QLatin1String(verb.Name))
            return &verb;
    }
    return nullptr;
}

QString CliWorkRoot()
{
    return QDir::tempPath() + QStringLiteral("/tavrelle-cli/");
}

int ReadSkinText(const char *verb, const QString &fileName, QString &text)
{
    if (!EntryExists(fileName))
        return CliError(verb, QStringLiteral("%1: no such file").arg(fileName), CliBadArguments);
    // What a save that was cut off left is finished first.
    QString reason;
    // A failed recovery only warns, and reading goes on with whatever the file now holds.
    // CliError's return value is not used here.
    if (!RecoverSkinBeforeLoad(fileName, &reason))
        CliError(verb, QStringLiteral("warning: ") + reason);
    TTextEncoding encoding;
    if (!ReadTextFile(fileName, text, encoding, &reason))
        return CliError(verb, TextFileRefusal(fileName, reason), CliBadArguments);
    return CliSuccess;
}

int CliError(const char *verb, const QString &message, int code)
{
    // Messages stay on one line whatever the text they quote.
    QString line = message;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fprintf(stderr, "tavrelle-cli %s: %s\n", verb, qPrintable(line));
    return code;
}

int PrintSkinIssues(const QString &skin, const QList<TSkinIssue> &issues)
{
    for (const TSkinIssue &issue : issues) {
        QString text = issue.Text;
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        std::fprintf(stdout, "%s:%d: %s\n", qPrintable(skin), issue.Line, qPrintable(text));
    }
    std::fflush(stdout);
    return issues.isEmpty() ? CliSuccess : CliFailure;
}
