#include "Features/Setup/FirstRunView.h"

#include "Features/Setup/CalendarsStep.h"
#include "Features/Setup/CaptureStep.h"
#include "Features/Setup/CoursesStep.h"
#include "Features/Setup/DoneStep.h"
#include "Features/Setup/FirstRunFooter.h"
#include "Features/Setup/FocusStep.h"
#include "Features/Setup/HabitsStep.h"
#include "Features/Setup/StepHeader.h"
#include "Features/Setup/WelcomeStep.h"
#include "Features/Shared/WindowFrame.h"
#include "Models/AppModel.h"
#include "Models/FocusModel.h"
#include "Models/SetupModel.h"
#include "Platform/DesktopSession.h"
#include "WrenCore/Focus/Wallet.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QSystemTrayIcon>
#include <QVBoxLayout>

#include <algorithm>

namespace wren {

FirstRunView::FirstRunView(SetupModel& setup, AppModel& model, LoginItem& loginItem, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_setup(setup), m_model(model),
      m_loginItem(loginItem),
      m_pageArea(new QWidget), m_footer(new FirstRunFooter(setup))
{
    setObjectName(QStringLiteral("firstRun"));
    setWindowTitle(QStringLiteral("Set Up Wrenfold"));
    setWindowModality(Qt::WindowModal);
    setFixedSize(sheetWidth, sheetHeight);

    auto* pageLayout = new QVBoxLayout(m_pageArea);
    pageLayout->setContentsMargins(28, 28, 28, 28);
    // A step taller than the sheet can grow to (a large desktop font on a short screen) scrolls rather than
    // squeezing its rows over each other.
    m_pageScroll = new QScrollArea;
    m_pageScroll->setObjectName(QStringLiteral("stepScroll"));
    m_pageScroll->setFrameShape(QFrame::NoFrame);
    m_pageScroll->setWidgetResizable(true);
    // No Tab stop of its own: Tab reaches the controls inside, and the page scrolls to each.
    m_pageScroll->setFocusPolicy(Qt::NoFocus);
    m_pageScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pageScroll->setWidget(m_pageArea);
    // A step that grows while it shows (a result line, a warning) may make the sheet grow too.
    m_pageArea->installEventFilter(this);
    m_divider = new QFrame;
    m_divider->setFrameShape(QFrame::HLine);
    m_divider->setFrameShadow(QFrame::Sunken);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pageScroll, 1);
    layout->addWidget(m_divider);
    layout->addWidget(m_footer);

    connect(&m_setup, &SetupModel::stepChanged, this, &FirstRunView::showStep);
    if (FocusModel* focus = m_model.focus()) {
        connect(focus, &FocusModel::sessionsChanged, this, &FirstRunView::refreshBalance);
        connect(focus, &FocusModel::unlocksChanged, this, &FirstRunView::refreshBalance);
    }
    showStep();
}

void FirstRunView::closeEvent(QCloseEvent* event)
{
    if (m_setup.isShowing()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void FirstRunView::showStep()
{
    // The old page may hold the field or button whose signal brought us here: it goes once control is back in
    // the event loop.
    if (m_page) {
        m_pageArea->layout()->removeWidget(m_page);
        m_page->hide();
        m_page->deleteLater();
    }
    const SetupStep step = m_setup.step();
    m_page = makePage(step);
    m_focusStep = qobject_cast<FocusStep*>(m_page.data());
    m_pageArea->layout()->addWidget(m_page);
    m_footer->showStep(step);
    fitToStep();
    focusStep(step);
}

bool FirstRunView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pageArea && event->type() == QEvent::LayoutRequest && m_page)
        fitToStep();
    return QDialog::eventFilter(watched, event);
}

int FirstRunView::neededHeight() const
{
    const int page = m_pageArea->hasHeightForWidth() ? m_pageArea->heightForWidth(sheetWidth)
                                                     : m_pageArea->sizeHint().height();
    return std::max(page, m_pageArea->minimumSizeHint().height()) + m_divider->sizeHint().height() +
           m_footer->sizeHint().height();
}

void FirstRunView::fitToStep()
{
    // The desktop's font sets how tall a step is: the sheet grows to show the step whole, within the screen's
    // free area with the window's frame, and keeps that height while the student walks on rather than jumping
    // back with each step. On a screen shorter than the sheet itself (a laptop at 150 %) it gives way too: the
    // step scrolls and the footer's buttons stay on the screen.
    const int most = WindowFrame::room(*this).height();
    const int wanted = std::min(std::max(neededHeight(), height()), most);
    if (wanted == height())
        return;
    setFixedSize(sheetWidth, wanted);
    // Grown past the screen's bottom: it moves up, its title bar kept on the screen (placed when shown).
    if (isVisible())
        WindowFrame::keepInside(*this);
}

void FirstRunView::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred over the main window, it may still reach below a short screen.
    fitToStep();
    WindowFrame::keepInside(*this);
}

void FirstRunView::focusStep(SetupStep step)
{
    // A new step is said aloud: the keyboard goes to its first field (the course name), to its title, or on the
    // last page to "Open Wrenfold". The welcome page keeps the sheet's own first focus.
    auto* header = m_page->findChild<StepHeader*>();
    QWidget* landing = nullptr;
    if (auto* courses = qobject_cast<CoursesStep*>(m_page.data())) {
        courses->focusName();
        landing = courses->nameField();
    } else if (step == SetupStep::done) {
        landing = m_footer->openButton();
        landing->setFocus(Qt::OtherFocusReason);
    } else if (step != SetupStep::welcome && header != nullptr) {
        header->setFocus(Qt::OtherFocusReason);
    }
    // A reader speaks the field or button the keyboard lands on with its description, and would say nothing of
    // the step: the step's title and explanation go there ("You're all set" on the last step).
    if (landing != nullptr && header != nullptr)
        landing->setAccessibleDescription(header->titleLabel()->text() + u'\n' + header->textLabel()->text());
}

QWidget* FirstRunView::makePage(SetupStep step)
{
    switch (step) {
    case SetupStep::welcome:
        return new WelcomeStep;
    case SetupStep::courses:
        return new CoursesStep(m_setup.library());
    case SetupStep::calendars:
        return new CalendarsStep(m_setup.calendar());
    case SetupStep::habits:
        return new HabitsStep(m_setup.habits());
    case SetupStep::focus:
        return new FocusStep(balance());
    case SetupStep::capture:
        return new CaptureStep(m_setup.library(), m_model, DesktopSession::isX11());
    case SetupStep::done:
        break;
    }
    return new DoneStep(m_loginItem, QSystemTrayIcon::isSystemTrayAvailable());
}

qint64 FirstRunView::balance() const
{
    const FocusModel* focus = m_model.focus();
    return focus ? Wallet::balance(focus->sessions(), focus->unlocks()) : 0;
}

void FirstRunView::refreshBalance()
{
    if (m_focusStep)
        m_focusStep->setBalance(balance());
}

} // namespace wren
