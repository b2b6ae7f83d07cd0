#pragma once

#include <QByteArray>

#include <span>
#include <vector>

namespace wren::WavFile {

/// Samples per second of every sound the program synthesises.
inline constexpr int sampleRate = 44100;
/// Bytes before the first sample in the data `data()` makes.
inline constexpr int headerSize = 44;

/// `samples` scaled so the largest absolute value is `peak`; all-zero and empty input come back unchanged.
std::vector<double> normalised(std::vector<double> samples, double peak);

/// An in-memory 16-bit mono PCM WAV file at 44100 Hz: each sample is clamped to [-1, 1], times 32767, truncated
/// toward zero. Empty when the sizes would not fit the file's 32-bit size fields.
QByteArray data(std::span<const double> samples);

} // namespace wren::WavFile
