#include "WrenCore/Focus/SiteBlocklist.h"

#include "WrenCore/TextRules.h"

#include <QUrl>

#include <algorithm>

namespace wren {

namespace {

constexpr qsizetype maximumHostLength = 253;
constexpr qsizetype maximumLabelLength = 63;

bool isAsciiLetter(QChar c)
{
    // ASCII ranges instead of QChar::isLetter, which would also accept letters such as "ü";
    // international names pass only in their "xn--" form.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isValidLabel(QStringView label)
{
    // The empty test has to come before front() and back(), which need at least one character.
    // Empty labels arise from a leading, trailing or doubled dot: "a..com" splits into "a", "" and
    // "com".
    if (label.isEmpty() || label.size() > maximumLabelLength)
        return false;
    if (label.front() == u'-' || label.back() == u'-')
        return false;
    for (QChar c : label) {
        if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != u'-')
            return false;
    }
    return true;
}

} // namespace

const QStringList& SiteBlocklist::social()
{
    static const QStringList domains{
        QStringLiteral("facebook.com"), QStringLiteral("instagram.com"), QStringLiteral("x.com"),
        QStringLiteral("twitter.com"),  QStringLiteral("tiktok.com"),    QStringLiteral("reddit.com"),
        QStringLiteral("snapchat.com"),
    };
    return domains;
}

const QStringList& SiteBlocklist::video()
{
    static const QStringList domains{
        QStringLiteral("youtube.com"),    QStringLiteral("netflix.com"),    QStringLiteral("twitch.tv"),
        QStringLiteral("disneyplus.com"), QStringLiteral("primevideo.com"), QStringLiteral("hulu.com"),
    };
    return domains;
}

const QStringList& SiteBlocklist::shopping()
{
    static const QStringList domains{
        QStringLiteral("amazon.com"),     QStringLiteral("ebay.com"),    QStringLiteral("etsy.com"),
        QStringLiteral("aliexpress.com"), QStringLiteral("temu.com"),    QStringLiteral("shein.com"),
        QStringLiteral("walmart.com"),    QStringLiteral("target.com"),  QStringLiteral("zalando.com"),
        QStringLiteral("asos.com"),       QStringLiteral("bestbuy.com"),
    };
    return domains;
}

const QStringList& SiteBlocklist::defaultDomains()
{
    // Plain concatenation drops no duplicates, so the three groups must not share a name.
    static const QStringList domains = social() + video() + shopping();
    return domains;
}

SiteBlocklist SiteBlocklist::defaultBlocklist()
{
    return SiteBlocklist{true, defaultDomains()};
}

bool SiteBlocklist::isBlocked(const std::optional<QString>& host) const
{
    if (!enabled || !host)
        return false;
    const QString h = host->toLower();
    if (h.isEmpty())
        return false;
    // Domains are stored lower-case already; a domain matches itself and anything below it, never a host that
    // merely ends in the same letters.
    for (const QString& domain : domains) {
        // With "x.com" listed, "m.x.com" has a dot at index 7 - 5 - 1 = 1 and matches, while
        // "netflix.com" has "i" at index 11 - 5 - 1 = 5 and does not. The size test comes first so
        // that the index cannot go negative.
        if (h == domain || (h.size() > domain.size() && h.endsWith(domain) && h[h.size() - domain.size() - 1] == u'.'))
            return true;
    }
    return false;
}

bool SiteBlocklist::add(const QString& entry)
{
    const std::optional<QString> host = normalise(entry);
    if (!host || domains.contains(*host))
        return false;
    domains.append(*host);
    return true;
}

void SiteBlocklist::addGroup(const QStringList& group)
{
    for (const QString& domain : group) {
        if (!domains.contains(domain))
            domains.append(domain);
    }
}

void SiteBlocklist::remove(const QString& domain)
{
    // Compares exactly and without normalising: pass the name as it is stored, since "X.com" would
    // remove nothing.
    domains.removeAll(domain);
}

void SiteBlocklist::resetToDefaults()
{
    // The list is an implicitly shared copy; later edits detach it and leave the static defaults
    // untouched.
    domains = defaultDomains();
}

std::optional<QString> SiteBlocklist::normalise(const QString& entry)
{
    QString text = TextRules::trimmedWhitespaceAndNewlines(entry).toLower();
    if (text.isEmpty())
        return std::nullopt;

    // Scheme, then path, query and fragment, then user information, then port: in this order, so an "@" or ":"
    // inside a path never counts.
    if (const qsizetype scheme = text.indexOf(QLatin1String("://")); scheme >= 0)
        text.remove(0, scheme + 3);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'/' || text.at(i) == u'?' || text.at(i) == u'#') {
            text.truncate(i);
            break;
        }
    }
    if (const qsizetype at = text.lastIndexOf(u'@'); at >= 0)
        text.remove(0, at + 1);
    if (const qsizetype colon = text.indexOf(u':'); colon >= 0)
        text.truncate(colon);
    if (text.startsWith(QLatin1String("www.")))
        text.remove(0, 4);

    // The labels are views into `text`, so `text` must not change while they are in use.
    const QList<QStringView> labels = QStringView(text).split(u'.');
    if (labels.size() < 2 || text.size() > maximumHostLength)
        return std::nullopt;
    for (QStringView label : labels) {
        if (!isValidLabel(label))
            return std::nullopt;
    }
    const QStringView last = labels.back();
    if (last.size() < 2 || std::none_of(last.begin(), last.end(), isAsciiLetter))
        return std::nullopt;
    return text;
}

std::optional<QString> SiteBlocklist::hostFromURL(const QString& text)
{
    const QUrl url(TextRules::trimmedWhitespaceAndNewlines(text), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return std::nullopt;
    // The encoded form is ASCII, so an international host can equal a listed name, which
    // `normalise` limits to ASCII too.
    const QString host = url.host(QUrl::FullyEncoded);
    if (host.isEmpty())
        return std::nullopt;
    return host.toLower();
}

} // namespace wren
