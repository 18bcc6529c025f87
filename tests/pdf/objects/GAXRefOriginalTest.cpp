/*
 * Feeds a cross-reference table entries by hand and checks what it answers about offsets, use,
 * free numbers, object streams and sections. Most tests use a table with no file behind it; one
 * puts a small PDF in memory to read an object from its real place. Order matters: sections are
 * added newest first, because the first definition of an object wins, and RebuildFreeList runs
 * after the entries and before free numbers are asked for.
 */
#include "pdf/objects/GAXRefOriginal.h"

#include "core/text/GName.h"
#include "pdf/objects/GAExLowLevel.h"
#include "pdf/objects/GASimpleException.h"
#include "tests/pdf/objects/GAMemoryPDFFile.h"

#include <gtest/gtest.h>

namespace {

// The number is written straight into the reference word, which also has room for flag bits, so a
// test can pass a number with kChangedBit set.
GAObjectId AXRefOriginalRef(uint32_t number, uint16_t generation) {
    GAObjectId id;
    id.mRefWord = number;
    id.mGeneration = generation;
    return id;
}

// A table without a file: the model alone.
struct AXRefOriginalTable {
    // With no file and 0 as the second argument, offsets come back just as they were added.
    GAXRefOriginal mXRef{nullptr, 0};
};

} // namespace

TEST(GAXRefOriginalTest, FirstDefinitionWins) {
    AXRefOriginalTable t;
    // After number and generation come the offset, then three flags: in use, compressed, and read
    // from a cross-reference stream.
    t.mXRef.AddEntry(12, 0, 500, true, false, false);
    t.mXRef.AddEntry(12, 0, 100, true, false, false);
    t.mXRef.AddEntry(12, 0, 0, false, false, false);
    EXPECT_EQ(500, t.mXRef.GetObjectOffset(AXRefOriginalRef(12, 0)));
    EXPECT_TRUE(t.mXRef.IsInUse(AXRefOriginalRef(12, 0)));
    // Flag bits of the reference word play no part in lookups.
    EXPECT_EQ(500, t.mXRef.GetObjectOffset(AXRefOriginalRef(12 | GAObjectId::kChangedBit, 0)));
    // The generation is part of the key: 12 with generation 1 was never added and gives 0, not the
    // offset of generation 0.
    EXPECT_EQ(0, t.mXRef.GetObjectOffset(AXRefOriginalRef(12, 1)));
    EXPECT_FALSE(t.mXRef.IsInUse(AXRefOriginalRef(13, 0)));
}

TEST(GAXRefOriginalTest, ReuseGenerationsAndFreeList) {
    AXRefOriginalTable t;
    // Newest section first.
    t.mXRef.AddEntry(0, 65535, 0, false, false, false);
    t.mXRef.AddEntry(7, 1, 0, false, false, false);
    t.mXRef.AddEntry(5, 0, 300, true, false, false);
    t.mXRef.AddEntry(9, 0, 0, false, false, false);
    t.mXRef.AddEntry(4, 2, 0, false, false, false);
    t.mXRef.AddEntry(6, 0, 0, false, false, false);
    t.mXRef.AddEntry(8, 65535, 0, false, false, false);
    // An older section.
    t.mXRef.AddEntry(7, 3, 200, true, false, false);
    // Object 5 is in use in the newer section, so neither this free entry nor the one with
    // generation 1 puts its number on offer.
    t.mXRef.AddEntry(5, 0, 0, false, false, false);
    t.mXRef.AddEntry(5, 1, 0, false, false, false);
    t.mXRef.RebuildFreeList();

    // IsInUse goes by the newest entry of the number, which is free, while IsEntryInUse looks at
    // the very entry with generation 3.
    EXPECT_FALSE(t.mXRef.IsInUse(AXRefOriginalRef(7, 3))) << "the newest entry of 7 is free";
    EXPECT_TRUE(t.mXRef.IsEntryInUse(AXRefOriginalRef(7, 3)));
    EXPECT_TRUE(t.mXRef.IsInUse(AXRefOriginalRef(5, 0)));
    EXPECT_EQ(3, t.mXRef.GetMaxGeneration(7));
    EXPECT_EQ(0, t.mXRef.GetMaxGeneration(77));
    EXPECT_EQ(9, t.mXRef.GetMaxObjectNumber());

    GTable<GAObjectId> free;
    t.mXRef.GetFreeList(free);
    ASSERT_EQ(4, free.GetCount()) << "0, 5 and 8 are never offered";
    const struct {
        uint32_t number;
        // The reuse generation must lie above any in-use entry of the number. Object 7 was last
        // free at 1 but in use at 3, so it is offered as 4; object 4, free at 2, keeps 2.
        uint16_t generation;
    } expected[] = {{4, 2}, {6, 0}, {7, 4}, {9, 0}};
    for (const auto& e : expected) {
        const GAObjectId id = t.mXRef.NewReference();
        EXPECT_EQ(e.number, id.GetNumber());
        EXPECT_EQ(e.generation, id.mGeneration);
    }
    // With all four numbers handed out, the table answers with a null reference and does not make
    // up a new number.
    EXPECT_TRUE(GAXRef::IsNullReference(t.mXRef.NewReference()));

    EXPECT_FALSE(t.mXRef.FreeReference(AXRefOriginalRef(7, 2))) << "not the reuse generation";
    EXPECT_TRUE(t.mXRef.FreeReference(AXRefOriginalRef(7, 4)));
    EXPECT_FALSE(t.mXRef.FreeReference(AXRefOriginalRef(7, 4))) << "offered once only";
    EXPECT_TRUE(t.mXRef.FreeReference(AXRefOriginalRef(4, 2)));
    // Object 7 was given back first, yet 4 comes out first.
    EXPECT_EQ(4u, t.mXRef.NewReference().GetNumber());
    EXPECT_EQ(7u, t.mXRef.NewReference().GetNumber());
}

TEST(GAXRefOriginalTest, CompressedEntriesAndObjectStreams) {
    AXRefOriginalTable t;
    // For a compressed entry the third argument is the number of the object stream that holds it,
    // here 40, not a file offset.
    t.mXRef.AddEntry(3, 0, 40, true, true, true);
    t.mXRef.AddEntry(4, 0, 40, true, true, true);
    t.mXRef.AddEntry(5, 0, 41, true, true, true);
    t.mXRef.AddEntry(40, 0, 900, true, false, true);
    t.mXRef.AddEntry(41, 0, 700, true, false, false);
    t.mXRef.AddEntry(42, 0, 0, true, false, false);
    t.mXRef.AddXRefStream(AXRefOriginalRef(50, 0));
    // The same stream added twice is kept once, hence the count of 1 below.
    t.mXRef.AddXRefStream(AXRefOriginalRef(50, 0));

    EXPECT_TRUE(t.mXRef.IsCompressed(AXRefOriginalRef(3, 0)));
    EXPECT_FALSE(t.mXRef.IsCompressed(AXRefOriginalRef(40, 0)));
    EXPECT_TRUE(t.mXRef.IsFromXRefStream(AXRefOriginalRef(40, 0)));
    EXPECT_FALSE(t.mXRef.IsFromXRefStream(AXRefOriginalRef(41, 0)));
    const GAObjectId stream = t.mXRef.GetObjectStreamReference(AXRefOriginalRef(4, 0));
    EXPECT_EQ(40u, stream.GetNumber());
    EXPECT_TRUE(GAXRef::IsNullReference(t.mXRef.GetObjectStreamReference(AXRefOriginalRef(99, 0))));

    GTable<GAObjectId> streams;
    t.mXRef.GetObjectStreams(streams);
    ASSERT_EQ(2, streams.GetCount());
    // Streams 40 and 41 add up to 81, which checks both without fixing their order.
    EXPECT_EQ(81u, streams[0].GetNumber() + streams[1].GetNumber());

    // Compressed entries and entries at offset 0 are never the first object.
    EXPECT_EQ(41u, t.mXRef.GetFirstObject().GetNumber());

    GTable<GAObjectId> xrefStreams;
    t.mXRef.GetXRefStreams(xrefStreams);
    EXPECT_EQ(1, xrefStreams.GetCount());
    GTable<GAObjectId> inUse;
    t.mXRef.GetInUseReferences(inUse);
    // These are 3, 4, 5, 40, 41 and 42. Offset 0 does not take 42 out of this list.
    EXPECT_EQ(6, inUse.GetCount());
}

TEST(GAXRefOriginalTest, OffsetsCountFromTheHeader) {
    // Twenty bytes stand before the header, and the header line is 9 bytes long. The object is
    // thus at 9 counted from the header and at 29 in the file.
    GAMemoryPDFFile file(std::string(20, 'j') + "%PDF-1.4\n1 0 obj\n(x)\nendobj\n");
    GAXRefOriginal xref(&file, -1);
    xref.AddEntry(1, 0, 9, true, false, false);
    EXPECT_EQ(29, xref.GetObjectOffset(AXRefOriginalRef(1, 0)));
    EXPECT_EQ(file.GetSize(), xref.GetEndOffset());
    ASSERT_EQ(1, xref.GetSectionOffsets().GetCount());

    // Starts as false so that the true expected below must come from the call.
    bool encrypted = false;
    std::unique_ptr<GInStream> data(xref.OpenObjectData(AXRefOriginalRef(1, 0), encrypted));
    ASSERT_TRUE(data);
    EXPECT_TRUE(encrypted);
    GBuffer bytes;
    data->Read(bytes, 7);
    EXPECT_EQ("1 0 obj", GBuffer::ToStdString(bytes));
    EXPECT_EQ(nullptr, xref.OpenObjectData(AXRefOriginalRef(2, 0), encrypted));
}

TEST(GAXRefOriginalTest, ReadOnlyAndBookkeeping) {
    AXRefOriginalTable t;
    EXPECT_THROW(t.mXRef.CreateObjectData(AXRefOriginalRef(1, 0)), GAExLowLevel);
    EXPECT_THROW(t.mXRef.ReplaceObjectData(AXRefOriginalRef(1, 0), 0), GAExLowLevel);
    EXPECT_EQ(nullptr, t.mXRef.OpenLastSection());

    // The table starts with 0 from its constructor. The second 500 is dropped, which makes four
    // offsets, kept in ascending order.
    for (const int64_t offset : {500, 20, 500, 300})
        t.mXRef.AddSectionOffset(offset);
    const GTable<int64_t>& offsets = t.mXRef.GetSectionOffsets();
    ASSERT_EQ(4, offsets.GetCount());
    EXPECT_EQ((std::vector<int64_t>{0, 20, 300, 500}),
              std::vector<int64_t>(offsets.GetElements(), offsets.GetElements() + 4));

    t.mXRef.SetWhitespace("\r\n");
    // The whitespace set first stays; this later call changes nothing.
    t.mXRef.SetWhitespace(" ");
    EXPECT_EQ("\r\n", GBuffer::ToStdString(t.mXRef.GetWhitespace()));
}

TEST(GAXRefOriginalTest, CorrectOffsets) {
    AXRefOriginalTable t;
    t.mXRef.AddEntry(1, 0, 10, true, false, false);
    t.mXRef.AddEntry(2, 0, 20, true, false, false);
    t.mXRef.AddEntry(3, 0, 2, true, true, true); // in object stream 2: not a file offset
    t.mXRef.AddEntry(4, 0, 0, false, false, false);
    GDict<GAObjectId, int64_t> found;
    found.Set(AXRefOriginalRef(1, 0), 11);
    found.Set(AXRefOriginalRef(2, 0), 22);
    // Object 3 has no entry in the found offsets and that is accepted, since a compressed object
    // has no offset to correct.
    t.mXRef.CorrectOffsets(found);
    EXPECT_EQ(11, t.mXRef.GetObjectOffset(AXRefOriginalRef(1, 0)));
    EXPECT_EQ(22, t.mXRef.GetObjectOffset(AXRefOriginalRef(2, 0)));
    EXPECT_EQ(2, t.mXRef.GetObjectOffset(AXRefOriginalRef(3, 0)));

    GDict<GAObjectId, int64_t> missing;
    missing.Set(AXRefOriginalRef(1, 0), 11);
    // A try block, not EXPECT_THROW, because the error number is checked too. Object 2 is in use
    // and absent from the map, which is what makes the call throw.
    try {
        t.mXRef.CorrectOffsets(missing);
        FAIL() << "object 2 was not found";
    } catch (const GASimpleException& e) {
        EXPECT_EQ(1000114, e.GetErrorId());
    }
}
