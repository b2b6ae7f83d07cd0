#include "Features/Shared/TextBoundaries.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace wren::TextBoundaries {

namespace {

/// Every place the text may be cut into pieces of `boundary`'s kind, from 0 to its length, each once and rising.
std::vector<int> cutsOf(const QString& text, QAccessible::TextBoundaryType boundary)
{
    const int length = int(text.size());
    std::vector<int> cuts{0};
    const auto addCut = [&](int at) {
        if (at > cuts.back() && at <= length)
            cuts.push_back(at);
    };
    switch (boundary) {
    case QAccessible::CharBoundary:
    case QAccessible::WordBoundary:
    case QAccessible::SentenceBoundary: {
        const auto kind = boundary == QAccessible::CharBoundary   ? QTextBoundaryFinder::Grapheme
                          : boundary == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                  : QTextBoundaryFinder::Sentence;
        QTextBoundaryFinder finder(kind, text);
        // Only ever forward: the finder answers -1 past the end, where the toolkit's own loop kept asking.
        for (int next = finder.toNextBoundary(); next > cuts.back(); next = finder.toNextBoundary())
            addCut(next);
        break;
    }
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
        // A field draws its text on one line; a line feed pasted into it still starts a new one.
        for (int at = int(text.indexOf(QLatin1Char('\n'))); at >= 0; at = int(text.indexOf(QLatin1Char('\n'), at + 1)))
            addCut(at + 1);
        break;
    case QAccessible::NoBoundary:
        break;
    }
    addCut(length);
    return cuts;
}

/// The index in `cuts` of the piece holding `offset` (clamped into the text); the last piece at the end.
std::size_t pieceAt(const std::vector<int>& cuts, int offset)
{
    if (cuts.size() < 2)
        return 0;
    const auto after = std::upper_bound(cuts.begin(), cuts.end(), offset);
    const auto index = std::size_t(std::max<std::ptrdiff_t>(after - cuts.begin() - 1, 0));
    return std::min(index, cuts.size() - 2);
}

int clampedOffset(const QString& text, int offset)
{
    return std::clamp(offset, 0, int(text.size()));
}

} // namespace

TextSpan at(const QString& text, int offset, QAccessible::TextBoundaryType boundary)
{
    const int length = int(text.size());
    const int place = clampedOffset(text, offset);
    if (length == 0 || (place == length && boundary == QAccessible::CharBoundary))
        return {place, place};
    const std::vector<int> cuts = cutsOf(text, boundary);
    const std::size_t piece = pieceAt(cuts, place);
    return {cuts[piece], cuts[piece + 1]};
}

TextSpan before(const QString& text, int offset, QAccessible::TextBoundaryType boundary)
{
    const TextSpan current = at(text, offset, boundary);
    if (current.start == 0)
        return {0, 0};
    const std::vector<int> cuts = cutsOf(text, boundary);
    const std::size_t piece = pieceAt(cuts, current.start - 1);
    return {cuts[piece], cuts[piece + 1]};
}

TextSpan after(const QString& text, int offset, QAccessible::TextBoundaryType boundary)
{
    const int length = int(text.size());
    const TextSpan current = at(text, offset, boundary);
    if (current.end >= length)
        return {length, length};
    const std::vector<int> cuts = cutsOf(text, boundary);
    const std::size_t piece = pieceAt(cuts, current.end);
    return {cuts[piece], cuts[piece + 1]};
}

QString between(const QString& text, int startOffset, int endOffset)
{
    const int length = int(text.size());
    const int start = std::clamp(startOffset, 0, length);
    const int end = endOffset < 0 ? length : std::clamp(endOffset, start, length);
    return text.mid(start, end - start);
}

QString answer(const QString& text, TextSpan (*find)(const QString&, int, QAccessible::TextBoundaryType), int offset,
               int caret, QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset)
{
    const TextSpan span = find(text, offset == -2 ? caret : offset, boundary);
    *startOffset = span.start;
    *endOffset = span.end;
    return text.mid(span.start, span.end - span.start);
}

} // namespace wren::TextBoundaries
