/*
 * Shows where the last export went and opens that folder on request. setFolder() decides whether
 * the row is visible and stores the path that reveal() later uses; the result of revealing comes
 * back through setRevealProblem(), which the owner may also call.
 */
#include "Features/Settings/ExportResultRow.h"

#include "Features/Shared/ElidedLabel.h"
#include "Features/Shared/FormSection.h"
#include "Features/Shared/TextStyle.h"
#include "Platform/FileRevealer.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wren {

// Eliding in the middle keeps the start of the message and the end of the path, with the folder's
// own name, readable in a narrow window.
ExportResultRow::ExportResultRow(FileRevealer& revealer, QWidget* parent)
    : QWidget(parent), m_revealer(revealer), m_label(new ElidedLabel(QString(), this, Qt::ElideMiddle)),
      m_show(new QPushButton(tr("Show in File Manager"), this))
{
    setObjectName(QStringLiteral("exportResult"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* line = new QHBoxLayout;
    TextStyle(TextStyle::callout).apply(*m_label);
    line->addWidget(m_label, 1);
    m_show->setObjectName(QStringLiteral("showExport"));
    line->addWidget(m_show);
    layout->addLayout(line);
    m_problem = FormSection::makeNote({}, TextStyle::caption, std::nullopt, this);
    m_problem->setObjectName(QStringLiteral("exportRevealProblem"));
    m_problem->hide();
    layout->addWidget(m_problem);
    connect(m_show, &QPushButton::clicked, this, &ExportResultRow::reveal);
    hide();
}

QString ExportResultRow::text(const QString& folder)
{
    return tr("Exported to %1.").arg(QDir::toNativeSeparators(folder));
}

void ExportResultRow::setFolder(const QString& folder)
{
    m_folder = folder;
    m_label->setText(folder.isEmpty() ? QString() : text(folder));
    // A message about the previous folder must not stay under a new one. An owner with a problem
    // to show calls setRevealProblem() afterwards.
    m_problem->hide();
    setVisible(!folder.isEmpty());
}

void ExportResultRow::setRevealProblem(const std::optional<QString>& problem)
{
    m_problem->setText(problem.value_or(QString()));
    m_problem->setVisible(problem.has_value());
}

void ExportResultRow::reveal()
{
    // Success passes no failure, which clears the message from an earlier try.
    m_revealer.reveal(m_folder, this, [this](const std::optional<QString>& failure) { setRevealProblem(failure); });
}

} // namespace wren
