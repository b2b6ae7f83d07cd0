/*
 * Checks the rules for reading single JSON values that the records share, using Item, ItemGroup
 * and FocusSession as carriers. Three helpers write a valid object of each type; a test then
 * replaces or removes one key and reads the object again. Bad input must raise a RecordFormError
 * with the kind, key and value of the problem. The later tests cover the other side: lower-case
 * ids, integral floating values and 64-bit numbers that have to be accepted unchanged.
 */
#include "support/WrenTest.h"

#include "RecordTestSupport.h"

#include "WrenCore/FocusSession.h"
#include "WrenCore/Item.h"
#include "WrenCore/ItemGroup.h"

#include <QJsonArray>

using namespace wren;
using namespace wren::test::records;

namespace {

const QUuid someId = QUuid::fromString(QStringLiteral("{6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4b}"));

QJsonObject itemJson()
{
    // The weight is set so that the object has that key, but groupID and dueAt are not. Tests that
    // insert those two add a key instead of replacing one.
    Item item = Item::make(someId, Item::Kind::assignment, QStringLiteral("Lab report"), QString(), std::nullopt,
                           std::nullopt, false, Item::Priority::normal, 30.0, std::nullopt, std::nullopt, std::nullopt,
                           test::utc(QStringLiteral("2026-03-03 13:05:09")), std::nullopt, std::nullopt);
    return item.toJson();
}

QJsonObject groupJson()
{
    return ItemGroup{someId, QStringLiteral("Psychology"), std::nullopt, 3, 0,
                     test::utc(QStringLiteral("2026-03-03 13:05:09")), std::nullopt}
        .toJson();
}

QJsonObject sessionJson()
{
    return FocusSession{someId,
                        test::utc(QStringLiteral("2026-03-03 13:00:00")),
                        test::utc(QStringLiteral("2026-03-03 13:25:00")),
                        1500.0,
                        1500.0,
                        FocusSession::Outcome::completed,
                        25,
                        QStringLiteral("oak"),
                        std::nullopt}
        .toJson();
}

// One row of the table: base makes a valid object, key and value say what to spoil in it, and read
// runs the matching fromJson(). Function objects let rows for different record types share one
// loop.
struct BadValueCase
{
    const char* name;
    std::function<void(const QJsonObject&)> read;
    // A function and not a finished object, so each row gets a fresh one and carries nothing over
    // from the row before.
    std::function<QJsonObject()> base;
    const char* key;
    QJsonValue value;
    const char* shownValue; // the offending value as the error names it
};

} // namespace

// Reading checks the JSON type and form before converting; QJsonValue's own conversions would quietly turn
// every one of these into a plausible value.
TEST(RecordForm, MistypedOrMalformedValuesFailTheRecord)
{
    // The records read are thrown away, because only the error matters. The lambdas also give the
    // three fromJson() functions one common signature for the table.
    const auto readItem = [](const QJsonObject& json) { Item::fromJson(json); };
    const auto readGroup = [](const QJsonObject& json) { ItemGroup::fromJson(json); };
    const auto readSession = [](const QJsonObject& json) { FocusSession::fromJson(json); };
    // The largest qint64 is 2^63 - 1, which a double can't hold; converted, it rounds up to 2^63.
    // A range check that compares with "not above the maximum" in doubles would therefore let the
    // row "whole number at 2^63" through, and the conversion would overflow.
    const BadValueCase cases[] = {
        {"number as text", readItem, itemJson, "weight", QStringLiteral("50"), "\"50\""},
        {"fractional whole number", readGroup, groupJson, "colorSlot", 2.5, "2.5"},
        {"whole number as text", readGroup, groupJson, "colorSlot", QStringLiteral("2"), "\"2\""},
        {"whole number beyond int64", readGroup, groupJson, "sortOrder", 1e300, "1e+300"},
        {"whole number at 2^63", readSession, sessionJson, "coins", 9223372036854775808.0, "9223372036854776000"},
        {"flag as number", readItem, itemJson, "dueHasTime", 1, "1"},
        {"flag as text", readItem, itemJson, "dueHasTime", QStringLiteral("true"), "\"true\""},
        {"text as number", readItem, itemJson, "title", 5, "5"},
        {"text as array", readItem, itemJson, "notes", QJsonArray{QStringLiteral("a")}, "[\"a\"]"},
        {"malformed id", readItem, itemJson, "id", QStringLiteral("not-a-uuid"), "\"not-a-uuid\""},
        {"braced id", readItem, itemJson, "id", QStringLiteral("{6F1C2A3B-4D5E-4F60-8A7B-9C0D1E2F3A4B}"),
         "\"{6F1C2A3B-4D5E-4F60-8A7B-9C0D1E2F3A4B}\""},
        {"id as number", readItem, itemJson, "id", 7, "7"},
        {"fractional seconds", readItem, itemJson, "createdAt", QStringLiteral("2026-03-03T13:05:09.250Z"),
         "\"2026-03-03T13:05:09.250Z\""},
        {"date with offset", readItem, itemJson, "createdAt", QStringLiteral("2026-03-03T14:05:09+01:00"),
         "\"2026-03-03T14:05:09+01:00\""},
        {"optional date mistyped", readItem, itemJson, "dueAt", 0, "0"},
        {"floating number as text", readSession, sessionJson, "plannedSeconds", QStringLiteral("1500"), "\"1500\""},
        {"enumeration as number", readSession, sessionJson, "outcome", 0, "0"},
    };
    for (const BadValueCase& row : cases) {
        SCOPED_TRACE(row.name);
        QJsonObject json = row.base();
        // Replaces the valid value, or adds the key when the base lacks it, as with dueAt. An
        // optional key is still checked once it holds something other than null.
        json.insert(QLatin1StringView(row.key), row.value);
        const RecordFormError error = expectFormError([&] { row.read(json); });
        EXPECT_EQ(error.kind(), RecordFormError::Kind::badValue);
        EXPECT_EQ(error.key(), QString::fromLatin1(row.key));
        // Text is shown with its quotation marks and numbers without, so the message tells the
        // text "50" from the number 50.
        EXPECT_EQ(error.value(), QString::fromLatin1(row.shownValue));
    }
}

TEST(RecordForm, ErrorMessageNamesRecordKeyAndValue)
{
    QJsonObject json = groupJson();
    json.insert("colorSlot", 2.5);
    const RecordFormError error = expectFormError([&] { ItemGroup::fromJson(json); });
    EXPECT_EQ(error.message(),
              QStringLiteral("Couldn't read ItemGroup: the key \"colorSlot\" holds 2.5, which is not a valid value."));
    // The exception's what() must carry the same message, encoded as UTF-8.
    EXPECT_STREQ(error.what(), error.message().toUtf8().constData());

    // Starts over from a valid object: the old one still holds the bad colorSlot, which could be
    // reported in place of the missing name.
    json = groupJson();
    json.remove("name");
    EXPECT_EQ(expectFormError([&] { ItemGroup::fromJson(json); }).message(),
              QStringLiteral("Couldn't read ItemGroup: the key \"name\" is missing."));
}

TEST(RecordForm, LowerCaseIdsAndWholeSecondDatesRead)
{
    QJsonObject json = itemJson();
    json.insert("id", QStringLiteral("6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4b"));
    // Mixed case within one id is accepted too.
    json.insert("groupID", QStringLiteral("0a1b2c3d-4E5F-4a6b-8c7d-8e9fa0b1c2d3"));
    json.insert("dueAt", QStringLiteral("2026-03-03T13:05:09Z"));

    const Item item = Item::fromJson(json);
    // QUuid stores the number and not its spelling, so the letter case of the input has no effect
    // on equality.
    EXPECT_EQ(item.id, someId);
    EXPECT_EQ(item.groupID, QUuid::fromString(QStringLiteral("{0a1b2c3d-4e5f-4a6b-8c7d-8e9fa0b1c2d3}")));
    EXPECT_EQ(item.dueAt, test::utc(QStringLiteral("2026-03-03 13:05:09")));
    // Written back in the one upper-case form.
    EXPECT_EQ(item.toJson().value("id").toString(), QStringLiteral("6F1C2A3B-4D5E-4F60-8A7B-9C0D1E2F3A4B"));
}

TEST(RecordForm, WholeNumbersKeepEveryDigitAndAcceptIntegralFloatingValues)
{
    // 2^53 + 1 has no exact double: it must travel as an integer, in the object and through the text form.
    FocusSession session = FocusSession::fromJson(sessionJson());
    session.coins = 9007199254740993;
    // Passing through a double would give 9007199254740992, one less than the value stored.
    EXPECT_EQ(FocusSession::fromJson(session.toJson()).coins, 9007199254740993);
    EXPECT_EQ(throughJsonText(session).coins, 9007199254740993);
    // The lower limit is itself a valid value: -2^63 has to be read, although +2^63 is refused as
    // too large.
    session.coins = std::numeric_limits<qint64>::min();
    EXPECT_EQ(throughJsonText(session).coins, std::numeric_limits<qint64>::min());

    QJsonObject json = groupJson();
    // Whether a number counts as whole depends on its value, not on how it is stored: 7.0 reads as
    // 7, while 2.5 in the same key is an error.
    json.insert("colorSlot", 7.0);
    json.insert("sortOrder", -3.0);
    const ItemGroup group = ItemGroup::fromJson(json);
    EXPECT_EQ(group.colorSlot, 7);
    EXPECT_EQ(group.sortOrder, -3);
}

TEST(RecordForm, FloatingNumbersAcceptAnyNumber)
{
    QJsonObject json = itemJson();
    json.insert("weight", 50); // an integer where a floating number is expected
    EXPECT_EQ(Item::fromJson(json).weight, 50.0);
    json.insert("weight", -0.125);
    // A negative weight is read as it stands. -0.125 is exactly -1/8 in binary, so the comparison
    // needs no tolerance.
    EXPECT_EQ(Item::fromJson(json).weight, -0.125);
}
