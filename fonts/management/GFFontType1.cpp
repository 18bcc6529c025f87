/*
 * Admits only Type 1 or empty streams to the handle and forwards the font queries to the
 * implementation that GetImp has checked. The section length query is static: it works on a
 * program stream alone and needs no handle.
 */
#include "fonts/management/GFFontType1.h"

#include "core/text/GBuffer.h"
#include "fonts/formats/GFFontType1Imp.h"
#include "fonts/formats/GFStripperPFA.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFKinds.h"

GFFontType1::GFFontType1(const GFParsedStream& other) : GFFont(other) {
    CheckOwnKind(GFKinds::FontType1(), GFException::kNotType1);
}

void GFFontType1::Assign(const GFParsedStream& other) {
    CheckKind(other, GFKinds::FontType1(), GFException::kNotType1);
    GFFont::Assign(other);
}

GFFontType1Imp* GFFontType1::GetImp() const {
    return static_cast<GFFontType1Imp*>(
        GetCheckedImp(GFKinds::FontType1(), GFException::kNotType1));
}

int32_t GFFontType1::GetSegmentLengths(GInStream& program, int32_t& length1, int32_t& length2,
                                       int32_t& length3) {
    // The lengths go into 64-bit locals first, and the caller's values are written only after the
    // read has succeeded.
    int64_t first = 0;
    int64_t second = 0;
    int64_t third = 0;
    if (!GetType1SectionLengths(program, first, second, third))
        return 0;
    length1 = static_cast<int32_t>(first);
    length2 = static_cast<int32_t>(second);
    length3 = static_cast<int32_t>(third);
    return 1;
}

bool GFFontType1::GetCIDSystemInfo(GBuffer& registry, GBuffer& ordering,
                                   int32_t& supplement) const {
    return GetImp()->GetCIDSystemInfo(registry, ordering, supplement);
}

bool GFFontType1::IsCIDKeyed() const {
    // Only whether the system info can be fetched matters here; the strings and the supplement are
    // thrown away. An empty handle raises in GetImp instead of giving false.
    GBuffer registry;
    GBuffer ordering;
    int32_t supplement = 0;
    return GetCIDSystemInfo(registry, ordering, supplement);
}

bool GFFontType1::IsMultipleMaster() const {
    return GetImp()->IsMultipleMaster();
}
