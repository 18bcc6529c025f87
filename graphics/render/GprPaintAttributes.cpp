/*
 * Works out how the colour of one painted object is to be managed on its way to the raster.
 * ForElement merges the element's graphics state with the shared colour settings, while
 * ForColorSpace has only a space and those settings to go by. Both run without installed settings,
 * falling back to fixed defaults. The black-only test first resolves a colour through
 * GprPaintColor, so patterns and Indexed colours are judged by what they paint. Transfer functions
 * are held twice, as counted references and as raw pointers, and SetTransferFunctions keeps the
 * two tables in step.
 */
#include "graphics/render/GprPaintAttributes.h"

#include "core/text/GBuffer.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/objectcolour/GOConversionProfiles.h"
#include "graphics/render/GprPaintMask.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorValue.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOInlineImage.h"

namespace {

using GprPaintAttributesSpace = GOColorSpaceResource;

// Tested before each dynamic_cast to a reference below, which would throw std::bad_cast on an
// element of another class.
bool ElementIsOfKind(const GOObject& object, int32_t kind) {
    return object.GetKindSet().Intersects(GOObjectKindSet(kind));
}

int32_t IntentOfName(const GBuffer& name) {
    if (name == GBuffer("AbsoluteColorimetric"))
        return 4;
    if (name == GBuffer("RelativeColorimetric"))
        return 3;
    if (name == GBuffer("Saturation"))
        return 2;
    if (name == GBuffer("Perceptual"))
        return 1;
    // An unknown or empty name counts as relative colorimetric, the PDF default.
    return 3;
}

bool SettingsManage(int32_t kind) {
    const GCColorManipulation* settings = GCColorManipulation::Instance();
    return settings && settings->ResolveSettingFlag(kind);
}

// The settings are asked with false for images and true for every other kind. A result of 0 means
// that no intent was chosen, which is also the answer without settings.
int32_t SettingsIntent(int32_t kind) {
    const GCColorManipulation* settings = GCColorManipulation::Instance();
    return settings ? settings->ResolveSettingValue(kind != kGOConvertImage) : 0;
}

bool SettingsBlackPointCompensation() {
    const GCColorManipulation* settings = GCColorManipulation::Instance();
    return settings && settings->ResolveBlackPointCompensation();
}

// A colour spec of the space without a value; false without a space.
bool SpaceIsKOnly(GprPaintAttributesSpace* space) {
    // The colour carries no value, so a DeviceCMYK space fails the test: its components can't be
    // shown to be 0.
    return space && GprIsKOnlyColor(GOColorSpec(space));
}

} // namespace

GprPaintAttributes::GprPaintAttributes()
    : mObjectColorKind(kGOConvertImage), mKOnly(0), mColorManaged(0), mRenderingIntent(0),
      mBlackPointCompensation(0) {}

// The copied raw pointers stay valid because the copy's own counted table refers to the same
// functions.
GprPaintAttributes::GprPaintAttributes(const GprPaintAttributes& other) = default;

GprPaintAttributes& GprPaintAttributes::operator=(const GprPaintAttributes& other) = default;

GprPaintAttributes::~GprPaintAttributes() = default;

GFunction* GprPaintAttributes::GetUndercolorRemovalFunction() const {
    return mUndercolorRemoval.Get();
}

GFunction* GprPaintAttributes::GetBlackGenerationFunction() const {
    return mBlackGeneration.Get();
}

// Replaces both tables together, since the raw pointers in mTransferTable live only as long as the
// references in mTransfer. An empty input leaves both empty.
void GprPaintAttributes::SetTransferFunctions(const GTable<GSharedObject<GOFunction>>& functions) {
    mTransfer.RemoveAll();
    mTransferTable.RemoveAll();
    if (functions.GetCount() == 0)
        return;
    bool later = false;
    for (int32_t i = 1; i < functions.GetCount() && i < 4; ++i)
        later = later || !functions[i].IsNull();
    // One entry serves when no later one is set, otherwise the table is filled up to four. For
    // example, {f, g, null} becomes {f, g, null, null}, while {f, null, null} becomes {f}. Entries
    // past the fourth are ignored.
    const int32_t count = later ? 4 : 1;
    for (int32_t i = 0; i < count; ++i) {
        GSharedObject<GOFunction> f =
            i < functions.GetCount() ? functions[i] : GSharedObject<GOFunction>();
        mTransfer.Append(f);
        mTransferTable.Append(f.Get());
    }
}

GprPaintAttributes GprPaintAttributes::ForElement(GOElement& element, bool fill) {
    GprPaintAttributes attributes;
    attributes.mObjectColorKind = GetConversionObjectType(element);
    // The flag matters only for paths and text, whose fill and stroke colours may differ; the
    // other kinds have one colour or space to judge.
    attributes.mKOnly = GprElementIsKOnly(element, fill) ? 1 : 0;
    attributes.mColorManaged = SettingsManage(attributes.mObjectColorKind) ? 1 : 0;
    attributes.mUndercolorRemoval = element.GetUndercolorRemoval();
    attributes.mBlackGeneration = element.GetBlackGeneration();
    // The element can force compensation off (0) or on (2); with any other value the settings
    // decide.
    switch (element.GetBlackPointCompensation()) {
    case 0:
        attributes.mBlackPointCompensation = 0;
        break;
    case 2:
        attributes.mBlackPointCompensation = 1;
        break;
    default:
        attributes.mBlackPointCompensation = SettingsBlackPointCompensation() ? 1 : 0;
        break;
    }
    attributes.mRenderingIntent = SettingsIntent(attributes.mObjectColorKind);
    // An intent from the settings overrides the element's own, whose name is read only when the
    // settings give 0. IntentOfName never returns 0, so an element always ends up with an intent.
    if (attributes.mRenderingIntent == 0)
        attributes.mRenderingIntent = IntentOfName(element.GetRenderingIntent());
    GTable<GSharedObject<GOFunction>> transfer;
    element.GetTransferFunctions(transfer);
    attributes.SetTransferFunctions(transfer);
    return attributes;
}

GprPaintAttributes GprPaintAttributes::ForColorSpace(GOColorSpaceResource* space) {
    GprPaintAttributes attributes;
    attributes.mObjectColorKind = kGOConvertImage;
    // Only the space's own type counts here: an Indexed space over DeviceGray isn't resolved and
    // gives 0.
    attributes.mKOnly = space && space->GetType() == GprPaintAttributesSpace::kDeviceGray ? 1 : 0;
    attributes.mColorManaged = SettingsManage(kGOConvertImage) ? 1 : 0;
    attributes.mRenderingIntent = SettingsIntent(kGOConvertImage);
    attributes.mBlackPointCompensation = SettingsBlackPointCompensation() ? 1 : 0;
    return attributes;
}

bool GprIsKOnlyColor(const GOColorSpec& color) {
    std::unique_ptr<GOColorSpec> paint = GprPaintColor(color);
    // Coloured tiling patterns end here, as they have no single colour to judge.
    if (!paint || !paint->GetColorSpace())
        return false;
    const int32_t type = paint->GetColorSpace()->GetType();
    if (type == GprPaintAttributesSpace::kDeviceGray)
        return true;
    if (type != GprPaintAttributesSpace::kDeviceCMYK || !paint->GetValue())
        return false;
    GTable<double> components;
    paint->GetValue()->GetComponents(components);
    // The count is checked before the components are read, and the comparison is exact: 0, 0, 0,
    // 0.7 passes, 0.01, 0, 0, 1 doesn't. The black component isn't looked at, so 0, 0, 0, 0 passes
    // too.
    return components.GetCount() >= 3 && components[0] == 0 && components[1] == 0 &&
           components[2] == 0;
}

bool GprElementIsKOnly(GOElement& element, bool fill) {
    if (ElementIsOfKind(element, GOPath::kKind)) {
        auto& path = dynamic_cast<GOPath&>(element);
        return GprIsKOnlyColor(fill ? path.GetFillColor() : path.GetStrokeColor());
    }
    if (ElementIsOfKind(element, GOText::kKind)) {
        auto& text = dynamic_cast<GOText&>(element);
        return GprIsKOnlyColor(fill ? text.GetFillColor() : text.GetStrokeColor());
    }
    if (ElementIsOfKind(element, GOImage::kKind)) {
        auto& image = dynamic_cast<GOImage&>(element);
        // A stencil mask paints its stencil colour through the image's shape, so that colour is
        // judged; other images are judged by their space alone.
        return image.IsImageMask() ? GprIsKOnlyColor(image.GetStencilColor())
                                   : SpaceIsKOnly(image.GetColorSpace());
    }
    if (ElementIsOfKind(element, GOInlineImage::kKind)) {
        auto& image = dynamic_cast<GOInlineImage&>(element);
        return image.IsImageMask() ? GprIsKOnlyColor(image.GetStencilColor())
                                   : SpaceIsKOnly(image.GetColorSpace());
    }
    if (ElementIsOfKind(element, GOShading::kKind))
        return SpaceIsKOnly(dynamic_cast<GOShading&>(element).GetColorSpace());
    // A form without a group colour space gives false.
    if (ElementIsOfKind(element, GOForm::kKind))
        return SpaceIsKOnly(dynamic_cast<GOForm&>(element).GetGroupColorSpace());
    return false;
}
