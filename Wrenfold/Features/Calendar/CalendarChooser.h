#pragma once

#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace wren {

class CalendarChoiceRow;
class CalendarModel;
class ElidedLabel;
class EmptyStateView;

/// The sheet in which the student picks, calendar by calendar, what is shown and what holds lectures: a
/// scrolling list (the explanation, then one section per source, "Other" for calendars without one) and "Done".
/// Window-modal, 520 × 520, deleted when closed; Return and Escape close it. It stores nothing itself: the rows
/// ask the model and follow it. Rows are kept by calendar id while the model's calendars change.
class CalendarChooser final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int sheetSize = 520;
    static const QString introText;

    /// The model outlives the sheet. Call `open()` to show it.
    explicit CalendarChooser(CalendarModel& model, QWidget* parent = nullptr);

    /// The section headings in their order, for tests.
    QStringList headings() const;
    /// The rows in their shown order.
    QList<CalendarChoiceRow*> rows() const;
    CalendarChoiceRow* row(const QString& calendarID) const { return m_rows.value(calendarID); }
    EmptyStateView* emptyState() const { return m_empty; }
    QPushButton* doneButton() const { return m_done; }
    QLabel* intro() const { return m_intro; }

protected:
    /// Opens with the keyboard on the first calendar's "Show", or on "Done" while there is none.
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();

    CalendarModel& m_model;
    QScrollArea* m_scroll;
    QVBoxLayout* m_list;
    QLabel* m_intro;
    EmptyStateView* m_empty;
    QPushButton* m_done;
    QHash<QString, CalendarChoiceRow*> m_rows;
    QList<ElidedLabel*> m_headings;
    QList<CalendarChoiceRow*> m_order;
};

} // namespace wren
