// Commit-to-delivery latency of an observation: from `write` returning on the main thread to `onValue` running
// there, observing 100 open items while 20 idle observations watch other tables. Reports the median and the
// 99th percentile, which should stay at most 2 ms and 10 ms.

#include "WrenCore/Calendar.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Queries.h"
#include "WrenStore/Records/ItemRecord.h"
#include "WrenStore/Records/RecordOps.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using namespace wren;
using Clock = std::chrono::steady_clock;

constexpr int itemCount = 100;
constexpr int idleCount = 20;

const Instant now = Instant::fromUnixSeconds(1772543109.0);

// Due times step by one hour from `now`: item 0 is due at `now` itself, item 99 is due 99 hours
// later.
Item makeItem(int index)
{
    Item item;
    item.id = QUuid::createUuid();
    item.title = QStringLiteral("Read chapter %1").arg(index);
    item.dueAt = now + 3600.0 * index;
    item.createdAt = now;
    item.updatedAt = now;
    return item;
}

/// Fetches over the tables that an item write does not touch.
std::function<qsizetype(Database&)> idleFetch(int index)
{
    // With indices 0 to 19, each of the five queries ends up with four idle observations.
    switch (index % 5) {
    case 0:
        return [](Database& db) { return Queries::archivedGroups(db).size(); };
    case 1:
        return [](Database& db) { return Queries::unlocks(db).size(); };
    case 2:
        return [](Database& db) { return Queries::habitTicks(db).size(); };
    case 3:
        return [](Database& db) { return Queries::habitPromptAnswers(db).size(); };
    default:
        return [](Database& db) { return Queries::calendarChoices(db).size(); };
    }
}

void CommitToDelivery(benchmark::State& state)
{
    QTemporaryDir dir;
    const Calendar utc(QTimeZone::utc(), QLocale::c());
    AppDatabase database = AppDatabase::open(dir.filePath(QStringLiteral("Wrenfold.sqlite")),
                                             dir.filePath(QStringLiteral("Backups")), now, utc);
    std::vector<Item> items;
    for (int index = 0; index < itemCount; ++index)
        items.push_back(makeItem(index));
    // The rows go in before any observation starts, so the first delivery of the open items
    // already has them to fetch.
    database.writer().write([&items](Database& db) {
        for (const Item& item : items)
            RecordOps::insert(db, item);
    });

    // Declared before the observations that deliver to it, so it is destroyed after them; the
    // counters that the `open` callback captures by reference outlive it in the same way.
    QObject receiver;
    std::vector<Observation> idle;
    for (int index = 0; index < idleCount; ++index)
        idle.push_back(database.observe<qsizetype>(idleFetch(index), &receiver, [](qsizetype) {}));
    int delivered = 0;
    Clock::time_point deliveredAt;
    const Observation open = database.observe<QList<Item>>(Queries::openItems, &receiver, [&](QList<Item> list) {
        deliveredAt = Clock::now();
        ++delivered;
        benchmark::DoNotOptimize(list);
    });
    // The initial delivery has to be used up here, otherwise the first round could take it for the
    // answer to its own write.
    while (delivered == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    std::vector<double> latencies;
    int round = 0;
    for (auto _ : state) {
        // Read before the write, so that the loop below ends only on a delivery that ran after
        // this point.
        const int before = delivered;
        // The rounds cycle through the items: 2000 rounds over 100 items change each one 20 times,
        // and the added dot makes the title differ every time.
        Item& item = items[static_cast<size_t>(round++ % itemCount)];
        item.title += QLatin1Char('.');
        database.writer().write([&item](Database& db) { RecordOps::update(db, item); });
        const Clock::time_point written = Clock::now();
        while (delivered == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // `deliveredAt` is set inside the callback, so the time the event loop takes to return is
        // not counted.
        latencies.push_back(std::chrono::duration<double, std::milli>(deliveredAt - written).count());
    }
    std::sort(latencies.begin(), latencies.end());
    const auto at = [&latencies](double share) {
        // Needs sorted, non-empty input, as `size() - 1` would wrap at zero. The position is cut
        // down to a whole index: for 2000 latencies, 0.5 gives 999 and 0.99 gives 1979, leaving 20
        // slower samples above it.
        return latencies[static_cast<size_t>(share * static_cast<double>(latencies.size() - 1))];
    };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
}
BENCHMARK(CommitToDelivery)->Unit(benchmark::kMillisecond)->Iterations(2000);

} // namespace

int main(int argc, char** argv)
{
    // Must exist before the benchmarks run, because they wait for deliveries in its event loop.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
