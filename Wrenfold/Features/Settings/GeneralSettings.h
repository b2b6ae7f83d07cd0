#pragma once

#include <QWidget>

class QComboBox;
class QPushButton;

namespace wren {

class AppModel;
class BindCommandHelp;
class LoginItem;
class LoginItemToggle;
class ShortcutStatusRow;

/// The "General" tab: the capture shortcut with its status, the help of the capture box, opening at login, and
/// showing the set-up again (only while the set-up model exists).
class GeneralSettings final : public QWidget
{
    Q_OBJECT

public:
    /// `isX11` picks the shortcut warning's wording; the login item is the model's services' one. `bindHelp` (adopted):
    /// the shortcut row's help for binding the capture command by hand; null for this session's desktop.
    GeneralSettings(AppModel& model, LoginItem& loginItem, bool isX11, BindCommandHelp* bindHelp = nullptr,
                    QWidget* parent = nullptr);

    QComboBox* shortcutPicker() const { return m_picker; }
    ShortcutStatusRow* statusRow() const { return m_status; }
    LoginItemToggle* loginToggle() const { return m_login; }
    /// Null without a set-up model.
    QPushButton* setupButton() const { return m_setup; }

private:
    void showShortcut();
    /// The status row's warning is the picker's description while it shows.
    void describeShortcut();

    AppModel& m_model;
    QComboBox* m_picker;
    ShortcutStatusRow* m_status;
    LoginItemToggle* m_login;
    QPushButton* m_setup = nullptr;
};

} // namespace wren
