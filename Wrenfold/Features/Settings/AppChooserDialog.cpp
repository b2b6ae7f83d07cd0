/*
 * Lets the user pick installed applications from a searchable list and gives back their ids. Text
 * typed into the search field becomes the filter's query, the filter decides which rows of the
 * full model the list shows, and the view's selection decides whether "Allow" is enabled. The
 * model and the filter both refer to the dialog's `m_applications` instead of copying it, so that
 * list must not change while they exist.
 */
#include "Features/Settings/AppChooserDialog.h"

#include "Features/Settings/AppEntryIcon.h"
#include "Features/Shared/PlainToolTip.h"

#include <QAbstractListModel>
#include <QDialogButtonBox>
#include <QHash>
#include <QIcon>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

#include <algorithm>

namespace wren {

namespace {

// Served by the list model's `data` and read in `chosenIds` through the filter, which passes
// unknown roles on to its source.
constexpr int idRole = Qt::UserRole + 1;

/// The applications as rows: name, icon (looked up when a row first shows), the id as the tooltip.
class ApplicationListModel final : public QAbstractListModel
{
public:
    ApplicationListModel(const QList<InstalledApplications::Application>& applications, QObject* parent)
        : QAbstractListModel(parent), m_applications(applications)
    {
    }

    int rowCount(const QModelIndex& parent) const override
    {
        // A flat list: a valid parent is a row, and rows have no children.
        return parent.isValid() ? 0 : static_cast<int>(m_applications.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_applications.size())
            return {};
        const InstalledApplications::Application& application = m_applications.at(index.row());
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return application.name;
        case Qt::DecorationRole: {
            // The key is the row in the full list, which filtering does not renumber, so an icon
            // stays right while the query changes and is looked up once.
            auto found = m_icons.find(index.row());
            if (found == m_icons.end())
                found =
                    m_icons.insert(index.row(), AppEntryIcon::icon(application.icon, QStringLiteral("checkmark.app")));
            return *found;
        }
        case Qt::ToolTipRole:
            return PlainToolTip::text(application.id);
        case idRole:
            return application.id;
        default:
            return {};
        }
    }

private:
    const QList<InstalledApplications::Application>& m_applications;
    // Mutable because `data` is const and still fills it.
    mutable QHash<int, QIcon> m_icons;
};

/// The rows whose application matches the search by name or by what it does (generic name, keywords, comment).
class ApplicationFilter final : public QSortFilterProxyModel
{
public:
    ApplicationFilter(const QList<InstalledApplications::Application>& applications, QObject* parent)
        : QSortFilterProxyModel(parent), m_applications(applications)
    {
    }

    void setQuery(const QString& query)
    {
        if (query == m_query)
            return;
        // The query has to be stored before the filter is invalidated, because that runs
        // `filterAcceptsRow` again, which reads it.
        m_query = query;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        // `row` counts in the source model, which has the same list in the same order, so it can
        // index `m_applications` directly.
        return !parent.isValid() && row >= 0 && row < m_applications.size() && m_applications.at(row).matches(m_query);
    }

private:
    const QList<InstalledApplications::Application>& m_applications;
    QString m_query;
};

/// Up and Down in the search field move through the list, so the keyboard never has to leave the field.
class SearchKeys final : public QObject
{
public:
    SearchKeys(QListView& list, QObject* parent) : QObject(parent), m_list(list) {}

    // Returning true swallows the key, so the field does not act on it as well; everything except
    // Up and Down goes on to the field.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Down && key->key() != Qt::Key_Up)
            return QObject::eventFilter(watched, event);
        const QAbstractItemModel* rows = m_list.model();
        // Without rows the upper bound below would be -1, under the lower bound 0, which
        // `std::clamp` does not allow.
        if (rows->rowCount() == 0)
            return true;
        const int current = m_list.currentIndex().isValid() ? m_list.currentIndex().row() : -1;
        // With no current row, Down gives 0 and Up gives -2, which is clamped to 0, so either key
        // starts at the top. With five rows and row 4 current, Down gives 5 and stays at 4.
        const int next = std::clamp(current + (key->key() == Qt::Key_Down ? 1 : -1), 0, rows->rowCount() - 1);
        // Moves the current row and the selection together, replacing a selection of several rows
        // by this one.
        m_list.selectionModel()->setCurrentIndex(rows->index(next, 0), QItemSelectionModel::ClearAndSelect);
        return true;
    }

private:
    QListView& m_list;
};

} // namespace

AppChooserDialog::AppChooserDialog(QList<InstalledApplications::Application> applications, QWidget* parent)
    : QDialog(parent), m_applications(std::move(applications))
{
    setObjectName(QStringLiteral("appChooser"));
    setWindowTitle(tr("Choose Apps"));
    resize(420, 480);
    auto* layout = new QVBoxLayout(this);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("appSearch"));
    m_search->setPlaceholderText(tr("Search"));
    m_search->setAccessibleName(tr("Search apps"));
    m_search->setClearButtonEnabled(true);
    layout->addWidget(m_search);

    auto* filter = new ApplicationFilter(m_applications, this);
    // Both objects keep a reference, so they are given the member and not the constructor's
    // parameter, which has been moved from and ends with the constructor.
    filter->setSourceModel(new ApplicationListModel(m_applications, this));
    m_filter = filter;
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("installedApps"));
    m_list->setAccessibleName(tr("Apps"));
    m_list->setModel(m_filter);
    m_list->setUniformItemSizes(true);
    m_list->setIconSize(QSize(24, 24));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_list, 1);

    auto* buttons = new QDialogButtonBox(this);
    m_allow = buttons->addButton(tr("Allow"), QDialogButtonBox::AcceptRole);
    m_allow->setObjectName(QStringLiteral("allowApps"));
    // Enter in the search field triggers the default button, so a search can be confirmed from the
    // keyboard. While the button is disabled, Enter does not close the dialog.
    m_allow->setDefault(true);
    m_allow->setEnabled(false);
    buttons->addButton(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);

    // The key handler holds a reference to the list, so the list has to be created first.
    m_search->installEventFilter(new SearchKeys(*m_list, this));
    connect(m_search, &QLineEdit::textChanged, filter, &ApplicationFilter::setQuery);
    // The selection model belongs to the model set above, so this connection has to follow
    // `setModel`.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &AppChooserDialog::selectionChanged);
    // Filtering drops hidden rows from the selection without a selectionChanged for each.
    connect(m_filter, &QSortFilterProxyModel::layoutChanged, this, &AppChooserDialog::selectionChanged);
    connect(m_filter, &QSortFilterProxyModel::rowsRemoved, this, &AppChooserDialog::selectionChanged);
    connect(m_list, &QListView::doubleClicked, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Typing searches at once, and the arrow keys reach the list through `SearchKeys`.
    m_search->setFocus();
}

QStringList AppChooserDialog::chosenIds() const
{
    QModelIndexList chosen = m_list->selectionModel()->selectedRows();
    // `selectedRows` promises no order by row, so the indexes are sorted: clicking row 4 and then
    // adding row 1 gives the id of row 1 first.
    std::sort(chosen.begin(), chosen.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList ids;
    for (const QModelIndex& row : chosen)
        ids << row.data(idRole).toString();
    return ids;
}

// Asks the selection model for its present state and takes no arguments, so the same slot can
// serve the selection, layout and row removal signals.
void AppChooserDialog::selectionChanged()
{
    m_allow->setEnabled(m_list->selectionModel()->hasSelection());
}

} // namespace wren
