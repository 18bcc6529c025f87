/*
 * Re-encodes images with a filter chosen by image kind: single-bit, grey or colour, with a
 * separate choice for soft masks. ChangeImage handles images with a shared resource and remembers
 * results in mCache; it relies on ChangeImageInterface, which picks filters through ChooseFilters,
 * rewrites the data in RecompressImage and reports. UsableFilter replaces a filter the image
 * cannot take and leaves the reason in mOutcome, which ReportChange reads afterwards, so mOutcome
 * must be set before each report. The settings exist in two outside forms, published values and
 * packed integers, and the pack and unpack helpers must mirror each other bit for bit.
 */
#include "visitors/fontsimages/GOVChangeImageCompression.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOImageInterface.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageResource.h"
#include "model/resources/GOInlineImage.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAFilterImp.h"
#include "pdf/objects/GAFilterValue.h"
#include "pdf/objects/GAJPXFilterImp.h"
#include "pdf/objects/GAStream.h"
#include "report/values/GrValueStringID.h"
#include "visitors/fontsimages/GOImageDefaultDecode.h"
#include "visitors/fontsimages/GOVImageQualityLevels.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <memory>

namespace {
namespace imagecompression {

// The highest version WriteSettings can produce; it writes a lower one when the settings allow.
const int32_t kVersion = 5;
const int32_t kContentKinds = 83;
const uint32_t kWorkflowFlags = 0x1F000;
const int32_t kNameMessage = 472240;
const int32_t kRecordMessages[] = {4308168, 4309577, 4308179, 4309810};
const int32_t kUnknownFilterName = 4300517;
const int32_t kMinimumJPXBytes = 700;
// The order is shared with the filters arrays in PublishDefaults, PublishValues and LoadSettings.
// It puts the soft mask before ASCII, unlike the member order, so a change here has to be made in
// all three.
const char* const kFilterKeys[] = {"ColorFilter", "GrayFilter", "SingleBitFilter",
                                   "SoftMaskFilter", "ASCIIFilter"};
const char* const kFlagKeys[] = {"ColorCheckOn", "GrayCheckOn", "SingleBitCheckOn",
                                 "SoftMaskCheckOn"};

// Colour and grey filter kinds of the stored form.
enum : int32_t { kKindDCT = 0, kKindFlate = 1, kKindNone = 2, kKindJPX = 3, kKindLZW = 4 };
// Single-bit filter kinds.
enum : int32_t {
    // These numbers are written into stored settings, so renumbering them would change the meaning
    // of records already saved.
    kBitCCITTK0 = 0,
    kBitCCITTG4 = 1,
    kBitFlate = 2,
    kBitRunLength = 3,
    kBitNone = 4,
    kBitLZW = 5
};

// Stands in when the chosen filter cannot encode an image; UsableFilter returns it without a
// further check because CanEncodeImage accepts Flate for every image.
GAFilter FlateFallback() {
    return MakeFlateFilter(1, 1, 1, 8);
}

// As in the PDF CCITTFaxDecode parameters, a k of -1 means Group 4 and 0 means one-dimensional
// Group 3.
GAFilter SingleBitCCITT(int32_t k) {
    return MakeCCITTFilter(k, false, false, 1728, 0, true, false, 0);
}

// An invalid filter means no compression. Mapping it to -1 lets the switches handle it as an
// ordinary case without asking an invalid filter for its type.
int32_t TypeOf(const GAFilter& filter) {
    return filter.IsValid() ? filter.GetFilterType() : -1;
}

// False for an invalid filter and for any filter that is not JPX, even one that loses nothing by
// nature, so it answers just for the JPX choice.
bool IsLossless(const GAFilter& filter) {
    GAJPXFilterImp* jpx = filter.IsValid() ? filter.GetImp()->AsJPX() : nullptr;
    return jpx && jpx->IsLossless();
}

// Kind, quality index and depth bit of a colour or grey filter; false for a type the stored
// form cannot name (all fields 0 then).
bool PackColourFilter(const GAFilter& filter, bool grey, int32_t& kind, int32_t& index,
                      bool& depth) {
    kind = 0;
    index = 0;
    depth = false;
    switch (TypeOf(filter)) {
    case GAFilterImp::kDCT:
        kind = kKindDCT;
        index = DCTQualityToIndex(filter.GetDCTFilterQuality());
        depth = true;
        return true;
    case GAFilterImp::kFlate:
        kind = kKindFlate;
        // Flate, LZW and no filter have no quality to store; UnpackColourFilter ignores the index
        // for these kinds.
        index = grey ? 0 : 2;
        // The depth bit is cleared for 4 bits per component alone; any other depth is read back as
        // 8.
        depth = filter.GetFlateFilterBitsPerComponent() != 4;
        return true;
    case GAFilterImp::kLZW:
        kind = kKindLZW;
        index = grey ? 0 : 2;
        depth = true;
        return true;
    case GAFilterImp::kJPX:
        kind = kKindJPX;
        index = JPXLevelToIndex(GetJPXLevel(filter));
        depth = true;
        return true;
    // No filter gets a kind of its own, because a kind of 0 already means DCT.
    case -1:
        kind = kKindNone;
        index = grey ? 0 : 2;
        depth = true;
        return true;
    default:
        return false;
    }
}

// Places the three fields at the given bit positions. An 8-bit colour Flate filter with shifts 4,
// 16 and 22 gives 1 << 4, 2 << 16 and 1 << 22, together 0x420010.
int32_t PackFields(const GAFilter& filter, bool grey, int32_t kindShift, int32_t indexShift,
                   int32_t depthBit) {
    int32_t kind = 0;
    int32_t index = 0;
    bool depth = false;
    if (!PackColourFilter(filter, grey, kind, index, depth))
        return 0;
    return (kind << kindShift) | (index << indexShift) | (depth ? 1 << depthBit : 0);
}

GAFilter UnpackColourFilter(int32_t packed, int32_t kindShift, int32_t indexShift,
                            int32_t depthShift) {
    // Each field is three bits wide. The depth is written as a single bit, but any non-zero value
    // in its field counts as 8 bits.
    const int32_t kind = (packed >> kindShift) & 7;
    const int32_t index = (packed >> indexShift) & 7;
    const bool eightBits = ((packed >> depthShift) & 7) != 0;
    switch (kind) {
    case kKindDCT:
        return MakeDCTFilter(-1, 0, 0, 1, DCTQualityFromIndex(index));
    case kKindFlate:
        return MakeFlateFilter(1, 1, 1, eightBits ? 8 : 4);
    case kKindJPX:
        return MakeJPXFilterFromIndex(index);
    case kKindLZW:
        return MakeLZWFilter(1, 1, 1, 1, 1);
    // The kind for no filter and the unassigned kinds 5 to 7 give an invalid filter, which means
    // no compression.
    default:
        return GAFilter();
    }
}

int32_t PackSingleBit(const GAFilter& filter) {
    switch (TypeOf(filter)) {
    case GAFilterImp::kCCITT:
        // K is reduced to zero or non-zero: any other K than 0 is stored as kBitCCITTG4 and comes
        // back as -1.
        return filter.GetCCITTFilterK() != 0 ? kBitCCITTG4 : kBitCCITTK0;
    case GAFilterImp::kFlate:
        return kBitFlate;
    case GAFilterImp::kRunLength:
        return kBitRunLength;
    case GAFilterImp::kLZW:
        return kBitLZW;
    case -1:
        return kBitNone;
    default:
        return 0;
    }
}

GAFilter UnpackSingleBit(int32_t kind) {
    switch (kind) {
    case kBitCCITTK0:
        return SingleBitCCITT(0);
    case kBitCCITTG4:
        return SingleBitCCITT(-1);
    case kBitFlate:
        return MakeFlateFilter(1, 1, 1, 1);
    case kBitRunLength:
        return MakeRunLengthFilter();
    case kBitLZW:
        return MakeLZWFilter(1, 1, 1, 1, 1);
    // kBitNone and the unassigned values 6 and 7 come back as no filter.
    default:
        return GAFilter();
    }
}

int32_t PackASCII(const GAFilter& filter) {
    const int32_t type = TypeOf(filter);
    // ASCII85 is 1, no filter is 2 and the rest is 0, which UnpackASCII turns into an ASCIIHex
    // filter.
    return type == GAFilterImp::kASCII85 ? 1 : type == -1 ? 2 : 0;
}

GAFilter UnpackASCII(int32_t kind) {
    return kind == 0 ? MakeASCIIHexFilter() : kind == 1 ? MakeASCII85Filter() : GAFilter();
}

GSharedObject<GValueImp> FilterValue(const GAFilter& filter) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GAFilter>(filter));
}

GSharedObject<GValueImp> FlagValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

bool IsIndexedOrPattern(GOImageInterface& image) {
    // A stencil mask has no colour space of its own, so it is settled before the space is asked
    // for.
    if (image.IsImageMask())
        return false;
    GOColorSpaceResource* space = image.GetColorSpace();
    const int32_t type = space ? space->GetType() : 0;
    return type == GOColorSpaceResource::kIndexed ||
           type == GOColorSpaceResource::kShadingPattern ||
           type == GOColorSpaceResource::kTilingPattern;
}

bool HasColorKey(GOImageInterface& image) {
    auto* xobject = dynamic_cast<GOImage*>(&image);
    // An image that is not a GOImage counts as having no colour key.
    return xobject && xobject->HasColorKeyMask();
}

// An image without a Decode array counts as default. A different number of entries counts as
// different, and otherwise the values are compared exactly: [1 0] against a default of [0 1]
// differs at the first entry.
bool DecodeDiffersFromDefault(GOImageInterface& image) {
    GTable<double> decode;
    if (!image.GetDecode(decode))
        return false;
    GTable<double> defaults;
    image.GetDefaultDecode(defaults);
    if (decode.GetCount() != defaults.GetCount())
        return true;
    for (int32_t i = 0; i < decode.GetCount(); ++i)
        if (!(decode[i] == defaults[i]))
            return true;
    return false;
}

} // namespace imagecompression
} // namespace

GOVChangeImageCompression::GOVChangeImageCompression(
    const GAFilter& colorFilter, const GAFilter& grayFilter, const GAFilter& singleBitFilter,
    const GAFilter& softMaskFilter, const GAFilter& asciiFilter, bool colorCheckOn,
    bool grayCheckOn, bool singleBitCheckOn, bool softMaskCheckOn)
    : mColorFilter(colorFilter), mGrayFilter(grayFilter), mSingleBitFilter(singleBitFilter),
      mASCIIFilter(asciiFilter), mSoftMaskFilter(softMaskFilter), mColorCheckOn(colorCheckOn),
      mGrayCheckOn(grayCheckOn), mSingleBitCheckOn(singleBitCheckOn),
      mSoftMaskCheckOn(softMaskCheckOn), mOutcome(kAsChosen), mRecords() {
    using namespace imagecompression;
    mStrategy.AddKinds(GOObjectKindSet(kContentKinds));
    SetID(kVisitorID);
    // The members must be set by now, as their values are declared as the defaults.
    PublishDefaults();
    SetFlags(kWorkflowFlags);
}

// The records start null, so a copy needs its own ConfigurationCreated before it can report.
GOVChangeImageCompression::GOVChangeImageCompression(const GOVChangeImageCompression& other)
    : GOVDefaultChange(other), mColorFilter(other.mColorFilter), mGrayFilter(other.mGrayFilter),
      mSingleBitFilter(other.mSingleBitFilter), mASCIIFilter(other.mASCIIFilter),
      mSoftMaskFilter(other.mSoftMaskFilter), mColorCheckOn(other.mColorCheckOn),
      mGrayCheckOn(other.mGrayCheckOn), mSingleBitCheckOn(other.mSingleBitCheckOn),
      mSoftMaskCheckOn(other.mSoftMaskCheckOn), mOutcome(other.mOutcome), mRecords() {}

GOVChangeImageCompression::~GOVChangeImageCompression() = default;

GOVisitorBase* GOVChangeImageCompression::Clone() const {
    return new GOVChangeImageCompression(*this);
}

int32_t GOVChangeImageCompression::GetVersion() const {
    return imagecompression::kVersion;
}

void GOVChangeImageCompression::GetName(GString& out) const {
    LookupLocalizedString(imagecompression::kNameMessage, out);
}

void GOVChangeImageCompression::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeImageCompression::WriteSettings(const GOTaggedRecord& record) const {
    using namespace imagecompression;
    // Layout of the packed value: bits 0 to 2 hold the colour, grey and single-bit checks, 4 to 6
    // the colour kind, 7 to 9 the grey kind, 10 to 12 the single-bit kind, 13 to 15 the ASCII
    // kind, 16 to 18 the colour index, 19 to 21 the grey index, 22 the colour depth and 25 the
    // grey depth.
    int32_t packed = (mColorCheckOn ? 1 : 0) | (mGrayCheckOn ? 2 : 0) | (mSingleBitCheckOn ? 4 : 0);
    packed |= PackFields(mColorFilter, false, 4, 16, 22);
    packed |= PackFields(mGrayFilter, true, 7, 19, 25);
    packed |= PackSingleBit(mSingleBitFilter) << 10;
    packed |= PackASCII(mASCIIFilter) << 13;
    // The soft mask has an integer of its own and borrows the grey positions, including the grey
    // check bit.
    const int32_t softMask =
        (mSoftMaskCheckOn ? 2 : 0) | PackFields(mSoftMaskFilter, true, 7, 19, 25);
    const auto any = [&](int32_t type) {
        return TypeOf(mColorFilter) == type || TypeOf(mGrayFilter) == type ||
               TypeOf(mSoftMaskFilter) == type;
    };
    // The tests run from the newest feature to the oldest, so the version is the highest that one
    // of them asks for. Flate for all three filters gives 3 with the soft mask check on and 1 with
    // it off.
    const int32_t version = any(GAFilterImp::kLZW)   ? 5
                            : any(GAFilterImp::kJPX) ? 4
                            : mSoftMaskCheckOn       ? 3
                                                     : 1;
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
    record.WriteLong(kPackedTag, packed);
    // Version 1 carries no soft mask value, and ReadSettings then leaves the soft mask unchecked
    // and without a filter.
    if (version >= 3)
        record.WriteLong(kSoftMaskTag, softMask);
}

bool GOVChangeImageCompression::ReadSettings(const GOTaggedRecord& record) {
    using namespace imagecompression;
    int32_t packed = 0;
    record.ReadLong(kPackedTag, packed);
    mColorCheckOn = (packed & 1) != 0;
    mGrayCheckOn = (packed & 2) != 0;
    mSingleBitCheckOn = (packed & 4) != 0;
    mColorFilter = UnpackColourFilter(packed, 4, 16, 22);
    mGrayFilter = UnpackColourFilter(packed, 7, 19, 25);
    mSingleBitFilter = UnpackSingleBit((packed >> 10) & 7);
    mASCIIFilter = UnpackASCII((packed >> 13) & 7);
    // Cleared before the version test, so that a record below version 3 does not keep the soft
    // mask choice of earlier settings.
    mSoftMaskCheckOn = false;
    mSoftMaskFilter.Reset();
    // The limit must match the one in WriteSettings, which adds the soft mask value from version 3
    // on.
    if (ReadVersions(record) >= 3) {
        int32_t softMask = 0;
        record.ReadLong(kSoftMaskTag, softMask);
        mSoftMaskCheckOn = (softMask & 2) != 0;
        mSoftMaskFilter = UnpackColourFilter(softMask, 7, 19, 25);
    }
    // The published settings have to follow, or a later LoadSettings would undo what was just
    // read.
    PublishValues();
    return true;
}

void GOVChangeImageCompression::PublishDefaults() {
    using namespace imagecompression;
    // The entries must stand in the order of kFilterKeys, and the flags below in the order of
    // kFlagKeys.
    const GAFilter* filters[] = {&mColorFilter, &mGrayFilter, &mSingleBitFilter, &mSoftMaskFilter,
                                 &mASCIIFilter};
    for (int32_t i = 0; i < 5; ++i)
        DeclareSetting(GBuffer(kFilterKeys[i]), FilterValue(*filters[i]));
    const bool flags[] = {mColorCheckOn, mGrayCheckOn, mSingleBitCheckOn, mSoftMaskCheckOn};
    for (int32_t i = 0; i < 4; ++i)
        DeclareSetting(GBuffer(kFlagKeys[i]), FlagValue(flags[i]));
}

void GOVChangeImageCompression::PublishValues() {
    using namespace imagecompression;
    const GAFilter* filters[] = {&mColorFilter, &mGrayFilter, &mSingleBitFilter, &mSoftMaskFilter,
                                 &mASCIIFilter};
    for (int32_t i = 0; i < 5; ++i)
        SetSetting(GBuffer(kFilterKeys[i]), FilterValue(*filters[i]));
    const bool flags[] = {mColorCheckOn, mGrayCheckOn, mSingleBitCheckOn, mSoftMaskCheckOn};
    for (int32_t i = 0; i < 4; ++i)
        SetSetting(GBuffer(kFlagKeys[i]), FlagValue(flags[i]));
}

void GOVChangeImageCompression::LoadSettings() {
    using namespace imagecompression;
    // Pointers to the members let the loop write straight into them. A setting that is missing or
    // of another type leaves its member unchanged.
    GAFilter* filters[] = {&mColorFilter, &mGrayFilter, &mSingleBitFilter, &mSoftMaskFilter,
                           &mASCIIFilter};
    for (int32_t i = 0; i < 5; ++i)
        if (const GAFilter* value = GetValueAs<GAFilter>(GetSetting(GBuffer(kFilterKeys[i])).Get()))
            *filters[i] = *value;
    bool* flags[] = {&mColorCheckOn, &mGrayCheckOn, &mSingleBitCheckOn, &mSoftMaskCheckOn};
    for (int32_t i = 0; i < 4; ++i)
        if (const bool* value = GetValueAs<bool>(GetSetting(GBuffer(kFlagKeys[i])).Get()))
            *flags[i] = *value;
}

GrRecordConfiguration* GOVChangeImageCompression::GetConfiguration(int32_t record) const {
    return record >= 0 && record < kRecordCount ? mRecords[record] : nullptr;
}

int32_t GOVChangeImageCompression::FilterNameMessage(int32_t filterType) {
    // Indexed by filter type, so the order has to follow the type numbers; a type outside 0 to 8,
    // such as -1, gets the unknown-filter name.
    const int32_t kNames[] = {4300510, 4300511, 4300515, 4309574, 4309575,
                              4300512, 4300514, 4308600, 4309576};
    return filterType >= 0 && filterType < 9 ? kNames[filterType]
                                             : imagecompression::kUnknownFilterName;
}

// Tells whether the filter can hold this image without breaking it. Types other than DCT and JPX
// are accepted, and so is an invalid filter.
bool GOVChangeImageCompression::CanEncodeImage(GOImageInterface& image, const GAFilter& filter) {
    using namespace imagecompression;
    switch (TypeOf(filter)) {
    case GAFilterImp::kDCT:
        // DCT alters sample values slightly. That would turn palette indices into other colours
        // and make samples miss the colour key range.
        if (HasColorKey(image) || IsIndexedOrPattern(image))
            return false;
        return image.GetBitsPerComponent() == 8 && image.GetComponentCount() <= 4;
    case GAFilterImp::kJPX:
        // PDF does not allow JPX data in inline images. Small images are refused too: 20 by 30
        // pixels of 8-bit grey decode to 600 bytes, below the minimum of 700.
        if (dynamic_cast<GOInlineImage*>(&image) || image.GetDecodedSize() < kMinimumJPXBytes)
            return false;
        // Indices and colour keys need exact samples, so JPX is accepted here in its lossless form
        // alone.
        if (HasColorKey(image) || IsIndexedOrPattern(image))
            return IsLossless(filter);
        return true;
    default:
        return true;
    }
}

// Tries the chosen filter, then lossless JPX if JPX was chosen, then Flate. With lossy JPX chosen,
// an indexed image XObject of 10000 decoded bytes gets lossless JPX, and one of 600 bytes gets
// Flate. A substitution is noted in mOutcome; a filter that fits leaves mOutcome alone, so callers
// reset it beforehand.
GAFilter GOVChangeImageCompression::UsableFilter(GOImageInterface& image, const GAFilter& filter) {
    if (CanEncodeImage(image, filter))
        return filter;
    if (imagecompression::TypeOf(filter) == GAFilterImp::kJPX) {
        GAFilter lossless = MakeJPXFilter(-1);
        if (CanEncodeImage(image, lossless)) {
            mOutcome = kLosslessJPXInstead;
            return lossless;
        }
    }
    mOutcome = kFlateInstead;
    return imagecompression::FlateFallback();
}

// Fills the table with the filters to encode with and returns kChangedMask when the image needs
// rewriting. An unchecked kind gives 0 and leaves the table empty.
int32_t GOVChangeImageCompression::ChooseFilters(GOImageInterface& image, bool checkOn,
                                                 const GAFilter& filter,
                                                 GTable<GAFilter>& filters) {
    if (!checkOn)
        return 0;
    int32_t result = 0;
    if (filter.IsValid()) {
        // A valid filter counts as a change even if the image already uses the same one, so the
        // data is encoded again.
        filters.Append(UsableFilter(image, filter));
        result = kChangedMask;
    } else {
        GTable<GAFilter> current;
        image.GetFilters(current);
        // With no filter chosen there is work to do just when the image has filters to take off;
        // an image already stored plain is left alone.
        result = current.GetCount() > 0 ? kChangedMask : 0;
    }
    if (mASCIIFilter.IsValid()) {
        // The ASCII filter stands behind the compression filter in the table, and by itself it is
        // enough to make the image count as changed.
        filters.Append(mASCIIFilter);
        result = kChangedMask;
    }
    return result;
}

void GOVChangeImageCompression::RecompressImage(GOImageInterface& image,
                                                GTable<GAFilter>& filters) {
    // Size, depth and component count are read before SetData replaces the data they describe.
    const std::pair<int32_t, int32_t> size = image.GetSize();
    const int32_t bits = image.GetBitsPerComponent();
    const int32_t components = image.GetComponentCount();
    bool mapDecode = false;
    bool dropDecode = false;
    if (image.HasJPXColorSpace()) {
        dropDecode = true;
    } else {
        auto* xobject = dynamic_cast<GOImage*>(&image);
        // Tells whether the image dictionary names its colour space itself; for anything but a
        // GOImage with a resource this is false.
        const bool ownSpace = xobject && xobject->GetImageResource() &&
                              xobject->GetImageResource()->GetStream().GetDict().HasKey(
                                  GName("ColorSpace"));
        bool toJPX = false;
        for (int32_t i = 0; i < filters.GetCount(); ++i)
            toJPX = toJPX || imagecompression::TypeOf(filters[i]) == GAFilterImp::kJPX;
        // When JPX data is written for an image without a ColorSpace entry, the Decode array is
        // dropped. If it differed from the default, its effect would be lost, so mapDecode moves
        // it into the samples.
        if (!image.IsImageMask() && !ownSpace && toJPX) {
            dropDecode = true;
            mapDecode = imagecompression::DecodeDiffersFromDefault(image);
        }
    }
    std::unique_ptr<GInStream> source;
    if (mapDecode)
        source = std::make_unique<GOImageDefaultDecode>(image);
    else
        source = image.OpenDecodedData(false);
    // The source reads from the image itself, so it is opened beforehand and has to live until
    // SetData has finished.
    image.SetData(*source, filters, size, components, bits, false, dropDecode);
}

int32_t GOVChangeImageCompression::ChangeImageInterface(GOImageInterface* image) {
    // Reset for each image, since UsableFilter writes mOutcome just when it substitutes a filter.
    mOutcome = kAsChosen;
    if (!image)
        return 0;
    const int32_t kind = image->GetImageKind();
    GTable<GAFilter> filters;
    int32_t result = 0;
    // Kinds 1 and 2 share the single-bit choice, 3 takes grey and 4 colour; ReportChange repeats
    // this mapping and must stay in step. Other kinds are left untouched.
    switch (kind) {
    case 1:
    case 2:
        result = ChooseFilters(*image, mSingleBitCheckOn, mSingleBitFilter, filters);
        break;
    case 3:
        result = ChooseFilters(*image, mGrayCheckOn, mGrayFilter, filters);
        break;
    case 4:
        result = ChooseFilters(*image, mColorCheckOn, mColorFilter, filters);
        break;
    default:
        return 0;
    }
    if (result != kChangedMask)
        return 0;
    RecompressImage(*image, filters);
    ReportChange(kind);
    return kChangedMask;
}

// Handles an image whose resource may be drawn in several places: the first use is encoded and
// later uses of the same resource receive that result.
int32_t GOVChangeImageCompression::ChangeImage(GOImage* image) {
    if (!image)
        return 0;
    GOResource* old = image->GetResource();
    const auto found = mCache.find(old);
    if (found != mCache.end()) {
        image->SetResource(found->second.second.first.Get());
        // The outcome of the first encoding is restored, so this use is reported in the same way
        // although nothing is encoded again.
        mOutcome = found->second.second.second;
        ReportChange(image->GetImageKind());
        return kChangedMask;
    }
    // Holding the old resource keeps it alive once the image lets go of it. Its address is the
    // cache key, and a new resource at the same address would otherwise match the wrong entry.
    const GSharedObject<GOResource> held(old);
    int32_t result = ChangeImageInterface(image);
    if (mSoftMaskCheckOn && image->HasSoftMask()) {
        // The mask is wrapped in a GOImage of its own, so the same filter check and recompression
        // serve it; the resulting resource is then set back on the image.
        GOImage mask(image->GetSoftMask());
        GTable<GAFilter> filters;
        // With no soft mask filter the table stays empty and the mask is written without
        // compression. The ASCII filter is not added for masks.
        if (mSoftMaskFilter.IsValid())
            filters.Append(UsableFilter(mask, mSoftMaskFilter));
        RecompressImage(mask, filters);
        image->SetSoftMask(mask.GetImageResource());
        // ChangeImageInterface has already reported when it changed the image, so a changed mask
        // does not add a second instance.
        if (result != kChangedMask)
            ReportChange(image->GetImageKind());
        result = kChangedMask;
    }
    // An entry is made when the image ended up with another resource; an unchanged image, or one
    // changed in place, is examined again at its next use.
    if (result == kChangedMask && image->GetResource() != old)
        mCache.emplace(old, std::make_pair(held, std::make_pair(GSharedObject<GOResource>(
                                                                    image->GetResource()),
                                                                mOutcome)));
    return result;
}

// Chooses the record from mOutcome and from whether a filter was set for this kind of image. The
// name given is that of the chosen filter, not of its substitute: a DCT choice that fell back to
// Flate is reported under kFlateUsed with the DCT name.
void GOVChangeImageCompression::ReportChange(int32_t imageKind) {
    const GAFilter& filter = imageKind == 1 || imageKind == 2 ? mSingleBitFilter
                             : imageKind == 3                 ? mGrayFilter
                                                              : mColorFilter;
    const bool named = filter.IsValid();
    int32_t name = named ? FilterNameMessage(filter.GetFilterType()) : 0;
    GrRecordConfiguration* record = nullptr;
    // Compression was taken off or just an ASCII filter was added, so there is no filter to name.
    if (mOutcome == kAsChosen && !named) {
        if (mRecords[kChanged])
            AddInstance(mRecords[kChanged]);
        return;
    }
    if (mOutcome == kLosslessJPXInstead) {
        if (mRecords[kLosslessJPXUsed])
            AddInstance(mRecords[kLosslessJPXUsed]);
        return;
    }
    if (mOutcome == kAsChosen) {
        record = mRecords[kChangedWithFilter];
    } else {
        record = mRecords[kFlateUsed];
        // This happens when the image's own kind has no filter but its soft mask fell back to
        // Flate.
        if (!named)
            name = imagecompression::kUnknownFilterName;
    }
    if (!record || !IsRecordEnabled(record))
        return;
    AddInstance(record);
    const GName key("FilterType");
    if (IsKeyEnabled(record, key))
        AddValue(record, key, GrValueRef(new GrValueStringID(name)));
}

void GOVChangeImageCompression::ConfigurationCreated() {
    for (int32_t i = 0; i < kRecordCount; ++i) {
        // Message i belongs to record i, and an entry may stay null, which ReportChange checks
        // before each use.
        mRecords[i] = CreateDefaultRecordConfiguration(GetSeverity());
        if (mRecords[i])
            SetRecordMessage(mRecords[i], imagecompression::kRecordMessages[i]);
    }
}

void CreateChangeImageCompression(GOVisitorRegistration&) {
    // The registered instance starts with DCT at quality 50 for colour, grey and soft masks, Group
    // 4 for single-bit images, no ASCII filter and all four checks on.
    const GAFilter dct = MakeDCTFilter(-1, 0, 0, 1, 50);
    Register(new GOVChangeImageCompression(dct, MakeDCTFilter(-1, 0, 0, 1, 50),
                                           imagecompression::SingleBitCCITT(-1),
                                           MakeDCTFilter(-1, 0, 0, 1, 50), GAFilter(), true, true,
                                           true, true));
}
