/*
 * Drives the loader with a path, a stream and a list of paths, then opens the faces of collections
 * through the public handles. The parsing calls answer a failure with a null handle, while opening
 * a single face throws, and the same bitmap font is used to show both. The kind name of the result
 * tells which implementation was chosen. Each test that needs the bitmap font writes it to the
 * scratch folder itself, so the tests can run in any order. Collection facts are checked against
 * fc-query.
 */
#include "fonts/formats/GFFontLoader.h"

#include "core/files/GPathName.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GString.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFFontCollection.h"
#include "fonts/management/GFFontCollectionImp.h"
#include "fonts/management/GFParsedStreamImp.h"
#include "tests/fonts/FontTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A tiny BDF bitmap font: FreeType opens it, but it has no outlines.
const char kBitmapFont[] = "STARTFONT 2.1\nFONT -fixture-bitmap-medium-r-normal--8-80-75-75-c-80-"
                           "iso10646-1\nSIZE 8 75 75\nFONTBOUNDINGBOX 8 8 0 0\nCHARS 1\n"
                           "STARTCHAR A\nENCODING 65\nSWIDTH 500 0\nDWIDTH 8 0\nBBX 8 8 0 0\n"
                           "BITMAP\nFF\n81\n81\n81\n81\n81\n81\nFF\nENDCHAR\nENDFONT\n";

// A null handle becomes the word "null", so refusals and kinds fit in one expected column of the
// tables.
std::string KindOf(const GSharedObject<GFParsedStreamImp>& imp) {
    return imp.IsNull() ? "null" : GBuffer::ToStdString(imp->GetKind().Text());
}

GMemoryInStream* StreamOf(const std::string& path) {
    const std::string bytes = fonttest::ReadWholeFile(path);
    // The caller owns the stream. The size is passed along because font data contains zero bytes
    // that would end a C string.
    return new GMemoryInStream(new GBuffer(bytes.data(), int32_t(bytes.size())));
}

TEST(GFFontLoaderTest, DriverDecidesTheImplementation) {
    fonttest::WriteWholeFile(fonttest::ScratchPath("bitmap.bdf"), kBitmapFont);
    // The same CFF data is FontOTFCFF inside an OpenType wrapper and FontCFF when bare, so the
    // container counts as well as the outlines. Type 1 gives one kind in both of its file forms,
    // and collections give FontCollection whichever outlines their faces use.
    const struct {
        const char* name;
        std::string path;
        const char* kind;
    } cases[] = {
        {"TrueType", fonttest::kDejaVuSans, "FontTrueType"},
        {"OpenType-CFF", fonttest::Fixture("cff1000.otf"), "FontOTFCFF"},
        {"the same CFF data bare", fonttest::Fixture("cff1000.cff"), "FontCFF"},
        {"collection", fonttest::Fixture("three.ttc"), "FontCollection"},
        {"OpenType-CFF collection", fonttest::kNotoCJK, "FontCollection"},
        {"bitmap-only face", fonttest::ScratchPath("bitmap.bdf"), "null"},
        {"Type 1", fonttest::kNimbusSansType1, "FontType1"},
        {"the same Type 1 as PFB", fonttest::kNimbusSansPFB, "FontType1"},
        {"not a font", QZV_SOURCE_DIR "/tests/fonts/make_fixtures.py", "null"},
        {"missing file", fonttest::ScratchPath("missing.ttf"), "null"},
    };
    GFFontLoader& loader = GFGetFontLoader();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KindOf(loader.ParseFile(GPathName(c.path.c_str()))), c.kind);
        // A missing file has no bytes to make a stream from, so that row is tried by path alone.
        // The row is recognised by "missing" in its path.
        if (c.path.find("missing") == std::string::npos) {
            std::unique_ptr<GMemoryInStream> stream(StreamOf(c.path));
            EXPECT_EQ(KindOf(loader.ParseStream(*stream)), c.kind);
        }
    }
}

TEST(GFFontLoaderTest, OpeningOneFaceRaisesWhatParsingSwallows) {
    fonttest::WriteWholeFile(fonttest::ScratchPath("bitmap.bdf"), kBitmapFont);
    GFFontLoader& loader = GFGetFontLoader();
    try {
        // ParseFile gives null for this same file; here the failure has to arrive as an exception,
        // and reaching the next line is the error.
        loader.OpenFontFromFile(GPathName(fonttest::ScratchPath("bitmap.bdf").c_str()), 0);
        ADD_FAILURE() << "a bitmap-only face opened";
    } catch (const GFException& e) {
        EXPECT_EQ(e.GetCode(), 700022);
    }
    try {
        // The faces are numbered 0 to 2, so 7 lies past the end. This failure comes as the
        // exception type that carries FreeType's own error number.
        loader.OpenFontFromFile(GPathName(fonttest::Fixture("three.ttc").c_str()), 7);
        ADD_FAILURE() << "face 7 of three opened";
    } catch (const GFFreeTypeException& e) {
        // FreeType: invalid argument for a face index beyond the collection.
        EXPECT_NE(e.GetFreeTypeError(), 0);
    }
    const GSharedObject<GFFontImp> face =
        loader.OpenFontFromFile(GPathName(fonttest::Fixture("three.ttc").c_str()), 2);
    // A face from a collection reports the path of the whole file, without its index.
    EXPECT_EQ(fonttest::Utf8(face->GetPathName().GetPathString()), fonttest::Fixture("three.ttc"));
}

TEST(GFFontLoaderTest, AFileListFailsWhenAnyFileCannotBeAttached) {
    GTable<GPathName> paths;
    paths.Append(GPathName(fonttest::kDejaVuSans));
    EXPECT_EQ(KindOf(GFGetFontLoader().ParseFiles(paths)), "FontTrueType");
    // One list grows through the test: the font alone parses, and the same font followed by a file
    // that cannot be attached gives null for the whole list. An empty list gives null too.
    paths.Append(GPathName(fonttest::ScratchPath("missing.afm").c_str()));
    EXPECT_EQ(KindOf(GFGetFontLoader().ParseFiles(paths)), "null");
    EXPECT_EQ(KindOf(GFGetFontLoader().ParseFiles(GTable<GPathName>())), "null");
    GTable<GPathName> type1;
    type1.Append(GPathName(fonttest::kNimbusSansType1));
    type1.Append(GPathName(fonttest::kNimbusSansMetrics));
    EXPECT_EQ(KindOf(GFGetFontLoader().ParseFiles(type1)), "FontType1");
    // The valid metrics file before it does not save the list.
    type1.Append(GPathName(fonttest::ScratchPath("missing.afm").c_str()));
    EXPECT_EQ(KindOf(GFGetFontLoader().ParseFiles(type1)), "null");
}

TEST(GFFontLoaderTest, CollectionsOpenLaterFacesOnFirstRequest) {
    // fc-query names the faces of the collection with their indices.
    const std::string families = fonttest::Shell("fc-query -f '%{index}:%{family}\\n' '" +
                                                 fonttest::Fixture("three.ttc") + "'");
    // Pins the fixture's own contents first, so a later mismatch in names points at the collection
    // code.
    ASSERT_EQ(families, "0:First\n1:Second\n2:Third\n");

    std::unique_ptr<GMemoryInStream> stream(StreamOf(fonttest::Fixture("three.ttc")));
    const GFFontCollection collection{GFParsedStream(*stream)};
    // The caller's stream is destroyed before any face is requested, so opening the later faces
    // must not depend on it.
    stream.reset();
    ASSERT_EQ(collection.GetFontCount(), 3);
    const char* names[] = {"First", "Second", "Third"};
    for (int32_t i = 0; i < 3; ++i) {
        GFFont face;
        collection.GetFont(face, i);
        GBuffer family;
        ASSERT_TRUE(face.GetFamilyName(family));
        EXPECT_EQ(GBuffer::ToStdString(family), names[i]);
        GFFont again;
        collection.GetFont(again, i);
        // A second request for the same index must give a handle equal to the first.
        EXPECT_TRUE(face == again) << i;
    }
    // The two nearest indices outside the range 0 to 2.
    for (int32_t outside : {-1, 3}) {
        GFFont face;
        try {
            collection.GetFont(face, outside);
            ADD_FAILURE() << outside;
        } catch (const GFException& e) {
            EXPECT_EQ(e.GetCode(), 700021);
        }
    }
    GFFont font;
    try {
        // The assignment compiles, so the kind is checked at run time and a collection is refused
        // by an exception.
        font = collection;
        ADD_FAILURE() << "a collection became a font";
    } catch (const GFException& e) {
        EXPECT_EQ(e.GetCode(), 700022);
    }

    const std::string count = fonttest::Shell(std::string("fc-query -f '%{index}\\n' ") +
                                              fonttest::kNotoCJK + " | wc -l");
    const GFFontCollection noto{GPathName(fonttest::kNotoCJK)};
    // wc -l ends its number with a line feed, hence the one added here.
    EXPECT_EQ(std::to_string(noto.GetFontCount()) + "\n", count);
    GFFont last;
    noto.GetFont(last, noto.GetFontCount() - 1);
    EXPECT_TRUE(last.IsOpenTypeCFF());
    EXPECT_EQ(fonttest::Utf8(last.GetPathName().GetPathString()), fonttest::kNotoCJK);
}

} // namespace
