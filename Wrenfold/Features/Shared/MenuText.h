#pragma once

#include <QString>

namespace wren {

/// Characters a name keeps in a menu or a one-line row before it ends in "…": far more than any real course,
/// calendar or habit name needs, and few enough that a 10,000-character name can't widen a menu off the screen.
inline constexpr qsizetype maximumOneLineName = 80;

/// `text` on one line: line and paragraph breaks ("\n", "\r", U+2028, U+2029), tabs and other control characters
/// become spaces, so nothing after a break is lost or drawn as a second, clipped line. Nothing is cut.
QString oneLine(const QString& text);

/// A name as one line: line and paragraph breaks, tabs and other control characters become spaces, and a name
/// longer than `maximumOneLineName` characters is cut there (never inside a surrogate pair) and ends in "…".
QString oneLineName(const QString& name);

/// A title as a menu or a button shows it: `oneLineName`, and every "&" stays an ampersand instead of marking a
/// mnemonic. Menus show plain text, so this is the only escaping names from the user need there.
QString menuText(const QString& title);

} // namespace wren
