#pragma once

#include "Features/Settings/SettingsServices.h"
#include "Features/Settings/SettingsView.h"

#include <QPointer>
#include <QWidget>

namespace wren {

class AppModel;

/// The settings window "Settings", 600 × 560. One per process; each opening shows a fresh `SettingsView`, so no
/// field or message of an earlier opening lingers, and closing hands the view to `deleteLater()`.
class SettingsWindow final : public QWidget
{
    Q_OBJECT

public:
    /// `model` and the services' objects outlive the window.
    SettingsWindow(AppModel& model, SettingsServices services, QWidget* parent = nullptr);

    /// Shows the window, or brings it forward when it is already open.
    void showAndRaise();

    /// The view shown now; null while the window is closed.
    SettingsView* view() const { return m_view; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    AppModel& m_model;
    SettingsServices m_services;
    QPointer<SettingsView> m_view;
};

} // namespace wren
