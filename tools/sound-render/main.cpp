// sound-render SOUNDSCAPE SEED SECONDS OUTPUT.wav
// Renders a soundscape exactly as the background sound plays it (44100 Hz, mono) into a 16-bit WAV file.

#include "Features/Focus/Feedback/WavFile.h"
#include "Features/Focus/Sound/SoundGenerator.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// One hour: 318 MB of samples, far inside the WAV size fields.
constexpr double maxSeconds = 3600.0;

// Returns the exit code 2 for bad arguments, so main can return the call directly; failures after
// the arguments are accepted exit with 1.
int usage(const char* message)
{
    QStringList names;
    for (wren::Soundscape scape : wren::allSoundscapes)
        names.append(wren::toString(scape));
    std::fprintf(stderr, "sound-render: %s\nusage: sound-render SOUNDSCAPE SEED SECONDS OUTPUT.wav\nsoundscapes: %s\n",
                 message, qPrintable(names.join(QStringLiteral(", "))));
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5)
        return usage("expected four arguments");

    const auto scape = wren::fromString<wren::Soundscape>(QString::fromLocal8Bit(argv[1]));
    if (!scape)
        return usage("unknown soundscape");

    bool ok = false;
    // Base 0 reads the prefix as C does: "0x10" is 16 and "010" is 8, not 10.
    const std::uint64_t seed = QString::fromLocal8Bit(argv[2]).toULongLong(&ok, 0);
    if (!ok)
        return usage("the seed must be a whole number from 0 to 2^64 - 1");

    const double seconds = QString::fromLocal8Bit(argv[3]).toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || seconds <= 0.0 || seconds > maxSeconds)
        return usage("seconds must be a number above 0 and at most 3600");

    // Rounds to the nearest whole sample, so 0.5 seconds at 44100 Hz gives 22050; the limit above
    // bounds the allocation.
    const auto frames = std::size_t(std::llround(seconds * wren::WavFile::sampleRate));
    auto generator = std::make_unique<wren::SoundGenerator>(*scape, double(wren::WavFile::sampleRate), seed);
    std::vector<double> samples(frames);
    for (double& sample : samples)
        sample = generator->next();

    const QByteArray wav = wren::WavFile::data(samples);
    // Checked before the output is opened, so an existing file stays untouched.
    if (wav.isEmpty()) {
        std::fprintf(stderr, "sound-render: the recording is too long for a WAV file\n");
        return 1;
    }
    QSaveFile file(QString::fromLocal8Bit(argv[4]));
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so commit
    // comes last; a short write skips it and leaves any earlier recording in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(wav) != wav.size() || !file.commit()) {
        std::fprintf(stderr, "sound-render: cannot write %s: %s\n", argv[4], qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
