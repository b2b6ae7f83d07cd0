#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace wren {

class ElidedLabel;
class FileRevealer;

/// After an export: "Exported to <folder>." on one line, "Show in File Manager", and under it what went wrong
/// when the file manager couldn't be opened. Hidden until an export succeeds.
class ExportResultRow final : public QWidget
{
    Q_OBJECT

public:
    /// `revealer` outlives the row.
    explicit ExportResultRow(FileRevealer& revealer, QWidget* parent = nullptr);

    static QString text(const QString& folder);

    /// Shows the finished export's folder; an empty path hides the row.
    void setFolder(const QString& folder);
    const QString& folder() const { return m_folder; }
    /// Why the file manager couldn't show the folder; nothing hides the line.
    void setRevealProblem(const std::optional<QString>& problem);

    ElidedLabel* label() const { return m_label; }
    QPushButton* showButton() const { return m_show; }
    QLabel* problem() const { return m_problem; }

private:
    void reveal();

    FileRevealer& m_revealer;
    QString m_folder;
    ElidedLabel* m_label;
    QPushButton* m_show;
    QLabel* m_problem;
};

} // namespace wren
