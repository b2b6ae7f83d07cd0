/*
 * Exercises the settings store through UserDefaults, checking both what callers see and what lies
 * on disk. Tests reopen the path right after set(), with no flush in between, so every change has
 * to be written at once. Content that cannot be loaded is renamed to a dated name beside the
 * original, and the store starts empty and says so through loadProblem(). A save that fails is
 * announced by writeFailed while the value stays in memory. A fake clock and a fixed time zone
 * make the dated names predictable.
 */
#include "support/WrenTest.h"

#include "Platform/HostilePropertyLists.h"
#include "Platform/PlistUserDefaultsStorage.h"
#include "Platform/PropertyList.h"
#include "WrenCore/UserDefaults.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <functional>
#include <limits>

#include <sys/stat.h>
#include <unistd.h>

namespace wren {
namespace {

using namespace Qt::StringLiterals;

// A missing or unreadable file gives the same empty array as an empty one, so a test that must
// tell them apart has to check for existence itself.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because the ASSERT macros need that. A failed assertion leaves only this helper,
// and the calling test goes on. The bytes are sure to be on disk only after the return, when the
// QFile is destroyed and closed.
void plistUserDefaultsStorageTestWrite(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class PlistUserDefaultsStorageTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Built from dir, which therefore has to be declared before it. Neither folder level exists at
    // first, so the first save must create them.
    QString path = dir.filePath(u"config/Wrenfold/defaults.plist"_s);
    std::shared_ptr<test::FakeClock> clock = std::make_shared<test::FakeClock>(test::utc("2025-03-12 10:00:07"));
    QTimeZone berlin{"Europe/Berlin"};

    std::unique_ptr<UserDefaults> open(const QString& filePath)
    {
        // Each call loads the file anew into an independent instance, which is how a test sees
        // what was really stored.
        return std::make_unique<UserDefaults>(std::make_unique<PlistUserDefaultsStorage>(filePath, clock, berlin));
    }
    std::unique_ptr<UserDefaults> open() { return open(path); }

    // Hidden files are listed too, so a forgotten temporary file would show up in the comparison.
    QStringList filesBeside() const { return QFileInfo(path).dir().entryList(QDir::Files | QDir::Hidden, QDir::Name); }
};

TEST_F(PlistUserDefaultsStorageTest, DefaultPathIsInTheConfigFolder)
{
    EXPECT_TRUE(PlistUserDefaultsStorage::defaultFilePath().endsWith(u"/Wrenfold/defaults.plist"_s));
}

TEST_F(PlistUserDefaultsStorageTest, EveryValueTypeReachesASecondInstance)
{
    // Covers the edges of each type: the smallest 64-bit integer, text beyond ASCII, a date with
    // milliseconds and a dictionary inside a list inside a dictionary. The byte array is given its
    // length of 2 because its first byte is zero and would otherwise end it.
    const QVariantMap values{
        {u"bool"_s, true},
        {u"negative"_s, qint64(-100)},
        {u"min"_s, std::numeric_limits<qint64>::min()},
        {u"real"_s, 0.1},
        {u"text"_s, u"Écon 😀"_s},
        {u"bytes"_s, QByteArray("\0\xff", 2)},
        {u"date"_s, QDateTime::fromMSecsSinceEpoch(1741773600123, QTimeZone::utc())},
        {u"list"_s, QVariantList{u"a"_s, qint64(2)}},
        {u"nested"_s, QVariantMap{{u"inner"_s, QVariantList{QVariantMap{{u"deep"_s, false}}}}}},
    };
    auto first = open();
    first->registerDefaults({{u"registered"_s, true}});
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        first->set(it.key(), it.value());
    first->set(u"removed"_s, true);
    first->remove(u"removed"_s);

    EXPECT_TRUE(contents(path).startsWith("bplist00"));
    auto second = open();
    EXPECT_EQ(second->loadProblem(), std::nullopt);
    // Registered defaults and removed keys never reach the file.
    EXPECT_EQ(second->dictionaryRepresentation(), values);
}

TEST_F(PlistUserDefaultsStorageTest, AMissingFileLoadsEmptyWithoutAProblem)
{
    auto defaults = open();
    EXPECT_TRUE(defaults->dictionaryRepresentation().isEmpty());
    EXPECT_EQ(defaults->loadProblem(), std::nullopt);
    // Loading alone must not create the file; only a change does.
    EXPECT_FALSE(QFileInfo::exists(path));
}

struct DamageRow
{
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores, and has to be unique within its table.
    const char* name;
    QByteArray bytes;
};

// Called while the table below is being initialised, so it must not depend on anything set up by a
// test.
QByteArray validFile()
{
    return PropertyList::toBinary(QVariantMap{{u"timer.lastDurationMinutes"_s, qint64(50)}});
}

// The truncated row loses 10 bytes of the trailer at the end, without which a binary list cannot
// be read. The arrayRoot row is a proper property list, but settings need a dictionary at the top,
// so it counts as damage too. The over16MiB row is a single byte past the limit.
const DamageRow damageRows[] = {
    {"truncated", validFile().left(validFile().size() - 10)},
    {"text", "timer.lastDurationMinutes = 50\n"},
    {"arrayRoot", PropertyList::toBinary(QVariantList{qint64(50)})},
    {"empty", QByteArray()},
    {"over16MiB", QByteArray(PlistUserDefaultsStorage::maximumFileSize + 1, 'x')},
    // libplist would overflow the stack parsing or freeing these.
    {"xmlNested180000Levels", test::deeplyNestedXmlPlist(180000)},
    {"binaryNested90000Levels", test::deeplyNestedBinaryPlist(90000)},
};

class PlistUserDefaultsDamageTest : public PlistUserDefaultsStorageTest, public ::testing::WithParamInterface<DamageRow>
{
};

TEST_P(PlistUserDefaultsDamageTest, SetsTheFileAsideAndStartsEmpty)
{
    const QByteArray& damaged = GetParam().bytes;
    plistUserDefaultsStorageTestWrite(path, damaged);

    QElapsedTimer timer;
    timer.start();
    auto defaults = open();
    // A generous bound, there to catch a load that hangs or blows up on hostile nesting, not to
    // measure speed.
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_TRUE(defaults->dictionaryRepresentation().isEmpty());
    // 10:00:07 UTC is 11:00:07 in Berlin.
    const QString keptName = u"defaults.plist.damaged-20250312-110007"_s;
    EXPECT_EQ(defaults->loadProblem(), u"Your settings file was damaged and has been set aside as "
                                       "defaults.plist.damaged-20250312-110007; settings are back to their defaults."_s);
    // Exactly one file may remain: the damaged one under its new name, with nothing left at the
    // original path.
    EXPECT_EQ(filesBeside(), QStringList{keptName});
    // Compared inside EXPECT_TRUE so that a failure does not print megabytes of bytes.
    EXPECT_TRUE(contents(QFileInfo(path).dir().filePath(keptName)) == damaged);

    // The path is free again, so this save makes a new file. Reopening it reports no problem,
    // which shows that the damage is announced only once.
    defaults->set(u"tree.selectedSpecies"_s, u"oak"_s);
    auto reopened = open();
    EXPECT_EQ(reopened->loadProblem(), std::nullopt);
    EXPECT_EQ(reopened->dictionaryRepresentation(), (QVariantMap{{u"tree.selectedSpecies"_s, u"oak"_s}}));
}

INSTANTIATE_TEST_SUITE_P(Table, PlistUserDefaultsDamageTest, ::testing::ValuesIn(damageRows),
                         [](const auto& info) { return std::string(info.param.name); });

struct PlacedItemRow
{
    const char* name;
    // Puts the item at the settings path itself; the folder around it must already exist.
    std::function<void(const QString& path)> place;
};

const PlacedItemRow placedItemRows[] = {
    {"fifo", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }},
    {"linkToDevice", [](const QString& path) { ASSERT_TRUE(QFile::link(u"/dev/zero"_s, path)); }},
    {"folder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }},
};

class PlistUserDefaultsPlacedItemTest : public PlistUserDefaultsStorageTest,
                                        public ::testing::WithParamInterface<PlacedItemRow>
{
};

// A pipe with no writer would block the start inside open(); a device would be read without end.
TEST_P(PlistUserDefaultsPlacedItemTest, SetsNonFilesAsideWithoutOpeningThem)
{
    // Neither mkfifo() nor a link creates the folders above it, and no save has made them yet.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    GetParam().place(path);

    QElapsedTimer timer;
    timer.start();
    auto defaults = open();
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_TRUE(defaults->dictionaryRepresentation().isEmpty());
    ASSERT_TRUE(defaults->loadProblem().has_value());
    EXPECT_THAT(defaults->loadProblem()->toStdString(), ::testing::HasSubstr("defaults.plist.damaged-20250312-110007"));
    // exists() follows links and is false for one whose target is gone, so a link left behind is
    // asked about separately.
    EXPECT_FALSE(QFileInfo(path).exists() || QFileInfo(path).isSymLink());

    // A plain file can now take the place of the item that was moved away.
    defaults->set(u"key"_s, true);
    EXPECT_EQ(open()->dictionaryRepresentation(), (QVariantMap{{u"key"_s, true}}));
}

INSTANTIATE_TEST_SUITE_P(Table, PlistUserDefaultsPlacedItemTest, ::testing::ValuesIn(placedItemRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlistUserDefaultsStorageTest, ASecondDamageInTheSameSecondKeepsBothFiles)
{
    plistUserDefaultsStorageTestWrite(path, "one");
    // The instance is dropped at once: loading by itself sets the file aside.
    open();
    plistUserDefaultsStorageTestWrite(path, "two");
    auto defaults = open();
    // Nothing moves the fake clock between the two loads, so both want the same dated name. The
    // second gets -2 added instead of replacing the first.
    EXPECT_EQ(filesBeside(), (QStringList{u"defaults.plist.damaged-20250312-110007"_s,
                                          u"defaults.plist.damaged-20250312-110007-2"_s}));
    EXPECT_EQ(contents(path + u".damaged-20250312-110007-2"_s), "two");
}

// The name has 240 characters and the damage ending adds 24, making 264, while common file systems
// stop at 255 bytes. With no way to keep a copy, saving has to be refused as long as the damaged
// file is there.
TEST_F(PlistUserDefaultsStorageTest, ADamagedFileThatCannotBeMovedIsNeverOverwritten)
{
    // A name so long that the kept name would exceed the file system's limit, so the rename fails.
    const QString longPath = dir.filePath(QString(240, u'd'));
    plistUserDefaultsStorageTestWrite(longPath, "damaged");
    auto defaults = open(longPath);
    ASSERT_TRUE(defaults->loadProblem().has_value());
    EXPECT_THAT(defaults->loadProblem()->toStdString(), ::testing::HasSubstr("not saved"));

    QStringList failures;
    // Connected after loading, so only failures of later saves are counted.
    QObject::connect(defaults.get(), &UserDefaults::writeFailed, [&](const QString& m) { failures.append(m); });
    defaults->set(u"key"_s, true);
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(contents(longPath), "damaged");
    // The refused save costs nothing in memory: the new value can still be read.
    EXPECT_TRUE(defaults->boolValue(u"key"_s));

    // Once the user moves it away, the next change is written.
    ASSERT_TRUE(QFile::rename(longPath, dir.filePath(u"moved"_s)));
    defaults->set(u"key"_s, false);
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(PropertyList::parse(contents(longPath)), QVariant(QVariantMap{{u"key"_s, false}}));
}

// Ways to make the settings folder unwritable that hold even for root.
struct UnwritableRow
{
    const char* name;
    // Prepares the folder and returns the settings path to use.
    QString (*prepare)(const QTemporaryDir& dir);
    // Undoes it so a retry can succeed.
    void (*repair)(const QTemporaryDir& dir);
};

const UnwritableRow unwritableRows[] = {
    {"folderBlockedByAFile",
     [](const QTemporaryDir& dir) {
         // A plain file takes the folder's name, so the folder cannot be created, whoever runs the
         // test.
         plistUserDefaultsStorageTestWrite(dir.filePath(u"Wrenfold"_s), "a file where the folder belongs");
         return dir.filePath(u"Wrenfold/defaults.plist"_s);
     },
     [](const QTemporaryDir& dir) { QFile::remove(dir.filePath(u"Wrenfold"_s)); }},
    // The old file exists, but no temporary file can be made beside it: its name would be too long.
    {"noRoomForTheTemporaryFile",
     [](const QTemporaryDir& dir) {
         // 250 characters still fit into a 255-byte name but leave only 5 for whatever a temporary
         // name adds.
         const QString path = dir.filePath(QString(250, u'p'));
         plistUserDefaultsStorageTestWrite(path, PropertyList::toBinary(QVariantMap{{u"old"_s, true}}));
         return path;
     },
     nullptr},
    {"readOnlyFolder",
     [](const QTemporaryDir& dir) {
         const QString path = dir.filePath(u"ro/defaults.plist"_s);
         plistUserDefaultsStorageTestWrite(path, PropertyList::toBinary(QVariantMap{{u"old"_s, true}}));
         // Without write permission on the folder nothing can be created or renamed in it, while
         // the old file stays readable for the comparison.
         QFile::setPermissions(dir.filePath(u"ro"_s), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
         return path;
     },
     [](const QTemporaryDir& dir) {
         QFile::setPermissions(dir.filePath(u"ro"_s),
                               QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
     }},
};

class PlistUserDefaultsUnwritableTest : public PlistUserDefaultsStorageTest,
                                        public ::testing::WithParamInterface<UnwritableRow>
{
};

TEST_P(PlistUserDefaultsUnwritableTest, KeepsTheValueAndTheOldFileAndRetriesOnTheNextChange)
{
    const UnwritableRow& row = GetParam();
    // Compared as a string_view, since == on two char pointers would compare addresses. Root may
    // write despite the permissions, so this row could not fail as intended.
    if (std::string_view(row.name) == "readOnlyFolder" && ::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    const QString filePath = row.prepare(dir);
    // Empty in the folderBlockedByAFile row, where there is no settings file yet.
    const QByteArray before = contents(filePath);

    auto defaults = open(filePath);
    QStringList failures;
    QObject::connect(defaults.get(), &UserDefaults::writeFailed, [&](const QString& m) { failures.append(m); });
    defaults->set(u"timer.lastDurationMinutes"_s, qint64(45));

    ASSERT_EQ(failures.size(), 1);
    EXPECT_THAT(failures.first().toStdString(), ::testing::HasSubstr("could not be saved"));
    EXPECT_EQ(defaults->integer(u"timer.lastDurationMinutes"_s), 45);
    // The old content must survive a failed save byte for byte, so the file may not be emptied
    // before the new one is complete.
    EXPECT_EQ(contents(filePath), before);

    // The row with the overlong name has no repair, since its path cannot be made to work; its
    // test ends here.
    if (!row.repair)
        return;
    row.repair(dir);
    // Changing a different key is enough to retry, because a save writes the whole dictionary. The
    // 45 that failed before therefore reaches the file together with oak.
    defaults->set(u"tree.selectedSpecies"_s, u"oak"_s);
    EXPECT_EQ(failures.size(), 1);
    const auto stored = PropertyList::parse(contents(filePath));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->toMap().value(u"timer.lastDurationMinutes"_s), QVariant(qint64(45)));
    EXPECT_EQ(stored->toMap().value(u"tree.selectedSpecies"_s), QVariant(u"oak"_s));
}

INSTANTIATE_TEST_SUITE_P(Table, PlistUserDefaultsUnwritableTest, ::testing::ValuesIn(unwritableRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlistUserDefaultsStorageTest, AValueThePropertyListCannotHoldIsReportedNotLost)
{
    auto defaults = open();
    QStringList failures;
    QObject::connect(defaults.get(), &UserDefaults::writeFailed, [&](const QString& m) { failures.append(m); });
    // The property list writer refuses this date because it lies too far after 2001, so the save
    // fails although the disk is fine.
    defaults->set(u"date"_s, QDateTime(QDate(2100, 1, 1), QTime(0, 0), QTimeZone::utc()));
    EXPECT_EQ(failures.size(), 1);
    EXPECT_TRUE(defaults->object(u"date"_s).isValid());
}

} // namespace
} // namespace wren
