/*
 * Shows the model's archived habits as rows under a disclosure button, with the whole group hidden
 * while there are none. Both model signals lead to refresh, which throws the rows away and builds
 * them again. A click on "Restore" changes the model alone; the rows follow when the model signals
 * back.
 */
#include "Features/Habits/ArchivedHabitsGroup.h"

#include "Features/Shared/AppliedTextColors.h"
#include "Features/Shared/DisclosureButton.h"
#include "Features/Shared/SymbolIcon.h"
#include "Features/Shared/UiColor.h"
#include "Models/HabitsModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wren {

ArchivedHabitsGroup::ArchivedHabitsGroup(HabitsModel& model, QWidget* parent)
    : QWidget(parent), m_model(model), m_disclosure(new DisclosureButton(QString(), this)),
      m_content(new QWidget(this)), m_rows(new QVBoxLayout(m_content))
{
    setObjectName(QStringLiteral("archivedHabits"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    m_disclosure->setObjectName(QStringLiteral("archivedDisclosure"));
    column->addWidget(m_disclosure, 0, Qt::AlignLeft);
    m_rows->setContentsMargins(18, 0, 0, 0);
    m_rows->setSpacing(4);
    column->addWidget(m_content);
    m_content->setVisible(false);
    // The disclosure alone drives the visibility of the content, so a refresh leaves an opened
    // list open.
    connect(m_disclosure, &DisclosureButton::toggled, m_content, &QWidget::setVisible);

    connect(&m_model, &HabitsModel::archivedChanged, this, &ArchivedHabitsGroup::refresh);
    // The active habits matter here too: their number decides whether "Restore" is enabled.
    connect(&m_model, &HabitsModel::habitsChanged, this, &ArchivedHabitsGroup::refresh);
    refresh();
}

void ArchivedHabitsGroup::refresh()
{
    const QList<Habit>& archived = m_model.archived();
    setVisible(!archived.isEmpty());
    m_disclosure->setText(QStringLiteral("Archived habits (%1)").arg(archived.size()));

    while (QLayoutItem* item = m_rows->takeAt(0)) {
        // A refresh can be set off by a click on a button inside one of these rows, so the row is
        // deleted later, not while that button's signal is still being handled.
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        // takeAt hands over the layout item, and deleting it does not delete the widget it holds.
        delete item;
    }
    m_restore.clear();
    const bool full = m_model.habits().size() > HabitDraft::cap - 1;
    for (const Habit& habit : archived) {
        auto* row = new QWidget(m_content);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(6);
        auto* icon = new QLabel(row);
        const QString symbol = SymbolIcon::fallbackPath(habit.symbol) ? habit.symbol : QStringLiteral("circle");
        icon->setPixmap(SymbolIcon::icon(symbol).pixmap(14, 14));
        line->addWidget(icon);
        auto* name = new QLabel(habit.name, row);
        name->setTextFormat(Qt::PlainText);
        AppliedTextColors::shared().keep(*name, UiColor::secondary);
        line->addWidget(name);
        line->addStretch(1);
        auto* restore = new QPushButton(QStringLiteral("Restore"), row);
        restore->setAutoDefault(false);
        restore->setEnabled(!full);
        // The habit is captured by copy, so the button does not depend on the model's list staying
        // as it was.
        connect(restore, &QPushButton::clicked, this, [this, habit] { m_model.setArchived(habit, false); });
        line->addWidget(restore);
        m_rows->addWidget(row);
        m_restore.append(restore);
    }
}

} // namespace wren
