/*
 * Tells whether a focused widget uses Space, Return or Enter itself, and lets chosen buttons be
 * pressed by Return. pressOnReturn marks a button with a dynamic property and installs an event
 * filter on it; takes reads the same property, so marked buttons are reported as keeping the key.
 */
#include "Features/Focus/Timer/ControlKeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace wren {

namespace {

constexpr char pressesOnReturn[] = "wrenPressesOnReturn";

bool isReturn(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// Enter on the number pad carries the keypad modifier, so that one is masked out; Shift or Ctrl
// still counts.
bool unmodified(const QKeyEvent& key)
{
    return (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool typesText(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) != nullptr || qobject_cast<const QTextEdit*>(widget) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(widget) != nullptr;
}

/// Presses the marked button it watches when Return or Enter reaches it.
class ReturnPresser final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        auto* button = qobject_cast<QAbstractButton*>(watched);
        // Repeats of a held key are not turned into clicks, and a disabled button leaves the key
        // to normal handling.
        if (button == nullptr || !isReturn(*key) || !unmodified(*key) || key->isAutoRepeat() || !button->isEnabled())
            return false;
        button->click();
        // Ends the handling here, so the button does not see the same key again.
        return true;
    }
};

} // namespace

void ControlKeys::pressOnReturn(QAbstractButton& button)
{
    // The mark doubles as a guard: repeated calls install one filter.
    if (button.property(pressesOnReturn).toBool())
        return;
    button.setProperty(pressesOnReturn, true);
    // The button is the filter's parent and deletes it.
    button.installEventFilter(new ReturnPresser(&button));
}

bool ControlKeys::takes(const QWidget* widget, const QKeyEvent& key)
{
    if (widget == nullptr || !unmodified(key))
        return false;
    if (key.key() == Qt::Key_Space) {
        return qobject_cast<const QAbstractButton*>(widget) != nullptr ||
               qobject_cast<const QAbstractItemView*>(widget) != nullptr ||
               qobject_cast<const QComboBox*>(widget) != nullptr || typesText(widget);
    }
    if (isReturn(key)) {
        if (widget->property(pressesOnReturn).toBool())
            return true;
        // Other push buttons do not act on Return, so the key stays free for the page.
        if (const auto* push = qobject_cast<const QPushButton*>(widget))
            return push->isDefault() || push->autoDefault();
        return qobject_cast<const QAbstractItemView*>(widget) != nullptr ||
               qobject_cast<const QTextEdit*>(widget) != nullptr ||
               qobject_cast<const QPlainTextEdit*>(widget) != nullptr;
    }
    return false;
}

} // namespace wren
