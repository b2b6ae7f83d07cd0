#pragma once

#include "WrenCore/EnumText.h"
#include "WrenCore/Focus/SupportedBrowserProblem.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

namespace wren {

/// A browser whose current address the site monitor can read. Raw values are the bundle ids of the platform the
/// design comes from; they stay the stored and scripted form. On Linux a browser is recognised by its desktop
/// entry ids as well (`fromBundleID`).
///
/// A class around an enumeration so cases read `SupportedBrowser::Chrome` and still carry their data.
class SupportedBrowser
{
public:
    enum Case { Safari, Chrome, Arc, Brave, Edge, Vivaldi };

    constexpr SupportedBrowser(Case value) : m_case(value) {}
    constexpr operator Case() const { return m_case; }

    /// Every browser, in declaration order.
    static constexpr std::array<SupportedBrowser, 6> allCases() { return {Safari, Chrome, Arc, Brave, Edge, Vivaldi}; }

    /// The browser whose raw value or one of whose Linux ids equals `bundleID` exactly; none for an absent id.
    static std::optional<SupportedBrowser> fromBundleID(const std::optional<QString>& bundleID);
    /// Classifies the error output of a failed read.
    static SupportedBrowserProblem problem(const QString& errorText);

    QString rawValue() const;
    /// Desktop entry ids (and the usual `WM_CLASS` instance) under which this browser runs on Linux.
    QStringList linuxIDs() const;
    /// The display name on Linux ("Firefox" and "Chromium" stand for the first and third cases).
    QString name() const;
    /// The script that asks the browser for the address of its front tab.
    QString script() const;

private:
    Case m_case;
};

/// The raw value.
QString toString(SupportedBrowser browser);
/// Matches the raw value only; Linux ids go through `SupportedBrowser::fromBundleID`.
template <> std::optional<SupportedBrowser> fromString<SupportedBrowser>(QStringView raw);

} // namespace wren
