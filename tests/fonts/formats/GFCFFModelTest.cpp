/*
 * Exercises the CFF object model: GFCFFIndex for lists of byte items, GFCFFDict for operator
 * entries, and GFCFFDictIndex for an INDEX whose items are DICTs. Reading takes raw bytes and
 * returns the number consumed or -1, with messages passing through a GFReportCFF to the GFReport
 * it wraps. Writing goes the other way into a GBuffer, along with a table of fixups. The tests pin
 * exact bytes and sizes, mostly at the points where an offset needs another byte or a count runs
 * out.
 */
#include "fonts/formats/GFCFFData.h"
#include "fonts/formats/GFCFFDict.h"
#include "fonts/formats/GFCFFDictIndex.h"
#include "fonts/formats/GFCFFIndex.h"
#include "fonts/formats/GFReportCFF.h"

#include "core/text/GBuffer.h"
#include "tests/fonts/FontTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using FCFFModelBytes = std::vector<uint8_t>;

// A byte vector lets gtest print both sides when a comparison fails.
FCFFModelBytes ToBytes(const GBuffer& buffer) {
    return FCFFModelBytes(buffer.Data(), buffer.Data() + buffer.Length());
}

// The values repeat after 255, so neighbouring bytes differ and an item cut at the wrong place
// does not compare equal.
GBuffer Filled(int32_t n) {
    GBuffer out;
    for (int32_t i = 0; i < n; ++i)
        out.AppendByte(uint8_t(i));
    return out;
}

std::vector<std::string> FCFFModelTexts(const GTable<GLocalizedMessage>& messages) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < messages.GetCount(); ++i)
        out.push_back(fonttest::Utf8(messages[i].GetText()));
    return out;
}

// Offsets start at 1, so the last one is 1 plus the sum of the lengths. 254 bytes give 255, which
// fits one byte; 255 give 256 and need two; 65535 give 65536 and need three.
TEST(GFCFFIndexTest, OffSizeFollowsTheLastOffset) {
    const struct {
        std::vector<int32_t> lengths;
        int32_t offSize;
    } cases[] = {
        {{254}, 1}, {{255}, 2}, {{100, 154}, 1}, {{65534}, 2}, {{65535}, 3}, {{0, 0}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lengths[0]);
        GTable<GBuffer> items;
        for (int32_t length : c.lengths)
            items.Append(Filled(length));
        GFCFFIndex index(items);
        const GBuffer& bytes = index.GetBuffer();
        ASSERT_GE(bytes.Length(), 3);
        // The offset size follows the two-byte count, at position 2.
        EXPECT_EQ(uint8_t(bytes.Data()[2]), c.offSize);
        EXPECT_EQ(index.GetCount(), int32_t(c.lengths.size()));
        GTable<GBuffer> back;
        index.GetItems(back);
        ASSERT_EQ(back.GetCount(), items.GetCount());
        for (int32_t i = 0; i < items.GetCount(); ++i)
            EXPECT_TRUE(back[i] == items[i]) << i;
    }
}

// Edits rebuild count, offsets and data together. Items of 1, 2 and 3 bytes start with offsets 1,
// 2, 4, 7.
TEST(GFCFFIndexTest, EditsAndTheCountLimit) {
    GTable<GBuffer> items;
    items.Append(GBuffer("a"));
    items.Append(GBuffer("bc"));
    items.Append(GBuffer("def"));
    GFCFFIndex index(items);
    EXPECT_EQ(ToBytes(index.GetBuffer()),
              (FCFFModelBytes{0, 3, 1, 1, 2, 4, 7, 'a', 'b', 'c', 'd', 'e', 'f'}));
    // The list gives the new order and may repeat an item: 2, 0, 2 turns a, bc, def into def, a,
    // def with offsets 1, 4, 5, 8.
    GTable<int> keep;
    keep.Append(2);
    keep.Append(0);
    keep.Append(2);
    ASSERT_TRUE(index.KeepItems(keep));
    EXPECT_EQ(ToBytes(index.GetBuffer()),
              (FCFFModelBytes{0, 3, 1, 1, 4, 5, 8, 'd', 'e', 'f', 'a', 'd', 'e', 'f'}));
    // The new item is longer than the "a" it replaces, so the data after it has to move.
    ASSERT_TRUE(index.ReplaceItem(1, GBuffer("xy")));
    GBuffer item;
    index.GetItem(1, item);
    EXPECT_EQ(GBuffer::ToStdString(item), "xy");
    // Keeping nothing leaves just the two count bytes, without offset size or offsets.
    ASSERT_TRUE(index.KeepItems(GTable<int>()));
    EXPECT_EQ(ToBytes(index.GetBuffer()), (FCFFModelBytes{0, 0}));

    // A 16-bit count holds at most 65,535 items; more are refused, never wrapped.
    GTable<GBuffer> many;
    for (int32_t i = 0; i < 65536; ++i)
        many.Append(GBuffer());
    GFCFFIndex large;
    // The refused call leaves a valid empty INDEX behind.
    EXPECT_FALSE(large.SetItems(many));
    EXPECT_EQ(ToBytes(large.GetBuffer()), (FCFFModelBytes{0, 0}));
    many.RemoveLast();
    EXPECT_TRUE(large.SetItems(many));
    EXPECT_EQ(large.GetCount(), 65535);
}

TEST(GFCFFIndexTest, MeasuringReportsBrokenIndexes) {
    const struct {
        FCFFModelBytes bytes;
        // Bytes the INDEX takes: 3 for the header, (count + 1) offsets, then the last offset minus
        // 1. For one item "x" that is 3 + 2 + 1 = 6, and a byte after it is not counted.
        int64_t length;
        // Null means no message is expected, which also holds for the bare count {0, 1} although
        // its result is -1.
        const char* error;
    } cases[] = {
        {{0, 0, 0xFF}, 2, nullptr},
        {{0, 1, 1, 1, 2, 'x'}, 6, nullptr},
        {{0, 1, 1, 1, 2, 'x', 'y'}, 6, nullptr},
        {{0}, -1, "corrupt INDEX"},
        {{0, 1}, -1, nullptr},
        {{0, 1, 5}, -1, "invalid offsize (5)"},
        {{0, 2, 1, 1, 2}, -1, "corrupt INDEX"},
        {{0, 1, 1, 1, 3, 'x'}, -1, "corrupt INDEX"},
        {{0, 2, 1, 9, 2, 2, 'x'}, -1, "item 0 points to data outside INDEX"},
        // Offsets count from 1: offsets of 0 would cut the INDEX inside its own offsets.
        {{0, 5, 1, 0, 0, 0, 0, 0, 0, 0}, -1, "item 0 points to data outside INDEX"},
        // Offsets that go back read as an empty item.
        {{0, 2, 1, 2, 1, 2, 'x'}, 7, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        GFReport target;
        GFReportCFF report(&target);
        GFCFFIndex index;
        EXPECT_EQ(index.Read(c.bytes.data(), int64_t(c.bytes.size()), true, report), c.length);
        if (c.error) {
            EXPECT_EQ(FCFFModelTexts(target.GetErrors()), std::vector<std::string>{c.error});
        } else {
            EXPECT_FALSE(target.HasErrors());
        }
    }
}

// Operands collect until an operator byte closes the entry. Entries finished before a problem stay
// in the DICT, even when the read returns -1.
TEST(GFCFFDictTest, ReadingSplitsEntriesAndReportsOddBytes) {
    const struct {
        FCFFModelBytes bytes;
        int64_t result;
        // In file order. The escape byte 12 makes a two-byte operator, so 0x0C 0x24 is 12 * 256 +
        // 36 = 3108. Unknown operators are kept with a warning, and a repeated one stays as two
        // entries.
        std::vector<uint16_t> operators;
        // The reported offset is where the failing entry starts: with 0x00, 0x8B, 0xFF the bad
        // byte is at 2, but its entry began at 1.
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
    } cases[] = {
        {{0x8B, 0x8C, 0x05, 0x0C, 0x24}, 5, {5, 3108}, {}, {}},
        {{0x8B, 0x0C, 0x24, 0x8B, 0x8B}, 5, {3108}, {}, {"missing operator at end of dict"}},
        {{0x8B, 0x16}, 2, {22}, {}, {"(22) is not a valid CFF dict operator"}},
        {{0x1F}, 1, {31}, {}, {"(31) is not a valid CFF dict operator"}},
        {{0x00, 0x8B, 0xFF, 0x01}, -1, {0}, {"invalid opcode at offset 1"}, {}},
        {{0x1E, 0x1A, 0x2F, 0x0A}, 4, {10}, {}, {}},
        {{0x8B, 0x0C}, 2, {}, {}, {"missing operator at end of dict"}},
        {{28, 0x01}, 2, {}, {}, {"missing operator at end of dict"}},
        {{0x0D, 0x0D}, 2, {13, 13}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        GFReport target;
        GFReportCFF report(&target);
        GFCFFDict dict;
        EXPECT_EQ(dict.Read(c.bytes.data(), int64_t(c.bytes.size()), false, report), c.result);
        std::vector<uint16_t> operators;
        for (int32_t i = 0; i < dict.GetCount(); ++i)
            operators.push_back(dict.GetOperator(i));
        EXPECT_EQ(operators, c.operators);
        EXPECT_EQ(FCFFModelTexts(target.GetErrors()), c.errors);
        EXPECT_EQ(FCFFModelTexts(target.GetWarnings()), c.warnings);
    }
}

TEST(GFCFFDictTest, EntriesWriteBackAsRead) {
    // Three entries: operator 5 with two operands, 13 with none, and 12 7 with a real number whose
    // last nibble 0xF ends it.
    const FCFFModelBytes bytes = {0x8B, 0x8C, 0x05, 0x0D, 0x1E, 0xE2, 0xA2, 0x5F, 0x0C, 0x07};
    GFReportCFF report;
    GFCFFDict dict;
    ASSERT_EQ(dict.Read(bytes.data(), int64_t(bytes.size()), true, report), 10);
    // An entry without operands has a null value, so callers must check before using it.
    EXPECT_EQ(dict.GetValue(1), nullptr);
    EXPECT_EQ(dict.GetSize(1), 10);
    GBuffer out;
    GTable<CFFFixup> fixups;
    dict.Write(5, out, fixups);
    EXPECT_EQ(ToBytes(out), bytes);
    // Entries read from bytes are written as they were and ask for no later patching.
    EXPECT_EQ(fixups.GetCount(), 0);

    // Operator 13 exists already, so its entry gets the value in place and keeps position 1.
    dict.SetOperator(13, GSmartPtr<GFCFFObject>(new GFCFFData(new GBuffer("\x8B"))),
                     CFFEntryKind::Operands);
    EXPECT_EQ(dict.FindOperator(13), 1);
    // Moves the last entry to the front; the other two shift back by one.
    dict.MoveEntry(2, 0);
    EXPECT_EQ(dict.GetOperator(0), 3079);
    EXPECT_TRUE(dict.RemoveOperator(5));
    EXPECT_FALSE(dict.RemoveOperator(5));
    EXPECT_EQ(dict.GetCount(), 2);
}

// One DICT of n bytes takes 3 + 2 * offSize + n. With 251 bytes the last offset, 252, would fit
// one byte, but the total of 256 does not, so two are used and the size is 258. With 65530 two
// bytes would total 65537, so the size goes straight to four.
TEST(GFCFFDictIndexTest, LayoutUsesTheWholeSizeAndNeverOffSizeThree) {
    const struct {
        int32_t dictBytes;
        int32_t offSize;
        int64_t size;
    } cases[] = {
        {250, 1, 255}, {251, 2, 258}, {65526, 2, 65533}, {65530, 4, 65541}, {70000, 4, 70011},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dictBytes);
        GFCFFDict* dict = new GFCFFDict;
        // One entry of c.dictBytes bytes: operands plus the one-byte operator.
        dict->AddEntry(13,
                       GSmartPtr<GFCFFObject>(new GFCFFData(new GBuffer(Filled(c.dictBytes - 1)))),
                       CFFEntryKind::Operands);
        GFCFFDictIndex index;
        index.AppendDict(GSmartPtr<GFCFFObject>(dict));
        int32_t offSize = 0;
        int64_t size = 0;
        index.ComputeLayout(1, offSize, size);
        EXPECT_EQ(offSize, c.offSize);
        EXPECT_EQ(size, c.size);
        GBuffer out;
        GTable<CFFFixup> fixups;
        // The written length must match the computed layout, since offsets to whatever follows
        // rest on that size.
        index.Write(1, out, fixups);
        EXPECT_EQ(out.Length(), size);
    }
    // No DICTs means just the count, in the output as well as in the size.
    GFCFFDictIndex empty;
    GBuffer out;
    GTable<CFFFixup> fixups;
    empty.Write(1, out, fixups);
    EXPECT_EQ(ToBytes(out), (FCFFModelBytes{0, 0}));
    EXPECT_EQ(empty.GetSize(1), 2);
}

TEST(GFCFFDictIndexTest, ReadingAllOrOneItem) {
    // Two DICTs: "0 FullName" and "1 Notice".
    const FCFFModelBytes bytes = {0, 2, 1, 1, 3, 5, 0x8B, 0x02, 0x8C, 0x01};
    const struct {
        // -1 reads the whole INDEX; another value picks one DICT, which then is the single entry
        // in the result. The return value is 10 either way, the length of the whole INDEX.
        int32_t which;
        int64_t result;
        std::vector<uint16_t> operators;
        std::vector<std::string> errors;
    } cases[] = {
        {-1, 10, {2, 1}, {}},
        {1, 10, {1}, {}},
        {2, -1, {}, {"index out of bounds"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.which);
        GFReport target;
        GFReportCFF report(&target);
        GFCFFDictIndex index;
        EXPECT_EQ(index.ReadAt(bytes.data(), int64_t(bytes.size()), false, report, c.which),
                  c.result);
        std::vector<uint16_t> operators;
        for (int32_t i = 0; i < index.GetCount(); ++i)
            operators.push_back(index.GetDict(i)->GetOperator(0));
        EXPECT_EQ(operators, c.operators);
        EXPECT_EQ(FCFFModelTexts(target.GetErrors()), c.errors);
    }
    // Reading one DICT still checks where the INDEX ends.
    const FCFFModelBytes longer = {0, 2, 1, 1, 2, 9, 0x8B, 0x8B};
    GFReport target;
    GFReportCFF report(&target);
    GFCFFDictIndex one;
    EXPECT_EQ(one.ReadAt(longer.data(), int64_t(longer.size()), false, report, 0), -1);
    EXPECT_EQ(FCFFModelTexts(target.GetErrors()), std::vector<std::string>{"corrupt INDEX"});

    // Unlike a plain INDEX, which accepts empty items, a DICT INDEX refuses one, as the equal
    // offsets 1 and 1 show.
    const FCFFModelBytes broken[] = {
        {0, 1, 1, 1, 1},       // an empty DICT
        {0, 1, 1, 1, 4, 0x8B}, // past the data
        {0, 1, 1, 1, 2, 0xFF}, // a DICT that does not read
    };
    const char* const errors[] = {"item 0 points to data outside INDEX",
                                  "item 0 points to data outside INDEX",
                                  "invalid opcode at offset 0"};
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        GFReport target;
        GFReportCFF report(&target);
        GFCFFDictIndex index;
        EXPECT_EQ(index.Read(broken[i].data(), int64_t(broken[i].size()), true, report), -1);
        // Stops before the indexing below, which is undefined on an empty vector.
        ASSERT_TRUE(target.HasErrors());
        EXPECT_EQ(FCFFModelTexts(target.GetErrors())[0], errors[i]);
    }
}

} // namespace
