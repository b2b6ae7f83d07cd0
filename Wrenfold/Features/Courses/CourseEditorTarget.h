#pragma once

#include "WrenCore/ItemGroup.h"

#include <QString>

#include <optional>

namespace wren {

/// What the course editor edits: a stored course as it was when the sheet opened, or a new one when `group` is
/// absent.
struct CourseEditorTarget
{
    std::optional<ItemGroup> group;

    static CourseEditorTarget makeNew() { return {}; }
    static CourseEditorTarget existing(const ItemGroup& group) { return {group}; }

    bool isNew() const { return !group.has_value(); }
    /// "new", or the course's id as upper-case UUID text; the page keeps one editor per identity.
    QString identity() const;

    bool operator==(const CourseEditorTarget&) const = default;
};

} // namespace wren
