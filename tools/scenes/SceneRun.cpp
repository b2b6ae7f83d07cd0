/*
 * Drives the main window through its widgets for a scene and then draws what is on screen. The
 * input helpers look widgets up with find() and end in settle(), so the next step sees the effects
 * of the last. Failures are recorded rather than thrown, so a scene's action runs on after one.
 */
#include "SceneRun.h"

#include "Features/Shell/MainWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace wren::scenes {

QWidget* SceneRun::find(const QString& objectName)
{
    // Several widgets may share a name, on hidden pages for example, so the first visible one is
    // taken.
    const QList<QWidget*> found = m_window.findChildren<QWidget*>(objectName);
    for (QWidget* widget : found) {
        if (widget->isVisible())
            return widget;
    }
    fail(QStringLiteral("no visible widget named \"%1\"").arg(objectName));
    return nullptr;
}

void SceneRun::click(const QString& objectName)
{
    if (QWidget* widget = find(objectName))
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    settle();
}

void SceneRun::openMenu(const QString& objectName)
{
    // When find() returns null, both casts give null too, and the message below is dropped because
    // find() has already recorded its own.
    auto* button = qobject_cast<QAbstractButton*>(find(objectName));
    QMenu* menu = nullptr;
    if (auto* tool = qobject_cast<QToolButton*>(button))
        menu = tool->menu();
    else if (auto* push = qobject_cast<QPushButton*>(button))
        menu = push->menu();
    if (!menu) {
        fail(QStringLiteral("\"%1\" has no menu").arg(objectName));
        return;
    }
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    settle();
}

void SceneRun::settle()
{
    // Handling one event may post others, so a single pass could leave some of them waiting.
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents();
}

void SceneRun::waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    // Running out of time records no failure.
    while (!done() && waited.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QWidget& SceneRun::setSubject(std::unique_ptr<QWidget> window)
{
    m_subject = std::move(window);
    m_subject->show();
    settle();
    return *m_subject;
}

void SceneRun::fail(const QString& message)
{
    // The first failure is kept, as later ones often follow from it.
    if (m_failure.isEmpty())
        m_failure = message;
}

QImage SceneRun::picture()
{
    settle();
    QWidget& pictured = m_subject ? *m_subject : static_cast<QWidget&>(m_window);
    QImage image = pictured.grab().toImage();
    QPainter painter(&image);
    const QPoint origin = pictured.mapToGlobal(QPoint(0, 0));
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // The main window is left out even when another window is pictured.
        if (top == &pictured || top == &m_window || !top->isVisible())
            continue;
        if (top->windowType() != Qt::Popup && !qobject_cast<QDialog*>(top))
            continue;
        // Popups and sheets stand where the window system would show them, over the window.
        const QPoint at = top->mapToGlobal(QPoint(0, 0)) - origin;
        const QImage layer = top->grab().toImage();
        // With the pictured window at (100, 50), a popup at (140, 90) is drawn at (40, 40); what
        // lies beyond the image's edge is cut off.
        painter.drawImage(QRect(at, top->size()), layer);
    }
    return image;
}

} // namespace wren::scenes
