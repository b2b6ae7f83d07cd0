/*
 * Finds the field a refusal speaks of by comparing whole sentences, focuses the first usable one
 * and then speaks.
 */
#include "Features/Shared/RefusedSave.h"

#include "Features/Shared/SpokenNotice.h"
#include "WrenCore/DraftError.h"

#include <QWidget>

namespace wren::RefusedSave {

void tell(QWidget& form, const QString& message, const std::vector<Field>& fields, SpokenNotice& notice)
{
    for (const Field& named : fields) {
        // Visibility is judged relative to the form, so a form not yet on screen still matches.
        if (named.message == message && named.field != nullptr && named.field->isVisibleTo(&form) &&
            named.field->isEnabled()) {
            named.field->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
    // Spoken even when no field matched.
    notice.say(message);
}

std::vector<Field> courseFields(QWidget* name, QWidget* code)
{
    using Kind = DraftError::Kind;
    return {{DraftError::messageFor(Kind::groupNameEmpty), name},
            {DraftError::messageFor(Kind::groupNameTooLong), name},
            {DraftError::messageFor(Kind::duplicateGroupName), name},
            {DraftError::messageFor(Kind::groupCodeTooLong), code}};
}

} // namespace wren::RefusedSave
