#pragma once

#include <QWidget>

namespace wren {

/// The day of month in callout semibold with 5 px at its sides: white on a red capsule for today, else the
/// primary text on a clear one.
class DayNumberBadge final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int sidePadding = 5;

    explicit DayNumberBadge(QWidget* parent = nullptr);

    void setDay(int dayOfMonth, bool isToday);
    QString text() const { return m_text; }
    bool isToday() const { return m_today; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    bool m_today = false;
};

} // namespace wren
