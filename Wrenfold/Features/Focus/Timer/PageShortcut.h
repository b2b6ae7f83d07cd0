#pragma once

#include <QKeySequence>
#include <QObject>

class QShortcut;
class QWidget;

namespace wren {

/// A page's own key (Space pauses, Return plants) that acts only where the focused control does not take the
/// key itself (`ControlKeys::takes`): a focused "Give Up" gets its Space and asks first. It dies with its parent.
class PageShortcut final : public QObject
{
    Q_OBJECT

public:
    /// `key` without modifiers, active in `context` of `parent`.
    PageShortcut(Qt::Key key, Qt::ShortcutContext context, QWidget* parent);
    ~PageShortcut() override;

    QShortcut& shortcut() const { return *m_shortcut; }

Q_SIGNALS:
    void activated();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_parent;
    Qt::Key m_key;
    QShortcut* m_shortcut;
};

} // namespace wren
