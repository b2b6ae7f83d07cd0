#include "Features/Shared/SpinBoxAccessible.h"

#include "Features/Shared/AccessibleFactoryOnce.h"
#include "Features/Shared/ReaderBus.h"
#include "Features/Shared/TextBoundaries.h"

#include <QAbstractSpinBox>
#include <QAccessibleWidget>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>
#include <utility>

namespace wren {

namespace {

/// A box whose value is its shown text: read through the text interface and stepped through the actions; a number
/// box also through the value interface, as the toolkit reads it.
class SpinBoxAccessible final : public QAccessibleWidget,
                                public QAccessibleTextInterface,
                                public QAccessibleValueInterface
{
public:
    explicit SpinBoxAccessible(QAbstractSpinBox* box) : QAccessibleWidget(box, QAccessible::SpinBox)
    {
        if (auto* dates = qobject_cast<QDateTimeEdit*>(box))
            tellEachNewDate(*dates);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return shown();
        return QAccessibleWidget::text(kind);
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        // A date has no number a reader could say: given one, the reader said it ("0" in a range of 0 to 0).
        if (type == QAccessible::ValueInterface && dateEdit() == nullptr)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
    }
    void doAction(const QString& name) override
    {
        if (!box()->isEnabled() || box()->isReadOnly())
            return QAccessibleWidget::doAction(name);
        if (name == increaseAction())
            box()->stepUp();
        else if (name == decreaseAction())
            box()->stepDown();
        else
            QAccessibleWidget::doAction(name);
    }

    // The value of a number box, as the toolkit's own reading gives it.
    QVariant currentValue() const override { return box()->property("value"); }
    void setCurrentValue(const QVariant& value) override
    {
        if (!box()->isReadOnly())
            box()->setProperty("value", value);
    }
    QVariant maximumValue() const override { return box()->property("maximum"); }
    QVariant minimumValue() const override { return box()->property("minimum"); }
    QVariant minimumStepSize() const override { return box()->property("singleStep"); }

    // The text interface reads the shown text; typing goes through the box itself.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = 0;
        const QLineEdit* line = lineEdit();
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
        return TextBoundaries::between(shown(), startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override
    {
        return piece(TextBoundaries::before, offset, boundary, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override
    {
        return piece(TextBoundaries::after, offset, boundary, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override
    {
        return piece(TextBoundaries::at, offset, boundary, startOffset, endOffset);
    }
    int characterCount() const override { return int(shown().size()); }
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
    /// Up and Down on a date field said nothing: with no number, the bridge drops the field's value changes, and
    /// its own edit, which once told the changed part, is left to the field. The field's text is told as
    /// replaced, once for each new date, which a reader speaks as the field's new text.
    static void tellEachNewDate(QDateTimeEdit& dates)
    {
        // Once for the field, however many readings of it are made.
        static const char* const telling = "wrenTellsEachNewDate";
        if (dates.property(telling).toBool())
            return;
        dates.setProperty(telling, true);
        const auto tell = [field = &dates, told = dates.text()]() mutable {
            const QString shown = field->text();
            if (shown == told)
                return;
            const QString before = std::exchange(told, shown);
            if (!ReaderBus::isListening())
                return;
            QAccessibleTextUpdateEvent event(field, 0, before, shown);
            ReaderBus::tell(event);
        };
        QObject::connect(&dates, &QDateTimeEdit::dateTimeChanged, &dates, tell);
    }

    QAbstractSpinBox* box() const { return static_cast<QAbstractSpinBox*>(widget()); }
    QDateTimeEdit* dateEdit() const { return qobject_cast<QDateTimeEdit*>(widget()); }
    QLineEdit* lineEdit() const { return box()->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly); }
    QString shown() const { return box()->text(); }
    /// The piece of the shown text `find` picks around `offset`, where -2 stands for the caret.
    QString piece(TextSpan (*find)(const QString&, int, QAccessible::TextBoundaryType), int offset,
                  QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) const
    {
        return TextBoundaries::answer(shown(), find, offset, cursorPosition(), boundary, startOffset, endOffset);
    }
};

QAccessibleInterface* spinBoxFactory(const QString& className, QObject* object)
{
    const bool ours = className == QLatin1String("QSpinBox") || className == QLatin1String("QDoubleSpinBox") ||
                      className == QLatin1String("QDateTimeEdit");
    if (ours && object != nullptr && object->isWidgetType())
        return new SpinBoxAccessible(static_cast<QAbstractSpinBox*>(object));
    return nullptr;
}

} // namespace

void installSpinBoxAccessibility()
{
    installAccessibleFactoryOnce(spinBoxFactory);
}

} // namespace wren
