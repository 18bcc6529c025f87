#include "fonts/management/GFFontUseRegistry.h"

#include "fonts/management/GFFont.h"

#include <unordered_set>

namespace {

std::unordered_set<const GFParsedStreamImp*>& Fonts() {
    static std::unordered_set<const GFParsedStreamImp*> fonts;
    return fonts;
}

} // namespace

const GFParsedStreamImp* GFFontUseRegistry::Add(const GFFont& font) {
    const GFParsedStreamImp* imp = font.GetParsedStreamImp();
    if (imp)
        Fonts().insert(imp);
    return imp;
}

void GFFontUseRegistry::Remove(const GFParsedStreamImp* key) {
    Fonts().erase(key);
}

bool GFFontUseRegistry::Contains(const GFParsedStreamImp* imp) {
    return imp && Fonts().count(imp) != 0;
}
