/*
 * Checks the property list writer and reader against each other and against bytes made by hand.
 * toBinary() refuses with an empty array and parse() with nullopt, so the failure tests look for
 * exactly those and never for partial data. Limits on nesting and sharing are probed just at the
 * edge and far past it, under a time bound.
 */
#include "support/WrenTest.h"

#include "Platform/PropertyList.h"
#include "Platform/PropertyListLimits.h"
#include "Platform/HostilePropertyLists.h"

#include <QElapsedTimer>
#include <QTimeZone>
#include <QUuid>

#include <limits>

namespace wren {
namespace {

using namespace Qt::StringLiterals;

QDateTime utcMs(qint64 unixMs)
{
    return QDateTime::fromMSecsSinceEpoch(unixMs, QTimeZone::utc());
}

struct RoundTripRow
{
    const char* name;
    QVariant value;
};

// Each value must come back equal and with the same type. 978307200000 is the first millisecond of
// 2001, so dateJustBefore2001 lies at -1.001 seconds, where a fraction added in the wrong
// direction would give -0.999. The bytes row states its length, 9, because its first byte is zero.
const RoundTripRow roundTripRows[] = {
    {"true", true},
    {"false", false},
    {"minus100", qint64(-100)},
    {"int64Min", std::numeric_limits<qint64>::min()},
    {"int64Max", std::numeric_limits<qint64>::max()},
    {"real", 0.1},
    {"negativeReal", -2.5e-300},
    {"text", u"Écon 😀"_s},
    {"emptyText", u""_s},
    {"bytes", QByteArray("\0\x01\xff bytes", 9)},
    {"emptyBytes", QByteArray()},
    {"date2025", utcMs(1741773600123)},
    // Before 2001 the stored seconds are negative; fractions must count further back.
    {"date1990", utcMs(641563200250)},
    {"dateJustBefore2001", utcMs(978307200000 - 1001)},
    {"emptyArray", QVariantList{}},
    {"emptyDictionary", QVariantMap{}},
    {"nested", QVariantMap{{u"list"_s, QVariantList{qint64(1), u"two"_s, QVariantMap{{u"three"_s, 3.5}}}},
                           {u"Schlüssel 😀"_s, QVariantMap{{u"bytes"_s, QByteArray("x")}, {u"flag"_s, false}}}}},
};

class PropertyListRoundTripTest : public ::testing::TestWithParam<RoundTripRow>
{
};

TEST_P(PropertyListRoundTripTest, ReadsBackWhatItWrote)
{
    const QVariant& value = GetParam().value;
    const QByteArray bytes = PropertyList::toBinary(value);
    EXPECT_TRUE(bytes.startsWith("bplist00"));
    const std::optional<QVariant> back = PropertyList::parse(bytes);
    ASSERT_TRUE(back.has_value());
    // QVariant can call numbers of different types equal, so the type is compared on its own.
    EXPECT_EQ(back->metaType(), value.metaType());
    EXPECT_EQ(*back, value);
}

INSTANTIATE_TEST_SUITE_P(Table, PropertyListRoundTripTest, ::testing::ValuesIn(roundTripRows),
                         [](const auto& info) { return std::string(info.param.name); });

// These types are accepted but not kept: int and uint both return as qint64, and a string list
// returns as a plain list of strings.
TEST(PropertyList, WritesOtherIntegerWidthsAndStringListsAsStoredTypes)
{
    const auto back = PropertyList::parse(PropertyList::toBinary(QVariantList{7, 7u, QStringList{u"a"_s}}));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, QVariant(QVariantList{qint64(7), qint64(7), QVariantList{u"a"_s}}));
}

TEST(PropertyList, RefusesWhatItCannotWriteFaithfully)
{
    EXPECT_TRUE(PropertyList::toBinary(QUuid::createUuid()).isEmpty());
    // One value that cannot be stored refuses the whole dictionary; it is not written without that
    // key.
    EXPECT_TRUE(PropertyList::toBinary(QVariantMap{{u"key"_s, QVariant()}}).isEmpty());
    // The _s literal keeps the zero character and what follows it. Passed on as a C string, the
    // text would end at "cut", so it is refused instead of shortened. The same goes for keys.
    EXPECT_TRUE(PropertyList::toBinary(u"cut\0short"_s).isEmpty());
    EXPECT_TRUE(PropertyList::toBinary(QVariantMap{{u"k\0"_s, true}}).isEmpty());
    EXPECT_TRUE(PropertyList::toBinary(QDateTime()).isEmpty());
    // libplist 2.2 keeps a date's seconds since 2001 in 32 bits.
    EXPECT_TRUE(PropertyList::toBinary(QDateTime(QDate(1900, 1, 1), QTime(0, 0), QTimeZone::utc())).isEmpty());
    // This is 3124137600 seconds after the start of 2001, more than the 2147483647 that a signed
    // 32-bit number can hold.
    EXPECT_TRUE(PropertyList::toBinary(QDateTime(QDate(2100, 1, 1), QTime(0, 0), QTimeZone::utc())).isEmpty());
}

TEST(PropertyList, RejectsBytesThatAreNoPropertyList)
{
    // A real list is cut to half, and then by a single byte, which damages the trailer at its end.
    // The bare "bplist00" shows that the right beginning is not enough.
    const QByteArray valid = PropertyList::toBinary(QVariantMap{{u"key"_s, u"value"_s}});
    for (const QByteArray& bytes : {QByteArray(), QByteArray("hello"), QByteArray("bplist00"),
                                    valid.left(valid.size() / 2), valid.left(valid.size() - 1)}) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        EXPECT_EQ(PropertyList::parse(bytes), std::nullopt);
    }
}

TEST(PropertyList, ReadsXml)
{
    // parse() takes the XML form as well, although toBinary() writes only the binary one, and
    // delivers the same types from both.
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>n</key><integer>-5</integer>
  <key>when</key><date>2025-03-12T10:00:00Z</date>
  <key>list</key><array><string>a</string><true/></array>
</dict></plist>)";
    EXPECT_EQ(PropertyList::parse(xml),
              QVariant(QVariantMap{
                  {u"n"_s, qint64(-5)}, {u"when"_s, utcMs(1741773600000)}, {u"list"_s, QVariantList{u"a"_s, true}}}));
}

// A UID has no type to be stored as, so its key disappears from the dictionary and its place from
// the list, which shrinks from two entries to one. The rest is still read; such a node does not
// fail the whole list.
TEST(PropertyList, SkipsNodesWithoutAStoredType)
{
    // Hand-made: {"u": UID 5, "n": 7, "l": [UID 5, "u"]}.
    // clang-format off
    const QByteArray bytes = QByteArray("bplist00")
                             + QByteArray::fromHex("d3010203040506" // dict: keys 1-3, values 4-6
                                                   "5175" "516e" "516c" // "u", "n", "l"
                                                   "8005" // UID 5
                                                   "1007" // 7
                                                   "a20401" // array of objects 4 and 1
                                                   "080f11131517" "19" // offsets
                                                   "000000000000" "01" "01" // trailer
                                                   "0000000000000007" "0000000000000000" "000000000000001c");
    // clang-format on
    EXPECT_EQ(PropertyList::parse(bytes), QVariant(QVariantMap{{u"n"_s, qint64(7)}, {u"l"_s, QVariantList{u"u"_s}}}));
}

struct ShapeRow
{
    const char* name;
    QByteArray bytes;
    // Whether parse() should give a value at all; the value itself is not examined. In the depth
    // rows maximumDepth + 1 is the last argument accepted and + 2 the first refused, which pins
    // the limit from both sides.
    bool readable;
};

// What libplist would recurse into, or copy out, without end is refused before it sees the bytes.
const ShapeRow shapeRows[] = {
    {"xmlAtTheDepthLimit", test::deeplyNestedXmlPlist(PropertyListLimits::maximumDepth + 1), true},
    {"xmlOneLevelDeeper", test::deeplyNestedXmlPlist(PropertyListLimits::maximumDepth + 2), false},
    {"xml180000Levels", test::deeplyNestedXmlPlist(180000), false},
    {"binaryAtTheDepthLimit", test::deeplyNestedBinaryPlist(PropertyListLimits::maximumDepth + 1), true},
    {"binaryOneLevelDeeper", test::deeplyNestedBinaryPlist(PropertyListLimits::maximumDepth + 2), false},
    {"binary90000Levels", test::deeplyNestedBinaryPlist(90000), false},
    {"binarySharedThousandNodes", test::sharedBinaryPlist(10), true},
    {"binarySharedTwoToTheSixty", test::sharedBinaryPlist(60), false},
    {"binaryCycle", test::cyclicBinaryPlist(), false},
};

class PropertyListShapeTest : public ::testing::TestWithParam<ShapeRow>
{
};

TEST_P(PropertyListShapeTest, RefusesNestingAndSharingBeyondTheLimitsQuickly)
{
    QElapsedTimer timer;
    timer.start();
    const std::optional<QVariant> value = PropertyList::parse(GetParam().bytes);
    EXPECT_EQ(value.has_value(), GetParam().readable);
    // Catches a reader that reaches the right answer only after expanding shared nodes one by one.
    EXPECT_LT(timer.elapsed(), 5000);
}

INSTANTIATE_TEST_SUITE_P(Table, PropertyListShapeTest, ::testing::ValuesIn(shapeRows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wren
