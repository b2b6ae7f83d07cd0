#pragma once

#include <QKeyCombination>
#include <QObject>

namespace wren {

/// While it lives, hears the quit key pressed on any window of ours, whichever of them the keys went to. After
/// the event loop has ended a quit key may still be on its way, addressed to a window that closed as the loop
/// ended (the restore's question, which had the keys while the restore ran): no shortcut answers it there.
class QuitKeyWatch final : public QObject
{
    Q_OBJECT

public:
    /// Ctrl+Q, as the File menu and the tray menu give it.
    static constexpr QKeyCombination quitKey{Qt::ControlModifier, Qt::Key_Q};

    /// Listens to every event of the application until destroyed.
    QuitKeyWatch();
    ~QuitKeyWatch() override;

    bool heard() const { return m_heard; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_heard = false;
};

} // namespace wren
