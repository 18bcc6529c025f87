#include "visitors/fontsimages/GOVChangeRenderPage.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GProgressSection.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/objectcolour/GOOutputSpaces.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageOutputPreviewStream.h"
#include "graphics/render/GprResolutionSettings.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GORGBValue.h"
#include "pdf/objects/GAFilter.h"
#include "visitors/document/GOVRenderingGuardForOptionalContent.h"
#include "visitors/document/GOVSelectOptionalContent.h"
#include "visitors/fontsimages/GOVImageCompressionType.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVDefaultRemove.h"
#include "visitors/output/GOVChangeOverprint.h"
#include "visitors/structure/GOVSelectAnnotation.h"

#include <memory>
#include <string>
#include <utility>

namespace {
namespace renderpage {

const int32_t kPageKind = 3;
const uint32_t kWorkflowFlags = 0x0C01F080;
const int32_t kOwnVersion = 5;
const int32_t kNameMessage = 473640;
const int32_t kDescriptionMessage = 473642;
const int32_t kRecordMessage = 4310751;
const int32_t kEveryAnnotationKind = 0x4FFFFFFF;
const int32_t kLastAddedFlag = 2;

const int32_t kDefaultResolution = 600;
const int32_t kDefaultQuality = 100;
const int32_t kReadQuality = 95;
const int32_t kCMYKOutput = 4;

const GBuffer kResolutionKey("RenderPPI");
const GBuffer kCompressionTypeKey("CompressionType");
const GBuffer kCompressionQualityKey("CompressionQuality");
const GBuffer kApplyOverprintKey("ApplyOverprint");
const GBuffer kAntiAliasingKey("UseAntiAliasing");
const GBuffer kUsePageBlendSpaceKey("UsePageBlendSpace");
const GBuffer kOutputSpaceKey("OutputSpace");

template <typename T>
GSharedObject<GValueImp> Value(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

int32_t FamilyOfOutputSpace(int32_t outputSpace) {
    return outputSpace == 2 || outputSpace == 3 ? outputSpace : kCMYKOutput;
}

// White in the space, by its component count.
std::unique_ptr<GOColorValue> WhiteOf(GOColorSpaceResource& space) {
    const std::unique_ptr<GOColorValue> probe = space.CreateDefaultValue();
    switch (probe ? probe->GetComponentCount() : 1) {
    case 3:
        return std::make_unique<GORGBValue>(1, 1, 1);
    case 4:
        return std::make_unique<GOCMYKValue>(0, 0, 0, 0);
    default:
        return std::make_unique<GOTintValue>(1);
    }
}

// Takes the selection level of the removal off the page however the hook is left.
class SelectionLevel {
public:
    explicit SelectionLevel(GOPage& page) : mPage(page) {}
    ~SelectionLevel() {
        if (!mPushed)
            return;
        GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
        mPage.Process(removeTop);
    }
    SelectionLevel(const SelectionLevel&) = delete;
    SelectionLevel& operator=(const SelectionLevel&) = delete;

    // The content objects visible by default that are no annotations, on one new level.
    void SelectVisibleContent() {
        GOVSelectOptionalContent visible(GOVSelectOptionalContent::kDefaultVisible);
        visible.PrepareStates(mPage.GetDocument());
        mPage.Process(visible);
        mPushed = true;
        GOVSelectAnnotation annotations(kEveryAnnotationKind);
        mPage.Process(annotations);
        GOVSelectOperator negation(GOVSelectOperator::kNot);
        mPage.Process(negation);
        GOVSelectOperator conjunction(GOVSelectOperator::kAnd);
        mPage.Process(conjunction);
    }

private:
    GOPage& mPage;
    bool mPushed = false;
};

} // namespace renderpage
} // namespace

GOVChangeRenderPage::GOVChangeRenderPage()
    : mResolution(renderpage::kDefaultResolution), mCompressionType(kGOVImageCompressionDCT),
      mCompressionQuality(renderpage::kDefaultQuality), mApplyOverprint(true), mAntiAliasing(1),
      mUsePageBlendSpace(false), mOutputSpace(renderpage::kCMYKOutput) {
    mStrategy.AddKinds(GOObjectKindSet(renderpage::kPageKind));
    SetID(kVisitorID);
    SetFlags(renderpage::kWorkflowFlags);
    PublishDefaults();
}

GOVChangeRenderPage::GOVChangeRenderPage(const GOVChangeRenderPage& other) = default;

GOVChangeRenderPage::~GOVChangeRenderPage() = default;

GOVisitorBase* GOVChangeRenderPage::Clone() const {
    return new GOVChangeRenderPage(*this);
}

int32_t GOVChangeRenderPage::GetVersion() const {
    return renderpage::kOwnVersion;
}

void GOVChangeRenderPage::GetName(GString& out) const {
    LookupLocalizedString(renderpage::kNameMessage, out);
}

void GOVChangeRenderPage::GetDescription(GString& out) const {
    LookupLocalizedString(renderpage::kDescriptionMessage, out);
    out.ReplaceArgs(GString(std::to_string(mResolution).c_str()));
}

int32_t GOVChangeRenderPage::StoredVersion() const {
    if (mAntiAliasing == 0)
        return 5;
    if (mOutputSpace == 2)
        return 4;
    if (!mApplyOverprint || mUsePageBlendSpace || mOutputSpace == 3)
        return 3;
    if (mCompressionType != kGOVImageCompressionDCT ||
        mCompressionQuality != renderpage::kReadQuality)
        return 2;
    return 1;
}

void GOVChangeRenderPage::WriteSettings(const GOTaggedRecord& record) const {
    const int32_t version = StoredVersion();
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
    record.WriteLong(kResolutionTag, mResolution);
    if (version >= 2) {
        record.WriteLong(kCompressionTypeTag, mCompressionType);
        record.WriteLong(kCompressionQualityTag, mCompressionQuality);
    }
    if (version >= 3) {
        record.WriteBool(kApplyOverprintTag, mApplyOverprint);
        record.WriteBool(kUsePageBlendSpaceTag, mUsePageBlendSpace);
        record.WriteLong(kOutputSpaceTag, mOutputSpace);
    }
    if (version >= 5)
        record.WriteLong(kAntiAliasingTag, mAntiAliasing);
}

void GOVChangeRenderPage::ResetForReading() {
    mResolution = renderpage::kDefaultResolution;
    mCompressionType = kGOVImageCompressionDCT;
    mCompressionQuality = renderpage::kReadQuality;
    mApplyOverprint = true;
    mAntiAliasing = 1;
    mUsePageBlendSpace = false;
    mOutputSpace = renderpage::kCMYKOutput;
}

bool GOVChangeRenderPage::ReadSettings(const GOTaggedRecord& record) {
    ResetForReading();
    const int32_t version = ReadVersions(record);
    if (version >= 1 && version <= 5) {
        // Each version holds the tags of the one below it.
        if (version == 5)
            record.ReadLong(kAntiAliasingTag, mAntiAliasing);
        if (version >= 3) {
            record.ReadBool(kApplyOverprintTag, mApplyOverprint);
            record.ReadBool(kUsePageBlendSpaceTag, mUsePageBlendSpace);
            mOutputSpace = renderpage::kCMYKOutput;
            record.ReadLong(kOutputSpaceTag, mOutputSpace);
        }
        if (version >= 2) {
            record.ReadLong(kCompressionTypeTag, mCompressionType);
            record.ReadLong(kCompressionQualityTag, mCompressionQuality);
        }
        record.ReadLong(kResolutionTag, mResolution);
    }
    PublishValues();
    return true;
}

void GOVChangeRenderPage::PublishDefaults() {
    using namespace renderpage;
    DeclareSetting(kResolutionKey, Value<int32_t>(mResolution));
    DeclareSetting(kCompressionTypeKey,
                   Value<GOVImageCompressionType>(GOVImageCompressionType(mCompressionType)));
    DeclareSetting(kCompressionQualityKey, Value<int32_t>(mCompressionQuality));
    DeclareSetting(kApplyOverprintKey, Value<bool>(mApplyOverprint));
    DeclareSetting(kAntiAliasingKey, Value<bool>(mAntiAliasing == 1));
    DeclareSetting(kUsePageBlendSpaceKey, Value<bool>(mUsePageBlendSpace));
    DeclareSetting(kOutputSpaceKey, Value<int32_t>(mOutputSpace));
}

void GOVChangeRenderPage::PublishValues() {
    using namespace renderpage;
    SetSetting(kResolutionKey, Value<int32_t>(mResolution));
    SetSetting(kCompressionTypeKey,
               Value<GOVImageCompressionType>(GOVImageCompressionType(mCompressionType)));
    SetSetting(kCompressionQualityKey, Value<int32_t>(mCompressionQuality));
    SetSetting(kApplyOverprintKey, Value<bool>(mApplyOverprint));
    SetSetting(kAntiAliasingKey, Value<bool>(mAntiAliasing == 1));
    SetSetting(kUsePageBlendSpaceKey, Value<bool>(mUsePageBlendSpace));
    SetSetting(kOutputSpaceKey, Value<int32_t>(mOutputSpace));
}

void GOVChangeRenderPage::LoadSettings() {
    using namespace renderpage;
    if (const int32_t* value = GetValueAs<int32_t>(GetSetting(kResolutionKey).Get()))
        mResolution = *value;
    if (const auto* value =
            GetValueAs<GOVImageCompressionType>(GetSetting(kCompressionTypeKey).Get()))
        mCompressionType = *value;
    if (const int32_t* value = GetValueAs<int32_t>(GetSetting(kCompressionQualityKey).Get()))
        mCompressionQuality = *value;
    if (const bool* value = GetValueAs<bool>(GetSetting(kApplyOverprintKey).Get()))
        mApplyOverprint = *value;
    const bool* antiAliasing = GetValueAs<bool>(GetSetting(kAntiAliasingKey).Get());
    mAntiAliasing = antiAliasing == nullptr || *antiAliasing ? 1 : 0;
    if (const bool* value = GetValueAs<bool>(GetSetting(kUsePageBlendSpaceKey).Get()))
        mUsePageBlendSpace = *value;
    const int32_t* outputSpace = GetValueAs<int32_t>(GetSetting(kOutputSpaceKey).Get());
    mOutputSpace = outputSpace != nullptr ? *outputSpace : kCMYKOutput;
}

void GOVChangeRenderPage::ConfigurationCreated() {
    SetMessage(renderpage::kRecordMessage);
    LogNumberConstant(GName("RenderPPI"), double(mResolution));
}

int32_t GOVChangeRenderPage::ChangePage(GOPage* page) {
    using namespace renderpage;
    if (page == nullptr || page->GetDocument() == nullptr)
        return 0;
    const GProgressSection section(0);
    renderpage::SelectionLevel removal(*page);

    GSharedObject<GOColorSpaceResource> output;
    GetWorkingColorSpace(output, FamilyOfOutputSpace(mOutputSpace), *page);
    // The raster owns the guard once it is made.
    std::unique_ptr<GprRenderingGuard> guard(new GOVRenderingGuardForOptionalContent(page, 0));

    if (!mApplyOverprint) {
        GOVChangeOverprint noOverprint(GOVChangeOverprint::kOff, GOVChangeOverprint::kOff,
                                       GOVChangeOverprint::kGeneral);
        page->Process(noOverprint);
    }
    const GRectBase<double> area = page->GetBox(GOPage::kMediaBox, false, GOPage::kPageMatrixSpace);
    if (mUsePageBlendSpace)
        if (GOColorSpaceResource* blend = page->GetGroupColorSpace())
            output = blend;
    const GOColorSpec background(output.Get(), WhiteOf(*output));

    GprRenderedImage::GuardHolder handed;
    handed.mGuard = guard.get();
    handed.mOwned = true;
    const auto raster =
        std::make_unique<GprRenderedImage>(page, area, GprResolutionSettings(double(mResolution)),
                                           background, mAntiAliasing, nullptr, handed);
    if (!handed.mOwned)
        guard.release();
    int32_t width = 0;
    int32_t height = 0;
    raster->GetPixelSize(width, height);
    GprRenderedImageOutputPreviewStream data(raster.get());
    GTable<GAFilter> filters;
    MakeImageCompressionFilters(mCompressionType, mCompressionQuality, filters);
    auto image = std::make_unique<GOImage>(*page->GetDocument(), std::make_pair(width, height), 8,
                                           data, raster->GetColorSpace().Get(), filters, true);

    GMatrix placement(area.mX1 - area.mX0, 0, 0, area.mY1 - area.mY0, area.mX0, area.mY0);
    GMatrix pageMatrix;
    page->GetPageMatrix(pageMatrix);
    pageMatrix.Invert();
    placement.Concat(pageMatrix);
    static_cast<GOImageInterface&>(*image).SetMatrix(placement);

    removal.SelectVisibleContent();
    GOVDefaultRemove remove;
    remove.SetSeverityFlags(false);
    page->Process(remove);

    image->SetUserFlags(kLastAddedFlag);
    page->GetContent()->Append(std::move(image));
    AddOwnInstance();
    return kChangedMask;
}

void CreateChangeRenderPage(GOVisitorRegistration&) {
    Register(new GOVChangeRenderPage());
}
