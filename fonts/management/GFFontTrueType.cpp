/*
 * Admits only TrueType or empty streams to the handle, then passes each query to the shared
 * implementation that GetImp fetches. GetImp tests the kind on every call, because the inherited
 * SetImp can store an implementation of another kind.
 */
#include "fonts/management/GFFontTrueType.h"

#include "fonts/formats/GFFontTrueTypeImp.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFKinds.h"

GFFontTrueType::GFFontTrueType(const GFParsedStream& other) : GFFont(other) {
    CheckOwnKind(GFKinds::FontTrueType(), GFException::kNotTrueType);
}

void GFFontTrueType::Assign(const GFParsedStream& other) {
    // Checked before the base's Assign, so a refused stream leaves the handle with what it held.
    CheckKind(other, GFKinds::FontTrueType(), GFException::kNotTrueType);
    GFFont::Assign(other);
}

GFFontTrueTypeImp* GFFontTrueType::GetImp() const {
    return static_cast<GFFontTrueTypeImp*>(
        GetCheckedImp(GFKinds::FontTrueType(), GFException::kNotTrueType));
}

int32_t GFFontTrueType::GetCMapSubtableCount() const {
    return GetImp()->GetCharMapCount();
}

bool GFFontTrueType::HasCharMap(int32_t platformId, int32_t encodingId) const {
    return GetImp()->HasCharMap(platformId, encodingId);
}

bool GFFontTrueType::HasVerticalGlyphs(int32_t mode) const {
    // Modes other than 1 fold to 0, so 2 and -1 ask the same question.
    return GetImp()->HasSubstitutions(mode == 1 ? 1 : 0);
}

int32_t GFFontTrueType::GetVerticalGlyph(int32_t glyph, int32_t mode) const {
    return GetImp()->SubstituteGlyph(glyph, mode == 1 ? 1 : 0);
}
