#pragma once

#include "Features/Home/HomeView.h"
#include "Models/AppModelFixture.h"
#include "Models/CalendarModel.h"
#include "Models/FocusModel.h"
#include "Models/HabitsModel.h"
#include "Models/LibraryModel.h"
#include "Models/SetupModel.h"
#include "WrenCore/ItemDraft.h"
#include "WrenStore/AppDatabase.h"

#include <memory>
#include <vector>

namespace wren::test {

/// Session starts as the focus feedback hears them: (minutes, announce).
struct RecordedStarts
{
    std::vector<std::pair<int, bool>> starts;
};

/// The real models over the app fixture (Wed 12 Mar 2025 11:00 in Berlin, en_GB), with a recording focus
/// feedback, and a home page over them that records the pages it asks to open.
class HomeScreenFixture : public AppModelFixture
{
protected:
    struct RecordingFeedback final : FocusServices::Feedback
    {
        explicit RecordingFeedback(std::shared_ptr<RecordedStarts> record) : m_record(std::move(record)) {}
        void countdownBeep(int) override {}
        void sessionStarted(int minutes, bool announce) override { m_record->starts.emplace_back(minutes, announce); }
        void sessionEnded(const TimerState&) override {}
        std::shared_ptr<RecordedStarts> m_record;
    };

    HomeScreenFixture()
    {
        m_services.focus->makeFeedback = [record = m_starts]() -> std::unique_ptr<FocusServices::Feedback> {
            return std::make_unique<RecordingFeedback>(record);
        };
    }

    Instant berlinTime(const char* text) const { return at(QString::fromLatin1(text), berlin()); }

    /// The model with `access` to calendars; settled.
    void start(CalendarAccess access = CalendarAccess::notAsked)
    {
        m_calendarAccess = access;
        m_model = makeModel();
        settle();
        // Every card waits for its model's first data (the set-up card for all four of its checklist's); the
        // calendar's comes once its service calls complete.
        ASSERT_TRUE(waitUntil([&] {
            if (m_calendarService)
                m_calendarService->completeAll();
            return m_model->library()->isLoaded() && m_model->calendar()->isLoaded() && m_model->focus()->isLoaded() &&
                   m_model->habits()->isLoaded() && (!m_model->setup() || m_model->setup()->isLoaded()) &&
                   !m_model->focus()->unlocks().isEmpty();
        }));
        settle();
    }

    std::unique_ptr<HomeView> makeView(SetupModel* setup = nullptr)
    {
        return std::make_unique<HomeView>(*m_model->library(), *m_model->calendar(), *m_model->focus(),
                                          *m_model->habits(), setup, [this](Page page) { m_opened.append(page); },
                                          m_services.environment);
    }

    /// Gives the calendar service one calendar "uni" with `events`, chosen as the lecture calendar when asked.
    void setEvents(const QList<ScheduleEvent>& events, bool lectures)
    {
        const CalendarInfo uni{QStringLiteral("uni"), QStringLiteral("University"), QString(), EventColor{0.2, 0.4, 0.8}};
        m_calendarService->setCalendars({uni});
        m_calendarService->setEvents(events);
        m_model->calendar()->reload();
        settle();
        if (lectures) {
            m_model->calendar()->setLectures(uni, true);
            ASSERT_TRUE(waitUntil([&] { return !m_model->calendar()->lectureIDs().isEmpty(); }));
            settle();
        }
    }

    ScheduleEvent event(const QString& title, const char* start, double minutes, bool allDay = false) const
    {
        ScheduleEvent result;
        result.id = title + QString::fromLatin1(start);
        result.title = title;
        result.start = berlinTime(start);
        result.end = result.start + minutes * 60;
        result.isAllDay = allDay;
        result.calendarID = QStringLiteral("uni");
        result.color = EventColor{0.2, 0.4, 0.8};
        return result;
    }

    Item addItem(Item::Kind kind, const QString& title, std::optional<Instant> due, bool hasTime = false,
                 Item::Priority priority = Item::Priority::normal, std::optional<double> weight = std::nullopt,
                 const QString& location = QString(), std::optional<QUuid> group = std::nullopt)
    {
        const Item item = m_model->database()->addItem(
            ItemDraft(kind, title, QString(), group, due, hasTime, priority, weight, location), std::nullopt,
            m_clock.now());
        EXPECT_TRUE(waitUntil([&] {
            const QList<Item>& open = m_model->library()->openItems();
            return std::any_of(open.begin(), open.end(), [&](const Item& shown) { return shown.id == item.id; });
        }));
        return item;
    }

    std::shared_ptr<RecordedStarts> m_starts = std::make_shared<RecordedStarts>();
    std::unique_ptr<AppModel> m_model;
    QList<Page> m_opened;
};

} // namespace wren::test
