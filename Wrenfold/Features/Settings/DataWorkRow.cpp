/*
 * Shows the state of the running data work as a line of text, a bar and a cancel button. Its owner
 * pushes each state into setState(); a click on the button only emits cancelRequested(), and the
 * row changes when the next state arrives.
 */
#include "Features/Settings/DataWorkRow.h"

#include "Features/Shared/TextStyle.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace wren {

DataWorkRow::DataWorkRow(QWidget* parent)
    : QWidget(parent), m_label(new QLabel(this)), m_bar(new QProgressBar(this)),
      m_cancel(new QPushButton(tr("Cancel"), this))
{
    setObjectName(QStringLiteral("dataWork"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* line = new QHBoxLayout;
    m_label->setTextFormat(Qt::PlainText);
    // Ignoring the label's width hint keeps a long folder name from widening the window; the label
    // takes what the button leaves.
    m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    TextStyle(TextStyle::callout).apply(*m_label);
    line->addWidget(m_label, 1);
    m_cancel->setObjectName(QStringLiteral("cancelDataWork"));
    line->addWidget(m_cancel);
    layout->addLayout(line);
    m_bar->setTextVisible(false);
    m_bar->setMaximumHeight(8);
    layout->addWidget(m_bar);
    connect(m_cancel, &QPushButton::clicked, this, &DataWorkRow::cancelRequested);
    hide();
}

QString DataWorkRow::text(const DataWorkQueue::State& state)
{
    // cleanPath() drops a trailing slash, which would otherwise make fileName() empty:
    // "/media/usb/" gives "usb". A root such as "/" still has no last component, so the extra
    // copy's text falls back to the whole path.
    const QString folder = QFileInfo(QDir::cleanPath(state.folder)).fileName();
    switch (state.kind) {
    case DataWorkQueue::Kind::backup:
        return tr("Backing up…");
    case DataWorkQueue::Kind::extraCopy:
        return tr("Copying to %1…").arg(folder.isEmpty() ? state.folder : folder);
    case DataWorkQueue::Kind::restore:
        return tr("Restoring…");
    case DataWorkQueue::Kind::exportData:
        if (const std::optional<int> percent = state.percent())
            return tr("Exporting… %1 %").arg(*percent);
        return tr("Exporting…");
    }
    return {};
}

void DataWorkRow::setState(const std::optional<DataWorkQueue::State>& state)
{
    setVisible(state.has_value());
    if (!state)
        return;
    m_label->setText(text(*state));
    // The bar says what it measures; its value is the part done.
    m_bar->setAccessibleName(m_label->text());
    m_label->setToolTip(state->folder.isEmpty() ? QString() : QDir::toNativeSeparators(state->folder));
    if (const std::optional<int> percent = state->percent()) {
        // The range is set on each update because an earlier state without a percentage may have
        // left it at 0 to 0, which Qt shows as a busy bar.
        m_bar->setRange(0, 100);
        m_bar->setValue(*percent);
    } else {
        m_bar->setRange(0, 0); // busy: the size isn't known yet
    }
    m_cancel->setVisible(state->cancellable);
}

} // namespace wren
