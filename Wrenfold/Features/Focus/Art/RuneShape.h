#pragma once

#include <QPainterPath>
#include <QRectF>

namespace wren::RuneShape {

// The elder's five rune glyphs: stick figures of straight strokes (one with a small loop), to be stroked, never
// filled. Every whole number names a glyph, negative ones included.

inline constexpr int glyphCount = 5;

/// The glyph `kind` draws: r = kind % 5 with C++'s truncating remainder (its sign is the sign of `kind`), glyph r
/// for r = 0 ... 3 and glyph 4 for every other remainder (4 and −1 ... −4). The remainder is taken directly, so
/// `INT_MIN` is as valid as any other kind.
constexpr int runeGlyph(int kind)
{
    const int r = kind % glyphCount;
    return r >= 0 && r <= 3 ? r : 4;
}

/// The strokes of glyph `runeGlyph(kind)` scaled to `rect`: a point (a, b) of the design is
/// (left + a·width, top + b·height). Closed parts (the diamond of glyph 1, the loop of glyph 3, the triangle of
/// glyph 4) are closed subpaths; the other strokes are open.
QPainterPath runePath(int kind, const QRectF& rect);

} // namespace wren::RuneShape
