#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace wren {

class LinkButton;
struct StatsFigures;

/// The week's title (title 2 semibold) and total (title 3, secondary), then "Back to This Week" away from this
/// week and the previous and next week chevrons.
class StatsHeader final : public QWidget
{
    Q_OBJECT

public:
    explicit StatsHeader(QWidget* parent = nullptr);

    void setFigures(const StatsFigures& figures);

    QLabel& title() const { return *m_title; }
    QLabel& total() const { return *m_total; }
    LinkButton& back() const { return *m_back; }
    QToolButton& previous() const { return *m_previous; }
    QToolButton& next() const { return *m_next; }

Q_SIGNALS:
    void previousWeek();
    void nextWeek();
    void thisWeek();

private:
    QLabel* m_title;
    QLabel* m_total;
    LinkButton* m_back;
    QToolButton* m_previous;
    QToolButton* m_next;
};

} // namespace wren
