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
/// "#rrggbb" as an opaque colour. The first character is dropped whatever it is; the rest is read as a signed
/// 64-bit base-16 number whose low 24 bits are red, green and blue, so "184f95" is (8, 79, 149) and "#-1" white.
/// Anything unreadable (empty, other characters, out of range) gives black.
QColor fromHex(QStringView hex);

} // namespace wren::CoursePalette
