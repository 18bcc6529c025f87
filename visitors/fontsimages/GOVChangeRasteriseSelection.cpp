/*
 * Replaces page objects with images of themselves, rendered at a chosen resolution and given a
 * soft mask made from the rendering's coverage. For each page content a collecting visitor lists
 * objects and forms as records, the records are gathered into groups, suitable groups are rendered
 * and placed as one image each, and the originals are then deleted unless a copy is wanted. The
 * order matters: grouping follows the order of the records, and an image is placed relative to
 * originals that must still be there. Settings live in members and are mirrored in a settings
 * table and in tagged records.
 */
#include "visitors/fontsimages/GOVChangeRasteriseSelection.h"

#include "core/localization/GProgressSection.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/objectcolour/GOEngineColorSpaces.h"
#include "graphics/objectcolour/GOOutputSpaces.h"
#include "graphics/render/GprPreviewInk.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageAlphaStream.h"
#include "graphics/render/GprRenderedImageColorStream.h"
#include "graphics/render/GprRenderedImageOutputPreviewStream.h"
#include "graphics/render/GprResolutionSettings.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOMarkedContentProperty.h"
#include "model/content/GOMarkedContentState.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOPageContent.h"
#include "model/native/GOOCGroupBase.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageResource.h"
#include "pdf/filters/GInStreamAlternator.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/values/GrContentObjectID.h"
#include "report/values/GrRemovedObjectID.h"
#include "report/values/GrValueStringID.h"
#include "visitors/fontsimages/GOVChangeImageCompression.h"
#include "visitors/fontsimages/GOVChangeRasteriseSelection_ImageBleedStream.h"
#include "visitors/fontsimages/GOVChangeRasteriseSelection_NoneStream.h"
#include "visitors/fontsimages/GOVChangeRasteriseSelection_Visitor.h"
#include "visitors/fontsimages/GOVImageCompressionType.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVSelectObjects.h"
#include "visitors/library/GOVSetLastAdded.h"
#include "visitors/services/GOOCMemberships.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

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

const int32_t kMainMessage = 4311970;
const int32_t kBlendedMainMessage = 4311980;
// The reason records' messages, by reason code 1 to 11.
const int32_t kReasonMessages[11] = {4311973, 4311972, 4311971, 4311974, 4311975, 4311976,
                                     4311977, 4311978, 4311979, 4311982, 4311983};
// The order the reason records are made in.
const int32_t kReasonOrder[11] = {3, 2, 1, 4, 5, 6, 7, 8, 9, 10, 11};
const int32_t kAnticipatedFailureCategory = 15;
const int32_t kIndexImageID = 2099;
const int32_t kLastAddedFlag = 2;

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
    // T has to be the type the setting was published with, so the enum settings are asked for by
    // their enum type. The conversion then turns the enum into the int32_t the member holds. A
    // setting of another type leaves the member as it was.
    if (const T* value = GetValueAs<T>(visitor.GetSetting(key).Get()))
        member = Member(*value);
}

} // namespace rasteriseselection
} // namespace

GOVChangeRasteriseSelection::GOVChangeRasteriseSelection()
    : mReasonRecords{}, mCurrentObject(nullptr), mRemovedArea(0, 0, 0, 0) {
    // The members need their values before PublishDefaults, which declares the settings from them.
    // The reason records start as null and stay so until ConfigurationCreated makes them.
    ResetSettings();
    SetID(kVisitorID);
    SetFlags(rasteriseselection::kWorkflowFlags);
    PublishDefaults();
}

GOVChangeRasteriseSelection::GOVChangeRasteriseSelection(const GOVChangeRasteriseSelection& other)
    : GOVDefaultChange(other), mResolution(other.mResolution),
      mCompressionType(other.mCompressionType), mCompressionQuality(other.mCompressionQuality),
      mAntiAliasing(other.mAntiAliasing), mIndexImages(other.mIndexImages),
      mBlendTo(other.mBlendTo), mBlendToType(other.mBlendToType),
      mBlendToAlternativeType(other.mBlendToAlternativeType),
      mIgnoreBlendAndOverprint(other.mIgnoreBlendAndOverprint),
      mIgnoreOptionalContent(other.mIgnoreOptionalContent),
      mForceIntoSingleImage(other.mForceIntoSingleImage),
      mForceIntoSeparateImages(other.mForceIntoSeparateImages), mCreateCopy(other.mCreateCopy),
      mInsertCopy(other.mInsertCopy), mCurrentObject(nullptr), mRemovedArea(0, 0, 0, 0) {
    // The pointers are copied, so a clone reports into the same reason records as its source. The
    // current object and removed area are not taken over, as they mean something only during a
    // report.
    for (int32_t i = 0; i < 11; ++i)
        mReasonRecords[i] = other.mReasonRecords[i];
}

GOVChangeRasteriseSelection::~GOVChangeRasteriseSelection() = default;

// Holds the defaults for both the constructor and ReadSettings, so a new instance and a record of
// unknown version end with the same values.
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

// A value that is neither page space, RGB nor CMYK gets the gray text, so an unexpected number
// from a record still yields a message.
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
    // Both texts take the resolution as their first argument, and the blending one takes the name
    // of the target space as its second. At 300 with a blend to RGB the arguments are "300" and
    // the text of message 4304007.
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

// The one refused combination is a forced single image without a blend space. The text in why is
// written only in that case.
bool GOVChangeRasteriseSelection::Validate(GString& why) const {
    if (!mForceIntoSingleImage || mBlendTo)
        return true;
    // %1, the line, stays for the caller.
    LookupLocalizedString(rasteriseselection::kSingleImageNeedsBlendMessage, why);
    return false;
}

void GOVChangeRasteriseSelection::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    // These three steps go into the run list ahead of this change: everything is selected,
    // GOVSetLastAdded(0) runs on that selection, and the selection is taken off again. The removal
    // must follow the other two, so that this change does not run with the extra selection level
    // on top.
    GOVSelectOperator(GOVSelectOperator::kSelectAll).ExpandInto(runList);
    GOVSetLastAdded(0).ExpandInto(runList);
    GOVSelectOperator(GOVSelectOperator::kRemoveTop).ExpandInto(runList);
    GOVDefaultChange::ExpandInto(runList);
}

void GOVChangeRasteriseSelection::WriteSettings(const GOTaggedRecord& record) const {
    // Version 2 is announced, and its tag written, only when separate images are forced. Otherwise
    // the record is a plain version 1 record, and reading it gives false for that setting because
    // ReadSettings resets first.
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
    // Resetting first gives every setting a known value before anything is read. With a version
    // other than 1 or 2 nothing is read, and the defaults are published and true is still
    // returned.
    ResetSettings();
    const int32_t version = ReadVersions(record);
    if (version == 1 || version == 2) {
        // The tag for separate images belongs to version 2, so a version 1 record is not asked for
        // it.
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

// The compression type, blend targets and insert position are published as their enum types
// although the members are plain int32_t. LoadSettings asks for the same types, so the two must
// change together.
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

// Uses the same keys and value types as PublishDefaults. A new setting needs a line here and in
// PublishDefaults, LoadSettings, ResetSettings, the copy constructor, WriteSettings and
// ReadSettings, or it gets lost on one of those ways.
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

void GOVChangeRasteriseSelection::ConfigurationCreated() {
    using namespace rasteriseselection;
    GrRecordConfiguration* main = GetRecordConfiguration();
    if (mBlendTo) {
        SetRecordMessage(main, kBlendedMainMessage);
        // The target's name is made only when both the record and its BlendTo key are enabled, so
        // no value is built for a report that leaves it out.
        if (IsRecordEnabled(main) && IsKeyEnabled(main, GName("BlendTo")))
            SetRecordConstant(main, GName("BlendTo"),
                              new GrValueStringID(BlendTargetMessage(mBlendToType)));
    } else {
        SetRecordMessage(main, kMainMessage);
    }
    LogNumberConstant(GName("PPI"), double(mResolution));
    // Records are created in the listed order but stored by reason code, so looking one up does
    // not depend on that order. The first one made is for reason 3: it takes message 4311971 and
    // goes to index 2.
    for (const int32_t reason : kReasonOrder) {
        GrRecordConfiguration* record =
            CreateRecordConfiguration(GetReportMode(), kAnticipatedFailureCategory);
        SetRecordMessage(record, kReasonMessages[reason - 1]);
        mReasonRecords[reason - 1] = record;
    }
}

GrRecordConfiguration* GOVChangeRasteriseSelection::GetReasonRecord(int32_t reason) const {
    // Codes start at 1 and the array at 0. Code 0 stands for no reason and gives null, as does a
    // code above 11, so callers must test the result.
    return reason >= 1 && reason <= 11 ? mReasonRecords[reason - 1] : nullptr;
}

GrObjectIDPtr GOVChangeRasteriseSelection::CurrentObjectID() {
    // The current object wins over the removed area, and the base class answers when neither is
    // set. An all-zero rectangle means that no area is set, so a removed object with an empty box
    // at the origin is also left to the base class.
    if (mCurrentObject != nullptr)
        return GrObjectIDPtr(new GrContentObjectID(mCurrentObject));
    if (!mRemovedArea.IsNearlyEqual(GRectBase<double>(0, 0, 0, 0)))
        return GrObjectIDPtr(new GrRemovedContentObjectID(mRemovedArea));
    return GOVDefaultChange::CurrentObjectID();
}

namespace {
namespace rasteriseselection {

// The current object and the removed area are the report's only while it is made.
struct ReportSubject {
    GOContentObject*& object;
    GRectBase<double>& area;
    // Clears both members on every way out, an exception included, so that no pointer to an object
    // that may be deleted later stays behind in the visitor.
    ~ReportSubject() {
        object = nullptr;
        area = GRectBase<double>(0, 0, 0, 0);
    }
};

bool IsAllZero(const GRectBase<double>& box) {
    return box.IsNearlyEqual(GRectBase<double>(0, 0, 0, 0));
}

bool IsBlendedMode(const GBuffer& mode) {
    // An empty name counts as no blending, like Normal and Compatible. Any other name, such as
    // Multiply, makes the result depend on what lies beneath.
    return !(mode == GBuffer("Normal") || mode == GBuffer("Compatible") || mode.Length() == 0);
}

// Runs the select operator over the content when it leaves scope.
class SelectionLevelOf {
public:
    // Keeps a bare pointer, so the content or image must outlive this object. Create it after the
    // selection has been pushed and after the owner of what it points to, since locals are
    // destroyed in reverse order.
    explicit SelectionLevelOf(GOContent* content) : mContent(content) {}
    explicit SelectionLevelOf(GOImage* image) : mImage(image) {}
    ~SelectionLevelOf() {
        GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
        if (mContent != nullptr)
            mContent->Process(removeTop);
        else if (mImage != nullptr)
            static_cast<GOImageInterface&>(*mImage).Process(removeTop);
    }
    SelectionLevelOf(const SelectionLevelOf&) = delete;
    SelectionLevelOf& operator=(const SelectionLevelOf&) = delete;

private:
    GOContent* mContent = nullptr;
    GOImage* mImage = nullptr;
};

double Extent(double low, double high) {
    // An unbounded side gives infinity directly. Subtracting would give NaN when both ends are the
    // same infinity, and that would spoil the image matrix built from the result.
    if (low == -std::numeric_limits<double>::infinity() ||
        high == std::numeric_limits<double>::infinity())
        return std::numeric_limits<double>::infinity();
    return high - low;
}

// The raster channel of a colorant: a process channel, else the ink's place in the list.
void ColorantChannel(const GBuffer& name, GprRenderedImage& raster, int32_t& kind, int32_t& index) {
    const char* process[] = {"Cyan", "Magenta", "Yellow", "Black"};
    kind = GprRenderedImageColorStream::kProcessChannels;
    // Process names are compared before the ink list, so Black always gives process channel 3,
    // even if an ink of that name is listed.
    for (int32_t i = 0; i < 4; ++i)
        if (name == GBuffer(process[i])) {
            index = i;
            return;
        }
    // The colorant All is read from process channel 0, the same one that Cyan gets, because kind
    // is still set to the process channels here.
    if (name == GBuffer("All")) {
        index = 0;
        return;
    }
    kind = GprRenderedImageColorStream::kSpotChannels;
    GTable<GprPreviewInk> inks;
    GetPreviewInks(raster, inks);
    // The count is the result when no ink has the name: with two inks an unknown name gives index
    // 2, one past the last.
    index = inks.GetCount();
    for (int32_t i = 0; i < inks.GetCount(); ++i)
        if (inks[i].GetName() == name) {
            index = i;
            return;
        }
}

// The colour data of the raster in the group's space, and its bytes per pixel.
std::unique_ptr<GInStream> ColourData(GprRenderedImage& raster, GOColorSpaceResource& space,
                                      bool blendTo, int32_t& components) {
    // When blending, the pixels come from the output preview in the raster's own colour space. Its
    // default value is made only to count the components, with 1 as the fallback when there is
    // none.
    if (blendTo) {
        const std::unique_ptr<GOColorValue> probe = raster.GetColorSpace()->CreateDefaultValue();
        components = probe ? probe->GetComponentCount() : 1;
        return std::make_unique<GprRenderedImageOutputPreviewStream>(&raster);
    }
    int32_t kind = 0;
    int32_t index = 0;
    switch (space.GetType()) {
    case GOColorSpaceResource::kSeparation: {
        GBuffer name;
        space.GetSeparationName(name);
        ColorantChannel(name, raster, kind, index);
        components = 1;
        return std::make_unique<GprRenderedImageColorStream>(&raster, kind, index);
    }
    case GOColorSpaceResource::kDeviceN: {
        const GAObject colorants = space.GetDeviceNColorants();
        GTable<GInStreamAlternator::Entry> entries;
        // A missing or malformed colorant list gives a count of 0 and so an alternator without
        // entries. An entry that is not a name is looked up under an empty name, which keeps its
        // place in the pixel.
        const int32_t count = colorants.IsValid() && colorants.GetType() == GAObjectImp::kArray
                                  ? GAArray(colorants).GetCount()
                                  : 0;
        for (int32_t i = 0; i < count; ++i) {
            const GAObject entry = GAArray(colorants).Get(i);
            const GBuffer name = entry.IsValid() && entry.GetType() == GAObjectImp::kName
                                     ? GAName(entry).GetValue()
                                     : GBuffer();
            GInStream* source = nullptr;
            // None has no channel in the raster, but its component must still be delivered.
            // Without a stream in its place the bytes of the following colorants would shift:
            // Cyan, None, Black has to stay three components per pixel.
            if (name == GBuffer("None")) {
                source = new GOVChangeRasteriseSelection_NoneStream();
            } else {
                ColorantChannel(name, raster, kind, index);
                source = new GprRenderedImageColorStream(&raster, kind, index);
            }
            // The alternator interleaves the streams, so the order of the entries is the component
            // order and must match the order of the colorants in the space.
            entries.Append(GInStreamAlternator::Entry{source, true, 1});
        }
        components = count;
        return std::make_unique<GInStreamAlternator>(entries);
    }
    case GOColorSpaceResource::kDeviceRGB:
    case GOColorSpaceResource::kCalRGB:
        components = 3;
        break;
    case GOColorSpaceResource::kDeviceCMYK:
        components = 4;
        break;
    case GOColorSpaceResource::kICCBased: {
        const int32_t iccKind = GetICCSpaceColorKind(space);
        // A profile that is neither of kind 4 nor of kind 3 is treated as having one component.
        components = iccKind == 4 ? 4 : iccKind == 3 ? 3 : 1;
        break;
    }
    default:
        components = 1;
        break;
    }
    return std::make_unique<GprRenderedImageColorStream>(
        &raster, GprRenderedImageColorStream::kProcessChannels, -1);
}

// The object itself when the content holds it, else the form XObject of the content that holds
// it, outwards until the content holds that.
GOContentObject* AnchorIn(GOContent* content, GOContentObject* object) {
    // Each step goes from the object to the form whose content owns it. For an object in an inner
    // form that sits in an outer form held by the content, the result is the outer form. The
    // search ends with null when the owner is not a form's content, and the limit of 64 steps
    // stops it on forms that contain each other.
    for (int32_t depth = 0; object != nullptr && depth < 64; ++depth) {
        if (content->IndexOf(object) != -1)
            return object;
        GOContent* owner = object->GetOwner();
        auto* form = owner != nullptr ? dynamic_cast<GOForm*>(owner->GetContainer()) : nullptr;
        object = form;
    }
    return nullptr;
}

GSharedObject<GOColorSpaceResource> WorkingSpace(int32_t type, GOPage& page) {
    GSharedObject<GOColorSpaceResource> space;
    switch (type) {
    // Gray, RGB and CMYK ask for a working space on the page. Page space and unknown values leave
    // the result null, so callers must be ready for no space at all.
    case GOVChangeRasteriseSelection::kBlendToGray:
        GetWorkingColorSpace(space, 2, page);
        break;
    case GOVChangeRasteriseSelection::kBlendToRGB:
        GetWorkingColorSpace(space, 3, page);
        break;
    case GOVChangeRasteriseSelection::kBlendToCMYK:
        GetWorkingColorSpace(space, 4, page);
        break;
    default:
        break;
    }
    return space;
}

} // namespace rasteriseselection
} // namespace

void GOVChangeRasteriseSelection::ReportReason(GOContentObject* object, int32_t reason,
                                               bool removed) {
    const rasteriseselection::ReportSubject subject{mCurrentObject, mRemovedArea};
    auto* element = dynamic_cast<GOElement*>(object);
    // For an object about to go, the report gets its bounding box instead of a pointer. An object
    // that is not a GOElement has no box to ask for and is named by pointer even when removed.
    if (removed && element != nullptr) {
        GRectBase<double> box(0, 0, 0, 0);
        element->GetBBox(box, 1);
        mRemovedArea = box;
    } else {
        mCurrentObject = object;
    }
    // kRenderingFailed is left out because ReportException logs that reason together with the
    // exception's text. Codes outside 1 to 11 are left out too.
    if (reason >= 1 && reason <= 11 && reason != kRenderingFailed)
        if (GrRecordConfiguration* record = GetReasonRecord(reason))
            if (IsRecordEnabled(record))
                AddInstance(record);
}

void GOVChangeRasteriseSelection::ReportException(const GException& exception,
                                                  const GTable<GOContentObject*>& objects) {
    const rasteriseselection::ReportSubject subject{mCurrentObject, mRemovedArea};
    // One failed group gives one message for each of its objects, as the current object decides
    // which one the message is about.
    for (int32_t i = 0; i < objects.GetCount(); ++i) {
        mCurrentObject = objects[i];
        LogLocalizedMessage(GetReasonRecord(kRenderingFailed), GName("ExceptionDescription"),
                            exception);
    }
}

GSharedObject<GOColorSpaceResource> GOVChangeRasteriseSelection::BlendSpace(GOPage& page) const {
    if (!mBlendTo)
        return GSharedObject<GOColorSpaceResource>();
    // The page's group colour space is used only when it exists and is uniform. Otherwise the
    // alternative type decides, so a page without a group space and with the alternative RGB gets
    // the RGB working space. If the alternative is page space as well, the result is null.
    if (mBlendToType == kBlendToPageSpace) {
        if (GOColorSpaceResource* group = page.GetGroupColorSpace())
            if (group->IsUniform())
                return GSharedObject<GOColorSpaceResource>(group);
        return rasteriseselection::WorkingSpace(mBlendToAlternativeType, page);
    }
    return rasteriseselection::WorkingSpace(mBlendToType, page);
}

void GOVChangeRasteriseSelection::EnterPageContent(GOPageContent* content) {
    GOPage* page = content != nullptr ? dynamic_cast<GOPage*>(content->GetContainer()) : nullptr;
    // Grouping needs a page for its boxes and matrices, and a document to make images in. Without
    // either the content goes to the base class unchanged.
    if (page == nullptr || page->GetDocument() == nullptr) {
        GOVDefaultChange::EnterPageContent(content);
        return;
    }
    // Forcing a single image switches on both relaxations, because overprint, blending or optional
    // content would otherwise split the page into several groups.
    const bool relaxed = mIgnoreBlendAndOverprint || mForceIntoSingleImage;
    const bool ignoreOC = mIgnoreOptionalContent || mForceIntoSingleImage;
    const GRectBase<double> mediaBox = page->GetBox(GOPage::kMediaBox, false, 0);
    const GSharedObject<GOColorSpaceResource> blend = BlendSpace(*page);

    GOVChangeRasteriseSelection_Visitor collect(blend.Get(), page, mediaBox, relaxed, ignoreOC,
                                                mForceIntoSingleImage);
    content->Process(collect);
    std::vector<std::unique_ptr<ObjectRecord>>& records = collect.GetRecords();
    std::vector<std::unique_ptr<ObjectGroup>> groups;
    // The records and groups point into each other and into the content, so all three steps run
    // while collect and its records are alive. Deletion comes last: rendering needs the originals
    // in the content, and placing an image looks them up as anchors.
    GroupRecords(records, groups, content, relaxed);
    DecideGroups(groups, collect.GetOptionalContentLists());
    if (!mCreateCopy)
        RemoveRasterised(records, groups, content);
    GOVDefaultChange::EnterPageContent(content);
}

void GOVChangeRasteriseSelection::GroupRecords(std::vector<std::unique_ptr<ObjectRecord>>& records,
                                               std::vector<std::unique_ptr<ObjectGroup>>& groups,
                                               GOContent* pageContent, bool relaxed) {
    // The two stacks grow and shrink together: entry i of one is the content of an open form and
    // entry i of the other is its matrix. The page content with the identity matrix lies at the
    // bottom and is never popped.
    std::vector<GOContent*> contentStack{pageContent};
    std::vector<GMatrix> matrixStack{GMatrix()};
    std::vector<ObjectRecord*> placed;
    for (const std::unique_ptr<ObjectRecord>& owned : records) {
        ObjectRecord& r = *owned;
        if (r.selected && r.reason != 0)
            ReportReason(r.IsForm() ? static_cast<GOContentObject*>(r.form) : r.object, r.reason,
                         false);
        if (r.IsForm()) {
            // A pushed form becomes a level of its own, so images for its objects go inside it. A
            // form that is not pushed adds no level, and its objects are grouped in the content
            // around it, where the image then replaces them.
            bool push = !r.rasterisable || mForceIntoSeparateImages;
            if (!push && r.form->IsTransparencyGroup() && !relaxed) {
                bool meets = false;
                // Box tests include the edges, so boxes from 0 to 10 and from 10 to 20 count as
                // meeting.
                for (const ObjectRecord* other : placed)
                    meets = meets || (r.box.mX1 >= other->box.mX0 && other->box.mX1 >= r.box.mX0 &&
                                      r.box.mY1 >= other->box.mY0 && other->box.mY1 >= r.box.mY0);
                // An isolated group in Normal mode does not use the backdrop while its inside is
                // composed. One that is not isolated, or that blends, looks different depending on
                // what it meets, so it is not taken as a whole here but opened as its own level.
                if (meets && (!r.form->IsIsolated() ||
                              rasteriseselection::IsBlendedMode(r.form->GetBlendMode()))) {
                    push = true;
                    ReportReason(r.form, kGroupOverOthers, false);
                }
            }
            if (push) {
                contentStack.push_back(r.formContent);
                matrixStack.push_back(r.matrix);
            }
            continue;
        }
        auto isParent = [&](GOContent* content) {
            for (const ObjectRecord* parent : r.parents)
                if (parent->formContent == content)
                    return true;
            return false;
        };
        // Closes the forms this object no longer lies in. With page, outer and inner open, an
        // object whose parents include only outer pops inner and stops, as outer is then on top.
        while (contentStack.size() > 1 && !isParent(contentStack.back())) {
            contentStack.pop_back();
            matrixStack.pop_back();
        }
        std::vector<ObjectRecord*> meeting;
        for (ObjectRecord* other : placed)
            if (r.box.mX1 >= other->box.mX0 && other->box.mX1 >= r.box.mX0 &&
                r.box.mY1 >= other->box.mY0 && other->box.mY1 >= r.box.mY0)
                meeting.push_back(other);
        bool joined = false;
        if (!mForceIntoSeparateImages)
            for (const std::unique_ptr<ObjectGroup>& group : groups) {
                // Groups are tried in the order they were made and the first that accepts takes
                // the object. Each group that refuses it is told of its box, as the object now
                // stands apart from that group.
                if (group->CanJoin(r, contentStack.back(), meeting, relaxed,
                                   mForceIntoSingleImage)) {
                    group->Join(r, contentStack, matrixStack, meeting, mForceIntoSingleImage);
                    joined = true;
                    break;
                }
                group->AddObstacle(r.box);
            }
        if (!joined && r.rasterisable) {
            // An object that overprints with mode 1 or blends, and that meets earlier objects,
            // would lose its effect on them if rendered alone. It therefore starts no group and
            // its reason is reported. If it meets nothing, or if relaxed is set, it is treated
            // like any other object.
            if (!relaxed && r.fillOverprint && r.overprintMode == 1 && !meeting.empty()) {
                ReportReason(r.object, kOverprintOverOthers, false);
            } else if (!relaxed && r.blended && !meeting.empty()) {
                ReportReason(r.object, kBlendModeOverOthers, false);
            } else {
                groups.push_back(std::make_unique<ObjectGroup>());
                // A new group is given everything placed so far, whereas a join passes only the
                // objects that the new one meets.
                std::vector<ObjectRecord*> all(placed.begin(), placed.end());
                groups.back()->Join(r, contentStack, matrixStack, all, mForceIntoSingleImage);
            }
        }
        // Added after the tests so that an object does not meet itself. Objects that cannot be
        // rasterised are added too, because later ones can still lie over them. The pointers stay
        // valid as the records are held by unique_ptr.
        placed.push_back(&r);
    }
}

void GOVChangeRasteriseSelection::DecideGroups(std::vector<std::unique_ptr<ObjectGroup>>& groups,
                                               const GTable<GTable<GOOCGroupBase*>>& ocLists) {
    for (const std::unique_ptr<ObjectGroup>& owned : groups) {
        ObjectGroup& group = *owned;
        // No colour space, no process space or an all-zero box means there is nothing to render.
        // The group is not marked as failed, and that is what lets RemoveRasterised delete its
        // objects.
        if (group.colourSpace.IsNull() || group.processSpace.IsNull() ||
            rasteriseselection::IsAllZero(group.box)) {
            for (int32_t i = 0; i < group.objects.GetCount(); ++i)
                ReportReason(group.objects[i], kInvisibleRemoved, true);
            continue;
        }
        // A group that is just one image is already an image, so it is kept as it is and only
        // reported. RemoveRasterised repeats this test, because the group is not marked as failed
        // either.
        if (group.objects.GetCount() == 1 && group.image) {
            ReportReason(group.objects[0], kLoneImage, false);
            continue;
        }
        GTable<GOOCGroupBase*> optional;
        // An index outside the lists leaves optional empty, and the image then gets no optional
        // content of its own.
        if (group.ocIndex >= 0 && group.ocIndex < ocLists.GetCount())
            optional = ocLists[group.ocIndex];
        // A form's own membership already applies to the image inside it.
        for (GOContent* content : group.contents) {
            if (optional.GetCount() == 0)
                break;
            auto* form = dynamic_cast<GOForm*>(content->GetContainer());
            if (form == nullptr)
                continue;
            GTable<GOOCGroupBase*> own;
            GOOCMemberships::CollectObjectOCMemberships(GOContextStack::CurrentDocument(), form,
                                                        own);
            GTable<GOOCGroupBase*> kept;
            // Keeps only the memberships the form lacks. If the group belongs to Notes and
            // Dimensions and the form to Notes, Dimensions alone is left. The loop runs over each
            // content around the group, so a membership found at any level is dropped.
            for (int32_t i = 0; i < optional.GetCount(); ++i) {
                bool inForm = false;
                for (int32_t j = 0; j < own.GetCount(); ++j)
                    inForm = inForm || GOVChangeRasteriseSelection_Visitor::SameOptionalContent(
                                           optional[i], own[j]);
                if (!inForm)
                    kept.Append(optional[i]);
            }
            optional = kept;
        }
        // Marking the group keeps its originals in RemoveRasterised when no image could be made
        // for them.
        if (!RasteriseGroup(group, optional))
            group.failed = true;
    }
}

void GOVChangeRasteriseSelection::RemoveRasterised(
    const std::vector<std::unique_ptr<ObjectRecord>>& records,
    const std::vector<std::unique_ptr<ObjectGroup>>& groups, GOContent* pageContent) {
    for (const std::unique_ptr<ObjectGroup>& group : groups) {
        if (group->failed)
            continue;
        const bool loneImage = !group->colourSpace.IsNull() && !group->processSpace.IsNull() &&
                               !rasteriseselection::IsAllZero(group->box) &&
                               group->objects.GetCount() == 1 && group->image;
        if (loneImage)
            continue;
        // Each object is deleted from its own owner, which may be a form nested in the content
        // where the image was placed.
        for (int32_t i = 0; i < group->objects.GetCount(); ++i)
            if (GOContent* owner = group->objects[i]->GetOwner())
                owner->Delete(group->objects[i]);
    }
    // Goes backwards so that inner forms come before the forms holding them. Deleting an emptied
    // inner form can leave the outer one empty, and that one is then met later in the same pass. A
    // form that received an image is not empty and stays.
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        const ObjectRecord& r = **record;
        if (!r.IsForm() || r.formContent == nullptr || r.formContent->GetCount() != 0)
            continue;
        // The last parent is the innermost one and so holds the form directly; without parents the
        // page content does. The IndexOf test skips a form that is no longer there.
        GOContent* holder = r.parents.empty()
                                ? pageContent
                                : static_cast<GOContent*>(r.parents.back()->formContent);
        if (holder != nullptr && holder->IndexOf(r.form) != -1)
            holder->Delete(r.form);
    }
}

bool GOVChangeRasteriseSelection::RasteriseGroup(ObjectGroup& group,
                                                 const GTable<GOOCGroupBase*>& optionalContent) {
    using namespace rasteriseselection;
    const GProgressSection section(0);
    // The last content is the innermost level of the group and takes the new image. The matrix
    // beside it leads from that content to the page.
    GOContent* content = group.contents.back();
    const GMatrix contentMatrix = group.matrices.back();
    GODocument* document = GOContextStack::CurrentDocument();
    GOPage* page = GOContextStack::TopPage();
    if (document == nullptr || page == nullptr)
        throw GSimpleException(kNameMessage);

    GTable<GOObject*> chosen;
    for (int32_t i = 0; i < group.objects.GetCount(); ++i)
        chosen.Append(group.objects[i]);
    GOVSelectObjects select(chosen);
    content->Process(select);
    // Created after the selection was pushed, so that it is taken off again on every return and
    // exception below.
    const SelectionLevelOf groupLevel(content);

    // The area in the page's rendering space, a whole number of pixels, at least one each way.
    GMatrix pageMatrix;
    page->GetPageMatrix(pageMatrix);
    GRectBase<double> area = group.box;
    area.Transform(pageMatrix);
    // One pixel in points. At 300 per inch it is 0.24, so a side from 10 to 20 grows outwards to
    // 41 and 84 steps, that is 9.84 to 20.16, which makes 43 whole pixels. Rounding outwards keeps
    // the edges of the objects inside the area.
    const double step = 72.0 / double(mResolution);
    area = GRectBase<double>(std::floor(area.mX0 / step) * step, std::floor(area.mY0 / step) * step,
                             std::ceil(area.mX1 / step) * step, std::ceil(area.mY1 / step) * step);
    const double inf = std::numeric_limits<double>::infinity();
    // A hairline lying exactly on a pixel boundary can leave a side of zero length, which would
    // give an image without pixels; it gets one step. Infinite sides are left alone, as their
    // differences mean nothing.
    if (area.mX0 != -inf && area.mY0 != -inf && area.mX1 != inf && area.mY1 != inf) {
        if (area.mX1 - area.mX0 == 0)
            area.mX1 += step;
        if (area.mY1 - area.mY0 == 0)
            area.mY1 += step;
    }

    const GOColorSpec transparent(group.processSpace.Get(), nullptr);
    const GprResolutionSettings settings{double(mResolution)};
    GprRenderedImage::GuardHolder noGuard;
    std::unique_ptr<GprRenderedImage> raster;
    auto* form = dynamic_cast<GOForm*>(content->GetContainer());
    if (form != nullptr) {
        // The form drawn through its content's matrix into the page's rendering space, so that
        // its pixels are those of the snapped area.
        GMatrix placement = contentMatrix;
        placement.Concat(pageMatrix);
        raster = std::make_unique<GprRenderedImage>(form, placement, area, settings, transparent,
                                                    mAntiAliasing ? 1 : 0, nullptr, noGuard);
    } else {
        raster = std::make_unique<GprRenderedImage>(page, area, settings, transparent,
                                                    mAntiAliasing ? 1 : 0, nullptr, noGuard);
    }
    int32_t width = 0;
    int32_t height = 0;
    // The pixel size is taken from the raster and not worked out again, so that the image and its
    // mask match what the streams deliver.
    raster->GetPixelSize(width, height);
    const std::pair<int32_t, int32_t> size(width, height);

    std::unique_ptr<GOImage> image;
    std::unique_ptr<GOImage> mask;
    std::unique_ptr<GInStream> colours;
    // Both streams read from the raster, so it is declared before them and destroyed after them.
    // The coverage is used twice, first beside the colours and then as the soft mask.
    GprRenderedImageAlphaStream coverage(raster.get(), GprRenderedImageAlphaStream::kAlpha);
    try {
        int32_t components = 1;
        colours = ColourData(*raster, *group.colourSpace, mBlendTo, components);
        GOVChangeRasteriseSelection_ImageBleedStream data(colours.get(), &coverage, width,
                                                          components);
        GTable<GAFilter> filters;
        filters.Append(MakeWorkingFlateFilter(mCompressionType, mCompressionQuality));
        // The space must fit the bytes that ColourData delivers: the raster's own space for the
        // blended preview, the group's space otherwise.
        GOColorSpaceResource* imageSpace =
            mBlendTo ? raster->GetColorSpace().Get() : group.colourSpace.Get();
        image = std::make_unique<GOImage>(*document, size, 8, data, imageSpace, filters, true);
    } catch (const GMemoryException&) {
        // Running out of memory is passed on to the caller. Other exceptions are reported for each
        // object, and the false returned then leaves the originals in place.
        throw;
    } catch (const GException& exception) {
        ReportException(exception, group.objects);
        return false;
    }

    GOImageInterface& placed = *image;
    {
        // The visitors work on a selection, so the new image gets its own level, which is taken
        // off at the end of this block. The soft mask is attached only later, so neither visitor
        // meets it here.
        GOVSelectOperator selectAll(GOVSelectOperator::kSelectAll);
        placed.Process(selectAll);
        const SelectionLevelOf imageLevel(image.get());
        // Indexing comes before the final compression, so that it sees the samples as stored with
        // the working filter and not after the final one. If no such visitor can be created, the
        // step is left out.
        if (mIndexImages)
            if (std::unique_ptr<GOVisitorBase> index{CreateVisitor(kIndexImageID)})
                placed.Process(*index);
        const GAFilter final = MakeImageCompressionFilter(mCompressionType, mCompressionQuality);
        GOVChangeImageCompression recompress(
            final, final, MakeWorkingFlateFilter(mCompressionType, mCompressionQuality), final,
            GAFilter(), true, true, true, true);
        placed.Process(recompress);
    }

    try {
        // Building the colour image has already read through the coverage. Without the rewind the
        // mask would not start at the first pixel.
        coverage.Rewind();
        GTable<GAFilter> maskFilters;
        maskFilters.Append(MakeWorkingFlateFilter(mCompressionType, mCompressionQuality));
        mask = std::make_unique<GOImage>(*document, size, 8, coverage,
                                         GOObjectFactory::Instance()->GetDeviceGraySpace(),
                                         maskFilters, true);
    } catch (const GMemoryException&) {
        throw;
    } catch (const GException& exception) {
        ReportException(exception, group.objects);
        return false;
    }
    image->SetSoftMask(dynamic_cast<GOImageResource*>(mask->GetXObjectResource()));
    // The image stands for both fills and strokes of the group, so both flags get the group's
    // overprint.
    image->SetFillOverprint(group.overprint);
    image->SetStrokeOverprint(group.overprint);

    if (!mIgnoreOptionalContent && optionalContent.GetCount() > 0) {
        // Appended to the levels the image already has, one OC level per membership. Nested levels
        // hide the image as soon as one of them is hidden.
        GOMarkedContentLevels levels = image->GetMarkedContent();
        for (int32_t i = 0; i < optionalContent.GetCount(); ++i)
            levels.Append(GSharedObject<GOMarkedContentProperty>(
                new GOMarkedContentProperty(GBuffer("OC"), optionalContent[i]->GetDict())));
        image->ModifyMarkedContent(levels);
    }

    // An image fills the unit square, so this matrix scales and shifts that square onto the
    // snapped area. The inverted page matrix then leads back to page coordinates and the inverted
    // content matrix to those of the content. That order is needed, as it undoes the placement
    // used for rendering from the outside inwards.
    GMatrix matrix(Extent(area.mX0, area.mX1), 0, 0, Extent(area.mY0, area.mY1), area.mX0,
                   area.mY0);
    GMatrix fromPage;
    pageMatrix.Inverted(fromPage);
    matrix.Concat(fromPage);
    GMatrix fromContent;
    contentMatrix.Inverted(fromContent);
    matrix.Concat(fromContent);
    placed.SetMatrix(matrix);
    image->SetUserFlags(kLastAddedFlag);

    // The bare pointer is taken before the image is moved into the content, because the report
    // below still needs it.
    GOImage* inserted = image.get();
    // Objects inside unopened forms are not in this content, so the form around them serves as the
    // anchor. Either anchor can be null, and the cases below test for that.
    GOContentObject* first = AnchorIn(content, group.objects[0]);
    GOContentObject* last = AnchorIn(content, group.objects[group.objects.GetCount() - 1]);
    bool insertedIt = true;
    if (mCreateCopy) {
        // A copy leaves the originals where they are, so the setting decides the place: over or
        // under everything, directly above the last object of the group or directly below its
        // first.
        switch (mInsertCopy) {
        case kInsertOnTop:
            content->Append(std::move(image));
            break;
        case kInsertAtBottom:
            content->InsertAt(0, std::move(image));
            break;
        case kInsertAboveGroup:
            insertedIt = last != nullptr && content->InsertRelative(last, std::move(image), false);
            break;
        case kInsertBelowGroup:
            insertedIt = first != nullptr && content->InsertRelative(first, std::move(image), true);
            break;
        default:
            insertedIt = false;
            break;
        }
    } else if (mForceIntoSingleImage || first == nullptr) {
        // A single image for the whole page goes on top of what is left. The same is done when the
        // first object has no anchor in the content.
        content->Append(std::move(image));
    } else {
        // Placed directly below the first original, which RemoveRasterised deletes afterwards, so
        // the image ends up in that object's place in the painting order.
        insertedIt = content->InsertRelative(first, std::move(image), true);
    }
    {
        const ReportSubject subject{mCurrentObject, mRemovedArea};
        // If the image was not inserted there is no object to point to, and the report falls back
        // to the identity from the base class. The subject clears the member when this block ends.
        mCurrentObject = insertedIt ? inserted : nullptr;
        if (IsRecordEnabled(GetRecordConfiguration()))
            AddInstance(GetRecordConfiguration());
    }
    return true;
}

void CreateChangeRasteriseSelection(GOVisitorRegistration&) {
    Register(new GOVChangeRasteriseSelection());
}
