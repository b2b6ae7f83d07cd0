#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class QPoint;
class QPushButton;
class QToolButton;

namespace wren {

class BlockedSiteDelegate;
class BlockedSiteModel;
class SessionController;
class SymbolNote;

/// The "Websites" tab over the controller's `siteBlocklist`: blocking on or off, the blocked sites with a remove
/// button each (drawn rows over a model: a blocklist of any length stays quick), a field to add one, the default groups and a reset, and a warning while a browser's address
/// cannot be read. Every action is one write of a changed copy of the blocklist.
class SiteSettings final : public QWidget
{
    Q_OBJECT

public:
    /// The domain the field's placeholder and the not-a-website message suggest.
    static QString exampleDomain() { return QStringLiteral("youtube.com"); }

    /// `controller` outlives the tab.
    explicit SiteSettings(SessionController& controller, QWidget* parent = nullptr);

    /// Adds the field's text as typed (the "Add" button and Return).
    void add();

    QCheckBox* blockingToggle() const { return m_enabled; }
    QListView* list() const { return m_list; }
    BlockedSiteDelegate* rows() const { return m_rows; }
    QLineEdit* field() const { return m_field; }
    QPushButton* addButton() const { return m_add; }
    /// The feedback line; hidden while there is no message.
    QLabel* message() const { return m_message; }
    SymbolNote* readProblem() const { return m_problem; }
    QToolButton* groupButton() const { return m_groups; }
    QPushButton* resetButton() const { return m_reset; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showBlocklist();
    /// The row's menu at `at` (the list's viewport), holding its "Stop blocking" entry; nothing without a row.
    void showRowMenu(const QModelIndex& index, const QPoint& at);
    void removeSite(const QString& domain);
    void showReadProblem();
    void setMessage(const QString& text);

    SessionController& m_controller;
    QCheckBox* m_enabled;
    SymbolNote* m_problem;
    BlockedSiteModel* m_sites;
    BlockedSiteDelegate* m_rows;
    QListView* m_list;
    QLineEdit* m_field;
    QPushButton* m_add;
    QLabel* m_message;
    QToolButton* m_groups;
    QPushButton* m_reset;
    bool m_rowMenuOpen = false;
};

} // namespace wren
