#include "visitors/structure/GOVSelectPostScript3Objects.h"

#include "visitors/framework/GOVisitorRegistration.h"

GOVSelectPostScript3Objects::GOVSelectPostScript3Objects() {
    SetID(kVisitorID);
    SetFlags(0x1f000);
    SetSubID(0);
}

GOVSelectPostScript3Objects::GOVSelectPostScript3Objects(const GOVSelectPostScript3Objects& other) =
    default;

GOVSelectPostScript3Objects::~GOVSelectPostScript3Objects() = default;

bool GOVSelectPostScript3Objects::NeedsPostScript3(const GOColorSpaceResource*) {
    return false;
}

bool GOVSelectPostScript3Objects::GraphicsStateNeedsPostScript3(GOElement&, bool, bool) {
    return false;
}

bool GOVSelectPostScript3Objects::FontNeedsPostScript3(const GOFontResource*) {
    return false;
}

GOVisitorBase* GOVSelectPostScript3Objects::Clone() const {
    return new GOVSelectPostScript3Objects(*this);
}

int32_t GOVSelectPostScript3Objects::GetVersion() const {
    return 1;
}

void GOVSelectPostScript3Objects::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectPostScript3Objects::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectPostScript3Objects::SelectShading(GOShading*) {
    return true;
}

bool GOVSelectPostScript3Objects::SelectInlinePS(GOInlinePS*) {
    return true;
}

bool GOVSelectPostScript3Objects::SelectPSXObject(GOPSXObject*) {
    return true;
}

bool GOVSelectPostScript3Objects::SelectImage(GOImage*) {
    return false;
}

bool GOVSelectPostScript3Objects::SelectText(GOText*) {
    return false;
}

bool GOVSelectPostScript3Objects::SelectPath(GOPath*) {
    return false;
}

bool GOVSelectPostScript3Objects::SelectClipText(GOClipText*) {
    return false;
}

void CreateSelectPostScript3Objects(GOVisitorRegistration&) {
    Register(new GOVSelectPostScript3Objects);
}
