#pragma once

#include "WrenCore/ItemGroup.h"

#include <QWidget>

class QPushButton;

namespace wren {

class CourseLabel;

/// One archived course on the Courses page, drawn in the secondary colour: its dot and name and "Restore". It has
/// no menu and no double click: an archived course is restored before it is edited.
class ArchivedCourseRow final : public QWidget
{
    Q_OBJECT

public:
    explicit ArchivedCourseRow(const ItemGroup& group, QWidget* parent = nullptr);

    const ItemGroup& group() const { return m_group; }
    CourseLabel* courseLabel() const { return m_label; }
    QPushButton* restoreButton() const { return m_restore; }

Q_SIGNALS:
    void restoreRequested(const wren::ItemGroup& group);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applySecondaryText();

    ItemGroup m_group;
    CourseLabel* m_label;
    QPushButton* m_restore;
};

} // namespace wren
