#pragma once

#include <QByteArray>

#include <vector>

namespace wren::MagicChime {

/// The legendary tree's rising six-note arpeggio with a soft shimmer: 2.6 s, peak 0.8.
std::vector<double> samples();
/// The chime as WAV data.
QByteArray wavData();

} // namespace wren::MagicChime
