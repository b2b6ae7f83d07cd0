#pragma once

#include "Features/Shared/ThemeColor.h"
#include "WrenCore/ItemGroup.h"

#include <QRectF>
#include <QWidget>

#include <optional>

class QPainter;

namespace wren {

/// The course's colour dot, filling `rect` (normally 8 × 8), for views that draw their own rows.
void paintCourseDot(QPainter& painter, const QRectF& rect, const ThemeColor& color);

/// A course's dot and name ("No course" and the grey dot without one), in the surrounding font and colour.
class CourseLabel final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int dotSize = 8;
    static constexpr int spacing = 5;

    explicit CourseLabel(std::optional<ItemGroup> group = std::nullopt, QWidget* parent = nullptr);

    void setGroup(std::optional<ItemGroup> group);
    const std::optional<ItemGroup>& group() const { return m_group; }

    QString text() const;
    ThemeColor dotColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::optional<ItemGroup> m_group;
};

} // namespace wren
