/*
 * Checks GotFont against what outside tools report: font resources made from it go onto the pages
 * of a PDF that is saved and listed by pdffonts, and its type, status and licence answers are
 * compared with facts a Python script prints about font files and about a PDF it generates. The
 * helpers at the top turn shell output, font records and GString texts into plain strings and
 * structs the tests can compare. The fixture lends the shared GOObjectFactory a font manager over
 * one scratch folder for the length of a test, so lookup by name sees one known font. A test that
 * saves makes its fonts first, then calls SaveWithFonts, then reads the listing page by page,
 * because the page number ties a font to its case.
 */
#include "visitors/framework/GotFont.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "fonts/management/GFFileInfoCached.h"
#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFKinds.h"
#include "fonts/management/GFParsedStreamManagerFiles.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/elements/GOFontResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kGotFontDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kGotFontNimbusT1 = "/usr/share/fonts/type1/urw-base35/NimbusRoman-Regular.t1";
constexpr const char* kGotFontNotoCJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
// QZV_SOURCE_DIR has to expand to a string literal, since it is joined to the path below at
// compile time.
constexpr const char* kGotFontScript = QZV_SOURCE_DIR
    "/tests/visitors/framework/picked_font_fixtures.py";

std::string GotFontUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// The arguments reach the shell as they stand, so callers put quotes round scratch paths
// themselves. Stderr is merged into the output so that a script's error text shows up in the
// failure message; it also means that a warning would become a line for the callers that parse the
// result.
std::string GotFontRun(const std::string& arguments) {
    std::string output;
    const int status =
        shellcommand::RunCommand(std::string("/usr/bin/python3 ") + kGotFontScript + " " +
                                     arguments + " 2>&1",
                                 &output);
    EXPECT_EQ(status, 0) << output;
    return output;
}

// The font manager's record of a font file (face 0), as the system tool lists it.
GSharedObject<GFFileInfoCached> GotFontRecord(const std::string& path) {
    GTable<GSharedObject<GFFileInfoCached>> records;
    GFFileInfoCached::CreateInfos(GPathName(path.c_str()), records, nullptr);
    // A file in which no font is found leaves the table empty and gives a null handle; callers
    // assert on IsNull before they dereference it.
    return records.GetCount() > 0 ? records[0] : GSharedObject<GFFileInfoCached>();
}

std::string GotFontStatus(const GotFont& font) {
    GString text;
    font.GetStatusText(text);
    return GotFontUtf8(text);
}

std::string GotFontType(const GotFont& font) {
    GString text;
    font.GetTypeText(text);
    return GotFontUtf8(text);
}

// One line of pdffonts: the type column and the emb and sub columns.
struct GotFontListed {
    std::string type;
    std::string emb;
    std::string sub;
    // The PDF object number, by which a listed font is found again in the opened document.
    uint32_t object = 0;
};

// The fonts of the file, or of one page (from 1).
std::vector<GotFontListed> GotFontPdffonts(const std::string& file, int page = 0) {
    std::string output;
    const std::string pages =
        page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
    // The check is an EXPECT because ASSERT macros return without a value and do not compile in a
    // function that returns one.
    EXPECT_EQ(shellcommand::RunCommand("pdffonts" + pages + " '" + file + "' 2>&1", &output), 0)
        << output;
    std::vector<GotFontListed> listed;
    std::istringstream lines(output);
    std::string line;
    // The first two lines are the column titles and the row of dashes under them.
    std::getline(lines, line);
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::vector<std::string> tokens;
        std::istringstream words(line);
        for (std::string word; words >> word;)
            tokens.push_back(word);
        // A font line has at least eight words: name, one word of type, encoding, emb, sub, uni,
        // object and generation.
        if (tokens.size() < 8)
            continue;
        // Columns after the type are counted from the end because the type may have several words.
        // With "CID TrueType" a line has n = 9 words, so emb is word 4, sub word 5 and the object
        // number word 7, counted from 0.
        const size_t n = tokens.size();
        // name, then the type of one or more words, the encoding, emb sub uni object gen.
        std::string type = line.substr(37, 17);
        // The type column is cut by position and padded with blanks. If it is blank throughout,
        // the search gives npos, npos + 1 wraps to 0 and the type becomes empty.
        type.erase(type.find_last_not_of(' ') + 1);
        listed.push_back({type, tokens[n - 5], tokens[n - 4],
                          static_cast<uint32_t>(std::stoul(tokens[n - 2]))});
    }
    return listed;
}

// Members are destroyed in reverse order, so the document goes first, then the manager, and last
// the folder that holds the font file both rely on.
class GotFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("/usr/bin/python3", "pdffonts");
        QZV_NEED(GOObjectFactory::Instance() != nullptr, "the document model");
        mDocument = std::make_unique<GODocument>(true);
        // The installed fonts: DejaVu Sans alone.
        ::mkdir(mFolder.Path("installed").c_str(), 0700);
        scratch::WriteFile(mFolder.Path("installed/DejaVuSans.ttf"),
                           scratch::ReadFile(kGotFontDejaVu));
        auto files = std::make_unique<GFFileManager>();
        files->AddFolder(GPathName(mFolder.Path("installed").c_str()));
        mManager = std::make_unique<GFParsedStreamManagerFiles>(std::move(files));
        // The factory gets a bare pointer while the fixture keeps ownership, so the pointer has to
        // be taken back before mManager is destroyed.
        GOObjectFactory::Instance()->SetParsedStreamManager(mManager.get());
    }
    // Runs before the members are destroyed, so the factory lets go of the manager while it still
    // exists. The null test covers a SetUp that ended before the manager was made; then nothing
    // was lent and nothing is taken back.
    void TearDown() override {
        if (mManager)
            GOObjectFactory::Instance()->SetParsedStreamManager(nullptr);
        mDocument.reset();
    }

    // One page per font, the font its only resource.
    std::string SaveWithFonts(const std::vector<GOFontResource*>& fonts) {
        // Font i lands on page index i, which pdffonts counts as page i + 1. The pages draw no
        // text: pdffonts lists fonts from the resource dictionaries, so an entry there is enough.
        // Each page gets dictionaries of its own, otherwise one page would list the fonts of the
        // others.
        const GADoc& doc = mDocument->GetPDFDoc();
        for (size_t i = 0; i < fonts.size(); ++i) {
            const int32_t index = static_cast<int32_t>(i);
            mDocument->InsertNewPage(index, GRectBase<double>(0, 0, 200, 200));
            const GADict dict(doc, GAObjectImp::kCreateDirect);
            dict.Put("F0", fonts[i]->GetPDFObject());
            const GADict resources(doc, GAObjectImp::kCreateDirect);
            resources.Put("Font", dict);
            mDocument->GetPage(index)->GetPageDict().Put("Resources", resources);
        }
        const std::string file = mFolder.Path("fonts.pdf");
        GPathName path;
        path.SetNativePath(GString::FromStdString(file, GUtf8EncodingGet()));
        const GADocSaveParams params(path, 0, 0, 0);
        mDocument->Save(&params);
        return file;
    }

    scratch::ScratchFolder mFolder;
    std::unique_ptr<GFParsedStreamManagerFiles> mManager;
    std::unique_ptr<GODocument> mDocument;
};

// Each kind with only a name, with a font file and with an existing resource: the resources
// made, saved and read back by pdffonts, embed as the kind asks.
TEST_F(GotFontTest, MakeFontResourceEmbedsAsTheKindAsks) {
    // The file of the installed font, as the system's fonts are.
    const GSharedObject<GFFileInfoCached> dejaVu =
        GotFontRecord(mFolder.Path("installed/DejaVuSans.ttf"));
    ASSERT_FALSE(dejaVu.IsNull());
    ASSERT_EQ(dejaVu->GetType(), GFKinds::FontTrueType());
    const GString text("Hello");
    // A resource of another document, embedded whole, to be copied.
    GODocument other(true);
    // This resource lives in the other document, which therefore has to outlast the
    // MakeFontResource calls below.
    GOFontResource* source = GOObjectFactory::Instance()->CreateFontResourceForName(
        GString("DejaVuSans"), other.GetPDFDoc(), 2, text, nullptr, 0, 0);
    ASSERT_NE(source, nullptr);

    struct Case {
        const char* what;
        GotFont font;
        const char* emb;
    };
    const std::vector<Case> cases = {
        {"name, kind 0", GotFont(GString("DejaVuSans"), 0, nullptr, nullptr), "no"},
        {"name, kind 1", GotFont(GString("DejaVuSans"), 1, nullptr, nullptr), "yes"},
        // Only kind 1 embeds a font found by its name.
        {"name, kind 2", GotFont(GString("DejaVuSans"), 2, nullptr, nullptr), "no"},
        {"file, kind 0", GotFont(dejaVu.Get(), 0), "no"},
        {"file, kind 1", GotFont(dejaVu.Get(), 1), "yes"},
        {"file, kind 2", GotFont(dejaVu.Get(), 2), "yes"},
        // The existing resource is copied as it is, whatever the kind.
        {"resource, kind 0", GotFont(GString("DejaVuSans"), 0, source, nullptr), "yes"},
    };
    // Filled in the order of the cases, with no gaps because a null result ends the test; the loop
    // after saving relies on that to match page i + 1 with cases[i].
    std::vector<GOFontResource*> made;
    for (const Case& c : cases) {
        GOFontResource* resource = c.font.MakeFontResource(*mDocument, text);
        ASSERT_NE(resource, nullptr) << c.what;
        // Matters for the resource case: an object of one PDF cannot be referred to from another,
        // so handing back the source itself would put a foreign object on the page.
        EXPECT_NE(resource, source) << c.what;
        made.push_back(resource);
    }
    const std::string file = SaveWithFonts(made);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const std::vector<GotFontListed> listed = GotFontPdffonts(file, static_cast<int>(i + 1));
        ASSERT_EQ(listed.size(), 1u);
        // A search rather than an equality, so that both "TrueType" and "CID TrueType" pass.
        EXPECT_NE(listed[0].type.find("TrueType"), std::string::npos) << listed[0].type;
        EXPECT_EQ(listed[0].emb, cases[i].emb);
        // pdffonts recognises a subset by the six capitals and plus sign before the font name. A
        // resource fresh from MakeFontResource has no such prefix, not even for kind 2.
        EXPECT_EQ(listed[0].sub, "no");
    }
}

// A default GotFont has no name, file or resource. Its methods answer with null, false or a fixed
// text instead of throwing, and a name that matches no font is treated the same way even when the
// kind asks for embedding.
TEST_F(GotFontTest, NothingToMakeAFontFromGivesNullAndUnknown) {
    const GotFont nothing;
    EXPECT_EQ(nothing.MakeFontResource(*mDocument, GString("x")), nullptr);
    EXPECT_EQ(GotFontType(nothing), "Unknown");
    EXPECT_EQ(GotFontStatus(nothing), "Not embedded");
    EXPECT_FALSE(nothing.CanEmbed());
    GFFont program;
    EXPECT_FALSE(nothing.ReadFontProgram(program));
    // A name no installed font has.
    const GotFont unknown(GString("QzvNoSuchFont-Regular"), 1, nullptr, nullptr);
    EXPECT_EQ(unknown.MakeFontResource(*mDocument, GString("x")), nullptr);
}

// A file the manager once listed but that can no longer be read raises the font error.
TEST_F(GotFontTest, UnreadableFontFileRaises) {
    const std::string copy = mFolder.Path("gone.ttf");
    scratch::WriteFile(copy, scratch::ReadFile(kGotFontDejaVu));
    // The record has to be taken while the file is still a font; after the overwrite below there
    // would be no face to list, and the test would end at the assertion.
    const GSharedObject<GFFileInfoCached> record = GotFontRecord(copy);
    ASSERT_FALSE(record.IsNull());
    scratch::WriteFile(copy, "not a font any more");
    const GotFont font(record.Get(), 1);
    EXPECT_ANY_THROW(font.MakeFontResource(*mDocument, GString("x")));
    GFFont program;
    // The same unreadable file is reported in two ways: MakeFontResource throws, ReadFontProgram
    // returns false.
    EXPECT_FALSE(font.ReadFontProgram(program));
}

// System fonts: the type by the file's outlines as fontTools reads them, the status the word
// alone; the licence as the OS/2 fsType says, a copy that forbids embedding refused.
TEST_F(GotFontTest, SystemFontTextsAndEmbeddingLicence) {
    const std::string restricted = mFolder.Path("restricted.ttf");
    // The restricted copy has to be written before the next call, which reads it along with the
    // three system fonts.
    GotFontRun(std::string("restrict ") + kGotFontDejaVu + " '" + restricted + "'");
    const std::string output = GotFontRun(std::string("facts ") + kGotFontDejaVu + " " +
                                          kGotFontNimbusT1 + " " + kGotFontNotoCJK + " '" +
                                          restricted + "'");
    std::istringstream lines(output);
    // Counts the lines that were checked, since empty output would skip the loop and pass
    // unnoticed. Four are expected: three system fonts and the restricted copy.
    int checked = 0;
    for (std::string line; std::getline(lines, line);) {
        SCOPED_TRACE(line);
        std::istringstream fields(line);
        std::string path, outlines, fsType;
        // Each line reads path|outlines|fsType. The path must come back exactly as it was passed,
        // because it is compared with GetFontFilePath below.
        std::getline(fields, path, '|');
        std::getline(fields, outlines, '|');
        std::getline(fields, fsType);
        const GSharedObject<GFFileInfoCached> record = GotFontRecord(path);
        ASSERT_FALSE(record.IsNull());
        const std::map<std::string, std::string> expectedType = {
            {"glyf", "TrueType"}, {"CFF", "OpenType"}, {"T1", "PostScript"}};
        // The kind changes the status text alone; type, licence, path and readability must come
        // out the same for each of the three.
        for (int32_t kind : {0, 1, 2}) {
            const GotFont font(record.Get(), kind);
            EXPECT_EQ(GotFontType(font), expectedType.at(outlines));
            EXPECT_EQ(GotFontStatus(font),
                      kind == 0 ? "Not embedded" : kind == 1 ? "Embedded" : "Embedded Subset");
            // No permission bits, installable (0) and editable (8) allow embedding; restricted
            // (2) alone forbids it.
            const int bits = std::stoi(fsType);
            // The mask keeps the three permission bits, so other flags do not count: 0x0102 &
            // 0x000E is 2 and is refused, 8 gives 8 and is allowed, and 6 gives 6 and is allowed
            // because the restricted bit is not alone. A negative value is the script's sign for a
            // font without permission bits.
            EXPECT_EQ(font.CanEmbed(), bits < 0 || (bits & 0x000E) != 0x0002);
            GPathName filePath;
            font.GetFontFilePath(filePath);
            EXPECT_EQ(GotFontUtf8(filePath.GetPathString()), path);
            GFFont program;
            EXPECT_TRUE(font.ReadFontProgram(program));
        }
        ++checked;
    }
    EXPECT_EQ(checked, 4);
    // The loop compares CanEmbed with whatever value the script printed, so it would also pass if
    // the copy had not become restricted. This check expects the refusal outright.
    const GotFont refused(GotFontRecord(restricted).Get(), 1);
    EXPECT_FALSE(refused.CanEmbed());
}

// Fonts of a cairo PDF: type and status texts against the types pdffonts reports.
TEST_F(GotFontTest, DocumentFontTextsFollowTheFontTypes) {
    const std::string file = mFolder.Path("cairo.pdf");
    GotFontRun("pdf '" + file + "'");
    GODocument document{GPathName(file.c_str())};
    // Maps the type pdffonts reports to the type text and to the abbreviation that the status text
    // adds in brackets.
    const std::map<std::string, std::pair<std::string, std::string>> expected = {
        {"TrueType", {"TrueType", "TT"}},
        {"CID TrueType", {"Composite TT", "TT"}},
        {"Type 1C", {"Type 1", "T1"}},
        {"Type 1", {"Type 1", "T1"}},
        {"CID Type 0C", {"Composite T1", "T1"}},
    };
    const std::vector<GotFontListed> listed = GotFontPdffonts(file);
    ASSERT_EQ(listed.size(), 4u);
    // Makes sure the generated PDF really held a composite TrueType font, so that this row of the
    // map is exercised.
    bool composite = false;
    for (const GotFontListed& entry : listed) {
        SCOPED_TRACE(entry.type);
        composite = composite || entry.type == "CID TrueType";
        auto* resource = dynamic_cast<GOFontResource*>(GOObjectFactory::Instance()->GetFontResource(
            document.GetPDFDoc().GetObject(entry.object)));
        ASSERT_NE(resource, nullptr);
        ASSERT_EQ(expected.count(entry.type), 1u);
        const auto& [typeText, abbreviation] = expected.at(entry.type);
        // Kind 7 stands for a value outside 0 to 2: the word becomes "Unknown" but the
        // abbreviation stays. For a "CID TrueType" entry, kind 2 gives "Embedded Subset (TT)".
        const std::vector<std::pair<int32_t, std::string>> kinds = {
            {0, "Not embedded"}, {1, "Embedded"}, {2, "Embedded Subset"}, {7, "Unknown"}};
        for (const auto& [kind, word] : kinds) {
            // The name "f" plays no part in the expected texts; they follow from the resource and
            // the kind.
            const GotFont font(GString("f"), kind, resource, nullptr);
            EXPECT_EQ(GotFontType(font), typeText);
            EXPECT_EQ(GotFontStatus(font), word + " (" + abbreviation + ")");
        }
        const GotFont font(GString("f"), 1, resource, nullptr);
        GFFont program;
        EXPECT_TRUE(font.ReadFontProgram(program));
        // A font of a document is no file of the system.
        EXPECT_FALSE(font.CanEmbed());
    }
    EXPECT_TRUE(composite);
}

} // namespace
