#include "fonts/management/GFFontMMType1.h"

#include "fonts/management/GFException.h"
#include "fonts/management/GFKinds.h"

GFFontMMType1::GFFontMMType1(const GFParsedStream& other) : GFParsedStream(other) {
    CheckOwnKind(GFKinds::FontMMType1(), GFException::kNotMMType1);
}

void GFFontMMType1::Assign(const GFParsedStream& other) {
    CheckKind(other, GFKinds::FontMMType1(), GFException::kNotMMType1);
    GFParsedStream::Assign(other);
}
