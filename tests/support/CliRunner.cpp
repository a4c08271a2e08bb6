/*
 * Finds the command-line tool beside the test executable and runs it as a child process. A missing
 * program or a run longer than 120 seconds becomes a test failure, with Code left at -1.
 */
#include "CliRunner.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace testsupport {

QString CliProgram()
{
    QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/tavrelle-cli");
#ifdef Q_OS_WIN
    program += QStringLiteral(".exe");
#endif
    return program;
}

CliResult RunCli(const QStringList &args)
{
    const QString program = CliProgram();
    CliResult run;
    if (!QFile::exists(program)) {
        ADD_FAILURE() << "tavrelle-cli is not built beside the tests: " << qPrintable(program);
        return run;
    }
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(120000)) {
        ADD_FAILURE() << "tavrelle-cli did not finish";
        // The kill is followed by a wait so the child has ended before the process object is
        // destroyed.
        process.kill();
        process.waitForFinished();
        return run;
    }
    // After a crash the exit code means nothing, so -1 stands in for it.
    run.Code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = QString::fromUtf8(process.readAllStandardOutput());
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace testsupport
