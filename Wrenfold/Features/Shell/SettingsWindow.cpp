#include "Features/Shell/SettingsWindow.h"

#include "Features/Settings/SettingsView.h"
#include "Features/Shared/AccessibleRole.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace wren {

SettingsWindow::SettingsWindow(AppModel& model, SettingsServices services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_model(model), m_services(services)
{
    setObjectName(QStringLiteral("settings"));
    setWindowTitle(QStringLiteral("Settings"));
    // A plain widget made a window is no frame to the reader.
    AccessibleRole::set(*this, QAccessible::Window);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setFixedSize(600, 560);
}

void SettingsWindow::showAndRaise()
{
    if (!m_view) {
        m_view = new SettingsView(m_model, m_services, this);
        layout()->addWidget(m_view);
    }
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void SettingsWindow::closeEvent(QCloseEvent* event)
{
    if (m_view) {
        m_view->hide();
        layout()->removeWidget(m_view);
        m_view->deleteLater();
        m_view = nullptr;
    }
    QWidget::closeEvent(event);
}

} // namespace wren
