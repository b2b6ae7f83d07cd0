#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace wren {

/// The keys of a desktop entry file ("[Desktop Entry]" and its other groups), and the quoting rules of its
/// Exec line. Values are kept as written and unescaped on reading.
class DesktopEntry
{
public:
    /// The group every desktop file has; `value` reads it unless told otherwise.
    static QString mainGroup() { return QStringLiteral("Desktop Entry"); }

    DesktopEntry() = default;

    /// Reads UTF-8 text. Comments, blank lines, keys before the first group and lines without "=" are skipped;
    /// the first value of a key repeated within a group counts.
    static DesktopEntry parse(const QByteArray& utf8);
    /// Reads a file; nothing when it cannot be opened.
    static std::optional<DesktopEntry> read(const QString& path);

    /// The value of `key` in `group` with the string escapes undone; nothing when the key is absent.
    std::optional<QString> value(const QString& key, const QString& group = mainGroup()) const;
    /// The keys of `group` as written ("Name", "Name[de]" …), in no particular order; empty for a missing group.
    QStringList keys(const QString& group = mainGroup()) const;
    /// The Exec key of the main group split into program and arguments, quoting undone and field codes
    /// dropped; nothing when the key is absent or its quotes are unbalanced.
    std::optional<QStringList> execArguments() const;

    /// A value written for a key: backslash, line feed, tab, carriage return and a leading space escaped.
    static QString escapeValue(const QString& text);
    /// Undoes the string escapes ("\s", "\n", "\t", "\r", "\\"); other backslashes stay as they are.
    static QString unescapeValue(QStringView raw);

    /// One Exec argument, always in double quotes so spaces and shell characters stay inside it: `"`, `` ` ``,
    /// `$` and `\` get a backslash and "%" becomes "%%" (else it would read as a field code). The result still
    /// needs `escapeValue` to become the key's value.
    static QString quoteExecArgument(const QString& argument);
    /// Splits an unescaped Exec value into arguments: undoes quoting, turns "%%" into "%" and drops field codes
    /// (an argument that was only a field code disappears). Nothing when a quote is left open.
    static std::optional<QStringList> splitExec(QStringView exec);

private:
    QHash<QString, QHash<QString, QString>> m_groups;
};

} // namespace wren
