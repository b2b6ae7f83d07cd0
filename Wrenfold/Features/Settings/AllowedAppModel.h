#pragma once

#include "Features/Settings/AppRowLook.h"

#include <QAbstractListModel>
#include <QColor>
#include <QHash>
#include <QIcon>
#include <QLocale>
#include <QStringList>

namespace wren {

/// The allowed application ids in stored order, one row each, for the Allowed Apps tab: the row's name, icon,
/// the id as its tooltip, and the secondary colour for an id nothing is installed under. A row's look is read
/// from the index when the view first asks for it and kept until the list or the index changes, so a long list
/// costs only the rows on screen.
class AllowedAppModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    /// The application id of a row.
    static constexpr int idRole = Qt::UserRole + 1;

    /// `index` outlives the model.
    AllowedAppModel(const DesktopAppIndex& index, const QLocale& locale, QObject* parent = nullptr);

    const QStringList& ids() const { return m_ids; }
    /// Shows `ids` with looks read afresh (the index may have been rescanned).
    void setIds(const QStringList& ids);
    /// The colour of a title that is a bare id.
    void setSecondaryColor(const QColor& color);
    /// The row of `id`; -1 when it is not listed.
    int rowOf(const QString& id) const { return static_cast<int>(m_ids.indexOf(id)); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    struct Row
    {
        AppRowLook look;
        std::optional<QIcon> icon;
    };

    Row& row(int at) const;

    const DesktopAppIndex& m_index;
    QLocale m_locale;
    QColor m_secondary;
    QStringList m_ids;
    mutable QHash<int, Row> m_rows;
};

} // namespace wren
