#pragma once

// What must hold for any bytes read as a calendar file, shared by the libFuzzer target and the corpus replay
// test (which runs in CI without clang). Header-only so neither build needs the other.

#include "Platform/Calendar/CalendarFolderReader.h"
#include "Platform/Calendar/IcsCalendarReader.h"
#include "Platform/Calendar/IcsNesting.h"
#include "Platform/Calendar/RecurrenceExpander.h"
#include "WrenCore/Calendar.h"

#include <libical/ical.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QLocale>
#include <QTimeZone>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wren::fuzz {

namespace detail {

/// The depth of libical's tree, walked without recursion (VCALENDAR alone is depth 1).
inline int icalTreeDepth(icalcomponent* root)
{
    int deepest = 0;
    std::vector<std::pair<icalcomponent*, int>> stack{{root, 1}};
    while (!stack.empty()) {
        const auto [component, depth] = stack.back();
        stack.pop_back();
        deepest = std::max(deepest, depth);
        for (icalcomponent* child = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); child;
             child = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
            stack.emplace_back(child, depth + 1);
    }
    return deepest;
}

/// The file read as the calendar service reads it, with tight allowances: a slow event is skipped alone (and
/// counted), so the read ends soon, keeps the others, and never drops the file.
inline std::optional<std::string> checkFolderRead(const QByteArray& text, const IcsCalendarReader::File& file,
                                                  const Calendar& local, Instant from, Instant to)
{
    static constexpr int boundMs = 20; // what the allowances below take at most, with room to spare
    static QTemporaryDir folder;
    const QString name = QStringLiteral("fuzz.ics");
    QFile out(folder.filePath(name));
    if (!folder.isValid() || !out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size())
        return std::nullopt; // nowhere to write: nothing to check
    out.close();

    CalendarFolderReader reader(local);
    reader.setAllowance(ExpansionAllowance::Limits{5'000, 10'000, 10'000});
    QElapsedTimer timer;
    timer.start();
    const QList<ScheduleEvent> events = reader.events(folder.path(), from, to, {name});
    // Each event is bounded by its allowance; the slack is for a sanitized build on a busy machine.
    if (timer.elapsed() > boundMs * (file.events.size() + 1) + 5000)
        return "a read ran seconds past its events' allowances";
    QSet<QString> ids;
    for (const ScheduleEvent& event : events) {
        const bool inside = event.end == event.start ? from <= event.start && event.start < to
                                                     : event.start < to && event.end > from;
        if (!inside)
            return "a read occurrence outside the range";
        ids.insert(event.id);
    }
    if (ids.size() != events.size())
        return "two read occurrences share an id";
    const QList<CalendarInfo> calendars = reader.calendars(folder.path());
    if (calendars.size() != 1)
        return "a calendar that parses is not listed";
    if (calendars.first().skippedEvents < 0 || calendars.first().skippedEvents > file.events.size())
        return "more events skipped than the file holds";
    return std::nullopt;
}

} // namespace detail

/// Nothing when the bytes were handled soundly; else what broke.
inline std::optional<std::string> checkCalendarBytes(QByteArrayView bytes)
{
    static const Calendar local(QTimeZone("Europe/Berlin"), QLocale::c(), 2);
    static const Instant from = local.instant(QDate(2026, 3, 16), QTime(0, 0));
    static const Instant to = local.instant(QDate(2026, 4, 6), QTime(0, 0));
    icalerror_set_errors_are_fatal(0);

    const QByteArray text = bytes.toByteArray();
    const bool allowed = IcsNesting::withinLimit(text);
    if (allowed) {
        // The nesting count must never fall short of the tree libical builds (an XROOT may wrap the calendars).
        if (icalcomponent* root = icalparser_parse_string(text.constData())) {
            const int depth = detail::icalTreeDepth(root);
            icalcomponent_free(root);
            if (depth > IcsNesting::maximumDepth + 1)
                return "libical built a tree deeper than the nesting count allowed";
        }
    }

    const std::optional<IcsCalendarReader::File> file = IcsCalendarReader::parse(text, local);
    if (!file)
        return std::nullopt;
    if (!allowed)
        return "a calendar refused for its nesting was read";
    int expanded = 0;
    for (const IcsCalendarReader::Event& event : file->events) {
        if (++expanded > 16)
            break;
        // The allowance the service gives, tighter: every libical call must be short enough for it to matter, and
        // a walk that ends must stay within its plan.
        QElapsedTimer timer;
        timer.start();
        qint64 steps = 0;
        const RecurrenceExpander::Result result =
            RecurrenceExpander::expand(event, from, to, local, {}, [&](qint64 taken) {
                steps += taken;
                return steps > 20000;
            });
        if (timer.elapsed() > 5000)
            return "an expansion ran seconds past its stop";
        if (!result.stopped && steps > RecurrenceExpander::plannedSteps(event, from, to, local))
            return "an expansion took more steps than planned";
        if (result.occurrences.size() > RecurrenceExpander::maxOccurrences)
            return "more occurrences than the limit";
        for (qsizetype i = 0; i < result.occurrences.size(); ++i) {
            const RecurrenceExpander::Occurrence& occurrence = result.occurrences[i];
            if (i > 0 && occurrence.start < result.occurrences[i - 1].start)
                return "occurrences out of order";
            const bool inside = occurrence.end == occurrence.start
                                    ? from <= occurrence.start && occurrence.start < to
                                    : occurrence.start < to && occurrence.end > from;
            if (!inside)
                return "an occurrence outside the range";
        }
    }
    if (file->events.size() <= 16)
        return detail::checkFolderRead(text, *file, local, from, to);
    return std::nullopt;
}

} // namespace wren::fuzz
