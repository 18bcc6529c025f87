/*
 * Checks the block chains that hold the texts of PDF objects in a temp file. A store pairs one
 * temp file with one index; a text goes in through an output stream, replaces the old one when
 * that stream is destroyed, and is read back through an input stream or overwritten in place
 * through a patch stream. The tests also walk the chains in the index and compare exact block
 * numbers, so they pin the order in which blocks are handed out and reused, not just the bytes.
 * The last test mixes these operations at random and compares the outcome with a plain map.
 */
#include "pdf/native/GANativeTempIndex.h"

#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "pdf/native/GANativePDFTempFile.h"
#include "pdf/native/GANativeTempInStream.h"
#include "pdf/native/GANativeTempOutStream.h"
#include "pdf/native/GANativeTempPatchStream.h"
#include "pdf/objects/GAExLowLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Many expectations below are literal numbers for a page of 1024 bytes, such as three blocks for
// 3000 bytes, and must be reworked if the page size changes.
constexpr int32_t kBlock = GANativePDFTempFile::kPageSize;

// The number goes into the reference word unmasked, so a caller can pass flag bits along with it.
GAObjectId ANativeTempIndexRef(uint32_t number, uint16_t generation = 0) {
    GAObjectId id;
    id.mRefWord = number;
    id.mGeneration = generation;
    return id;
}

// Bytes that differ from block to block and inside a block, so a misplaced block shows.
std::string Pattern(size_t length, char salt = 0) {
    std::string bytes(length, '\0');
    // The step of 7 gives 251 different values before repeating, and the block term shifts the
    // start of each block: byte 0 is 0, byte 1024 is (7168 + 13) % 251 = 153. A negative salt
    // wraps to a large unsigned value, which still gives the same bytes on each call.
    for (size_t i = 0; i < length; ++i)
        bytes[i] = char((i * 7 + i / kBlock * 13 + size_t(salt)) % 251);
    return bytes;
}

struct TempStore {
    TempStore()
        : mFile(GANativePDFTempFile::CreateUniqueFile(GString("Osv_TempIndexTest_XXXXX"), nullptr)),
          mIndex(&mFile) {}

    // Writes the text in pieces of the given size through one writer.
    void Store(const GAObjectId& id, const std::string& text, size_t piece = 100) {
        // The writer's destructor commits the chain, so the text is readable once Store returns.
        // An empty text skips the loop but still creates the writer, which leaves the object with
        // one block and length 0.
        GANativeTempOutStream out(id, &mIndex);
        // A piece of 0 would never advance; callers pass at least 1.
        for (size_t at = 0; at < text.size(); at += piece) {
            const std::string part = text.substr(at, piece);
            EXPECT_EQ(int32_t(part.size()), out.Write(GBuffer(part.data(), int32_t(part.size()))));
        }
    }

    // Gives an empty string both for an empty text and for an object without one; use GetLength
    // and Chain to check more than the bytes.
    std::string Load(const GAObjectId& id, int32_t readSize = 333) {
        GANativeTempInStream in(id, &mIndex);
        return ReadAll(in, readSize);
    }

    static std::string ReadAll(GInStream& in, int32_t readSize) {
        std::string text;
        GBuffer chunk;
        // Read returns -1 at the end of the data, which ends the loop.
        while (in.Read(chunk, readSize) > 0)
            text.append(chunk.Data(), size_t(chunk.Length()));
        return text;
    }

    std::vector<uint32_t> Chain(const GAObjectId& id) const {
        std::vector<uint32_t> blocks;
        // Block number 0 ends a chain and also means that there is none. The cap of 1000 stops the
        // walk if a broken chain loops back on itself.
        for (uint32_t b = mIndex.GetFirstBlock(id); b != 0 && blocks.size() < 1000;
             b = mIndex.GetNextBlock(b))
            blocks.push_back(b);
        return blocks;
    }

    // Declared before mIndex, which is built from its address: the file is constructed first and
    // destroyed last.
    GANativePDFTempFile mFile;
    GANativeTempIndex mIndex;
};

} // namespace

TEST(GANativeTempIndexTest, FreshIndexHandsOutBlocksInOrder) {
    TempStore s;
    EXPECT_EQ(0u, s.mIndex.GetFirstBlock(ANativeTempIndexRef(1)));
    EXPECT_EQ(0, s.mIndex.GetLength(ANativeTempIndexRef(1)));
    // The counter runs one ahead of the block handed out next: it says 2 while the first block
    // will be 1, and 5 after three blocks.
    EXPECT_EQ(2u, s.mIndex.GetNextUnusedBlock());
    const uint32_t first = s.mIndex.StartChain(ANativeTempIndexRef(1));
    EXPECT_EQ(1u, first);
    EXPECT_EQ(2u, s.mIndex.AppendBlock(first));
    EXPECT_EQ(3u, s.mIndex.AppendBlock(2));
    EXPECT_EQ(5u, s.mIndex.GetNextUnusedBlock()) << "one entry per new block";
    EXPECT_EQ((std::vector<uint32_t>{1, 2, 3}), s.Chain(ANativeTempIndexRef(1)));
    EXPECT_EQ(0u, s.mIndex.GetNextBlock(0));
    EXPECT_EQ(0u, s.mIndex.GetNextBlock(12345)) << "a block never handed out";
}

TEST(GANativeTempIndexTest, ReleasedBlocksAreReusedLowestFirst) {
    TempStore s;
    s.mIndex.StartChain(ANativeTempIndexRef(1));                    // 1
    const uint32_t b = s.mIndex.StartChain(ANativeTempIndexRef(2)); // 2
    s.mIndex.AppendBlock(b);                        // 3
    const uint32_t c = s.mIndex.StartChain(ANativeTempIndexRef(3)); // 4
    // The inner call adds 5 behind 4, and the outer one adds 6 behind 5.
    s.mIndex.AppendBlock(s.mIndex.AppendBlock(c));  // 5, 6
    s.mIndex.Release(ANativeTempIndexRef(2));
    EXPECT_EQ(0u, s.mIndex.GetFirstBlock(ANativeTempIndexRef(2)));
    EXPECT_EQ(2u, s.mIndex.StartChain(ANativeTempIndexRef(7)));
    EXPECT_EQ(3u, s.mIndex.AppendBlock(2));
    EXPECT_EQ(7u, s.mIndex.AppendBlock(3)) << "then blocks never used";

    // A chain released out of order: every block comes back once, the lower ones first where
    // the chain allows it, and nothing is handed out twice.
    s.mIndex.Release(ANativeTempIndexRef(3)); // 4, 5, 6
    s.mIndex.Release(ANativeTempIndexRef(7)); // 2, 3, 7
    std::vector<uint32_t> handed;
    for (int i = 0; i < 7; ++i)
        handed.push_back(s.mIndex.StartChain(ANativeTempIndexRef(100 + uint32_t(i))));
    // The six freed blocks run out after 7, so the last chain gets 8, which was never used.
    EXPECT_EQ((std::vector<uint32_t>{2, 3, 4, 5, 6, 7, 8}), handed);
    s.mIndex.Release(ANativeTempIndexRef(12345)); // unknown: nothing happens
}

TEST(GANativeTempIndexTest, PendingChainReplacesTheOldOneOnCommit) {
    TempStore s;
    s.Store(ANativeTempIndexRef(4), Pattern(3000));
    EXPECT_EQ((std::vector<uint32_t>{1, 2, 3}), s.Chain(ANativeTempIndexRef(4)));
    {
        // Opened before the rewrite starts, so it shows that an existing reader keeps the old
        // chain. The writer is destroyed first at the closing brace, and only then does the new
        // text count.
        GANativeTempInStream before(ANativeTempIndexRef(4), &s.mIndex);
        GANativeTempOutStream out(ANativeTempIndexRef(4), &s.mIndex);
        const std::string fresh = "<< /New true >>";
        out.Write(GBuffer(fresh.data(), int32_t(fresh.size())));
        // Until the writer is done, readers see the old text.
        EXPECT_EQ(Pattern(3000), TempStore::ReadAll(before, 500));
        EXPECT_EQ(3000, s.mIndex.GetLength(ANativeTempIndexRef(4)));
    }
    EXPECT_EQ("<< /New true >>", s.Load(ANativeTempIndexRef(4)));
    // Blocks 1 to 3 still belonged to the old text while the new one was written, so the new one
    // had to take 4.
    EXPECT_EQ((std::vector<uint32_t>{4}), s.Chain(ANativeTempIndexRef(4)));
    // The old blocks are free again and carry nothing of the old text into a new object.
    s.Store(ANativeTempIndexRef(5, 2), Pattern(50, 9));
    EXPECT_EQ((std::vector<uint32_t>{1}), s.Chain(ANativeTempIndexRef(5, 2)));
    EXPECT_EQ(Pattern(50, 9), s.Load(ANativeTempIndexRef(5, 2)));
    // Flag bits of the reference play no part.
    EXPECT_EQ(Pattern(50, 9),
              s.Load(ANativeTempIndexRef(5 | GAObjectId::kChangedBit | 0x40000000u, 2)));
    // The generation is part of the key: generation 3 finds nothing although generation 2 has a
    // text.
    EXPECT_EQ("", s.Load(ANativeTempIndexRef(5, 3)));
}

TEST(GANativeTempIndexTest, TextsOfManySizesReadBackWhole) {
    struct Case {
        size_t length;
        size_t piece;
        int32_t readSize;
        size_t blocks;
    };
    // A chain has length / 1024 + 1 blocks, so a text that ends on a border gets one more, empty
    // block: 1023 bytes take 1 block, 1024 take 2 and 3072 take 4. In the 1025 case the last piece
    // starts at 1022 and puts two bytes in the first block and one in the second.
    const Case cases[] = {
        {0, 100, 100, 1},
        {1, 1, 1, 1},
        {1023, 1000, 4096, 1},
        {1024, 1024, 1024, 2},
        {1025, 7, 1, 2},
        {5000, 4096, 333, 5},
        {3 * 1024, 3 * 1024, 5000, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length) + " piece " + std::to_string(c.piece));
        TempStore s;
        s.Store(ANativeTempIndexRef(1), Pattern(c.length), c.piece);
        EXPECT_EQ(int64_t(c.length), s.mIndex.GetLength(ANativeTempIndexRef(1)));
        EXPECT_EQ(c.blocks, s.Chain(ANativeTempIndexRef(1)).size());
        GANativeTempInStream in(ANativeTempIndexRef(1), &s.mIndex);
        EXPECT_EQ(Pattern(c.length), TempStore::ReadAll(in, c.readSize));
        GBuffer rest;
        EXPECT_EQ(-1, in.Read(rest, 10)) << "end of data";
        EXPECT_EQ(0, rest.Length());
        // Survives a write-back of the caches.
        s.mFile.Flush();
        EXPECT_EQ(Pattern(c.length), s.Load(ANativeTempIndexRef(1), c.readSize));
    }
}

TEST(GANativeTempIndexTest, SkipRewindAndClone) {
    TempStore s;
    const std::string text = Pattern(2500);
    s.Store(ANativeTempIndexRef(2), text);
    GANativeTempInStream in(ANativeTempIndexRef(2), &s.mIndex);
    // Lands 6 bytes into the second block, so the skip has to follow the chain.
    EXPECT_EQ(1030, in.Skip(1030));
    GBuffer bytes;
    ASSERT_EQ(10, in.Read(bytes, 10));
    EXPECT_EQ(text.substr(1030, 10), std::string(bytes.Data(), 10));
    // The copy starts at the current position, 1040, and moves on its own: reading it to the end
    // leaves 2500 - 1040 = 1460 bytes for the original to skip.
    std::unique_ptr<GInStream> copy(in.Clone());
    EXPECT_EQ(text.substr(1040), TempStore::ReadAll(*copy, 700));
    EXPECT_EQ(1460, in.Skip(100000));
    // At the end Skip returns 0, whereas Read returns -1.
    EXPECT_EQ(0, in.Skip(10));
    in.Rewind();
    EXPECT_EQ(text, TempStore::ReadAll(in, 4096));
}

TEST(GANativeTempIndexTest, MissingBlockIsAnErrorNotAShortText) {
    TempStore s;
    s.Store(ANativeTempIndexRef(3), Pattern(1500));
    // The second block is neither cached nor in the file.
    s.mFile.DropPage(int32_t(s.Chain(ANativeTempIndexRef(3)).at(1)));
    GANativeTempInStream in(ANativeTempIndexRef(3), &s.mIndex);
    GBuffer bytes;
    // 1500 bytes are stored, so a short read would look normal here; the lost block has to raise
    // the exception instead.
    EXPECT_THROW(in.Read(bytes, 2000), GAExLowLevel);
}

TEST(GANativeTempIndexTest, PatchOverwritesInPlace) {
    struct Case {
        const char* name;
        int64_t offset;
        size_t count;
        int32_t accepted;
        bool failed;
    };
    // The stored text is 2148 bytes long: blocks of 1024, 1024 and 100 bytes.
    const Case cases[] = {
        {"inside the first block", 5, 10, 10, false},
        {"across the first border", 1020, 8, 8, false},
        {"ends on a border", 1000, 24, 24, false},
        {"whole blocks", 100, 2500, 2500, false},
        {"past the chain", 2000, 3000, 1072, true},
        {"beyond the last block", 4096, 3, 0, true},
    };
    const std::string text = Pattern(2148);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempStore s;
        s.Store(ANativeTempIndexRef(9), text);
        const std::string patch(c.count, 'P');
        std::string expected = text;
        bool failed = false;
        {
            GANativeTempPatchStream p(ANativeTempIndexRef(9), c.offset, &s.mIndex);
            EXPECT_EQ(c.accepted, p.Write(GBuffer(patch.data(), int32_t(patch.size()))));
            failed = p.IsFailed();
            // A second write continues right behind the first, and a failed stream accepts nothing
            // more. The Q shows in the expected text only if it falls within the 2148 bytes.
            EXPECT_EQ(c.failed ? 0 : 1, p.Write(GBuffer("Q", 1)));
            if (!c.failed && c.offset + int64_t(c.count) < int64_t(expected.size()))
                expected[size_t(c.offset) + c.count] = 'Q';
        }
        EXPECT_EQ(c.failed, failed);
        // With nothing accepted the offset may lie past the text, as 4096 does, and the
        // subtraction below would wrap around.
        if (c.accepted > 0)
            expected.replace(size_t(c.offset),
                             std::min(size_t(c.accepted), expected.size() - size_t(c.offset)),
                             std::min(size_t(c.accepted), expected.size() - size_t(c.offset)), 'P');
        EXPECT_EQ(2148, s.mIndex.GetLength(ANativeTempIndexRef(9)))
            << "a patch never changes the length";
        EXPECT_EQ(expected, s.Load(ANativeTempIndexRef(9)));
    }
}

TEST(GANativeTempIndexTest, PatchOfAnObjectWithoutText) {
    TempStore s;
    GANativeTempPatchStream p(ANativeTempIndexRef(1), 0, &s.mIndex);
    // The failure is known from construction, before anything is written.
    EXPECT_TRUE(p.IsFailed());
    EXPECT_EQ(0, p.Write(GBuffer("abc", 3)));
}

// Rewrites, releases and patches in a seeded random order against a plain model: every text
// reads back as last written, no block ever belongs to two chains, and the file does not grow
// beyond what the live texts need plus the blocks freed so far.
TEST(GANativeTempIndexTest, RandomEditsAgreeWithAModel) {
    TempStore s;
    std::map<uint32_t, std::string> model;
    // The fixed seed repeats the same edits on each run, so the step number in a failure message
    // is enough to find it again.
    std::mt19937 rng(20261217);
    for (int step = 0; step < 1500; ++step) {
        const uint32_t number = 1 + rng() % 12;
        const int action = int(rng() % 10);
        if (action < 6) {
            // One text in four may be long. The longest, 5999 bytes, takes 6 blocks, within the 7
            // per text that the final bound allows.
            const size_t length = rng() % 4 == 0 ? rng() % 6000 : rng() % 1500;
            model[number] = Pattern(length, char(step));
            s.Store(ANativeTempIndexRef(number), model[number], 1 + rng() % 2000);
        } else if (action < 8) {
            s.mIndex.Release(ANativeTempIndexRef(number));
            model.erase(number);
        } else if (action < 9) {
            auto found = model.find(number);
            // An empty text has no position to patch, and the modulo below would divide by zero.
            // Skipping the checks loses nothing, since this step changed nothing.
            if (found == model.end() || found->second.empty())
                continue;
            const size_t at = rng() % found->second.size();
            // Clipped to the end of the text so that the model and the stored text change by the
            // same bytes; the count may be 0.
            const size_t count = std::min<size_t>(rng() % 1500, found->second.size() - at);
            const std::string patch(count, char('a' + step % 26));
            GANativeTempPatchStream p(ANativeTempIndexRef(number), int64_t(at), &s.mIndex);
            ASSERT_EQ(int32_t(count), p.Write(GBuffer(patch.data(), int32_t(count))));
            found->second.replace(at, count, patch);
        } else {
            s.mFile.Flush();
        }

        std::set<uint32_t> used;
        size_t neededBlocks = 0;
        for (const auto& [n, text] : model) {
            SCOPED_TRACE("step " + std::to_string(step) + " object " + std::to_string(n));
            ASSERT_EQ(text, s.Load(ANativeTempIndexRef(n)));
            for (uint32_t block : s.Chain(ANativeTempIndexRef(n)))
                ASSERT_TRUE(used.insert(block).second) << "block " << block << " shared";
            neededBlocks += text.size() / kBlock + 1;
        }
        // Equality catches both a chain with too few blocks and one that kept spare blocks after a
        // rewrite.
        ASSERT_EQ(used.size(), neededBlocks);
    }
    // Released blocks are reused: the file never holds more than the largest live set (12 texts
    // of at most 7 blocks), one rewrite in progress and the never-used tail.
    EXPECT_LE(s.mIndex.GetNextUnusedBlock(), 12u * 7u + 7u + 2u);
}
