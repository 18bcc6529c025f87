#include "fonts/management/GFFontCFF.h"

#include "fonts/formats/GFFontCFFImp.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFKinds.h"

GFFontCFF::GFFontCFF(const GFParsedStream& other) : GFFont(other) {
    CheckOwnKind(GFKinds::FontCFF(), GFException::kNotCFF);
}

GFFontCFF::GFFontCFF(GInStream& stream) : GFFont(stream) {
    CheckOwnKind(GFKinds::FontCFF(), GFException::kNotCFF);
}

void GFFontCFF::Assign(const GFParsedStream& other) {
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
