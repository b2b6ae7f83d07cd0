#pragma once

#include <QMenu>
#include <QPointer>

class QAction;

namespace wren {

class SessionController;

/// The "Focus" menu: "Plant" (Ctrl+Return), "Pause"/"Resume" (Ctrl+P) and "Give Up", enabled by the session's
/// state. Plants without the announcement; the tray menu announces.
class SessionCommands final : public QMenu
{
    Q_OBJECT

public:
    /// `controller` outlives the menu.
    explicit SessionCommands(SessionController& controller, QWidget* parent = nullptr);

    QAction* plantAction() const { return m_plant; }
    QAction* pauseAction() const { return m_pause; }
    QAction* giveUpAction() const { return m_giveUp; }

private:
    void update();
    void pauseOrResume();

    QPointer<SessionController> m_controller;
    QAction* m_plant;
    QAction* m_pause;
    QAction* m_giveUp;
};

} // namespace wren
