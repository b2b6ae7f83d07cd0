/*
 * Turns one quick capture into item fields by whittling down its first line: the leading marks,
 * the course code and the due phrase are cut from `working` in turn, and what is left becomes the
 * title. The untouched `firstLine` and `plainLine` are kept to fill in an empty title and to
 * record the original wording in the notes.
 */
#include "WrenCore/CaptureParser.h"

#include "WrenCore/CourseMatching.h"
#include "WrenCore/DueDateParser.h"
#include "WrenCore/TextRules.h"

#include <QChar>
#include <QStringList>

namespace wren::CaptureParser {

namespace {

bool isTitleEdge(char32_t c)
{
    switch (c) {
    case U'\t':
    case U',':
    case U';':
    case U':':
    case U'-':
    case 0x2013: // en dash
    case 0x2014: // em dash
        return true;
    default:
        return QChar::category(c) == QChar::Separator_Space;
    }
}

// One space between words, and no separators left dangling where a phrase was cut ("essay - by friday").
QString tidy(const QString& text)
{
    return TextRules::trimmedOf(TextRules::collapsedWhitespace(text), isTitleEdge);
}

} // namespace

Result parse(const QString& text, Item::Kind kind, Instant capturedAt, const QList<ItemGroup>& groups,
             const Calendar& calendar)
{
    Result result;
    result.kind = kind;

    // A lone "\r" is no line break.
    QStringList lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    // Splitting gives at least one line even for empty text, so there is always a first one to
    // take.
    const QString firstLine = TextRules::trimmedSpacesAndTabs(lines.takeFirst());
    const QString rest = TextRules::trimmedWhitespaceAndNewlines(lines.join(u'\n'));

    QString working = firstLine;
    if (firstLine.startsWith(u'!')) {
        result.priority = Item::Priority::high;
        qsizetype marks = 0;
        while (marks < firstLine.size() && firstLine[marks] == u'!')
            ++marks;
        working = firstLine.sliced(marks);
    }
    const QString plainLine = TextRules::trimmedSpacesAndTabs(working);

    // Runs before the date search, so a code that was cut can no longer be read as part of a date.
    if (const std::optional<ItemGroup> group = CourseMatching::groupForText(working, groups)) {
        result.groupID = group->id;
        // Only the code is cut; a name is part of what the student wrote about.
        if (group->code) {
            if (const std::optional<TextRange> code = TextRules::findWholeWord(working, *group->code))
                working.remove(code->start, code->length);
        }
    }

    if (const std::optional<DueDateParser::Found> due = DueDateParser::find(working, capturedAt, calendar)) {
        result.dueAt = due->day;
        // The range counts positions in `working` as it was searched, so nothing may change the
        // string between the search and this cut.
        working.remove(due->range.start, due->range.length);
    } else {
        result.dueAt = calendar.startOfDay(capturedAt);
    }

    result.title = tidy(working);
    // A line that was nothing but a code or a day keeps its own words as title.
    if (result.title.isEmpty())
        result.title = plainLine.isEmpty() ? QStringLiteral("Untitled capture") : plainLine;

    result.notes = rest;
    // "!essay" gives the title "essay", equal to `plainLine`, and adds nothing; once a due phrase
    // is cut, the full line is added, marks included.
    if (result.title != plainLine && !plainLine.isEmpty()) {
        if (!rest.isEmpty())
            result.notes += QStringLiteral("\n\n");
        result.notes += QStringLiteral("Captured as: ") + firstLine;
    }
    return result;
}

} // namespace wren::CaptureParser
