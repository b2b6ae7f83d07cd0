#include "Features/Capture/CapturePreview.h"

#include "Features/Shared/DueText.h"
#include "Features/Shared/ItemKindText.h"
#include "Models/LibraryModel.h"
#include "WrenCore/CaptureParser.h"
#include "WrenCore/TextRules.h"

#include <QStringList>

namespace wren::CapturePreview {

std::optional<QString> text(const QString& text, Item::Kind kind, Instant now, const Calendar& calendar,
                            const QList<ItemGroup>& activeGroups, const QList<ItemGroup>& archivedGroups)
{
    const QString trimmed = TextRules::trimmedWhitespaceAndNewlines(text);
    if (trimmed.isEmpty())
        return std::nullopt;
    const CaptureParser::Result result = CaptureParser::parse(trimmed, kind, now, activeGroups, calendar);

    QStringList parts{ItemKindText::name(result.kind)};
    if (const auto group = LibraryModel::findGroup(activeGroups, archivedGroups, result.groupID))
        parts.append(group->name);
    // Only the day is named: the capture's due date never has a time.
    Item due;
    due.dueAt = result.dueAt;
    due.dueHasTime = false;
    if (const auto label = DueText::text(due, now, calendar))
        parts.append(QString(QStringLiteral("due ") + *label));
    if (result.priority == Item::Priority::high)
        parts.append(QStringLiteral("High priority"));
    return QString(QStringLiteral("\u201C") + result.title + QStringLiteral("\u201D · ") +
                   parts.join(QStringLiteral(" · ")));
}

} // namespace wren::CapturePreview
