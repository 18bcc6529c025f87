/*
 * Decodes an embedded JBIG2 stream into one page bitmap and hands its bytes out inverted. The
 * constructor decodes the shared globals once; Reset then decodes the main data, and ReadBytes
 * copies from the finished page. Both decoding passes run ReadSegments, which reads a header,
 * collects the segment's data in mData and sends it to the reader for its type. Dictionaries, code
 * tables and intermediate regions go into a segment list where later segments find them by number,
 * while immediate regions are drawn on the page. An Abort costs one segment, whereas a
 * GSimpleException leaves ReadSegments and ends the decode.
 */
#include "pdf/filters/JBIG2Stream.h"

#include "core/streams/GException.h"
#include "pdf/filters/GFilterStream.h"
#include "pdf/filters/JBIG2CodeTable.h"
#include "pdf/filters/JBIG2PatternDict.h"
#include "pdf/filters/JBIG2StreamInput.h"
#include "pdf/filters/JBIG2SymbolDict.h"

#include <algorithm>
#include <limits>

namespace {

using Abort = JBIG2RegionDecoder::Abort;

// Values of the low six bits of a segment header's flags byte. The region types come in groups
// whose low two bits tell intermediate from immediate, which IsImmediate relies on.
enum SegmentType {
    kSymbolDictionary = 0,
    kIntermediateText = 4,
    kImmediateText = 6,
    kImmediateLosslessText = 7,
    kPatternDictionary = 16,
    kIntermediateHalftone = 20,
    kImmediateHalftone = 22,
    kImmediateLosslessHalftone = 23,
    kIntermediateGeneric = 36,
    kImmediateGeneric = 38,
    kImmediateLosslessGeneric = 39,
    kIntermediateRefinement = 40,
    kImmediateRefinement = 42,
    kImmediateLosslessRefinement = 43,
    kPageInformation = 48,
    kTables = 53,
};

// Data length of a segment whose size was not known when its header was written. ReadData then has
// to find the end by itself.
constexpr uint32_t kUnknownLength = 0xFFFFFFFF;
// The identification string that opens a JBIG2 file (not the embedded form a PDF stream holds).
constexpr uint8_t kFileHeaderId[8] = {0x97, 0x4A, 0x42, 0x32, 0x0D, 0x0A, 0x1A, 0x0A};
// More symbols than this in one dictionary or region are not plausible; the symbol-ID context
// table alone would take 2^25 bytes.
constexpr uint64_t kMaxSymbols = uint64_t(1) << 24;
// Work allowed per decode, in pixels made or decoded: a budget for what comes before the page
// (dictionaries), at most kWorkPerBitmapByte per byte of the largest bitmap allowed, and
// kWorkPerPagePixel more per pixel of the page. Real streams need a few times the page area
// (a region is made, decoded, refined); hostile ones could otherwise decode or keep huge
// regions over and over from a few bytes each.
constexpr int64_t kBaseWork = int64_t(1) << 26;
constexpr int64_t kWorkPerBitmapByte = 8;
constexpr int64_t kWorkPerPagePixel = 8;
// No page or region is larger, whatever the decoded-size limit says: 2^32 pixels hold an A0
// page at 1200 dpi, and a bitmap that size already takes tens of seconds to decode.
constexpr int64_t kMaxBitmapBytes = int64_t(1) << 29;

// The limit is in bytes, not pixels. A decoded-size limit of 2^20 is used as it is, while one of
// 2^31 is cut to 2^29.
int64_t BitmapLimit() {
    return std::min(GFilterStream::GetMaxDecodedSize(), kMaxBitmapBytes);
}

// Meant for region types: 4, 20, 36 and 40 have both low bits clear and are intermediate, while 6
// and 7, 22 and 23, 38 and 39, 42 and 43 are immediate.
bool IsImmediate(int type) {
    return (type & 3) != 0;
}

// The smallest n with 2^n >= count (0 for one symbol or none).
int CodeLength(uint64_t count) {
    int n = 0;
    // For a count of 5 the loop stops at n = 3, as 4 < 5 <= 8. The shift is done in 64 bits so
    // that counts near 2^32 still work.
    while ((uint64_t(1) << n) < count)
        ++n;
    return n;
}

// Segments cannot be copied by constructor, so the pixels are replaced into a new bitmap of equal
// size. The copy does not take over the segment number.
std::unique_ptr<JBIG2Bitmap> Copy(JBIG2RegionDecoder& decoder, const JBIG2Bitmap& bitmap) {
    std::unique_ptr<JBIG2Bitmap> copy = decoder.NewBitmap(bitmap.GetWidth(), bitmap.GetHeight());
    copy->Combine(bitmap, 0, 0, JBIG2Bitmap::kReplace);
    return copy;
}

} // namespace

// Takes ownership of both inputs. Global segments are decoded here and stay in mGlobalSegments
// across calls to Reset, so the globals are not read again for a second pass over the page.
JBIG2Stream::JBIG2Stream(std::unique_ptr<JBIG2StreamInput> main,
                         std::unique_ptr<JBIG2StreamInput> globals)
    : mMain(std::move(main)), mGlobals(std::move(globals)) {
    if (mGlobals) {
        mGlobals->Restart();
        mInput = mGlobals.get();
        ReadSegments(mGlobalSegments);
        // The input, the give-back buffer and a page that the globals may have set up belong to
        // this pass alone. Left in place, they would leak into the decoding of the main data.
        mInput = nullptr;
        mPushback.clear();
        mPushbackPosition = 0;
        mPage.reset();
    }
}

JBIG2Stream::~JBIG2Stream() = default;

// Decodes the whole page before returning; ReadBytes does no decoding. The page segments are
// cleared, the global ones kept. mOutputEnd is zero until decoding has finished, so after an
// exception there is nothing to read.
void JBIG2Stream::Reset() {
    mPage.reset();
    mPageSegments.clear();
    mPageWidth = 0;
    mPageHeight = 0;
    mCurrentPageHeight = 0;
    mDefaultPixel = 0;
    mDefaultOperator = 0;
    mOutputPosition = 0;
    mOutputEnd = 0;
    mPushback.clear();
    mPushbackPosition = 0;
    if (mMain) {
        mMain->Restart();
        mInput = mMain.get();
        // Has to come before ReadSegments, while the input stands at its first byte and the
        // give-back buffer is empty.
        RefuseFileHeader();
        ReadSegments(mPageSegments);
        mInput = nullptr;
    }
    // The last segment's data is of no use once the page exists, so its memory is given back and
    // not just marked empty.
    mData.clear();
    mData.shrink_to_fit();
    // Without a page information segment there is no page, and the output is empty.
    mOutputEnd = mPage ? mPage->GetByteSize() : 0;
}

void JBIG2Stream::RefuseFileHeader() {
    // Read as segments, a file header would be a header of garbage that ends the data with no
    // page at all, which would pass for an empty image.
    for (uint8_t expected : kFileHeaderId) {
        // Reads past NextByte straight from the input and stores what it read in mPushback. At the
        // first mismatch, or at the end of the input, the bytes taken so far, the mismatching one
        // included, are there for ReadHeader to read again.
        const int b = mInput->NextByte();
        if (b >= 0)
            mPushback.push_back(static_cast<uint8_t>(b));
        if (b != expected)
            return;
    }
    mInput = nullptr;
    mPushback.clear();
    throw GSimpleException(GFilterStream::kInvalidDataToDecode);
}

// Returns the number of bytes copied, which is less than n at the end of the page and 0 from then
// on. A null mPage is not touched, because mOutputEnd is 0 in that case.
int32_t JBIG2Stream::ReadBytes(uint8_t* out, int32_t n) {
    const int64_t count = std::min<int64_t>(n, mOutputEnd - mOutputPosition);
    if (count <= 0)
        return 0;
    const uint8_t* from = mPage->GetData() + mOutputPosition;
    // JBIG2 stores black as 1, whereas a PDF image sample of 0 is black by default, so each byte
    // is inverted on its way out. The page itself keeps the JBIG2 sense.
    for (int64_t i = 0; i < count; ++i)
        out[i] = static_cast<uint8_t>(from[i] ^ 0xFF);
    mOutputPosition += count;
    return static_cast<int32_t>(count);
}

// Bytes given back by RefuseFileHeader or ReadUnknownLengthData come first, then the input goes
// on. A negative result means the end of the data.
int JBIG2Stream::NextByte() {
    if (mPushbackPosition < mPushback.size())
        return mPushback[mPushbackPosition++];
    return mInput->NextByte();
}

// Big-endian, from the input and not from mData. On false, value holds just the bytes that were
// there.
bool JBIG2Stream::ReadU32(uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
        const int b = NextByte();
        if (b < 0)
            return false;
        value = (value << 8) | uint32_t(b);
    }
    return true;
}

// Returns false when the data ends inside the header, which is how ReadSegments learns that there
// are no more segments. The header's fields are then partly filled and not to be used.
bool JBIG2Stream::ReadHeader(Header& header) {
    if (!ReadU32(header.number))
        return false;
    const int flags = NextByte();
    if (flags < 0)
        return false;
    header.type = flags & 0x3F;
    const int countByte = NextByte();
    if (countByte < 0)
        return false;
    // The top three bits hold the count of referred segments in the short form, and the five bits
    // below them are retention flags, which are not used here. 0x40 means two referred segments.
    uint32_t count = uint32_t(countByte) >> 5;
    // A count of 7 marks the long form: this byte and the next three make a 32-bit number whose
    // low 29 bits are the real count. The retention bits follow in whole bytes, so 8 referred
    // segments need 9 bits and two bytes are skipped.
    if (count == 7) {
        uint32_t rest = uint32_t(countByte);
        for (int i = 0; i < 3; ++i) {
            const int b = NextByte();
            if (b < 0)
                return false;
            rest = (rest << 8) | uint32_t(b);
        }
        count = rest & 0x1FFFFFFF;
        // One retention bit for this segment and one per referred segment.
        for (uint64_t i = 0; i < (uint64_t(count) + 8) / 8; ++i)
            if (NextByte() < 0)
                return false;
    }
    // The width of the referred numbers depends on this segment's own number, since it refers to
    // earlier ones. Segment 256 uses one byte for each, segment 257 two.
    const int width = header.number <= 256 ? 1 : header.number <= 65536 ? 2 : 4;
    header.referred.clear();
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t number = 0;
        for (int j = 0; j < width; ++j) {
            const int b = NextByte();
            if (b < 0)
                return false;
            number = (number << 8) | uint32_t(b);
        }
        header.referred.push_back(number);
    }
    // The page number is skipped, as an embedded stream describes a single page. Bit 6 of the
    // flags says whether it takes four bytes or one, and a wrong width would shift the data length
    // that follows.
    const int pageBytes = (flags & 0x40) ? 4 : 1;
    for (int i = 0; i < pageBytes; ++i)
        if (NextByte() < 0)
            return false;
    return ReadU32(header.dataLength);
}

// Fills mData with the segment's data. Data cut short is kept and still decoded, so a region at
// the end of a damaged stream can show the part that is there.
bool JBIG2Stream::ReadData(const Header& header) {
    mData.clear();
    // Minus one means that no row count was found. It is set anew for each segment so that the
    // count of one region does not shorten the next.
    mUnknownLengthRows = -1;
    if (header.dataLength == kUnknownLength) {
        if (header.type == kImmediateGeneric || header.type == kImmediateLosslessGeneric)
            return ReadUnknownLengthData();
        // Other types have no end marker to look for, so the segment takes everything that is left
        // and the next ReadHeader finds the end of the data.
        for (int b = NextByte(); b >= 0; b = NextByte())
            mData.push_back(static_cast<uint8_t>(b));
        return true;
    }
    // The declared length is not trusted with memory: at most 1 MiB is reserved ahead, and beyond
    // that the buffer grows with the bytes that really arrive.
    mData.reserve(std::min<uint32_t>(header.dataLength, 1u << 20));
    for (uint32_t i = 0; i < header.dataLength; ++i) {
        const int b = NextByte();
        if (b < 0)
            break;
        mData.push_back(static_cast<uint8_t>(b));
    }
    return true;
}

// Takes in all remaining input, searches it for the end marker of a generic region, and puts what
// lies behind the marker back for the next ReadHeader.
bool JBIG2Stream::ReadUnknownLengthData() {
    std::vector<uint8_t> rest;
    for (int b = NextByte(); b >= 0; b = NextByte())
        rest.push_back(static_cast<uint8_t>(b));
    // The region information takes 17 bytes and the flags one more. With fewer there are no flags
    // to look at, so the bytes are kept as they are and ReadGenericRegion aborts on them.
    if (rest.size() < 18) {
        mData.swap(rest);
        return true;
    }
    const bool mmr = (rest[17] & 1) != 0;
    // The search starts behind the adaptive pixel offsets, whose bytes could look like a marker.
    // Template 0 has four x/y pairs, so its coded data starts at 26; templates 1 to 3 have one
    // pair and start at 20; MMR data has none and starts at 18.
    const size_t start = mmr ? 18 : 18 + (((rest[17] >> 1) & 3) == 0 ? 8 : 2);
    // MMR data ends with 00 00, arithmetic data with FF AC. In both cases a four-byte row count
    // follows.
    const uint8_t first = mmr ? 0x00 : 0xFF;
    const uint8_t second = mmr ? 0x00 : 0xAC;
    size_t end = rest.size();
    // The bound leaves room for the two marker bytes and the four count bytes. If no marker turns
    // up, end stays at the size of the buffer, so the region gets all the data and nothing is
    // given back.
    for (size_t i = start; i + 6 <= rest.size(); ++i) {
        if (rest[i] == first && rest[i + 1] == second) {
            end = i + 6;
            mUnknownLengthRows = (int64_t(rest[i + 2]) << 24) | (int64_t(rest[i + 3]) << 16) |
                                 (int64_t(rest[i + 4]) << 8) | int64_t(rest[i + 5]);
            break;
        }
    }
    // What follows the region goes back to the input. Anything still unread of an earlier
    // give-back is part of rest, so the old buffer can go.
    mPushback.assign(rest.begin() + static_cast<std::ptrdiff_t>(end), rest.end());
    mPushbackPosition = 0;
    rest.resize(end);
    mData.swap(rest);
    return true;
}

// Decodes segments from mInput until no complete header is left. The caller sets mInput first and
// chooses the list that receives the results; FindSegment searches both lists, whichever is being
// filled.
void JBIG2Stream::ReadSegments(std::vector<std::unique_ptr<JBIG2Segment>>& list) {
    const int64_t limit = BitmapLimit();
    mDecoder.SetBitmapLimit(limit);
    // With a limit of 2^20 bytes the budget is 2^23. From 2^23 bytes up, the product reaches
    // kBaseWork and that value applies.
    mDecoder.SetWorkLimit(std::min(limit * kWorkPerBitmapByte, kBaseWork));
    Header header;
    while (ReadHeader(header)) {
        ReadData(header);
        // Set again for each segment, because ReadData may have moved the buffer. It has to come
        // before DecodeSegment, whose readers set positions relative to the start of this data.
        mDecoder.SetData(mData.data(), mData.size());
        // By now the whole of the segment's data has been taken from the input, so giving up
        // halfway through decoding does not disturb where the next header starts.
        try {
            DecodeSegment(header, list);
        } catch (const Abort&) {
            // The segment is abandoned; the next one starts after its declared data.
        }
    }
}

void JBIG2Stream::DecodeSegment(const Header& header,
                                std::vector<std::unique_ptr<JBIG2Segment>>& list) {
    switch (header.type) {
    case kSymbolDictionary:
        ReadSymbolDict(header, list);
        break;
    case kIntermediateText:
    case kImmediateText:
    case kImmediateLosslessText:
        ReadTextRegion(header, list);
        break;
    case kPatternDictionary:
        ReadPatternDict(header, list);
        break;
    case kIntermediateHalftone:
    case kImmediateHalftone:
    case kImmediateLosslessHalftone:
        ReadHalftoneRegion(header, list);
        break;
    case kIntermediateGeneric:
    case kImmediateGeneric:
    case kImmediateLosslessGeneric:
        ReadGenericRegion(header, list);
        break;
    case kIntermediateRefinement:
    case kImmediateRefinement:
    case kImmediateLosslessRefinement:
        ReadRefinementRegion(header, list);
        break;
    case kPageInformation:
        ReadPageInfo();
        break;
    case kTables:
        ReadCodeTable(header, list);
        break;
    default:
        // End of stripe, profiles, extensions, end of page or file, reserved: their data has
        // been read past already.
        break;
    }
}

// Reads from the current segment's data. Running past its end throws Abort, so the readers of the
// segments can fetch their fixed fields without checking lengths.
uint32_t JBIG2Stream::U8(size_t at) const {
    if (at >= mData.size())
        throw Abort();
    return mData[at];
}

// U16 and U32 are big-endian and built on U8, so they share its check of the end.
uint32_t JBIG2Stream::U16(size_t at) const {
    return (U8(at) << 8) | U8(at + 1);
}

uint32_t JBIG2Stream::U32(size_t at) const {
    return (U16(at) << 16) | U16(at + 2);
}

// Reads the 17 bytes that open the data of all region segments; the region's own flags follow at
// offset 17. Sizes beyond the int32_t range are refused, as bitmaps use signed sizes.
JBIG2Stream::RegionInfo JBIG2Stream::ReadRegionInfo() const {
    RegionInfo info;
    const uint32_t width = U32(0);
    const uint32_t height = U32(4);
    if (width > uint32_t(std::numeric_limits<int32_t>::max()) ||
        height > uint32_t(std::numeric_limits<int32_t>::max()))
        throw Abort();
    info.width = static_cast<int32_t>(width);
    info.height = static_cast<int32_t>(height);
    // Positions are taken as signed, so 0xFFFFFFFF is -1 and puts the region one pixel to the left
    // of the page edge.
    info.x = static_cast<int32_t>(U32(8));
    info.y = static_cast<int32_t>(U32(12));
    info.op = static_cast<int>(U8(16) & 7);
    return info;
}

// Global segments are searched first, so they win over a page segment with the same number, and
// within a list the earliest wins. The list keeps ownership, and the result is null for an unknown
// number.
JBIG2Segment* JBIG2Stream::FindSegment(uint32_t number) const {
    for (const auto& segment : mGlobalSegments)
        if (segment->GetSegmentNumber() == number)
            return segment.get();
    for (const auto& segment : mPageSegments)
        if (segment->GetSegmentNumber() == number)
            return segment.get();
    return nullptr;
}

// Sets up the page that later immediate regions are drawn on. A second page information segment
// replaces the page and what was drawn on it.
void JBIG2Stream::ReadPageInfo() {
    const uint32_t width = U32(0);
    const uint32_t height = U32(4);
    const uint32_t flags = U8(16);
    const uint32_t striping = U16(17);
    // A height of 0xFFFFFFFF means unknown. The page then starts with the maximum stripe height,
    // the low 15 bits of the striping field, and GrowStripedPage adds rows as regions arrive.
    const int64_t rows = height == 0xFFFFFFFF ? int64_t(striping & 0x7FFF) : int64_t(height);
    const int64_t size = JBIG2Bitmap::ByteSize(width, rows);
    // Too large a page ends the whole decode and not just this segment, for without a page no
    // region could be shown.
    if (size < 0 || size > BitmapLimit())
        throw GSimpleException(GFilterStream::kInvalidDataToDecode);
    mPageWidth = width;
    mPageHeight = height;
    mCurrentPageHeight = static_cast<int32_t>(rows);
    mDefaultPixel = (flags >> 2) & 1;
    mDefaultOperator = static_cast<int>((flags >> 3) & 3);
    // The earlier page is freed before the new one is allocated, so that two full pages are not
    // held at once.
    mPage.reset();
    mPage =
        std::make_unique<JBIG2Bitmap>(0, static_cast<int32_t>(width), static_cast<int32_t>(rows));
    if (mDefaultPixel)
        mPage->Fill(1);
}

// Makes the page reach down to row bottom, which is exclusive. It does nothing for a page of known
// height or one that is tall enough, so it can be called ahead of each drawing step. Rows are
// added but not taken away.
void JBIG2Stream::GrowStripedPage(int64_t bottom) {
    if (!mPage || mPageHeight != 0xFFFFFFFF || bottom <= mCurrentPageHeight)
        return;
    const int64_t size = JBIG2Bitmap::ByteSize(mPage->GetWidth(), bottom);
    if (size < 0 || size > BitmapLimit())
        throw GSimpleException(GFilterStream::kInvalidDataToDecode);
    // The work budget grows with the page. Going from 1000 to 1200 rows at a width of 1600 adds
    // 200 * 1600 * 8 = 2,560,000 units. This uses the old mCurrentPageHeight, so it must come
    // before the update below.
    mDecoder.AddWork((bottom - mCurrentPageHeight) * mPage->GetWidth() * kWorkPerPagePixel);
    // New rows get the page's default pixel, to match what ReadPageInfo filled in at the start.
    mPage->Grow(static_cast<int32_t>(bottom), mDefaultPixel);
    mCurrentPageHeight = static_cast<int32_t>(bottom);
}

// Last step of the region readers. An intermediate region moves into the list under its segment
// number for a later segment to refer to; an immediate one is drawn on the page and freed on
// return.
void JBIG2Stream::Place(const Header& header, std::unique_ptr<JBIG2Bitmap> bitmap,
                        const RegionInfo& info, std::vector<std::unique_ptr<JBIG2Segment>>& list) {
    if (!IsImmediate(header.type)) {
        bitmap->SetSegmentNumber(header.number);
        list.push_back(std::move(bitmap));
        return;
    }
    if (!mPage)
        return;
    // The height comes from the bitmap and not from info. The sum is made in 64 bits because y and
    // the height can both be near the int32_t maximum.
    GrowStripedPage(int64_t(info.y) + bitmap->GetHeight());
    mPage->Combine(*bitmap, info.x, info.y, info.op);
}

// Builds a user-defined Huffman table. Byte 0 holds the flags, bytes 1 to 8 the low and high
// bounds, and the table lines are packed as bits from byte 9 on.
void JBIG2Stream::ReadCodeTable(const Header& header,
                                std::vector<std::unique_ptr<JBIG2Segment>>& list) {
    const uint32_t flags = U8(0);
    const int32_t low = static_cast<int32_t>(U32(1));
    const int32_t high = static_cast<int32_t>(U32(5));
    // The field widths are stored less one. Flags of 0x42 give 2-bit prefix lengths, 5-bit range
    // lengths and, with bit 0 clear, no out-of-band line.
    const int prefixBits = static_cast<int>(((flags >> 1) & 7) + 1);
    const int rangeBits = static_cast<int>(((flags >> 4) & 7) + 1);
    // The lower-range line below starts at low - 1, which would overflow for this value.
    if (low == std::numeric_limits<int32_t>::min())
        throw Abort();
    JBIG2HuffmanReader& reader = mDecoder.GetHuffman();
    reader.SetPosition(9);
    std::vector<JBIG2HuffmanEntry> entries;
    auto prefixLength = [&]() {
        const uint32_t length = reader.ReadBits(prefixBits);
        if (length > 32)
            throw Abort();
        return length;
    };
    // A line with range length r covers 2^r values, and the next line starts right behind it. From
    // low = 0, range lengths 4 and 8 give lines starting at 0 and 16, then 272. The 64-bit counter
    // can step past the int32_t maximum without wrapping.
    for (int64_t value = low; value < high;) {
        // Checked on each turn, because a huge span between low and high with short ranges would
        // otherwise go on long after the data has run out.
        if (reader.IsPastEnd())
            throw Abort();
        mDecoder.Charge(JBIG2RegionDecoder::kStepCost);
        const uint32_t length = prefixLength();
        const uint32_t range = reader.ReadBits(rangeBits);
        if (range > 32)
            throw Abort();
        entries.push_back({static_cast<int32_t>(value), length, static_cast<int32_t>(range), 0});
        value += int64_t(1) << range;
    }
    // These lines have a prefix length but no range length in the data. They must be read in this
    // order: values below low, values from high up, then the out-of-band line if bit 0 of the
    // flags is set.
    entries.push_back({low - 1, prefixLength(), JBIG2HuffmanEntry::kLower, 0});
    entries.push_back({high, prefixLength(), JBIG2HuffmanEntry::kUpper, 0});
    if (flags & 1)
        entries.push_back({0, prefixLength(), JBIG2HuffmanEntry::kOutOfBand, 0});
    list.push_back(std::make_unique<JBIG2CodeTable>(header.number, std::move(entries)));
}

// Hands out the referred tables one after the other: each field that selects a user table takes
// the next one. Callers must therefore ask in the order the format lists the fields. The cast
// holds because they collect segments of kind kCodeTable alone. The entries stay owned by the
// table's segment.
const JBIG2HuffmanEntry* JBIG2Stream::NextUserTable(const std::vector<const JBIG2Segment*>& tables,
                                                    size_t& next) const {
    if (next >= tables.size())
        throw Abort();
    return static_cast<const JBIG2CodeTable*>(tables[next++])->GetEntries();
}

// Decodes a symbol dictionary in four stages: parameters, symbols of the referred dictionaries,
// new symbols in classes of equal height, and the runs that say which symbols are exported.
// Nothing is added to the list until the end, so an Abort leaves no partial dictionary behind.
void JBIG2Stream::ReadSymbolDict(const Header& header,
                                 std::vector<std::unique_ptr<JBIG2Segment>>& list) {
    const uint32_t flags = U16(0);
    const bool huffman = (flags & 1) != 0;
    const bool refAgg = ((flags >> 1) & 1) != 0;
    const uint32_t dhSelection = (flags >> 2) & 3;
    const uint32_t dwSelection = (flags >> 4) & 3;
    const uint32_t sizeSelection = (flags >> 6) & 1;
    const uint32_t aggSelection = (flags >> 7) & 1;
    const bool contextUsed = ((flags >> 8) & 1) != 0;
    const bool contextRetained = ((flags >> 9) & 1) != 0;
    const int gbTemplate = static_cast<int>((flags >> 10) & 3);
    const int grTemplate = static_cast<int>((flags >> 12) & 1);
    size_t pos = 2;
    int32_t at[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    // The adaptive pixels belong to arithmetic generic coding, so these bytes are absent with
    // Huffman coding. Reading them anyway would shift the fields behind them. The offsets are
    // signed bytes: 0xFD is -3.
    if (!huffman) {
        const int pairs = gbTemplate == 0 ? 4 : 1;
        for (int i = 0; i < 2 * pairs; ++i)
            at[i] = static_cast<int8_t>(U8(pos++));
    }
    int32_t refAt[4] = {0, 0, 0, 0};
    if (refAgg && grTemplate == 0)
        for (int i = 0; i < 4; ++i)
            refAt[i] = static_cast<int8_t>(U8(pos++));
    // The declared export count is read to keep the field's place; the runs at the end of the
    // segment settle what is exported.
    const uint32_t numExported = U32(pos);
    const uint32_t numNew = U32(pos + 4);
    pos += 8;
    (void)numExported;

    // Holds the input symbols first and then the new ones, so an index in it is the symbol ID used
    // in the data. The pointers do not own: input bitmaps belong to their dictionaries, new ones
    // to newSymbols.
    std::vector<const JBIG2Bitmap*> symbols;
    std::vector<const JBIG2Segment*> tables;
    const JBIG2SymbolDict* lastDict = nullptr;
    for (uint32_t number : header.referred) {
        const JBIG2Segment* segment = FindSegment(number);
        // A reference to an unknown segment is passed over. The IDs then count only the symbols
        // that were found.
        if (segment == nullptr)
            continue;
        if (segment->GetKind() == JBIG2Segment::kSymbolDict) {
            lastDict = static_cast<const JBIG2SymbolDict*>(segment);
            for (int32_t i = 0; i < lastDict->GetSize(); ++i)
                symbols.push_back(lastDict->GetBitmap(i));
        } else if (segment->GetKind() == JBIG2Segment::kCodeTable) {
            tables.push_back(segment);
        }
    }
    const size_t numInput = symbols.size();
    // The sum is made in 64 bits so that a large numNew cannot wrap below the limit.
    const uint64_t total = uint64_t(numInput) + numNew;
    if (total > kMaxSymbols)
        throw Abort();
    // IDs can name new symbols as well as input ones, so the length covers both: 100 input and 30
    // new symbols need 8 bits, as 128 < 130 <= 256.
    const int codeLength = CodeLength(total);

    const JBIG2HuffmanEntry* dhTable = nullptr;
    const JBIG2HuffmanEntry* dwTable = nullptr;
    const JBIG2HuffmanEntry* sizeTable = nullptr;
    const JBIG2HuffmanEntry* aggTable = nullptr;
    if (huffman) {
        size_t next = 0;
        // Selection 2 has no meaning for these two fields. It is refused here, or the lines below
        // would treat it like 1.
        if (dhSelection == 2 || dwSelection == 2)
            throw Abort();
        // The order of these four selections matters, because each user table is taken through the
        // shared counter next.
        dhTable = dhSelection == 3 ? NextUserTable(tables, next)
                                   : JBIG2CodeTable::Standard(dhSelection == 0 ? 4 : 5);
        dwTable = dwSelection == 3 ? NextUserTable(tables, next)
                                   : JBIG2CodeTable::Standard(dwSelection == 0 ? 2 : 3);
        sizeTable = sizeSelection ? NextUserTable(tables, next) : JBIG2CodeTable::Standard(1);
        aggTable = aggSelection ? NextUserTable(tables, next) : JBIG2CodeTable::Standard(1);
    }

    JBIG2ContextTable& generic = mDecoder.GetGenericContext();
    JBIG2ContextTable& refinement = mDecoder.GetRefinementContext();
    const int genericBits = JBIG2RegionDecoder::GenericBits(gbTemplate);
    const int refinementBits = grTemplate == 0 ? 13 : 10;
    if (!huffman) {
        // The dictionary can go on with the adaptive states that the last referred dictionary
        // kept. They are used only if their number fits this template; otherwise decoding starts
        // from fresh states.
        if (contextUsed && lastDict != nullptr &&
            lastDict->GetGenericContext().size() == (size_t(1) << genericBits))
            generic.Restore(lastDict->GetGenericContext());
        else
            generic.Reset(genericBits);
    }
    if (refAgg) {
        if (!huffman && contextUsed && lastDict != nullptr &&
            lastDict->GetRefinementContext().size() == (size_t(1) << refinementBits))
            refinement.Restore(lastDict->GetRefinementContext());
        else
            refinement.Reset(refinementBits);
    }
    JBIG2HuffmanReader& reader = mDecoder.GetHuffman();
    JBIG2MQDecoder& mq = mDecoder.GetMQ();
    // The Huffman reader and the arithmetic decoder each keep their own position in mData, and the
    // one in use is placed behind the parameters just read.
    if (huffman) {
        reader.SetPosition(pos);
    } else {
        mDecoder.ResetIntTables(codeLength);
        mDecoder.StartMQ(pos);
    }
    // Hides which of the two codings is in use, so the loops below are written once. With Huffman
    // coding ia is ignored, otherwise table is and may be null.
    auto decodeInt = [&](const JBIG2HuffmanEntry* table, JBIG2RegionDecoder::IntTable ia,
                         int32_t& value) {
        return huffman ? reader.DecodeInt(table, value)
                       : mq.DecodeInt(mDecoder.GetIntTable(ia), value);
    };

    std::vector<std::unique_ptr<JBIG2Bitmap>> newSymbols;
    // The reservation is capped, since numNew comes from the data and may promise far more symbols
    // than follow.
    newSymbols.reserve(std::min<uint32_t>(numNew, 4096));
    int64_t classHeight = 0;
    while (newSymbols.size() < numNew) {
        // A height class can end without adding a symbol, so the symbol count alone does not bound
        // this loop. The input check and the charge are made on each turn for that reason.
        mDecoder.CheckInput();
        mDecoder.Charge(JBIG2RegionDecoder::kStepCost);
        int32_t dh = 0;
        if (!decodeInt(dhTable, JBIG2RegionDecoder::kIADH, dh))
            throw Abort();
        // Heights are coded as differences: 20, then 3, then 1 gives classes of height 20, 23 and
        // 24. The sum is checked before it is used as an int32_t size.
        classHeight += dh;
        if (classHeight < 0 || classHeight > std::numeric_limits<int32_t>::max())
            throw Abort();
        int64_t symbolWidth = 0;
        int64_t totalWidth = 0;
        std::vector<int32_t> widths;
        for (;;) {
            mDecoder.CheckInput();
            mDecoder.Charge(JBIG2RegionDecoder::kStepCost);
            int32_t dw = 0;
            // No value here means the end of the height class. The last class needs this end as
            // well: one more width after numNew symbols aborts the segment.
            if (!decodeInt(dwTable, JBIG2RegionDecoder::kIADW, dw))
                break;
            if (newSymbols.size() + widths.size() >= numNew)
                throw Abort();
            // Widths are differences too and start from 0 in each class. Differences of 10, 2 and
            // -3 give widths of 10, 12 and 9 and a total of 31.
            symbolWidth += dw;
            totalWidth += symbolWidth;
            if (symbolWidth < 0 || symbolWidth > std::numeric_limits<int32_t>::max() ||
                totalWidth > std::numeric_limits<int32_t>::max())
                throw Abort();
            // In this mode the class is stored as one wide bitmap behind its widths, so the widths
            // are just noted here and the symbols cut out after the loop.
            if (huffman && !refAgg) {
                widths.push_back(static_cast<int32_t>(symbolWidth));
                continue;
            }
            std::unique_ptr<JBIG2Bitmap> symbol;
            if (!refAgg) {
                symbol = mDecoder.NewBitmap(symbolWidth, classHeight);
                mDecoder.DecodeGeneric(*symbol, false, gbTemplate, false, nullptr, at, -1);
            } else {
                // Number of symbol instances this symbol is put together from. One instance is a
                // plain refinement of an earlier symbol; more are decoded as a small text region.
                int32_t instances = 0;
                if (!decodeInt(aggTable, JBIG2RegionDecoder::kIAAI, instances) || instances <= 0)
                    throw Abort();
                if (instances == 1) {
                    uint32_t id;
                    int32_t rdx = 0;
                    int32_t rdy = 0;
                    int32_t dataSize = 0;
                    if (huffman) {
                        id = reader.ReadBits(codeLength);
                        if (!reader.DecodeInt(JBIG2CodeTable::Standard(15), rdx) ||
                            !reader.DecodeInt(JBIG2CodeTable::Standard(15), rdy) ||
                            !reader.DecodeInt(JBIG2CodeTable::Standard(1), dataSize))
                            throw Abort();
                        // The refined bitmap is arithmetic-coded data inside the Huffman data and
                        // begins at a whole byte, so the bit reader is reset before its position
                        // is taken as the start.
                        reader.Reset();
                    } else {
                        id = mq.DecodeIAID(mDecoder.GetIAID(), codeLength);
                        if (!mq.DecodeInt(mDecoder.GetIntTable(JBIG2RegionDecoder::kIARDX), rdx) ||
                            !mq.DecodeInt(mDecoder.GetIntTable(JBIG2RegionDecoder::kIARDY), rdy))
                            throw Abort();
                    }
                    // symbols grows with each new symbol, so an ID can name an input symbol or one
                    // already decoded, but not the current or a later one. With 100 input symbols
                    // and 3 decoded, 102 is the last valid ID although 8 bits can express 255.
                    if (id >= symbols.size())
                        throw Abort();
                    symbol = mDecoder.NewBitmap(symbolWidth, classHeight);
                    const size_t start = reader.GetPosition();
                    if (huffman)
                        mDecoder.StartMQ(start);
                    mDecoder.DecodeRefinement(*symbol, grTemplate, *symbols[id], rdx, rdy, false,
                                              refAt);
                    // The bit reader took no part in the refinement. It goes on behind the
                    // declared size, wherever the arithmetic decoder stopped.
                    if (huffman)
                        reader.SetPosition(start + static_cast<uint32_t>(dataSize));
                } else {
                    // The settings of an aggregate are fixed by the format and not read from the
                    // segment. The region draws from the same growing symbol list, so it can use
                    // symbols made earlier in this dictionary.
                    JBIG2RegionDecoder::TextRegion region;
                    region.huffman = huffman;
                    region.refine = true;
                    region.width = static_cast<int32_t>(symbolWidth);
                    region.height = static_cast<int32_t>(classHeight);
                    region.instances = static_cast<uint32_t>(instances);
                    region.symbols = &symbols;
                    region.symbolCodeLength = codeLength;
                    region.combinationOperator = JBIG2Bitmap::kOr;
                    region.referenceCorner = 1;
                    region.fs = JBIG2CodeTable::Standard(6);
                    region.ds = JBIG2CodeTable::Standard(8);
                    region.dt = JBIG2CodeTable::Standard(11);
                    region.rdw = region.rdh = region.rdx = region.rdy =
                        JBIG2CodeTable::Standard(15);
                    region.rsize = JBIG2CodeTable::Standard(1);
                    region.refinementTemplate = grTemplate;
                    std::copy(refAt, refAt + 4, region.refinementAT);
                    symbol = mDecoder.DecodeText(region);
                }
            }
            // The pointer is taken before ownership moves on the next line. The bitmap stays where
            // it is, even when newSymbols reallocates.
            symbols.push_back(symbol.get());
            newSymbols.push_back(std::move(symbol));
        }
        if (huffman && !refAgg) {
            int32_t size = 0;
            if (!reader.DecodeInt(sizeTable, size) || size < 0)
                throw Abort();
            reader.Reset();
            std::unique_ptr<JBIG2Bitmap> collective = mDecoder.NewBitmap(totalWidth, classHeight);
            size_t at0 = reader.GetPosition();
            // A size of 0 means that the rows are stored uncompressed. Bytes missing at the end of
            // the data are read as 0.
            if (size == 0) {
                for (int32_t y = 0; y < collective->GetHeight(); ++y) {
                    uint8_t* row = collective->GetRow(y);
                    for (int32_t i = 0; i < collective->GetBytesPerRow(); ++i, ++at0)
                        row[i] = at0 < mData.size() ? mData[at0] : 0;
                }
            } else {
                mDecoder.GetMMR().Start(mData.data(), mData.size(), at0);
                mDecoder.DecodeGeneric(*collective, true, 0, false, nullptr, at, size);
                // The next class starts behind the declared size, not where the MMR decoder
                // happened to stop.
                at0 += static_cast<uint32_t>(size);
            }
            reader.SetPosition(at0);
            int32_t x = 0;
            for (int32_t w : widths) {
                std::unique_ptr<JBIG2Bitmap> symbol = mDecoder.NewBitmap(w, classHeight);
                // Moving the wide bitmap left by x brings the symbol's first column to 0. For
                // widths of 10, 12 and 9 the offsets are 0, -10 and -22.
                symbol->Combine(*collective, -x, 0, JBIG2Bitmap::kReplace);
                x += w;
                symbols.push_back(symbol.get());
                newSymbols.push_back(std::move(symbol));
            }
        }
    }

    // Runs alternate between symbols left out and symbols exported, starting with left out.
    const size_t count = numInput + newSymbols.size();
    std::vector<bool> exported(count, false);
    size_t index = 0;
    bool exporting = false;
    size_t runs = 0;
    // With 5 symbols, runs of 2 and 3 leave out symbols 0 and 1 and export 2 to 4. A first run of
    // 0 starts exporting at once. Runs of 0 do not advance index, so their number is limited too.
    while (index < count) {
        mDecoder.CheckInput();
        mDecoder.Charge(JBIG2RegionDecoder::kStepCost);
        int32_t run = 0;
        if (!decodeInt(JBIG2CodeTable::Standard(1), JBIG2RegionDecoder::kIAEX, run) || run < 0 ||
            uint64_t(run) > count - index || ++runs > 2 * count + 4)
            throw Abort();
        if (exporting)
            std::fill(exported.begin() + static_cast<std::ptrdiff_t>(index),
                      exported.begin() + static_cast<std::ptrdiff_t>(index + size_t(run)), true);
        index += size_t(run);
        exporting = !exporting;
    }
    auto dict = std::make_unique<JBIG2SymbolDict>(header.number);
    for (size_t i = 0; i < count; ++i) {
        if (!exported[i])
            continue;
        // Input symbols belong to another dictionary that may be used again, so they are copied.
        // New symbols are owned here and can be moved. Input symbols come first, which keeps the
        // order of the IDs.
        if (i < numInput)
            dict->Add(Copy(mDecoder, *symbols[i]));
        else
            dict->Add(std::move(newSymbols[i - numInput]));
    }
    // Saved after all symbols are decoded, so a later dictionary can pick up the adapted states.
    // Refinement states are kept only with refAgg set, as this segment has not set them up
    // otherwise.
    if (!huffman && contextRetained) {
        dict->SetGenericContext(generic.States());
        if (refAgg)
            dict->SetRefinementContext(refinement.States());
    }
    list.push_back(std::move(dict));
}

// Reads the Huffman codes of the symbol IDs, which are themselves packed: 35 four-bit lengths
// define the run codes, and these give the code length of each symbol. The reader must stand at
// the start of the table and is left behind it, where the text data begins.
std::vector<JBIG2HuffmanEntry> JBIG2Stream::ReadSymbolIdTable(uint32_t symbolCount) {
    JBIG2HuffmanReader& reader = mDecoder.GetHuffman();
    std::vector<JBIG2HuffmanEntry> runCodes;
    for (int32_t i = 0; i < 35; ++i)
        runCodes.push_back({i, reader.ReadBits(4), 0, 0});
    JBIG2CodeTable::AssignPrefixCodes(runCodes);
    std::vector<JBIG2HuffmanEntry> entries;
    entries.reserve(symbolCount);
    uint32_t previous = 0;
    while (entries.size() < symbolCount) {
        mDecoder.CheckInput();
        mDecoder.Charge(JBIG2RegionDecoder::kStepCost);
        int32_t code = 0;
        if (!reader.DecodeInt(runCodes.data(), code))
            throw Abort();
        uint32_t repeat = 1;
        uint32_t length = 0;
        // Codes 0 to 31 are a length for one symbol. Code 32 repeats the previous length 3 to 6
        // times, 33 gives 3 to 10 zero lengths, and 34 gives 11 to 138. Code 32 with extra bits of
        // 2 thus repeats the length 5 times.
        if (code < 32) {
            length = static_cast<uint32_t>(code);
        } else if (code == 32) {
            repeat = 3 + reader.ReadBits(2);
            length = previous;
        } else if (code == 33) {
            repeat = 3 + reader.ReadBits(3);
        } else {
            repeat = 11 + reader.ReadBits(7);
        }
        // A run that reaches past the last symbol is cut off there.
        for (uint32_t i = 0; i < repeat && entries.size() < symbolCount; ++i)
            entries.push_back({static_cast<int32_t>(entries.size()), length, 0, 0});
        previous = length;
    }
    reader.Reset();
    // Codes can be assigned only now, since a prefix code follows from the lengths of all the
    // entries together.
    JBIG2CodeTable::AssignPrefixCodes(entries);
    return entries;
}

// Reads the settings of a text region, gathers the symbols and tables it refers to, and lets the
// decoder put the symbols in place. The optional fields must be read in stream order, as each
// moves pos for those behind it.
void JBIG2Stream::ReadTextRegion(const Header& header,
                                 std::vector<std::unique_ptr<JBIG2Segment>>& list) {
    const RegionInfo info = ReadRegionInfo();
    const uint32_t flags = U16(17);
    size_t pos = 19;
    JBIG2RegionDecoder::TextRegion region;
    region.huffman = (flags & 1) != 0;
    region.refine = ((flags >> 1) & 1) != 0;
    region.logStrips = static_cast<int32_t>((flags >> 2) & 3);
    region.referenceCorner = static_cast<int>((flags >> 4) & 3);
    region.transposed = ((flags >> 6) & 1) != 0;
    region.combinationOperator = static_cast<int>((flags >> 7) & 3);
    region.defaultPixel = static_cast<int>((flags >> 9) & 1);
    // A signed five-bit number: 0x1F is 31 - 32 = -1, and 0x10 is -16.
    int32_t sOffset = static_cast<int32_t>((flags >> 10) & 0x1F);
    if (sOffset & 0x10)
        sOffset -= 32;
    region.sOffset = sOffset;
    region.refinementTemplate = static_cast<int>((flags >> 15) & 1);
    uint32_t tableFlags = 0;
    if (region.huffman) {
        tableFlags = U16(pos);
        pos += 2;
    }
    if (region.refine && region.refinementTemplate == 0)
        for (int i = 0; i < 4; ++i)
            region.refinementAT[i] = static_cast<int8_t>(U8(pos++));
    region.instances = U32(pos);
    pos += 4;
    region.width = info.width;
    region.height = info.height;

    // IDs in the text data index this list, so the dictionaries must be joined in the order in
    // which the header names them.
    std::vector<const JBIG2Bitmap*> symbols;
    std::vector<const JBIG2Segment*> tables;
    for (uint32_t number : header.referred) {
        const JBIG2Segment* segment = FindSegment(number);
        if (segment == nullptr)
            continue;
        if (segment->GetKind() == JBIG2Segment::kSymbolDict) {
            const auto* dict = static_cast<const JBIG2SymbolDict*>(segment);
            for (int32_t i = 0; i < dict->GetSize(); ++i)
                symbols.push_back(dict->GetBitmap(i));
        } else if (segment->GetKind() == JBIG2Segment::kCodeTable) {
            tables.push_back(segment);
        }
    }
    if (symbols.size() > kMaxSymbols)
        throw Abort();
    region.symbols = &symbols;
    region.symbolCodeLength = CodeLength(symbols.size());

    // Declared outside the Huffman branch because region keeps a pointer to its entries, which
    // must stay valid until DecodeText has run.
    std::vector<JBIG2HuffmanEntry> symbolIds;
    if (region.huffman) {
        size_t next = 0;
        // Selections 0 to 2 pick the standard table a, b or c, where 0 marks a choice the field
        // does not have. Selection 3 takes the next user table, so the calls below must stay in
        // this order.
        auto select = [&](uint32_t selection, int a, int b, int c) {
            if (selection == 3)
                return NextUserTable(tables, next);
            const int index = selection == 0 ? a : selection == 1 ? b : c;
            if (index == 0)
                throw Abort();
            return JBIG2CodeTable::Standard(index);
        };
        region.fs = select(tableFlags & 3, 6, 7, 0);
        region.ds = select((tableFlags >> 2) & 3, 8, 9, 10);
        region.dt = select((tableFlags >> 4) & 3, 11, 12, 13);
        region.rdw = select((tableFlags >> 6) & 3, 14, 15, 0);
        region.rdh = select((tableFlags >> 8) & 3, 14, 15, 0);
        region.rdx = select((tableFlags >> 10) & 3, 14, 15, 0);
        region.rdy = select((tableFlags >> 12) & 3, 14, 15, 0);
        region.rsize =
            ((tableFlags >> 14) & 1) ? NextUserTable(tables, next) : JBIG2CodeTable::Standard(1);
        // The symbol ID table comes first in the coded data. The text itself follows from where
        // ReadSymbolIdTable leaves the reader.
        mDecoder.GetHuffman().SetPosition(pos);
        symbolIds = ReadSymbolIdTable(static_cast<uint32_t>(symbols.size()));
        region.symbolIds = symbolIds.data();
    } else {
        mDecoder.ResetIntTables(region.symbolCodeLength);
        mDecoder.StartMQ(pos);
    }
    if (region.refine)
        mDecoder.GetRefinementContext().Reset(region.refinementTemplate == 0 ? 13 : 10);
    Place(header, mDecoder.DecodeText(region), info, list);
}

// Decodes all patterns as one wide bitmap, side by side, and cuts it into equal pieces. A
// pattern's place in it is the gray value that selects it in a halftone region.
void JBIG2Stream::ReadPatternDict(const Header& header,
                                  std::vector<std::unique_ptr<JBIG2Segment>>& list) {
    const uint32_t flags = U8(0);
    const bool mmr = (flags & 1) != 0;
    const int gbTemplate = static_cast<int>((flags >> 1) & 3);
    const int32_t width = static_cast<int32_t>(U8(1));
    const int32_t height = static_cast<int32_t>(U8(2));
    const uint32_t grayMax = U32(3);
    const size_t pos = 7;
    if (width == 0 || height == 0)
        throw Abort();
    // The field holds the largest gray value, so there is one pattern more: 15 means 16 patterns.
    // In 64 bits the sum does not wrap to 0 for 0xFFFFFFFF.
    const int64_t count = int64_t(grayMax) + 1;
    // The first adaptive pixel lies one pattern width to the left, which lets the coder predict
    // from the same spot of the previous pattern. These offsets are fixed and not stored in the
    // segment.
    const int32_t at[8] = {-width, 0, -3, -1, 2, -2, -2, -2};
    std::unique_ptr<JBIG2Bitmap> collective = mDecoder.NewBitmap(count * width, height);
    if (mmr) {
        mDecoder.GetMMR().Start(mData.data(), mData.size(), pos);
    } else {
        mDecoder.GetGenericContext().Reset(JBIG2RegionDecoder::GenericBits(gbTemplate));
        mDecoder.StartMQ(pos);
    }
    mDecoder.DecodeGeneric(*collective, mmr, gbTemplate, false, nullptr, at,
                           int64_t(mData.size()) - int64_t(pos));
    auto dict = std::make_unique<JBIG2PatternDict>(header.number);
    for (int64_t i = 0; i < count; ++i) {
        std::unique_ptr<JBIG2Bitmap> pattern = mDecoder.NewBitmap(width, height);
        // With patterns 8 pixels wide, pattern 3 starts at column 24 and is brought to 0 by an
        // offset of -24.
        pattern->Combine(*collective, static_cast<int32_t>(-i * width), 0, JBIG2Bitmap::kReplace);
        dict->Add(std::move(pattern));
    }
    list.push_back(std::move(dict));
}

// Decodes one gray value for each cell of a grid and draws the matching pattern at the cell's
// position. The steps are the skip mask, then the bit planes of the gray values, then the drawing,
// each needing the result of the one before.
void JBIG2Stream::ReadHalftoneRegion(const Header& header,
                                     std::vector<std::unique_ptr<JBIG2Segment>>& list) {
    const RegionInfo info = ReadRegionInfo();
    const uint32_t flags = U8(17);
    const bool mmr = (flags & 1) != 0;
    const int gbTemplate = static_cast<int>((flags >> 1) & 3);
    const bool skipEnabled = ((flags >> 3) & 1) != 0;
    const int op = static_cast<int>((flags >> 4) & 7);
    const int defaultPixel = static_cast<int>((flags >> 7) & 1);
    const int64_t gridWidth = U32(18);
    const int64_t gridHeight = U32(22);
    // Grid origin and vectors have 8 fraction bits. The origin is signed and the vectors are not;
    // held in 64 bits, their products with the grid indices cannot overflow.
    const int64_t gridX = static_cast<int32_t>(U32(26));
    const int64_t gridY = static_cast<int32_t>(U32(30));
    const int64_t vectorX = U16(34);
    const int64_t vectorY = U16(36);
    size_t pos = 38;
    if (header.referred.size() != 1)
        throw Abort();
    const JBIG2Segment* segment = FindSegment(header.referred[0]);
    if (segment == nullptr || segment->GetKind() != JBIG2Segment::kPatternDict)
        throw Abort();
    const auto* patterns = static_cast<const JBIG2PatternDict*>(segment);
    const int32_t patternCount = patterns->GetSize();
    if (patternCount == 0)
        throw Abort();
    // The first pattern stands for all of them, since ReadPatternDict cuts them to one size.
    const int32_t patternWidth = patterns->GetBitmap(0)->GetWidth();
    const int32_t patternHeight = patterns->GetBitmap(0)->GetHeight();
    // With 16 patterns there are 4 bit planes. With a single pattern there are none, so no plane
    // is decoded and all cells use value 0.
    const int bitsPerValue = CodeLength(uint64_t(patternCount));

    std::unique_ptr<JBIG2Bitmap> region = mDecoder.NewBitmap(info.width, info.height);
    if (defaultPixel)
        region->Fill(1);
    // The gray values take four bytes a cell; a grid row or column costs even when empty. Each
    // side is checked first, so that their product cannot overflow.
    const int64_t cellLimit = mDecoder.GetBitmapLimit() / 4;
    if (gridWidth > cellLimit || gridHeight > cellLimit || gridWidth * gridHeight > cellLimit)
        throw Abort();
    mDecoder.Charge((gridWidth + 1) * (gridHeight + 1));
    std::unique_ptr<JBIG2Bitmap> skip;
    // m is the row and n the column of the grid. With the origin at 0, vectorX = 2048 (8 pixels)
    // and vectorY = 0, the cell m = 1, n = 3 lies at x = 6144 >> 8 = 24 and y = 2048 >> 8 = 8.
    auto cellX = [&](int64_t m, int64_t n) { return (gridX + m * vectorY + n * vectorX) >> 8; };
    auto cellY = [&](int64_t m, int64_t n) { return (gridY + m * vectorX - n * vectorY) >> 8; };
    // Marks cells whose pattern would lie fully outside the region. For a pattern 8 wide, x = -8
    // is outside while x = -7 still shows a column. The coded planes leave out the marked cells,
    // so the mask must be ready before the first plane is decoded.
    if (skipEnabled) {
        skip = mDecoder.NewBitmap(gridWidth, gridHeight);
        for (int64_t m = 0; m < gridHeight; ++m) {
            for (int64_t n = 0; n < gridWidth; ++n) {
                const int64_t x = cellX(m, n);
                const int64_t y = cellY(m, n);
                if (x + patternWidth <= 0 || x >= info.width || y + patternHeight <= 0 ||
                    y >= info.height)
                    skip->SetPixel(static_cast<int32_t>(n), static_cast<int32_t>(m));
            }
        }
    }
    std::vector<uint32_t> gray(static_cast<size_t>(gridWidth * gridHeight), 0);
    const int32_t at[8] = {gbTemplate <= 1 ? 3 : 2, -1, -3, -1, 2, -2, -2, -2};
    // Arithmetic planes form one continuous run of coded data with shared states, so the decoder
    // is started once, ahead of the loop. MMR planes are started one by one, each at the position
    // where the one before ended.
    if (!mmr) {
        mDecoder.GetGenericContext().Reset(JBIG2RegionDecoder::GenericBits(gbTemplate));
        mDecoder.StartMQ(pos);
    }
    std::unique_ptr<JBIG2Bitmap> previous;
    for (int plane = bitsPerValue - 1; plane >= 0; --plane) {
        std::unique_ptr<JBIG2Bitmap> bits = mDecoder.NewBitmap(gridWidth, gridHeight);
        if (mmr)
            mDecoder.GetMMR().Start(mData.data(), mData.size(), pos);
        mDecoder.DecodeGeneric(*bits, mmr, gbTemplate, false, skip.get(), at, -1);
        if (mmr)
            pos = mDecoder.GetMMR().GetPosition();
        // The planes are Gray-coded, highest first: each is stored as its difference from the
        // plane above. Coded bits 1, 1, 0 become 1, 0, 0, which is the value 4. previous must hold
        // the plane after this step, not the raw one.
        if (previous)
            bits->Combine(*previous, 0, 0, JBIG2Bitmap::kXor);
        for (int32_t m = 0; m < bits->GetHeight(); ++m)
            for (int32_t n = 0; n < bits->GetWidth(); ++n)
                gray[static_cast<size_t>(m * gridWidth + n)] |= uint32_t(bits->GetPixel(n, m))
                                                                << plane;
        previous = std::move(bits);
    }
    for (int64_t m = 0; m < gridHeight; ++m) {
        for (int64_t n = 0; n < gridWidth; ++n) {
            if (skip && skip->GetPixel(static_cast<int32_t>(n), static_cast<int32_t>(m)))
                continue;
            const int64_t x = cellX(m, n);
            const int64_t y = cellY(m, n);
            // Charged before the test for cells outside the region, so a grid lying mostly outside
            // still uses up budget. An 8 by 8 pattern costs 64 / 8 + 1 = 9.
            mDecoder.Charge(int64_t(patternWidth) * patternHeight / 8 + 1);
            // Needed even without a skip mask. It also keeps x and y within the region's size, so
            // they fit the int32_t casts below.
            if (x + patternWidth <= 0 || x >= info.width || y + patternHeight <= 0 ||
                y >= info.height)
                continue;
            // The bit planes can express more values than there are patterns: with 5 patterns, 3
            // bits reach 7, and 5 to 7 are drawn with the last pattern, 4.
            const uint32_t value = std::min<uint32_t>(gray[static_cast<size_t>(m * gridWidth + n)],
                                                      static_cast<uint32_t>(patternCount - 1));
            // op combines the patterns within the region; the operator in info is applied later,
            // when Place draws the region on the page.
            region->Combine(*patterns->GetBitmap(static_cast<int32_t>(value)),
                            static_cast<int32_t>(x), static_cast<int32_t>(y), op);
        }
    }
    Place(header, std::move(region), info, list);
}

// Decodes a region coded pixel by pixel, with either MMR or arithmetic coding. It is the one
// region type for which ReadData can deliver data of unknown length.
void JBIG2Stream::ReadGenericRegion(const Header& header,
                                    std::vector<std::unique_ptr<JBIG2Segment>>& list) {
    RegionInfo info = ReadRegionInfo();
    const uint32_t flags = U8(17);
    const bool mmr = (flags & 1) != 0;
    const int gbTemplate = static_cast<int>((flags >> 1) & 3);
    const bool tpgdon = ((flags >> 3) & 1) != 0;
    size_t pos = 18;
    int32_t at[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    if (!mmr) {
        const int pairs = gbTemplate == 0 ? 4 : 1;
        for (int i = 0; i < 2 * pairs; ++i)
            at[i] = static_cast<int8_t>(U8(pos++));
    }
    // The row count found behind the end marker can lower the declared height but not raise it:
    // 1000 declared rows with a count of 640 make a bitmap of 640. This must happen before the
    // bitmap is made.
    if (mUnknownLengthRows >= 0 && mUnknownLengthRows < info.height)
        info.height = static_cast<int32_t>(mUnknownLengthRows);
    std::unique_ptr<JBIG2Bitmap> bitmap = mDecoder.NewBitmap(info.width, info.height);
    if (mmr) {
        mDecoder.GetMMR().Start(mData.data(), mData.size(), pos);
    } else {
        mDecoder.GetGenericContext().Reset(JBIG2RegionDecoder::GenericBits(gbTemplate));
        mDecoder.StartMQ(pos);
    }
    mDecoder.DecodeGeneric(*bitmap, mmr, gbTemplate, tpgdon, nullptr, at,
                           int64_t(mData.size()) - int64_t(pos));
    Place(header, std::move(bitmap), info, list);
}

// Decodes a region as a correction of a reference bitmap, which is either an intermediate region
// named in the header or, if none is named, the part of the page that the region covers.
void JBIG2Stream::ReadRefinementRegion(const Header& header,
                                       std::vector<std::unique_ptr<JBIG2Segment>>& list) {
    const RegionInfo info = ReadRegionInfo();
    const uint32_t flags = U8(17);
    const int grTemplate = static_cast<int>(flags & 1);
    const bool tpgron = ((flags >> 1) & 1) != 0;
    size_t pos = 18;
    int32_t at[4] = {0, 0, 0, 0};
    if (grTemplate == 0)
        for (int i = 0; i < 4; ++i)
            at[i] = static_cast<int8_t>(U8(pos++));
    // Growing comes before the page is used as a reference, so that rows the region reaches on a
    // striped page exist with their default pixel when the slice is taken.
    if (header.referred.empty() || IsImmediate(header.type))
        GrowStripedPage(int64_t(info.y) + info.height);
    if (header.referred.size() > 1)
        throw Abort();
    const JBIG2Bitmap* reference = nullptr;
    std::unique_ptr<JBIG2Bitmap> slice;
    if (header.referred.size() == 1) {
        const JBIG2Segment* segment = FindSegment(header.referred[0]);
        if (segment == nullptr || segment->GetKind() != JBIG2Segment::kBitmap)
            throw Abort();
        // Still owned by its list; it has to stay there until DecodeRefinement is done with it.
        reference = static_cast<const JBIG2Bitmap*>(segment);
    } else {
        if (!mPage)
            throw Abort();
        // The slice has the region's size and brings the page point (x, y) to (0, 0), so the
        // reference needs no offset. It is a copy, separate from the page.
        slice = mDecoder.NewBitmap(info.width, info.height);
        // The lowest int32_t value has no positive counterpart, so it cannot be negated for the
        // offset.
        if (info.x > std::numeric_limits<int32_t>::min() &&
            info.y > std::numeric_limits<int32_t>::min())
            slice->Combine(*mPage, -info.x, -info.y, JBIG2Bitmap::kReplace);
        reference = slice.get();
    }
    mDecoder.GetRefinementContext().Reset(grTemplate == 0 ? 13 : 10);
    mDecoder.StartMQ(pos);
    std::unique_ptr<JBIG2Bitmap> bitmap = mDecoder.NewBitmap(info.width, info.height);
    mDecoder.DecodeRefinement(*bitmap, grTemplate, *reference, 0, 0, tpgron, at);
    Place(header, std::move(bitmap), info, list);
    // Done after Place, which may append to one of these lists and so invalidate an iterator found
    // earlier. An Abort before this point leaves the reference in its list.
    if (header.referred.size() == 1) {
        // The reference is used up: it leaves the list it was found in.
        for (auto* segments : {&mGlobalSegments, &mPageSegments}) {
            // Compares addresses and not segment numbers, so exactly the object that was used is
            // removed, even if another has the same number.
            auto found = std::find_if(segments->begin(), segments->end(),
                                      [&](const auto& s) { return s.get() == reference; });
            if (found != segments->end()) {
                segments->erase(found);
                break;
            }
        }
    }
}
