#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace wren {

/// A name set for a card: the font it fits in and its lines.
struct FittedName
{
    QFont font;
    QStringList lines;
};

/// The smallest shrink of `font` (in steps of 0.05 down to 0.8 of its size) at which `text` wraps into at most
/// `maxLines` lines of `width`; when even 0.8 needs more, the lines at 0.8 with the last one elided.
FittedName fitName(const QString& text, const QFont& font, double width, int maxLines = 2);

/// `font` at `factor` of its size, in pixels or points as it is set.
QFont shrunkFont(const QFont& font, double factor);

} // namespace wren
