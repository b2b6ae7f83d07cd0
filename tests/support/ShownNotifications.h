#pragma once

#include <QObject>
#include <QStringList>

namespace wren::test {

/// The notifications a screen reader is given while one lives: a widget whose accessible role is a notification
/// is announced each time it shows, with the name it has then. (Qt tells the reader of a show whether or not a
/// reader runs; the announcement itself needs the desktop's reader.)
class ShownNotifications final : public QObject
{
public:
    ShownNotifications();
    ~ShownNotifications() override;

    /// The names announced, in order.
    const QStringList& names() const { return m_names; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList m_names;
};

} // namespace wren::test
