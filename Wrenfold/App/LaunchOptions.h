#pragma once

#include <QByteArray>
#include <QList>

namespace wren {

/// What the command line asks for. `--help` and `--version` are answered before anything else starts (no
/// display, no data folder); every other argument is left to Qt and the application.
struct LaunchOptions
{
    enum class Answer {
        run,
        help,
        version,
    };

    Answer answer = Answer::run;

    static LaunchOptions parse(const QList<QByteArray>& arguments);
    static LaunchOptions parse(int argc, const char* const* argv);

    /// The text printed on standard output for `help` and `version`.
    static QByteArray helpText();
    static QByteArray versionText();
};

} // namespace wren
