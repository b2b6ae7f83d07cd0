#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QWidget;

namespace wren {

/// Tells the student once why their settings are back to their defaults ("Your settings file was damaged and
/// has been set aside as …"): an alert like the application's error alert, opened when `host` is first shown.
/// Nothing happens without a problem.
class SettingsProblemAlert final : public QObject
{
    Q_OBJECT

public:
    /// `problem` is the user defaults' load problem.
    SettingsProblemAlert(std::optional<QString> problem, QWidget* host);

    /// The alert on screen, if any.
    QMessageBox* box() const { return m_box; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<QString> m_problem; // cleared once shown
    QWidget* m_host;
    QPointer<QMessageBox> m_box;
};

} // namespace wren
