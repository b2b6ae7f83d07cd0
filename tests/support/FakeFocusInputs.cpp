/*
 * Writes each report as one line in `calls`, with "none" for an empty optional. The front app and
 * the read problem are also stored for the getters, while a site is only logged.
 */
#include "support/FakeFocusInputs.h"

namespace wren::test {

void FakeFocusInputs::frontmostAppChanged(const std::optional<QString>& bundleID)
{
    calls += QStringLiteral("frontmost ") + bundleID.value_or(QStringLiteral("none"));
    frontmost = bundleID;
}

void FakeFocusInputs::browserSiteChanged(const std::optional<QString>& host)
{
    calls += QStringLiteral("site ") + host.value_or(QStringLiteral("none"));
}

void FakeFocusInputs::setSiteReadProblem(std::optional<SupportedBrowser> browser)
{
    calls += QStringLiteral("problem ") + (browser ? browser->name() : QStringLiteral("none"));
    problem = browser;
}

} // namespace wren::test
