/*
 * Finds a due phrase by cutting the line into lower-case words and trying, from left to right, to
 * read a day at each word. The recognisers work on token indexes and only name a day and the
 * tokens it covers. `find` then widens the phrase to the left, shifts it for "before", lifts past
 * days to the capture day and turns the tokens back into text positions. Spaces and punctuation
 * between words are dropped, so "March 5, 2030" reads like "march 5 2030".
 */
#include "WrenCore/DueDateParser.h"

#include "WrenCore/DueDayRules.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QString>

#include <algorithm>
#include <limits>
#include <vector>

namespace wren::DueDateParser {

namespace {

using DueDayRules::WeekdayForm;

// The range points into the searched line, which is what lets a phrase found by token index be cut
// out of the text.
struct Token
{
    QString word; // lower case
    TextRange range;
};

// A phrase the rules recognised: its day and its first and last token (both inclusive).
struct Match
{
    QDate date;
    qsizetype start = 0;
    qsizetype end = 0;
};

// Words cut out together with the phrase when they stand in front of it. They do not change the
// day.
const QSet<QString>& leadIns()
{
    static const QSet<QString> words{QStringLiteral("by"),    QStringLiteral("on"),   QStringLiteral("due"),
                                     QStringLiteral("until"), QStringLiteral("till"), QStringLiteral("for"),
                                     QStringLiteral("the")};
    return words;
}

// Words that must come right before a short or misspelt weekday. "before" is here but not among
// the lead-ins, because it also moves the day and `beforeLead` deals with it.
const QSet<QString>& weekdayTriggers()
{
    static const QSet<QString> words{QStringLiteral("by"),    QStringLiteral("on"),   QStringLiteral("before"),
                                     QStringLiteral("until"), QStringLiteral("till"), QStringLiteral("for"),
                                     QStringLiteral("next"),  QStringLiteral("this"), QStringLiteral("due")};
    return words;
}

// Numbered as `DueDayRules::weekdayDay` expects, from Sunday 1 to Saturday 7. These names count
// anywhere in the line, without a trigger word.
const QHash<QString, int>& fullWeekdays()
{
    static const QHash<QString, int> names{{QStringLiteral("sunday"), 1},   {QStringLiteral("monday"), 2},
                                           {QStringLiteral("tuesday"), 3},  {QStringLiteral("wednesday"), 4},
                                           {QStringLiteral("thursday"), 5}, {QStringLiteral("friday"), 6},
                                           {QStringLiteral("saturday"), 7}};
    return names;
}

const QHash<QString, int>& shortWeekdays()
{
    static const QHash<QString, int> names{
        {QStringLiteral("sun"), 1},  {QStringLiteral("mon"), 2},  {QStringLiteral("tue"), 3},
        {QStringLiteral("tues"), 3}, {QStringLiteral("wed"), 4},  {QStringLiteral("weds"), 4},
        {QStringLiteral("thu"), 5},  {QStringLiteral("thur"), 5}, {QStringLiteral("thurs"), 5},
        {QStringLiteral("fri"), 6},  {QStringLiteral("sat"), 7}};
    return names;
}

// Some of these, such as "may" and "march", are ordinary words too; `namedDate` accepts a month
// only together with a day number.
const QHash<QString, int>& months()
{
    static const QHash<QString, int> names{
        {QStringLiteral("january"), 1},   {QStringLiteral("jan"), 1},       {QStringLiteral("february"), 2},
        {QStringLiteral("feb"), 2},       {QStringLiteral("march"), 3},     {QStringLiteral("mar"), 3},
        {QStringLiteral("april"), 4},     {QStringLiteral("apr"), 4},       {QStringLiteral("may"), 5},
        {QStringLiteral("june"), 6},      {QStringLiteral("jun"), 6},       {QStringLiteral("july"), 7},
        {QStringLiteral("jul"), 7},       {QStringLiteral("august"), 8},    {QStringLiteral("aug"), 8},
        {QStringLiteral("september"), 9}, {QStringLiteral("sept"), 9},      {QStringLiteral("sep"), 9},
        {QStringLiteral("october"), 10},  {QStringLiteral("oct"), 10},      {QStringLiteral("november"), 11},
        {QStringLiteral("nov"), 11},      {QStringLiteral("december"), 12}, {QStringLiteral("dec"), 12}};
    return names;
}

std::optional<int> lookUp(const QHash<QString, int>& table, const QString& word)
{
    const auto it = table.constFind(word);
    if (it == table.constEnd())
        return std::nullopt;
    return *it;
}

bool isTomorrowWord(QStringView word)
{
    return word == u"tomorrow" || word == u"tmrw" || word == u"tmr" || word == u"2morrow";
}

bool isOrdinalSuffix(QStringView text)
{
    return text == u"st" || text == u"nd" || text == u"rd" || text == u"th";
}

// QChar::isDigit would also accept digits of other scripts, for which subtracting '0' gives no
// digit value.
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// ASCII digits only; a value beyond int is no number rather than a wrapped one.
std::optional<int> decimalNumber(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : text) {
        if (!isAsciiDigit(c))
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        // Checked after each digit, so the 64-bit value stays far from overflow however long the
        // digit run is.
        if (value > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    return static_cast<int>(value);
}

// "5", "05", "5th", even "1th"; not "0", "32", "123" or "5x".
std::optional<int> dayNumber(QStringView word)
{
    qsizetype digits = 0;
    while (digits < word.size() && isAsciiDigit(word[digits]))
        ++digits;
    if (digits < 1 || digits > 2)
        return std::nullopt;
    const QStringView suffix = word.sliced(digits);
    if (!suffix.isEmpty() && !isOrdinalSuffix(suffix))
        return std::nullopt;
    // One or two ASCII digits always parse, so there is a value to dereference.
    const int day = *decimalNumber(word.first(digits));
    if (day < 1 || day > 31)
        return std::nullopt;
    return day;
}

// Exactly four digits from 2000 to 2100. In "5 march 1830" the last number is therefore not taken
// as a year and stays outside the phrase.
std::optional<int> yearWord(QStringView word)
{
    if (word.size() != 4)
        return std::nullopt;
    const std::optional<int> year = decimalNumber(word);
    if (!year || *year < 2000 || *year > 2100)
        return std::nullopt;
    return year;
}

// Looks only at the first character and the last two, so "5xth" passes; callers still need
// `dayNumber` to check what lies between.
bool hasOrdinalSuffix(QStringView word)
{
    return word.size() >= 3 && isAsciiDigit(word.front()) && isOrdinalSuffix(word.last(2));
}

// True for one inserted, missing or replaced letter or two neighbouring letters swapped; false for
// equal words.
bool oneEditApart(QStringView a, QStringView b)
{
    const qsizetype la = a.size();
    const qsizetype lb = b.size();
    if (la - lb > 1 || lb - la > 1 || a == b)
        return false;
    // k becomes the length of the common prefix, so the one allowed edit has to be at k.
    qsizetype k = 0;
    while (k < la && k < lb && a[k] == b[k])
        ++k;
    // The words differ and are equally long, so k is a valid index in both and the slices from k +
    // 1 stay in range.
    if (la == lb) {
        if (a.sliced(k + 1) == b.sliced(k + 1))
            return true; // one substitution
        // Two neighbours swapped: "firday" and "friday" part at k = 1, the letters "ir" and "ri"
        // cross over, and "day" is left in both.
        return k + 1 < la && a[k] == b[k + 1] && a[k + 1] == b[k] && a.sliced(k + 2) == b.sliced(k + 2);
    }
    // The longer word skips its extra letter: for "mondaay" and "monday" k is 5, and "y" is left
    // on both sides.
    if (la > lb)
        return a.sliced(k + 1) == b.sliced(k);
    return a.sliced(k) == b.sliced(k + 1);
}

// Short forms, prefixes and typos: read only after a trigger word, since "sat" or "sun" alone are ordinary words.
std::optional<int> looseWeekday(const QString& word)
{
    if (const std::optional<int> number = lookUp(shortWeekdays(), word))
        return number;
    const bool allLetters = std::all_of(word.begin(), word.end(), [](QChar c) { return c >= u'a' && c <= u'z'; });
    if (word.size() < 4 || !allLetters)
        return std::nullopt;
    // Accepts a test only when exactly one weekday passes it. "sonday" is one edit from both
    // "sunday" and "monday", so it names no day. Counting the hits also keeps the result
    // independent of the hash's order.
    const auto unique = [&](auto&& fits) -> std::optional<int> {
        std::optional<int> found;
        int hits = 0;
        for (auto it = fullWeekdays().constBegin(); it != fullWeekdays().constEnd(); ++it) {
            if (fits(it.key())) {
                found = it.value();
                ++hits;
            }
        }
        return hits == 1 ? found : std::nullopt;
    };
    if (const std::optional<int> number = unique([&](const QString& name) { return name.startsWith(word); }))
        return number;
    // The shortest weekday names have six letters, so a four-letter word is at least two edits
    // away from any of them.
    if (word.size() < 5)
        return std::nullopt;
    return unique([&](const QString& name) { return oneEditApart(word, name); });
}

std::vector<Token> tokenize(QStringView text)
{
    // One compiled pattern per thread: the store parses on its worker while the panel parses on the main thread.
    // No options, so \d stays ASCII.
    thread_local const QRegularExpression pattern = [] {
        // The slash form comes first, so "12/5" stays one token instead of splitting into "12" and
        // "5". It is also the only kind of token with a slash, which `match` relies on to choose
        // between the date readers.
        QRegularExpression expression(QStringLiteral("\\d{1,2}/\\d{1,2}(?:/\\d{2,4})?|[A-Za-z0-9]+"));
        expression.optimize();
        return expression;
    }();
    std::vector<Token> tokens;
    if (!pattern.isValid())
        return tokens;
    QRegularExpressionMatchIterator it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        tokens.push_back({m.capturedView().toString().toLower(), TextRange{m.capturedStart(), m.capturedLength()}});
    }
    return tokens;
}

// Day and month in either order, or an ordinal day of the month.
std::optional<Match> namedDate(const std::vector<Token>& tokens, qsizetype i, QDate ref)
{
    const qsizetype n = qsizetype(tokens.size());
    const QString& w = tokens[i].word;
    if (const std::optional<int> day = dayNumber(w)) {
        // Steps over an optional "of", so "5th of march" and "5 march" both find the month at j.
        const qsizetype j = i + 1 < n && tokens[i + 1].word == u"of" ? i + 2 : i + 1;
        const std::optional<int> month = j < n ? lookUp(months(), tokens[j].word) : std::nullopt;
        if (month) {
            const std::optional<int> year = j + 1 < n ? yearWord(tokens[j + 1].word) : std::nullopt;
            // An impossible pair such as "31 april" does not return here but goes on to the
            // readings below. A year word counts as part of the phrase only when it was
            // recognised.
            if (const std::optional<QDate> date = DueDayRules::monthDay(*day, *month, year, ref))
                return Match{*date, i, year ? j + 1 : j};
        }
    }
    if (const std::optional<int> month = lookUp(months(), w); month && i + 1 < n) {
        if (const std::optional<int> day = dayNumber(tokens[i + 1].word)) {
            const std::optional<int> year = i + 2 < n ? yearWord(tokens[i + 2].word) : std::nullopt;
            if (const std::optional<QDate> date = DueDayRules::monthDay(*day, *month, year, ref))
                return Match{*date, i, year ? i + 2 : i + 1};
        }
    }
    // A number on its own is no date, so "chapter 5" names nothing while "the 5th" does.
    if (hasOrdinalSuffix(w)) {
        if (const std::optional<int> day = dayNumber(w)) {
            if (const std::optional<QDate> date = DueDayRules::dayOfMonth(*day, ref))
                return Match{*date, i, i};
        }
    }
    return std::nullopt;
}

// d/m or d/m/y; a two-digit year is in this century.
std::optional<Match> numericDate(const QString& word, qsizetype i, QDate ref)
{
    std::vector<int> numbers;
    for (QStringView piece : QStringView(word).split(u'/', Qt::SkipEmptyParts)) {
        if (const std::optional<int> number = decimalNumber(piece))
            numbers.push_back(*number);
    }
    if (numbers.size() < 2)
        return std::nullopt;
    std::optional<int> year;
    if (numbers.size() == 3)
        year = numbers[2] < 100 ? numbers[2] + 2000 : numbers[2];
    // The day comes first: "12/5" is 12 May, and "5/13" is nothing because there is no month 13.
    if (const std::optional<QDate> date = DueDayRules::monthDay(numbers[0], numbers[1], year, ref))
        return Match{*date, i, i};
    return std::nullopt;
}

// Reads a day phrase whose key word is at token i, trying fixed phrases first, then weekdays, then
// dates. Nothing means only that this position names no day; the caller goes on to the next one.
std::optional<Match> match(const std::vector<Token>& tokens, qsizetype i, QDate ref)
{
    const qsizetype n = qsizetype(tokens.size());
    const QString& w = tokens[i].word;
    static const QString none;
    // An empty word stands in before the first token, so the tests on `prev` need no index check.
    const QString& prev = i > 0 ? tokens[i - 1].word : none;

    if (w == u"day" && i + 2 < n && tokens[i + 1].word == u"after" && tokens[i + 2].word == u"tomorrow")
        return Match{DueDayRules::stepped(ref, 2), i, i + 2};
    if (isTomorrowWord(w)) {
        // "day after tmrw" blocks this position: it names no day rather than tomorrow.
        if (prev == u"after" && i >= 2 && tokens[i - 2].word == u"day")
            return std::nullopt;
        return Match{DueDayRules::stepped(ref, 1), i, i};
    }
    if (w == u"today" || w == u"tonight")
        return Match{ref, i, i};
    if (w == u"in" && i + 2 < n) {
        const std::optional<int> count = decimalNumber(tokens[i + 1].word);
        const QString& unit = tokens[i + 2].word;
        // A count outside 1 to 365 makes no phrase. Within it, "in 2 weeks" steps 14 days.
        if (count && *count >= 1 && *count <= 365) {
            if (unit == u"day" || unit == u"days")
                return Match{DueDayRules::stepped(ref, *count), i, i + 2};
            if (unit == u"week" || unit == u"weeks")
                return Match{DueDayRules::stepped(ref, 7 * qint64{*count}), i, i + 2};
        }
    }

    std::optional<int> weekday = lookUp(fullWeekdays(), w);
    // "by fri" gets here with "by" as `prev` and is read as Friday; "fri" without a trigger word
    // is not.
    if (!weekday && weekdayTriggers().contains(prev))
        weekday = looseWeekday(w);
    if (weekday) {
        const bool next = prev == u"next";
        // "next" and "this" belong to the phrase, so it starts one token earlier and `beforeLead`
        // sees the word in front of them, as in "before next friday".
        const qsizetype start = next || prev == u"this" ? i - 1 : i;
        const WeekdayForm form = next ? WeekdayForm::next : WeekdayForm::plain;
        return Match{DueDayRules::weekdayDay(*weekday, ref, form), start, i};
    }

    if (!w.contains(u'/'))
        return namedDate(tokens, i, ref);
    return numericDate(w, i, ref);
}

// "before X", "before the X", "prior to X": the day before X. It looks past "next"/"this" at `start`.
std::optional<qsizetype> beforeLead(const std::vector<Token>& tokens, qsizetype start)
{
    if (start == 0)
        return std::nullopt;
    if (tokens[start - 1].word == u"before")
        return start - 1;
    if (start >= 2) {
        const QString& one = tokens[start - 1].word;
        const QString& two = tokens[start - 2].word;
        // In "before the 5th" the day is token 2, so the phrase now starts at token 0.
        if ((one == u"the" && two == u"before") || (one == u"to" && two == u"prior"))
            return start - 2;
    }
    return std::nullopt;
}

} // namespace

std::optional<Found> find(QStringView line, Instant capturedAt, const Calendar& calendar)
{
    const QDate ref = calendar.dateOf(capturedAt);
    if (!ref.isValid())
        return std::nullopt;
    const std::vector<Token> tokens = tokenize(line);
    for (qsizetype i = 0; i < qsizetype(tokens.size()); ++i) {
        const std::optional<Match> found = match(tokens, i, ref);
        if (!found)
            continue; // the leftmost phrase wins, so later positions only count when this one names nothing
        QDate date = found->date;
        qsizetype start = found->start;
        // Done before the lead-ins are taken, so those in front of "before" are still cut out:
        // "due before friday" starts at "due" and means Thursday.
        if (const std::optional<qsizetype> before = beforeLead(tokens, start)) {
            start = *before;
            date = DueDayRules::stepped(date, -1);
        }
        // Repeats, so "due by the 5th" loses all three words in front of the day.
        while (start > 0 && leadIns().contains(tokens[start - 1].word))
            --start;
        // "before today" and dates written with a past year give a day before the capture day;
        // they are raised to it.
        const QDate day = std::max(date, ref);
        const std::optional<Instant> dayStart = calendar.date(day.year(), day.month(), day.day());
        if (!dayStart)
            return std::nullopt;
        // For "essay by friday" this runs from position 6 to the end of "friday" at 15, a length
        // of 9.
        const qsizetype from = tokens[start].range.start;
        return Found{*dayStart, TextRange{from, tokens[found->end].range.end() - from}};
    }
    return std::nullopt;
}

} // namespace wren::DueDateParser
