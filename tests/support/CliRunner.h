#pragma once

#include <QString>
#include <QStringList>

namespace testsupport {

// What a run of tavrelle-cli gave: its exit code (-1 when it crashed, did not
// start or did not finish) and what it wrote.
struct CliResult
{
    int Code = -1;
    QString Out;
    QString Err;
};

// The built tavrelle-cli, which sits beside the test programs.
QString CliProgram();

// Runs tavrelle-cli with `args` and waits for it; a tool that is missing or
// does not finish within two minutes fails the test.
CliResult RunCli(const QStringList &args);

} // namespace testsupport
