/*
 * Runs a program synchronously and records its outcome in a Result, from which describeFailure
 * builds the message. Starting and finishing each get the full time limit, so a call can last
 * longer than timeoutMs.
 */
#include "CommandRunner.h"

#include <QFileInfo>
#include <QProcess>

namespace qvx {

CommandRunner::Result CommandRunner::run(const QString &program, const QStringList &arguments, int timeoutMs)
{
    Result result;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // A program that reads its standard input meets the end at once instead of waiting for input
    // until the time limit.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(timeoutMs))
        return result;
    result.started = true;
    if (!process.waitForFinished(timeoutMs)) {
        // The short wait lets the killed process end before its stderr is collected; `finished`
        // stays false and `exitCode` stays -1.
        process.kill();
        process.waitForFinished(1000);
    } else {
        result.finished = process.exitStatus() == QProcess::NormalExit;
        result.exitCode = process.exitCode();
    }
    result.errorOutput = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return result;
}

QString CommandRunner::describeFailure(const QString &program, const QStringList &arguments, const Result &result)
{
    const QString command = (QStringList(QFileInfo(program).fileName()) + arguments).join(QLatin1Char(' '));
    QString text;
    if (!result.started)
        text = QStringLiteral("\"%1\" could not be started").arg(command);
    else if (!result.finished)
        text = QStringLiteral("\"%1\" did not finish").arg(command);
    else
        text = QStringLiteral("\"%1\" failed (exit code %2)").arg(command).arg(result.exitCode);
    if (!result.errorOutput.isEmpty())
        text += QStringLiteral(": ") + result.errorOutput;
    return text;
}

} // namespace qvx
