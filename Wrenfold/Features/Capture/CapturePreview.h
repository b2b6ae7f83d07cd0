#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"
#include "WrenCore/Item.h"
#include "WrenCore/ItemGroup.h"

#include <QList>
#include <QString>

#include <optional>

class QFontMetrics;

namespace wren::CapturePreview {

/// The preview in its two halves: the title as the parser reads it, and the parts after it ("Task · course ·
/// due <day> · High priority"), which are what the student checks before pressing Return.
struct Line
{
    QString title;
    QString details;
    bool operator==(const Line&) const = default;
};

/// How the capture parser will read `text`, in halves. Nothing when the text is empty after trimming. The course is
/// looked up among `activeGroups`, then `archivedGroups`; the parser itself matches only active ones.
std::optional<Line> line(const QString& text, Item::Kind kind, Instant now, const Calendar& calendar,
                         const QList<ItemGroup>& activeGroups, const QList<ItemGroup>& archivedGroups);

/// The same as one text: “title” · Kind · course · due <day> · High priority.
std::optional<QString> text(const QString& text, Item::Kind kind, Instant now, const Calendar& calendar,
                            const QList<ItemGroup>& activeGroups, const QList<ItemGroup>& archivedGroups);

/// `line` as one text, with `title` in place of its own.
QString joined(const Line& line, const QString& title);

/// `line` within `width` in `metrics`: a long title is cut first, so the kind, course, due day and priority stay
/// whole; only when they alone are wider is the end cut as well.
QString fitted(const Line& line, const QFontMetrics& metrics, int width);

} // namespace wren::CapturePreview
