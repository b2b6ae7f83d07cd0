#include "Platform/Calendar/IcsCalendarReader.h"

#include "Platform/Calendar/IcsLineSource.h"
#include "Platform/Calendar/IcsNesting.h"
#include "WrenCore/RegularFile.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <libical/ical.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <mutex>

namespace wren {

namespace {

QString text(const char* value)
{
    return value ? QString::fromUtf8(value) : QString();
}

std::optional<QString> nonEmpty(const char* value)
{
    const QString result = text(value);
    if (result.isEmpty())
        return std::nullopt;
    return result;
}

std::optional<QString> xProperty(icalcomponent* component, const char* name)
{
    for (icalproperty* p = icalcomponent_get_first_property(component, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(component, ICAL_X_PROPERTY)) {
        const char* xName = icalproperty_get_x_name(p);
        if (xName && qstricmp(xName, name) == 0)
            return nonEmpty(icalproperty_get_x(p));
    }
    return std::nullopt;
}

/// The RRULE libical dropped for a negative COUNT beside an UNTIL (it takes no rule with both), without that
/// COUNT: the UNTIL still ends the series. Nothing for any other error.
std::optional<QByteArray> ruleWithoutNegativeCount(const char* error)
{
    // libical's own wording, with the property's text after it; a longer text is cut and cannot be trusted.
    static constexpr QByteArrayView dropped =
        "Can't parse as RECUR value in RRULE property. Removing entire property: ";
    static constexpr qsizetype errorBuffer = 1024;
    const QByteArrayView message(error ? error : "");
    if (!message.startsWith(dropped) || message.size() >= errorBuffer - 1)
        return std::nullopt;
    QList<QByteArray> parts = message.sliced(dropped.size()).toByteArray().split(';');
    const qsizetype before = parts.size();
    parts.removeIf([](const QByteArray& part) { return part.toUpper().startsWith("COUNT=-"); });
    if (parts.size() == before)
        return std::nullopt;
    QByteArray rule = parts.join(';');
    icalrecurrencetype parsed = icalrecurrencetype_from_string(rule.constData());
    icalmemory_free_buffer(parsed.rscale);
    if (parsed.freq == ICAL_NO_RECURRENCE)
        return std::nullopt;
    return rule;
}

/// A date or date-time value with the zone it is read in.
struct Stamp
{
    QDate date;
    QTime time;
    bool isDate = false;
    bool isFloating = false; // a date-time without zone
    EventZone zone;
};

class EventParser
{
public:
    EventParser(icalcomponent* calendar, const Calendar& local)
        : m_calendar(calendar), m_local(local), m_localZone(local.timeZone()), m_floatingZone(m_localZone)
    {
        // Calendar programs read the floating times of a calendar that names its zone in that zone.
        if (const std::optional<QString> named = xProperty(calendar, "X-WR-TIMEZONE")) {
            const QByteArray id = named->trimmed().toUtf8();
            if (const std::optional<QTimeZone> known = ianaZone(id))
                m_floatingZone = EventZone(*known);
            else if (const QByteArray fromWindows = windowsZone(id); !fromWindows.isEmpty())
                m_floatingZone = EventZone(QTimeZone(fromWindows));
        }
    }

    std::optional<IcsCalendarReader::Event> parse(icalcomponent* component)
    {
        icalproperty* dtstart = icalcomponent_get_first_property(component, ICAL_DTSTART_PROPERTY);
        const std::optional<Stamp> start = dtstart ? stamp(dtstart, icalproperty_get_dtstart(dtstart)) : std::nullopt;
        if (!start)
            return std::nullopt;

        IcsCalendarReader::Event event;
        event.uid = text(icalcomponent_get_uid(component));
        event.title = nonEmpty(icalcomponent_get_summary(component)).value_or(QStringLiteral("Untitled"));
        event.location = nonEmpty(icalcomponent_get_location(component));
        if (icalproperty* status = icalcomponent_get_first_property(component, ICAL_STATUS_PROPERTY))
            event.isCancelled = icalproperty_get_status(status) == ICAL_STATUS_CANCELLED;
        event.isAllDay = start->isDate;
        event.startDate = start->date;
        event.startTime = start->time;
        event.zone = start->zone;
        event.start = instant(*start);

        icalproperty* dtend = icalcomponent_get_first_property(component, ICAL_DTEND_PROPERTY);
        icalproperty* duration = icalcomponent_get_first_property(component, ICAL_DURATION_PROPERTY);
        const std::optional<Stamp> end = dtend ? stamp(dtend, icalproperty_get_dtend(dtend)) : std::nullopt;
        if (event.isAllDay) {
            qint64 days = 1;
            if (end)
                days = start->date.daysTo(end->date);
            else if (duration)
                days = icaldurationtype_as_int(icalproperty_get_duration(duration)) / 86400;
            // An end on or before the start is a broken file; show the day rather than nothing.
            event.durationDays = static_cast<int>(std::clamp<qint64>(days, 1, 100000));
        } else {
            double seconds = 0.0;
            if (end)
                seconds = instant(*end) - event.start;
            else if (duration)
                seconds = icaldurationtype_as_int(icalproperty_get_duration(duration));
            event.durationSeconds = std::max(seconds, 0.0);
        }

        for (icalproperty* p = icalcomponent_get_first_property(component, ICAL_RRULE_PROPERTY); p;
             p = icalcomponent_get_next_property(component, ICAL_RRULE_PROPERTY)) {
            if (icalvalue* value = icalproperty_get_value(p)) {
                if (const char* rule = icalvalue_as_ical_string(value))
                    event.rules.append(QByteArray(rule));
            }
        }
        for (icalproperty* p = icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY); p;
             p = icalcomponent_get_next_property(component, ICAL_XLICERROR_PROPERTY)) {
            if (std::optional<QByteArray> rule = ruleWithoutNegativeCount(icalproperty_get_xlicerror(p)))
                event.rules.append(std::move(*rule));
        }
        for (icalproperty* p = icalcomponent_get_first_property(component, ICAL_RDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(component, ICAL_RDATE_PROPERTY)) {
            const icaldatetimeperiodtype value = icalproperty_get_rdate(p);
            if (!icaltime_is_null_time(value.time)) {
                if (const std::optional<Stamp> s = stamp(p, value.time))
                    event.extraStarts.append({instant(*s), std::nullopt});
            } else if (const std::optional<Stamp> s = stamp(p, value.period.start)) {
                // A period has its own end, or its own length, whatever the event's.
                IcsCalendarReader::ExtraStart extra{instant(*s), std::nullopt};
                if (const std::optional<Stamp> e = stamp(p, value.period.end))
                    extra.end = std::max(instant(*e), extra.start);
                else
                    extra.end = extra.start + std::max(icaldurationtype_as_int(value.period.duration), 0);
                event.extraStarts.append(extra);
            }
        }
        for (icalproperty* p = icalcomponent_get_first_property(component, ICAL_EXDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(component, ICAL_EXDATE_PROPERTY)) {
            const icaltimetype excluded = icalproperty_get_exdate(p);
            if (std::optional<Stamp> s = stamp(p, excluded)) {
                // A date excludes the whole day of a timed series, on the series' own clock.
                if (s->isDate && !start->isDate) {
                    event.excludedDates.append(s->date);
                    continue;
                }
                // Programs writing floating series often write their EXDATEs in UTC with the same digits.
                if (start->isFloating && icaltime_is_utc(excluded))
                    s->zone = m_floatingZone;
                event.excludedStarts.append(instant(*s));
            }
        }
        if (icalproperty* p = icalcomponent_get_first_property(component, ICAL_RECURRENCEID_PROPERTY)) {
            if (const std::optional<Stamp> s = stamp(p, icalproperty_get_recurrenceid(p))) {
                event.recurrenceId = instant(*s);
                event.recurrenceDate = s->date;
                if (icalparameter* range = icalproperty_get_first_parameter(p, ICAL_RANGE_PARAMETER))
                    event.overridesLaterOccurrences = icalparameter_get_range(range) == ICAL_RANGE_THISANDFUTURE;
            }
        }
        if (icalproperty* p = icalcomponent_get_first_property(component, ICAL_SEQUENCE_PROPERTY))
            event.sequence = icalproperty_get_sequence(p);
        if (icalproperty* p = icalcomponent_get_first_property(component, ICAL_DTSTAMP_PROPERTY)) {
            if (const std::optional<Stamp> s = stamp(p, icalproperty_get_dtstamp(p)))
                event.stamp = instant(*s);
        }
        return event;
    }

private:
    std::optional<Stamp> stamp(icalproperty* property, const icaltimetype& time)
    {
        if (icaltime_is_null_time(time))
            return std::nullopt;
        Stamp result;
        result.date = QDate(time.year, time.month, time.day);
        result.isDate = time.is_date != 0;
        // A leap second reads as the second before it.
        result.time = result.isDate ? QTime(0, 0) : QTime(time.hour, time.minute, std::min(time.second, 59));
        if (!result.date.isValid() || !result.time.isValid())
            return std::nullopt;
        icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
        result.isFloating = !result.isDate && !icaltime_is_utc(time) && !tzid;
        if (result.isDate)
            result.zone = m_localZone;
        else if (result.isFloating)
            result.zone = m_floatingZone;
        else if (icaltime_is_utc(time))
            result.zone = EventZone(QTimeZone::utc());
        else
            result.zone = zone(text(icalparameter_get_tzid(tzid)));
        return result;
    }

    Instant instant(const Stamp& stamp) const
    {
        return stamp.isDate ? m_local.startOfDay(stamp.date) : stamp.zone.instant(stamp.date, stamp.time);
    }

    EventZone zone(const QString& tzid)
    {
        const auto known = m_zones.constFind(tzid);
        if (known != m_zones.cend())
            return *known;
        EventZone result = m_localZone;
        const QByteArray id = tzid.toUtf8();
        // A zone of the tz database is read from the database: files often define theirs only from some year on,
        // and its changes before that year would be lost. The file's own definition serves names the database
        // does not know.
        if (const std::optional<QTimeZone> named = ianaZone(id)) {
            result = EventZone(*named);
        } else if (std::shared_ptr<_icaltimezone> own = ownZone(id)) {
            result = EventZone(std::move(own));
        } else if (const QByteArray fromWindows = windowsZone(id); !fromWindows.isEmpty()) {
            result = EventZone(QTimeZone(fromWindows));
        }
        m_zones.insert(tzid, result);
        return result;
    }

    /// A copy of the file's VTIMEZONE of that name, when it says anything (one without observances would read as
    /// UTC). A copy of the definition alone, so the parsed file can go once its events are read.
    std::shared_ptr<_icaltimezone> ownZone(const QByteArray& id) const
    {
        if (id.isEmpty())
            return nullptr;
        icaltimezone* own = icalcomponent_get_timezone(m_calendar, id.constData());
        icalcomponent* definition = own ? icaltimezone_get_component(own) : nullptr;
        if (!definition)
            return nullptr;
        const bool observed = icalcomponent_get_first_component(definition, ICAL_XSTANDARD_COMPONENT) ||
                              icalcomponent_get_first_component(definition, ICAL_XDAYLIGHT_COMPONENT);
        if (!observed)
            return nullptr;
        icalcomponent* copy = icalcomponent_new_clone(definition);
        if (!copy)
            return nullptr;
        std::shared_ptr<_icaltimezone> zone(icaltimezone_new(), [](icaltimezone* z) {
            if (z)
                icaltimezone_free(z, 1);
        });
        if (!zone || !icaltimezone_set_component(zone.get(), copy)) {
            icalcomponent_free(copy);
            return nullptr;
        }
        return zone;
    }

    static QByteArray windowsZone(const QByteArray& id)
    {
        return id.isEmpty() ? QByteArray() : QTimeZone::windowsIdToDefaultIanaId(id);
    }

    /// A zone id of the tz database, also behind a vendor prefix ("/mozilla.org/20070129_1/America/New_York",
    /// "/freeassociation.sourceforge.net/Tzfile/Europe/Berlin"): the prefix's segments are dropped one by one.
    static std::optional<QTimeZone> ianaZone(const QByteArray& id)
    {
        if (std::optional<QTimeZone> zone = knownZone(id))
            return zone;
        if (!id.startsWith('/'))
            return std::nullopt;
        for (qsizetype slash = id.indexOf('/', 1); slash > 0; slash = id.indexOf('/', slash + 1)) {
            if (std::optional<QTimeZone> zone = knownZone(id.mid(slash + 1)))
                return zone;
        }
        return std::nullopt;
    }

    /// Qt takes any word of three letters or more for a POSIX zone at UTC ("Eastern", "Berlin"); a bare word
    /// counts only when it is a real zone id.
    static std::optional<QTimeZone> knownZone(const QByteArray& id)
    {
        if (!isZoneIdShaped(id))
            return std::nullopt;
        const QTimeZone zone(id);
        if (!zone.isValid())
            return std::nullopt;
        const bool bareWord = std::all_of(id.begin(), id.end(), [](char c) { return std::isalpha(uchar(c)); });
        if (bareWord && !isRealZoneId(id))
            return std::nullopt;
        return zone;
    }

    /// Qt reads a zone id as a path below the zone database, and an absolute one as it stands: a TZID naming a
    /// FIFO or device would block the reader. Zone ids and POSIX rules have neither.
    static bool isZoneIdShaped(const QByteArray& id)
    {
        if (id.isEmpty() || id.startsWith('/') || id.endsWith('/'))
            return false;
        const bool plain = std::all_of(id.begin(), id.end(), [](char c) {
            return std::isalnum(uchar(c)) || QByteArrayView("_-+/,.:<>").contains(c);
        });
        const QList<QByteArray> segments = id.split('/');
        return plain && std::none_of(segments.begin(), segments.end(), [](const QByteArray& segment) {
                   return segment.isEmpty() || segment == "." || segment == "..";
               });
    }

    /// Listed by Qt, or one of the database's older names Qt leaves out of its list ("GMT", "CET", "Japan").
    static bool isRealZoneId(const QByteArray& id)
    {
        static const QSet<QByteArray> listed = [] {
            const QList<QByteArray> ids = QTimeZone::availableTimeZoneIds();
            return QSet<QByteArray>(ids.begin(), ids.end());
        }();
        if (listed.contains(id))
            return true;
        const QString tzdir = qEnvironmentVariable("TZDIR");
        for (const QString& folder : {tzdir, QStringLiteral("/usr/share/zoneinfo"), QStringLiteral("/usr/lib/zoneinfo"),
                                      QStringLiteral("/usr/share/lib/zoneinfo")}) {
            if (!folder.isEmpty() && QFileInfo(folder + QLatin1Char('/') + QString::fromLatin1(id)).isFile())
                return true;
        }
        return false;
    }

    icalcomponent* m_calendar;
    const Calendar& m_local;
    EventZone m_localZone;
    EventZone m_floatingZone; // X-WR-TIMEZONE when it names a zone, else the local zone
    QHash<QString, EventZone> m_zones;
};

} // namespace

namespace {

struct ParsedText
{
    icalcomponent* root = nullptr; // the caller's to free
    bool cutShort = false;         // the last calendar's END never came
};

/// libical's tree of `text` (which holds no NUL). A calendar whose END never came, as a cut download leaves it,
/// is closed at the end of the text, with every component that did end inside it.
ParsedText parseText(const QByteArray& text)
{
    IcsLineSource source(text);
    icalparser* parser = icalparser_new();
    if (!parser)
        return {};
    icalparser_set_gen_data(parser, &source);
    const icalerrorstate before = icalerror_get_error_state(ICAL_MALFORMEDDATA_ERROR);
    icalerror_set_error_state(ICAL_MALFORMEDDATA_ERROR, ICAL_ERROR_NONFATAL);
    ParsedText parsed;
    parsed.root = icalparser_parse(parser, &IcsLineSource::next);
    if (!parsed.root) {
        // The parser keeps what it closes here and frees it with itself: the caller gets a copy.
        if (icalcomponent* unfinished = icalparser_clean(parser)) {
            parsed.root = icalcomponent_new_clone(unfinished);
            parsed.cutShort = parsed.root != nullptr;
        }
    }
    icalerror_set_error_state(ICAL_MALFORMEDDATA_ERROR, before);
    icalparser_free(parser);
    return parsed;
}

/// Whether libical closed `component` only because the text ended inside it.
bool endedAtTheCut(icalcomponent* component)
{
    static constexpr QByteArrayView missingEnd = "Missing END tag for this component.";
    for (icalproperty* p = icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY); p;
         p = icalcomponent_get_next_property(component, ICAL_XLICERROR_PROPERTY)) {
        const char* error = icalproperty_get_xlicerror(p);
        if (error && QByteArrayView(error).startsWith(missingEnd))
            return true;
    }
    return false;
}

/// The calendar in text whose nesting was checked already.
std::optional<IcsCalendarReader::File> parseCheckedText(const QByteArray& text, const Calendar& local)
{
    using File = IcsCalendarReader::File;
    using Event = IcsCalendarReader::Event;
    static std::once_flag quiet;
    std::call_once(quiet, [] { icalerror_set_errors_are_fatal(0); });

    // libical reads a C string: a NUL byte anywhere would end the file there and lose every event after it.
    // Damaged bytes are read past, NULs too.
    QByteArray whole = text;
    whole.removeIf([](char c) { return c == '\0'; });
    const ParsedText parsed = parseText(whole);
    icalcomponent* root = parsed.root;
    if (!root)
        return std::nullopt;
    // Nothing of the tree outlives the read: zones the events keep are copies.
    const std::unique_ptr<icalcomponent, void (*)(icalcomponent*)> owner(root, icalcomponent_free);

    QList<icalcomponent*> calendars;
    if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT) {
        calendars.append(root);
    } else if (icalcomponent_isa(root) == ICAL_XROOT_COMPONENT) {
        for (icalcomponent* c = icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT); c;
             c = icalcomponent_get_next_component(root, ICAL_VCALENDAR_COMPONENT))
            calendars.append(c);
    }
    if (calendars.isEmpty())
        return std::nullopt;

    File file;
    for (icalcomponent* calendar : calendars) {
        if (!file.name)
            file.name = xProperty(calendar, "X-WR-CALNAME");
        if (!file.color) {
            if (icalproperty* color = icalcomponent_get_first_property(calendar, ICAL_COLOR_PROPERTY))
                file.color = nonEmpty(icalproperty_get_color(color));
        }
        if (!file.color)
            file.color = xProperty(calendar, "X-APPLE-CALENDAR-COLOR");

        EventParser parser(calendar, local);
        for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); c;
             c = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
            // Of a file cut short, the events that ended before the cut.
            if (parsed.cutShort && endedAtTheCut(c))
                continue;
            if (std::optional<Event> event = parser.parse(c))
                file.events.append(std::move(*event));
        }
    }
    return file;
}

} // namespace

std::optional<IcsCalendarReader::File> IcsCalendarReader::parse(const QByteArray& text, const Calendar& local)
{
    // libical builds and frees its tree recursively: a file nested too deep never reaches it.
    if (!IcsNesting::withinLimit(text))
        return std::nullopt;
    return parseCheckedText(text, local);
}

std::optional<IcsCalendarReader::File> IcsCalendarReader::read(const QString& path, const Calendar& local,
                                                                QString* problem, QByteArray* contentHash)
{
    const auto fail = [problem](QString why) -> std::optional<File> {
        if (problem)
            *problem = std::move(why);
        return std::nullopt;
    };
    // Only a regular file, opened so that a FIFO or device in its place cannot block the reader.
    const RegularFile::Read read = RegularFile::read(path, maxFileSize);
    if (read.failure == RegularFile::Failure::tooLarge)
        return fail(QStringLiteral("it is larger than 64 MiB"));
    if (read.failure)
        return fail(RegularFile::describe(*read.failure));
    if (contentHash)
        *contentHash = QCryptographicHash::hash(read.bytes, QCryptographicHash::Sha256);
    if (!IcsNesting::withinLimit(read.bytes))
        return fail(QStringLiteral("its components nest more than %1 levels deep").arg(IcsNesting::maximumDepth));
    std::optional<File> file = parseCheckedText(read.bytes, local);
    if (!file)
        return fail(QStringLiteral("it holds no calendar"));
    return file;
}

} // namespace wren
