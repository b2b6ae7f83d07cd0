/*
 * Keeps an exact weight beside its rounded text. Typing only marks the field as edited; `commit`
 * then reads the text once, and falls back to the stored value when it is no number.
 */
#include "Features/Tasks/WeightField.h"

#include <cmath>

namespace wren {

namespace {

QString weightFieldText(const std::optional<double>& value, const QLocale& locale)
{
    if (!value)
        return {};
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    // 33.33333 shows as 33.333; grouping is off, so 1234.5 gets no thousands separator.
    return plain.toString(std::round(*value * 1000.0) / 1000.0, 'f', QLocale::FloatingPointShortest);
}

} // namespace

WeightField::WeightField(const QLocale& locale, QWidget* parent) : QLineEdit(parent), m_locale(locale)
{
    setObjectName(QStringLiteral("weightField"));
    setPlaceholderText(QStringLiteral("Optional"));
    // `setText` does not emit `textEdited`, so only the user's changes set the mark.
    connect(this, &QLineEdit::textEdited, this, [this] { m_edited = true; });
    connect(this, &QLineEdit::editingFinished, this, [this] { commit(); });
}

std::optional<double> WeightField::parse(const QString& text, const QLocale& locale)
{
    bool ok = false;
    const double number = locale.toDouble(text.trimmed(), &ok);
    // QLocale reads "nan" and "inf" as numbers; no weight is either.
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

void WeightField::setValue(const std::optional<double>& value)
{
    m_value = value;
    m_edited = false;
    setText(weightFieldText(value, m_locale));
}

std::optional<double> WeightField::commit()
{
    // Reading an untouched field would turn 33.33333 into the 33.333 it shows.
    if (!m_edited)
        return m_value;
    m_edited = false;
    if (text().trimmed().isEmpty()) {
        m_value = std::nullopt;
        return m_value;
    }
    if (const std::optional<double> parsed = parse(text(), m_locale))
        m_value = *parsed;
    else
        setText(weightFieldText(m_value, m_locale));
    return m_value;
}

} // namespace wren
