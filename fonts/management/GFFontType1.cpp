#include "fonts/management/GFFontType1.h"

#include "fonts/management/GFException.h"
#include "fonts/management/GFKinds.h"

GFFontType1::GFFontType1(const GFParsedStream& other) : GFFont(other) {
    CheckOwnKind(GFKinds::FontType1(), GFException::kNotType1);
}

void GFFontType1::Assign(const GFParsedStream& other) {
    CheckKind(other, GFKinds::FontType1(), GFException::kNotType1);
    GFFont::Assign(other);
}
