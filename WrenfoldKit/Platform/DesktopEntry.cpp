/*
 * Parses desktop entry text into groups of keys with raw values and decodes those only when asked.
 * Reading an Exec line takes two layers in a fixed order: value undoes the string escapes, then
 * splitExec undoes the quoting. Writing goes the other way: quoteExecArgument for each argument
 * first, then escapeValue over the joined line.
 */
#include "Platform/DesktopEntry.h"

#include <QFile>

namespace wren {

namespace {

bool isExecSeparator(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool isQuotedEscapable(QChar c)
{
    return c == u'"' || c == u'`' || c == u'$' || c == u'\\';
}

// Trims the front only; blanks at the end of a value belong to it.
QStringView trimmedStart(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && (text[start] == u' ' || text[start] == u'\t'))
        ++start;
    return text.mid(start);
}

} // namespace

DesktopEntry DesktopEntry::parse(const QByteArray& utf8)
{
    DesktopEntry entry;
    const QString text = QString::fromUtf8(utf8);
    QHash<QString, QString>* group = nullptr;
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        line = trimmedStart(line);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            const QStringView header = line.trimmed();
            // A repeated header continues its earlier group. A malformed one, "[]" included,
            // clears the pointer, so the lines below it are dropped instead of landing in the
            // group before.
            if (header.endsWith(u']') && header.size() > 2)
                group = &entry.m_groups[header.mid(1, header.size() - 2).toString()];
            else
                group = nullptr;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Drops lines before the first header, lines without "=" and lines that start with it.
        if (!group || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed().toString();
        // The first of two equal keys in a group wins.
        if (key.isEmpty() || group->contains(key))
            continue;
        // Only the first "=" splits the line: "Exec=env A=1 run" keeps "env A=1 run" as its value.
        group->insert(key, trimmedStart(line.mid(equals + 1)).toString());
    }
    return entry;
}

std::optional<DesktopEntry> DesktopEntry::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // An empty file still gives an entry, one without groups; only a failed open gives nullopt.
    return parse(file.readAll());
}

std::optional<QString> DesktopEntry::value(const QString& key, const QString& group) const
{
    const auto groupIt = m_groups.constFind(group);
    if (groupIt == m_groups.constEnd())
        return std::nullopt;
    const auto it = groupIt->constFind(key);
    if (it == groupIt->constEnd())
        return std::nullopt;
    return unescapeValue(*it);
}

QStringList DesktopEntry::keys(const QString& group) const
{
    const auto groupIt = m_groups.constFind(group);
    // The keys come from a hash, so their order is not that of the file.
    return groupIt == m_groups.constEnd() ? QStringList() : QStringList(groupIt->keys());
}

std::optional<QStringList> DesktopEntry::execArguments() const
{
    const std::optional<QString> exec = value(QStringLiteral("Exec"));
    if (!exec)
        return std::nullopt;
    return splitExec(*exec);
}

// Keeps the value on one line and lets unescapeValue restore the same text. Backslashes are
// doubled so that none of them starts an escape by accident.
QString DesktopEntry::escapeValue(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\')
            escaped += QStringLiteral("\\\\");
        else if (c == u'\n')
            escaped += QStringLiteral("\\n");
        else if (c == u'\t')
            escaped += QStringLiteral("\\t");
        else if (c == u'\r')
            escaped += QStringLiteral("\\r");
        else if (c == u' ' && i == 0)
            escaped += QStringLiteral("\\s"); // a leading space would be read as the space after "="
        else
            escaped += c;
    }
    return escaped;
}

QString DesktopEntry::unescapeValue(QStringView raw)
{
    QString text;
    text.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        // A backslash at the very end has nothing to escape and stays as text.
        if (c != u'\\' || i + 1 == raw.size()) {
            text += c;
            continue;
        }
        const QChar next = raw[i + 1];
        if (next == u's')
            text += u' ';
        else if (next == u'n')
            text += u'\n';
        else if (next == u't')
            text += u'\t';
        else if (next == u'r')
            text += u'\r';
        else if (next == u'\\')
            text += u'\\';
        else {
            // Not a string escape (a list's "\;", say): left for whoever reads the value.
            text += c;
            text += next;
        }
        // Steps over the character just used, so the second of two backslashes cannot start
        // another escape: two backslashes and an "n" give one backslash and "n", not a newline.
        ++i;
    }
    return text;
}

// Quotes every argument, so blanks and empty arguments survive splitExec. For example 5% $x
// becomes "5%% \$x" with the quotes, and splits back into 5% $x.
QString DesktopEntry::quoteExecArgument(const QString& argument)
{
    QString quoted;
    quoted.reserve(argument.size() + 4);
    quoted += u'"';
    for (QChar c : argument) {
        if (isQuotedEscapable(c))
            quoted += u'\\';
        if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    quoted += u'"';
    return quoted;
}

std::optional<QStringList> DesktopEntry::splitExec(QStringView exec)
{
    QStringList arguments;
    QString current;
    bool started = false; // also true for an empty quoted argument, which stays
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        // Comes before the quote handling, so percent codes mean the same inside and outside
        // quotes.
        if (c == u'%') {
            const QChar next = i + 1 < exec.size() ? exec[i + 1] : QChar();
            if (next == u'%') {
                current += u'%';
                started = true;
                ++i;
            } else if (next.isLetter()) {
                // Leaves started alone, so a code standing by itself adds no argument: "edit %U"
                // gives just "edit", while "--file=%f" gives "--file=".
                ++i; // a field code: we never pass files or URLs
            } else {
                current += c;
                started = true;
            }
            continue;
        }
        if (quoted) {
            // The closing quote does not end the argument; only a separator or the end of the line
            // does, so a"b c"d is the single argument ab cd.
            if (c == u'"')
                quoted = false;
            else if (c == u'\\' && i + 1 < exec.size() && isQuotedEscapable(exec[i + 1]))
                current += exec[++i];
            else
                current += c;
            continue;
        }
        if (isExecSeparator(c)) {
            if (started)
                arguments += current;
            current.clear();
            started = false;
        } else if (c == u'"') {
            quoted = true;
            started = true;
        } else {
            current += c;
            started = true;
        }
    }
    // An unclosed quote rejects the whole line instead of returning the arguments found so far.
    if (quoted)
        return std::nullopt;
    if (started)
        arguments += current;
    return arguments;
}

} // namespace wren
