/*
 * Collects subpaths and a fill rule in one lazily made compound, which can change only until it is
 * handed out as a pointer to const.
 */
#include "graphics/geometry/YAGLCompound.h"

namespace YAGL {

Compound& CompoundAccumulator::Ensure() {
    if (!mCompound)
        mCompound = std::make_shared<Compound>();
    return *mCompound;
}

void CompoundAccumulator::AddSubpath(const SubpathPtr& subpath) {
    Ensure().subpaths.push_back(subpath);
}

void CompoundAccumulator::SetFillRule(int32_t rule) {
    Ensure().fillRule = rule;
}

CompoundPtr CompoundAccumulator::TakeCompound() {
    // Without this, taking from an unused accumulator would return null.
    Ensure();
    CompoundPtr result = std::move(mCompound);
    mCompound.reset();
    return result;
}

} // namespace YAGL
