#pragma once

// The geometry engines' path: subpaths in drawing order with one fill rule, and the
// accumulator through which producers collect one.

#include "graphics/geometry/YAGLSubpath.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace YAGL {

struct Compound {
    static constexpr int32_t kEvenOdd = 0;
    static constexpr int32_t kNonZero = 1;

    std::vector<SubpathPtr> subpaths;
    int32_t fillRule = kEvenOdd;
};

using CompoundPtr = std::shared_ptr<const Compound>;

// Creates its compound on first use; TakeCompound hands it out and starts afresh.
class CompoundAccumulator {
public:
    void AddSubpath(const SubpathPtr& subpath);
    void SetFillRule(int32_t rule);
    // A new empty compound (fill rule 0) when nothing was accumulated.
    CompoundPtr TakeCompound();

private:
    Compound& Ensure();

    std::shared_ptr<Compound> mCompound;
};

} // namespace YAGL
