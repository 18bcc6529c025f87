/*
 * Picks a text when the name of its font equals one entry of a fixed table. SelectTextBase fetches
 * the font, asks it for its name bytes and compares them with the table, while the settings
 * methods do nothing and report success since the object holds no value of its own.
 */
#include "visitors/fontsimages/GOVSelectCityFonts.h"

#include "core/text/GBuffer.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"

namespace {
namespace selectcityfonts {

const uint32_t kSelectCityFontsWorkflowFlags = 0x2000;
const char* const kCityFontNames[] = {"Athens",   "Chicago", "Geneva",        "London",
                                      "New York", "NewYork", "San Francisco", "SanFrancisco",
                                      "Venice",   "Monaco"};

} // namespace selectcityfonts
} // namespace

GOVSelectCityFonts::GOVSelectCityFonts() {
    SetFlags(selectcityfonts::kSelectCityFontsWorkflowFlags);
    SetSubID(0);
}

GOVSelectCityFonts::GOVSelectCityFonts(const GOVSelectCityFonts& other) = default;

GOVSelectCityFonts::~GOVSelectCityFonts() = default;

GOVisitorBase* GOVSelectCityFonts::Clone() const {
    return new GOVSelectCityFonts(*this);
}

void GOVSelectCityFonts::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectCityFonts::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectCityFonts::SelectTextBase(GOTextBase* textBase) {
    GOFontResource* font = textBase ? textBase->GetFontResource() : nullptr;
    if (!font)
        return false;
    GBuffer name;
    font->GetFontNameBytes(name, true);
    // The whole name has to match, so "Geneva" is picked but "Geneva-Bold" is not. Spellings with
    // and without the space are separate entries for the same reason.
    for (const char* city : selectcityfonts::kCityFontNames)
        if (name == GBuffer(city))
            return true;
    return false;
}
