/*
 * Turns a soundscape into its stored name, the two texts shown to the user, its music style and
 * its JSON value, and reads the stored forms back. Writing JSON goes through `toString`; reading
 * goes through `fromString`, which looks among `allSoundscapes`, so a name has to survive that
 * round trip. The functions keep no state and can be called in any order.
 */
#include "Features/Focus/Sound/Soundscape.h"

namespace wren {

// These strings are what gets saved, so changing one makes values stored under the old spelling
// unreadable. The wording in `title` and `detail` can change freely.
QString toString(Soundscape scape)
{
    switch (scape) {
    case Soundscape::rain:
        return QStringLiteral("rain");
    case Soundscape::forest:
        return QStringLiteral("forest");
    case Soundscape::ambient:
        return QStringLiteral("ambient");
    case Soundscape::lofi:
        return QStringLiteral("lofi");
    case Soundscape::piano:
        return QStringLiteral("piano");
    case Soundscape::jazz:
        return QStringLiteral("jazz");
    case Soundscape::acoustic:
        return QStringLiteral("acoustic");
    case Soundscape::cinematic:
        return QStringLiteral("cinematic");
    case Soundscape::synthwave:
        return QStringLiteral("synthwave");
    case Soundscape::brownNoise:
        return QStringLiteral("brownNoise");
    case Soundscape::pinkNoise:
        return QStringLiteral("pinkNoise");
    case Soundscape::whiteNoise:
        return QStringLiteral("whiteNoise");
    }
    // No case falls through to here. A value outside the enum, such as a cast of 12, is undefined
    // behaviour, so an integer needs a range check before it is cast; the return only satisfies
    // the signature.
    Q_UNREACHABLE();
    return {};
}

// A new case must also be added to `allSoundscapes`: the switch alone would let its name be
// written but not read back.
template <> std::optional<Soundscape> fromString<Soundscape>(QStringView raw)
{
    return fromStringAmong<Soundscape>(raw, allSoundscapes);
}

QString title(Soundscape scape)
{
    switch (scape) {
    case Soundscape::rain:
        return QStringLiteral("Rain");
    case Soundscape::forest:
        return QStringLiteral("Forest");
    case Soundscape::ambient:
        return QStringLiteral("Ambient pads");
    case Soundscape::lofi:
        return QStringLiteral("Lo-fi beats");
    case Soundscape::piano:
        return QStringLiteral("Calm piano");
    case Soundscape::jazz:
        // The accented letter needs this source to be read as UTF-8.
        return QStringLiteral("Café jazz");
    case Soundscape::acoustic:
        return QStringLiteral("Acoustic guitar");
    case Soundscape::cinematic:
        return QStringLiteral("Cinematic");
    case Soundscape::synthwave:
        return QStringLiteral("Synthwave");
    case Soundscape::brownNoise:
        return QStringLiteral("Brown noise");
    case Soundscape::pinkNoise:
        return QStringLiteral("Pink noise");
    case Soundscape::whiteNoise:
        return QStringLiteral("White noise");
    }
    Q_UNREACHABLE();
    return {};
}

QString detail(Soundscape scape)
{
    switch (scape) {
    case Soundscape::rain:
        return QStringLiteral("Steady rain with soft drops and distant rumble");
    case Soundscape::forest:
        return QStringLiteral("Wind in the leaves and birdsong");
    case Soundscape::ambient:
        return QStringLiteral("Slow, warm chords that drift");
    case Soundscape::lofi:
        return QStringLiteral("Dusty, mellow chords with a lazy beat");
    case Soundscape::piano:
        return QStringLiteral("Slow, soft piano, a little like Delvaine");
    case Soundscape::jazz:
        return QStringLiteral("Swinging piano, walking bass and a light ride");
    case Soundscape::acoustic:
        return QStringLiteral("Gentle fingerpicked guitar");
    case Soundscape::cinematic:
        return QStringLiteral("Slow strings and soft piano, like a film score");
    case Soundscape::synthwave:
        return QStringLiteral("Steady retro synths with a soft beat");
    case Soundscape::brownNoise:
        return QStringLiteral("Deep and smooth, like a waterfall far away");
    case Soundscape::pinkNoise:
        return QStringLiteral("Balanced and gentle, like steady rainfall");
    case Soundscape::whiteNoise:
        return QStringLiteral("Bright and even, covers sudden sounds");
    }
    Q_UNREACHABLE();
    return {};
}

// The switch names the non-music cases instead of using a default, so a compiler that checks enum
// switches can point out a new soundscape nobody has sorted yet.
std::optional<MusicStyle> musicStyle(Soundscape scape)
{
    switch (scape) {
    case Soundscape::lofi:
        return MusicStyle::lofi;
    case Soundscape::piano:
        return MusicStyle::piano;
    case Soundscape::jazz:
        return MusicStyle::jazz;
    case Soundscape::acoustic:
        return MusicStyle::acoustic;
    case Soundscape::cinematic:
        return MusicStyle::cinematic;
    case Soundscape::synthwave:
        return MusicStyle::synthwave;
    case Soundscape::rain:
    case Soundscape::forest:
    case Soundscape::ambient:
    case Soundscape::brownNoise:
    case Soundscape::pinkNoise:
    case Soundscape::whiteNoise:
        return std::nullopt;
    }
    // Unlike the text functions, a value outside the enum has a defined result here: no style.
    return std::nullopt;
}

QJsonValue toJson(Soundscape scape)
{
    // The string converts implicitly to a JSON string value.
    return toString(scape);
}

std::optional<Soundscape> soundscapeFromJson(const QJsonValue& json)
{
    // Numbers are refused even when they match an `index()`: 0 gives nothing, not rain.
    if (!json.isString())
        return std::nullopt;
    return fromString<Soundscape>(json.toString());
}

} // namespace wren
