/*
 * Keeps the top of the y range above zero.
 */
#include "Features/Focus/Stats/BandBarChartModel.h"

namespace wren {

double BandBarChartModel::yMax() const
{
    // Written as a negation so that NaN also gives 60.
    if (ticks.isEmpty() || !(ticks.last() > 0))
        return 60.0;
    return ticks.last();
}

} // namespace wren
