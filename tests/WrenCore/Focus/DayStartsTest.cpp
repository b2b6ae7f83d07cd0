/*
 * Checks that DayStarts gives exactly the same day starts as Calendar, with the calendar as the
 * reference. Seeded random instants, clock changes and local midnights are sampled for several
 * time zones, then run through both startOfDay and startOfDayAfter. Separate tests cover a skipped
 * midnight, instants that are not ordinary dates, and day offsets of extreme size.
 */
#include "WrenCore/Focus/DayStarts.h"

#include "support/WrenTest.h"

#include <QDateTime>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace wren {
namespace {

// Comparing bits rather than doubles lets a not-a-number result equal itself and tells -0.0 from
// 0.0, which == would get the wrong way round for these checks.
std::uint64_t bits(Instant instant)
{
    return std::bit_cast<std::uint64_t>(instant.unixSeconds());
}

// Compares every instant's day start with the calendar's, bit for bit, and says which instant differed first.
void expectSameAsCalendar(const Calendar& calendar, const QList<Instant>& instants)
{
    // One instance answers for the whole list, so a result that depended on earlier calls would
    // show up as a difference.
    DayStarts dayStarts(calendar);
    for (Instant instant : instants) {
        const Instant expected = calendar.startOfDay(instant);
        const Instant actual = dayStarts.startOfDay(instant);
        if (bits(actual) != bits(expected)) {
            ADD_FAILURE() << "at " << qPrintable(instant.toIso8601()) << " (" << instant.unixSeconds() << "): got "
                          << qPrintable(actual.toIso8601()) << ", calendar says " << qPrintable(expected.toIso8601());
            // Stops at the first difference, since one broken rule could otherwise report
            // thousands of instants.
            return;
        }
    }
}

// Adds days from seeded starts, near transitions too, and compares the day starts with the calendar's.
void expectDaysAddedAsCalendar(const Calendar& calendar, const QList<Instant>& starts)
{
    std::mt19937_64 random(7);
    // More than a year in both directions, so the added days often cross clock changes.
    std::uniform_int_distribution<int> days(-400, 400);
    DayStarts dayStarts(calendar);
    for (Instant start : starts) {
        const int n = days(random);
        const std::optional<Instant> expected = calendar.startOfDayAfter(start, n);
        const std::optional<Instant> actual = dayStarts.startOfDayAfter(start, n);
        // Presence is compared first. Once that agrees, a present actual value means expected is
        // present too, so both can be dereferenced.
        if (actual.has_value() != expected.has_value() || (actual && bits(*actual) != bits(*expected))) {
            ADD_FAILURE() << n << " days after " << qPrintable(start.toIso8601()) << ": got "
                          << (actual ? qPrintable(actual->toIso8601()) : "nothing") << ", calendar says "
                          << (expected ? qPrintable(expected->toIso8601()) : "nothing");
            return;
        }
    }
}

// Seeded instants with sub-second parts, plus each transition and the edges of the two days around it.
QList<Instant> sampleInstants(const Calendar& calendar, Instant from, Instant to, int count)
{
    // The fixed seed gives the same instants on each run with the same standard library, so a
    // failure can be repeated.
    std::mt19937_64 random(20250312);
    std::uniform_real_distribution<double> spread(from.unixSeconds(), to.unixSeconds());
    QList<Instant> instants;
    for (int i = 0; i < count; ++i)
        instants.append(Instant(spread(random)));
    // Asked a year at a time: Qt 6.4 cuts a longer query short at the end of the zone's table.
    const QTimeZone& zone = calendar.timeZone();
    // Whole years are queried, so transitions somewhat outside the from and to range are sampled
    // as well.
    for (int year = from.toDateTime().date().year(); year <= to.toDateTime().date().year(); ++year) {
        const QDateTime start(QDate(year, 1, 1), QTime(0, 0), QTimeZone::utc());
        // The query includes both of its ends, so one millisecond is taken off to keep a
        // transition at New Year from being returned for two years.
        for (const QTimeZone::OffsetData& t : zone.transitions(start, start.addYears(1).addMSecs(-1))) {
            const Instant at = Instant::fromDateTime(t.atUtc);
            // Shifts are in seconds: two days, one day, one hour and one millisecond to either
            // side, and the transition itself.
            for (double shift : {-172800.0, -86400.0, -3600.0, -0.001, 0.0, 0.001, 3600.0, 86400.0, 172800.0})
                instants.append(at + shift);
        }
    }
    // Local midnights and the millisecond before them.
    for (int i = 0; i < 500; ++i) {
        // Reads the first 500 random instants, so the caller's count must be at least 500. The
        // smallest one in the table is 2000.
        const Instant midnight = calendar.startOfDay(instants[i]);
        instants.append(midnight);
        instants.append(midnight - 0.001);
    }
    return instants;
}

struct ZoneCase
{
    const char* name;
    const char* zone;
    const char* from; // UTC
    const char* to;
    int count = 10000;
};

void PrintTo(const ZoneCase& c, std::ostream* out)
{
    *out << c.zone << " " << c.from << " to " << c.to;
}

class DayStartsZoneTest : public ::testing::TestWithParam<ZoneCase>
{
};

TEST_P(DayStartsZoneTest, EqualsCalendarStartOfDay)
{
    const ZoneCase& c = GetParam();
    const Calendar calendar = test::calendar(c.zone);
    const QList<Instant> instants =
        sampleInstants(calendar, test::utc(QString::fromLatin1(c.from)), test::utc(QString::fromLatin1(c.to)), c.count);
    expectSameAsCalendar(calendar, instants);
    // The last 1000 entries are the 500 midnights and the milliseconds before them. The 500 ahead
    // of those end with the shifted transitions, and are filled up with random instants where the
    // zone has few or none.
    expectDaysAddedAsCalendar(calendar, instants.mid(instants.size() - 1500)); // transitions and midnights
    expectDaysAddedAsCalendar(calendar, instants.first(1000));
}

INSTANTIATE_TEST_SUITE_P(
    Table, DayStartsZoneTest,
    ::testing::Values(ZoneCase{"Berlin", "Europe/Berlin", "2015-03-12 00:00", "2025-03-12 00:00"},
                      // 2018-11-04 starts at 01:00: midnight is skipped.
                      ZoneCase{"SaoPaulo", "America/Sao_Paulo", "2015-03-12 00:00", "2025-03-12 00:00"},
                      // Clocks go back from 01:00 to 00:00, so some days have two midnights.
                      ZoneCase{"Havana", "America/Havana", "2015-03-12 00:00", "2027-03-12 00:00"},
                      // Spring days start at 01:00.
                      ZoneCase{"Santiago", "America/Santiago", "2015-03-12 00:00", "2025-03-12 00:00"},
                      ZoneCase{"Beirut", "Asia/Beirut", "2021-01-01 00:00", "2031-01-01 00:00"},
                      // Past the end of the zone's table (2037), where its rule makes the transitions.
                      ZoneCase{"BerlinPast2037", "Europe/Berlin", "2033-01-01 00:00", "2045-01-01 00:00", 2000},
                      ZoneCase{"NoTransitions", "Asia/Kolkata", "2015-03-12 00:00", "2025-03-12 00:00", 2000},
                      ZoneCase{"Utc", "UTC", "1960-01-01 00:00", "1980-01-01 00:00", 2000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DayStartsTest, DayWhoseMidnightIsSkippedStartsAtOne)
{
    const Calendar saoPaulo = test::calendar("America/Sao_Paulo");
    DayStarts dayStarts(saoPaulo);
    // The clocks jumped from 00:00 to 01:00 that night, so the first moment of the day is 01:00.
    EXPECT_EQ(dayStarts.startOfDay(test::at("2018-11-04 15:00", saoPaulo)), test::at("2018-11-04 01:00", saoPaulo));
}

TEST(DayStartsTest, OddInstantsGoToTheCalendar)
{
    const Calendar calendar = test::berlin();
    // These cannot all be turned into a calendar date, yet the answers must still match the
    // calendar's bit for bit, whatever it returns for them.
    const QList<Instant> odd{Instant(std::numeric_limits<double>::quiet_NaN()),
                             Instant(std::numeric_limits<double>::infinity()),
                             Instant(-std::numeric_limits<double>::infinity()),
                             Instant(1e300),
                             Instant::distantPast(),
                             Instant::distantPast() - 1,
                             Instant(-0.0)};
    expectSameAsCalendar(calendar, odd);
    expectDaysAddedAsCalendar(calendar, odd);

    DayStarts dayStarts(calendar);
    const Instant now = test::at("2025-03-12 12:00", calendar);
    // The int limits would overflow careless date arithmetic. 2,900,000 days is about 7,940 years,
    // which leads to around the year 9965 in one direction and to well before year 1 in the other.
    for (int days : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 2'900'000, -2'900'000}) {
        EXPECT_EQ(dayStarts.startOfDayAfter(now, days), calendar.startOfDayAfter(now, days)) << days;
    }
}

} // namespace
} // namespace wren
