/*
 * Keeps a map from page to factory and builds views from it on demand. `standard` only registers
 * lambdas; the models are looked up when `make` calls one, so a registry can be filled before they
 * exist. A factory whose models are missing returns null, and `make` answers that with a
 * placeholder, so its caller gets a widget either way.
 */
#include "Features/Shell/PageRegistry.h"

#include "Features/Calendar/CalendarView.h"
#include "Features/Courses/CoursesView.h"
#include "Features/Focus/FocusView.h"
#include "Features/Habits/HabitsView.h"
#include "Features/Home/HomeView.h"
#include "Features/Shell/PlaceholderPage.h"
#include "Features/Tasks/TasksView.h"
#include "Models/AppModel.h"

#include <utility>

namespace wren {

PageRegistry PageRegistry::standard(MusicController* music)
{
    PageRegistry registry;
    registry.set(Page::Home, [](AppModel& model, QWidget* parent) -> QWidget* {
        // These four are dereferenced below, so one missing means no view; `setup()` is handed on
        // as the pointer it is, unchecked.
        if (!model.library() || !model.calendar() || !model.focus() || !model.habits())
            return nullptr;
        return new HomeView(
            *model.library(), *model.calendar(), *model.focus(), *model.habits(), model.setup(),
            [&model](Page page) { model.setPage(page); }, model.environment(), parent);
    });
    // `music` is captured as a bare pointer, so it must outlive this registry and its copies.
    registry.set(Page::Focus, [music](AppModel& model, QWidget* parent) -> QWidget* {
        if (!model.focus() || !model.library() || !music)
            return nullptr;
        return new FocusView(
            FocusContext{*model.focus(), *model.library(), *music, model.environment(), model.artEnvironment()},
            parent);
    });
    registry.set(Page::Tasks, [](AppModel& model, QWidget* parent) -> QWidget* {
        return model.library() ? new TasksView(*model.library(), model.environment(), parent) : nullptr;
    });
    registry.set(Page::Habits, [](AppModel& model, QWidget* parent) -> QWidget* {
        return model.habits() ? new HabitsView(*model.habits(), model.environment(), parent) : nullptr;
    });
    registry.set(Page::Courses, [](AppModel& model, QWidget* parent) -> QWidget* {
        return model.library() ? new CoursesView(*model.library(), parent) : nullptr;
    });
    registry.set(Page::Calendar, [](AppModel& model, QWidget* parent) -> QWidget* {
        return model.calendar() && model.library()
                   ? new CalendarView(*model.calendar(), *model.library(), model.environment(), 48, 48, parent)
                   : nullptr;
    });
    return registry;
}

void PageRegistry::set(Page page, Factory factory)
{
    // A second call for the same page replaces the first factory.
    m_factories[page] = std::move(factory);
}

QWidget* PageRegistry::make(Page page, AppModel& model, QWidget* parent) const
{
    // An empty `std::function` would throw when called, so it counts as unregistered.
    if (const auto found = m_factories.find(page); found != m_factories.end() && found->second) {
        if (QWidget* view = found->second(model, parent))
            return view;
    }
    return new PlaceholderPage(Pages::title(page), parent);
}

} // namespace wren
