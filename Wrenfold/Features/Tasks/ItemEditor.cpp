/*
 * Builds the sheet's widgets around a draft and carries input back into it through their signals.
 * The due date is held apart, in m_hasDue and m_dueDate, and save merges it into a copy of the
 * draft. The constructor creates the form and the buttons first, then lets kindChanged and
 * showDueRows decide which rows show. Library signals refill the course list while the sheet is
 * open. When the library answers a save with a message, the sheet stays open and the draft keeps
 * its input.
 */
#include "Features/Tasks/ItemEditor.h"

#include "Features/Shared/ButtonStyle.h"
#include "Features/Shared/ComboBoxValue.h"
#include "Features/Shared/FormSection.h"
#include "Features/Shared/ItemKindText.h"
#include "Features/Shared/MenuText.h"
#include "Features/Shared/RefusedSave.h"
#include "Features/Shared/SegmentedControl.h"
#include "Features/Shared/SheetFit.h"
#include "Features/Shared/SheetScroll.h"
#include "Features/Shared/SpinBoxAccessible.h"
#include "Features/Shared/SpokenNotice.h"
#include "Features/Shared/TextStyle.h"
#include "Features/Shared/TimeText.h"
#include "Features/Shared/UiColor.h"
#include "Features/Tasks/WeightField.h"
#include "Models/LibraryModel.h"
#include "WrenCore/DraftError.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace wren {

namespace {

ItemDraft initialItemDraft(const ItemEditor::Target& target, Item::Kind startKind, std::optional<QUuid> startCourse)
{
    if (target.item)
        return ItemDraft(*target.item);
    ItemDraft draft;
    draft.kind = startKind;
    draft.groupID = startCourse;
    return draft;
}

QString itemTitlePrompt(Item::Kind kind)
{
    switch (kind) {
    case Item::Kind::task:
        return QStringLiteral("Buy printer ink");
    case Item::Kind::assignment:
        return QStringLiteral("Research essay");
    case Item::Kind::exam:
        return QStringLiteral("Midterm");
    }
    return {};
}

// The position in Item::allKinds doubles as the segment index in the kind picker. A kind not in
// the list would give the list's size, one past the last segment.
int itemKindIndex(Item::Kind kind)
{
    return static_cast<int>(std::find(Item::allKinds.begin(), Item::allKinds.end(), kind) - Item::allKinds.begin());
}

} // namespace

QString ItemEditor::Target::id() const
{
    return item ? item->id.toString(QUuid::WithoutBraces).toUpper() : QStringLiteral("new");
}

// m_draft is built from the member m_target, not from the parameter, which has been moved from by
// then. This relies on m_target being declared before m_draft.
ItemEditor::ItemEditor(LibraryModel& library, Calendar calendar, Instant now, Target target, Item::Kind startKind,
                       std::optional<QUuid> startCourse, QWidget* parent)
    : QDialog(parent), m_library(library), m_calendar(std::move(calendar)), m_target(std::move(target)),
      m_draft(initialItemDraft(m_target, startKind, startCourse))
{
    setObjectName(QStringLiteral("itemEditor"));
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedWidth(sheetWidth);
    m_hasDue = m_draft.dueAt.has_value();
    // Without a stored due date the picker starts on the midnight that begins the day of now. That
    // value reaches the library only if the due toggle is ticked.
    m_dueDate = m_draft.dueAt.value_or(m_calendar.startOfDay(now));

    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    // The form scrolls on a screen too short for it (a laptop at 150 %, an exam's date rows shown); the buttons
    // below it stay in reach.
    buildForm(SheetScroll::addBody(*this, *column));

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 12, 0, 0);
    // Its own spacing: the column's 0 would be inherited and the buttons would touch.
    buttons->setSpacing(8);
    if (!m_target.isNew()) {
        // Created for stored items only, so deleteButton() returns null on a sheet for a new one.
        m_delete = new QPushButton(QStringLiteral("Delete"), this);
        m_delete->setObjectName(QStringLiteral("deleteItem"));
        // Push buttons in a dialog are auto-default unless told otherwise, and one with the focus
        // would take Return away from the confirm button.
        m_delete->setAutoDefault(false);
        ButtonStyle::makeDestructive(*m_delete);
        connect(m_delete, &QPushButton::clicked, this, &ItemEditor::deleteItem);
        buttons->addWidget(m_delete);
    }
    buttons->addStretch(1);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cancelItem"));
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_cancel);
    m_confirm = new QPushButton(m_target.isNew() ? QStringLiteral("Add") : QStringLiteral("Save"), this);
    m_confirm->setObjectName(QStringLiteral("confirmItem"));
    m_confirm->setDefault(true);
    connect(m_confirm, &QPushButton::clicked, this, &ItemEditor::save);
    buttons->addWidget(m_confirm);
    column->addLayout(buttons);

    // Both calls touch widgets made in buildForm, so they must come after it. They also come
    // before SheetFit is installed, so it meets the rows as they first show.
    kindChanged();
    showDueRows();
    // Rows show and hide with the kind and the due toggle; the sheet follows so no band is left or row clipped.
    SheetFit::install(*this);
    // The sheet starts at its first row, so Tab follows the form: Type, Title, Course and on.
    if (QWidget* kind = m_kind->button(m_kind->currentIndex()))
        kind->setFocus();
}

// Fields are filled from the draft before their change signals are connected, so showing a value
// does not count as an edit. Two are connected first: the course box listens to activated, which
// only a user's pick emits, and the day picker is guarded by m_showingDay.
void ItemEditor::buildForm(QVBoxLayout& column)
{

    m_mainSection = new FormSection(QString(), this);
    // The order of these labels must match Item::allKinds, since the index is used to look up the
    // kind and the other way round.
    m_kind = new SegmentedControl(QStringLiteral("Type"),
                                  {QStringLiteral("Task"), QStringLiteral("Assignment"), QStringLiteral("Exam")}, this);
    m_kind->setObjectName(QStringLiteral("itemKind"));
    m_kind->setCurrentIndex(itemKindIndex(m_draft.kind));
    connect(m_kind, &SegmentedControl::currentIndexChanged, this, [this](int index) {
        // Ignores an index that stands for no segment, such as -1, before it is used to read the
        // array.
        if (index < 0 || index >= int(Item::allKinds.size()))
            return;
        m_draft.kind = Item::allKinds[size_t(index)];
        kindChanged();
    });
    m_mainSection->addRow(QStringLiteral("Type"), m_kind);

    m_title = new QLineEdit(m_draft.title, this);
    m_title->setObjectName(QStringLiteral("itemTitle"));
    connect(m_title, &QLineEdit::textEdited, this, [this](const QString& text) { m_draft.title = text; });
    m_mainSection->addRow(QStringLiteral("Title"), m_title);

    m_course = new QComboBox(this);
    m_course->setObjectName(QStringLiteral("itemCourse"));
    ComboBoxValue::expose(*m_course);
    // A long course name must not widen the combo box until the "Course" label beside it is clipped.
    m_course->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_course->setMinimumContentsLength(16);
    connect(m_course, &QComboBox::activated, this, [this](int index) {
        const QVariant data = m_course->itemData(index);
        m_draft.groupID = data.isNull() ? std::nullopt : std::optional<QUuid>(data.toUuid());
        // Filling the list again drops an archived course once the item has moved off it, because
        // only the draft's own archived course is added to the active ones.
        rebuildCourses();
    });
    // Courses can change while the sheet is open; the list then follows, and the draft's choice is
    // selected again.
    for (auto signal : {&LibraryModel::activeGroupsChanged, &LibraryModel::archivedGroupsChanged})
        connect(&m_library, signal, this, &ItemEditor::rebuildCourses);
    rebuildCourses();
    m_mainSection->addRow(QStringLiteral("Course"), m_course);
    column.addWidget(m_mainSection);
    column.addSpacing(12);

    m_dueSection = new FormSection(QString(), this);
    m_dueToggle = new QCheckBox(this);
    m_dueToggle->setObjectName(QStringLiteral("itemHasDue"));
    m_dueToggle->setChecked(m_hasDue);
    connect(m_dueToggle, &QCheckBox::toggled, this, [this](bool on) {
        m_hasDue = on;
        showDueRows();
    });
    m_dueSection->addRow(m_dueToggle);

    installSpinBoxAccessibility();
    m_day = new QDateTimeEdit(this);
    m_day->setObjectName(QStringLiteral("itemDay"));
    // The edit holds wall-clock fields in UTC, which has no gaps or repeats; the calendar alone turns them into
    // an instant, so the machine's own zone never moves the date.
    m_day->setTimeSpec(Qt::UTC);
    m_day->setLocale(m_calendar.locale());
    m_day->setCalendarPopup(true);
    // showDueDate changes the format and value of this edit, which can emit this signal. Without
    // the flag, merely showing a date would overwrite m_dueDate with one rebuilt from the
    // displayed fields.
    connect(m_day, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& picked) {
        if (!m_showingDay)
            m_dueDate = m_calendar.instant(picked.date(), picked.time());
    });
    m_dueSection->addRow(QStringLiteral("Day"), m_day);

    m_timeToggle = new QCheckBox(QStringLiteral("Set a time"), this);
    m_timeToggle->setObjectName(QStringLiteral("itemHasTime"));
    m_timeToggle->setChecked(m_draft.dueHasTime);
    // Unticking leaves the time inside m_dueDate: with 14:30 set, ticking again without other
    // changes brings 14:30 back. Only save cuts it down to the day.
    connect(m_timeToggle, &QCheckBox::toggled, this, [this](bool on) {
        m_draft.dueHasTime = on;
        // A day without a time is its midnight; asking for a time then starts at nine, not at midnight.
        if (on && m_dueDate == m_calendar.startOfDay(m_dueDate))
            m_dueDate = m_calendar.instant(m_calendar.dateOf(m_dueDate), QTime(9, 0));
        showDueDate();
    });
    m_dueSection->addRow(m_timeToggle);
    showDueDate();
    column.addWidget(m_dueSection);
    column.addSpacing(12);

    m_detailSection = new FormSection(QString(), this);
    m_priority = new QCheckBox(QStringLiteral("High priority"), this);
    m_priority->setObjectName(QStringLiteral("itemPriority"));
    m_priority->setChecked(m_draft.priority == Item::Priority::high);
    connect(m_priority, &QCheckBox::toggled, this, [this](bool on) {
        m_draft.priority = on ? Item::Priority::high : Item::Priority::normal;
    });
    m_detailSection->addRow(m_priority);

    m_weight = new WeightField(m_calendar.locale(), this);
    m_weight->setValue(m_draft.weight);
    // Fires on Return or when the field loses the focus, so the draft lags behind while a number
    // is being typed; save makes up for that.
    connect(m_weight, &QLineEdit::editingFinished, this, [this] { m_draft.weight = m_weight->value(); });
    m_detailSection->addRow(QStringLiteral("Weight (% of grade)"), m_weight);

    m_place = new QLineEdit(m_draft.location, this);
    m_place->setObjectName(QStringLiteral("itemPlace"));
    m_place->setPlaceholderText(QStringLiteral("Optional"));
    connect(m_place, &QLineEdit::textEdited, this, [this](const QString& text) { m_draft.location = text; });
    m_detailSection->addRow(QStringLiteral("Room or place"), m_place);

    m_notes = new QPlainTextEdit(m_draft.notes, this);
    m_notes->setObjectName(QStringLiteral("itemNotes"));
    m_notes->setPlaceholderText(QStringLiteral("Optional"));
    m_notes->setTabChangesFocus(true);
    // Notes can gain or lose lines with each edit, so the field is fitted again after the draft is
    // updated.
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] {
        m_draft.notes = m_notes->toPlainText();
        fitNotes();
    });
    m_detailSection->addRow(QStringLiteral("Notes"), m_notes);
    fitNotes();
    column.addWidget(m_detailSection);
    // Comes after the rows of all three sections are added, as their labels are what gets lined
    // up.
    FormSection::alignLabelColumns({m_mainSection, m_dueSection, m_detailSection});

    m_error = FormSection::makeNote(QString(), TextStyle::body, AppliedTextColors::variant(UiColor::red()), this);
    m_error->setObjectName(QStringLiteral("itemError"));
    // The sheet takes its height for its own width; the note's preferred height as its minimum (measured at some
    // other width) would add a blank line to the sheet.
    m_error->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_error->setContentsMargins(4, 8, 4, 0);
    m_error->hide();
    column.addWidget(m_error);
    m_notice = new SpokenNotice(this);
}

void ItemEditor::kindChanged()
{
    // Named after what it edits, as the kind reads now: "New Exam", "Edit Task".
    setWindowTitle((m_target.isNew() ? QStringLiteral("New ") : QStringLiteral("Edit ")) +
                   ItemKindText::name(m_draft.kind));
    m_title->setPlaceholderText(itemTitlePrompt(m_draft.kind));
    m_dueToggle->setText(m_draft.kind == Item::Kind::exam ? QStringLiteral("Date") : QStringLiteral("Due date"));
    // Hiding a row clears nothing. A room typed for an exam stays in the draft when the kind
    // changes to Task, and shows again on the way back.
    m_detailSection->setRowVisible(m_weight, m_draft.kind != Item::Kind::task);
    m_detailSection->setRowVisible(m_place, m_draft.kind == Item::Kind::exam);
}

void ItemEditor::rebuildCourses()
{
    QList<ItemGroup> choices = m_library.activeGroups();
    // An item of an archived course still shows its course, after the active ones.
    if (const std::optional<ItemGroup> current = m_library.group(m_draft.groupID); current && current->archivedAt)
        choices.append(*current);
    m_course->clear();
    m_course->addItem(QStringLiteral("No course"), QVariant());
    for (const ItemGroup& course : choices)
        m_course->addItem(oneLineName(course.name), QVariant(course.id));
    // Index 0 is "No course", and findData gives -1 for an id not in the list. With two active
    // courses and an item in an archived one, the entries run 0 to 3 and index 3 is selected.
    const int current = m_draft.groupID ? m_course->findData(QVariant(*m_draft.groupID)) : 0;
    // A course that is gone selects nothing and stays in the draft; the store reports it at save.
    m_course->setCurrentIndex(current);
}

// Shows m_dueDate in the day picker, with the time part only when the draft has a time. Call it
// after either of the two changes.
void ItemEditor::showDueDate()
{
    const DateComponents parts = m_calendar.components(m_dueDate);
    const QLocale& locale = m_calendar.locale();
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (m_draft.dueHasTime)
        format += u' ' + TimeText::shortFormat(locale);
    // The flag covers the format change as well as the new value, since both can make the edit
    // report a change.
    m_showingDay = true;
    m_day->setDisplayFormat(format);
    m_day->setDateTime(QDateTime(QDate(parts.year, parts.month, parts.day),
                                 QTime(parts.hour, parts.minute, parts.second), Qt::UTC));
    m_showingDay = false;
}

void ItemEditor::showDueRows()
{
    // Only the rows go away; m_dueDate keeps its value, so ticking the toggle again shows the same
    // day.
    m_dueSection->setRowVisible(m_day, m_hasDue);
    m_dueSection->setRowVisible(m_timeToggle, m_hasDue);
}

void ItemEditor::fitNotes()
{
    // The plain text layout measures the document in lines.
    const double lines = m_notes->document()->documentLayout()->documentSize().height();
    // One line still gets the height of three, five lines get five, and twelve get eight, with the
    // rest reached by scrolling.
    const int shown = std::clamp(static_cast<int>(std::ceil(lines)), 3, 8);
    const QMargins margins = m_notes->contentsMargins();
    const int height = shown * m_notes->fontMetrics().lineSpacing() +
                       2 * static_cast<int>(m_notes->document()->documentMargin()) + margins.top() +
                       margins.bottom();
    // Skips needless layout work while typing within a line. The minimum is compared too, because
    // the current height may happen to match before it has been fixed.
    if (height != m_notes->height() || m_notes->minimumHeight() != height)
        m_notes->setFixedHeight(height);
}

// The picker is updated under m_showingDay, so the instant is kept exactly as given. The due
// toggle is not ticked by this; without it, save still stores no date.
void ItemEditor::setDueDate(Instant dueDate)
{
    m_dueDate = dueDate;
    showDueDate();
}

QString ItemEditor::errorText() const
{
    // isHidden asks about the label's own flag, so the message can be read even while the sheet
    // itself is not on screen.
    return m_error->isHidden() ? QString() : m_error->text();
}

void ItemEditor::save()
{
    // Takes in a weight whose editing has not finished yet, which the draft does not hold so far.
    m_draft.weight = m_weight->commit();
    // The due date is settled on a copy, so a refused save leaves m_draft as it was. With 3 May
    // 14:30 in m_dueDate, the copy gets no date when the due toggle is off, 14:30 when a time is
    // set, and otherwise the midnight of 3 May.
    ItemDraft copy = m_draft;
    if (!m_hasDue)
        copy.dueAt = std::nullopt;
    else if (copy.dueHasTime)
        copy.dueAt = m_dueDate;
    else
        copy.dueAt = m_calendar.startOfDay(m_dueDate);
    // No value means the save succeeded. The item as it was opened goes along with the draft, and
    // is empty for a new one.
    const std::optional<QString> message = m_library.save(copy, m_target.item);
    m_error->setText(message.value_or(QString()));
    m_error->setVisible(message.has_value());
    if (!message) {
        accept();
        return;
    }
    using Kind = DraftError::Kind;
    // The pairs tie a message to the field it is about, using the texts DraftError itself gives. A
    // refusal for another reason, such as a course that is gone, has no field here.
    RefusedSave::tell(*this, *message,
                      {{DraftError::messageFor(Kind::titleEmpty), m_title},
                       {DraftError::messageFor(Kind::titleTooLong), m_title},
                       {DraftError::messageFor(Kind::weightOutOfRange), m_weight}},
                      *m_notice);
}

void ItemEditor::deleteItem()
{
    // A new item has nothing stored to delete; the sheet then just closes. Either way it closes as
    // accepted, the same result as a successful save.
    if (m_target.item)
        m_library.deleteItem(*m_target.item);
    accept();
}

bool ItemEditor::rowShows(QWidget* field) const
{
    // Asks whether the field would show if the sheet did, so the answer holds before the sheet is
    // on screen.
    return field->isVisibleTo(this);
}

} // namespace wren
