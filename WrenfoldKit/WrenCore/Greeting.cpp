/*
 * Chooses a greeting and a short line for an instant, using the hour and date the given calendar
 * assigns to it. phrase and quip both go through partOfDay, so they agree on the time of day.
 */
#include "WrenCore/Greeting.h"

#include <array>

namespace wren::Greeting {

namespace {

enum class PartOfDay { morning, afternoon, evening };

PartOfDay partOfDay(Instant at, const Calendar& calendar)
{
    const int hour = calendar.components(at).hour;
    if (hour >= 5 && hour <= 11)
        return PartOfDay::morning;
    if (hour >= 12 && hour <= 16)
        return PartOfDay::afternoon;
    // Takes hours 17 to 23 and 0 to 4, so the evening runs across midnight.
    return PartOfDay::evening;
}

using Quips = std::array<const char*, 6>;

// Each table needs all six entries: std::array would fill a missing one with a null pointer
// without an error.
static const Quips morningQuips{
    "Nothing is on fire yet.",      "Start with the smallest thing.",
    "The library is quietest now.", "Coffee is a reasonable first step.",
    "Plenty of day left.",          "Pick one thing and begin.",
};

static const Quips afternoonQuips{
    "Halfway through, more or less.",   "Water, then the next task.",      "A short walk counts as progress.",
    "One thing at a time still works.", "Good time for the hard reading.", "Lunch was a while ago, eat something.",
};

static const Quips eveningQuips{
    "Today is mostly done.",
    "Write tomorrow's list, then stop.",
    "Close a few tabs.",
    "Nothing left needs you tonight.",
    "An early night helps more than another hour.",
    "Good enough is fine for today.",
};

} // namespace

QString phrase(Instant at, const Calendar& calendar)
{
    switch (partOfDay(at, calendar)) {
    case PartOfDay::morning:
        return QStringLiteral("Good morning");
    case PartOfDay::afternoon:
        return QStringLiteral("Good afternoon");
    case PartOfDay::evening:
        break;
    }
    return QStringLiteral("Good evening");
}

QString quip(Instant at, const Calendar& calendar)
{
    const PartOfDay part = partOfDay(at, calendar);
    const Quips& quips = part == PartOfDay::morning     ? morningQuips
                         : part == PartOfDay::afternoon ? afternoonQuips
                                                        : eveningQuips;
    const DateComponents date = calendar.components(at);
    // The sum grows by one each day within a year, so the quip moves on daily. Day 45 of 2025
    // gives 2070, and 2070 % 6 = 0 picks the first entry.
    const int n = date.dayOfYear + date.year;
    // Years before 1 make n negative; the index must stay within the table.
    const int index = (n % 6 + 6) % 6;
    return QString::fromUtf8(quips[static_cast<size_t>(index)]);
}

} // namespace wren::Greeting
