#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QList>
#include <QRectF>

#include <functional>
#include <utility>

class QWidget;

namespace wren {

/// A screen reader's element for one item a widget draws itself (a lecture block, a chart bar): no object and no
/// children of its own, the widget's element as its parent. Subclasses say whether the item is still drawn, what
/// it reads and where it stands.
class DrawnItemAccessible : public QAccessibleInterface
{
public:
    DrawnItemAccessible(QWidget* owner, QAccessible::Role role) : m_owner(owner), m_role(role) {}

    bool isValid() const override { return m_owner != nullptr && exists(); }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return m_role; }
    QAccessible::State state() const override { return {}; }

protected:
    virtual bool exists() const = 0;
    /// `local`, in the owner's coordinates, on the screen.
    QRect onScreen(const QRectF& local) const;

private:
    QWidget* m_owner;
    QAccessible::Role m_role;
};

/// The drawn items' elements a widget's element hands out: made on first ask and registered, so a reader's
/// references to them stay valid while the widget lives; unregistered with the list.
class DrawnItemChildren
{
public:
    explicit DrawnItemChildren(std::function<QAccessibleInterface*(int index)> make) : m_make(std::move(make)) {}
    ~DrawnItemChildren();
    DrawnItemChildren(const DrawnItemChildren&) = delete;
    DrawnItemChildren& operator=(const DrawnItemChildren&) = delete;

    /// The element of item `index` of `count` drawn now; null outside them.
    QAccessibleInterface* child(int index, int count) const;
    int indexOf(const QAccessibleInterface* child) const;

private:
    std::function<QAccessibleInterface*(int index)> m_make;
    mutable QList<QAccessible::Id> m_ids;
};

} // namespace wren
