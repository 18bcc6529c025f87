/*
 * Builds small CFF font sets in memory, writes them with GFCFFToCFF and checks the bytes, lengths
 * and reported errors. Model gives the plain one-glyph font, whose size can be worked out by hand.
 * Written lengths are held against ComputeTotalSize or against a second file, and one result goes
 * back through GFCFFObjectReader to see whether sharing survived the round trip. Where a set is
 * changed after it is built, this is done through Model's raw pointer to the Top DICT that the set
 * holds.
 */
#include "fonts/formats/GFCFFToCFF.h"

#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "fonts/formats/GFCFFData.h"
#include "fonts/formats/GFCFFDict.h"
#include "fonts/formats/GFCFFFontSet.h"
#include "fonts/formats/GFCFFIndex.h"
#include "fonts/formats/GFCFFObjectReader.h"
#include "fonts/formats/GFCFFOperands.h"
#include "fonts/management/GFReport.h"
#include "tests/fonts/FontTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using FCFFToCFFBytes = std::vector<uint8_t>;

GSmartPtr<GFCFFObject> Share(GFCFFObject* object) {
    return GSmartPtr<GFCFFObject>(object);
}

// The bytes are operands already in CFF encoding, not plain numbers: a single byte b from 32 to
// 246 stands for b - 139, so 0x8B is 0 and 0xB3 is 40.
GSmartPtr<GFCFFObject> FCFFToCFFOperands(const FCFFToCFFBytes& bytes) {
    return Share(new GFCFFData(new GBuffer(bytes.data(), int32_t(bytes.size()))));
}

std::vector<std::string> FCFFToCFFErrors(const GFReport& report) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < report.GetErrors().GetCount(); ++i)
        out.push_back(fonttest::Utf8(report.GetErrors()[i].GetText()));
    return out;
}

// One font whose only charstring has the given length; the rest of the program takes 26 bytes
// at operand width 1 (header 4, names 6, Top DICT INDEX 7, strings 2, global subrs 2, and the
// CharStrings INDEX's own 5).
struct Model {
    GFCFFFontSet set;
    GFCFFDict* top = new GFCFFDict;

    explicit Model(int32_t charStringLength) {
        GTable<GBuffer> names;
        names.Append(GBuffer("A"));
        set.names.SetItems(names);
        set.topDicts.AppendDict(Share(top));
        GTable<GBuffer> glyphs;
        GBuffer glyph;
        // 14 is the one-byte endchar operator, so the charstring can be given any length to the
        // byte.
        for (int32_t i = 0; i < charStringLength; ++i)
            glyph.AppendByte(14);
        glyphs.Append(glyph);
        // The value of an Offset entry is the object itself; the writer has to work out where that
        // object lands and put the number in.
        top->AddEntry(kCFFOpCharStrings, Share(new GFCFFIndex(glyphs)), CFFEntryKind::Offset);
    }
};

std::unique_ptr<GBuffer> Write(const GFCFFFontSet& set, GFReport& report) {
    GFCFFToCFF writer(set);
    std::unique_ptr<GBuffer> out;
    writer.WriteFontSet(out, &report);
    return out;
}

// The offset operand's width changes the total, and the total decides the width. 81 + 26 = 107 is
// the largest integer a one-byte operand holds. One byte more takes form 28 with three bytes, and
// past 32,767 it takes form 29 with five.
TEST(GFCFFToCFFTest, OperandWidthFollowsTheTotal) {
    const struct {
        int32_t charStringLength;
        int32_t offSize;
        uint8_t operandForm;
    } cases[] = {
        {81, 1, 0},     // 107 bytes at width 1
        {82, 2, 28},    // 108
        {39974, 4, 29}, // 40,000 at width 1 (two-byte INDEX offsets add one more)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.charStringLength);
        Model model(c.charStringLength);
        GFCFFToCFF writer(model.set);
        GFReport report;
        std::unique_ptr<GBuffer> out;
        ASSERT_TRUE(writer.WriteFontSet(out, &report));
        // The argument is the operand width, not the header's offSize: offset sizes 1, 2 and 4 go
        // with operands of 1, 3 and 5 bytes.
        EXPECT_EQ(out->Length(), writer.ComputeTotalSize(c.offSize == 1   ? 1
                                                         : c.offSize == 2 ? 3
                                                                          : 5));
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(out->Data());
        EXPECT_EQ(bytes[3], c.offSize);
        // The Top DICT is the first item after the Name INDEX (6 bytes) and its own header.
        const uint8_t first = bytes[4 + 6 + 5];
        if (c.operandForm == 0)
            EXPECT_TRUE(first >= 32 && first <= 246) << int(first);
        else
            EXPECT_EQ(first, c.operandForm);
        // The CharStrings offset points to the INDEX's first byte: count 1.
        double offset = 0;
        // At width 1 the INDEX starts at 4 + 6 + 7 + 2 + 2 = 21, stored as the byte 160. Its count
        // is two bytes, high byte first, so a count of 1 reads as 0, 1.
        ASSERT_GT(DecodeCFFNumber(bytes + 15, bytes + out->Length(), offset), 0);
        EXPECT_EQ(bytes[int32_t(offset)], 0);
        EXPECT_EQ(bytes[int32_t(offset) + 1], 1);
    }
    Model model(81);
    GFCFFToCFF writer(model.set);
    EXPECT_EQ(writer.ComputeTotalSize(1), 107);
}

TEST(GFCFFToCFFTest, SharedPrivateDictIsWrittenOnce) {
    // With shared set, the second font DICT gets the same Private object as the first. Otherwise
    // each round makes an equal but separate one, so the two sets differ in object identity and
    // not in values.
    auto build = [](GFCFFFontSet& set, bool shared) {
        GFCFFDict* top = new GFCFFDict;
        set.topDicts.AppendDict(Share(top));
        GTable<GBuffer> glyphs;
        glyphs.Append(GBuffer("\x0E"));
        top->AddEntry(kCFFOpCharStrings, Share(new GFCFFIndex(glyphs)), CFFEntryKind::Offset);
        GFCFFDictIndex* fdArray = new GFCFFDictIndex;
        top->AddEntry(kCFFOpFDArray, Share(fdArray), CFFEntryKind::Offset);
        GSmartPtr<GFCFFObject> privateDict;
        for (int32_t i = 0; i < 2; ++i) {
            if (!shared || privateDict.IsNull()) {
                GFCFFDict* priv = new GFCFFDict;
                priv->AddEntry(10, FCFFToCFFOperands({0xB3}), CFFEntryKind::Operands);
                GTable<GBuffer> subrs;
                subrs.Append(GBuffer("\x0B"));
                priv->AddEntry(kCFFOpSubrs, Share(new GFCFFIndex(subrs)),
                               CFFEntryKind::RelativeOffset);
                privateDict = Share(priv);
            }
            GFCFFDict* font = new GFCFFDict;
            font->AddEntry(kCFFOpPrivate, privateDict, CFFEntryKind::SizeOffset);
            fdArray->AppendDict(Share(font));
        }
    };
    GFCFFFontSet sharedSet;
    build(sharedSet, true);
    GFCFFFontSet separateSet;
    build(separateSet, false);
    GFReport report;
    // The lengths can be compared because both files are small enough for one-byte offset
    // operands; a wider form in the larger one would add to the difference.
    const std::unique_ptr<GBuffer> shared = Write(sharedSet, report);
    const std::unique_ptr<GBuffer> separate = Write(separateSet, report);
    ASSERT_TRUE(shared && separate) << ::testing::PrintToString(FCFFToCFFErrors(report));
    // The second copy costs a Private DICT (4 bytes with its Subrs operand) and a Subrs INDEX (6).
    EXPECT_EQ(separate->Length() - shared->Length(), 10);

    const uint8_t* start = reinterpret_cast<const uint8_t*>(shared->Data());
    GFCFFObjectReader reader(start, start + shared->Length(), true, -1);
    std::unique_ptr<GFCFFFontSet> back;
    ASSERT_NE(reader.ReadFontSet(back, &report), nullptr)
        << ::testing::PrintToString(FCFFToCFFErrors(report));
    const auto* fdArray =
        static_cast<GFCFFDictIndex*>(back->topDicts.GetDict(0)->FindValue(kCFFOpFDArray));
    const GFCFFObject* first = fdArray->GetDict(0)->FindValue(kCFFOpPrivate);
    // Equal pointers show that the reader resolved both Private entries to one object instead of
    // parsing the same bytes twice.
    EXPECT_EQ(first, fdArray->GetDict(1)->FindValue(kCFFOpPrivate));
    const auto* subrs =
        static_cast<const GFCFFIndex*>(static_cast<const GFCFFDict*>(first)->FindValue(19));
    ASSERT_NE(subrs, nullptr);
    EXPECT_EQ(subrs->GetCount(), 1);
}

// Operand 0 selects a predefined charset, so it is a plain number with no object behind it. The
// entry costs one byte for the operand and one for the operator, after 26 + 1 for the font: 29 in
// all.
TEST(GFCFFToCFFTest, PredefinedCharsetStaysAnOperand) {
    Model model(1);
    model.top->AddEntry(kCFFOpCharset, FCFFToCFFOperands({0x8B}), CFFEntryKind::Operands);
    GFReport report;
    const std::unique_ptr<GBuffer> out = Write(model.set, report);
    ASSERT_NE(out, nullptr);
    GFCFFToCFF writer(model.set);
    EXPECT_EQ(out->Length(), writer.ComputeTotalSize(1));
    EXPECT_EQ(out->Length(), 26 + 1 + 2);
}

TEST(GFCFFToCFFTest, FailuresLeaveNoOutputAndTheWriterCanRunAgain) {
    Model model(1);
    const int32_t stray = model.top->GetCount();
    // The entry claims to be an offset, but its value is bare operand data and not an object the
    // writer places, so no position can be filled in.
    model.top->AddEntry(14, FCFFToCFFOperands({0x8B}), CFFEntryKind::Offset);
    GFCFFToCFF writer(model.set);
    GFReport report;
    std::unique_ptr<GBuffer> out;
    std::unique_ptr<GInStream> stream;
    EXPECT_FALSE(writer.Convert(stream, &report));
    EXPECT_EQ(stream, nullptr);
    EXPECT_EQ(FCFFToCFFErrors(report),
              std::vector<std::string>{"TopDictIndex/0/XUID: object not found after write"});
    model.top->RemoveAt(stray);
    // The last check compares the whole error list, so the first failure must not still be in it.
    report.Clear();
    ASSERT_TRUE(writer.Convert(stream, &report));
    ASSERT_NE(stream, nullptr);
    GBuffer bytes;
    stream->CopyAllTo(bytes);
    EXPECT_EQ(bytes.Length(), 27);

    // More DICTs than a DICT INDEX count holds.
    GFCFFFontSet many;
    for (int32_t i = 0; i < 65536; ++i)
        many.topDicts.AppendDict(Share(new GFCFFDict));
    GFCFFToCFF tooMany(many);
    EXPECT_FALSE(tooMany.WriteFontSet(out, &report));
    EXPECT_EQ(FCFFToCFFErrors(report), std::vector<std::string>{"CFF data too large"});
}

} // namespace
