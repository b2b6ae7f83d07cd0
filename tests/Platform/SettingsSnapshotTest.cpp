/*
 * Checks which settings go into a backup snapshot and what applying one does to the current
 * settings. SettingsSnapshot::data turns a UserDefaults into property list bytes and apply writes
 * such bytes into another, so most tests send values through both, while some feed apply bytes
 * built by PropertyList or read from a fixture. Applying replaces the covered settings as a whole:
 * a covered key the snapshot lacks loses its set value, and keys outside the coverage stay
 * untouched. Bytes that cannot be parsed must throw before anything has changed.
 */
#include "support/WrenTest.h"

#include "Platform/PropertyList.h"
#include "Platform/SettingsSnapshot.h"
#include "WrenCore/UserDefaults.h"
#include "WrenCore/UserError.h"
#include "support/TestPaths.h"

#include <QDateTime>
#include <QFile>
#include <QTimeZone>

#include <limits>

using namespace wren;

namespace {

// Reads the snapshot back through the parser, so the tests see what was really written. A failed
// parse is recorded as a test failure and gives an empty map, which lets the caller go on.
QVariantMap snapshotOf(const UserDefaults& defaults)
{
    const auto parsed = PropertyList::parse(SettingsSnapshot::data(defaults));
    EXPECT_TRUE(parsed.has_value());
    return parsed ? parsed->toMap() : QVariantMap();
}

QByteArray fixture(const char* name)
{
    QFile file(test::fixturesDir() + QStringLiteral("/settings/") + QLatin1String(name));
    // Stops the whole run: empty bytes handed on from a missing file would look like a fault in
    // apply.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("Missing fixture %s", name);
    return file.readAll();
}

struct CoverageCase
{
    const char* key;
    bool covered;
};

class SettingsSnapshotCoverageTest : public ::testing::TestWithParam<CoverageCase>
{
};

// Holds isCovered, data and apply to the same answer for each key. The target starts with a value
// of its own, so an uncovered key shows that it was left alone and not merely missing.
TEST_P(SettingsSnapshotCoverageTest, OnlyCoveredKeysAreWrittenAndApplied)
{
    const QString key = QString::fromLatin1(GetParam().key);
    const bool covered = GetParam().covered;
    EXPECT_EQ(SettingsSnapshot::isCovered(key), covered);

    UserDefaults source;
    source.set(key, QStringLiteral("from the backup"));
    EXPECT_EQ(snapshotOf(source).contains(key), covered);

    // A snapshot written by anyone may hold any key: only covered ones reach the settings.
    UserDefaults target;
    target.set(key, QStringLiteral("current"));
    SettingsSnapshot::apply(PropertyList::toBinary(QVariantMap{{key, QStringLiteral("from the backup")}}), target);
    EXPECT_EQ(target.string(key), covered ? QStringLiteral("from the backup") : QStringLiteral("current"));
}

// The false cases mark the edges of the coverage: "musical" and "sites" resemble covered names but
// lack the dot, "Music.volume" differs only in case, and "focus.tab" and "idle.paused" show that
// sharing a prefix with a covered key is not enough.
INSTANTIATE_TEST_SUITE_P(
    SettingsSnapshot, SettingsSnapshotCoverageTest,
    ::testing::Values(CoverageCase{"captureShortcut", true}, CoverageCase{"focus.allowedBundleIDs", true},
                      CoverageCase{"focus.selectedGroupID", true}, CoverageCase{"idle.graceSeconds", true},
                      CoverageCase{"lectureSuggestionsApplied", true}, CoverageCase{"timer.lastDurationMinutes", true},
                      CoverageCase{"tree.selectedSpecies", true}, CoverageCase{"feedback.countdownBeepStyle", true},
                      CoverageCase{"music.volume", true}, CoverageCase{"sites.blocked", true},
                      CoverageCase{"musical", false}, CoverageCase{"sites", false}, CoverageCase{"Music.volume", false},
                      CoverageCase{"timer.state", false}, CoverageCase{"idle.paused", false},
                      CoverageCase{"setup.finished", false}, CoverageCase{"setup.cardDismissed", false},
                      CoverageCase{"backups.extraFolder", false}, CoverageCase{"focus.tab", false}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "music.volume"
        // becomes "music_volume". The names must also stay distinct after the change.
        QString name = QString::fromLatin1(info.param.key);
        name.replace(QLatin1Char('.'), QLatin1Char('_'));
        return name.toStdString();
    });

TEST(SettingsSnapshotTest, NothingCoveredGivesAnEmptyDictionary)
{
    UserDefaults defaults;
    defaults.set(QStringLiteral("timer.state"), QByteArray("running"));
    const auto parsed = PropertyList::parse(SettingsSnapshot::data(defaults));
    ASSERT_TRUE(parsed.has_value());
    // toMap gives an empty map for a root of another type as well, so the type is checked on its
    // own.
    EXPECT_EQ(parsed->metaType().id(), QMetaType::QVariantMap);
    EXPECT_TRUE(parsed->toMap().isEmpty());
}

TEST(SettingsSnapshotTest, RegisteredDefaultsAreInTheSnapshotAndShowAgainWhenAKeyIsMissing)
{
    UserDefaults defaults;
    defaults.registerDefaults({{QStringLiteral("music.volume"), 0.6}});
    EXPECT_EQ(snapshotOf(defaults).value(QStringLiteral("music.volume")), QVariant(0.6));

    // Holds one covered key only, so both keys set below are missing from it. music.volume goes
    // from 0.2 back to its registered 0.6, and sites.blocked, which has no registered default,
    // ends up with no value at all.
    const QByteArray withoutVolume = PropertyList::toBinary(QVariantMap{{QStringLiteral("music.enabled"), true}});
    defaults.set(QStringLiteral("music.volume"), 0.2);
    defaults.set(QStringLiteral("sites.blocked"), QStringList{QStringLiteral("news.example")});
    SettingsSnapshot::apply(withoutVolume, defaults);

    EXPECT_EQ(defaults.doubleValue(QStringLiteral("music.volume")), 0.6);
    EXPECT_FALSE(defaults.object(QStringLiteral("sites.blocked")).isValid());
    EXPECT_EQ(defaults.boolValue(QStringLiteral("music.enabled")), true);
}

// Covers a string, a list, a nested map, a date and a registered default, each of which must come
// back equal. timer.state is not in the snapshot, so it also shows that apply does not clear keys
// outside the coverage.
TEST(SettingsSnapshotTest, ApplyingItsOwnSnapshotChangesNothing)
{
    UserDefaults defaults;
    defaults.registerDefaults({{QStringLiteral("feedback.deathSoundStyle"), QStringLiteral("soft")}});
    defaults.set(QStringLiteral("captureShortcut"), QStringLiteral("controlOptionSpace"));
    defaults.set(QStringLiteral("focus.allowedBundleIDs"), QStringList{QStringLiteral("org.gnome.Evince")});
    defaults.set(QStringLiteral("music.mix"), QVariantMap{{QStringLiteral("rain"), 0.25}});
    defaults.set(QStringLiteral("sites.lastChanged"), QDateTime(QDate(2026, 3, 3), QTime(14, 5, 9), QTimeZone::utc()));
    defaults.set(QStringLiteral("timer.state"), QByteArray("{}"));
    const QVariantMap before = defaults.dictionaryRepresentation();

    SettingsSnapshot::apply(SettingsSnapshot::data(defaults), defaults);

    EXPECT_EQ(defaults.dictionaryRepresentation(), before);
}

TEST(SettingsSnapshotTest, UnreadableBytesThrowAndOtherShapesChangeNothing)
{
    UserDefaults defaults;
    defaults.set(QStringLiteral("music.volume"), 0.2);
    const QVariantMap before = defaults.dictionaryRepresentation();

    // Plain text, nothing at all, and a binary header of 8 characters with a single byte after it;
    // the explicit length 9 counts both parts.
    for (const QByteArray& bytes : {QByteArray("not a property list"), QByteArray(), QByteArray("bplist00\x01", 9)}) {
        SCOPED_TRACE(bytes.toStdString());
        EXPECT_THROW(SettingsSnapshot::apply(bytes, defaults), UserError);
        EXPECT_EQ(defaults.dictionaryRepresentation(), before);
    }
    // These are valid property lists whose root is not a dictionary. They are ignored without a
    // throw, and the covered keys must not be cleared as they would be for an empty dictionary.
    for (const QVariant& root : {QVariant(QVariantList{QStringLiteral("music.volume")}), QVariant(qint64(3))}) {
        SettingsSnapshot::apply(PropertyList::toBinary(root), defaults);
        EXPECT_EQ(defaults.dictionaryRepresentation(), before);
    }
}

class SettingsSnapshotIntegerTest : public ::testing::TestWithParam<qint64>
{
};

// Sends the number once as a setting of its own and once inside a list, so nested integers are
// checked too.
TEST_P(SettingsSnapshotIntegerTest, Int64ValuesRoundTrip)
{
    UserDefaults source;
    source.set(QStringLiteral("idle.graceSeconds"), GetParam());
    source.set(QStringLiteral("music.levels"), QVariantList{GetParam()});

    UserDefaults target;
    SettingsSnapshot::apply(SettingsSnapshot::data(source), target);

    EXPECT_EQ(target.integer(QStringLiteral("idle.graceSeconds")), GetParam());
    EXPECT_EQ(target.array(QStringLiteral("music.levels")), QVariantList{GetParam()});
}

// The extremes catch a detour through double, which has 53 bits of precision and would round the
// maximum, 9223372036854775807, up by one. The small negatives catch a sign lost in encoding.
INSTANTIATE_TEST_SUITE_P(SettingsSnapshot, SettingsSnapshotIntegerTest,
                         ::testing::Values(qint64(-1), qint64(-100), qint64(0), std::numeric_limits<qint64>::min(),
                                           std::numeric_limits<qint64>::max()));

// A round trip cannot reveal an error that the encoder and the parser share, so these bytes come
// from elsewhere, in both the XML and the binary form. Each must give -100 for a plain value and
// for a list element.
TEST(SettingsSnapshotTest, NegativeIntegersFromAnotherEncoderReadAsNegative)
{
    // Made by tests/fixtures/settings/make_fixtures.py with Python's plistlib.
    for (const char* name : {"negative.xml.plist", "negative.binary.plist"}) {
        SCOPED_TRACE(name);
        UserDefaults defaults;
        SettingsSnapshot::apply(fixture(name), defaults);
        EXPECT_EQ(defaults.integer(QStringLiteral("timer.lastDurationMinutes")), -100);
        EXPECT_EQ(defaults.array(QStringLiteral("sites.offsets")), QVariantList{qint64(-100)});
    }
}

} // namespace
