#include "Features/Capture/CapturePreview.h"

#include "Features/Shared/BidiIsolate.h"
#include "Features/Shared/DueText.h"
#include "Features/Shared/ItemKindText.h"
#include "Models/LibraryModel.h"
#include "WrenCore/CaptureParser.h"
#include "WrenCore/TextRules.h"

#include <QFontMetrics>
#include <QStringList>

namespace wren::CapturePreview {

std::optional<Line> line(const QString& text, Item::Kind kind, Instant now, const Calendar& calendar,
                         const QList<ItemGroup>& activeGroups, const QList<ItemGroup>& archivedGroups)
{
    const QString trimmed = TextRules::trimmedWhitespaceAndNewlines(text);
    if (trimmed.isEmpty())
        return std::nullopt;
    const CaptureParser::Result result = CaptureParser::parse(trimmed, kind, now, activeGroups, calendar);

    QStringList parts{ItemKindText::name(result.kind)};
    if (const auto group = LibraryModel::findGroup(activeGroups, archivedGroups, result.groupID))
        parts.append(BidiIsolate::isolated(group->name));
    // Only the day is named: the capture's due date never has a time.
    Item due;
    due.dueAt = result.dueAt;
    due.dueHasTime = false;
    if (const auto label = DueText::text(due, now, calendar))
        parts.append(QString(QStringLiteral("due ") + *label));
    if (result.priority == Item::Priority::high)
        parts.append(QStringLiteral("High priority"));
    return Line{result.title, parts.join(QStringLiteral(" · "))};
}

std::optional<QString> text(const QString& text, Item::Kind kind, Instant now, const Calendar& calendar,
                            const QList<ItemGroup>& activeGroups, const QList<ItemGroup>& archivedGroups)
{
    if (const auto read = line(text, kind, now, calendar, activeGroups, archivedGroups))
        return joined(*read, read->title);
    return std::nullopt;
}

QString joined(const Line& line, const QString& title)
{
    return QStringLiteral("\u201C") + BidiIsolate::isolated(title) + QStringLiteral("\u201D · ") + line.details;
}

QString fitted(const Line& line, const QFontMetrics& metrics, int width)
{
    const QString whole = joined(line, line.title);
    if (metrics.horizontalAdvance(whole) <= width || line.title.isEmpty())
        return metrics.elidedText(whole, Qt::ElideRight, width);
    // The room the title has beside the rest; shaped together the line may come out a pixel or two wider than
    // its parts measured apart, so the room shrinks until it fits.
    int room = width - metrics.horizontalAdvance(joined(line, QString()));
    while (room > 0) {
        const QString title = metrics.elidedText(line.title, Qt::ElideRight, room);
        if (title.isEmpty())
            break;
        const QString shown = joined(line, title);
        const int over = metrics.horizontalAdvance(shown) - width;
        if (over <= 0)
            return shown;
        room -= over;
    }
    // Not even the parts fit: the title is only its ellipsis, and the end is cut too.
    return metrics.elidedText(joined(line, QStringLiteral("…")), Qt::ElideRight, width);
}

} // namespace wren::CapturePreview
