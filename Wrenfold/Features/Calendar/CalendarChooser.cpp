#include "Features/Calendar/CalendarChooser.h"

#include "Features/Calendar/CalendarChoiceRow.h"
#include "Features/Calendar/ChooserSources.h"
#include "Features/Shared/AppliedTextColors.h"
#include "Features/Shared/ElidedLabel.h"
#include "Features/Shared/EmptyStateView.h"
#include "Features/Shared/MenuText.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"
#include "Features/Shared/WindowFrame.h"
#include "Models/CalendarModel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

namespace wren {

const QString CalendarChooser::introText =
    QStringLiteral("Shown calendars appear on Home and in Calendar. Lecture calendars are used for “Next up”. "
                   "Wrenfold only reads your calendars.");

namespace {

void useChooserSecondaryText(QWidget& widget)
{
    AppliedTextColors::shared().keep(widget, UiColor::secondary);
}

} // namespace

CalendarChooser::CalendarChooser(CalendarModel& model, QWidget* parent)
    : QDialog(parent),
      m_model(model),
      m_scroll(new QScrollArea(this)),
      m_list(nullptr),
      m_intro(new QLabel(introText)),
      m_empty(new EmptyStateView(QStringLiteral("calendar"), QStringLiteral("No calendars in your calendars folder"),
                                 QStringLiteral("Save .ics files or synced calendar folders there, then they appear "
                                                "here."),
                                 this)),
      m_done(new QPushButton(QStringLiteral("Done"), this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QStringLiteral("Calendars"));
    // A scaled laptop screen (150 % on 1366 × 768 leaves 512 px) is shorter than the sheet: it gives way, and its
    // list scrolls.
    setFixedSize(QSize(sheetSize, sheetSize).boundedTo(WindowFrame::room(*this)));

    auto* content = new QWidget;
    m_list = new QVBoxLayout(content);
    m_list->setContentsMargins(20, 16, 20, 16);
    m_list->setSpacing(6);
    m_intro->setTextFormat(Qt::PlainText);
    m_intro->setWordWrap(true);
    TextStyle(TextStyle::callout).apply(*m_intro);
    useChooserSecondaryText(*m_intro);
    m_scroll->setWidget(content);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The pane itself is nothing to a reader ("pane", unnamed): Tab goes from box to box, and the area scrolls to
    // the box the keyboard reaches.
    m_scroll->setFocusPolicy(Qt::NoFocus);

    // The placeholder lies over the list, which stays beneath it with its explanation.
    auto* stack = new QGridLayout;
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(m_scroll, 0, 0);
    stack->addWidget(m_empty, 0, 0);
    m_empty->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(16, 12, 16, 12);
    footer->addStretch(1);
    footer->addWidget(m_done);
    m_done->setDefault(true);
    connect(m_done, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(stack, 1);
    layout->addLayout(footer);

    connect(&m_model, &CalendarModel::calendarsChanged, this, &CalendarChooser::rebuild);
    rebuild();
}

QStringList CalendarChooser::headings() const
{
    QStringList texts;
    for (const ElidedLabel* heading : m_headings)
        texts.append(heading->text());
    return texts;
}

QList<CalendarChoiceRow*> CalendarChooser::rows() const
{
    return m_order;
}

void CalendarChooser::rebuild()
{
    // Take every item out, keeping the rows; headings are made afresh.
    while (QLayoutItem* item = m_list->takeAt(0))
        delete item;
    qDeleteAll(m_headings);
    m_headings.clear();
    m_order.clear();

    m_list->addWidget(m_intro);
    QSet<QString> listed;
    for (const SourceGroup& group : ChooserSources::grouped(m_model.calendars())) {
        auto* heading = new ElidedLabel(oneLineName(ChooserSources::heading(group.sourceTitle)));
        TextStyle(TextStyle::subheadline, QFont::DemiBold).apply(*heading);
        useChooserSecondaryText(*heading);
        m_list->addSpacing(10);
        m_list->addWidget(heading);
        m_headings.append(heading);
        for (const CalendarInfo& calendar : group.calendars) {
            CalendarChoiceRow* row = m_rows.value(calendar.id);
            if (row == nullptr) {
                row = new CalendarChoiceRow(calendar, m_model, false);
                m_rows.insert(calendar.id, row);
            } else if (row->calendar() != calendar) {
                row->setCalendar(calendar);
            }
            m_list->addWidget(row);
            m_order.append(row);
            listed.insert(calendar.id);
        }
    }
    m_list->addStretch(1);

    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (listed.contains(it.key())) {
            ++it;
        } else {
            delete it.value();
            it = m_rows.erase(it);
        }
    }
    m_empty->setVisible(m_model.calendars().isEmpty());

    // Rows are made after "Done", which would come first in the Tab order: the boxes go in their shown order, then
    // "Done".
    QWidget* previous = nullptr;
    for (CalendarChoiceRow* row : std::as_const(m_order)) {
        for (QWidget* box : {static_cast<QWidget*>(row->showBox()), static_cast<QWidget*>(row->lecturesBox())}) {
            if (previous != nullptr)
                setTabOrder(previous, box);
            previous = box;
        }
    }
    if (previous != nullptr)
        setTabOrder(previous, m_done);
}

void CalendarChooser::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Placed over its window by now; on a short screen that can run past the bottom.
    WindowFrame::keepInside(*this);
    if (m_order.isEmpty())
        m_done->setFocus(Qt::OtherFocusReason);
    else
        m_order.first()->showBox()->setFocus(Qt::OtherFocusReason);
}

} // namespace wren
