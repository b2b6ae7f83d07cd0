#pragma once

#include <QLineEdit>
#include <QLocale>

#include <optional>

namespace wren {

/// The editor's "Weight (% of grade)" field: a decimal in the calendar locale's notation. Reading happens when
/// editing finishes and at save: an empty field is no weight; text that is no finite number ("abc", "nan",
/// "inf") is replaced by the last valid value. A field nobody edited gives back the exact value it was given.
class WeightField final : public QLineEdit
{
    Q_OBJECT

public:
    explicit WeightField(const QLocale& locale, QWidget* parent = nullptr);

    void setValue(const std::optional<double>& value);
    /// Reads the text, as `editingFinished` does, and answers the weight.
    std::optional<double> commit();
    std::optional<double> value() const { return m_value; }

    /// A finite number in `locale`'s notation; nothing for anything else.
    static std::optional<double> parse(const QString& text, const QLocale& locale);

private:
    QLocale m_locale;
    std::optional<double> m_value;
    bool m_edited = false;
};

} // namespace wren
