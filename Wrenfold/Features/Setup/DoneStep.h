#pragma once

#include <QWidget>

#include <optional>

class QLabel;

namespace wren {

class LoginItem;
class ModelCheckBox;

/// The closing page: what Home now shows, and the switch that opens Wrenfold at login. The switch shows only what
/// the login item reports; each click asks it once and the refusal, if any, shows in orange under it.
class DoneStep final : public QWidget
{
    Q_OBJECT

public:
    /// Reads `LoginItem::isEnabled` now. `loginItem` outlives the page; `trayAvailable` shows the tray line.
    DoneStep(LoginItem& loginItem, bool trayAvailable, QWidget* parent = nullptr);

    ModelCheckBox* toggle() const { return m_toggle; }
    QLabel* problemLabel() const { return m_problem; }
    QLabel* trayLine() const { return m_tray; }

private:
    void request(bool enabled);

    LoginItem& m_loginItem;
    ModelCheckBox* m_toggle;
    QLabel* m_problem;
    QLabel* m_tray;
};

} // namespace wren
