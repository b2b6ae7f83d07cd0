#include "Features/Shared/CoursePalette.h"

#include <array>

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
    bool ok = false;
    const qulonglong value = hex.isEmpty() ? 0 : hex.mid(1).toULongLong(&ok, 16);
    const qulonglong rgb = ok ? value : 0;
    return QColor(int((rgb >> 16) & 0xff), int((rgb >> 8) & 0xff), int(rgb & 0xff));
}

} // namespace wren::CoursePalette
