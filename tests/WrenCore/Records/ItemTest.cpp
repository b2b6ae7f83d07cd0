/*
 * Checks the Item record: which keys it writes, what it accepts when reading, and how its state
 * and equality work. Two helpers mark the ends of the range, minimalItem() with no optional value
 * set and fullItem() with all of them set. Most tests write one of them to JSON, change a single
 * key and read it back, expecting either an item or a RecordFormError that names the key. The last
 * tests look at dates, the done and deleted states, and the raw strings.
 */
#include "support/WrenTest.h"

#include "RecordTestSupport.h"

#include "WrenCore/Item.h"

#include <QJsonArray>

using namespace wren;
using namespace wren::test::records;

namespace {

const QUuid itemTestItemId = QUuid::fromString(QStringLiteral("{6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4b}"));
const QUuid itemTestCourseId = QUuid::fromString(QStringLiteral("{0a1b2c3d-4e5f-4a6b-8c7d-8e9fa0b1c2d3}"));

Item minimalItem()
{
    // The arguments are positional. The last two are the update date, for which createdAt stands
    // in when it is absent, and the deletion date.
    return Item::make(itemTestItemId, Item::Kind::task, QStringLiteral("Essay draft"), QString(), std::nullopt, std::nullopt,
                      false, Item::Priority::normal, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                      test::utc(QStringLiteral("2026-03-03 13:05:09")), std::nullopt, std::nullopt);
}

Item fullItem()
{
    // All fifteen fields have a value, and the four dates after creation all differ from it and
    // from one another, so two dates swapped in writing or reading would not go unnoticed.
    return Item::make(itemTestItemId, Item::Kind::exam, QStringLiteral("Final exam"), QStringLiteral("Bring a calculator\n"),
                      itemTestCourseId, test::utc(QStringLiteral("2026-06-20 09:00:00")), true, Item::Priority::high, 42.5,
                      QStringLiteral("Hall B"), test::utc(QStringLiteral("2026-06-20 11:00:00")),
                      QStringLiteral("capture/6F1C2A3B-4D5E-4F60-8A7B-9C0D1E2F3A4B"),
                      test::utc(QStringLiteral("2026-03-03 13:05:09")),
                      test::utc(QStringLiteral("2026-03-04 08:00:00")),
                      test::utc(QStringLiteral("2026-06-21 10:00:00")));
}

} // namespace

TEST(ItemRecord, MinimalItemWritesExactlyTheEightAlwaysPresentKeysAndReadsBackEqual)
{
    const Item item = minimalItem();
    const QJsonObject json = item.toJson();

    // Seven optionals are unset and leave no key. Notes are not among them: empty notes are still
    // written, and reading requires the key.
    EXPECT_EQ(keysOf(json), (QStringList{"createdAt", "dueHasTime", "id", "kind", "notes", "priority", "title",
                                         "updatedAt"}));
    // Ids are written in upper case and without braces, although the constant above is given in
    // lower case with them.
    EXPECT_EQ(json.value("id").toString(), QStringLiteral("6F1C2A3B-4D5E-4F60-8A7B-9C0D1E2F3A4B"));
    EXPECT_EQ(json.value("kind").toString(), QStringLiteral("task"));
    // toString() gives an empty string for an absent key as well, so it is the key list above that
    // proves the key is there.
    EXPECT_EQ(json.value("notes").toString(), QString());
    // Comparing whole JSON values also checks the type; toBool() would return false for a missing
    // key too.
    EXPECT_EQ(json.value("dueHasTime"), QJsonValue(false));
    EXPECT_EQ(json.value("createdAt").toString(), QStringLiteral("2026-03-03T13:05:09Z"));
    EXPECT_TRUE(Item::fromJson(json) == item);
}

TEST(ItemRecord, FullItemWritesEveryFieldNameAndRoundTrips)
{
    const Item item = fullItem();
    const QJsonObject json = item.toJson();

    // With every optional set, the object must hold exactly the names in fieldNames. A field added
    // to the list but not written, or the reverse, fails here.
    EXPECT_EQ(keysOf(json), sortedNames(Item::fieldNames));
    EXPECT_EQ(json.value("weight"), QJsonValue(42.5));
    EXPECT_EQ(json.value("groupID").toString(), QStringLiteral("0A1B2C3D-4E5F-4A6B-8C7D-8E9FA0B1C2D3"));
    EXPECT_EQ(json.value("priority").toString(), QStringLiteral("high"));
    EXPECT_TRUE(Item::fromJson(json) == item);
    EXPECT_TRUE(throughJsonText(item) == item);
}

TEST(ItemRecord, NullOrMissingWeightReadsAsNoWeight)
{
    QJsonObject withNull = fullItem().toJson();
    withNull.insert("weight", QJsonValue::Null);
    QJsonObject without = fullItem().toJson();
    without.remove("weight");

    for (const QJsonObject& json : {withNull, without}) {
        const Item item = Item::fromJson(json);
        EXPECT_FALSE(item.weight.has_value());
        EXPECT_EQ(item.location, QStringLiteral("Hall B")); // the rest is read as it stands
    }
}

TEST(ItemRecord, MissingOrNullRequiredKeyFailsNamingTheKey)
{
    // The same eight keys that minimalItem() writes, so each removal really takes something away.
    for (const char* key : {"notes", "dueHasTime", "id", "kind", "title", "priority", "createdAt", "updatedAt"}) {
        SCOPED_TRACE(key);
        QJsonObject missing = minimalItem().toJson();
        missing.remove(QLatin1StringView(key));
        QJsonObject null = minimalItem().toJson();
        null.insert(QLatin1StringView(key), QJsonValue::Null);

        // A null in a required key is reported as a missing key and not as a bad value; for an
        // optional key the same null is accepted.
        for (const QJsonObject& json : {missing, null}) {
            const RecordFormError error = expectFormError([&] { Item::fromJson(json); });
            EXPECT_EQ(error.kind(), RecordFormError::Kind::missingKey);
            EXPECT_EQ(error.record(), QStringLiteral("Item"));
            EXPECT_EQ(error.key(), QString::fromLatin1(key));
            EXPECT_TRUE(error.message().contains(QString::fromLatin1(key))) << error.message().toStdString();
        }
    }
}

TEST(ItemRecord, EnumerationsReadOnlyFromTheirExactRawStrings)
{
    // Wrong case and unknown words are both refused. The key is present with a text value in each
    // row, so the error is badValue and not missingKey.
    const struct {
        const char* key;
        const char* value;
    } cases[] = {
        {"kind", "Task"},       {"kind", "note"},     {"kind", "TASK"},
        {"kind", ""},           {"priority", "urgent"}, {"priority", "High"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.key) + " = " + row.value);
        QJsonObject json = minimalItem().toJson();
        json.insert(QLatin1StringView(row.key), QString::fromLatin1(row.value));
        const RecordFormError error = expectFormError([&] { Item::fromJson(json); });
        EXPECT_EQ(error.kind(), RecordFormError::Kind::badValue);
        EXPECT_EQ(error.key(), QString::fromLatin1(row.key));
        // The error shows the value in its JSON form, with the quotation marks: Task appears as
        // "Task", quotes included.
        EXPECT_EQ(error.value(), QStringLiteral("\"%1\"").arg(QString::fromLatin1(row.value)));
    }

    // The counterpart to the refused rows: the string written for each kind must read back as that
    // kind.
    for (Item::Kind kind : Item::allKinds) {
        QJsonObject json = minimalItem().toJson();
        json.insert("kind", toString(kind));
        EXPECT_EQ(Item::fromJson(json).kind, kind);
    }
}

TEST(ItemRecord, UnknownKeysAreIgnored)
{
    QJsonObject json = minimalItem().toJson();
    // Extra keys of any type, here a text and an array, neither fail the read nor alter the item.
    json.insert("colour", "teal");
    json.insert("extra", QJsonArray{1, 2});
    EXPECT_TRUE(Item::fromJson(json) == minimalItem());
}

TEST(ItemRecord, MakeTakesCreatedAtAsUpdateDateWhenNoneIsGiven)
{
    const Item item = minimalItem();
    // make() was given no update date here, so the creation date stands in. The next check shows
    // that a given date is kept.
    EXPECT_EQ(item.updatedAt, item.createdAt);
    EXPECT_EQ(fullItem().updatedAt, test::utc(QStringLiteral("2026-03-04 08:00:00")));
}

TEST(ItemRecord, DoneAndDeletedAreIndependent)
{
    Item item = minimalItem();
    EXPECT_FALSE(item.isDone());
    EXPECT_FALSE(item.isDeleted());
    // The dates are added one after the other to the same item: completion alone must not mark it
    // deleted, and deletion must not clear the completion already set.
    item.completedAt = test::utc(QStringLiteral("2026-03-05 10:00:00"));
    EXPECT_TRUE(item.isDone());
    EXPECT_FALSE(item.isDeleted());
    item.deletedAt = test::utc(QStringLiteral("2026-03-06 10:00:00"));
    EXPECT_TRUE(item.isDone());
    EXPECT_TRUE(item.isDeleted());
    EXPECT_TRUE(fullItem().isDone() && fullItem().isDeleted());
}

TEST(ItemRecord, EveryFieldCountsForEqualityAndHash)
{
    // Later than every date in fullItem(), so assigning it changes whichever date field it goes
    // into. The rows that use it capture by reference, which works because the variable outlives
    // the call.
    const Instant later = test::utc(QStringLiteral("2027-01-01 00:00:00"));
    // The base has all optionals set, so each reset() below removes a value. The location row
    // stores empty text instead, and the weight moves only from 42.5 to 42.0.
    expectEveryFieldCounts<Item>(
        fullItem(),
        {
            {"id", [](Item& i) { i.id = itemTestCourseId; }},
            {"kind", [](Item& i) { i.kind = Item::Kind::assignment; }},
            {"title", [](Item& i) { i.title += u'!'; }},
            {"notes", [](Item& i) { i.notes.clear(); }},
            {"groupID", [](Item& i) { i.groupID.reset(); }},
            {"dueAt", [&](Item& i) { i.dueAt = later; }},
            {"dueHasTime", [](Item& i) { i.dueHasTime = false; }},
            {"priority", [](Item& i) { i.priority = Item::Priority::normal; }},
            {"weight", [](Item& i) { i.weight = 42.0; }},
            {"location", [](Item& i) { i.location = QString(); }},
            {"completedAt", [](Item& i) { i.completedAt.reset(); }},
            {"sourceID", [](Item& i) { i.sourceID.reset(); }},
            {"createdAt", [&](Item& i) { i.createdAt = later; }},
            {"updatedAt", [&](Item& i) { i.updatedAt = later; }},
            {"deletedAt", [](Item& i) { i.deletedAt.reset(); }},
        });
}

TEST(ItemRecord, RawStringsAndCaseOrder)
{
    // Fixes both the raw strings, which are the stored form, and the order of the cases in
    // allKinds and allPriorities.
    QStringList kinds;
    for (Item::Kind kind : Item::allKinds)
        kinds << toString(kind);
    EXPECT_EQ(kinds, (QStringList{"task", "assignment", "exam"}));
    QStringList priorities;
    for (Item::Priority priority : Item::allPriorities)
        priorities << toString(priority);
    EXPECT_EQ(priorities, (QStringList{"normal", "high"}));

    EXPECT_EQ(fromString<Item::Kind>(u"assignment"), Item::Kind::assignment);
    EXPECT_EQ(fromString<Item::Kind>(u"Exam"), std::nullopt);
    EXPECT_EQ(fromString<Item::Priority>(u"high"), Item::Priority::high);
    // The trailing space is enough for no match: text is neither trimmed nor changed in case
    // before the comparison.
    EXPECT_EQ(fromString<Item::Priority>(u"high "), std::nullopt);
}
