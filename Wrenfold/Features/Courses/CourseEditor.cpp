/*
 * Builds the course form and runs its save. Typing and swatch clicks write straight into m_draft,
 * so save() hands over the draft without reading the widgets. The library answers with an optional
 * message: none closes the dialog, one leaves it open with the draft intact for another try.
 * m_target keeps the course as it was on opening and goes along with the draft at each save.
 */
#include "Features/Courses/CourseEditor.h"

#include "Features/Courses/ColourSwatch.h"
#include "Features/Courses/ColourSwatchGrid.h"
#include "Features/Shared/AppliedTextColors.h"
#include "Features/Shared/FormSection.h"
#include "Features/Shared/RefusedSave.h"
#include "Features/Shared/SpokenNotice.h"
#include "Features/Shared/UiColor.h"
#include "Models/LibraryModel.h"
#include "WrenCore/DraftError.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace wren {

namespace {

// An existing course fills the draft; a new one starts with empty texts and a slot worked out from
// the active groups, so archived courses do not count.
GroupDraft initialCourseDraft(const CourseEditorTarget& target, const LibraryModel& library)
{
    if (target.group)
        return GroupDraft(*target.group);
    return GroupDraft(QString(), QString(), ItemGroup::nextColorSlot(library.activeGroups()));
}

} // namespace

// The initialisers depend on the members' declaration order: m_target takes over the parameter,
// then m_draft is made from m_target, then the text fields from m_draft. Code in here must read
// m_target, since target has been moved from.
CourseEditor::CourseEditor(LibraryModel& library, CourseEditorTarget target, QWidget* parent)
    : QDialog(parent), m_library(library), m_target(std::move(target)),
      m_draft(initialCourseDraft(m_target, library)), m_name(new QLineEdit(m_draft.name, this)),
      m_code(new QLineEdit(m_draft.code, this)), m_swatches(new ColourSwatchGrid(this)),
      m_errorLabel(new QLabel(this)), m_cancel(new QPushButton(QStringLiteral("Cancel"), this)),
      m_confirm(new QPushButton(m_target.isNew() ? QStringLiteral("Add Course") : QStringLiteral("Save"), this)),
      m_notice(new SpokenNotice(this))
{
    setObjectName(QStringLiteral("courseEditor"));
    setWindowTitle(m_target.isNew() ? QStringLiteral("New Course") : QStringLiteral("Edit Course"));
    setWindowModality(Qt::WindowModal);
    // The dialog deletes itself on closing, so a pointer kept elsewhere must be able to notice
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedWidth(sheetWidth);

    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    auto* form = new FormSection(QString(), this);

    m_name->setObjectName(QStringLiteral("courseNameField"));
    m_name->setPlaceholderText(QStringLiteral("Introduction to Psychology"));
    // textEdited fires for the user's edits only: a setText from code changes the field but not
    // the draft.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) { m_draft.name = text; });
    form->addRow(QStringLiteral("Name"), m_name);

    m_code->setObjectName(QStringLiteral("courseCodeField"));
    m_code->setPlaceholderText(QStringLiteral("PSY1001"));
    connect(m_code, &QLineEdit::textEdited, this, [this](const QString& text) { m_draft.code = text; });
    form->addRow(QStringLiteral("Code (optional)"), m_code);

    // A stored slot outside 0 to 15 ticks no swatch and stays in the draft until one is picked, so the save
    // reports it instead of recolouring the course unasked.
    m_swatches->setSlot(m_draft.colorSlot);
    connect(m_swatches, &ColourSwatchGrid::slotChosen, this, [this](qint64 slot) { m_draft.colorSlot = slot; });
    auto* swatchBox = new QWidget(this);
    // Equal stretches on both sides centre the grid, whose size is fixed.
    auto* centring = new QHBoxLayout(swatchBox);
    centring->setContentsMargins(0, 0, 0, 0);
    centring->addStretch(1);
    centring->addWidget(m_swatches);
    centring->addStretch(1);
    form->addRow(QStringLiteral("Colour"), swatchBox);

    m_errorLabel->setObjectName(QStringLiteral("courseError"));
    // Plain text shows markup characters in a message literally.
    m_errorLabel->setTextFormat(Qt::PlainText);
    m_errorLabel->setWordWrap(true);
    AppliedTextColors::shared().keep(*m_errorLabel, AppliedTextColors::variant(UiColor::red()));
    m_errorLabel->setVisible(false);
    form->addRow(m_errorLabel);
    column->addWidget(form);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 12, 0, 0);
    // Its own spacing: the column's 0 would be inherited and the buttons would touch.
    buttons->setSpacing(8);
    buttons->addStretch(1);
    m_cancel->setObjectName(QStringLiteral("cancelCourse"));
    // Without autoDefault, a focused Cancel does not take Return over from the default button.
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_cancel);
    m_confirm->setObjectName(QStringLiteral("confirmCourse"));
    m_confirm->setDefault(true);
    connect(m_confirm, &QPushButton::clicked, this, &CourseEditor::save);
    buttons->addWidget(m_confirm);
    column->addLayout(buttons);
    m_name->setFocus();
}

void CourseEditor::save()
{
    // An absent group means a new course. m_error is replaced at each try, so a success also
    // clears the earlier message.
    m_error = m_library.save(m_draft, m_target.group);
    m_errorLabel->setText(m_error.value_or(QString()));
    m_errorLabel->setVisible(m_error.has_value());
    if (!m_error) {
        accept();
        return;
    }
    // Each entry pairs a message with the widget it concerns, so the keyboard can go to the field
    // that was refused.
    std::vector<RefusedSave::Field> fields = RefusedSave::courseFields(m_name, m_code);
    // A stored colour outside the 16 ticks no swatch: the keyboard goes to the first.
    fields.push_back({DraftError::messageFor(DraftError::Kind::badColor), m_swatches->swatch(0)});
    RefusedSave::tell(*this, *m_error, fields, *m_notice);
}

} // namespace wren
