#include "Features/Shared/SpinBoxAccessible.h"

#include "Features/Shared/AccessibleFactoryOnce.h"
#include "Features/Shared/FieldTextPieces.h"
#include "Features/Shared/TextBoundaries.h"

#include <QAbstractSpinBox>
#include <QAccessibleWidget>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>

namespace wren {

namespace {

/// A box whose value is its shown text: read through the text interface, stepped through the actions, and given a
/// number through the value interface.
class SpinBoxAccessible final : public QAccessibleWidget,
                                public FieldTextPieces,
                                public QAccessibleValueInterface
{
public:
    explicit SpinBoxAccessible(QAbstractSpinBox* box) : QAccessibleWidget(box, QAccessible::SpinBox) {}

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
        if (type == QAccessible::ValueInterface)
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

    // A number box's value is its number, as the toolkit's own reading gives it. A date field's is a count that
    // moves at every step of any part it shows (see `numberOf`): a reader speaks a spin box when its number
    // changes, and then says the field's shown text.
    QVariant currentValue() const override
    {
        if (const QDateTimeEdit* dates = dateEdit())
            return numberOf(*dates, dates->dateTime());
        return box()->property("value");
    }
    void setCurrentValue(const QVariant& value) override
    {
        if (box()->isReadOnly())
            return;
        QDateTimeEdit* dates = dateEdit();
        if (dates == nullptr)
            return void(box()->setProperty("value", value));
        bool isNumber = false;
        const qint64 number = value.toLongLong(&isNumber);
        if (!isNumber)
            return;
        // The field keeps the moment within its own range.
        if (!showsTime(*dates))
            return dates->setDate(QDate::fromJulianDay(number));
        const QDate day = QDate::fromJulianDay(number / secondsPerDay);
        const QTime time = QTime::fromMSecsSinceStartOfDay(int(number % secondsPerDay) * 1000);
        dates->setDateTime(QDateTime(day, time, dates->timeSpec()));
    }
    QVariant maximumValue() const override
    {
        if (const QDateTimeEdit* dates = dateEdit())
            return numberOf(*dates, dates->maximumDateTime());
        return box()->property("maximum");
    }
    QVariant minimumValue() const override
    {
        if (const QDateTimeEdit* dates = dateEdit())
            return numberOf(*dates, dates->minimumDateTime());
        return box()->property("minimum");
    }
    QVariant minimumStepSize() const override
    {
        if (dateEdit() != nullptr)
            return 1;
        return box()->property("singleStep");
    }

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
    static constexpr qint64 secondsPerDay = 24 * 60 * 60;

    static bool showsTime(const QDateTimeEdit& dates)
    {
        return (dates.displayedSections() & QDateTimeEdit::TimeSections_Mask) != 0;
    }
    /// A date field's number for `moment`: the day number of its date, or, for a field that shows a time too,
    /// the seconds since that day number's start, so that a step of the hour or the minute moves it as well.
    static qint64 numberOf(const QDateTimeEdit& dates, const QDateTime& moment)
    {
        const qint64 day = moment.date().toJulianDay();
        if (!showsTime(dates))
            return day;
        return day * secondsPerDay + moment.time().msecsSinceStartOfDay() / 1000;
    }

    QAbstractSpinBox* box() const { return static_cast<QAbstractSpinBox*>(widget()); }
    QDateTimeEdit* dateEdit() const { return qobject_cast<QDateTimeEdit*>(widget()); }
    QLineEdit* lineEdit() const { return box()->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly); }
    QString shown() const { return box()->text(); }
    QString piece(TextSpan (*find)(const QString&, int, QAccessible::TextBoundaryType), int offset,
                  QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) const override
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
