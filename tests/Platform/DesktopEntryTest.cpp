/*
 * Checks how desktop entries are read and how command lines for them are written. A value passes
 * two layers of escaping: the string escapes that hold for a value in the file, and the quoting
 * that holds inside Exec. Reading undoes them in that order, with parse and then splitExec;
 * writing applies them in reverse, with quoteExecArgument and then escapeValue. The table tests
 * cover splitting alone and then the full round trip of a path.
 */
#include "support/WrenTest.h"

#include "Platform/DesktopEntry.h"

#include <QFile>
#include <QTemporaryDir>

namespace wren {
namespace {

TEST(DesktopEntryTest, readsKeysOfTheMainGroupWithEscapesUndone)
{
    // Mixes CRLF and LF endings, blanks around the equals sign, an indented comment, a line
    // without a key and a repeated key. The first Name in the group wins, and neither the one
    // above the group nor the later one replaces it.
    const DesktopEntry entry = DesktopEntry::parse("# written by hand\r\n"
                                                   "Name=Outside any group\n"
                                                   "[Desktop Entry]\r\n"
                                                   "Name = Wrenfold Café\r\n"
                                                   "Comment=Tab\\there\\nnext\\sline \\\\ back\\;semi\n"
                                                   "Leading=\\s  two spaces\n"
                                                   "\n"
                                                   "  # indented comment\n"
                                                   "Name=Second value loses\n"
                                                   "Empty=\n"
                                                   "not a key line\n"
                                                   "[Desktop Action new]\n"
                                                   "Exec=wrenfold --new\n");
    EXPECT_EQ(entry.value("Name"), QString("Wrenfold Café"));
    // \t, \n, \s and the doubled backslash are undone, but "\;" keeps its backslash.
    EXPECT_EQ(entry.value("Comment"), QString("Tab\there\nnext line \\ back\\;semi"));
    // Blanks after the equals sign are trimmed before escapes are undone, so the \s survives as a
    // blank: one from it plus the two typed after it make three.
    EXPECT_EQ(entry.value("Leading"), QString("   two spaces"));
    // A key with nothing after it gives an empty string, which callers can tell from a missing
    // key.
    EXPECT_EQ(entry.value("Empty"), QString(""));
    EXPECT_EQ(entry.value("Missing"), std::nullopt);

    // A key of another group is only read from that group.
    EXPECT_EQ(entry.value("Exec"), std::nullopt);
    // execArguments reads the main group, so the Exec line of the action does not stand in for it.
    EXPECT_EQ(entry.execArguments(), std::nullopt);
    EXPECT_EQ(entry.value("Exec", "Desktop Action new"), QString("wrenfold --new"));
    EXPECT_EQ(entry.value("Name", "No Such Group"), std::nullopt);
}

TEST(DesktopEntryTest, keysBeforeAnyGroupAreIgnored)
{
    // Exec and Hidden stand above the first group header, so they belong to no group and must not
    // leak into the one that follows.
    const DesktopEntry entry =
        DesktopEntry::parse("Exec=/usr/bin/evil\nHidden=true\n[Desktop Entry]\nType=Application\n");
    EXPECT_EQ(entry.value("Exec"), std::nullopt);
    EXPECT_EQ(entry.value("Hidden"), std::nullopt);
    EXPECT_EQ(entry.value("Type"), QString("Application"));
}

TEST(DesktopEntryTest, readOfAMissingFileGivesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // No file gives an empty optional, not an entry without keys.
    EXPECT_FALSE(DesktopEntry::read(dir.filePath("none.desktop")).has_value());
}

// One Exec value and its split form. An empty list means that there was nothing to split; no list
// at all means that the line cannot be split.
struct SplitCase
{
    const char* name;
    const char* exec; // after the string escapes are undone
    std::optional<QStringList> arguments;
};

// GoogleTest finds this through the argument's namespace and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.name;
}

class DesktopEntrySplitTest : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(DesktopEntrySplitTest, splitExec)
{
    EXPECT_EQ(DesktopEntry::splitExec(QString::fromUtf8(GetParam().exec)), GetParam().arguments);
}

// A field code that stands alone vanishes with its whole argument, as %u does after firefox, but
// inside an argument only the code goes: --file=%f leaves --file=. %% becomes one percent sign,
// inside quotes or out. Quotes with nothing between them still make an argument, and a quote left
// open rejects the whole line. The names become part of the test names, so they must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopEntrySplitTest,
    ::testing::Values(SplitCase{"fieldCodeDropped", "firefox %u", QStringList{"firefox"}},
                      SplitCase{"quotedProgramWithSpace", "\"/opt/My App/run\" --flag %F",
                                QStringList{"/opt/My App/run", "--flag"}},
                      SplitCase{"escapesInsideQuotes", "sh -c \"echo \\\"hi\\\" \\$HOME \\`date\\` \\\\\"",
                                QStringList{"sh", "-c", "echo \"hi\" $HOME `date` \\"}},
                      SplitCase{"doublePercent", "prog 100%% \"50%%\"", QStringList{"prog", "100%", "50%"}},
                      SplitCase{"fieldCodeInsideAnArgument", "prog --file=%f", QStringList{"prog", "--file="}},
                      SplitCase{"deprecatedAndIconCodes", "prog %i %c %k %m", QStringList{"prog"}},
                      SplitCase{"emptyQuotedArgumentStays", "prog \"\"", QStringList{"prog", ""}},
                      SplitCase{"tabsAndRunsOfSpaces", "  prog\t -a   b ", QStringList{"prog", "-a", "b"}},
                      SplitCase{"unknownEscapeKept", "\"a\\b\"", QStringList{"a\\b"}},
                      SplitCase{"nothing", "", QStringList{}},
                      SplitCase{"openQuote", "\"/opt/unterminated --flag", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A path and the exact line it must produce, so a change in the written form is noticed even if it
// would still read back.
struct PathCase
{
    const char* name;
    const char* path;
    const char* execLine; // as written in the file
};

void PrintTo(const PathCase& c, std::ostream* os)
{
    *os << c.name;
}

class DesktopEntryQuoteTest : public ::testing::TestWithParam<PathCase>
{
};

// The path goes into a command line: whatever it holds, reading the line back gives exactly the path.
TEST_P(DesktopEntryQuoteTest, quotedPathReadsBackAsOneArgument)
{
    const QString path = QString::fromUtf8(GetParam().path);
    // Quoting first, string escapes second. For a dollar sign, quoting gives \$ and the escape
    // makes that \\$ in the file. The other way round, the backslashes added by quoting would be
    // undone as string escapes on reading.
    const QString line = "Exec=" + DesktopEntry::escapeValue(DesktopEntry::quoteExecArgument(path));
    EXPECT_EQ(line, QString::fromUtf8(GetParam().execLine));

    const DesktopEntry entry = DesktopEntry::parse(("[Desktop Entry]\n" + line + "\n").toUtf8());
    // One element equal to the path: blanks have not split it, and neither % nor $ was taken for
    // something else.
    EXPECT_EQ(entry.execArguments(), QStringList{path});
}

// The percent sign is doubled by quoting so that %u in a folder name is not taken for a field
// code. Line feed and tab are handled by the string escape alone, hence a single backslash there.
// Characters such as ; and | stay as they are inside the quotes.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopEntryQuoteTest,
    ::testing::Values(PathCase{"plain", "/usr/bin/wrenfold", "Exec=\"/usr/bin/wrenfold\""},
                      PathCase{"space", "/home/a b/Wrenfold", "Exec=\"/home/a b/Wrenfold\""},
                      PathCase{"percent", "/opt/100%u/w", "Exec=\"/opt/100%%u/w\""},
                      PathCase{"doubleQuote", "/tmp/say \"hi\"/w", "Exec=\"/tmp/say \\\\\"hi\\\\\"/w\""},
                      PathCase{"dollar", "/tmp/$HOME/w", "Exec=\"/tmp/\\\\$HOME/w\""},
                      PathCase{"backtick", "/tmp/`id`/w", "Exec=\"/tmp/\\\\`id\\\\`/w\""},
                      // One backslash in the path is four in the file: quoting doubles it, the string escape
                      // doubles it again.
                      PathCase{"backslash", "/tmp/back\\slash/w", "Exec=\"/tmp/back\\\\\\\\slash/w\""},
                      PathCase{"lineFeedAndTab", "/tmp/a\nb\tc", "Exec=\"/tmp/a\\nb\\tc\""},
                      PathCase{"shellCharacters", "/tmp/a;b|c&d>e", "Exec=\"/tmp/a;b|c&d>e\""},
                      PathCase{"nonAscii", "/home/zoë/Studien ü/wrenfold", "Exec=\"/home/zoë/Studien ü/wrenfold\""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wren
