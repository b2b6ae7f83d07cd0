#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace wren {

/// Sleep and screen-lock events of the login session. Lives on the main thread.
class SessionEventsSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// Whether the session's screen is locked now, as far as known; false where nothing is known.
    virtual bool isLocked() const = 0;

Q_SIGNALS:
    /// The system woke from sleep (never sent on going to sleep).
    void didWake();
    /// The screen was locked or unlocked.
    void lockedChanged(bool locked);
};

/// logind on the system bus from the first turn of the event loop; the null source when the system bus is not there.
std::unique_ptr<SessionEventsSource> makeSessionEventsSource();

/// Hears `PrepareForSleep(false)` and this session's `LockedHint` from logind on the bus at `busAddress` (the
/// system bus when empty); null when that bus does not connect.
std::unique_ptr<SessionEventsSource> makeLogindSessionEventsSource(const QString& busAddress = {});

/// Never locked, never wakes.
std::unique_ptr<SessionEventsSource> makeNullSessionEventsSource();

} // namespace wren
