#pragma once

#include <QtGlobal>

#include <array>

namespace wren::SessionDuration {

inline constexpr int minimumMinutes = 5;
inline constexpr int maximumMinutes = 180;
inline constexpr int stepMinutes = 5;
inline constexpr int defaultMinutes = 25;

/// Every length a session may have, shortest first: 5, 10, ... 180.
inline constexpr std::array<int, (maximumMinutes - minimumMinutes) / stepMinutes + 1> allMinutes = [] {
    std::array<int, (maximumMinutes - minimumMinutes) / stepMinutes + 1> minutes{};
    for (size_t i = 0; i < minutes.size(); ++i)
        minutes[i] = minimumMinutes + static_cast<int>(i) * stepMinutes;
    return minutes;
}();

/// True for 5 to 180 minutes in steps of 5. Takes 64 bits so a stored count is judged whole, never truncated.
constexpr bool isValid(qint64 minutes)
{
    return minutes >= minimumMinutes && minutes <= maximumMinutes && minutes % stepMinutes == 0;
}

} // namespace wren::SessionDuration
