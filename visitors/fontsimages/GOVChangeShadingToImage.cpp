/*
 * Replaces shadings with images rendered at the set resolution. A shading object is rendered when
 * it is visited, but its image is inserted only when its content is left, and it is deleted only
 * when the page or tiling pattern around it is left. Paths, texts and image masks painted with a
 * shading pattern get a tiling pattern with the image at once. Both ways use RenderShading, which
 * draws the shading alone on a scratch page, and MakeImage, which encodes the raster. mPending and
 * mRemovals are stacks that the Enter methods push and the matching Leave methods pop.
 */
#include "visitors/fontsimages/GOVChangeShadingToImage.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/objectcolour/GOEngineColorSpaces.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageAlphaStream.h"
#include "graphics/render/GprRenderedImageOutputPreviewStream.h"
#include "graphics/render/GprResolutionSettings.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GOContent.h"
#include "model/content/GOType3GlyphContent.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOShadingColorSpace.h"
#include "model/elements/GOShadingResource.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTilingColorSpace.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageResource.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "report/values/GrAreaID.h"
#include "visitors/document/GOVGetClippedBoundingBox.h"
#include "visitors/fontsimages/GOVImageCompressionType.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {
namespace shadingtoimage {

const int32_t kContentKinds = 83;
const int32_t kSoftMaskContentKind = 10;
const int32_t kAppearanceContentKind = 81;
const uint32_t kWorkflowFlags = 0x1F000;
const int32_t kNameMessage = 474690;
const int32_t kRecordMessage = 4311500;
const int32_t kLastAddedFlag = 2;

const GBuffer kResolutionKey("RenderResolutionPPI");
const GBuffer kCompressionTypeKey("CompressionType");
const GBuffer kCompressionQualityKey("CompressionQuality");

template <typename T>
GSharedObject<GValueImp> Value(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// An all-zero box stands for "no area" throughout this code. The comparison has a tolerance, so a
// tiny box at the origin counts as none too.
bool IsAllZero(const GRectBase<double>& box) {
    return box.IsNearlyEqual(GRectBase<double>(0, 0, 0, 0));
}

// The box of the content's container in the content's space; all zero when it has none.
GRectBase<double> ContainerBox(GOContent* content) {
    GRectBase<double> box(0, 0, 0, 0);
    if (content == nullptr)
        return box;
    // Glyph content knows its own box, so it is asked before any container is looked up.
    if (auto* glyph = dynamic_cast<GOType3GlyphContent*>(content))
        return glyph->GetBBox();
    GOContainer* container = content->GetContainer();
    if (auto* form = dynamic_cast<GOForm*>(container))
        form->GetFormBBox(box);
    else if (auto* page = dynamic_cast<GOPage*>(container))
        box = page->GetBox(GOPage::kMediaBox, false, 0);
    else if (auto* pattern = dynamic_cast<GOTilingColorSpace*>(container))
        pattern->GetBBox(box);
    return box;
}

// The larger lower and the smaller upper edges; all zero when nothing is left.
GRectBase<double> Cut(const GRectBase<double>& box, const GRectBase<double>& limit) {
    // Boxes that merely touch are not treated as empty: 0 to 10 cut by 10 to 20 leaves 10 to 10,
    // because only a crossed pair of edges gives all zero.
    GRectBase<double> cut(std::max(box.mX0, limit.mX0), std::max(box.mY0, limit.mY0),
                          std::min(box.mX1, limit.mX1), std::min(box.mY1, limit.mY1));
    if (cut.mX0 > cut.mX1 || cut.mY0 > cut.mY1)
        return GRectBase<double>(0, 0, 0, 0);
    return cut;
}

// Rounded half away from zero; a value that is not finite gives 1, and never below 1.
int32_t PixelCount(double value) {
    if (!std::isfinite(value))
        return 1;
    // 2.5 becomes 3, and 0.2 becomes 0 and is then raised to 1, so a very thin area still gets a
    // pixel.
    const double rounded = std::trunc(value < 0 ? value - 0.5 : value + 0.5);
    if (rounded < 1)
        return 1;
    // Limited before the cast, since converting a double that does not fit into int32_t is
    // undefined.
    if (rounded > double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return int32_t(rounded);
}

// An unbounded side gives infinity, which PixelCount later turns into a single pixel.
double Extent(double low, double high) {
    if (low == -std::numeric_limits<double>::infinity() ||
        high == std::numeric_limits<double>::infinity())
        return std::numeric_limits<double>::infinity();
    return high - low;
}

// The /Background numbers of the shading; null without them.
std::unique_ptr<GOColorValue> BackgroundOf(GOShadingResource& shading) {
    const GAObject& object = shading.GetPDFObject();
    if (!object.IsValid())
        return nullptr;
    GADict dict;
    // In PDF a shading is either a plain dictionary or, for the mesh types, a stream whose
    // dictionary holds the same keys.
    if (object.GetType() == GAObjectImp::kDict)
        dict = GADict(object);
    else if (object.GetType() == GAObjectImp::kStream)
        dict = GAStream(object).GetDict();
    else
        return nullptr;
    const GAObject background = dict.Get(GName("Background"));
    if (!background.IsValid() || background.GetType() != GAObjectImp::kArray)
        return nullptr;
    const GAArray numbers(background);
    GTable<double> components;
    for (int32_t i = 0; i < numbers.GetCount(); ++i) {
        const GAObject number = numbers.Get(i);
        // One entry that is not a number drops the whole background, as leaving it out would give
        // a colour with too few components.
        if (!number.IsValid() || number.GetType() != GAObjectImp::kNumber)
            return nullptr;
        components.Append(GANumber(number).GetReal());
    }
    if (components.GetCount() == 0)
        return nullptr;
    return std::make_unique<GOColorNValue>(components);
}

// The painted accessors of paths and texts.
bool Paints(GOPath& path, bool fill) {
    return fill ? path.IsFilled() : path.IsStroked();
}
bool Paints(GOText& text, bool fill) {
    return fill ? text.IsTextFilled() : text.IsTextStroked();
}

// The colour settings' layer of one rendering: the target profile of the family set to the
// source one, so that the device colours of the shading reach the raster unconverted.
class ProfileLayer {
public:
    // The change is made in a layer of its own, so the destructor can undo it even when rendering
    // throws. Without a settings object both ends do nothing.
    explicit ProfileLayer(int32_t family) : mSettings(GCColorManipulation::Instance()) {
        if (mSettings == nullptr)
            return;
        mSettings->PushLayer();
        mSettings->SetWorkingProfile(family, mSettings->GetWorkingProfile(family, true, false),
                                     false, false);
    }
    ~ProfileLayer() {
        if (mSettings != nullptr)
            mSettings->PopLayer();
    }
    ProfileLayer(const ProfileLayer&) = delete;
    ProfileLayer& operator=(const ProfileLayer&) = delete;

private:
    GCColorManipulation* mSettings;
};

} // namespace shadingtoimage
} // namespace

GOVChangeShadingToImage::GOVChangeShadingToImage(int32_t resolution, int32_t compressionType,
                                                 int32_t quality)
    : mResolution(resolution), mCompressionType(compressionType), mCompressionQuality(quality),
      mConverting(false) {
    using namespace shadingtoimage;
    mStrategy.AddKinds(GOObjectKindSet(kContentKinds));
    // The removals follow the addition, so these two kinds stay out of the strategy even if the
    // added kinds include them.
    mStrategy.RemoveKinds(GOObjectKindSet(kSoftMaskContentKind));
    mStrategy.RemoveKinds(GOObjectKindSet(kAppearanceContentKind));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
    PublishDefaults();
}

GOVChangeShadingToImage::GOVChangeShadingToImage(const GOVChangeShadingToImage& other) = default;

GOVChangeShadingToImage::~GOVChangeShadingToImage() = default;

GOVisitorBase* GOVChangeShadingToImage::Clone() const {
    return new GOVChangeShadingToImage(*this);
}

void GOVChangeShadingToImage::GetName(GString& out) const {
    LookupLocalizedString(shadingtoimage::kNameMessage, out);
}

void GOVChangeShadingToImage::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeShadingToImage::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kResolutionTag, mResolution);
    record.WriteLong(kCompressionTypeTag, mCompressionType);
    record.WriteLong(kCompressionQualityTag, mCompressionQuality);
}

bool GOVChangeShadingToImage::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kResolutionTag, mResolution);
    record.ReadLong(kCompressionTypeTag, mCompressionType);
    record.ReadLong(kCompressionQualityTag, mCompressionQuality);
    // Brings the named values in line with the fields just read, so that LoadSettings does not
    // bring back older ones.
    PublishValues();
    return true;
}

void GOVChangeShadingToImage::PublishDefaults() {
    using namespace shadingtoimage;
    DeclareSetting(kResolutionKey, Value<int32_t>(mResolution));
    DeclareSetting(kCompressionTypeKey,
                   Value<GOVImageCompressionType>(GOVImageCompressionType(mCompressionType)));
    DeclareSetting(kCompressionQualityKey, Value<int32_t>(mCompressionQuality));
}

void GOVChangeShadingToImage::PublishValues() {
    using namespace shadingtoimage;
    SetSetting(kResolutionKey, Value<int32_t>(mResolution));
    SetSetting(kCompressionTypeKey,
               Value<GOVImageCompressionType>(GOVImageCompressionType(mCompressionType)));
    SetSetting(kCompressionQualityKey, Value<int32_t>(mCompressionQuality));
}

// A setting that yields no value leaves its field unchanged.
void GOVChangeShadingToImage::LoadSettings() {
    using namespace shadingtoimage;
    if (const int32_t* value = GetValueAs<int32_t>(GetSetting(kResolutionKey).Get()))
        mResolution = *value;
    if (const auto* value =
            GetValueAs<GOVImageCompressionType>(GetSetting(kCompressionTypeKey).Get()))
        mCompressionType = *value;
    if (const int32_t* value = GetValueAs<int32_t>(GetSetting(kCompressionQualityKey).Get()))
        mCompressionQuality = *value;
}

void GOVChangeShadingToImage::ConfigurationCreated() {
    SetMessage(shadingtoimage::kRecordMessage);
    LogNumberConstant(GName("RenderResolutionPPI"), double(mResolution));
}

GrObjectIDPtr GOVChangeShadingToImage::CurrentObjectID() {
    // Holds only during a conversion whose newest pending image belongs to the current object.
    // ChangeShading queues the image before it calls AddOwnInstance and while the flag is still
    // set, so the area is available at that point. A shading that got no image falls back to the
    // base class.
    if (!mConverting || mPending.empty() || mPending.back().empty() ||
        mPending.back().back().shading != GOContextStack::CurrentObject())
        return GOVDefaultChange::CurrentObjectID();
    // The shading is gone when the finding is stored: its area on the page names it.
    GRectBase<double> area = mPending.back().back().area;
    // The pending area is in the space of its content, and the content matrix takes it from there
    // to the page.
    area.Transform(GOContextStack::TopContentMatrix());
    return GrObjectIDPtr(new GrAreaID(area));
}

// Looks at the colour space alone. Gray, RGB and CMYK device spaces, the two calibrated ones and
// ICC spaces of three families qualify. Shadings in other spaces, or with none, are left as they
// are.
bool GOVChangeShadingToImage::IsSupportedShading(GOShadingResource* shading) {
    GOColorSpaceResource* space = shading != nullptr ? shading->GetColorSpace() : nullptr;
    if (space == nullptr)
        return false;
    switch (space->GetType()) {
    case GOColorSpaceResource::kICCBased: {
        const int32_t family = GetICCSpaceFamily(*space);
        return family == 10 || family == 11 || family == 12;
    }
    case GOColorSpaceResource::kDeviceGray:
    case GOColorSpaceResource::kDeviceRGB:
    case GOColorSpaceResource::kDeviceCMYK:
    case GOColorSpaceResource::kCalRGB:
    case GOColorSpaceResource::kCalGray:
        return true;
    default:
        return false;
    }
}

int32_t GOVChangeShadingToImage::ChangeShading(GOShading* shading) {
    using namespace shadingtoimage;
    // Puts back the value the flag had on entry instead of a plain false, so nested calls and
    // exceptions leave it right. The copy in before is made before the flag is set.
    struct ConvertingScope {
        bool& flag;
        bool before;
        ~ConvertingScope() { flag = before; }
    } const scope{mConverting, mConverting};
    mConverting = true;
    if (shading == nullptr || !IsSupportedShading(shading->GetShadingResource()))
        return 0;
    GRectBase<double> box;
    shading->GetBBox(box, 0);
    GOContent* content = GOContextStack::TopContent();
    const GRectBase<double> container = ContainerBox(content);
    // A shading paints everything its clip lets through and may have no limits of its own. Without
    // a container box there is nothing to bound the image, so the conversion ends with an
    // exception.
    if (IsAllZero(container))
        throw GSimpleException(kNameMessage);
    box = Cut(box, container);
    // A shading that lies wholly outside its container gets no image, yet it is still queued for
    // removal and reported as changed.
    if (!IsAllZero(box) && !mPending.empty()) {
        // The copy goes to a scratch document, since rendering hands the element over to a page of
        // its own. The original has to stay in its content as the anchor for the image.
        GOCloneStrategyDeepRes strategy(GODocument::ScratchDocument()->GetPDFDoc(), false);
        std::unique_ptr<GOObject> copy = shading->Clone(strategy);
        // Both pointers refer to the same object for a moment. copy gives up ownership only when
        // the cast has succeeded, and otherwise it still deletes the clone.
        std::unique_ptr<GOShading> element(dynamic_cast<GOShading*>(copy.get()));
        if (element)
            copy.release();
        if (element) {
            GMatrix matrix = GOContextStack::TopContentMatrix();
            std::shared_ptr<GprRenderedImage> raster =
                RenderShading(std::move(element), box, nullptr, matrix);
            // Keeps a plain pointer to the shading. It stays usable because every pending level is
            // inserted before DeleteRemovedShadings runs for the page or pattern around it.
            mPending.back().push_back(PendingImage{shading, box, std::move(raster)});
        }
    }
    if (!mRemovals.empty())
        mRemovals.back().push_back(shading);
    AddOwnInstance();
    return kChangedMask;
}

// Serves paths and texts alike through the two Paints overloads. A colour that the object does not
// paint with is skipped, so no pattern is rendered for it.
template <typename Object>
bool GOVChangeShadingToImage::ConvertColor(Object& object, bool fill) {
    if (!shadingtoimage::Paints(object, fill))
        return false;
    // Measures the object with its clipping applied, which keeps the rendered part of the pattern
    // down to what can be seen.
    GRectBase<double> area(0, 0, 0, 0);
    GOVGetClippedBoundingBox measure(false, true, &area);
    object.Process(measure);
    const GOColorSpec& colour = fill ? object.GetFillColor() : object.GetStrokeColor();
    GOColorSpaceResource* tiling = ConvertShadingPattern(colour.GetColorSpace(), area);
    if (tiling == nullptr)
        return false;
    if (fill)
        object.SetFillColorSpace(tiling);
    else
        object.SetStrokeColorSpace(tiling);
    return true;
}

int32_t GOVChangeShadingToImage::ChangePath(GOPath* path) {
    if (path == nullptr)
        return 0;
    // Both conversions run before the test. Joined with a short-circuit "or", a converted fill
    // would leave the stroke unconverted.
    const bool fill = ConvertColor(*path, true);
    const bool stroke = ConvertColor(*path, false);
    if (!fill && !stroke)
        return 0;
    AddOwnInstance();
    return kChangedMask;
}

int32_t GOVChangeShadingToImage::ChangeText(GOText* text) {
    if (text == nullptr)
        return 0;
    // Fill and stroke are converted apart, each with its own pattern, but together they count as
    // one instance.
    const bool fill = ConvertColor(*text, true);
    const bool stroke = ConvertColor(*text, false);
    if (!fill && !stroke)
        return 0;
    AddOwnInstance();
    return kChangedMask;
}

int32_t GOVChangeShadingToImage::ChangeImageInterface(GOImageInterface* image) {
    auto* object = dynamic_cast<GOObject*>(image);
    // Only an image mask is painted with a current colour, which can be a pattern. Other images
    // bring their own samples.
    if (image == nullptr || object == nullptr || !image->IsImageMask())
        return 0;
    GRectBase<double> area(0, 0, 0, 0);
    GOVGetClippedBoundingBox measure(false, true, &area);
    object->Process(measure);
    GOColorSpaceResource* tiling = ConvertShadingPattern(image->GetColorSpace(), area);
    if (tiling == nullptr)
        return 0;
    image->SetColorSpace(tiling);
    AddOwnInstance();
    return kChangedMask;
}

// Takes the area in page space and returns a tiling pattern space that paints the rendered shading
// there. Null means the colour is no supported shading pattern or there is nothing to cover, and
// the callers then keep the old colour.
GOColorSpaceResource*
GOVChangeShadingToImage::ConvertShadingPattern(GOColorSpaceResource* space,
                                               const GRectBase<double>& area) const {
    using namespace shadingtoimage;
    auto* pattern = dynamic_cast<GOShadingColorSpace*>(space);
    if (pattern == nullptr || space->GetType() != GOColorSpaceResource::kShadingPattern)
        return nullptr;
    GOShadingResource* shading = pattern->GetShading();
    if (!IsSupportedShading(shading) || IsAllZero(area))
        return nullptr;
    // Adds 2 units on every side so that the edges of the object do not fall on the edge of the
    // image, then cuts the result to the media box. An area from 10 to 50 is rendered from 8 to
    // 52.
    GRectBase<double> grown(area.mX0 - 2, area.mY0 - 2, area.mX1 + 2, area.mY1 + 2);
    if (GOPage* page = GOContextStack::TopPage())
        grown.Intersect(page->GetBox(GOPage::kMediaBox, false, 0));
    GOCloneStrategyDeepRes strategy(GODocument::ScratchDocument()->GetPDFDoc(), false);
    // copy owns the cloned resource for the rest of the method, and scratchShading only points
    // into it.
    const GSharedObject<GOResource> copy(strategy.CloneResource(shading));
    auto* scratchShading = dynamic_cast<GOShadingResource*>(copy.Get());
    if (scratchShading == nullptr)
        return nullptr;
    auto element = std::make_unique<GOShading>(scratchShading);
    // The pattern matrix leads to the space of the content and the content matrix on to the page,
    // which is the space of grown. The order of the two must not be swapped.
    GMatrix placement;
    pattern->GetMatrix(placement);
    placement.Concat(GOContextStack::TopContentMatrix());
    element->SetMatrix(placement);
    // A shading's background counts only when it is used as a pattern and not when it is painted
    // directly, which is why ChangeShading passes null instead.
    const std::unique_ptr<GOColorValue> background = BackgroundOf(*shading);
    // grown is already in page space, so only the page matrix is left to affect the pixel count.
    // ChangeShading has a box in content space and passes the content matrix.
    const std::shared_ptr<GprRenderedImage> raster =
        RenderShading(std::move(element), grown, background.get(), GOContextStack::TopPageMatrix());
    std::unique_ptr<GOImage> image = MakeImage(*raster);
    // Stretches the unit square of the image over grown in page space. The inverse content matrix
    // then takes it back to the space in which the converted object is painted.
    GMatrix imageMatrix(Extent(grown.mX0, grown.mX1), 0, 0, Extent(grown.mY0, grown.mY1), grown.mX0,
                        grown.mY0);
    GMatrix toContent = GOContextStack::TopContentMatrix();
    toContent.Invert();
    imageMatrix.Concat(toContent);
    static_cast<GOImageInterface&>(*image).SetMatrix(imageMatrix);
    GODocument* document = GOContextStack::CurrentDocument();
    if (document == nullptr)
        throw GSimpleException(kNameMessage);
    return GOObjectFactory::CreateTilingPatternSpace(document->GetPDFDoc(), *image);
}

// Draws the element on a scratch page that is exactly as large as area. matrix decides only how
// many pixels are made, while the position and shape come from the element's own matrix. Without a
// background the raster stays transparent.
std::shared_ptr<GprRenderedImage> GOVChangeShadingToImage::RenderShading(
    std::unique_ptr<GOShading> element, const GRectBase<double>& area,
    const GOColorValue* background, const GMatrix& matrix) const {
    // Fetched before the element is moved to the page, because element is empty after that.
    GOShadingResource* resource = element->GetShadingResource();
    GOColorSpaceResource* space = resource != nullptr ? resource->GetColorSpace() : nullptr;
    const GSharedObject<GOPage> page(new GOPage(GODocument::ScratchDocument(), area));
    element->PushSelection(true);
    page->GetContent()->Append(std::move(element));

    // sx is the length of the transformed x axis and sy the height above it, the determinant
    // divided by sx. Scaling by 2 and 3 gives 2 and 6 / 2 = 3. When sx is almost 0 the length of
    // the y axis is used, which avoids the division.
    const double sx = std::sqrt(matrix.mA * matrix.mA + matrix.mB * matrix.mB);
    const double sy = GComparisonTolerance::IsNearlyEqual(sx, 0)
                          ? std::sqrt(matrix.mC * matrix.mC + matrix.mD * matrix.mD)
                          : std::fabs(matrix.mA * matrix.mD - matrix.mC * matrix.mB) / sx;
    const double scale = double(mResolution) / 72.0;
    // At 300 ppi, an area 72 points wide with an sx of 1 gives 72 * 300 / 72 = 300 pixels.
    const GprResolutionSettings settings(
        shadingtoimage::PixelCount(shadingtoimage::Extent(area.mX0, area.mX1) * scale * sx),
        shadingtoimage::PixelCount(shadingtoimage::Extent(area.mY0, area.mY1) * scale * sy));
    const GRectBase<double> box = page->GetBox(GOPage::kMediaBox, false, GOPage::kPageMatrixSpace);
    GprRenderedImage::GuardHolder noGuard;

    // An ICC-based space becomes the space of the raster itself, and the background numbers are
    // used in it as they are.
    if (space != nullptr && space->GetType() == GOColorSpaceResource::kICCBased) {
        const GOColorSpec spec(space, background ? background->Clone() : nullptr);
        return std::make_shared<GprRenderedImage>(page.Get(), box, settings, spec, 1, nullptr,
                                                  noGuard);
    }
    // Any other space is replaced by the device space with as many components, so a calibrated RGB
    // space is rendered as device RGB. Without a space or a default value the count is 1 and gray
    // is used.
    const std::unique_ptr<GOColorValue> probe =
        space != nullptr ? space->CreateDefaultValue() : nullptr;
    const int32_t count = probe ? probe->GetComponentCount() : 1;
    GOObjectFactory* factory = GOObjectFactory::Instance();
    GOColorSpaceResource* device = count == 4   ? factory->GetDeviceCMYKSpace()
                                   : count == 3 ? factory->GetDeviceRGBSpace()
                                                : factory->GetDeviceGraySpace();
    // Lives until the raster in the return statement has been constructed, so the rendering
    // started there still sees the layer.
    const shadingtoimage::ProfileLayer layer(count == 4 ? 4 : count == 3 ? 3 : 2);
    const GOColorSpec spec(device, background ? background->Clone() : nullptr);
    return std::make_shared<GprRenderedImage>(page.Get(), box, settings, spec, 1, nullptr, noGuard);
}

std::unique_ptr<GOImage> GOVChangeShadingToImage::MakeImage(GprRenderedImage& raster) const {
    GODocument* document = GOContextStack::CurrentDocument();
    if (document == nullptr)
        throw GSimpleException(shadingtoimage::kNameMessage);
    int32_t width = 0;
    int32_t height = 0;
    raster.GetPixelSize(width, height);
    GprRenderedImageOutputPreviewStream colours(&raster);
    GTable<GAFilter> filters;
    MakeImageCompressionFilters(mCompressionType, mCompressionQuality, filters);
    // For Flate the list from the helper is thrown away and replaced by one filter with fixed
    // parameters, so the quality setting has no effect here.
    if (mCompressionType == kGOVImageCompressionFlate) {
        filters = GTable<GAFilter>();
        filters.Append(MakeFlateFilter(1, 1, 1, 8));
    }
    auto image = std::make_unique<GOImage>(*document, std::make_pair(width, height), 8, colours,
                                           raster.GetColorSpace().Get(), filters, true);
    // No background colour means a transparent raster, so its coverage has to go along as a soft
    // mask. With a background every pixel is painted and no mask is needed. The mask is compressed
    // with Flate even when the image itself uses a lossy filter.
    if (raster.GetBackgroundColor() == nullptr) {
        GprRenderedImageAlphaStream alpha(&raster, GprRenderedImageAlphaStream::kAlpha);
        GTable<GAFilter> maskFilters;
        maskFilters.Append(MakeFlateFilter(1, 1, 1, 8));
        GOImage mask(*document, std::make_pair(width, height), 8, alpha,
                     GOObjectFactory::Instance()->GetDeviceGraySpace(), maskFilters, true);
        image->SetSoftMask(dynamic_cast<GOImageResource*>(mask.GetXObjectResource()));
    }
    return image;
}

void GOVChangeShadingToImage::PushContentLevel() {
    mPending.emplace_back();
}

void GOVChangeShadingToImage::InsertPendingImages() {
    if (mPending.empty())
        return;
    // The level is taken off the stack before any image is built, so the stack is already right if
    // MakeImage throws.
    std::vector<PendingImage> level = std::move(mPending.back());
    mPending.pop_back();
    for (const PendingImage& pending : level) {
        std::unique_ptr<GOImage> image = MakeImage(*pending.raster);
        const GRectBase<double>& a = pending.area;
        // The area is in the space of the content that receives the image, so no further matrix is
        // needed, unlike in ConvertShadingPattern.
        static_cast<GOImageInterface&>(*image).SetMatrix(
            GMatrix(shadingtoimage::Extent(a.mX0, a.mX1), 0, 0,
                    shadingtoimage::Extent(a.mY0, a.mY1), a.mX0, a.mY0));
        // The image takes over the state of the shading while that still exists. The user flag is
        // set after CopyFrom, so it holds whatever the copy brings along.
        image->SetMarkedContentState(pending.shading->GetMarkedContentState());
        image->CopyFrom(*pending.shading);
        image->SetUserFlags(shadingtoimage::kLastAddedFlag);
        if (GOContent* owner = pending.shading->GetOwner())
            owner->InsertRelative(pending.shading, std::move(image), true);
    }
}

void GOVChangeShadingToImage::PushRemovalLevel() {
    mRemovals.emplace_back();
}

void GOVChangeShadingToImage::DeleteRemovedShadings() {
    if (mRemovals.empty())
        return;
    // Moved out and popped first for the same reason as the pending images. The pointers are valid
    // here because the shadings are deleted nowhere else in this class.
    const std::vector<GOShading*> level = std::move(mRemovals.back());
    mRemovals.pop_back();
    for (GOShading* shading : level)
        if (GOContent* owner = shading->GetOwner())
            owner->Delete(shading);
}

void GOVChangeShadingToImage::EnterContent(GOContent* content) {
    // The level is opened before the base class enters the content, so a shading found from then
    // on has a place to queue its image.
    PushContentLevel();
    GOVDefaultChange::EnterContent(content);
}

void GOVChangeShadingToImage::EnterFormContent(GOFormContent* content) {
    PushContentLevel();
    GOVDefaultChange::EnterFormContent(content);
}

void GOVChangeShadingToImage::EnterType3GlyphContent(GOType3GlyphContent* content) {
    PushContentLevel();
    GOVDefaultChange::EnterType3GlyphContent(content);
}

void GOVChangeShadingToImage::EnterPageContent(GOPageContent* content) {
    PushContentLevel();
    // Only pages and tiling patterns open a removal level. Shadings inside forms and glyphs are
    // queued with the page or pattern around them and stay in place until that is left.
    PushRemovalLevel();
    GOVDefaultChange::EnterPageContent(content);
}

void GOVChangeShadingToImage::EnterTilingPatternContent(GOTilingPatternContent* content) {
    PushContentLevel();
    PushRemovalLevel();
    GOVDefaultChange::EnterTilingPatternContent(content);
}

void GOVChangeShadingToImage::LeaveContent(GOContent* content) {
    // Takes off the level that EnterContent pushed. MakeImage asks the context stack for the
    // current document, so this runs before the base class leaves the content.
    InsertPendingImages();
    GOVDefaultChange::LeaveContent(content);
}

void GOVChangeShadingToImage::LeaveFormContent(GOFormContent* content) {
    InsertPendingImages();
    GOVDefaultChange::LeaveFormContent(content);
}

void GOVChangeShadingToImage::LeaveType3GlyphContent(GOType3GlyphContent* content) {
    InsertPendingImages();
    GOVDefaultChange::LeaveType3GlyphContent(content);
}

void GOVChangeShadingToImage::LeavePageContent(GOPageContent* content) {
    // Insertion comes first because each image needs the owner and the position of its shading,
    // which the deletion takes away.
    InsertPendingImages();
    DeleteRemovedShadings();
    GOVDefaultChange::LeavePageContent(content);
}

void GOVChangeShadingToImage::LeaveTilingPatternContent(GOTilingPatternContent* content) {
    // Same order as for a page. The pattern has its own two levels, so nothing queued for the page
    // around it is touched here.
    InsertPendingImages();
    DeleteRemovedShadings();
    GOVDefaultChange::LeaveTilingPatternContent(content);
}

// The registered instance carries the defaults, 300 ppi and DCT at quality 95, which the
// constructor declares as settings.
void CreateChangeShadingToImage(GOVisitorRegistration&) {
    Register(new GOVChangeShadingToImage(300, kGOVImageCompressionDCT, 95));
}
