#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace wren::bench {

/// A benchmark that needs a window system runs itself again inside a private X server when there is no display.
/// Returns the child's exit code when it did, nothing when this process should go on measuring; `childVariable`
/// marks the child so that it never starts another.
inline std::optional<int> runAgainUnderXvfb(int argc, char** argv, const char* childVariable)
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty(childVariable))
        return std::nullopt;
    QStringList arguments{QStringLiteral("-a"), QString::fromLocal8Bit(argv[0])};
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    qputenv(childVariable, "1");
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QStringLiteral("xvfb-run"), arguments);
    if (!child.waitForFinished(-1))
        return 1;
    return child.exitCode();
}

} // namespace wren::bench
