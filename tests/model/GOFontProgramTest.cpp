// Installed fonts found by the object factory, the programs font resources load from them, and
// the font resources made for programs and names. The installed fonts are copies of DejaVu Sans,
// Nimbus Roman and a DejaVu Sans renamed QzvRestricted whose licence forbids embedding; names,
// licence bits and outline formats are those fontTools reads (make_installed_font_folder.py).
#include "core/files/GPathName.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GRectBase.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFGlyph.h"
#include "fonts/management/GFKinds.h"
#include "fonts/management/GFParsedStreamManagerFiles.h"
#include "fonts/management/GFSubsetJob.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/elements/GOType0FontResource.h"
#include "model/native/GOFontProgramStore.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAName.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/fonts/management/CMapServicesSupport.h"
#include "tests/model/FontResourceTestObjects.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gofontprogramtest {

using fontresourcetest::Name;
using fontresourcetest::Stream;
using fontresourcetest::Type0Font;

// What the folder script reported about one font file. The tests take their expected names and
// licence bits from here, so they follow the fonts that are really in the folder.
struct ProgramFacts {
    std::string postScriptName;
    int fsType = -1;
    bool cff = false;
};

// Installed fonts from a folder, predefined CMaps from the published CMap files.
class FolderAndCMapsManager : public GFParsedStreamManagerFiles {
public:
    // The file manager moves into the base class, which owns it from here on; the caller's pointer
    // is empty afterwards.
    explicit FolderAndCMapsManager(std::unique_ptr<GFFileManager> files)
        : GFParsedStreamManagerFiles(std::move(files)) {}
    // Splits lookups by type: the three CMap types go to mCMaps, and everything else, font
    // programs included, goes to the base class and its folder. Without the split a predefined
    // CMap such as Identity-H would be looked for among the installed fonts.
    bool Find(const GBuffer& name, const GName& type, GFParsedStream& out,
              int32_t cidAllowed) override {
        if (type == GFKinds::CMap() || type == GFKinds::CMapCID() || type == GFKinds::CMapUnicode())
            return mCMaps.Find(name, type, out, cidAllowed);
        return GFParsedStreamManagerFiles::Find(name, type, out, cidAllowed);
    }

private:
    cmaptest::RecordingManager mCMaps;
};

// Each test gets a started library, an in-memory document and a scratch folder of three fonts,
// with the factory's lookups pointed at that folder. SetUp builds these in order of dependence and
// TearDown undoes them in reverse.
class GOFontProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stands before the library starts: if SetUp ends here, mStarted is still false and
        // TearDown has nothing to undo.
        QZV_NEED_TOOLS("/usr/bin/python3");
        ASSERT_TRUE(GOLibraryStartup());
        // Set only once startup has succeeded, so TearDown never shuts down a library that did not
        // start. A later failure in SetUp still gets the full teardown.
        mStarted = true;
        mDocument = std::make_unique<GODocument>(true);
        mDoc = mDocument->GetPDFDoc();
        std::string output;
        // The script fills the folder and prints one line for each font. Its error stream is
        // joined to the output, so a failure shows the script's own message.
        ASSERT_EQ(shellcommand::RunCommand("/usr/bin/python3 " QZV_SOURCE_DIR
                                           "/tests/model/make_installed_font_folder.py '" +
                                               mFolder.Path() + "' 2>&1",
                                           &output),
                  0)
            << output;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            // Fields are parted by bars: a line "a.otf|SomeName|0|1000|1" becomes mFacts["a.otf"]
            // = {"SomeName", 0, true}. The units are read only to step over them. A line with no
            // number in its third field makes std::stoi throw, which fails the test.
            std::istringstream fields(line);
            std::string file, name, fsType, units, cff;
            std::getline(fields, file, '|');
            std::getline(fields, name, '|');
            std::getline(fields, fsType, '|');
            std::getline(fields, units, '|');
            std::getline(fields, cff);
            mFacts[file] = {name, std::stoi(fsType), cff == "1"};
        }
        ASSERT_EQ(mFacts.size(), 3u) << output;
        auto files = std::make_unique<GFFileManager>();
        files->AddFolder(GPathName(mFolder.Path().c_str()));
        mManager = std::make_unique<FolderAndCMapsManager>(std::move(files));
        // The factory gets a plain pointer while mManager keeps the ownership, so TearDown has to
        // take the pointer back before the manager is destroyed.
        Factory().SetParsedStreamManager(mManager.get());
    }
    void TearDown() override {
        if (!mStarted)
            return;
        // The order matters: the factory lets go of the manager while the library still runs, then
        // the document handle goes, then the document it refers to, and the library last, since
        // the others were made while it was up.
        Factory().SetParsedStreamManager(nullptr);
        mDoc = GADoc();
        mDocument.reset();
        GOLibraryShutdown();
    }

    GOObjectFactory& Factory() { return *GOObjectFactory::Instance(); }
    // The lookup uses at(), so a file name the script did not report throws instead of quietly
    // giving an empty font name.
    GString NameOf(const char* file) { return GString(mFacts.at(file).postScriptName.c_str()); }
    // Looks the font up with permission 0. The check is an EXPECT because gtest's ASSERT macros
    // cannot be used in a function that returns a value; after a failed search the caller gets
    // whatever program was left in, so the failure line names the file.
    GFFont Installed(const char* file, int32_t kind) {
        GFFont program;
        EXPECT_TRUE(Factory().FindInstalledFont(NameOf(file), kind, program, 0, nullptr, false))
            << file;
        return program;
    }
    // A Type 0 font of the name over an embedded CMap of one-byte codes 0-127 to CIDs 0-127.
    Type0Font CompositeFont(const std::string& name, const char* cidSubtype) {
        Type0Font font(mDoc, name.c_str(), cidSubtype);
        // The range maps each code to the CID of the same number, so code <01> gives CID 1 and
        // <7F> gives 127. Being embedded, the CMap needs none of the published CMap files, and
        // tests using this font run without them.
        const std::string program =
            cmaptest::CIDProgram("Test-H", "1 begincidrange\n<00> <7F> 0\nendcidrange\n");
        font.font.Put("Encoding",
                      Stream(mDoc, GBuffer(program.data(), static_cast<int32_t>(program.size()))));
        return font;
    }
    GOType0FontResource& Resource(const Type0Font& font) {
        // The factory chooses the resource class from the dictionary; the cast checks that it
        // chose the Type 0 one.
        auto* resource = dynamic_cast<GOType0FontResource*>(Factory().GetFontResource(font.font));
        EXPECT_NE(resource, nullptr);
        return *resource;
    }

    bool mStarted = false;
    // Declared before mManager, so it is destroyed after it: the font files stay in place for as
    // long as the manager that reads them.
    scratch::ScratchFolder mFolder;
    std::map<std::string, ProgramFacts> mFacts;
    std::unique_ptr<FolderAndCMapsManager> mManager;
    std::unique_ptr<GODocument> mDocument;
    GADoc mDoc;
};

TEST_F(GOFontProgramTest, InstalledFontsByKindAndLicence) {
    // The table below rests on these two facts. If the script made other fonts, the test stops
    // here instead of failing in rows that look unrelated.
    ASSERT_EQ(mFacts.at("restricted.ttf").fsType, 2);
    ASSERT_TRUE(mFacts.at("roman.otf").cff);
    // Rows for one file differ in kind or permission. The restricted font shows what permission
    // does: kind 4 is found with 0 and not with 1, while sans.ttf is found with 1 as well. The
    // outline format decides the rest: roman.otf answers to 3 and 5, sans.ttf to 4 and 6.
    const struct {
        const char* file; // empty for a name no font has
        int32_t kind;
        int32_t permission;
        bool found;
    } cases[] = {
        {"sans.ttf", 4, 0, true},       {"sans.ttf", 6, 1, true},        {"sans.ttf", 3, 0, false},
        {"sans.ttf", 5, 0, false},      {"sans.ttf", 2, 0, false},       {"sans.ttf", 1, 0, false},
        {"roman.otf", 3, 1, true},      {"roman.otf", 5, 0, true},       {"roman.otf", 4, 0, false},
        {"restricted.ttf", 4, 0, true}, {"restricted.ttf", 4, 1, false}, {"", 4, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " kind " + std::to_string(c.kind) + " permission " +
                     std::to_string(c.permission));
        const GString name = *c.file ? NameOf(c.file) : GString("QzvNoSuchFont");
        GFFont program;
        EXPECT_EQ(Factory().FindInstalledFont(name, c.kind, program, c.permission, nullptr, true),
                  c.found);
        // A failed search must leave the program empty, so callers may test either the result or
        // the program.
        EXPECT_EQ(program.IsEmpty(), !c.found);
        if (c.found) {
            GBuffer postScript;
            program.GetPostScriptName(postScript);
            EXPECT_EQ(GBuffer::ToStdString(postScript), mFacts.at(c.file).postScriptName);
        }
    }
}

TEST_F(GOFontProgramTest, OpenFontFileOfNoRecordFails) {
    GFFont program;
    try {
        Factory().OpenFontFile(nullptr, program);
        // Without this line a call that returned normally would let the test pass unnoticed.
        ADD_FAILURE() << "no exception";
    } catch (const GFException& failure) {
        EXPECT_EQ(failure.GetCode(), 700000);
    }
}

TEST_F(GOFontProgramTest, FontKindsFromInstalledFonts) {
    const struct {
        const char* baseFont;
        int32_t kind;
        int32_t compositeKind;
    } cases[] = {
        {"DejaVuSans", 4, 6}, {"ABCDEF+DejaVuSans", 4, 5}, {"NimbusRoman-Regular", 3, 5},
        {"Times-Bold", 3, 5}, {"QzvNoSuchFont", 3, 5},
    };
    // The dictionary holds just a BaseFont at first, so the kind has to come from the name and the
    // installed fonts. Times-Bold is not one of the folder's names and gets the same 3 and 5 as
    // the made-up name. The tagged DejaVuSans still gives 4, but 5 instead of 6 as a composite
    // font.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.baseFont);
        const GADict font(mDoc, GAObjectImp::kCreateDirect);
        font.Put("BaseFont", Name(mDoc, c.baseFont));
        // Asked before DescendantFonts is put in, so this answer is for a plain font; the second
        // question is put to the same dictionary once it has a descendant.
        EXPECT_EQ(GOObjectFactory::GetFontKind(font), c.kind);
        // A composite font whose descendant does not tell its outlines.
        const GAArray descendants(mDoc, GAObjectImp::kCreateDirect);
        descendants.Append(GADict(mDoc, GAObjectImp::kCreateDirect));
        font.Put("DescendantFonts", descendants);
        EXPECT_EQ(GOObjectFactory::GetCompositeFontKind(font), c.compositeKind);
    }
}

TEST_F(GOFontProgramTest, ProgramsStatusesAndEmbeddingReasons) {
    const struct {
        const char* name;
        const char* subtype;
        bool program;
        int32_t status;
        bool canEmbed;
        int32_t reason;
    } cases[] = {
        {"DejaVuSans", "CIDFontType2", true, 3, true, 0},
        {"QzvRestricted", "CIDFontType2", true, 3, false, 2},
        {"NimbusRoman-Regular", "CIDFontType0", true, 3, true, 0},
        // A CFF font asked for by a TrueType descendant is not found.
        {"NimbusRoman-Regular", "CIDFontType2", false, 0, false, 1},
        {"QzvNoSuchFont", "CIDFontType2", false, 0, false, 1},
    };
    // Finding a program and being allowed to embed it are separate answers. QzvRestricted has a
    // program and status 3, yet CanEmbed refuses it with reason 2 and IsUseAllowed(1) is false. A
    // font with no program gets reason 1, and IsUseAllowed(1) stays true for it.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.subtype);
        GOType0FontResource& font = Resource(CompositeFont(c.name, c.subtype));
        GFFont program;
        EXPECT_EQ(font.GetFontProgram(program), c.program);
        EXPECT_EQ(font.IsInstalledFontAvailable(), c.program);
        // Starts out filled, so the rows without a program prove that GetFontStatus clears the
        // name and does not just leave it alone.
        GString name("left over");
        EXPECT_EQ(font.GetFontStatus(name), c.status);
        EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), c.program ? c.name : "");
        int32_t reason = 0;
        EXPECT_EQ(font.CanEmbed(reason), c.canEmbed);
        EXPECT_EQ(reason, c.reason);
        EXPECT_TRUE(font.IsUseAllowed(0));
        EXPECT_EQ(font.IsUseAllowed(1), c.reason != 2);
        if (!c.program) {
            try {
                // GetFontProgram reports a missing program by returning false; this call reports
                // the same state by throwing.
                font.RequireFontProgram();
                ADD_FAILURE() << "no exception";
            } catch (const GOSimpleException& failure) {
                EXPECT_EQ(failure.GetErrorId(), 1114001);
            }
        }
    }
}

// An installed program with a CMap that cannot be loaded: the encoding keeps its empty
// fallback CMap, which a font file cannot serve.
TEST_F(GOFontProgramTest, CanEmbedNeedsARealCMap) {
    Type0Font dict = CompositeFont("DejaVuSans", "CIDFontType2");
    // Replaced before the resource is made, so the working embedded CMap is never seen. The same
    // font with that CMap gives reason 0 in the test above, which leaves the CMap as the only
    // cause of reason 3 here.
    dict.font.Put("Encoding", Name(mDoc, "QzvNoSuchCMap-H"));
    GOType0FontResource& font = Resource(dict);
    int32_t reason = 0;
    EXPECT_FALSE(font.CanEmbed(reason));
    EXPECT_EQ(reason, 3);
}

TEST_F(GOFontProgramTest, EmbedInstalledFontWritesTheFontFile) {
    const Type0Font dict = CompositeFont("DejaVuSans", "CIDFontType2");
    GOType0FontResource& font = Resource(dict);
    // The starting state matters: EmbedInstalledFont returns true only when it embeds something,
    // as the second call below shows.
    ASSERT_FALSE(font.IsEmbedded());
    // Keeping the form of an OpenType program is refused for OpenType fonts only.
    EXPECT_TRUE(font.EmbedInstalledFont());
    EXPECT_TRUE(font.IsEmbedded());
    EXPECT_TRUE(dict.descriptor.Get("FontFile2").GetType() == GAObjectImp::kStream);
    // An embedded font that is not OpenType is left as it is.
    EXPECT_FALSE(font.EmbedInstalledFont());
    // The status was 3 while the program came from the installed font; once the program is in the
    // document it is 1.
    GString name;
    EXPECT_EQ(font.GetFontStatus(name), 1);

    // Both ways of embedding must refuse on licence grounds, and a refusal must leave the font
    // without a program of its own.
    GOType0FontResource& restricted = Resource(CompositeFont("QzvRestricted", "CIDFontType2"));
    EXPECT_FALSE(restricted.EmbedInstalledFont());
    EXPECT_FALSE(restricted.EmbedInstalledFontKeepOpenType());
    EXPECT_FALSE(restricted.IsEmbedded());
}

TEST_F(GOFontProgramTest, EmbeddedProgramsAreKeptForTheirFontFile) {
    const GFFont program = Installed("sans.ttf", 6);
    const Type0Font dict = CompositeFont("DejaVuSans", "CIDFontType2");
    GOType0FontResource& font = Resource(dict);
    ASSERT_TRUE(font.EmbedFontProgram(program));
    GAStream file;
    ASSERT_TRUE(font.GetFontFile(file));
    // The cache is keyed by the font file stream, so the stream is fetched from the font after
    // embedding.
    EXPECT_TRUE(Factory().GetFontProgramCache().IsActive(file));
    GFFont loaded;
    ASSERT_TRUE(font.GetFontProgram(loaded));
    // Comparing the parse objects by address shows that the program given to EmbedFontProgram is
    // the one handed back, not a second parse of the bytes just written.
    EXPECT_EQ(loaded.GetParsedStreamImp(), program.GetParsedStreamImp());
    EXPECT_EQ(font.GetEmbeddingKind(), 1);
}

// Font-file streams of the same bytes, in documents of their own, share one parse: a document
// opened after another has closed too, its parse whole (its names read); other bytes get a parse
// of their own, and without the programs by bytes every stream parses its own.
TEST_F(GOFontProgramTest, FontFilesOfTheSameBytesShareOneParseAcrossDocuments) {
    // Opened in binary mode and copied with an explicit length, because font data holds zero bytes
    // that would end a C string early.
    const auto bytesOf = [&](const char* file) {
        std::ifstream in(mFolder.Path() + "/" + file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        return GBuffer(text.data(), static_cast<int32_t>(text.size()));
    };
    const GBuffer sans = bytesOf("sans.ttf");
    const GBuffer roman = bytesOf("roman.otf");
    ASSERT_GT(sans.Length(), 0);
    ASSERT_GT(roman.Length(), 0);
    // The same steps run with sharing on and then off, so byBytes is itself the expected result of
    // the address comparisons. The second round shows that the matches in the first come from the
    // store and not from some other cache.
    for (const bool byBytes : {true, false}) {
        SCOPED_TRACE(byBytes ? "by bytes" : "each stream parsed");
        GOFontProgramStore::SetEnabled(byBytes);
        // Makes a new stream in the given document on each call. Two loads therefore never share a
        // stream object, and a shared parse can only come from equal bytes.
        const auto load = [&](GODocument& document, const GBuffer& bytes) {
            GFFont font;
            Factory().LoadFontProgram(Stream(document.GetPDFDoc(), bytes), font,
                                      GString("DejaVuSans"));
            EXPECT_FALSE(font.IsEmpty());
            return font;
        };
        // Held by pointer so that it can be closed halfway through the test.
        auto first = std::make_unique<GODocument>(true);
        // This address is only compared, never followed: the font it was taken from is gone at the
        // end of the statement.
        const GFParsedStreamImp* firstParse = load(*first, sans).GetParsedStreamImp();
        GODocument second(true);
        const GFFont secondFont = load(second, sans);
        EXPECT_EQ(secondFont.GetParsedStreamImp() == firstParse, byBytes);
        EXPECT_NE(load(second, roman).GetParsedStreamImp(), secondFont.GetParsedStreamImp());
        // Closed before the third document opens, so the next load shows that a shared parse does
        // not depend on the document that first brought it in.
        first.reset();
        GODocument third(true);
        const GFFont thirdFont = load(third, sans);
        EXPECT_EQ(thirdFont.GetParsedStreamImp() == secondFont.GetParsedStreamImp(), byBytes);
        GTable<GString> names;
        // Equal addresses alone would not show that the parse still works, so the names are read
        // through it after the first document has gone.
        thirdFont.GetNames(names);
        ASSERT_GT(names.GetCount(), 0);
        EXPECT_EQ(names[0], NameOf("sans.ttf"));
    }
    // The switch is set through a static call and does not belong to the fixture, so it is put
    // back on for the tests that follow.
    GOFontProgramStore::SetEnabled(true);
}

// A program larger than the store keeps is parsed from a stream of its own, whole (the bytes
// read to learn its size are not the ones parsed), kept by its document only, and parsed once.
TEST_F(GOFontProgramTest, FontFilesLargerThanTheStoreKeepsAreParsedOnTheirOwn) {
    std::ifstream in(mFolder.Path() + "/sans.ttf", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    const int64_t most = GOFontProgramStore::Shared().GetMostProgramBytes();
    // Bytes after the tables are not read by the font's parse.
    text.resize(size_t(most) + 1, '\0');
    const GBuffer large(text.data(), static_cast<int32_t>(text.size()));
    // Taken just before the load, so the check below asks whether this load added anything,
    // whatever the store held already.
    const int32_t kept = GOFontProgramStore::Shared().GetCount();
    // One stream serves both loads. The store did not keep the program, so the equal address at
    // the end has to come from the stream being known already.
    const GAObject stream = Stream(mDoc, large);
    GFFont font;
    Factory().LoadFontProgram(stream, font, GString("DejaVuSans"));
    ASSERT_FALSE(font.IsEmpty());
    GTable<GString> names;
    font.GetNames(names);
    ASSERT_GT(names.GetCount(), 0);
    EXPECT_EQ(names[0], NameOf("sans.ttf"));
    EXPECT_EQ(GOFontProgramStore::Shared().GetCount(), kept);
    GFFont again;
    Factory().LoadFontProgram(stream, again, GString("DejaVuSans"));
    EXPECT_EQ(again.GetParsedStreamImp(), font.GetParsedStreamImp());
}

// The programs kept by bytes go when the library ends, before the font layer that parsed them:
// started again, the library parses the same bytes anew, and the program answers whole.
TEST_F(GOFontProgramTest, FontProgramsByBytesGoWhenTheLibraryEnds) {
    std::ifstream in(mFolder.Path() + "/sans.ttf", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const GBuffer sans(text.data(), static_cast<int32_t>(text.size()));
    ASSERT_GT(sans.Length(), 0);
    // The lambda returns nothing, which the ASSERT macros need; a failure inside leaves the lambda
    // only, and the test goes on after the call.
    const auto loadAndRead = [&](GODocument& document) {
        GFFont font;
        Factory().LoadFontProgram(Stream(document.GetPDFDoc(), sans), font, GString("DejaVuSans"));
        ASSERT_FALSE(font.IsEmpty());
        ASSERT_GT(font.GetGlyphCount(), 1);
        // A glyph with an outline, read through the face.
        bool drawn = false;
        // Some glyphs, such as a space, have no outline, so the loop goes on until it finds the
        // first one that has.
        for (int32_t g = 0; g < font.GetGlyphCount() && !drawn; ++g) {
            GFGlyph glyph;
            drawn = !font.GetGlyph(glyph, g).GetOutline().IsEmpty();
        }
        EXPECT_TRUE(drawn);
        GTable<GString> names;
        font.GetNames(names);
        ASSERT_GT(names.GetCount(), 0);
        EXPECT_EQ(names[0], NameOf("sans.ttf"));
    };
    loadAndRead(*mDocument);
    EXPECT_EQ(GOFontProgramStore::Shared().GetCount(), 1);
    // The test ends the library itself and so repeats the order of TearDown: manager, document
    // handle, document, library.
    Factory().SetParsedStreamManager(nullptr);
    mDoc = GADoc();
    mDocument.reset();
    GOLibraryShutdown();
    // After this second start the library is running again and mStarted is still true, so
    // TearDown's shutdown matches it. Factory() asks for the current instance on each call and so
    // keeps no pointer from the first run.
    ASSERT_TRUE(GOLibraryStartup());
    EXPECT_EQ(GOFontProgramStore::Shared().GetCount(), 0);
    // A local document, so it is closed at the end of the test body, before TearDown shuts the
    // library down.
    GODocument again(true);
    loadAndRead(again);
    EXPECT_EQ(GOFontProgramStore::Shared().GetCount(), 1);
}

// The subset's program replaces the font file and its tagged name every name of the font.
TEST_F(GOFontProgramTest, EmbedSubsetWritesTheSubsetUnderItsTaggedName) {
    const GFFont program = Installed("sans.ttf", 6);
    const Type0Font dict = CompositeFont("DejaVuSans", "CIDFontType2");
    GOType0FontResource& font = Resource(dict);
    // The whole program goes in first. The encoding then has a font, which is checked next, and
    // the subset has a font file to replace.
    ASSERT_TRUE(font.EmbedFontProgram(program));
    GFEncodingComposite& encoding = font.GetCompositeEncoding();
    ASSERT_TRUE(encoding.HasFont());
    GFSubsetJob job(program, GBuffer("DejaVuSans"), false, nullptr);
    // Two one-byte codes, 1 and 2, which the embedded CMap maps to CIDs 1 and 2. The length is
    // given because the bytes are codes, not text.
    ASSERT_TRUE(job.AddText(GBuffer("\x01\x02", 2), encoding, nullptr));
    ASSERT_TRUE(font.EmbedSubset(job));
    EXPECT_TRUE(font.IsSubset());
    EXPECT_EQ(font.GetEmbeddingKind(), 2);
    // The name stands in both the font and its descendant, and the two must change together, as
    // must FontName in the descriptor below.
    for (const GADict& owner : {dict.font, dict.descendant}) {
        const GAObject baseFont = owner.Get("BaseFont");
        EXPECT_TRUE(GOFontResource::HasSubsetTag(baseFont));
        // Skips the six characters of the tag and keeps the plus sign: "ABCDEF+DejaVuSans" gives
        // "+DejaVuSans". The tag itself is not compared, only its form.
        EXPECT_EQ(GBuffer::ToStdString(GAName(baseFont).GetValue()).substr(6), "+DejaVuSans");
    }
    EXPECT_TRUE(GOFontResource::HasSubsetTag(dict.descriptor.Get("FontName")));
    GString name;
    // Asked for the base name, the font leaves the tag out, so callers still see the name it had
    // before subsetting.
    font.GetBaseFontName(name);
    EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), "DejaVuSans");
}

TEST_F(GOFontProgramTest, ResourcesForTheProgramsOfEncodings) {
    QZV_NEED(!cmaptest::PublishedPath("Identity-H").empty(), "poppler-data's CMaps");
    GOFontResource* source = Factory().CreateFontResourceForName(NameOf("sans.ttf"), mDoc, 2,
                                                                 GString("Hello"), nullptr, 0, 0);
    ASSERT_NE(source, nullptr);
    // The new fonts are made from this encoding, which carries the program of its source font; no
    // font name or program is passed in the loop.
    GFEncoding& encoding = *source->GetEncoding();
    const struct {
        int32_t useKind;
        bool made;
        bool embedded;
    } cases[] = {
        {2, true, true}, {1, true, false}, {3, true, true}, {0, false, false}, {4, false, false}};
    // Uses 2 and 3 give an embedded font, use 1 gives one without a font file, and 0 and 4 lie
    // outside these and give null.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.useKind);
        GOFontResource* font =
            Factory().CreateFontResourceForEncoding(GString("Copy"), encoding, mDoc, c.useKind);
        ASSERT_EQ(font != nullptr, c.made);
        if (!font)
            continue;
        // The encoding already has a font resource, but the call must make another one under the
        // new name instead of handing back the source.
        EXPECT_NE(font, source);
        EXPECT_EQ(GOObjectFactory::GetFontKind(GADict(font->GetPDFObject())), 6);
        EXPECT_EQ(font->IsEmbedded(), c.embedded);
        GString name;
        font->GetFontName(name, true);
        EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), "Copy");
    }
    // An encoding that was never given a font has no program to write, so even use 2, which works
    // above, gives null.
    GFEncodingComposite withoutProgram;
    EXPECT_EQ(Factory().CreateFontResourceForEncoding(GString("Copy"), withoutProgram, mDoc, 2),
              nullptr);
}

// Fonts written for an installed program, whole, referred to and as a subset, as pdffonts lists
// them in the saved file.
TEST_F(GOFontProgramTest, WrittenFontsAsPdffontsListsThem) {
    QZV_NEED_TOOLS("pdffonts", "qpdf");
    QZV_NEED(!cmaptest::PublishedPath("Identity-H").empty(), "poppler-data's CMaps");
    const GString text("Hello");
    GFFont sans = Installed("sans.ttf", 6);
    // Limits the choice to kind 6, so the two fonts made from the program are composite ones, as
    // the expected lines at the end require.
    GTable<int32_t> composite;
    composite.Append(6);
    GOFontResource* whole =
        Factory().CreateFontResourceForName(NameOf("sans.ttf"), mDoc, 2, text, nullptr, 0, 0);
    // Use 1 refers to the installed font without embedding it, which is the "no no" line expected
    // below.
    GOFontResource* referred =
        Factory().CreateFontResourceForProgram(sans, mDoc, 1, text, &composite, 0, 0);
    GOFontResource* subset =
        Factory().CreateFontResourceForProgram(sans, mDoc, 2, text, &composite, 0, 0);
    ASSERT_TRUE(whole && referred && subset);
    GFSubsetJob job(sans, GBuffer("DejaVuSans"), false, nullptr);
    GBuffer codes;
    // Encoded with the subset's own encoding because AddText reads the codes back through that
    // same encoding; codes from another font could pick other glyphs.
    text.EncodeInto(codes, subset->GetEncoding());
    ASSERT_TRUE(job.AddText(codes, *subset->GetEncoding(), nullptr));
    ASSERT_TRUE(subset->EmbedSubset(job));

    // pdffonts finds fonts through the resources of pages, so the three need a page to hang from
    // before the document is saved.
    mDocument->InsertNewPage(0, GRectBase<double>(0, 0, 200, 200));
    const GADict fonts(mDoc, GAObjectImp::kCreateDirect);
    fonts.Put("F1", whole->GetPDFObject());
    fonts.Put("F2", referred->GetPDFObject());
    fonts.Put("F3", subset->GetPDFObject());
    const GADict resources(mDoc, GAObjectImp::kCreateDirect);
    resources.Put("Font", fonts);
    mDocument->GetPage(0)->GetPageDict().Put("Resources", resources);
    const std::string file = mFolder.Path("written.pdf");
    GPathName path;
    path.SetNativePath(GString::FromStdString(file, GUtf8EncodingGet()));
    const GADocSaveParams params(path, 0, 0, 0);
    mDocument->Save(&params);

    std::string output;
    // qpdf --check ends with a code other than 0 for warnings as well as errors, so this asks for
    // a file it has no complaint about. Being an EXPECT, it still lets pdffonts run afterwards.
    EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + file + "' 2>&1", &output), 0) << output;
    output.clear();
    ASSERT_EQ(shellcommand::RunCommand("pdffonts '" + file + "' 2>&1", &output), 0) << output;
    // type, emb and sub of each font line.
    std::multiset<std::string> listed;
    std::istringstream lines(output);
    std::string line;
    // Steps over the column titles and the row of dashes beneath them.
    std::getline(lines, line);
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::vector<std::string> tokens;
        std::istringstream words(line);
        for (std::string word; words >> word;)
            tokens.push_back(word);
        ASSERT_GE(tokens.size(), 8u) << line;
        const size_t n = tokens.size();
        // Counted from the end because the type may be one word or two. In "X CID TrueType
        // Identity-H yes no yes 12 0" there are 9 tokens: the last two are the object number, the
        // third from last is uni, so tokens[4] is emb and tokens[5] is sub.
        listed.insert((line.find("CID TrueType") != std::string::npos ? "CID TrueType " : "? ") +
                      tokens[n - 5] + " " + tokens[n - 4]);
    }
    EXPECT_EQ(listed, (std::multiset<std::string>{"CID TrueType yes no", "CID TrueType no no",
                                                  "CID TrueType yes yes"}))
        << output;
}

TEST_F(GOFontProgramTest, ResourcesForProgramsAndNames) {
    QZV_NEED(!cmaptest::PublishedPath("Identity-H").empty(), "poppler-data's CMaps");
    const GString text("Hello");
    GFFont sans = Installed("sans.ttf", 6);
    // With no list of allowed kinds the factory chooses for itself, and the check below expects
    // kind 6 for this program.
    GOFontResource* embedded =
        Factory().CreateFontResourceForProgram(sans, mDoc, 2, text, nullptr, 0, 0);
    ASSERT_NE(embedded, nullptr);
    EXPECT_EQ(embedded->GetFontType(), 3);
    EXPECT_EQ(GOObjectFactory::GetFontKind(GADict(embedded->GetPDFObject())), 6);
    EXPECT_TRUE(embedded->IsEmbedded());
    EXPECT_FALSE(embedded->IsSubset());
    GAStream file;
    ASSERT_TRUE(embedded->GetFontFile(file));
    // Either state will do here: the point is that the cache knows the program written into the
    // font file, whether or not it is in use at the moment.
    EXPECT_TRUE(Factory().GetFontProgramCache().IsActive(file) ||
                Factory().GetFontProgramCache().IsIdle(file));

    // Referring to the installed font: only the installed file itself qualifies.
    const GTable<int32_t> composite = [] {
        GTable<int32_t> kinds;
        kinds.Append(6);
        return kinds;
    }();
    GOFontResource* referred =
        Factory().CreateFontResourceForProgram(sans, mDoc, 1, text, &composite, 0, 0);
    ASSERT_NE(referred, nullptr);
    EXPECT_FALSE(referred->IsEmbedded());
    // The same typeface, but opened straight from a path outside the scratch folder. It is a valid
    // program, which the assertion makes sure of, so the null result comes from where it was found
    // and not from a failed load.
    const GFFont elsewhere(
        GFParsedStream(GPathName("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")));
    ASSERT_FALSE(elsewhere.IsEmpty());
    EXPECT_EQ(Factory().CreateFontResourceForProgram(elsewhere, mDoc, 1, text, &composite, 0, 0),
              nullptr);
    // A licence without embedding.
    GFFont restricted;
    // Found because the search uses permission 0, so the null result below is the refusal to embed
    // and not a missing font.
    ASSERT_TRUE(
        Factory().FindInstalledFont(NameOf("restricted.ttf"), 6, restricted, 0, nullptr, false));
    EXPECT_EQ(Factory().CreateFontResourceForProgram(restricted, mDoc, 2, text, nullptr, 0, 0),
              nullptr);
    // Allowed kinds that fit no outline of the program.
    const GTable<int32_t> type1Only = [] {
        GTable<int32_t> kinds;
        kinds.Append(3);
        return kinds;
    }();
    // sans.ttf has no program of kind 3, as the first test shows, and the factory gives null
    // rather than choosing a kind outside the list.
    EXPECT_EQ(Factory().CreateFontResourceForProgram(sans, mDoc, 2, text, &type1Only, 0, 0),
              nullptr);

    GOFontResource* byName =
        Factory().CreateFontResourceForName(NameOf("sans.ttf"), mDoc, 2, text, nullptr, 0, 0);
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(GOObjectFactory::GetFontKind(GADict(byName->GetPDFObject())), 6);
    // The list matters here: roman.otf can be found as kind 3 or 5, and allowing only 5 asks for
    // the composite form.
    const GTable<int32_t> cff = [] {
        GTable<int32_t> kinds;
        kinds.Append(5);
        return kinds;
    }();
    GOFontResource* roman =
        Factory().CreateFontResourceForName(NameOf("roman.otf"), mDoc, 2, text, &cff, 0, 0);
    ASSERT_NE(roman, nullptr);
    EXPECT_EQ(GOObjectFactory::GetFontKind(GADict(roman->GetPDFObject())), 5);
    // An unknown name gives null, with no other font put in its place, so callers have to check
    // the result.
    EXPECT_EQ(
        Factory().CreateFontResourceForName(GString("QzvNoSuchFont"), mDoc, 2, text, nullptr, 0, 0),
        nullptr);
}

} // namespace gofontprogramtest
