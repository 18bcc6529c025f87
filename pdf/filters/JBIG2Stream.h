#pragma once

#include "pdf/filters/JBIG2Bitmap.h"
#include "pdf/filters/JBIG2HuffmanEntry.h"
#include "pdf/filters/JBIG2RegionDecoder.h"
#include "pdf/filters/JBIG2Segment.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class JBIG2StreamInput;

// Decodes the embedded JBIG2 data of one page (with the segments of an optional globals
// stream) into a page bitmap and hands it out byte by byte, 0 = black.
class JBIG2Stream {
public:
    // Takes both inputs over; globals may be null. Reads the globals' segments.
    JBIG2Stream(std::unique_ptr<JBIG2StreamInput> main, std::unique_ptr<JBIG2StreamInput> globals);
    JBIG2Stream(const JBIG2Stream&) = delete;
    JBIG2Stream& operator=(const JBIG2Stream&) = delete;
    virtual ~JBIG2Stream();

    // Decodes the main input from its first byte into a new page. A main input that is a whole
    // JBIG2 file (with its file header) throws kInvalidDataToDecode.
    virtual void Reset();
    // The next output byte, or -1 at the end.
    virtual int GetByte() {
        return mOutputPosition < mOutputEnd ? (mPage->GetData()[mOutputPosition++] ^ 0xFF) : -1;
    }
    virtual int PeekByte() {
        return mOutputPosition < mOutputEnd ? (mPage->GetData()[mOutputPosition] ^ 0xFF) : -1;
    }

    // Copies up to n output bytes (as GetByte hands them out) to out; answers how many.
    int32_t ReadBytes(uint8_t* out, int32_t n);

    // The page as decoded (1 = black), or null before a page information segment.
    const JBIG2Bitmap* GetPage() const { return mPage.get(); }
    uint32_t GetPageWidth() const { return mPageWidth; }
    // The page's default combination operator, kept as the page information gives it.
    int GetDefaultOperator() const { return mDefaultOperator; }

private:
    struct Header {
        uint32_t number = 0;
        int type = 0;
        std::vector<uint32_t> referred;
        uint32_t dataLength = 0;
    };
    struct RegionInfo {
        int32_t width = 0;
        int32_t height = 0;
        int32_t x = 0;
        int32_t y = 0;
        int op = 0;
    };

    void ReadSegments(std::vector<std::unique_ptr<JBIG2Segment>>& list);
    bool ReadHeader(Header& header);
    // Reads the segment's data into mData; false when the input ended before any of it.
    bool ReadData(const Header& header);
    // Finds the end of an immediate generic region of unknown length in the rest of the input.
    bool ReadUnknownLengthData();
    int NextByte();
    // Throws kInvalidDataToDecode when the input opens with a JBIG2 file header; otherwise the
    // bytes looked at are given back to the input.
    void RefuseFileHeader();
    bool ReadU32(uint32_t& value);
    void DecodeSegment(const Header& header, std::vector<std::unique_ptr<JBIG2Segment>>& list);

    // Data readers for the segment in mData (big-endian); past the end they abort.
    uint32_t U8(size_t at) const;
    uint32_t U16(size_t at) const;
    uint32_t U32(size_t at) const;
    RegionInfo ReadRegionInfo() const;

    void ReadPageInfo();
    void ReadCodeTable(const Header& header, std::vector<std::unique_ptr<JBIG2Segment>>& list);
    void ReadSymbolDict(const Header& header, std::vector<std::unique_ptr<JBIG2Segment>>& list);
    void ReadTextRegion(const Header& header, std::vector<std::unique_ptr<JBIG2Segment>>& list);
    void ReadPatternDict(const Header& header, std::vector<std::unique_ptr<JBIG2Segment>>& list);
    void ReadHalftoneRegion(const Header& header, std::vector<std::unique_ptr<JBIG2Segment>>& list);
    void ReadGenericRegion(const Header& header, std::vector<std::unique_ptr<JBIG2Segment>>& list);
    void ReadRefinementRegion(const Header& header,
                              std::vector<std::unique_ptr<JBIG2Segment>>& list);

    // Places a region into the page (immediate) or keeps it (intermediate).
    void Place(const Header& header, std::unique_ptr<JBIG2Bitmap> bitmap, const RegionInfo& info,
               std::vector<std::unique_ptr<JBIG2Segment>>& list);
    void GrowStripedPage(int64_t bottom);
    JBIG2Segment* FindSegment(uint32_t number) const;
    // The user-defined table that the next selection takes, from tables in order.
    const JBIG2HuffmanEntry* NextUserTable(const std::vector<const JBIG2Segment*>& tables,
                                           size_t& next) const;
    // Builds a table of run-coded symbol ID lengths for a Huffman text region.
    std::vector<JBIG2HuffmanEntry> ReadSymbolIdTable(uint32_t symbolCount);

    std::unique_ptr<JBIG2StreamInput> mMain;
    std::unique_ptr<JBIG2StreamInput> mGlobals;
    JBIG2StreamInput* mInput = nullptr;
    // Bytes read ahead of the current segment and given back.
    std::vector<uint8_t> mPushback;
    size_t mPushbackPosition = 0;

    uint32_t mPageWidth = 0;
    uint32_t mPageHeight = 0;
    int32_t mCurrentPageHeight = 0;
    int mDefaultPixel = 0;
    int mDefaultOperator = 0;
    std::unique_ptr<JBIG2Bitmap> mPage;
    std::vector<std::unique_ptr<JBIG2Segment>> mGlobalSegments;
    std::vector<std::unique_ptr<JBIG2Segment>> mPageSegments;

    // The data of the segment being decoded.
    std::vector<uint8_t> mData;
    // The row count that ends an immediate generic region of unknown length, or -1.
    int64_t mUnknownLengthRows = -1;
    JBIG2RegionDecoder mDecoder;

    int64_t mOutputPosition = 0;
    int64_t mOutputEnd = 0;
};
