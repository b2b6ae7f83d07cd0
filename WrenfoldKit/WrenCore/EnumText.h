#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace wren {

/// Enumerations with raw text forms provide `QString toString(E)` overloads next to their type and specialise
/// these templates in their own header:
///
///     template<> std::optional<Item::Kind> fromString<Item::Kind>(QStringView raw);
///
/// Matching is exact (case included); anything else gives std::nullopt.
template<class E>
std::optional<E> fromString(QStringView raw) = delete;

/// For enumerations with an integer stored form.
template<class E>
std::optional<E> fromRaw(int raw) = delete;

/// Helper for specialisations: finds `raw` among `cases` by their `toString`.
template<class E, class Cases>
std::optional<E> fromStringAmong(QStringView raw, const Cases& cases)
{
    for (E value : cases) {
        if (toString(value) == raw)
            return value;
    }
    return std::nullopt;
}

} // namespace wren
