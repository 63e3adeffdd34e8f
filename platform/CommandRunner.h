#pragma once

#include <QString>
#include <QStringList>

namespace qvx {

// Runs a program with a fixed argument list (never through a shell) and waits
// for it, within a time limit.
class CommandRunner {
public:
    struct Result {
        bool started = false;
        bool finished = false; // ended on its own within the time limit
        int exitCode = -1;
        QString errorOutput; // what the program wrote to stderr, trimmed

        bool succeeded() const { return started && finished && exitCode == 0; }
    };

    static Result run(const QString &program, const QStringList &arguments, int timeoutMs = 30000);
    // A one-line description of a failed run for messages, naming the command.
    static QString describeFailure(const QString &program, const QStringList &arguments, const Result &result);
};

} // namespace qvx
