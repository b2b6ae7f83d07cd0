/*
 * Turns floating-point samples into a complete WAV file in memory. Callers may first scale them
 * with `normalised()`, then pass them to `data()`, which writes a fixed 44-byte header followed by
 * two bytes per sample. All numbers go through the two append helpers, which fix the little-endian
 * order WAV requires on any host.
 */
#include "Features/Focus/Feedback/WavFile.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace wren::WavFile {

namespace {

void appendU32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void appendU16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

} // namespace

std::vector<double> normalised(std::vector<double> samples, double peak)
{
    double m = 0.0;
    for (double s : samples)
        m = std::max(m, std::abs(s));
    // Covers empty and silent input, where the division below would be by zero.
    if (!(m > 0.0))
        return samples;
    // Dividing first makes the loudest sample exactly 1 in size, so it lands exactly on `peak`.
    for (double& s : samples)
        s = peak * (s / m);
    return samples;
}

QByteArray data(std::span<const double> samples)
{
    // The RIFF size field holds 36 + the data size; both must fit 32 bits.
    constexpr quint64 maxSamples = (std::numeric_limits<quint32>::max() - 36ull) / 2ull;
    if (samples.size() > maxSamples)
        return {};
    const auto dataSize = static_cast<quint32>(samples.size() * 2);

    QByteArray out;
    out.reserve(headerSize + static_cast<qsizetype>(dataSize));
    out.append("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
    appendU32(out, 36 + dataSize);
    out.append("WAVE", 4);
    out.append("fmt ", 4);
    appendU32(out, 16);
    appendU16(out, 1); // PCM
    appendU16(out, 1); // mono
    appendU32(out, sampleRate);
    // Bytes per second, then bytes per sample frame and bits per sample; all three follow from
    // 16-bit mono.
    appendU32(out, sampleRate * 2);
    appendU16(out, 2);
    appendU16(out, 16);
    out.append("data", 4);
    appendU32(out, dataSize);

    for (double s : samples) {
        // NaN would make the clamp and the conversion undefined; it is silence.
        const double clamped = std::isnan(s) ? 0.0 : std::clamp(s, -1.0, 1.0);
        // 0.5 becomes 16383 and -1 becomes -32767, so the range is symmetric and -32768 is never
        // written.
        const auto value = static_cast<qint16>(std::trunc(clamped * 32767.0));
        appendU16(out, static_cast<quint16>(value));
    }
    return out;
}

} // namespace wren::WavFile
