#include "Features/Shell/DataProblemView.h"

#include "Features/Shared/SymbolIcon.h"
#include "Platform/FileRevealer.h"

#include <QHBoxLayout>
#include <QLabel>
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

DataProblemView::DataProblemView(const QString& message, const QString& folder, FileRevealer& revealer, QWidget* parent)
    : QWidget(parent), m_folder(folder), m_revealer(revealer)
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
    content->addSpacing(8);
    content->addWidget(button, 0, Qt::AlignHCenter);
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
    m_revealer.reveal(m_folder, this, [this](const std::optional<QString>& failure) {
        m_problem->setText(failure.value_or(QString()));
        m_problem->setVisible(failure.has_value());
    });
}

} // namespace wren
