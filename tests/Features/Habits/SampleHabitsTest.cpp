#include "support/TestTime.h"
#include "support/WrenTest.h"

#include "Features/Habits/SymbolGrid.h"
#include "Platform/AppPaths.h"
#include "SampleDataGenerator.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Queries.h"

#include <QTemporaryDir>

namespace wren {
namespace {

// The sample semester is what a student trying the app first sees: every habit must be one the editor can show
// and save unchanged.
TEST(SampleHabitsTest, EveryHabitUsesTheEditorsSymbolsAndSavesAsItIs)
{
    QTemporaryDir dir;
    SampleDataGenerator::Options options;
    options.seed = 7;
    options.today = QDate(2025, 3, 12);
    const AppPaths paths(dir.filePath(QStringLiteral("sample")));
    SampleDataGenerator::generate(paths, options, test::berlin());
    AppDatabase database =
        AppDatabase::open(paths.database(), paths.backups(), test::at(QStringLiteral("2025-03-12 10:00"), test::berlin()),
                          test::berlin());
    const QList<Habit> habits = database.writer().read([](Database& db) { return Queries::activeHabits(db); });
    ASSERT_FALSE(habits.isEmpty());
    for (const Habit& habit : habits) {
        SCOPED_TRACE(habit.name.toStdString());
        EXPECT_TRUE(SymbolGrid::choices().contains(habit.symbol)) << habit.symbol.toStdString();
        EXPECT_FALSE(habit.minimumText.trimmed().isEmpty());
        EXPECT_NO_THROW(HabitDraft(habit).validated());
    }
}

} // namespace
} // namespace wren
