#pragma once

#include "Features/Home/HomeText.h"
#include "WrenCore/ItemGroup.h"

#include <QWidget>

#include <optional>

class QLabel;

namespace wren {

class CourseLabel;
class PlaceLabel;

/// One lecture of the "Next up" card: the tinted label, the title on up to two lines and a detail row with the
/// course and the place.
class LectureRow final : public QWidget
{
    Q_OBJECT

public:
    LectureRow(HomeText::LectureLine line, std::optional<ItemGroup> course, QWidget* parent = nullptr);

    const HomeText::LectureLine& line() const { return m_line; }
    QLabel* label() const { return m_label; }
    QLabel* titleLabel() const { return m_title; }
    /// Null without a course.
    CourseLabel* courseLabel() const { return m_course; }
    /// Null without a place.
    PlaceLabel* placeLabel() const { return m_place; }
    /// The label's colour for `palette`.
    static QColor tintColor(HomeText::LectureTint tint, const QPalette& palette);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColors();

    HomeText::LectureLine m_line;
    QLabel* m_label;
    QLabel* m_title;
    CourseLabel* m_course = nullptr;
    PlaceLabel* m_place = nullptr;
};

} // namespace wren
