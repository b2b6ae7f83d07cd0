#pragma once

#include "Features/Shared/ThemeColor.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace wren::CoursePalette {

/// The display names of the 16 colour slots, in slot order.
const QStringList& names();

/// The colour of `slot`'s low four bits, so every integer names a slot (16 is slot 0, -1 is slot 15).
ThemeColor color(qint64 slot);
/// The colour of things without a course.
ThemeColor none();

/// A colour from two "#rrggbb" texts.
ThemeColor dynamic(QStringView light, QStringView dark);
/// "#rrggbb" as an opaque colour; a text that is not "#" and a base-16 number gives black.
QColor fromHex(QStringView hex);

} // namespace wren::CoursePalette
