/*
 * Builds a form group from nested columns: an optional title, then a box whose outer column holds
 * a column of rows with the footnotes after it. Neighbouring labelled rows share one form layout;
 * a row across the box ends that run, so the next labelled row opens another form. Rows are also
 * recorded in `m_entries`, which keeps them while they are out of a layout, and both label widths
 * and showing or hiding work from that list. The section itself paints the box's shade.
 */
#include "Features/Shared/FormSection.h"

#include "Features/Shared/AppliedTextColors.h"
#include "Features/Shared/UiColor.h"

#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace wren {

namespace {

// The box's shading: the text colour faintly over the window, so it reads in light and dark alike.
constexpr double kFormSectionShade = 0.045;
constexpr double kFormSectionRadius = 8.0;

} // namespace

FormSection::FormSection(const QString& header, QWidget* parent) : QWidget(parent), m_box(new QWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    if (!header.isEmpty()) {
        auto* title = new QLabel(header, this);
        title->setTextFormat(Qt::PlainText);
        TextStyle(TextStyle::headline).apply(*title);
        title->setContentsMargins(4, 0, 0, 0);
        layout->addWidget(title);
    }
    m_boxColumn = new QVBoxLayout(m_box);
    m_boxColumn->setContentsMargins(12, 10, 12, 10);
    m_boxColumn->setSpacing(10);
    // A column of its own, so that a row added after a footnote still lands above it.
    m_rowsColumn = new QVBoxLayout;
    m_rowsColumn->setContentsMargins(0, 0, 0, 0);
    m_rowsColumn->setSpacing(10);
    m_boxColumn->addLayout(m_rowsColumn);
    layout->addWidget(m_box);
}

QFormLayout* FormSection::labelledRows()
{
    // Only the last item counts. A widget's item has no layout, so the cast yields null and a new
    // form is made: labelled, wide, labelled gives two forms with the wide row between.
    const int count = m_rowsColumn->count();
    if (count > 0) {
        if (auto* form = qobject_cast<QFormLayout*>(m_rowsColumn->itemAt(count - 1)->layout()))
            return form;
    }
    auto* form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(10);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_rowsColumn->addLayout(form);
    return form;
}

int FormSection::labelColumnWidth() const
{
    int width = 0;
    for (const Row& entry : m_entries) {
        if (entry.label)
            width = std::max(width, entry.label->sizeHint().width());
    }
    return width;
}

void FormSection::alignLabelColumns(const QList<FormSection*>& sections)
{
    // The widest hint must be known before any label is widened, hence two passes. Sections whose
    // widest labels need 60 and 90 both end at 90.
    int width = 0;
    for (const FormSection* section : sections)
        width = std::max(width, section->labelColumnWidth());
    for (FormSection* section : sections) {
        for (const Row& entry : std::as_const(section->m_entries)) {
            if (entry.label)
                entry.label->setMinimumWidth(width);
        }
    }
}

void FormSection::addFootnote(QWidget* note)
{
    note->setParent(m_box);
    m_boxColumn->addWidget(note);
}

void FormSection::addRow(const QString& label, QWidget* field)
{
    auto* title = new QLabel(label, m_box);
    title->setTextFormat(Qt::PlainText);
    // The label names its field for a screen reader (the field's placeholder is no name).
    title->setBuddy(field);
    if (field->accessibleName().isEmpty())
        field->setAccessibleName(label);
    QFormLayout* form = labelledRows();
    form->addRow(title, field);
    m_entries.append(Row{title, field, form});
    // The forms of one section share the label column, as one form's rows would (a width given by
    // `alignLabelColumns` stays).
    int width = 0;
    // With 90 set by `alignLabelColumns`, a new label needing 70 leaves the column at 90; one
    // needing 110 widens the labels of this section only.
    for (const Row& entry : std::as_const(m_entries)) {
        if (entry.label)
            width = std::max({width, entry.label->sizeHint().width(), entry.label->minimumWidth()});
    }
    for (const Row& entry : std::as_const(m_entries)) {
        if (entry.label)
            entry.label->setMinimumWidth(width);
    }
}

void FormSection::addRow(QWidget* row)
{
    row->setParent(m_box);
    m_rowsColumn->addWidget(row);
    // `form` stays null here, which is how `setRowVisible` recognises a row across the box.
    m_entries.append(Row{nullptr, row});
}

void FormSection::setRowVisible(QWidget* field, bool visible)
{
    const auto formOf = [this](const QWidget* widget) -> QFormLayout* {
        for (const Row& entry : std::as_const(m_entries)) {
            if (entry.field == widget)
                return entry.form;
        }
        // A field that was never added matches no entry, so the call ends without changing
        // anything.
        return nullptr;
    };
    // Counts the shown rows of the same form added before the field, which is the row index to
    // insert at. With A shown, B hidden and C shown, showing B gives 1, between A and C.
    int place = 0;
    for (Row& entry : m_entries) {
        if (entry.field != field) {
            place += entry.shown && entry.form && entry.form == formOf(field) ? 1 : 0;
            continue;
        }
        // A repeated hide must stop here: the row has already been taken, so the form has no
        // position for it.
        if (entry.shown == visible)
            return;
        entry.shown = visible;
        // A row across the box leaves its column when hidden; a labelled one leaves its form.
        if (!entry.form) {
            entry.field->setVisible(visible);
            return;
        }
        if (visible) {
            entry.form->insertRow(place, entry.label, entry.field);
        } else {
            int row = -1;
            entry.form->getWidgetPosition(field, &row, nullptr);
            const QFormLayout::TakeRowResult taken = entry.form->takeRow(row);
            // The layout items go; the widgets stay children of the box.
            delete taken.labelItem;
            delete taken.fieldItem;
        }
        // Needed on hiding because the form no longer manages these widgets, and they would stay
        // on screen where they last stood.
        entry.label->setVisible(visible);
        entry.field->setVisible(visible);
        return;
    }
}

QLabel* FormSection::makeNote(const QString& text, TextStyle style, std::optional<PaletteColor> color, QWidget* parent)
{
    auto* note = new QLabel(text, parent);
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    style.apply(*note);
    AppliedTextColors::shared().keep(*note, color ? std::move(*color) : PaletteColor(UiColor::secondary));
    return note;
}

void FormSection::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Read at every paint, so the shade follows a palette change.
    QColor shade = palette().color(QPalette::WindowText);
    shade.setAlphaF(float(kFormSectionShade));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    // The box is a direct child, so its geometry is already in this widget's coordinates.
    painter.drawRoundedRect(QRectF(m_box->geometry()), kFormSectionRadius, kFormSectionRadius);
}

} // namespace wren
