/*
 * Represents one placed image on top of an image resource that other elements may share. Queries
 * go to the resource, while setters such as SetDecode first call MakeResourceUnique and then fetch
 * the resource again, so that the change stays with this image. New sample data goes through
 * ReplaceData, which builds a fresh stream and resource from a copy of the old dictionary. The
 * element itself holds three things: the stencil colour, an optional default colour space that
 * overrides the resource's own, and a cached answer to whether the image is a stencil mask. Code
 * that changes the resource has to keep the cache and the override in step with it.
 */
#include "model/resources/GOImage.h"

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GQuad.h"
#include "core/geometry/GRectBase.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOCloneStrategy.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategy.h"
#include "model/GOVisitor.h"
#include "model/content/GOImageFilterSource.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/elements/GOColorValue.h"
#include "model/elements/GOGraphicsState.h"
#include "model/native/GOJPXGrey17CreateDataFilter.h"
#include "model/native/GOJPXGrey17SetDataFilter.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImageFilterSink.h"
#include "model/resources/GOImageResource.h"
#include "pdf/objects/GACloneKeepStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAShallowCloneStrategy.h"
#include "pdf/objects/GAStream.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int32_t kImageNoStencilColor = 1116001;
constexpr int32_t kImageNoColorSpace = 1116002;
// An element without an image resource (or over a resource of another family).
constexpr int32_t kImageNoResource = 1111008;
// The three cache states of IsImageMask. Unknown is 1 and yes is 2, so the state must be compared
// with these constants and not used as a truth value.
constexpr int32_t kImageMaskUnknown = 1;
constexpr int32_t kImageMaskNo = 0;
constexpr int32_t kImageMaskYes = 2;

// Records the component count beside the standard image entries. The constructor stores -1 here
// when the colour space is missing or has no uniform count.
const GName kImageComponentsKey("TOLK:OstrivoNrComponents");

const GOObjectKindSet& ImageClipKinds() {
    static const GOObjectKindSet kinds = GOObjectKindSet(22) | GOObjectKindSet(26) |
                                         GOObjectKindSet(47) | GOObjectKindSet(48) |
                                         GOObjectKindSet(49);
    return kinds;
}

// The resource kinds: the resource base, colour spaces and their families, images.
const GOObjectKindSet& ImageResourceKinds() {
    static const GOObjectKindSet kinds = [] {
        GOObjectKindSet set =
            GOObjectKindSet(9) | GOObjectKindSet(32) | GOObjectKindSet(GOImageResource::kKind);
        for (int32_t kind = 55; kind <= 69; ++kind)
            set |= GOObjectKindSet(kind);
        for (int32_t kind = 71; kind <= 74; ++kind)
            set |= GOObjectKindSet(kind);
        return set;
    }();
    return kinds;
}

// The component count of a space that has one, else -1.
int32_t ImageSpaceComponents(GOColorSpaceResource* space) {
    // Null, non-uniform and uncountable spaces share the answer -1, so two of them compare as
    // equal in SetResource.
    auto* uniform =
        space && space->IsUniform() ? dynamic_cast<GOUniformColorSpace*>(space) : nullptr;
    return uniform ? uniform->GetComponentCount() : -1;
}

// Of consecutive descriptors with the same filter, only the first.
void CollapseImageFilters(GTable<GAFilter>& filters) {
    // Each entry is compared with the last one kept. Flate, Flate, DCT becomes Flate, DCT, while
    // Flate, DCT, Flate stays as it is because the equal filters are not neighbours. Invalid
    // descriptors are kept and also separate their neighbours. The caller's table is overwritten
    // with the result.
    GTable<GAFilter> kept;
    for (int32_t i = 0; i < filters.GetCount(); ++i) {
        if (kept.GetCount() > 0 && filters[i].IsValid() && kept[kept.GetCount() - 1].IsValid() &&
            kept[kept.GetCount() - 1].GetFilterType() == filters[i].GetFilterType())
            continue;
        kept.Append(filters[i]);
    }
    filters = kept;
}

bool ImageFiltersHaveJPX(const GTable<GAFilter>& filters) {
    for (int32_t i = 0; i < filters.GetCount(); ++i)
        if (filters[i].IsValid() && filters[i].GetFilterType() == GAFilterImp::kJPX)
            return true;
    return false;
}

GOImageResource* ImageResourceOfStream(const GAStream& stream) {
    // The factory answers a general resource, so the cast also rejects a stream that yields
    // something other than an image.
    auto* resource =
        dynamic_cast<GOImageResource*>(GOObjectFactory::Instance()->GetXObjectResource(stream));
    if (resource == nullptr)
        throw GOSimpleException(1111008);
    return resource;
}

} // namespace

GOImage::GOImage() = default;

GOImage::GOImage(GOImageResource* resource) : GOXObject(resource) {}

// With encode set, the data is raw and the stream applies the filters; without it, the data is
// taken as already encoded and the filters are only declared in the dictionary. That is why the
// flag is passed on inverted as the stream's "encoded" argument.
GOImage::GOImage(GODocument& document, const std::pair<int32_t, int32_t>& size,
                 int32_t bitsPerComponent, GInStream& data, GOColorSpaceResource* space,
                 GTable<GAFilter>& filters, bool encode) {
    const GADoc& doc = document.GetPDFDoc();
    const GADict dict(doc, GAObjectImp::kCreateDirect);
    const int32_t components = ImageSpaceComponents(space);
    // Comes before the filters are used anywhere, because the table is passed by reference and
    // both the dictionary and the stream must work from the fitted list.
    FitFiltersToImageData(filters, size, components, bitsPerComponent, space);
    if (!encode)
        GADocFactory::GetDefault()->SetFilters(dict, filters);
    dict.Put(GName("Type"), GAName(doc, GBuffer("XObject"), GAObjectImp::kCreateDirect));
    dict.Put(GName("Subtype"), GAName(doc, GBuffer("Image"), GAObjectImp::kCreateDirect));
    dict.Put(GName("Width"), GANumber(doc, size.first, GAObjectImp::kCreateDirect));
    dict.Put(GName("Height"), GANumber(doc, size.second, GAObjectImp::kCreateDirect));
    dict.Put(GName("BitsPerComponent"),
             GANumber(doc, bitsPerComponent, GAObjectImp::kCreateDirect));
    dict.Put(kImageComponentsKey, GANumber(doc, components, GAObjectImp::kCreateDirect));
    if (space != nullptr) {
        GAObject object = space->GetPDFObject();
        object.MoveToDoc(doc, false);
        dict.Put(GName("ColorSpace"), object);
    }
    const GAStream stream(doc, dict, data, !encode, filters);
    GOXObject::SetResource(ImageResourceOfStream(stream));
}

// The stencil colour and the default space belong to the element, not to the resource, so they are
// cloned separately here, both through the same strategy as the base part.
GOImage::GOImage(const GOImage& other, GOCloneStrategy& strategy) : GOXObject(other, strategy) {
    mStencilColor.CloneInto(other.mStencilColor, strategy);
    if (!other.mDefaultSpace.IsNull())
        mDefaultSpace =
            dynamic_cast<GOColorSpaceResource*>(strategy.CloneResource(other.mDefaultSpace.Get()));
}

GOImage::~GOImage() {
    mDefaultSpace = nullptr;
}

const GOObjectKindSet& GOImage::GetKindSet() const {
    static const GOObjectKindSet kinds =
        GOXObject::GetKindSet() | GOObjectKindSet(kKind) | GOImageInterface::GetKindSet();
    return kinds;
}

std::unique_ptr<GOObject> GOImage::Clone(GOCloneStrategy& strategy) const {
    return std::make_unique<GOImage>(*this, strategy);
}

GOImageResource* GOImage::GetImageResource() const {
    return dynamic_cast<GOImageResource*>(GetResource());
}

// The throwing counterpart of GetImageResource. Call it anew after MakeResourceUnique or
// ReplaceData: both can put another resource in place, and a reference taken earlier would then
// address the old one.
GOImageResource& GOImage::ImageResource() const {
    GOImageResource* resource = GetImageResource();
    if (resource == nullptr)
        throw GOSimpleException(kImageNoResource);
    return *resource;
}

// Must run before a change to the resource, so that other elements using it do not see the change.
// MakeUnique may answer the same resource, in which case nothing is swapped.
void GOImage::MakeResourceUnique(const char* keepKey) {
    GOImageResource* resource = GetImageResource();
    if (resource == nullptr)
        throw GOSimpleException(1111008);
    GOResource* unique;
    if (keepKey != nullptr) {
        GACloneKeepStrategy keep;
        keep.Keep(GName(keepKey));
        unique = resource->MakeUnique(keep);
    } else {
        GAShallowCloneStrategy shallow;
        unique = resource->MakeUnique(shallow);
    }
    // The base version is called on purpose: this class's SetResource would reset the mask cache
    // and could drop the default space, though a copy has the same content. Setters that affect
    // the mask state therefore reset the cache themselves.
    if (unique != resource)
        GOXObject::SetResource(unique);
}

// The order is clip state, soft mask, replacement of the whole resource, colour space, and last
// the visit of the image, so the visitor sees the image with the replacements in place. Each of
// the last three steps has its own handler, so a failure the handler absorbs does not keep the
// next step from running.
void GOImage::Process(GOVisitor& visitor) {
    GOProcessingStrategy& strategy = visitor.GetProcessingStrategy();
    if (strategy.WantsKinds(ImageClipKinds()))
        ProcessClipState(visitor);
    ProcessSoftMask(visitor);
    bool replaced = false;
    try {
        GOResource* current = GetResource();
        if (current != nullptr && strategy.FirstVisitOfResource(current, visitor) && IsSelected()) {
            // The old resource stays alive through this handle until the translation is recorded.
            const GSharedObject<GOResource> old(current);
            const GSharedObject<GOResource> replacement = strategy.ReplaceResource(old.Get());
            if (replacement.Get() != old.Get()) {
                GOXObject::SetResource(replacement.Get());
                // The base SetResource leaves the cached mask answer alone, and the replacement
                // may differ from the old resource in this respect.
                mImageMaskState = kImageMaskUnknown;
                strategy.TranslateObject(old.Get(), replacement.Get(), false);
                replaced = true;
            }
            strategy.Stop();
            NotifyChanged();
        }
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
    // After a replacement the new resource's colour space is not offered in the same pass.
    if (!replaced && strategy.WantsKinds(ImageResourceKinds())) {
        try {
            ProcessResources(visitor);
        } catch (const GException&) {
            visitor.GetExceptionHandler().HandleException();
        }
    }
    try {
        visitor.VisitImage(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

// Lets the strategy exchange the image's colour space. For a stencil this is the space of the
// colour it is painted with, held by the element; otherwise it is the space of the samples, held
// by the resource.
void GOImage::ProcessResources(GOVisitor& visitor) {
    GOProcessingStrategy& strategy = visitor.GetProcessingStrategy();
    bool stencil = false;
    GSharedObject<GOColorSpaceResource> offered;
    const GSharedObject<GOColorSpaceResource> replacement =
        OfferColorSpace(visitor, mStencilColor, kImageNoStencilColor, stencil, offered);
    GOColorSpaceResource* newSpace = replacement.Get();
    if (newSpace == nullptr)
        return;
    if (stencil) {
        // The colour value held is carried over into the new space.
        mStencilColor.SetColorSpace(newSpace);
    } else {
        // SetColorSpace may switch to a unique copy of the resource. Holding the old one keeps its
        // address valid for the comparison and for the translation recorded afterwards, which is
        // needed only if the resource really changed.
        const GSharedObject<GOResource> old(GetResource());
        SetColorSpace(newSpace);
        if (GetResource() != old.Get())
            strategy.TranslateObject(old.Get(), GetResource(), false);
    }
    strategy.Stop();
    NotifyChanged();
}

void GOImage::GetBBox(GRectBase<double>& box, int32_t space) {
    GetPlacedBox(box, space);
}

bool GOImage::IntersectsQuad(const GQuad& quad) {
    return Overlaps(quad);
}

std::unique_ptr<GInStream> GOImage::OpenDecodedData(bool grey17) {
    GOImageResource* resource = GetImageResource();
    if (resource == nullptr)
        throw GOSimpleException(1111008);
    // The converting stream is used only when the caller asks for the grey view and the resource
    // is of that kind; otherwise the plainly decoded data is returned. The caller owns the stream
    // in both cases.
    if (grey17 && resource->IsJPXGrey17())
        return std::make_unique<GOImageFilterSink>(
            std::make_unique<GOJPXGrey17CreateDataFilter>(*this));
    return std::unique_ptr<GInStream>(resource->GetStream().OpenData(true));
}

std::unique_ptr<GInStream> GOImage::OpenRawData() {
    GOImageResource* resource = GetImageResource();
    if (resource == nullptr)
        throw GOSimpleException(1111008);
    return std::unique_ptr<GInStream>(resource->GetStream().OpenData(false));
}

// A stencil's samples have no colour space; the one GetColorSpace gives for it belongs to the
// paint. Answering null also avoids the exception GetColorSpace raises for a stencil without a
// colour.
GOColorSpaceResource* GOImage::DataColorSpace() {
    return IsImageMask() ? nullptr : GetColorSpace();
}

// Leaves the old resource untouched and puts a new one in its place at the end. Entries of the old
// dictionary that are not removed or overwritten carry over. It neither notifies nor changes the
// default space; both are left to the callers.
void GOImage::ReplaceData(GInStream& data, GTable<GAFilter>& filters,
                          const std::pair<int32_t, int32_t>& size, int32_t components,
                          int32_t bitsPerComponent, GOColorSpaceResource* space, bool encoded,
                          bool dropDecode) {
    GOImageResource* old = GetImageResource();
    if (old == nullptr)
        throw GOSimpleException(1111008);
    mImageMaskState = kImageMaskUnknown;
    const GADoc doc = old->GetStream().GetDoc();
    // The clone is taken before any entry is edited, since the handle would otherwise address the
    // dictionary of the stream still in use.
    GAObject copy = old->GetStream().GetDict();
    GAShallowCloneStrategy shallow;
    copy.Clone(shallow, doc);
    const GADict dict(copy);
    // The length, an external file with its filters, and the decoded length all describe the old
    // data; kept, a reader would take its samples from that file.
    for (const char* key : {"Length", "F", "FFilter", "FDecodeParms", "DL"})
        dict.Remove(GName(key));
    FitFiltersToImageData(filters, size, components, bitsPerComponent, space);
    // Data that already went through the list was encoded with every entry of it: collapsing
    // would declare fewer filters than the data needs.
    if (!encoded)
        CollapseImageFilters(filters);
    else
        GADocFactory::GetDefault()->SetFilters(dict, filters);
    dict.Put(kImageComponentsKey, GANumber(doc, components, GAObjectImp::kCreateDirect));
    const GAStream stream(doc, dict, data, encoded, filters);
    const GSharedObject<GOImageResource> created(ImageResourceOfStream(stream));
    // Asks the new stream's dictionary, which inherited a "ColorSpace" from the old one if there
    // was any. An inherited entry is not overwritten here.
    const bool hasSpace = stream.GetDict().HasKey(GName("ColorSpace"));
    // JPEG 2000 data can describe its colours itself, so a PDF image of this kind may lack
    // "ColorSpace". The given space is then written unless it is one of the four types tested
    // below.
    if (ImageFiltersHaveJPX(filters)) {
        const int32_t type = space ? space->GetType() : 0;
        const bool named =
            type == GOColorSpaceResource::kDeviceCMYK || type == GOColorSpaceResource::kCalRGB ||
            type == GOColorSpaceResource::kLab || type == GOColorSpaceResource::kCalGray;
        if (!named && !hasSpace && space != nullptr)
            created->SetColorSpace(space);
    } else if (!created->IsImageMask() && !hasSpace && space != nullptr) {
        created->SetColorSpace(space);
    }
    // The copied dictionary still has the old dimensions and bit depth, so both are set from the
    // arguments.
    created->SetSize(size);
    created->SetBitsPerComponent(bitsPerComponent);
    if (dropDecode)
        created->SetDecode(GTable<double>());
    GOXObject::SetResource(created.Get());
}

void GOImage::SetDataAndColorSpace(GInStream& data, GTable<GAFilter>& filters,
                                   const std::pair<int32_t, int32_t>& size, int32_t components,
                                   int32_t bitsPerComponent, GOColorSpaceResource* space,
                                   bool encoded, bool dropDecode) {
    // Read before ReplaceData, which resets the cache and swaps the resource. The check that
    // follows also comes first, so a stencil without a space is refused while the image is still
    // unchanged.
    const bool stencil = IsImageMask();
    if (stencil && space == nullptr)
        throw GOSimpleException(kImageNoStencilColor);
    ReplaceData(data, filters, size, components, bitsPerComponent, space, encoded, dropDecode);
    if (stencil) {
        mStencilColor.SetColorSpace(space);
    } else if (space != nullptr) {
        // Written even when the new resource inherited a space, because ReplaceData fills in only
        // a missing one. The override is then cleared; otherwise GetColorSpace would go on
        // answering it instead of the space just set.
        ImageResource().SetColorSpace(space);
        mDefaultSpace = nullptr;
    }
    NotifyChanged();
}

void GOImage::SetData(GInStream& data, GTable<GAFilter>& filters,
                      const std::pair<int32_t, int32_t>& size, int32_t components,
                      int32_t bitsPerComponent, bool encoded, bool dropDecode) {
    // The data must be stored first, because the check for the grey kind and the filter below both
    // work on the image as it is after this call.
    ReplaceData(data, filters, size, components, bitsPerComponent, DataColorSpace(), encoded,
                dropDecode);
    if (!ImageResource().IsJPXGrey17())
        return;
    // The grey view goes back to the tone curve JPEG 2000 greyscale data keeps.
    GOImageFilterSink sink(std::make_unique<GOJPXGrey17SetDataFilter>(*this));
    // The converted samples are raw, so they are passed as not encoded and go through the filters
    // again. The colour space is asked for anew because the first pass replaced the resource.
    ReplaceData(sink, filters, size, components, bitsPerComponent, DataColorSpace(), false, true);
}

void GOImage::GetSize(std::pair<int32_t, int32_t>& size) {
    ImageResource().GetSize(size);
}

int32_t GOImage::GetBitsPerComponent() {
    return ImageResource().GetBitsPerComponent();
}

// Three sources in order: the stencil colour's space for a mask, then the default space, then the
// resource. The default space thus hides the resource's own for ordinary images but has no effect
// on a stencil.
GOColorSpaceResource* GOImage::GetColorSpace() {
    if (IsImageMask()) {
        if (!mStencilColor.HasColorSpace())
            throw GOSimpleException(kImageNoStencilColor);
        return mStencilColor.GetColorSpace();
    }
    if (!mDefaultSpace.IsNull())
        return mDefaultSpace.Get();
    return ImageResource().GetColorSpace();
}

const GOColorSpec& GOImage::GetStencilColor() {
    if (!mStencilColor.HasColorSpace())
        throw GOSimpleException(kImageNoStencilColor);
    return mStencilColor;
}

void GOImage::SetColorSpace(GOColorSpaceResource* space) {
    if (IsImageMask()) {
        if (space == nullptr)
            throw GOSimpleException(kImageNoStencilColor);
        mStencilColor.SetColorSpace(space);
    } else {
        if (space == nullptr)
            throw GOSimpleException(kImageNoColorSpace);
        // Held: the override may be the very space given.
        const GSharedObject<GOColorSpaceResource> held(space);
        // For an ordinary image the space is written into the resource, hence the copy first. The
        // stencil branch changes only this element and needs none.
        MakeResourceUnique();
        ImageResource().SetColorSpace(space);
        mDefaultSpace = nullptr;
    }
    NotifyChanged();
}

// The colour stays with this element, so images that share one stencil resource can be painted in
// different colours.
void GOImage::SetStencilColor(const GOColorSpec& color) {
    if (!color.HasColorSpace())
        throw GOSimpleException(kImageNoStencilColor);
    mStencilColor = color;
    NotifyChanged();
}

void GOImage::GetGraphicsState(GOGraphicsState& state) {
    FillGraphicsState(state);
    // For a stencil the fill colour comes from the element's own stencil colour and takes the
    // place of what the base filled in. A stencil without a colour raises the exception here as
    // well.
    if (IsImageMask())
        state.SetFillColor(GetStencilColor());
}

// The fill colour is checked before anything is stored, so a state without a usable colour leaves
// a stencil as it was. Ordinary images accept such a state, because their fill colour is not taken
// over here.
void GOImage::SetGraphicsState(const GOGraphicsState& state) {
    const bool stencil = IsImageMask();
    if (stencil && !state.GetFillColor().HasColorSpace())
        throw GOSimpleException(kImageNoStencilColor);
    SetFromGraphicsState(state);
    if (stencil)
        mStencilColor = state.GetFillColor();
    NotifyChanged();
}

bool GOImage::IsImageMask() {
    if (mImageMaskState == kImageMaskUnknown) {
        GOImageResource* resource = GetImageResource();
        // Without a resource the answer is not cached, so an image that gets its resource later is
        // still examined then.
        if (resource == nullptr)
            return false;
        mImageMaskState = resource->IsImageMask() ? kImageMaskYes : kImageMaskNo;
    }
    return mImageMaskState == kImageMaskYes;
}

void GOImage::SetImageMask(bool on) {
    MakeResourceUnique();
    // MakeResourceUnique keeps the cached answer, so it has to be dropped here; otherwise
    // IsImageMask would go on reporting the state before the change.
    mImageMaskState = kImageMaskUnknown;
    ImageResource().SetImageMask(on);
    NotifyChanged();
}

bool GOImage::HasJPXColorSpace() {
    return ImageResource().HasJPXColorSpace();
}

// Always fills the table, and the result tells whether the resource states its own array. For JPEG
// 2000 data with its own colour space the stored values are replaced by the defaults, yet the
// answer stays true.
bool GOImage::GetDecode(GTable<double>& values) {
    ImageResource().GetDecode(values);
    if (values.GetCount() == 0) {
        GetDefaultDecode(values);
        return false;
    }
    if (HasJPXColorSpace())
        GetDefaultDecode(values);
    return true;
}

void GOImage::SetDecode(const GTable<double>& values) {
    MakeResourceUnique();
    ImageResource().SetDecode(values);
    NotifyChanged();
}

bool GOImage::GetInterpolate() {
    return ImageResource().GetInterpolate();
}

void GOImage::SetInterpolate(bool on) {
    MakeResourceUnique();
    ImageResource().SetInterpolate(on);
    NotifyChanged();
}

void GOImage::SetMatrix(const GMatrix& matrix) {
    GOElement::SetMatrix(matrix);
}

GMatrix GOImage::GetMatrix() const {
    return GOElement::GetMatrix();
}

void GOImage::GetFilters(GTable<GAFilter>& filters) {
    ImageResource().GetStream().GetFilters(filters);
}

int64_t GOImage::GetEncodedLength() {
    // Measures the stored, still encoded bytes by running through the stream instead of trusting a
    // length entry. The cost therefore grows with the size of the data.
    std::unique_ptr<GInStream> raw = OpenRawData();
    return raw ? raw->SkipToEnd() : 0;
}

GOElement* GOImage::GetElement() {
    return this;
}

bool GOImage::HasMask() {
    return ImageResource().HasMask();
}

void GOImage::RemoveMasks() {
    MakeResourceUnique();
    ImageResource().RemoveMasks();
    NotifyChanged();
}

bool GOImage::HasStencilMask() {
    return ImageResource().HasStencilMask();
}

GOImageResource* GOImage::GetStencilMask() {
    return ImageResource().GetStencilMask();
}

void GOImage::SetStencilMask(GOImageResource* mask) {
    MakeResourceUnique();
    mImageMaskState = kImageMaskUnknown;
    ImageResource().SetStencilMask(mask);
    NotifyChanged();
}

bool GOImage::HasColorKeyMask() {
    return ImageResource().HasColorKeyMask();
}

void GOImage::GetColorKeyMask(GTable<int32_t>& values) {
    ImageResource().GetColorKeyMask(values);
}

bool GOImage::HasColorKeyValues() {
    return ImageResource().HasColorKeyValues();
}

void GOImage::SetColorKeyMask(const GTable<int32_t>& values) {
    MakeResourceUnique();
    mImageMaskState = kImageMaskUnknown;
    ImageResource().SetColorKeyMask(values);
    NotifyChanged();
}

bool GOImage::IsUnmaskedDeviceGray() {
    // The mask test comes first because GetColorSpace would give a stencil's paint space, or throw
    // if it has none. The default space counts here: with a DeviceRGB override over a DeviceGray
    // resource the answer is false.
    GOColorSpaceResource* space = IsImageMask() ? nullptr : GetColorSpace();
    return space != nullptr && space->GetType() == GOColorSpaceResource::kDeviceGray &&
           ImageResource().IsUnmasked();
}

bool GOImage::HasSoftMask() {
    return ImageResource().HasSoftMask();
}

GOImageResource* GOImage::GetSoftMask() {
    return ImageResource().GetSoftMask();
}

void GOImage::SetSoftMask(GOImageResource* mask) {
    MakeResourceUnique();
    mImageMaskState = kImageMaskUnknown;
    ImageResource().SetSoftMask(mask);
    NotifyChanged();
}

bool GOImage::HasSMaskInData() {
    return ImageResource().HasSMaskInData();
}

GAObject GOImage::GetOPI() {
    return ImageResource().GetOPI();
}

void GOImage::SetOPI(const GAObject& object) {
    MakeResourceUnique();
    ImageResource().SetOPI(object);
    NotifyChanged();
}

void GOImage::RemoveOPI() {
    MakeResourceUnique();
    ImageResource().RemoveOPI();
    NotifyChanged();
}

bool GOImage::HasAlternates(bool defaultForPrintingOnly) {
    return ImageResource().HasAlternates(defaultForPrintingOnly);
}

void GOImage::GetAlternates(bool defaultForPrintingOnly, GTable<GAStream>& streams) {
    ImageResource().GetAlternates(defaultForPrintingOnly, streams);
}

void GOImage::AddAlternate(const GAStream& image) {
    // The new entry joins those already there, so the copy is made with a strategy told to keep
    // "Alternates".
    MakeResourceUnique("Alternates");
    ImageResource().AddAlternate(image);
    NotifyChanged();
}

void GOImage::RemoveAlternates() {
    MakeResourceUnique();
    ImageResource().RemoveAlternates();
    NotifyChanged();
}

// Sets an override that the resource does not know about until ApplyDefaultColorSpace writes it
// there. Null removes it; a resource that is no colour space raises the exception and leaves the
// earlier override in place.
void GOImage::SetDefaultColorSpace(GOResource* space) {
    if (space == nullptr) {
        mDefaultSpace = nullptr;
        return;
    }
    auto* colorSpace = dynamic_cast<GOColorSpaceResource*>(space);
    if (colorSpace == nullptr)
        throw GOSimpleException(kImageNoColorSpace);
    mDefaultSpace = colorSpace;
}

bool GOImage::ApplyDefaultColorSpace() {
    if (mDefaultSpace.IsNull())
        return false;
    // A local handle is needed because SetColorSpace clears mDefaultSpace while the space is still
    // in use.
    const GSharedObject<GOColorSpaceResource> space = mDefaultSpace;
    SetColorSpace(space.Get());
    return true;
}

// The matte is stored with the soft mask, but its components are in the colour space of the image
// it masks, so the two are combined here. The resource's own space is used, not the default
// override. Without a soft mask or a matte the caller gets an empty colour.
void GOImage::GetMatteColor(GOColorSpec& color) {
    color = GOColorSpec();
    GOImageResource* resource = &ImageResource();
    GOImageResource* mask = resource->GetSoftMask();
    if (mask == nullptr)
        return;
    std::unique_ptr<GOColorValue> value = mask->GetMatte();
    if (value == nullptr)
        return;
    color.Assign(resource->GetColorSpace(), std::move(value));
}

bool GOImage::SetMatteColor(const GOColorSpec& color) {
    mImageMaskState = kImageMaskUnknown;
    GOImageResource* resource = &ImageResource();
    GOImageResource* mask = resource->GetSoftMask();
    // Spaces are compared by address. An equal space held in a separate object is refused with
    // false, as are a missing soft mask and a colour without a value.
    if (mask == nullptr || color.GetValue() == nullptr ||
        color.GetColorSpace() != resource->GetColorSpace())
        return false;
    mask->SetMatte(*color.GetValue());
    return true;
}

// GetRenderingIntent prefers the resource's intent, so a different name must be written there to
// take effect. An empty name is passed to the graphics state too. If the resource has no intent,
// or already has this one, only the graphics state is set and the resource is not copied.
void GOImage::SetRenderingIntent(const GBuffer& name) {
    GOImageResource* resource = GetImageResource();
    const GBuffer* stored = resource ? resource->GetIntent() : nullptr;
    if (stored != nullptr && !(*stored == name)) {
        MakeResourceUnique();
        ImageResource().SetIntent(name);
        if (name.Length() == 0)
            GOXObject::SetRenderingIntent(name);
    } else {
        GOXObject::SetRenderingIntent(name);
    }
    NotifyChanged();
}

GBuffer GOImage::GetRenderingIntent() const {
    GOImageResource* resource = GetImageResource();
    if (const GBuffer* stored = resource ? resource->GetIntent() : nullptr)
        return *stored;
    return GOXObject::GetRenderingIntent();
}

// Sets both flags together, while the stroke setter below does nothing. Setting the stroke flag
// alone through this class therefore cannot make the two differ.
void GOImage::SetFillOverprint(bool on) {
    GOXObject::SetFillOverprint(on);
    GOXObject::SetStrokeOverprint(on);
}

void GOImage::SetStrokeOverprint(bool) {}

void GOImage::SetOwnerContent(GOContent* content) {
    GOXObject::SetOwnerContent(content);
    // Joining a content is the moment the override is written into the resource; leaving one, with
    // null, does not trigger it. The base call comes first, so the owner is already set when the
    // change is announced.
    if (content != nullptr && !mDefaultSpace.IsNull())
        ApplyDefaultColorSpace();
}

// Used when the image gets a different resource from outside, unlike the internal swaps that call
// the base version directly. The cached mask answer belongs to the old resource and is dropped.
void GOImage::SetResource(GOResource* resource) {
    GOXObject::SetResource(resource);
    mImageMaskState = kImageMaskUnknown;
    if (mDefaultSpace.IsNull())
        return;
    GOImageResource* image = GetImageResource();
    GOColorSpaceResource* space = image ? image->GetColorSpace() : nullptr;
    // The override survives only if it fits the new samples. A three-component default is kept
    // over a new three-component space and dropped over a one-component one, where it could not
    // interpret the data.
    if (ImageSpaceComponents(mDefaultSpace.Get()) != ImageSpaceComponents(space))
        mDefaultSpace = nullptr;
}
