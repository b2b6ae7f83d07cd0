/*
 * Pins the fixed data of SupportedBrowser and the text it reads and produces: identifiers, names,
 * scripts and the reading of error messages. One table of expected rows drives the data test and
 * both lookup tests, so a changed identifier is edited here once. The script and error tests carry
 * their own expectations.
 */
#include "support/WrenTest.h"

#include "WrenCore/Focus/SupportedBrowser.h"

namespace wren {

// GoogleTest finds this by argument-dependent lookup in the namespace of SupportedBrowser. Inside
// the unnamed namespace below it would not be found.
static void PrintTo(SupportedBrowser browser, std::ostream* os)
{
    *os << browser.rawValue().toStdString();
}

namespace {

struct BrowserRow
{
    SupportedBrowser browser;
    const char* rawValue;
    const char* name;
    QStringList linuxIDs;
};

// Rows must keep the order of allCases(), because the first test compares the two by index. The
// raw value and the name are independent: com.apple.Safari goes with Firefox here.
const BrowserRow browserRows[] = {
    {SupportedBrowser::Safari, "com.apple.Safari", "Firefox", {"firefox-esr", "firefox", "org.mozilla.firefox"}},
    {SupportedBrowser::Chrome, "com.google.Chrome", "Google Chrome", {"google-chrome", "com.google.Chrome"}},
    {SupportedBrowser::Arc,
     "company.thebrowser.Browser",
     "Chromium",
     {"chromium", "chromium-browser", "org.chromium.Chromium"}},
    {SupportedBrowser::Brave, "com.brave.Browser", "Brave", {"brave-browser", "com.brave.Browser"}},
    {SupportedBrowser::Edge, "com.microsoft.edgemac", "Microsoft Edge", {"microsoft-edge", "com.microsoft.Edge"}},
    {SupportedBrowser::Vivaldi, "com.vivaldi.Vivaldi", "Vivaldi", {"vivaldi-stable", "com.vivaldi.Vivaldi"}},
};

TEST(SupportedBrowserTest, CasesInOrderWithTheirData)
{
    const auto all = SupportedBrowser::allCases();
    // A fatal check, since the loop below would otherwise index past the table if a case were
    // added without a row.
    ASSERT_EQ(all.size(), std::size(browserRows));
    for (size_t i = 0; i < all.size(); ++i) {
        const BrowserRow& row = browserRows[i];
        SCOPED_TRACE(row.rawValue);
        EXPECT_EQ(all[i], row.browser);
        EXPECT_EQ(row.browser.rawValue(), row.rawValue);
        EXPECT_EQ(toString(row.browser), row.rawValue);
        EXPECT_EQ(row.browser.name(), row.name);
        EXPECT_EQ(row.browser.linuxIDs(), row.linuxIDs);
    }
}

TEST(SupportedBrowserTest, Scripts)
{
    EXPECT_EQ(SupportedBrowser(SupportedBrowser::Safari).script(),
              "tell application id \"com.apple.Safari\" to return URL of current tab of front window");
    // The fixed text takes 67 characters and the raw value 16, together 83. The other browsers say
    // "active" instead of "current", one letter less, hence the 66 further down.
    EXPECT_EQ(SupportedBrowser(SupportedBrowser::Safari).script().size(), 83);
    EXPECT_EQ(SupportedBrowser(SupportedBrowser::Edge).script(),
              "tell application id \"com.microsoft.edgemac\" to return URL of active tab of front window");
    for (SupportedBrowser browser : SupportedBrowser::allCases()) {
        if (browser == SupportedBrowser::Safari)
            continue;
        SCOPED_TRACE(browser.rawValue().toStdString());
        EXPECT_TRUE(browser.script().contains(QLatin1String(" active tab ")));
        EXPECT_EQ(browser.script().size(), 66 + browser.rawValue().size());
    }
}

TEST(SupportedBrowserTest, FromBundleIDKnowsRawValuesAndLinuxIDs)
{
    for (const BrowserRow& row : browserRows) {
        // An id such as com.google.Chrome is both a raw value and a Linux id, so it is simply
        // looked up twice.
        for (const QString& id : row.linuxIDs + QStringList{row.rawValue}) {
            SCOPED_TRACE(id.toStdString());
            EXPECT_EQ(SupportedBrowser::fromBundleID(id), row.browser);
        }
    }
    // Matching is exact: a different case, a display name or a .desktop suffix finds nothing.
    for (const QString id : {"com.apple.safari", "Firefox", "firefox.desktop", "org.gnome.Evince", ""}) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_EQ(SupportedBrowser::fromBundleID(id), std::nullopt);
    }
    EXPECT_EQ(SupportedBrowser::fromBundleID(std::nullopt), std::nullopt);
}

TEST(SupportedBrowserTest, FromStringTakesRawValuesOnly)
{
    for (const BrowserRow& row : browserRows)
        EXPECT_EQ(fromString<SupportedBrowser>(QString::fromLatin1(row.rawValue)), row.browser);
    // fromBundleID accepts this Linux id, but fromString must not.
    EXPECT_EQ(fromString<SupportedBrowser>(u"firefox"), std::nullopt);
    EXPECT_EQ(fromString<SupportedBrowser>(u"com.apple.safari"), std::nullopt);
}

TEST(SupportedBrowserTest, ProblemFromErrorText)
{
    using P = SupportedBrowserProblem;
    // The rows show a search inside the text: -17430 matches because it contains -1743, while a
    // space after the minus sign breaks the match. Letter case is ignored but spacing is not, so a
    // double space in "not  authorized" fails. A permission phrase on a later line still counts,
    // and text without a known sign falls back to NothingToRead.
    const std::pair<QString, P> rows[] = {
        {"execution error: Not authorised to send Apple events. (-1743)", P::NeedsPermission},
        {"-1743", P::NeedsPermission},
        {"NOT AUTHORIZED: accessibility is off", P::NeedsPermission},
        {"Application isn't running. (-600)\nnot authorized", P::NeedsPermission},
        {"osascript is Not Allowed Assistive access.", P::NeedsPermission},
        {"-1728: Can't get window 1", P::NothingToRead},
        {"-17430", P::NeedsPermission},
        {"- 1743", P::NothingToRead},
        {"not  authorized", P::NothingToRead},
        {"", P::NothingToRead},
    };
    for (const auto& [text, problem] : rows) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(SupportedBrowser::problem(text), problem);
    }
}

} // namespace
} // namespace wren
