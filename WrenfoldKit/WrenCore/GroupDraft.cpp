/*
 * Turns a course into an editable draft and back into a cleaned copy that is fit to apply. The
 * checks run on the trimmed copy, so a name of blanks alone counts as empty.
 */
#include "WrenCore/GroupDraft.h"

#include "WrenCore/DraftError.h"
#include "WrenCore/ItemGroup.h"
#include "WrenCore/TextRules.h"

namespace wren {

GroupDraft::GroupDraft(QString name, QString code, std::optional<qint64> colorSlot)
    : name(std::move(name)), code(std::move(code)), colorSlot(colorSlot)
{
}

GroupDraft::GroupDraft(const ItemGroup& group)
    : name(group.name), code(group.code.value_or(QString())), colorSlot(group.colorSlot)
{
}

GroupDraft GroupDraft::validated() const
{
    GroupDraft clean(TextRules::trimmedWhitespaceAndNewlines(name), TextRules::trimmedWhitespaceAndNewlines(code),
                     colorSlot);
    if (clean.name.isEmpty())
        throw DraftError(DraftError::Kind::groupNameEmpty);
    if (TextRules::graphemeCount(clean.name) > maxName)
        throw DraftError(DraftError::Kind::groupNameTooLong);
    if (TextRules::graphemeCount(clean.code) > maxCode)
        throw DraftError(DraftError::Kind::groupCodeTooLong);
    // An absent slot passes unchecked and stays absent. A present one must be below the slot
    // count: with 16 slots, 15 passes and 16 throws.
    if (clean.colorSlot && (*clean.colorSlot < 0 || *clean.colorSlot >= ItemGroup::colorSlotCount))
        throw DraftError(DraftError::Kind::badColor);
    return clean;
}

} // namespace wren
