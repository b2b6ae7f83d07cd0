#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace wren {

class HabitsModel;

/// The week in review: which habits hold their target and which slipped or are still to do, with one piece of
/// advice. Always on the current week, whichever day the page shows.
class WeekReviewCard final : public QWidget
{
    Q_OBJECT

public:
    explicit WeekReviewCard(HabitsModel& model, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_title; }
    QLabel* rangeLabel() const { return m_range; }
    QLabel* secondHeading() const { return m_secondHeading; }
    QLabel* adviceLabel() const { return m_advice; }
    /// The review rows' texts, "name|count of target|minimum", per section, for tests.
    QStringList heldRows() const;
    QStringList otherRows() const;

    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* makeSectionHeading(const QString& text, const QString& symbol, QLabel** label);

    HabitsModel& m_model;
    /// The texts of the last render; a refresh that works out the same texts rebuilds nothing.
    QStringList m_shownTexts;
    QLabel* m_title;
    QLabel* m_range;
    QLabel* m_secondHeading = nullptr;
    QVBoxLayout* m_held;
    QVBoxLayout* m_other;
    QWidget* m_adviceBox;
    QLabel* m_advice;
};

} // namespace wren
