#pragma once

#include "Models/AppEnvironment.h"
#include "Models/CalendarModel.h"
#include "Models/LibraryModel.h"
#include "WrenCore/UserDefaults.h"
#include "WrenStore/AppDatabase.h"
#include "support/EventLoop.h"
#include "support/FakeCalendarService.h"
#include "support/WrenTest.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

namespace wren::test {

/// A database in a temporary folder, the library model over it, a fake clock at Wed 12 Mar 2025 11:00 in
/// Berlin (weeks from Monday), a fake scheduler and in-memory defaults. `makeCalendar` adds a calendar model
/// over a fake service.
class FeatureModelFixture : public ::testing::Test
{
protected:
    FeatureModelFixture()
        : m_database(AppDatabase::open(m_dir.filePath(QStringLiteral("Data/Wrenfold.sqlite")),
                                       m_dir.filePath(QStringLiteral("Data/Backups")), m_clock.now(), berlin())),
          m_environment(m_clock, m_scheduler, m_defaults)
    {
        m_environment.currentCalendar = [] { return berlin(); };
        m_environment.habitCalendar = [] { return berlin(); };
        m_library = std::make_unique<LibraryModel>(m_database, m_environment);
    }

    /// The calendar model over a fake service with `access`; `m_service` points at that service.
    void makeCalendar(CalendarAccess access = CalendarAccess::granted)
    {
        auto service = std::make_unique<FakeCalendarService>(access);
        m_service = service.get();
        m_calendar = std::make_unique<CalendarModel>(m_database, *m_library, std::move(service), m_environment);
    }

    /// Waits for the first load after creation, then completes service calls until none is left.
    void settleFirstLoad()
    {
        if (m_calendar->access() == CalendarAccess::granted) {
            ASSERT_TRUE(waitUntil([&] { return m_service->pendingCount() > 0; }));
        }
        settle();
    }

    /// Completes waiting service calls, including those that their continuations start, until none is left.
    void settle()
    {
        for (int round = 0; round < 200; ++round) {
            QCoreApplication::processEvents();
            if (!m_service->completeNext()) {
                QCoreApplication::processEvents();
                if (m_service->pendingCount() == 0)
                    return;
            }
        }
        ADD_FAILURE() << "calendar calls kept coming";
    }

    int callCount(const QString& call) const { return static_cast<int>(m_service->calls().count(call)); }

    QTemporaryDir m_dir;
    FakeClock m_clock;
    FakeScheduler m_scheduler;
    UserDefaults m_defaults;
    AppDatabase m_database;
    AppEnvironment m_environment;
    std::unique_ptr<LibraryModel> m_library;
    FakeCalendarService* m_service = nullptr;
    std::unique_ptr<CalendarModel> m_calendar;
};

} // namespace wren::test
