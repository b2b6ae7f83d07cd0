#pragma once

#include "Features/Shell/PageRegistry.h"
#include "Features/Shell/ShellServices.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

class QListWidget;
class QScrollArea;
class QSplitter;

namespace wren {

class AppModel;
class ErrorAlert;
class SpokenNotice;
class UndoBanner;

/// The main window's content: only the data-problem screen when the data did not open, or from the moment the
/// launch's walk over the file finds it damaged; otherwise the page sidebar beside the selected page with the
/// undo banner over it, the first-run and feedback sheets and the error alert. Everything follows the model's
/// values, so it survives the window being closed and reopened.
class RootView final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int sidebarMinimumWidth = 160;
    static constexpr int sidebarWidth = 180;

    /// The application's pages. `model` and the services' objects outlive the view.
    RootView(AppModel& model, ShellServices services, QWidget* parent = nullptr);
    RootView(AppModel& model, ShellServices services, PageRegistry pages, QWidget* parent = nullptr);
    ~RootView() override;

    /// Null on the data-problem screen.
    QListWidget* sidebar() const { return m_sidebar; }
    QSplitter* splitter() const { return m_splitter; }
    /// The selected page's view; null on the data-problem screen and until the view is first shown.
    QWidget* pageView() const { return m_page; }
    ErrorAlert* alert() const { return m_alert; }
    /// "<page title> — Wrenfold" while the page has a window title, else "Wrenfold"; the view's own window
    /// title always holds it, so the main window can follow it.
    static QString titleFor(const QString& pageTitle);
    QDialog* setupSheet() const { return m_setupSheet; }
    QDialog* feedbackSheet() const { return m_feedbackSheet; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void showDataProblem();
    void buildSplitView();
    void pageChanged();
    void makeUndoBanner();
    void selectPageRow();
    void showPage();
    /// Puts the keyboard on the shown page, on its first Tab stop unless the page took it.
    void enterPage();
    /// Tells the reader which page it is, after everything the switch of page sends.
    void tellPage();
    void updateTitle();
    void syncSetupSheet();
    void syncFeedbackSheet();

    AppModel& m_model;
    ShellServices m_services;
    PageRegistry m_pages;
    QSplitter* m_splitter = nullptr;
    QListWidget* m_sidebar = nullptr;
    QWidget* m_detail = nullptr;
    QWidget* m_page = nullptr;
    /// Holds the page, and scrolls it in a window smaller than the page can shrink to.
    QScrollArea* m_pageScroll = nullptr;
    /// The page changed while the view was hidden: its view is built at the next show.
    bool m_pageIsStale = false;
    UndoBanner* m_banner = nullptr;
    SpokenNotice* m_pageNotice = nullptr;
    ErrorAlert* m_alert = nullptr;
    QPointer<QDialog> m_setupSheet;
    QPointer<QDialog> m_feedbackSheet;
};

} // namespace wren
