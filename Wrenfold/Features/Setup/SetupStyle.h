#pragma once

#include "Features/Shared/TextStyle.h"
#include "Features/Shared/ThemeColor.h"

#include <QString>

class QGridLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace wren::SetupStyle {

/// A plain-text label in `style`; `wraps` lets it take as many lines as it needs.
QLabel* label(const QString& text, TextStyle style, bool wraps = false);
/// Draws `widget`'s text in the secondary colour of its palette.
void makeSecondary(QWidget& widget);
/// Draws `widget`'s text in `color`, resolved for its palette.
void tint(QWidget& widget, const ThemeColor& color);
/// A frameless scroll area around `list` (rows `spacing` apart, ending in a stretch) with `empty` centred over it
/// in one cell, for a step's list that says so when it has no rows.
QGridLayout* scrollingList(QVBoxLayout& list, int spacing, QWidget& empty);

} // namespace wren::SetupStyle
