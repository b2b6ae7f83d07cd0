#include "support/WrenTest.h"

// The fuzz target's own check, so CI guards the same properties without clang.
#include "../../../tools/fuzz/IcsCalendarCheck.h"
#include "support/TestPaths.h"

#include <QDirIterator>
#include <QFile>

namespace wren {
namespace {

// The seeds of the calendar reader's fuzz target: the calendar fixtures and the hostile seeds of its own.
TEST(IcsCalendarFuzzCorpusTest, EverySeedIsHandledSoundly)
{
    int seeds = 0;
    for (const QString& folder : QStringList{test::fixturesDir() + QStringLiteral("/calendars"),
                                              test::fixturesDir() + QStringLiteral("/calendar-files"),
                                              test::fixturesDir() + QStringLiteral("/fuzz/IcsCalendarFuzzer")}) {
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            SCOPED_TRACE(path.toStdString());
            EXPECT_EQ(fuzz::checkCalendarBytes(file.readAll()), std::nullopt);
            ++seeds;
        }
    }
    EXPECT_GE(seeds, 10);
}

} // namespace
} // namespace wren
