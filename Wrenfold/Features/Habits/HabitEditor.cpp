#include "Features/Habits/HabitEditor.h"

#include "Features/Habits/SymbolGrid.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"
#include "Models/HabitsModel.h"
#include "WrenCore/Focus/TimeFormatting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace wren {

namespace {

HabitDraft initialHabitDraft(const HabitEditorTarget& target)
{
    if (target.habit)
        return HabitDraft(*target.habit);
    return HabitDraft(QString(), QStringLiteral("circle"), 5, QString(), QString());
}

} // namespace

HabitEditor::HabitEditor(HabitsModel& model, HabitEditorTarget target, QWidget* parent)
    : QDialog(parent), m_model(model), m_target(std::move(target)), m_draft(initialHabitDraft(m_target))
{
    setObjectName(QStringLiteral("habitEditor"));
    setWindowTitle(QStringLiteral("Wrenfold"));
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedWidth(sheetWidth);

    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    buildForm();

    auto* buttons = new QHBoxLayout;
    if (!m_target.isNew()) {
        m_archive = new QPushButton(QStringLiteral("Archive"), this);
        m_archive->setObjectName(QStringLiteral("archiveHabit"));
        m_archive->setAutoDefault(false);
        connect(m_archive, &QPushButton::clicked, this, &HabitEditor::archive);
        buttons->addWidget(m_archive);
    }
    buttons->addStretch(1);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cancelHabit"));
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_cancel);
    m_confirm = new QPushButton(m_target.isNew() ? QStringLiteral("Add Habit") : QStringLiteral("Save"), this);
    m_confirm->setObjectName(QStringLiteral("confirmHabit"));
    m_confirm->setDefault(true);
    connect(m_confirm, &QPushButton::clicked, this, &HabitEditor::save);
    buttons->addWidget(m_confirm);
    column->addLayout(buttons);
}

void HabitEditor::buildForm()
{
    m_form = new QFormLayout;
    QFormLayout* form = m_form;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setContentsMargins(0, 0, 0, 12);

    m_name = new QLineEdit(m_draft.name, this);
    m_name->setObjectName(QStringLiteral("habitNameField"));
    m_name->setPlaceholderText(QStringLiteral("Reading"));
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) { m_draft.name = text; });
    form->addRow(QStringLiteral("Name"), m_name);

    m_symbols = new SymbolGrid(this);
    m_symbols->setSymbol(m_draft.symbol);
    connect(m_symbols, &SymbolGrid::symbolChosen, this, [this](const QString& symbol) { m_draft.symbol = symbol; });
    auto* symbolRow = new QHBoxLayout;
    symbolRow->addStretch(1);
    symbolRow->addWidget(m_symbols);
    symbolRow->addStretch(1);
    form->addRow(QStringLiteral("Symbol"), symbolRow);

    m_targetStepper = new QSpinBox(this);
    m_targetStepper->setObjectName(QStringLiteral("weeklyTarget"));
    m_targetStepper->setRange(static_cast<int>(HabitDraft::minTarget), static_cast<int>(HabitDraft::maxTarget));
    m_targetStepper->setPrefix(QStringLiteral("Weekly target: "));
    // A stored target outside the range shows clamped, but the draft keeps it until the stepper is used, so the
    // save reports it rather than changing it silently.
    m_targetStepper->setValue(static_cast<int>(
        std::clamp(m_draft.weeklyTarget, HabitDraft::minTarget, HabitDraft::maxTarget)));
    m_targetStepper->findChild<QLineEdit*>()->setReadOnly(true);
    updateStepperSuffix();
    connect(m_targetStepper, &QSpinBox::valueChanged, this, [this](int value) {
        m_draft.weeklyTarget = value;
        updateStepperSuffix();
    });
    form->addRow(m_targetStepper);

    m_minimum = new QLineEdit(m_draft.minimumText, this);
    m_minimum->setObjectName(QStringLiteral("minimumField"));
    m_minimum->setPlaceholderText(QStringLiteral("5 pages"));
    connect(m_minimum, &QLineEdit::textEdited, this, [this](const QString& text) { m_draft.minimumText = text; });
    form->addRow(QStringLiteral("Minimum on a bad day"), m_minimum);

    m_keyword = new QLineEdit(m_draft.calendarKeyword, this);
    m_keyword->setObjectName(QStringLiteral("keywordField"));
    m_keyword->setPlaceholderText(QStringLiteral("gym"));
    connect(m_keyword, &QLineEdit::textEdited, this, [this](const QString& text) { m_draft.calendarKeyword = text; });
    form->addRow(QStringLiteral("Calendar keyword (optional)"), m_keyword);
    auto* keywordNote = new QLabel(
        QStringLiteral("Calendar events with this word in their title ask “did it happen?” once they end."), this);
    keywordNote->setTextFormat(Qt::PlainText);
    keywordNote->setWordWrap(true);
    TextStyle(TextStyle::caption).apply(*keywordNote);
    QPalette notePalette = keywordNote->palette();
    notePalette.setColor(QPalette::WindowText, UiColor::secondary(palette()));
    keywordNote->setPalette(notePalette);
    form->addRow(QString(), keywordNote);

    m_focusToggle = new QCheckBox(QStringLiteral("Tick automatically from focus"), this);
    m_focusToggle->setObjectName(QStringLiteral("focusToggle"));
    m_focusToggle->setChecked(m_draft.focusMinutes.has_value());
    connect(m_focusToggle, &QCheckBox::toggled, this, [this](bool on) {
        m_draft.focusMinutes = on ? std::optional<qint64>(defaultFocusMinutes) : std::nullopt;
        showFocusMinutes();
    });
    form->addRow(m_focusToggle);

    m_focusPicker = new QComboBox(this);
    m_focusPicker->setObjectName(QStringLiteral("focusPicker"));
    for (const qint64 minutes : HabitDraft::focusMinuteOptions)
        m_focusPicker->addItem(TimeFormatting::durationLabel(static_cast<int>(minutes)), QVariant(minutes));
    connect(m_focusPicker, &QComboBox::activated, this, [this](int index) {
        m_draft.focusMinutes = m_focusPicker->itemData(index).toLongLong();
    });
    form->addRow(QStringLiteral("After this much completed focus in a day"), m_focusPicker);
    showFocusMinutes();

    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("habitError"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    QPalette errorPalette = m_error->palette();
    errorPalette.setColor(QPalette::WindowText, UiColor::red().resolve(palette()));
    m_error->setPalette(errorPalette);
    form->addRow(m_error);
    form->setRowVisible(m_error, false);

    static_cast<QVBoxLayout*>(layout())->addLayout(form);
}

void HabitEditor::showFocusMinutes()
{
    const bool on = m_draft.focusMinutes.has_value();
    if (on) {
        // A stored length that is not offered selects nothing and stays until one is chosen.
        m_focusPicker->setCurrentIndex(m_focusPicker->findData(QVariant(*m_draft.focusMinutes)));
    }
    m_form->setRowVisible(m_focusPicker, on);
}

void HabitEditor::updateStepperSuffix()
{
    m_targetStepper->setSuffix(m_targetStepper->value() == 1 ? QStringLiteral(" day") : QStringLiteral(" days"));
}

QString HabitEditor::errorText() const
{
    return m_error->text();
}

void HabitEditor::save()
{
    const std::optional<QString> message = m_model.save(m_draft, m_target.habit);
    m_error->setText(message.value_or(QString()));
    m_form->setRowVisible(m_error, message.has_value());
    if (!message)
        accept();
}

void HabitEditor::archive()
{
    if (m_target.habit)
        m_model.setArchived(*m_target.habit, true);
    accept();
}

} // namespace wren
