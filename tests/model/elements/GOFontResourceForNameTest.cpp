// Font resources the object factory makes for an installed font's name when the name is installed
// both as a Type 1 (CFF) and as a TrueType program: without allowed kinds the Type 1 font wins;
// with both kinds of a pair allowed, the text decides between the simple and the composite font.
// The twin fonts are Nimbus Roman and a DejaVu Sans renamed to it (make_twin_installed_fonts.py).
// A standard font is found under the names its table lists: a Nimbus Sans renamed
// NimbusSansL-Regular stands in for Helvetica.
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFKinds.h"
#include "fonts/management/GFParsedStreamManagerFiles.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOType0FontResource.h"
#include "model/resources/GOTrueTypeFontResource.h"
#include "model/resources/GOType1FontResource.h"
#include "pdf/objects/GAName.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/fonts/management/CMapServicesSupport.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gofontresourcefornametest {

// Installed fonts from a folder, predefined CMaps from the published CMap files.
class TwinFontsManager : public GFParsedStreamManagerFiles {
public:
    explicit TwinFontsManager(std::unique_ptr<GFFileManager> files)
        : GFParsedStreamManagerFiles(std::move(files)) {}
    bool Find(const GBuffer& name, const GName& type, GFParsedStream& out,
              int32_t cidAllowed) override {
        if (type == GFKinds::CMap() || type == GFKinds::CMapCID() || type == GFKinds::CMapUnicode())
            return mCMaps.Find(name, type, out, cidAllowed);
        return GFParsedStreamManagerFiles::Find(name, type, out, cidAllowed);
    }

private:
    cmaptest::RecordingManager mCMaps;
};

class GOFontResourceForNameTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("/usr/bin/python3");
        ASSERT_TRUE(GOLibraryStartup());
        mStarted = true;
        mDocument = std::make_unique<GODocument>(true);
        mDoc = mDocument->GetPDFDoc();
        std::string output;
        ASSERT_EQ(shellcommand::RunCommand("/usr/bin/python3 " QZV_SOURCE_DIR
                                           "/tests/model/make_twin_installed_fonts.py '" +
                                               mFolder.Path() + "' 2>&1",
                                           &output),
                  0)
            << output;
        while (!output.empty() && output.back() == '\n')
            output.pop_back();
        mName = output;
        auto files = std::make_unique<GFFileManager>();
        files->AddFolder(GPathName(mFolder.Path().c_str()));
        mManager = std::make_unique<TwinFontsManager>(std::move(files));
        GOObjectFactory::Instance()->SetParsedStreamManager(mManager.get());
    }
    void TearDown() override {
        if (!mStarted)
            return;
        GOObjectFactory::Instance()->SetParsedStreamManager(nullptr);
        mDoc = GADoc();
        mDocument.reset();
        GOLibraryShutdown();
    }

    bool mStarted = false;
    scratch::ScratchFolder mFolder;
    std::string mName;
    std::unique_ptr<TwinFontsManager> mManager;
    std::unique_ptr<GODocument> mDocument;
    GADoc mDoc;
};

TEST_F(GOFontResourceForNameTest, KindFollowsTheTableAndTheText) {
    QZV_NEED(!cmaptest::PublishedPath("Identity-H").empty(), "poppler-data's CMaps");
    const uint16_t greek[] = {0x03A9, 0x0416, 0};
    const struct {
        const char* label;
        std::vector<int32_t> allowed; // empty: no table
        bool cyrillic;                // else "Hello"
        int32_t use;
        int32_t kind; // of the dictionary made
        int32_t fontType;
    } cases[] = {
        {"no table prefers Type 1", {}, false, 1, 3, 1},
        {"TrueType pair, text of one byte", {4, 6}, false, 1, 4, 5},
        {"TrueType pair, text beyond one byte", {4, 6}, true, 1, 6, 3},
        {"TrueType only", {4}, false, 1, 4, 5},
        {"CFF pair, referred", {3, 5}, false, 1, 3, 1},
        // Embedding a CFF program of 256 glyphs or more needs the composite font.
        {"CFF pair, embedded", {3, 5}, false, 2, 5, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        GTable<int32_t> kinds;
        for (int32_t kind : c.allowed)
            kinds.Append(kind);
        const GString text =
            c.cyrillic ? GString(greek, GUnicodeEncodingGet(), false) : GString("Hello");
        GOFontResource* font = GOObjectFactory::Instance()->CreateFontResourceForName(
            GString(mName.c_str()), mDoc, c.use, text, c.allowed.empty() ? nullptr : &kinds, 0, 0);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(GOObjectFactory::GetFontKind(GADict(font->GetPDFObject())), c.kind);
        EXPECT_EQ(font->GetFontType(), c.fontType);
        EXPECT_EQ(dynamic_cast<GOType1FontResource*>(font) != nullptr, c.kind == 3);
        EXPECT_EQ(dynamic_cast<GOTrueTypeFontResource*>(font) != nullptr, c.kind == 4);
        EXPECT_EQ(font->IsEmbedded(), c.use == 2);
    }
}

TEST_F(GOFontResourceForNameTest, StandardFontsAreFoundUnderTheirAliases) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    GFFont program;
    EXPECT_FALSE(factory.FindInstalledFont(GString("Helvetica"), GOObjectFactory::kFontKindType1,
                                           program, 0, nullptr, false));
    ASSERT_TRUE(factory.FindInstalledFont(GString("Helvetica"), GOObjectFactory::kFontKindType1,
                                          program, 0, nullptr, true));
    GBuffer postScript;
    program.GetPostScriptName(postScript);
    EXPECT_EQ(postScript, GBuffer("NimbusSansL-Regular"));
    // Not a standard name: no aliases to try.
    EXPECT_FALSE(factory.FindInstalledFont(GString("Nimbus"), GOObjectFactory::kFontKindType1,
                                           program, 0, nullptr, true));

    // A Helvetica font dictionary without Widths takes the clone's advances (its AFM: A 667,
    // space 278) and has real glyphs.
    const GADict font(mDoc, GAObjectImp::kCreateIndirect);
    font.Put("Type", GAName(mDoc, GBuffer("Font"), GAObjectImp::kCreateDirect));
    font.Put("Subtype", GAName(mDoc, GBuffer("Type1"), GAObjectImp::kCreateDirect));
    font.Put("BaseFont", GAName(mDoc, GBuffer("Helvetica"), GAObjectImp::kCreateDirect));
    auto* resource = dynamic_cast<GOType1FontResource*>(factory.GetFontResource(font));
    ASSERT_NE(resource, nullptr);
    EXPECT_NEAR(resource->GetWidth('A'), 667, 0.01);
    EXPECT_NEAR(resource->GetWidth(' '), 278, 0.01);
    EXPECT_EQ(resource->GetCodeStatus(uint8_t('A')), 0);
    EXPECT_FALSE(resource->IsEmbedded());
    EXPECT_TRUE(resource->IsStandard14());
}

} // namespace gofontresourcefornametest
