#pragma once

class QWidget;

namespace wren::Remeasure {

/// After `widget` changed what it shows (a wrapped note's text, a row that came or went): the layouts from it up to
/// its window measure again. Qt's form and box layouts keep a height they computed for a width until asked, so a
/// note that grew by a line would otherwise keep its old height and lose its last line.
void upToWindow(QWidget& widget);

} // namespace wren::Remeasure
