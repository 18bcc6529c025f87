/*
 * Reads and edits an image's stream dictionary, and falls back on the JPEG 2000 data where the
 * dictionary has no colour space or depth. Most accessors run inside ImageEntryGuard, which gives
 * an object-layer failure the model id of that operation. Questions about JPEG 2000 go through
 * OpenJPXDecoder, which builds the filter chain once and hands out clones. GetColorSpace fills
 * mColorSpace and mGrey17 together, so IsJPXGrey17 calls it before it reads the flag. The mask
 * setters remove the competing entry, because an SMask stream hides Mask from the mask readers.
 */
#include "model/resources/GOImageResource.h"

#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "core/streams/GHexDecode.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GName.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOVisitor.h"
#include "model/content/GOColorNValue.h"
#include "model/native/GOICCProfileSummary.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOSRGBProfileHex.h"
#include "pdf/filters/GJPXImageInfo.h"
#include "pdf/native/GANativeJPXDecodeStream.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"

namespace {

// Runs an accessor, turning object-layer failures into the model's id for it.
template <typename F>
auto ImageEntryGuard(int32_t id, F&& body) -> decltype(body()) {
    // The body's result, or its lack of one, passes straight through, so one guard serves getters
    // and setters alike.
    try {
        return body();
    } catch (const GOException&) {
        // A model exception raised in the body already carries its own id, so it leaves unchanged.
        // That lets a body throw GOSimpleException for a null argument without having it
        // renumbered.
        throw;
    } catch (const GAException&) {
        throw GOSimpleException(id);
    }
}

bool ImageHasStream(const GADict& dict, const char* key) {
    return dict.Get(GName(key)).GetType() == GAObjectImp::kStream;
}

bool ImageHasArray(const GADict& dict, const char* key) {
    return dict.Get(GName(key)).GetType() == GAObjectImp::kArray;
}

GAArray ImageNumberArray(const GADoc& doc, const GTable<double>& values, uint32_t kind) {
    const GAArray array(doc, kind);
    for (int32_t i = 0; i < values.GetCount(); ++i)
        array.Append(GANumber(doc, values[i], GAObjectImp::kCreateDirect));
    return array;
}

// An invalid filter is passed over here, while the two chain builders stop at one. A true answer
// therefore does not promise that a decoder can be opened.
bool GOImageResourceImageFiltersHaveJPX(const GAStream& stream) {
    GTable<GAFilter> filters;
    stream.GetFilters(filters);
    for (int32_t i = 0; i < filters.GetCount(); ++i)
        if (filters[i].IsValid() && filters[i].GetFilterType() == GAFilterImp::kJPX)
            return true;
    return false;
}

// A null decoder is allowed: the cast then yields null and the result is an empty pointer, the
// same as for a decoder of another type. Callers test only the info.
GSmartPtr<GJPXImageInfo> ImageJPXInfo(GInStream* decoder) {
    if (auto* jpx = dynamic_cast<GANativeJPXDecodeStream*>(decoder))
        return jpx->GetImageInfo();
    return GSmartPtr<GJPXImageInfo>();
}

// The ICC component count of a JPEG 2000 profile: from its data colour space, else the
// codestream's.
int32_t ImageProfileComponents(const GBuffer& profile, int32_t codestreamComponents) {
    // The summary reads through a memory stream of its own, so the stream the caller later gives
    // to ImageICCSpace has not been advanced.
    GOICCProfileSummary summary(std::make_unique<GMemoryInStream>(profile));
    switch (summary.GetColorKind()) {
    case GOICCProfileSummary::kGray:
        return 1;
    case GOICCProfileSummary::kRGB:
    case GOICCProfileSummary::kLab:
        return 3;
    case GOICCProfileSummary::kCMYK:
        return 4;
    default:
        // The codestream count is not checked here. ImageICCSpace refuses anything outside 1 to
        // 32.
        return codestreamComponents;
    }
}

// The profile is read from the stream's current position, and every component gets the range 0 to
// 1.
GOColorSpaceResource* ImageICCSpace(const GADoc& doc, GInStream& profile, int32_t n) {
    if (n < 1 || n > 32)
        throw GOSimpleException(1116001);
    GTable<GOObjectFactory::Range> ranges;
    for (int32_t i = 0; i < n; ++i)
        ranges.Append(GOObjectFactory::Range{0, 1});
    return GOObjectFactory::CreateICCBasedSpace(doc, profile, n, ranges);
}

// The Indexed space over the base for a JPEG 2000 palette. Output component i takes palette
// column PCOL(i) of rows of NPC bytes.
GOColorSpaceResource* ImagePaletteSpace(const GADoc& doc, GOColorSpaceResource& base,
                                        const GJPXImageInfo& info, int32_t n, int32_t bits) {
    const int32_t entries = info.mPaletteEntries;
    const int32_t columns = info.mPaletteColumns;
    // These checks keep the copy loop below inside both buffers. The mapping must name a column
    // for each of the n base components, and the size product is taken in 64 bits so that it
    // cannot overflow. With 256 entries of 3 columns, at least 768 palette bytes must be present.
    if (bits > 8 || entries < 1 || entries > 256 || n < 1 ||
        static_cast<int32_t>(info.mComponentMapping.size()) != n || columns < 1 ||
        static_cast<int64_t>(info.mPaletteData.Length()) < int64_t(entries) * columns)
        throw GOSimpleException(1116001);
    GBuffer lookup;
    lookup.SetLength(entries * n);
    char* out = const_cast<char*>(lookup.Data());
    for (int32_t i = 0; i < n; ++i) {
        // A mapping entry packs the component in the low 16 bits, the mapping type in the next 8
        // and the palette column in the top 8. For example 0x02010000 is component 0, type 1,
        // column 2.
        const uint32_t entry = info.mComponentMapping[size_t(i)];
        const uint32_t component = entry & 0xFFFFu;
        const uint32_t type = (entry >> 16) & 0xFFu;
        const int32_t column = static_cast<int32_t>(entry >> 24);
        // An Indexed space has a single index, so each output has to come from component 0 through
        // the palette. A direct mapping or a second source component cannot be expressed and is
        // refused.
        if (component != 0 || type != 1 || column >= columns)
            throw GOSimpleException(1116001);
        // Rows are regrouped from the palette's column count to n bytes each. With n = 3 and 4
        // columns, entry k = 2 of output i = 1 taken from column 2 copies palette byte 10 to
        // lookup byte 7.
        for (int32_t k = 0; k < entries; ++k)
            out[k * n + i] = info.mPaletteData.Data()[k * columns + column];
    }
    // The space takes its highest index, not its count: 256 entries give 255.
    return GOObjectFactory::CreateIndexedSpace(doc, base, entries - 1, lookup);
}

} // namespace

GOImageResource::GOImageResource(const GAStream& stream) : GOXObjectResource(stream) {}

GOImageResource::GOImageResource(const GOImageResource& source, GOCloneStrategy& strategy)
    : GOXObjectResource(source, strategy) {}

GOImageResource::~GOImageResource() = default;

const GOObjectKindSet& GOImageResource::GetKindSet() const {
    // The set is built on the first call and shared by all images after that. It adds this kind to
    // those of the base class, so an image also answers to its base kinds.
    static const GOObjectKindSet kinds = GOXObjectResource::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

GOResource* GOImageResource::CloneResource(GOCloneStrategy& strategy) const {
    return RegisterCopy(new GOImageResource(*this, strategy));
}

void GOImageResource::Process(GOVisitor& visitor) {
    try {
        // A failure while visiting goes to the visitor's handler, which is called while the
        // exception is still current. Whether the walk goes on is decided there.
        visitor.VisitImageResource(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

void GOImageResource::GetSize(std::pair<int32_t, int32_t>& size) const {
    // Forwards to the virtual overload below, so a subclass that overrides only that one changes
    // both answers.
    size = GetSize();
}

std::pair<int32_t, int32_t> GOImageResource::GetSize() const {
    return ImageEntryGuard(1116000, [&] {
        const GADict dict = mStream.GetDict();
        return std::make_pair(dict.GetNumber(GName("Width")).GetInt(),
                              dict.GetNumber(GName("Height")).GetInt());
    });
}

void GOImageResource::SetSize(const std::pair<int32_t, int32_t>& size) {
    // Only the two numbers in the dictionary change; the sample data is left as it is.
    ImageEntryGuard(1120002, [&] {
        const GADict dict = mStream.GetDict();
        const GADoc doc = mStream.GetDoc();
        dict.Put(GName("Width"), GANumber(doc, size.first, GAObjectImp::kCreateDirect));
        dict.Put(GName("Height"), GANumber(doc, size.second, GAObjectImp::kCreateDirect));
    });
}

int32_t GOImageResource::GetBitsPerComponent() {
    int32_t bits = 0;
    bool jpxRoute = false;
    try {
        // An image mask is settled first, so whatever BitsPerComponent says is not looked at.
        if (IsImageMask())
            return 1;
        // A number is taken as it stands, even 0, which then fails below without trying the JPEG
        // 2000 data. A missing entry, one of another type or an unreadable one leads to the
        // decoder instead.
        const GAObject entry = mStream.GetDict().Get(GName("BitsPerComponent"));
        if (entry.GetType() == GAObjectImp::kNumber)
            bits = GANumber(entry).GetInt();
        else
            jpxRoute = true;
    } catch (const GAException&) {
        jpxRoute = true;
    }
    if (jpxRoute) {
        try {
            std::unique_ptr<GInStream> decoder(OpenJPXDecoder());
            const GSmartPtr<GJPXImageInfo> info = ImageJPXInfo(decoder.get());
            if (info.Get())
                bits = info->mBits;
        } catch (const GException&) {
            // A decoder failure is folded into the zero case, so callers see one id, 1116017,
            // whether the data is broken or the depth is simply not known.
            bits = 0;
        }
    }
    if (bits == 0)
        throw GOSimpleException(1116017);
    return bits;
}

void GOImageResource::SetBitsPerComponent(int32_t bits) {
    ImageEntryGuard(1116020, [&] {
        mStream.GetDict().Put(GName("BitsPerComponent"),
                              GANumber(mStream.GetDoc(), bits, GAObjectImp::kCreateDirect));
    });
}

GOColorSpaceResource* GOImageResource::GetColorSpace() {
    if (!mColorSpace.IsNull())
        return mColorSpace.Get();
    // Cleared before building, because only the JPEG 2000 branch writes the flag.
    mGrey17 = 0;
    GOColorSpaceResource* space = nullptr;
    try {
        space = MakeColorSpace();
    } catch (const GOException&) {
        throw;
    } catch (const GAException&) {
        throw GOSimpleException(1116001);
    }
    // Null comes back when there is no ColorSpace entry and either no JPEG 2000 information or a
    // colour space the switch does not handle. Nothing is cached on failure, so the next call
    // tries again.
    if (space == nullptr)
        throw GOSimpleException(1116001);
    // The cache holds the reference that keeps the returned pointer valid. SetColorSpace replaces
    // it, so callers should not keep the pointer across that call.
    mColorSpace = GSharedObject<GOColorSpaceResource>(space);
    return space;
}

GOColorSpaceResource* GOImageResource::MakeColorSpace() {
    // An entry in the dictionary wins over the JPEG 2000 data, which is opened only when there is
    // none.
    const GAObject entry = mStream.GetDict().Get(GName("ColorSpace"));
    if (!entry.IsNull())
        return GOObjectFactory::Instance()->GetColorSpaceResource(entry, true);
    return MakeJPXColorSpace();
}

GOColorSpaceResource* GOImageResource::MakeJPXColorSpace() {
    std::unique_ptr<GInStream> decoder(OpenJPXDecoder());
    const GSmartPtr<GJPXImageInfo> info = ImageJPXInfo(decoder.get());
    if (!info.Get())
        return nullptr;
    const GADoc doc = mStream.GetDoc();
    GOColorSpaceResource* space = nullptr;
    bool grey17 = false;
    int32_t n = 0;
    // Each case sets the space and n, its component count. The palette step below relies on n to
    // size the lookup rows, so a new case must set both.
    switch (info->GetEnumeratedColorSpace()) {
    // Zero is handled as the case where the colour is given by an ICC profile rather than by an
    // enumerated value.
    case 0: {
        const GBuffer profile = info->GetICCProfile();
        GMemoryInStream data(profile);
        n = ImageProfileComponents(profile, info->mComponents);
        space = ImageICCSpace(doc, data, n);
        break;
    }
    case GJPXImageInfo::kCMYK:
        space = GOObjectFactory::Instance()->GetDeviceCMYKSpace();
        n = 4;
        break;
    case GJPXImageInfo::kCIELab:
        space = GOObjectFactory::CreateLabSpace(doc, true);
        n = 3;
        break;
    case GJPXImageInfo::kSRGB: {
        // The built-in sRGB profile is held as hexadecimal text and decoded while the space reads
        // it. The three locals must therefore outlive the ImageICCSpace call.
        const GBuffer hex(kSRGBProfileHex);
        GMemoryInStream text(hex);
        GHexDecode profile(text);
        space = ImageICCSpace(doc, profile, 3);
        n = 3;
        break;
    }
    case GJPXImageInfo::kGreyscale:
        space = GOObjectFactory::CreateCalGraySpace(doc);
        grey17 = true;
        n = 1;
        break;
    default:
        return nullptr;
    }
    // With a palette, the space built so far describes the palette's colours, and the samples are
    // indexes into it. The result becomes an Indexed space over that base.
    if (space != nullptr && info->mPaletteEntries > 0) {
        // The held reference keeps the base alive while the Indexed space is built over it.
        const GSharedObject<GOColorSpaceResource> base(space);
        space = ImagePaletteSpace(doc, *space, *info, n, GetBitsPerComponent());
    }
    // Set only after the palette step has succeeded, so an exception there leaves the flag
    // cleared. Greyscale with a palette still sets it, although the space returned is then
    // Indexed.
    mGrey17 = grey17 ? 1 : 0;
    return space;
}

bool GOImageResource::IsJPXGrey17() {
    // Called for its effect on mGrey17, not for its result. An image mask is left out, so asking
    // about one does not demand a colour space; for other images a missing one raises 1116001.
    if (!IsImageMask())
        GetColorSpace();
    return mGrey17 != 0;
}

void GOImageResource::SetColorSpace(GOColorSpaceResource* space) {
    ImageEntryGuard(1116002, [&] {
        if (space == nullptr)
            throw GOSimpleException(1116002);
        // The space may come from another document, so its object is moved to the image's document
        // before the dictionary refers to it.
        GAObject object = space->GetPDFObject();
        object.MoveToDoc(mStream.GetDoc(), false);
        mStream.GetDict().Put(GName("ColorSpace"), object);
    });
    // The cache and the flag change only after the dictionary was written. If the guard throws,
    // they still hold what they held before.
    mGrey17 = 0;
    mColorSpace = GSharedObject<GOColorSpaceResource>(space);
}

bool GOImageResource::HasMask() const {
    // ImageMask is not counted here: this asks whether the image has a mask, not whether it is
    // one.
    return HasSoftMask() || HasSMaskInData() || HasStencilMask() || HasColorKeyMask();
}

void GOImageResource::RemoveMasks() {
    ImageEntryGuard(1116003, [&] {
        // Mask covers both the stencil and the colour-key form, so three keys are enough for the
        // four kinds.
        const GADict dict = mStream.GetDict();
        dict.Remove(GName("Mask"));
        dict.Remove(GName("SMask"));
        dict.Remove(GName("SMaskInData"));
    });
}

bool GOImageResource::IsImageMask() const {
    return ImageEntryGuard(1116004, [&] {
        const GAObject entry = mStream.GetDict().Get(GName("ImageMask"));
        // A missing entry or one that is not a boolean counts as false.
        return entry.GetType() == GAObjectImp::kBool && GABool(entry).GetValue();
    });
}

void GOImageResource::SetImageMask(bool on) {
    // Without this test, turning the mask off on an ordinary image would overwrite its ColorSpace
    // with DeviceGray.
    if (on == IsImageMask())
        return;
    // A deeper image is left untouched without an error, so a caller who needs to know must ask
    // IsImageMask afterwards. An image whose depth cannot be found raises 1116017 here.
    if (on && GetBitsPerComponent() != 1)
        return;
    ImageEntryGuard(1116005, [&] {
        const GADict dict = mStream.GetDict();
        const GADoc doc = mStream.GetDoc();
        if (on) {
            dict.Remove(GName("Mask"));
            dict.Remove(GName("SMask"));
            dict.Remove(GName("SMaskInData"));
            dict.Remove(GName("ColorSpace"));
            dict.Put(GName("ImageMask"), GABool(doc, true, GAObjectImp::kCreateDirect));
        } else {
            dict.Remove(GName("ImageMask"));
            // The colour space removed when the mask was turned on is not remembered, so
            // DeviceGray stands in for it.
            dict.Put(GName("ColorSpace"),
                     GAName(doc, GBuffer("DeviceGray"), GAObjectImp::kCreateDirect));
        }
    });
}

bool GOImageResource::HasColorKeyMask() const {
    return ImageEntryGuard(1116006, [&] {
        const GADict dict = mStream.GetDict();
        return !ImageHasStream(dict, "SMask") && ImageHasArray(dict, "Mask");
    });
}

void GOImageResource::GetColorKeyMask(GTable<int32_t>& values) const {
    // Emptied before anything can fail or return early, so values from an earlier call are not
    // mistaken for this image's mask.
    values.RemoveAll();
    ImageEntryGuard(1116007, [&] {
        const GADict dict = mStream.GetDict();
        if (ImageHasStream(dict, "SMask") || !ImageHasArray(dict, "Mask"))
            return;
        const GAArray array = dict.GetArray(GName("Mask"));
        for (int32_t i = 0; i < array.GetCount(); ++i)
            values.Append(array.GetNumber(i).GetInt());
    });
}

// Stricter than HasColorKeyMask: an empty Mask array counts as a mask there but gives false here.
bool GOImageResource::HasColorKeyValues() const {
    GTable<int32_t> values;
    GetColorKeyMask(values);
    return values.GetCount() > 0;
}

void GOImageResource::SetColorKeyMask(const GTable<int32_t>& values) {
    if (IsImageMask())
        throw GOSimpleException(1116008);
    ImageEntryGuard(1116008, [&] {
        const GADict dict = mStream.GetDict();
        const GADoc doc = mStream.GetDoc();
        // An SMask stream left in place would hide the new Mask from the readers.
        dict.Remove(GName("SMask"));
        const GAArray array(doc, GAObjectImp::kCreateDirect);
        for (int32_t i = 0; i < values.GetCount(); ++i)
            array.Append(GANumber(doc, values[i], GAObjectImp::kCreateDirect));
        dict.Put(GName("Mask"), array);
    });
}

bool GOImageResource::HasStencilMask() const {
    return ImageEntryGuard(1116009, [&] {
        const GADict dict = mStream.GetDict();
        return !ImageHasStream(dict, "SMask") && ImageHasStream(dict, "Mask");
    });
}

namespace {

// Null when the factory's resource for the stream is not an image.
GOImageResource* ImageResourceOf(const GAObject& stream) {
    return dynamic_cast<GOImageResource*>(GOObjectFactory::Instance()->GetXObjectResource(stream));
}

} // namespace

GOImageResource* GOImageResource::GetStencilMask() const {
    // The return type is spelled out because the body returns both nullptr and a pointer, from
    // which a lambda cannot deduce one type.
    return ImageEntryGuard(1116010, [&]() -> GOImageResource* {
        const GADict dict = mStream.GetDict();
        if (ImageHasStream(dict, "SMask") || !ImageHasStream(dict, "Mask"))
            return nullptr;
        return ImageResourceOf(dict.Get(GName("Mask")));
    });
}

void GOImageResource::SetStencilMask(GOImageResource* mask) {
    ImageEntryGuard(1116011, [&] {
        if (mask == nullptr)
            throw GOSimpleException(1116011);
        const GADict dict = mStream.GetDict();
        dict.Put(GName("Mask"), mask->GetStream());
        // Removed so that the new stencil is visible: GetStencilMask returns null while an SMask
        // stream is present.
        dict.Remove(GName("SMask"));
    });
}

bool GOImageResource::IsUnmasked() const {
    // Not the opposite of HasMask: an image mask counts as masked here, and SMaskInData is not
    // looked at.
    return !IsImageMask() && !HasColorKeyMask() && !HasStencilMask() && !HasSoftMask();
}

bool GOImageResource::HasSoftMask() const {
    // Runs without the guard, so an object-layer failure reaches the caller as it was thrown,
    // without a model id.
    return ImageHasStream(mStream.GetDict(), "SMask");
}

GOImageResource* GOImageResource::GetSoftMask() const {
    return ImageEntryGuard(1116013, [&]() -> GOImageResource* {
        const GADict dict = mStream.GetDict();
        if (!ImageHasStream(dict, "SMask"))
            return nullptr;
        return ImageResourceOf(dict.Get(GName("SMask")));
    });
}

bool GOImageResource::HasSMaskInData() const {
    return ImageEntryGuard(1116012, [&] {
        const GAObject entry = mStream.GetDict().Get(GName("SMaskInData"));
        // Any number other than zero counts, so 1 and 2 both give true.
        return entry.GetType() == GAObjectImp::kNumber && GANumber(entry).GetLong() != 0;
    });
}

void GOImageResource::SetSoftMask(GOImageResource* mask) {
    ImageEntryGuard(1116014, [&] {
        if (mask == nullptr)
            throw GOSimpleException(1116014);
        const GADict dict = mStream.GetDict();
        dict.Put(GName("SMask"), mask->GetStream());
        // Only one of the two entries is kept. SetStencilMask does the reverse, so the mask set
        // last is the one that stays.
        dict.Remove(GName("Mask"));
    });
}

void GOImageResource::GetDecode(GTable<double>& values) const {
    values.RemoveAll();
    ImageEntryGuard(1116015, [&] {
        const GADict dict = mStream.GetDict();
        // A missing Decode leaves the table empty. SetDecode removes the entry for an empty table,
        // so passing the result on to another image carries the absence over too.
        if (!ImageHasArray(dict, "Decode"))
            return;
        const GAArray array = dict.GetArray(GName("Decode"));
        for (int32_t i = 0; i < array.GetCount(); ++i)
            values.Append(array.GetNumber(i).GetReal());
    });
}

void GOImageResource::SetDecode(const GTable<double>& values) {
    ImageEntryGuard(1116016, [&] {
        const GADict dict = mStream.GetDict();
        if (values.GetCount() == 0)
            dict.Remove(GName("Decode"));
        else
            dict.Put(GName("Decode"),
                     ImageNumberArray(mStream.GetDoc(), values, GAObjectImp::kCreateDirect));
    });
}

void GOImageResource::SetIntent(const GBuffer& name) {
    // The cached name is dropped first and stored again only after the dictionary has accepted the
    // new one. A failure in between leaves no cache, and GetIntent then reads the dictionary.
    mIntent.reset();
    ImageEntryGuard(1120001, [&] {
        const GADict dict = mStream.GetDict();
        if (name.IsEmpty()) {
            dict.Remove(GName("Intent"));
            return;
        }
        dict.Put(GName("Intent"), GAName(mStream.GetDoc(), name, GAObjectImp::kCreateDirect));
        mIntent = std::make_unique<GBuffer>(name);
    });
}

const GBuffer* GOImageResource::GetIntent() {
    if (mIntent)
        return mIntent.get();
    return ImageEntryGuard(1120000, [&]() -> const GBuffer* {
        const GAObject entry = mStream.GetDict().Get(GName("Intent"));
        // Absence is not cached, so an Intent added to the dictionary later is still found. The
        // returned pointer belongs to mIntent and ends with the next SetIntent.
        if (entry.IsNull())
            return nullptr;
        mIntent = std::make_unique<GBuffer>(GAName(entry).GetValue());
        return mIntent.get();
    });
}

bool GOImageResource::GetInterpolate() const {
    return ImageEntryGuard(1116018, [&] {
        const GAObject entry = mStream.GetDict().Get(GName("Interpolate"));
        return entry.GetType() == GAObjectImp::kBool && GABool(entry).GetValue();
    });
}

void GOImageResource::SetInterpolate(bool on) {
    ImageEntryGuard(1116019, [&] {
        // Off is written as an explicit false; the key is not removed.
        mStream.GetDict().Put(GName("Interpolate"),
                              GABool(mStream.GetDoc(), on, GAObjectImp::kCreateDirect));
    });
}

GAObject GOImageResource::GetOPI() const {
    // Handed out as found, of whatever type; the three OPI methods neither check nor convert it.
    return mStream.GetDict().Get(GName("OPI"));
}

void GOImageResource::SetOPI(const GAObject& object) {
    mStream.GetDict().Put(GName("OPI"), object);
}

void GOImageResource::RemoveOPI() {
    mStream.GetDict().Remove(GName("OPI"));
}

namespace {

bool ImageIsDefaultForPrinting(const GADict& alternate) {
    const GAObject flag = alternate.Get(GName("DefaultForPrinting"));
    return flag.GetType() == GAObjectImp::kBool && GABool(flag).GetValue();
}

} // namespace

bool GOImageResource::HasAlternates(bool defaultForPrintingOnly) const {
    const GADict dict = mStream.GetDict();
    if (!ImageHasArray(dict, "Alternates"))
        return false;
    const GAArray array = dict.GetArray(GName("Alternates"));
    // Only the length is tested here. GetAlternates skips elements that are not dictionaries or
    // have no Image stream, so it may return nothing although this gave true.
    if (!defaultForPrintingOnly)
        return array.GetCount() > 0;
    for (int32_t i = 0; i < array.GetCount(); ++i)
        if (ImageIsDefaultForPrinting(array.GetDict(i)))
            return true;
    return false;
}

// Adds to the table without emptying it, unlike GetColorKeyMask and GetDecode, so a caller can
// gather the alternates of several images.
void GOImageResource::GetAlternates(bool defaultForPrintingOnly, GTable<GAStream>& streams) const {
    const GADict dict = mStream.GetDict();
    if (!ImageHasArray(dict, "Alternates"))
        return;
    const GAArray array = dict.GetArray(GName("Alternates"));
    for (int32_t i = 0; i < array.GetCount(); ++i) {
        const GAObject element = array.Get(i);
        if (element.GetType() != GAObjectImp::kDict)
            continue;
        const GADict alternate(element);
        if (defaultForPrintingOnly && !ImageIsDefaultForPrinting(alternate))
            continue;
        const GAObject image = alternate.Get(GName("Image"));
        if (image.GetType() == GAObjectImp::kStream)
            streams.Append(GAStream(image));
    }
}

void GOImageResource::AddAlternate(const GAStream& image) {
    const GADict dict = mStream.GetDict();
    const GADoc doc = mStream.GetDoc();
    GAArray array;
    if (ImageHasArray(dict, "Alternates")) {
        array = dict.GetArray(GName("Alternates"));
    } else {
        // The new array is an indirect object and is entered in the dictionary before it is
        // filled; the append at the end then serves both a new and an existing array.
        array = GAArray(doc, GAObjectImp::kCreateIndirect);
        dict.Put(GName("Alternates"), array);
    }
    const GADict alternate(doc, GAObjectImp::kCreateIndirect);
    // An alternate must not have alternates of its own. This changes the dictionary of the image
    // passed in, not a copy.
    image.GetDict().Remove(GName("Alternates"));
    // No DefaultForPrinting is written, so the new alternate is left out when only the defaults
    // for printing are asked for.
    alternate.Put(GName("Image"), image);
    array.Append(alternate);
}

void GOImageResource::RemoveAlternates() {
    mStream.GetDict().Remove(GName("Alternates"));
}

std::unique_ptr<GOColorValue> GOImageResource::GetMatte() const {
    const GADict dict = mStream.GetDict();
    if (!ImageHasArray(dict, "Matte"))
        return nullptr;
    const GAArray array = dict.GetArray(GName("Matte"));
    GTable<double> components;
    for (int32_t i = 0; i < array.GetCount(); ++i) {
        const GAObject element = array.Get(i);
        if (element.GetType() != GAObjectImp::kNumber) {
            // One element that is not a number voids the whole entry: two numbers followed by a
            // name give null, not a colour of two components.
            components.RemoveAll();
            break;
        }
        components.Append(GANumber(element).GetReal());
    }
    if (components.GetCount() == 0)
        return nullptr;
    return std::make_unique<GOColorNValue>(components);
}

void GOImageResource::SetMatte(const GOColorValue& value) {
    GTable<double> components;
    value.GetComponents(components);
    // Unlike Decode, the array is made as an indirect object.
    mStream.GetDict().Put(GName("Matte"), ImageNumberArray(mStream.GetDoc(), components,
                                                           GAObjectImp::kCreateIndirect));
}

void GOImageResource::RemoveMatte() {
    mStream.GetDict().Remove(GName("Matte"));
}

// The tests on the dictionary come first, so the filter list is read only for an image that lacks
// ColorSpace and is not a mask.
bool GOImageResource::HasJPXColorSpace() const {
    return !mStream.GetDict().HasKey(GName("ColorSpace")) && !IsImageMask() &&
           GOImageResourceImageFiltersHaveJPX(mStream);
}

GInStream* GOImageResource::OpenJPXData() const {
    GTable<GAFilter> filters;
    mStream.GetFilters(filters);
    // Opened without decoding, since the loop applies the filters itself and has to stop at a
    // chosen one.
    std::unique_ptr<GInStream> chain(mStream.OpenData(false));
    for (int32_t i = 0; i < filters.GetCount() && chain; ++i) {
        if (!filters[i].IsValid())
            return nullptr;
        // Tested before the decoder is made, so the JPEG 2000 stage is not applied. With a
        // hexadecimal filter ahead of JPXDecode, the caller gets the output of the hexadecimal
        // decoder.
        if (filters[i].GetFilterType() == GAFilterImp::kJPX)
            return chain.release();
        // CreateDecoder takes over the released stream, and the chain then owns the new decoder,
        // which keeps a single owner throughout.
        chain.reset(filters[i].GetImp()->CreateDecoder(chain.release()));
    }
    return nullptr;
}

GInStream* GOImageResource::OpenJPXDecoder() {
    // The finished chain is kept as a master that is itself not handed out, so one caller's
    // reading does not move another's position. A failed attempt stores nothing and is repeated on
    // the next call.
    if (!mJPXDecoder) {
        GTable<GAFilter> filters;
        mStream.GetFilters(filters);
        std::unique_ptr<GInStream> chain(mStream.OpenData(false));
        for (int32_t i = 0; i < filters.GetCount() && chain; ++i) {
            if (!filters[i].IsValid())
                break;
            GInStream* decoded = filters[i].GetImp()->CreateDecoder(chain.release());
            chain.reset(decoded);
            // Tested after the decoder was added, so the JPEG 2000 stage is the end of the chain.
            // Filters listed after it are not applied, which leaves it outermost for ImageJPXInfo
            // to recognise.
            if (filters[i].GetFilterType() == GAFilterImp::kJPX) {
                mJPXDecoder = std::move(chain);
                break;
            }
        }
        if (!mJPXDecoder)
            return nullptr;
    }
    return mJPXDecoder->Clone();
}
