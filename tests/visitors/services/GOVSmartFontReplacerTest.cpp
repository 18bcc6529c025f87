// The single and smart font replacers over the texts of a file that pikepdf writes
// (make_smart_font_replacer_fixtures.py): texts re-encoded into DejaVu Sans and Liberation Sans
// read back with pdftotext as they were written, one font resource per document and encoding
// (qpdf --json), large TJ gaps turned into spaces, the width rule, missing glyphs and the
// writing mode.
#include "visitors/services/GOVSmartFontReplacer.h"
#include "visitors/services/GOVSingleFontReplacer.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFParsedStreamManagerFiles.h"
#include "fonts/management/GFSystemFontIteratorDS.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOText.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"
#include "visitors/services/GotPageContentSaver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govsmartfontreplacertest {

const char* const kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kLiberationSans =
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

// The texts of the fixture's page, in content order.
enum : size_t { kHello = 0, kQuick = 1, kGap = 2, kTick = 3, kVertical = 4 };

std::string ReplacerUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

std::string ChangeFontMessage(int32_t code) {
    GString message;
    GOTextBase::GetChangeFontMessage(code, message);
    return ReplacerUtf8(message);
}

std::string UnicodeOf(const GOTextBase& text) {
    GString unicode;
    return text.GetUnicodeText(unicode) ? ReplacerUtf8(unicode) : std::string("<none>");
}

GFFont ProgramAt(const char* path) {
    GTable<GPathName> paths;
    paths.Append(GPathName(path));
    return GFFont(GFParsedStream(paths));
}

class GOVSmartFontReplacerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static const GStringTableBuiltInEntry kTexts[] = {{4310060, "Incompatible writing mode"}};
        RegisterStringTable(kDefaultLanguageCode, "UTF8Encoding", kTexts, 1, false);
    }

    void SetUp() override {
        QZV_NEED_TOOLS("/usr/bin/python3", "pdftotext", "qpdf");
        QZV_NEED(testtools::ToolAvailable("/usr/bin/python3") &&
                     ::access(kLiberationSans, R_OK) == 0 && ::access(kDejaVuSans, R_OK) == 0,
                 "fonts-liberation2 and fonts-dejavu-core");
        std::string output;
        ASSERT_EQ(shellcommand::RunCommand("/usr/bin/python3 " QZV_SOURCE_DIR
                                           "/tests/visitors/services/"
                                           "make_smart_font_replacer_fixtures.py '" +
                                               mFolder.Path() + "' 2>&1",
                                           &output),
                  0)
            << output;
        auto files = std::make_unique<GFFileManager>();
        files->AddIterator(new GFSystemFontIteratorDS());
        mManager = std::make_unique<GFParsedStreamManagerFiles>(std::move(files));
        GOObjectFactory::Instance()->SetParsedStreamManager(mManager.get());
    }
    void TearDown() override {
        mDocuments.clear();
        if (mManager)
            GOObjectFactory::Instance()->SetParsedStreamManager(nullptr);
        mManager.reset();
    }

    // A fresh model of the fixture; its texts in content order.
    std::vector<GOText*> OpenTexts() {
        mDocuments.push_back(
            std::make_unique<GODocument>(GPathName(mFolder.Path("texts.pdf").c_str())));
        GSharedObject<GOPage> page = mDocuments.back()->GetPage(0);
        GOContent* content = page->GetContent();
        std::vector<GOText*> texts;
        for (int32_t i = 0; content != nullptr && i < content->GetCount(); ++i)
            if (auto* text = dynamic_cast<GOText*>(content->GetAt(i)))
                texts.push_back(text);
        return texts;
    }
    // Writes the page of the last document opened and saves it.
    std::string SaveLast(const std::string& name) {
        GODocument& document = *mDocuments.back();
        GotPageContentSaver::Instance()->SaveContent(document.GetPage(0).Get());
        const std::string path = mFolder.Path(name);
        document.SetSavePath(GPathName(path.c_str()));
        document.Save(nullptr);
        return path;
    }

    scratch::ScratchFolder mFolder;
    std::unique_ptr<GFParsedStreamManagerFiles> mManager;
    std::vector<std::unique_ptr<GODocument>> mDocuments;
};

TEST_F(GOVSmartFontReplacerTest, ReEncodedTextsReadBackAsTheyWereWritten) {
    struct Case {
        const char* program;
        const char* name;
        bool embed;
    } cases[] = {{kDejaVuSans, "DejaVuSans", true}, {kLiberationSans, "LiberationSans", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GOText*> texts = OpenTexts();
        ASSERT_EQ(texts.size(), 5u);
        GOVSmartFontReplacer replacer(GString(c.name), ProgramAt(c.program), c.embed, true, true);
        for (size_t which : {kHello, kQuick}) {
            GOText& text = *texts[which];
            EXPECT_TRUE(replacer.NeedsReplacement(text));
            GString message("unchanged");
            EXPECT_TRUE(replacer.Replace(text, message, 0)) << ReplacerUtf8(message);
            EXPECT_FALSE(replacer.NeedsReplacement(text));
            GString fontName;
            text.GetFontResource()->GetFontName(fontName, true);
            EXPECT_EQ(ReplacerUtf8(fontName), c.name);
            EXPECT_EQ(text.GetSegmentCount(), 1);
        }
        EXPECT_EQ(UnicodeOf(*texts[kHello]), "Hello World");
        // Both texts share one encoding, so one resource.
        EXPECT_EQ(texts[kHello]->GetFontResource(), texts[kQuick]->GetFontResource());
        EXPECT_EQ(replacer.GetCachedFontCount(), 1);

        const std::string saved = SaveLast(std::string(c.name) + ".pdf");
        std::string text;
        ASSERT_EQ(shellcommand::RunCommand("pdftotext -raw '" + saved + "' -", &text), 0);
        EXPECT_EQ(text.rfind("Hello World\nQuick Brown\n", 0), 0u) << text;
        // One font resource of the program in the saved file: one font dictionary that is no
        // descendant (the fixture's own DejaVu Sans font, the tick's, has an encoding
        // dictionary).
        std::string count;
        ASSERT_EQ(shellcommand::RunCommand(
                      "qpdf --json=1 --json-key=objects '" + saved +
                          "' | /usr/bin/python3 -c 'import json,sys; o=json.load(sys.stdin)"
                          "[\"objects\"]; print(sum(1 for v in o.values() if "
                          "isinstance(v, dict) and v.get(\"/Type\") == \"/Font\" and "
                          "not str(v.get(\"/Subtype\")).startswith(\"/CIDFont\") and "
                          "not isinstance(v.get(\"/Encoding\"), dict) and "
                          "str(v.get(\"/BaseFont\",\"\")).endswith(\"" +
                          std::string(c.name) + "\")))'",
                      &count),
                  0);
        EXPECT_EQ(count, "1\n");
    }
}

TEST_F(GOVSmartFontReplacerTest, LargeGapsBecomeSpacesAndTheWidthRuleDecides) {
    // The gap of 1300 with a space of 250 becomes five spaces and an adjustment of -50; set in
    // DejaVu Sans at 40 points "A     B" is some 12 units wider.
    struct Case {
        bool widthOption;
        bool replaced;
    } cases[] = {{true, false}, {false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widthOption);
        std::vector<GOText*> texts = OpenTexts();
        ASSERT_EQ(texts.size(), 5u);
        GOText& text = *texts[kGap];
        ASSERT_EQ(text.GetSegmentCount(), 2);
        GOFontResource* original = text.GetFontResource();
        GOVSmartFontReplacer replacer(GString("DejaVuSans"), ProgramAt(kDejaVuSans), true, true,
                                      true);
        replacer.SetSecondOption(c.widthOption);
        GString message;
        EXPECT_EQ(replacer.Replace(text, message, 0), c.replaced);
        EXPECT_EQ(ReplacerUtf8(message), ChangeFontMessage(GOTextBase::kChangeFontWidthChanged));
        if (c.replaced) {
            EXPECT_NE(text.GetFontResource(), original);
            ASSERT_EQ(text.GetSegmentCount(), 1);
            EXPECT_EQ(UnicodeOf(text), "A     B");
        } else {
            // The spaces stay when the replacement fails.
            EXPECT_EQ(text.GetFontResource(), original);
            ASSERT_EQ(text.GetSegmentCount(), 2);
            GBuffer codes;
            text.CopySegmentCodes(0, codes);
            EXPECT_TRUE(codes == GBuffer("A     "));
            EXPECT_DOUBLE_EQ(text.GetDisplacement(1), -50);
        }
    }

    // Mode 0 turns no gap into spaces: without them "AB" keeps its width within 5 units and
    // the codes are taken as one entry.
    std::vector<GOText*> texts = OpenTexts();
    GOVSmartFontReplacer replacer(GString("DejaVuSans"), ProgramAt(kDejaVuSans), true, true, true);
    replacer.SetMode(0);
    replacer.SetSecondOption(true);
    GString message;
    EXPECT_TRUE(replacer.Replace(*texts[kGap], message, 0)) << ReplacerUtf8(message);
    EXPECT_TRUE(message.IsEmpty()) << ReplacerUtf8(message);
    EXPECT_EQ(UnicodeOf(*texts[kGap]), "AB");
}

TEST_F(GOVSmartFontReplacerTest, ACharacterTheProgramLacksIsRefused) {
    // Liberation Sans has no tick: the encoding normaliser finds no encoding for it, with or
    // without the glyph option, and the text keeps its font.
    for (const bool glyphOption : {true, false}) {
        SCOPED_TRACE(glyphOption);
        std::vector<GOText*> texts = OpenTexts();
        ASSERT_EQ(texts.size(), 5u);
        GOText& tick = *texts[kTick];
        ASSERT_EQ(UnicodeOf(tick), "\xE2\x9C\x93");
        GOFontResource* original = tick.GetFontResource();
        GOVSmartFontReplacer replacer(GString("LiberationSans"), ProgramAt(kLiberationSans), true,
                                      true, true);
        replacer.SetFirstOption(glyphOption);
        GString message;
        EXPECT_FALSE(replacer.Replace(tick, message, 0));
        EXPECT_EQ(ReplacerUtf8(message), ChangeFontMessage(GOTextBase::kChangeFontNotEncodable));
        EXPECT_EQ(tick.GetFontResource(), original);
        EXPECT_EQ(UnicodeOf(tick), "\xE2\x9C\x93");
    }
}

TEST_F(GOVSmartFontReplacerTest, AResourceThatCannotBeMadeFailsTheReplacement) {
    // Without embedding the program must be the installed font of its name; a copy in the
    // scratch folder is not, so no font resource is made for it.
    const std::string copy = mFolder.Path("QzvCopy.ttf");
    ASSERT_EQ(shellcommand::RunCommand("cp '" + std::string(kLiberationSans) + "' '" + copy + "'"),
              0);
    std::vector<GOText*> texts = OpenTexts();
    ASSERT_EQ(texts.size(), 5u);
    GOFontResource* original = texts[kHello]->GetFontResource();
    GOVSmartFontReplacer replacer(GString("QzvCopy"), ProgramAt(copy.c_str()), false, true, true);
    GString message;
    EXPECT_FALSE(replacer.Replace(*texts[kHello], message, 0));
    // The model exception's text is the message.
    EXPECT_FALSE(message.IsEmpty());
    EXPECT_EQ(
        ReplacerUtf8(message),
        ReplacerUtf8(
            GOSimpleException(GOVSmartFontReplacer::kCannotMakeFontResource).GetMessageText()));
    EXPECT_EQ(texts[kHello]->GetFontResource(), original);
    EXPECT_EQ(UnicodeOf(*texts[kHello]), "Hello World");
    EXPECT_EQ(replacer.GetCachedFontCount(), 0);
}

TEST_F(GOVSmartFontReplacerTest, EachDocumentGetsItsOwnResource) {
    GOVSmartFontReplacer replacer(GString("DejaVuSans"), ProgramAt(kDejaVuSans), true, true, true);
    std::vector<GOText*> first = OpenTexts();
    std::vector<GOText*> second = OpenTexts();
    GString message;
    ASSERT_TRUE(replacer.Replace(*first[kHello], message, 0)) << ReplacerUtf8(message);
    ASSERT_TRUE(replacer.Replace(*second[kHello], message, 0)) << ReplacerUtf8(message);
    ASSERT_TRUE(replacer.Replace(*second[kQuick], message, 0)) << ReplacerUtf8(message);
    EXPECT_EQ(replacer.GetCachedFontCount(), 2);
    EXPECT_NE(first[kHello]->GetFontResource(), second[kHello]->GetFontResource());
    EXPECT_EQ(second[kHello]->GetFontResource(), second[kQuick]->GetFontResource());
}

TEST_F(GOVSmartFontReplacerTest, TheSingleKindKeepsTheWritingModeAndItsFont) {
    std::vector<GOText*> texts = OpenTexts();
    ASSERT_EQ(texts.size(), 5u);
    GSharedObject<GOFontResource> horizontal(texts[kHello]->GetFontResource());
    GSharedObject<GOFontResource> holder = horizontal;
    GOVSingleFontReplacer replacer(holder, false, false);
    EXPECT_TRUE(holder.IsNull());
    EXPECT_EQ(replacer.GetFont(), horizontal.Get());

    ASSERT_TRUE(texts[kVertical]->IsVertical());
    GString message;
    EXPECT_TRUE(replacer.NeedsReplacement(*texts[kVertical]));
    EXPECT_FALSE(replacer.Replace(*texts[kVertical], message, 0));
    EXPECT_EQ(ReplacerUtf8(message), "Incompatible writing mode");

    EXPECT_FALSE(replacer.NeedsReplacement(*texts[kQuick]));
    // The tick's font becomes Liberation Serif, which lacks the glyph: accepted without the
    // glyph option, the outcome's message given.
    EXPECT_TRUE(replacer.NeedsReplacement(*texts[kTick]));
    const bool replaced = replacer.Replace(*texts[kTick], message, 0);
    EXPECT_EQ(replaced, texts[kTick]->GetFontResource() == horizontal.Get());

    // A smart replacer built on the resource counts texts in it as done.
    GOVSmartFontReplacer smart(horizontal, false);
    EXPECT_FALSE(smart.NeedsReplacement(*texts[kQuick]));
    EXPECT_EQ(smart.GetCachedFontCount(), 1);
}

} // namespace govsmartfontreplacertest
