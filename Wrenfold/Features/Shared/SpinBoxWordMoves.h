#pragma once

namespace wren {

/// Ctrl+Left in a spin box with a unit after its number ("3 days") goes to the number's start. Qt's own move
/// aims at the unit's first word, which a spin box may not hold the caret in, and so stopped between the number
/// and the unit: the caret sat before a space, and a screen reader, asked for the word there, said a blank.
namespace SpinBoxWordMoves {

/// For every spin box of the application; once is enough, later calls do nothing.
void installForApplication();

} // namespace SpinBoxWordMoves

} // namespace wren
