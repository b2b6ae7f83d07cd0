#pragma once

#include <QAccessible>

namespace wren {

/// Hands `factory` to Qt the first time it is called with it; later calls do nothing. Qt asks the factories the
/// latest first, so a factory's place is fixed by the first call's moment: call where its widgets are first made.
/// Main thread only.
void installAccessibleFactoryOnce(QAccessible::InterfaceFactory factory);

} // namespace wren
