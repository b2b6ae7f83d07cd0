#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Capture.h"
#include "WrenCore/Instant.h"
#include "WrenCore/Item.h"

#include <QString>

#include <optional>

namespace wren {

class DatabaseWriter;

/// Quick captures and the items made from them. A capture is stored on its own first, so a typed line is never
/// lost; its item is made in a separate write, and a capture whose item could not be made stays pending until
/// `processPendingCaptures` succeeds with it.
class CaptureStore
{
public:
    explicit CaptureStore(DatabaseWriter& writer) : m_writer(writer) {}

    /// Stores the trimmed text, then makes its item. Throws DraftError::titleEmpty for a blank text and the
    /// database's error when the capture could not be stored; nothing is stored then. No item comes back when
    /// only the second step failed.
    std::optional<Item> capture(const QString& text, Item::Kind kind, Instant now, const Calendar& calendar);

    /// Makes the item of every pending capture, oldest first, one write each; a capture that fails stays pending.
    /// The number that succeeded. Throws only when the pending captures cannot be read.
    int processPendingCaptures(Instant now, const Calendar& calendar);
    /// Whether a capture is pending, read on a reader: it waits for no write.
    bool hasPendingCaptures();

private:
    /// In one write: the item that already carries the capture's source id, else a new one parsed from its text;
    /// then the capture linked to it.
    Item makeItem(const Capture& capture, Instant now, const Calendar& calendar);

    DatabaseWriter& m_writer;
};

} // namespace wren
