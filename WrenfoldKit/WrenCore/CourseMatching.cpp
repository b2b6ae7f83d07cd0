#include "WrenCore/CourseMatching.h"

#include "WrenCore/TextRules.h"

#include <QHash>

#include <algorithm>
#include <utility>
#include <vector>

namespace wren::CourseMatching {

namespace {

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Printable ASCII needs no grapheme segmentation: every character is one cluster.
qsizetype nameLength(const QString& name)
{
    const bool plain = std::all_of(name.begin(), name.end(), [](QChar c) { return c >= u' ' && c <= u'~'; });
    return plain ? name.size() : TextRules::graphemeCount(name);
}

char16_t asciiLower(QChar c)
{
    const char16_t u = c.unicode();
    return u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
}

// Where text and term are both ASCII, case folding is plain lower-casing, so this substring test fails only
// where the whole-word test would fail too. It allocates nothing, unlike a folding search over the text.
bool asciiMayContain(QStringView text, QStringView term)
{
    const qsizetype n = text.size();
    const qsizetype m = term.size();
    for (qsizetype i = 0; i + m <= n; ++i) {
        qsizetype k = 0;
        while (k < m && asciiLower(text[i + k]) == asciiLower(term[k]))
            ++k;
        if (k == m)
            return true;
    }
    return false;
}

class Matcher
{
public:
    explicit Matcher(const QString& text) : m_text(text), m_ascii(isAscii(text)) {}

    // A literal search: course text never becomes a pattern, and an empty term matches nothing.
    bool names(const QString& term) const
    {
        if (m_ascii && isAscii(term) && !asciiMayContain(m_text, term))
            return false;
        return TextRules::findWholeWord(m_text, term).has_value();
    }

private:
    const QString& m_text;
    bool m_ascii;
};

} // namespace

std::optional<ItemGroup> groupForText(const QString& text, const QList<ItemGroup>& groups)
{
    const Matcher matcher(text);
    for (const ItemGroup& group : groups) {
        if (group.code && matcher.names(*group.code))
            return group;
    }

    std::vector<std::pair<qsizetype, qsizetype>> byLength; // (length, index), each name counted once
    byLength.reserve(size_t(groups.size()));
    for (qsizetype i = 0; i < groups.size(); ++i)
        byLength.emplace_back(nameLength(groups[i].name), i);
    std::stable_sort(byLength.begin(), byLength.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [length, index] : byLength) {
        if (matcher.names(groups[index].name))
            return groups[index];
    }
    return std::nullopt;
}

std::optional<ItemGroup> groupForEvent(const ScheduleEvent& event, const QList<ItemGroup>& groups)
{
    return groupForText(event.title, groups);
}

QSet<QString> suggestedLectureCalendars(const QList<ScheduleEvent>& events, const QList<ItemGroup>& groups)
{
    QSet<QString> result;
    if (groups.isEmpty())
        return result;
    struct Tally
    {
        int timed = 0;
        int naming = 0;
    };
    QHash<QString, Tally> tallies;
    for (const ScheduleEvent& event : events) {
        if (event.isAllDay)
            continue;
        Tally& tally = tallies[event.calendarID];
        ++tally.timed;
        if (groupForText(event.title, groups))
            ++tally.naming;
    }
    for (auto it = tallies.constBegin(); it != tallies.constEnd(); ++it) {
        if (it->timed >= 3 && 2 * it->naming >= it->timed)
            result.insert(it.key());
    }
    return result;
}

} // namespace wren::CourseMatching
