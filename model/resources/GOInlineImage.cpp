/*
 * Keeps an image embedded in a content stream as a parameter dictionary, mDict, and its encoded
 * bytes, mData. Getters try the abbreviated key before the full one, and setters write the
 * abbreviated one. The colour space of an ordinary image is resolved on demand into mColorSpace,
 * while an image mask keeps its space and colour in mStencilColor; IsImageMask decides between the
 * two at each call. New data comes in through SetDataCore, which may encode it, or through
 * AcceptData, which tests by trial decoding whether a run of bytes holds the whole image and so
 * needs the dictionary filled first.
 */
#include "model/resources/GOInlineImage.h"

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GQuad.h"
#include "core/geometry/GRectBase.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GName.h"
#include "model/GOCloneStrategy.h"
#include "model/GOContextStack.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategy.h"
#include "model/GOVisitor.h"
#include "model/content/GOContent.h"
#include "model/elements/GOContainer.h"
#include "model/elements/GOGraphicsState.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOResourceManager.h"
#include "pdf/filters/GDCTDecode.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAShallowCloneStrategy.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int32_t kInlineNoStencilColor = 1116001;
constexpr int32_t kInlineNoDictionary = 1111008;
// The block size of ReadData, and the most a trial decode asks of its chain at once.
constexpr int32_t kInlineReadBlock = 16384;

const GOObjectKindSet& InlineImageClipKinds() {
    static const GOObjectKindSet kinds = GOObjectKindSet(22) | GOObjectKindSet(26) |
                                         GOObjectKindSet(47) | GOObjectKindSet(48) |
                                         GOObjectKindSet(49);
    return kinds;
}

// The resource kinds: the resource base, colour spaces and their families, images (45).
const GOObjectKindSet& InlineImageResourceKinds() {
    static const GOObjectKindSet kinds = [] {
        GOObjectKindSet set = GOObjectKindSet(9) | GOObjectKindSet(32) | GOObjectKindSet(45);
        for (int32_t kind = 55; kind <= 69; ++kind)
            set |= GOObjectKindSet(kind);
        for (int32_t kind = 71; kind <= 74; ++kind)
            set |= GOObjectKindSet(kind);
        return set;
    }();
    return kinds;
}

// The full colour-space name an inline image's abbreviation stands for, or null.
const char* ExpandedInlineSpaceName(const GBuffer& name) {
    if (name == GBuffer("I"))
        return "Indexed";
    if (name == GBuffer("G"))
        return "DeviceGray";
    if (name == GBuffer("RGB"))
        return "DeviceRGB";
    if (name == GBuffer("CMYK"))
        return "DeviceCMYK";
    return nullptr;
}

bool IsInlineDeviceSpaceName(const GBuffer& name) {
    return name == GBuffer("DeviceGray") || name == GBuffer("DeviceRGB") ||
           name == GBuffer("DeviceCMYK");
}

// Expands abbreviated names in the value, in place: a name, or the name elements of an array.
// The value is the reader's own copy.
void ExpandInlineSpaceNames(GAObject& value, const GADoc& doc) {
    // A name is replaced in the caller's handle, but array elements are changed inside the array
    // itself, so the array must not be shared with the dictionary. [/I /RGB 3 ...] becomes
    // [/Indexed /DeviceRGB 3 ...]. Names without an expansion stay, and nested arrays are not
    // entered.
    if (value->AsName()) {
        if (const char* full = ExpandedInlineSpaceName(GAName(value).GetValue()))
            value = GAName(doc, GBuffer(full), GAObjectImp::kCreateDirect);
        return;
    }
    if (!value->AsArray())
        return;
    const GAArray array(value);
    const int32_t count = array.GetCount();
    for (int32_t i = 0; i < count; ++i) {
        const GAObject element = array.Get(i);
        const char* full =
            element->AsName() ? ExpandedInlineSpaceName(GAName(element).GetValue()) : nullptr;
        if (full)
            array.Put(i, GAName(doc, GBuffer(full), GAObjectImp::kCreateDirect));
    }
}

// The white space that may stand between the data and "EI".
bool IsInlineDataSpace(uint8_t byte) {
    // Tab (9), line feed (10), carriage return (13) and space (32) are among these.
    return (byte >= 8 && byte <= 11) || byte == 13 || byte == 32;
}

// Saves the document's modified state for a scope.
class InlineModifiedStateScope {
public:
    // Push and pop are paired by the object's lifetime, so the state is also restored when an
    // exception leaves the scope.
    explicit InlineModifiedStateScope(const GADoc& doc) : mDoc(doc) { mDoc.PushModifiedState(); }
    ~InlineModifiedStateScope() { mDoc.PopModifiedState(); }
    // A copy would pop the state a second time for one push.
    InlineModifiedStateScope(const InlineModifiedStateScope&) = delete;
    InlineModifiedStateScope& operator=(const InlineModifiedStateScope&) = delete;

private:
    // Held by reference: the document handle has to outlive the scope object.
    const GADoc& mDoc;
};

} // namespace

GOInlineImage::GOInlineImage() = default;

GOInlineImage::GOInlineImage(const GADoc& doc) : mDict(doc, GAObjectImp::kCreateInline) {}

// The member list first makes both elements share one dictionary handle; the body then replaces it
// with a copy. A low-level strategy copies into its target document, otherwise a shallow copy is
// made in the same document.
GOInlineImage::GOInlineImage(const GOInlineImage& other, GOCloneStrategy& strategy)
    : GOElement(other, strategy), GOImageInterface(other), mDict(other.mDict), mData(other.mData) {
    if (mDict.IsValid()) {
        GAObject copy = mDict;
        if (GACloneStrategy* lowLevel = strategy.GetLowLevelStrategy()) {
            copy.Clone(*lowLevel, strategy.GetTargetDoc());
        } else {
            // The element has no copy-on-write: a shared dictionary would take the copy's edits
            // into the original.
            GAShallowCloneStrategy shallow;
            copy.Clone(shallow, mDict.GetDoc());
        }
        mDict = GADict(copy);
    }
    mStencilColor.CloneInto(other.mStencilColor, strategy);
    // The cached space must be carried over, since after SetColorSpace the dictionary has no entry
    // from which the copy could read it again.
    if (!other.mColorSpace.IsNull())
        mColorSpace =
            dynamic_cast<GOColorSpaceResource*>(strategy.CloneResource(other.mColorSpace.Get()));
}

GOInlineImage::~GOInlineImage() {
    mColorSpace = nullptr;
}

const GADict& GOInlineImage::Dictionary() const {
    // A default-constructed image has no dictionary. Code that goes through this accessor gets a
    // GOSimpleException then; the rendering intent methods test mDict themselves and work without
    // one.
    if (!mDict.IsValid())
        throw GOSimpleException(kInlineNoDictionary);
    return mDict;
}

uint32_t GOInlineImage::NumberPlacement() const {
    // New entries follow the way the dictionary itself is stored. SetImageMask uses the result for
    // a boolean and a name as well as for numbers.
    return Dictionary()->IsInline() ? GAObjectImp::kCreateInline : GAObjectImp::kCreateDirect;
}

GAObject GOInlineImage::EntryOf(const char* abbreviation, const char* full) const {
    const GADict& dict = Dictionary();
    const GName key(abbreviation);
    // The abbreviation wins when both keys are there: W 10 beside Width 20 gives 10.
    return dict.HasKey(key) ? dict.Get(key) : dict.Get(GName(full));
}

bool GOInlineImage::BoolEntryOf(const char* abbreviation, const char* full) const {
    const GADict& dict = Dictionary();
    bool value = false;
    // An abbreviated boolean decides even when it is false: IM false beside ImageMask true gives
    // false. The full key counts only if the first lookup fails, and with neither the answer is
    // false.
    if (dict.TryGetBool(GName(abbreviation), value))
        return value;
    value = false;
    return dict.TryGetBool(GName(full), value) && value;
}

const GOObjectKindSet& GOInlineImage::GetKindSet() const {
    static const GOObjectKindSet kinds =
        GOElement::GetKindSet() | GOObjectKindSet(kKind) | GOImageInterface::GetKindSet();
    return kinds;
}

std::unique_ptr<GOObject> GOInlineImage::Clone(GOCloneStrategy& strategy) const {
    return std::make_unique<GOInlineImage>(*this, strategy);
}

void GOInlineImage::Process(GOVisitor& visitor) {
    GOProcessingStrategy& strategy = visitor.GetProcessingStrategy();
    // Clip and soft mask come before the image's own resources and the visit itself. They stand
    // outside the two handlers below.
    if (strategy.WantsKinds(InlineImageClipKinds()))
        ProcessClipState(visitor);
    ProcessSoftMask(visitor);
    if (strategy.WantsKinds(InlineImageResourceKinds())) {
        // Handled apart from the visit, so that a colour space that cannot be read does not keep
        // the image from the visitor, provided the handler returns.
        try {
            ProcessResources(visitor);
        } catch (const GException&) {
            visitor.GetExceptionHandler().HandleException();
        }
    }
    try {
        visitor.VisitInlineImage(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

void GOInlineImage::ProcessResources(GOVisitor& visitor) {
    GOProcessingStrategy& strategy = visitor.GetProcessingStrategy();
    bool stencil = false;
    GSharedObject<GOColorSpaceResource> offered;
    const GSharedObject<GOColorSpaceResource> replacement =
        OfferColorSpace(visitor, mStencilColor, kInlineNoStencilColor, stencil, offered);
    GOColorSpaceResource* newSpace = replacement.Get();
    if (newSpace == nullptr)
        return;
    // The offer reports through stencil which holder the space came from. A mask's replacement
    // goes to the stencil colour and leaves the dictionary alone; the other way also drops the
    // dictionary's colour space entries.
    if (stencil)
        mStencilColor.SetColorSpace(newSpace);
    else
        SetColorSpace(newSpace);
    strategy.Stop();
    NotifyChanged();
}

void GOInlineImage::GetBBox(GRectBase<double>& box, int32_t space) {
    GetPlacedBox(box, space);
}

bool GOInlineImage::IntersectsQuad(const GQuad& quad) {
    return Overlaps(quad);
}

// The flag is ignored: the data goes through the whole filter list. The stream works on a copy of
// mData, so a later change of the image's data does not disturb a reader still open.
std::unique_ptr<GInStream> GOInlineImage::OpenDecodedData(bool) {
    GTable<GAFilter> filters;
    GetFilters(filters);
    // The chain owns the copy from here on.
    return std::unique_ptr<GInStream>(ApplyFilterChain(
        *GADocFactory::GetDefault(), new GMemoryInStream(new GBuffer(mData)), filters));
}

std::unique_ptr<GInStream> GOInlineImage::OpenRawData() {
    return std::make_unique<GMemoryInStream>(new GBuffer(mData));
}

void GOInlineImage::SetDataAndColorSpace(GInStream& data, GTable<GAFilter>& filters,
                                         const std::pair<int32_t, int32_t>& size,
                                         int32_t components, int32_t bitsPerComponent,
                                         GOColorSpaceResource* space, bool encoded,
                                         bool dropDecode) {
    SetDataCore(data, filters, size, components, bitsPerComponent, space, encoded, dropDecode);
    // Set after the data, which is why SetDataCore is handed the space: GetColorSpace would still
    // answer the earlier one at that point.
    SetColorSpace(space);
}

void GOInlineImage::SetData(GInStream& data, GTable<GAFilter>& filters,
                            const std::pair<int32_t, int32_t>& size, int32_t components,
                            int32_t bitsPerComponent, bool encoded, bool dropDecode) {
    SetDataCore(data, filters, size, components, bitsPerComponent, GetColorSpace(), encoded,
                dropDecode);
}

void GOInlineImage::SetDataCore(GInStream& data, GTable<GAFilter>& filters,
                                const std::pair<int32_t, int32_t>& size, int32_t components,
                                int32_t bitsPerComponent, GOColorSpaceResource* space, bool encoded,
                                bool dropDecode) {
    const GADict& dict = Dictionary();
    // The list is passed as changeable and may be adjusted to the image, so this must happen
    // before the encoder chain is built from it and before it is written to the dictionary.
    FitFiltersToImageData(filters, size, components, bitsPerComponent, space);
    GADocFactory& factory = *GADocFactory::GetDefault();
    if (encoded) {
        ReadData(data);
    } else {
        if (filters.GetCount() > 0) {
            const std::unique_ptr<GInStream> encoder(ApplyEncoderChain(factory, data, filters));
            ReadData(*encoder);
        } else {
            ReadData(data);
        }
        // Written only once the encoded bytes are in mData. If the encoder throws, the dictionary
        // still names the filters that belong to the data held before.
        factory.SetFilters(dict, filters);
    }
    SetBitsPerComponent(bitsPerComponent);
    SetSize(size);
    // An empty table removes the Decode entries, so the default decode applies again.
    if (dropDecode)
        SetDecode(GTable<double>());
}

void GOInlineImage::GetSize(std::pair<int32_t, int32_t>& size) {
    size.first = GANumber(EntryOf("W", "Width")).GetInt();
    size.second = GANumber(EntryOf("H", "Height")).GetInt();
}

int32_t GOInlineImage::GetBitsPerComponent() {
    // A mask has one bit per sample, so its BPC entry is not consulted and may be missing.
    if (IsImageMask())
        return 1;
    return GANumber(EntryOf("BPC", "BitsPerComponent")).GetInt();
}

GOColorSpaceResource* GOInlineImage::GetColorSpace() {
    if (IsImageMask())
        return mStencilColor.GetColorSpace();
    // Only a space that was found is kept; a null answer is read afresh at the next call.
    if (mColorSpace.IsNull())
        mColorSpace = ReadColorSpace();
    return mColorSpace.Get();
}

GOColorSpaceResource* GOInlineImage::ReadColorSpace() {
    const GADict& dict = Dictionary();
    GAObject value = EntryOf("CS", "ColorSpace");
    if (value.IsNull())
        return nullptr;
    const GADoc doc = dict.GetDoc();
    {
        // Taking the value out of the inline dictionary is no change of the document.
        const InlineModifiedStateScope unchanged(doc);
        // The expansion must not reach the dictionary's own entry: the value is copied unless
        // making it usable already gave a copy.
        if (!value.MoveToDoc(doc, false) && value->AsArray()) {
            GAShallowCloneStrategy copy;
            value.Clone(copy, doc);
        }
        ExpandInlineSpaceNames(value, doc);
    }
    // An array describes its space completely and goes straight to the factory. A name may stand
    // for an entry in the resources and is looked up below, after expansion, so G arrives there as
    // DeviceGray.
    if (!value->AsName())
        return GOObjectFactory::Instance()->GetColorSpaceResource(value, false);
    const GBuffer name = GAName(value).GetValue();
    GOContent* content = GetOwnerContent();
    // An image need not belong to a content, nor a content to a container, so each link is tested.
    // When resources are found, device names go through them too; the direct way to the factory is
    // for an image without them.
    GOContainer* container = content ? content->GetContainer() : nullptr;
    GOResourceManager* resources = container ? container->GetResources() : nullptr;
    if (resources != nullptr)
        return resources->ResolveColorSpace(name);
    if (IsInlineDeviceSpaceName(name))
        return GOObjectFactory::Instance()->GetColorSpaceResource(value, true);
    // A resource name means nothing without the resources of an owning content.
    throw GOSimpleException(kInlineNoStencilColor);
}

const GOColorSpec& GOInlineImage::GetStencilColor() {
    return mStencilColor;
}

void GOInlineImage::SetColorSpace(GOColorSpaceResource* space) {
    if (IsImageMask()) {
        // A mask takes whatever is given, null included, whereas for an ordinary image null leaves
        // both the cached space and the dictionary as they are.
        mStencilColor.SetColorSpace(space);
    } else if (space != nullptr) {
        // Held: the space kept may be the very space given.
        const GSharedObject<GOColorSpaceResource> held(space);
        const GADict& dict = Dictionary();
        // With both entries gone, mColorSpace alone records the space. Clearing it later without
        // putting a CS entry back would lose the space, so SetImageMask does both together.
        dict.Remove(GName("ColorSpace"));
        dict.Remove(GName("CS"));
        mColorSpace = space;
    }
    NotifyChanged();
}

void GOInlineImage::SetStencilColor(const GOColorSpec& color) {
    mStencilColor = color;
    NotifyChanged();
}

void GOInlineImage::GetGraphicsState(GOGraphicsState& state) {
    FillGraphicsState(state);
    // Comes after FillGraphicsState so that the stencil colour replaces whatever fill colour was
    // put there.
    if (IsImageMask())
        state.SetFillColor(mStencilColor);
}

void GOInlineImage::SetGraphicsState(const GOGraphicsState& state) {
    SetFromGraphicsState(state);
    if (IsImageMask())
        mStencilColor = state.GetFillColor();
    NotifyChanged();
}

bool GOInlineImage::IsImageMask() {
    return BoolEntryOf("IM", "ImageMask");
}

void GOInlineImage::SetImageMask(bool on) {
    if (on == IsImageMask())
        return;
    const GADict& dict = Dictionary();
    const GADoc doc = dict.GetDoc();
    if (on) {
        // The image is not a mask yet, so this reads the real BPC entry. An image of 8 bits cannot
        // become a mask and keeps its entries.
        if (GetBitsPerComponent() == 1) {
            dict.Remove(GName("ColorSpace"));
            dict.Remove(GName("CS"));
            dict.Put(GName("IM"), GABool(doc, true, NumberPlacement()));
        }
    } else {
        // Both keys have to go: with IM alone removed, an ImageMask entry of true would keep the
        // image a mask.
        dict.Remove(GName("ImageMask"));
        dict.Remove(GName("IM"));
        dict.Put(GName("CS"), GAName(doc, GBuffer("G"), NumberPlacement()));
        // Drops a space cached before the image was a mask, so that GetColorSpace reads the new CS
        // entry and finds DeviceGray.
        mColorSpace = nullptr;
    }
    NotifyChanged();
}

bool GOInlineImage::HasJPXColorSpace() {
    return false;
}

bool GOInlineImage::GetDecode(GTable<double>& values) {
    const GAObject entry = EntryOf("D", "Decode");
    // The answer tells where the values come from: false means the table holds the defaults
    // because there is no Decode array.
    if (!entry->AsArray()) {
        GetDefaultDecode(values);
        return false;
    }
    values.RemoveAll();
    const GAArray array(entry);
    const int32_t count = array.GetCount();
    for (int32_t i = 0; i < count; ++i)
        values.Append(array.GetNumber(i).GetReal());
    return true;
}

void GOInlineImage::SetDecode(const GTable<double>& values) {
    const GADict& dict = Dictionary();
    if (values.GetCount() == 0) {
        dict.Remove(GName("Decode"));
        dict.Remove(GName("D"));
    } else {
        const GADoc doc = dict.GetDoc();
        const GAArray array(doc, GAObjectImp::kCreateDirect);
        for (int32_t i = 0; i < values.GetCount(); ++i)
            array.Append(GANumber(doc, values[i], GAObjectImp::kCreateDirect));
        // GetDecode looks at D first, so this array takes effect even beside a full Decode entry.
        dict.Put(GName("D"), array);
    }
    NotifyChanged();
}

bool GOInlineImage::GetInterpolate() {
    return BoolEntryOf("I", "Interpolate");
}

void GOInlineImage::SetInterpolate(bool on) {
    const GADict& dict = Dictionary();
    dict.Put(GName("I"), GABool(dict.GetDoc(), on, GAObjectImp::kCreateDirect));
    NotifyChanged();
}

GBuffer GOInlineImage::GetRenderingIntent() const {
    if (mDict.IsValid()) {
        // An Intent name in the dictionary goes before the element's own intent, which serves when
        // the entry is missing or no name.
        const GAObject intent = mDict.Get(GName("Intent"));
        if (intent.IsValid() && intent->AsName())
            return GAName(intent).GetValue();
    }
    return GOElement::GetRenderingIntent();
}

void GOInlineImage::SetRenderingIntent(const GBuffer& name) {
    // An existing Intent entry must follow the change, or GetRenderingIntent would go on answering
    // the earlier name. An empty name removes it, and the getter falls back to the element's
    // value. Without such an entry none is added.
    if (mDict.IsValid() && mDict.HasKey(GName("Intent"))) {
        if (name.IsEmpty())
            mDict.Remove(GName("Intent"));
        else
            mDict.Put(GName("Intent"), GAName(mDict.GetDoc(), name, GAObjectImp::kCreateDirect));
    }
    GOElement::SetRenderingIntent(name);
    NotifyChanged();
}

void GOInlineImage::SetBitsPerComponent(int32_t bitsPerComponent) {
    const GADict& dict = Dictionary();
    // The abbreviated key is written and the full one removed, so that two depths can never
    // contradict each other in the dictionary. SetSize does the same for width and height.
    dict.Put(GName("BPC"), GANumber(dict.GetDoc(), bitsPerComponent, NumberPlacement()));
    dict.Remove(GName("BitsPerComponent"));
    NotifyChanged();
}

void GOInlineImage::SetSize(const std::pair<int32_t, int32_t>& size) {
    const GADict& dict = Dictionary();
    const GADoc doc = dict.GetDoc();
    dict.Put(GName("W"), GANumber(doc, size.first, GAObjectImp::kCreateInline));
    dict.Remove(GName("Width"));
    dict.Put(GName("H"), GANumber(doc, size.second, GAObjectImp::kCreateInline));
    dict.Remove(GName("Height"));
    NotifyChanged();
}

void GOInlineImage::SetMatrix(const GMatrix& matrix) {
    GOElement::SetMatrix(matrix);
}

GMatrix GOInlineImage::GetMatrix() const {
    return GOElement::GetMatrix();
}

void GOInlineImage::GetFilters(GTable<GAFilter>& filters) {
    GADocFactory::GetDefault()->GetFilters(Dictionary(), filters);
}

int64_t GOInlineImage::GetEncodedLength() {
    return mData.Length();
}

GOElement* GOInlineImage::GetElement() {
    return this;
}

void GOInlineImage::ReadData(GInStream& stream) {
    GBuffer data;
    GBuffer block;
    const int32_t first = stream.Read(block, kInlineReadBlock);
    if (first > 0)
        data.Append(block.Data(), first);
    if (first == kInlineReadBlock) {
        for (int32_t got = stream.Read(block, kInlineReadBlock); got > 0;
             got = stream.Read(block, kInlineReadBlock))
            data.Append(block.Data(), got);
    }
    // Swapped in after the last read: an exception from the stream leaves the earlier data whole.
    mData.Swap(data);
    NotifyChanged();
}

bool GOInlineImage::CandidateHoldsImage(const GBuffer& candidate, int64_t expected,
                                        const GTable<GAFilter>& filters) const {
    // Without filters the bytes are the samples, so the length alone decides. A 10 by 10 image
    // with three 8-bit components expects 300 bytes.
    if (filters.GetCount() == 0)
        return candidate.Length() >= expected;
    try {
        // This flag is shared with code outside the method. It is set before decoding starts, so
        // that an earlier trial's result does not count against this candidate, and a chain that
        // leaves it alone passes on the decoded length.
        DCTInputComplete = true;
        // The chain reads the candidate in place: it ends before the candidate does.
        const std::unique_ptr<GInStream> chain(
            ApplyFilterChain(*GADocFactory::GetDefault(), new GMemoryInStream(candidate), filters));
        // Only as much is decoded as the image needs: a candidate costs no more than the image,
        // however much it would give.
        GBuffer block;
        int64_t decoded = 0;
        while (decoded < expected) {
            // With 20000 bytes expected the requests are 16384 and, after a full block, 3616. A
            // read that gives nothing ends the trial with too little decoded.
            const int32_t ask =
                static_cast<int32_t>(std::min<int64_t>(kInlineReadBlock, expected - decoded));
            const int32_t got = chain->Read(block, ask);
            if (got <= 0)
                break;
            decoded += got;
        }
        return decoded >= expected && DCTInputComplete;
    } catch (const GException&) {
        // Data cut off too early can make a decoder throw. That is an ordinary outcome of a trial
        // and counts as a refusal, so the caller can go on to a longer candidate.
        return false;
    }
}

bool GOInlineImage::AcceptData(const GBuffer& bytes) {
    int64_t expected = 0;
    GTable<GAFilter> filters;
    // Without a readable size or filter list no candidate can be judged, so this too answers false
    // instead of raising. The image's data stays unchanged whenever the method answers false.
    try {
        expected = GetDecodedSize();
        GetFilters(filters);
    } catch (const GException&) {
        return false;
    }
    const int32_t length = bytes.Length();
    if (length == 0)
        return false;
    // The last byte may be the separator before EI or part of the data, so the shorter form is
    // tried first. With 300 unfiltered bytes expected, 301 ending in a space are stored as 300. If
    // exactly 300 end in byte 32, the 299 fail and the full length is taken below. At most one
    // byte is dropped.
    if (IsInlineDataSpace(static_cast<uint8_t>(bytes.Data()[length - 1]))) {
        // Borrowed for the trial: a refused candidate costs no copy.
        GBuffer shortened;
        shortened.AssignBorrowed(bytes.Data(), length - 1);
        if (CandidateHoldsImage(shortened, expected, filters)) {
            mData.Assign(bytes.Data(), length - 1);
            NotifyChanged();
            return true;
        }
    }
    if (!CandidateHoldsImage(bytes, expected, filters))
        return false;
    // A copy of its own: the candidate may be borrowed from the content being read.
    mData.Assign(bytes.Data(), length);
    NotifyChanged();
    return true;
}
