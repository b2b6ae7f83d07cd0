#include "App/QuitKeyWatch.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace wren {

QuitKeyWatch::QuitKeyWatch()
{
    QCoreApplication::instance()->installEventFilter(this);
}

QuitKeyWatch::~QuitKeyWatch()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool QuitKeyWatch::eventFilter(QObject* watched, QEvent* event)
{
    // A shortcut is offered before it is pressed; either tells the key.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        if (static_cast<QKeyEvent*>(event)->keyCombination() == quitKey)
            m_heard = true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace wren
