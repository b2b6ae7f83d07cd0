#pragma once

#include <QWidget>

class QPushButton;

namespace wren {

class DataModel;
class ElidedLabel;
class UserDefaults;

/// "Extra backup folder": the stored folder's path (middle elided, with the desktop's separators) or "None (this
/// computer only)", "Choose…", and "Remove" while a folder is set. It follows the stored setting, so a choice or
/// a removal shows at once.
class ExtraFolderRow final : public QWidget
{
    Q_OBJECT

public:
    /// `data` and `defaults` outlive the row.
    ExtraFolderRow(DataModel& data, UserDefaults& defaults, QWidget* parent = nullptr);

    ElidedLabel* pathLabel() const { return m_path; }
    QPushButton* chooseButton() const { return m_choose; }
    QPushButton* removeButton() const { return m_remove; }

private:
    void refresh();

    DataModel& m_data;
    ElidedLabel* m_path;
    QPushButton* m_choose;
    QPushButton* m_remove;
};

} // namespace wren
