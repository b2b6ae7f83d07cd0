#pragma once

#include <QList>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace wren {

class DisclosureButton;
class HabitsModel;

/// The archived habits behind "Archived habits (N)", collapsed when built, each with "Restore" (disabled while
/// the active habits are at the cap). Hidden while nothing is archived.
class ArchivedHabitsGroup final : public QWidget
{
    Q_OBJECT

public:
    explicit ArchivedHabitsGroup(HabitsModel& model, QWidget* parent = nullptr);

    DisclosureButton* disclosure() const { return m_disclosure; }
    QWidget* content() const { return m_content; }
    QList<QPushButton*> restoreButtons() const { return m_restore; }

    void refresh();

private:
    HabitsModel& m_model;
    DisclosureButton* m_disclosure;
    QWidget* m_content;
    QVBoxLayout* m_rows;
    QList<QPushButton*> m_restore;
};

} // namespace wren
