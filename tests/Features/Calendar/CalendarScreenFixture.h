#pragma once

#include "Models/FeatureModelFixture.h"
#include "WrenCore/CalendarInfo.h"

#include <QCoreApplication>

namespace wren::test {

/// The feature models with a calendar model over a fake service, and helpers to give it calendars.
class CalendarScreenFixture : public FeatureModelFixture
{
protected:
    static CalendarInfo calendarInfo(const QString& id, const QString& title, const QString& source,
                                     EventColor color = EventColor{0.2, 0.4, 0.8})
    {
        return CalendarInfo{id, title, source, color};
    }

    /// A granted calendar model over `calendars`, loaded.
    void loadCalendars(const QList<CalendarInfo>& calendars, CalendarAccess access = CalendarAccess::granted)
    {
        makeCalendar(access);
        m_service->setCalendars(calendars);
        settleFirstLoad();
    }

    /// Waits until the stored choices came back through the model's watch and its reload is over.
    void awaitChoice(const QString& calendarID)
    {
        ASSERT_TRUE(waitUntil([&] { return m_calendar->choices().contains(calendarID); }));
        settle();
    }
};

} // namespace wren::test
