#pragma once

#include "WrenCore/Focus/FocusInputs.h"

#include <QStringList>

#include <utility>

namespace wren::test {

/// Records what the monitors tell the session controller ("frontmost firefox", "frontmost none", "site
/// example.com", "site none", "wake", "unavailable", "problem Google Chrome", "problem none") and answers their
/// questions from plain fields. Like the controller, it remembers the reported front app.
class FakeFocusInputs final : public FocusInputs
{
public:
    void frontmostAppChanged(const std::optional<QString>& bundleID) override;
    void browserSiteChanged(const std::optional<QString>& host) override;
    void systemDidWake() override { calls += QStringLiteral("wake"); }
    void frontmostAppUnavailable() override { calls += QStringLiteral("unavailable"); }

    const SiteBlocklist& siteBlocklist() const override { return blocklist; }
    bool isRunning() const override { return running; }
    const std::optional<QString>& frontmostBundleID() const override { return frontmost; }
    std::optional<SupportedBrowser> siteReadProblem() const override { return problem; }
    void setSiteReadProblem(std::optional<SupportedBrowser> browser) override;

    QStringList takeCalls() { return std::exchange(calls, {}); }

    SiteBlocklist blocklist = SiteBlocklist::defaultBlocklist();
    bool running = true;
    std::optional<QString> frontmost;
    std::optional<SupportedBrowser> problem;
    QStringList calls;
};

} // namespace wren::test
