/*
 * Drives the two widgets that stand in for the week while calendar access is missing, the connect
 * prompt and the denied note, against a fake calendar service. Each test clicks the widget's
 * button, lets the model settle, then reads both sides: which service calls were counted and which
 * access the model ended with.
 */
#include "Features/Calendar/CalendarsDeniedNote.h"
#include "Features/Calendar/ConnectCalendarsPrompt.h"

#include "Features/Calendar/CalendarScreenFixture.h"

#include <QLabel>
#include <QPushButton>

using namespace wren;

namespace {

class CalendarAccessViewsTest : public test::CalendarScreenFixture
{
};

} // namespace

TEST_F(CalendarAccessViewsTest, ConnectAsksTheServiceAndTheModelFollowsTheAnswer)
{
    makeCalendar(CalendarAccess::notAsked);
    settle();
    ConnectCalendarsPrompt prompt(*m_calendar);
    EXPECT_EQ(prompt.button()->text(), QStringLiteral("Connect Calendars"));
    EXPECT_TRUE(prompt.textLabel()->text().startsWith(QStringLiteral("See your lectures and events here.")));
    prompt.button()->click();
    settle();
    EXPECT_EQ(callCount(QStringLiteral("requestAccess")), 1);
    EXPECT_EQ(m_calendar->access(), CalendarAccess::granted);
}

TEST_F(CalendarAccessViewsTest, DeniedNoteChoosesTheFolderOnceAndReloads)
{
    makeCalendar(CalendarAccess::denied);
    settle();
    CalendarsDeniedNote note(*m_calendar);
    EXPECT_EQ(note.button()->text(), QStringLiteral("Choose Calendars Folder…"));
    m_service->setChosenAccess(CalendarAccess::granted);
    // Taken before the click because the first load may already have listed the calendars, so only
    // a rise above this number proves a reload.
    const int listedBefore = callCount(QStringLiteral("calendars"));
    note.button()->click();
    settle();
    EXPECT_EQ(callCount(QStringLiteral("chooseFolder")), 1);
    EXPECT_EQ(callCount(QStringLiteral("requestAccess")), 0);
    EXPECT_EQ(m_calendar->access(), CalendarAccess::granted);
    EXPECT_GT(callCount(QStringLiteral("calendars")), listedBefore) << "the model reloads after the choice";
}
