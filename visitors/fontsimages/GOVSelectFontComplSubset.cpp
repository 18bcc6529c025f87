/*
 * Compares the subset state of a text's embedded font with the one demanded at construction and
 * picks the texts that differ. The demand is fixed by the constructor and carried along by Clone,
 * but it is neither written to nor read from a record.
 */
#include "visitors/fontsimages/GOVSelectFontComplSubset.h"

#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"

namespace {
namespace selectfontcomplsubset {

const uint32_t kSelectComplSubsetWorkflowFlags = 0x2000;
const int32_t kComplSubsetType3 = 2;

} // namespace selectfontcomplsubset
} // namespace

GOVSelectFontComplSubset::GOVSelectFontComplSubset(bool mustBeSubset)
    : mMustBeSubset(mustBeSubset ? 1 : 0) {
    SetFlags(selectfontcomplsubset::kSelectComplSubsetWorkflowFlags);
    SetSubID(0);
}

GOVSelectFontComplSubset::GOVSelectFontComplSubset(const GOVSelectFontComplSubset& other) = default;

GOVSelectFontComplSubset::~GOVSelectFontComplSubset() = default;

GOVisitorBase* GOVSelectFontComplSubset::Clone() const {
    return new GOVSelectFontComplSubset(*this);
}

void GOVSelectFontComplSubset::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectFontComplSubset::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectFontComplSubset::SelectTextBase(GOTextBase* textBase) {
    GOFontResource* font = textBase ? textBase->GetFontResource() : nullptr;
    if (!font)
        return true;
    if (font->GetFontType() == selectfontcomplsubset::kComplSubsetType3 || !font->IsEmbedded())
        return false;
    const bool subset = font->IsSubset() || font->IsPendingSubset();
    // Picks the violations: with must-be-subset on, a complete font gives true != false and is
    // picked, while a subset gives true != true and is not. A pending subset already counts as a
    // subset.
    return GetMustBeSubset() != subset;
}
