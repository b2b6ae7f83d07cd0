/*
 * Maps each browser case to its fixed identifiers, display name and script text, and finds the
 * case again from an identifier. The raw value is the central form: the script addresses the
 * browser by it and `toString` returns it, whereas the Linux ids serve recognition only. A new
 * case needs an entry in each switch here and in `allCases`, which the lookups walk.
 */
#include "WrenCore/Focus/SupportedBrowser.h"

namespace wren {

QString SupportedBrowser::rawValue() const
{
    switch (m_case) {
    case Safari:
        return QStringLiteral("com.apple.Safari");
    case Chrome:
        return QStringLiteral("com.google.Chrome");
    case Arc:
        return QStringLiteral("company.thebrowser.Browser");
    case Brave:
        return QStringLiteral("com.brave.Browser");
    case Edge:
        return QStringLiteral("com.microsoft.edgemac");
    case Vivaldi:
        return QStringLiteral("com.vivaldi.Vivaldi");
    }
    // Reached only if `m_case` holds none of the listed values. Leaving out a default label lets
    // the compiler warn about a case that was forgotten.
    return {};
}

QStringList SupportedBrowser::linuxIDs() const
{
    // Debian packages first, then the Flatpak ids.
    switch (m_case) {
    case Safari:
        return {QStringLiteral("firefox-esr"), QStringLiteral("firefox"), QStringLiteral("org.mozilla.firefox")};
    case Chrome:
        // The Flatpak id equals the raw value here, as for Brave and Vivaldi; Edge's differs from
        // its raw value.
        return {QStringLiteral("google-chrome"), QStringLiteral("com.google.Chrome")};
    case Arc:
        return {QStringLiteral("chromium"), QStringLiteral("chromium-browser"),
                QStringLiteral("org.chromium.Chromium")};
    case Brave:
        return {QStringLiteral("brave-browser"), QStringLiteral("com.brave.Browser")};
    case Edge:
        return {QStringLiteral("microsoft-edge"), QStringLiteral("com.microsoft.Edge")};
    case Vivaldi:
        return {QStringLiteral("vivaldi-stable"), QStringLiteral("com.vivaldi.Vivaldi")};
    }
    return {};
}

QString SupportedBrowser::name() const
{
    // Firefox and Chromium take the places of the two browsers that do not run on Linux.
    switch (m_case) {
    case Safari:
        return QStringLiteral("Firefox");
    case Chrome:
        return QStringLiteral("Google Chrome");
    case Arc:
        return QStringLiteral("Chromium");
    case Brave:
        return QStringLiteral("Brave");
    case Edge:
        return QStringLiteral("Microsoft Edge");
    case Vivaldi:
        return QStringLiteral("Vivaldi");
    }
    return {};
}

QString SupportedBrowser::script() const
{
    // Safari's scripting calls the front tab "current tab", the others "active tab". For Chrome
    // the result reads: tell application id "com.google.Chrome" to return URL of active tab of
    // front window.
    const QString tab = m_case == Safari ? QStringLiteral("current") : QStringLiteral("active");
    return QStringLiteral("tell application id \"") + rawValue() + QStringLiteral("\" to return URL of ") + tab +
           QStringLiteral(" tab of front window");
}

std::optional<SupportedBrowser> SupportedBrowser::fromBundleID(const std::optional<QString>& bundleID)
{
    if (!bundleID)
        return std::nullopt;
    for (SupportedBrowser browser : allCases()) {
        // No id is listed under two browsers, so the order of the cases does not affect the
        // answer. "firefox-esr" gives the Safari case, whose raw value stays "com.apple.Safari".
        // The comparison is case-sensitive.
        if (browser.rawValue() == *bundleID || browser.linuxIDs().contains(*bundleID))
            return browser;
    }
    return std::nullopt;
}

SupportedBrowserProblem SupportedBrowser::problem(const QString& errorText)
{
    // Any one of the three texts, anywhere in the output, is enough; the two phrases match in any
    // letter case. Everything else, empty output included, counts as nothing to read.
    if (errorText.contains(QLatin1String("-1743")) ||
        errorText.contains(QLatin1String("not authorized"), Qt::CaseInsensitive) ||
        errorText.contains(QLatin1String("not allowed assistive"), Qt::CaseInsensitive))
        return SupportedBrowserProblem::NeedsPermission;
    return SupportedBrowserProblem::NothingToRead;
}

QString toString(SupportedBrowser browser)
{
    return browser.rawValue();
}

template <> std::optional<SupportedBrowser> fromString<SupportedBrowser>(QStringView raw)
{
    return fromStringAmong<SupportedBrowser>(raw, SupportedBrowser::allCases());
}

} // namespace wren
