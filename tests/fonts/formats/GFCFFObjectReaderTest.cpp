/*
 * Feeds small CFF programs, built in memory, to GFCFFObjectReader and checks the model and the
 * error texts that come back. Assemble lays out names, Top DICTs and data blocks and hands the
 * block offsets to a callback, which writes them into the DICT entries. Read runs one reader over
 * the bytes and returns the font set, or null on failure. Expected errors carry a path such as
 * TopDictIndex/0/CharSet, so a case pins down which object was refused.
 */
#include "fonts/formats/GFCFFObjectReader.h"

#include "core/text/GBuffer.h"
#include "fonts/formats/GFCFFData.h"
#include "fonts/formats/GFCFFDict.h"
#include "fonts/formats/GFCFFFontSet.h"
#include "fonts/formats/GFCFFIndex.h"
#include "fonts/management/GFReport.h"
#include "tests/fonts/FontTestSupport.h"
#include "tests/fonts/formats/CFFBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace cfftest;

std::vector<std::string> Errors(const GFReport& report) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < report.GetErrors().GetCount(); ++i)
        out.push_back(fonttest::Utf8(report.GetErrors()[i].GetText()));
    return out;
}

// The copy flag is on because some callers pass a temporary, as in Read(OneFont(3, {}, {},
// header), report), and use the set after those bytes are gone.
std::unique_ptr<GFCFFFontSet> Read(const Bytes& bytes, GFReport& report, int32_t selected = -1) {
    GFCFFObjectReader reader(bytes.data(), bytes.data() + bytes.size(), true, selected);
    std::unique_ptr<GFCFFFontSet> set;
    reader.ReadFontSet(set, &report);
    return set;
}

// One font: Top DICT "CharStrings" over n glyphs, plus the given entries before it.
Bytes OneFont(int glyphs, const Bytes& extraTop = {}, const std::vector<Bytes>& extraBlocks = {},
              const Bytes& header = {1, 0, 4, 1}) {
    std::vector<Bytes> blocks = {CharStrings(glyphs)};
    blocks.insert(blocks.end(), extraBlocks.begin(), extraBlocks.end());
    return Assemble(
        {"Test"},
        [&](const std::vector<int32_t>& at) {
            // Op5 fills five bytes whatever its value, so the DICT's length, and with it the
            // offsets of the blocks, does not depend on the offset written here.
            return std::vector<Bytes>{extraTop + Op5(at[0]) + Bytes{17}};
        },
        blocks, header);
}

GFCFFObject* Value(const GFCFFDict& dict, uint16_t op) {
    return dict.FindValue(op);
}

// Each failing case gives a null set and exactly one error. Four header bytes with nothing behind
// them count as no header. In "header too long" the third byte, the header size, says 9 while the
// input has 6 bytes. In the last case the two zero bytes are an empty name INDEX, and the data
// ends right after it.
TEST(GFCFFObjectReaderTest, HeaderAndEmptyInput) {
    const struct {
        const char* name;
        Bytes bytes;
        std::vector<std::string> errors;
    } cases[] = {
        {"nothing", {}, {"no CFF data found"}},
        {"short", {1, 0, 4, 1}, {"no header found"}},
        {"version 2.0", OneFont(1, {}, {}, {2, 0, 4, 1}), {"CFF version 2.0 is not supported"}},
        {"version 1.1", OneFont(1, {}, {}, {1, 1, 4, 1}), {"CFF version 1.1 is not supported"}},
        {"header too long", {1, 0, 9, 1, 0, 0}, {"no data after header"}},
        {"top DICT INDEX missing", {1, 0, 4, 1, 0, 0}, {"TopDictIndex: offset out of bounds"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GFReport report;
        EXPECT_EQ(Read(c.bytes, report), nullptr);
        EXPECT_EQ(Errors(report), c.errors);
    }
    // Version 0.0 is read, and the header's offSize plays no part.
    for (const Bytes& header : {Bytes{0, 0, 4, 2}, Bytes{1, 0, 4, 4}, Bytes{1, 0, 4, 2}}) {
        GFReport report;
        const std::unique_ptr<GFCFFFontSet> set = Read(OneFont(3, {}, {}, header), report);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->GetMajorVersion(), header[0]);
        EXPECT_FALSE(report.HasErrors());
    }
}

TEST(GFCFFObjectReaderTest, SelectingAFont) {
    // Each font carries its own number as the operand of operator 2: 139 + i is the one-byte form
    // of the integer i, so font 1 starts with byte 140. The CharStrings block is shared by the
    // fonts.
    auto fonts = [](int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i)
            names.push_back("F" + std::to_string(i));
        return Assemble(
            names,
            [count](const std::vector<int32_t>& at) {
                std::vector<Bytes> tops;
                for (int i = 0; i < count; ++i)
                    tops.push_back(Bytes{uint8_t(139 + i), 0x02} + Op5(at[0]) + Bytes{17});
                return tops;
            },
            {CharStrings(2)});
    };
    // A program with one font gives that font even when font 3 is asked for, without an error, but
    // with two fonts the same request fails. A null name marks the failing case.
    const struct {
        int count;
        int32_t selected;
        const char* name;
        int32_t fullName;
        std::vector<std::string> errors;
    } cases[] = {
        {1, 3, "F0", 0, {}},
        {2, 3, nullptr, 0, {"name INDEX is missing item 3"}},
        {3, 1, "F1", 1, {}},
        {3, 0, "F0", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " fonts, font " + std::to_string(c.selected));
        GFReport report;
        const std::unique_ptr<GFCFFFontSet> set = Read(fonts(c.count), report, c.selected);
        EXPECT_EQ(Errors(report), c.errors);
        if (!c.name) {
            EXPECT_EQ(set, nullptr);
            continue;
        }
        ASSERT_NE(set, nullptr);
        // The set holds the chosen font alone, so font 1 of 3 is found at index 0 in both lists.
        ASSERT_EQ(set->names.GetCount(), 1);
        ASSERT_EQ(set->topDicts.GetCount(), 1);
        GBuffer name;
        set->names.GetItem(0, name);
        EXPECT_EQ(GBuffer::ToStdString(name), c.name);
        const GBuffer& fullName =
            static_cast<GFCFFData*>(Value(*set->topDicts.GetDict(0), 2))->GetBuffer();
        EXPECT_EQ(uint8_t(fullName.Data()[0]), 139 + c.fullName);
    }
}

TEST(GFCFFObjectReaderTest, SharedPrivateDictsAndRelativeSubrs) {
    // A CID-keyed font: FDArray of two Font DICTs with one Private DICT (size 6, Subrs at +100).
    const Bytes privateDict = Op5(100) + Bytes{19};
    // Subrs is counted from the start of the Private DICT. The DICT takes 6 bytes, so 94 zero
    // bytes put the INDEX exactly 100 bytes after that start.
    Bytes gap(100 - privateDict.size(), 0);
    const Bytes subrs = Index({Bytes{11}});
    auto fontDict = [](int32_t privateAt) { return Op5(6) + Op5(privateAt) + Bytes{18}; };
    // blocks: 0 CharStrings, 1 FDSelect, 2 FDArray, 3 Private + gap, 4 Subrs
    std::vector<Bytes> blocks = {CharStrings(3), Bytes{0, 0, 1, 1}, Bytes{}, privateDict + gap,
                                 subrs};
    // The FDArray's size is known after the first pass, the Private DICT's offset after the second.
    for (int pass = 0; pass < 3; ++pass) {
        const Bytes bytes = Assemble(
            {"CID"},
            [](const std::vector<int32_t>& at) {
                return std::vector<Bytes>{Bytes{0x8B, 0x8B, 0x8B, 12, 30} + Op5(at[1]) +
                                          Bytes{12, 37} + Op5(at[0]) + Bytes{17} + Op5(at[2]) +
                                          Bytes{12, 36}};
            },
            blocks);
        // The FDArray's DICTs point to the Private block, whose offset the first pass found.
        const int32_t privateAt =
            int32_t(bytes.size() - subrs.size() - privateDict.size() - gap.size());
        // Private and Subrs are the last blocks, so the offset is counted back from the end. On
        // pass 0 the FDArray was still empty and the offset is too small. On pass 1 the FDArray
        // has its full size, and the offset written now holds for pass 2, because five-byte
        // operands keep that size fixed.
        blocks[2] = Index({fontDict(privateAt), fontDict(privateAt)});
        if (pass < 2)
            continue;
        GFReport report;
        const std::unique_ptr<GFCFFFontSet> set = Read(bytes, report);
        ASSERT_NE(set, nullptr) << ::testing::PrintToString(Errors(report));
        const GFCFFDict& top = *set->topDicts.GetDict(0);
        auto* fdArray = static_cast<GFCFFDictIndex*>(Value(top, kCFFOpFDArray));
        ASSERT_EQ(fdArray->GetKind(), CFFObjectKind::DictIndex);
        ASSERT_EQ(fdArray->GetCount(), 2);
        GFCFFObject* first = Value(*fdArray->GetDict(0), kCFFOpPrivate);
        // Compared as pointers: two equal copies of the Private DICT would fail.
        EXPECT_EQ(first, Value(*fdArray->GetDict(1), kCFFOpPrivate));
        ASSERT_EQ(first->GetKind(), CFFObjectKind::Dict);
        auto* localSubrs = static_cast<GFCFFIndex*>(Value(*static_cast<GFCFFDict*>(first), 19));
        ASSERT_EQ(localSubrs->GetKind(), CFFObjectKind::Index);
        EXPECT_EQ(localSubrs->GetCount(), 1);
        EXPECT_EQ(top.GetEntryKind(top.FindOperator(kCFFOpFDSelect)), CFFEntryKind::Offset);
        // One format byte and one byte for each of the 3 glyphs, so the length depends on the
        // glyph count.
        EXPECT_EQ(static_cast<GFCFFData*>(Value(top, kCFFOpFDSelect))->GetBuffer().Length(), 4);
    }
}

TEST(GFCFFObjectReaderTest, EntryOffsetsAndTheirBounds) {
    // The charset is the last block unless extra adds a byte behind it. Format 0 needs 1 + 2 * (3
    // - 1) = 5 bytes for three glyphs, as glyph 0 is not listed, so four bytes run past the end.
    // In format 1 the range from 5 with 1 left covers glyphs 1 and 2.
    auto charsetFont = [](const Bytes& charset, bool extra) {
        std::vector<Bytes> blocks = {CharStrings(3), charset};
        if (extra)
            blocks.push_back(Bytes{0});
        return Assemble(
            {"T"},
            [](const std::vector<int32_t>& at) {
                // charset before CharStrings: its length needs the glyph count first.
                return std::vector<Bytes>{Op5(at[1]) + Bytes{15} + Op5(at[0]) + Bytes{17}};
            },
            blocks);
    };
    // The operand is a bare number and not the offset of a block. 0 and 1 name predefined
    // encodings, so 2 is already taken as an offset, and it falls inside the four-byte header.
    auto withEncoding = [](int32_t encoding) { return OneFont(3, Op5(encoding) + Bytes{16}); };
    // The Private DICT is the last block and 2 bytes long, so an extraSize of 1 reaches one byte
    // past the data.
    auto privateFont = [](int32_t extraSize) {
        return Assemble({"T"},
                        [extraSize](const std::vector<int32_t>& at) {
                            return std::vector<Bytes>{Op5(at[0]) + Bytes{17} + Op5(2 + extraSize) +
                                                      Op5(at[1]) + Bytes{18}};
                        },
                        {CharStrings(1), Bytes{0x8B, 10}});
    };
    // A Font DICT whose FDArray leads on to another FDArray: the format nests only one deep.
    auto nestedFDArray = []() {
        return Assemble(
            {"T"},
            [](const std::vector<int32_t>& at) {
                return std::vector<Bytes>{Op5(at[0]) + Bytes{17} + Op5(at[1]) + Bytes{12, 36}};
            },
            {CharStrings(1), Index({Op5(0) + Bytes{12, 36}})});
    };
    // A Private DICT with a Private DICT of its own: a chain the format does not have.
    auto privateChain = []() {
        return Assemble({"T"},
                        [](const std::vector<int32_t>& at) {
                            return std::vector<Bytes>{Op5(at[0]) + Bytes{17} + Op5(11) +
                                                      Op5(at[1]) + Bytes{18}};
                        },
                        {CharStrings(1), Op5(11) + Op5(0) + Bytes{18}});
    };
    const struct {
        const char* name;
        Bytes bytes;
        std::vector<std::string> errors;
    } cases[] = {
        {"charset to the last byte", charsetFont({0, 0, 5, 0, 6}, false), {}},
        {"charset cut short",
         charsetFont({0, 0, 5, 0}, false),
         {"TopDictIndex/0/CharSet: offset out of bounds"}},
        {"charset format 1", charsetFont({1, 0, 5, 1}, true), {}},
        {"charset format 9",
         charsetFont({9, 0, 5, 1}, true),
         {"TopDictIndex/0/CharSet: offset out of bounds"}},
        {"predefined Expert encoding", withEncoding(1), {}},
        {"encoding at offset 2",
         withEncoding(2),
         {"TopDictIndex/0/Encoding: offset out of bounds"}},
        {"offset past the data",
         withEncoding(100000),
         {"TopDictIndex/0/Encoding: offset out of bounds"}},
        {"negative offset", withEncoding(-5), {"TopDictIndex/0/Encoding: offset out of bounds"}},
        {"private within", privateFont(0), {}},
        {"private past the end", privateFont(1), {"TopDictIndex/0/Private: offset out of bounds"}},
        {"Private in a Private DICT",
         privateChain(),
         {"TopDictIndex/0/Private/Private: offset out of bounds"}},
        {"FDArray in a Font DICT",
         nestedFDArray(),
         {"TopDictIndex/0/FDArray/0/FDArray: offset out of bounds"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GFReport report;
        const std::unique_ptr<GFCFFFontSet> set = Read(c.bytes, report);
        EXPECT_EQ(Errors(report), c.errors);
        // No partial set is handed out: one bad offset deep in a Font DICT leaves the whole set
        // null.
        EXPECT_EQ(set == nullptr, !c.errors.empty());
    }
    GFReport report;
    const std::unique_ptr<GFCFFFontSet> set = Read(withEncoding(1), report);
    ASSERT_NE(set, nullptr);
    const GFCFFDict& top = *set->topDicts.GetDict(0);
    // Encoding 1 names a predefined table, so the entry stays a plain operand, whereas CharStrings
    // leads to an object in the data.
    EXPECT_EQ(top.GetEntryKind(top.FindOperator(kCFFOpEncoding)), CFFEntryKind::Operands);
    EXPECT_EQ(top.GetEntryKind(top.FindOperator(kCFFOpCharStrings)), CFFEntryKind::Offset);
}

TEST(GFCFFObjectReaderTest, GlyphCountAndBorrowedViews) {
    // These bytes have to outlive the set, as the copy flag is off and the model points into them.
    const Bytes bytes = OneFont(7);
    GFCFFObjectReader reader(bytes.data(), bytes.data() + bytes.size(), false, -1);
    // Before a font set is read the glyph count is unknown, which is -1 and not 0.
    EXPECT_EQ(reader.GetGlyphCount(0), -1);
    std::unique_ptr<GFCFFFontSet> set;
    GFReport report;
    ASSERT_NE(reader.ReadFontSet(set, &report), nullptr);
    const auto* charStrings =
        static_cast<GFCFFIndex*>(set->topDicts.GetDict(0)->FindValue(kCFFOpCharStrings));
    EXPECT_EQ(charStrings->GetCount(), 7);
    // Without the copy flag the INDEX points into the source bytes.
    EXPECT_GE(reinterpret_cast<const uint8_t*>(charStrings->GetBuffer().Data()), bytes.data());
    EXPECT_LT(reinterpret_cast<const uint8_t*>(charStrings->GetBuffer().Data()),
              bytes.data() + bytes.size());
}

} // namespace
