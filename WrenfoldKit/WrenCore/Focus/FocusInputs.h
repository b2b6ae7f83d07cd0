#pragma once

#include "WrenCore/Focus/SiteBlocklist.h"
#include "WrenCore/Focus/SupportedBrowser.h"

#include <QString>

#include <optional>

namespace wren {

/// What the frontmost-app and browser-site monitors tell the session controller, and the little they read back.
/// All members are called on the main thread.
class FocusInputs
{
public:
    virtual ~FocusInputs() = default;

    /// The app now in front, by desktop entry id; absent when the platform can tell but the app has no id.
    virtual void frontmostAppChanged(const std::optional<QString>& bundleID) = 0;
    /// The lower-cased host shown in the front supported browser; absent for none (not a browser, blocking off,
    /// no running session, or the address could not be read).
    virtual void browserSiteChanged(const std::optional<QString>& host) = 0;
    /// The system woke from sleep.
    virtual void systemDidWake() = 0;
    /// This desktop cannot tell which app is in front (Wayland, no EWMH). Until the next `frontmostAppChanged`
    /// the away rule is off, so a session never dies because the platform is blind.
    virtual void frontmostAppUnavailable() = 0;

    virtual const SiteBlocklist& siteBlocklist() const = 0;
    virtual bool isRunning() const = 0;
    virtual const std::optional<QString>& frontmostBundleID() const = 0;

    /// The browser whose address could not be read for lack of permission; the site monitor sets it on such a
    /// failure and clears it after a successful read.
    virtual std::optional<SupportedBrowser> siteReadProblem() const = 0;
    virtual void setSiteReadProblem(std::optional<SupportedBrowser> browser) = 0;

protected:
    FocusInputs() = default;
    FocusInputs(const FocusInputs&) = default;
    FocusInputs& operator=(const FocusInputs&) = default;
};

} // namespace wren
