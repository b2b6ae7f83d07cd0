/*
 * Hands an accessibility event to one replaceable listener first, then to Qt's own accessibility
 * update.
 */
#include "Features/Shared/ReaderBus.h"

#include <QAccessible>

namespace wren {

namespace {

std::function<void(QAccessibleEvent&)>& listener()
{
    // Built on first use, so it needs no static initialisation order; empty until set.
    static std::function<void(QAccessibleEvent&)> heard;
    return heard;
}

} // namespace

bool ReaderBus::isListening()
{
    return QAccessible::isActive() || listener();
}

void ReaderBus::tell(QAccessibleEvent& event)
{
    if (listener())
        listener()(event);
    QAccessible::updateAccessibility(&event);
}

void ReaderBus::setListener(std::function<void(QAccessibleEvent&)> heard)
{
    listener() = std::move(heard);
}

} // namespace wren
