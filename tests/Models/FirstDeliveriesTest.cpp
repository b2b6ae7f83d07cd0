#include "support/WrenTest.h"

#include "Models/FeatureModelFixture.h"
#include "Models/FirstDeliveries.h"
#include "Models/QueryWatch.h"
#include "WrenCore/UserError.h"
#include "WrenStore/Queries.h"

using namespace wren;
using test::waitUntil;

namespace {

class FirstDeliveriesTest : public test::FeatureModelFixture
{
};

// A model is loaded once every watch has answered: with its first value, or with its failure when none came.
// Later values and commits do not announce it again.
TEST_F(FirstDeliveriesTest, LoadedOnceWhenEveryWatchDeliveredOrFailed)
{
    QObject owner;
    FirstDeliveries deliveries;
    int completions = 0;
    deliveries.onComplete = [&] { ++completions; };
    EXPECT_FALSE(deliveries.isComplete()); // nothing expected yet is not "loaded"

    int values = 0;
    const QueryWatch groups = QueryWatch::start<QList<ItemGroup>, QObject>(
        m_database, &owner, &Queries::activeGroups, [&values](QObject&, QList<ItemGroup>) { ++values; }, {},
        deliveries.expect());
    const QueryWatch broken = QueryWatch::start<QList<ItemGroup>, QObject>(
        m_database, &owner,
        [](Database&) -> QList<ItemGroup> { throw UserError(QStringLiteral("The disk went away.")); },
        [](QObject&, QList<ItemGroup>) {}, {}, deliveries.expect());
    EXPECT_FALSE(deliveries.isComplete());

    ASSERT_TRUE(waitUntil([&] { return deliveries.isComplete(); }));
    EXPECT_EQ(completions, 1);

    m_database.addGroup(GroupDraft(QStringLiteral("Physics"), QString(), {}), m_clock.now());
    ASSERT_TRUE(waitUntil([&] { return values == 2; }));
    EXPECT_EQ(completions, 1);
}

} // namespace
