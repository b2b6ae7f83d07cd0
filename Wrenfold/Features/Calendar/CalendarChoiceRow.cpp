#include "Features/Calendar/CalendarChoiceRow.h"

#include "Features/Calendar/EventColorQt.h"
#include "Features/Shared/AppliedTextColors.h"
#include "Features/Shared/CapsuleTag.h"
#include "Features/Shared/ElidedLabel.h"
#include "Features/Shared/MenuText.h"
#include "Features/Shared/ModelCheckBox.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"
#include "Models/CalendarModel.h"

#include <QHBoxLayout>
#include <QPainter>

namespace wren {

/// The calendar's colour as a filled circle.
class CalendarChoiceRow::ColorDot final : public QWidget
{
public:
    explicit ColorDot(QWidget* parent) : QWidget(parent) { setFixedSize(dotSize, dotSize); }

    void setColor(const QColor& color)
    {
        m_color = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawEllipse(QRectF(rect()));
    }

private:
    QColor m_color;
};

CalendarChoiceRow::CalendarChoiceRow(CalendarInfo calendar, CalendarModel& model, bool showsSource, QWidget* parent)
    : QWidget(parent),
      m_calendar(std::move(calendar)),
      m_model(model),
      m_dot(new ColorDot(this)),
      m_title(new ElidedLabel(QString(), this)),
      m_skipped(new ElidedLabel(QString(), this)),
      m_tag(new CapsuleTag(QStringLiteral("Looks like lectures"), this)),
      m_show(new ModelCheckBox(QStringLiteral("Show"), this)),
      m_lectures(new ModelCheckBox(QStringLiteral("Lectures"), this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->addWidget(m_dot);
    layout->addWidget(m_title);
    if (showsSource) {
        m_source = new ElidedLabel(QString(), this);
        m_source->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        TextStyle(TextStyle::caption).apply(*m_source);
        AppliedTextColors::shared().keep(*m_source, UiColor::secondary);
        layout->addWidget(m_source);
    }
    m_skipped->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    TextStyle(TextStyle::caption).apply(*m_skipped);
    // Worked out again from each new palette: a desktop switching light and dark while the program runs.
    AppliedTextColors::shared().keep(*m_skipped, UiColor::secondary);
    layout->addWidget(m_skipped);
    layout->addWidget(m_tag);
    layout->addStretch(1);
    layout->addWidget(m_show);
    layout->addWidget(m_lectures);

    connect(m_show, &ModelCheckBox::requested, this,
            [this](bool included) { m_model.setIncluded(m_calendar, included); });
    connect(m_lectures, &ModelCheckBox::requested, this,
            [this](bool lectures) { m_model.setLectures(m_calendar, lectures); });
    connect(&m_model, &CalendarModel::choicesChanged, this, &CalendarChoiceRow::sync);
    connect(&m_model, &CalendarModel::suggestedLectureIDsChanged, this, &CalendarChoiceRow::sync);
    setCalendar(m_calendar);
}

void CalendarChoiceRow::setCalendar(const CalendarInfo& calendar)
{
    m_calendar = calendar;
    m_dot->setColor(toQColor(calendar.color));
    m_title->setText(oneLineName(calendar.title));
    if (m_source)
        m_source->setText(oneLineName(calendar.sourceTitle));
    setAccessibleName(calendar.title);
    m_skipped->setText(skippedText(calendar.skippedEvents));
    m_skipped->setVisible(calendar.skippedEvents > 0);
    setAccessibleDescription(calendar.skippedEvents > 0 ? m_skipped->text() : QString());
    // Every row has the same two boxes: the reader also hears whose they are.
    m_show->setAccessibleName(QStringLiteral("Show ") + calendar.title);
    m_lectures->setAccessibleName(QStringLiteral("Lectures in ") + calendar.title);
    sync();
}

QString CalendarChoiceRow::skippedText(int count)
{
    return count == 1 ? QStringLiteral("1 event skipped") : QStringLiteral("%1 events skipped").arg(count);
}

void CalendarChoiceRow::sync()
{
    const bool included = m_model.isIncluded(m_calendar);
    m_show->showValue(included);
    m_lectures->showValue(m_model.isLectures(m_calendar));
    m_lectures->setEnabled(included);
    m_tag->setVisible(m_model.suggestedLectureIDs().contains(m_calendar.id));
}

} // namespace wren
