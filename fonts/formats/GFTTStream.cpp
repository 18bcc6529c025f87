/*
 * Streams a font file out of separate table buffers. MakeSources prepares the map and lines up one
 * source stream for the directory and one per table, which the base class reads as a single
 * stream. The constructor then reads that stream through once to sum it, rewinds it and writes the
 * adjustment into the head buffer. This works because the sources share the buffers with the map,
 * so a later read sees the new value.
 */
#include "fonts/formats/GFTTStream.h"

#include "core/streams/GPaddedInStream.h"
#include "fonts/formats/GFCFFOperands.h"

#include <algorithm>

namespace {

constexpr uint32_t kGFTTStreamHeadTag = 0x68656164;
constexpr uint32_t kGFTTStreamChecksumMagic = 0xB1B0AFBA;
constexpr int32_t kSumBlock = 1024;

// A stream over a buffer shared with its clones and with whoever else holds the buffer.
class SharedBufferInStream : public GInStream {
public:
    // Holding a counted reference keeps the buffer alive after the table map is gone, and clones
    // advance their own positions.
    SharedBufferInStream(const GSmartPtr<GBuffer>& buffer, int32_t position)
        : mBuffer(buffer), mPosition(position) {}

    GInStream* Clone() override { return new SharedBufferInStream(mBuffer, mPosition); }
    int32_t Read(GBuffer& out, int32_t n) override {
        const int32_t left = mBuffer->Length() - mPosition;
        // The end of the data and a request for no bytes both give -1 and an empty buffer, so a
        // read never returns 0.
        if (n <= 0 || left <= 0) {
            out.SetLength(0);
            return -1;
        }
        const int32_t count = std::min(n, left);
        out.SetLength(0);
        out.Append(mBuffer->Data() + mPosition, count);
        mPosition += count;
        return count;
    }
    // Moves at most to the end of the buffer; a negative n moves nothing and returns 0.
    int64_t Skip(int64_t n) override {
        const int64_t step =
            std::max<int64_t>(0, std::min<int64_t>(n, mBuffer->Length() - mPosition));
        mPosition += int32_t(step);
        return step;
    }
    void Rewind() override { mPosition = 0; }

private:
    GSmartPtr<GBuffer> mBuffer;
    int32_t mPosition;
};

// The adjustment field takes bytes 8 to 11, so a head shorter than 12 bytes is treated as if there
// were none.
GBuffer* HeadOf(GFTTTableMap& tables) {
    GSmartPtr<GBuffer>* head = tables.Find(kGFTTStreamHeadTag);
    return head && head->Get() && (*head)->Length() >= 12 ? head->Get() : nullptr;
}

// Adds modulo 2 to the 32nd, starting from sum so that a long file can be summed in blocks. The
// bytes 01 02 03 04 05 give 0x01020304 + 0x05000000 = 0x06020304.
uint32_t SumWords(const uint8_t* p, int32_t n, uint32_t sum) {
    for (int32_t i = 0; i < n; i += 4) {
        uint32_t word = 0;
        for (int32_t k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < n ? p[i + k] : 0u);
        sum += word;
    }
    return sum;
}

} // namespace

// The base class needs its sources before this object has any state, so a temporary holds them
// until the delegated constructor returns. The checksum has to wait until then, as it reads the
// finished stream.
GFTTStream::GFTTStream(GFTTTableMap& tables) : GFTTStream(tables, GTable<GInStream*>()) {
    AdjustChecksum(tables);
}

GFTTStream::GFTTStream(GFTTTableMap& tables, GTable<GInStream*>&& scratch)
    : GInStreamConnector(MakeSources(tables, scratch)) {}

GTable<uint32_t> GFTTStream::CollectTables(const GFTTTableMap& tables) {
    GTable<uint32_t> tags;
    for (int32_t i = tables.Next(0); i >= 0; i = tables.Next(i + 1))
        tags.Append(tables.KeyAt(i));
    // The map's own order is not relied on: the directory must list tags in ascending order so
    // that readers can search it by halves.
    std::sort(tags.GetElements(), tags.GetElements() + tags.GetCount());
    return tags;
}

// Needs a buffer behind each tag, with the head adjustment already 0, since the table checksums
// are taken here.
void GFTTStream::WriteTableDirectory(const GFTTTableMap& tables, const GTable<uint32_t>& tags,
                                     GBuffer& out) {
    const uint32_t count = uint32_t(tags.GetCount());
    uint32_t power = 1;
    uint32_t exponent = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++exponent;
    }
    if (count == 0)
        power = 0;
    out.SetLength(0);
    AppendBigEndian(out, 0x00010000, 4);
    AppendBigEndian(out, count, 2);
    // These three fields help a binary search. With 10 tables the largest power of two is 8, so
    // they are 128, 3 and 160 - 128 = 32.
    AppendBigEndian(out, 16 * power, 2);
    AppendBigEndian(out, exponent, 2);
    AppendBigEndian(out, 16 * count - 16 * power, 2);
    uint32_t offset = 12 + 16 * count;
    for (int32_t k = 0; k < tags.GetCount(); ++k) {
        const GBuffer& table = **tables.Find(tags[k]);
        const uint32_t length = uint32_t(table.Length());
        AppendBigEndian(out, tags[k], 4);
        AppendBigEndian(out, ComputeTableChecksum(table), 4);
        AppendBigEndian(out, offset, 4);
        AppendBigEndian(out, length, 4);
        // The directory holds the true length, but the next offset is rounded up to four bytes: a
        // 54-byte head takes 56. This must match the padding that MakeSources adds.
        offset += (length + 3) & ~3u;
    }
}

GTable<GInStream*>& GFTTStream::MakeSources(GFTTTableMap& tables, GTable<GInStream*>& sources) {
    // The adjustment is summed over the file with the field at 0.
    if (GBuffer* head = HeadOf(tables))
        PutBigEndian(reinterpret_cast<uint8_t*>(head->WritableCStr()) + 8, 0, 4);
    // Runs before the directory is written, which dereferences the buffer of each table.
    for (int32_t i = tables.Next(0); i >= 0; i = tables.Next(i + 1)) {
        // A missing buffer is an empty table.
        if (!tables.ValueAt(i).Get())
            tables.ValueAt(i) = GSmartPtr<GBuffer>(new GBuffer());
    }
    const GTable<uint32_t> tags = CollectTables(tables);
    GSmartPtr<GBuffer> directory(new GBuffer());
    WriteTableDirectory(tables, tags, *directory);
    sources.Append(new SharedBufferInStream(directory, 0));
    // Sources follow the same sorted tags as the directory, or its offsets would point at the
    // wrong tables.
    for (int32_t k = 0; k < tags.GetCount(); ++k) {
        const GSmartPtr<GBuffer>& table = *tables.Find(tags[k]);
        GInStream* stream = new SharedBufferInStream(table, 0);
        if (table->Length() % 4 != 0)
            stream = new GPaddedInStream(stream, 4, 0);
        sources.Append(stream);
    }
    return sources;
}

void GFTTStream::AdjustChecksum(GFTTTableMap& tables) {
    GBuffer* head = HeadOf(tables);
    if (!head)
        return;
    uint32_t sum = 0;
    GBuffer block;
    // Every source is a multiple of four bytes long, so the blocks split no word.
    while (Read(block, kSumBlock) > 0)
        sum = SumWords(reinterpret_cast<const uint8_t*>(block.Data()), block.Length(), sum);
    // Summing used up the stream, so it goes back to the start for the caller.
    Rewind();
    // With this value in place the whole file sums to the magic number. The directory keeps the
    // head checksum taken with the field at 0, as the format asks.
    PutBigEndian(reinterpret_cast<uint8_t*>(head->WritableCStr()) + 8, kGFTTStreamChecksumMagic - sum, 4);
}

uint32_t ComputeTableChecksum(const GBuffer& bytes) {
    return SumWords(reinterpret_cast<const uint8_t*>(bytes.Data()), bytes.Length(), 0);
}
