/*
 * Gives each test that derives from it a fresh library over its own temporary database, with time
 * and both calendars pinned so that dates do not depend on the machine running the test.
 */
#pragma once

#include "support/WrenTest.h"

#include "App/AppEnvironment.h"
#include "App/LibraryModel.h"
#include "WrenCore/UserDefaults.h"
#include "WrenStore/AppDatabase.h"

#include <QTemporaryDir>

#include <memory>

namespace wren::test {

/// A library model over a database in a temporary folder, on Wed 12 Mar 2025 11:00 in Berlin, with a fake
/// scheduler.
class CaptureFixture : public ::testing::Test
{
protected:
    CaptureFixture()
        : m_clock(at(QStringLiteral("2025-03-12 11:00"), berlin())),
          m_database(AppDatabase::open(m_dir.filePath(QStringLiteral("Wrenfold.sqlite")),
                                       m_dir.filePath(QStringLiteral("Backups")), m_clock.now(), berlin())),
          m_environment(m_clock, m_scheduler, m_defaults)
    {
        m_environment.currentCalendar = [] { return berlin(); };
        m_environment.habitCalendar = [] { return berlin(); };
        m_library = std::make_unique<LibraryModel>(m_database, m_environment);
    }

    // Members are built in this order: the folder and the clock must exist before the database
    // opens with them. The library is destroyed first, while what it was built from still exists.
    QTemporaryDir m_dir;
    FakeClock m_clock;
    FakeScheduler m_scheduler;
    UserDefaults m_defaults;
    AppDatabase m_database;
    AppEnvironment m_environment;
    std::unique_ptr<LibraryModel> m_library;
};

} // namespace wren::test
