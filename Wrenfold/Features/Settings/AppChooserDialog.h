#pragma once

#include "Platform/InstalledApplications.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QLineEdit;
class QListView;
class QPushButton;
class QSortFilterProxyModel;

namespace wren {

/// "Add App…": the installed applications by icon and name, filtered as the student types (by name, generic name,
/// keywords or comment: "pdf" finds a document viewer), several chosen at once (Ctrl and Shift with a click),
/// confirmed with "Allow" (or a double click on one) and left with "Cancel" or Escape. Names are plain text.
class AppChooserDialog final : public QDialog
{
    Q_OBJECT

public:
    explicit AppChooserDialog(QList<InstalledApplications::Application> applications, QWidget* parent = nullptr);

    /// The chosen applications' ids in the list's order.
    QStringList chosenIds() const;

    QLineEdit* searchField() const { return m_search; }
    QListView* list() const { return m_list; }
    QPushButton* allowButton() const { return m_allow; }

private:
    void selectionChanged();

    QList<InstalledApplications::Application> m_applications;
    QSortFilterProxyModel* m_filter;
    QLineEdit* m_search;
    QListView* m_list;
    QPushButton* m_allow;
};

} // namespace wren
