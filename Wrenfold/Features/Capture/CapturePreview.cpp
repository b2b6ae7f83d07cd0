#include "Features/Capture/CapturePreview.h"

#include "Features/Shared/BidiIsolate.h"
#include "Features/Shared/DueText.h"
#include "Features/Shared/ItemKindText.h"
#include "Models/LibraryModel.h"
#include "WrenCore/CaptureParser.h"
#include "WrenCore/TextRules.h"

#include <QFontMetrics>
#include <QStringList>

#include <functional>

namespace wren::CapturePreview {

std::optional<Line> line(const QString& text, Item::Kind kind, Instant now, const Calendar& calendar,
                         const QList<ItemGroup>& activeGroups, const QList<ItemGroup>& archivedGroups)
{
    const QString trimmed = TextRules::trimmedWhitespaceAndNewlines(text);
    if (trimmed.isEmpty())
        return std::nullopt;
    const CaptureParser::Result result = CaptureParser::parse(trimmed, kind, now, activeGroups, calendar);

    Line read{result.title, ItemKindText::name(result.kind), {}, {}};
    if (const auto group = LibraryModel::findGroup(activeGroups, archivedGroups, result.groupID))
        read.course = group->name;
    // Only the day is named: the capture's due date never has a time.
    Item due;
    due.dueAt = result.dueAt;
    due.dueHasTime = false;
    if (const auto label = DueText::text(due, now, calendar))
        read.rest.append(QString(QStringLiteral("due ") + *label));
    if (result.priority == Item::Priority::high)
        read.rest.append(QStringLiteral("High priority"));
    return read;
}

QString Line::details() const
{
    QStringList parts{kind};
    if (!course.isEmpty())
        parts.append(BidiIsolate::isolated(course));
    parts.append(rest);
    return parts.join(QStringLiteral(" · "));
}

std::optional<QString> text(const QString& text, Item::Kind kind, Instant now, const Calendar& calendar,
                            const QList<ItemGroup>& activeGroups, const QList<ItemGroup>& archivedGroups)
{
    if (const auto read = line(text, kind, now, calendar, activeGroups, archivedGroups))
        return joined(*read, read->title);
    return std::nullopt;
}

QString joined(const Line& line, const QString& title, const std::optional<QString>& course)
{
    Line shown = line;
    if (course)
        shown.course = *course;
    return QStringLiteral("\u201C") + BidiIsolate::isolated(title) + QStringLiteral("\u201D · ") + shown.details();
}

namespace {

/// The longest start of `text` (with its ellipsis) for which `build` of it fits `width`; empty when not even the
/// ellipsis does. Shaped together, the line may come out a pixel or two wider than its parts measured apart, so
/// the room shrinks until it fits.
QString longestFitting(const QString& text, const std::function<QString(const QString&)>& build,
                       const QFontMetrics& metrics, int width)
{
    int room = width - metrics.horizontalAdvance(build(QString()));
    while (room > 0) {
        const QString cut = metrics.elidedText(text, Qt::ElideRight, room);
        if (cut.isEmpty())
            break;
        const int over = metrics.horizontalAdvance(build(cut)) - width;
        if (over <= 0)
            return cut;
        room -= over;
    }
    return {};
}

/// How much of a title is kept before the course's name is cut: its first few letters, with the ellipsis.
constexpr int keptTitleLetters = 8;

/// The start of `title` kept while the course gives way: the whole of a short one, else its first letters cut
/// with an ellipsis (at a letter's boundary, which the eliding finds).
QString startOf(const QString& title, const QFontMetrics& metrics)
{
    if (title.size() <= keptTitleLetters)
        return title;
    const int room = metrics.horizontalAdvance(title.left(keptTitleLetters) + QStringLiteral("…"));
    return metrics.elidedText(title, Qt::ElideRight, room);
}

} // namespace

QString fitted(const Line& line, const QFontMetrics& metrics, int width)
{
    const QString whole = joined(line, line.title);
    if (metrics.horizontalAdvance(whole) <= width)
        return whole;
    // The title gives way first, down to its start: the student's own first words tell which capture this is,
    // and a title cut to its ellipsis beside a whole course name told nothing.
    const QString titleStart = startOf(line.title, metrics);
    if (!line.title.isEmpty()) {
        const QString title =
            longestFitting(line.title, [&](const QString& cut) { return joined(line, cut); }, metrics, width);
        if (title.size() >= titleStart.size())
            return joined(line, title);
    }
    // Then the course's name, beside the title's start, and only then beside its ellipsis alone.
    const QString ellipsis = line.title.isEmpty() ? QString() : QStringLiteral("…");
    if (!line.course.isEmpty()) {
        for (const QString& shortTitle : {titleStart, ellipsis}) {
            const QString course = longestFitting(
                line.course, [&](const QString& cut) { return joined(line, shortTitle, cut); }, metrics, width);
            // A course cut to its ellipsis names nothing: then the title gives way further first.
            if (!course.isEmpty() && course != QStringLiteral("…"))
                return joined(line, shortTitle, course);
        }
    }
    // Not even the kind, due day and priority fit: the end is cut too.
    return metrics.elidedText(joined(line, ellipsis, line.course.isEmpty() ? QString() : QStringLiteral("…")),
                              Qt::ElideRight, width);
}

} // namespace wren::CapturePreview
