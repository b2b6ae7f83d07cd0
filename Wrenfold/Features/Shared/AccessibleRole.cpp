/*
 * Attaches a role to a widget without subclassing it. The role and the children mode are stored as
 * dynamic properties; when Qt first needs the widget's accessible interface, the factory reads
 * them and picks one of three interface classes. Qt keeps the interface it was given, so
 * properties changed after that don't replace it.
 */
#include "Features/Shared/AccessibleRole.h"

#include "Features/Shared/AccessibleFactoryOnce.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace wren {

namespace {

// Marks a widget as ours: the factory leaves widgets without this property alone.
constexpr char roleProperty[] = "wrenAccessibleRole";
constexpr char childrenProperty[] = "wrenAccessibleChildren";

/// One element: its children's texts are already in its name.
class LeafAccessible final : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    // A point over a child finds nothing here, so the hit stays on this element, in line with the
    // count of 0.
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
};

/// Only the child widgets with a name of their own.
class NamedChildrenAccessible final : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    // The list is gathered afresh on each call, so the count follows children being shown, hidden
    // or named, and an index may mean another child later.
    int childCount() const override { return static_cast<int>(named().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> children = named();
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children.at(index))
                                                     : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child != nullptr ? static_cast<int>(named().indexOf(child->object())) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Both the point and the rectangles are in screen coordinates. Where two children overlap,
        // the earlier one in the list is returned.
        for (QWidget* child : named()) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(child);
            if (face != nullptr && face->rect().contains(x, y))
                return face;
        }
        return nullptr;
    }

private:
    // Looks at direct children only, in the order of children(); a named widget deeper down is not
    // found.
    QList<QWidget*> named() const
    {
        QList<QWidget*> result;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            // Dialogs parented to the widget are windows of their own and stay out. A child not
            // hidden itself still counts while its parent is hidden.
            if (child != nullptr && !child->isWindow() && !child->isHidden() && !child->accessibleName().isEmpty())
                result.append(child);
        }
        return result;
    }
};

// Returning null passes the object on to the other factories. The class name is ignored because
// the role belongs to the single widget.
QAccessibleInterface* roleFactory(const QString&, QObject* object)
{
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(roleProperty);
    if (!role.isValid())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    switch (AccessibleRole::Children(object->property(childrenProperty).toInt())) {
    case AccessibleRole::Children::hidden:
        return new LeafAccessible(widget, QAccessible::Role(role.toInt()));
    case AccessibleRole::Children::namedOnly:
        return new NamedChildrenAccessible(widget, QAccessible::Role(role.toInt()));
    case AccessibleRole::Children::shown:
        break;
    }
    return new QAccessibleWidget(widget, QAccessible::Role(role.toInt()));
}

} // namespace

void AccessibleRole::set(QWidget& widget, QAccessible::Role role, Children children)
{
    installAccessibleFactoryOnce(roleFactory);
    // Stored as plain ints, which the factory casts back to the enums.
    widget.setProperty(roleProperty, int(role));
    widget.setProperty(childrenProperty, int(children));
}

} // namespace wren
