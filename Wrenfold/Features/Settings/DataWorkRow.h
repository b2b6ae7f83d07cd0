#pragma once

#include "WrenStore/DataWork/DataWorkQueue.h"

#include <QWidget>

#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace wren {

/// What the data work does right now: "Backing up…", "Copying to <folder>…", "Exporting… 42 %", a bar (filled
/// as far as the work got when its size is known, moving otherwise) and "Cancel" for what may be cancelled.
/// Hidden while nothing runs.
class DataWorkRow final : public QWidget
{
    Q_OBJECT

public:
    explicit DataWorkRow(QWidget* parent = nullptr);

    /// The line for `state`; the folder is named by its last component.
    static QString text(const DataWorkQueue::State& state);

    void setState(const std::optional<DataWorkQueue::State>& state);

    QLabel* label() const { return m_label; }
    QProgressBar* bar() const { return m_bar; }
    QPushButton* cancelButton() const { return m_cancel; }

Q_SIGNALS:
    void cancelRequested();

private:
    QLabel* m_label;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
};

} // namespace wren
