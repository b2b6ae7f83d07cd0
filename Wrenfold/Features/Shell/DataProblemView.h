#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace wren {

class DataRescue;
class FileRevealer;

/// The whole window when the data could not be opened: why, and a button that shows the data folder in the
/// file manager. For a damaged file, also the newest daily backup and a button that restores it.
class DataProblemView final : public QWidget
{
    Q_OBJECT

public:
    /// `revealer` and `rescue` outlive the view. `message` is shown as it is, never as markup.
    DataProblemView(const QString& message, const QString& folder, FileRevealer& revealer,
                    DataRescue* rescue = nullptr, QWidget* parent = nullptr);

    static QString heading() { return QStringLiteral("Wrenfold couldn't open your data"); }

private:
    void reveal();
    void confirmRestore();
    void showProblem(const std::optional<QString>& problem);

    QString m_folder;
    FileRevealer& m_revealer;
    DataRescue* m_rescue;
    QLabel* m_problem;
};

} // namespace wren
