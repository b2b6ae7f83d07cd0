#pragma once

#include "Features/Shared/TextBoundaries.h"

#include <QAccessible>
#include <QAccessibleTextInterface>

namespace wren {

/// The three piece calls of a field's accessible text (before, at and after an offset), each answered by our own
/// walk over the text's breaks (`TextBoundaries`) instead of the toolkit's search, which never returned at the end
/// of the text. A field says, in `piece`, which text it shows and where its caret is.
class FieldTextPieces : public QAccessibleTextInterface
{
public:
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override
    {
        return piece(TextBoundaries::before, offset, boundary, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override
    {
        return piece(TextBoundaries::after, offset, boundary, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override
    {
        return piece(TextBoundaries::at, offset, boundary, startOffset, endOffset);
    }

protected:
    /// The piece of the field's text `find` picks around `offset`, where -2 stands for the caret.
    virtual QString piece(TextSpan (*find)(const QString&, int, QAccessible::TextBoundaryType), int offset,
                          QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) const = 0;
};

} // namespace wren
