#include "Features/Calendar/CalendarsDeniedNote.h"

#include "App/CalendarModel.h"
#include "Features/Shared/UiColor.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wren {

const QString CalendarsDeniedNote::message =
    QStringLiteral("Wrenfold can't read your calendars folder. Check that you can open it, or choose another folder.");

CalendarsDeniedNote::CalendarsDeniedNote(CalendarModel& model, QWidget* parent)
    : QWidget(parent), m_model(model), m_text(new QLabel(message, this)),
      m_button(new QPushButton(QStringLiteral("Choose Calendars Folder…"), this))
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
    layout->addWidget(m_button, 0, Qt::AlignLeft);
    connect(m_button, &QPushButton::clicked, this, [this] { m_model.chooseFolder(); });
}

} // namespace wren
