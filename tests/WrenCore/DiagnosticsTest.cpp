/*
 * Checks the text that a Diagnostics report renders and the equality that rests on it. The tests
 * start from bare(), which leaves the last four fields empty, then fill further fields by name and
 * compare the rendered lines.
 */
#include "support/WrenTest.h"

#include "WrenCore/Diagnostics.h"

namespace wren {
namespace {

Diagnostics bare()
{
    return Diagnostics{"1.0", "7", "Debian GNU/Linux 12 (bookworm)", {}, {}, {}, {}};
}

TEST(Diagnostics, bareReportHasThreeLinesAndNoTrailingBreak)
{
    // With nothing to list, the two labels stay and end in a space.
    EXPECT_EQ(bare().text("/home/u"),
              QStringLiteral("Wrenfold 1.0 (7) on Debian GNU/Linux 12 (bookworm)\nDatabase: \nCounts: "));
}

TEST(Diagnostics, fullReportMasksTheHomePathInErrorsOnly)
{
    Diagnostics report = bare();
    report.databaseVersions = {"v1", "v2", "v3"};
    report.counts = {{"courses", 4}, {"tasks", 12}};
    report.states = {{"Backups", "failed in /home/u/Backups"}};
    // The home path stands twice in one entry, so masking just the first match would fail.
    report.recentErrors = {"open /home/u/x failed at /home/u", "disk full"};

    EXPECT_EQ(report.text("/home/u").split('\n'), QStringList({
                                                      "Wrenfold 1.0 (7) on Debian GNU/Linux 12 (bookworm)",
                                                      "Database: v1, v2, v3",
                                                      "Counts: 4 courses, 12 tasks",
                                                      "Backups: failed in /home/u/Backups",
                                                      "Recent errors:",
                                                      "- open ~/x failed at ~",
                                                      "- disk full",
                                                  }));
    EXPECT_TRUE(report.text("").contains("- open /home/u/x failed at /home/u"));
}

TEST(Diagnostics, equalWhenTheTextsAreEqual)
{
    Diagnostics a = bare();
    // Both states render as "a: b: c", so the reports are equal although their pairs differ.
    a.states = {{"a", "b: c"}};
    Diagnostics b = bare();
    b.states = {{"a: b", "c"}};
    EXPECT_EQ(a, b);

    a.recentErrors = {"one"};
    b.recentErrors = {"two"};
    EXPECT_NE(a, b);
}

} // namespace
} // namespace wren
