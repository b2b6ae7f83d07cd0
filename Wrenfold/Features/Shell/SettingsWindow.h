#pragma once

#include <QWidget>

namespace wren {

class AppModel;

/// The settings window "Settings" (its tabs come later). One per process; closing it only hides it.
class SettingsWindow final : public QWidget
{
    Q_OBJECT

public:
    explicit SettingsWindow(AppModel& model, QWidget* parent = nullptr);

    /// Shows the window, or brings it forward when it is already open.
    void showAndRaise();
};

} // namespace wren
