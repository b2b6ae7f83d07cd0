#include "Features/Shared/RefusedSave.h"

#include "Features/Shared/SpokenNotice.h"

#include <QWidget>

namespace wren::RefusedSave {

void tell(QWidget& form, const QString& message, std::initializer_list<Field> fields, SpokenNotice& notice)
{
    for (const Field& named : fields) {
        if (named.message == message && named.field != nullptr && named.field->isVisibleTo(&form) &&
            named.field->isEnabled()) {
            named.field->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
    notice.say(message);
}

} // namespace wren::RefusedSave
