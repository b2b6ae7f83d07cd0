#include "Features/Shell/SettingsWindow.h"

#include "Features/Settings/SettingsView.h"
#include "Models/AppModel.h"
#include "Features/Shared/AccessibleRole.h"

#include "Features/Shared/WindowFrame.h"
#include "Features/Shell/WindowPlacement.h"

#include <QCloseEvent>
#include <QKeySequence>
#include <QList>
#include <QScreen>
#include <QShortcut>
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
    setMinimumSize(
        baseSize.boundedTo(screen()->availableGeometry().marginsRemoved(WindowPlacement::assumedFrame).size()));
    resize(baseSize);
    // Ctrl+W whatever the platform theme binds to Close; one shortcut per key, or neither would fire.
    QList<QKeySequence> closing{QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)};
    for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Close)) {
        if (!closing.contains(keys))
            closing.append(keys);
    }
    for (const QKeySequence& keys : std::as_const(closing)) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }
    // Damage found after the launch: the focus and data tabs read models that go right after this signal. An
    // open window shows what is left once they are gone.
    connect(&m_model, &AppModel::databaseFailed, this, [this] {
        if (!m_view)
            return;
        delete m_view.data();
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (isVisible())
                    makeView();
            },
            Qt::QueuedConnection);
    });
}

void SettingsWindow::makeView()
{
    if (m_view)
        return;
    m_view = new SettingsView(m_model, m_services, this);
    layout()->addWidget(m_view);
}

void SettingsWindow::showAndRaise()
{
    makeView();
    // Placed where the student is, each time it opens; once open it stays where they moved it.
    if (!isVisible())
        placeAndSize();
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void SettingsWindow::placeAndSize()
{
    QScreen* screen = m_anchor ? m_anchor->screen() : this->screen();
    const QRect area = screen->availableGeometry();
    const QRect over = m_anchor && m_anchor->isVisible() ? m_anchor->frameGeometry() : area;
    const QSize wanted = fittingSize();
    // The window manager frames this window as it framed the main window: the frame, title bar and borders, must
    // fit the screen, not only the inner area.
    const QRect placed = WindowPlacement::centredOver(wanted, over, area, WindowPlacement::frameOf(*this, m_anchor));
    // Made narrower than the tab titles at this font, the tab bar would hide the last ones behind scroll arrows.
    setMinimumWidth(placed.width());
    // The inner area: `move` would place the frame there, and the inner area a title bar lower.
    setGeometry(placed);
    m_checkFrame = true;
}

void SettingsWindow::keepFrameOnScreen()
{
    // Once framed: a frame other than the one assumed (openbox's handle below, borders beside) may reach off the
    // screen; it comes back inside, once per opening, so a window the student moves later stays where they put it.
    if (!m_checkFrame || !isVisible() || WindowFrame::margins(*this).isNull())
        return;
    m_checkFrame = false;
    WindowFrame::keepInside(*this);
}

bool SettingsWindow::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // A window manager that frames the window right where it was asked to be moves and resizes nothing: the frame
    // is also looked at when the window paints or is activated, by then framed.
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::UpdateRequest:
    case QEvent::WindowActivate:
        keepFrameOnScreen();
        break;
    default:
        break;
    }
    return handled;
}

QSize SettingsWindow::fittingSize() const
{
    return baseSize.expandedTo(m_view->fittingSize(baseSize.width()));
}

void SettingsWindow::fitToFont()
{
    m_fitQueued = false;
    if (!m_view || !isVisible() || isMaximized() || isFullScreen())
        return;
    const QRect area = screen()->availableGeometry();
    const QMargins frame = WindowPlacement::frameOf(*this, m_anchor);
    const QSize wanted = fittingSize().boundedTo(area.marginsRemoved(frame).size());
    setMinimumWidth(wanted.width());
    const QSize grown = size().expandedTo(wanted);
    if (grown == size())
        return;
    setGeometry(WindowPlacement::centredOver(grown, geometry(), area, frame));
}

void SettingsWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Every child takes the new font in the same pass: the tab titles are measured once they all have.
    if (event->type() == QEvent::FontChange && m_view && !m_fitQueued) {
        m_fitQueued = true;
        QMetaObject::invokeMethod(this, &SettingsWindow::fitToFont, Qt::QueuedConnection);
    }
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
