#pragma once

#include <QObject>

#include <functional>

namespace wren {

/// Runs delayed actions on the main thread. Injected so tests can advance time by hand.
class Scheduler
{
public:
    virtual ~Scheduler() = default;
    /// Runs `action` once after `milliseconds`, unless `context` is deleted first.
    virtual void after(qint64 milliseconds, QObject* context, std::function<void()> action) = 0;
};

/// The app's scheduler: Qt single-shot timers on the calling thread's event loop.
class QtScheduler final : public Scheduler
{
public:
    void after(qint64 milliseconds, QObject* context, std::function<void()> action) override;
};

} // namespace wren
