#include "Features/Shared/SpokenNotice.h"

#include "Features/Shared/AccessibleRole.h"
#include "Features/Shared/BidiIsolate.h"

#include <QMetaObject>

namespace wren {

SpokenNotice::SpokenNotice(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("spokenNotice"));
    setFixedSize(0, 0);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Readers speak a notification as it shows.
    AccessibleRole::set(*this, QAccessible::Notification, AccessibleRole::Children::hidden);
    // Hidden until it has something to say: its window would announce it, empty, as it opens.
    hide();
}

void SpokenNotice::say(const QString& text)
{
    // The direction marks that order a drawn line are noise when spoken.
    setAccessibleName(BidiIsolate::withoutDirectionMarks(text));
    // Shown anew, it is spoken anew with its new text.
    hide();
    show();
}

void SpokenNotice::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Its window closed: the next time the window opens, the old text must not be spoken again.
    if (!isHidden())
        QMetaObject::invokeMethod(this, &QWidget::hide, Qt::QueuedConnection);
}

} // namespace wren
