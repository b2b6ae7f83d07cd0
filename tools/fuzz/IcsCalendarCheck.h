#pragma once

// What must hold for any bytes read as a calendar file, shared by the libFuzzer target and the corpus replay
// test (which runs in CI without clang). Header-only so neither build needs the other.

#include "Platform/Calendar/IcsCalendarReader.h"
#include "Platform/Calendar/IcsNesting.h"
#include "Platform/Calendar/RecurrenceExpander.h"
#include "WrenCore/Calendar.h"

#include <libical/ical.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QElapsedTimer>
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
        // The watchdog the service uses, tighter: every libical call must be short enough for it to matter.
        QElapsedTimer timer;
        timer.start();
        int asked = 0;
        const RecurrenceExpander::Result result = RecurrenceExpander::expand(
            event, from, to, local, {}, [&] { return ++asked > 256 || timer.elapsed() > 50; });
        if (timer.elapsed() > 5000)
            return "an expansion ran seconds past its stop";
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
    return std::nullopt;
}

} // namespace wren::fuzz
