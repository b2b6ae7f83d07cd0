#pragma once

#include <QString>

class QWidget;

namespace wren::PlainToolTip {

/// `text` as a tooltip that reads exactly as typed: Qt shows a tooltip as markup when it looks like markup, so
/// such text is converted to escaped markup; any other text stays as it is.
QString text(const QString& text);

/// Sets `text` as the widget's tooltip, read literally.
void set(QWidget& widget, const QString& text);

} // namespace wren::PlainToolTip
