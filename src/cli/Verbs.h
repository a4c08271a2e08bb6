#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The commands of tavrelle-cli. Each verb lives in its own file and adds
// itself to the list with one static registration object:
//
//     static const TCliVerbRegistration registration({"fit", FitUsage, RunFit});

struct TCliVerb
{
    const char *Name;
    // Arguments after the verb name, then (after a line break) what it does;
    // printed by --help.
    const char *Usage;
    // Runs the verb with the arguments that follow its name and returns the
    // process exit code.
    int (*Run)(const QStringList &args);
};

// Exit codes shared by every verb.
enum TCliExitCode {
    CliSuccess = 0,
    CliFailure = 1,      // the work itself failed (e.g. the output could not be written)
    CliBadArguments = 2, // bad arguments or an unreadable input
};

class TCliVerbRegistration
{
public:
    explicit TCliVerbRegistration(const TCliVerb &verb);
};

// Every registered verb, sorted by name.
std::vector<TCliVerb> CliVerbs();

// The verb with this name, or nullptr.
const TCliVerb *FindCliVerb(const QString &name);

// Where each run keeps its private working copies of a skin's images: a
// folder of its own below this root, removed at the end of the run, or by
// the next run when this one was killed (TWorkFolderLease).
QString CliWorkRoot();

// Reads a skin file's text for a verb that reads it directly, after
// finishing what a cut-off save of it left. CliSuccess, or
// the exit code after a message naming the file and why it was not read
// (missing, not a regular file, larger than the program reads).
int ReadSkinText(const char *verb, const QString &fileName, QString &text);

// Prints "tavrelle-cli VERB: MESSAGE" as one line on stderr and returns code.
int CliError(const char *verb, const QString &message, int code = CliBadArguments);

struct TSkinIssue;
// Prints each finding of a skin check as "SKIN:LINE: text" on stdout and
// returns CliSuccess when there is none, CliFailure otherwise.
int PrintSkinIssues(const QString &skin, const QList<TSkinIssue> &issues);
