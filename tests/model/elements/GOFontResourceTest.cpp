// Names, subset tags, flags, embedding kinds, boxes and statuses of font resources.
#include "model/elements/GOFontResource.h"

#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fonts/management/GFFont.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "tests/model/FontResourceTestObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gofontresourcetest {

using fontresourcetest::Name;
using fontresourcetest::Number;
using fontresourcetest::Numbers;
using fontresourcetest::Stream;

// The base class over a simple font dictionary: its font file is the descriptor's FontFile2,
// as a simple font's would be.
class SimpleStandIn : public GOFontResource {
public:
    explicit SimpleStandIn(const GADict& dict) : GOFontResource(dict) {}
    GOResource* CloneResource(GOCloneStrategy&) const override { return nullptr; }
    int32_t GetFontType() const override { return 5; }
    GFEncoding* GetEncoding() override { return nullptr; }
    bool IsComplete() override { return false; }
    int32_t GetCodeStatus(const GShortString&) override { return 1; }
    bool HasMissingGlyphs(const GBuffer&) override { return true; }
    void GetCodeMetrics(const GShortString&, double& a, double& b) override { a = b = 0; }
    // Fills out and returns true just when the descriptor holds a FontFile2 stream; otherwise out
    // stays as the caller passed it. FontFile and FontFile3 are not looked at, so a descriptor
    // with FontFile3 alone gives false here.
    bool GetFontFile(GAStream& out) override {
        const GAObject descriptor = GetFontDescriptor();
        // The type is checked before the conversion to GADict because a font may have no
        // descriptor at all, as Font(name, false, ...) makes it.
        if (descriptor.GetType() != GAObjectImp::kDict)
            return false;
        const GAObject file = GADict(descriptor).Get("FontFile2");
        if (file.GetType() != GAObjectImp::kStream)
            return false;
        out = GAStream(file);
        return true;
    }
    using GOFontResource::HasCachedFacts;
};

// Gives each test a running library, a fresh document and a builder for small font dictionaries.
// The tests keep the dictionary handle beside the resource made from it, so they can edit the
// entries behind its back and check what it writes.
class GOFontResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here skips the test body but TearDown still runs, which then meets an
        // empty mDocument and an unset mDoc.
        ASSERT_TRUE(GOLibraryStartup());
        mDocument = std::make_unique<GODocument>(true);
        mDoc = mDocument->GetPDFDoc();
    }
    void TearDown() override {
        // Teardown reverses SetUp: the handle goes first, then the document it came from, and the
        // library last, so no PDF object outlives what it belongs to.
        mDoc = GADoc();
        mDocument.reset();
        GOLibraryShutdown();
    }

    // << /Type /Font /Subtype /TrueType /BaseFont name [/FontDescriptor << ... >>] >>
    GADict Font(const char* name, bool descriptor, bool embedded) const {
        const GADict font(mDoc, GAObjectImp::kCreateIndirect);
        font.Put("Type", Name(mDoc, "Font"));
        font.Put("Subtype", Name(mDoc, "TrueType"));
        font.Put("BaseFont", Name(mDoc, name));
        // The embedded argument counts only together with descriptor, since the file stream hangs
        // on the descriptor: Font("Arial", false, true) would hold no font file.
        if (descriptor) {
            const GADict d(mDoc, GAObjectImp::kCreateIndirect);
            // The descriptor repeats the BaseFont name, tag included, so that a test can tell
            // whether a rename reaches both places.
            d.Put("FontName", Name(mDoc, name));
            if (embedded)
                d.Put("FontFile2", Stream(mDoc, GBuffer("data")));
            font.Put("FontDescriptor", d);
        }
        return font;
    }

    std::unique_ptr<GODocument> mDocument;
    GADoc mDoc;
};

TEST_F(GOFontResourceTest, ANewResourceStartsUncomputed) {
    const GSharedObject<SimpleStandIn> font(new SimpleStandIn(Font("Arial", true, false)));
    EXPECT_FALSE(font->IsMarkedForEmbedding());
    EXPECT_FALSE(font->HasCachedFacts());
    double m[6];
    // The default matrix scales a glyph space of 1000 units to one unit of text space: a width of
    // 500 becomes 500 * 0.001 = 0.5. The skew and offset entries add nothing.
    font->GetFontMatrix(m);
    EXPECT_DOUBLE_EQ(m[0], 0.001);
    EXPECT_DOUBLE_EQ(m[3], 0.001);
    EXPECT_DOUBLE_EQ(m[1] + m[2] + m[4] + m[5], 0);
}

// The result of a stripping call does not say whether the bytes changed. "abcdef+Gothic" gives
// true with its name whole, because lower case letters are not cut off, while "ABCDEF+" gives
// false because nothing would be left after the tag. HasSubsetTag is looser and accepts both.
// Repeated tags all go: "ABCDEF+GHIJKL+Gothic" becomes "Gothic".
TEST_F(GOFontResourceTest, NameBytesAndSubsetTags) {
    const struct {
        const char* baseFont;
        bool stripResult;
        const char* stripped;
        bool hasTag;
        bool subset; // when embedded
    } cases[] = {
        {"ABCDEF+Gothic", true, "Gothic", true, true},
        {"ABCDEF+GHIJKL+Gothic", true, "Gothic", true, true},
        {"abcdef+Gothic", true, "abcdef+Gothic", true, true},
        {"ABCDEF+", false, "ABCDEF+", true, true},
        {"ABCDE+Foo", false, "ABCDE+Foo", false, false},
        {"Helvetica", false, "Helvetica", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.baseFont);
        const GADict dict = Font(c.baseFont, true, true);
        const GSharedObject<SimpleStandIn> font(new SimpleStandIn(dict));
        GBuffer bytes;
        EXPECT_EQ(font->GetFontNameBytes(bytes, true), c.stripResult);
        EXPECT_EQ(GBuffer::ToStdString(bytes), c.stripped);
        // Without stripping the result is false even for a tagged name. The buffer still holds the
        // stripped name from the call before, so this also shows that its content is replaced, not
        // appended to.
        EXPECT_FALSE(font->GetFontNameBytes(bytes, false));
        EXPECT_EQ(GBuffer::ToStdString(bytes), c.baseFont);
        EXPECT_EQ(GOFontResource::HasSubsetTag(dict.Get("BaseFont")), c.hasTag);
        EXPECT_EQ(font->IsSubset(), c.subset);
        const GSharedObject<SimpleStandIn> unembedded(
            new SimpleStandIn(Font(c.baseFont, true, false)));
        // A tag alone does not make a subset: the same names without a font file must all answer
        // false.
        EXPECT_FALSE(unembedded->IsSubset());
    }
    // The argument may be any PDF object; one that is not a name has no tag and must not raise an
    // error.
    EXPECT_FALSE(GOFontResource::HasSubsetTag(Number(mDoc, 1)));
}

TEST_F(GOFontResourceTest, FontsWithoutANameFailWithTheirOwnId) {
    const GADict dict = Font("X", true, true);
    dict.Remove("BaseFont");
    const GSharedObject<SimpleStandIn> font(new SimpleStandIn(dict));
    GBuffer bytes;
    try {
        font->GetFontNameBytes(bytes, true);
        // Reached only if the call returns normally. An exception of another type passes the catch
        // below and fails the test too.
        ADD_FAILURE() << "no failure";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 1114000);
    }
}

// Of the Symbolic bit (4) and the Nonsymbolic bit (32) exactly one is set in the answer. If the
// entry has just one of them, it stands: 33 stays 33. If it has neither or both, embedding
// decides: 1 becomes 1 + 4 = 5 when embedded and 1 + 32 = 33 when not, and 36 becomes 4 or 32.
// Without a descriptor the name decides, and "Symbol" also counts inside a longer name such as
// "ABCDEF+MySymbolFont".
TEST_F(GOFontResourceTest, FlagsFollowTheEmbedding) {
    const struct {
        const char* name;
        int flags; // -1: no Flags entry, -2: no descriptor
        bool embedded;
        int32_t expected;
    } cases[] = {
        {"Arial", 0, true, 4},          {"Arial", 0, false, 32},
        {"Arial", 36, true, 4},         {"Arial", 36, false, 32},
        {"Arial", 33, true, 33},        {"Arial", 33, false, 33},
        {"Arial", 1, true, 5},          {"Arial", 1, false, 33},
        {"Arial", -1, false, 32},       {"Symbol", -2, false, 4},
        {"ZapfDingbats", -2, false, 4}, {"ABCDEF+MySymbolFont", -2, false, 4},
        {"Arial", -2, false, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.flags) + " " +
                     (c.embedded ? "embedded" : "not embedded"));
        const GADict dict = Font(c.name, c.flags != -2, c.embedded);
        // Negative values are markers of the table and must not reach the dictionary: -1 keeps the
        // descriptor without Flags, -2 has already left out the descriptor, so GetDict would find
        // none to write to.
        if (c.flags >= 0)
            dict.GetDict("FontDescriptor").Put("Flags", Number(mDoc, c.flags));
        const GSharedObject<SimpleStandIn> font(new SimpleStandIn(dict));
        EXPECT_EQ(font->GetFlags(), c.expected);
        EXPECT_EQ(font->HasFlags(c.expected), true);
    }
}

// Flags go into the descriptor; without one there is nowhere to write them.
TEST_F(GOFontResourceTest, SetFlagsWritesTheDescriptor) {
    const GADict dict = Font("Arial", true, false);
    const GSharedObject<SimpleStandIn> font(new SimpleStandIn(dict));
    font->SetFlags(33);
    // Read through the test's own handle, which shows that SetFlags changed the shared dictionary
    // and not just a value held by the resource.
    EXPECT_EQ(dict.GetDict("FontDescriptor").GetNumber("Flags").GetInt(), 33);
    const GSharedObject<SimpleStandIn> bare(new SimpleStandIn(Font("Arial", false, false)));
    EXPECT_ANY_THROW(bare->SetFlags(4));
}

// The kinds are 0 for no font file, 1 for a file under an untagged name, 2 for a file under a
// tagged name and 3 for an OpenType file.
TEST_F(GOFontResourceTest, EmbeddingKinds) {
    const struct {
        const char* name;
        const char* fileKey; // nullptr: none
        const char* fileSubtype;
        int32_t kind;
    } cases[] = {
        {"Arial", nullptr, nullptr, 0},
        {"Arial", "FontFile2", nullptr, 1},
        {"ABCDEF+Arial", "FontFile2", nullptr, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GSharedObject<SimpleStandIn> font(
            new SimpleStandIn(Font(c.name, true, c.fileKey != nullptr)));
        EXPECT_EQ(font->GetEmbeddingKind(), c.kind);
        EXPECT_FALSE(font->IsOpenType());
    }
    // OpenType in FontFile3 is reported whatever the stand-in's own file key is.
    const GADict dict = Font("Arial", true, true);
    const GAStream otf = Stream(mDoc, GBuffer("otf"));
    otf.GetDict().Put("Subtype", Name(mDoc, "OpenType"));
    dict.GetDict("FontDescriptor").Put("FontFile3", otf);
    const GSharedObject<SimpleStandIn> font(new SimpleStandIn(dict));
    EXPECT_TRUE(font->IsOpenType());
    // The descriptor still has its FontFile2, which alone would give 1 for this untagged name, so
    // the OpenType check has to take precedence.
    EXPECT_EQ(font->GetEmbeddingKind(), 3);
}

TEST_F(GOFontResourceTest, FontBBoxOfExactlyFourNumbers) {
    const struct {
        const char* name;
        std::initializer_list<double> box;
        GRectBase<double> expected;
    } cases[] = {
        {"four", {-10, -200, 1000, 900}, GRectBase<double>(-10, -200, 1000, 900)},
        {"three", {1, 2, 3}, GRectBase<double>(7, 7, 7, 7)},
        {"five", {1, 2, 3, 4, 5}, GRectBase<double>(7, 7, 7, 7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GADict dict = Font("Arial", true, false);
        dict.GetDict("FontDescriptor").Put("FontBBox", Numbers(mDoc, c.box));
        const GSharedObject<SimpleStandIn> font(new SimpleStandIn(dict));
        // The 7s mark a rectangle nobody wrote to. An array of the wrong length must leave all
        // four values alone, not fill in the numbers it has: three numbers 1, 2, 3 still give 7,
        // 7, 7, 7.
        GRectBase<double> box(7, 7, 7, 7);
        font->GetFontBBox(box);
        EXPECT_DOUBLE_EQ(box.mX0, c.expected.mX0);
        EXPECT_DOUBLE_EQ(box.mY0, c.expected.mY0);
        EXPECT_DOUBLE_EQ(box.mX1, c.expected.mX1);
        EXPECT_DOUBLE_EQ(box.mY1, c.expected.mY1);
    }
    // A font without a descriptor behaves like one with a malformed box: no error, and the
    // caller's rectangle is kept.
    const GSharedObject<SimpleStandIn> bare(new SimpleStandIn(Font("Arial", false, false)));
    GRectBase<double> box(7, 7, 7, 7);
    bare->GetFontBBox(box);
    EXPECT_DOUBLE_EQ(box.mX1, 7);
}

// Without metrics the cap height is the top of the font box, not its right edge; without a
// box 0, cached until the caches go.
TEST_F(GOFontResourceTest, CapHeightFromTheTopOfTheBox) {
    const GADict dict = Font("Arial", true, false);
    dict.GetDict("FontDescriptor").Put("FontBBox", Numbers(mDoc, {-100, -210, 1100, 720}));
    const GSharedObject<SimpleStandIn> font(new SimpleStandIn(dict));
    EXPECT_DOUBLE_EQ(font->GetCapHeight(), 720);
    const GSharedObject<SimpleStandIn> bare(new SimpleStandIn(Font("Arial", false, false)));
    EXPECT_DOUBLE_EQ(bare->GetCapHeight(), 0);
    dict.GetDict("FontDescriptor").Put("FontBBox", Numbers(mDoc, {0, 0, 10, 500}));
    EXPECT_DOUBLE_EQ(font->GetCapHeight(), 720);
    // Edits to the dictionary are not noticed by themselves. Code that changes the descriptor of a
    // live resource has to release the caches, after which the new top, 500, replaces 720.
    font->ReleaseCaches();
    EXPECT_DOUBLE_EQ(font->GetCapHeight(), 500);
}

TEST_F(GOFontResourceTest, StatusIsCachedAndNamesOnlyTheComputingCall) {
    const struct {
        const char* name;
        bool embedded;
        int32_t status;
        const char* reported;
    } cases[] = {
        {"ABCDEF+Arial", true, 2, "ABCDEF+Arial"},
        {"Arial", true, 1, "Arial"},
        {"Arial", false, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GADict dict = Font(c.name, true, c.embedded);
        const GSharedObject<SimpleStandIn> font(new SimpleStandIn(dict));
        // The preset text shows that the computing call writes the string in every case: a font
        // that is not embedded clears it to empty, the others put their full name there, tag
        // included.
        GString name("previous");
        EXPECT_EQ(font->GetFontStatus(name), c.status);
        EXPECT_TRUE(name == GString(c.reported));
        // The second call answers the cache and leaves its string alone, even after a change.
        dict.GetDict("FontDescriptor").Remove("FontFile2");
        GString untouched("untouched");
        EXPECT_EQ(font->GetFontStatus(untouched), c.status);
        EXPECT_TRUE(untouched == GString("untouched"));
        font->ReleaseCaches();
        // With FontFile2 gone, recomputing gives 0 for each row, also for "ABCDEF+Arial", whose
        // tag is still in place.
        EXPECT_EQ(font->GetFontStatus(), 0);
    }
}

TEST_F(GOFontResourceTest, SetBaseFontAndItsConditions) {
    const GADict dict = Font("Old", true, false);
    const GSharedObject<SimpleStandIn> font(new SimpleStandIn(dict));
    font->SetBaseFont(GString("Neu"));
    EXPECT_TRUE(dict.GetName("BaseFont").EqualsChars("Neu"));
    // SetBaseFont replaces an existing name. With a number under BaseFont it has to throw, not
    // overwrite it.
    dict.Put("BaseFont", Number(mDoc, 3));
    EXPECT_ANY_THROW(font->SetBaseFont(GString("Other")));
}

TEST_F(GOFontResourceTest, EncodingsAndEmbeddingOfTheBase) {
    const GSharedObject<SimpleStandIn> font(new SimpleStandIn(Font("Arial", true, false)));
    int32_t reason = 0;
    EXPECT_FALSE(font->CanEmbed(reason));
    EXPECT_EQ(reason, 1);
    GFFont program;
    EXPECT_FALSE(font->FindInstalledFontProgram(program));
    EXPECT_TRUE(program.IsEmpty());
}

// Besides the ends of each valid range, the table tries its neighbours: '/' and ':' stand directly
// before '0' and after '9' in ASCII, and 'g' and 'G' directly after the last hex letters. Both
// letter cases give the same value.
TEST_F(GOFontResourceTest, HexDigits) {
    const struct {
        char c;
        int32_t value;
    } cases[] = {{'0', 0},  {'9', 9},  {'a', 10}, {'f', 15}, {'A', 10}, {'F', 15},
                 {'g', -1}, {'G', -1}, {' ', -1}, {'/', -1}, {':', -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.c));
        EXPECT_EQ(GOFontResource::HexDigitValue(c.c), c.value);
    }
}

// A successful removal drops the font files and takes the tag off both names, since a tag marks an
// embedded subset. When nothing is removed, because there is no file or the font is a Type3 font,
// the result is false and both names keep their tags.
TEST_F(GOFontResourceTest, RemoveEmbeddedFontStripsTheName) {
    const struct {
        const char* name;
        const char* subtype;
        bool embedded;
        bool removed;
        const char* after;
    } cases[] = {
        {"ABCDEF+Arial", "TrueType", true, true, "Arial"},
        {"Arial", "TrueType", true, true, "Arial"},
        {"ABCDEF+Arial", "TrueType", false, false, "ABCDEF+Arial"},
        {"ABCDEF+T3", "Type3", true, false, "ABCDEF+T3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.subtype);
        const GADict dict = Font(c.name, true, c.embedded);
        dict.Put("Subtype", Name(mDoc, c.subtype));
        const GADict descriptor = dict.GetDict("FontDescriptor");
        // Embedded rows carry two font files at once, FontFile2 from Font and this one, so a
        // removal that stops at the first key it finds would be caught.
        descriptor.Put("FontFile3", Stream(mDoc, GBuffer("cff")));
        if (!c.embedded)
            descriptor.Remove("FontFile3");
        const GSharedObject<SimpleStandIn> font(new SimpleStandIn(dict));
        EXPECT_EQ(font->RemoveEmbeddedFont(), c.removed);
        // A file may remain only where one existed and removal was refused, which is the Type3
        // row; in the unembedded row there was none to begin with.
        EXPECT_EQ(descriptor.HasKey("FontFile2") || descriptor.HasKey("FontFile3"),
                  c.embedded && !c.removed);
        EXPECT_TRUE(dict.GetName("BaseFont").EqualsChars(c.after));
        EXPECT_TRUE(descriptor.GetName("FontName").EqualsChars(c.after));
    }
}

// The entries of the stream's own dictionary choose the descriptor key. Subtype leads to
// FontFile3, Length1 with Length2 to FontFile, and Length1 alone to FontFile2. Length2 therefore
// has to be considered before settling on FontFile2, as both of the last two have Length1.
TEST_F(GOFontResourceTest, EmbedFontFileUnderTheKeyOfItsDictionary) {
    const struct {
        const char* name;
        std::function<void(const GADict&)> keys;
        const char* key; // nullptr: none
    } cases[] = {
        {"Subtype", [&](const GADict& d) { d.Put("Subtype", Name(mDoc, "Type1C")); }, "FontFile3"},
        {"Length1 and Length2",
         [&](const GADict& d) {
             d.Put("Length1", Number(mDoc, 1));
             d.Put("Length2", Number(mDoc, 1));
         },
         "FontFile"},
        {"Length1", [&](const GADict& d) { d.Put("Length1", Number(mDoc, 1)); }, "FontFile2"},
        {"nothing", [](const GADict&) {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The font starts with a FontFile2, so each row also checks that the old file goes. In the
        // row without any entries the old one is removed and no new one takes its place.
        const GADict dict = Font("Arial", true, true);
        const GADict descriptor = dict.GetDict("FontDescriptor");
        const GAStream file = Stream(mDoc, GBuffer("program"));
        // The entries must be in the stream before EmbedFontFile runs, as the key is chosen during
        // that call.
        c.keys(file.GetDict());
        const GSharedObject<SimpleStandIn> font(new SimpleStandIn(dict));
        font->EmbedFontFile(file);
        // All three keys are tested, not just the expected one, so a leftover or second font file
        // fails the row.
        for (const char* key : {"FontFile", "FontFile2", "FontFile3"})
            EXPECT_EQ(descriptor.HasKey(key), c.key && std::string(c.key) == key) << key;
    }
}

} // namespace gofontresourcetest
