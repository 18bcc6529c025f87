/*
 * Finds objects whose DeviceN space names a colorant that nothing defines, and notes each such
 * name on the current page. SelectDocument has to run before the objects, because it stores the
 * output intent's colour kind that supplies process names when the space lists none. The object
 * overrides only extract colour spaces; HasUndefinedColorant builds the set of defined names and
 * compares the colorants with it. Selecting therefore has a side effect on the page on top of the
 * context stack.
 */
#include "visitors/output/GOVSelectDeviceNColorants.h"

#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOPage.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVDeviceNSpaces.h"
#include "visitors/services/GOPDFXOutputIntents.h"
#include "visitors/services/GOPDFXSupport.h"

#include <set>

namespace {
namespace selectdevicencolorants {

const uint32_t kGOVSelectDeviceNColorantsWorkflowFlags = 0x1000;
const int32_t kGOVSelectDeviceNColorantsSubID = 3;
const char* const kName = "Select undefined DeviceN colorants";
const char* const kDescription =
    "Select all objects which use a DeviceN color space (including NChannel) that contains spot "
    "colors not defined in its Colorants dictionary.";

using NameSet = std::set<GBuffer>;

// Each list ends in a null pointer, which stops the loop. A kind other than the three leaves the
// list null and adds no names, so process colorants then need a definition of their own.
void AddProcessNamesOfKind(int32_t kind, NameSet& names) {
    using namespace GOPDFXSupport;
    static const char* const kGray[] = {"Gray", nullptr};
    static const char* const kCMYK[] = {"Cyan", "Magenta", "Yellow", "Black", nullptr};
    static const char* const kRGB[] = {"Red", "Green", "Blue", nullptr};
    const char* const* list = kind == kIntentKindGray   ? kGray
                              : kind == kIntentKindCMYK ? kCMYK
                              : kind == kIntentKindRGB  ? kRGB
                                                        : nullptr;
    for (; list && *list; ++list)
        names.insert(GBuffer(*list));
}

} // namespace selectdevicencolorants
} // namespace

GOVSelectDeviceNColorants::GOVSelectDeviceNColorants()
    : mOutputIntentColorKind(GOPDFXSupport::kIntentKindCMYK) {
    SetID(kVisitorID);
    SetFlags(selectdevicencolorants::kGOVSelectDeviceNColorantsWorkflowFlags);
    SetSubID(selectdevicencolorants::kGOVSelectDeviceNColorantsSubID);
}

// A clone starts from CMYK again and judges by that until its own SelectDocument has run.
GOVSelectDeviceNColorants::GOVSelectDeviceNColorants(const GOVSelectDeviceNColorants& other)
    : GOVDefaultSelect(other), mOutputIntentColorKind(GOPDFXSupport::kIntentKindCMYK) {}

GOVSelectDeviceNColorants::~GOVSelectDeviceNColorants() = default;

GOVisitorBase* GOVSelectDeviceNColorants::Clone() const {
    return new GOVSelectDeviceNColorants(*this);
}

void GOVSelectDeviceNColorants::GetName(GString& out) const {
    out = GString(selectdevicencolorants::kName);
}

void GOVSelectDeviceNColorants::GetDescription(GString& out) const {
    out = GString(selectdevicencolorants::kDescription);
}

// Nothing is stored because there is nothing to configure: the one member is taken from the
// visited document.
void GOVSelectDeviceNColorants::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectDeviceNColorants::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectDeviceNColorants::HasUndefinedColorant(GOColorSpaceResource* space) const {
    using namespace selectdevicencolorants;
    GOColorSpaceResource* deviceN = FindDeviceNSpace(space);
    // The cast of a null pointer gives null, so the single test below covers both a space without
    // DeviceN and one of another class.
    auto* special = dynamic_cast<GOSpecialColorSpace*>(deviceN);
    if (!special)
        return false;
    GTable<GBuffer> colorants;
    NameSet defined;
    try {
        special->GetColorantNames(colorants);
        const GAObject definitions = special->GetDeviceNColorants();
        // Definitions that are not a dictionary leave the set empty; spot names then all count as
        // undefined, rather than the space being skipped.
        if (definitions.GetType() == GAObjectImp::kDict) {
            GADictIterator it{GADict(definitions)};
            for (GName key; it.NextKey(key);)
                defined.insert(key.Text());
        }
    } catch (const GException&) {
        // An unreadable names array or colorant definition counts as no colorant.
        return false;
    }
    GTable<GBuffer> components;
    // The space's own components replace the intent's names and are not added to them. With
    // components Red, Green and Blue, a colorant "Cyan" is undefined even under a CMYK intent,
    // unless the definitions have it as a key.
    if (special->GetProcessComponentNames(components)) {
        for (int32_t i = 0; i < components.GetCount(); ++i)
            defined.insert(components[i]);
    } else {
        AddProcessNamesOfKind(mOutputIntentColorKind, defined);
    }
    // In PDF the colorant "None" never produces output, so it needs no definition.
    defined.insert(GBuffer("None"));
    GOPage* page = GOContextStack::TopPage();
    bool undefined = false;
    // The loop runs to the end instead of stopping at the first hit, so that every undefined name
    // is recorded. Example under a CMYK intent without process components: colorants Cyan, Gold
    // and Varnish with a definition for Gold record only Varnish, and the result is true.
    for (int32_t i = 0; i < colorants.GetCount(); ++i) {
        if (defined.count(colorants[i]))
            continue;
        // Outside a page there is no colorant list to record on; the object is still selected.
        if (page)
            page->SetColorantList(colorants[i]);
        undefined = true;
    }
    return undefined;
}

bool GOVSelectDeviceNColorants::SelectShading(GOShading* shading) {
    return HasUndefinedColorant(shading->GetColorSpace());
}

bool GOVSelectDeviceNColorants::SelectImageInterface(GOImageInterface* image) {
    return HasUndefinedColorant(ImageColorSpaceOf(*image));
}

bool GOVSelectDeviceNColorants::SelectText(GOText* text) {
    // Both spaces are judged so that the colorants of both are recorded.
    const bool fill =
        text->IsTextFilled() && HasUndefinedColorant(text->GetFillColor().GetColorSpace());
    const bool stroke =
        text->IsTextStroked() && HasUndefinedColorant(text->GetStrokeColor().GetColorSpace());
    return fill || stroke;
}

bool GOVSelectDeviceNColorants::SelectPath(GOPath* path) {
    // Kept in two steps as for text: joining the calls with || would leave out the stroke's
    // colorants whenever the fill already matched.
    const bool fill =
        path->IsFilled() && HasUndefinedColorant(path->GetFillColor().GetColorSpace());
    const bool stroke =
        path->IsStroked() && HasUndefinedColorant(path->GetStrokeColor().GetColorSpace());
    return fill || stroke;
}

bool GOVSelectDeviceNColorants::SelectDocument(GODocument* document) {
    const int32_t kind = document ? GOPDFXSupport::DocumentOutputIntentColorKind(*document, 0)
                                  : GOPDFXSupport::kIntentKindNone;
    // Only the kind "none" is replaced by CMYK. An unknown kind is kept and contributes no process
    // names.
    mOutputIntentColorKind =
        kind == GOPDFXSupport::kIntentKindNone ? GOPDFXSupport::kIntentKindCMYK : kind;
    return false;
}

void CreateSelectDeviceNColorants(GOVisitorRegistration&) {
    Register(new GOVSelectDeviceNColorants());
}
