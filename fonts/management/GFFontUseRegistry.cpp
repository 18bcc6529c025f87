/*
 * Keeps one set of font implementations, keyed by address, and a counter for spotting stale
 * answers. The set adds no reference to what it holds.
 */
#include "fonts/management/GFFontUseRegistry.h"

#include "fonts/management/GFFont.h"

#include <unordered_set>

namespace {

std::unordered_set<const GFParsedStreamImp*>& Fonts() {
    static std::unordered_set<const GFParsedStreamImp*> fonts;
    return fonts;
}

uint32_t gGeneration = 0;

} // namespace

const GFParsedStreamImp* GFFontUseRegistry::Add(const GFFont& font) {
    const GFParsedStreamImp* imp = font.GetParsedStreamImp();
    if (imp)
        Fonts().insert(imp);
    // Moves even for an empty handle or a font already present, so a new number does not prove a
    // changed set.
    ++gGeneration;
    return imp;
}

void GFFontUseRegistry::Remove(const GFParsedStreamImp* key) {
    Fonts().erase(key);
    ++gGeneration;
}

bool GFFontUseRegistry::Contains(const GFParsedStreamImp* imp) {
    return imp && Fonts().count(imp) != 0;
}

uint32_t GFFontUseRegistry::Generation() {
    return gGeneration;
}
