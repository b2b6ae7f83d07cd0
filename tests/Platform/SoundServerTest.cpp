/*
 * Checks that a sound server counts as reachable when the environment names one or when a file
 * exists at pulse/native under the runtime directory.
 */
#include "support/WrenTest.h"

#include "Platform/SoundServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace wren;

TEST(SoundServer, ANamedServerOrTheRuntimeSocketCountsAsReachable)
{
    QProcessEnvironment named;
    named.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("tcp:localhost"));
    EXPECT_TRUE(SoundServer::isReachable(named));

    // An ordinary file takes the socket's place: its presence is enough, though nothing listens on
    // it.
    QTemporaryDir runtime;
    ASSERT_TRUE(QDir(runtime.path()).mkpath(QStringLiteral("pulse")));
    QFile socket(runtime.filePath(QStringLiteral("pulse/native")));
    ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    socket.close();
    QProcessEnvironment local;
    local.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    EXPECT_TRUE(SoundServer::isReachable(local));
}
