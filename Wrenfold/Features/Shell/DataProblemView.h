#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace wren {

class FileRevealer;

/// The whole window when the data could not be opened: why, and a button that shows the data folder in the
/// file manager.
class DataProblemView final : public QWidget
{
    Q_OBJECT

public:
    /// `revealer` outlives the view. `message` is shown as it is, never as markup.
    DataProblemView(const QString& message, const QString& folder, FileRevealer& revealer, QWidget* parent = nullptr);

    static QString heading() { return QStringLiteral("Wrenfold couldn't open your data"); }

private:
    void reveal();

    QString m_folder;
    FileRevealer& m_revealer;
    QLabel* m_problem;
};

} // namespace wren
