/*
 * Asks the notification centre whether notifications are allowed and shows one of three parts: a
 * busy bar, an on label or an off block with a hint. The first show and each return of the
 * application to the front lead to refresh, whose answer arrives through a callback and ends in
 * showAnswer.
 */
#include "Features/Settings/NotificationStatusRow.h"

#include "Features/Shared/FormSection.h"
#include "Features/Shared/UiColor.h"
#include "Platform/NotificationCenter.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

#include <utility>

namespace wren {

NotificationStatusRow::NotificationStatusRow(NotificationCenter& center, QWidget* parent)
    : QWidget(parent), m_center(center)
{
    setObjectName(QStringLiteral("notificationStatus"));
    auto* title = new QLabel(tr("Notifications"), this);
    title->setTextFormat(Qt::PlainText);
    m_busy = new QProgressBar(this);
    // An equal minimum and maximum of 0 makes QProgressBar a busy indicator with no percentage.
    m_busy->setRange(0, 0);
    m_busy->setTextVisible(false);
    m_busy->setFixedSize(60, 8);
    m_on = FormSection::makeNote(tr("On"), TextStyle::body, std::nullopt, this);
    m_on->setWordWrap(false);
    m_off = new QWidget(this);
    auto* offLabel =
        FormSection::makeNote(tr("Off"), TextStyle::body, AppliedTextColors::variant(UiColor::red()), m_off);
    offLabel->setWordWrap(false);
    offLabel->setObjectName(QStringLiteral("notificationsOff"));
    // No settings page of the desktop can be opened for this; the fix is the notification service itself.
    auto* hint = FormSection::makeNote(tr("Start your desktop's notification service, then come back to this window."),
                                       TextStyle::caption, std::nullopt, m_off);
    auto* offLayout = new QVBoxLayout(m_off);
    offLayout->setContentsMargins(0, 0, 0, 0);
    offLayout->setSpacing(2);
    offLayout->addWidget(offLabel, 0, Qt::AlignRight);
    offLayout->addWidget(hint);
    hint->setAlignment(Qt::AlignRight);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title, 0, Qt::AlignTop);
    layout->addStretch();
    layout->addWidget(m_busy, 0, Qt::AlignVCenter);
    layout->addWidget(m_on, 0, Qt::AlignTop);
    layout->addWidget(m_off, 1);
    // Neither answer shows yet, so the busy bar stands alone until showAnswer hides it.
    m_on->hide();
    m_off->hide();

    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            refresh();
    });
}

void NotificationStatusRow::refresh()
{
    // The bus may answer after the settings window has closed and this row is gone.
    QPointer<NotificationStatusRow> row(this);
    // The callback holds a QPointer, which turns null when the row is destroyed, so a late answer
    // is skipped. During a repeated request the previous answer stays visible, as the busy bar
    // isn't brought back.
    m_center.requestAuthorization([row](bool granted, const std::optional<QString>&) {
        if (row)
            row->showAnswer(granted);
    });
}

void NotificationStatusRow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // exchange returns the old flag while setting it: false on the first show, which asks, and
    // true on later ones, which don't.
    if (!std::exchange(m_askedOnce, true))
        refresh();
}

void NotificationStatusRow::showAnswer(bool allowed)
{
    // Stored before the labels change, so allowed() has a value from the first answer on.
    m_allowed = allowed;
    m_busy->hide();
    m_on->setVisible(allowed);
    m_off->setVisible(!allowed);
}

} // namespace wren
