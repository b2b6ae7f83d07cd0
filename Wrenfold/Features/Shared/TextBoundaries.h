#pragma once

#include <QAccessible>
#include <QString>

namespace wren {

/// A stretch of a field's text, from `start` up to (not including) `end`.
struct TextSpan
{
    int start = 0;
    int end = 0;

    bool operator==(const TextSpan&) const = default;
};

/// The character, word, sentence or line a screen reader asks for around an offset of a field's text, found by
/// our own walk over the breaks. The toolkit's own search (Qt 6.4) never returns when asked for a word or a
/// sentence at the end of the text: the reader asks exactly that after End, and the program froze for good. Every
/// answer lies within the text: an offset outside it counts as its nearest end, and where there is nothing to
/// give the span is empty.
namespace TextBoundaries {

/// The piece that holds `offset`; at the end of the text the last piece, except a character, of which there is none.
TextSpan at(const QString& text, int offset, QAccessible::TextBoundaryType boundary);

/// The piece just before the one at `offset`.
TextSpan before(const QString& text, int offset, QAccessible::TextBoundaryType boundary);

/// The piece just after the one at `offset`.
TextSpan after(const QString& text, int offset, QAccessible::TextBoundaryType boundary);

/// The text from `startOffset` up to `endOffset` (-1: its end), as a field's `text()` answers: both offsets
/// clamped into the text.
QString between(const QString& text, int startOffset, int endOffset);

/// What a field answers for the piece `find` picks around `offset` (-2: the caret at `caret`), with its ends
/// written out as the accessibility calls return them.
QString answer(const QString& text, TextSpan (*find)(const QString&, int, QAccessible::TextBoundaryType), int offset,
               int caret, QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset);

} // namespace TextBoundaries

} // namespace wren
