/*
 * Turns coded segment data into bitmaps: generic regions pixel by pixel, refinements against a
 * reference bitmap, and text regions by placing symbols, which may be refined first. The caller
 * sets the data and the limits, sizes the context tables and starts the decoder needed; the
 * procedures then share those decoders and adaptive states, so the order of calls decides what
 * each one reads. Work is charged to one budget before it is done, and a spent budget or unusable
 * data ends decoding with Abort.
 */
#include "pdf/filters/JBIG2RegionDecoder.h"

#include <algorithm>
#include <limits>

namespace {

// Invented bytes past the end of the data that a well-formed segment never needs; beyond them
// a loop is only chewing on its own padding.
constexpr uint32_t kMaxPastEnd = 1u << 16;

// The work a bitmap and a placed text-region instance cost beyond their pixels.
constexpr int64_t kBitmapCost = 256;
constexpr int64_t kInstanceCost = 16;

// The largest reference offset of a refinement: coordinates stay far from overflow.
constexpr int32_t kMaxReferenceOffset = 1 << 30;

// The adaptive pixels that encoders nearly always keep, per template.
constexpr int32_t kNominalAt[4][8] = {{3, -1, -3, -1, 2, -2, -2, -2}, {3, -1}, {2, -1}, {2, -1}};

// The fixed context of the typical-prediction bit of each template.
constexpr uint32_t kTypicalContext[4] = {0x9B25, 0x0795, 0x00E5, 0x0195};

// Where an adaptive pixel is read from: the row words of the two rows above, the bits of the
// current row decoded so far, or (for unusual offsets) the bitmap itself.
enum AtSource { kAtAbove1, kAtAbove2, kAtCurrent, kAtBitmap };

// An adaptive pixel's offset from the current pixel, with the source that was chosen once for the
// whole region.
struct AtPixel {
    AtSource source;
    int32_t dx;
    int32_t dy;
};

// The limits follow from the words that are read. A row word holds the current byte and one on
// each side, so 8 pixels either way are in reach from each of the byte's pixels. The current row's
// word holds the last 32 pixels; anything further left lies in a byte already stored, so the
// bitmap can supply it.
AtPixel ClassifyAt(int32_t dx, int32_t dy) {
    if (dy == -1 && dx >= -8 && dx <= 8)
        return {kAtAbove1, dx, dy};
    if (dy == -2 && dx >= -8 && dx <= 8)
        return {kAtAbove2, dx, dy};
    if (dy == 0 && dx < 0 && dx >= -31)
        return {kAtCurrent, dx, dy};
    return {kAtBitmap, dx, dy};
}

// Bytes outside the row, and rows above the bitmap (null), read as 0, so the pixel loop needs no
// edge cases.
inline uint32_t RowByte(const uint8_t* row, int32_t i, int32_t bytesPerRow) {
    return (row != nullptr && i >= 0 && i < bytesPerRow) ? row[i] : 0u;
}

} // namespace

// The integer tables get their final size here, 9 index bits for 512 states. The generic,
// refinement and symbol-ID tables are only placeholders: they must be reset to the size of the
// template or code length before they are used.
JBIG2RegionDecoder::JBIG2RegionDecoder() {
    mGeneric.Reset(1);
    mRefinement.Reset(1);
    for (JBIG2ContextTable& table : mInt)
        table.Reset(9);
    mIAID.Reset(1);
}

// Keeps the pointer, so the data must outlive the decoding. Only the Huffman reader is started
// here; the MQ decoder needs StartMQ and the MMR reader its own Start.
void JBIG2RegionDecoder::SetData(const uint8_t* data, size_t size) {
    mData = data;
    mSize = size;
    mHuffman.Start(data, size, 0);
}

// Both limits are 0 until they are set, so a caller must set them first. The charge comes before
// the allocation: 650 bytes in 50 rows cost 650 * 8 + 50 + 256 = 5506.
std::unique_ptr<JBIG2Bitmap> JBIG2RegionDecoder::NewBitmap(int64_t width, int64_t height,
                                                           uint32_t segment) {
    const int64_t size = JBIG2Bitmap::ByteSize(width, height);
    if (size < 0 || size > mBitmapLimit)
        throw Abort();
    // A bitmap costs its pixels, so that the budget bounds the memory a stream can take as
    // well; even an empty one costs: a stream must not make millions of them from a few bytes.
    Charge(size * 8 + height + kBitmapCost);
    return std::make_unique<JBIG2Bitmap>(segment, static_cast<int32_t>(width),
                                         static_cast<int32_t>(height));
}

// The number of pixels that make up a context in DecodeGenericPixels; the generic table needs 2 to
// that power states.
int JBIG2RegionDecoder::GenericBits(int gbTemplate) {
    static const int kBits[4] = {16, 13, 10, 10};
    return kBits[gbTemplate & 3];
}

// Must run with the same code length as the text region's symbolCodeLength, as DecodeIAID indexes
// the table by prefixes of that length.
void JBIG2RegionDecoder::ResetIntTables(int codeLength) {
    for (JBIG2ContextTable& table : mInt)
        table.Reset(9);
    mIAID.Reset(codeLength + 1);
}

// The decoders go on delivering bits after the data ends, so loops that wait for a value call this
// to be sure of stopping. Both decoders are tested, whichever is in use.
void JBIG2RegionDecoder::CheckInput() {
    if (mMQ.GetPastEnd() > kMaxPastEnd || mHuffman.GetPosition() > mSize + kMaxPastEnd)
        throw Abort();
}

// Picks one of eight versions of the pixel loop, so that the template and the usual adaptive
// pixels are settled at compile time. For arithmetic data, at must hold 8 numbers (four x, y
// pairs) for template 0 and 2 for the others.
void JBIG2RegionDecoder::DecodeGeneric(JBIG2Bitmap& bitmap, bool mmr, int gbTemplate, bool tpgdon,
                                       const JBIG2Bitmap* skip, const int32_t* at,
                                       int64_t dataLength) {
    // Rows cost even when they are empty: a bitmap 0 pixels wide may have billions of them.
    Charge((int64_t(bitmap.GetWidth()) + 1) * bitmap.GetHeight());
    // MMR data has no contexts: the template, prediction, skip and at arguments are not looked at.
    if (mmr) {
        mMMR.DecodeBitmap(bitmap, dataLength);
        return;
    }
    // A region 0 pixels wide or high is empty: it has no pixel to decode, and its rows (each
    // with nothing in it) are neither predicted nor copied.
    if (bitmap.GetWidth() == 0 || bitmap.GetHeight() == 0)
        return;
    const int gb = gbTemplate & 3;
    bool nominal = true;
    for (int i = 0; i < (gb == 0 ? 8 : 2); ++i)
        nominal = nominal && at[i] == kNominalAt[gb][i];
    // Cases 0 to 3 are the templates with free adaptive pixels, 4 to 7 the same with the usual
    // ones: template 2 with the pixel at (2, -1) is case 6.
    switch (gb + (nominal ? 4 : 0)) {
    case 0:
        DecodeGenericRows<0, false>(bitmap, tpgdon, skip, at);
        break;
    case 1:
        DecodeGenericRows<1, false>(bitmap, tpgdon, skip, at);
        break;
    case 2:
        DecodeGenericRows<2, false>(bitmap, tpgdon, skip, at);
        break;
    case 3:
        DecodeGenericRows<3, false>(bitmap, tpgdon, skip, at);
        break;
    case 4:
        DecodeGenericRows<0, true>(bitmap, tpgdon, skip, at);
        break;
    case 5:
        DecodeGenericRows<1, true>(bitmap, tpgdon, skip, at);
        break;
    case 6:
        DecodeGenericRows<2, true>(bitmap, tpgdon, skip, at);
        break;
    default:
        DecodeGenericRows<3, true>(bitmap, tpgdon, skip, at);
        break;
    }
}

template <int T, bool kNominal>
void JBIG2RegionDecoder::DecodeGenericRows(JBIG2Bitmap& bitmap, bool tpgdon,
                                           const JBIG2Bitmap* skip, const int32_t* at) {
    // The skip bitmap is a template argument too: most regions have none.
    if (skip != nullptr)
        DecodeGenericPixels<T, kNominal, true>(bitmap, tpgdon, skip, at);
    else
        DecodeGenericPixels<T, kNominal, false>(bitmap, tpgdon, skip, at);
}

// Decodes a row a byte at a time. w1 and w2 each hold 24 pixels of a row above, with the pixel
// over the current one at bit 15 - k, so a context is gathered by shifts instead of single pixel
// reads. The order of the bits in cx selects the adaptive state and must agree with
// kTypicalContext and kAtBit.
template <int T, bool kNominal, bool kSkip>
void JBIG2RegionDecoder::DecodeGenericPixels(JBIG2Bitmap& bitmap, bool tpgdon,
                                             const JBIG2Bitmap* skip, const int32_t* at) {
    const int32_t width = bitmap.GetWidth();
    const int32_t height = bitmap.GetHeight();
    const int32_t bytesPerRow = bitmap.GetBytesPerRow();
    const int atCount = T == 0 ? 4 : 1;
    // The bit of cx that each adaptive pixel fills, the same places as in the fixed shifts of the
    // nominal case. The other pixels leave these bits 0.
    static const int kAtBit[4][4] = {{4, 10, 11, 15}, {3, 0, 0, 0}, {2, 0, 0, 0}, {4, 0, 0, 0}};
    AtPixel atPixels[4];
    for (int i = 0; i < atCount; ++i)
        atPixels[i] = ClassifyAt(at[2 * i], at[2 * i + 1]);
    uint8_t* states = mGeneric.Data();
    // A local copy stays in registers: the stores to states and rows could alias the member.
    JBIG2MQDecoder mq = mMQ;
    int ltp = 0;
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = bitmap.GetRow(y);
        if (tpgdon) {
            // The decoded bit says whether typical rows start or stop here, not whether this row
            // is one, so ltp must carry over from row to row.
            ltp ^= mq.DecodeBit(states[kTypicalContext[T]]);
            if (ltp) {
                // A typical row repeats the one above. The first row would repeat an empty one,
                // and the bitmap is already 0.
                if (y > 0)
                    bitmap.CopyRow(y, y - 1);
                continue;
            }
        }
        const uint8_t* above1 = y >= 1 ? bitmap.GetRow(y - 1) : nullptr;
        const uint8_t* above2 = y >= 2 ? bitmap.GetRow(y - 2) : nullptr;
        // Starts at 0 in each row, so that pixels left of the edge count as 0.
        uint32_t current = 0;
        for (int32_t bx = 0; bx < bytesPerRow; ++bx) {
            const uint32_t w1 = (RowByte(above1, bx - 1, bytesPerRow) << 16) |
                                (RowByte(above1, bx, bytesPerRow) << 8) |
                                RowByte(above1, bx + 1, bytesPerRow);
            const uint32_t w2 = (RowByte(above2, bx - 1, bytesPerRow) << 16) |
                                (RowByte(above2, bx, bytesPerRow) << 8) |
                                RowByte(above2, bx + 1, bytesPerRow);
            uint32_t out = 0;
            // The last byte may be partly used: at width 10 the second byte has 10 - 8 = 2 pixels,
            // and its other bits stay 0.
            const int pixels = std::min(8, width - bx * 8);
            for (int k = 0; k < pixels; ++k) {
                const int32_t x = bx * 8 + k;
                uint32_t cx;
                if (T == 0)
                    cx = (current & 0xF) | (((w1 >> (13 - k)) & 0x1F) << 5) |
                         (((w2 >> (14 - k)) & 0x7) << 12);
                else if (T == 1)
                    cx = (current & 0x7) | (((w1 >> (13 - k)) & 0x1F) << 4) |
                         (((w2 >> (13 - k)) & 0xF) << 9);
                else if (T == 2)
                    cx = (current & 0x3) | (((w1 >> (14 - k)) & 0xF) << 3) |
                         (((w2 >> (14 - k)) & 0x7) << 7);
                else
                    cx = (current & 0xF) | (((w1 >> (14 - k)) & 0x1F) << 5);
                if (kNominal) {
                    // The usual adaptive pixels lie inside the row words: fixed shifts.
                    if (T == 0)
                        cx |= (((w1 >> (12 - k)) & 1) << 4) | (((w1 >> (18 - k)) & 1) << 10) |
                              (((w2 >> (13 - k)) & 1) << 11) | (((w2 >> (17 - k)) & 1) << 15);
                    else if (T == 1)
                        cx |= ((w1 >> (12 - k)) & 1) << 3;
                    else if (T == 2)
                        cx |= ((w1 >> (13 - k)) & 1) << 2;
                    else
                        cx |= ((w1 >> (13 - k)) & 1) << 4;
                }
                // Runs only for unusual offsets. With k = 0 and dx = 3 on the row above, the shift
                // is 15 - 0 - 3 = 12, the one the nominal case uses.
                for (int i = 0; i < (kNominal ? 0 : atCount); ++i) {
                    const AtPixel& a = atPixels[i];
                    uint32_t bit;
                    switch (a.source) {
                    case kAtAbove1:
                        bit = (w1 >> (15 - k - a.dx)) & 1;
                        break;
                    case kAtAbove2:
                        bit = (w2 >> (15 - k - a.dx)) & 1;
                        break;
                    case kAtCurrent:
                        // Bit 0 is the pixel just decoded, so dx = -1 needs no shift and dx = -5
                        // reads bit 4.
                        bit = (current >> (-a.dx - 1)) & 1;
                        break;
                    default:
                        bit = static_cast<uint32_t>(bitmap.GetPixel(x + a.dx, y + a.dy));
                        break;
                    }
                    cx |= bit << kAtBit[T][i];
                }
                // A skipped pixel takes no bit from the data, but its 0 still enters the contexts
                // of the pixels after it.
                uint32_t pixel = 0;
                if (!kSkip || !skip->GetPixel(x, y))
                    pixel = static_cast<uint32_t>(mq.DecodeBit(states[cx]));
                current = (current << 1) | pixel;
                out |= pixel << (7 - k);
            }
            // The byte is stored only when its pixels are done; until then the contexts get them
            // from current.
            row[bx] = static_cast<uint8_t>(out);
        }
    }
    // Without this the next decoding would start again from the old position, and CheckInput would
    // miss the bytes invented here.
    mMQ = mq;
}

// The reference pixel for (x, y) is at (x - dx, y - dy): with dx = 2, pixel 5 looks at reference
// pixel 3. Template 0 reads four numbers from at, a pair for the new bitmap and a pair for the
// reference; the other template reads none.
void JBIG2RegionDecoder::DecodeRefinement(JBIG2Bitmap& bitmap, int grTemplate,
                                          const JBIG2Bitmap& reference, int32_t dx, int32_t dy,
                                          bool tpgron, const int32_t* at) {
    const int32_t width = bitmap.GetWidth();
    const int32_t height = bitmap.GetHeight();
    if (dx > kMaxReferenceOffset || dx < -kMaxReferenceOffset || dy > kMaxReferenceOffset ||
        dy < -kMaxReferenceOffset)
        throw Abort();
    Charge((int64_t(width) + 1) * height);
    uint8_t* states = mRefinement.Data();
    const JBIG2Bitmap& ref = reference;
    // The typical-prediction bit shares the state of the pixel context in which only the
    // reference pixel at the pixel's own place is 1 (bit 8 of template 0, bit 7 of template 1).
    const uint32_t typicalContext = grTemplate == 0 ? 0x0100 : 0x0080;
    int ltp = 0;
    // Offsets are bounded by the caller; the reference lookups clip at its edges.
    for (int32_t y = 0; y < height; ++y) {
        // As in generic regions the bit toggles the state, but a typical row is not copied whole:
        // each pixel is still judged by its surroundings.
        if (tpgron)
            ltp ^= mMQ.DecodeBit(states[typicalContext]);
        const int32_t ry = y - dy;
        for (int32_t x = 0; x < width; ++x) {
            const int32_t rx = x - dx;
            // If the 3 by 3 reference pixels around this place are all alike, the pixel takes
            // their value and no bit is read. Otherwise it is decoded in the normal way, even in a
            // typical row.
            if (ltp) {
                const int p = ref.GetPixel(rx, ry);
                bool uniform = true;
                for (int j = -1; j <= 1 && uniform; ++j)
                    for (int i = -1; i <= 1 && uniform; ++i)
                        uniform = ref.GetPixel(rx + i, ry + j) == p;
                if (uniform) {
                    if (p)
                        bitmap.SetPixel(x, y);
                    continue;
                }
            }
            uint32_t cx;
            // 13 context bits: 0 to 3 from pixels already decoded, 4 to 12 from the reference, so
            // the table needs 2^13 states.
            if (grTemplate == 0) {
                cx = uint32_t(bitmap.GetPixel(x - 1, y)) |
                     (uint32_t(bitmap.GetPixel(x + 1, y - 1)) << 1) |
                     (uint32_t(bitmap.GetPixel(x, y - 1)) << 2) |
                     (uint32_t(bitmap.GetPixel(x + at[0], y + at[1])) << 3) |
                     (uint32_t(ref.GetPixel(rx + 1, ry + 1)) << 4) |
                     (uint32_t(ref.GetPixel(rx, ry + 1)) << 5) |
                     (uint32_t(ref.GetPixel(rx - 1, ry + 1)) << 6) |
                     (uint32_t(ref.GetPixel(rx + 1, ry)) << 7) |
                     (uint32_t(ref.GetPixel(rx, ry)) << 8) |
                     (uint32_t(ref.GetPixel(rx - 1, ry)) << 9) |
                     (uint32_t(ref.GetPixel(rx + 1, ry - 1)) << 10) |
                     (uint32_t(ref.GetPixel(rx, ry - 1)) << 11) |
                     (uint32_t(ref.GetPixel(rx + at[2], ry + at[3])) << 12);
            } else {
                // 10 context bits without adaptive pixels, again with the decoded pixels in bits 0
                // to 3; 2^10 states are enough.
                cx = uint32_t(bitmap.GetPixel(x - 1, y)) |
                     (uint32_t(bitmap.GetPixel(x + 1, y - 1)) << 1) |
                     (uint32_t(bitmap.GetPixel(x, y - 1)) << 2) |
                     (uint32_t(bitmap.GetPixel(x - 1, y - 1)) << 3) |
                     (uint32_t(ref.GetPixel(rx + 1, ry + 1)) << 4) |
                     (uint32_t(ref.GetPixel(rx, ry + 1)) << 5) |
                     (uint32_t(ref.GetPixel(rx + 1, ry)) << 6) |
                     (uint32_t(ref.GetPixel(rx, ry)) << 7) |
                     (uint32_t(ref.GetPixel(rx - 1, ry)) << 8) |
                     (uint32_t(ref.GetPixel(rx, ry - 1)) << 9);
            }
            if (mMQ.DecodeBit(states[cx]))
                bitmap.SetPixel(x, y);
        }
    }
}

// Reads one number with table in a Huffman region, or with the states of ia in an arithmetic one.
// Each call overwrites oob, so it has to be tested or saved before the next.
int32_t JBIG2RegionDecoder::DecodeTextInt(const TextRegion& region, const JBIG2HuffmanEntry* table,
                                          IntTable ia, bool& oob) {
    int32_t value = 0;
    if (region.huffman)
        oob = !mHuffman.DecodeInt(table, value);
    else
        oob = !mMQ.DecodeInt(mInt[ia].Data(), value);
    return value;
}

// Places symbol instances strip by strip: S runs along the strip and T across it, and most
// positions are coded as differences from earlier ones. The symbol list must be set, and in an
// arithmetic region the MQ decoder started and the tables sized. The refinement states are not
// reset here, so they go on adapting from one instance to the next.
std::unique_ptr<JBIG2Bitmap> JBIG2RegionDecoder::DecodeText(const TextRegion& region) {
    std::unique_ptr<JBIG2Bitmap> bitmap = NewBitmap(region.width, region.height);
    if (region.defaultPixel)
        bitmap->Fill(1);
    const std::vector<const JBIG2Bitmap*>& symbols = *region.symbols;
    const int32_t strips = 1 << region.logStrips;
    bool oob = false;
    // The first T value is negated and counts in strips, as the later ones do. With 4 rows per
    // strip, a first value of 1 gives -4, a delta of 3 then gives 8, and an instance with curT 2
    // lies at T = 10.
    int64_t stripT = -int64_t(DecodeTextInt(region, region.dt, kIADT, oob)) * strips;
    if (oob)
        throw Abort();
    // The first S of a strip is relative to the first S of the strip before, not to its last
    // instance, so it is kept apart from curS.
    int64_t firstS = 0;
    uint32_t instances = 0;
    while (instances < region.instances) {
        CheckInput();
        Charge(kStepCost);
        const int32_t dt = DecodeTextInt(region, region.dt, kIADT, oob);
        if (oob)
            throw Abort();
        stripT += int64_t(dt) * strips;
        bool first = true;
        int64_t curS = 0;
        // A strip ends with an out-of-band S delta, also after the region's last instance: a
        // symbol dictionary's aggregate goes on decoding after it, so it must be read.
        for (;;) {
            CheckInput();
            Charge(kStepCost);
            if (first) {
                const int32_t dfs = DecodeTextInt(region, region.fs, kIAFS, oob);
                if (oob)
                    throw Abort();
                firstS += dfs;
                curS = firstS;
                first = false;
            } else {
                const int32_t ids = DecodeTextInt(region, region.ds, kIADS, oob);
                // Any delta read once all the instances are placed ends the strip as well, so no
                // more than region.instances are drawn.
                if (oob || instances >= region.instances)
                    break;
                // sOffset is added between instances only, never to the first of a strip.
                curS += int64_t(ids) + region.sOffset;
            }
            int32_t curT = 0;
            // A strip one row high has no T offset in the data; reading one would put the decoder
            // out of step.
            if (strips != 1) {
                if (region.huffman)
                    curT = static_cast<int32_t>(mHuffman.ReadBits(region.logStrips));
                else if (!mMQ.DecodeInt(mInt[kIAIT].Data(), curT))
                    throw Abort();
            }
            const int64_t t = stripT + curT;
            uint32_t id;
            // The ID comes from the MQ decoder, a Huffman table or plain bits, and is checked
            // against the list below whichever it was.
            if (!region.huffman) {
                id = mMQ.DecodeIAID(mIAID.Data(), region.symbolCodeLength);
            } else if (region.symbolIds != nullptr) {
                int32_t value = 0;
                if (!mHuffman.DecodeInt(region.symbolIds, value) || value < 0)
                    throw Abort();
                id = static_cast<uint32_t>(value);
            } else {
                id = mHuffman.ReadBits(region.symbolCodeLength);
            }
            // The list may hold null entries; they do no harm until an instance refers to one.
            if (id >= symbols.size() || symbols[id] == nullptr)
                throw Abort();
            const JBIG2Bitmap* symbol = symbols[id];
            std::unique_ptr<JBIG2Bitmap> refined;
            // Stays 0 in regions without refinement, and also when the arithmetic flag decodes as
            // out-of-band.
            int ri = 0;
            if (region.refine) {
                if (region.huffman)
                    ri = static_cast<int>(mHuffman.ReadBit());
                else if (int32_t value = 0; mMQ.DecodeInt(mInt[kIARI].Data(), value))
                    ri = value != 0;
            }
            if (ri) {
                int32_t rdw, rdh, rdx, rdy;
                // Collects the out-of-band result of every read, since oob keeps just the last
                // one. The reads must stay in this order, which is that of the data.
                bool bad = false;
                rdw = DecodeTextInt(region, region.rdw, kIARDW, oob);
                bad |= oob;
                rdh = DecodeTextInt(region, region.rdh, kIARDH, oob);
                bad |= oob;
                rdx = DecodeTextInt(region, region.rdx, kIARDX, oob);
                bad |= oob;
                rdy = DecodeTextInt(region, region.rdy, kIARDY, oob);
                bad |= oob;
                int32_t dataSize = 0;
                if (region.huffman) {
                    bad |= !mHuffman.DecodeInt(region.rsize, dataSize);
                    mHuffman.Reset();
                }
                if (bad)
                    throw Abort();
                // The size is coded as a difference from the symbol's, and half of that difference
                // goes into the offset. A symbol 20 wide with rdw 3 and rdx 1 gives w = 23 and dx
                // = 1 + 1 = 2. The shift rounds down, so rdw -3 contributes -2, where a division
                // would give -1.
                const int64_t w = int64_t(symbol->GetWidth()) + rdw;
                const int64_t h = int64_t(symbol->GetHeight()) + rdh;
                const int64_t dx = (int64_t(rdw) >> 1) + rdx;
                const int64_t dy = (int64_t(rdh) >> 1) + rdy;
                // Checked while still in 64 bits, so that the casts to int32_t below lose nothing.
                if (w <= 0 || h <= 0 || dx < INT32_MIN / 2 || dx > INT32_MAX / 2 ||
                    dy < INT32_MIN / 2 || dy > INT32_MAX / 2)
                    throw Abort();
                refined = NewBitmap(w, h);
                const size_t start = mHuffman.GetPosition();
                // In a Huffman region the refined bitmap is arithmetic coded in the midst of the
                // Huffman data, so the MQ decoder starts afresh at its first byte. In an
                // arithmetic region it simply runs on.
                if (region.huffman)
                    StartMQ(start);
                DecodeRefinement(*refined, region.refinementTemplate, *symbol,
                                 static_cast<int32_t>(dx), static_cast<int32_t>(dy), false,
                                 region.refinementAT);
                // Goes on after the coded size, not where the MQ decoder stopped, because that
                // decoder reads ahead of the bits it has delivered.
                if (region.huffman)
                    mHuffman.SetPosition(start + static_cast<uint32_t>(dataSize));
                // refined owns this bitmap until the end of the iteration, long enough for it to
                // be drawn below.
                symbol = refined.get();
            }
            const int64_t sw = symbol->GetWidth();
            const int64_t sh = symbol->GetHeight();
            int64_t x;
            int64_t y;
            // T is the symbol's top row if bit 0 of the corner is set, else its bottom row: with
            // sh = 8 and T = 20 the latter gives y = 13. S is the left edge for every corner.
            if (!region.transposed) {
                x = curS;
                y = (region.referenceCorner & 1) ? t : t - (sh - 1);
                // Moves to the symbol's last column, from which the next delta counts: 10 columns
                // from S = 20 leave 29, and a delta of 3 with no sOffset starts the next symbol at
                // 32.
                curS += sw - 1;
            } else {
                // Transposed, S runs down the page and T across it. Corners 0 and 1 put the left
                // edge at T, 2 and 3 the right edge.
                y = curS;
                x = region.referenceCorner < 2 ? t : t - (sw - 1);
                curS += sh - 1;
            }
            // Pixels cost an eighth here: a symbol of 64 by 32 costs 2048 / 8 + 16 = 272.
            Charge(sw * sh / 8 + kInstanceCost);
            // An instance whose place does not fit in 32 bits is not drawn but still counts, so
            // the decoding stays in step.
            if (x > INT32_MIN && x < INT32_MAX && y > INT32_MIN && y < INT32_MAX)
                bitmap->Combine(*symbol, static_cast<int32_t>(x), static_cast<int32_t>(y),
                                region.combinationOperator);
            // Stops positions that keep growing before the 64-bit sum could overflow.
            if (curS > INT32_MAX || curS < INT32_MIN)
                throw Abort();
            ++instances;
        }
    }
    return bitmap;
}
