// Starts the real Wrenfold (WREN_APP names it) on the X display and the private bus the CTest entry gives it,
// with openbox as the window manager (with-window-manager.sh), each start in a home of its own.

#include "support/WrenTest.h"

#include "App/PlatformChoice.h"
#include "Models/SetupModel.h"
#include "Platform/PlistUserDefaultsStorage.h"
#include "WrenCore/Calendar.h"
#include "WrenCore/Focus/TimerState.h"
#include "WrenCore/Focus/UserDefaultsTimerStateStore.h"
#include "WrenCore/Item.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Queries.h"
#include "support/EventLoop.h"
#include "support/HelperProcess.h"
#include "support/TestPaths.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUuid>

#include <csignal>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdint>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

namespace wren {
namespace {

/// Reads the window manager's view of the display: its client list, titles, pids and the active window.
class Display
{
public:
    Display() : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (connected()) {
            m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
            m_symbols = xcb_key_symbols_alloc(m_connection);
            const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
            xcb_flush(m_connection);
        }
    }
    ~Display()
    {
        if (m_symbols)
            xcb_key_symbols_free(m_symbols);
        xcb_disconnect(m_connection);
    }

    bool connected() const { return !xcb_connection_has_error(m_connection); }

    bool hasWindowManager() { return !windows("_NET_SUPPORTING_WM_CHECK").isEmpty(); }
    QList<xcb_window_t> clients() { return windows("_NET_CLIENT_LIST"); }
    std::optional<xcb_window_t> active()
    {
        const QList<xcb_window_t> active = windows("_NET_ACTIVE_WINDOW");
        return active.isEmpty() ? std::nullopt : std::optional(active.first());
    }

    QString title(xcb_window_t window)
    {
        return QString::fromUtf8(property(window, atom("_NET_WM_NAME"), atom("UTF8_STRING")));
    }

    qint64 pid(xcb_window_t window)
    {
        const QByteArray value = property(window, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
        quint32 pid = 0;
        if (value.size() == 4)
            std::memcpy(&pid, value.constData(), 4);
        return pid;
    }

    bool viewable(xcb_window_t window)
    {
        xcb_get_window_attributes_reply_t* reply =
            xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
        const bool result = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(reply);
        return result;
    }

    /// Presses the keys in order and lets them go in reverse, as a student's chord does (XTest).
    void type(std::initializer_list<xcb_keysym_t> keysyms)
    {
        for (const xcb_keysym_t keysym : keysyms)
            xcb_test_fake_input(m_connection, XCB_KEY_PRESS, keycode(keysym), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        for (auto it = std::rbegin(keysyms); it != std::rend(keysyms); ++it)
            xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, keycode(*it), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }
    /// How often the window manager has set _NET_ACTIVE_WINDOW since this connection began.
    int activeChanges()
    {
        readEvents();
        return m_activeChanges;
    }

    /// Another program's window: this connection's, mapped and left to the window manager to focus.
    xcb_window_t openWindow()
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const xcb_window_t window = xcb_generate_id(m_connection);
        const std::uint32_t events = XCB_EVENT_MASK_KEY_PRESS;
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_root, 100, 100, 400, 300, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &events);
        static constexpr char name[] = "other program";
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8,
                            sizeof(name) - 1, name);
        xcb_map_window(m_connection, window);
        xcb_flush(m_connection);
        return window;
    }

    /// The keys other than Control and Alt pressed in `window`, one of this connection's, since it opened.
    int lettersPressedIn(xcb_window_t window)
    {
        readEvents();
        const xcb_keycode_t control = keycode(XK_Control_L);
        const xcb_keycode_t alt = keycode(XK_Alt_L);
        return int(std::count_if(m_keysIn.begin(), m_keysIn.end(), [&](const auto& key) {
            return key.first == window && key.second != control && key.second != alt;
        }));
    }

    /// Asks the window manager to activate `window`, as a pager does (_NET_ACTIVE_WINDOW, source 2).
    void activate(xcb_window_t window)
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom("_NET_ACTIVE_WINDOW");
        message.data.data32[0] = 2;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_connection, 0, m_root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(m_connection);
    }

    /// Lower-case letters, digits and spaces, one key at a time.
    void typeText(const QString& text)
    {
        for (const QChar character : text)
            type({character == u' ' ? xcb_keysym_t(XK_space) : xcb_keysym_t(character.unicode())});
    }

private:
    void readEvents()
    {
        const xcb_atom_t active = atom("_NET_ACTIVE_WINDOW");
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            const quint8 type = event->response_type & 0x7f;
            if (type == XCB_PROPERTY_NOTIFY && reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == active) {
                ++m_activeChanges;
            } else if (type == XCB_KEY_PRESS) {
                const auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
                m_keysIn.append({key->event, key->detail});
            }
            std::free(event);
        }
    }

    xcb_keycode_t keycode(xcb_keysym_t keysym)
    {
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(m_symbols, keysym);
        const xcb_keycode_t code = codes ? codes[0] : XCB_NO_SYMBOL;
        std::free(codes);
        return code;
    }

    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, quint16(std::strlen(name)), name), nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return result;
    }

    QByteArray property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, name, type, 0, 1024), nullptr);
        QByteArray value;
        if (reply)
            value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
        std::free(reply);
        return value;
    }

    QList<xcb_window_t> windows(const char* name)
    {
        const QByteArray value = property(m_root, atom(name), XCB_ATOM_WINDOW);
        QList<xcb_window_t> result(value.size() / 4);
        if (!result.isEmpty())
            std::memcpy(result.data(), value.constData(), size_t(result.size()) * 4);
        result.removeAll(XCB_NONE);
        return result;
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root = XCB_NONE;
    xcb_key_symbols_t* m_symbols = nullptr;
    int m_activeChanges = 0;
    QList<std::pair<xcb_window_t, xcb_keycode_t>> m_keysIn;
};

class LaunchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("WREN_APP"))
            GTEST_SKIP() << "WREN_APP names no program";
        ASSERT_TRUE(m_home.isValid());
        for (const char* folder : {"data", "config", "share", "run", "cache"})
            ASSERT_TRUE(QDir(m_home.path()).mkpath(QString::fromLatin1(folder)));
        QFile::setPermissions(m_home.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_environment = QProcessEnvironment::systemEnvironment();
        // The suite's main runs offscreen; the app makes its own choice.
        m_environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        m_environment.insert(QStringLiteral("HOME"), m_home.path());
        m_environment.insert(QStringLiteral("WRENFOLD_DATA_DIR"), m_home.filePath(QStringLiteral("data/Wrenfold")));
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        m_environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("share")));
        m_environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.filePath(QStringLiteral("cache")));
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.filePath(QStringLiteral("run")));
        m_environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        m_environment.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Berlin"));
    }

    void TearDown() override
    {
        if (m_app.state() != QProcess::NotRunning) {
            m_app.terminate();
            if (!m_app.waitForFinished(int(test::waitCeiling.count()))) {
                m_app.kill();
                m_app.waitForFinished();
            }
        }
    }

    /// Runs the app to its end with `arguments`: exit code, standard output and error.
    struct Run
    {
        QProcess::ExitStatus status;
        int code;
        QByteArray out;
        QByteArray err;
    };
    Run runToEnd(const QStringList& arguments, const QProcessEnvironment& environment)
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        test::endWithThisProcess(process);
        process.start(qEnvironmentVariable("WREN_APP"), arguments);
        EXPECT_TRUE(process.waitForFinished(int(test::waitCeiling.count())));
        return {process.exitStatus(), process.exitCode(), process.readAllStandardOutput(),
                process.readAllStandardError()};
    }

    QStringList homeEntries() const
    {
        QStringList entries;
        for (const char* folder : {"data", "config", "share", "cache"})
            entries += QDir(m_home.filePath(QString::fromLatin1(folder))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
        return entries;
    }

    QTemporaryDir m_home;
    QProcessEnvironment m_environment;
    QProcess m_app;
};

TEST_F(LaunchTest, HelpAndVersionPrintAndExitBeforeAnythingStarts)
{
    // No display either: the answer comes before Qt looks for one.
    QProcessEnvironment environment = m_environment;
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    for (const char* argument : {"--help", "--version"}) {
        SCOPED_TRACE(argument);
        const Run run = runToEnd({QString::fromLatin1(argument)}, environment);
        EXPECT_EQ(run.status, QProcess::NormalExit);
        EXPECT_EQ(run.code, 0);
        EXPECT_TRUE(run.out.startsWith(argument == std::string_view("--help") ? "Usage: wrenfold" : "Wrenfold "))
            << run.out.toStdString();
        EXPECT_EQ(run.err, QByteArray());
    }
    EXPECT_EQ(homeEntries(), QStringList());
}

TEST_F(LaunchTest, WithoutADisplayASentenceAndStatusOneInsteadOfAnAbort)
{
    QProcessEnvironment environment = m_environment;
    environment.remove(QStringLiteral("DISPLAY"));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_home.filePath(QStringLiteral("run/no-such-display")));
    // Where Qt's Wayland plugin is installed the fallback is tried; the rule itself is tested without the machine.
    if (PlatformChoice::systemProbes().waylandPluginPresent())
        GTEST_SKIP() << "Qt's Wayland plugin is installed here";
    const Run run = runToEnd({}, environment);
    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, QByteArray(PlatformChoice::needsDisplayMessage) + '\n');
    EXPECT_EQ(homeEntries(), QStringList());
}

class ColdCaptureTest : public LaunchTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(ColdCaptureTest, LeavesThePanelOpenAndFocused)
{
    Display display;
    ASSERT_TRUE(display.connected());
    ASSERT_TRUE(test::waitUntil([&] { return display.hasWindowManager(); }));

    // A student who has been through the first run, or one whose data folder is still empty: then the set-up
    // sheet opens too, as a window of its own that takes the focus when it maps.
    const bool firstRun = GetParam();
    if (!firstRun) {
        ASSERT_TRUE(QDir().mkpath(m_home.filePath(QStringLiteral("config/Wrenfold"))));
        PlistUserDefaultsStorage defaults(m_home.filePath(QStringLiteral("config/Wrenfold/defaults.plist")));
        ASSERT_EQ(defaults.save({{SetupModel::finishedKey, true}}), std::nullopt);
    }

    m_app.setProcessEnvironment(m_environment);
    m_app.setProcessChannelMode(QProcess::ForwardedChannels);
    test::endWithThisProcess(m_app);
    const QDeadlineTimer twoSeconds(2000);
    m_app.start(qEnvironmentVariable("WREN_APP"), {QStringLiteral("--capture")});
    ASSERT_TRUE(m_app.waitForStarted(int(test::waitCeiling.count())));
    const qint64 pid = m_app.processId();

    // The panel and the main window are both up (the main window follows the usual launch), and so is the set-up
    // sheet on a first run; the two seconds a student waits have passed, and the panel has the focus.
    std::optional<xcb_window_t> panel;
    bool sheet = false;
    const auto settled = [&] {
        bool mainWindow = false;
        panel.reset();
        sheet = false;
        for (const xcb_window_t window : display.clients()) {
            if (display.pid(window) != pid || !display.viewable(window))
                continue;
            const QString title = display.title(window);
            if (title.startsWith(u"Quick Capture"))
                panel = window;
            else if (title == u"Set Up Wrenfold")
                sheet = true;
            else
                mainWindow = true;
        }
        return panel && mainWindow && sheet == firstRun && twoSeconds.hasExpired() && display.active() == panel;
    };
    // A launch that opens the panel before the last of its windows has taken the focus loses the panel to it.
    ASSERT_TRUE(test::waitUntil(settled)) << "panel shown: " << panel.has_value() << ", sheet shown: " << sheet;
    EXPECT_TRUE(display.viewable(*panel));
}

/// The real app with the set-up done and Wrenfold's own grab on Ctrl+Alt+Space (openbox keeps Alt+Space for its
/// window menu), on a display with a window manager; what the capture box saves is read from its database.
class CaptureKeyTest : public LaunchTest
{
protected:
    /// Starts the app with `defaults` besides the set-up's and the key's, and waits for its main window to be
    /// active and its database to open.
    void start(QVariantMap defaults)
    {
        ASSERT_TRUE(m_display.connected());
        ASSERT_TRUE(test::waitUntil([&] { return m_display.hasWindowManager(); }));
        defaults.insert(SetupModel::finishedKey, true);
        defaults.insert(QStringLiteral("captureShortcut"), QStringLiteral("controlOptionSpace"));
        ASSERT_TRUE(QDir().mkpath(m_home.filePath(QStringLiteral("config/Wrenfold"))));
        PlistUserDefaultsStorage storage(m_home.filePath(QStringLiteral("config/Wrenfold/defaults.plist")));
        ASSERT_EQ(storage.save(defaults), std::nullopt);

        m_app.setProcessEnvironment(m_environment);
        m_app.setProcessChannelMode(QProcess::ForwardedChannels);
        test::endWithThisProcess(m_app);
        m_app.start(qEnvironmentVariable("WREN_APP"), {});
        ASSERT_TRUE(m_app.waitForStarted());
        m_pid = m_app.processId();
        // The one window up after the launch.
        ASSERT_TRUE(test::waitUntil([&] {
            m_mainWindow = ours(QString());
            return m_mainWindow && m_display.active() == m_mainWindow;
        }));
        const QString databasePath = m_home.filePath(QStringLiteral("data/Wrenfold/Wrenfold.sqlite"));
        ASSERT_TRUE(test::waitUntil([&] { return QFile::exists(databasePath); }));
        ASSERT_TRUE(test::waitUntil([&] {
            try {
                m_database.emplace(AppDatabase::open(databasePath,
                                                     m_home.filePath(QStringLiteral("data/Wrenfold/Backups")),
                                                     Instant(800000000),
                                                     Calendar(QTimeZone("Europe/Berlin"), QLocale::c())));
                return true;
            } catch (const std::exception&) {
                return false;
            }
        }));
    }

    /// The app's viewable window whose title starts with `prefix`.
    std::optional<xcb_window_t> ours(const QString& prefix)
    {
        for (const xcb_window_t window : m_display.clients()) {
            if (m_display.pid(window) == m_pid && m_display.viewable(window) && m_display.title(window).startsWith(prefix))
                return window;
        }
        return std::nullopt;
    }

    bool saved(const QString& title)
    {
        const QList<Item> items = m_database->writer().read([](Database& db) { return Queries::openItems(db); });
        return std::any_of(items.begin(), items.end(), [&](const Item& item) { return item.title == title; });
    }

    Display m_display;
    qint64 m_pid = 0;
    std::optional<xcb_window_t> m_mainWindow;
    std::optional<AppDatabase> m_database;
};

// A note typed at once after the capture key, over another program: the window manager focuses the box only some
// time after the key (half a second on a loaded machine), and every letter typed before that went to the program.
TEST_F(CaptureKeyTest, KeysTypedRightAfterTheKeyOverAnotherProgramReachTheBox)
{
    ASSERT_NO_FATAL_FAILURE(start({}));
    const xcb_window_t other = m_display.openWindow();

    for (const QString& title : {QStringLiteral("lab report"), QStringLiteral("essay draft")}) {
        SCOPED_TRACE(title.toStdString());
        m_display.activate(other);
        ASSERT_TRUE(test::waitUntil([&] { return m_display.active() == other; }));
        m_display.type({XK_Control_L, XK_Alt_L, XK_space});
        m_display.typeText(title);
        m_display.type({XK_Return});
        ASSERT_TRUE(test::waitUntil([&] { return saved(title); })) << "letters went to the program in front";
        ASSERT_TRUE(test::waitUntil([&] { return !ours(QStringLiteral("Quick Capture")); }));
    }
    EXPECT_EQ(m_display.lettersPressedIn(other), 0) << "the chord's Control and Alt only";
}

TEST_F(CaptureKeyTest, OverTheQuitQuestionKeepsThePanelAndWhatIsTyped)
{
    // A running session, so the question is asked and the main window's timer ticks, that ends long after the test.
    const Instant now(double(QDateTime::currentSecsSinceEpoch()));
    const PlannedSession session(QUuid::fromString(u"{6a1f0c9e-3b51-4c8e-9a0d-2f7b5e4c1d23}"), now - 60, 7200);
    ASSERT_NO_FATAL_FAILURE(
        start({{QString(UserDefaultsTimerStateStore::stateKey), *TimerState::running(session, now + 7140).toJson()}}));

    // The question's closing hands the activation back to the main window, and openbox may do that only after the
    // panel has it (measured: question, main window, none, panel, main window). That late hand-back is a race this
    // machine rarely loses, so half the rounds replay it once the panel has the keys; the others leave the race
    // to itself.
    for (int press = 1; press <= 4; ++press) {
        SCOPED_TRACE(press);
        m_display.type({XK_Control_L, XK_q});
        std::optional<xcb_window_t> question;
        ASSERT_TRUE(test::waitUntil([&] {
            const std::optional<xcb_window_t> active = m_display.active();
            if (active && active != m_mainWindow && m_display.pid(*active) == m_pid && m_display.viewable(*active))
                question = active;
            return question.has_value();
        }));
        m_display.type({XK_Control_L, XK_Alt_L, XK_space});
        std::optional<xcb_window_t> panel;
        ASSERT_TRUE(test::waitUntil([&] {
            panel = ours(QStringLiteral("Quick Capture"));
            return panel && !m_display.viewable(*question) && m_display.active() == panel;
        }));
        if (press % 2 == 1) {
            const int before = m_display.activeChanges();
            m_display.activate(*m_mainWindow);
            ASSERT_TRUE(test::waitUntil([&] { return m_display.activeChanges() > before; }));
            ASSERT_TRUE(test::waitUntil([&] { return m_display.viewable(*panel) && m_display.active() == panel; }))
                << "the panel closed on the hand-back";
        }
        const QString title = QStringLiteral("note %1").arg(press);
        m_display.typeText(title);
        m_display.type({XK_Return});
        ASSERT_TRUE(test::waitUntil([&] { return saved(title); })) << "the typed text went elsewhere";
        // The box closes after the save; the next round starts from the main window.
        ASSERT_TRUE(test::waitUntil([&] { return !m_display.viewable(*panel) && m_display.active() == m_mainWindow; }));
    }
    EXPECT_EQ(m_app.state(), QProcess::Running);
}

INSTANTIATE_TEST_SUITE_P(LaunchTest, ColdCaptureTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "OnAFirstRun" : "AfterTheFirstRun");
                         });

/// What comes as a restarting Wrenfold ends, once its loop has ended and its launcher waits: nothing, a termination
/// signal, or a log-out from the session manager.
enum class AtTheEnd
{
    nothing,
    sigterm,
    sighup,
    sigint,
    logOut,
};

/// Reads lines from `process` until one starts with `prefix`; that line, or nothing.
std::optional<QByteArray> lineStartingWith(QProcess& process, const QByteArray& prefix)
{
    const QDeadlineTimer deadline(test::waitCeiling.count());
    while (true) {
        while (process.canReadLine()) {
            const QByteArray line = process.readLine().trimmed();
            if (line.startsWith(prefix))
                return line;
        }
        if (deadline.hasExpired() || !process.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1))))
            return std::nullopt;
    }
}

/// Whether `signal` is still pending for `pid`, for the process or any of its threads (it is no longer once a
/// thread has begun to handle it).
bool signalPending(pid_t pid, int signal)
{
    const auto pendingIn = [signal](const QString& status) {
        QFile file(status);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.startsWith("SigPnd:") || line.startsWith("ShdPnd:")) {
                const quint64 mask = line.mid(7).trimmed().toULongLong(nullptr, 16);
                if (mask & (quint64(1) << (signal - 1)))
                    return true;
            }
        }
        return false;
    };
    const QString proc = QStringLiteral("/proc/%1").arg(pid);
    if (pendingIn(proc + QStringLiteral("/status")))
        return true;
    for (const QString& thread : QDir(proc + QStringLiteral("/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (pendingIn(proc + QStringLiteral("/task/") + thread + QStringLiteral("/status")))
            return true;
    }
    return false;
}

/// Waits for the end of `pid`, a process of any parent.
bool ended(pid_t pid)
{
    const int handle = int(::syscall(SYS_pidfd_open, pid, 0));
    if (handle < 0)
        return errno == ESRCH;
    pollfd wait{handle, POLLIN, 0};
    const int ready = ::poll(&wait, 1, int(test::waitCeiling.count()));
    ::close(handle);
    return ready == 1;
}

class RestartEndTest : public LaunchTest, public ::testing::WithParamInterface<AtTheEnd>
{
};

// A restore's restart decided, the app torn down, its launcher waiting: a termination signal or a log-out at that
// moment still starts nothing, and the log-out's save request is answered. Without either, the new instance starts.
TEST_P(RestartEndTest, ASignalOrALogOutAsItEndsStartsNothing)
{
    QProcess manager;
    test::endWithThisProcess(manager);
    manager.start(test::sessionManagerProgram(), {});
    const std::optional<QByteArray> address = lineStartingWith(manager, "SESSION_MANAGER=");
    ASSERT_TRUE(address.has_value()) << manager.readAllStandardError().toStdString();

    const QString program = m_home.filePath(QStringLiteral("record-launch"));
    ASSERT_TRUE(QFile::copy(test::fixturesDir() + QStringLiteral("/relaunch/record-launch"), program));
    ASSERT_TRUE(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QString record = m_home.filePath(QStringLiteral("record"));
    QProcessEnvironment environment = m_environment;
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("SESSION_MANAGER"), QString::fromLatin1(address->mid(16)));
    environment.insert(QStringLiteral("WREN_RELAUNCH_RECORD"), record);
    m_app.setProcessEnvironment(environment);
    test::endWithThisProcess(m_app);
    m_app.start(test::restartAtTheEndProgram(), {program});
    ASSERT_TRUE(lineStartingWith(manager, "registered").has_value());
    const std::optional<QByteArray> launcherLine = lineStartingWith(m_app, "launcher ");
    ASSERT_TRUE(launcherLine.has_value()) << m_app.readAllStandardError().toStdString();
    const pid_t launcher = pid_t(launcherLine->mid(9).toInt());
    ASSERT_GT(launcher, 0);

    const pid_t app = pid_t(m_app.processId());
    const auto signal = [&](int number) {
        ASSERT_EQ(::kill(app, number), 0);
        ASSERT_TRUE(test::waitUntil([&] { return !signalPending(app, number); }));
    };
    switch (GetParam()) {
    case AtTheEnd::nothing:
        break;
    case AtTheEnd::sigterm:
        signal(SIGTERM);
        break;
    case AtTheEnd::sighup:
        signal(SIGHUP);
        break;
    case AtTheEnd::sigint:
        signal(SIGINT);
        break;
    case AtTheEnd::logOut:
        manager.write("logout\n");
        ASSERT_TRUE(lineStartingWith(manager, "asked 1").has_value()); // it is in the app's connection now
        break;
    }
    m_app.write("end\n");
    ASSERT_TRUE(m_app.waitForFinished(int(test::waitCeiling.count())));
    EXPECT_EQ(m_app.exitStatus(), QProcess::NormalExit) << "handled, not ended by the signal's default action";
    EXPECT_EQ(m_app.exitCode(), 0) << m_app.readAllStandardError().toStdString();
    if (GetParam() == AtTheEnd::logOut) {
        EXPECT_TRUE(lineStartingWith(manager, "answered").has_value()) << "the save request is answered";
    }
    ASSERT_TRUE(ended(launcher));
    EXPECT_EQ(QFileInfo::exists(record + QStringLiteral(".env")), GetParam() == AtTheEnd::nothing);
    manager.closeWriteChannel();
    EXPECT_TRUE(manager.waitForFinished(int(test::waitCeiling.count())));
}

INSTANTIATE_TEST_SUITE_P(LaunchTest, RestartEndTest,
                         ::testing::Values(AtTheEnd::nothing, AtTheEnd::sigterm, AtTheEnd::sighup, AtTheEnd::sigint,
                                           AtTheEnd::logOut),
                         [](const ::testing::TestParamInfo<AtTheEnd>& info) {
                             switch (info.param) {
                             case AtTheEnd::nothing:
                                 return std::string("NothingItRestarts");
                             case AtTheEnd::sigterm:
                                 return std::string("SIGTERM");
                             case AtTheEnd::sighup:
                                 return std::string("SIGHUP");
                             case AtTheEnd::sigint:
                                 return std::string("SIGINT");
                             case AtTheEnd::logOut:
                                 return std::string("LogOut");
                             }
                             return std::string();
                         });

} // namespace
} // namespace wren
