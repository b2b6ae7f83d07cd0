#include "Features/Shared/ComboBoxValue.h"

#include "Features/Shared/AccessibleFactoryOnce.h"
#include "Features/Shared/SpokenNotice.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QVariant>

#include <algorithm>

namespace wren {

namespace {

constexpr char exposedProperty[] = "wrenComboBoxValue";

/// The box as one element: its name is its label's (or its own accessible name), its value and text the shown
/// choice. The popup list is a window of its own that a reader meets when it opens.
class ComboBoxAccessible final : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ComboBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return box()->currentText();
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = box()->view() != nullptr && box()->view()->isVisible();
        state.collapsed = !state.expanded;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        if (name == showMenuAction() || name == pressAction())
            box()->showPopup();
        else
            QAccessibleWidget::doAction(name);
    }

    // The shown choice as read-only text.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override
    {
        const QString shown = box()->currentText();
        start = std::clamp(start, 0, int(shown.size()));
        end = end < 0 ? int(shown.size()) : std::clamp(end, start, int(shown.size()));
        return shown.mid(start, end - start);
    }
    int characterCount() const override { return int(box()->currentText().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* comboBoxFactory(const QString&, QObject* object)
{
    if (object == nullptr || !object->property(exposedProperty).toBool())
        return nullptr;
    auto* box = qobject_cast<QComboBox*>(object);
    return box != nullptr ? new ComboBoxAccessible(box) : nullptr;
}

} // namespace

void ComboBoxValue::expose(QComboBox& box)
{
    installAccessibleFactoryOnce(comboBoxFactory);
    box.setProperty(exposedProperty, true);
    // Beside the box, not in it: the box's element has no children.
    auto* notice = new SpokenNotice(box.parentWidget() != nullptr ? box.parentWidget() : &box);
    QObject::connect(&box, &QComboBox::currentIndexChanged, notice, [&box, notice] {
        // Only a change the student made with the box's keys; a box filled or reset by the program says nothing.
        if (box.hasFocus() && !box.view()->isVisible())
            notice->say(box.currentText());
    });
}

} // namespace wren
