#pragma once

// The events of hostile calendar files, shared by the calendar benchmark and the reader's tests: rules that step
// through every second of a range in vain, a timetable with twenty of them among ordinary events, and many
// one-off events. Event texts only; the caller wraps them in a calendar.

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>
#include <QString> // the QStringBuilder operators for QByteArray too

#include <cstdio>

namespace wren::bench {

/// One event lasting an hour from `start` (UTC text), repeating by `rule` when given; titled by its UID.
inline QByteArray eventText(const QByteArray& uid, const QByteArray& start, const QByteArray& rule = {})
{
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nSUMMARY:" + uid + "\r\nDTSTART:" + start + "\r\nDURATION:PT1H\r\n" +
           (rule.isEmpty() ? QByteArray() : "RRULE:" + rule + "\r\n") + "END:VEVENT\r\n";
}

/// Every second of 29 February that is a Monday, 01:00 to 02:00: none in 2026, and libical steps through every
/// second of the range looking for one.
inline QByteArray slowRule(const QByteArray& uid)
{
    return eventText(uid, "20240101T000000Z", "FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=29;BYDAY=MO;BYHOUR=1");
}

/// `count` slow rules, their UIDs `prefix` and a number from 0.
inline QByteArray slowRules(const QByteArray& prefix, int count)
{
    QByteArray rules;
    for (int index = 0; index < count; ++index)
        rules += slowRule(prefix + QByteArray::number(index));
    return rules;
}

/// Weekly lectures on Monday, Tuesday and Wednesday of 16 March 2026, with `count` slow rules around Tuesday's.
inline QByteArray lecturesAroundSlowRules(int count)
{
    return eventText("Monday", "20260316T080000Z", "FREQ=WEEKLY") + slowRules("SlowA", (count + 1) / 2) +
           eventText("Tuesday", "20260317T080000Z", "FREQ=WEEKLY") + slowRules("SlowB", count / 2) +
           eventText("Wednesday", "20260318T080000Z", "FREQ=WEEKLY");
}

/// A lecture, ten slow rules, a tutorial, ten more, then an exam, weekly lectures, a check-in with BYSETPOS since
/// 1995, thirty years of a counted daily rule, an hourly reminder and a seminar moved once.
inline QByteArray timetableWithSlowRules()
{
    return eventText("Lecture", "20260316T080000Z", "FREQ=WEEKLY") + slowRules("SlowA", 10) +
           eventText("Tutorial", "20260317T100000Z", "FREQ=WEEKLY") + slowRules("SlowB", 10) +
           eventText("Exam", "20260402T090000Z") +
           eventText("Lectures", "20250915T120000Z", "FREQ=WEEKLY;BYDAY=MO,WE,FR") +
           eventText("CheckIn", "19950102T140000Z", "FREQ=DAILY;BYHOUR=8,14;BYSETPOS=-1") +
           eventText("Counted", "19950102T160000Z", "FREQ=DAILY;COUNT=20000") +
           eventText("Reminder", "20260101T000000Z", "FREQ=HOURLY") +
           eventText("Seminar", "20260312T130000Z", "FREQ=WEEKLY") +
           "BEGIN:VEVENT\r\nUID:Seminar\r\nSUMMARY:Moved seminar\r\nRECURRENCE-ID:20260319T130000Z\r\n"
           "DTSTART:20260320T150000Z\r\nDURATION:PT1H\r\nEND:VEVENT\r\n";
}

/// Every second from 15 March 2026, kept on the hour, until `hours` hours after midnight of 16 March in Berlin: a
/// walk of about (hours + 2) x 3,600 steps over the three weeks from then, as many as its plan says.
inline QByteArray everySecondFor(const QByteArray& uid, int hours)
{
    const QDateTime until = QDateTime(QDate(2026, 3, 15), QTime(23, 0), QTimeZone::utc()).addSecs(hours * 3600LL);
    return eventText(uid, "20260315T000000Z",
                     "FREQ=SECONDLY;BYMINUTE=0;BYSECOND=0;UNTIL=" +
                         until.toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1());
}

/// `count` rules of `everySecondFor(hours)`, their UIDs `prefix` and a number from 0.
inline QByteArray everySecondRules(const QByteArray& prefix, int count, int hours)
{
    QByteArray rules;
    for (int index = 0; index < count; ++index)
        rules += everySecondFor(prefix + QByteArray::number(index), hours);
    return rules;
}

/// Four times on 20 March of every year since 1990, 200 times in all: a walk of 13,700 steps over the days since
/// then, which a plan counting every day four times put at 68,000.
inline QByteArray yearlyAtFourTimes(const QByteArray& uid)
{
    return eventText(uid, "19900320T090000Z", "FREQ=YEARLY;BYHOUR=9,10;BYMINUTE=0,30;COUNT=200");
}

/// Eleven times on 20 March of every year since 1900, 1,397 times in all: a walk of about 47,000 steps over the
/// days since then, which a plan counting every day eleven times and ignoring COUNT put at 510,000.
inline QByteArray yearlyOverPlanned(const QByteArray& uid)
{
    return eventText(uid, "19000320T090000Z", "FREQ=YEARLY;BYHOUR=9;BYMINUTE=0,5,10,15,20,25,30,35,40,45,50;COUNT=1397");
}

/// Every hour on the hour since 1 March 2026: its walk takes a step a minute, about 30,000 for three weeks.
inline QByteArray hourlyByMinutes(const QByteArray& uid)
{
    return eventText(uid, "20260301T000000Z", "FREQ=MINUTELY;BYMINUTE=0");
}

/// At 09:00 every day, twenty starts in the first minute: its walk takes twenty steps a minute, 607,000 for three
/// weeks and 1.4 million for seven.
inline QByteArray twentyStartsAtNine(const QByteArray& uid)
{
    return eventText(uid, "20260301T090000Z",
                     "FREQ=MINUTELY;BYHOUR=9;BYMINUTE=0;BYSECOND=0,3,6,9,12,15,18,21,24,27,30,33,36,39,42,45,48,51,54,57");
}

/// A daily series since 2010 with COUNT, saved after `overrides` overrides of its last days up to 5 April 2026
/// (each moved to 11:00 and titled "Moved"): so each override counts only where the series still has its day.
inline QByteArray seriesWithOlderOverrides(const QByteArray& uid, int overrides)
{
    QByteArray text = "BEGIN:VEVENT\r\nUID:" + uid + "\r\nSUMMARY:" + uid +
                      "\r\nSEQUENCE:1\r\nDTSTAMP:20260101T000000Z\r\nDTSTART:20100101T090000Z\r\nDURATION:PT1H\r\n"
                      "RRULE:FREQ=DAILY;COUNT=6000\r\nEND:VEVENT\r\n";
    text.reserve(qsizetype(overrides) * 200);
    for (int back = overrides; back >= 1; --back) {
        const QByteArray day = QDate(2026, 4, 6).addDays(-back).toString(QStringLiteral("yyyyMMdd")).toLatin1();
        text += "BEGIN:VEVENT\r\nUID:" + uid + "\r\nSUMMARY:Moved\r\nSEQUENCE:0\r\nDTSTAMP:20250101T000000Z\r\n"
                "RECURRENCE-ID:" + day + "T090000Z\r\nDTSTART:" + day + "T110000Z\r\nDURATION:PT1H\r\nEND:VEVENT\r\n";
    }
    return text;
}

/// Every second from 15 March 2026 until `seconds` after 23:00 UTC that day, matching nothing (29 February on a
/// Monday): a walk of about as many steps as seconds it spans, which its plan counts in full.
inline QByteArray emptySecondsFor(const QByteArray& uid, int seconds)
{
    const QDateTime until = QDateTime(QDate(2026, 3, 15), QTime(23, 0), QTimeZone::utc()).addSecs(seconds);
    return eventText(uid, "20260315T000000Z",
                     "FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=29;BYDAY=MO;UNTIL=" +
                         until.toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1());
}

/// Every ten seconds from `start` (UTC text): 10,000 occurrences in a walk of as many steps, planned far above the
/// first allowance over three weeks.
inline QByteArray tenThousandEveryTenSeconds(const QByteArray& uid, const QByteArray& start)
{
    return eventText(uid, start, "FREQ=SECONDLY;INTERVAL=10");
}

/// At 09:00 every day, `starts` starts in the first minute (at most 60): a walk of `starts` steps a minute.
inline QByteArray startsAtNine(const QByteArray& uid, int starts)
{
    QByteArray seconds;
    for (int second = 0; second < starts; ++second)
        seconds += (second ? "," : "") + QByteArray::number(second);
    return eventText(uid, "20260301T090000Z", "FREQ=MINUTELY;BYHOUR=9;BYMINUTE=0;BYSECOND=" + seconds);
}

/// `count` one-off events of no length, spread evenly over the 20 days from 16 March 2026 (UTC).
inline QByteArray oneOffEvents(int count)
{
    const int perDay = (count + 19) / 20;
    const int spacing = 86400 / perDay;
    QByteArray events;
    events.reserve(qsizetype(count) * 64);
    for (int index = 0; index < count; ++index) {
        const int day = 16 + index / perDay;
        const int seconds = (index % perDay) * spacing;
        char start[64];
        std::snprintf(start, sizeof start, "2026%02d%02dT%02d%02d%02dZ", day > 31 ? 4 : 3, day > 31 ? day - 31 : day,
                      seconds / 3600, seconds / 60 % 60, seconds % 60);
        events += "BEGIN:VEVENT\r\nUID:e" + QByteArray::number(index) + "\r\nDTSTART:" + QByteArray(start) +
                  "\r\nEND:VEVENT\r\n";
    }
    return events;
}

} // namespace wren::bench
