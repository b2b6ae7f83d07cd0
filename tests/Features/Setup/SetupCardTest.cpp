/*
 * Checks the home page card that lists the setup tasks still open, from "Set Up Later" to hiding
 * it for good. Tests get the card from one helper that makes the window, shows the home page and
 * finishes the setup, so anything the fixture should start with must be set before that call.
 */
#include "support/WrenTest.h"

#include "Features/Home/HomeView.h"
#include "Features/Setup/FirstRunFixture.h"
#include "Features/Setup/SetupCard.h"
#include "Features/Shared/LinkButton.h"

namespace wren {
namespace {

class SetupCardTest : public test::FirstRunFixture
{
protected:
    /// The home page after "Set Up Later".
    SetupCard* cardAfterSettingUpLater()
    {
        // The helper can return null after its EXPECT fails, so callers assert the pointer before
        // using it.
        makeWindow();
        m_model->setPage(Page::Home);
        setup().finish();
        settle();
        auto* card = m_window->findChild<SetupCard*>();
        EXPECT_NE(card, nullptr);
        return card;
    }

    // isVisibleTo() asks whether the card would show with the window, so the answer does not
    // depend on the window being on screen.
    bool cardShows(const SetupCard& card) const { return card.isVisibleTo(m_window.get()); }
};

TEST_F(SetupCardTest, ListsEveryOpenTaskInOrder)
{
    SetupCard* card = cardAfterSettingUpLater();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(cardShows(*card));
    EXPECT_EQ(card->title(), QStringLiteral("Finish setting up"));
    EXPECT_EQ(card->rowTexts(), (QStringList{"Add your courses", "Connect your calendars", "Capture your first task",
                                             "Pick a few habits"}));
}

TEST_F(SetupCardTest, GrantedCalendarsWithoutLecturesAskForThemInstead)
{
    // Set before the helper makes the window, so the card's first list is already built from
    // granted access.
    m_calendarAccess = CalendarAccess::granted;
    SetupCard* card = cardAfterSettingUpLater();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->rowTexts().at(1), QStringLiteral("Choose your lecture calendars"));
    EXPECT_FALSE(card->rowTexts().contains(QStringLiteral("Connect your calendars")));
}

TEST_F(SetupCardTest, DoItOpensTheSheetAtTheTasksStepAndTheCardStepsAside)
{
    SetupCard* card = cardAfterSettingUpLater();
    ASSERT_NE(card, nullptr);
    QPushButton* doIt = card->doItButton(SetupChecklist::Task::captureTask);
    ASSERT_NE(doIt, nullptr);
    doIt->click();
    settle();
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(footer().counter()->text(), QStringLiteral("Step 5 of 5"));
    EXPECT_FALSE(cardShows(*card));
}

TEST_F(SetupCardTest, HideIsStoredAndHoldsForTheNextLaunch)
{
    SetupCard* card = cardAfterSettingUpLater();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->link(), nullptr);
    card->link()->click();
    settle();
    EXPECT_TRUE(m_defaults.boolValue(SetupModel::cardDismissedKey));
    EXPECT_FALSE(cardShows(*card));

    // The window goes before the model it shows. m_defaults is kept, and it alone carries the
    // choice over to the second launch.
    m_window.reset();
    m_model.reset();
    makeWindow();
    m_model->setPage(Page::Home);
    settle();
    EXPECT_TRUE(setup().cardDismissed());
    auto* again = m_window->findChild<SetupCard*>();
    // Both outcomes count as hidden: no card built at all, or one built but not shown.
    EXPECT_TRUE(again == nullptr || !cardShows(*again));
}

} // namespace
} // namespace wren
