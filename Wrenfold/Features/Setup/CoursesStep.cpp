/*
 * Takes a course name and an optional code, saves them through the library and lists the active
 * courses. Adding and listing are joined only by the library: add() does not touch the list, which
 * is redrawn by syncCourses when activeGroupsChanged arrives. Both fields' Return and the button
 * lead to the same add(), which either shows the refusal and keeps the typed text, or clears the
 * fields ready for the next course. Rows are kept by course id between refreshes, and their
 * accessible names double as the texts listedCourses returns.
 */
#include "Features/Setup/CoursesStep.h"

#include "Features/Setup/SetupStyle.h"
#include "Features/Setup/SetupText.h"
#include "Features/Setup/StepHeader.h"
#include "Features/Shared/CourseLabel.h"
#include "Features/Shared/RefusedSave.h"
#include "Features/Shared/SpokenNotice.h"
#include "Features/Shared/SubmitLineEdit.h"
#include "Features/Shared/UiColor.h"
#include "Models/LibraryModel.h"
#include "WrenCore/GroupDraft.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wren {

namespace {

/// One listed course: its dot and name, then its code in a secondary monospaced font. The row keeps the course's
/// texts in its accessible name for the list's readers and the tests.
class SetupCourseRow final : public QWidget
{
public:
    SetupCourseRow() : m_label(new CourseLabel), m_code(SetupStyle::label(QString(), TextStyle::body))
    {
        m_code->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        SetupStyle::makeSecondary(*m_code);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 2, 0, 2);
        layout->addWidget(m_label);
        layout->addWidget(m_code);
        layout->addStretch(1);
    }

    // Can be called again on a row already in use, so it sets the code's text and visibility both
    // ways: a course that loses its code has the label emptied and hidden.
    void setGroup(const ItemGroup& group)
    {
        m_label->setGroup(group);
        m_code->setText(group.code.value_or(QString()));
        m_code->setVisible(group.code.has_value());
        // A course named "Introduction to Psychology" with code "PSY1001" gives "Introduction to
        // Psychology PSY1001"; without a code it is the name alone, with no trailing space.
        setAccessibleName(group.code ? group.name + u' ' + *group.code : group.name);
    }

private:
    CourseLabel* m_label;
    QLabel* m_code;
};

} // namespace

CoursesStep::CoursesStep(LibraryModel& library, QWidget* parent)
    : QWidget(parent), m_library(library), m_name(new SubmitLineEdit), m_code(new SubmitLineEdit),
      m_add(new QPushButton(QStringLiteral("Add"))), m_error(SetupStyle::label(QString(), TextStyle::callout, true)),
      m_empty(SetupStyle::label(QStringLiteral("No courses yet."), TextStyle::body)), m_list(new QVBoxLayout),
      m_notice(new SpokenNotice(this))
{
    setObjectName(QStringLiteral("coursesStep"));
    m_name->setAccessibleName(QStringLiteral("Course name"));
    m_name->setPlaceholderText(QStringLiteral("Introduction to Psychology"));
    m_code->setAccessibleName(QStringLiteral("Code (optional)"));
    m_code->setPlaceholderText(QStringLiteral("PSY1001"));
    m_code->setFixedWidth(150);
    // Return on a focused "Add" adds, instead of moving on with what was typed.
    m_add->setAutoDefault(true);
    // The name field starts empty and sends no textChanged until it is edited, so the button's
    // first state has to be set by hand.
    m_add->setEnabled(false);
    SetupStyle::tint(*m_error, UiColor::red());
    m_error->hide();
    SetupStyle::makeSecondary(*m_empty);
    m_empty->setAlignment(Qt::AlignCenter);

    auto* input = new QHBoxLayout;
    input->addWidget(m_name, 1);
    input->addWidget(m_code);
    input->addWidget(m_add);

    QGridLayout* listArea = SetupStyle::scrollingList(*m_list, 4, *m_empty);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(new StepHeader(
        QStringLiteral("Your courses"),
        QStringLiteral("Add the courses you're taking this semester. Tasks, focus time and lectures are sorted by "
                       "course. A code (like PSY1001) helps Wrenfold spot them in your calendar and in what you "
                       "type.")));
    layout->addLayout(input);
    layout->addWidget(m_error);
    layout->addLayout(listArea, 1);

    connect(m_name, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_add->setEnabled(!SetupText::isBlank(text)); });
    connect(m_add, &QPushButton::clicked, this, &CoursesStep::add);
    // Return runs the add whatever the button says: an empty name is refused by the library with its message.
    connect(m_name, &SubmitLineEdit::submitted, this, &CoursesStep::add);
    connect(m_code, &SubmitLineEdit::submitted, this, &CoursesStep::add);
    connect(&m_library, &LibraryModel::activeGroupsChanged, this, &CoursesStep::syncCourses);
    syncCourses();
}

void CoursesStep::focusName()
{
    m_name->setFocus(Qt::OtherFocusReason);
}

QStringList CoursesStep::listedCourses() const
{
    QStringList texts;
    for (int i = 0; i < m_list->count(); ++i) {
        // The stretch at the end of the list has no widget and is passed over.
        if (QWidget* row = m_list->itemAt(i)->widget())
            texts.append(row->accessibleName());
    }
    return texts;
}

// The save's answer decides the rest: a text is the reason for a refusal, no value means the
// course was stored.
void CoursesStep::add()
{
    GroupDraft draft;
    draft.name = m_name->text();
    draft.code = m_code->text();
    const std::optional<QString> error = m_library.save(draft, std::nullopt);
    // Runs for both outcomes, so a successful add also takes away the message of an earlier
    // refusal.
    m_error->setText(error.value_or(QString()));
    m_error->setVisible(error.has_value());
    // The reader is told what became of the course; a refusal takes the keyboard to the field it names.
    if (error) {
        RefusedSave::tell(*this, *error, RefusedSave::courseFields(m_name, m_code), *m_notice);
        return;
    }
    // Clearing the name fires textChanged, which disables "Add" again. The draft still holds the
    // typed name, so the notice below can use it.
    m_name->clear();
    m_code->clear();
    focusName();
    // The name is trimmed for the spoken text: typing "  Biology " is told as “Biology”.
    m_notice->say(QStringLiteral("Added \u201C") + draft.name.trimmed() + QStringLiteral("\u201D"));
}

void CoursesStep::syncCourses()
{
    const QList<ItemGroup>& groups = m_library.activeGroups();
    QHash<QUuid, QWidget*> kept;
    for (const ItemGroup& group : groups) {
        // The cast is unchecked and relies on m_rows being filled in this method alone, with
        // nothing but SetupCourseRow objects. An unknown id yields null, and a new row is made.
        auto* row = static_cast<SetupCourseRow*>(m_rows.take(group.id));
        if (row == nullptr)
            row = new SetupCourseRow;
        row->setGroup(group);
        kept.insert(group.id, row);
    }
    // Rows still in m_rows were not claimed by a listed course, so they go; this must come before
    // m_rows is replaced, or the pointers to them would be lost.
    for (QWidget* gone : std::as_const(m_rows))
        delete gone;
    m_rows = kept;
    // Lay the rows out again in the library's order, the stretch last.
    while (m_list->count() > 0)
        delete m_list->takeAt(0);
    for (const ItemGroup& group : groups)
        m_list->addWidget(m_rows.value(group.id));
    // The stretch takes the spare height, keeping a short list at the top. It was removed with the
    // other items above, so it is added anew on every refresh.
    m_list->addStretch(1);
    m_empty->setVisible(groups.isEmpty());
}

} // namespace wren
