#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"
#include "WrenCore/Item.h"
#include "WrenCore/ItemGroup.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace wren::CaptureParser {

/// The fields of a new item read from one quick capture.
struct Result
{
    /// As passed in.
    Item::Kind kind = Item::Kind::task;
    /// Never empty.
    QString title;
    /// The further lines, then "Captured as: " and the first line when the title differs from that line.
    QString notes;
    /// High when the first line begins with "!".
    Item::Priority priority = Item::Priority::normal;
    /// A day start, never before the capture day; the capture day's start when the line names no day.
    Instant dueAt;
    /// The course the first line names.
    std::optional<QUuid> groupID;

    bool operator==(const Result&) const = default;
};

/// Reads priority, course and due day from the first line of `text` ("!essay draft by friday") and turns the
/// rest into notes. Days count from `capturedAt` in `calendar`; `groups` are tried in their order. Total and
/// pure: any thread may call it.
Result parse(const QString& text, Item::Kind kind, Instant capturedAt, const QList<ItemGroup>& groups,
             const Calendar& calendar);

} // namespace wren::CaptureParser
