#pragma once

#include "WrenCore/SetupStep.h"

#include <QDialog>
#include <QPointer>

class QFrame;
class QScrollArea;

namespace wren {

class AppModel;
class FirstRunFooter;
class FocusStep;
class LoginItem;
class SetupModel;

/// The first-run set-up sheet: the current step's page over a divider and the footer, 620 × 540, taller where the
/// desktop's font makes a step taller (up to the screen's height; beyond it the step scrolls). It shows whatever
/// step the set-up model holds and builds each page afresh when the step changes. No key or window-manager gesture
/// closes it: Escape does nothing and a close request is refused while the model wants the sheet; the root view
/// ends it with `done()` once `isShowing` turns false.
class FirstRunView final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int sheetWidth = 620;
    static constexpr int sheetHeight = 540;

    /// `setup` and `model` outlive the sheet.
    FirstRunView(SetupModel& setup, AppModel& model, LoginItem& loginItem, QWidget* parent);

    /// The current step's page.
    QWidget* stepView() const { return m_page; }
    FirstRunFooter* footer() const { return m_footer; }

    /// Escape lands here: the sheet stays.
    void reject() override {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showStep();
    /// Hands the keyboard to the new step.
    void focusStep(SetupStep step);
    QWidget* makePage(SetupStep step);
    /// The height that shows the current step whole at the sheet's width, with the divider and the footer.
    int neededHeight() const;
    void fitToStep();
    /// The coins the focus step shows: the wallet of the focus model's sessions and purchases, 0 without one.
    qint64 balance() const;
    void refreshBalance();

    SetupModel& m_setup;
    AppModel& m_model;
    LoginItem& m_loginItem;
    QWidget* m_pageArea;
    QScrollArea* m_pageScroll;
    QFrame* m_divider;
    QPointer<QWidget> m_page;
    QPointer<FocusStep> m_focusStep;
    FirstRunFooter* m_footer;
};

} // namespace wren
