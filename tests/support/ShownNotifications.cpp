/*
 * Filters the events of the whole application and records the accessible name of each widget shown
 * in the notification role. The application object must exist before one is constructed.
 */
#include "support/ShownNotifications.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace wren::test {

ShownNotifications::ShownNotifications()
{
    QCoreApplication::instance()->installEventFilter(this);
}

ShownNotifications::~ShownNotifications()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool ShownNotifications::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        // The filter runs before the widget handles its show event, so the name is read as it
        // stood then.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(watched);
        if (face != nullptr && face->role() == QAccessible::Notification)
            m_names.append(face->text(QAccessible::Name));
    }
    return QObject::eventFilter(watched, event);
}

} // namespace wren::test
