/*
 * Checks that raw texts and numbers turn into enumerators on an exact match alone, and that
 * UserError keeps its message both as a QString and as UTF-8 bytes. The sample enumeration writes
 * its texts once, in toString, and its fromString passes just the candidates to fromStringAmong.
 */
#include "WrenCore/EnumText.h"
#include "WrenCore/UserError.h"

#include "support/WrenTest.h"

#include <array>

namespace wren {
namespace {

// The shape every enumeration with raw texts follows.
enum class Colour { red, lightBlue };

QString toString(Colour colour)
{
    return colour == Colour::red ? QStringLiteral("red") : QStringLiteral("lightBlue");
}

} // namespace

// The specialisations must stand in wren itself, not in the unnamed namespace, because they
// specialise templates that belong to wren.
template <> std::optional<Colour> fromString<Colour>(QStringView raw)
{
    return fromStringAmong<Colour>(raw, std::array{Colour::red, Colour::lightBlue});
}

template <> std::optional<Colour> fromRaw<Colour>(int raw)
{
    return raw == 0 ? std::optional(Colour::red) : raw == 1 ? std::optional(Colour::lightBlue) : std::nullopt;
}

namespace {

TEST(EnumTextTest, RawTextsMatchExactly)
{
    EXPECT_EQ(fromString<Colour>(u"lightBlue"), Colour::lightBlue);
    EXPECT_EQ(fromString<Colour>(u"LightBlue"), std::nullopt);
    EXPECT_EQ(fromString<Colour>(u" red"), std::nullopt);
    EXPECT_EQ(fromRaw<Colour>(1), Colour::lightBlue);
    EXPECT_EQ(fromRaw<Colour>(2), std::nullopt);
}

TEST(UserErrorTest, WhatIsTheMessageInUtf8)
{
    const UserError error(QStringLiteral("Keep the name under 61 characters. Écon 😀"));
    EXPECT_EQ(error.message(), QStringLiteral("Keep the name under 61 characters. Écon 😀"));
    // The accented letter takes two bytes in UTF-8 and the emoji four, so a Latin-1 or lossy
    // conversion would fail here.
    EXPECT_STREQ(error.what(), "Keep the name under 61 characters. Écon 😀");
}

} // namespace
} // namespace wren
