/*
 * Checks that LoginItem switches start at login on and off through a desktop entry in an autostart
 * folder, and reads the state back from that file. The fixtures keep the folder in a temporary
 * directory, and tests either let setEnabled write the entry or plant one with writeEntry before
 * asking isEnabled. Further tests cover the choice between a bare program name and a full path for
 * Exec, the failure text, and how the autostart folder follows the environment.
 */
#include "support/WrenTest.h"

#include "Platform/DesktopEntry.h"
#include "Platform/LoginItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace wren {
namespace {

// The space in the path makes quoting matter: unquoted, Exec would split it into two arguments.
// Tests with this path pass no PATH to LoginItem, and the entry then carries the full path.
const QString executable = QStringLiteral("/opt/Wren fold/bin/wrenfold");

class LoginItemTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // SetUp doesn't create this folder, so a test that enables the item on a fresh directory also
    // shows that setEnabled makes the missing folders.
    QString folder() const { return m_dir.filePath("config/autostart"); }
    QString entryFile() const { return folder() + "/app.wrenfold.Wrenfold.desktop"; }

    // Opening for writing truncates, so this replaces any entry already there. The QFile closes as
    // it goes out of scope, and the content is on disk when the function returns.
    void writeEntry(const QByteArray& content) const
    {
        ASSERT_TRUE(QDir().mkpath(folder()));
        QFile file(entryFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir m_dir;
};

TEST_F(LoginItemTest, enableWritesTheEntryAndReadsEnabled)
{
    LoginItem item(folder(), executable);
    EXPECT_EQ(item.entryPath(), entryFile());
    EXPECT_FALSE(item.isEnabled());

    // setEnabled returns nullopt on success and otherwise the message to show.
    EXPECT_EQ(item.setEnabled(true), std::nullopt);

    QFile file(entryFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compares the whole file, so a changed key, order or line ending fails here.
    EXPECT_EQ(file.readAll(), QByteArray("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Wrenfold\n"
                                         "Exec=\"/opt/Wren fold/bin/wrenfold\"\n"
                                         "X-GNOME-Autostart-enabled=true\n"));
    EXPECT_TRUE(item.isEnabled());
}

TEST_F(LoginItemTest, enableReplacesAnEntryTheDesktopHid)
{
    // This entry is off for two reasons, Hidden=true and another program in Exec; enabling has to
    // replace both for isEnabled to read true.
    writeEntry("[Desktop Entry]\nType=Application\nExec=/usr/bin/other\nHidden=true\n");
    LoginItem item(folder(), executable);
    EXPECT_EQ(item.setEnabled(true), std::nullopt);
    EXPECT_TRUE(item.isEnabled());
}

struct EntryCase
{
    const char* name;
    const char* content;
    bool enabled;
};

void PrintTo(const EntryCase& c, std::ostream* os)
{
    *os << c.name;
}

// Uses WithParamInterface because LoginItemTest already derives from ::testing::Test;
// TestWithParam would bring in a second Test base.
class LoginItemStateTest : public LoginItemTest, public ::testing::WithParamInterface<EntryCase>
{
};

TEST_P(LoginItemStateTest, isEnabledReadsTheEntry)
{
    writeEntry(GetParam().content);
    EXPECT_EQ(LoginItem(folder(), executable).isEnabled(), GetParam().enabled);
}

// An entry counts as enabled when the first argument of Exec in the [Desktop Entry] group is this
// executable and neither Hidden nor the GNOME key switches it off. Arguments after the program,
// such as %U, don't matter. A quote left open, a missing Exec or an Exec ahead of the group header
// all read as disabled.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoginItemStateTest,
    ::testing::Values(
        EntryCase{"ours", "[Desktop Entry]\nExec=\"/opt/Wren fold/bin/wrenfold\"\n", true},
        EntryCase{"oursWithFieldCode", "[Desktop Entry]\nExec=\"/opt/Wren fold/bin/wrenfold\" %U\nHidden=false\n",
                  true},
        EntryCase{"hidden", "[Desktop Entry]\nExec=\"/opt/Wren fold/bin/wrenfold\"\nHidden=true\n", false},
        EntryCase{"switchedOff",
                  "[Desktop Entry]\nExec=\"/opt/Wren fold/bin/wrenfold\"\nX-GNOME-Autostart-enabled=false\n", false},
        EntryCase{"anotherProgram", "[Desktop Entry]\nExec=/usr/bin/wrenfold\n", false},
        // Unquoted, the path with a space is two arguments: it starts some other program.
        EntryCase{"unquotedPathSplits", "[Desktop Entry]\nExec=/opt/Wren fold/bin/wrenfold\n", false},
        EntryCase{"noExec", "[Desktop Entry]\nType=Application\n", false},
        EntryCase{"openQuote", "[Desktop Entry]\nExec=\"/opt/Wren fold/bin/wrenfold\n", false},
        EntryCase{"execOutsideTheGroup", "Exec=\"/opt/Wren fold/bin/wrenfold\"\n[Desktop Entry]\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

/// An installed program in a folder of the temporary directory, as a package or `cmake --install` puts it.
class LoginItemCommandTest : public LoginItemTest
{
protected:
    // Makes an empty file with the owner's execute bit, enough to be found as a program on a PATH.
    // It uses EXPECT because ASSERT can't be used in a function that returns a value.
    QString program(const QString& relative) const
    {
        const QString path = m_dir.filePath(relative);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        EXPECT_TRUE(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
        return path;
    }

    // Gives an empty string when the file can't be opened, so the contains() checks on it fail and
    // don't pass by accident.
    QString entryText() const
    {
        QFile file(entryFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

TEST_F(LoginItemCommandTest, anInstalledProgramOnThePathIsStartedByName)
{
    const QString installed = program("prefix/bin/wrenfold");
    // The first folder is never created; the search has to go on past it to the second.
    const QString path = m_dir.filePath("elsewhere") + ":" + m_dir.filePath("prefix/bin");
    LoginItem item(folder(), installed, path);

    EXPECT_EQ(item.setEnabled(true), std::nullopt);
    // The line breaks on both sides pin the full line, so a longer path ending in wrenfold
    // wouldn't pass.
    EXPECT_TRUE(entryText().contains("\nExec=wrenfold\n")) << entryText().toStdString();
    EXPECT_TRUE(item.isEnabled());

    // An entry written with the full path still starts this program.
    writeEntry(("[Desktop Entry]\nExec=" + installed + "\n").toUtf8());
    EXPECT_TRUE(item.isEnabled());
}

TEST_F(LoginItemCommandTest, aLinkOnThePathToTheProgramCountsAsIt)
{
    const QString installed = program("opt/wrenfold/bin/wrenfold");
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath("links")));
    ASSERT_TRUE(QFile::link(installed, m_dir.filePath("links/wrenfold")));
    // The PATH finds links/wrenfold, a different path from `installed`; it counts because the link
    // leads to the same file.
    EXPECT_EQ(LoginItem::command(installed, m_dir.filePath("links")), QString("wrenfold"));
}

TEST_F(LoginItemCommandTest, otherwiseTheEntryNamesThePathQuoted)
{
    // The build's executable, not on the PATH, in a folder whose name needs quoting.
    const QString built = program("my \"build\"/wrenfold");
    // A different program of the same name, for the PATH to find in place of `built` and `mine`.
    program("other/bin/wrenfold");
    const QString mine = program("mine/bin/wrenfold");
    const QString capital = program("build/Wrenfold");

    // command() returns the path as it is, without quotes; quoting is left to the writing of the
    // entry, checked further down.
    EXPECT_EQ(LoginItem::command(built, m_dir.filePath("other/bin")), built);
    // The PATH finds another wrenfold first: by name the desktop would start that one.
    EXPECT_EQ(LoginItem::command(mine, m_dir.filePath("other/bin") + ":" + m_dir.filePath("mine/bin")), mine);
    // Its folder is on the PATH, but the file is called Wrenfold, and a lookup of wrenfold
    // wouldn't find it.
    EXPECT_EQ(LoginItem::command(capital, m_dir.filePath("build")), capital);
    // A relative PATH entry depends on the folder the session starts in.
    EXPECT_EQ(LoginItem::command(mine, "mine/bin"), mine);
    EXPECT_EQ(LoginItem::command(mine, ""), mine);
    // Never created, so the PATH lookup finds nothing and the full path is kept.
    const QString gone = m_dir.filePath("gone/wrenfold");
    EXPECT_EQ(LoginItem::command(gone, m_dir.filePath("gone")), gone);

    LoginItem item(folder(), built, m_dir.filePath("other/bin"));
    EXPECT_EQ(item.setEnabled(true), std::nullopt);
    EXPECT_TRUE(entryText().contains("\nExec=\"")) << entryText().toStdString();
    // A round trip: the path holds a space and double quotes, so it must be escaped on writing and
    // come back from execArguments() as one argument, equal to the original.
    const std::optional<DesktopEntry> entry = DesktopEntry::read(entryFile());
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->execArguments(), QStringList{built});
    EXPECT_TRUE(item.isEnabled());
    // Started by name, the entry would start the other program.
    writeEntry("[Desktop Entry]\nExec=wrenfold\n");
    EXPECT_FALSE(item.isEnabled());
}

TEST_F(LoginItemTest, noFileReadsDisabledAndDisableSucceeds)
{
    LoginItem item(folder(), executable);
    EXPECT_FALSE(item.isEnabled());
    // Switching off what was never on is a success, and it must not leave an empty autostart
    // folder behind.
    EXPECT_EQ(item.setEnabled(false), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(folder()));
}

TEST_F(LoginItemTest, disableRemovesTheEntry)
{
    LoginItem item(folder(), executable);
    // ASSERT, since without a written entry the checks for its removal would pass without proving
    // anything.
    ASSERT_EQ(item.setEnabled(true), std::nullopt);
    EXPECT_EQ(item.setEnabled(false), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(entryFile()));
    EXPECT_FALSE(item.isEnabled());
}

TEST_F(LoginItemTest, autostartPathThatIsAFileGivesTheFailureText)
{
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath("config")));
    // A regular file now sits where the autostart folder should be, so the folder can't be created
    // and setEnabled(true) has to fail, whatever rights the user running the test has.
    QFile blocker(folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    LoginItem item(folder(), executable);
    const std::optional<QString> message = item.setEnabled(true);
    ASSERT_TRUE(message.has_value());
    EXPECT_TRUE(message->startsWith("Linux didn't allow this: ")) << message->toStdString();
    EXPECT_TRUE(message->endsWith(". You can change it in your desktop's Startup Applications settings."))
        << message->toStdString();
    // The text compared is the frame around an empty description; a longer message proves that the
    // system's reason was really filled in, without fixing its wording.
    EXPECT_GT(message->size(), QString("Linux didn't allow this: . You can change it in your desktop's Startup "
                                       "Applications settings.")
                                   .size());
    EXPECT_FALSE(item.isEnabled());
}

TEST(LoginItemTextTest, failureMessageFramesTheSystemDescription)
{
    EXPECT_EQ(LoginItem::failureMessage("Permission denied"),
              QString("Linux didn't allow this: Permission denied. You can change it in your desktop's Startup "
                      "Applications settings."));
    // A description that ends in a full stop loses it, so the frame's own doesn't make two.
    EXPECT_EQ(LoginItem::failureMessage("Disk full."),
              QString("Linux didn't allow this: Disk full. You can change it in your desktop's Startup "
                      "Applications settings."));
}

TEST(LoginItemTextTest, autostartFolderFollowsXdgConfigHome)
{
    const QString home = QStringLiteral("/home/student");
    // A null pointer leaves XDG_CONFIG_HOME unset, while an empty string sets it to nothing; both
    // are tested because an environment can hold either.
    const auto folderFor = [&](const char* configHome) {
        QProcessEnvironment environment;
        if (configHome)
            environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromUtf8(configHome));
        return LoginItem::autostartFolder(environment, home);
    };
    EXPECT_EQ(folderFor(nullptr), QString("/home/student/.config/autostart"));
    EXPECT_EQ(folderFor(""), QString("/home/student/.config/autostart"));
    // A relative value is ignored and the default below the home folder is used; only an absolute
    // one, as in the next line, replaces it.
    EXPECT_EQ(folderFor("relative/config"), QString("/home/student/.config/autostart"));
    EXPECT_EQ(folderFor("/data/config"), QString("/data/config/autostart"));
}

} // namespace
} // namespace wren
