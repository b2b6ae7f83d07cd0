#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"
#include "WrenCore/Item.h"
#include "WrenCore/ItemGroup.h"

#include <QList>
#include <QString>

#include <optional>

namespace wren::CapturePreview {

/// How the capture parser will read `text`: “title” · Kind · course · due <day> · High priority. Nothing when
/// the text is empty after trimming. The course is looked up among `activeGroups`, then `archivedGroups`; the
/// parser itself matches only active ones.
std::optional<QString> text(const QString& text, Item::Kind kind, Instant now, const Calendar& calendar,
                            const QList<ItemGroup>& activeGroups, const QList<ItemGroup>& archivedGroups);

} // namespace wren::CapturePreview
