/*
 * Narrows the general font handle to CFF programs by checking the kind on construction, on
 * assignment and on access to the implementation. The converting constructor alone also accepts
 * Type 1, by writing a CFF program and parsing that. Queries go through GetImp, so an empty handle
 * throws instead of answering.
 */
#include "fonts/management/GFFontCFF.h"

#include "core/streams/GInStream.h"
#include "fonts/formats/GFFontCFFImp.h"
#include "fonts/formats/GFFontType1Imp.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFKinds.h"

#include <memory>

GFFontCFF::GFFontCFF(const GFParsedStream& other) : GFFont(other) {
    CheckOwnKind(GFKinds::FontCFF(), GFException::kNotCFF);
}

GFFontCFF::GFFontCFF(GInStream& stream) : GFFont(stream) {
    CheckOwnKind(GFKinds::FontCFF(), GFException::kNotCFF);
}

GFFontCFF::GFFontCFF(const GFParsedStream& font, GFReport& report) {
    if (font.IsType1()) {
        GFFontImp* type1 = GFFont(font).GetImp();
        // Held by a unique_ptr so that the converted program is freed even when parsing it below
        // throws.
        std::unique_ptr<GInStream> program(GFFontType1Imp::ConvertToCFF(type1->GetFace(), &report));
        const GFFontCFF converted(*program);
        if (converted.IsEmpty())
            throw GFException(GFException::kNotConvertibleToCFF);
        SetImp(converted.GetParsedStreamImp());
    } else if (font.IsCFF()) {
        Assign(font);
    } else {
        throw GFException(GFException::kNotConvertibleToCFF);
    }
}

void GFFontCFF::Assign(const GFParsedStream& other) {
    // Checked before the base takes the other over, so a refused font leaves this handle as it
    // was.
    CheckKind(other, GFKinds::FontCFF(), GFException::kNotCFF);
    GFFont::Assign(other);
}

GFFontCFFImp* GFFontCFF::GetImp() const {
    return static_cast<GFFontCFFImp*>(GetCheckedImp(GFKinds::FontCFF(), GFException::kNotCFF));
}

bool GFFontCFF::GetCIDSystemInfo(GBuffer& registry, GBuffer& ordering, int32_t& supplement) const {
    return GetImp()->GetCIDSystemInfo(registry, ordering, supplement);
}

bool GFFontCFF::IsCIDKeyed() const {
    return GetImp()->IsCIDKeyed();
}
