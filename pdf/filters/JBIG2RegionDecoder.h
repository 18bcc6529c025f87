#pragma once

#include "pdf/filters/JBIG2Bitmap.h"
#include "pdf/filters/JBIG2ContextTable.h"
#include "pdf/filters/JBIG2HuffmanEntry.h"
#include "pdf/filters/JBIG2HuffmanReader.h"
#include "pdf/filters/JBIG2MMRReader.h"
#include "pdf/filters/JBIG2MQDecoder.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The region decoding procedures (generic, refinement, text) with the entropy decoders and
// context tables they share across the segments of one stream.
class JBIG2RegionDecoder {
public:
    // Thrown to abandon a region (or the rest of the stream) on data that cannot be decoded
    // safely: a bad reference, a size beyond the limits, or work without end.
    class Abort {};

    // The integer context tables.
    enum IntTable {
        kIADH,
        kIADW,
        kIAEX,
        kIAAI,
        kIADT,
        kIAIT,
        kIAFS,
        kIADS,
        kIARDX,
        kIARDY,
        kIARDW,
        kIARDH,
        kIARI,
        kIntTableCount
    };

    struct TextRegion {
        bool huffman = false;
        bool refine = false;
        int32_t width = 0;
        int32_t height = 0;
        uint32_t instances = 0;
        int32_t logStrips = 0;
        const std::vector<const JBIG2Bitmap*>* symbols = nullptr;
        int symbolCodeLength = 0;
        int defaultPixel = 0;
        int combinationOperator = 0;
        bool transposed = false;
        int referenceCorner = 0;
        int32_t sOffset = 0;
        // Huffman tables; a null symbol-ID table reads IDs as symbolCodeLength bits.
        const JBIG2HuffmanEntry* fs = nullptr;
        const JBIG2HuffmanEntry* ds = nullptr;
        const JBIG2HuffmanEntry* dt = nullptr;
        const JBIG2HuffmanEntry* rdw = nullptr;
        const JBIG2HuffmanEntry* rdh = nullptr;
        const JBIG2HuffmanEntry* rdx = nullptr;
        const JBIG2HuffmanEntry* rdy = nullptr;
        const JBIG2HuffmanEntry* rsize = nullptr;
        const JBIG2HuffmanEntry* symbolIds = nullptr;
        int refinementTemplate = 0;
        int32_t refinementAT[4] = {0, 0, 0, 0};
    };

    JBIG2RegionDecoder();

    // Points the three decoders at a segment's data.
    void SetData(const uint8_t* data, size_t size);
    const uint8_t* GetData() const { return mData; }
    size_t GetSize() const { return mSize; }

    // Pixels of work allowed from now on (regions decoded, symbols and patterns placed).
    void SetWorkLimit(int64_t pixels) {
        mWork = 0;
        mWorkLimit = pixels;
    }
    // The work of one step of a decoding loop (an integer decoded), so that loops that make
    // little or nothing per step still end within the budget.
    static constexpr int64_t kStepCost = 64;

    // Allows pixels more work.
    void AddWork(int64_t pixels) { mWorkLimit += pixels; }
    void Charge(int64_t pixels) {
        mWork += pixels;
        if (mWork > mWorkLimit)
            throw Abort();
    }
    // Largest bitmap byte size allowed.
    void SetBitmapLimit(int64_t bytes) { mBitmapLimit = bytes; }
    int64_t GetBitmapLimit() const { return mBitmapLimit; }
    // A new all-0 bitmap; sizes beyond the limits abort.
    std::unique_ptr<JBIG2Bitmap> NewBitmap(int64_t width, int64_t height, uint32_t segment = 0);

    // Fills bitmap (all 0) with generic region data: MMR from the current position (dataLength
    // bytes, negative when unknown), or arithmetic with the MQ decoder started by the caller.
    void DecodeGeneric(JBIG2Bitmap& bitmap, bool mmr, int gbTemplate, bool tpgdon,
                       const JBIG2Bitmap* skip, const int32_t* at, int64_t dataLength);
    // Fills bitmap (all 0) with the refinement of reference, placed at offsets (dx, dy).
    void DecodeRefinement(JBIG2Bitmap& bitmap, int grTemplate, const JBIG2Bitmap& reference,
                          int32_t dx, int32_t dy, bool tpgron, const int32_t* at);
    std::unique_ptr<JBIG2Bitmap> DecodeText(const TextRegion& region);

    JBIG2MQDecoder& GetMQ() { return mMQ; }
    JBIG2HuffmanReader& GetHuffman() { return mHuffman; }
    JBIG2MMRReader& GetMMR() { return mMMR; }
    JBIG2ContextTable& GetGenericContext() { return mGeneric; }
    JBIG2ContextTable& GetRefinementContext() { return mRefinement; }
    // Resets the integer tables and sizes the symbol-ID table for codeLength.
    void ResetIntTables(int codeLength);
    uint8_t* GetIntTable(IntTable table) { return mInt[table].Data(); }
    uint8_t* GetIAID() { return mIAID.Data(); }

    // Starts the MQ decoder at a byte position of the data.
    void StartMQ(size_t position) { mMQ.Start(mData, mSize, position); }
    // Aborts once the decoders have gone far past the end of the data.
    void CheckInput();

    // The generic region context size of a template.
    static int GenericBits(int gbTemplate);

private:
    template <int T, bool kNominal>
    void DecodeGenericRows(JBIG2Bitmap& bitmap, bool tpgdon, const JBIG2Bitmap* skip,
                           const int32_t* at);
    template <int T, bool kNominal, bool kSkip>
    void DecodeGenericPixels(JBIG2Bitmap& bitmap, bool tpgdon, const JBIG2Bitmap* skip,
                             const int32_t* at);
    int32_t DecodeTextInt(const TextRegion& region, const JBIG2HuffmanEntry* table, IntTable ia,
                          bool& oob);

    const uint8_t* mData = nullptr;
    size_t mSize = 0;
    JBIG2MQDecoder mMQ;
    JBIG2HuffmanReader mHuffman;
    JBIG2MMRReader mMMR;
    JBIG2ContextTable mGeneric;
    JBIG2ContextTable mRefinement;
    JBIG2ContextTable mInt[kIntTableCount];
    JBIG2ContextTable mIAID;
    int64_t mWork = 0;
    int64_t mWorkLimit = 0;
    int64_t mBitmapLimit = 0;
};
