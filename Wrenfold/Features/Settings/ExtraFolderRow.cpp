/*
 * Shows the extra backup folder and lets the user choose or remove it. The buttons never touch the
 * label: they call the model, and the row repaints its text when the defaults report a change to
 * the stored key, so changes made elsewhere appear the same way.
 */
#include "Features/Settings/ExtraFolderRow.h"

#include "Features/Shared/AppliedTextColors.h"
#include "Features/Shared/ElidedLabel.h"
#include "Features/Shared/UiColor.h"
#include "Models/DataModel.h"
#include "WrenCore/UserDefaults.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace wren {

ExtraFolderRow::ExtraFolderRow(DataModel& data, UserDefaults& defaults, QWidget* parent)
    : QWidget(parent), m_data(data), m_path(new ElidedLabel(QString(), this, Qt::ElideMiddle)),
      m_choose(new QPushButton(tr("Choose…"), this)), m_remove(new QPushButton(tr("Remove"), this))
{
    setObjectName(QStringLiteral("extraFolderRow"));
    const QString label = tr("Extra backup folder");
    auto* title = new QLabel(label, this);
    title->setTextFormat(Qt::PlainText);
    m_path->setObjectName(QStringLiteral("extraFolderPath"));
    // Worked out again from each new palette: a desktop switching light and dark while the program runs.
    AppliedTextColors::shared().keep(*m_path, UiColor::secondary);
    m_choose->setObjectName(QStringLiteral("chooseExtraFolder"));
    m_remove->setObjectName(QStringLiteral("removeExtraFolder"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title);
    layout->addWidget(m_path, 1);
    layout->addWidget(m_choose);
    layout->addWidget(m_remove);

    connect(m_choose, &QPushButton::clicked, this, [this] { m_data.chooseExtraFolder(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { m_data.setExtraFolder(std::nullopt); });
    connect(&defaults, &UserDefaults::changed, this, [this](const QString& key) {
        // The signal carries the key of whichever setting changed, and the others don't concern
        // this row.
        if (key == DataModel::extraFolderKey)
            refresh();
    });
    // The signal only tells of later changes, so the stored folder is read once here.
    refresh();
}

void ExtraFolderRow::refresh()
{
    // The value is read anew from the model each time, so the path and the Remove button always
    // agree: no folder means the "None" text and no button.
    const std::optional<QString> folder = m_data.extraFolder();
    m_path->setText(folder ? QDir::toNativeSeparators(*folder) : tr("None (this computer only)"));
    m_remove->setVisible(folder.has_value());
}

} // namespace wren
