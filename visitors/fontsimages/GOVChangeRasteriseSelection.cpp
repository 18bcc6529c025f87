#include "visitors/fontsimages/GOVChangeRasteriseSelection.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "visitors/fontsimages/GOVImageCompressionType.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <string>

namespace {
namespace rasteriseselection {

const uint32_t kWorkflowFlags = 0x0C01F080;
const int32_t kOwnVersion = 2;
const int32_t kNameMessage = 475820;
const int32_t kDescriptionMessage = 475821;
const int32_t kBlendDescriptionMessage = 475822;
const int32_t kSingleImageNeedsBlendMessage = 475823;
const int32_t kPageBlendSpaceMessage = 4311981;
const int32_t kGrayMessage = 4304006;
const int32_t kRGBMessage = 4304007;
const int32_t kCMYKMessage = 4304008;

const int32_t kDefaultResolution = 300;
const int32_t kDefaultQuality = 75;

const GBuffer kResolutionKey("Resolution");
const GBuffer kCompressionTypeKey("CompressionType");
const GBuffer kCompressionQualityKey("CompressionQuality");
const GBuffer kAntiAliasingKey("AntiAliasing");
const GBuffer kIndexImagesKey("IndexImages");
const GBuffer kBlendToKey("BlendTo");
const GBuffer kBlendToTypeKey("BlendToType");
const GBuffer kBlendToAlternativeTypeKey("BlendToAlternativeType");
const GBuffer kIgnoreBlendAndOverprintKey("IgnoreBlendAndOverprint");
const GBuffer kIgnoreOptionalContentKey("IgnoreOptionalContent");
const GBuffer kForceIntoSingleImageKey("ForceIntoSingleImage");
const GBuffer kForceIntoSeparateImagesKey("ForceIntoSeparateImages");
const GBuffer kCreateCopyKey("CreateCopy");
const GBuffer kInsertCopyKey("InsertCopy");

template <typename T>
GSharedObject<GValueImp> SettingValue(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// The member takes the setting only when it holds a value of the member's kind.
template <typename T, typename Member>
void LoadSetting(const GOVisitorBase& visitor, const GBuffer& key, Member& member) {
    if (const T* value = GetValueAs<T>(visitor.GetSetting(key).Get()))
        member = Member(*value);
}

} // namespace rasteriseselection
} // namespace

GOVChangeRasteriseSelection::GOVChangeRasteriseSelection() {
    ResetSettings();
    SetID(kVisitorID);
    SetFlags(rasteriseselection::kWorkflowFlags);
    PublishDefaults();
}

GOVChangeRasteriseSelection::GOVChangeRasteriseSelection(const GOVChangeRasteriseSelection& other) =
    default;

GOVChangeRasteriseSelection::~GOVChangeRasteriseSelection() = default;

void GOVChangeRasteriseSelection::ResetSettings() {
    mResolution = rasteriseselection::kDefaultResolution;
    mCompressionType = kGOVImageCompressionDCT;
    mCompressionQuality = rasteriseselection::kDefaultQuality;
    mAntiAliasing = true;
    mIndexImages = true;
    mBlendTo = false;
    mBlendToType = kBlendToPageSpace;
    mBlendToAlternativeType = kBlendToGray;
    mIgnoreBlendAndOverprint = false;
    mIgnoreOptionalContent = false;
    mForceIntoSingleImage = false;
    mForceIntoSeparateImages = false;
    mCreateCopy = false;
    mInsertCopy = kInsertOnTop;
}

GOVisitorBase* GOVChangeRasteriseSelection::Clone() const {
    return new GOVChangeRasteriseSelection(*this);
}

int32_t GOVChangeRasteriseSelection::GetVersion() const {
    return rasteriseselection::kOwnVersion;
}

void GOVChangeRasteriseSelection::GetName(GString& out) const {
    LookupLocalizedString(rasteriseselection::kNameMessage, out);
}

int32_t GOVChangeRasteriseSelection::BlendTargetMessage(int32_t blendToType) {
    using namespace rasteriseselection;
    switch (blendToType) {
    case kBlendToPageSpace:
        return kPageBlendSpaceMessage;
    case kBlendToRGB:
        return kRGBMessage;
    case kBlendToCMYK:
        return kCMYKMessage;
    default:
        return kGrayMessage;
    }
}

void GOVChangeRasteriseSelection::GetDescription(GString& out) const {
    using namespace rasteriseselection;
    const GString resolution(std::to_string(mResolution).c_str());
    if (!mBlendTo) {
        LookupLocalizedString(kDescriptionMessage, out);
        out.ReplaceArgs(resolution);
        return;
    }
    LookupLocalizedString(kBlendDescriptionMessage, out);
    GString target;
    LookupLocalizedString(BlendTargetMessage(mBlendToType), target);
    out.ReplaceArgs(resolution, target);
}

bool GOVChangeRasteriseSelection::Validate(GString& why) const {
    if (!mForceIntoSingleImage || mBlendTo)
        return true;
    // %1, the line, stays for the caller.
    LookupLocalizedString(rasteriseselection::kSingleImageNeedsBlendMessage, why);
    return false;
}

void GOVChangeRasteriseSelection::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    GOVSelectOperator(GOVSelectOperator::kSelectAll).ExpandInto(runList);
    GOVSetLastAdded(0).ExpandInto(runList);
    GOVSelectOperator(GOVSelectOperator::kRemoveTop).ExpandInto(runList);
    GOVDefaultChange::ExpandInto(runList);
}

void GOVChangeRasteriseSelection::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLongTable(GOTaggedRecord::kTagVersions,
                          mForceIntoSeparateImages ? GTable<int32_t>{1, 2} : GTable<int32_t>{1});
    record.WriteLong(kResolutionTag, mResolution);
    record.WriteLong(kCompressionTypeTag, mCompressionType);
    record.WriteLong(kCompressionQualityTag, mCompressionQuality);
    record.WriteBool(kAntiAliasingTag, mAntiAliasing);
    record.WriteBool(kIndexImagesTag, mIndexImages);
    record.WriteBool(kBlendToTag, mBlendTo);
    record.WriteLong(kBlendToTypeTag, mBlendToType);
    record.WriteLong(kBlendToAlternativeTypeTag, mBlendToAlternativeType);
    record.WriteBool(kIgnoreBlendAndOverprintTag, mIgnoreBlendAndOverprint);
    record.WriteBool(kIgnoreOptionalContentTag, mIgnoreOptionalContent);
    record.WriteBool(kForceIntoSingleImageTag, mForceIntoSingleImage);
    record.WriteBool(kCreateCopyTag, mCreateCopy);
    record.WriteLong(kInsertCopyTag, mInsertCopy);
    if (mForceIntoSeparateImages)
        record.WriteBool(kForceIntoSeparateImagesTag, mForceIntoSeparateImages);
}

bool GOVChangeRasteriseSelection::ReadSettings(const GOTaggedRecord& record) {
    ResetSettings();
    const int32_t version = ReadVersions(record);
    if (version == 1 || version == 2) {
        if (version == 2)
            record.ReadBool(kForceIntoSeparateImagesTag, mForceIntoSeparateImages);
        record.ReadLong(kResolutionTag, mResolution);
        record.ReadLong(kCompressionTypeTag, mCompressionType);
        record.ReadLong(kCompressionQualityTag, mCompressionQuality);
        record.ReadBool(kAntiAliasingTag, mAntiAliasing);
        record.ReadBool(kIndexImagesTag, mIndexImages);
        record.ReadBool(kBlendToTag, mBlendTo);
        record.ReadLong(kBlendToTypeTag, mBlendToType);
        record.ReadLong(kBlendToAlternativeTypeTag, mBlendToAlternativeType);
        record.ReadBool(kIgnoreBlendAndOverprintTag, mIgnoreBlendAndOverprint);
        record.ReadBool(kIgnoreOptionalContentTag, mIgnoreOptionalContent);
        record.ReadBool(kForceIntoSingleImageTag, mForceIntoSingleImage);
        record.ReadBool(kCreateCopyTag, mCreateCopy);
        record.ReadLong(kInsertCopyTag, mInsertCopy);
    }
    PublishValues();
    return true;
}

void GOVChangeRasteriseSelection::PublishDefaults() {
    using namespace rasteriseselection;
    DeclareSetting(kResolutionKey, SettingValue<int32_t>(mResolution));
    DeclareSetting(kCompressionTypeKey, SettingValue<GOVImageCompressionType>(
                                            GOVImageCompressionType(mCompressionType)));
    DeclareSetting(kCompressionQualityKey, SettingValue<int32_t>(mCompressionQuality));
    DeclareSetting(kAntiAliasingKey, SettingValue<bool>(mAntiAliasing));
    DeclareSetting(kIndexImagesKey, SettingValue<bool>(mIndexImages));
    DeclareSetting(kBlendToKey, SettingValue<bool>(mBlendTo));
    DeclareSetting(kBlendToTypeKey, SettingValue<BlendToType>(BlendToType(mBlendToType)));
    DeclareSetting(kBlendToAlternativeTypeKey,
                   SettingValue<BlendToType>(BlendToType(mBlendToAlternativeType)));
    DeclareSetting(kIgnoreBlendAndOverprintKey, SettingValue<bool>(mIgnoreBlendAndOverprint));
    DeclareSetting(kIgnoreOptionalContentKey, SettingValue<bool>(mIgnoreOptionalContent));
    DeclareSetting(kForceIntoSingleImageKey, SettingValue<bool>(mForceIntoSingleImage));
    DeclareSetting(kForceIntoSeparateImagesKey, SettingValue<bool>(mForceIntoSeparateImages));
    DeclareSetting(kCreateCopyKey, SettingValue<bool>(mCreateCopy));
    DeclareSetting(kInsertCopyKey, SettingValue<InsertCopyType>(InsertCopyType(mInsertCopy)));
}

void GOVChangeRasteriseSelection::PublishValues() {
    using namespace rasteriseselection;
    SetSetting(kResolutionKey, SettingValue<int32_t>(mResolution));
    SetSetting(kCompressionTypeKey,
               SettingValue<GOVImageCompressionType>(GOVImageCompressionType(mCompressionType)));
    SetSetting(kCompressionQualityKey, SettingValue<int32_t>(mCompressionQuality));
    SetSetting(kAntiAliasingKey, SettingValue<bool>(mAntiAliasing));
    SetSetting(kIndexImagesKey, SettingValue<bool>(mIndexImages));
    SetSetting(kBlendToKey, SettingValue<bool>(mBlendTo));
    SetSetting(kBlendToTypeKey, SettingValue<BlendToType>(BlendToType(mBlendToType)));
    SetSetting(kBlendToAlternativeTypeKey,
               SettingValue<BlendToType>(BlendToType(mBlendToAlternativeType)));
    SetSetting(kIgnoreBlendAndOverprintKey, SettingValue<bool>(mIgnoreBlendAndOverprint));
    SetSetting(kIgnoreOptionalContentKey, SettingValue<bool>(mIgnoreOptionalContent));
    SetSetting(kForceIntoSingleImageKey, SettingValue<bool>(mForceIntoSingleImage));
    SetSetting(kForceIntoSeparateImagesKey, SettingValue<bool>(mForceIntoSeparateImages));
    SetSetting(kCreateCopyKey, SettingValue<bool>(mCreateCopy));
    SetSetting(kInsertCopyKey, SettingValue<InsertCopyType>(InsertCopyType(mInsertCopy)));
}

void GOVChangeRasteriseSelection::LoadSettings() {
    using namespace rasteriseselection;
    LoadSetting<int32_t>(*this, kResolutionKey, mResolution);
    LoadSetting<GOVImageCompressionType>(*this, kCompressionTypeKey, mCompressionType);
    LoadSetting<int32_t>(*this, kCompressionQualityKey, mCompressionQuality);
    LoadSetting<bool>(*this, kAntiAliasingKey, mAntiAliasing);
    LoadSetting<bool>(*this, kIndexImagesKey, mIndexImages);
    LoadSetting<bool>(*this, kBlendToKey, mBlendTo);
    LoadSetting<BlendToType>(*this, kBlendToTypeKey, mBlendToType);
    LoadSetting<BlendToType>(*this, kBlendToAlternativeTypeKey, mBlendToAlternativeType);
    LoadSetting<bool>(*this, kIgnoreBlendAndOverprintKey, mIgnoreBlendAndOverprint);
    LoadSetting<bool>(*this, kIgnoreOptionalContentKey, mIgnoreOptionalContent);
    LoadSetting<bool>(*this, kForceIntoSingleImageKey, mForceIntoSingleImage);
    LoadSetting<bool>(*this, kForceIntoSeparateImagesKey, mForceIntoSeparateImages);
    LoadSetting<bool>(*this, kCreateCopyKey, mCreateCopy);
    LoadSetting<InsertCopyType>(*this, kInsertCopyKey, mInsertCopy);
}
