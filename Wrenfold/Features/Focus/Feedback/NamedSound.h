#pragma once

#include <QString>

#include <vector>

namespace wren::NamedSound {

/// The short sounds the session plays at a start ("Pop") and a completed session ("Glass"), synthesised
/// because the desktop has no named system sounds. Peak 0.5; any other name gives no samples.
std::vector<double> samples(const QString& name);

} // namespace wren::NamedSound
