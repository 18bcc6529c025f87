/*
 * Tests colour, graphics state, masks and fonts of page objects for features that call for a
 * PostScript 3 device. The Select methods combine three static tests, one for colour spaces, one
 * for the graphics state and one for fonts, and stop at the first that says yes. No result is kept
 * between calls, so objects can be asked in any order. The tests can also be called without an
 * instance.
 */
#include "visitors/structure/GOVSelectPostScript3Objects.h"

#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "model/elements/GOType0FontResource.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectpostscript3 {

const uint32_t kWorkflowFlags = 0x1f000;
const int32_t kSubID = 0;
const int32_t kHalftoneType16 = 16;
// Real files nest a base or an alternate once or twice; a chain longer than this is a damaged
// file, and counting it as needing the device's newer features stops the walk.
const int32_t kMaxSpaceDepth = 16;

// Follows Indexed and Separation spaces down to the space that decides. Indexed over Separation
// over DeviceN is examined at depths 0, 1 and 2 and gives true; with a plain device space at the
// bottom it gives false. Null is tested before the depth, so a chain that simply ends gives false
// at any depth.
bool SpaceNeedsLevel3(GOColorSpaceResource* space, int32_t depth) {
    if (!space)
        return false;
    // Depths 0 to 16 are examined, so the eighteenth space in a chain, at depth 17, gives true
    // unread.
    if (depth > kMaxSpaceDepth)
        return true;
    switch (space->GetType()) {
    case GOColorSpaceResource::kDeviceN:
    case GOColorSpaceResource::kICCBased:
    case GOColorSpaceResource::kShadingPattern:
        return true;
    case GOColorSpaceResource::kIndexed: {
        GOColorSpaceResource* base = space->GetBaseSpace();
        // A space that names itself as its base gives false at once. A longer loop, such as two
        // spaces naming each other, passes this test and ends at the depth limit with true.
        return base != space && SpaceNeedsLevel3(base, depth + 1);
    }
    case GOColorSpaceResource::kSeparation: {
        const auto* special = dynamic_cast<const GOSpecialColorSpace*>(space);
        if (!special)
            return false;
        // The holder stays in scope until the recursive call returns, because only a raw pointer
        // is passed down.
        const GSharedObject<GOColorSpaceResource> alternate = special->GetAlternateSpace();
        return alternate.Get() != space && SpaceNeedsLevel3(alternate.Get(), depth + 1);
    }
    default:
        return false;
    }
}

// Validity is tested first, so GetType is not called on an invalid object. The helpers below rely
// on this before they build a typed wrapper such as GAName or GAStream.
bool IsOfKind(const GAObject& object, int32_t kind) {
    return object.IsValid() && object.GetType() == kind;
}

bool IsNameOf(const GAObject& object, const char* name) {
    return IsOfKind(object, GAObjectImp::kName) && GAName(object).GetValue() == GBuffer(name);
}

bool IsHalftoneType16(const GAObject& halftone) {
    // A type 16 halftone is a stream in PDF, so a halftone given as a dictionary or a name is
    // refused before its type is read.
    if (!IsOfKind(halftone, GAObjectImp::kStream))
        return false;
    const GAObject type = GAStream(halftone).GetDict().Get(GName("HalftoneType"));
    if (!IsOfKind(type, GAObjectImp::kNumber))
        return false;
    const GANumber number(type);
    // A number that is not an integer is refused before GetLong could cut it down to a matching
    // value.
    return number.IsInteger() && number.GetLong() == kHalftoneType16;
}

bool HasStreamOfSubtype(const GADict& dict, const char* key, const char* subtype) {
    const GAObject program = dict.Get(GName(key));
    if (!IsOfKind(program, GAObjectImp::kStream))
        return false;
    return IsNameOf(GAStream(program).GetDict().Get(GName("Subtype")), subtype);
}

} // namespace selectpostscript3
} // namespace

GOVSelectPostScript3Objects::GOVSelectPostScript3Objects() {
    SetID(kVisitorID);
    SetFlags(selectpostscript3::kWorkflowFlags);
    SetSubID(selectpostscript3::kSubID);
}

GOVSelectPostScript3Objects::GOVSelectPostScript3Objects(const GOVSelectPostScript3Objects& other) =
    default;

GOVSelectPostScript3Objects::~GOVSelectPostScript3Objects() = default;

bool GOVSelectPostScript3Objects::NeedsPostScript3(GOColorSpaceResource* space) {
    return selectpostscript3::SpaceNeedsLevel3(space, 0);
}

bool GOVSelectPostScript3Objects::GraphicsStateNeedsPostScript3(const GOElement& element,
                                                                bool fills, bool strokes) {
    if (selectpostscript3::IsHalftoneType16(element.GetHalftone()))
        return true;
    if (element.GetOverprintMode())
        return true;
    // Differing overprint settings count only if the object paints both ways. With fill overprint
    // on and stroke overprint off, a filled and stroked path gives true, while a path that is only
    // filled gives false.
    return fills && strokes && element.GetFillOverprint() != element.GetStrokeOverprint();
}

bool GOVSelectPostScript3Objects::FontNeedsPostScript3(GOFontResource* font) {
    // The cast gives null both for a null font and for a font of another type, so callers may pass
    // either.
    auto* composite = dynamic_cast<GOType0FontResource*>(font);
    if (!composite)
        return false;
    // An exception while the descendant or its descriptor is read leads to the final return, so
    // the font counts as not needing PostScript 3 and the walk goes on.
    try {
        using namespace selectpostscript3;
        const GADict descendant = composite->GetDescendantFont();
        const GAObject subtype = descendant.Get(GName("Subtype"));
        const GAObject descriptorObject = descendant.Get(GName("FontDescriptor"));
        if (!IsOfKind(descriptorObject, GAObjectImp::kDict))
            return false;
        const GADict descriptor(descriptorObject);
        // Here the program's own Subtype decides: a FontFile3 stream with a Subtype other than
        // CIDFontType0C gives false.
        if (IsNameOf(subtype, "CIDFontType0"))
            return HasStreamOfSubtype(descriptor, "FontFile3", "CIDFontType0C");
        // For this subtype the presence of FontFile2 is enough; its contents are not looked at.
        if (IsNameOf(subtype, "CIDFontType2"))
            return !descriptor.Get(GName("FontFile2")).IsNull();
    } catch (const GAException&) {
        // A font without a readable descendant is no CID font the device would have to load.
    }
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

bool GOVSelectPostScript3Objects::SelectImage(GOImage* image) {
    if (image->HasColorKeyMask() || image->HasSoftMask() || image->HasStencilMask())
        return true;
    if (NeedsPostScript3(image->GetColorSpace()))
        return true;
    // An image is treated as a fill without a stroke, so the comparison of the two overprint
    // settings cannot select it. Halftone and overprint mode still can.
    return GraphicsStateNeedsPostScript3(*image, true, false);
}

bool GOVSelectPostScript3Objects::SelectPath(GOPath* path) {
    const bool fills = path->IsFilled();
    const bool strokes = path->IsStroked();
    if (GraphicsStateNeedsPostScript3(*path, fills, strokes))
        return true;
    // A colour space counts only if its colour is painted: a DeviceN stroke colour does not select
    // a path that is only filled.
    if (fills && NeedsPostScript3(path->GetFillColor().GetColorSpace()))
        return true;
    return strokes && NeedsPostScript3(path->GetStrokeColor().GetColorSpace());
}

bool GOVSelectPostScript3Objects::SelectText(GOText* text) {
    const bool fills = text->IsTextFilled();
    const bool strokes = text->IsTextStroked();
    if (GraphicsStateNeedsPostScript3(*text, fills, strokes))
        return true;
    if (fills && NeedsPostScript3(text->GetFillColor().GetColorSpace()))
        return true;
    if (strokes && NeedsPostScript3(text->GetStrokeColor().GetColorSpace()))
        return true;
    // The font is tested whatever the fill and stroke flags say, so text that paints neither way
    // can still be selected through its font.
    return FontNeedsPostScript3(text->GetFontResource());
}

bool GOVSelectPostScript3Objects::SelectClipText(GOClipText* clipText) {
    return FontNeedsPostScript3(clipText->GetFontResource());
}

void CreateSelectPostScript3Objects(GOVisitorRegistration&) {
    Register(new GOVSelectPostScript3Objects);
}
