#include "Features/Shell/SettingsWindow.h"

#include <QLabel>
#include <QVBoxLayout>

namespace wren {

SettingsWindow::SettingsWindow(AppModel& model, QWidget* parent) : QWidget(parent, Qt::Window)
{
    Q_UNUSED(model);
    setObjectName(QStringLiteral("settings"));
    setWindowTitle(QStringLiteral("Settings"));
    auto* label = new QLabel(QStringLiteral("Settings"), this);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    resize(600, 560);
}

void SettingsWindow::showAndRaise()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

} // namespace wren
