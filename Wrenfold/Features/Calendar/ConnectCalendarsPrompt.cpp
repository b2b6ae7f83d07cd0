#include "Features/Calendar/ConnectCalendarsPrompt.h"

#include "App/CalendarModel.h"
#include "Features/Shared/ButtonStyle.h"
#include "Features/Shared/UiColor.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wren {

const QString ConnectCalendarsPrompt::message =
    QStringLiteral("See your lectures and events here. Wrenfold reads the calendar files in a folder you choose "
                   "(exported or synced from Google or your university's timetable) and never changes them.");

ConnectCalendarsPrompt::ConnectCalendarsPrompt(CalendarModel& model, QWidget* parent)
    : QWidget(parent), m_model(model), m_text(new QLabel(message, this)),
      m_button(new QPushButton(QStringLiteral("Connect Calendars"), this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    QPalette secondary = m_text->palette();
    secondary.setColor(QPalette::WindowText, UiColor::secondary(palette()));
    m_text->setPalette(secondary);
    layout->addWidget(m_text);
    ButtonStyle::makeProminent(*m_button);
    layout->addWidget(m_button, 0, Qt::AlignLeft);
    // Not awaited: the model's access signal moves the host on; the button stays usable meanwhile.
    connect(m_button, &QPushButton::clicked, this, [this] { m_model.connectCalendars(); });
}

} // namespace wren
