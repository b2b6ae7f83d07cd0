#pragma once

#include "Features/Settings/SettingsServices.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace wren {
class AppModel;
class MainWindow;
} // namespace wren

namespace wren::scenes {

/// What a scene's `act` works with: the running app over sample data, and helpers that find widgets by object
/// name. A helper that finds nothing records a failure, which fails the scene.
class SceneRun
{
public:
    SceneRun(AppModel& model, MainWindow& window, SettingsServices settings)
        : m_model(model), m_window(window), m_settings(settings)
    {
    }

    AppModel& model() const { return m_model; }
    /// What a settings window over the model is given.
    const SettingsServices& settings() const { return m_settings; }
    MainWindow& window() const { return m_window; }

    /// The visible widget named `objectName` in the main window; null (and a failure) when there is none.
    QWidget* find(const QString& objectName);
    /// Clicks the widget named `objectName` in its centre.
    void click(const QString& objectName);
    /// Opens the menu of the tool button named `objectName` below it, without entering its event loop.
    void openMenu(const QString& objectName);
    /// Lets posted events and zero timers run.
    void settle();
    /// Runs the event loop until `done` holds or `timeoutMs` pass (data arrives from the store's threads); the
    /// picture then shows whatever came.
    void waitUntil(const std::function<bool()>& done, int timeoutMs = 5000);

    /// Shows `window` (a settings window, say) and pictures it in place of the main window; it closes with the run.
    QWidget& setSubject(std::unique_ptr<QWidget> window);

    /// Records a failure.
    void fail(const QString& message);
    const QString& failure() const { return m_failure; }

    /// The main window with its visible popups and dialogs drawn in place.
    QImage picture();

private:
    AppModel& m_model;
    MainWindow& m_window;
    SettingsServices m_settings;
    QString m_failure;
    std::unique_ptr<QWidget> m_subject;
};

} // namespace wren::scenes
