#pragma once

#include "Features/Shared/TextStyle.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

class QFormLayout;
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
    /// A row across the whole box.
    void addRow(QWidget* row);
    /// Shows or hides the row holding `field`, its label with it.
    void setRowVisible(QWidget* field, bool visible);

    /// A wrapping plain-text note in `style`, in `color` (the palette's secondary text when absent), keeping
    /// its full height.
    static QLabel* makeNote(const QString& text, TextStyle style, std::optional<QColor> color = std::nullopt,
                            QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_box;
    QFormLayout* m_rows;
};

} // namespace wren
