/*
 * Checks two status rows on their own, without a model: one tells what work is running, with a bar
 * and a Cancel button, the other where an export went. What they show is pushed in through
 * setState() and setFolder(), and an empty value hides the row again. Clicks go the other way, as
 * a signal from the first row and as a call to the file revealer from the second.
 */
#include "support/FakeFileRevealer.h"
#include "support/WrenTest.h"

#include "Features/Settings/DataWorkRow.h"
#include "Features/Settings/ExportResultRow.h"
#include "Features/Shared/ElidedLabel.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

using namespace wren;
using Kind = DataWorkQueue::Kind;

namespace {

TEST(DataWorkRowTest, SaysWhatRunsWithABarFilledWhereTheSizeIsKnown)
{
    struct Case
    {
        DataWorkQueue::State state;
        QString text;
        int maximum; // 0: a busy bar
        bool cancel;
    };
    // A total of 0 means the size isn't known and gives a maximum of 0, which Qt draws as a busy
    // bar. With 512 of 2048 the bar is a quarter full, yet the text has no percentage; the
    // export's has. The copy is named after the last folder of its path, despite the trailing
    // slash.
    const Case cases[] = {
        {{Kind::backup, {}, false, 0, 0}, QStringLiteral("Backing up…"), 0, false},
        {{Kind::backup, {}, false, 512, 2048}, QStringLiteral("Backing up…"), 100, false},
        {{Kind::extraCopy, QStringLiteral("/media/ana/USB STICK/"), true, 10, 100},
         QStringLiteral("Copying to USB STICK…"), 100, true},
        {{Kind::exportData, QStringLiteral("/home/ana/Documents"), true, 0, 0}, QStringLiteral("Exporting…"), 0,
         true},
        {{Kind::exportData, QStringLiteral("/home/ana/Documents"), true, 42, 100}, QStringLiteral("Exporting… 42 %"),
         100, true},
        {{Kind::restore, {}, false, 0, 0}, QStringLiteral("Restoring…"), 0, false},
    };
    // One row goes through all the cases, so a percentage or a Cancel button left over from the
    // case before would be noticed.
    DataWorkRow row;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        row.setState(c.state);
        EXPECT_FALSE(row.isHidden());
        EXPECT_EQ(row.label()->text(), c.text);
        // A reader hears what the bar measures.
        EXPECT_EQ(row.bar()->accessibleName(), c.text);
        EXPECT_EQ(row.bar()->maximum(), c.maximum);
        // percent() is read just where a size is known; a busy bar has no value to compare.
        if (c.maximum > 0) {
            EXPECT_EQ(row.bar()->value(), *c.state.percent());
        }
        EXPECT_EQ(!row.cancelButton()->isHidden(), c.cancel);
    }
    int cancels = 0;
    QObject::connect(&row, &DataWorkRow::cancelRequested, [&cancels] { ++cancels; });
    // The last case left the button hidden. click() still works, as Qt ignores it only for a
    // disabled button.
    row.cancelButton()->click();
    EXPECT_EQ(cancels, 1);
    row.setState(std::nullopt);
    EXPECT_TRUE(row.isHidden());
}

TEST(ExportResultRowTest, NamesTheFolderAndShowsTheOpenersProblemUnderTheButton)
{
    test::FakeFileRevealer revealer;
    ExportResultRow row(revealer);
    EXPECT_TRUE(row.isHidden());
    const QString folder = QStringLiteral("/home/ana/Documents/Wrenfold Export 2026-03-03 14.05");
    row.setFolder(folder);
    EXPECT_FALSE(row.isHidden());
    EXPECT_EQ(row.label()->text(), QStringLiteral("Exported to ") + folder + QLatin1Char('.'));
    EXPECT_EQ(row.showButton()->text(), QStringLiteral("Show in File Manager"));

    row.showButton()->click();
    EXPECT_EQ(revealer.revealed(), QStringList{folder});
    EXPECT_TRUE(row.problem()->isHidden());

    revealer.setFailure(QStringLiteral("Couldn't open the folder. xdg-open: no method available"));
    row.showButton()->click();
    EXPECT_FALSE(row.problem()->isHidden());
    EXPECT_EQ(row.problem()->text(), QStringLiteral("Couldn't open the folder. xdg-open: no method available"));
    // The export itself succeeded, so a failure to open its folder mustn't replace the text that
    // says where it is.
    EXPECT_EQ(row.label()->text(), QStringLiteral("Exported to ") + folder + QLatin1Char('.')) << "stays";

    row.setFolder(QString());
    EXPECT_TRUE(row.isHidden());
}

} // namespace
