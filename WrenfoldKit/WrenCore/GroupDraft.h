#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace wren {

struct ItemGroup;

/// The course editor's working copy. Never stored: the store validates it and applies the cleaned copy.
struct GroupDraft
{
    /// Longest name and code, in user-perceived characters.
    static constexpr int maxName = 60;
    static constexpr int maxCode = 20;

    QString name;
    QString code;                    // empty means no code
    std::optional<qint64> colorSlot; // absent lets the store choose

    GroupDraft() = default;
    GroupDraft(QString name, QString code, std::optional<qint64> colorSlot);
    /// The draft of an existing course; a course without a code gives the empty text.
    explicit GroupDraft(const ItemGroup& group);

    /// The copy with name and code trimmed. Throws the first failing `DraftError` in this order: empty name,
    /// name too long, code too long, colour slot outside 0 to 15. Leaves this draft unchanged.
    GroupDraft validated() const;

    bool operator==(const GroupDraft&) const = default;
};

} // namespace wren
