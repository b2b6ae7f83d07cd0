#pragma once

#include <QString>

class QWidget;

namespace wren::PlainToolTip {

/// A tooltip text that Qt shows literally: outside names (apps, domains, course titles) may hold "<b>" or "&",
/// and a plain tooltip string that looks like markup would be rendered as rich text.
QString text(const QString& plain);

/// Sets `plain` as `widget`'s tooltip, shown literally; a widget without an accessible description of its own
/// reads `plain` as its description.
void set(QWidget& widget, const QString& plain);

} // namespace wren::PlainToolTip
