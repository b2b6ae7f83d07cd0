/*
 * Checks how the timer's state and settings are kept in UserDefaults and read back. Tests write
 * through the store and inspect the raw value, or plant a raw value and see what the store makes
 * of it. A missing value and one of the wrong type both read as absent, or as false for
 * idlePaused, and writing an absent value removes its key. The last test covers what the
 * TimerStateStore interface itself does for a store that has no site list.
 */
#include "support/WrenTest.h"

#include "WrenCore/Focus/UserDefaultsTimerStateStore.h"
#include "WrenCore/UserDefaults.h"

namespace wren {
namespace {

using Store = UserDefaultsTimerStateStore;

const QUuid userDefaultsTimerStateStoreTestCourseId = QUuid::fromString(QStringLiteral("0E984725-C51C-4BF4-9960-E1C80E27ABA0"));

class TimerStateStoreTest : public testing::Test
{
protected:
    // Declared before store, because members are built in this order and store is constructed from
    // it.
    UserDefaults defaults;
    Store store{defaults};

    TimerState runningState() const
    {
        // The planned session gets a new random id on every call, so two calls do not give equal
        // states. Tests keep the one they saved and compare with that. The session ends 1500
        // seconds after its start, at 09:25 UTC.
        const Instant start = test::utc(QStringLiteral("2026-03-03 09:00"));
        return TimerState::running(PlannedSession(QUuid::createUuid(), start, 1500, TreeSpecies::pine, userDefaultsTimerStateStoreTestCourseId),
                                   start + 1500);
    }
};

TEST_F(TimerStateStoreTest, NothingStoredReadsAbsent)
{
    EXPECT_EQ(store.load(), std::nullopt);
    EXPECT_EQ(store.lastDurationMinutes(), std::nullopt);
    EXPECT_EQ(store.allowedBundleIDs(), std::nullopt);
    EXPECT_EQ(store.idleGraceSeconds(), std::nullopt);
    // A plain bool has no absent reading, so a missing key counts as not paused.
    EXPECT_FALSE(store.idlePaused());
    EXPECT_EQ(store.selectedSpecies(), std::nullopt);
    EXPECT_EQ(store.selectedGroupID(), std::nullopt);
    EXPECT_EQ(store.blockedSites(), std::nullopt);
    EXPECT_EQ(store.blockedSitesEnabled(), std::nullopt);
}

TEST_F(TimerStateStoreTest, SavedStateLoadsBackAsBytes)
{
    const TimerState state = runningState();
    store.save(state);
    // The state is stored as bytes, not text. load() insists on that type, as the test of
    // unreadable state shows.
    EXPECT_EQ(defaults.object(Store::stateKey).metaType().id(), QMetaType::QByteArray);
    EXPECT_EQ(store.load(), state);

    // A second store over the same defaults is what the next launch sees.
    EXPECT_EQ(Store(defaults).load(), state);

    // Saving it back unchanged, as every launch does, writes nothing.
    int written = 0;
    // Connected after the first save, so that write is not counted.
    QObject::connect(&defaults, &UserDefaults::changed, [&written] { ++written; });
    Store(defaults).save(state);
    EXPECT_EQ(written, 0);
    store.save(TimerState::idle());
    // Idle differs from the stored running state, which proves that the counter does react and the
    // zero above was not a dead connection.
    EXPECT_EQ(written, 1);
}

TEST_F(TimerStateStoreTest, UnreadableStateReadsAbsentAndStaysUntilReplaced)
{
    const QByteArray valid = *TimerState::idle().toJson();
    // The first and last values contain valid JSON in the wrong container, a string and a list.
    // They must be refused for their type, while the other byte arrays are refused for their
    // content.
    for (const QVariant& value : {QVariant(QString::fromLatin1(valid)), QVariant(QByteArray("garbage")),
                                  QVariant(QByteArray()), QVariant(qint64(1)), QVariant(QVariantList{valid})}) {
        SCOPED_TRACE(value.toString().toStdString());
        defaults.set(Store::stateKey, value);
        EXPECT_EQ(store.load(), std::nullopt);
        // Reading must leave the stored value alone, so a state that cannot be read is still there
        // until the next save replaces it.
        EXPECT_EQ(defaults.object(Store::stateKey), value) << "loading repairs nothing";
    }
    store.save(TimerState::idle());
    EXPECT_EQ(store.load(), TimerState::idle());
}

TEST_F(TimerStateStoreTest, StateThatCannotBeEncodedKeepsThePreviousBytes)
{
    const TimerState state = runningState();
    store.save(state);
    const QVariant before = defaults.object(Store::stateKey);

    // JSON has no NaN, so this state cannot be encoded. save() must then leave the key untouched;
    // writing an empty value would lose the running session.
    store.save(TimerState::paused(*state.session(), std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(defaults.object(Store::stateKey), before);
    EXPECT_EQ(store.load(), state);
}

TEST_F(TimerStateStoreTest, ValuesOfTheWrongTypeReadAbsent)
{
    // A real number counts if it is whole, so 25.0 reads as 25 and 25.5 is absent. Text and
    // booleans are not converted, although QVariant could turn "25" into 25 and true into 1. The
    // store does not judge the length either: 7 comes back as stored.
    const struct
    {
        const char* name;
        QVariant stored;
        std::optional<qint64> minutes;
    } durations[] = {
        {"integer", QVariant(qint64(25)), 25},        {"whole real", QVariant(25.0), 25},
        {"invalid length kept", QVariant(qint64(7)), 7}, {"fraction", QVariant(25.5), std::nullopt},
        {"text", QVariant(QStringLiteral("25")), std::nullopt}, {"boolean", QVariant(true), std::nullopt},
    };
    for (const auto& row : durations) {
        SCOPED_TRACE(row.name);
        defaults.set(Store::durationKey, row.stored);
        EXPECT_EQ(store.lastDurationMinutes(), row.minutes);
    }

    // Stored as an integer but read as a real; either number type is accepted here, with
    // fractions.
    defaults.set(Store::idleGraceKey, qint64(120));
    EXPECT_EQ(store.idleGraceSeconds(), 120.0);
    defaults.set(Store::idleGraceKey, 90.5);
    EXPECT_EQ(store.idleGraceSeconds(), 90.5);
    defaults.set(Store::idleGraceKey, QStringLiteral("300"));
    EXPECT_EQ(store.idleGraceSeconds(), std::nullopt);

    // One element that is not text makes the whole list absent. Skipping it would hand back a
    // shorter list than was stored.
    defaults.set(Store::allowedAppsKey, QVariantList{QStringLiteral("firefox"), qint64(3)});
    EXPECT_EQ(store.allowedBundleIDs(), std::nullopt);
    defaults.set(Store::allowedAppsKey, QStringLiteral("firefox"));
    EXPECT_EQ(store.allowedBundleIDs(), std::nullopt);
    defaults.set(Store::blockedSitesKey, QVariantList{QStringLiteral("youtube.com"), true});
    EXPECT_EQ(store.blockedSites(), std::nullopt);

    // Names match by exact case, so "Oak" is unknown. It reads as absent and not as some default
    // species.
    defaults.set(Store::speciesKey, QStringLiteral("Oak"));
    EXPECT_EQ(store.selectedSpecies(), std::nullopt);
    defaults.set(Store::speciesKey, QStringLiteral("willow"));
    EXPECT_EQ(store.selectedSpecies(), TreeSpecies::willow);

    defaults.set(Store::groupKey, QStringLiteral("not a uuid"));
    EXPECT_EQ(store.selectedGroupID(), std::nullopt);
    // QUuid::fromString accepts braces, so the form has to be checked separately from the parse.
    // Lower case is accepted, as the next value shows.
    defaults.set(Store::groupKey, QStringLiteral("{0E984725-C51C-4BF4-9960-E1C80E27ABA0}"));
    EXPECT_EQ(store.selectedGroupID(), std::nullopt);
    defaults.set(Store::groupKey, QStringLiteral("0e984725-c51c-4bf4-9960-e1c80e27aba0"));
    EXPECT_EQ(store.selectedGroupID(), userDefaultsTimerStateStoreTestCourseId);

    defaults.set(Store::blockedSitesEnabledKey, QStringLiteral("yes"));
    EXPECT_EQ(store.blockedSitesEnabled(), std::nullopt);
    defaults.set(Store::blockedSitesEnabledKey, false);
    EXPECT_EQ(store.blockedSitesEnabled(), false);

    // QVariant::toBool turns the text "no" into true, so false here shows that the type is checked
    // before the value is used.
    defaults.set(Store::idlePausedKey, QStringLiteral("no"));
    EXPECT_FALSE(store.idlePaused());
    defaults.set(Store::idlePausedKey, true);
    EXPECT_TRUE(store.idlePaused());
}

TEST_F(TimerStateStoreTest, WritesStoreTheTypedFormAndAbsentRemovesTheKey)
{
    store.setLastDurationMinutes(45);
    store.setAllowedBundleIDs(QStringList{QStringLiteral("org.gnome.Evince"), QStringLiteral("firefox")});
    store.setIdleGraceSeconds(240.5);
    store.setIdlePaused(true);
    store.setSelectedSpecies(TreeSpecies::goldenRetriever);
    store.setSelectedGroupID(userDefaultsTimerStateStoreTestCourseId);
    store.setBlockedSites(QStringList{QStringLiteral("reddit.com")});
    store.setBlockedSitesEnabled(false);

    // The raw values are checked before the getters, so a wrong stored form cannot hide behind a
    // getter that happens to undo it.
    EXPECT_EQ(defaults.object(Store::durationKey), QVariant(qint64(45)));
    EXPECT_EQ(defaults.stringArray(Store::allowedAppsKey),
              (QStringList{QStringLiteral("org.gnome.Evince"), QStringLiteral("firefox")}));
    EXPECT_EQ(defaults.object(Store::idleGraceKey), QVariant(240.5));
    EXPECT_EQ(defaults.object(Store::idlePausedKey), QVariant(true));
    EXPECT_EQ(defaults.object(Store::speciesKey), QVariant(QStringLiteral("goldenRetriever")));
    // Upper case without braces, whereas QUuid::toString gives lower case with braces by default.
    // Other code that compares this text depends on the exact form.
    EXPECT_EQ(defaults.object(Store::groupKey), QVariant(QStringLiteral("0E984725-C51C-4BF4-9960-E1C80E27ABA0")));
    EXPECT_EQ(defaults.object(Store::blockedSitesEnabledKey), QVariant(false));

    EXPECT_EQ(store.lastDurationMinutes(), 45);
    EXPECT_EQ(store.idleGraceSeconds(), 240.5);
    EXPECT_EQ(store.selectedSpecies(), TreeSpecies::goldenRetriever);
    EXPECT_EQ(store.selectedGroupID(), userDefaultsTimerStateStoreTestCourseId);
    EXPECT_EQ(store.blockedSites(), QStringList{QStringLiteral("reddit.com")});
    EXPECT_EQ(store.blockedSitesEnabled(), false);

    store.setLastDurationMinutes(std::nullopt);
    store.setAllowedBundleIDs(std::nullopt);
    store.setIdleGraceSeconds(std::nullopt);
    store.setSelectedSpecies(std::nullopt);
    store.setSelectedGroupID(std::nullopt);
    store.setBlockedSites(std::nullopt);
    store.setBlockedSitesEnabled(std::nullopt);
    // Takes a plain bool and so cannot be given an absent value. Its key is left out of the loop
    // below and checked through the getter.
    store.setIdlePaused(false);
    for (QLatin1String key : {Store::durationKey, Store::allowedAppsKey, Store::idleGraceKey, Store::speciesKey,
                              Store::groupKey, Store::blockedSitesKey, Store::blockedSitesEnabledKey})
        EXPECT_FALSE(defaults.object(key).isValid()) << key.data();
    EXPECT_FALSE(store.idlePaused());
}

// A store without a site list: the interface supplies absent readings and ignores writes.
class MinimalStore final : public TimerStateStore
{
public:
    // The overrides leave out the blocked-site methods. The class can be instantiated only while
    // the interface has its own bodies for them, so making those pure virtual would stop this from
    // compiling.
    std::optional<TimerState> load() const override { return std::nullopt; }
    void save(const TimerState&) override {}
    std::optional<qint64> lastDurationMinutes() const override { return std::nullopt; }
    void setLastDurationMinutes(std::optional<qint64>) override {}
    std::optional<QStringList> allowedBundleIDs() const override { return std::nullopt; }
    void setAllowedBundleIDs(const std::optional<QStringList>&) override {}
    std::optional<double> idleGraceSeconds() const override { return std::nullopt; }
    void setIdleGraceSeconds(std::optional<double>) override {}
    bool idlePaused() const override { return false; }
    void setIdlePaused(bool) override {}
    std::optional<TreeSpecies> selectedSpecies() const override { return std::nullopt; }
    void setSelectedSpecies(std::optional<TreeSpecies>) override {}
    std::optional<QUuid> selectedGroupID() const override { return std::nullopt; }
    void setSelectedGroupID(std::optional<QUuid>) override {}
};

TEST(TimerStateStore, SiteListDefaultsReadAbsentAndIgnoreWrites)
{
    MinimalStore store;
    // Both writes come before the reads, so the absent results show that the values were dropped
    // and not merely never set.
    store.setBlockedSites(QStringList{QStringLiteral("example.com")});
    store.setBlockedSitesEnabled(true);
    EXPECT_EQ(store.blockedSites(), std::nullopt);
    EXPECT_EQ(store.blockedSitesEnabled(), std::nullopt);
}

} // namespace
} // namespace wren
