/*
 * Answers from the environment and the file system alone, without opening a connection: a
 * non-empty PULSE_SERVER is enough, otherwise one of the known socket paths must exist.
 */
#include "Platform/SoundServer.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace wren::SoundServer {

bool isReachable(const QProcessEnvironment& environment)
{
    if (!environment.value(QStringLiteral("PULSE_SERVER")).isEmpty())
        return true;
    QStringList sockets{QStringLiteral("/run/pulse/native"), QStringLiteral("/var/run/pulse/native")};
    const QString runtime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    // An empty directory would give a relative path, looked up in the working directory.
    if (!runtime.isEmpty())
        sockets.prepend(QDir(runtime).filePath(QStringLiteral("pulse/native")));
    for (const QString& socket : std::as_const(sockets)) {
        if (QFileInfo::exists(socket))
            return true;
    }
    return false;
}

} // namespace wren::SoundServer
