/*
 * Pins the synthesised sounds at three levels: the WAV encoding, the noise and frequency helpers,
 * and the finished sounds. For the last, soundCases() pairs a name with a function that renders
 * the sound and its expected shape, and the parameterised test looks the same name up in
 * goldenSha256 to compare the encoded bytes. A new style therefore needs a sample count in
 * soundCases() and digests under matching names. The remaining tests cover what a digest cannot
 * explain, such as which pitch a beep has or how style names are parsed.
 */
#include "support/WrenTest.h"

#include "Features/Focus/Feedback/CountdownBeep.h"
#include "Features/Focus/Feedback/DeathSound.h"
#include "Features/Focus/Feedback/MagicChime.h"
#include "Features/Focus/Feedback/NamedSound.h"
#include "Features/Focus/Feedback/WavFile.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <string>

using namespace wren;

namespace {

// Fields in a WAV file are little-endian whatever the machine, hence the explicit conversion. The
// offset must leave four bytes to read, since constData() is a raw pointer without a bounds check.
quint32 u32At(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

qint16 s16At(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<qint16>(bytes.constData() + offset);
}

// Largest magnitude, so -0.8 counts as 0.8. Empty input gives 0, and a NaN is passed over because
// std::max keeps its first argument when the comparison is false.
double peak(const std::vector<double>& samples)
{
    double m = 0.0;
    for (double s : samples)
        m = std::max(m, std::abs(s));
    return m;
}

/// Energy of `samples` at `frequency` (Goertzel), to tell which pitch a sound has.
double powerAt(const std::vector<double>& samples, double frequency)
{
    // Twice the cosine of the angle the tone advances per sample at 44100 Hz. For 660 Hz that
    // angle is about 0.094 rad and the coefficient about 1.991.
    const double coeff = 2.0 * std::cos(2.0 * std::numbers::pi * frequency / 44100.0);
    double s1 = 0.0;
    double s2 = 0.0;
    for (double x : samples) {
        // A resonator tuned to the frequency: each step needs only the two previous states, so no
        // spectrum has to be stored.
        const double s0 = x + coeff * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // Squared magnitude from the last two states. It is not divided by the length, so values are
    // comparable between frequencies of one sound, not between sounds of different length.
    return s1 * s1 + s2 * s2 - coeff * s1 * s2;
}

QString sha256(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

} // namespace

TEST(WavFileTest, HeaderAndSamplesFollowTheLayout)
{
    // 0.3 s at 44100 Hz. The samples not set below stay 0 and only give the size fields something
    // to count.
    std::vector<double> samples(13230, 0.0);
    samples[0] = 1.0;
    samples[1] = -1.0;
    // Values outside -1 to 1 have to be clamped; converting them unclamped would not fit 16 bits.
    samples[2] = 1.5;
    samples[3] = -1.5;
    samples[4] = 0.5;  // 16383.5 truncates toward zero
    samples[5] = -0.5;
    // NaN has no integer value, so the encoder has to turn it into silence.
    samples[6] = std::nan("");
    const QByteArray wav = WavFile::data(samples);

    // 44 header bytes plus 13230 samples of 2 bytes each. The RIFF size at offset 4 leaves out the
    // first 8 bytes, which gives 26496, and the data size at offset 40 counts the samples alone,
    // 26460.
    ASSERT_EQ(wav.size(), 26504);
    EXPECT_EQ(wav.first(4), "RIFF");
    EXPECT_EQ(u32At(wav, 4), 26496u);
    EXPECT_EQ(wav.sliced(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32At(wav, 16), 16u);
    // Format 1 is plain PCM, and the 1 at offset 22 is the channel count.
    EXPECT_EQ(qFromLittleEndian<quint16>(wav.constData() + 20), 1);
    EXPECT_EQ(qFromLittleEndian<quint16>(wav.constData() + 22), 1);
    EXPECT_EQ(u32At(wav, 24), 44100u);
    // Bytes per second: 44100 frames of 2 bytes. The 2 at offset 32 is that frame size and the 16
    // at offset 34 the bits per sample.
    EXPECT_EQ(u32At(wav, 28), 88200u);
    EXPECT_EQ(qFromLittleEndian<quint16>(wav.constData() + 32), 2);
    EXPECT_EQ(qFromLittleEndian<quint16>(wav.constData() + 34), 16);
    EXPECT_EQ(wav.sliced(36, 4), "data");
    EXPECT_EQ(u32At(wav, 40), 26460u);

    // The scale is 32767 on both sides, so full negative is -32767 and never -32768. The seventh
    // value is the NaN, the eighth an untouched zero.
    const std::vector<qint16> expected = {32767, -32767, 32767, -32767, 16383, -16383, 0, 0};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(s16At(wav, 44 + 2 * qsizetype(i)), expected[i]) << "sample " << i;
}

TEST(WavFileTest, EmptySamplesGiveAHeaderOnly)
{
    const QByteArray wav = WavFile::data({});
    ASSERT_EQ(wav.size(), 44);
    // Still 36, the header without its first 8 bytes, although no samples follow.
    EXPECT_EQ(u32At(wav, 4), 36u);
    EXPECT_EQ(u32At(wav, 40), 0u);
}

TEST(WavFileTest, NormalisedScalesToThePeakAndLeavesSilenceAlone)
{
    // The peak is taken by magnitude, here 2.0, so every sample is multiplied by 0.5 / 2.0 = 0.25
    // and keeps its sign. These numbers are exact in binary, which allows a plain comparison.
    EXPECT_EQ(WavFile::normalised({0.5, -2.0, 1.0}, 0.5), (std::vector<double>{0.125, -0.5, 0.25}));
    // Silence has a peak of 0, and dividing by it would turn the samples into NaN.
    EXPECT_EQ(WavFile::normalised({0.0, 0.0}, 0.5), (std::vector<double>{0.0, 0.0}));
    EXPECT_TRUE(WavFile::normalised({}, 0.5).empty());
}

TEST(SynthesisTest, NoiseIsStatelessAndFixed)
{
    EXPECT_NEAR(DeathSound::noise(0), 0.330443, 1e-12);
    EXPECT_NEAR(DeathSound::noise(1), -0.535829, 1e-12);
    EXPECT_EQ(DeathSound::noise(-1), 0.0);
    // The value depends on the index alone. A generator with hidden state would give a different
    // result on the second call, and the digests below would then depend on the order of the
    // tests.
    EXPECT_EQ(DeathSound::noise(123456), DeathSound::noise(123456));
    // Wrapping, never undefined, at the ends of the range.
    for (std::int64_t n : {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()}) {
        const double v = DeathSound::noise(n);
        EXPECT_GE(v, -1.0);
        EXPECT_LE(v, 1.0);
    }
}

TEST(SynthesisTest, ShatterShardsTruncateBeforeTheAbsoluteValue)
{
    EXPECT_EQ(DeathSound::shardFrequency(0), 3200);
    EXPECT_EQ(DeathSound::shardFrequency(1), 3583);
    EXPECT_EQ(DeathSound::shardFrequency(2), 4582);
}

namespace {

// The WAV bytes of every sound, pinned so that any change to a recipe, the noise or the encoding shows.
const std::map<std::string, QString> goldenSha256 = {
    {"Glass", QStringLiteral("7142666b646e07ae44b9df93d5044b9cacfca590fc65671ddd3bc24114054679")},
    {"Pop", QStringLiteral("dd58636ca517dd27b46a343685a4aa0325d04ceca97e11d2c4fe20da36ca3ff7")},
    {"beep_bellPing_0", QStringLiteral("8e69ec139cfeb8a19e42f201e34eee9e27631bdc7ed14a0baadc04ed91af29e0")},
    {"beep_bellPing_5", QStringLiteral("17fbbe75d2061545de082b6a166d6083c4cac635d7408cdd958688c4519b90ff")},
    {"beep_buzzy_0", QStringLiteral("b388be29f3d056fa35666cfdcd70da62413c3998f39c7e282a7d83c43ab41f5f")},
    {"beep_buzzy_5", QStringLiteral("b388be29f3d056fa35666cfdcd70da62413c3998f39c7e282a7d83c43ab41f5f")},
    {"beep_chime_0", QStringLiteral("19b99eb8065868a41a5ef02fd9be013c4074390fe3d84a111983d58d3e6dcf53")},
    {"beep_chime_5", QStringLiteral("19b99eb8065868a41a5ef02fd9be013c4074390fe3d84a111983d58d3e6dcf53")},
    {"beep_deepSoft_0", QStringLiteral("406b3469b69a94b32bbe713d4dd63d80a1d189021f875839f735d5da669d8b15")},
    {"beep_deepSoft_5", QStringLiteral("406b3469b69a94b32bbe713d4dd63d80a1d189021f875839f735d5da669d8b15")},
    {"beep_sine1000_0", QStringLiteral("b45331bc60ea4bf0d7660536a043cc02ff4f508cfe341eaea73d418a3e61afd6")},
    {"beep_sine1000_5", QStringLiteral("b45331bc60ea4bf0d7660536a043cc02ff4f508cfe341eaea73d418a3e61afd6")},
    {"beep_sine440_0", QStringLiteral("3fdc56bdd290f1ea3ea26c8b4a4e7d869a0742a0d085f54cce8d9ab1fcb87d79")},
    {"beep_sine440_5", QStringLiteral("3fdc56bdd290f1ea3ea26c8b4a4e7d869a0742a0d085f54cce8d9ab1fcb87d79")},
    {"beep_sine660_0", QStringLiteral("7894405aa8cb30d84301ca63a14f5f25df2b1b4feb16aab15df357d3cc102365")},
    {"beep_sine660_5", QStringLiteral("7894405aa8cb30d84301ca63a14f5f25df2b1b4feb16aab15df357d3cc102365")},
    {"beep_sine880_0", QStringLiteral("d07a947b24cfe8eeb817783c78db3d3ab70498e36a0a6f03d1f01ac747efab21")},
    {"beep_sine880_5", QStringLiteral("d07a947b24cfe8eeb817783c78db3d3ab70498e36a0a6f03d1f01ac747efab21")},
    {"beep_softPluck_0", QStringLiteral("f65dfcce14c7a68d078c51ec50d2c80fb9f4a0cfc84171c3e080da4d4483cae6")},
    {"beep_softPluck_5", QStringLiteral("f65dfcce14c7a68d078c51ec50d2c80fb9f4a0cfc84171c3e080da4d4483cae6")},
    {"beep_softTick_0", QStringLiteral("773dfdd9c0aa058e5500d6b0d0a6fe088f24c3c363842d26c699d0adbfdbafe3")},
    {"beep_softTick_5", QStringLiteral("44366c7a14b47b1ad260a292ea3acfccc2c3658736c2ed1974582825261b7b88")},
    {"beep_triangle_0", QStringLiteral("c38a57d3b8915575c7638d74b3417916bda3b8fd08104e61b8b119c8e7c4683d")},
    {"beep_triangle_5", QStringLiteral("c38a57d3b8915575c7638d74b3417916bda3b8fd08104e61b8b119c8e7c4683d")},
    {"beep_twoTone_0", QStringLiteral("94e1095001ae47ed1e02fe6ced304526e4733e39256970b9a7795792183d7304")},
    {"beep_twoTone_5", QStringLiteral("94e1095001ae47ed1e02fe6ced304526e4733e39256970b9a7795792183d7304")},
    {"beep_woodTap_0", QStringLiteral("474296fb5b0088f8f54c601f92dbb3032b82bd7985a579d0ecbe769a6a2e475e")},
    {"beep_woodTap_5", QStringLiteral("f12d988f47b99dd40f473b8e8b8c57e01d2e523b50635c1adf678eb0ca5bcf3a")},
    {"chime", QStringLiteral("c3b34259d9fda5d7c59ea21649947e1e2485daec8811fd1c5e40eb9d65c60861")},
    {"death_bellToll", QStringLiteral("7d49f01d431917131600d52c13e4b77ac0b769aca6439678c3736d78c9aaa539")},
    {"death_dissonance", QStringLiteral("673655d1db6915b88f3a013af3f6f9eca8f22dd4c373341a33e8141f773d9f98")},
    {"death_falling", QStringLiteral("9ca90d7c7b99203ae6f495efb7843e014d96de0dcca0db68a5042e030378a932")},
    {"death_gameOver", QStringLiteral("f7ade687fea44f992704f240f97df416d832c5b8034f7208556ec7acec5e731d")},
    {"death_gong", QStringLiteral("683a49083ebbd13e4443c904add9709e18696434c6f2c503947a56be8a2a1434")},
    {"death_powerDown", QStringLiteral("a9aa7baeb5c516038e0674595ea3aa8a47d9c85ab281de0c1d91d704e65079f5")},
    {"death_shatter", QStringLiteral("557bc9bfd10269cc4da1ee440ec36e9582a26a0584cff9891b0a43c0eebbac71")},
    {"death_thud", QStringLiteral("e6c9d099f9d1a56722904131023a26a33b0fe7df272dbbffc566a002419508f1")},
    {"death_whooshFall", QStringLiteral("8219c6f09f424c86153c83cbaa8e6d7d060a10c2bc70e89c7c5180a5d1f35abc")},
    {"death_woodCrack", QStringLiteral("b863d791b902455be18c1ebbbde3da56c3becf603d74771937ea5814454aa4f1")},
};

// One row of the parameterised test: how to render a sound and what its samples must look like.
struct SoundCase
{
    // Serves as the key in goldenSha256 and as the test's name suffix, so it must be unique and
    // made of letters, digits and underscores.
    std::string name;
    // Rendering is put off until the test runs, so building the table costs no synthesis.
    std::function<std::vector<double>()> make;
    // Length in samples at 44100 Hz, so 8820 is 0.2 s.
    size_t count;
    // Compared exactly, without a tolerance.
    double peak;
    bool startsSilent;
};

// GoogleTest finds this by argument-dependent lookup, so it has to sit in the namespace of
// SoundCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const SoundCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<SoundCase> soundCases()
{
    // Counts are matched to the sample. softTick's 15434 is one less than 0.35 s x 44100 = 15435,
    // so a change in how a duration becomes a count can fail here by a single sample.
    const std::map<CountdownBeep::Style, size_t> beepCounts = {
        {CountdownBeep::Style::softPluck, 13230}, {CountdownBeep::Style::sine440, 8820},
        {CountdownBeep::Style::sine660, 8820},    {CountdownBeep::Style::sine880, 6615},
        {CountdownBeep::Style::sine1000, 4410},   {CountdownBeep::Style::deepSoft, 13230},
        {CountdownBeep::Style::triangle, 8820},   {CountdownBeep::Style::twoTone, 11466},
        {CountdownBeep::Style::buzzy, 6615},      {CountdownBeep::Style::chime, 11025},
        {CountdownBeep::Style::softTick, 15434},  {CountdownBeep::Style::woodTap, 13230},
        {CountdownBeep::Style::bellPing, 35280},
    };
    const std::map<DeathSound::Style, size_t> deathCounts = {
        {DeathSound::Style::shatter, 52920},    {DeathSound::Style::thud, 61739},
        {DeathSound::Style::falling, 79380},    {DeathSound::Style::gong, 105840},
        {DeathSound::Style::powerDown, 57330},  {DeathSound::Style::woodCrack, 39690},
        {DeathSound::Style::dissonance, 70560}, {DeathSound::Style::bellToll, 114660},
        {DeathSound::Style::gameOver, 79380},   {DeathSound::Style::whooshFall, 61739},
    };
    std::vector<SoundCase> cases;
    // The at() lookup throws for a style without a count, so a style added to allStyles cannot
    // slip through untested.
    for (CountdownBeep::Style style : CountdownBeep::allStyles) {
        // The first and last index of a six-beep countdown. Styles that ignore the index have the
        // same digest for both.
        for (int index : {0, 5}) {
            // Style and index are captured by value because the function runs long after this loop
            // has ended.
            cases.push_back({"beep_" + toString(style).toStdString() + "_" + std::to_string(index),
                             [style, index] { return CountdownBeep::samples(style, index); }, beepCounts.at(style),
                             0.5, true});
        }
    }
    for (DeathSound::Style style : DeathSound::allStyles) {
        // These four have a non-zero first sample; the other death styles start from exactly 0.
        const bool noisyStart = style == DeathSound::Style::shatter || style == DeathSound::Style::thud
                                || style == DeathSound::Style::gong || style == DeathSound::Style::woodCrack;
        cases.push_back({"death_" + toString(style).toStdString(), [style] { return DeathSound::samples(style); },
                         deathCounts.at(style), 0.85, !noisyStart});
    }
    // The three sounds without a style enum. 114660 samples are 2.6 s, 5292 are 0.12 s and 44100
    // are 1 s.
    cases.push_back({"chime", [] { return MagicChime::samples(); }, 114660, 0.8, true});
    cases.push_back({"Pop", [] { return NamedSound::samples(QStringLiteral("Pop")); }, 5292, 0.5, true});
    cases.push_back({"Glass", [] { return NamedSound::samples(QStringLiteral("Glass")); }, 44100, 0.5, true});
    return cases;
}

} // namespace

// Holds nothing of its own; it only gives the test access to its SoundCase through GetParam().
class SoundShapeTest : public ::testing::TestWithParam<SoundCase>
{
};

TEST_P(SoundShapeTest, CountPeakAndFirstSample)
{
    const SoundCase& c = GetParam();
    const std::vector<double> samples = c.make();
    // Stops the test on a wrong length, which also keeps front() below from being called on an
    // empty vector.
    ASSERT_EQ(samples.size(), c.count);
    EXPECT_EQ(peak(samples), c.peak);
    if (c.startsSilent)
        EXPECT_EQ(samples.front(), 0.0);
    else
        EXPECT_NE(samples.front(), 0.0);
    // A sound without a recorded digest fails instead of passing unnoticed.
    const auto golden = goldenSha256.find(c.name);
    ASSERT_NE(golden, goldenSha256.end());
    // The digest covers the encoded bytes, so a floating-point difference shows only when it moves
    // some sample to another 16-bit value.
    EXPECT_EQ(sha256(WavFile::data(samples)), golden->second);
}

// The last argument names each instance after its case instead of a number, so a failure or a
// filter can point at, for example, beep_chime_0.
INSTANTIATE_TEST_SUITE_P(AllSounds, SoundShapeTest, ::testing::ValuesIn(soundCases()),
                         [](const auto& info) { return info.param.name; });

TEST(SynthesisTest, NoisyDeathSoundsStartWithTheScaledNoiseOfSampleZero)
{
    // shatter's first sample is 0.6 x noise(0) before scaling; the 80 Hz sine is 0 there.
    const std::vector<double> shatter = DeathSound::samples(DeathSound::Style::shatter);
    // Scaling to the peak multiplies by a positive factor, so the sign of the noise survives even
    // though its value does not.
    EXPECT_GT(shatter.front(), 0.0); // noise(0) is positive
}

TEST(SynthesisTest, RisingBeepsChangePitchWithTheIndexAndOthersIgnoreIt)
{
    const auto first = CountdownBeep::samples(CountdownBeep::Style::bellPing, 0);
    const auto last = CountdownBeep::samples(CountdownBeep::Style::bellPing, 5);
    // bellPing moves from 660 Hz at index 0 to 835 Hz at index 5. A sound of finite length leaks
    // some energy into neighbouring frequencies, so the test asks for a tenfold lead instead of
    // zero at the other pitch.
    EXPECT_GT(powerAt(first, 660.0), 10.0 * powerAt(first, 835.0));
    EXPECT_GT(powerAt(last, 835.0), 10.0 * powerAt(last, 660.0));

    // Compares the vectors sample by sample: a style that ignores the index must give identical
    // output.
    EXPECT_EQ(CountdownBeep::samples(CountdownBeep::Style::sine440, 0),
              CountdownBeep::samples(CountdownBeep::Style::sine440, 5));
    EXPECT_NE(CountdownBeep::samples(CountdownBeep::Style::softTick, 0),
              CountdownBeep::samples(CountdownBeep::Style::softTick, 5));
    EXPECT_NE(CountdownBeep::samples(CountdownBeep::Style::woodTap, 0),
              CountdownBeep::samples(CountdownBeep::Style::woodTap, 5));
}

TEST(SynthesisTest, UnknownNamedSoundIsSilent)
{
    // An unknown name gives an empty vector, not an error. The lookup is case-sensitive, so "pop"
    // is as unknown as "Submarine".
    EXPECT_TRUE(NamedSound::samples(QStringLiteral("Submarine")).empty());
    EXPECT_TRUE(NamedSound::samples(QStringLiteral("pop")).empty());
}

TEST(SynthesisTest, StylesReadRawValuesNotTitles)
{
    // Each raw value must parse back to its own style, which fails if two styles share a string or
    // one is missing from the parser.
    for (CountdownBeep::Style style : CountdownBeep::allStyles)
        EXPECT_EQ(fromString<CountdownBeep::Style>(toString(style)), style);
    for (DeathSound::Style style : DeathSound::allStyles)
        EXPECT_EQ(fromString<DeathSound::Style>(toString(style)), style);
    EXPECT_EQ(toString(CountdownBeep::Style::woodTap), "woodTap");
    EXPECT_EQ(CountdownBeep::title(CountdownBeep::Style::softPluck), "Soft pluck");
    EXPECT_EQ(CountdownBeep::title(CountdownBeep::Style::bellPing), "Bell ping (rises)");
    EXPECT_EQ(DeathSound::title(DeathSound::Style::bellToll), "Funeral bell");
    // Titles are for display and do not parse, nor does a raw value in the wrong case or an empty
    // string. The result is nullopt rather than some default style.
    EXPECT_EQ(fromString<CountdownBeep::Style>(u"Soft pluck"), std::nullopt);
    EXPECT_EQ(fromString<CountdownBeep::Style>(u"softpluck"), std::nullopt);
    EXPECT_EQ(fromString<DeathSound::Style>(u"Shatter"), std::nullopt);
    EXPECT_EQ(fromString<DeathSound::Style>(u""), std::nullopt);
}

TEST(SynthesisTest, ChimeWavDataIsTheChimeSamples)
{
    // Uses the digest that the parameterised test checks for MagicChime::samples(), so both ways
    // to the chime must give the same bytes.
    EXPECT_EQ(sha256(MagicChime::wavData()), goldenSha256.at("chime"));
}
