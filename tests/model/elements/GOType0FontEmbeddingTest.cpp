// Embedding into composite fonts and what follows it: the CIDToGIDMap, the CMap by name or as
// a stream, CIDSet of a subset, removal of the program and switching the encoding. Installed
// fonts are DejaVu Sans (TrueType) and Noto Sans CJK (CID CFF); their glyph facts come from
// fontTools, the predefined CMaps from poppler-data.
#include "model/elements/GOType0FontResource.h"

#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fonts/management/GFCIDToGIDMap.h"
#include "fonts/management/GFCMapCID.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFEncodingSimple.h"
#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFKinds.h"
#include "fonts/management/GFParsedStreamManagerFiles.h"
#include "fonts/management/GFSubsetJob.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOText.h"
#include "pdf/objects/GADocImp.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAString.h"
#include "tests/TestTools.h"
#include "tests/fonts/management/CMapServicesSupport.h"
#include "tests/model/FontResourceTestObjects.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gotype0fontembeddingtest {

using fontresourcetest::Name;
using fontresourcetest::Number;
using fontresourcetest::Numbers;
using fontresourcetest::Stream;
using fontresourcetest::Type0Font;

// Both paths serve twice: SetUp registers them with the file manager, and the fontTools scripts
// open the same files, so expected glyph numbers and the embedded programs come from one source.
// The Noto file is a collection, which is why its script goes through TTCollection and picks a
// face.
const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kNoto = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// Installed fonts from two files, predefined CMaps from the published CMap files.
class InstalledAndCMapsManager : public GFParsedStreamManagerFiles {
public:
    // Takes over the file manager and hands it to the base class, which answers the lookups that
    // are not for CMaps.
    explicit InstalledAndCMapsManager(std::unique_ptr<GFFileManager> files)
        : GFParsedStreamManagerFiles(std::move(files)) {}
    // Splits lookups by kind: the three CMap kinds go to the published CMap files, everything else
    // to the installed fonts. A new CMap kind has to be added to the condition, or its lookups end
    // up among the font files.
    bool Find(const GBuffer& name, const GName& type, GFParsedStream& out,
              int32_t cidAllowed) override {
        if (type == GFKinds::CMap() || type == GFKinds::CMapCID() || type == GFKinds::CMapUnicode())
            return mCMaps.Find(name, type, out, cidAllowed);
        return GFParsedStreamManagerFiles::Find(name, type, out, cidAllowed);
    }

private:
    cmaptest::RecordingManager mCMaps;
};

// The length is passed along, so zero bytes inside a CIDSet or a glyph table survive the
// conversion. An empty buffer returns before its data pointer is used.
std::string Bytes(const GBuffer& data) {
    return data.IsEmpty() ? std::string() : std::string(data.Data(), data.Length());
}

// The object must be a stream; callers that are unsure assert its type first. A failed decode is
// recorded as a test failure, and the comparison goes on with whatever the buffer holds.
std::string Decoded(const GAObject& object) {
    GBuffer data;
    EXPECT_TRUE(GAStream(object).GetData(data));
    return Bytes(data);
}

// An object of another type gives an empty string, so a missing key or a stream where a name
// belongs fails the caller's comparison instead of being read as a name.
std::string NameOf(const GAObject& object) {
    return object.GetType() == GAObjectImp::kName ? GBuffer::ToStdString(GAName(object).GetValue())
                                                  : std::string();
}

// Only a Filter written as a single name passes: an array holding FlateDecode makes NameOf return
// an empty string. A predictor would be declared in DecodeParms, so the absence of that key rules
// it out.
bool IsFlateWithoutPredictor(const GAObject& stream) {
    const GADict dict = GAStream(stream).GetDict();
    return NameOf(dict.Get("Filter")) == "FlateDecode" && !dict.HasKey("DecodeParms");
}

// fontTools' answers for a font file, one number per line of the script's output.
std::vector<long> FontToolsNumbers(const std::string& script) {
    std::string output;
    // The script sits inside a double-quoted shell argument, so it must quote its own strings with
    // single quotes. Error output is merged into the result, which lets a Python traceback appear
    // in the failure message.
    EXPECT_EQ(shellcommand::RunCommand("/usr/bin/python3 -c \"from fontTools.ttLib import "
                                       "TTFont, TTCollection\n" +
                                           script + "\" 2>&1",
                                       &output),
              0)
        << output;
    std::vector<long> numbers;
    std::istringstream lines(output);
    // Reading stops at the first word that is not a number, so an error text gives a short or
    // empty list. Callers therefore assert the count before they index it.
    for (long n = 0; lines >> n;)
        numbers.push_back(n);
    return numbers;
}

// A ToUnicode CMap of two-byte codes mapping each code to one character.
GAStream ToUnicodeStream(const GADoc& doc, const std::vector<std::pair<int, int>>& pairs) {
    std::string program = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                          "/CMapName /U def\n1 begincodespacerange\n<0000> <FFFF>\n"
                          "endcodespacerange\n" +
                          std::to_string(pairs.size()) + " beginbfchar\n";
    char line[32];
    for (const auto& pair : pairs) {
        // Four hex digits fit codes and characters up to FFFF. The pair {2, 0x416} becomes "<0002>
        // <0416>" and a line break, 14 characters plus the terminator, well inside the buffer.
        std::snprintf(line, sizeof line, "<%04X> <%04X>\n", pair.first, pair.second);
        program += line;
    }
    program += "endbfchar\nendcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return Stream(doc, GBuffer(program.data(), static_cast<int32_t>(program.size())));
}

// Put replaces any CIDSystemInfo already there, so a test can take the Adobe-Identity font of
// DejaVuFont and give it another collection. The tests do this before they ask for the resource,
// so the resource starts from the final collection.
void SetCollection(const GADoc& doc, const GADict& descendant, const char* registry,
                   const char* ordering, int supplement) {
    const GADict info(doc, GAObjectImp::kCreateDirect);
    info.Put("Registry", GAString(doc, GBuffer(registry), GAObjectImp::kCreateDirect));
    info.Put("Ordering", GAString(doc, GBuffer(ordering), GAObjectImp::kCreateDirect));
    info.Put("Supplement", Number(doc, supplement));
    descendant.Put("CIDSystemInfo", info);
}

// Each test builds font dictionaries in a fresh document, gets the resource from the object
// factory, changes the font through it and then reads the dictionaries back. The factory works
// with the fixture's manager, so font and CMap lookups have known sources.
class GOType0FontEmbeddingTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("/usr/bin/python3");
        QZV_NEED(!cmaptest::PublishedPath("UniJIS-UCS2-H").empty(), "poppler-data's CMaps");
        ASSERT_TRUE(GOLibraryStartup());
        // Set only once the library runs. GoogleTest calls TearDown even after SetUp was skipped
        // or failed, and this flag keeps it from shutting down what never started.
        mStarted = true;
        mDocument = std::make_unique<GODocument>(true);
        mDoc = mDocument->GetPDFDoc();
        auto files = std::make_unique<GFFileManager>();
        files->AddFolder(GPathName(kDejaVu));
        files->AddFolder(GPathName(kNoto));
        mManager = std::make_unique<InstalledAndCMapsManager>(std::move(files));
        // The factory gets a plain pointer while the fixture keeps ownership, so the manager must
        // outlive its registration.
        GOObjectFactory::Instance()->SetParsedStreamManager(mManager.get());
    }
    void TearDown() override {
        if (!mStarted)
            return;
        // The order matters: the factory first lets go of the manager, then the document handle
        // and the document go, and the library shuts down last, when no object of the test's
        // document depends on it.
        GOObjectFactory::Instance()->SetParsedStreamManager(nullptr);
        mDoc = GADoc();
        mDocument.reset();
        GOLibraryShutdown();
    }

    // The cast also checks that the factory chose the composite class for this dictionary; a
    // simple font resource would give null here.
    GOType0FontResource& Resource(const GADict& font) {
        auto* resource =
            dynamic_cast<GOType0FontResource*>(GOObjectFactory::Instance()->GetFontResource(font));
        EXPECT_NE(resource, nullptr);
        return *resource;
    }
    // A DejaVu Sans composite font that is not embedded, Adobe-Identity.
    Type0Font DejaVuFont() const {
        Type0Font f(mDoc, "DejaVuSans", "CIDFontType2");
        SetCollection(mDoc, f.descendant, "Adobe", "Identity", 0);
        return f;
    }
    // Fetches the program through a throwaway font, so the resource under test is not asked for it
    // and its caches stay as the test left them. The throwaway font embeds nothing, so the program
    // comes from the installed file.
    GFFont DejaVuProgram() {
        const Type0Font f = DejaVuFont();
        GFFont program;
        EXPECT_TRUE(Resource(f.font).GetFontProgram(program));
        return program;
    }

    bool mStarted = false;
    std::unique_ptr<InstalledAndCMapsManager> mManager;
    std::unique_ptr<GODocument> mDocument;
    GADoc mDoc;
};

// CID n is bit n % 8, counted from the high end, of byte n / 8. CID 9 is therefore 0x40 in byte 1,
// CID 40 is 0x80 after five zero bytes, and CID 65535 is the lowest bit of byte 8191. The string
// ends with the byte of the highest CID, and CIDs outside 0 to 65535 are dropped, so a set of only
// such CIDs encodes like an empty one.
TEST_F(GOType0FontEmbeddingTest, CIDSetBitsEndWithTheLastCID) {
    const struct {
        const char* name;
        std::set<int32_t> cids;
        std::string bytes;
    } cases[] = {
        {"0 and 9", {0, 9}, std::string("\x80\x40", 2)},
        {"40 only", {40}, std::string(5, '\0') + "\x80"},
        {"none", {}, std::string()},
        {"a whole byte", {0, 1, 2, 3, 4, 5, 6, 7}, "\xFF"},
        {"the last CID", {65535}, std::string(8191, '\0') + "\x01"},
        {"outside the CID space", {-1, 65536}, std::string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOType0FontResource::CIDSet cids(c.cids.begin(), c.cids.end());
        EXPECT_EQ(Bytes(GOType0FontResource::EncodeCIDSet(cids)), c.bytes);
    }
}

// A subset of the glyphs of "A" and "B": with the identity map CIDs are glyph indexes, and
// glyph 0 is always kept.
TEST_F(GOType0FontEmbeddingTest, SubsetInfoWritesCIDSetOfTheKeptGlyphs) {
    const std::vector<long> gids = FontToolsNumbers(
        std::string("f = TTFont('") + kDejaVu +
        "')\nc = f.getBestCmap()\nprint(f.getGlyphID(c[65]))\nprint(f.getGlyphID(c[66]))");
    ASSERT_EQ(gids.size(), 2u);
    const Type0Font f = DejaVuFont();
    GOType0FontResource& font = Resource(f.font);
    const GFFont program = DejaVuProgram();
    ASSERT_TRUE(font.EmbedFontProgram(program));
    // An old CIDSet is read before, and the new one replaces it in the cache.
    f.descriptor.Put("CIDSet", Stream(mDoc, GBuffer("\xFF")));
    // Asking for the CIDSet loads the old one into the cache. Its byte FF means CIDs 0 to 7, eight
    // members, so it cannot pass for the three CIDs expected below if the cache were left stale.
    ASSERT_TRUE(font.HasCIDSet());
    GFSubsetJob job(program, GBuffer("DejaVuSans"), false, nullptr);
    // Under Identity-H a code is the CID itself, two bytes with the high one first: glyph 36 is
    // written as 00 24.
    const char codes[] = {static_cast<char>(gids[0] >> 8), static_cast<char>(gids[0] & 0xFF),
                          static_cast<char>(gids[1] >> 8), static_cast<char>(gids[1] & 0xFF)};
    ASSERT_TRUE(job.AddText(GBuffer(codes, 4), font.GetCompositeEncoding(), nullptr));
    font.UpdateSubsetInfo(job);
    const GAObject cidSet = f.descriptor.Get("CIDSet");
    ASSERT_EQ(cidSet.GetType(), GAObjectImp::kStream);
    EXPECT_TRUE(IsFlateWithoutPredictor(cidSet));
    // CID 0 is expected although the text never uses it, because the subset keeps glyph 0 as well.
    GOType0FontResource::CIDSet expected{0, static_cast<int32_t>(gids[0]),
                                         static_cast<int32_t>(gids[1])};
    EXPECT_EQ(Decoded(cidSet), Bytes(GOType0FontResource::EncodeCIDSet(expected)));
    // The stream and the cached set are checked separately, since an update could reach one and
    // miss the other.
    ASSERT_NE(font.GetCIDSet(), nullptr);
    EXPECT_EQ(*font.GetCIDSet(), expected);
}

// After a removal the resource remembers that there is no CIDSet, which is different from not
// having looked yet. ReleaseCaches clears that memory, and the next question reads the descriptor
// again.
TEST_F(GOType0FontEmbeddingTest, RemovedCIDSetIsNotReadAgain) {
    const Type0Font f = DejaVuFont();
    f.descriptor.Put("CIDSet", Stream(mDoc, GBuffer("\x80")));
    GOType0FontResource& font = Resource(f.font);
    ASSERT_TRUE(font.HasCIDSet());
    font.RemoveCIDSet();
    EXPECT_FALSE(f.descriptor.HasKey("CIDSet"));
    // A CIDSet that appears behind the resource's back stays unread until the caches go.
    f.descriptor.Put("CIDSet", Stream(mDoc, GBuffer("\x80")));
    EXPECT_FALSE(font.HasCIDSet());
    font.ReleaseCaches();
    EXPECT_TRUE(font.HasCIDSet());
}

TEST_F(GOType0FontEmbeddingTest, OnlyACompositeEncodingIsTaken) {
    const Type0Font f = DejaVuFont();
    GOType0FontResource& font = Resource(f.font);
    // Held by reference so that its address can be compared later: after the refusal the font must
    // still use this very encoding object, not an equal copy.
    GFEncodingComposite& before = font.GetCompositeEncoding();
    GSharedObject<GFEncodingSimple> simple(new GFEncodingSimple);
    simple->SetBaseEncodingName(GBuffer("WinAnsiEncoding"));
    try {
        font.SetEncoding(*simple);
        ADD_FAILURE() << "a simple encoding was taken";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 2450);
    }
    EXPECT_EQ(&font.GetCompositeEncoding(), &before);
    EXPECT_EQ(NameOf(f.font.Get("Encoding")), "Identity-H");
    EXPECT_TRUE(f.descendant.Get("CIDSystemInfo").GetType() == GAObjectImp::kDict);
}

// Embedding into a font that was not embedded replaces its map by a table for the new program,
// also for Adobe-Identity: glyphs through ToUnicode and the program's own map, else the CID.
TEST_F(GOType0FontEmbeddingTest, EmbeddingWritesAFullTableForTrueTypeOnly) {
    // The three facts are the glyph count and the glyph indexes of "A" and of U+0416, the two
    // characters that the ToUnicode CMap below assigns to codes 1 and 2.
    const std::vector<long> facts = FontToolsNumbers(
        std::string("f = TTFont('") + kDejaVu +
        "')\nc = f.getBestCmap()\nprint(f['maxp'].numGlyphs)\nprint(f.getGlyphID(c[65]))\n"
        "print(f.getGlyphID(c[0x416]))");
    ASSERT_EQ(facts.size(), 3u);
    const long glyphCount = facts[0];
    {
        SCOPED_TRACE("CIDFontType2");
        const Type0Font f = DejaVuFont();
        // An explicit Identity map is present beforehand, so finding a stream afterwards proves it
        // was replaced and not merely added where nothing stood.
        f.descendant.Put("CIDToGIDMap", Name(mDoc, "Identity"));
        f.font.Put("ToUnicode", ToUnicodeStream(mDoc, {{1, 'A'}, {2, 0x416}}));
        GOType0FontResource& font = Resource(f.font);
        ASSERT_TRUE(font.EmbedInstalledFont());
        EXPECT_TRUE(font.IsEmbedded());
        const GAObject map = f.descendant.Get("CIDToGIDMap");
        ASSERT_EQ(map.GetType(), GAObjectImp::kStream);
        EXPECT_TRUE(IsFlateWithoutPredictor(map));
        const std::string table = Decoded(map);
        // The table covers the whole CID space whatever the font's size: 65536 CIDs of two bytes
        // each make 131072.
        ASSERT_EQ(table.size(), 131072u);
        const auto entry = [&](int32_t cid) {
            // The casts to unsigned char matter where char is signed: a byte FF would otherwise
            // widen to -1 and spoil the combined value.
            return (static_cast<unsigned char>(table[2 * cid]) << 8) |
                   static_cast<unsigned char>(table[2 * cid + 1]);
        };
        // CIDs 1 and 2 go through ToUnicode to the glyphs of their characters. CID 3 has no
        // Unicode value and falls back to glyph 3, and so does the last CID that is still a glyph
        // index. From the glyph count upwards there is no such glyph, so the entry is 0.
        EXPECT_EQ(entry(0), 0);
        EXPECT_EQ(entry(1), facts[1]);
        EXPECT_EQ(entry(2), facts[2]);
        EXPECT_EQ(entry(3), 3);
        EXPECT_EQ(entry(static_cast<int32_t>(glyphCount - 1)), glyphCount - 1);
        EXPECT_EQ(entry(static_cast<int32_t>(glyphCount)), 0);
        EXPECT_EQ(entry(65535), 0);
        // Embedding again keeps the map it has.
        EXPECT_TRUE(font.EmbedFontProgram(DejaVuProgram()));
        EXPECT_EQ(Decoded(f.descendant.Get("CIDToGIDMap")), table);
    }
    {
        SCOPED_TRACE("CIDFontType0");
        // CIDToGIDMap belongs to TrueType descendants only. This CFF font must stay without one,
        // both after embedding and when WriteCIDToGIDMap is called directly.
        Type0Font f(mDoc, "NotoSansCJKjp-Regular", "CIDFontType0");
        SetCollection(mDoc, f.descendant, "Adobe", "Identity", 0);
        GOType0FontResource& font = Resource(f.font);
        GFFont program;
        ASSERT_TRUE(font.GetFontProgram(program));
        EXPECT_TRUE(font.EmbedFontProgram(program));
        EXPECT_TRUE(font.IsEmbedded());
        EXPECT_FALSE(f.descendant.HasKey("CIDToGIDMap"));
        font.WriteCIDToGIDMap(true);
        EXPECT_FALSE(f.descendant.HasKey("CIDToGIDMap"));
    }
}

TEST_F(GOType0FontEmbeddingTest, CMapsByNameBecomeStreamsAndGoBack) {
    const struct {
        const char* name;
        const char* encoding;
        bool embeds;     // EmbedCMap's answer
        bool stream;     // Encoding afterwards
        bool unembedded; // UnembedCMap's answer
    } cases[] = {
        {"published CMap", "UniJIS-UCS2-H", true, true, true},
        {"Identity stays a name", "Identity-H", true, false, true},
        // The name is all there is of a CMap that cannot be loaded.
        {"unknown CMap", "QzvNoSuchCMap-H", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Type0Font f = DejaVuFont();
        // The collection is the one UniJIS-UCS2-H maps into, so font and CMap agree.
        SetCollection(mDoc, f.descendant, "Adobe", "Japan1", 6);
        f.font.Put("Encoding", Name(mDoc, c.encoding));
        GOType0FontResource& font = Resource(f.font);
        EXPECT_EQ(font.EmbedCMap(), c.embeds);
        const GAObject encoding = f.font.Get("Encoding");
        // Fatal on a mismatch, because the branch below opens the object as a stream.
        ASSERT_EQ(encoding.GetType() == GAObjectImp::kStream, c.stream);
        if (c.stream) {
            const GADict dict = GAStream(encoding).GetDict();
            EXPECT_EQ(NameOf(dict.Get("Type")), "CMap");
            EXPECT_EQ(NameOf(dict.Get("CMapName")), c.encoding);
            EXPECT_TRUE(IsFlateWithoutPredictor(encoding));
        } else {
            EXPECT_EQ(NameOf(encoding), c.encoding);
        }
        // Drops what the resource remembers from embedding, so UnembedCMap has to judge by what
        // the dictionary now holds.
        font.ReleaseCaches();
        // True means that Encoding is a name afterwards, so it also holds for the two cases that
        // never became a stream. The unknown CMap thus fails to embed but passes here.
        EXPECT_EQ(font.UnembedCMap(), c.unembedded);
        EXPECT_EQ(NameOf(f.font.Get("Encoding")), c.encoding);
    }
}

// The stream carries a predefined name but only one range, 0041 to 005A onto CIDs 34 to 59.
// Writing just the name would bring in the full published mapping and change what codes mean, so
// UnembedCMap must compare content and not trust the name.
TEST_F(GOType0FontEmbeddingTest, AnEmbeddedCMapOfOtherContentStays) {
    const Type0Font f = DejaVuFont();
    const std::string program = cmaptest::CIDProgram(
        "UniJIS-UCS2-H", "1 begincidrange\n<0041> <005A> 34\nendcidrange\n", "Adobe", "Japan1",
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n");
    f.font.Put("Encoding", Stream(mDoc, GBuffer(program.data(), int32_t(program.size()))));
    GOType0FontResource& font = Resource(f.font);
    EXPECT_FALSE(font.UnembedCMap());
    EXPECT_EQ(f.font.Get("Encoding").GetType(), GAObjectImp::kStream);
}

TEST_F(GOType0FontEmbeddingTest, EmbeddingEmbedsTheCMap) {
    const Type0Font f = DejaVuFont();
    SetCollection(mDoc, f.descendant, "Adobe", "Japan1", 6);
    f.font.Put("Encoding", Name(mDoc, "UniJIS-UCS2-H"));
    GOType0FontResource& font = Resource(f.font);
    // One call embeds both the program and the CMap, so a caller need not call EmbedCMap as well.
    ASSERT_TRUE(font.EmbedInstalledFont());
    ASSERT_EQ(f.font.Get("Encoding").GetType(), GAObjectImp::kStream);
    // Removing the program takes the map away and gives the predefined CMap its name back.
    ASSERT_TRUE(font.RemoveEmbeddedFont());
    EXPECT_FALSE(font.IsEmbedded());
    EXPECT_FALSE(f.descendant.HasKey("CIDToGIDMap"));
    EXPECT_EQ(NameOf(f.font.Get("Encoding")), "UniJIS-UCS2-H");
}

// The text being processed decides whether the font moves to Adobe-Identity when it loses its
// program: only a text of this font whose Unicode comes from ToUnicode alone.
TEST_F(GOType0FontEmbeddingTest, RemovalMovesToAdobeIdentityForTheTextBeingProcessed) {
    const struct {
        const char* name;
        bool ownFont;
        bool onStack;
        const char* ordering;
    } cases[] = {
        {"own text", true, true, "Identity"},
        {"text of another font", false, true, "Test"},
        {"no text", true, false, "Test"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Type0Font f = DejaVuFont();
        // Starts from a collection that is not Adobe-Identity, so the ordering read at the end
        // shows whether the font moved: "Test" means it stayed, "Identity" that it changed.
        SetCollection(mDoc, f.descendant, "Qzv", "Test", 0);
        f.font.Put("ToUnicode", ToUnicodeStream(mDoc, {{36, 'A'}}));
        GOType0FontResource& font = Resource(f.font);
        ASSERT_TRUE(font.EmbedInstalledFont());
        const Type0Font other = DejaVuFont();
        GOText text;
        text.SetFontResource(c.ownFont ? &font : &Resource(other.font));
        text.SetFontSize(10);
        // Code 36, the one ToUnicode maps to "A". The length is given because the first byte is
        // zero and would end a plain C string.
        text.AppendSegment(GBuffer("\x00\x24", 2), GMatrix());
        GOContextStack::Token token{};
        // The text has to be on the context stack while RemoveEmbeddedFont runs, since that is
        // where the font looks for the text being processed.
        if (c.onStack)
            token = GOContextStack::PushObject(&text, 0);
        // Not a fatal check, so a failure still reaches the Pop below and the stack keeps no
        // pointer to this local text.
        EXPECT_TRUE(font.RemoveEmbeddedFont());
        if (c.onStack)
            GOContextStack::Pop(token);
        const GADict info = f.descendant.GetDict("CIDSystemInfo");
        GString ordering;
        info.GetString("Ordering").GetText(ordering);
        EXPECT_EQ(ordering, GString(c.ordering));
        EXPECT_TRUE(f.font.HasKey("ToUnicode"));
    }
}

TEST_F(GOType0FontEmbeddingTest, SameCollectionHorizontalKeepsTheMetrics) {
    const Type0Font f = DejaVuFont();
    // W becomes [36 [684]], width 684 for CID 36. W2 below gives the same CID a vertical advance
    // of -900 and the origin (342, 800).
    const GAArray w = Numbers(mDoc, {36});
    w.Append(Numbers(mDoc, {684}));
    f.descendant.Put("W", w);
    f.descendant.Put("DW", Number(mDoc, 700));
    f.descendant.Put("W2", Numbers(mDoc, {36, 36, -900, 342, 800}));
    f.descendant.Put("DW2", Numbers(mDoc, {900, -1100}));
    f.font.Put("ToUnicode", ToUnicodeStream(mDoc, {{36, 'A'}}));
    GOType0FontResource& font = Resource(f.font);
    const GAObject toUnicode = f.font.Get("ToUnicode");
    const char* const keys[] = {"W", "DW", "W2", "DW2"};
    std::vector<GAObject> before;
    for (const char* key : keys)
        before.push_back(f.descendant.Get(key));
    // A copy with the same collection and CMap but its own address, so the test can tell that the
    // font really switched while nothing in its metrics had to change.
    GSharedObject<GFEncodingComposite> next(new GFEncodingComposite(font.GetCompositeEncoding()));
    font.ApplyEncoding(next.Get(), false);
    EXPECT_EQ(&font.GetCompositeEncoding(), next.Get());
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        // Compares the underlying objects, not their values: an equal array written anew would
        // fail. The checks after the loop cover the other risk, an object edited in place.
        EXPECT_EQ(f.descendant.Get(keys[i]).GetImp(), before[i].GetImp());
    }
    EXPECT_DOUBLE_EQ(GANumber(f.descendant.Get("DW")).GetReal(), 700);
    EXPECT_EQ(GAArray(f.descendant.Get("W2")).GetCount(), 5);
    EXPECT_EQ(GAArray(f.descendant.Get("DW2")).GetCount(), 2);
    // The same ToUnicode CMap keeps its stream.
    EXPECT_EQ(f.font.Get("ToUnicode").GetImp(), toUnicode.GetImp());
    EXPECT_EQ(NameOf(f.font.Get("Encoding")), "Identity-H");
    EXPECT_FALSE(f.descendant.HasKey("CIDToGIDMap"));
}

// Noto Sans CJK has vertical metrics; its glyph 0 has fontTools' vertical origin and advance.
TEST_F(GOType0FontEmbeddingTest, GoingVerticalWritesW2) {
    // The .notdef glyph's vertical origin and advance are the numbers that decide further down
    // whether DW2 is needed.
    const std::vector<long> notdef = FontToolsNumbers(
        std::string("f = TTCollection('") + kNoto +
        "').fonts[0]\nprint(f['VORG'].defaultVertOriginY)\nprint(f['vmtx']['.notdef'][0])");
    ASSERT_EQ(notdef.size(), 2u);
    Type0Font f(mDoc, "NotoSansCJKjp-Regular", "CIDFontType0");
    SetCollection(mDoc, f.descendant, "Adobe", "Identity", 0);
    GOType0FontResource& font = Resource(f.font);
    GFFont program;
    ASSERT_TRUE(font.GetFontProgram(program));
    GSharedObject<GFEncodingComposite> next(new GFEncodingComposite(font.GetCompositeEncoding()));
    GFCMapCID vertical;
    ASSERT_TRUE(GOObjectFactory::Instance()->LoadPredefinedCMap(GString("Identity-V"), vertical));
    // Only the CMap changes and the collection stays Adobe-Identity, so the vertical metrics
    // written below are due to the new writing direction alone.
    next->SetCMap(vertical);
    font.ApplyEncoding(next.Get(), false);
    EXPECT_EQ(NameOf(f.font.Get("Encoding")), "Identity-V");
    const GAObject w2 = f.descendant.Get("W2");
    ASSERT_EQ(w2.GetType(), GAObjectImp::kArray);
    EXPECT_GT(GAArray(w2).GetCount(), 0);
    // A PDF reader assumes DW2 [880 -1000] when the key is absent, so it is left out exactly when
    // the font's origin is 880 and its advance 1000.
    EXPECT_EQ(f.descendant.HasKey("DW2"), !(notdef[0] == 880 && notdef[1] == 1000));
    EXPECT_TRUE(font.IsVertical());
}

// A new collection takes its widths from the program (fontTools' advance of "A", in 1000 units
// per em), and the widths read before describe the old CIDs no more.
TEST_F(GOType0FontEmbeddingTest, NewCollectionWritesTheProgramsWidths) {
    const std::vector<long> facts =
        FontToolsNumbers(std::string("f = TTFont('") + kDejaVu +
                         "')\nn = f.getBestCmap()[65]\nprint(f.getGlyphID(n))\n"
                         "print(round(f['hmtx'][n][0] * 1000 / f['head'].unitsPerEm))");
    ASSERT_EQ(facts.size(), 2u);
    // Once the font is Adobe-Identity, the CID of "A" is its glyph index, so the width of this CID
    // can be compared with fontTools' advance.
    const int32_t cid = static_cast<int32_t>(facts[0]);
    const Type0Font f = DejaVuFont();
    SetCollection(mDoc, f.descendant, "Adobe", "Japan1", 6);
    const GAArray w = Numbers(mDoc, {static_cast<double>(cid)});
    w.Append(Numbers(mDoc, {1}));
    f.descendant.Put("W", w);
    const double at = cid;
    f.descendant.Put("W2", Numbers(mDoc, {at, at, -900, 342, 800}));
    GOType0FontResource& font = Resource(f.font);
    // The dictionary gives this CID the false width 1, and reading it here puts the old widths in
    // the cache. If ApplyEncoding left that cache alone, the later check would still see 1.
    ASSERT_DOUBLE_EQ(font.GetGlyphWidth(cid), 1);
    GSharedObject<GFEncodingComposite> next(new GFEncodingComposite(font.GetCompositeEncoding()));
    next->SetSystemInfo(GBuffer("Adobe"), GBuffer("Identity"), 0);
    font.ApplyEncoding(next.Get(), false);
    GString ordering;
    f.descendant.GetDict("CIDSystemInfo").GetString("Ordering").GetText(ordering);
    EXPECT_EQ(ordering, GString("Identity"));
    // The tolerance of one unit allows for rounding, since fontTools' value was rounded to a whole
    // number.
    EXPECT_NEAR(font.GetGlyphWidth(cid), static_cast<double>(facts[1]), 1.0);
    // Horizontal metrics of the new CIDs: the old W2 goes with the old collection.
    EXPECT_FALSE(f.descendant.HasKey("W2"));
    EXPECT_FALSE(f.descendant.HasKey("DW2"));
}

TEST_F(GOType0FontEmbeddingTest, NoWidthsNoChange) {
    // A collection change needs the program's widths; without a program nothing changes.
    Type0Font f(mDoc, "QzvNoSuchFont", "CIDFontType2");
    SetCollection(mDoc, f.descendant, "Adobe", "Japan1", 6);
    // Three items, meaning width 500 for CIDs 1 to 2. The count is checked again after the
    // refusal.
    f.descendant.Put("W", Numbers(mDoc, {1, 2, 500}));
    GOType0FontResource& font = Resource(f.font);
    GSharedObject<GFEncodingComposite> next(new GFEncodingComposite(font.GetCompositeEncoding()));
    next->SetSystemInfo(GBuffer("Adobe"), GBuffer("Identity"), 0);
    try {
        font.ApplyEncoding(next.Get(), false);
        ADD_FAILURE() << "no widths table was needed";
    } catch (const GOException& e) {
        EXPECT_EQ(e.GetErrorId(), 1114016);
    }
    EXPECT_EQ(GAArray(f.descendant.Get("W")).GetCount(), 3);
    GString ordering;
    f.descendant.GetDict("CIDSystemInfo").GetString("Ordering").GetText(ordering);
    EXPECT_EQ(ordering, GString("Japan1"));
    // A failed switch must leave the old encoding in use as well as the dictionaries, or codes
    // would be read by a collection the file does not name.
    EXPECT_NE(&font.GetCompositeEncoding(), next.Get());
}

// Every operation that rewrites the font's dictionaries needs the change permission and refuses
// before touching anything.
TEST_F(GOType0FontEmbeddingTest, ChangesNeedThePermission) {
    const Type0Font f = DejaVuFont();
    f.descendant.Put("CIDToGIDMap", Name(mDoc, "Identity"));
    f.descriptor.Put("CIDSet", Stream(mDoc, GBuffer("\x80")));
    f.font.Put("Encoding", Name(mDoc, "UniJIS-UCS2-H"));
    GOType0FontResource& font = Resource(f.font);
    // The new encoding and the program are prepared while changes are still allowed, so each
    // refusal below comes from the operation itself and not from its setup.
    GSharedObject<GFEncodingComposite> next(new GFEncodingComposite(font.GetCompositeEncoding()));
    next->SetSystemInfo(GBuffer("Adobe"), GBuffer("Identity"), 0);
    const GFFont program = DejaVuProgram();
    // Leaves printing as the only permission. It comes after the dictionaries are filled.
    mDoc.GetDocImp()->SetPermissions(GADocImp::kPermPrint);
    const struct {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"EmbedFontProgram", [&] { font.EmbedFontProgram(program); }},
        {"EmbedInstalledFont", [&] { font.EmbedInstalledFont(); }},
        {"EmbedInstalledFontKeepOpenType", [&] { font.EmbedInstalledFontKeepOpenType(); }},
        {"EmbedFontFile", [&] { font.EmbedFontFile(Stream(mDoc, GBuffer("x"))); }},
        {"RemoveEmbeddedFont", [&] { font.RemoveEmbeddedFont(); }},
        {"SetEncoding", [&] { font.SetEncoding(*next); }},
        {"ApplyEncoding", [&] { font.ApplyEncoding(next.Get(), true); }},
        {"RemoveCIDSet", [&] { font.RemoveCIDSet(); }},
        {"DropCIDToGIDMap", [&] { font.DropCIDToGIDMap(); }},
        {"WriteCIDToGIDMap", [&] { font.WriteCIDToGIDMap(true); }},
        {"EmbedCMap", [&] { font.EmbedCMap(); }},
        {"UnembedCMap", [&] { font.UnembedCMap(); }},
    };
    // The cases share one font, so the state checks after each call also prove that the refusals
    // before it left nothing behind. An operation added to the resource that writes to the
    // dictionaries belongs in this table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            ADD_FAILURE() << "changed without permission";
        } catch (const GOSimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), 1122100);
        }
        EXPECT_EQ(NameOf(f.descendant.Get("CIDToGIDMap")), "Identity");
        EXPECT_TRUE(f.descriptor.HasKey("CIDSet"));
        // FontFile2 is where a TrueType program would be stored, so its absence shows that no
        // embedding got as far as the descriptor.
        EXPECT_FALSE(f.descriptor.HasKey("FontFile2"));
        EXPECT_EQ(NameOf(f.font.Get("Encoding")), "UniJIS-UCS2-H");
    }
    GFSubsetJob job(program, GBuffer("DejaVuSans"), false, nullptr);
    // EmbedSubset reports the refusal by returning false where the calls above throw, so it is
    // checked outside the table.
    EXPECT_FALSE(font.EmbedSubset(job));
    EXPECT_FALSE(f.descriptor.HasKey("FontFile2"));
}

} // namespace gotype0fontembeddingtest
