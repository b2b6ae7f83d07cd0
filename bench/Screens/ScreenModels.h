#pragma once

#include "Features/Focus/FocusContext.h"

#include <functional>
#include <memory>

namespace wren {
class AppPaths;
class Calendar;
} // namespace wren

namespace wren::bench {

/// The feature models a screen reads, wired as the app wires them over a temporary copy of the sample semester
/// (seed 1), with sound, notifications and the desktop's monitors null and the real clock. Made once per
/// process on first use, with the first deliveries of the database observations in.
class ScreenModels
{
public:
    static ScreenModels& shared();
    /// Writes a screen's own data into the empty data folder before the models open it.
    using Fill = std::function<void(const AppPaths& paths, const Calendar& calendar)>;
    /// Models over data of the caller's own, made anew; destroy them before the application object.
    static std::unique_ptr<ScreenModels> over(const Fill& fill);
    ~ScreenModels();

    const FocusContext& focusContext() const;

private:
    explicit ScreenModels(const Fill& fill);

    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace wren::bench
