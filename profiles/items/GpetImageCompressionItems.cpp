/*
 * Implements two profile items that check which compression images carry and can recompress them:
 * one for 1-bit images, one for gray and colour images. The shared base class walks an ordered
 * list of setting keys for checks, defaults, reading and writing; the derived classes supply that
 * list, the image selection, the method texts and the recompression. Selections are written in
 * postfix order: selecting visitors come first, and the operator visitor after them combines their
 * results. The ticked kinds drive the checks and also limit which images the fix selects.
 */
#include "profiles/items/GpetImageCompressionItems.h"

#include "model/GOObjectKindSet.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/elements/GOText.h"
#include "pdf/objects/GAFilter.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetEncodingAndEmptyPageItems.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/fontsimages/GOVChangeImageCompression.h"
#include "visitors/fontsimages/GOVCheckImageFilters.h"
#include "visitors/fontsimages/GOVImageQualityLevels.h"
#include "visitors/fontsimages/GOVSelectImageByFilterType.h"
#include "visitors/fontsimages/GOVSelectImageType.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVSelectType.h"

#include <utility>
#include <vector>

namespace {

enum : int32_t {
    kGpetImageCompressionItemsTextChangeTo = 202240,
    kTextZIP = 202246,
    kTextCCITT = 202249,
    kTextLZW = 202251,
    kTextJPEG = 202271,
    kTextJPEG2000 = 202243,
};

// The quality pieces by quality setting: JPEG knows the first five, JPEG2000 all six.
constexpr int32_t kQualityTexts[] = {202272, 202273, 202274, 202275, 202276, 202286};

using BlackWhite = GpetImagesBlackWhiteCmpr;
using ColorGray = GpetImagesColorGrayCmpr;

// Filter masks: one bit per filter type; with the top bit, images whose every filter is in the
// mask; 0, images without any filter.
enum : int32_t {
    kMaskASCIIHex = 0x1,
    kMaskASCII85 = 0x2,
    kMaskCCITT = 0x4,
    kMaskDCT = 0x8,
    kMaskFlate = 0x10,
    kMaskLZW = 0x20,
    kMaskRunLength = 0x40,
    kMaskJBIG2 = 0x80,
    kMaskJPX = 0x100,
    kMaskUnknown = 0x200,
    // Adds nothing when combined with other bits, so images without filters need a selection
    // visitor of their own beside the one for the combined mask.
    kMaskNoFilter = 0,
};
// The value is 0x80000003, too large for a signed 32-bit literal, hence the unsigned arithmetic
// and the cast. An image encoded with ASCII85 alone matches; one with ASCII85 over flate does not,
// because flate is outside the mask.
constexpr int32_t kMaskOnlyASCII = int32_t(0x80000000u | kMaskASCIIHex | kMaskASCII85);

// GOVSelectImageType's codes.
enum : int32_t { kImageType1Bit = 1, kImageTypeGray = 2, kImageTypeColor = 3 };

// The filter masks of the checks a ticked kind makes: not compressed colour or gray images are
// those whose only filters are ASCII encodings, and those without any.
std::vector<int32_t> CheckMasksOf(int32_t key) {
    // The keys of both items share this switch, so their values must stay distinct or the case
    // labels no longer compile. A key that is not listed yields an empty list and therefore no
    // check.
    switch (key) {
    case BlackWhite::kJBIG2Key:
        return {kMaskJBIG2};
    case BlackWhite::kCCITTKey:
        return {kMaskCCITT};
    case BlackWhite::kZIPKey:
    case ColorGray::kZIPKey:
        return {kMaskFlate};
    case BlackWhite::kLZWKey:
    case ColorGray::kLZWKey:
        return {kMaskLZW};
    case BlackWhite::kRunLengthKey:
    case ColorGray::kRunLengthKey:
        return {kMaskRunLength};
    case ColorGray::kJPEGKey:
        return {kMaskDCT};
    case ColorGray::kJPEG2000Key:
        return {kMaskJPX};
    case ColorGray::kUncompressedKey:
        return {kMaskOnlyASCII, kMaskNoFilter};
    case BlackWhite::kUncompressedKey:
        return {kMaskNoFilter};
    default:
        return {};
    }
}

// The flate descriptor both items recompress with: every decode parameter at its default.
GAFilter PlainFlate() {
    return MakeFlateFilter(1, 1, 1, 8);
}

GAFilter PlainLZW() {
    return MakeLZWFilter(1, 1, 8, 1, 1);
}

GOObjectKindSet TextKinds() {
    return GOObjectKindSet(GOText::kKind);
}

// Paths and subpaths are separate object kinds, so line art has to name both.
GOObjectKindSet LineArtKinds() {
    return GOObjectKindSet(GOPath::kKind) | GOObjectKindSet(GOSubPath::kKind);
}

} // namespace

// The shared structure.

GpetImageCompressionItem::GpetImageCompressionItem(int32_t typeID, int32_t nameID,
                                                   const Kind (&kinds)[6], int32_t fixKey,
                                                   int32_t methodKey, int32_t firstTextID)
    : GpetProfileItem(typeID, nameID, 203620, true, true), mFixKey(fixKey), mMethodKey(methodKey),
      mFirstTextID(firstTextID) {
    // The array reference in the signature makes the compiler insist on exactly six kinds, which
    // is what this bound relies on.
    for (int32_t i = 0; i < 6; ++i)
        mKinds[i] = kinds[i];
}

// CreateFixVisitors uses this as a guard before it lets a derived class build the recompression.
bool GpetImageCompressionItem::ReportsAnyKind() const {
    for (const Kind& kind : mKinds)
        if (ReadBoolSetting(*this, kind.mKey))
            return true;
    return false;
}

// One filter check per ticked kind, in the order of the defaults, behind the selection of the
// item's images; nothing at all when no kind is ticked.
void GpetImageCompressionItem::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    const int32_t* keys = nullptr;
    int32_t count = 0;
    GetSettingOrder(keys, count);
    // Collected apart from the output, because the image selection must come before the checks but
    // may only be added once it is known that at least one check follows.
    GOVisitorList checks(true);
    for (int32_t i = 0; i < count; ++i) {
        // The order list also holds the fix, method and similar keys. They are sorted out here,
        // before a read as a boolean that would not fit the numeric ones.
        if (!IsKindKey(keys[i]) || !ReadBoolSetting(*this, keys[i]))
            continue;
        // Most kinds give one mask and so one visitor. The uncompressed kind of the gray and
        // colour item gives two, one for ASCII-only images and one for images without filters.
        for (const int32_t mask : CheckMasksOf(keys[i]))
            AddCheckVisitor(new GOVCheckImageFilters(mask, false), checks);
    }
    if (checks.GetCount() == 0)
        return;
    AppendImageTypeSelect(out);
    // The output receives copies, since the local list ends with this method.
    out.AddClones(checks);
}

// Both the fix setting and at least one ticked kind are required. The second condition matters
// because an empty mask is 0, which selects images without any filter: with nothing ticked, the
// fix would otherwise pick up images nobody chose.
void GpetImageCompressionItem::CreateFixVisitors(const GmProfile& profile, bool report,
                                                 GOVisitorList& out) const {
    // Nothing to recompress unless a kind is ticked.
    if (!ReadBoolSetting(*this, mFixKey) || !ReportsAnyKind())
        return;
    // ASCII85 on top where the profile's encoding fix makes documents ASCII.
    GAFilter ascii;
    GpetItemList encodings;
    ReadItemsOfType(encodings, GpetCompressionOptimal::kEncodingCategory,
                    GpetDocumentEncoding::kTypeID, profile);
    // Only the first encoding item of the profile counts. If there is none, its fix is off or it
    // holds another encoding value, the descriptor stays as default-constructed and no ASCII85
    // layer is asked for.
    if (!encodings.empty() && ReadBoolSetting(*encodings.front(), GpetDocumentEncoding::kFixKey) &&
        ReadLongSetting(*encodings.front(), GpetDocumentEncoding::kEncodingKey) ==
            GpetDocumentEncoding::kReportBinary)
        ascii = MakeASCII85Filter();
    AppendRecompression(ascii, report, out);
}

// Separates the six compression kinds from the other settings in the order list.
bool GpetImageCompressionItem::IsKindKey(int32_t key) const {
    for (const Kind& kind : mKinds)
        if (kind.mKey == key)
            return true;
    return false;
}

// Two keys hold numbers: the method key, which starts at 1, and the key directly above it, which
// starts at 0. All other settings are booleans and start off, so a fresh item adds neither checks
// nor fixes. WriteSettings and ReadSettings tell the types apart by the same rule, so a further
// numeric setting needs a branch in all three.
void GpetImageCompressionItem::SetDefaults() {
    const int32_t* keys = nullptr;
    int32_t count = 0;
    GetSettingOrder(keys, count);
    for (int32_t i = 0; i < count; ++i) {
        if (keys[i] == mMethodKey)
            SetSetting(keys[i], MakeSettingValue<int32_t>(1));
        else if (keys[i] == mMethodKey + 1)
            SetSetting(keys[i], MakeSettingValue<int32_t>(0));
        else
            SetSetting(keys[i], MakeSettingValue<bool>(false));
    }
}

// Compares in one direction only: every kind ticked in the other item must be ticked here. An item
// with LZW and ZIP covers one with ZIP alone, but not the reverse. The fix, method and quality are
// not compared. The keys are this item's own, so the other item should be of the same type.
bool GpetImageCompressionItem::Covers(const GpetProfileItem& other, const GmProfile&,
                                      const GmProfile&) const {
    for (const Kind& kind : mKinds)
        if (ReadBoolSetting(other, kind.mKey) && !ReadBoolSetting(*this, kind.mKey))
            return false;
    return true;
}

// Requires the same ticks in both directions. Two items that differ only in their fix, method or
// quality count as equivalent.
bool GpetImageCompressionItem::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                              const GmProfile&) const {
    for (const Kind& kind : mKinds)
        if (ReadBoolSetting(other, kind.mKey) != ReadBoolSetting(*this, kind.mKey))
            return false;
    return true;
}

// Writes the settings in the derived class's order, each with the type that ReadSettings expects
// for its key.
void GpetImageCompressionItem::WriteSettings(const GOTaggedRecord& record) const {
    const int32_t* keys = nullptr;
    int32_t count = 0;
    GetSettingOrder(keys, count);
    for (int32_t i = 0; i < count; ++i) {
        if (keys[i] == mMethodKey || keys[i] == mMethodKey + 1)
            record.WriteLong(keys[i], ReadLongSetting(*this, keys[i]));
        else
            record.WriteBool(keys[i], ReadBoolSetting(*this, keys[i]));
    }
    // The version follows from the method alone; ticked kinds and the fix setting do not influence
    // it, even when the fix is off.
    record.WriteLong(GOTaggedRecord::kTagVersions,
                     GetVersionForMethod(ReadLongSetting(*this, mMethodKey)));
}

void GpetImageCompressionItem::ReadSettings(const GOTaggedRecord& record) {
    const int32_t* keys = nullptr;
    int32_t count = 0;
    GetSettingOrder(keys, count);
    for (int32_t i = 0; i < count; ++i) {
        if (keys[i] == mMethodKey || keys[i] == mMethodKey + 1) {
            // Starts at 0, so that is what the setting receives if the read leaves the variable
            // untouched. The boolean branch does the same with false.
            int32_t value = 0;
            record.ReadLong(keys[i], value);
            SetSetting(keys[i], MakeSettingValue<int32_t>(value));
        } else {
            bool value = false;
            record.ReadBool(keys[i], value);
            SetSetting(keys[i], MakeSettingValue<bool>(value));
        }
    }
}

// The check part begins with the item's lead text even when no kind is ticked, followed by the
// ticked kinds in table order. The fix part appears only while the fix is on.
void GpetImageCompressionItem::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(mFirstTextID));
    for (const Kind& kind : mKinds)
        if (ReadBoolSetting(*this, kind.mKey))
            summary.mCheckPieces.Add(GLocalizedMessage(kind.mTextID));
    if (!ReadBoolSetting(*this, mFixKey))
        return;
    summary.mFixPieces.Add(GLocalizedMessage(kGpetImageCompressionItemsTextChangeTo));
    AppendMethodPieces(summary);
}

// 1-bit images.

namespace {

// In the order of the comparison and of the summary.
const GpetImageCompressionItem::Kind kBlackWhiteKinds[6] = {
    {BlackWhite::kJBIG2Key, 202216},     {BlackWhite::kCCITTKey, 202217},
    {BlackWhite::kZIPKey, 202260},       {BlackWhite::kLZWKey, 202212},
    {BlackWhite::kRunLengthKey, 202219}, {BlackWhite::kUncompressedKey, 202213},
};

// This order decides the sequence of checks, defaults, reading and writing. It differs on
// purpose-relevant positions from the table above, which serves comparison and summary: LZW is
// second here but fourth there. A new setting must be listed here or it is neither stored nor
// given a default.
const int32_t kBlackWhiteOrder[] = {BlackWhite::kJBIG2Key,     BlackWhite::kLZWKey,
                                    BlackWhite::kCCITTKey,     BlackWhite::kZIPKey,
                                    BlackWhite::kRunLengthKey, BlackWhite::kUncompressedKey,
                                    BlackWhite::kFixKey,       BlackWhite::kMethodKey};

} // namespace

GpetImagesBlackWhiteCmpr::GpetImagesBlackWhiteCmpr()
    : GpetImageCompressionItem(kTypeID, 204721, kBlackWhiteKinds, kFixKey, kMethodKey, 202215) {}

void GpetImagesBlackWhiteCmpr::GetSettingOrder(const int32_t*& keys, int32_t& count) const {
    keys = kBlackWhiteOrder;
    count = int32_t(sizeof kBlackWhiteOrder / sizeof kBlackWhiteOrder[0]);
}

int32_t GpetImagesBlackWhiteCmpr::GetVersionForMethod(int32_t method) const {
    return method == kMethodLZW ? 2 : 1;
}

// A method value outside the three cases adds no text.
void GpetImagesBlackWhiteCmpr::AppendMethodPieces(GpetItemSummary& summary) const {
    switch (ReadLongSetting(*this, kMethodKey)) {
    case kMethodZIP:
        summary.mFixPieces.Add(GLocalizedMessage(kTextZIP));
        break;
    case kMethodCCITT:
        summary.mFixPieces.Add(GLocalizedMessage(kTextCCITT));
        break;
    case kMethodLZW:
        summary.mFixPieces.Add(GLocalizedMessage(kTextLZW));
        break;
    default:
        break;
    }
}

void GpetImagesBlackWhiteCmpr::AppendImageTypeSelect(GOVisitorList& out) const {
    out.Add(new GOVSelectImageType(kImageType1Bit));
}

// The 1-bit images carrying a ticked compression (not compressed: an ASCII or unknown filter, or
// none), with all text and line art, which may carry 1-bit images of their own.
void GpetImagesBlackWhiteCmpr::AppendRecompression(const GAFilter& ascii, bool report,
                                                   GOVisitorList& out) const {
    static const std::pair<int32_t, int32_t> kMasks[] = {
        {kJBIG2Key, kMaskJBIG2},
        {kZIPKey, kMaskFlate},
        {kLZWKey, kMaskLZW},
        {kCCITTKey, kMaskCCITT},
        {kRunLengthKey, kMaskRunLength},
        {kUncompressedKey, kMaskASCIIHex | kMaskASCII85 | kMaskUnknown},
    };
    int32_t mask = 0;
    // Ticking JBIG2 and LZW, for example, gives 0x80 | 0x20 = 0xa0, so one selection visitor
    // handles all ticked filters together.
    for (const auto& [key, bits] : kMasks)
        if (ReadBoolSetting(*this, key))
            mask |= bits;
    out.Add(new GOVSelectImageType(kImageType1Bit));
    out.Add(new GOVSelectImageByFilterType(mask, false));
    if (ReadBoolSetting(*this, kUncompressedKey)) {
        // Images without filters cannot be expressed as a bit in the mask, so they are selected
        // separately and joined to the mask's result at once. That leaves a single filter result
        // for the operator below.
        out.Add(new GOVSelectImageByFilterType(kMaskNoFilter, false));
        out.Add(new GOVSelectOperator(GOVSelectOperator::kOr));
    }
    // Narrows the filter result to 1-bit images. Text and line art must come after this step, or
    // the operator would combine them with the image filter instead.
    out.Add(new GOVSelectOperator(GOVSelectOperator::kAnd));
    out.Add(new GOVSelectType(TextKinds()));
    out.Add(new GOVSelectType(LineArtKinds()));
    // The first of these two operators joins text with line art, the second joins that pair with
    // the images. The whole reads: (1-bit and filter) or (text or line art).
    out.Add(new GOVSelectOperator(GOVSelectOperator::kOr));
    out.Add(new GOVSelectOperator(GOVSelectOperator::kOr));
    GAFilter filter;
    switch (ReadLongSetting(*this, kMethodKey)) {
    case kMethodZIP:
        filter = PlainFlate();
        break;
    case kMethodCCITT:
        filter = MakeCCITTFilter(0, false, false, 1728, 0, true, false, 0);
        break;
    // LZW has no case of its own; it and any unlisted method value end here.
    default:
        filter = PlainLZW();
        break;
    }
    // The descriptor goes into the third slot and only the third flag is set. The gray and colour
    // fix uses the first two slots and flags instead, so the slot has to match the kind of image
    // selected above.
    AddFixVisitor(new GOVChangeImageCompression(GAFilter(), GAFilter(), filter, GAFilter(), ascii,
                                                false, false, true, false),
                  report, out);
}

// Colour and grayscale images.

namespace {

const GpetImageCompressionItem::Kind kColorGrayKinds[6] = {
    {ColorGray::kJPEGKey, 202211},     {ColorGray::kZIPKey, 202260},
    {ColorGray::kLZWKey, 202212},      {ColorGray::kRunLengthKey, 202219},
    {ColorGray::kJPEG2000Key, 202261}, {ColorGray::kUncompressedKey, 202213},
};

const int32_t kColorGrayOrder[] = {
    ColorGray::kJPEGKey,      ColorGray::kLZWKey,      ColorGray::kZIPKey,
    ColorGray::kRunLengthKey, ColorGray::kJPEG2000Key, ColorGray::kUncompressedKey,
    ColorGray::kFixKey,       ColorGray::kMethodKey,   ColorGray::kQualityKey};

// The quality piece, or the empty message for a quality the method does not know.
GLocalizedMessage QualityMessage(int32_t quality, int32_t known) {
    // The caller passes how many steps its method knows, at most the six the table holds. Quality
    // 5 gives text 202286 for JPEG2000, where six are known, and an empty message for JPEG, where
    // only five are.
    if (quality < 0 || quality >= known)
        return GLocalizedMessage();
    return GLocalizedMessage(kQualityTexts[quality]);
}

} // namespace

GpetImagesColorGrayCmpr::GpetImagesColorGrayCmpr()
    : GpetImageCompressionItem(kTypeID, 204720, kColorGrayKinds, kFixKey, kMethodKey, 202210) {}

void GpetImagesColorGrayCmpr::GetSettingOrder(const int32_t*& keys, int32_t& count) const {
    keys = kColorGrayOrder;
    count = int32_t(sizeof kColorGrayOrder / sizeof kColorGrayOrder[0]);
}

// LZW gives 3, JPEG2000 gives 2 and any other method 1, so a record is marked with a higher
// version only when its method calls for it.
int32_t GpetImagesColorGrayCmpr::GetVersionForMethod(int32_t method) const {
    if (method == kMethodLZW)
        return 3;
    return method == kMethodJPEG2000 ? 2 : 1;
}

// Only JPEG and JPEG2000 are followed by a quality text; the stored quality has no effect on the
// text for ZIP and LZW.
void GpetImagesColorGrayCmpr::AppendMethodPieces(GpetItemSummary& summary) const {
    const int32_t quality = ReadLongSetting(*this, kQualityKey);
    switch (ReadLongSetting(*this, kMethodKey)) {
    case kMethodJPEG:
        summary.mFixPieces.Add(GLocalizedMessage(kTextJPEG));
        summary.mFixPieces.Add(QualityMessage(quality, 5));
        break;
    case kMethodZIP:
        summary.mFixPieces.Add(GLocalizedMessage(kTextZIP));
        break;
    case kMethodJPEG2000:
        summary.mFixPieces.Add(GLocalizedMessage(kTextJPEG2000));
        summary.mFixPieces.Add(QualityMessage(quality, 6));
        break;
    case kMethodLZW:
        summary.mFixPieces.Add(GLocalizedMessage(kTextLZW));
        break;
    default:
        break;
    }
}

// Two selections and one operator leave a single result, which the checks added afterwards build
// on.
void GpetImagesColorGrayCmpr::AppendImageTypeSelect(GOVisitorList& out) const {
    out.Add(new GOVSelectImageType(kImageTypeGray));
    out.Add(new GOVSelectImageType(kImageTypeColor));
    out.Add(new GOVSelectOperator(GOVSelectOperator::kOr));
}

// The gray and colour images carrying a ticked compression (not compressed: no filter, or only
// ASCII encodings), recompressed with one descriptor for both kinds.
void GpetImagesColorGrayCmpr::AppendRecompression(const GAFilter& ascii, bool report,
                                                  GOVisitorList& out) const {
    static const std::pair<int32_t, int32_t> kMasks[] = {
        {kJPEGKey, kMaskDCT},     {kZIPKey, kMaskFlate},
        {kLZWKey, kMaskLZW},      {kRunLengthKey, kMaskRunLength},
        {kJPEG2000Key, kMaskJPX},
    };
    int32_t mask = 0;
    // JPEG and ZIP ticked give 0x8 | 0x10 = 0x18. With only the uncompressed kind ticked the mask
    // stays 0, which already means images without filters.
    for (const auto& [key, bits] : kMasks)
        if (ReadBoolSetting(*this, key))
            mask |= bits;
    out.Add(new GOVSelectImageType(kImageTypeGray));
    out.Add(new GOVSelectImageType(kImageTypeColor));
    out.Add(new GOVSelectOperator(GOVSelectOperator::kOr));
    out.Add(new GOVSelectImageByFilterType(mask, false));
    if (ReadBoolSetting(*this, kUncompressedKey)) {
        out.Add(new GOVSelectImageByFilterType(kMaskNoFilter, false));
        out.Add(new GOVSelectOperator(GOVSelectOperator::kOr));
        // Kept out of the combined mask because its top bit would change the meaning of every
        // other bit, from images that carry a ticked filter to images that carry nothing else.
        // Each added selection is followed by its own operator, so one filter result remains.
        out.Add(new GOVSelectImageByFilterType(kMaskOnlyASCII, false));
        out.Add(new GOVSelectOperator(GOVSelectOperator::kOr));
    }
    out.Add(new GOVSelectOperator(GOVSelectOperator::kAnd));
    // JPEG knows five quality steps, JPEG 2000 a lossless one besides; any other step is the
    // best quality of each.
    static const int32_t kJPEGQualities[] = {100, 75, 50, 25, 5};
    static const int32_t kJPXQualities[] = {100, 75, 50, 25, 0, -1};
    const int32_t step = ReadLongSetting(*this, kQualityKey);
    GAFilter filter;
    switch (ReadLongSetting(*this, kMethodKey)) {
    case kMethodJPEG:
        // Step 2 gives quality 50. Step 5 exists only for JPEG 2000, so here it lies outside the
        // table and becomes 100.
        filter = MakeDCTFilter(-1, 0, 0, 1, step >= 0 && step < 5 ? kJPEGQualities[step] : 100);
        break;
    case kMethodZIP:
        filter = PlainFlate();
        break;
    case kMethodJPEG2000:
        // Step 3 gives 25 and step 5 gives -1, the lossless entry; a step outside 0 to 5 becomes
        // -1 as well.
        filter = MakeJPXFilter(step >= 0 && step < 6 ? kJPXQualities[step] : -1);
        break;
    case kMethodLZW:
        filter = PlainLZW();
        break;
    default:
        break;
    }
    // The same descriptor fills the first two slots, for gray and colour images alike, with the
    // matching two flags set.
    AddFixVisitor(new GOVChangeImageCompression(filter, filter, GAFilter(), GAFilter(), ascii, true,
                                                true, false, false),
                  report, out);
}

// Each row ties a setting and its type to the legacy key it comes from. The type must agree with
// how the other methods read the setting: the method as a number, the rest as booleans.
int32_t GpetImagesBlackWhiteCmpr::ImportLegacy(GmProfile& legacy) {
    // In the order of the legacy keys' removal list.
    static const GpetLegacySetting settings[] = {
        {kJBIG2Key, GpetSettingSpec::kBool, 26007},
        {kLZWKey, GpetSettingSpec::kBool, 26010},
        {kCCITTKey, GpetSettingSpec::kBool, 26008},
        {kZIPKey, GpetSettingSpec::kBool, 26009},
        {kRunLengthKey, GpetSettingSpec::kBool, 26011},
        {kUncompressedKey, GpetSettingSpec::kBool, 26012},
        {kFixKey, GpetSettingSpec::kBool, 26203},
        {kMethodKey, GpetSettingSpec::kLong, 26204},
    };
    // Holds every legacy key of the table above and also 26006, which has no setting of its own
    // but is passed separately to the import. A row added to the table needs its key here too.
    static const int32_t removed[] = {26006, 26007, 26010, 26008, 26009,
                                      26011, 26012, 26203, 26204};
    return ImportTableLegacy(*this, legacy, 1023, 26006, settings, removed);
}

int32_t GpetImagesColorGrayCmpr::ImportLegacy(GmProfile& legacy) {
    // In the order of the legacy keys' removal list; legacy 33001 is JPEG2000, legacy 26005 no
    // compression.
    static const GpetLegacySetting settings[] = {
        {kJPEGKey, GpetSettingSpec::kBool, 26001},
        {kLZWKey, GpetSettingSpec::kBool, 26002},
        {kZIPKey, GpetSettingSpec::kBool, 26003},
        {kRunLengthKey, GpetSettingSpec::kBool, 26004},
        {kJPEG2000Key, GpetSettingSpec::kBool, 33001},
        {kUncompressedKey, GpetSettingSpec::kBool, 26005},
        {kFixKey, GpetSettingSpec::kBool, 26200},
        {kMethodKey, GpetSettingSpec::kLong, 26201},
        {kQualityKey, GpetSettingSpec::kLong, 26202},
    };
    // As for the 1-bit item, this is the table's keys plus one without a setting, here 26000.
    // 33001 stands outside the number run but keeps its place from the table, before 26005.
    static const int32_t removed[] = {26000, 26001, 26002, 26003, 26004,
                                      33001, 26005, 26200, 26201, 26202};
    return ImportTableLegacy(*this, legacy, 1023, 26000, settings, removed);
}
