#pragma once

class QVBoxLayout;
class QWidget;

namespace wren {

/// Lays `canvas` out as one column at most `maximumWidth` wide, filling a narrower canvas and centred in a wider
/// one, and returns the column's stack for the page's content.
QVBoxLayout* centredColumn(QWidget& canvas, int maximumWidth);

} // namespace wren
