#pragma once

#include "Features/Shared/AppliedTextColors.h"
#include "Features/Shared/TextStyle.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QFormLayout;
class QVBoxLayout;
class QLabel;

namespace wren {

/// One group of a settings-style form: an optional header (headline) above a softly shaded, rounded box whose
/// rows are either labelled ("Shortcut" beside its picker) or span the box (notes, toggles, buttons). Settings
/// tabs and editor sheets stack these.
class FormSection final : public QWidget
{
    Q_OBJECT

public:
    explicit FormSection(const QString& header = {}, QWidget* parent = nullptr);

    /// A row with `label` leading and `field` trailing; the label is plain text.
    void addRow(const QString& label, QWidget* field);
    /// A row across the whole box. It stands in the box's column, not in a form layout: QFormLayout keeps the height
    /// it measured for a wrapping row across the box and squashes its lines when the row grows later.
    void addRow(QWidget* row);
    /// A wrapping note at the foot of the box, under every row. Not a form row: QFormLayout measures a wrapping
    /// row across the box at the fields' narrower width, so a sheet sized from it would keep a band of a line.
    void addFootnote(QWidget* note);
    /// Shows or hides the row holding `field`, its label with it. A hidden row leaves the layout, so no spacing is
    /// kept for it (QFormLayout's own hiding keeps the row's spacing, a band in the box).
    void setRowVisible(QWidget* field, bool visible);

    /// Gives the labels of every section the widest label's width, hidden rows' too, so the fields of one sheet
    /// start at one x and stay there as rows come and go.
    static void alignLabelColumns(const QList<FormSection*>& sections);
    /// The widest label, hidden rows' too.
    int labelColumnWidth() const;

    /// A wrapping plain-text note in `style`, in `color` worked out from its palette (the secondary text when absent),
    /// keeping its full height.
    static QLabel* makeNote(const QString& text, TextStyle style, std::optional<PaletteColor> color = std::nullopt,
                            QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Row
    {
        QLabel* label = nullptr; // none for a row across the box
        QWidget* field = nullptr;
        /// The form of a labelled row; none for a row across the box.
        QFormLayout* form = nullptr;
        bool shown = true;
    };

    /// The form the next labelled row goes into: the last one, unless a row across the box came after it.
    QFormLayout* labelledRows();

    QWidget* m_box;
    QVBoxLayout* m_boxColumn;
    /// The rows in order: labelled ones in forms, rows across the box between them; the footnotes follow.
    QVBoxLayout* m_rowsColumn;
    /// Every row in the order added, the hidden ones too, so a row shown again returns to its place.
    QList<Row> m_entries;
};

} // namespace wren
