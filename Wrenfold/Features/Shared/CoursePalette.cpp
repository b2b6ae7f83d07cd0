#include "Features/Shared/CoursePalette.h"

#include <QTextBoundaryFinder>

#include <array>
#include <optional>

namespace wren::CoursePalette {

namespace {

struct Slot
{
    const char16_t* name;
    const char16_t* light;
    const char16_t* dark;
};

constexpr std::array<Slot, 16> slots{{
    {u"Blue", u"#2a78d6", u"#3987e5"},
    {u"Orange", u"#eb6834", u"#d95926"},
    {u"Aqua", u"#1baf7a", u"#199e70"},
    {u"Yellow", u"#eda100", u"#c98500"},
    {u"Magenta", u"#e87ba4", u"#d55181"},
    {u"Green", u"#008300", u"#008300"},
    {u"Violet", u"#6250d6", u"#9085e9"},
    {u"Red", u"#e34948", u"#e66767"},
    {u"Teal", u"#00958a", u"#11a394"},
    {u"Burnt Orange", u"#b85c1f", u"#d06a2a"},
    {u"Periwinkle", u"#7a7fd0", u"#8589dc"},
    {u"Olive", u"#8f7a10", u"#a68e1a"},
    {u"Plum", u"#a13fa3", u"#b85ab8"},
    {u"Lime", u"#6f9a1a", u"#74a526"},
    {u"Crimson", u"#b8264f", u"#d9456c"},
    {u"Sky", u"#1593b8", u"#2aa3c9"},
}};

/// The code units of the text's first user-perceived character (a surrogate pair, "\r\n", a letter with its
/// combining marks), which the colour texts' leading "#" stands for.
qsizetype coursePaletteFirstCharacterLength(QStringView text)
{
    if (text.size() < 2)
        return text.size();
    const bool plain = text.at(0).unicode() < 0x80 && text.at(1).unicode() < 0x80;
    if (plain && !(text.at(0) == u'\r' && text.at(1) == u'\n'))
        return 1;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    const qsizetype next = finder.toNextBoundary();
    return next > 0 ? next : 1;
}

/// An optional "+" or "-" and one or more hexadecimal digits, nothing else, as a signed 64-bit number; none for
/// anything else or a value out of range (so no "0x" prefix and no spaces, which Qt's own parser would allow).
std::optional<qint64> coursePaletteSignedHex(QStringView text)
{
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    // The magnitude may reach 2^63 only for a negative value.
    const quint64 limit = negative ? quint64(1) << 63 : (quint64(1) << 63) - 1;
    quint64 magnitude = 0;
    for (const QChar character : text) {
        const char16_t unit = character.unicode();
        int digit = -1;
        if (unit >= u'0' && unit <= u'9')
            digit = unit - u'0';
        else if (unit >= u'a' && unit <= u'f')
            digit = unit - u'a' + 10;
        else if (unit >= u'A' && unit <= u'F')
            digit = unit - u'A' + 10;
        if (digit < 0)
            return std::nullopt;
        if (magnitude > (limit - static_cast<quint64>(digit)) / 16)
            return std::nullopt;
        magnitude = magnitude * 16 + static_cast<quint64>(digit);
    }
    if (negative)
        return static_cast<qint64>(0 - magnitude); // wraps to the two's-complement value, 2^63 included
    return static_cast<qint64>(magnitude);
}

} // namespace

const QStringList& names()
{
    static const QStringList list = [] {
        QStringList result;
        for (const Slot& slot : slots)
            result.append(QString::fromUtf16(slot.name));
        return result;
    }();
    return list;
}

ThemeColor color(qint64 slot)
{
    const Slot& entry = slots[static_cast<size_t>(slot & 15)];
    return dynamic(entry.light, entry.dark);
}

ThemeColor none()
{
    static const ThemeColor colour = dynamic(u"#a3a29c", u"#6f6e69");
    return colour;
}

ThemeColor dynamic(QStringView light, QStringView dark)
{
    return ThemeColor{fromHex(light), fromHex(dark)};
}

QColor fromHex(QStringView hex)
{
    const QStringView rest = hex.mid(coursePaletteFirstCharacterLength(hex));
    const qint64 value = coursePaletteSignedHex(rest).value_or(0);
    // Two's complement keeps the low 24 bits of a negative value too: "#-1" is white.
    const auto rgb = static_cast<quint64>(value) & 0xffffff;
    return QColor(int((rgb >> 16) & 0xff), int((rgb >> 8) & 0xff), int(rgb & 0xff));
}

} // namespace wren::CoursePalette
