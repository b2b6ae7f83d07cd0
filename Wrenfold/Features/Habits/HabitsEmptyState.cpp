#include "Features/Habits/HabitsEmptyState.h"

#include "Features/Habits/AddHabitMenu.h"
#include "Features/Shared/SymbolIcon.h"
#include "Features/Shared/UiColor.h"
#include "Models/HabitsModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wren {

HabitsEmptyState::HabitsEmptyState(HabitsModel& model, QWidget* parent)
    : QWidget(parent), m_custom(new QPushButton(QStringLiteral("Custom Habit…"), this))
{
    setObjectName(QStringLiteral("habitsEmptyState"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* text = new QLabel(QStringLiteral("Pick a few habits to keep up this semester. Each has a weekly target and a "
                                           "minimum version for bad days, which still counts."),
                            this);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, UiColor::secondary(this->palette()));
    text->setPalette(palette);
    column->addWidget(text);

    auto* suggestions = new QHBoxLayout;
    suggestions->setSpacing(8);
    for (const HabitDraft& draft : HabitDraft::suggestions()) {
        auto* button = new QPushButton(SymbolIcon::icon(draft.symbol), draft.name, this);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [&model, draft] { AddHabitMenu::addSuggestion(model, draft); });
        suggestions->addWidget(button);
        m_suggestions.append(button);
    }
    const auto refresh = [this, &model] {
        const QList<HabitDraft>& drafts = HabitDraft::suggestions();
        for (qsizetype index = 0; index < m_suggestions.size(); ++index)
            m_suggestions[index]->setEnabled(!HabitDraft::nameTaken(model.habits(), drafts[index].name));
    };
    connect(&model, &HabitsModel::habitsChanged, this, refresh);
    refresh();
    suggestions->addStretch(1);
    column->addLayout(suggestions);

    m_custom->setObjectName(QStringLiteral("customHabitButton"));
    m_custom->setAutoDefault(false);
    connect(m_custom, &QPushButton::clicked, this, &HabitsEmptyState::customRequested);
    column->addWidget(m_custom, 0, Qt::AlignLeft);
}

} // namespace wren
