#include "Features/Focus/Timer/PageShortcut.h"

#include "Features/Focus/Timer/ControlKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>

namespace wren {

PageShortcut::PageShortcut(Qt::Key key, Qt::ShortcutContext context, QWidget* parent)
    : QObject(parent), m_parent(parent), m_key(key), m_shortcut(new QShortcut(QKeySequence(key), parent))
{
    m_shortcut->setContext(context);
    connect(m_shortcut, &QShortcut::activated, this, &PageShortcut::activated);
    // Before a shortcut fires, the focused widget is asked whether it wants the key (a shortcut override); the
    // answer is given here for the controls that do, wherever in the window the focus is.
    qApp->installEventFilter(this);
}

PageShortcut::~PageShortcut()
{
    qApp->removeEventFilter(this);
}

bool PageShortcut::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != m_key || !m_shortcut->isEnabled())
        return false;
    QWidget* focused = QApplication::focusWidget();
    if (watched != focused || focused->window() != m_parent->window() || !ControlKeys::takes(focused, *key))
        return false;
    key->accept();
    return true;
}

} // namespace wren
