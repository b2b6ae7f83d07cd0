#include "Features/Shared/SpokenNotice.h"

#include "Features/Shared/AccessibleRole.h"


namespace wren {

SpokenNotice::SpokenNotice(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("spokenNotice"));
    setFixedSize(0, 0);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Readers speak a notification as it shows.
    AccessibleRole::set(*this, QAccessible::Notification, AccessibleRole::Children::hidden);
}

void SpokenNotice::say(const QString& text)
{
    setAccessibleName(text);
    // A reader speaks a notification as it shows: shown again, it speaks the new text.
    hide();
    show();
}

} // namespace wren
