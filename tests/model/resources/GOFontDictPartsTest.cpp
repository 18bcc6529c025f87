// Font files, encodings and flags written into font dictionaries, read back through the object
// layer; the saved-file checks by independent readers are in GOFontDictBuildersTest.
#include "model/resources/GOFontDictParts.h"

#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "fonts/formats/GFCMapImp.h"
#include "fonts/management/GFCMapCID.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFEncodingSimple.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFKinds.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "tests/TestTools.h"

#include "tests/fonts/management/CMapServicesSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <string>
#include <utility>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gofontdictpartstest {

namespace {

// Each test seeds a dictionary in a fresh in-memory document, usually with stale entries, calls
// one writing function and compares what the dictionary then holds. Results are mostly turned into
// a short string first, so a leftover key, a wrong order or a missing entry shows up in one
// comparison. Descriptors and fonts are changed through handles to indirect objects, so the tests
// read the change back through the handle they already hold. The cases sit in tables, and
// SCOPED_TRACE names the one that fails.
constexpr uint32_t kDirect = GAObjectImp::kCreateDirect;
// Fonts and descriptors are made indirect, so one object can be referred to from elsewhere, as a
// font refers to its descriptor. Plain values such as numbers and names are made direct and sit
// inside their container.
constexpr uint32_t kIndirect = GAObjectImp::kCreateIndirect;

// GoogleTest builds a new fixture for each test, so no entry written by one test can be seen by
// another.
class GOFontDictPartsTest : public ::testing::Test {
protected:
    void SetUp() override { mDoc = GADoc(GAMakeNewDocument()); }
    void TearDown() override { mDoc.Close(); }

    // Both helpers tie the value to mDoc, so they can be used only once SetUp has given it a
    // document.
    GANumber Number(double value) { return GANumber(mDoc, value, kDirect); }
    GAName Name(const char* value) { return GAName(mDoc, GBuffer(value), kDirect); }

    // The font-file keys the descriptor holds, in the order FontFile, FontFile2, FontFile3.
    static std::string FontFileKeys(const GADict& descriptor) {
        std::string keys;
        // The keys are tried in a fixed order and a space goes only between two of them: FontFile
        // and FontFile3 together give "FontFile FontFile3". An old key that was not removed
        // therefore turns up as a second word and fails the comparison.
        for (const char* key : {"FontFile", "FontFile2", "FontFile3"})
            if (descriptor.HasKey(key))
                keys += std::string(keys.empty() ? "" : " ") + key;
        return keys;
    }

    GADoc mDoc;
};

TEST_F(GOFontDictPartsTest, AnExistingFontFileGoesUnderTheKeyItsDictionaryImplies) {
    const struct {
        const char* name;
        const char* entries; // L1 L2 L3 S: Length1, Length2, Length3, Subtype /OpenType
        // An empty string means that the descriptor ends with none of the three keys.
        const char* key;
    } cases[] = {
        {"three lengths", "L1 L2 L3", "FontFile"},
        {"only Length1", "L1", "FontFile2"},
        {"a Subtype", "S", "FontFile3"},
        {"neither", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The dictionary is made anew for each case, so the lengths of one case cannot decide the
        // key of the next.
        const GADict dict(mDoc, kDirect);
        const std::string entries = c.entries;
        if (entries.find("L1") != std::string::npos)
            dict.Put("Length1", Number(10));
        if (entries.find("L2") != std::string::npos)
            dict.Put("Length2", Number(20));
        // Length3 is present with the value 0 and the case still expects FontFile, so the choice
        // has to rest on the key being there and not on its value being positive.
        if (entries.find("L3") != std::string::npos)
            dict.Put("Length3", Number(0));
        if (entries.find('S') != std::string::npos)
            dict.Put("Subtype", Name("OpenType"));
        // The content is no font at all, which shows that the key is chosen from the dictionary
        // entries and not from the bytes.
        const GAStream stream(mDoc, dict, GBuffer("font data"), false, GTable<GAFilter>());
        const GADict descriptor(mDoc, kIndirect);
        descriptor.Put("FontFile2", stream); // an old font file always goes
        SetFontFileStream(descriptor, stream);
        // With only Length1 the old key and the new one are both FontFile2, so removing old files
        // after the write would leave nothing. With neither entry the old file goes although no
        // other key takes its place.
        EXPECT_EQ(FontFileKeys(descriptor), c.key);
    }
}

// Length1 needs the size of the whole program and the stream then needs its bytes. If finding the
// size moved the read position and it were not put back, the written file would lack its
// beginning.
TEST_F(GOFontDictPartsTest, ATrueTypeFileIsCountedAndWrittenFromItsStart) {
    GBuffer program;
    program.SetLength(52000);
    // Byte i is i * 7 modulo 256, so neighbouring bytes differ and the pattern repeats only after
    // 256 bytes. Data that is lost or shifted by a few bytes then fails the comparison at the end,
    // which a buffer of equal bytes would let pass.
    for (int32_t i = 0; i < program.Length(); ++i)
        program.WritableCStr()[i] = static_cast<char>(i * 7);
    GMemoryInStream data(program);
    const GADict descriptor(mDoc, kIndirect);
    // The old entry is a name and not a stream, so its removal must not depend on the type of the
    // value.
    descriptor.Put("FontFile3", Name("Old"));
    WriteFontFile(descriptor, data, GFKinds::FontTrueType());
    EXPECT_EQ(FontFileKeys(descriptor), "FontFile2");
    const GAStream file = descriptor.GetStream("FontFile2");
    // Length1 counts the decoded program, 52000 bytes, although the stream itself is stored
    // compressed.
    EXPECT_EQ(file.GetDict().GetNumber("Length1").GetInt(), 52000);
    EXPECT_TRUE(file.GetDict().GetName("Filter").EqualsChars("FlateDecode"));
    GBuffer written;
    // The data comes back decoded here, so it can be compared directly with the bytes that went
    // in.
    ASSERT_TRUE(descriptor.TryGetStreamData("FontFile2", written));
    EXPECT_TRUE(written == program);
}

TEST_F(GOFontDictPartsTest, AnUnknownFormatOnlyRemovesTheOldFile) {
    const GBuffer bytes("data");
    GMemoryInStream data(bytes);
    const GADict descriptor(mDoc, kIndirect);
    descriptor.Put("FontFile", Name("Old"));
    // A CMap is not a font file, so no key fits it. The old file is still removed, which leaves
    // the descriptor without any font file.
    WriteFontFile(descriptor, data, GFKinds::CMap());
    EXPECT_EQ(FontFileKeys(descriptor), "");
}

// Flag value 4 is the symbolic bit and 32 the nonsymbolic one. The built-in base encoding calls
// for 4 and the other bases here for 32; exactly one of the two may remain.
TEST_F(GOFontDictPartsTest, SymbolicFlagsFollowTheEncoding) {
    const struct {
        const char* name;
        int32_t flags; // -1: no Flags entry
        const char* base;
        int32_t expected;
    } cases[] = {
        {"both bits, not built in", 36, "WinAnsiEncoding", 32},
        {"symbolic, not built in", 4, "StandardEncoding", 32},
        {"nonsymbolic, built in", 32, "BuiltInEncoding", 4},
        {"symbolic, built in, stays", 4, "BuiltInEncoding", 4},
        {"other bits stay", 64 + 4 + 1, "WinAnsiEncoding", 64 + 32 + 1},
        {"neither bit", 2, "BuiltInEncoding", 6},
        {"no Flags counts as nonsymbolic", -1, "BuiltInEncoding", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GADict font(mDoc, kIndirect);
        const GADict descriptor(mDoc, kIndirect);
        // A negative value leaves Flags out altogether, and the function then has to create the
        // entry.
        if (c.flags >= 0)
            descriptor.Put("Flags", Number(c.flags));
        // The function is handed only the font, so it reaches the flags through this entry. The
        // descriptor is indirect, and the local handle sees the change.
        font.Put("FontDescriptor", descriptor);
        GFEncodingSimple encoding;
        encoding.SetBaseEncodingName(GBuffer(c.base));
        FixSymbolicFlags(font, encoding);
        // For 64 + 4 + 1 = 69 with WinAnsiEncoding, bit 4 is cleared and 32 set, giving 97; bits
        // 64 and 1 are untouched. For 2 with the built-in encoding, 4 is added and the result is
        // 6.
        EXPECT_EQ(descriptor.GetNumber("Flags").GetInt(), c.expected);
    }
}

TEST_F(GOFontDictPartsTest, SimpleEncodingsAreWrittenByNameOrWithDifferences) {
    const struct {
        const char* name;
        const char* base;
        std::vector<std::pair<int, const char*>> differences;
        const char* expected; // "" when Encoding is removed
    } cases[] = {
        {"WinAnsi with differences",
         "WinAnsiEncoding",
         {{65, "A"}, {66, "B"}, {70, "F"}},
         "<< /BaseEncoding /WinAnsiEncoding /Differences [65 /A /B 70 /F] >>"},
        {"a standard base without differences", "StandardEncoding", {}, ""},
        {"a standard base with differences",
         "StandardEncoding",
         {{0, "x"}, {255, "y"}},
         "<< /Differences [0 /x 255 /y] >>"},
        {"MacRoman by name", "MacRomanEncoding", {}, "/MacRomanEncoding"},
        {"MacExpert by name", "MacExpertEncoding", {}, "/MacExpertEncoding"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GADict font(mDoc, kIndirect);
        // Both entries start out stale, so a case that expects no Encoding proves a removal and
        // not merely that nothing was written.
        font.Put("Encoding", Name("Old"));
        font.Put("ToUnicode", Name("Old"));
        GFEncodingSimple encoding;
        encoding.SetBaseEncodingName(GBuffer(c.base));
        // The codes are cast to a byte, so a table entry must lie within 0 to 255; one case uses
        // both ends of that range.
        for (const auto& d : c.differences)
            encoding.SetDifference(static_cast<uint8_t>(d.first), GBuffer(d.second));
        WriteSimpleEncoding(font, encoding);
        EXPECT_FALSE(font.HasKey("ToUnicode"));
        // The font has no descriptor here, and writing the encoding must neither need one nor add
        // one.
        EXPECT_FALSE(font.HasKey("FontDescriptor"));
        // The string stays empty when Encoding is neither a name nor a dictionary, which is how a
        // removed entry meets the expected "".
        std::string shown;
        const GAObject value = font.Get("Encoding");
        if (value.GetType() == GAObjectImp::kName) {
            shown = "/" + GBuffer::ToStdString(GAName(value).GetValue());
        } else if (value.GetType() == GAObjectImp::kDict) {
            const GADict dict(value);
            shown = "<< ";
            if (dict.HasKey("BaseEncoding"))
                shown += "/BaseEncoding /" +
                         GBuffer::ToStdString(dict.GetName("BaseEncoding").GetValue()) + " ";
            const GAArray differences = dict.GetArray("Differences");
            shown += "/Differences [";
            // A number starts a run and the names after it take consecutive codes. Differences at
            // 65, 66 and 70 thus become 65 /A /B 70 /F: 66 follows on without a number, and the
            // gap before 70 needs a new one.
            for (int32_t i = 0; i < differences.GetCount(); ++i) {
                const GAObject item = differences.Get(i);
                shown += i ? " " : "";
                shown += item.GetType() == GAObjectImp::kName
                             ? "/" + GBuffer::ToStdString(GAName(item).GetValue())
                             : std::to_string(GANumber(item).GetInt());
            }
            shown += "] >>";
        }
        EXPECT_EQ(shown, c.expected);
    }
}

// Binary mode keeps line ends as they are, since the result is compared byte for byte. A file that
// cannot be opened gives an empty string.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST_F(GOFontDictPartsTest, Type0EncodingsAreNamesOrCMapStreams) {
    const std::string horizontal = cmaptest::PublishedPath("UniJIS-UCS2-H");
    const std::string vertical = cmaptest::PublishedPath("UniJIS-UCS2-V");
    // Both files are needed, because the vertical CMap builds on the horizontal one.
    QZV_NEED(!horizontal.empty() && !vertical.empty(), "poppler-data");
    const struct {
        const char* name;
        const char* cmap;
        bool embedding;
        const char* expected; // a name, or the CMapName of the streams from the outermost
    } cases[] = {
        {"Identity by name", "Identity-H", true, "/Identity-H"},
        {"vertical Identity by name", "Identity-V", true, "/Identity-V"},
        {"a published CMap by name without embedding", "UniJIS-UCS2-H", false, "/UniJIS-UCS2-H"},
        {"a published CMap as a stream", "UniJIS-UCS2-H", true, "UniJIS-UCS2-H"},
        {"a CMap with the one it uses", "UniJIS-UCS2-V", true, "UniJIS-UCS2-V UniJIS-UCS2-H"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cmaptest::RecordingManager manager;
        GFParsedStream found;
        ASSERT_TRUE(manager.FindCMapCID(GBuffer(c.cmap), found));
        GFEncodingComposite encoding;
        encoding.SetCMap(GFCMapCID(found));
        const GADict font(mDoc, kIndirect);
        font.Put("ToUnicode", Name("Old"));
        // Embedding matters only for the published CMaps: the Identity ones stay names even when
        // it is true.
        WriteType0Encoding(font, encoding, c.embedding);
        EXPECT_FALSE(font.HasKey("ToUnicode"));
        std::string shown;
        const GAObject value = font.Get("Encoding");
        if (value.GetType() == GAObjectImp::kName)
            shown = "/" + GBuffer::ToStdString(GAName(value).GetValue());
        // The loop follows UseCMap from stream to stream and ends at the first value that is not a
        // stream, so it does not run for an encoding written by name. UniJIS-UCS2-V gives its own
        // name first, then that of UniJIS-UCS2-H.
        for (GAObject stream = value; stream.GetType() == GAObjectImp::kStream;) {
            const GADict dict = GAStream(stream).GetDict();
            const std::string name = GBuffer::ToStdString(dict.GetName("CMapName").GetValue());
            shown += (shown.empty() ? "" : " ") + name;
            EXPECT_TRUE(dict.GetName("Type").EqualsChars("CMap"));
            EXPECT_TRUE(dict.GetName("Filter").EqualsChars("FlateDecode"));
            // The published names end in V for vertical writing, which is WMode 1, and in H for
            // horizontal, which is 0.
            EXPECT_EQ(dict.GetNumber("WMode").GetInt(), name.back() == 'V' ? 1 : 0);
            EXPECT_EQ(GBuffer::ToStdString(dict.GetDict("CIDSystemInfo")
                                               .GetString("Ordering")
                                               .GetText()
                                               .Encode(GPDFDocEncodingGet())),
                      "Japan1");
            GBuffer data;
            // Decoded data is asked for by key, so the stream is put into a throwaway dictionary
            // just to be read.
            const GADict holder(mDoc, kDirect);
            holder.Put("S", stream);
            ASSERT_TRUE(holder.TryGetStreamData("S", data));
            EXPECT_EQ(GBuffer::ToStdString(data), FileBytes(cmaptest::PublishedPath(name)));
            stream = dict.Get("UseCMap");
        }
        EXPECT_EQ(shown, c.expected);
    }
}

TEST_F(GOFontDictPartsTest, CMapChainsEndAfterSixteenLevels) {
    // The CMap layer refuses a chain that comes back to itself; a very long one is cut here.
    const struct {
        const char* name;
        int32_t length;
        int32_t code;
    } cases[] = {
        {"sixteen CMaps", 16, 0},
        {"seventeen CMaps", 17, GFException::kCMapNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GFCMapCID> chain;
        for (int32_t i = 0; i < c.length; ++i)
            chain.push_back(cmaptest::CIDCMap(cmaptest::CIDProgram("C" + std::to_string(i), "")));
        // Linking starts at the far end, so each CMap already has its own tail when the one before
        // it takes it up. With three, C1 gets C2 first and then C0 gets C1.
        for (int32_t i = c.length - 1; i > 0; --i)
            chain[i - 1].SetUseCMap(chain[i]);
        // Only the outermost CMap is passed in; the writer has to walk the rest. Code 0 stands for
        // a call that threw nothing, so the limit lies exactly between 16 and 17 CMaps.
        EXPECT_EQ(cmaptest::ThrownFontCode([&] { WriteCMapStream(mDoc, chain[0]); }), c.code);
    }
}

} // namespace

} // namespace gofontdictpartstest
