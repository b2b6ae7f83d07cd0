#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"
#include "WrenCore/Item.h"
#include "WrenCore/ItemGroup.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QFontMetrics;

namespace wren::CapturePreview {

/// The preview in its parts: the title as the parser reads it, and what follows it ("Task · course · due <day> ·
/// High priority"), which is what the student checks before pressing Return.
struct Line
{
    QString title;
    /// "Task", "Assignment" or "Exam".
    QString kind;
    /// The course's name; empty when the text names none.
    QString course;
    /// "due <day>" and "High priority", each when it applies.
    QStringList rest;

    /// Everything after the title, joined with " · ".
    QString details() const;
    bool operator==(const Line&) const = default;
};

/// How the capture parser will read `text`, in halves. Nothing when the text is empty after trimming. The course is
/// looked up among `activeGroups`, then `archivedGroups`; the parser itself matches only active ones.
std::optional<Line> line(const QString& text, Item::Kind kind, Instant now, const Calendar& calendar,
                         const QList<ItemGroup>& activeGroups, const QList<ItemGroup>& archivedGroups);

/// The same as one text: “title” · Kind · course · due <day> · High priority.
std::optional<QString> text(const QString& text, Item::Kind kind, Instant now, const Calendar& calendar,
                            const QList<ItemGroup>& activeGroups, const QList<ItemGroup>& archivedGroups);

/// `line` as one text, with `title` (and `course`, when given) in place of its own.
QString joined(const Line& line, const QString& title, const std::optional<QString>& course = std::nullopt);

/// `line` within `width` in `metrics`: a long title is cut first down to its first letters, then a long course
/// name, so the kind, the due day and the priority stay whole; only when they alone are wider is the end cut too.
QString fitted(const Line& line, const QFontMetrics& metrics, int width);

} // namespace wren::CapturePreview
