/*
 * Narrows the CFF handle further, to OpenType fonts with CFF outlines, and passes table and CID
 * requests to the checked implementation.
 */
#include "fonts/management/GFFontOTFCFF.h"

#include "fonts/formats/GFFontOTFCFFImp.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFKinds.h"

GFFontOTFCFF::GFFontOTFCFF(const GFParsedStream& other) : GFFontCFF(other) {
    // The base accepts a bare CFF program as well, so such a font is refused only here.
    CheckOwnKind(GFKinds::FontOTFCFF(), GFException::kNotOpenTypeCFF);
}

void GFFontOTFCFF::Assign(const GFParsedStream& other) {
    CheckKind(other, GFKinds::FontOTFCFF(), GFException::kNotOpenTypeCFF);
    GFFontCFF::Assign(other);
}

// Hides the base's GetImp, which is not virtual: a call through a GFFontCFF reference gets the
// wider check.
GFFontOTFCFFImp* GFFontOTFCFF::GetImp() const {
    return static_cast<GFFontOTFCFFImp*>(
        GetCheckedImp(GFKinds::FontOTFCFF(), GFException::kNotOpenTypeCFF));
}

GInStream* GFFontOTFCFF::NewCFFTableStream() const {
    return GetImp()->OpenCFFTable();
}

bool GFFontOTFCFF::CIDToGlyphIndex(int32_t cid, int32_t& glyph) const {
    return GetImp()->CIDToGlyphIndex(cid, glyph);
}

bool GFFontOTFCFF::GlyphIndexToCID(int32_t glyph, int32_t& cid) const {
    return GetImp()->GlyphIndexToCID(glyph, cid);
}
