#include "Features/Shell/DataProblemView.h"

#include "Features/Shared/DateText.h"
#include "Features/Shared/RestoreConfirmation.h"
#include "Features/Shared/SymbolIcon.h"
#include "Models/DataRescue.h"
#include "Platform/FileRevealer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace wren {

namespace {

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

DataProblemView::DataProblemView(const QString& message, const QString& folder, FileRevealer& revealer,
                                 DataRescue* rescue, QWidget* parent)
    : QWidget(parent), m_folder(folder), m_revealer(revealer), m_rescue(rescue)
{
    setObjectName(QStringLiteral("dataProblem"));

    auto* symbol = new QLabel(this);
    symbol->setAlignment(Qt::AlignCenter);
    symbol->setPixmap(SymbolIcon::icon(QStringLiteral("exclamationmark.triangle")).pixmap(48, 48));

    auto* title = plainLabel(heading(), this);
    title->setObjectName(QStringLiteral("heading"));
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    title->setFont(font);

    auto* description = plainLabel(message, this);
    description->setObjectName(QStringLiteral("message"));
    description->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* button = new QPushButton(QStringLiteral("Show Data Folder"), this);
    button->setObjectName(QStringLiteral("showDataFolder"));
    connect(button, &QPushButton::clicked, this, &DataProblemView::reveal);

    // A damaged file has a way back: the newest daily backup.
    QLabel* backupNote = nullptr;
    QPushButton* restore = nullptr;
    const std::optional<BackupEntry> newest = m_rescue ? m_rescue->newestBackup() : std::nullopt;
    if (newest) {
        backupNote = plainLabel(
            QStringLiteral("Wrenfold backs up your data once a day. Restore the newest backup, from %1, to go on.")
                .arg(DateText::text(u"yMMMMdjmm", newest->info.createdAt,
                                    m_rescue->environment().currentCalendar())),
            this);
        backupNote->setObjectName(QStringLiteral("backupNote"));
        restore = new QPushButton(QStringLiteral("Restore Backup…"), this);
        restore->setObjectName(QStringLiteral("restoreBackup"));
        restore->setDefault(true);
        connect(restore, &QPushButton::clicked, this, &DataProblemView::confirmRestore);
    } else if (m_rescue) {
        backupNote = plainLabel(QStringLiteral("There is no daily backup to restore yet."), this);
        backupNote->setObjectName(QStringLiteral("backupNote"));
    }

    // The file manager adapter reports why it failed; say so rather than doing nothing.
    m_problem = plainLabel(QString(), this);
    m_problem->setObjectName(QStringLiteral("revealProblem"));
    m_problem->hide();

    // Wrapped labels need the column's full width to find their height, so the column is centred, not them.
    auto* column = new QWidget(this);
    column->setMaximumWidth(480);
    auto* content = new QVBoxLayout(column);
    content->setContentsMargins(0, 0, 0, 0);
    content->addWidget(symbol);
    content->addWidget(title);
    content->addWidget(description);
    if (backupNote)
        content->addWidget(backupNote);
    content->addSpacing(8);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    if (restore)
        buttons->addWidget(restore);
    buttons->addWidget(button);
    buttons->addStretch();
    content->addLayout(buttons);
    content->addWidget(m_problem);

    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(column, 1);
    row->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addLayout(row);
    layout->addStretch();
}

void DataProblemView::reveal()
{
    m_revealer.reveal(m_folder, this, [this](const std::optional<QString>& failure) { showProblem(failure); });
}

void DataProblemView::showProblem(const std::optional<QString>& problem)
{
    m_problem->setText(problem.value_or(QString()));
    m_problem->setVisible(problem.has_value());
}

void DataProblemView::confirmRestore()
{
    // Looked up again: the folder may have changed since the screen was built.
    const std::optional<BackupEntry> entry = m_rescue ? m_rescue->newestBackup() : std::nullopt;
    if (!entry) {
        showProblem(QStringLiteral("There is no daily backup to restore."));
        return;
    }
    const RestoreConfirmation confirmation =
        RestoreConfirmation::make(this, entry->info.createdAt, m_rescue->environment().currentCalendar());
    QMessageBox* box = confirmation.box;
    QPushButton* restore = confirmation.restore;
    connect(box, &QMessageBox::finished, this, [this, box, restore, entry = *entry] {
        if (box->clickedButton() == restore)
            showProblem(m_rescue->restore(entry));
    });
    box->open();
}

} // namespace wren
