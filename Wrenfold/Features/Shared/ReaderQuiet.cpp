#include "Features/Shared/ReaderQuiet.h"

#include <QWidget>

namespace wren {

namespace {

/// Where the events let through go: the handler that was in place before the outermost quiet (a test's
/// listener), or none, which is the platform's reader bridge.
QAccessible::UpdateHandler s_onward = nullptr;
int s_depth = 0;

/// What a reader must hear as it happens even in the middle of a rebuild: where the keyboard is, and a notice
/// or alert that shows.
bool mustPass(QAccessibleEvent& event)
{
    if (event.type() == QAccessible::Focus)
        return true;
    if (event.type() != QAccessible::ObjectShow)
        return false;
    const QAccessibleInterface* face = event.accessibleInterface();
    return face != nullptr && (face->role() == QAccessible::Notification || face->role() == QAccessible::AlertMessage);
}

} // namespace

ReaderQuiet::ReaderQuiet()
{
    m_outer = QAccessible::installUpdateHandler(&ReaderQuiet::hold);
    if (s_depth++ == 0)
        s_onward = m_outer;
}

ReaderQuiet::~ReaderQuiet()
{
    QAccessible::installUpdateHandler(m_outer);
    if (--s_depth == 0)
        s_onward = nullptr;
}

void ReaderQuiet::tell(QWidget& widget, QAccessible::Event change)
{
    QAccessibleEvent event(&widget, change);
    QAccessible::updateAccessibility(&event);
}

void ReaderQuiet::hold(QAccessibleEvent* event)
{
    // Everything else is dropped, not delayed: the owner tells the outcome once the rebuild is over. A model
    // change of a table was already applied to its accessible cells before this handler ran.
    if (mustPass(*event))
        pass(event);
}

void ReaderQuiet::pass(QAccessibleEvent* event)
{
    if (s_onward != nullptr) {
        s_onward(event);
        return;
    }
    // Qt hands an event to the platform's bridge when no handler is in place. A focus or show event carries no
    // model change, so sending it through Qt again applies nothing twice.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&ReaderQuiet::hold);
}

} // namespace wren
