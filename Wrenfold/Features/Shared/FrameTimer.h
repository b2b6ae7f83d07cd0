#pragma once

#include <QObject>
#include <QPointer>

#include <cstdint>

namespace wren {

class FrameClock;

/// A repeating timer for an animation's frames: `timeout` comes at instants of the frame clock, in the same pass as
/// every other animation's frame at that instant. The interval is rounded up to whole instants of the clock (50 ms
/// stays 50 ms, 100 ms stays 100 ms, 125 ms becomes 150 ms and 333 ms 350 ms: see `FrameClock::stepsFor`).
class FrameTimer final : public QObject
{
    Q_OBJECT

public:
    explicit FrameTimer(QObject* parent = nullptr);
    /// A timer on `clock` instead of the shared one (for tests).
    FrameTimer(FrameClock& clock, QObject* parent);
    ~FrameTimer() override;

    void setInterval(int milliseconds);
    int interval() const { return m_interval; }
    /// Starts (or restarts) the timer: the first timeout comes an interval after the clock's last instant.
    void start();
    void start(int milliseconds);
    void stop();
    bool isActive() const { return m_active; }

Q_SIGNALS:
    void timeout();

private:
    friend class FrameClock;

    QPointer<FrameClock> m_clock;
    int m_interval = 0;
    bool m_active = false;
    /// The grid frame of the next timeout.
    std::int64_t m_due = 0;
};

} // namespace wren
