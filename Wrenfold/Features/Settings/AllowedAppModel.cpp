/*
 * Serves a list of application ids as rows and works out a row's look only when a role needs it.
 * `row` fills the cache `m_rows`, which is keyed by row number, so `setIds` has to empty it
 * together with the list. The icon is a later step in the same cache entry, taken when the
 * decoration is first asked for.
 */
#include "Features/Settings/AllowedAppModel.h"

#include "Features/Settings/AppEntryIcon.h"
#include "Features/Shared/MenuText.h"
#include "Features/Shared/PlainToolTip.h"

namespace wren {

AllowedAppModel::AllowedAppModel(const DesktopAppIndex& index, const QLocale& locale, QObject* parent)
    : QAbstractListModel(parent), m_index(index), m_locale(locale)
{
}

void AllowedAppModel::setIds(const QStringList& ids)
{
    beginResetModel();
    m_ids = ids;
    m_rows.clear();
    endResetModel();
}

void AllowedAppModel::setSecondaryColor(const QColor& color)
{
    if (color == m_secondary)
        return;
    m_secondary = color;
    // The colour is not part of the cached rows, so announcing one role is enough. An empty list
    // has no last row to name.
    if (!m_ids.isEmpty())
        Q_EMIT dataChanged(index(0), index(static_cast<int>(m_ids.size()) - 1), {Qt::ForegroundRole});
}

// The reference points into the hash: do not keep it across a call for another row, whose
// insertion may move the entries.
AllowedAppModel::Row& AllowedAppModel::row(int at) const
{
    auto found = m_rows.find(at);
    if (found == m_rows.end())
        found = m_rows.insert(at, Row{AppRowLook::of(m_ids.at(at), m_index, m_locale), std::nullopt});
    return *found;
}

int AllowedAppModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_ids.size());
}

QVariant AllowedAppModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_ids.size())
        return {};
    const QString& id = m_ids.at(index.row());
    switch (role) {
    case idRole:
        return id;
    case Qt::DisplayRole:
        return oneLineName(row(index.row()).look.title);
    case Qt::AccessibleTextRole:
        return row(index.row()).look.title;
    case Qt::DecorationRole: {
        Row& shown = row(index.row());
        if (!shown.icon) {
            const QString fallback = shown.look.symbol.isEmpty() ? QStringLiteral("checkmark.app") : shown.look.symbol;
            shown.icon = AppEntryIcon::icon(shown.look.icon, fallback);
        }
        return *shown.icon;
    }
    case Qt::ToolTipRole:
        return PlainToolTip::text(id);
    case Qt::ForegroundRole:
        if (row(index.row()).look.secondary && m_secondary.isValid())
            return m_secondary;
        return {};
    default:
        return {};
    }
}

} // namespace wren
