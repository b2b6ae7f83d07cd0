#pragma once

#include "WrenCore/ItemGroup.h"

#include <QWidget>

class QLabel;
class QMenu;
class QToolButton;

namespace wren {

class CourseLabel;

/// One active course on the Courses page: its dot and name, its code (fixed pitch, secondary) when it has one,
/// the number of its open items and "Edit…". A double click anywhere on the row edits the course; the context
/// menu holds "Edit…" and "Archive".
class CourseRow final : public QWidget
{
    Q_OBJECT

public:
    CourseRow(const ItemGroup& group, int openCount, QWidget* parent = nullptr);

    /// "1 open item", else the plain number (no grouping) and " open items".
    static QString countText(int openCount);

    const ItemGroup& group() const { return m_group; }
    CourseLabel* courseLabel() const { return m_label; }
    /// Null when the course has no code.
    QLabel* codeLabel() const { return m_code; }
    QLabel* countLabel() const { return m_count; }
    QToolButton* editButton() const { return m_edit; }
    /// The context menu, built once; `customContextMenuRequested` pops it up.
    QMenu* contextMenu() const { return m_menu; }

Q_SIGNALS:
    void editRequested(const wren::ItemGroup& group);
    void archiveRequested(const wren::ItemGroup& group);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applySecondaryText();

    ItemGroup m_group;
    CourseLabel* m_label;
    QLabel* m_code = nullptr;
    QLabel* m_count;
    QToolButton* m_edit;
    QMenu* m_menu;
};

} // namespace wren
