#pragma once

// A sound server of a test's own and this program's connection to it, for the tests that need a real one.

#include "support/EventLoop.h"
#include "support/HelperProcess.h"
#include "support/ScopedEnvironment.h"
#include "support/WrenTest.h"

#include "Audio/PulseContext.h"
#include "Audio/PulseOutputs.h"
#include "WrenCore/Scheduler.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include <csignal>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace wren::test {

/// Runs each action after a twentieth of its wait, so the back-off is the real one, only quicker.
class QuickScheduler final : public Scheduler
{
public:
    void after(qint64 milliseconds, QObject* context, std::function<void()> action) override
    {
        QTimer::singleShot(std::chrono::milliseconds(milliseconds / 20), context, std::move(action));
    }
};

/// Whether something accepts connections at the Unix socket `path`.
inline bool accepts(const QString& path)
{
    const QByteArray bytes = path.toLocal8Bit();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(bytes.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return false;
    const bool connected = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(probe);
    return connected;
}

/// A sound server of the test's own: a null sink named "recorded" behind a socket in a temporary folder, and no
/// other module; nothing of the user's session is touched.
class PrivateServer
{
public:
    explicit PrivateServer(const QString& folder) : m_folder(folder) {}
    ~PrivateServer() { stop(); }

    QString socket() const { return m_folder + QStringLiteral("/native"); }
    QString cookie() const { return m_folder + QStringLiteral("/cookie"); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_folder);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_folder + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_folder);
        environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socket());
        environment.insert(QStringLiteral("PULSE_COOKIE"), cookie());
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
        return environment;
    }

    /// Starts the server and waits until it takes connections. With `restoresStreams` it keeps each program's
    /// volume and mute for its next stream, in a database in the folder, as a desktop's server does.
    bool start(const QString& program, bool restoresStreams = false)
    {
        m_process.setProcessEnvironment(environment());
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        test::endWithThisProcess(m_process);
        QStringList arguments = {
            QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"), QStringLiteral("-n"),
            QStringLiteral("--use-pid-file=no"), QStringLiteral("--realtime=no"),
            QStringLiteral("--high-priority=no"), QStringLiteral("--log-level=error"),
            QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket(),
            QStringLiteral("--load=module-null-sink sink_name=recorded")};
        if (restoresStreams)
            arguments << QStringLiteral("--load=module-stream-restore");
        m_process.start(program, arguments);
        if (!m_process.waitForStarted())
            return false;
        return test::waitUntil([this] { return m_process.state() != QProcess::Running || accepts(socket()); }) &&
               m_process.state() == QProcess::Running;
    }

    qint64 processId() const { return m_process.processId(); }

    /// Stops the server where it is: it takes no request until it is killed.
    void freeze() { ::kill(pid_t(m_process.processId()), SIGSTOP); }

    /// Ends the server at once, as a crash would.
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    void stop()
    {
        if (m_process.state() != QProcess::NotRunning)
            kill();
    }

private:
    QString m_folder;
    QProcess m_process;
};

/// Points this process's sound clients at `server` while it lives.
class ServerAddress
{
public:
    explicit ServerAddress(const PrivateServer& server)
        : m_address("PULSE_SERVER", ("unix:" + server.socket()).toUtf8()),
          m_cookie("PULSE_COOKIE", server.cookie().toUtf8())
    {
    }

private:
    ScopedEnvironment m_address;
    ScopedEnvironment m_cookie;
};

/// Why a test that starts a private PulseAudio server cannot run here: script/bootstrap installs no pulseaudio
/// server where PipeWire's pulse server serves the desktop's sound, since it would replace it.
inline std::string noServerReason(const char* programs)
{
    std::string reason = std::string("needs the ") + programs + " programs (Debian: pulseaudio, pulseaudio-utils)";
    if (!QStandardPaths::findExecutable(QStringLiteral("pipewire-pulse")).isEmpty())
        reason += "; pipewire-pulse serves sound here, so the pulseaudio server is left out";
    return reason;
}

/// A private server and this program's connection to it, which reconnects on its own a moment after the server
/// comes back.
class PrivateSoundServerTest : public ::testing::Test
{
protected:
    /// Starts the server and connects to it, or skips the test where pulseaudio or one of `tools` (the programs the
    /// test drives besides it) is not installed. A test goes on only while `pulse` is set: a skip or a failed step
    /// leaves it null.
    void connectToPrivateServer(const char* names, const QStringList& tools = {})
    {
        pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        const bool missing = pulseaudio.isEmpty() || std::any_of(tools.begin(), tools.end(), [](const QString& tool) {
                                 return QStandardPaths::findExecutable(tool).isEmpty();
                             });
        if (missing)
            GTEST_SKIP() << noServerReason(names);
        ASSERT_TRUE(folder.isValid());
        server.emplace(folder.path());
        ASSERT_TRUE(server->start(pulseaudio));
        clients.emplace(*server);
        auto link = std::make_unique<PulseContext>();
        PulseContext* context = link.get();
        outputs = std::make_unique<PulseOutputs>(std::move(link), scheduler);
        ASSERT_TRUE(test::waitUntil([&] { return outputs->isServerUp(); }));
        pulse = context;
    }

    QString pulseaudio;
    QTemporaryDir folder;
    std::optional<PrivateServer> server;
    std::optional<ServerAddress> clients;
    QuickScheduler scheduler;
    // After the server: the connection ends first.
    std::unique_ptr<PulseOutputs> outputs;
    PulseContext* pulse = nullptr;
};

/// The rest of the line of `field` in the listing of process `pid`'s stream by the server's own command-line
/// client (the stream's number for "Sink Input #"); none while the process has no stream.
inline std::optional<QByteArray> streamFieldOf(qint64 pid, const QByteArray& field)
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")});
    if (!pactl.waitForFinished())
        return std::nullopt;
    std::optional<QByteArray> value;
    std::optional<QByteArray> current;
    for (const QByteArray& line : pactl.readAllStandardOutput().split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith("Sink Input #"))
            current.reset();
        if (trimmed.startsWith(field))
            current = trimmed.mid(field.size()).trimmed();
        else if (trimmed == "application.process.id = \"" + QByteArray::number(pid) + '"')
            value = current;
    }
    return value;
}

inline std::optional<bool> streamFlagOf(qint64 pid, const QByteArray& field)
{
    const std::optional<QByteArray> value = streamFieldOf(pid, field);
    return value ? std::optional<bool>(*value == "yes") : std::nullopt;
}

/// Whether the streams of process `pid` are muted, as the server's own command-line client lists them; none
/// while the process has no stream.
inline std::optional<bool> mutedOf(qint64 pid)
{
    return streamFlagOf(pid, "Mute:");
}

inline std::optional<bool> corkedOf(qint64 pid)
{
    return streamFlagOf(pid, "Corked:");
}

} // namespace wren::test
