#include "Features/Shell/RootView.h"

#include "Features/Settings/FeedbackView.h"
#include "Features/Setup/FirstRunView.h"
#include "Features/Shared/LineEditAccessible.h"
#include "Features/Shared/ReaderQuiet.h"
#include "Features/Shared/ScrollToFocus.h"
#include "Features/Shared/SpinBoxAccessible.h"
#include "Features/Shared/SpinBoxWordMoves.h"
#include "Features/Shared/SpokenNotice.h"
#include "Features/Shared/SymbolIcon.h"
#include "Features/Shared/TextFieldFocus.h"
#include "Features/Shared/UndoBanner.h"
#include "Features/Shell/ConnectUndoBanner.h"
#include "Features/Shell/DataProblemView.h"
#include "Features/Shell/ErrorAlert.h"
#include "Features/Shell/SessionNotices.h"
#include "Features/Shell/SidebarRowDelegate.h"
#include "Models/AppModel.h"
#include "Models/FocusModel.h"
#include "Models/LibraryModel.h"
#include "Models/SetupModel.h"

#include <QApplication>
#include <QEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

#include <utility>

namespace wren {

namespace {

/// Whether Tab stops at `widget`.
bool isTabStop(const QWidget* widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) && widget->focusProxy() == nullptr && widget->isVisible() &&
           widget->isEnabled();
}

/// The widget Tab (or Shift+Tab) reaches from `from` in its window, as Qt walks the focus chain; null if none.
QWidget* tabStopAfter(QWidget* from, bool forward)
{
    QWidget* at = from;
    while (true) {
        at = forward ? at->nextInFocusChain() : at->previousInFocusChain();
        if (at == nullptr || at == from)
            return nullptr;
        if (at->window() == from->window() && isTabStop(at))
            return at;
    }
}

/// The first Tab stop inside `area`, in the focus chain's order; null if it has none.
QWidget* firstTabStopIn(QWidget& area)
{
    for (QWidget* at = area.nextInFocusChain(); at != nullptr && at != &area; at = at->nextInFocusChain()) {
        if (area.isAncestorOf(at) && isTabStop(at))
            return at;
    }
    return nullptr;
}

/// The last Tab stop inside `area`, in the focus chain's order; null if it has none.
QWidget* lastTabStopIn(QWidget& area)
{
    QWidget* last = nullptr;
    for (QWidget* at = area.nextInFocusChain(); at != nullptr && at != &area; at = at->nextInFocusChain()) {
        if (area.isAncestorOf(at) && isTabStop(at))
            last = at;
    }
    return last;
}

} // namespace

RootView::RootView(AppModel& model, ShellServices services, QWidget* parent)
    : RootView(model, services, PageRegistry::standard(services.music), parent)
{
}

RootView::RootView(AppModel& model, ShellServices services, PageRegistry pages, QWidget* parent)
    : QWidget(parent), m_model(model), m_services(services), m_pages(std::move(pages))
{
    setObjectName(QStringLiteral("root"));
    // Every window of the application, the settings and the capture panel too.
    TextFieldFocus::installForApplication();
    installLineEditAccessibility();
    installSpinBoxAccessibility();
    SpinBoxWordMoves::installForApplication();
    ScrollToFocus::installForApplication();
    setWindowTitle(titleFor(QString()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_model.databaseFailure() || !m_model.library()) {
        showDataProblem();
        return;
    }
    buildSplitView();
    layout->addWidget(m_splitter);

    connect(&m_model, &AppModel::pageChanged, this, &RootView::pageChanged);
    connect(&m_model, &AppModel::showingFeedbackChanged, this, &RootView::syncFeedbackSheet);
    if (SetupModel* setup = m_model.setup())
        connect(setup, &SetupModel::isShowingChanged, this, &RootView::syncSetupSheet);
    m_alert = new ErrorAlert(*m_model.library(), this);
    // Damage found after the first paint: the models are about to go.
    connect(&m_model, &AppModel::databaseFailed, this, &RootView::showDataProblem);
}

void RootView::showDataProblem()
{
    // Everything that reads a feature model goes now, synchronously: the models go right after this.
    disconnect(&m_model, nullptr, this, nullptr);
    if (LibraryModel* library = m_model.library())
        disconnect(library, nullptr, this, nullptr);
    if (SetupModel* setup = m_model.setup())
        disconnect(setup, nullptr, this, nullptr);
    delete m_setupSheet.data();
    delete m_feedbackSheet.data();
    delete m_alert;
    m_alert = nullptr;
    m_banner = nullptr;
    m_page = nullptr;
    m_detail = nullptr;
    m_pageScroll = nullptr;
    m_pageNotice = nullptr;
    m_sidebar = nullptr;
    m_pageIsStale = false;
    delete m_splitter; // the sidebar, the page and the banner with it
    m_splitter = nullptr;
    layout()->addWidget(new DataProblemView(m_model.databaseFailure().value_or(QString()), m_model.paths().root(),
                                            *m_services.fileRevealer, m_model.dataRescue(), this));
    updateTitle();
}

RootView::~RootView()
{
    // The sheets' finished signals must not reach a half-destroyed view.
    delete m_setupSheet.data();
    delete m_feedbackSheet.data();
}

void RootView::buildSplitView()
{
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setChildrenCollapsible(false);

    m_sidebar = new QListWidget(m_splitter);
    m_sidebar->setObjectName(QStringLiteral("sidebar"));
    m_sidebar->setAccessibleName(QStringLiteral("Pages"));
    m_sidebar->setSelectionMode(QAbstractItemView::SingleSelection);
    m_sidebar->setMinimumWidth(sidebarMinimumWidth);
    m_sidebar->setFrameShape(QFrame::NoFrame);
    m_sidebar->setItemDelegate(new SidebarRowDelegate(m_sidebar));
    for (const Page page : Pages::all()) {
        // Our own line drawings, all alike: an icon theme would mix coloured icons with them.
        auto* row =
            new QListWidgetItem(SymbolIcon::drawnIcon(Pages::systemImage(page)), Pages::title(page), m_sidebar);
        row->setData(Qt::UserRole, Pages::rawValue(page));
    }
    connect(m_sidebar, &QListWidget::currentRowChanged, this, [this](int row) {
        const QList<Page> pages = Pages::all();
        if (row >= 0 && row < pages.size())
            m_model.setPage(pages[row]);
    });
    // The page always names a page, so a Ctrl+click cannot leave the list without a selected row.
    connect(m_sidebar, &QListWidget::itemSelectionChanged, this, [this] {
        if (m_sidebar->selectedItems().isEmpty())
            selectPageRow();
    });

    m_detail = new QWidget(m_splitter);
    m_detail->setObjectName(QStringLiteral("detail"));
    auto* detailLayout = new QVBoxLayout(m_detail);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    m_pageNotice = new SpokenNotice(m_detail);
    m_pageNotice->setObjectName(QStringLiteral("pageNotice"));
    // A page fills the window; in a window smaller than the page can shrink to (a laptop's screen at 150 % is
    // 911 × 512) it scrolls, so its last controls (Plant, Pause, Give Up) stay in reach.
    m_pageScroll = new QScrollArea(m_detail);
    m_pageScroll->setObjectName(QStringLiteral("pageScroll"));
    m_pageScroll->setFrameShape(QFrame::NoFrame);
    m_pageScroll->setWidgetResizable(true);
    // No Tab stop of its own: Tab reaches the controls inside, and the page scrolls to each.
    m_pageScroll->setFocusPolicy(Qt::NoFocus);
    detailLayout->addWidget(m_pageScroll);
    if (FocusModel* focus = m_model.focus()) {
        const auto focusPageShows = [this] { return m_model.page() == Page::Focus && m_page && m_page->isVisible(); };
        new SessionNotices(focus->controller(), *m_pageNotice, focusPageShows, [this, focusPageShows] {
            const QWidget* keyboard = QApplication::focusWidget();
            return focusPageShows() && keyboard != nullptr && m_page->isAncestorOf(keyboard);
        });
    }

    m_splitter->addWidget(m_sidebar);
    m_splitter->addWidget(m_detail);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({sidebarWidth, 10'000});

    // The banner is made at the first offer to undo: most launches never need it.
    connect(m_model.library(), &LibraryModel::undoOfferChanged, this, &RootView::makeUndoBanner);
    makeUndoBanner();
    pageChanged();
}

void RootView::makeUndoBanner()
{
    LibraryModel& library = *m_model.library();
    if (m_banner || !library.undoOffer())
        return;
    m_banner = new UndoBanner(m_detail);
    connectUndoBanner(*m_banner, library);
    m_banner->raise();
}

void RootView::pageChanged()
{
    selectPageRow();
    showPage();
}

void RootView::selectPageRow()
{
    const QSignalBlocker block(m_sidebar);
    m_sidebar->setCurrentRow(static_cast<int>(Pages::all().indexOf(m_model.page())),
                             QItemSelectionModel::ClearAndSelect);
}

void RootView::showPage()
{
    // Built when it is seen: a window not shown yet (or hidden to the tray) builds no page; the page chosen last
    // is built when it shows, from its initial state as after any change of page.
    if (!isVisible()) {
        m_pageIsStale = true;
        return;
    }
    m_pageIsStale = false;
    // The keyboard was in the page (a Go shortcut, a home page link) or on the banner: it goes on to the new page.
    // Hiding the old page with the focus in it would hand the focus down the window, to the sidebar or, past the
    // page's end, to the banner's "Undo", where a Space would silently undo.
    QWidget* focus = QApplication::focusWidget();
    const bool keyboardInDetail = focus != nullptr && m_detail->isAncestorOf(focus);
    // Let go first, so the new page meets the keyboard as coming from outside any page and may take it (the
    // Focus page's result does).
    if (keyboardInDetail)
        focus->clearFocus();
    QWidget* old = m_page;
    {
        // Taking the old page down and building the new one, widget by widget, is one change to the reader: told
        // below as such, not as the hundreds of events Qt would send.
        const ReaderQuiet quiet;
        if (old) {
            old->removeEventFilter(this);
            // Still the window's until it goes (later, below): a window closed first takes it along.
            m_pageScroll->takeWidget();
            old->setParent(m_detail);
        }
        m_page = m_pages.make(m_model.page(), m_model, m_pageScroll);
        m_pageScroll->setWidget(m_page);
        // The page draws on the window's ground as it did before it scrolled.
        m_page->setAutoFillBackground(false);
        m_page->show();
    }
    if (old)
        ReaderQuiet::tell(*old, QAccessible::ObjectHide);
    ReaderQuiet::tell(*m_page, QAccessible::ObjectShow);
    m_page->installEventFilter(this);
    if (m_banner)
        m_banner->raise();
    if (keyboardInDetail)
        enterPage();
    // A page may change the page from its own handler (a home page link), so the old view goes later.
    if (old) {
        old->hide();
        old->deleteLater();
    }
    if (keyboardInDetail)
        tellPage();
    updateTitle();
}

void RootView::enterPage()
{
    const QWidget* keyboard = QApplication::focusWidget();
    if (keyboard == nullptr || !m_page->isAncestorOf(keyboard)) {
        QWidget* first = firstTabStopIn(*m_page);
        if (first != nullptr)
            first->setFocus(Qt::OtherFocusReason);
        else
            m_sidebar->setFocus(Qt::OtherFocusReason);
    }
}

void RootView::tellPage()
{
    // The reader hears the control the keyboard lands on, which does not say where it is: the page is told too,
    // after the focus, and last, where a reader's flood guard does not drop it. Queued after the old page's
    // deletion, it follows everything the switch sends.
    const Page page = m_model.page();
    QMetaObject::invokeMethod(
        this,
        [this, page] {
            // Another switch meanwhile tells its own page.
            if (m_pageNotice && m_model.page() == page)
                m_pageNotice->say(Pages::title(page));
        },
        Qt::QueuedConnection);
}

QString RootView::titleFor(const QString& pageTitle)
{
    // The desktops' "view — app" form keeps the application's name where the task switcher looks for it.
    return pageTitle.isEmpty() ? QStringLiteral("Wrenfold") : pageTitle + QStringLiteral(" \u2014 Wrenfold");
}

void RootView::updateTitle()
{
    setWindowTitle(titleFor(m_page ? m_page->windowTitle() : QString()));
}

bool RootView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_page && event->type() == QEvent::WindowTitleChange)
        updateTitle();
    return QWidget::eventFilter(watched, event);
}

bool RootView::focusNextPrevChild(bool next)
{
    // The undo banner lies over the foot of the page, so its "Undo" is the page's last Tab stop, whichever of the
    // two was built first (the focus chain follows the order widgets were made in).
    QWidget* focus = QApplication::focusWidget();
    QPushButton* undo = m_banner && m_banner->isVisible() ? m_banner->undoButton() : nullptr;
    if (focus == nullptr || undo == nullptr || !undo->isEnabled() || !m_page || !isAncestorOf(focus))
        return QWidget::focusNextPrevChild(next);
    const auto inPage = [this](const QWidget* widget) { return widget != nullptr && m_page->isAncestorOf(widget); };
    QWidget* target = nullptr;
    if (focus == undo) {
        QWidget* last = lastTabStopIn(*m_page);
        if (!next) {
            target = last;
        } else if (last != nullptr) {
            target = tabStopAfter(last, true);
            if (target == undo)
                target = tabStopAfter(undo, true);
        }
    } else {
        // Elsewhere "Undo" is skipped where the chain holds it, and taken where the page is left or entered
        // from its end.
        QWidget* reached = tabStopAfter(focus, next);
        if (reached == undo)
            reached = tabStopAfter(undo, next);
        const bool leavesPageForward = next && inPage(focus) && !inPage(reached);
        const bool entersPageFromEnd = !next && !inPage(focus) && inPage(reached);
        target = leavesPageForward || entersPageFromEnd ? undo : reached;
    }
    if (target == nullptr)
        return QWidget::focusNextPrevChild(next);
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void RootView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_splitter) {
        if (m_pageIsStale)
            showPage();
        syncSetupSheet();
        syncFeedbackSheet();
    }
}

void RootView::syncSetupSheet()
{
    SetupModel* setup = m_model.setup();
    const bool wanted = setup && setup->isShowing();
    if (!wanted) {
        if (m_setupSheet)
            m_setupSheet->done(QDialog::Accepted); // the sheet ignores Escape and close requests
        return;
    }
    if (m_setupSheet || !isVisible())
        return;
    m_setupSheet = new FirstRunView(*setup, m_model, *m_services.loginItem, this);
    m_setupSheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_setupSheet, &QDialog::finished, this, [this] {
        m_setupSheet.clear(); // deleted on close; a new value opens a new sheet
        if (SetupModel* model = m_model.setup(); model && model->isShowing())
            model->setShowing(false);
    });
    m_setupSheet->open();
}

void RootView::syncFeedbackSheet()
{
    if (!m_model.showingFeedback()) {
        if (m_feedbackSheet)
            m_feedbackSheet->reject();
        return;
    }
    if (m_feedbackSheet || !isVisible())
        return;
    m_feedbackSheet = new FeedbackView(m_model, *m_services.urlOpener, this);
    m_feedbackSheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_feedbackSheet, &QDialog::finished, this, [this] {
        m_feedbackSheet.clear();
        if (m_model.showingFeedback())
            m_model.setShowingFeedback(false);
    });
    m_feedbackSheet->open();
}

} // namespace wren
