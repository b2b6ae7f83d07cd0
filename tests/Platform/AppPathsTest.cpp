/*
 * Checks that AppPaths::standard() derives the data folder from the environment it is handed: the
 * override variable first, then XDG_DATA_HOME, then the default below HOME. The database and
 * backup paths must follow from that root in each case.
 */
#include "support/WrenTest.h"

#include "Platform/AppPaths.h"

#include <QDir>

using namespace wren;

namespace {

struct PathCase
{
    const char* name;
    std::optional<QString> dataDir;     // WRENFOLD_DATA_DIR
    std::optional<QString> xdgDataHome; // XDG_DATA_HOME
    QString expectedRoot;               // "$CWD" stands for the current folder
};

class AppPathsTest : public ::testing::TestWithParam<PathCase>
{
};

TEST_P(AppPathsTest, FindsTheDataFolderInTheEnvironmentOnly)
{
    const PathCase& c = GetParam();
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), QStringLiteral("/home/ana"));
    // Inserted only when the case has a value, which keeps an unset variable apart from an empty
    // one.
    if (c.dataDir)
        environment.insert(AppPaths::overrideVariable, *c.dataDir);
    if (c.xdgDataHome)
        environment.insert(QStringLiteral("XDG_DATA_HOME"), *c.xdgDataHome);
    QString expected = c.expectedRoot;
    // The current folder is known only at run time. A relative override is resolved against it,
    // whereas a relative XDG_DATA_HOME is ignored in favour of the default.
    expected.replace(QStringLiteral("$CWD"), QDir::currentPath());

    const AppPaths paths = AppPaths::standard(environment);

    EXPECT_EQ(paths.root(), expected);
    // An override is the root itself, while XDG_DATA_HOME gets /Wrenfold added. With the override
    // ~ the root is /home/ana and the database /home/ana/Wrenfold.sqlite.
    EXPECT_EQ(paths.database(), expected + QStringLiteral("/Wrenfold.sqlite"));
    EXPECT_EQ(paths.backups(), expected + QStringLiteral("/Backups"));
}

INSTANTIATE_TEST_SUITE_P(
    AppPaths, AppPathsTest,
    ::testing::Values(PathCase{"noVariable", {}, {}, "/home/ana/.local/share/Wrenfold"},
                      PathCase{"emptyVariable", QString(""), {}, "/home/ana/.local/share/Wrenfold"},
                      PathCase{"xdgDataHome", {}, QString("/xdg/data"), "/xdg/data/Wrenfold"},
                      PathCase{"relativeXdgDataHome", {}, QString("data"), "/home/ana/.local/share/Wrenfold"},
                      PathCase{"tilde", QString("~"), QString("/xdg"), "/home/ana"},
                      PathCase{"tildeSlashFolder", QString("~/Study"), {}, "/home/ana/Study"},
                      PathCase{"absolute", QString("/srv/wren data/"), {}, "/srv/wren data"},
                      PathCase{"singleBlank", QString(" "), {}, "$CWD/ "},
                      PathCase{"relative", QString("notes/wren"), {}, "$CWD/notes/wren"},
                      PathCase{"unknownUser", QString("~no-such-user-wren/x"), {}, "$CWD/~no-such-user-wren/x"}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST(AppPathsValueTest, IsEqualByRoot)
{
    EXPECT_EQ(AppPaths(QStringLiteral("/a")), AppPaths(QStringLiteral("/a")));
    EXPECT_NE(AppPaths(QStringLiteral("/a")), AppPaths(QStringLiteral("/b")));
    EXPECT_EQ(AppPaths::overrideVariable, QStringLiteral("WRENFOLD_DATA_DIR"));
}

} // namespace
