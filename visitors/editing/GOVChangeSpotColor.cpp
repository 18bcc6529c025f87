/*
 * Converts the spot colours of paths, text, images and shadings to DeviceCMYK. The Change methods
 * ask IsSpotToConvert whether a colour space qualifies, run the conversion through
 * SpotToCMYKConvert, and on success mark what changed and call ReportConverted. The colorant names
 * found on the way are kept in mFillNames and mStrokeNames, and the two converted flags say which
 * of these lists belongs in the report. Shadings take two steps: the resource is replaced first,
 * and the content that uses it is marked changed afterwards through the strategy's stop mark.
 */
#include "visitors/editing/GOVChangeSpotColor.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/objectcolour/GOImageColorConversion.h"
#include "graphics/objectcolour/GOPaintColorConversion.h"
#include "graphics/objectcolour/GOShadingConversionEntries.h"
#include "model/GOContextStack.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShadingResource.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "model/resources/GOTilingBaseSpace.h"
#include "pdf/objects/GAObject.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <memory>

namespace {

const int32_t kSpotToCMYKName = 410590;
const int32_t kSpotToCMYKMessage = 4301096;
const uint32_t kSpotToCMYKFlags = 4096;
const int32_t kSpotToCMYKVersion = 2;
const int32_t kSpotToCMYKSoftMaskKind = 10;
const int32_t kSpotToCMYKChanged = 3;
const char* const kSpotToCMYKKey = "IfAlternateIsCMYKOrGray";

GOColorSpaceResource* SpotToCMYKTarget() {
    return GOObjectFactory::Instance()->GetDeviceCMYKSpace();
}

// Marks the content being walked as changed, so that it is written again.
void SpotToCMYKContentChanged() {
    if (GOContent* content = GOContextStack::TopContent())
        content->SetChanged();
}

// Runs the conversion without colour management for a spot over a DeviceCMYK alternate, whose
// CMYK equivalent is the alternate's colour, and under the settings in force otherwise.
template <typename Conversion>
bool SpotToCMYKConvert(bool cmykAlternate, Conversion convert) {
    if (!cmykAlternate)
        return convert();
    // The scope object lasts until the function returns, so the whole conversion runs inside it
    // and the former settings apply again afterwards.
    GCColorSettingsScope unmanaged;
    return convert();
}

} // namespace

GOVChangeSpotColor::GOVChangeSpotColor(bool ifAlternateIsCMYKOrGray)
    : mIfAlternateIsCMYKOrGray(ifAlternateIsCMYKOrGray) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(GOColorSpaceResource::kKind));
    mStrategy.RemoveKinds(GOObjectKindSet(kSpotToCMYKSoftMaskKind));
    SetID(kVisitorID);
    // Must follow the initialisation of the flag, whose current value becomes the declared
    // default.
    PublishDefaults();
    SetFlags(kSpotToCMYKFlags);
}

GOVChangeSpotColor::GOVChangeSpotColor(const GOVChangeSpotColor& other)
    : GOVDefaultChange(other), mIfAlternateIsCMYKOrGray(other.mIfAlternateIsCMYKOrGray) {}

GOVChangeSpotColor::~GOVChangeSpotColor() = default;

GOVisitorBase* GOVChangeSpotColor::Clone() const {
    return new GOVChangeSpotColor(*this);
}

int32_t GOVChangeSpotColor::GetVersion() const {
    return kSpotToCMYKVersion;
}

void GOVChangeSpotColor::GetName(GString& out) const {
    LookupLocalizedString(kSpotToCMYKName, out);
}

void GOVChangeSpotColor::GetDescription(GString& out) const {
    GetName(out);
}

bool GOVChangeSpotColor::Validate(GString&) const {
    return true;
}

// The version written depends on the flag: off gives version 1 with no flag record, on gives
// version 2 followed by the flag. ReadSettings relies on this pairing.
void GOVChangeSpotColor::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLongTable(GOTaggedRecord::kTagVersions,
                          GTable<int32_t>{mIfAlternateIsCMYKOrGray ? 2 : 1});
    if (mIfAlternateIsCMYKOrGray)
        record.WriteBool(kIfAlternateIsCMYKOrGrayTag, true);
}

bool GOVChangeSpotColor::ReadSettings(const GOTaggedRecord& record) {
    bool flag = false;
    // The flag is on only for version 2 with a readable flag that is true. Version 1, a missing
    // flag or a stored false turns it off, whatever it was before, and the record is still
    // accepted.
    mIfAlternateIsCMYKOrGray = ReadVersions(record) == kSpotToCMYKVersion &&
                               record.ReadBool(kIfAlternateIsCMYKOrGrayTag, flag) && flag;
    PublishValues();
    return true;
}

void GOVChangeSpotColor::PublishDefaults() {
    DeclareSetting(GBuffer(kSpotToCMYKKey),
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mIfAlternateIsCMYKOrGray)));
}

void GOVChangeSpotColor::PublishValues() {
    SetSetting(GBuffer(kSpotToCMYKKey),
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mIfAlternateIsCMYKOrGray)));
}

void GOVChangeSpotColor::LoadSettings() {
    // A setting that is absent or not a bool gives a null pointer, and the flag keeps its value.
    if (const bool* flag = GetValueAs<bool>(GetSetting(GBuffer(kSpotToCMYKKey)).Get()))
        mIfAlternateIsCMYKOrGray = *flag;
}

void GOVChangeSpotColor::ConfigurationCreated() {
    SetMessage(kSpotToCMYKMessage);
}

// Decides whether a space is a spot space to convert and collects the colorant names that make it
// one. Indexed spaces are judged by their base. The names are emptied first, so a refusal leaves
// none from an earlier object, and cmykAlternate means something only when the result is true.
bool GOVChangeSpotColor::IsSpotToConvert(GOColorSpaceResource* space, GTable<GBuffer>& names,
                                         bool* cmykAlternate) const {
    names.RemoveAll();
    if (cmykAlternate != nullptr)
        *cmykAlternate = false;
    // A damaged file may give an Indexed space itself, or a circle of them, as its base.
    for (int32_t depth = 0; space != nullptr && space->GetType() == GOColorSpaceResource::kIndexed;
         ++depth) {
        // The depth counts the bases already followed, so kMaxBaseDepth steps are allowed. A space
        // that is still Indexed after them is refused, which also ends a circle.
        if (depth >= GOTilingBaseSpace::kMaxBaseDepth)
            return false;
        space = space->GetBaseSpace();
    }
    if (space == nullptr)
        return false;
    auto* special = dynamic_cast<GOSpecialColorSpace*>(space);
    const int32_t type = space->GetType();
    if (special == nullptr ||
        (type != GOColorSpaceResource::kSeparation && type != GOColorSpaceResource::kDeviceN))
        return false;
    const GSharedObject<GOColorSpaceResource> alternate = special->GetAlternateSpace();
    // 0 stands for a missing alternate, so GetType is not called on null.
    const int32_t alternateType = alternate.IsNull() ? 0 : alternate->GetType();
    if (mIfAlternateIsCMYKOrGray && alternateType != GOColorSpaceResource::kDeviceCMYK &&
        alternateType != GOColorSpaceResource::kDeviceGray)
        return false;
    GTable<GBuffer> colorants;
    special->GetColorantNames(colorants);
    // Only colorants of class 8 are kept, and one is enough for the whole space to be converted. A
    // DeviceN space with three colorants, two of them in that class, gives two names and the
    // answer true; with none in it the answer is false.
    for (int32_t i = 0; i < colorants.GetCount(); ++i)
        if (ClassifyColorantName(colorants[i]) == 8)
            names.Append(colorants[i]);
    // A DeviceGray alternate passes the restriction above but leaves this false, so its conversion
    // runs under the settings in force.
    if (cmykAlternate != nullptr)
        *cmykAlternate = alternateType == GOColorSpaceResource::kDeviceCMYK;
    return names.GetCount() > 0;
}

// Logs the names of the converted sides and resets both flags. The reset happens without a record
// configuration too, or the next object would report sides it did not convert. A spot used for
// both fill and stroke is put in the table twice.
void GOVChangeSpotColor::ReportConverted() {
    if (HasRecordConfiguration() && (mFillConverted || mStrokeConverted)) {
        GTable<GBuffer> names;
        if (mFillConverted)
            for (int32_t i = 0; i < mFillNames.GetCount(); ++i)
                names.Append(mFillNames[i]);
        if (mStrokeConverted)
            for (int32_t i = 0; i < mStrokeNames.GetCount(); ++i)
                names.Append(mStrokeNames[i]);
        LogBufferTable(GName("ActualSpotColor"), names);
    }
    mFillConverted = false;
    mStrokeConverted = false;
}

// Treats fill and stroke separately, so either can be converted without the other. A side's names
// are gathered even if its conversion then fails; the flag, set only on success, keeps them out of
// the report.
template <typename Element>
int32_t GOVChangeSpotColor::ChangePaints(Element& element) {
    GOColorSpaceResource* target = SpotToCMYKTarget();
    bool cmykAlternate = false;
    bool changed = false;
    // The conversion answers false for a side the element does not paint.
    if (IsSpotToConvert(element.GetFillColor().GetColorSpace(), mFillNames, &cmykAlternate) &&
        SpotToCMYKConvert(cmykAlternate,
                          [&] { return ConvertPaintColor(element, *target, true); })) {
        mFillConverted = true;
        changed = true;
    }
    if (IsSpotToConvert(element.GetStrokeColor().GetColorSpace(), mStrokeNames, &cmykAlternate) &&
        SpotToCMYKConvert(cmykAlternate,
                          [&] { return ConvertPaintColor(element, *target, false); })) {
        mStrokeConverted = true;
        changed = true;
    }
    // A shading pattern painted by the element may have been replaced.
    if (GetProcessingStrategy().TestAndClearStop())
        SpotToCMYKContentChanged();
    // The result covers the element's own colours: where only a pattern was replaced, the content
    // has been marked but 0 is returned and nothing is reported.
    if (!changed)
        return 0;
    SpotToCMYKContentChanged();
    ReportConverted();
    return kSpotToCMYKChanged;
}

int32_t GOVChangeSpotColor::ChangePath(GOPath* path) {
    return path != nullptr ? ChangePaints(*path) : 0;
}

int32_t GOVChangeSpotColor::ChangeText(GOText* text) {
    return text != nullptr ? ChangePaints(*text) : 0;
}

// An image has one colour space, so its names and its flag go to the fill side, which
// ReportConverted then logs alone.
int32_t GOVChangeSpotColor::ChangeImageInterface(GOImageInterface* image) {
    bool cmykAlternate = false;
    if (image == nullptr || !IsSpotToConvert(image->GetColorSpace(), mFillNames, &cmykAlternate))
        return 0;
    GOColorSpaceResource* target = SpotToCMYKTarget();
    if (!SpotToCMYKConvert(cmykAlternate,
                           [&] { return ConvertColorSpaceResource(*image, *target); }))
        return 0;
    mFillConverted = true;
    SpotToCMYKContentChanged();
    ReportConverted();
    return kSpotToCMYKChanged;
}

int32_t GOVChangeSpotColor::ChangeShadingResource(GOShadingResource* shading) {
    bool cmykAlternate = false;
    if (shading == nullptr ||
        !IsSpotToConvert(shading->GetColorSpace(), mFillNames, &cmykAlternate))
        return 0;
    GOColorSpaceResource* target = SpotToCMYKTarget();
    GAObject converted;
    // The lambda returns true just to fit SpotToCMYKConvert. Whether the conversion worked is
    // judged from the object it filled in, where an invalid or null one means that the shading
    // stays as it was.
    SpotToCMYKConvert(cmykAlternate, [&] {
        ConvertShadingResource(converted, *shading, *target);
        return true;
    });
    if (!converted.IsValid() || converted.IsNull())
        return 0;
    GOResource* replacement = GOObjectFactory::Instance()->GetShadingResource(converted);
    if (replacement == nullptr)
        return 0;
    // Holds a reference to the replacement while the strategy is told to put it in the place of
    // the old shading.
    const GSharedObject<GOResource> hold(replacement);
    // The content is not marked changed here. ChangeShading and ChangePaints do that when they
    // find the strategy's stop mark set.
    GetProcessingStrategy().TranslateObject(shading, replacement, false);
    mFillConverted = true;
    ReportConverted();
    return kSpotToCMYKChanged;
}

int32_t GOVChangeSpotColor::ChangeShading(GOShading*) {
    // The shading's resource was converted when the walk offered it.
    if (GetProcessingStrategy().TestAndClearStop()) {
        SpotToCMYKContentChanged();
        return kSpotToCMYKChanged;
    }
    return 0;
}

void CreateChangeSpotColor(GOVisitorRegistration&) {
    // The prototype has the restriction off, so spots are converted whatever their alternate space
    // is.
    Register(new GOVChangeSpotColor(false));
}
