/*
 * Serves the blocked domains as a flat, read-only list; a changed list resets the model, so
 * persistent indexes held by delegates or readers turn invalid.
 */
#include "Features/Settings/BlockedSiteModel.h"

namespace wren {

void BlockedSiteModel::setDomains(const QStringList& domains)
{
    if (domains == m_domains)
        return;
    beginResetModel();
    m_domains = domains;
    endResetModel();
}

int BlockedSiteModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children, so a valid parent has none to count.
    return parent.isValid() ? 0 : static_cast<int>(m_domains.size());
}

QVariant BlockedSiteModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_domains.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return m_domains.at(index.row());
    default:
        return {};
    }
}

} // namespace wren
