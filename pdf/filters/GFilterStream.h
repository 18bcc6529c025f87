#pragma once

#include "core/streams/GInStream.h"

#include <cstdint>

// The shape every stream filter shares, decoders and encoders alike: an input stream that pulls
// from a source stream, which it either borrows (the caller keeps it alive and deletes it) or
// adopts (deleted with the filter, so deleting the outer end of a chain deletes the chain).
class GFilterStream : public GInStream {
public:
    // Sources are read in blocks of this size.
    static constexpr int32_t kBlockSize = 102400;

    // Error ids of the filters (GSimpleException).
    enum : int32_t {
        kInvalidDataToDecode = 2452,
        kUnexpectedEndOfData = 2453,
        kZLibFailure = 2455,
        kUnknownPNGFilterTag = 2457,
        kInvalidDataToEncode = 2462,
    };

    // The most bytes one decoder hands out from its start; a stream that decodes to more (a
    // "zip bomb") fails with kInvalidDataToDecode instead of exhausting memory downstream. The
    // default stays below what one GBuffer can hold.
    static constexpr int64_t kDefaultMaxDecodedSize = int64_t(2047) * 1024 * 1024;
    static int64_t GetMaxDecodedSize();
    // Values below 1 restore the default.
    static void SetMaxDecodedSize(int64_t size);

    // The byte length of an image row of columns x colors samples of bits each, rounded up to a
    // whole byte. The parameters come from files: anything below 1, or a row that could not be
    // held in one buffer, fails with kInvalidDataToDecode before anybody allocates it.
    static int32_t CheckedRowLength(int32_t columns, int32_t colors, int32_t bits);

    ~GFilterStream() override;
    GFilterStream(const GFilterStream&) = delete;
    GFilterStream& operator=(const GFilterStream&) = delete;

    GInStream* GetSource() const { return mSource; }
    bool OwnsSource() const { return mOwnsSource; }
    // True once the data ended early because what was read was damaged, here or in a filter
    // below: the bytes delivered are what could be recovered, not the whole data. Rewind starts
    // afresh.
    bool IsDamaged() const;
    // The same for the outer end of a chain, whatever stream it is (false for one that is no
    // filter).
    static bool IsChainDamaged(const GInStream& stream);

protected:
    // ownsSource is ignored for a null source.
    GFilterStream(GInStream* source, bool ownsSource)
        : mSource(source), mOwnsSource(ownsSource && source != nullptr) {}

    // Throws kInvalidDataToDecode when a decoder that has handed out total bytes is past the
    // limit of GetMaxDecodedSize.
    static void CheckDecodedTotal(int64_t total);

    // Replaces row with the next rowLength bytes of the source (fewer at the end of the data);
    // false when there are none. The source is asked in blocks, so that the row grows with the
    // data that arrives rather than with the length that parameters from a file promise.
    bool ReadRowInBlocks(GBuffer& row, int32_t rowLength);

    // A decoder that ends its data early on damage says so here; Rewind clears it.
    void SetDamaged(bool damaged) { mDamaged = damaged; }

    GInStream* mSource;
    bool mOwnsSource;

private:
    bool mDamaged = false;
};
