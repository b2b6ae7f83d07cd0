#pragma once

#include <QAbstractListModel>
#include <QStringList>

namespace wren {

/// The blocked domains in stored order, one row each, for the Websites tab's list: a view over a plain list, so
/// tens of thousands of domains cost no widget each.
class BlockedSiteModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    const QStringList& domains() const { return m_domains; }
    /// Shows `domains`; an unchanged list keeps the view's scroll position and current row.
    void setDomains(const QStringList& domains);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QStringList m_domains;
};

} // namespace wren
