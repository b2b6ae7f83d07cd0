#pragma once

#include <QCollator>
#include <QLocale>

namespace wren {

/// The collator titles are ordered with in `locale`: numbers by value, case ignored. `TitleCollation` compares
/// with it; a long list sorts by its keys instead.
QCollator titleCollator(const QLocale& locale);

} // namespace wren
