#include "support/WrenTest.h"

#include "WrenCore/Focus/SiteBlocklist.h"

#include <QSet>

namespace wren {
namespace {

// Builds a host name from runs of "a" joined by dots: {63, 3} gives 63 letters, a dot and "aaa",
// 67 characters in all.
QString labels(std::initializer_list<int> lengths)
{
    QStringList parts;
    for (int length : lengths)
        parts.append(QString(length, u'a'));
    return parts.join(u'.');
}

TEST(SiteBlocklistTest, NormaliseAccepts)
{
    const std::pair<QString, QString> rows[] = {
        {" HTTPS://user:pw@WWW.Example.com:8080/p?q#f ", "example.com"},
        {"\n\texample.com\r\n", "example.com"},
        {"www.www.example.com", "www.example.com"},
        {"wwwexample.com", "wwwexample.com"},
        {"m.youtube.com", "m.youtube.com"},
        {"example.com#user@evil.com", "example.com"},
        {"x-1.co", "x-1.co"},
        {"example.c0", "example.c0"},
        {labels({63, 3}), labels({63, 3})},
    };
    for (const auto& [entry, host] : rows) {
        SCOPED_TRACE(entry.toStdString());
        EXPECT_EQ(SiteBlocklist::normalise(entry), host);
    }
}

TEST(SiteBlocklistTest, NormaliseRejects)
{
    const QString rows[] = {
        "",          "   ",         "localhost",    "a..com",       "example.com.",  ".example.com",
        "example.c", "example.123", "ex_ample.com", "bücher.de",    "-a.com",        "a-.com",
        "https://",  "www.com",     "user@",        "exa mple.com", labels({64, 3}),
    };
    for (const QString& entry : rows) {
        SCOPED_TRACE(entry.toStdString());
        EXPECT_EQ(SiteBlocklist::normalise(entry), std::nullopt);
    }
}

TEST(SiteBlocklistTest, NormaliseLimitsTheWholeName)
{
    // 63 + 63 + 63 + 61 letters plus three dots make 253, the longest name accepted; one more
    // letter is refused although each label is still within 63.
    const QString longest = labels({63, 63, 63, 61});
    ASSERT_EQ(longest.size(), 253);
    EXPECT_EQ(SiteBlocklist::normalise(longest), longest);
    const QString tooLong = labels({63, 63, 63, 62});
    ASSERT_EQ(tooLong.size(), 254);
    EXPECT_EQ(SiteBlocklist::normalise(tooLong), std::nullopt);
    // The limit applies after the scheme and "www." are gone.
    EXPECT_EQ(SiteBlocklist::normalise("https://www." + longest + "/path"), longest);
}

TEST(SiteBlocklistTest, DefaultsAreDistinctBareHosts)
{
    EXPECT_EQ(SiteBlocklist::social().size(), 7);
    EXPECT_EQ(SiteBlocklist::video().size(), 6);
    EXPECT_EQ(SiteBlocklist::shopping().size(), 11);
    const QStringList& all = SiteBlocklist::defaultDomains();
    EXPECT_EQ(all, SiteBlocklist::social() + SiteBlocklist::video() + SiteBlocklist::shopping());
    // 7 + 6 + 11 = 24, so a set of that size proves that no host is listed twice, even across
    // groups.
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 24);
    // Each default must already be its own normal form, since neither addGroup nor isBlocked
    // tidies a stored domain.
    for (const QString& domain : all)
        EXPECT_EQ(SiteBlocklist::normalise(domain), domain);

    const SiteBlocklist blocklist = SiteBlocklist::defaultBlocklist();
    EXPECT_TRUE(blocklist.enabled);
    EXPECT_EQ(blocklist.domains, all);
}

TEST(SiteBlocklistTest, IsBlockedMatchesTheDomainAndItsSubdomains)
{
    const SiteBlocklist blocklist{true, {"youtube.com"}};
    // A subdomain matches only at a dot: "notyoutube.com" ends with the same text but has no dot
    // before it. A missing host is not blocked.
    const std::pair<std::optional<QString>, bool> rows[] = {
        {QStringLiteral("youtube.com"), true},
        {QStringLiteral("m.youtube.com"), true},
        {QStringLiteral("YOUTUBE.COM"), true},
        {QStringLiteral("a.b.youtube.com"), true},
        {QStringLiteral("notyoutube.com"), false},
        {QStringLiteral("youtube.com.evil.org"), false},
        {QStringLiteral("outube.com"), false},
        {QString(), false},
        {std::nullopt, false},
    };
    for (const auto& [host, blocked] : rows) {
        SCOPED_TRACE(host.value_or(QStringLiteral("<absent>")).toStdString());
        EXPECT_EQ(blocklist.isBlocked(host), blocked);
    }

    const SiteBlocklist off{false, {"youtube.com"}};
    EXPECT_FALSE(off.isBlocked(QStringLiteral("youtube.com")));
    // Domains are taken as stored.
    const SiteBlocklist upper{true, {"YouTube.com"}};
    // Case is ignored on the host's side only, so a domain stored with capitals does not match its
    // own site.
    EXPECT_FALSE(upper.isBlocked(QStringLiteral("youtube.com")));
}

TEST(SiteBlocklistTest, AddNormalisesAndSkipsDuplicates)
{
    SiteBlocklist blocklist{true, {}};
    EXPECT_TRUE(blocklist.add(QStringLiteral("https://www.Reddit.com/r/all")));
    // Reduces to the host already stored, so nothing is appended; false covers both a duplicate
    // and an unusable entry.
    EXPECT_FALSE(blocklist.add(QStringLiteral("reddit.com")));
    EXPECT_FALSE(blocklist.add(QStringLiteral("not a site")));
    EXPECT_EQ(blocklist.domains, QStringList({"reddit.com"}));
}

TEST(SiteBlocklistTest, AddGroupAppendsAsGivenOnce)
{
    SiteBlocklist blocklist{true, {"x.com"}};
    blocklist.addGroup(SiteBlocklist::social());
    const QStringList once = blocklist.domains;
    // Seven and not eight, because "x.com" is itself in the social group; the entry already
    // present keeps its place at the front.
    EXPECT_EQ(once.size(), 7);
    EXPECT_EQ(once.front(), "x.com");
    blocklist.addGroup(SiteBlocklist::social());
    EXPECT_EQ(blocklist.domains, once);

    blocklist.addGroup({"WWW.Example.COM"});
    EXPECT_EQ(blocklist.domains.back(), "WWW.Example.COM");
}

TEST(SiteBlocklistTest, RemoveAndReset)
{
    // The repeated "a.com" shows that remove drops every copy, and the false flag shows that a
    // reset replaces the domains without switching blocking back on.
    SiteBlocklist blocklist{false, {"a.com", "b.com", "a.com"}};
    blocklist.remove(QStringLiteral("a.com"));
    EXPECT_EQ(blocklist.domains, QStringList({"b.com"}));
    blocklist.resetToDefaults();
    EXPECT_EQ(blocklist, (SiteBlocklist{false, SiteBlocklist::defaultDomains()}));
}

TEST(SiteBlocklistTest, HostFromURL)
{
    const std::pair<QString, std::optional<QString>> rows[] = {
        {"https://www.YouTube.com/watch?v=1\n", QStringLiteral("www.youtube.com")},
        {"  http://user:pw@Example.COM:8443/p#f", QStringLiteral("example.com")},
        {"https://bücher.de/", QStringLiteral("xn--bcher-kva.de")},
        {"youtube.com", std::nullopt},
        {"//youtube.com/x", std::nullopt},
        {"file:///tmp/page.html", std::nullopt},
        {"about:blank", std::nullopt},
        {"https://exa mple.com/", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, host] : rows) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(SiteBlocklist::hostFromURL(text), host);
    }
}

} // namespace
} // namespace wren
