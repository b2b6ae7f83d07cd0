#pragma once

#include "Features/Focus/FocusContext.h"

#include <memory>

namespace wren::bench {

/// The feature models a screen reads, wired as the app wires them over a temporary copy of the sample semester
/// (seed 1), with sound, notifications and the desktop's monitors null and the real clock. Made once per
/// process on first use, with the first deliveries of the database observations in.
class ScreenModels
{
public:
    static ScreenModels& shared();
    ~ScreenModels();

    const FocusContext& focusContext() const;

private:
    ScreenModels();

    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace wren::bench
