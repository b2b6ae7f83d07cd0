/*
 * Gives the first-run tests a real main window over fake services, along with short ways to reach
 * the sheet, its footer and its current page. open() creates the model and the window when needed,
 * asks the set-up model for a step, lets the event loop settle and returns the sheet that
 * appeared. The other helpers read from that window, so they need it to exist first.
 */
#pragma once

#include "App/AppDelegate.h"
#include "Features/Setup/FirstRunFooter.h"
#include "Features/Setup/FirstRunView.h"
#include "Features/Shell/MainWindow.h"
#include "Features/Shell/RootView.h"
#include "Models/AppModelFixture.h"
#include "Models/SetupModel.h"
#include "WrenStore/AppDatabase.h"
#include "WrenStore/Database/Database.h"

#include <QLabel>
#include <QPushButton>

#include <memory>

namespace wren::test {

/// The real main window over the fake services, with the first-run sheet opened by the set-up model.
class FirstRunFixture : public AppModelFixture
{
protected:
    ~FirstRunFixture() override
    {
        // The window was built on the model and goes before it.
        m_window.reset();
        m_model.reset();
    }

    void makeWindow()
    {
        // Repeated calls keep the same window, so one test can open several steps in turn.
        if (m_window)
            return;
        m_model = makeModel();
        m_window = std::make_unique<MainWindow>(*m_model, m_services.shell(), m_delegate);
        // Replaced before the window is shown, so results don't depend on whether the desktop has
        // a tray.
        m_window->trayAvailable = [] { return false; };
        m_window->show();
        settle();
    }

    /// Opens the sheet at `step` and returns it.
    FirstRunView& open(SetupStep step)
    {
        makeWindow();
        setup().open(step);
        settle();
        auto* sheet = qobject_cast<FirstRunView*>(m_window->rootView()->setupSheet());
        EXPECT_NE(sheet, nullptr);
        return *sheet;
    }

    SetupModel& setup() { return *m_model->setup(); }
    // Null when no sheet is open. footer() and page() go through it unchecked, so they need an
    // open sheet.
    FirstRunView* sheet() const { return qobject_cast<FirstRunView*>(m_window->rootView()->setupSheet()); }
    FirstRunFooter& footer() const { return *sheet()->footer(); }
    // Null when the sheet is on a different step than `Step`.
    template <class Step> Step* page() const { return qobject_cast<Step*>(sheet()->stepView()); }

    /// The footer's visible texts, left to right: the counter (when shown), then the buttons.
    QStringList footerTexts() const
    {
        QStringList texts;
        if (footer().counter()->isVisibleTo(&footer()))
            texts.append(footer().counter()->text());
        for (QPushButton* button : {footer().backButton(), footer().skipButton(), footer().laterButton(),
                                    footer().startButton(), footer().continueButton(), footer().openButton()}) {
            if (button->isVisibleTo(&footer()))
                texts.append(button->text());
        }
        return texts;
    }

    /// Makes every insert into `table` fail.
    void failInserts(const QString& table)
    {
        // Needs the model, so the window must have been made. The trigger has a fixed name, so a
        // second call on the same database fails.
        m_model->database()->writer().write([&](Database& database) {
            // A TEMP trigger belongs to the writer's connection and isn't saved in the database.
            // ABORT undoes the failing statement and reports "disk full" as its error.
            database.execute(QStringLiteral("CREATE TEMP TRIGGER failInsert BEFORE INSERT ON %1 "
                                            "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                                 .arg(table));
        });
    }

    AppDelegate m_delegate{[] {}};
    std::unique_ptr<AppModel> m_model;
    std::unique_ptr<MainWindow> m_window;
};

} // namespace wren::test
