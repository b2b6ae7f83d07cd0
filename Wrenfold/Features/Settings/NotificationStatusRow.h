#pragma once

#include <QWidget>

#include <optional>

class QLabel;
class QProgressBar;

namespace wren {

class NotificationCenter;

/// Whether the desktop shows our notifications: busy until the first answer, then "On", or a red "Off" with what
/// to do. Asks when first shown and each time the application becomes active again, so coming back from the
/// desktop's settings updates it. An answer that arrives after the row is gone is dropped.
class NotificationStatusRow final : public QWidget
{
    Q_OBJECT

public:
    /// `center` outlives the row.
    explicit NotificationStatusRow(NotificationCenter& center, QWidget* parent = nullptr);

    /// Absent until the first answer.
    std::optional<bool> allowed() const { return m_allowed; }
    /// Asks the centre again.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showAnswer(bool allowed);

    NotificationCenter& m_center;
    std::optional<bool> m_allowed;
    bool m_askedOnce = false;
    QProgressBar* m_busy;
    QLabel* m_on;
    QWidget* m_off;
};

} // namespace wren
