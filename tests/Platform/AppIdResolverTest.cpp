/*
 * Checks how window facts and Wayland app ids turn into desktop entry ids, how DesktopAppIndex
 * reads its folders, and what ProcessInfo says about real and bad pids. The resolver tests write
 * sample entries to a temporary folder, scan them into an index and run a table of cases against
 * it, with process lookups answered from fixed maps. An index holds nothing until it is scanned,
 * so the order is write, scan, look up. Each resolver case checks the id and also whether the
 * lookup counted as a miss.
 */
#include "support/WrenTest.h"

#include "Platform/AppIdResolver.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QMap>

namespace wren {
namespace {

// Answers from two maps instead of the running system. A pid that a map lacks gives nullopt,
// because value() then returns an empty optional; that is how a case says that a program is
// unknown or not a Flatpak.
class FakeProcessInfo final : public ProcessInfo
{
public:
    // Neither map has 100, so a case with this pid can only be answered by the rule for our own
    // process.
    qint64 ownPid() const override { return 100; }
    std::optional<QString> flatpakAppID(qint64 pid) const override { return m_flatpak.value(pid); }
    std::optional<QString> executablePath(qint64 pid) const override { return m_exe.value(pid); }

    // Pid 300 has a program path as well, /app/bin/evince, but no sample entry names that program;
    // the Flatpak id has to give the answer.
    QMap<qint64, std::optional<QString>> m_flatpak{{300, QStringLiteral("org.gnome.Evince")}};
    QMap<qint64, std::optional<QString>> m_exe{{200, QStringLiteral("/usr/lib/firefox-esr/firefox-esr")},
                                               {201, QStringLiteral("/usr/bin/vim")},
                                               {202, QStringLiteral("/opt/app/code")},
                                               {203, QStringLiteral("/usr/bin/vlc")},
                                               {204, QStringLiteral("/usr/bin/player")},
                                               {205, QStringLiteral("/usr/bin/python3.11")},
                                               {300, QStringLiteral("/app/bin/evince")}};
};

// Writes the entries below dir/apps and returns an index that has already scanned them. Both
// resolver tables depend on how these entries overlap, so a changed or added entry can shift which
// rule answers a case.
DesktopAppIndex sampleIndex(QTemporaryDir& dir)
{
    const auto write = [&](const QString& relative, const QByteArray& text) {
        const QString path = dir.filePath(relative);
        // QFile::open creates no folders, and one entry lies in a subfolder.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\n" + text);
    };
    write(QStringLiteral("apps/firefox-esr.desktop"), "Exec=/usr/lib/firefox-esr/firefox-esr %u\n");
    // This class and the one in other.desktop differ only in case. The class texted fits other
    // exactly and picks it; TEXTED fits neither exactly, and the caseless match gives this entry.
    write(QStringLiteral("apps/org.gnome.TextEditor.desktop"), "Exec=gnome-text-editor\nStartupWMClass=TextEd\n");
    // Exec names only the shell, so TryExec is what ties the entry to /opt/app/code. The subfolder
    // becomes part of the id, vendor-code.
    write(QStringLiteral("apps/vendor/code.desktop"), "Exec=sh -c x\nTryExec=/opt/app/code\n");
    write(QStringLiteral("apps/other.desktop"), "Exec=other\nStartupWMClass=texted\n");
    // The program is gimp-2.10 and there is no startup class, so a window of class GIMP finds this
    // entry only through its id.
    write(QStringLiteral("apps/gimp.desktop"), "Exec=gimp-2.10\n");
    // A player with entries of its own for discs, sorted before its main one.
    write(QStringLiteral("apps/vlc-openbd.desktop"), "Exec=/usr/bin/vlc bluray://%f\nNoDisplay=true\n");
    write(QStringLiteral("apps/vlc.desktop"), "Exec=/usr/bin/vlc %U\n");
    // Two entries run player and neither has the id player, so the name cannot decide; the entry
    // without NoDisplay is expected.
    write(QStringLiteral("apps/a-player-disc.desktop"), "Exec=player --disc\nNoDisplay=true\n");
    write(QStringLiteral("apps/org.example.Player.desktop"), "Exec=player\n");
    // A script's program is its interpreter, which has an entry too.
    write(QStringLiteral("apps/python3.11.desktop"), "Exec=/usr/bin/python3.11\n");
    write(QStringLiteral("apps/io.github.Scripted.desktop"), "Exec=scripted %U\nStartupWMClass=io.github.Scripted\n");
    DesktopAppIndex index({dir.filePath(QStringLiteral("apps"))});
    index.rescan();
    return index;
}

// One row of the table. The facts are listed as pid, GTK application id, window instance and
// window class.
struct ResolveCase
{
    const char* name;
    WindowFacts facts;
    std::optional<QString> expected;
    // A miss does not mean an empty result: the instance Xterm comes back as it is, with a miss. A
    // window with no facts at all gives no id and no miss either.
    bool missed;
};

TEST(AppIdResolverTest, FirstMatchingRuleWins)
{
    QTemporaryDir dir;
    const DesktopAppIndex index = sampleIndex(dir);
    const FakeProcessInfo processes;
    const auto q = [](const char* text) { return std::optional<QString>(QString::fromLatin1(text)); };
    const std::optional<QString> none;
    // Pid 201 runs vim, which no entry names, so the class Gimp decides and gives gimp. Pid 205
    // runs python3.11, which has an entry, yet the instance io.github.Scripted equals another
    // entry's startup class and wins; with python3 as the instance no class fits, and the
    // interpreter's entry is the answer.
    const ResolveCase cases[] = {
        {"own pid beats everything", {100, q("org.x.Y"), q("a"), q("A")}, q("app.wrenfold.Wrenfold"), false},
        {"gtk application id", {200, q("org.gnome.Nautilus"), q("a"), q("A")}, q("org.gnome.Nautilus"), false},
        {"flatpak id", {300, none, q("evince"), q("Evince")}, q("org.gnome.Evince"), false},
        {"exec basename", {200, none, q("Navigator"), q("firefox-esr")}, q("firefox-esr"), false},
        {"tryexec basename", {202, none, q("code"), q("Code")}, q("vendor-code"), false},
        {"the program's own entry among several", {203, none, q("vlc"), q("vlc")}, q("vlc"), false},
        {"a shown entry among several", {204, none, q("player"), q("Player")}, q("org.example.Player"), false},
        {"the window's own startup class beats its interpreter", {205, none, q("io.github.Scripted"), q("Scripted")},
         q("io.github.Scripted"), false},
        {"an interpreter without a class of an entry", {205, none, q("python3"), q("Python3")}, q("python3.11"), false},
        {"exe unknown falls to wm class", {201, none, q("gimp"), q("Gimp")}, q("gimp"), false},
        {"startup wm class exact beats caseless", {std::nullopt, none, q("x"), q("texted")}, q("other"), false},
        {"startup wm class ignoring case", {std::nullopt, none, q("x"), q("TEXTED")}, q("org.gnome.TextEditor"),
         false},
        {"id equals lower-cased class", {std::nullopt, none, q("nothing"), q("GIMP")}, q("gimp"), false},
        {"id equals lower-cased instance", {std::nullopt, none, q("Firefox-ESR"), q("Nav")}, q("firefox-esr"),
         false},
        {"instance as is", {std::nullopt, none, q("Xterm"), q("XTerm")}, q("Xterm"), true},
        {"no match", {201, none, none, none}, none, true},
        {"nothing known", {}, none, false},
        {"empty texts count as missing", {std::nullopt, q(""), q(""), q("")}, none, false},
    };
    for (const ResolveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of the expected value, so a resolve() that leaves the flag
        // untouched fails the row.
        bool missed = !c.missed;
        EXPECT_EQ(AppIdResolver::resolve(c.facts, index, processes, &missed), c.expected);
        EXPECT_EQ(missed, c.missed);
    }
}

TEST(DesktopAppIndexTest, EarlierFolderWinsAndIdsFollowPaths)
{
    QTemporaryDir dir;
    const auto write = [&](const QString& relative, const QByteArray& text) {
        const QString path = dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    // This folder is listed first, so its entry replaces the other firefox as a whole: the program
    // is /home/me/ff, and the MimeType of the later entry is not merged in.
    write(QStringLiteral("home/applications/firefox.desktop"), "[Desktop Entry]\nExec=/home/me/ff\n");
    write(QStringLiteral("usr/applications/firefox.desktop"),
          "[Desktop Entry]\nExec=firefox %u\nMimeType=text/html;x-scheme-handler/https;\n");
    // The quotes keep the path with its blank as one argument and the %f is dropped, which leaves
    // a list of one. The subfolder gives the id kde4-okular.
    write(QStringLiteral("usr/applications/kde4/okular.desktop"),
          "[Desktop Entry]\nExec=\"/opt/My Apps/okular\" %f\nTryExec=okular\nStartupWMClass=okular\n");
    // Lacks the .desktop ending, so it must not raise the count of two below.
    write(QStringLiteral("usr/applications/README"), "not an entry");

    DesktopAppIndex index({dir.filePath(QStringLiteral("home/applications")),
                           dir.filePath(QStringLiteral("usr/applications"))});
    EXPECT_TRUE(index.apps().isEmpty());
    index.rescan();
    ASSERT_EQ(index.apps().size(), 2);
    // An unknown id gives a null pointer, so the test has to stop here before the next lines read
    // through it.
    ASSERT_NE(index.app(QStringLiteral("firefox")), nullptr);
    EXPECT_EQ(index.app(QStringLiteral("firefox"))->exec, QStringList{QStringLiteral("/home/me/ff")});
    EXPECT_TRUE(index.app(QStringLiteral("firefox"))->mimeTypes.isEmpty());
    EXPECT_EQ(*index.app(QStringLiteral("kde4-okular")),
              (DesktopAppIndex::App{QStringLiteral("kde4-okular"), QStringList{QStringLiteral("/opt/My Apps/okular")},
                                    QStringLiteral("okular"), QStringLiteral("okular"), {}, {}, {}, {}, {}, false, {}, false, {}, {},
                                    {}, {}}));
}

TEST(DesktopAppIndexTest, MissRescansAtMostOncePerInterval)
{
    QTemporaryDir dir;
    DesktopAppIndex index({dir.path()});
    // The caller passes the time in, so the test can move a minute ahead without waiting.
    const auto start = std::chrono::steady_clock::time_point{} + std::chrono::hours(5);
    EXPECT_TRUE(index.rescanAfterMiss(start));
    QFile file(dir.filePath(QStringLiteral("new.desktop")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Desktop Entry]\nExec=new\n");
    // QFile buffers what is written; closing puts the text on disk before the next scan reads it.
    file.close();
    // At 59 seconds the scan is refused and the new file stays unknown; at 60 it runs, so the end
    // of the interval is included.
    EXPECT_FALSE(index.rescanAfterMiss(start + std::chrono::seconds(59)));
    EXPECT_EQ(index.app(QStringLiteral("new")), nullptr);
    EXPECT_TRUE(index.rescanAfterMiss(start + std::chrono::seconds(60)));
    EXPECT_NE(index.app(QStringLiteral("new")), nullptr);
}

TEST(DesktopAppIndexTest, StandardFoldersFollowXdgWithDefaults)
{
    // Starts out empty, so the result depends on the variables set here and not on the machine
    // running the test.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), QStringLiteral("/home/me"));
    EXPECT_EQ(DesktopAppIndex::standardFolders(environment),
              (QStringList{QStringLiteral("/home/me/.local/share/applications"),
                           QStringLiteral("/usr/local/share/applications"), QStringLiteral("/usr/share/applications")}));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QStringLiteral("/d"));
    // Four parts, of which the empty one and the relative one are dropped; /a and /b remain, in
    // their order, after the data home.
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), QStringLiteral("/a::relative:/b"));
    EXPECT_EQ(DesktopAppIndex::standardFolders(environment),
              (QStringList{QStringLiteral("/d/applications"), QStringLiteral("/a/applications"),
                           QStringLiteral("/b/applications")}));
}

TEST(ProcessInfoTest, ReadsThisProcessAndRefusesBadPids)
{
    const ProcessInfo processes;
    const std::optional<QString> exe = processes.executablePath(processes.ownPid());
    ASSERT_TRUE(exe.has_value());
    // The process lookup gives the path with links resolved, so the expected path is made
    // canonical too. Otherwise a build folder reached through a link would fail the test.
    EXPECT_EQ(*exe, QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
    EXPECT_EQ(processes.executablePath(0), std::nullopt);
    EXPECT_EQ(processes.executablePath(-1), std::nullopt);
    EXPECT_EQ(processes.flatpakAppID(-1), std::nullopt);
}

} // namespace
} // namespace wren

namespace wren {
namespace {

// Wayland names apps by app id: mostly the desktop entry id, sometimes with ".desktop", an X11 class under
// XWayland, or a name in another case.
TEST(AppIdResolverTest, WaylandAppIdsMapToDesktopEntryIds)
{
    QTemporaryDir dir;
    const DesktopAppIndex index = sampleIndex(dir);
    const auto q = [](const char* text) { return std::optional<QString>(QString::fromLatin1(text)); };
    // The ending .desktop is cut off before the lookup, so ".desktop" alone leaves nothing to look
    // up and gives neither an id nor a miss. No entry is named foot, so that id comes back
    // unchanged with a miss. Wrenfold maps to the app's own id although the sample index has no
    // entry for it.
    const struct
    {
        const char* appId;
        std::optional<QString> expected;
        bool missed;
    } cases[] = {
        {"org.gnome.TextEditor", q("org.gnome.TextEditor"), false},
        {"org.gnome.TextEditor.desktop", q("org.gnome.TextEditor"), false},
        {"texted", q("other"), false},
        {"TEXTED", q("org.gnome.TextEditor"), false},
        {"GIMP", q("gimp"), false},
        {"app.wrenfold.Wrenfold", q("app.wrenfold.Wrenfold"), false},
        {"Wrenfold", q("app.wrenfold.Wrenfold"), false},
        {"foot", q("foot"), true},
        {"", std::nullopt, false},
        {".desktop", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.appId);
        bool missed = !c.missed;
        EXPECT_EQ(AppIdResolver::fromAppId(QString::fromLatin1(c.appId), index, &missed), c.expected);
        EXPECT_EQ(missed, c.missed);
    }
    // The app id comes before the other rules; our own pid still before it.
    WindowFacts facts;
    facts.appId = QStringLiteral("gimp");
    facts.gtkApplicationId = QStringLiteral("org.other.App");
    const FakeProcessInfo processes;
    // The miss flag is optional and left out here. The app id gimp wins over the GTK id set beside
    // it.
    EXPECT_EQ(AppIdResolver::resolve(facts, index, processes), q("gimp"));
    facts.pid = 100;
    EXPECT_EQ(AppIdResolver::resolve(facts, index, processes), q("app.wrenfold.Wrenfold"));
}

} // namespace
} // namespace wren
