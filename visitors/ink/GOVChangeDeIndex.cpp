/*
 * Rewrites paint that goes through an Indexed space so that it names the palette's base space
 * directly. Colours of paths, text and image masks pass through DeIndexColor, where null means
 * there is nothing to replace; images have their samples expanded, and shadings are rebuilt and
 * swapped through the strategy. ChangeImage derives a stencil mask from the colour-key range
 * before it calls the base class and attaches the mask afterwards. That order matters, because the
 * key names palette indexes that expanded samples no longer hold.
 */
#include "visitors/ink/GOVChangeDeIndex.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "graphics/objectcolour/GOShadingConversion.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShadingResource.h"
#include "model/elements/GOText.h"
#include "model/elements/GOUncoloredTilingColorSpace.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageFilterSink.h"
#include "pdf/objects/GAFilter.h"
#include "visitors/fontsimages/GOVImageSampleRewrite.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/ink/IndexedColorKeyToStencilMaskFilter.h"

namespace {
namespace changedeindex {

const int32_t kNameMessage = 476840;
const int32_t kRecordMessage = 4310610;
const uint32_t kWorkflowFlags = 0x1000;
enum : int32_t { kUnchanged = 0, kChanged = 3 };

bool IsIndexed(GOColorSpaceResource* space) {
    return space && space->GetType() == GOColorSpaceResource::kIndexed;
}

} // namespace changedeindex
} // namespace

GOVChangeDeIndex::GOVChangeDeIndex() {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(GOColorSpaceResource::kKind));
    SetID(kVisitorID);
    SetFlags(changedeindex::kWorkflowFlags);
}

GOVChangeDeIndex::GOVChangeDeIndex(const GOVChangeDeIndex& other) = default;

GOVChangeDeIndex::~GOVChangeDeIndex() = default;

GOVisitorBase* GOVChangeDeIndex::Clone() const {
    return new GOVChangeDeIndex(*this);
}

void GOVChangeDeIndex::GetName(GString& out) const {
    LookupLocalizedString(changedeindex::kNameMessage, out);
}

void GOVChangeDeIndex::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeDeIndex::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeDeIndex::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVChangeDeIndex::ConfigurationCreated() {
    SetMessage(changedeindex::kRecordMessage);
}

// Null also stands for a replacement that could not be built, so callers then leave the colour
// alone. As an example, index 2 in an Indexed space over DeviceRGB, with palette entry 255 0 0,
// comes back as DeviceRGB 1 0 0.
std::unique_ptr<GOColorSpec> GOVChangeDeIndex::DeIndexColor(const GOColorSpec& color) {
    GOColorSpaceResource* space = color.GetColorSpace();
    if (!space)
        return nullptr;
    if (space->GetType() == GOColorSpaceResource::kIndexed)
        return color.ToProcessSpace();
    if (space->GetType() != GOColorSpaceResource::kUncoloredTilingPattern)
        return nullptr;
    auto* tiling = dynamic_cast<GOUncoloredTilingColorSpace*>(space);
    // A tiling pattern over a base space that is not Indexed needs no change and ends here.
    if (!tiling || !changedeindex::IsIndexed(tiling->GetBaseSpace()))
        return nullptr;
    // The underlying colour in the palette's base space, painted through the same pattern.
    const GOColorSpec underlying(tiling->GetBaseSpace(),
                                 color.GetValue() ? color.GetValue()->Clone() : nullptr);
    // The value of an uncoloured pattern colour belongs to its underlying space and is here a
    // palette index, so it is read against the base space alone for the lookup.
    std::unique_ptr<GOColorSpec> base = underlying.ToProcessSpace();
    if (!base || !base->GetColorSpace())
        return nullptr;
    // A new pattern space is made over the space of the looked-up colour; the old one may serve
    // other colours and is not edited.
    GOColorSpaceResource* patternSpace = GOObjectFactory::CreatePatternSpace(
        space->GetPDFObject().GetDoc(), *base->GetColorSpace());
    if (!patternSpace)
        return nullptr;
    GSharedObject<GOUncoloredTilingColorSpace> replaced(
        new GOUncoloredTilingColorSpace(*patternSpace));
    // The new space was built from the base space alone, so the tile has to be carried over or
    // there would be nothing to paint with.
    replaced->SetPattern(tiling->GetPattern());
    return std::make_unique<GOColorSpec>(
        replaced.Get(), base->GetValue() ? base->GetValue()->Clone() : nullptr);
}

// A colour is looked at only if it is painted: a path that is stroked but not filled keeps an
// Indexed fill colour. When both colours are replaced, two instances are counted but one result is
// returned.
template <class T>
int32_t GOVChangeDeIndex::ChangePainted(T& object, bool filled, bool stroked) {
    bool changed = false;
    if (filled) {
        if (const std::unique_ptr<GOColorSpec> fill = DeIndexColor(object.GetFillColor())) {
            object.SetFillColor(*fill);
            AddOwnInstance();
            changed = true;
        }
    }
    if (stroked) {
        if (const std::unique_ptr<GOColorSpec> stroke = DeIndexColor(object.GetStrokeColor())) {
            object.SetStrokeColor(*stroke);
            AddOwnInstance();
            changed = true;
        }
    }
    return changed ? changedeindex::kChanged : changedeindex::kUnchanged;
}

int32_t GOVChangeDeIndex::ChangePath(GOPath* path) {
    if (!path)
        return changedeindex::kUnchanged;
    return ChangePainted(*path, path->IsFilled(), path->IsStroked());
}

int32_t GOVChangeDeIndex::ChangeText(GOText* text) {
    if (!text)
        return changedeindex::kUnchanged;
    return ChangePainted(*text, text->IsTextFilled(), text->IsTextStroked());
}

int32_t GOVChangeDeIndex::ChangeImageInterface(GOImageInterface* image) {
    using namespace changedeindex;
    if (!image)
        return kUnchanged;
    // A stencil mask has no colour space of its own; the only palette it can use is that of the
    // colour painted through it.
    if (image->IsImageMask()) {
        const std::unique_ptr<GOColorSpec> stencil = DeIndexColor(image->GetStencilColor());
        if (!stencil)
            return kUnchanged;
        image->SetStencilColor(*stencil);
        AddOwnInstance();
        return kChanged;
    }
    if (!GOVImageIsIndexed(*image))
        return kUnchanged;
    GOVImageSamples samples;
    GOVOpenImageSamples(*image, true, samples);
    // Size, component count and bit depth describe the expanded data, so they must be stored
    // together with the samples and the base space. Over DeviceRGB, a pixel that held one index
    // now holds three components.
    GOVStoreImageSamples(*image, *samples.stream, samples.size, samples.components, samples.bits,
                         samples.baseSpace.Get());
    AddOwnInstance();
    return kChanged;
}

int32_t GOVChangeDeIndex::ChangeImage(GOImage* image) {
    using namespace changedeindex;
    if (!image)
        return kUnchanged;
    std::unique_ptr<GOImage> stencil;
    // Only an Indexed image with a colour-key range needs the mask. Other images go straight to
    // the base class.
    if (!image->IsImageMask() && IsIndexed(image->GetColorSpace()) && image->HasColorKeyMask()) {
        GODocument* document = GOContextStack::CurrentDocument();
        GOObjectFactory* factory = GOObjectFactory::Instance();
        if (document && factory) {
            // The filter works from the image's own indexes, so the mask has to be built before
            // the samples are rewritten.
            GOImageFilterSink mask(std::make_unique<IndexedColorKeyToStencilMaskFilter>(*image));
            GTable<GAFilter> flate;
            flate.Append(MakeFlateFilter(1, 1, 1, 8));
            stencil = std::make_unique<GOImage>(*document, image->GetSize(), 1, mask,
                                                factory->GetDeviceGraySpace(), flate, true);
            stencil->SetImageMask(true);
        }
    }
    const int32_t result = GOVDefaultChange::ChangeImage(image);
    // Attached last, so that the base class handles the image with its original colour key still
    // in place. The return value is the base class's own.
    if (stencil)
        image->SetStencilMask(stencil->GetImageResource());
    return result;
}

int32_t GOVChangeDeIndex::ChangeShadingResource(GOShadingResource* shading) {
    if (!shading || !changedeindex::IsIndexed(shading->GetColorSpace()))
        return changedeindex::kUnchanged;
    GAObject rebuilt;
    DeIndexShading(rebuilt, *shading);
    // A shading that yields no rebuilt object stays as it was, with no instance counted.
    if (!rebuilt.IsValid() || rebuilt.IsNull())
        return changedeindex::kUnchanged;
    GOResource* replacement = GOObjectFactory::Instance()->GetShadingResource(rebuilt);
    if (!replacement)
        return changedeindex::kUnchanged;
    // Holds a reference to the replacement across the hand-over to the strategy. The old shading
    // is not edited but replaced as a whole.
    const GSharedObject<GOResource> hold(replacement);
    mStrategy.TranslateObject(shading, replacement, false);
    AddOwnInstance();
    return changedeindex::kChanged;
}

void CreateChangeDeIndex(GOVisitorRegistration&) {
    Register(new GOVChangeDeIndex());
}
