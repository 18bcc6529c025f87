/*
 * Turns DeviceCMYK and DeviceGray colours of paths, text, images and shadings into DeviceN or
 * Separation spaces that name the process colorants. Each Change method picks a route from the
 * type of the colour space, looking through Indexed spaces, and from the option; most routes bring
 * the colour to DeviceCMYK first and then exchange the space. The target spaces are built on
 * demand for the current document and kept in a cache that clones share, until another document
 * comes up or the run finishes. Paints and images are changed in place, whereas a shading resource
 * is replaced through the processing strategy.
 */
#include "visitors/editing/GOVChangeProcessToSpot.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/objectcolour/GOImageColorConversion.h"
#include "graphics/objectcolour/GOPaintColorConversion.h"
#include "graphics/objectcolour/GOShadingConversionEntries.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GOContent.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorantCollection.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShadingResource.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOIndexedSpace.h"
#include "model/resources/GOTilingBaseSpace.h"
#include "pdf/objects/GAObject.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GOVColorantRemoval.h"

namespace {

const int32_t kProcessToSpotName = 410688;
const int32_t kProcessToSpotMessage = 4310730;
const uint32_t kProcessToSpotFlags = 4096;
const int32_t kProcessToSpotSoftMaskKind = 10;
const int32_t kProcessToSpotChanged = 3;
const char* const kProcessToSpotKey = "Option";
// The index of a name is its bit in the masks of ProcessSpace, so Black is 1 << 3, or 8.
const char* const kProcessColorants[4] = {"Cyan", "Magenta", "Yellow", "Black"};

// The space of the colour, an Indexed space's base for an Indexed one.
GOColorSpaceResource* ProcessToSpotBase(GOColorSpaceResource* space) {
    // The depth limit ends the walk for a chain of Indexed spaces that is too long or refers back
    // to itself. An Indexed space over DeviceCMYK takes one step and yields DeviceCMYK.
    for (int32_t depth = 0; space != nullptr && space->GetType() == GOColorSpaceResource::kIndexed;
         ++depth) {
        if (depth >= GOTilingBaseSpace::kMaxBaseDepth)
            return nullptr;
        space = space->GetBaseSpace();
    }
    return space;
}

// Gives 0 when there is no space or the walk to the base was given up.
int32_t ProcessToSpotType(GOColorSpaceResource* space) {
    GOColorSpaceResource* base = ProcessToSpotBase(space);
    return base != nullptr ? base->GetType() : 0;
}

// Marks the innermost content on the context stack, the one that holds the element being changed;
// without one this does nothing.
void ProcessToSpotContentChanged() {
    if (GOContent* content = GOContextStack::TopContent())
        content->SetChanged();
}

GOColorSpaceResource* ProcessToSpotCMYK() {
    return GOObjectFactory::Instance()->GetDeviceCMYKSpace();
}

bool ProcessToSpotOverprint(const GOElement& element, bool fill) {
    return fill ? element.GetFillOverprint() : element.GetStrokeOverprint();
}

template <typename Element>
const GOColorSpec& ProcessToSpotPaint(Element& element, bool fill) {
    return fill ? element.GetFillColor() : element.GetStrokeColor();
}

// This overload and the next let ChangePaints treat paths and text with the same code.
bool ProcessToSpotPaints(const GOPath& path, bool fill) {
    return fill ? path.IsFilled() : path.IsStroked();
}

bool ProcessToSpotPaints(const GOText& text, bool fill) {
    return fill ? text.IsTextFilled() : text.IsTextStroked();
}

} // namespace

GOVChangeProcessToSpot::GOVChangeProcessToSpot(int32_t option)
    : mOption(option), mSpaces(std::make_shared<Spaces>()) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    // Has to follow the line that adds all contents, which would otherwise bring this kind back
    // in.
    mStrategy.RemoveKinds(GOObjectKindSet(kProcessToSpotSoftMaskKind));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(kProcessToSpotFlags);
}

// The copy shares the cache instead of making its own, so clones working on one document use the
// same space objects and do not create duplicates.
GOVChangeProcessToSpot::GOVChangeProcessToSpot(const GOVChangeProcessToSpot& other)
    : GOVDefaultChange(other), mOption(other.mOption), mSpaces(other.mSpaces) {}

GOVChangeProcessToSpot::~GOVChangeProcessToSpot() = default;

GOVisitorBase* GOVChangeProcessToSpot::Clone() const {
    return new GOVChangeProcessToSpot(*this);
}

void GOVChangeProcessToSpot::GetName(GString& out) const {
    LookupLocalizedString(kProcessToSpotName, out);
}

void GOVChangeProcessToSpot::GetDescription(GString& out) const {
    GetName(out);
}

bool GOVChangeProcessToSpot::Validate(GString&) const {
    return true;
}

void GOVChangeProcessToSpot::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kOptionTag, mOption);
}

bool GOVChangeProcessToSpot::ReadSettings(const GOTaggedRecord& record) {
    // Reset first, so that a record without the tag gives the default and not the option held
    // before.
    mOption = kDropUnused;
    record.ReadLong(kOptionTag, mOption);
    PublishValues();
    return true;
}

void GOVChangeProcessToSpot::PublishDefaults() {
    DeclareSetting(GBuffer(kProcessToSpotKey),
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mOption)));
}

void GOVChangeProcessToSpot::PublishValues() {
    SetSetting(GBuffer(kProcessToSpotKey),
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mOption)));
}

// A missing value, or one of another type, falls back to kDropUnused instead of keeping the
// current option.
void GOVChangeProcessToSpot::LoadSettings() {
    const int32_t* option = GetValueAs<int32_t>(GetSetting(GBuffer(kProcessToSpotKey)).Get());
    mOption = option != nullptr ? *option : kDropUnused;
}

void GOVChangeProcessToSpot::ConfigurationCreated() {
    SetMessage(kProcessToSpotMessage);
}

// Assigns through the shared pointer, which empties the cache for all clones at once and lets go
// of the document it holds.
void GOVChangeProcessToSpot::FinishRun() {
    *mSpaces = Spaces();
    GOVDefaultChange::FinishRun();
}

// Must succeed before mSpaces is used. The cached spaces are made for one document, so a different
// document implementation empties the cache before the new document is stored. False means that
// there is no current document.
bool GOVChangeProcessToSpot::PrepareSpaces() {
    GODocument* document = GOContextStack::CurrentDocument();
    if (document == nullptr)
        return false;
    if (mSpaces->mDoc.GetImp() != document->GetPDFDoc().GetImp()) {
        *mSpaces = Spaces();
        mSpaces->mDoc = document->GetPDFDoc();
    }
    return true;
}

// Built at the first request with the CMYK equivalent 0, 0, 0, 1 and then reused. Callers test for
// null, which is the result without a current document.
GOColorSpaceResource* GOVChangeProcessToSpot::BlackSeparation() {
    if (!PrepareSpaces())
        return nullptr;
    if (mSpaces->mBlack.IsNull())
        mSpaces->mBlack = Space(
            GOObjectFactory::CreateSeparationSpace(mSpaces->mDoc, GBuffer("Black"), 0, 0, 0, 1.0));
    return mSpaces->mBlack.Get();
}

// Gives the DeviceN space of the process colorants without the unused ones, cached by the set that
// is left out. If Magenta and Yellow are unused, the mask is 2 | 4 = 6 and the space is kept in
// mProcess[6]; an empty table gives mask 0 and the full space. Names other than the four process
// colorants have no effect.
GOColorSpaceResource* GOVChangeProcessToSpot::ProcessSpace(const GTable<GBuffer>& unused) {
    if (!PrepareSpaces())
        return nullptr;
    int32_t mask = 0;
    GTable<GBuffer> dropped;
    for (int32_t i = 0; i < 4; ++i) {
        const GBuffer name(kProcessColorants[i]);
        if (unused.IndexOf(name) >= 0) {
            mask |= 1 << i;
            dropped.Append(name);
        }
    }
    // A reference into the cache, so the assignment below also stores the result. For mask 0 it is
    // mProcess[0] itself, which is why creating the full space is all that case needs.
    Space& space = mSpaces->mProcess[mask];
    if (!space.IsNull())
        return space.Get();
    // The full space is needed for every mask, because the reduced ones are cloned from it.
    if (mSpaces->mProcess[0].IsNull())
        mSpaces->mProcess[0] = Space(GOObjectFactory::CreateProcessDeviceNSpace(mSpaces->mDoc));
    if (mask != 0 && !mSpaces->mProcess[0].IsNull()) {
        GODocument* document = GOContextStack::CurrentDocument();
        space = CloneColorSpaceWithoutColorants(*mSpaces->mProcess[0], dropped, *document);
    }
    return space.Get();
}

template <typename Element>
bool GOVChangeProcessToSpot::ToProcessDeviceN(Element& element, bool fill, bool drop) {
    GCColorSettingsScope unmanaged;
    // A DeviceCMYK colour stays as it is; a gray or Indexed one takes its CMYK equivalent.
    if (ProcessToSpotPaint(element, fill).GetColorSpace() != ProcessToSpotCMYK())
        ConvertPaintColor(element, *ProcessToSpotCMYK(), fill);
    // Read again here, since the conversion above may have given the element a new colour.
    const GOColorSpec& colour = ProcessToSpotPaint(element, fill);
    if (colour.GetColorSpace() == nullptr ||
        colour.GetColorSpace()->GetType() != GOColorSpaceResource::kDeviceCMYK ||
        colour.GetValue() == nullptr)
        return false;
    GTable<double> components;
    colour.GetValue()->GetComponents(components);
    GTable<GBuffer> unused;
    // The unused names are collected while the colour is still DeviceCMYK, before the new space is
    // set.
    if (drop)
        CollectUnusedColorantNames(colour, unused);
    GOColorSpaceResource* space = ProcessSpace(unused);
    if (space == nullptr || components.GetCount() != 4)
        return false;
    // The four components are carried over unchanged: 0, 0.5, 0, 1 in DeviceCMYK becomes a DeviceN
    // value with the same numbers. Only the space around them is new.
    const GOColorSpec process(space, std::make_unique<GOColorNValue>(components));
    if (fill)
        element.SetFillColor(process);
    else
        element.SetStrokeColor(process);
    return true;
}

template <typename Element>
bool GOVChangeProcessToSpot::ChangePaint(Element& element, bool fill) {
    // The type is that of the base, so an Indexed colour over DeviceCMYK or DeviceGray takes the
    // same route as a direct one.
    switch (ProcessToSpotType(ProcessToSpotPaint(element, fill).GetColorSpace())) {
    case GOColorSpaceResource::kDeviceCMYK: {
        // With a nonzero overprint mode, a DeviceCMYK component of 0 leaves the ink beneath it
        // alone, but a DeviceN space paints each colorant it names, even at 0. An overprinting
        // paint therefore loses its unused colorants under the other options too, or it would
        // knock out what lies below.
        const bool drop = mOption == kDropUnused ||
                          (ProcessToSpotOverprint(element, fill) && element.GetOverprintMode());
        ToProcessDeviceN(element, fill, drop);
        return true;
    }
    case GOColorSpaceResource::kDeviceGray:
        // Gray becomes a tint of the Black separation under kDropUnused. Under other options it
        // goes through DeviceCMYK to the full DeviceN space, with no colorant dropped.
        if (mOption != kDropUnused) {
            ToProcessDeviceN(element, fill, false);
        } else if (GOColorSpaceResource* black = BlackSeparation()) {
            GCColorSettingsScope unmanaged;
            ConvertPaintColor(element, *black, fill);
        }
        return true;
    default:
        return false;
    }
}

template <typename Element>
int32_t GOVChangeProcessToSpot::ChangePaints(Element& element) {
    bool changed = false;
    // The fill of a filled element, then the stroke of a stroked one.
    if (ProcessToSpotPaints(element, true))
        changed |= ChangePaint(element, true);
    if (ProcessToSpotPaints(element, false))
        changed |= ChangePaint(element, false);
    // Fill and stroke are both handled before this point, so an element with two changed paints
    // adds one instance. A path or text that is neither filled nor stroked returns 0.
    if (!changed)
        return 0;
    ProcessToSpotContentChanged();
    AddOwnInstance();
    return kProcessToSpotChanged;
}

int32_t GOVChangeProcessToSpot::ChangePath(GOPath* path) {
    return path != nullptr ? ChangePaints(*path) : 0;
}

int32_t GOVChangeProcessToSpot::ChangeText(GOText* text) {
    return text != nullptr ? ChangePaints(*text) : 0;
}

bool GOVChangeProcessToSpot::ImageToProcessDeviceN(GOImageInterface& image, bool drop) {
    GCColorSettingsScope unmanaged;
    // The base type is tested, so an Indexed image over DeviceCMYK is not converted again; a gray
    // one is.
    if (ProcessToSpotType(image.GetColorSpace()) != GOColorSpaceResource::kDeviceCMYK)
        ConvertColorSpaceResource(image, *ProcessToSpotCMYK());
    // Fetched after the conversion, which may have replaced the image's space.
    GOColorSpaceResource* space = image.GetColorSpace();
    if (ProcessToSpotType(space) != GOColorSpaceResource::kDeviceCMYK)
        return false;
    GTable<GBuffer> unused;
    if (drop)
        CollectUnusedColorantNames(image, unused);
    GOColorSpaceResource* process = ProcessSpace(unused);
    if (process == nullptr)
        return false;
    // A stencil mask has no colours in its samples; its single colour is rewritten with the same
    // components in the new space.
    if (image.IsImageMask()) {
        const GOColorSpec& colour = image.GetStencilColor();
        if (colour.GetValue() == nullptr)
            return false;
        GTable<double> components;
        colour.GetValue()->GetComponents(components);
        image.SetStencilColor(GOColorSpec(process, std::make_unique<GOColorNValue>(components)));
        return true;
    }
    // For a direct DeviceCMYK image it is enough to exchange the space, and the samples are not
    // touched here.
    if (space->GetType() != GOColorSpaceResource::kIndexed) {
        image.SetColorSpace(process);
        return true;
    }
    // The palette stays, over the new base.
    GOCloneStrategyDeepRes strategy(mSpaces->mDoc, true);
    // The Indexed space is copied because other images may share it, and changing its base in
    // place would alter them as well. The document used for the copy was set by PrepareSpaces,
    // within the ProcessSpace call above.
    const GSharedObject<GOResource> copy(strategy.CloneResource(space));
    auto* indexed = dynamic_cast<GOIndexedSpace*>(copy.Get());
    if (indexed == nullptr)
        return false;
    indexed->SetBaseSpace(process);
    image.SetColorSpace(indexed);
    return true;
}

int32_t GOVChangeProcessToSpot::ChangeImageInterface(GOImageInterface* image) {
    if (image == nullptr)
        return 0;
    GOElement* element = image->GetElement();
    switch (ProcessToSpotType(image->GetColorSpace())) {
    case GOColorSpaceResource::kDeviceCMYK: {
        // Overprint matters only for a stencil mask, which is painted with the fill colour. The
        // element can be null, so it is tested before its flags are read.
        const bool stencilOverprint = image->IsImageMask() && element != nullptr &&
                                      element->GetFillOverprint() && element->GetOverprintMode();
        ImageToProcessDeviceN(*image, mOption == kDropUnused || stencilOverprint);
        break;
    }
    case GOColorSpaceResource::kDeviceGray:
        if (mOption != kDropUnused) {
            ImageToProcessDeviceN(*image, false);
        } else if (GOColorSpaceResource* black = BlackSeparation()) {
            GCColorSettingsScope unmanaged;
            ConvertColorSpaceResource(*image, *black);
        }
        break;
    default:
        return 0;
    }
    ProcessToSpotContentChanged();
    AddOwnInstance();
    return kProcessToSpotChanged;
}

// Returns a replacement resource over the process space, or an empty pointer if any step fails.
// The shading passed in is not given the new space; that goes to a converted or cloned resource.
GSharedObject<GOResource>
GOVChangeProcessToSpot::ShadingToProcessDeviceN(GOShadingResource& shading, bool drop) {
    if (!PrepareSpaces())
        return GSharedObject<GOResource>();
    GAObject converted;
    {
        GCColorSettingsScope unmanaged;
        ConvertShadingResource(converted, shading, *ProcessToSpotCMYK());
    }
    GSharedObject<GOResource> result;
    // Without a usable converted object a deep copy takes its place, so that SetColorSpace below
    // never acts on the original. The type test that follows rejects a copy that is not based on
    // DeviceCMYK.
    if (converted.IsValid() && !converted.IsNull()) {
        result =
            GSharedObject<GOResource>(GOObjectFactory::Instance()->GetShadingResource(converted));
    } else {
        GOCloneStrategyDeepRes strategy(mSpaces->mDoc, true);
        result = GSharedObject<GOResource>(strategy.CloneResource(&shading));
    }
    auto* copy = dynamic_cast<GOShadingResource*>(result.Get());
    if (copy == nullptr ||
        ProcessToSpotType(copy->GetColorSpace()) != GOColorSpaceResource::kDeviceCMYK)
        return GSharedObject<GOResource>();
    GTable<GBuffer> unused;
    if (drop)
        CollectUnusedColorantNames(*copy, unused);
    GOColorSpaceResource* process = ProcessSpace(unused);
    // The shading can refuse the space; the result is then empty and the caller leaves the
    // original in use.
    if (process == nullptr || !copy->SetColorSpace(process))
        return GSharedObject<GOResource>();
    return result;
}

int32_t GOVChangeProcessToSpot::ChangeShadingResource(GOShadingResource* shading) {
    if (shading == nullptr)
        return 0;
    GSharedObject<GOResource> replacement;
    switch (ProcessToSpotType(shading->GetColorSpace())) {
    case GOColorSpaceResource::kDeviceCMYK:
        // A resource has no overprint state of its own, so the option alone decides whether unused
        // colorants are dropped.
        replacement = ShadingToProcessDeviceN(*shading, mOption == kDropUnused);
        break;
    case GOColorSpaceResource::kDeviceGray:
        if (mOption == kDropUnused) {
            GOColorSpaceResource* black = BlackSeparation();
            if (black == nullptr)
                return 0;
            GAObject converted;
            {
                GCColorSettingsScope unmanaged;
                ConvertShadingResource(converted, *shading, *black);
            }
            if (converted.IsValid() && !converted.IsNull())
                replacement = GSharedObject<GOResource>(
                    GOObjectFactory::Instance()->GetShadingResource(converted));
        } else if (mOption == kKeepAll) {
            replacement = ShadingToProcessDeviceN(*shading, false);
        }
        break;
    default:
        break;
    }
    // Reached with an empty replacement for other colour spaces and for failed conversions;
    // neither adds an instance.
    if (replacement.IsNull())
        return 0;
    GetProcessingStrategy().TranslateObject(shading, replacement.Get(), false);
    AddOwnInstance();
    return kProcessToSpotChanged;
}

// Marks the content that paints the shading. The instance was already added with the replacement
// of the resource, so none is added here.
int32_t GOVChangeProcessToSpot::ChangeShading(GOShading*) {
    // The shading's resource was converted when the walk offered it.
    if (GetProcessingStrategy().TestAndClearStop()) {
        ProcessToSpotContentChanged();
        return kProcessToSpotChanged;
    }
    return 0;
}

// The prototype starts with kDropUnused, the same value that reading and loading fall back to.
void CreateChangeProcessToSpot(GOVisitorRegistration&) {
    Register(new GOVChangeProcessToSpot(GOVChangeProcessToSpot::kDropUnused));
}
