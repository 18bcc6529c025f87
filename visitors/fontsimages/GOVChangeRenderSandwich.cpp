/*
 * Renders runs of page objects into images and puts each image where the first object of its run
 * stood. ExpandInto surrounds this work with helper visitors that prepare the page and tidy up its
 * forms. ChangePage then loops: it selects a run, renders it, inserts the image and deletes the
 * run, until nothing new can be selected. The page's selection stack carries the run from the
 * selector to the measuring and the removal, so the order within a pass matters. One coarse
 * backdrop serves all passes over a page. The settings live in fields and are exchanged with
 * versioned records and with named values of the base class.
 */
#include "visitors/fontsimages/GOVChangeRenderSandwich.h"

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
#include "graphics/render/GprRenderedImageAlphaStream.h"
#include "graphics/render/GprResolutionSettings.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageResource.h"
#include "model/resources/GORGBValue.h"
#include "pdf/objects/GAFilter.h"
#include "visitors/document/GOVGetClippedBoundingBox.h"
#include "visitors/document/GOVSelectFormFromContents.h"
#include "visitors/document/GOVSelectOptionalContent.h"
#include "visitors/fontsimages/GOVChangeImageCompression.h"
#include "visitors/fontsimages/GOVChangeRenderSandwichMixingStream.h"
#include "visitors/fontsimages/GOVImageCompressionType.h"
#include "visitors/fontsimages/GOVRenderingGuardForSandwichBackground.h"
#include "visitors/fontsimages/GOVSelectForSandwich.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVDefaultRemove.h"
#include "visitors/library/GOVSelectType.h"
#include "visitors/library/GOVSetLastAdded.h"
#include "visitors/output/GOVChangeOverprint.h"

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>

namespace {
namespace rendersandwich {

const uint32_t kWorkflowFlags = 0x0C01F080;
const int32_t kOwnVersion = 5;
const int32_t kNameMessage = 473800;
const int32_t kDescriptionMessage = 473802;
const int32_t kLineArtDescriptionMessage = 473803;
const int32_t kRecordMessage = 4310911;
const int32_t kFormsKind = 28;
const int32_t kIndexImageID = 2099;
const uint32_t kLastAddedFlag = 2;
// Each pass replaces at least one object; the bound only guards against a page that never
// runs out of objects to select.
const int32_t kMaxPasses = 100000;

const GBuffer kResolutionKey("RenderPPI");
const GBuffer kCompressionTypeKey("CompressionType");
const GBuffer kCompressionQualityKey("CompressionQuality");
const GBuffer kKeepLineArtKey("KeepLineArt");
const GBuffer kRemoveOverprintKey("RemoveOverprint");
const GBuffer kAntiAliasingKey("UseAntiAliasing");
const GBuffer kUsePageBlendSpaceKey("UsePageBlendSpace");
const GBuffer kOutputSpaceKey("OutputSpace");

// The callers spell out T so that the stored type is the one LoadSettings asks for, for instance
// bool for anti-aliasing although the field is an int32_t.
template <typename T>
GSharedObject<GValueImp> Value(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// T is the stored type and Member the type of the field, so an enum setting can fill an int32_t
// field through the conversion. A null value leaves the field as it was.
template <typename T, typename Member>
void LoadSetting(const GOVisitorBase& visitor, const GBuffer& key, Member& member) {
    if (const T* value = GetValueAs<T>(visitor.GetSetting(key).Get()))
        member = Member(*value);
}

// Chooses by component count alone: three components give 1, 1, 1, four give no ink at all, and
// anything else gives a single 1. A space without a default value counts as having one component.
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

// The test comes before the subtraction because two equal infinities would subtract to NaN. Finite
// edges give the plain distance, so 12 and 96 give 84.
double Extent(double low, double high) {
    if (low == -std::numeric_limits<double>::infinity() ||
        high == std::numeric_limits<double>::infinity())
        return std::numeric_limits<double>::infinity();
    return high - low;
}

// Takes the pass's selection off the page however the pass ends.
class PassLevel {
public:
    // Pushes nothing itself. The selector must already have put its level on the page's selection
    // stack, because the destructor takes exactly one level off.
    explicit PassLevel(GOPage& page) : mPage(page) {}
    ~PassLevel() {
        GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
        mPage.Process(removeTop);
    }
    PassLevel(const PassLevel&) = delete;
    PassLevel& operator=(const PassLevel&) = delete;

private:
    GOPage& mPage;
};

} // namespace rendersandwich
} // namespace

GOVChangeRenderSandwich::GOVChangeRenderSandwich() {
    // Must come before PublishDefaults, which declares whatever the fields hold at that moment as
    // the defaults.
    ResetSettings();
    SetID(kVisitorID);
    SetFlags(rendersandwich::kWorkflowFlags);
    PublishDefaults();
}

GOVChangeRenderSandwich::GOVChangeRenderSandwich(const GOVChangeRenderSandwich& other) = default;

GOVChangeRenderSandwich::~GOVChangeRenderSandwich() = default;

// ReadSettings starts from these values too: a record of a low version lacks the later tags, and
// the fields for them then stay as set here.
void GOVChangeRenderSandwich::ResetSettings() {
    mResolution = 300;
    mCompressionType = kGOVImageCompressionDCT;
    mCompressionQuality = 75;
    mKeepLineArt = false;
    mRemoveOverprint = true;
    mAntiAliasing = 1;
    mUsePageBlendSpace = true;
    mOutputSpace = 3;
}

GOVisitorBase* GOVChangeRenderSandwich::Clone() const {
    return new GOVChangeRenderSandwich(*this);
}

int32_t GOVChangeRenderSandwich::GetVersion() const {
    return rendersandwich::kOwnVersion;
}

void GOVChangeRenderSandwich::GetName(GString& out) const {
    LookupLocalizedString(rendersandwich::kNameMessage, out);
}

void GOVChangeRenderSandwich::GetDescription(GString& out) const {
    LookupLocalizedString(mKeepLineArt ? rendersandwich::kLineArtDescriptionMessage
                                       : rendersandwich::kDescriptionMessage,
                          out);
    out.ReplaceArgs(GString(std::to_string(mResolution).c_str()));
}

// The tests run from the newest version to the oldest, so the first hit is the highest version
// that a setting needs. Anti-aliasing off together with JPX compression gives 5, not 2, and the
// defaults give 1. A new setting needs its test at the right place here and the same version check
// in WriteSettings and ReadSettings.
int32_t GOVChangeRenderSandwich::StoredVersion() const {
    if (mAntiAliasing == 0)
        return 5;
    if (mOutputSpace == 2)
        return 4;
    if (!mRemoveOverprint || !mUsePageBlendSpace || mOutputSpace == 4)
        return 3;
    if (mCompressionType == kGOVImageCompressionJPX)
        return 2;
    return 1;
}

// Writes no more than the version calls for: 1 and 2 end with the line-art flag, 3 and 4 add three
// tags, and 5 adds anti-aliasing as well.
void GOVChangeRenderSandwich::WriteSettings(const GOTaggedRecord& record) const {
    const int32_t version = StoredVersion();
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
    record.WriteLong(kResolutionTag, mResolution);
    record.WriteLong(kCompressionTypeTag, mCompressionType);
    record.WriteLong(kCompressionQualityTag, mCompressionQuality);
    record.WriteBool(kKeepLineArtTag, mKeepLineArt);
    // Version 4 has no tag of its own. It marks output space 2, which is stored under a tag that
    // version 3 already has.
    if (version >= 3) {
        record.WriteBool(kRemoveOverprintTag, mRemoveOverprint);
        record.WriteBool(kUsePageBlendSpaceTag, mUsePageBlendSpace);
        record.WriteLong(kOutputSpaceTag, mOutputSpace);
    }
    if (version == 5)
        record.WriteLong(kAntiAliasingTag, mAntiAliasing);
}

// Reads the tags in step with WriteSettings. A version outside 1 to 5 reads none of them, so the
// defaults are published, and the result is still true.
bool GOVChangeRenderSandwich::ReadSettings(const GOTaggedRecord& record) {
    ResetSettings();
    const int32_t version = ReadVersions(record);
    if (version >= 1 && version <= 5) {
        record.ReadLong(kResolutionTag, mResolution);
        record.ReadLong(kCompressionTypeTag, mCompressionType);
        record.ReadLong(kCompressionQualityTag, mCompressionQuality);
        record.ReadBool(kKeepLineArtTag, mKeepLineArt);
        if (version >= 3) {
            record.ReadBool(kRemoveOverprintTag, mRemoveOverprint);
            record.ReadBool(kUsePageBlendSpaceTag, mUsePageBlendSpace);
            record.ReadLong(kOutputSpaceTag, mOutputSpace);
        }
        if (version == 5)
            record.ReadLong(kAntiAliasingTag, mAntiAliasing);
    }
    // Without this the named values would still be the old ones, and a later LoadSettings would
    // put them back into the fields.
    PublishValues();
    return true;
}

void GOVChangeRenderSandwich::PublishDefaults() {
    using namespace rendersandwich;
    DeclareSetting(kResolutionKey, Value<int32_t>(mResolution));
    DeclareSetting(kCompressionTypeKey,
                   Value<GOVImageCompressionType>(GOVImageCompressionType(mCompressionType)));
    DeclareSetting(kCompressionQualityKey, Value<int32_t>(mCompressionQuality));
    DeclareSetting(kKeepLineArtKey, Value<bool>(mKeepLineArt));
    DeclareSetting(kRemoveOverprintKey, Value<bool>(mRemoveOverprint));
    // Only 1 is published as on. LoadSettings turns the bool back into 1 or 0.
    DeclareSetting(kAntiAliasingKey, Value<bool>(mAntiAliasing == 1));
    DeclareSetting(kUsePageBlendSpaceKey, Value<bool>(mUsePageBlendSpace));
    DeclareSetting(kOutputSpaceKey, Value<int32_t>(mOutputSpace));
}

// Uses the same keys and types as PublishDefaults, but on settings that are already declared. A
// new setting belongs in both methods and in LoadSettings.
void GOVChangeRenderSandwich::PublishValues() {
    using namespace rendersandwich;
    SetSetting(kResolutionKey, Value<int32_t>(mResolution));
    SetSetting(kCompressionTypeKey,
               Value<GOVImageCompressionType>(GOVImageCompressionType(mCompressionType)));
    SetSetting(kCompressionQualityKey, Value<int32_t>(mCompressionQuality));
    SetSetting(kKeepLineArtKey, Value<bool>(mKeepLineArt));
    SetSetting(kRemoveOverprintKey, Value<bool>(mRemoveOverprint));
    SetSetting(kAntiAliasingKey, Value<bool>(mAntiAliasing == 1));
    SetSetting(kUsePageBlendSpaceKey, Value<bool>(mUsePageBlendSpace));
    SetSetting(kOutputSpaceKey, Value<int32_t>(mOutputSpace));
}

void GOVChangeRenderSandwich::LoadSettings() {
    using namespace rendersandwich;
    LoadSetting<int32_t>(*this, kResolutionKey, mResolution);
    LoadSetting<GOVImageCompressionType>(*this, kCompressionTypeKey, mCompressionType);
    LoadSetting<int32_t>(*this, kCompressionQualityKey, mCompressionQuality);
    LoadSetting<bool>(*this, kKeepLineArtKey, mKeepLineArt);
    LoadSetting<bool>(*this, kRemoveOverprintKey, mRemoveOverprint);
    // Read without LoadSetting because an absent value has to mean on, whatever the field held
    // before: null and true give 1, false gives 0.
    const bool* antiAliasing = GetValueAs<bool>(GetSetting(kAntiAliasingKey).Get());
    mAntiAliasing = antiAliasing == nullptr || *antiAliasing ? 1 : 0;
    LoadSetting<bool>(*this, kUsePageBlendSpaceKey, mUsePageBlendSpace);
    // An absent value gives 3 here instead of leaving the field alone.
    const int32_t* outputSpace = GetValueAs<int32_t>(GetSetting(kOutputSpaceKey).Get());
    mOutputSpace = outputSpace != nullptr ? *outputSpace : 3;
}

void GOVChangeRenderSandwich::ConfigurationCreated() {
    SetMessage(rendersandwich::kRecordMessage);
    LogNumberConstant(GName("RenderPPI"), double(mResolution));
}

// The order of this list is what makes it work, since the selection and removal steps act on the
// selection stack that the steps before them left behind.
void GOVChangeRenderSandwich::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    // Takes out optional content that is invisible by default before anything is rendered, then
    // drops the selection level used for it.
    GOVSelectOptionalContent(GOVSelectOptionalContent::kDefaultInvisible).ExpandInto(runList);
    GOVDefaultRemove().ExpandInto(runList);
    GOVSelectOperator(GOVSelectOperator::kRemoveTop).ExpandInto(runList);
    // Selects everything for the overprint change and for GOVSetLastAdded. That one runs before
    // the rendering step, so the flag that ReplaceSelection puts on its images comes after it.
    GOVSelectOperator(GOVSelectOperator::kSelectAll).ExpandInto(runList);
    if (mRemoveOverprint)
        GOVChangeOverprint(GOVChangeOverprint::kOff, GOVChangeOverprint::kOff,
                           GOVChangeOverprint::kGeneral)
            .ExpandInto(runList);
    GOVSetLastAdded(0).ExpandInto(runList);
    GOVSelectOperator(GOVSelectOperator::kRemoveTop).ExpandInto(runList);
    GOVDefaultChange::ExpandInto(runList);
    // Combines two selections: the forms reached from contents and all objects of the forms kind.
    // The exclusive or keeps what is in just one of them, that is, forms that no content leads to,
    // and these are removed.
    GOVSelectFormFromContents(true).ExpandInto(runList);
    GOVSelectType(GOObjectKindSet(rendersandwich::kFormsKind)).ExpandInto(runList);
    GOVSelectOperator(GOVSelectOperator::kXor).ExpandInto(runList);
    GOVDefaultRemove().ExpandInto(runList);
    GOVSelectOperator(GOVSelectOperator::kRemoveTop).ExpandInto(runList);
}

GAFilter GOVChangeRenderSandwich::MakeCompressionFilter() const {
    return MakeImageCompressionFilter(mCompressionType, mCompressionQuality);
}

// Used for the first encoding of the image and for its mask. The filter from MakeCompressionFilter
// comes in later, when ReplaceSelection recompresses the image.
GAFilter GOVChangeRenderSandwich::MakeZipFilter() const {
    return MakeWorkingFlateFilter(mCompressionType, mCompressionQuality);
}

// The colour space of the page's group, if wanted and present, wins over the working space of the
// chosen family. Families 2 and 4 pass through and any other value becomes 3. A null result makes
// ChangePage leave the page alone.
GSharedObject<GOColorSpaceResource> GOVChangeRenderSandwich::GetOutputSpace(GOPage& page) const {
    const int32_t family = mOutputSpace == 2 ? 2 : mOutputSpace == 4 ? 4 : 3;
    GSharedObject<GOColorSpaceResource> space;
    GetWorkingColorSpace(space, family, page);
    if (mUsePageBlendSpace)
        if (GOColorSpaceResource* group = page.GetGroupColorSpace())
            space = GSharedObject<GOColorSpaceResource>(group);
    return space;
}

std::unique_ptr<GprRenderedImage>
GOVChangeRenderSandwich::RenderBackground(GOPage& page, GOColorSpaceResource& space) const {
    // The unique_ptr keeps the guard until the raster has been built. If the raster takes the
    // guard over, mOwned is false afterwards and the pointer is released. Otherwise the guard is
    // deleted here on return, also when the constructor throws.
    std::unique_ptr<GprRenderingGuard> guard(new GOVRenderingGuardForSandwichBackground(&page));
    const GOColorSpec white(&space, rendersandwich::WhiteOf(space));
    const GRectBase<double> area = page.GetBox(GOPage::kMediaBox, false, GOPage::kPageMatrixSpace);
    GprRenderedImage::GuardHolder handed;
    handed.mGuard = guard.get();
    handed.mOwned = true;
    const uint8_t switches[2] = {1, 0};
    // Rendered at a tenth of the resolution, 30 ppi for a setting of 300, on opaque white. It only
    // lends colour to transparent pixels.
    auto backdrop = std::make_unique<GprRenderedImage>(
        &page, area, GprResolutionSettings(double(mResolution) / 10.0), white, mAntiAliasing,
        switches, handed);
    if (!handed.mOwned)
        guard.release();
    return backdrop;
}

// Expects the run to be the top selection level of the page. first is the anchor for the image and
// part of the run, so it must stay in its content until the image has been inserted.
void GOVChangeRenderSandwich::ReplaceSelection(GOPage& page, GOContentObject* first,
                                               const GMatrix& placement, GprRenderedImage& backdrop,
                                               GOColorSpaceResource& space) const {
    using namespace rendersandwich;
    GRectBase<double> area(0, 0, 0, 0);
    GOVGetClippedBoundingBox measure(true, true, &area);
    page.Process(measure);
    GMatrix pageMatrix;
    page.GetPageMatrix(pageMatrix);
    area.Transform(pageMatrix);
    // Grows the box outward to whole pixels of a grid that starts at the origin. At 300 ppi a step
    // is 0.24 points, so edges at 10.1 and 20.0 move to 10.08 and 20.16. The resolution must be
    // positive.
    const double step = 72.0 / double(mResolution);
    area = GRectBase<double>(std::floor(area.mX0 / step) * step, std::floor(area.mY0 / step) * step,
                             std::ceil(area.mX1 / step) * step, std::ceil(area.mY1 / step) * step);
    const double inf = std::numeric_limits<double>::infinity();
    if (area.mX0 != -inf && area.mY0 != -inf && area.mX1 != inf && area.mY1 != inf) {
        // A box without width or height, such as a line that lies right on the grid, gets one
        // pixel so that there is something to render. Comparing with exactly 0 works because both
        // edges are then the same multiple of step.
        if (area.mX1 - area.mX0 == 0)
            area.mX1 += step;
        if (area.mY1 - area.mY0 == 0)
            area.mY1 += step;
    }
    // A null colour leaves the raster transparent where the run paints nothing. The alpha stream
    // needs this to tell covered pixels from empty ones.
    const GOColorSpec transparent(&space, nullptr);
    GprRenderedImage::GuardHolder noGuard;
    GprRenderedImage raster(&page, area, GprResolutionSettings(double(mResolution)), transparent,
                            mAntiAliasing, nullptr, noGuard);
    int32_t width = 0;
    int32_t height = 0;
    // Image and mask both take their size from the raster, so their samples match one to one.
    raster.GetPixelSize(width, height);
    const std::pair<int32_t, int32_t> size(width, height);

    GOVChangeRenderSandwichMixingStream mixed(&raster, &backdrop);
    GTable<GAFilter> filters;
    filters.Append(MakeZipFilter());
    auto image = std::make_unique<GOImage>(*page.GetDocument(), size, 8, mixed,
                                           raster.GetColorSpace().Get(), filters, true);
    GOImageInterface& placed = *image;
    {
        // The visitors below work on the image's own selection, which has nothing to do with the
        // one on the page.
        GOVSelectOperator selectAll(GOVSelectOperator::kSelectAll);
        placed.Process(selectAll);
        // Takes the image's selection level off again even if one of the visitors throws.
        struct ImageLevel {
            GOImageInterface& image;
            ~ImageLevel() {
                GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
                image.Process(removeTop);
            }
        } const level{placed};
        if (std::unique_ptr<GOVisitorBase> index{CreateVisitor(kIndexImageID)})
            placed.Process(*index);
        GOVChangeImageCompression recompress(MakeCompressionFilter(), MakeCompressionFilter(),
                                             MakeZipFilter(), MakeCompressionFilter(), GAFilter(),
                                             true, true, true, true);
        placed.Process(recompress);
    }
    // Reads the raster again, this time for coverage. The mask keeps the Flate filter whatever
    // compression is set, so a lossy choice never blurs its edges.
    GprRenderedImageAlphaStream alpha(&raster, GprRenderedImageAlphaStream::kAlpha);
    GTable<GAFilter> maskFilters;
    maskFilters.Append(MakeZipFilter());
    GOImage mask(*page.GetDocument(), size, 8, alpha,
                 GOObjectFactory::Instance()->GetDeviceGraySpace(), maskFilters, true);
    image->SetSoftMask(dynamic_cast<GOImageResource*>(mask.GetXObjectResource()));

    // An image fills the unit square of its own space. This matrix stretches it to the area and
    // moves it there: edges at 10.08 and 20.16 give a scale of 10.08 and an offset of 10.08. The
    // placement matrix from the selector is applied after that.
    GMatrix matrix(Extent(area.mX0, area.mX1), 0, 0, Extent(area.mY0, area.mY1), area.mX0,
                   area.mY0);
    matrix.Concat(placement);
    placed.SetMatrix(matrix);
    image->SetUserFlags(kLastAddedFlag);
    if (GOContent* owner = first->GetOwner())
        owner->InsertRelative(first, std::move(image), true);

    // Deletes the run, which is still the top selection of the page. This has to follow the
    // insertion.
    GOVDefaultRemove remove;
    remove.SetSeverityFlags(false);
    page.Process(remove);
}

int32_t GOVChangeRenderSandwich::ChangePage(GOPage* page) {
    using namespace rendersandwich;
    if (page == nullptr || page->GetDocument() == nullptr)
        return 0;
    const GProgressSection section(0);
    const GSharedObject<GOColorSpaceResource> space = GetOutputSpace(*page);
    if (space.IsNull())
        return 0;
    std::unique_ptr<GprRenderedImage> backdrop;
    int32_t result = 0;
    // The first objects of the passes so far, compared by address only: a run whose objects
    // the removal left in place would be chosen again and again.
    std::set<const GOContentObject*> firsts;
    for (int32_t pass = 0; pass < kMaxPasses; ++pass) {
        // Each pass selects afresh, because the removal in the pass before has changed what can go
        // into one image.
        GOVSelectForSandwich select(mKeepLineArt);
        page->Process(select);
        // Declared after the selection is on the stack, so that the break below and an exception
        // also take it off.
        const PassLevel level(*page);
        GOContentObject* first = select.GetFirstObject();
        if (first == nullptr || !firsts.insert(first).second)
            break;
        // Made only when a run exists, so a page without one is not rendered. At that moment no
        // run has been removed, and later passes use this same raster.
        if (!backdrop)
            backdrop = RenderBackground(*page, *space);
        ReplaceSelection(*page, first, select.GetPlacementMatrix(), *backdrop, *space);
        result = kChangedMask;
    }
    // Records one instance for the page, however many runs were replaced.
    if (result == kChangedMask)
        AddOwnInstance();
    return result;
}

void CreateChangeRenderSandwich(GOVisitorRegistration&) {
    Register(new GOVChangeRenderSandwich());
}
