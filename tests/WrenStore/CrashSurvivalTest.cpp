/*
 * Kills a separate writer process at known moments and then checks, from the test process, what it
 * left on disk. Each test gives the child the same database and backup folder, reads its standard
 * output line by line to learn how far it got, kills it, and waits for its end before looking at
 * the files. For the database, the row numbers collected from that output are the measure of what
 * must have survived. For backups and copies, the folder contents are compared before and after
 * the clean-up.
 */
#include "support/WrenTest.h"
#include "support/HelperProcess.h"

#include "WrenStore/AppDatabase.h"
#include "WrenStore/Backups/Backups.h"
#include "support/TestPaths.h"

#include <QDateTime>
#include <QDir>

#include <QProcess>
#include <QTemporaryDir>

#include <set>

using namespace wren;

namespace {

// Applies to each single wait for output or for the child's end, not to a whole test.
constexpr int lineTimeoutMs = 60000;

class CrashSurvivalTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    void start(QProcess& child, const QStringList& arguments)
    {
        child.setProgram(test::crashWriterProgram());
        child.setArguments(QStringList{m_path, m_backups} + arguments);
        // The child's error text goes straight to the test's own stderr, so standard output
        // carries nothing but the reports parsed here.
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        test::endWithThisProcess(child);
        child.start();
        ASSERT_TRUE(child.waitForStarted());
    }

    /// The next line of the child's output; empty when it ended or went silent.
    static QByteArray nextLine(QProcess& child)
    {
        // Ready data may hold only part of a line, so this waits again until a newline has
        // arrived.
        while (!child.canReadLine()) {
            if (!child.waitForReadyRead(lineTimeoutMs))
                return {};
        }
        return child.readLine().trimmed();
    }

    // "committed 41" adds 41 and moves m_next to 1041, where the next row writer starts. Other
    // text, such as the empty piece after the last newline, is ignored.
    void record(const QByteArray& line)
    {
        if (line.startsWith("committed ")) {
            const qint64 index = line.mid(10).toLongLong();
            m_committed.insert(index);
            m_next = std::max(m_next, index + 1000); // past a row committed but not yet printed
        }
    }

    /// One writer committing an item per write, killed after `lines` reports.
    void killRowWriterAfter(int lines)
    {
        QProcess child;
        start(child, {QStringLiteral("rows"), QString::number(m_next)});
        for (int line = 0; line < lines; ++line) {
            const QByteArray text = nextLine(child);
            ASSERT_FALSE(text.isEmpty()) << "the writer stopped early";
            record(text);
        }
        child.kill();
        ASSERT_TRUE(child.waitForFinished(lineTimeoutMs));
        // Tells a kill from a writer that ended by itself, which would count as a normal exit.
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
        // Lines written before the kill landed were committed too.
        for (const QByteArray& text : child.readAllStandardOutput().split('\n'))
            record(text.trimmed());
    }

    /// One writer killed inside a 1,000-row transaction.
    void killBulkWriterBeforeCommit()
    {
        QProcess child;
        start(child, {QStringLiteral("bulk")});
        // "pending" comes after all the inserts and before the transaction ends, so the kill lands
        // while it is open.
        ASSERT_EQ(nextLine(child), QByteArray("pending"));
        child.kill();
        ASSERT_TRUE(child.waitForFinished(lineTimeoutMs));
    }

    // Must stay the first member, because the paths below are built from it during construction.
    QTemporaryDir m_dir;
    QString m_path = m_dir.filePath(QStringLiteral("Wrenfold.sqlite"));
    QString m_backups = m_dir.filePath(QStringLiteral("Backups"));
    std::set<qint64> m_committed;
    qint64 m_next = 0;
};

TEST_F(CrashSurvivalTest, CommittedRowsSurviveSigkillAndInterruptedOnesVanish)
{
    // Each later writer has to open the database just as the previous kill left it, so recovery is
    // tested between the kills too.
    ASSERT_NO_FATAL_FAILURE(killRowWriterAfter(300));
    ASSERT_NO_FATAL_FAILURE(killBulkWriterBeforeCommit());
    ASSERT_NO_FATAL_FAILURE(killRowWriterAfter(200));
    ASSERT_NO_FATAL_FAILURE(killBulkWriterBeforeCommit());
    ASSERT_NO_FATAL_FAILURE(killRowWriterAfter(150));

    const AppDatabase database =
        AppDatabase::open(m_path, m_backups, test::utc(QStringLiteral("2026-03-03 13:05")), test::berlin());
    database.writer().read([this](Database& db) {
        EXPECT_EQ(
            db.fetchOne(QStringLiteral("PRAGMA integrity_check"), [](const Row& row) { return row.value<QString>(0); }),
            QStringLiteral("ok"));
        std::set<qint64> stored;
        Statement rows(db, QStringLiteral("SELECT sourceID FROM item WHERE sourceID LIKE 'crash/%'"));
        rows.forEach([&stored](const Row& row) { stored.insert(row.value<QString>(0).mid(6).toLongLong()); });
        // Checked in this direction only: a row may be stored without having been reported, when
        // the kill came between its commit and its line.
        for (qint64 index : m_committed)
            EXPECT_TRUE(stored.count(index)) << "lost committed row " << index;
        EXPECT_EQ(db.fetchOne(QStringLiteral("SELECT count(*) FROM item WHERE sourceID LIKE 'bulk/%'"),
                              [](const Row& row) { return row.value<qint64>(0); }),
                  0);
    });
    // 300 + 200 + 150 reports; lines drained after a kill can only add to that.
    EXPECT_GE(m_committed.size(), 650u);
}

// A backup or a copy to the extra folder killed halfway leaves nothing that lists as a backup, and what it leaves
// is what the launch's clean-up removes.
TEST_F(CrashSurvivalTest, BackupAndExtraCopyKilledHalfwayLeaveNothingThatListsAsABackup)
{
    const QString extra = m_dir.filePath(QStringLiteral("Extra"));
    for (const QStringList& arguments : {QStringList{QStringLiteral("backup")}, QStringList{QStringLiteral("copy"), extra}}) {
        SCOPED_TRACE(arguments.first().toStdString());
        QProcess child;
        start(child, arguments);
        ASSERT_EQ(nextLine(child), QByteArray("copying"));
        child.kill();
        ASSERT_TRUE(child.waitForFinished(lineTimeoutMs));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    }

    // The copy run made one whole backup before its copy; the killed backup left a folder without "info.json".
    const QList<BackupEntry> listed = Backups::list(m_backups);
    ASSERT_EQ(listed.size(), 1);
    // The killed run asked for a manual backup, so the kind shows that the listed one is from the
    // copy run.
    EXPECT_EQ(listed.first().info.kind, BackupInfo::Kind::automatic);
    EXPECT_EQ(QDir(m_backups).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2) << "the killed one's folder";
    EXPECT_TRUE(Backups::list(extra).isEmpty());
    ASSERT_EQ(QDir(extra).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1);

    // Moves the clock past the leftover age instead of ageing the files.
    const Instant later = Instant::fromDateTime(QDateTime::currentDateTimeUtc()) + Backups::leftoverAge + 60;
    EXPECT_EQ(Backups::removeLeftovers(m_dir.path(), m_backups, later).size(), 1);
    EXPECT_EQ(Backups::removeLeftoverCopies(extra, later).size(), 1);
    EXPECT_EQ(QDir(m_backups).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    EXPECT_TRUE(QDir(extra).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(Backups::list(m_backups), listed);
}

} // namespace
