/*
 * Guards a multiple-master implementation with kind checks and passes instance and name requests
 * on to it.
 */
#include "fonts/management/GFFontMMType1.h"

#include "fonts/management/GFException.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFFontMMType1Imp.h"
#include "fonts/management/GFKinds.h"

GFFontMMType1::GFFontMMType1(const GFParsedStream& other) : GFParsedStream(other) {
    CheckOwnKind(GFKinds::FontMMType1(), GFException::kNotMMType1);
}

void GFFontMMType1::Assign(const GFParsedStream& other) {
    // Comes before the base's Assign so that a font of another kind cannot displace the one held.
    CheckKind(other, GFKinds::FontMMType1(), GFException::kNotMMType1);
    GFParsedStream::Assign(other);
}

GFFontMMType1Imp* GFFontMMType1::GetImp() const {
    // The downcast relies on the kind check inside; both requests below pass through here, so an
    // empty handle throws before anything is opened.
    return static_cast<GFFontMMType1Imp*>(
        GetCheckedImp(GFKinds::FontMMType1(), GFException::kNotMMType1));
}

GFFont& GFFontMMType1::GetInstance(GFFont& out, const GFDesignVector& design) const {
    out = GetImp()->GetInstance(design);
    return out;
}

void GFFontMMType1::GetPostScriptName(GBuffer& name) const {
    GetImp()->GetPostScriptName(name);
}
