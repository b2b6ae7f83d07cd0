#pragma once

#include "Platform/ScriptResult.h"
#include "Platform/ScriptRun.h"
#include "WrenCore/Focus/FocusInputs.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

class QTimer;

namespace wren {

/// Every `interval` asks the front supported browser for its current address, through the site reader helper,
/// and reports the host to the session controller, or that the browser may not be read. At most one read runs
/// at a time, on the thread pool, and takes at most `limit`. The focus model creates it after the frontmost app
/// monitor and calls `start()` once; the controller must outlive it. Main thread only.
class BrowserSiteMonitor final : public QObject
{
public:
    /// The helper is run as `program arguments... <browser desktop id>`; it prints the address and exits with 0,
    /// or prints the reason on standard error and exits otherwise.
    BrowserSiteMonitor(FocusInputs& controller, QString program, QStringList arguments = {},
                       std::chrono::milliseconds interval = std::chrono::seconds(2),
                       std::chrono::milliseconds limit = std::chrono::seconds(4), QObject* parent = nullptr);
    ~BrowserSiteMonitor() override;

    /// "wrenfold-site-reader" beside the application's executable, or in the install's private folder.
    static QString helperPath();

    /// Starts polling; the first check comes one interval later. Later calls do nothing.
    void start();
    /// One check, as the timer makes it. Without a running session it reports that no site is in front, then the
    /// checks sleep (an idle app wakes for nothing) until `sessionRunning()`.
    void poll();
    /// A session runs (started or resumed): sleeping checks start again, the first one interval later.
    void sessionRunning();
    bool isReading() const { return m_reading; }

private:
    void finishRead(SupportedBrowser browser, const ScriptResult& result);

    FocusInputs& m_controller;
    QString m_program;
    QStringList m_arguments;
    std::chrono::milliseconds m_interval;
    std::chrono::milliseconds m_limit;
    QTimer* m_timer = nullptr;
    bool m_reading = false;
    std::shared_ptr<ScriptRun> m_run;
};

} // namespace wren
