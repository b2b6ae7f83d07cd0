#include "Features/Calendar/EventColorQt.h"

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

float eventColorComponent(double value)
{
    // Outside files give the components; NaN or out-of-range values must not reach QColor's range check.
    if (!std::isfinite(value))
        return 0.0F;
    return static_cast<float>(std::clamp(value, 0.0, 1.0));
}

} // namespace

QColor toQColor(const EventColor& color)
{
    return QColor::fromRgbF(eventColorComponent(color.red), eventColorComponent(color.green),
                            eventColorComponent(color.blue), 1.0F);
}

} // namespace wren
