#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace wren {

/// The frame of every statistics card: a title (headline) with an optional detail (subheadline, secondary) over
/// the content, 18 inside a rounded (12) panel in the alternate base colour with a faint border.
class StatsCard final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int padding = 18;
    static constexpr int spacing = 14;
    static constexpr double radius = 12;

    explicit StatsCard(const QString& title, QWidget* parent = nullptr);

    QString title() const;
    /// Empty hides the detail.
    void setDetail(const QString& detail);
    QString detail() const;

    /// Takes `content`, deleting the one it replaces.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_title;
    QLabel* m_detail;
    QVBoxLayout* m_layout;
    QWidget* m_content = nullptr;
};

} // namespace wren
