// clip-recording play
// clip-recording analyse RECORDING.raw
// clip-recording watch-output SECONDS
// `play` plays the six countdown beeps (soft pluck), the death sound (shatter) and "Pop" through the clip player,
// 1.5 s apart (2.5 s after the death sound). `analyse` reads a recording of the output (signed 16-bit, mono,
// 44100 Hz, as `parec --format=s16le --channels=1 --rate=44100` writes it), finds each sound, aligns it with its
// synthesis at the volume it was played with, and prints how much of its start is missing and its peaks.
// `watch-output` prints the default output and its port as the sound server reports them, at start and at
// every change, for SECONDS (to check a port or default-sink switch made with pactl by hand).

#include "Features/Focus/Feedback/CountdownBeep.h"
#include "Features/Focus/Feedback/DeathSound.h"
#include "Features/Focus/Feedback/NamedSound.h"
#include "Features/Focus/Feedback/WavFile.h"
#include "Audio/PulseClipSink.h"
#include "Audio/PulseContext.h"
#include "Audio/PulseOutputs.h"
#include "Audio/PulseClipPlayer.h"
#include "WrenCore/Scheduler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr double rate = 44100.0;

struct Clip
{
    QString name;
    std::vector<double> samples; // as synthesised, before the volume
    double volume;
    double gapAfter; // seconds until the next clip starts
};

std::vector<Clip> clips()
{
    std::vector<Clip> list;
    for (int index = 0; index < 6; ++index)
        list.push_back({QStringLiteral("beep %1").arg(index),
                        wren::CountdownBeep::samples(wren::CountdownBeep::Style::softPluck, index), 0.6, 1.5});
    list.push_back({QStringLiteral("death"), wren::DeathSound::samples(wren::DeathSound::Style::shatter), 0.9, 2.5});
    list.push_back({QStringLiteral("pop"), wren::NamedSound::samples(QStringLiteral("Pop")), 1.0, 1.5});
    return list;
}

// What the output should carry: the 16-bit values the WAV holds, times the volume.
std::vector<double> expected(const Clip& clip)
{
    std::vector<double> out;
    out.reserve(clip.samples.size());
    for (double s : clip.samples) {
        const double clamped = std::isnan(s) ? 0.0 : std::clamp(s, -1.0, 1.0);
        out.push_back(std::trunc(clamped * 32767.0) / 32768.0 * clip.volume);
    }
    return out;
}

/// The sound server's connection, as the app's audio module keeps it.
struct Server
{
    wren::QtScheduler scheduler;
    wren::PulseContext* pulse = nullptr;
    std::unique_ptr<wren::PulseOutputs> outputs;

    Server()
    {
        auto context = std::make_unique<wren::PulseContext>();
        pulse = context.get();
        outputs = std::make_unique<wren::PulseOutputs>(std::move(context), scheduler);
    }
};

int play()
{
    const std::vector<Clip> list = clips();
    Server server;
    wren::PulseClipPlayer player(std::make_unique<wren::PulseClipSinkFactory>(*server.outputs, *server.pulse),
                                   wren::PulseClipPlayer::Feeding::onThread);
    std::vector<std::unique_ptr<wren::AudioClip>> playing;
    double at = 1.0;
    for (const Clip& clip : list) {
        const QByteArray wav = wren::WavFile::data(clip.samples);
        QTimer::singleShot(int(at * 1000), [&player, &playing, wav, clip] {
            auto played = player.play(wav, clip.volume);
            std::fprintf(stderr, "%s: %s\n", qPrintable(clip.name), played ? "playing" : "refused");
            playing.push_back(std::move(played));
        });
        at += clip.gapAfter;
    }
    // A main thread as busy as the app's can be: CLIP_RECORDING_BUSY_MS of work every 100 ms.
    const int busyMs = qEnvironmentVariableIntValue("CLIP_RECORDING_BUSY_MS");
    QTimer busy;
    if (busyMs > 0) {
        busy.callOnTimeout([busyMs] {
            QElapsedTimer spent;
            spent.start();
            while (spent.elapsed() < busyMs) {
            }
        });
        busy.start(100);
    }
    QTimer::singleShot(int((at + 1.0) * 1000), qApp, &QCoreApplication::quit);
    return QCoreApplication::exec();
}

int analyse(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "clip-recording: cannot read %s\n", qPrintable(path));
        return 1;
    }
    const QByteArray bytes = file.readAll();
    std::vector<double> rec(size_t(bytes.size() / 2));
    for (size_t i = 0; i < rec.size(); ++i) {
        qint16 v;
        std::memcpy(&v, bytes.constData() + 2 * i, 2);
        rec[i] = v / 32768.0;
    }
    constexpr double threshold = 0.003;
    const auto firstLoud = [&](const std::vector<double>& s, size_t from, size_t to) {
        for (size_t i = from; i < std::min(to, s.size()); ++i)
            if (std::abs(s[i]) > threshold)
                return i;
        return s.size();
    };

    std::printf("%-8s %9s %9s %9s %8s %9s\n", "sound", "lost ms", "peak", "synth", "ratio", "max diff");
    size_t cursor = 0;
    for (const Clip& clip : clips()) {
        const std::vector<double> want = expected(clip);
        const size_t onset = firstLoud(rec, cursor, rec.size());
        if (onset >= rec.size()) {
            std::printf("%-8s not found\n", qPrintable(clip.name));
            return 1;
        }
        // The lag whose window best matches the synthesis: start dropped from the clip shifts it earlier.
        const size_t maxLost = size_t(0.12 * rate);
        size_t bestLag = onset;
        double best = -1.0;
        const size_t first = onset > maxLost ? onset - maxLost : 0;
        for (size_t lag = first; lag <= onset + 200 && lag + want.size() <= rec.size(); ++lag) {
            double dot = 0.0, norm = 0.0;
            for (size_t k = 0; k < want.size(); ++k) {
                dot += rec[lag + k] * want[k];
                norm += rec[lag + k] * rec[lag + k];
            }
            const double score = norm > 0.0 ? dot / std::sqrt(norm) : 0.0;
            if (score > best) {
                best = score;
                bestLag = lag;
            }
        }
        const size_t wantOnset = firstLoud(want, 0, want.size());
        const double lost = (double(onset) - double(bestLag) - double(wantOnset)) / rate * 1000.0;
        double peak = 0.0, wantPeak = 0.0, diff = 0.0;
        for (size_t k = 0; k < want.size() && bestLag + k < rec.size(); ++k) {
            peak = std::max(peak, std::abs(rec[bestLag + k]));
            wantPeak = std::max(wantPeak, std::abs(want[k]));
            diff = std::max(diff, std::abs(rec[bestLag + k] - want[k]));
        }
        // The largest difference between any recorded sample and its synthesis, in full scale.
        std::printf("%-8s %9.1f %9.3f %9.3f %8.3f %9.4f\n", qPrintable(clip.name), std::max(0.0, lost), peak,
                    wantPeak, peak / wantPeak, diff);
        cursor = bestLag + want.size() + size_t(0.1 * rate);
    }
    return 0;
}

const char* kindName(wren::OutputPort::Kind kind)
{
    switch (kind) {
    case wren::OutputPort::Kind::unknown:
        return "unknown";
    case wren::OutputPort::Kind::speaker:
        return "speaker";
    case wren::OutputPort::Kind::headphones:
        return "headphones";
    case wren::OutputPort::Kind::digital:
        return "digital";
    case wren::OutputPort::Kind::other:
        return "other";
    }
    return "?";
}

const char* availabilityName(wren::OutputPort::Availability availability)
{
    switch (availability) {
    case wren::OutputPort::Availability::unknown:
        return "unknown";
    case wren::OutputPort::Availability::available:
        return "plugged";
    case wren::OutputPort::Availability::unavailable:
        return "unplugged";
    }
    return "?";
}

int watchOutput(int seconds)
{
    Server server;
    const auto print = [&server] {
        const auto& sink = server.outputs->sink();
        if (!sink) {
            std::printf("no output%s\n", server.outputs->isServerUp() ? "" : " (no sound server)");
            std::fflush(stdout);
            return;
        }
        const std::optional<wren::OutputPort> port = sink->port;
        std::printf("output %s (%s)", qPrintable(sink->name), qPrintable(sink->description));
        if (port)
            std::printf(" port %s %s %s, form factor %s, bus %s, profile %s", qPrintable(port->name),
                        kindName(port->kind), availabilityName(port->availability), qPrintable(port->formFactor),
                        qPrintable(port->bus), qPrintable(port->bluetoothProfile));
        std::printf("\n");
        std::fflush(stdout);
    };
    QObject listener;
    server.outputs->addListener(&listener, print);
    print();
    QTimer::singleShot(seconds * 1000, qApp, &QCoreApplication::quit);
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 2 && args[1] == u"play")
        return play();
    if (args.size() == 3 && args[1] == u"analyse")
        return analyse(args[2]);
    if (args.size() == 3 && args[1] == u"watch-output")
        return watchOutput(std::clamp(args[2].toInt(), 1, 3600));
    std::fprintf(stderr, "usage: clip-recording play | analyse RECORDING.raw | watch-output SECONDS\n");
    return 2;
}
