#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace wren {

/// Websites that count as leaving the allowed apps while a supported browser shows them during a session.
/// `domains` holds bare lower-case host names; a domain also blocks its subdomains.
struct SiteBlocklist
{
    static const QStringList& social();
    static const QStringList& video();
    static const QStringList& shopping();
    /// Social, then video, then shopping: 24 domains.
    static const QStringList& defaultDomains();
    /// Blocking on, with the default domains.
    static SiteBlocklist defaultBlocklist();

    /// False while blocking is off and for an absent or empty host; otherwise whether the host (lower-cased) is a
    /// listed domain or a subdomain of one.
    bool isBlocked(const std::optional<QString>& host) const;
    /// Adds what `normalise` makes of a typed entry; false when it is no website or already listed.
    bool add(const QString& entry);
    /// Appends each domain of `group` not yet listed, as it is.
    void addGroup(const QStringList& group);
    /// Removes every entry equal to `domain`.
    void remove(const QString& domain);
    /// The default domains again; `enabled` stays as it is.
    void resetToDefaults();

    /// The bare host name a typed or pasted entry stands for ("https://www.Example.com/x" gives "example.com"),
    /// or nothing when it is no plain DNS name.
    static std::optional<QString> normalise(const QString& entry);
    /// The lower-cased host of an absolute address, international names in their ASCII form; nothing when the
    /// text has no scheme, does not parse or has no host.
    static std::optional<QString> hostFromURL(const QString& text);

    bool operator==(const SiteBlocklist&) const = default;

    bool enabled = true;
    QStringList domains;
};

} // namespace wren
