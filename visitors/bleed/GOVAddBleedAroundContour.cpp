/*
 * Adds bleed around page contours, either the trim box or the outlines of selected line art.
 * Settings come from a tagged record or published values, and a clone in the run list works page
 * by page. AddOnVisitPage turns contours into offset rings and one bleed area per contour, widens
 * clips, extends paths, then fills what is left with rendered images in a form beneath the page
 * content. The three steps share a set of excluded objects, so their order matters.
 * FinishAddedPage gathers what was made, and the visit methods later report those objects by
 * pointer.
 */
#include "visitors/bleed/GOVAddBleedAroundContour.h"

#include "core/localization/GProgressSection.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/geometry/facade/GpgCompound.h"
#include "graphics/objectcolour/GOColorantRef.h"
#include "graphics/objectcolour/GOColorantSpaces.h"
#include "graphics/objectcolour/GOOutputSpaces.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOLineState.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageResource.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "visitors/bleed/FindClipPathsToExtendVisitor.h"
#include "visitors/bleed/FindPathsToExtendVisitor.h"
#include "visitors/bleed/GOVBleedContours.h"
#include "visitors/bleed/RenderExtendedBleedImages.h"
#include "visitors/document/GOVDeferredProcess.h"
#include "visitors/document/GOVGetSelectedObjects.h"
#include "visitors/document/GOVSelectPageIfObjSel.h"
#include "visitors/editing/GOVChangeCropLineArtToClip.h"
#include "visitors/editing/GOVIndexImage.h"
#include "visitors/fontsimages/GOVChangeImageCompression.h"
#include "visitors/fontsimages/GOVImageCompressionType.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVComputerVisionAddBleedAroundContourSupport.h"
#include "visitors/library/GOVComputerVisionContourSupport.h"
#include "visitors/library/GOVSelectLastAdded.h"
#include "visitors/library/GOVSelectObjects.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace addbleedaroundcontour {

const int32_t kName = 406220;
const int32_t kNoSidesMessage = 406221;
const int32_t kNoMethodMessage = 406222;
const uint32_t kFlags = 0xC01F080;
const int32_t kVersion = 1;
const int32_t kAnticipatedFailure = 15;
const int32_t kMiterJoin = 0;
const int32_t kRoundJoin = 1;
const double kMiterLimit = 10;
const int32_t kFormContentKinds = 84;
const int32_t kClippingKind = 47;

// By finding, in the order the configurations are made.
const int32_t kMessages[GOVAddBleedAroundContour::kFindingCount] = {
    4312550, 4312551, 4312552, 4312553, 4312554, 4312558, 4312555, 4312556, 4312557, 4312559};

const GBuffer kUseTrimBoxKey("UseTrimBox");
const GBuffer kUseInnerOuterKey("UseInnerOuter");
const GBuffer kBleedLeftKey("BleedLeft");
const GBuffer kBleedRightKey("BleedRight");
const GBuffer kBleedTopKey("BleedTop");
const GBuffer kBleedBottomKey("BleedBottom");
const GBuffer kCornersKey("Corners");
const GBuffer kOffsetKey("Offset");
const GBuffer kMarginKey("Margin");
// Published as a percentage, while the member holds a fraction. PublishValues multiplies by 100
// and LoadSettings divides by 100, so a member of 0.1 appears here as 10.
const GBuffer kWhiteToleranceKey("WhiteTolerance");
const GBuffer kResolutionKey("Resolution");
const GBuffer kColorSpaceKey("ColorSpace");
const GBuffer kCompressionTypeKey("CompressionType");
const GBuffer kCompressionQualityKey("CompressionQuality");
const GBuffer kIndexImagesKey("IndexImages");
const GBuffer kExtendLineArtKey("ExtendLineArt");
const GBuffer kExtendLastPixelKey("ExtendLastPixel");

using ColorSpace = GOVComputerVisionAddBleedAroundContourSupport::ColorSpace;

// The template type becomes the type of the stored value, and Load must ask for that same type to
// get it back. This is why callers spell out int32_t or cast to an enum.
template <class T>
GSharedObject<GValueImp> Value(T value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// Leaves the member untouched when the setting yields no value of type T, so a missing or
// differently typed setting keeps what the member held. M may differ from T: the enum settings are
// read as enums and kept in plain integers.
template <class T, class M>
void Load(const GOVisitorBase& visitor, const GBuffer& key, M& member) {
    if (const T* value = GetValueAs<T>(visitor.GetSetting(key).Get()))
        member = M(*value);
}

// The key is copied by its length first, so the lookup does not depend on the buffer ending in a
// zero byte.
bool IsBound(const GOVisitorBase& visitor, const GBuffer& key) {
    const std::string name(key.Data(), size_t(key.Length()));
    return visitor.GetVariableBindings().Find(GName(name.c_str())) != nullptr;
}

// Each compound offset by the distance with the join, as its filled region when asked; a clear
// ring (IsClearRing) directly.
GAutoPtr<GpgCompound> OffsetOf(const GpgCompound& compound, bool clearRing, double distance,
                               int32_t join, bool filled) {
    GAutoPtr<GpgCompound> offset = OffsetContour(compound, clearRing, distance, join, kMiterLimit);
    // An unfilled offset goes back as OffsetContour made it, and a null result passes through
    // unchanged. Callers store that null in their tables and test for it before use.
    if (!filled || offset.Get() == nullptr)
        return offset;
    return GpgCompound::Simplify(*offset);
}

using Point = GPointBase<double>;

// A point's run: a point equal to the last is dropped; one that continues a straight horizontal
// or vertical line of the last two replaces the last.
void AddToRun(std::vector<Point>& run, const Point& p) {
    if (!run.empty() && run.back().mX == p.mX && run.back().mY == p.mY)
        return;
    // Only axis-parallel lines need merging, since the points come from a grid of four columns and
    // four rows. With (0,1) and (0,2) in the run, adding (0,3) leaves (0,1) and (0,3).
    if (run.size() >= 2) {
        const Point& a = run[run.size() - 2];
        const Point& b = run.back();
        if ((a.mX == b.mX && b.mX == p.mX) || (a.mY == b.mY && b.mY == p.mY)) {
            run.back() = p;
            return;
        }
    }
    run.push_back(p);
}

// Joins the two edges of a band into one outline, the outer points forwards and the inner ones
// backwards, so that the outline goes out along one edge and returns along the other. Both runs
// are emptied for the next stretch. Two empty runs add nothing, so several left-out pieces in a
// row give no empty outlines.
void CloseRun(std::vector<Point>& outer, std::vector<Point>& inner, GTable<GOPathSegments>& out) {
    if (outer.empty() && inner.empty())
        return;
    GOPathSegments segments;
    bool first = true;
    auto add = [&](const Point& p) {
        if (first)
            segments.MoveTo(p);
        else
            segments.LineTo(p);
        first = false;
    };
    for (const Point& p : outer)
        add(p);
    for (auto it = inner.rbegin(); it != inner.rend(); ++it)
        add(*it);
    out.Append(segments);
    outer.clear();
    inner.clear();
}

// A width or height of a region box; an infinite edge gives an infinite one.
double Extent(double low, double high) {
    // Testing the edges before subtracting keeps infinity minus infinity, which is not a number,
    // from reaching an image matrix.
    if (low == -std::numeric_limits<double>::infinity() ||
        high == std::numeric_limits<double>::infinity())
        return std::numeric_limits<double>::infinity();
    return high - low;
}

// Takes the image's selection entry off again when it leaves scope.
class ImageSelection {
public:
    explicit ImageSelection(GOImageInterface& image) : mImage(image) {}
    ~ImageSelection() {
        GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
        mImage.Process(removeTop);
    }
    ImageSelection(const ImageSelection&) = delete;
    ImageSelection& operator=(const ImageSelection&) = delete;

private:
    GOImageInterface& mImage;
};

// The samples of an image of the hook, when they are whole rows of the components asked for.
bool SamplesOf(const GOVComputerVisionImageHandle& image, int32_t components, int32_t& width,
               int32_t& height, GBuffer& samples) {
    int32_t given = 0;
    if (image.IsNull() || !image->GetSamples(width, height, given, samples) || width <= 0 ||
        height <= 0 || given != components)
        return false;
    // The product is taken in 64 bits because large images pass the 32-bit range: 50000 by 50000
    // with 4 components is 10,000,000,000 bytes. Samples are one byte each without row padding, so
    // 100 by 50 in CMYK must be exactly 20,000 bytes.
    return int64_t(samples.Length()) == int64_t(width) * int64_t(height) * int64_t(components);
}

// The colour space of an extended image: the page's gray, RGB or CMYK space, or for CMYK with
// spot inks a DeviceN space of the four process colorants and the inks over that CMYK space.
GSharedObject<GOColorSpaceResource> ImageSpace(GOPage& page, int32_t colorModel,
                                               const GTable<GprPreviewInk>& spots,
                                               int32_t& components) {
    GSharedObject<GOColorSpaceResource> space;
    switch (colorModel) {
    case ColorSpace::kGray:
        components = 1;
        GetWorkingColorSpace(space, 2, page);
        return space;
    case ColorSpace::kRGB:
        components = 3;
        GetWorkingColorSpace(space, 3, page);
        return space;
    case ColorSpace::kCMYK:
    case ColorSpace::kCMYKAndSpots:
        break;
    default:
        components = 0;
        return space;
    }
    GSharedObject<GOColorSpaceResource> cmyk;
    GetWorkingColorSpace(cmyk, 4, page);
    components = 4;
    // Without spot inks the model with spots is plain CMYK, so no DeviceN space is built for it.
    if (colorModel == ColorSpace::kCMYK || spots.GetCount() == 0 || cmyk.IsNull())
        return cmyk;
    GODocument* document = page.GetDocument();
    if (document == nullptr)
        return GSharedObject<GOColorSpaceResource>();
    const GADoc& doc = document->GetPDFDoc();
    GOColorantList colorants;
    for (int32_t i = 0; i < 4; ++i) {
        GOColorantRef process;
        MakeProcessSeparationSpace(process.mSpace, doc, i, cmyk);
        process.mIndex = 0;
        colorants.Append(process);
    }
    // The inks follow the four process colorants in table order, which must be the order of the
    // components in each pixel. Two inks give 6 components, the inks being the fifth and sixth.
    // One ink without a source space makes the whole space fail, since leaving it out would shift
    // the components after it.
    for (int32_t i = 0; i < spots.GetCount(); ++i) {
        GOColorantRef spot;
        spot.mSpace = GSharedObject<GOColorSpaceResource>(spots[i].GetSourceSpace());
        spot.mIndex = spots[i].GetSourceIndex();
        if (spot.mSpace.IsNull())
            return GSharedObject<GOColorSpaceResource>();
        spot.mName = spots[i].GetName();
        colorants.Append(spot);
    }
    // The combined tint transform samples the colorants by plain device conversion, as the
    // rendering saw them.
    const GCColorSettingsScope scope;
    MakeColorantSpace(space, doc, colorants, cmyk, true);
    components = 4 + spots.GetCount();
    return space;
}

// The extended image with its mask as soft mask, both written with Flate (the quality riding
// along for the Flate type); null when the hook gave no samples of the model or the space cannot
// be had.
std::unique_ptr<GOImage> MakeExtendedImage(GOPage& page, int32_t colorModel,
                                           const GOVComputerVisionImageHandle& extended,
                                           const GOVComputerVisionImageHandle& alpha,
                                           const GTable<GprPreviewInk>& spots,
                                           int32_t compressionType, int32_t compressionQuality) {
    GODocument* document = page.GetDocument();
    GOObjectFactory* factory = GOObjectFactory::Instance();
    if (document == nullptr || factory == nullptr)
        return nullptr;
    int32_t components = 0;
    const GSharedObject<GOColorSpaceResource> space =
        ImageSpace(page, colorModel, spots, components);
    int32_t width = 0;
    int32_t height = 0;
    GBuffer samples;
    if (space.IsNull() || !SamplesOf(extended, components, width, height, samples))
        return nullptr;
    int32_t maskWidth = 0;
    int32_t maskHeight = 0;
    GBuffer maskSamples;
    // The mask must be a single-component image. Its size is read separately from that of the
    // extended image, and the two are not compared.
    if (!SamplesOf(alpha, 1, maskWidth, maskHeight, maskSamples))
        return nullptr;

    GMemoryInStream data(samples);
    GTable<GAFilter> filters;
    // Flate is lossless, so the samples are still exact when BuildExtendedImageForm indexes or
    // recompresses the image. The requested compression is applied there and not here.
    filters.Append(MakeWorkingFlateFilter(compressionType, compressionQuality));
    auto image = std::make_unique<GOImage>(*document, std::make_pair(width, height), 8, data,
                                           space.Get(), filters, true);
    GMemoryInStream maskData(maskSamples);
    GTable<GAFilter> maskFilters;
    maskFilters.Append(MakeFlateFilter(1, 1, 1, 8));
    const GOImage mask(*document, std::make_pair(maskWidth, maskHeight), 8, maskData,
                       factory->GetDeviceGraySpace(), maskFilters, true);
    // Only the image resource of the mask is attached. The GOImage around it is a local that ends
    // with this method.
    image->SetSoftMask(dynamic_cast<GOImageResource*>(mask.GetXObjectResource()));
    return image;
}

} // namespace addbleedaroundcontour

namespace abac = addbleedaroundcontour;

// These initial values also stand in ResetForReading and PublishDefaults, and the three must
// change together. The tolerance is 0.1 here and 10.0 in PublishDefaults, which uses percent.
GOVAddBleedAroundContour::GOVAddBleedAroundContour()
    : mUseTrimBox(false), mUseInnerOuter(false), mOffset(kDefaultOffset), mMargin(kDefaultMargin),
      mWhiteTolerance(0.1), mResolution(300),
      mColorSpace(GOVComputerVisionAddBleedAroundContourSupport::kCMYKAndSpots),
      mCompressionType(kGOVImageCompressionDCT), mCompressionQuality(75), mIndexImages(false),
      mExtendLineArt(true), mExtendLastPixel(true), mConfigurations{} {
    mStrategy.AddKinds(GOObjectKindSet(abac::kFormContentKinds) |
                       GOObjectKindSet(abac::kClippingKind));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(abac::kFlags);
}

GOVAddBleedAroundContour::GOVAddBleedAroundContour(const GOVAddBleedAroundContour& other)
    : GOVDefaultBleedAroundContour<GOVDefaultAdd>(other), mUseTrimBox(other.mUseTrimBox),
      mUseInnerOuter(other.mUseInnerOuter), mSides(other.mSides), mOffset(other.mOffset),
      mMargin(other.mMargin), mWhiteTolerance(other.mWhiteTolerance),
      mResolution(other.mResolution), mColorSpace(other.mColorSpace),
      mCompressionType(other.mCompressionType), mCompressionQuality(other.mCompressionQuality),
      mIndexImages(other.mIndexImages), mExtendLineArt(other.mExtendLineArt),
      mExtendLastPixel(other.mExtendLastPixel), mAddedObjects(other.mAddedObjects),
      mAddedOrder(other.mAddedOrder), mPageStart(other.mPageStart) {
    // The configurations are copied as pointers, so a clone reports to the same records as its
    // source.
    for (int32_t i = 0; i < kFindingCount; ++i)
        mConfigurations[i] = other.mConfigurations[i];
}

GOVAddBleedAroundContour::~GOVAddBleedAroundContour() = default;

// An index outside the findings gives null instead of reading past the array.
GrRecordConfiguration* GOVAddBleedAroundContour::GetConfiguration(int32_t finding) const {
    return finding >= 0 && finding < kFindingCount ? mConfigurations[finding] : nullptr;
}

GOVisitorBase* GOVAddBleedAroundContour::Clone() const {
    return new GOVAddBleedAroundContour(*this);
}

int32_t GOVAddBleedAroundContour::GetVersion() const {
    return abac::kVersion;
}

void GOVAddBleedAroundContour::GetName(GString& out) const {
    LookupLocalizedString(abac::kName, out);
}

void GOVAddBleedAroundContour::GetDescription(GString& out) const {
    GetName(out);
}

// Rejects two combinations that would leave nothing to do: a trim box without a single side, and
// neither way of extending switched on. A setting bound to a variable is not judged by its member,
// so one bound side lets the first check pass.
bool GOVAddBleedAroundContour::Validate(GString& why) const {
    using abac::IsBound;
    const bool sidesBound =
        IsBound(*this, abac::kUseTrimBoxKey) || IsBound(*this, abac::kBleedLeftKey) ||
        IsBound(*this, abac::kBleedRightKey) || IsBound(*this, abac::kBleedBottomKey) ||
        IsBound(*this, abac::kBleedTopKey);
    // Sides matter only for the trim box, as contours of line art get their full ring. Corners do
    // not count as a side here: corners alone, with the four sides off, are rejected.
    if (!sidesBound && mUseTrimBox && !mSides.left && !mSides.right && !mSides.top &&
        !mSides.bottom) {
        LookupLocalizedString(abac::kNoSidesMessage, why);
        return false;
    }
    // Either method is enough, so a bound setting for one of them ends the check whatever the
    // other holds.
    if (IsBound(*this, abac::kExtendLineArtKey))
        return true;
    if (!IsBound(*this, abac::kExtendLastPixelKey) && !mExtendLineArt && !mExtendLastPixel) {
        LookupLocalizedString(abac::kNoMethodMessage, why);
        return false;
    }
    return true;
}

// Run list entries work on a stack of selections. The first three run GOVSetLastAdded over all
// objects and drop that selection again. The next three combine a copy of the incoming selection
// with a page selection for the clone, and the last entry takes the combination off. Pushes and
// removals must stay balanced, or visitors further down the list start from the wrong selection.
void GOVAddBleedAroundContour::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    GOVSelectOperator(GOVSelectOperator::kSelectAll).ExpandInto(runList);
    // Has to run before the clone, because FinishAddedPage finds the new objects by the last-added
    // flag.
    GOVSetLastAdded(0).ExpandInto(runList);
    GOVSelectOperator(GOVSelectOperator::kRemoveTop).ExpandInto(runList);
    GOVSelectOperator(GOVSelectOperator::kDuplicateTop).ExpandInto(runList);
    GOVSelectPageIfObjSel(true).ExpandInto(runList);
    GOVSelectOperator(GOVSelectOperator::kOr).ExpandInto(runList);
    runList.Append(Clone());
    GOVSelectOperator(GOVSelectOperator::kRemoveTop).ExpandInto(runList);
}

// ReadSettings takes the values only when the version written here equals kVersion, so both sides
// and the tags must change together. The tolerance is stored as a fraction, not as the published
// percentage.
void GOVAddBleedAroundContour::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{abac::kVersion});
    record.WriteBool(kUseTrimBoxTag, mUseTrimBox);
    record.WriteBool(kUseInnerOuterTag, mUseInnerOuter);
    record.WriteBool(kBleedLeftTag, mSides.left);
    record.WriteBool(kBleedRightTag, mSides.right);
    record.WriteBool(kBleedTopTag, mSides.top);
    record.WriteBool(kBleedBottomTag, mSides.bottom);
    record.WriteBool(kCornersTag, mSides.corners);
    record.WriteDouble(kOffsetTag, mOffset);
    record.WriteDouble(kMarginTag, mMargin);
    record.WriteBool(kExtendLineArtTag, mExtendLineArt);
    record.WriteBool(kExtendLastPixelTag, mExtendLastPixel);
    record.WriteDouble(kWhiteToleranceTag, mWhiteTolerance);
    record.WriteLong(kResolutionTag, mResolution);
    record.WriteLong(kColorSpaceTag, mColorSpace);
    record.WriteLong(kCompressionTypeTag, mCompressionType);
    record.WriteLong(kCompressionQualityTag, mCompressionQuality);
    record.WriteBool(kIndexImagesTag, mIndexImages);
}

void GOVAddBleedAroundContour::ResetForReading() {
    mUseTrimBox = false;
    mUseInnerOuter = false;
    mSides = Sides();
    mOffset = kDefaultOffset;
    mMargin = kDefaultMargin;
    mWhiteTolerance = 0.1;
    mResolution = 300;
    mColorSpace = GOVComputerVisionAddBleedAroundContourSupport::kCMYKAndSpots;
    mCompressionType = kGOVImageCompressionDCT;
    mCompressionQuality = 75;
    mIndexImages = false;
    mExtendLineArt = true;
    mExtendLastPixel = true;
}

// A record of another version leaves the defaults in place and still counts as read. In a matching
// version a missing tag does not fall back to the default: without its tag, mExtendLastPixel
// becomes false although its default is true.
bool GOVAddBleedAroundContour::ReadSettings(const GOTaggedRecord& record) {
    ResetForReading();
    if (ReadVersions(record) == abac::kVersion) {
        // A tag that is absent or of another type reads as false or 0.
        auto readBool = [&record](int32_t tag, bool& out) {
            if (!record.ReadBool(tag, out))
                out = false;
        };
        auto readDouble = [&record](int32_t tag, double& out) {
            if (!record.ReadDouble(tag, out))
                out = 0;
        };
        auto readLong = [&record](int32_t tag, int32_t& out) {
            if (!record.ReadLong(tag, out))
                out = 0;
        };
        readBool(kUseTrimBoxTag, mUseTrimBox);
        readBool(kUseInnerOuterTag, mUseInnerOuter);
        readBool(kBleedLeftTag, mSides.left);
        readBool(kBleedRightTag, mSides.right);
        readBool(kBleedTopTag, mSides.top);
        readBool(kBleedBottomTag, mSides.bottom);
        readBool(kCornersTag, mSides.corners);
        readDouble(kOffsetTag, mOffset);
        readDouble(kMarginTag, mMargin);
        readBool(kExtendLineArtTag, mExtendLineArt);
        readBool(kExtendLastPixelTag, mExtendLastPixel);
        readDouble(kWhiteToleranceTag, mWhiteTolerance);
        readLong(kResolutionTag, mResolution);
        readLong(kColorSpaceTag, mColorSpace);
        readLong(kCompressionTypeTag, mCompressionType);
        readLong(kCompressionQualityTag, mCompressionQuality);
        readBool(kIndexImagesTag, mIndexImages);
    }
    // Brings the published settings in line with the members in either case. Otherwise a later
    // LoadSettings would put the earlier values back over those just read.
    PublishValues();
    return true;
}

void GOVAddBleedAroundContour::PublishDefaults() {
    using abac::Value;
    DeclareSetting(abac::kUseTrimBoxKey, Value(false));
    DeclareSetting(abac::kUseInnerOuterKey, Value(false));
    DeclareSetting(abac::kBleedLeftKey, Value(true));
    DeclareSetting(abac::kBleedRightKey, Value(true));
    DeclareSetting(abac::kBleedTopKey, Value(true));
    DeclareSetting(abac::kBleedBottomKey, Value(true));
    DeclareSetting(abac::kCornersKey, Value(true));
    DeclareSetting(abac::kOffsetKey, Value(kDefaultOffset));
    DeclareSetting(abac::kMarginKey, Value(kDefaultMargin));
    DeclareSetting(abac::kWhiteToleranceKey, Value(10.0));
    DeclareSetting(abac::kResolutionKey, Value(int32_t(300)));
    DeclareSetting(abac::kColorSpaceKey,
                   Value(GOVComputerVisionAddBleedAroundContourSupport::kCMYKAndSpots));
    DeclareSetting(abac::kCompressionTypeKey, Value(kGOVImageCompressionDCT));
    DeclareSetting(abac::kCompressionQualityKey, Value(int32_t(75)));
    DeclareSetting(abac::kIndexImagesKey, Value(false));
    DeclareSetting(abac::kExtendLineArtKey, Value(true));
    DeclareSetting(abac::kExtendLastPixelKey, Value(true));
}

void GOVAddBleedAroundContour::PublishValues() {
    using abac::Value;
    SetSetting(abac::kUseTrimBoxKey, Value(mUseTrimBox));
    SetSetting(abac::kUseInnerOuterKey, Value(mUseInnerOuter));
    SetSetting(abac::kBleedLeftKey, Value(mSides.left));
    SetSetting(abac::kBleedRightKey, Value(mSides.right));
    SetSetting(abac::kBleedTopKey, Value(mSides.top));
    SetSetting(abac::kBleedBottomKey, Value(mSides.bottom));
    SetSetting(abac::kCornersKey, Value(mSides.corners));
    SetSetting(abac::kOffsetKey, Value(mOffset));
    SetSetting(abac::kMarginKey, Value(mMargin));
    SetSetting(abac::kWhiteToleranceKey, Value(mWhiteTolerance * 100));
    SetSetting(abac::kResolutionKey, Value(mResolution));
    // LoadSettings asks for the enum types, so the integers are cast before they are stored.
    // Stored as int32_t, these two settings would no longer match the type asked for there.
    SetSetting(abac::kColorSpaceKey, Value(abac::ColorSpace(mColorSpace)));
    SetSetting(abac::kCompressionTypeKey, Value(GOVImageCompressionType(mCompressionType)));
    SetSetting(abac::kCompressionQualityKey, Value(mCompressionQuality));
    SetSetting(abac::kIndexImagesKey, Value(mIndexImages));
    SetSetting(abac::kExtendLineArtKey, Value(mExtendLineArt));
    SetSetting(abac::kExtendLastPixelKey, Value(mExtendLastPixel));
}

// The reverse of PublishValues: each key must be read with the type it was published with. Values
// are taken as they are, without range checks, so code that uses them has to cope with odd ones,
// as ExtendLastPixels does for the resolution.
void GOVAddBleedAroundContour::LoadSettings() {
    using abac::Load;
    Load<bool>(*this, abac::kUseTrimBoxKey, mUseTrimBox);
    Load<bool>(*this, abac::kUseInnerOuterKey, mUseInnerOuter);
    Load<bool>(*this, abac::kBleedLeftKey, mSides.left);
    Load<bool>(*this, abac::kBleedRightKey, mSides.right);
    Load<bool>(*this, abac::kBleedTopKey, mSides.top);
    Load<bool>(*this, abac::kBleedBottomKey, mSides.bottom);
    Load<bool>(*this, abac::kCornersKey, mSides.corners);
    Load<double>(*this, abac::kOffsetKey, mOffset);
    Load<double>(*this, abac::kMarginKey, mMargin);
    if (const double* value = GetValueAs<double>(GetSetting(abac::kWhiteToleranceKey).Get()))
        mWhiteTolerance = *value / 100;
    Load<int32_t>(*this, abac::kResolutionKey, mResolution);
    Load<abac::ColorSpace>(*this, abac::kColorSpaceKey, mColorSpace);
    Load<GOVImageCompressionType>(*this, abac::kCompressionTypeKey, mCompressionType);
    Load<int32_t>(*this, abac::kCompressionQualityKey, mCompressionQuality);
    Load<bool>(*this, abac::kIndexImagesKey, mIndexImages);
    Load<bool>(*this, abac::kExtendLineArtKey, mExtendLineArt);
    Load<bool>(*this, abac::kExtendLastPixelKey, mExtendLastPixel);
}

// Only the record for added bleed takes the severity set for this visitor. The others tell why
// something could not be done and share the fixed level for expected failures.
void GOVAddBleedAroundContour::ConfigurationCreated() {
    for (int32_t finding = 0; finding < kFindingCount; ++finding) {
        mConfigurations[finding] =
            finding == kAddedBleed
                ? CreateDefaultRecordConfiguration(GetSeverity())
                : CreateRecordConfiguration(GetReportMode(), abac::kAnticipatedFailure);
        SetRecordMessage(mConfigurations[finding], abac::kMessages[finding]);
    }
}

// The set, the ordered list and the page start belong together. If the start kept its old value
// while the list was emptied, FinishAddedPage would skip the first objects of the next run.
void GOVAddBleedAroundContour::ResetRunState() {
    GOVDefaultBleedAroundContour<GOVDefaultAdd>::ResetRunState();
    mAddedObjects.clear();
    mAddedOrder.RemoveAll();
    mPageStart = 0;
}

// Both services are required, even when only one way of extending is switched on.
bool GOVAddBleedAroundContour::IsComputerVisionAvailable() const {
    GOVComputerVisionAddBleedAroundContourSupport* raster =
        GOVComputerVisionAddBleedAroundContourSupport::Instance();
    GOVComputerVisionContourSupport* contours = GOVComputerVisionContourSupport::Instance();
    return raster && raster->IsAvailable() && contours && contours->IsAvailable();
}

// The missing services are reported once here and not on each page. The visit goes on regardless,
// and AddOnVisitPage then skips the extending and only finishes the page.
void GOVAddBleedAroundContour::VisitDocument(GODocument* document) {
    if (!IsComputerVisionAvailable())
        AddInstance(mConfigurations[kNoComputerVision]);
    GOVDefaultBleedAroundContour<GOVDefaultAdd>::VisitDocument(document);
}

void GOVAddBleedAroundContour::ReportAddedObject(const GOObject* object) {
    // The lookup is by address, so it matches just the objects recorded by the extending steps or
    // by FinishAddedPage. Other objects of the same kind pass without a report.
    if (object && mAddedObjects.count(object))
        AddInstance(mConfigurations[kAddedBleed]);
}

void GOVAddBleedAroundContour::VisitPath(GOPath* path) {
    ReportAddedObject(path);
}

void GOVAddBleedAroundContour::EnterForm(GOForm* form) {
    ReportAddedObject(form);
}

void GOVAddBleedAroundContour::VisitClipPath(GOClipPath* clipPath) {
    ReportAddedObject(clipPath);
}

// Tells whether left and right change places on a page. Reading left to right, index 0 keeps them
// and index 1 swaps them; reading right to left it is the other way round.
bool GOVAddBleedAroundContour::IsSwapped(int32_t pageIndex, bool rightToLeft) {
    const bool odd = pageIndex % 2 != 0;
    return rightToLeft ? !odd : odd;
}

// Builds the band around the trim box from eight pieces on a grid, four corners and four sides.
// With a box from (0,0) to (100,200), offset 8 and margin 2, the columns are -8, 2, 98, 108 and
// the rows -8, 2, 198, 208. The left side alone then gives the rectangle from (-8,2) to (2,198).
void GOVAddBleedAroundContour::BuildTrimBoxBleedBand(const GRectBase<double>& t, double offset,
                                                     double margin, const Sides& sides,
                                                     bool swapped, GTable<GOPathSegments>& out) {
    const bool left = swapped ? sides.right : sides.left;
    const bool right = swapped ? sides.left : sides.right;
    const bool top = sides.top;
    const bool bottom = sides.bottom;
    const bool corners = sides.corners;
    const double columns[4] = {t.mX0 - offset, t.mX0 + margin, t.mX1 - margin, t.mX1 + offset};
    const double rows[4] = {t.mY0 - offset, t.mY0 + margin, t.mY1 - margin, t.mY1 + offset};
    struct Piece {
        bool included;
        std::vector<std::pair<int, int>> outer;
        std::vector<std::pair<int, int>> inner;
    };
    // The pieces go once round the box from the bottom left corner, up the left side and on. Each
    // starts where the one before it ends, which lets AddToRun merge neighbours. A corner needs
    // both of its sides as well as the corner setting.
    const Piece pieces[8] = {
        {corners && left && bottom, {{1, 0}, {0, 0}, {0, 1}}, {{1, 1}}},
        {left, {{0, 1}, {0, 2}}, {{1, 1}, {1, 2}}},
        {corners && left && top, {{0, 2}, {0, 3}, {1, 3}}, {{1, 2}}},
        {top, {{1, 3}, {2, 3}}, {{1, 2}, {2, 2}}},
        {corners && right && top, {{2, 3}, {3, 3}, {3, 2}}, {{2, 2}}},
        {right, {{3, 2}, {3, 1}}, {{2, 2}, {2, 1}}},
        {corners && right && bottom, {{3, 1}, {3, 0}, {2, 0}}, {{2, 1}}},
        {bottom, {{2, 0}, {1, 0}}, {{2, 1}, {1, 1}}},
    };
    bool all = true;
    for (const Piece& piece : pieces)
        all = all && piece.included;
    // A complete band has a hole, which the single outline made by CloseRun cannot describe. It is
    // therefore written as two rectangles.
    if (all) {
        GOPathSegments outer;
        outer.AddRect(GRectBase<double>(columns[0], rows[0], columns[3], rows[3]));
        out.Append(outer);
        // The inner rectangle runs the other way round, so that the band is a ring under the
        // nonzero rule of the clips made from it as well as under the even-odd one.
        GOPathSegments inner;
        inner.MoveTo(abac::Point(columns[1], rows[1]));
        inner.LineTo(abac::Point(columns[1], rows[2]));
        inner.LineTo(abac::Point(columns[2], rows[2]));
        inner.LineTo(abac::Point(columns[2], rows[1]));
        inner.ClosePath();
        out.Append(inner);
        return;
    }
    std::vector<abac::Point> outerRun;
    std::vector<abac::Point> innerRun;
    for (const Piece& piece : pieces) {
        // A left-out piece ends the current stretch. With only left, top and their corner
        // included, the three pieces merge into one L-shaped outline of six points.
        if (!piece.included) {
            abac::CloseRun(outerRun, innerRun, out);
            continue;
        }
        for (const auto& p : piece.outer)
            abac::AddToRun(outerRun, abac::Point(columns[p.first], rows[p.second]));
        for (const auto& p : piece.inner)
            abac::AddToRun(innerRun, abac::Point(columns[p.first], rows[p.second]));
    }
    // Writes the stretch still open after the last piece. Runs are not joined across the start of
    // the list, so included pieces at both ends become two outlines that touch.
    abac::CloseRun(outerRun, innerRun, out);
}

// Fills three tables with one entry per contour, so that an index means the same contour in each.
// It returns false when contours cross or a compound is missing, and what was appended up to then
// must not be used. Released compounds in inner and outer belong to the caller's tables.
bool GOVAddBleedAroundContour::PrepareContours(GOPage& page, const GTable<GpgCompound*>& compounds,
                                               bool trimBox, GTable<GpgCompound*>& inner,
                                               GTable<GpgCompound*>& outer,
                                               GTable<GTable<GOPathSegments>>& bleedAreas) {
    GMatrix pageMatrix;
    page.GetPageMatrix(pageMatrix);
    std::vector<bool> clearRings;
    // Also fills clearRings, one flag per compound, which the loop below reads by index.
    if (ContoursCross(compounds, clearRings)) {
        ReportContourIntersections(pageMatrix, compounds, mConfigurations[kSelfCrossing],
                                   mConfigurations[kCrossing]);
        return false;
    }
    const int32_t ringJoin = trimBox ? abac::kMiterJoin : abac::kRoundJoin;
    OwnedCompounds innerEdges;
    OwnedCompounds outerEdges;
    // Four offsets are made of each contour. With offset 8 and margin 2, the band runs from 3
    // inside to 8 outside, while the edges given to the extension lie at 2.1 inside and 9 outside.
    // The extension thus reaches past the band, and its outer end is set by the band's clip.
    for (int32_t i = 0; i < compounds.GetCount(); ++i) {
        const GpgCompound* c = compounds[i];
        if (c == nullptr)
            return false;
        const bool clear = clearRings[size_t(i)];
        innerEdges.Get().Append(
            abac::OffsetOf(*c, clear, -(mMargin + 1), ringJoin, false).Release());
        inner.Append(abac::OffsetOf(*c, clear, -(mMargin + 0.1), abac::kMiterJoin, true).Release());
        outerEdges.Get().Append(abac::OffsetOf(*c, clear, mOffset, ringJoin, false).Release());
        outer.Append(abac::OffsetOf(*c, clear, mOffset + 1, abac::kMiterJoin, true).Release());
    }
    // The trim box gives a single contour, and its band comes from the chosen sides and corners
    // instead of the two ring edges made above.
    if (trimBox) {
        GODocument* document = page.GetDocument();
        const bool rightToLeft =
            document && document->GetPageDirection() == GODocument::kRightToLeft;
        const bool swapped = mUseInnerOuter && IsSwapped(page.GetPageIndex(), rightToLeft);
        GTable<GOPathSegments> band;
        BuildTrimBoxBleedBand(page.GetBox(GOPage::kTrimBox, true, GOPage::kPageMatrixSpace),
                              mOffset, mMargin, mSides, swapped, band);
        bleedAreas.Append(band);
        return true;
    }
    for (int32_t i = 0; i < compounds.GetCount(); ++i) {
        GTable<GOPathSegments> area;
        if (outerEdges.Get()[i] && innerEdges.Get()[i]) {
            const GTable<GpgCompound*> pair{outerEdges.Get()[i], innerEdges.Get()[i]};
            const GAutoPtr<GpgCompound> band = GpgCompound::MinusFront(pair);
            if (band.Get())
                band->WriteToSegments(area);
        }
        // Appended even when it is empty, because leaving it out would pair the later areas with
        // the wrong contours.
        bleedAreas.Append(area);
    }
    return true;
}

// Runs the whole job for one page. FinishAddedPage runs for a valid page even when the services
// are missing or the contours are refused, so the result and the page start are kept up in these
// cases too.
int32_t GOVAddBleedAroundContour::AddOnVisitPage(GOPage* page, AddedObjects& added) {
    if (page == nullptr)
        return 0;
    const GProgressSection section(0);
    GTable<GOObject*> newLineArt;
    if (IsComputerVisionAvailable()) {
        ContourList contours;
        GOVBleedObjectSet excluded;
        bool gathered = true;
        if (mUseTrimBox) {
            // The trim box stands in for a selected contour. The excluded set starts empty in this
            // case, since no line art was collected.
            GOPathSegments box;
            box.AddRect(page->GetBox(GOPage::kTrimBox, true, GOPage::kPageMatrixSpace));
            GetSelectedContoursVisitor::Compound contour;
            contour.Append(box);
            contours.Append(contour);
        } else {
            gathered = CollectSelectedContours(
                page, mConfigurations[kNoLineArt], mConfigurations[kNotLineArt],
                mConfigurations[kNotClosed], mConfigurations[kTooFewNodes],
                mConfigurations[kFilled], contours, excluded);
        }
        if (gathered) {
            OwnedCompounds compounds;
            CompoundsFromContours(contours, compounds.Get());
            OwnedCompounds inner;
            OwnedCompounds outer;
            GTable<GTable<GOPathSegments>> bleedAreas;
            if (PrepareContours(*page, compounds.Get(), mUseTrimBox, inner.Get(), outer.Get(),
                                bleedAreas)) {
                if (mExtendLineArt) {
                    // Clips come first, so that paths and images are handled with the widened
                    // clips already in place. ExtendPaths then adds to the excluded set, and the
                    // last-pixel step receives that fuller set.
                    ExtendClipPaths(*page, inner.Get(), outer.Get(), bleedAreas, excluded);
                    ExtendPaths(*page, inner.Get(), outer.Get(), bleedAreas, excluded, newLineArt);
                }
                if (mExtendLastPixel)
                    ExtendLastPixels(*page, inner.Get(), outer.Get(), bleedAreas, excluded);
            }
        }
    }
    return FinishAddedPage(*page, newLineArt, added);
}

// Widens the clips found on the page so that they also show the bleed next to them. For each
// contour the computed extension is cut to the bleed area and united with the current clip region,
// and a new clip path from the result replaces the old one on the element.
void GOVAddBleedAroundContour::ExtendClipPaths(GOPage& page, const GTable<GpgCompound*>& inner,
                                               const GTable<GpgCompound*>& outer,
                                               const GTable<GTable<GOPathSegments>>& bleedAreas,
                                               const GOVBleedObjectSet& excluded) {
    GOVComputerVisionContourSupport* service = GOVComputerVisionContourSupport::Instance();
    if (service == nullptr || !service->IsAvailable())
        return;
    std::vector<ClipToExtend> records;
    FindClipPathsToExtend(&page, records, excluded);
    if (records.empty())
        return;
    // The smallest of the three counts keeps the index valid in each table.
    const int32_t count =
        std::min(inner.GetCount(), std::min(outer.GetCount(), bleedAreas.GetCount()));
    GOGraphicsState evenOdd;
    evenOdd.SetFillMode(GOLineState::kEvenOdd);
    for (ClipToExtend& record : records) {
        // Regions and bleed areas are in display coordinates, but a clip is written in those of
        // its element. The geometry is therefore taken back through this matrix before the clip is
        // made.
        const GMatrix fromDisplay = InverseOrIdentity(record.matrix);
        for (int32_t k = 0; k < count; ++k) {
            if (inner[k] == nullptr || outer[k] == nullptr || !record.region)
                continue;
            const CVContourSetHandle innerSet =
                GOVComputerVisionContourSupport::ContourFromCompound(*inner[k]);
            const CVContourSetHandle outerSet =
                GOVComputerVisionContourSupport::ContourFromCompound(*outer[k]);
            const CVContourSetHandle regionSet =
                GOVComputerVisionContourSupport::ContourFromCompound(*record.region);
            CVContourSetHandle result;
            service->CreateContours(result, 0);
            if (result.IsNull() ||
                !service->ComputeExtension(GOVComputerVisionHandle(), innerSet.Get(),
                                           outerSet.Get(), regionSet.Get(), result.Get()) ||
                result->IsEmpty())
                continue;
            GTable<GOPathSegments> paths;
            result->GetPaths(paths);
            const GAutoPtr<GpgCompound> extension =
                GpgCompound::CreateFromSegmentTable(paths, evenOdd);
            const GAutoPtr<GpgCompound> area =
                GpgCompound::CreateFromSegmentTable(bleedAreas[k], evenOdd);
            if (extension.Get() == nullptr || area.Get() == nullptr)
                continue;
            const GAutoPtr<GpgCompound> inBand = GpgCompound::Intersect(*extension, *area);
            if (inBand.Get() == nullptr)
                continue;
            // Uniting with the old region means the clip can only grow: what was visible before
            // stays visible.
            std::shared_ptr<GpgCompound> widened(
                GpgCompound::Unite(*inBand, *record.region).Release());
            if (!widened)
                continue;
            GTable<GOPathSegments> parts;
            widened->WriteToSegments(parts);
            GOPathSegments geometry;
            for (int32_t i = 0; i < parts.GetCount(); ++i)
                geometry.Append(parts[i]);
            geometry.Transform(fromDisplay);
            GSharedObject<GOClipPath> clip(new GOClipPath(geometry));
            clip->SetFillRule(2);
            clip->SetUserFlags(GOVSetLastAdded::kLastAddedFlag);
            // The new clip takes over the marked content of the clip it replaces.
            if (!record.clip.IsNull())
                clip->SetMarkedContentState(GetClipMarkedContent(record.clip.Get()));
            record.element->SetClipState(clip.Get());
            // The record moves on to the new clip and region, so the next contour extends the
            // result of this one. Without this, a clip that touches two contours would keep only
            // the extension made for the second.
            record.clip = GSharedObject<GOClippingObject>(clip.Get());
            record.region = widened;
            if (mAddedObjects.insert(clip.Get()).second)
                mAddedOrder.Append(clip.Get());
        }
    }
}

// Makes new filled paths that carry line art on into the bleed, one per source path and contour
// that has an extension. Each is clipped to the bleed area of its contour and placed beneath its
// source.
void GOVAddBleedAroundContour::ExtendPaths(GOPage& page, const GTable<GpgCompound*>& inner,
                                           const GTable<GpgCompound*>& outer,
                                           const GTable<GTable<GOPathSegments>>& bleedAreas,
                                           GOVBleedObjectSet& excluded,
                                           GTable<GOObject*>& newLineArt) {
    GOVComputerVisionContourSupport* service = GOVComputerVisionContourSupport::Instance();
    if (service == nullptr || !service->IsAvailable())
        return;
    std::vector<PathToExtend> records;
    FindPathsToExtend(&page, records, excluded);
    if (records.empty())
        return;
    const int32_t count =
        std::min(inner.GetCount(), std::min(outer.GetCount(), bleedAreas.GetCount()));
    std::vector<CVContourSetHandle> innerSets;
    std::vector<CVContourSetHandle> outerSets;
    // The contour sets are the same for all records, so they are made once here. A missing
    // compound leaves an empty handle, which keeps the indices aligned.
    for (int32_t k = 0; k < count; ++k) {
        innerSets.push_back(inner[k]
                                ? GOVComputerVisionContourSupport::ContourFromCompound(*inner[k])
                                : CVContourSetHandle());
        outerSets.push_back(outer[k]
                                ? GOVComputerVisionContourSupport::ContourFromCompound(*outer[k])
                                : CVContourSetHandle());
    }
    // One bleed-area clip per contour and content.
    std::map<std::pair<int32_t, const GOContent*>, GSharedObject<GOClipPath>> clips;
    for (const PathToExtend& record : records) {
        const CVContourSetHandle object =
            GOVComputerVisionContourSupport::ContourFromCompound(*record.visibleArea);
        if (count == 0) {
            excluded.insert(record.path);
            continue;
        }
        const GMatrix fromDisplay = InverseOrIdentity(record.matrix);
        // Only a failed computation clears this flag; an empty extension counts as done, as there
        // was nothing to extend. A source whose computations all succeeded joins the excluded set,
        // while one with a failure stays out of it and is left to the last-pixel step.
        bool complete = true;
        std::vector<std::unique_ptr<GOPath>> made;
        for (int32_t k = 0; k < count; ++k) {
            CVContourSetHandle result;
            service->CreateContours(result, 0);
            if (result.IsNull() || !service->ComputeExtension(
                                       GOVComputerVisionHandle(), innerSets[size_t(k)].Get(),
                                       outerSets[size_t(k)].Get(), object.Get(), result.Get())) {
                complete = false;
                continue;
            }
            if (result->IsEmpty())
                continue;
            GTable<GOPathSegments> paths;
            result->GetPaths(paths);
            GOPathSegments geometry;
            for (int32_t i = 0; i < paths.GetCount(); ++i)
                geometry.Append(paths[i]);
            GSharedObject<GOClipPath>& clip = clips[{k, record.ownerContent}];
            // Made at the first use, so no clip is created for a contour that extends nothing in
            // this content.
            if (clip.IsNull()) {
                GOPathSegments area;
                for (int32_t i = 0; i < bleedAreas[k].GetCount(); ++i)
                    area.Append(bleedAreas[k][i]);
                area.Transform(fromDisplay);
                clip = GSharedObject<GOClipPath>(new GOClipPath(area));
                clip->SetFillRule(1);
                clip->SetUserFlags(GOVSetLastAdded::kLastAddedFlag);
            }
            GOGraphicsState state;
            record.path->FillGraphicsState(state);
            // The extension is an outline of the visible area, including that of the stroke, and
            // can only be filled. The colour, overprint and alpha of the stroke therefore move to
            // the fill, and stroking is switched off so that no second edge is drawn.
            if (record.path->IsStroked()) {
                state.SetStroked(false);
                state.SetFillColor(state.GetStrokeColor());
                state.SetFillOverprint(state.GetStrokeOverprint());
                state.SetFillAlpha(state.GetStrokeAlpha());
            }
            // All outlines of the extension are joined in one geometry, and the even-odd rule
            // keeps inner outlines as holes.
            state.SetFillMode(GOLineState::kEvenOdd);
            state.SetClipState(clip.Get());
            // The geometry stays in display coordinates and this matrix brings it into the
            // content. The clip's area was transformed point by point instead.
            state.SetMatrix(fromDisplay);
            auto path = std::make_unique<GOPath>(state, geometry, GMatrix());
            path->SetUserFlags(GOVSetLastAdded::kLastAddedFlag);
            path->SetClipState(clip.Get());
            path->SetMarkedContentState(record.path->GetMarkedContentState());
            path->SetCompatibilityLevel(record.path->GetCompatibilityLevel());
            made.push_back(std::move(path));
        }
        // The last made first, each directly before the source: the first contour's path lies
        // right beneath the source.
        for (auto it = made.rbegin(); it != made.rend(); ++it) {
            // The pointer is taken before the move empties the unique pointer. With paths 0, 1 and
            // 2, inserting 2, then 1, then 0 before the source gives the order 2, 1, 0, source.
            GOPath* added = it->get();
            if (record.ownerContent == nullptr ||
                !record.ownerContent->InsertRelative(record.path, std::move(*it), true))
                continue;
            newLineArt.Append(added);
            // The new path already lies in the bleed, so it is kept out of the last-pixel step as
            // well.
            excluded.insert(added);
        }
        if (complete)
            excluded.insert(record.path);
    }
}

// Renders the surroundings of the contours and places the extended images. It returns 1 when a
// form was added, 2 when the region could not be rendered at this resolution, and 0 when there was
// nothing to place.
int32_t GOVAddBleedAroundContour::ExtendLastPixels(GOPage& page, const GTable<GpgCompound*>& inner,
                                                   const GTable<GpgCompound*>& outer,
                                                   const GTable<GTable<GOPathSegments>>& bleedAreas,
                                                   const GOVBleedObjectSet& excluded) {
    // A resolution of 0 or less (a stored record or a variable may hold one) gives no pixel to
    // render at: the step fails as for a region too large, reported, rather than being skipped.
    const double pixel = 72.0 / double(mResolution);
    if (!(pixel > 0) || !std::isfinite(pixel)) {
        if (IsRecordEnabled(mConfigurations[kPageTooLarge]))
            AddInstance(mConfigurations[kPageTooLarge]);
        return 2;
    }
    // At 300 pixels per inch a pixel is 0.24 points. With offset 8 and margin 2 the reach is 0.96
    // + 8 + 2 = 10.96 points, so four pixels remain beyond the band.
    const double reach = 4 * pixel + mOffset + mMargin;
    ExtendedBleedImages results;
    const int32_t answer = RenderExtendedBleedImages(
        &page, mColorSpace, pixel, reach, mWhiteTolerance, inner, outer, excluded, results);
    if (answer == 2) {
        if (IsRecordEnabled(mConfigurations[kPageTooLarge]))
            AddInstance(mConfigurations[kPageTooLarge]);
        return 2;
    }
    if (answer != 1)
        return 0;
    return BuildExtendedImageForm(page, mColorSpace, results, bleedAreas, mCompressionType,
                                  mCompressionQuality, mIndexImages)
               ? 1
               : 0;
}

// Puts the extended images into one form, each with its own mask and a clip to its bleed area. A
// result without usable image data is skipped and the others are still placed. Null comes back
// when none could be placed, and the page is then unchanged.
GOForm* GOVAddBleedAroundContour::BuildExtendedImageForm(
    GOPage& page, int32_t colorModel, const ExtendedBleedImages& results,
    const GTable<GTable<GOPathSegments>>& bleedAreas, int32_t compressionType,
    int32_t compressionQuality, bool indexImages) {
    using namespace addbleedaroundcontour;
    GODocument* document = page.GetDocument();
    GOContent* pageContent = page.GetContent();
    GOObjectFactory* factory = GOObjectFactory::Instance();
    if (document == nullptr || pageContent == nullptr || factory == nullptr)
        return nullptr;

    GRectBase<double> box;
    // Keeps the initial box out of the union: the first region is taken as it is and later ones
    // widen it. Boxes of four zeros mark empty regions and are left out, as they would pull the
    // form's box to the origin.
    bool boxed = false;
    for (int32_t g = 0; g < results.GetCount(); ++g) {
        const GRectBase<double>& r = results.regionBoxes[g];
        if (r.mX0 == 0 && r.mY0 == 0 && r.mX1 == 0 && r.mY1 == 0)
            continue;
        box = boxed ? GRectBase<double>(std::min(box.mX0, r.mX0), std::min(box.mY0, r.mY0),
                                        std::max(box.mX1, r.mX1), std::max(box.mY1, r.mY1))
                    : r;
        boxed = true;
    }
    auto form = std::make_unique<GOForm>(*document, box);
    GMatrix pageMatrix;
    page.GetPageMatrix(pageMatrix);
    // Region boxes are in display coordinates. The inverse of the page matrix as form matrix
    // cancels the page's own, so the images can be placed by those boxes directly.
    form->SetFormMatrix(InverseOrIdentity(pageMatrix));
    GOContent* formContent = form->GetContent();
    if (formContent == nullptr)
        return nullptr;

    const GAFilter target = MakeImageCompressionFilter(compressionType, compressionQuality);
    int32_t placed = 0;
    for (int32_t g = 0; g < results.GetCount(); ++g) {
        const int32_t k = results.contourIndices[g];
        // Several results may name the same contour, and the index picks the bleed area for the
        // clip. One outside the table has no area to be clipped to, so its image is not placed.
        if (k < 0 || k >= bleedAreas.GetCount())
            continue;
        std::unique_ptr<GOImage> image =
            MakeExtendedImage(page, colorModel, results.images[g], results.masks[g],
                              results.spotInks[g], compressionType, compressionQuality);
        if (!image)
            continue;
        GOImageInterface& placedImage = *image;
        {
            // Both visitors below work on the selected part of the image. The entry has to be
            // pushed before the guard is made, and the guard takes it off at the end of this
            // block, before the image is placed in the form.
            GOVSelectOperator selectAll(GOVSelectOperator::kSelectAll);
            placedImage.Process(selectAll);
            const ImageSelection level(placedImage);
            // Indexing comes before the recompression, while the samples are still exact. A lossy
            // filter applied first would alter the colours that the index is built from.
            if (indexImages) {
                GOVIndexImage index;
                placedImage.Process(index);
            }
            GOVChangeImageCompression recompress(target, target, target, target, GAFilter(), true,
                                                 true, true, true);
            placedImage.Process(recompress);
        }
        const GRectBase<double>& r = results.regionBoxes[g];
        // An image fills the unit square, so the matrix scales it to the box and moves it to the
        // lower left corner. A box from (10,20) to (40,60) gives the matrix 30 0 0 40 10 20.
        placedImage.SetMatrix(
            GMatrix(Extent(r.mX0, r.mX1), 0, 0, Extent(r.mY0, r.mY1), r.mX0, r.mY0));

        GOPathSegments area;
        for (int32_t i = 0; i < bleedAreas[k].GetCount(); ++i)
            area.Append(bleedAreas[k][i]);
        GSharedObject<GOClipPath> clip(new GOClipPath(area));
        clip->SetFillRule(1);
        clip->SetUserFlags(GOVSetLastAdded::kLastAddedFlag);
        image->SetClipState(clip.Get());
        image->SetUserFlags(GOVSetLastAdded::kLastAddedFlag);
        formContent->Append(std::move(image));
        ++placed;
    }
    // Nothing has been inserted yet at this point, so the unused form is simply released on
    // return.
    if (placed == 0)
        return nullptr;
    form->MakeUnique(true, false);
    form->SetUserFlags(GOVSetLastAdded::kLastAddedFlag);
    GOForm* made = form.get();
    // Position 0 puts the form beneath the rest of the page content, so the images show only where
    // nothing covers them. The raw pointer is taken beforehand, because the move gives up the
    // form.
    pageContent->InsertAt(0, std::move(form));
    if (mAddedObjects.insert(made).second)
        mAddedOrder.Append(made);
    return made;
}

// Crops the new line art to its clips, then collects the objects with the last-added flag and
// hands the framework those that this page added. It returns kAdded when the list of added objects
// is not empty, and 0 otherwise.
int32_t GOVAddBleedAroundContour::FinishAddedPage(GOPage& page, const GTable<GOObject*>& newLineArt,
                                                  AddedObjects& added) {
    // Each selection pushed here is taken off again, also when a step fails: the selection
    // the run list goes on with is the one this visitor found.
    GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
    // Declared outside the blocks because its result is read after the selection it was filled
    // from has been taken off.
    GOVGetSelectedObjects collect;
    {
        // The new line art of the page cropped to its clips.
        GOVSelectObjects select(newLineArt);
        page.Process(select);
        // The guard follows the select, so it removes exactly the entry just pushed. The block
        // ends before the next selection starts, which keeps the two from stacking up.
        const DeferredProcess pop(page, removeTop);
        GOVChangeCropLineArtToClip crop(true, false, GOPage::kMediaBox, false, false, false);
        page.Process(crop);
    }
    {
        // The objects are found again by their flag and not through newLineArt, so the list
        // reflects the page as it stands after the cropping.
        GOVSelectLastAdded last;
        page.Process(last);
        const DeferredProcess pop(page, removeTop);
        page.Process(collect);
    }
    const GTable<GOObject*>& objects = *collect.GetObjects();
    for (int32_t i = 0; i < objects.GetCount(); ++i)
        if (mAddedObjects.insert(objects[i]).second)
            mAddedOrder.Append(objects[i]);
    // Only this page's objects go to the framework: those of pages done before may be gone
    // with their pages by now.
    for (int32_t i = mPageStart; i < mAddedOrder.GetCount(); ++i)
        added.Append(mAddedOrder[i]);
    // If the first page adds 3 objects, the start moves from 0 to 3. A second page with 2 more
    // then hands over only entries 3 and 4.
    mPageStart = mAddedOrder.GetCount();
    return added.GetCount() > 0 ? kAdded : 0;
}

void CreateAddBleedAroundContour(GOVisitorRegistration&) {
    // The registered instance holds the default settings. ExpandInto puts clones in the run lists,
    // so the state of a run gathers in those and not in this one.
    Register(new GOVAddBleedAroundContour);
}
