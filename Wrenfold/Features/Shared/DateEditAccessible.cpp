/*
 * Presents a date-time edit to assistive technology as a spin box whose value is the text it
 * shows. The factory builds one wrapper per widget, and the wrapper asks the live widget at each
 * call, so it holds no copy of the text that could go stale. Reading goes through the text
 * interface and stepping through the two actions, while the calls that would move the caret or the
 * selection do nothing.
 */
#include "Features/Shared/DateEditAccessible.h"

#include "Features/Shared/AccessibleFactoryOnce.h"

#include <QAccessibleWidget>
#include <QDateTimeEdit>
#include <QLineEdit>

#include <algorithm>

namespace wren {

namespace {

/// A spin box whose value is its shown text: read through the text interface, stepped through the actions.
class DateEditAccessible final : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit DateEditAccessible(QDateTimeEdit* edit) : QAccessibleWidget(edit, QAccessible::SpinBox) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return shown();
        return QAccessibleWidget::text(kind);
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The base class does not offer this interface, so without the cast a reader would never
        // reach the text methods below.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
    }
    void doAction(const QString& name) override
    {
        // A disabled or read-only field is not stepped from here; the base class decides what to
        // do with the name.
        if (!edit()->isEnabled() || edit()->isReadOnly())
            return QAccessibleWidget::doAction(name);
        if (name == increaseAction())
            edit()->stepUp();
        else if (name == decreaseAction())
            edit()->stepDown();
        else
            QAccessibleWidget::doAction(name);
    }

    // The text interface reads the shown date; typing goes through the field itself.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = 0;
        const QLineEdit* line = lineEdit();
        // There is at most one selection, index 0; any other index leaves both offsets at 0.
        if (selectionIndex == 0 && line != nullptr && line->hasSelectedText()) {
            *startOffset = line->selectionStart();
            *endOffset = line->selectionEnd();
        }
    }
    int selectionCount() const override
    {
        const QLineEdit* line = lineEdit();
        return line != nullptr && line->hasSelectedText() ? 1 : 0;
    }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override
    {
        const QLineEdit* line = lineEdit();
        return line != nullptr ? line->cursorPosition() : 0;
    }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = shown();
        // Offsets are clamped, the start first because it is the lower bound for the end. A
        // negative end means the end of the text: of 10 characters, (3, -1) gives 3 to 9, and (8,
        // 4) gives an empty text.
        const int start = std::clamp(startOffset, 0, static_cast<int>(all.size()));
        const int end = endOffset < 0 ? static_cast<int>(all.size()) : std::clamp(endOffset, start, static_cast<int>(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(shown().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QDateTimeEdit* edit() const { return static_cast<QDateTimeEdit*>(widget()); }
    // May be null, so callers check.
    QLineEdit* lineEdit() const { return edit()->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly); }
    QString shown() const { return edit()->text(); }
};

QAccessibleInterface* dateEditFactory(const QString& className, QObject* object)
{
    // Qt tries an object's own class name and then those of its base classes, so subclasses arrive
    // here too unless something answered for them earlier.
    if (className == QLatin1String("QDateTimeEdit") && object != nullptr && object->isWidgetType())
        return new DateEditAccessible(static_cast<QDateTimeEdit*>(object));
    return nullptr;
}

} // namespace

void installDateEditAccessibility()
{
    installAccessibleFactoryOnce(dateEditFactory);
}

} // namespace wren
