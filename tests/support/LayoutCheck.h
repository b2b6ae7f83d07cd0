#pragma once

#include <QStringList>

class QWidget;

namespace wren::test {

/// What a shown window's layout does wrong at the font of now, one line per fault naming the widgets (by object
/// name, else class and text):
/// - a label shorter than its text needs: a wrapping one than its height for its width, another than its hint;
/// - two texts or controls drawn over each other (neither inside the other);
/// - a widget reaching beyond its parent, so beyond the window at the top; a scroll area's content may be taller
///   than its view while the view scrolls to its end.
/// Only widgets shown in the window count.
QStringList layoutFaults(const QWidget& window);

/// The name `layoutFaults` gives `widget`.
QString describeWidget(const QWidget& widget);

} // namespace wren::test
