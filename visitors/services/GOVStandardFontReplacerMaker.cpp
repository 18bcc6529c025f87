/*
 * Builds replacers from a font resource or a parsed font program and hands them over as owning
 * pointers. A null resource or an empty program gives a null pointer instead of a replacer, so
 * callers must test the result. The maker keeps no state between calls.
 */
#include "visitors/services/GOVStandardFontReplacerMaker.h"

#include "fonts/management/GFFont.h"
#include "model/elements/GOFontResource.h"
#include "visitors/services/GOVSingleFontReplacer.h"
#include "visitors/services/GOVSmartFontReplacer.h"

GOVStandardFontReplacerMaker::~GOVStandardFontReplacerMaker() = default;

std::unique_ptr<GOVFontReplacer>
GOVStandardFontReplacerMaker::MakeSingle(const GSharedObject<GOFontResource>& resource,
                                         bool firstOption, bool secondOption) const {
    if (resource.IsNull())
        return nullptr;
    // The replacer is built from this local handle, so the caller's const one stays out of its
    // reach.
    GSharedObject<GOFontResource> holder = resource;
    return std::make_unique<GOVSingleFontReplacer>(holder, firstOption, secondOption);
}

std::unique_ptr<GOVFontReplacer>
GOVStandardFontReplacerMaker::MakeSmart(const GString& name, const GFParsedStream& program,
                                        bool embed, bool allowSimple, bool allowComposite) const {
    if (program.IsEmpty())
        return nullptr;
    // Only the program is tested here; the name and the flags go on unchecked.
    return std::make_unique<GOVSmartFontReplacer>(name, GFFont(program), embed, allowSimple,
                                                  allowComposite);
}

std::unique_ptr<GOVFontReplacer>
GOVStandardFontReplacerMaker::MakeSmart(const GSharedObject<GOFontResource>& resource,
                                        bool anyEncoding) const {
    if (resource.IsNull())
        return nullptr;
    return std::make_unique<GOVSmartFontReplacer>(resource, anyEncoding);
}
