/*
 * Builds a form over a draft copy of a habit and hands that draft to the model when the user
 * confirms. Edits flow one way, from the fields into the draft; the fields are filled from the
 * draft while the form is built, and only the focus picker is filled again later. A refused save
 * leaves the dialog open with its message, while a successful one closes it. The model is held by
 * reference and must outlive the dialog.
 */
#include "Features/Habits/HabitEditor.h"

#include "Features/Habits/SymbolGrid.h"
#include "Features/Shared/ComboBoxValue.h"
#include "Features/Shared/FormSection.h"
#include "Features/Shared/RefusedSave.h"
#include "Features/Shared/SheetFit.h"
#include "Features/Shared/SheetScroll.h"
#include "Features/Shared/SpinBoxAccessible.h"
#include "Features/Shared/SpokenNotice.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/UiColor.h"
#include "Models/HabitsModel.h"
#include "WrenCore/Focus/TimeFormatting.h"
#include "WrenCore/Habits/HabitEditError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace wren {

namespace {

// Gives the draft its starting values: a copy of the stored habit, so edits leave the target
// untouched, or the defaults for a new one.
HabitDraft initialHabitDraft(const HabitEditorTarget& target)
{
    if (target.habit)
        return HabitDraft(*target.habit);
    return HabitDraft(QString(), QStringLiteral("circle"), 5, QString(), QString());
}

} // namespace

// The draft is built from m_target, not from the parameter, which has been moved from by then.
// This relies on m_target being declared before m_draft, since members are initialised in
// declaration order.
HabitEditor::HabitEditor(HabitsModel& model, HabitEditorTarget target, QWidget* parent)
    : QDialog(parent), m_model(model), m_target(std::move(target)), m_draft(initialHabitDraft(m_target))
{
    setObjectName(QStringLiteral("habitEditor"));
    setWindowTitle(m_target.isNew() ? QStringLiteral("New Habit") : QStringLiteral("Edit Habit"));
    setWindowModality(Qt::WindowModal);
    // The dialog deletes itself once closed, so a pointer kept by the opener dangles after accept
    // or reject unless it is a guarded one such as QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedWidth(sheetWidth);

    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    // The form scrolls on a screen too short for it (a laptop at 150 %); the buttons below it stay in reach.
    buildForm(SheetScroll::addBody(*this, *column));

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 12, 0, 0);
    // Its own spacing: the column's 0 would be inherited and the buttons would touch.
    buttons->setSpacing(8);
    // For a new habit the button is not made and m_archive stays null, so callers of
    // archiveButton() must check it.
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
    // Without this, a focused push button in a dialog becomes the default one, and Return would
    // cancel instead of confirming.
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_cancel);
    m_confirm = new QPushButton(m_target.isNew() ? QStringLiteral("Add Habit") : QStringLiteral("Save"), this);
    m_confirm->setObjectName(QStringLiteral("confirmHabit"));
    m_confirm->setDefault(true);
    connect(m_confirm, &QPushButton::clicked, this, &HabitEditor::save);
    buttons->addWidget(m_confirm);
    column->addLayout(buttons);
    SheetFit::install(*this);
}

// Creates the fields from the draft and connects them to it. It runs once, from the constructor,
// and save, errorText and the two update helpers rely on the widgets made here.
void HabitEditor::buildForm(QVBoxLayout& column)
{

    m_mainSection = new FormSection(QString(), this);
    m_name = new QLineEdit(m_draft.name, this);
    m_name->setObjectName(QStringLiteral("habitNameField"));
    m_name->setPlaceholderText(QStringLiteral("Reading"));
    // textEdited fires for typing but not for setText, so text set from code does not reach the
    // draft.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) { m_draft.name = text; });
    m_mainSection->addRow(QStringLiteral("Name"), m_name);

    m_symbols = new SymbolGrid(this);
    m_symbols->setSymbol(m_draft.symbol);
    connect(m_symbols, &SymbolGrid::symbolChosen, this, [this](const QString& symbol) { m_draft.symbol = symbol; });
    auto* symbolRow = new QWidget(this);
    auto* symbolLayout = new QHBoxLayout(symbolRow);
    symbolLayout->setContentsMargins(0, 0, 0, 0);
    symbolLayout->addStretch(1);
    symbolLayout->addWidget(m_symbols);
    symbolLayout->addStretch(1);
    m_mainSection->addRow(QStringLiteral("Symbol"), symbolRow);

    installSpinBoxAccessibility();
    m_targetStepper = new QSpinBox(this);
    m_targetStepper->setObjectName(QStringLiteral("weeklyTarget"));
    m_targetStepper->setRange(static_cast<int>(HabitDraft::minTarget), static_cast<int>(HabitDraft::maxTarget));
    m_targetStepper->setPrefix(QStringLiteral("Weekly target: "));
    // A stored target outside the range shows clamped, but the draft keeps it until the stepper is used, so the
    // save reports it rather than changing it silently.
    m_targetStepper->setValue(static_cast<int>(
        std::clamp(m_draft.weeklyTarget, HabitDraft::minTarget, HabitDraft::maxTarget)));
    // The number can be changed by stepping but not by typing. QSpinBox always has this line edit
    // as a child, so the lookup finds it.
    m_targetStepper->findChild<QLineEdit*>()->setReadOnly(true);
    updateStepperSuffix();
    // Connected after setValue on purpose: earlier, the clamped value would be written into the
    // draft. If the range were 1 to 7, a stored 9 would show as 7 and the draft would still hold
    // 9.
    connect(m_targetStepper, &QSpinBox::valueChanged, this, [this](int value) {
        m_draft.weeklyTarget = value;
        updateStepperSuffix();
    });
    // The stepper reads as its own label, so it keeps its width rather than spanning the box.
    auto* stepperRow = new QWidget(this);
    auto* stepperLayout = new QHBoxLayout(stepperRow);
    stepperLayout->setContentsMargins(0, 0, 0, 0);
    stepperLayout->addWidget(m_targetStepper);
    stepperLayout->addStretch(1);
    m_mainSection->addRow(stepperRow);

    m_minimum = new QLineEdit(m_draft.minimumText, this);
    m_minimum->setObjectName(QStringLiteral("minimumField"));
    m_minimum->setPlaceholderText(QStringLiteral("5 pages"));
    connect(m_minimum, &QLineEdit::textEdited, this, [this](const QString& text) { m_draft.minimumText = text; });
    m_mainSection->addRow(QStringLiteral("Minimum on a bad day"), m_minimum);
    column.addWidget(m_mainSection);
    column.addSpacing(12);

    auto* keywordSection = new FormSection(QString(), this);
    m_keyword = new QLineEdit(m_draft.calendarKeyword, this);
    m_keyword->setObjectName(QStringLiteral("keywordField"));
    m_keyword->setPlaceholderText(QStringLiteral("gym"));
    connect(m_keyword, &QLineEdit::textEdited, this, [this](const QString& text) { m_draft.calendarKeyword = text; });
    keywordSection->addRow(QStringLiteral("Calendar keyword (optional)"), m_keyword);
    QLabel* keywordNote = FormSection::makeNote(
        QStringLiteral("Calendar events with this word in their title ask “did it happen?” once they end."),
        TextStyle::caption, std::nullopt, this);
    // The sheet takes its height for its own width; a note's preferred height as its minimum (measured at some
    // other width) would add a blank line to the sheet.
    keywordNote->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    keywordSection->addFootnote(keywordNote);
    column.addWidget(keywordSection);
    column.addSpacing(12);

    m_focusSection = new FormSection(QString(), this);
    m_focusToggle = new QCheckBox(QStringLiteral("Tick automatically from focus"), this);
    m_focusToggle->setObjectName(QStringLiteral("focusToggle"));
    m_focusToggle->setChecked(m_draft.focusMinutes.has_value());
    // Connected after setChecked, because this handler sets the default length: a stored 50
    // minutes would otherwise become 25 as soon as the form opened. Switching off drops the
    // length, so 50, off and on again also gives 25.
    connect(m_focusToggle, &QCheckBox::toggled, this, [this](bool on) {
        m_draft.focusMinutes = on ? std::optional<qint64>(defaultFocusMinutes) : std::nullopt;
        showFocusMinutes();
    });
    m_focusSection->addRow(m_focusToggle);

    m_focusPicker = new QComboBox(this);
    m_focusPicker->setObjectName(QStringLiteral("focusPicker"));
    ComboBoxValue::expose(*m_focusPicker);
    // The label is for reading; the exact minutes travel as item data, which both the lookup in
    // showFocusMinutes and the handler below use.
    for (const qint64 minutes : HabitDraft::focusMinuteOptions)
        m_focusPicker->addItem(TimeFormatting::durationLabel(static_cast<int>(minutes)), QVariant(minutes));
    // activated fires for the user's choice and not for setCurrentIndex, so showing a stored
    // length does not write back to the draft.
    connect(m_focusPicker, &QComboBox::activated, this, [this](int index) {
        m_draft.focusMinutes = m_focusPicker->itemData(index).toLongLong();
    });
    m_focusSection->addRow(QStringLiteral("After this much completed focus in a day"), m_focusPicker);
    showFocusMinutes();
    column.addWidget(m_focusSection);
    // Called once the rows of the three sections exist, so that every label can count towards the
    // shared column.
    FormSection::alignLabelColumns({m_mainSection, keywordSection, m_focusSection});

    m_error = FormSection::makeNote(QString(), TextStyle::body, AppliedTextColors::variant(UiColor::red()), this);
    m_error->setObjectName(QStringLiteral("habitError"));
    // The same height rule as for the keyword note applies to the error text.
    m_error->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_error->setContentsMargins(4, 8, 4, 0);
    m_error->hide();
    column.addWidget(m_error);
    m_notice = new SpokenNotice(this);
}

// Brings the picker in line with the draft: it selects the draft's length and shows the row, or
// hides the row when there is no length.
void HabitEditor::showFocusMinutes()
{
    const bool on = m_draft.focusMinutes.has_value();
    if (on) {
        // A stored length that is not offered selects nothing and stays until one is chosen.
        m_focusPicker->setCurrentIndex(m_focusPicker->findData(QVariant(*m_draft.focusMinutes)));
    }
    m_focusSection->setRowVisible(m_focusPicker, on);
}

// Keeps the unit in step with the number: "Weekly target: 1 day", but "Weekly target: 5 days". The
// suffix is set first because the accessible name is taken from the full text, suffix included.
void HabitEditor::updateStepperSuffix()
{
    m_targetStepper->setSuffix(m_targetStepper->value() == 1 ? QStringLiteral(" day") : QStringLiteral(" days"));
    // Its label is its own text, which a reader otherwise hears only as a number.
    m_targetStepper->setAccessibleName(m_targetStepper->text());
}

QString HabitEditor::errorText() const
{
    // isHidden looks at the label's own flag. isVisible would also be false while the dialog
    // itself is not on screen, and a message would be lost.
    return m_error->isHidden() ? QString() : m_error->text();
}

void HabitEditor::save()
{
    // The model answers with a message when it refuses and with nothing on success. An absent
    // target habit is passed on as it is and marks the draft as a new habit.
    const std::optional<QString> message = m_model.save(m_draft, m_target.habit);
    m_error->setText(message.value_or(QString()));
    m_error->setVisible(message.has_value());
    if (!message) {
        accept();
        return;
    }
    using Kind = HabitEditError::Kind;
    // The model returns the text of a refusal and not its kind, so each kind's message is paired
    // here with the field it concerns. A new kind of refusal needs its own entry in the list
    // below.
    const auto named = [](Kind kind, QWidget* field) {
        return RefusedSave::Field{HabitEditError::messageFor(kind), field};
    };
    RefusedSave::tell(*this, *message,
                      {named(Kind::nameEmpty, m_name), named(Kind::nameTooLong, m_name),
                       named(Kind::duplicateName, m_name), named(Kind::targetOutOfRange, m_targetStepper),
                       named(Kind::minimumEmpty, m_minimum), named(Kind::minimumTooLong, m_minimum),
                       named(Kind::keywordTooLong, m_keyword), named(Kind::focusOutOfRange, m_focusPicker)},
                      *m_notice);
}

void HabitEditor::archive()
{
    // The button exists for stored habits alone, but this method is public, so a new habit is
    // possible here and is simply not archived.
    if (m_target.habit)
        m_model.setArchived(*m_target.habit, true);
    // The dialog closes without a save, which is how unsaved edits are dropped.
    accept();
}

} // namespace wren
