#pragma once

#include "WrenCore/CalendarInfo.h"

#include <QWidget>

namespace wren {

class CalendarModel;
class CapsuleTag;
class ElidedLabel;
class ModelCheckBox;

/// One calendar with its "Show" and "Lectures" checkboxes: colour dot, title, the source in a caption when asked
/// (the first-run list), a caption saying how many of its events were skipped when some were (their repeat rules
/// took too long to work out), the "Looks like lectures" tag while the model suggests it. The boxes show only what the
/// model holds, re-read on its choice and suggestion signals; a click asks the model. "Lectures" is dimmed, still
/// showing its value, while the calendar is not shown. Texts are plain, on one line, and lose their end to "…"
/// when the row is too narrow.
class CalendarChoiceRow final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int dotSize = 10;

    CalendarChoiceRow(CalendarInfo calendar, CalendarModel& model, bool showsSource, QWidget* parent = nullptr);

    const CalendarInfo& calendar() const { return m_calendar; }
    /// The same calendar as delivered again (its title, source or colour may have changed).
    void setCalendar(const CalendarInfo& calendar);

    ElidedLabel* titleLabel() const { return m_title; }
    /// Null unless the row shows the source.
    ElidedLabel* sourceLabel() const { return m_source; }
    /// Hidden while no event of the calendar was skipped.
    ElidedLabel* skippedLabel() const { return m_skipped; }
    /// "1 event skipped", "3 events skipped".
    static QString skippedText(int count);
    CapsuleTag* suggestionTag() const { return m_tag; }
    ModelCheckBox* showBox() const { return m_show; }
    ModelCheckBox* lecturesBox() const { return m_lectures; }

    /// Reads the model again.
    void sync();

private:
    class ColorDot;

    CalendarInfo m_calendar;
    CalendarModel& m_model;
    ColorDot* m_dot;
    ElidedLabel* m_title;
    ElidedLabel* m_source = nullptr;
    ElidedLabel* m_skipped;
    CapsuleTag* m_tag;
    ModelCheckBox* m_show;
    ModelCheckBox* m_lectures;
};

} // namespace wren
