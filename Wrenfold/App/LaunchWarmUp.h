#pragma once

#include "WrenCore/Calendar.h"
#include "WrenCore/Instant.h"

#include <QThreadPool>

namespace wren {

/// Loads, on two threads of its own, the process-wide data the start page's first paint reads and the main thread
/// would otherwise load while the student waits: the locale's date-formatting data, the font list and the image
/// format plugins. It changes nothing anyone sees; whichever thread comes second finds the work done. Made as
/// early as the application object allows. The destructor waits for it.
class LaunchWarmUp final
{
public:
    /// Starts at once. `now` and `calendar` are the header's date and the user's calendar.
    LaunchWarmUp(Instant now, const Calendar& calendar);
    ~LaunchWarmUp();

    LaunchWarmUp(const LaunchWarmUp&) = delete;
    LaunchWarmUp& operator=(const LaunchWarmUp&) = delete;

    /// Blocks until the work is done.
    void wait();

private:
    QThreadPool m_threads;
};

} // namespace wren
