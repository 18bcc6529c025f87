/*
 * Brings the colours of a document's contents into the configured set mSet. PrepareRun fetches a
 * Lab space and empties the image cache, the Change hooks then handle the objects met, and
 * FinishRun lets go of what belongs to the run. Colours of paths, text and image masks go one by
 * one through SnapColor, while other images and shadings are converted whole into the space that
 * GetImageTargetSpace picks. The hooks for placed objects also read and clear the processing
 * strategy's stop flag and take a raised flag as a change. A hook returns 3 for a change and 0 for
 * none.
 */
#include "visitors/colour/GOVChangeColorSet.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/objectcolour/GOColorSetMatching.h"
#include "graphics/objectcolour/GOImageColorConversion.h"
#include "graphics/objectcolour/GOShadingConversionEntries.h"
#include "model/GOContextStack.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShadingResource.h"
#include "model/elements/GOSoftMaskContent.h"
#include "model/elements/GOText.h"
#include "model/elements/GOUncoloredTilingColorSpace.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOInlineImage.h"
#include "model/resources/GOTransparencyState.h"
#include "pdf/objects/GAObject.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <memory>

namespace {

const int32_t kChangeColorSetName = 492800;
const int32_t kChangeColorSetMessage = 4308503;
const uint32_t kChangeColorSetFlags = 4096;
const int32_t kChangeColorSetShadingKind = 42;
const int32_t kChangeColorSetPaintKind = 1;
const int32_t kChangeColorSetMaskKind = 4;
const int32_t kChangeColorSetImageCacheSize = 5;
const int32_t kChangeColorSetChanged = 3;

// The element's black-point compensation: its own choice, or the colour settings' by default.
bool ChangeColorSetCompensation(const GOElement* element) {
    const int32_t setting = element != nullptr ? element->GetBlackPointCompensation()
                                               : GOTransparencyState::kBlackPointDefault;
    if (setting == GOTransparencyState::kBlackPointOff)
        return false;
    if (setting == GOTransparencyState::kBlackPointOn)
        return true;
    // Reached only when the element makes no choice of its own, so the element outranks the colour
    // settings. With no settings object the answer is no compensation.
    GCColorManipulation* settings = GCColorManipulation::Instance();
    return settings != nullptr && settings->ResolveBlackPointCompensation();
}

// The space a snapped colour of an uncoloured tiling pattern is held by: the same pattern over
// the snapped colour's space.
GOColorSpaceResource* ChangeColorSetPatternSpace(GOColorSpaceResource& source,
                                                 GOColorSpaceResource& underlying) {
    auto* tiling = dynamic_cast<GOUncoloredTilingColorSpace*>(&source);
    // A space of another kind needs no wrapping, so the snapped colour's own space is handed back.
    if (tiling == nullptr)
        return &underlying;
    const GADoc doc = source.GetPDFObject().GetDoc();
    // The new space is built from the inside out: a pattern space over the snapped colour's space,
    // then a tiling space over that, which takes the source's pattern. If a step gives null,
    // SnapColor returns false and the element keeps its colour.
    GOColorSpaceResource* patternSpace = GOObjectFactory::CreatePatternSpace(doc, underlying);
    if (patternSpace == nullptr)
        return nullptr;
    GOColorSpaceResource* wrapped =
        GOObjectFactory::Instance()->CreateUncoloredTilingSpace(patternSpace);
    auto* wrappedTiling = dynamic_cast<GOUncoloredTilingColorSpace*>(wrapped);
    if (wrappedTiling == nullptr)
        return nullptr;
    if (GOColorSpaceResource* pattern = tiling->GetPattern())
        wrappedTiling->SetPattern(pattern);
    return wrapped;
}

// These overloads give paths and text one common question, so that ChangeElement can be written
// once for both although their own query names differ.
bool ChangeColorSetFilled(const GOPath& path) {
    return path.IsFilled();
}
bool ChangeColorSetFilled(const GOText& text) {
    return text.IsTextFilled();
}
bool ChangeColorSetStroked(const GOPath& path) {
    return path.IsStroked();
}
bool ChangeColorSetStroked(const GOText& text) {
    return text.IsTextStroked();
}

} // namespace

GOVChangeColorSet::GOVChangeColorSet()
    : mImages(
          GDict<GOImageConversionKey, GSharedObject<GOResource>>(kChangeColorSetImageCacheSize)) {
    // All contents are added first and soft masks taken out afterwards; the other order could let
    // the broad set bring them back in.
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(kChangeColorSetShadingKind));
    mStrategy.RemoveKinds(GOObjectKindSet(GOSoftMaskContent::kKind));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(kChangeColorSetFlags);
}

// A copy takes over the colour set but neither the converted images nor the Lab space. Until its
// own PrepareRun has run, mLab is empty and SnapColor refuses every colour.
GOVChangeColorSet::GOVChangeColorSet(const GOVChangeColorSet& other)
    : GOVDefaultChange(other), mSet(other.mSet),
      mImages(
          GDict<GOImageConversionKey, GSharedObject<GOResource>>(kChangeColorSetImageCacheSize)) {}

GOVChangeColorSet::~GOVChangeColorSet() = default;

GOVisitorBase* GOVChangeColorSet::Clone() const {
    return new GOVChangeColorSet(*this);
}

int32_t GOVChangeColorSet::GetVersion() const {
    return 1;
}

void GOVChangeColorSet::GetName(GString& out) const {
    LookupLocalizedString(kChangeColorSetName, out);
}

void GOVChangeColorSet::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeColorSet::WriteSettings(const GOTaggedRecord& record) const {
    mSet.Write(record);
}

bool GOVChangeColorSet::ReadSettings(const GOTaggedRecord& record) {
    mSet.Read(record);
    PublishValues();
    return true;
}

void GOVChangeColorSet::PublishDefaults() {
    mSet.Put(*this, false);
}

void GOVChangeColorSet::PublishValues() {
    mSet.Put(*this, true);
}

void GOVChangeColorSet::LoadSettings() {
    mSet.Load(*this, false);
}

void GOVChangeColorSet::ConfigurationCreated() {
    SetMessage(kChangeColorSetMessage);
}

void GOVChangeColorSet::PrepareRun() {
    GOVDefaultChange::PrepareRun();
    // White and black point as X, Y, Z. The Y of the white point is 1.0, as PDF demands of a Lab
    // space.
    static const double kWhite[3] = {0.95, 1.0, 1.089};
    static const double kBlack[3] = {0, 0, 0};
    // The factory's kept one: a space of each run's own would stay in the scratch document.
    mLab = GSharedObject<GOColorSpaceResource>(
        GOObjectFactory::Instance()->GetScratchLabSpaceWithPoints(kWhite, kBlack));
    // Conversions kept from an earlier run may stem from another document or from other settings,
    // so none may be found in this one.
    mImages = GDict<GOImageConversionKey, GSharedObject<GOResource>>(kChangeColorSetImageCacheSize);
}

void GOVChangeColorSet::FinishRun() {
    mLab = GSharedObject<GOColorSpaceResource>();
    mImages = GDict<GOImageConversionKey, GSharedObject<GOResource>>(kChangeColorSetImageCacheSize);
    // The entries hold Separation spaces of the document just processed.
    mSet.colors = GTable<XASnapColor>();
    GOVDefaultChange::FinishRun();
}

// The colour is resolved through its alternates first, and the resolved colour is what gets
// matched against the set. A missing Lab space, an unresolvable colour or a result without space
// or value gives false. Callers may use out only after true, since the pattern branch can assign
// it and still return false.
bool GOVChangeColorSet::SnapColor(const GOColorSpec& colour, int32_t colourKind,
                                  bool blackPointCompensation, GOColorSpec& out) {
    if (mLab.IsNull() || colour.GetColorSpace() == nullptr)
        return false;
    const std::unique_ptr<GOColorSpec> resolved = colour.ResolveThroughAlternates();
    if (!resolved || resolved->GetValue() == nullptr)
        return false;
    GOColorSpec snapped;
    SnapToColorSet(snapped, *resolved, colourKind, mSet.allowBlack, mSet.colors, *mLab,
                   GOContextStack::CurrentDocument(), blackPointCompensation);
    if (snapped.GetColorSpace() == nullptr || snapped.GetValue() == nullptr)
        return false;
    GOColorSpaceResource* source = colour.GetColorSpace();
    // The snapped colour replaces only the colour under the pattern. Assigning it directly would
    // turn a tiled area into a flat one, so its value is cloned into a space that still carries
    // the pattern.
    if (source->GetType() == GOColorSpaceResource::kUncoloredTilingPattern) {
        GOColorSpaceResource* space = ChangeColorSetPatternSpace(*source, *snapped.GetColorSpace());
        if (space == nullptr)
            return false;
        out = GOColorSpec(space, snapped.GetValue()->Clone());
        return out.GetValue() != nullptr;
    }
    out = snapped;
    return true;
}

// The two device choices are tested before mSet.images is read as an index into the set's colours.
// With three colours, 2 picks the last one and 3 picks nothing; a null result means that images
// and shadings stay as they are.
GOColorSpaceResource* GOVChangeColorSet::GetImageTargetSpace() {
    GOObjectFactory* factory = GOObjectFactory::Instance();
    if (mSet.images == GOColorSet::kImagesCMYK)
        return factory->GetDeviceCMYKSpace();
    if (mSet.images == GOColorSet::kImagesGray)
        return factory->GetDeviceGraySpace();
    if (mSet.images >= 0 && mSet.images < mSet.colors.GetCount())
        return mSet.colors[mSet.images].GetSeparationSpace(GOContextStack::CurrentDocument());
    return nullptr;
}

int32_t GOVChangeColorSet::ConvertImageColor(GOImageInterface& image) {
    // An image mask has no colours of its own and is painted in the stencil colour, so that single
    // colour is snapped and the samples are left alone.
    if (image.IsImageMask()) {
        const GOColorSpec colour = image.GetStencilColor();
        if (mSet.IsColorAllowed(colour))
            return 0;
        GOColorSpec snapped;
        // An image that is not also a GOElement yields a null pointer here, which
        // ChangeColorSetCompensation answers with the default setting.
        if (!SnapColor(colour, kChangeColorSetMaskKind,
                       ChangeColorSetCompensation(dynamic_cast<GOElement*>(&image)), snapped))
            return 0;
        image.SetStencilColor(snapped);
        return kChangeColorSetChanged;
    }
    if (mSet.IsImageSpaceAllowed(image.GetColorSpace()))
        return 0;
    GOColorSpaceResource* target = GetImageTargetSpace();
    if (target == nullptr)
        return 0;
    bool changed = false;
    // A set colour is a single ink, so the conversion into its Separation space also gets the Lab
    // space. DeviceCMYK and DeviceGray targets take the plain conversion between spaces.
    if (target->GetType() == GOColorSpaceResource::kSeparation)
        changed = ConvertColors(image, GSharedObject<GOColorSpaceResource>(target), mLab);
    else
        changed = ConvertColorSpaceResource(image, *target);
    return changed ? kChangeColorSetChanged : 0;
}

// Fill and stroke are judged separately, and only if the element really paints with them. A path
// with an allowed fill and a disallowed stroke gets just a new stroke colour, and one with both
// replaced still counts as one instance.
template <class Element>
int32_t GOVChangeColorSet::ChangeElement(Element& element) {
    // Reading the flag clears it, so it is read once, before the colours. If it was raised, the
    // element is reported as changed even when both its colours are allowed.
    bool changed = GetProcessingStrategy().TestAndClearStop();
    const bool compensation = ChangeColorSetCompensation(&element);
    GOColorSpec snapped;
    if (ChangeColorSetFilled(element)) {
        const GOColorSpec fill = element.GetFillColor();
        if (!mSet.IsColorAllowed(fill) &&
            SnapColor(fill, kChangeColorSetPaintKind, compensation, snapped)) {
            element.SetFillColor(snapped);
            changed = true;
        }
    }
    if (ChangeColorSetStroked(element)) {
        const GOColorSpec stroke = element.GetStrokeColor();
        if (!mSet.IsColorAllowed(stroke) &&
            SnapColor(stroke, kChangeColorSetPaintKind, compensation, snapped)) {
            element.SetStrokeColor(snapped);
            changed = true;
        }
    }
    if (!changed)
        return 0;
    // The content on top of the context stack holds the element and has to be marked too, not just
    // the element.
    if (GOContent* content = GOContextStack::TopContent())
        content->SetChanged();
    AddOwnInstance();
    return kChangeColorSetChanged;
}

int32_t GOVChangeColorSet::ChangePath(GOPath* path) {
    return path != nullptr ? ChangeElement(*path) : 0;
}

int32_t GOVChangeColorSet::ChangeText(GOText* text) {
    return text != nullptr ? ChangeElement(*text) : 0;
}

// Images are converted at most once per key as long as the conversion yields a new resource; later
// placements take that resource from mImages.
int32_t GOVChangeColorSet::ChangeImage(GOImage* image) {
    if (image == nullptr)
        return 0;
    const bool replaced = GetProcessingStrategy().TestAndClearStop();
    // The key is taken before the conversion, because it must describe the image as a later, still
    // unconverted placement will show it.
    const GOImageConversionKey key(*image);
    int32_t result = 0;
    if (GSharedObject<GOResource>* cached = mImages.Find(key)) {
        image->SetResource(cached->Get());
        // No conversion runs on a hit, so the placement's own transfer functions are emptied here;
        // left in place, they would act on samples that are already converted.
        image->SetTransferFunctions(GTable<GSharedObject<GOFunction>>());
        result = kChangeColorSetChanged;
    } else {
        // Holding the old resource keeps its address in use, so the pointer comparison below
        // cannot mistake a new resource at a reused address for the old one.
        const GSharedObject<GOResource> before(image->GetResource());
        result = ConvertImageColor(*image);
        GOResource* after = image->GetResource();
        // Only a new resource is worth keeping. An image mask that merely got another stencil
        // colour keeps its resource and is not entered.
        if (result != 0 && after != nullptr && after != before.Get())
            mImages.Set(key, GSharedObject<GOResource>(after));
    }
    if (result == 0 && replaced)
        result = kChangeColorSetChanged;
    if (result != 0) {
        if (GOContent* content = GOContextStack::TopContent())
            content->SetChanged();
        AddOwnInstance();
    }
    return result;
}

int32_t GOVChangeColorSet::ChangeInlineImage(GOInlineImage* image) {
    if (image == nullptr)
        return 0;
    const bool replaced = GetProcessingStrategy().TestAndClearStop();
    // The conversion stands first in the condition so that it runs even when the flag was raised.
    // Inline images do not use the cache.
    if (ConvertImageColor(*image) == 0 && !replaced)
        return 0;
    if (GOContent* content = GOContextStack::TopContent())
        content->SetChanged();
    AddOwnInstance();
    return kChangeColorSetChanged;
}

// The colours are converted in ChangeShadingResource; this hook only counts the placed shading
// when the strategy's flag was raised.
int32_t GOVChangeColorSet::ChangeShading(GOShading*) {
    if (!GetProcessingStrategy().TestAndClearStop())
        return 0;
    AddOwnInstance();
    return kChangeColorSetChanged;
}

int32_t GOVChangeColorSet::ChangeShadingResource(GOShadingResource* shading) {
    if (shading == nullptr || mSet.IsImageSpaceAllowed(shading->GetColorSpace()))
        return 0;
    GOColorSpaceResource* target = GetImageTargetSpace();
    if (target == nullptr)
        return 0;
    GAObject converted;
    // The conversion by lightness needs the Lab space, so without one even a Separation target
    // takes the general conversion.
    if (target->GetType() == GOColorSpaceResource::kSeparation && !mLab.IsNull())
        ConvertShadingByLightness(converted, *shading, *target, *mLab);
    else
        ConvertShadingResource(converted, *shading, *target);
    // An object still invalid or null means the conversion gave nothing, and the shading keeps its
    // resource.
    if (!converted.IsValid() || converted.IsNull())
        return 0;
    GOResource* replacement = GOObjectFactory::Instance()->GetShadingResource(converted);
    if (replacement == nullptr)
        return 0;
    // Keeps a reference to the replacement for as long as the strategy is putting it in the place
    // of the old resource.
    const GSharedObject<GOResource> hold(replacement);
    GetProcessingStrategy().TranslateObject(shading, replacement, false);
    return kChangeColorSetChanged;
}

void CreateChangeColorSet(GOVisitorRegistration&) {
    Register(new GOVChangeColorSet());
}
