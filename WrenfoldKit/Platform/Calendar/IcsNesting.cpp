#include "Platform/Calendar/IcsNesting.h"

#include <QByteArray>

#include <vector>

namespace wren::IcsNesting {

namespace {

/// A logical line's property name (before ';' or ':') and value (after the first ':'), carriage returns
/// dropped. `lenient` also drops leading blanks, so that more lines count as BEGIN, never fewer.
struct IcsContentLine
{
    QByteArray name;
    QByteArray value;
};

IcsContentLine splitIcsContentLine(QByteArrayView line, bool lenient)
{
    QByteArray text = line.toByteArray();
    text.replace('\r', QByteArray());
    if (lenient) {
        qsizetype start = 0;
        while (start < text.size() && (text[start] == ' ' || text[start] == '\t'))
            ++start;
        text.remove(0, start);
    }
    qsizetype nameEnd = 0;
    while (nameEnd < text.size() && text[nameEnd] != ';' && text[nameEnd] != ':')
        ++nameEnd;
    const qsizetype colon = text.indexOf(':');
    return IcsContentLine{text.first(nameEnd), colon < 0 ? QByteArray() : text.sliced(colon + 1).trimmed()};
}

/// Most lines name neither BEGIN nor END; they are passed over without copying.
bool mayOpenOrCloseComponent(QByteArrayView line)
{
    for (const char c : line) {
        if (c == ' ' || c == '\t' || c == '\r')
            continue;
        return c == 'B' || c == 'b' || c == 'E' || c == 'e';
    }
    return false;
}

} // namespace

bool withinLimit(QByteArrayView text)
{
    std::vector<QByteArray> open;

    const auto finishLine = [&open](QByteArrayView line) -> bool {
        if (!mayOpenOrCloseComponent(line))
            return true;
        const IcsContentLine lenient = splitIcsContentLine(line, true);
        if (lenient.name.compare("BEGIN", Qt::CaseInsensitive) == 0) {
            open.push_back(lenient.value.toUpper());
            return int(open.size()) <= maximumDepth;
        }
        const IcsContentLine strict = splitIcsContentLine(line, false);
        if (strict.name.compare("END", Qt::CaseInsensitive) == 0 && !open.empty() &&
            strict.value.toUpper() == open.back())
            open.pop_back();
        return true;
    };

    // The logical line so far: a view of one physical line, or a copy once a folded line was joined to it.
    QByteArrayView current;
    QByteArray folded;
    bool isFolded = false;
    bool haveLine = false;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        const QByteArrayView physical = text.sliced(start, end - start);
        start = end + 1;
        // A line that begins with a blank continues the one before it (RFC 5545 folding).
        if (haveLine && !physical.isEmpty() && (physical.front() == ' ' || physical.front() == '\t')) {
            if (!isFolded) {
                folded = current.toByteArray();
                isFolded = true;
            }
            if (folded.endsWith('\r'))
                folded.chop(1);
            folded.append(physical.sliced(1));
            continue;
        }
        if (haveLine && !finishLine(isFolded ? QByteArrayView(folded) : current))
            return false;
        current = physical;
        isFolded = false;
        haveLine = true;
    }
    return !haveLine || finishLine(isFolded ? QByteArrayView(folded) : current);
}

} // namespace wren::IcsNesting
