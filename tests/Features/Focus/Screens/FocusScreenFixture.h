/*
 * Builds the app model over the base fixture's services, waits for its first unlock, and gathers
 * the references a focus screen needs into one context. Tests build a view from context(), drive
 * it through the controller or the database, and read the outcome back through focus() and
 * library(). Database changes reach the models later, so waitUntil has to come between a write and
 * a check on the models.
 */
#pragma once

#include "Features/Focus/ArtWidgets/ArtEnvironment.h"
#include "Features/Focus/FocusContext.h"
#include "Models/AppModelFixture.h"
#include "Models/FocusModel.h"
#include "Models/LibraryModel.h"
#include "WrenCore/Focus/SessionController.h"
#include "WrenCore/GroupDraft.h"
#include "WrenStore/AppDatabase.h"
#include "support/EventLoop.h"

#include <QApplication>
#include <QWidget>

#include <memory>

namespace wren::test {

/// The app's models over the fake services, with their first deliveries in, and the context the focus screens
/// are built with.
class FocusScreenFixture : public AppModelFixture
{
protected:
    void SetUp() override
    {
        m_model = makeModel();
        ASSERT_TRUE(waitUntil([&] { return !focus().unlocks().isEmpty(); })); // the welcome bonus arrived
        m_context = std::make_unique<FocusContext>(FocusContext{*m_model->focus(), *m_model->library(),
                                                                *m_services.music, m_services.environment,
                                                                m_model->artEnvironment()});
    }

    void TearDown() override
    {
        // Takes things down against the order of building: the window deletes any content still
        // parented to it, then the context goes, and the model it refers into goes last.
        m_window.reset();
        m_context.reset();
        m_model.reset();
    }

    FocusModel& focus() const { return *m_model->focus(); }
    LibraryModel& library() const { return *m_model->library(); }
    SessionController& controller() const { return focus().controller(); }
    AppDatabase& database() const { return *m_model->database(); }
    const FocusContext& context() const { return *m_context; }

    /// A shown, active top-level window holding `content`, `width` wide, for keys and layouts.
    QWidget& showInWindow(QWidget* content, int width = 700, int height = 760)
    {
        m_window = std::make_unique<QWidget>();
        // From here the window owns the content, so a view passed in must be on the heap. A test
        // may still delete it first, which also takes it out of the window.
        content->setParent(m_window.get());
        content->setGeometry(0, 0, width, height);
        m_window->resize(width, height);
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        QCoreApplication::processEvents();
        return *m_window;
    }

    ItemGroup addCourse(const QString& name)
    {
        // Counted before the write, so the wait below ends only once the library model has taken
        // in the new course.
        const qsizetype before = library().activeGroups().size();
        const ItemGroup group = database().addGroup(GroupDraft(name, QString(), 2), m_clock.now());
        EXPECT_TRUE(waitUntil([&] { return library().activeGroups().size() > before; }));
        return group;
    }

    std::unique_ptr<AppModel> m_model;
    std::unique_ptr<FocusContext> m_context;
    std::unique_ptr<QWidget> m_window;
};

} // namespace wren::test
