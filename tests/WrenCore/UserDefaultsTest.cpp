/*
 * Checks UserDefaults from the outside: how stored values read back through the typed getters,
 * which changes are signalled and what reaches the storage. A table drives the reading checks,
 * with read() turning the getters' different return types into one comparable QVariant. Checks
 * that look at the storage use a fake one whose state sits in a block shared with the fixture, so
 * they can prepare the load, switch failures on and inspect writes while UserDefaults owns the
 * storage object. Data to load has to be in place before open(), and record() has to be connected
 * before the changes it should catch.
 */
#include "support/WrenTest.h"

#include "WrenCore/UserDefaults.h"

#include <QUuid>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <thread>
#include <vector>

namespace wren {
namespace {

using namespace Qt::StringLiterals;

// Remembers every write and can be told to fail.
class RecordingStorage final : public UserDefaultsStorage
{
public:
    struct Shared
    {
        Loaded toLoad;
        // One entry per successful write, oldest first; each entry is the whole map that was
        // passed in, not just the changed key.
        QList<QVariantMap> saved;
        bool failing = false;
    };

    explicit RecordingStorage(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}

    Loaded load() override { return m_shared->toLoad; }
    std::optional<QString> save(const QVariantMap& values) override
    {
        // A failing write returns its message before the append, so `saved` holds successful
        // writes only. An empty optional means success.
        if (m_shared->failing)
            return u"disk full"_s;
        m_shared->saved.append(values);
        return std::nullopt;
    }

private:
    // Shared because UserDefaults takes the storage itself by unique_ptr; the fixture keeps a
    // second reference to this block and reaches the state through it.
    std::shared_ptr<Shared> m_shared;
};

// The keys or messages a signal carried, in order.
template <class Signal> std::shared_ptr<QStringList> record(UserDefaults& defaults, Signal signal)
{
    auto seen = std::make_shared<QStringList>();
    // With `defaults` as the context object, a signal emitted on its own thread runs the lambda at
    // once, so a check can read the list straight after the call that changed something. The
    // lambda's copy of the pointer keeps the list alive as long as the connection.
    QObject::connect(&defaults, signal, &defaults, [seen](const QString& text) { seen->append(text); });
    return seen;
}

// Picks the getter a table row calls; the getters return different types, so a row can't simply
// hold a pointer to one.
enum class Reading { Bool, OptionalBool, Integer, Double, String, Data, StringArray, Array, Dictionary };

// An empty optional becomes an invalid QVariant, which keeps "absent" distinct from a stored
// false, 0 or empty list.
template <class T> QVariant asVariant(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// The reading as a QVariant of the reading's own type; invalid when absent.
QVariant read(const UserDefaults& defaults, Reading reading, const QString& key)
{
    switch (reading) {
    case Reading::Bool:
        // The one getter here that returns a plain value: a missing key gives a valid false, never
        // an invalid QVariant.
        return QVariant(defaults.boolValue(key));
    case Reading::OptionalBool:
        return asVariant(defaults.optionalBool(key));
    case Reading::Integer:
        return asVariant(defaults.integer(key));
    case Reading::Double:
        return asVariant(defaults.doubleValue(key));
    case Reading::String:
        return asVariant(defaults.string(key));
    case Reading::Data:
        return asVariant(defaults.data(key));
    case Reading::StringArray:
        return asVariant(defaults.stringArray(key));
    case Reading::Array:
        return asVariant(defaults.array(key));
    case Reading::Dictionary:
        return asVariant(defaults.dictionary(key));
    }
    // Reached only for a value outside the enumerators, as each of them returns above.
    return {};
}

struct ReadingRow
{
    // Becomes part of the test's name, so it has to be unique in the table and made of letters,
    // digits and underscores.
    const char* name;
    QVariant stored; // invalid: nothing stored
    Reading reading;
    QVariant expected; // invalid: absent
};

const QVariant absent;
// Stays above the table: objects at namespace scope in one source file are initialised from top to
// bottom, and the rows copy this list.
const QVariantList mixedList{qint64(1), u"a"_s};

// Bool reads leniently: 2, 0.5 and the text "7" are true, while data and arrays are false.
// OptionalBool accepts only a bool or the integers 0 and 1, so 2, 1.0 and "true" are absent.
// Integer takes a real only if it is whole and in range: 25.0 gives 25 and 25.5 is absent. The row
// for 2^63, 9223372036854775808.0, lies one above the largest qint64, yet a double holds it
// exactly, so it catches a range check that is off by one.
const ReadingRow readingRows[] = {
    {"bool_missing", {}, Reading::Bool, false},
    {"bool_true", true, Reading::Bool, true},
    {"bool_integerZero", qint64(0), Reading::Bool, false},
    {"bool_integerTwo", qint64(2), Reading::Bool, true},
    {"bool_realZero", 0.0, Reading::Bool, false},
    {"bool_realHalf", 0.5, Reading::Bool, true},
    {"bool_textYES", u"YES"_s, Reading::Bool, true},
    {"bool_textSpacedYes", u"  \tyes"_s, Reading::Bool, true},
    {"bool_textTrue", u"true"_s, Reading::Bool, true},
    {"bool_textDigit7", u"7"_s, Reading::Bool, true},
    {"bool_textZero", u"0"_s, Reading::Bool, false},
    {"bool_textNo", u"no"_s, Reading::Bool, false},
    {"bool_textFalse", u"false"_s, Reading::Bool, false},
    {"bool_textEmpty", u""_s, Reading::Bool, false},
    {"bool_data", QByteArray("1"), Reading::Bool, false},
    {"bool_array", QVariantList{true}, Reading::Bool, false},

    {"optionalBool_missing", {}, Reading::OptionalBool, absent},
    {"optionalBool_false", false, Reading::OptionalBool, false},
    {"optionalBool_one", qint64(1), Reading::OptionalBool, true},
    {"optionalBool_zero", qint64(0), Reading::OptionalBool, false},
    {"optionalBool_two", qint64(2), Reading::OptionalBool, absent},
    {"optionalBool_real", 1.0, Reading::OptionalBool, absent},
    {"optionalBool_text", u"true"_s, Reading::OptionalBool, absent},

    {"integer_integer", qint64(25), Reading::Integer, qint64(25)},
    {"integer_min", std::numeric_limits<qint64>::min(), Reading::Integer, std::numeric_limits<qint64>::min()},
    {"integer_wholeReal", 25.0, Reading::Integer, qint64(25)},
    {"integer_negativeZero", -0.0, Reading::Integer, qint64(0)},
    {"integer_fraction", 25.5, Reading::Integer, absent},
    {"integer_text", u"25"_s, Reading::Integer, absent},
    {"integer_bool", true, Reading::Integer, absent},
    {"integer_twoTo63", 9223372036854775808.0, Reading::Integer, absent},
    {"integer_nan", std::nan(""), Reading::Integer, absent},
    {"integer_infinity", std::numeric_limits<double>::infinity(), Reading::Integer, absent},

    {"double_real", 2.5, Reading::Double, 2.5},
    {"double_integer", qint64(300), Reading::Double, 300.0},
    {"double_text", u"2.5"_s, Reading::Double, absent},
    {"double_bool", true, Reading::Double, absent},

    {"string_text", u"oak"_s, Reading::String, u"oak"_s},
    {"string_integer", qint64(-25), Reading::String, u"-25"_s},
    {"string_wholeReal", 25.0, Reading::String, u"25"_s},
    {"string_shortestReal", 0.1, Reading::String, u"0.1"_s},
    {"string_bool", true, Reading::String, absent},
    {"string_data", QByteArray("oak"), Reading::String, absent},

    {"data_bytes", QByteArray("\0\xff", 2), Reading::Data, QByteArray("\0\xff", 2)},
    {"data_text", u"abc"_s, Reading::Data, absent},

    {"stringArray_strings", QVariantList{u"a"_s, u"b"_s}, Reading::StringArray, QStringList{u"a"_s, u"b"_s}},
    {"stringArray_empty", QVariantList{}, Reading::StringArray, QStringList{}},
    {"stringArray_oneNumber", mixedList, Reading::StringArray, absent},
    {"stringArray_text", u"a"_s, Reading::StringArray, absent},

    {"array_mixed", mixedList, Reading::Array, mixedList},
    {"array_dictionary", QVariantMap{{u"a"_s, true}}, Reading::Array, absent},

    {"dictionary_map", QVariantMap{{u"a"_s, true}}, Reading::Dictionary, QVariantMap{{u"a"_s, true}}},
    {"dictionary_array", mixedList, Reading::Dictionary, absent},
};

class UserDefaultsReadingTest : public ::testing::TestWithParam<ReadingRow>
{
};

TEST_P(UserDefaultsReadingTest, ReadsTheStoredTypeOnly)
{
    const ReadingRow& row = GetParam();
    // Two separate objects, so the same value is read once as an own value and once as a
    // registered default, with neither covering the other.
    UserDefaults own;
    UserDefaults registered;
    if (row.stored.isValid()) {
        own.set(u"key"_s, row.stored);
        registered.registerDefaults({{u"key"_s, row.stored}});
    }
    const QVariant value = read(own, row.reading, u"key"_s);
    // Compared separately because QVariant's == converts between numeric types: qint64(25) equals
    // 25.0, so a getter returning the wrong number type would pass the next check alone.
    EXPECT_EQ(value.metaType(), row.expected.metaType());
    EXPECT_EQ(value, row.expected);
    // A registered default reads the same way.
    EXPECT_EQ(read(registered, row.reading, u"key"_s), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, UserDefaultsReadingTest, ::testing::ValuesIn(readingRows),
                         [](const auto& info) { return std::string(info.param.name); });

class UserDefaultsTest : public ::testing::Test
{
protected:
    // googletest builds a new fixture object for each test, so writes and the failure switch don't
    // carry over. Within a test, every object from open() shares this one block.
    std::shared_ptr<RecordingStorage::Shared> storage = std::make_shared<RecordingStorage::Shared>();

    std::unique_ptr<UserDefaults> open()
    {
        return std::make_unique<UserDefaults>(std::make_unique<RecordingStorage>(storage));
    }
};

TEST_F(UserDefaultsTest, KeepsIntegersWholeAndNormalisesWidths)
{
    UserDefaults defaults;
    defaults.set(u"int"_s, 7);
    defaults.set(u"unsigned"_s, 7u);
    defaults.set(u"float"_s, 0.5f);
    defaults.set(u"names"_s, QStringList{u"a"_s});
    // int, unsigned and float go in; only qint64 and double come out. 0.5f is exact in both
    // widths, so widening it loses nothing.
    EXPECT_EQ(defaults.object(u"int"_s).metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(defaults.object(u"unsigned"_s).metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(defaults.object(u"float"_s).metaType().id(), QMetaType::Double);
    EXPECT_EQ(defaults.object(u"names"_s), QVariant(QVariantList{u"a"_s}));
    EXPECT_EQ(defaults.integer(u"int"_s), 7);
}

TEST_F(UserDefaultsTest, RefusesTypesItCannotStoreAndKeepsTheOldValue)
{
    UserDefaults defaults;
    defaults.set(u"key"_s, u"old"_s);
    // Connected after the first set(), so an empty list at the end means that none of the refused
    // calls signalled.
    const auto changed = record(defaults, &UserDefaults::changed);
    EXPECT_THROW(defaults.set(u"key"_s, QUuid::createUuid()), std::invalid_argument);
    // The list itself is a storable type; its invalid element is what has to be refused, so the
    // check must look inside containers.
    EXPECT_THROW(defaults.set(u"key"_s, QVariantList{QVariant()}), std::invalid_argument);
    // 18446744073709551615 doesn't fit into qint64; storing it by a plain conversion would turn it
    // into -1.
    EXPECT_THROW(defaults.set(u"key"_s, QVariant(std::numeric_limits<quint64>::max())), std::invalid_argument);
    EXPECT_THROW(defaults.registerDefaults({{u"key"_s, QUuid()}}), std::invalid_argument);
    EXPECT_EQ(defaults.string(u"key"_s), u"old"_s);
    EXPECT_TRUE(changed->isEmpty());
}

TEST_F(UserDefaultsTest, RemoveUncoversTheRegisteredDefault)
{
    auto defaults = open();
    defaults->registerDefaults({{u"idle.graceSeconds"_s, 300.0}, {u"other"_s, true}});
    defaults->set(u"idle.graceSeconds"_s, 60.0);
    EXPECT_EQ(defaults->doubleValue(u"idle.graceSeconds"_s), 60.0);
    // The merged view: the own 60.0 hides the registered 300.0, and "other" comes from the
    // registered defaults alone.
    EXPECT_EQ(defaults->dictionaryRepresentation(), (QVariantMap{{u"idle.graceSeconds"_s, 60.0}, {u"other"_s, true}}));

    defaults->remove(u"idle.graceSeconds"_s);
    EXPECT_EQ(defaults->doubleValue(u"idle.graceSeconds"_s), 300.0);
    // Registered defaults are never written.
    ASSERT_FALSE(storage->saved.isEmpty());
    // After the removal no own value is left, so an empty map is written, although both registered
    // defaults are still readable.
    EXPECT_EQ(storage->saved.last(), QVariantMap{});
}

TEST_F(UserDefaultsTest, SetWithNoValueRemoves)
{
    UserDefaults defaults;
    defaults.set(u"key"_s, true);
    // An invalid QVariant stands for "no value" at the top level, while the same thing inside a
    // list is refused with an exception.
    defaults.set(u"key"_s, QVariant());
    EXPECT_FALSE(defaults.object(u"key"_s).isValid());
}

TEST_F(UserDefaultsTest, SignalsChangesOfTheVisibleValue)
{
    auto defaults = open();
    const auto changed = record(*defaults, &UserDefaults::changed);
    defaults->set(u"a"_s, true);
    defaults->remove(u"a"_s);
    defaults->remove(u"never-set"_s); // no change: neither signalled nor written
    defaults->set(u"b"_s, true);
    // Only "c" shows its new default: "b" is covered by its own value, "d" keeps the same default.
    defaults->registerDefaults({{u"d"_s, qint64(1)}});
    EXPECT_EQ(*changed, (QStringList{u"a"_s, u"a"_s, u"b"_s, u"d"_s}));
    changed->clear();
    defaults->registerDefaults({{u"b"_s, false}, {u"c"_s, false}, {u"d"_s, qint64(1)}});
    EXPECT_EQ(*changed, QStringList{u"c"_s});
    // The three writes are set "a", remove "a" and set "b". Registering defaults signals but
    // doesn't write.
    EXPECT_EQ(storage->saved.size(), 3);
}

TEST_F(UserDefaultsTest, LoadsFromTheStorageAndReportsItsProblem)
{
    storage->toLoad = {{{u"timer.lastDurationMinutes"_s, qint64(50)}}, u"set aside"_s};
    auto defaults = open();
    EXPECT_EQ(defaults->integer(u"timer.lastDurationMinutes"_s), 50);
    EXPECT_EQ(defaults->loadProblem(), u"set aside"_s);
    // An object built without a storage has nothing to load and so reports no problem.
    EXPECT_EQ(UserDefaults().loadProblem(), std::nullopt);
}

TEST_F(UserDefaultsTest, FailedWriteKeepsTheValueAndTheNextChangeRetries)
{
    auto defaults = open();
    const auto failed = record(*defaults, &UserDefaults::writeFailed);
    const auto changed = record(*defaults, &UserDefaults::changed);
    storage->failing = true;
    defaults->set(u"a"_s, qint64(1));

    EXPECT_EQ(*failed, QStringList{u"disk full"_s});
    EXPECT_EQ(*changed, QStringList{u"a"_s});
    // The value stays readable although it isn't stored; the caller learns of that through
    // writeFailed alone, as set() doesn't throw.
    EXPECT_EQ(defaults->integer(u"a"_s), 1);
    EXPECT_TRUE(storage->saved.isEmpty());

    storage->failing = false;
    defaults->set(u"b"_s, qint64(2));
    EXPECT_EQ(failed->size(), 1);
    ASSERT_EQ(storage->saved.size(), 1);
    // "a" reaches the storage together with "b" because a write carries the whole map, so no
    // separate list of failed keys is needed.
    EXPECT_EQ(storage->saved.last(), (QVariantMap{{u"a"_s, qint64(1)}, {u"b"_s, qint64(2)}}));
}

TEST_F(UserDefaultsTest, SetsFromManyThreadsAreAllKept)
{
    auto defaults = open();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // `t` is captured by value because the loop changes it while the threads run; `defaults`
        // may be captured by reference since all threads are joined before it goes.
        threads.emplace_back([&defaults, t] {
            for (int i = 0; i < 200; ++i) {
                // Each thread writes keys of its own, such as "t2.17", and then reads the next
                // thread's key, which may or may not exist yet; hence the ignored result.
                defaults->set(u"t%1.%2"_s.arg(t).arg(i), qint64(i));
                (void)defaults->integer(u"t%1.%2"_s.arg((t + 1) % 4).arg(i));
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(defaults->dictionaryRepresentation().size(), 800);
    // 4 threads × 200 keys make 800. The recording list has no lock, so this relies on
    // UserDefaults calling save() one at a time, and the last map written has to be the complete
    // one.
    EXPECT_EQ(storage->saved.last().size(), 800);
}

} // namespace
} // namespace wren
