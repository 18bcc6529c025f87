#include "pdf/filters/GFlateDecode.h"
#include "pdf/filters/GFlateEncode.h"
#include "pdf/filters/GTIFFPred2Decode.h"

#include "core/streams/GException.h"
#include "tests/pdf/filters/FilterTestSupport.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using filtertest::NewSource;
using filtertest::ReadAll;
using filtertest::SameBytes;
using filtertest::SampleData;
using filtertest::ToBuffer;
using filtertest::ZlibCompress;

namespace {

// A memory source that reports its deletion, to show who owns it.
class WatchedSource : public GMemoryInStream {
public:
    WatchedSource(const std::string& bytes, bool& deleted)
        : GMemoryInStream(new GBuffer(ToBuffer(bytes))), mDeleted(deleted) {
        mDeleted = false;
    }
    ~WatchedSource() override { mDeleted = true; }

private:
    bool& mDeleted;
};

int32_t FlateErrorIdOf(GInStream& stream, int32_t request = 65536) {
    try {
        ReadAll(stream, request);
    } catch (const GException& e) {
        return e.GetErrorId();
    }
    return 0;
}

// zlib data of the given bytes that stops after a sync flush: no final block, no trailer.
std::string SyncFlushedPrefix(const std::string& data) {
    z_stream z{};
    EXPECT_EQ(deflateInit(&z, 6), Z_OK);
    std::string out(compressBound(static_cast<uLong>(data.size())) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(&out[0]);
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_SYNC_FLUSH), Z_OK);
    out.resize(out.size() - z.avail_out);
    deflateEnd(&z);
    return out;
}

// A source of a few bytes a read that fails once asked for any byte from a given offset on,
// as a filter below that meets bad data there does.
class PiecewiseFailingSource : public GMemoryInStream {
public:
    PiecewiseFailingSource(const std::string& bytes, int32_t piece, int64_t failFrom)
        : GMemoryInStream(new GBuffer(ToBuffer(bytes))), mPiece(piece), mFailFrom(failFrom) {}
    int32_t Read(GBuffer& out, int32_t n) override {
        if (mRead >= mFailFrom)
            throw GSimpleException(GFilterStream::kInvalidDataToDecode);
        const int32_t got = GMemoryInStream::Read(out, std::min(n, mPiece));
        if (got > 0)
            mRead += got;
        return got;
    }
    void Rewind() override {
        GMemoryInStream::Rewind();
        mRead = 0;
    }

private:
    int32_t mPiece;
    int64_t mFailFrom;
    int64_t mRead = 0;
};

} // namespace

TEST(GFlateTest, RoundTripsEveryLevelSizeAndRequest) {
    const size_t sizes[] = {1, 1000, 102399, 102400, 102401, 300000};
    const int32_t levels[] = {0, 1, 6, 9};
    const int32_t requests[] = {1, 4096, 102400, 1 << 20};
    for (size_t size : sizes) {
        const std::string data = SampleData(size, static_cast<uint32_t>(size));
        for (int32_t level : levels) {
            for (int32_t request : requests) {
                if (request == 1 && size > 102401)
                    continue;
                SCOPED_TRACE(testing::Message()
                             << "size " << size << " level " << level << " request " << request);
                GFlateEncode encoder(NewSource(data), level);
                const std::string encoded = ReadAll(encoder, request);
                GFlateDecode decoder(NewSource(encoded));
                EXPECT_TRUE(SameBytes(ReadAll(decoder, request), data));
            }
        }
    }
}

TEST(GFlateTest, EncodingMatchesZlibAtTheClampedLevel) {
    const std::string data = SampleData(250000);
    const struct {
        int32_t level;
        int zlibLevel;
    } cases[] = {{-3, 0}, {0, 0}, {6, 6}, {9, 9}, {12, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const GBuffer bytes = ToBuffer(data);
        GMemoryInStream source(bytes);
        GFlateEncode encoder(source, c.level);
        EXPECT_EQ(encoder.GetLevel(), c.zlibLevel);
        // Stored blocks follow the input and output blocks, so level 0 is compared with itself.
        std::string expected;
        if (c.zlibLevel == 0) {
            GFlateEncode levelZero(NewSource(data), 0);
            expected = ReadAll(levelZero, 777);
        } else {
            expected = ZlibCompress(data, c.zlibLevel);
        }
        const std::string encoded = ReadAll(encoder, 777);
        EXPECT_TRUE(SameBytes(encoded, expected));
        GFlateDecode decoder(NewSource(encoded));
        EXPECT_TRUE(SameBytes(ReadAll(decoder), data));
    }
}

TEST(GFlateTest, EmptySourcesGiveNoBytesAtAll) {
    const GBuffer nothing;
    GMemoryInStream empty(nothing);
    GFlateEncode encoder(empty, 6);
    GBuffer out;
    EXPECT_EQ(encoder.Read(out, 100), -1);
    GFlateDecode decoder(empty);
    EXPECT_EQ(decoder.Read(out, 100), -1);
}

TEST(GFlateTest, RequestsOfZeroBytes) {
    const std::string data = SampleData(100);
    GFlateEncode encoder(NewSource(data), 6);
    GBuffer out("junk");
    EXPECT_EQ(encoder.Read(out, 0), 0);
    EXPECT_EQ(out.Length(), 0);
    const std::string encoded = ReadAll(encoder);
    EXPECT_EQ(encoder.Read(out, 0), -1);

    GFlateDecode decoder(NewSource(encoded));
    out = "junk";
    EXPECT_EQ(decoder.Read(out, 0), -1);
    EXPECT_EQ(out.Length(), 0);
    EXPECT_TRUE(SameBytes(ReadAll(decoder), data));
}

TEST(GFlateTest, DecodingStopsAtTheEndOfTheZlibData) {
    const std::string data = SampleData(5000);
    GFlateDecode decoder(NewSource((ZlibCompress(data, 6) + "\r\nendstream")));
    EXPECT_TRUE(SameBytes(ReadAll(decoder), data));
}

// Damage after some output keeps what decoded and says so; zlib-flate's verdict (exit status 0
// for whole data, a warning or an error otherwise) is the yardstick of what counts as damaged.
TEST(GFlateTest, DamagedDataKeepsWhatDecodedAndSaysSo) {
    const std::string data = SampleData(20000);
    const std::string whole = ZlibCompress(data, 6);
    const std::string flushed = SyncFlushedPrefix(data);
    const struct {
        const char* name;
        std::string encoded;
        // Empty: a prefix of the data, as much as could be decoded.
        std::string expected;
        bool damaged;
        int32_t errorId;
        // Requests of exactly the data's size meet the damage in a read that delivers nothing.
        int32_t request;
    } cases[] = {
        {"whole", whole, data, false, 0, 1 << 20},
        {"whole and a line end", whole + "\n", data, false, 0, 1 << 20},
        {"cut short", whole.substr(0, whole.size() / 2), "", true, 0, 1 << 20},
        {"no final block", flushed, data, true, 0, 1 << 20},
        {"stray LF", flushed + "\n", data, true, 0, 1 << 20},
        {"corrupt after output", flushed + "\xff\xff\xff", data, true, 0, 1 << 20},
        {"corrupt at a read boundary", flushed + "\xff\xff\xff", data, true, 0,
         static_cast<int32_t>(data.size())},
        {"not zlib data", "This is plain text, not zlib.", "", true, 2455, 1 << 20},
        {"bad header check", "\x78\x9d\x01\x02", "", true, 2455, 1 << 20},
    };
    const bool haveTool = testtools::CanCompareWith({"zlib-flate"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (haveTool) {
            const filtertest::ScratchFile file(c.encoded);
            std::string ignored;
            EXPECT_EQ(!filtertest::RunTool(
                          "zlib-flate -uncompress < '" + file.Path() + "' 2>/dev/null", ignored),
                      c.damaged);
        }
        GFlateDecode decoder(NewSource(c.encoded));
        if (c.errorId != 0) {
            EXPECT_EQ(FlateErrorIdOf(decoder), c.errorId);
            continue;
        }
        const std::string decoded = ReadAll(decoder, c.request);
        if (c.expected.empty()) {
            EXPECT_GT(decoded.size(), 0u);
            EXPECT_TRUE(SameBytes(decoded, data.substr(0, decoded.size())));
        } else {
            EXPECT_TRUE(SameBytes(decoded, c.expected));
        }
        EXPECT_EQ(decoder.IsDamaged(), c.damaged);
        GBuffer out;
        EXPECT_EQ(decoder.Read(out, 10), -1);
        // The report holds until the data is read again; a chain over the decoder passes it on.
        EXPECT_EQ(decoder.IsDamaged(), c.damaged);
        decoder.Rewind();
        EXPECT_FALSE(decoder.IsDamaged());
        GTIFFPred2Decode outer(decoder, 1, 1, 8);
        EXPECT_EQ(ReadAll(outer, c.request), decoded);
        EXPECT_EQ(outer.IsDamaged(), c.damaged);
    }
}

// Reads of a few bytes served from bytes inflated ahead give, read for read, what each read
// inflated on its own gives: the same lengths and bytes, the same failure, the same damage once
// the data is read, and a clone made part way and the data read again after a rewind part way
// the same too. The data: whole (text-like, noisy samples, long runs), empty, cut short, without
// its final block, with a stray line end, corrupt after some output, not zlib at all, of a bad
// header and of a bad check value; the reads: one size throughout on either side of the sizes
// read ahead, and sizes that change between small and large.
TEST(GFlateTest, ReadsInflatedAheadGiveWhatReadsOfTheirOwnGive) {
    const std::string text = SampleData(30000);
    std::string noise(20000, '\0');
    uint32_t x = 7;
    for (char& c : noise) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    const std::string whole = ZlibCompress(text, 6);
    std::string badCheck = whole;
    badCheck.back() = static_cast<char>(badCheck.back() ^ 0x5a);
    const std::string flushed = SyncFlushedPrefix(text);
    const struct {
        const char* name;
        std::string encoded;
    } streams[] = {
        {"text", whole},
        {"noise", ZlibCompress(noise, 6)},
        {"runs", ZlibCompress(std::string(40000, 'a') + text.substr(0, 500), 9)},
        {"empty data", ZlibCompress("", 6)},
        {"cut short", whole.substr(0, whole.size() / 2)},
        {"no final block", flushed},
        {"stray LF", flushed + "\n"},
        {"corrupt after output", flushed + "\xff\xff\xff"},
        {"not zlib data", "This is plain text, not zlib."},
        {"bad header check", "\x78\x9d\x01\x02"},
        {"bad check value", badCheck},
    };
    const int32_t ahead = GFlateDecode::kAheadRequest;
    const std::vector<int32_t> patterns[] = {
        {1},
        {96},
        {257},
        {258},
        {ahead - 1},
        {ahead},
        {ahead + 1},
        {GFlateDecode::kAheadBytes + 3},
        {96, 5000, 1, ahead - 1, 70000, 300},
    };
    // Each read's answer and bytes, the error that ended the reads, then the damage.
    const auto readLog = [](GInStream& stream, const std::vector<int32_t>& sizes, size_t count,
                            std::string& log) {
        GBuffer out;
        for (size_t k = 0; k < count; ++k) {
            int32_t n = 0;
            try {
                n = stream.Read(out, sizes[k % sizes.size()]);
            } catch (const GException& e) {
                log += "error " + std::to_string(e.GetErrorId()) + "\n";
                return;
            }
            log += std::to_string(n) + ":" +
                   std::string(out.Data() ? out.Data() : "", size_t(out.Length())) + "\n";
            if (n < 0)
                break;
        }
        const auto* filter = dynamic_cast<const GFilterStream*>(&stream);
        log += filter && filter->IsDamaged() ? "damaged\n" : "whole\n";
    };
    for (const auto& stream : streams) {
        for (const std::vector<int32_t>& sizes : patterns) {
            SCOPED_TRACE(testing::Message()
                         << stream.name << ", reads of " << sizes[0] << " first");
            std::string logs[2];
            for (int32_t on = 0; on < 2; ++on) {
                GFlateDecode::SetReadAhead(on != 0);
                GFlateDecode decoder(NewSource(stream.encoded));
                readLog(decoder, sizes, 3, logs[on]);
                std::unique_ptr<GInStream> clone;
                try {
                    clone.reset(decoder.Clone());
                } catch (const GException& e) {
                    logs[on] += "clone error " + std::to_string(e.GetErrorId()) + "\n";
                }
                // Rewound part way, bytes inflated ahead still unread.
                readLog(decoder, sizes, 2, logs[on]);
                decoder.Rewind();
                readLog(decoder, sizes, 200000, logs[on]);
                if (clone)
                    readLog(*clone, sizes, 200000, logs[on]);
            }
            GFlateDecode::SetReadAhead(true);
            EXPECT_TRUE(SameBytes(logs[1], logs[0]));
        }
    }
}

// Bytes inflated ahead ask the source for no more than the reads of their own would: a source
// that fails part way (or ends there) fails (or ends the data damaged) at the same read, so
// that a reader stopping before the bad part sees all it asked for either way, and a read after
// the failure meets it again rather than bytes inflated before it.
TEST(GFlateTest, ReadsInflatedAheadAskTheSourceNoSoonerThanReadsOfTheirOwn) {
    const std::string text = SampleData(60000);
    const std::string whole = ZlibCompress(text, 6);
    const int64_t size = int64_t(whole.size());
    const int64_t failFroms[] = {1, 64, size / 5, size / 2, size - 4, size - 1, size};
    const std::vector<int32_t> patterns[] = {
        {1}, {100}, {700, 3000, 5}, {GFlateDecode::kAheadRequest}};
    for (const int32_t piece : {64, 1000}) {
        for (const int64_t failFrom : failFroms) {
            for (const bool fails : {true, false}) {
                const std::string encoded = fails ? whole : whole.substr(0, size_t(failFrom));
                for (const std::vector<int32_t>& sizes : patterns) {
                    SCOPED_TRACE(testing::Message() << "pieces of " << piece << ", bad from "
                                                    << failFrom << (fails ? " failing" : " ending")
                                                    << ", reads of " << sizes[0] << " first");
                    std::string logs[2];
                    for (int32_t on = 0; on < 2; ++on) {
                        GFlateDecode::SetReadAhead(on != 0);
                        GFlateDecode decoder(new PiecewiseFailingSource(
                            encoded, piece, fails ? failFrom : size + 1));
                        GBuffer out;
                        int32_t errors = 0;
                        for (size_t k = 0; k < 100000; ++k) {
                            int32_t n = 0;
                            try {
                                n = decoder.Read(out, sizes[k % sizes.size()]);
                            } catch (const GException& e) {
                                logs[on] += "error " + std::to_string(e.GetErrorId()) + "\n";
                                // Read once more after the failure: the source fails again.
                                if (++errors == 2)
                                    break;
                                continue;
                            }
                            logs[on] +=
                                std::to_string(n) + ":" +
                                std::string(out.Data() ? out.Data() : "", size_t(out.Length())) +
                                (decoder.IsDamaged() ? " damaged\n" : "\n");
                            if (n < 0)
                                break;
                        }
                    }
                    GFlateDecode::SetReadAhead(true);
                    EXPECT_TRUE(SameBytes(logs[1], logs[0]));
                }
            }
        }
    }
}

TEST(GFlateTest, DecodedOutputBeyondTheLimitFails) {
    const std::string zeros(4 << 20, '\0');
    const std::string bomb = ZlibCompress(zeros, 9);
    struct LimitScope {
        explicit LimitScope(int64_t limit) { GFlateDecode::SetMaxDecodedSize(limit); }
        ~LimitScope() { GFlateDecode::SetMaxDecodedSize(0); }
    };
    {
        LimitScope limit(1 << 20);
        GFlateDecode decoder(NewSource(bomb));
        EXPECT_EQ(FlateErrorIdOf(decoder), 2452);
    }
    {
        LimitScope limit(4 << 20);
        GFlateDecode decoder(NewSource(bomb));
        EXPECT_EQ(ReadAll(decoder, 1 << 20).size(), zeros.size());
    }
    EXPECT_EQ(GFlateDecode::GetMaxDecodedSize(), GFilterStream::kDefaultMaxDecodedSize);
}

TEST(GFlateTest, BorrowedSourcesStayAdoptedSourcesGoWithTheChain) {
    const std::string encoded = ZlibCompress("abc", 6);
    bool deleted = false;
    {
        WatchedSource source(encoded, deleted);
        { GFlateDecode decoder(source); }
        EXPECT_FALSE(deleted);
        { GFlateEncode encoder(source, 6); }
        EXPECT_FALSE(deleted);
    }
    bool innerDeleted = false;
    {
        GFlateDecode decoder(new GFlateDecode(
            new WatchedSource(ZlibCompress(ZlibCompress("abc", 6), 6), innerDeleted)));
        EXPECT_TRUE(SameBytes(ReadAll(decoder), "abc"));
        EXPECT_FALSE(innerDeleted);
    }
    EXPECT_TRUE(innerDeleted);
}

TEST(GFlateTest, RewindAndCloneContinueFromTheSamePlace) {
    const std::string data = SampleData(400000);
    const std::string encoded = ZlibCompress(data, 6);
    GFlateDecode decoder(NewSource(encoded));
    GBuffer out;
    ASSERT_EQ(decoder.Read(out, 250000), 250000);
    std::unique_ptr<GInStream> clone(decoder.Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(SameBytes(ReadAll(*clone), data.substr(250000)));
    EXPECT_TRUE(SameBytes(ReadAll(decoder), data.substr(250000)));
    decoder.Rewind();
    EXPECT_TRUE(SameBytes(ReadAll(decoder, 100000), data));

    GFlateEncode encoder(NewSource(data), 9);
    ASSERT_EQ(encoder.Read(out, 10000), 10000);
    const std::string head(out.Data(), 10000);
    std::unique_ptr<GInStream> encoderClone(encoder.Clone());
    ASSERT_NE(encoderClone, nullptr);
    const std::string tail = ReadAll(encoder);
    EXPECT_TRUE(SameBytes(head + tail, ZlibCompress(data, 9)));
    EXPECT_TRUE(SameBytes(ReadAll(*encoderClone), tail));
    encoder.Rewind();
    EXPECT_TRUE(SameBytes(ReadAll(encoder), head + tail));
}

TEST(GFlateTest, ZlibFlateDecodesOurOutput) {
    QZV_NEED_TOOLS("zlib-flate");
    const std::string inputs[] = {"x", SampleData(1000, 7), SampleData(350000, 8),
                                  std::string(300000, 'a')};
    for (const std::string& data : inputs) {
        for (int32_t level : {0, 1, 6, 9}) {
            SCOPED_TRACE(testing::Message() << "size " << data.size() << " level " << level);
            GFlateEncode encoder(NewSource(data), level);
            const filtertest::ScratchFile file(ReadAll(encoder, 8192));
            std::string decoded;
            ASSERT_TRUE(
                filtertest::RunTool("zlib-flate -uncompress < '" + file.Path() + "'", decoded));
            EXPECT_TRUE(SameBytes(decoded, data));
        }
    }
}
