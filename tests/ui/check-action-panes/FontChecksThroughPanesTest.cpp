// The font checks and the embed fix configured through their panes, then run as an action list
// runs them over files pikepdf wrote, one font each: what they report is compared with pdffonts'
// rows of the same files (type, emb and sub columns). A check configured through its pane and run
// at once finds what the same check finds once its record has been written and read back, so the
// select it carries follows the pane's setting at once.
#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFParsedStreamManagerFiles.h"
#include "fonts/management/GFSystemFontIteratorDS.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueString.h"
#include "tests/TestTools.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "ui/paneframework/GMOvModuleInit.h"
#include "visitors/fontsimages/GOVChangeEmbedFont.h"
#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <QComboBox>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace fontchecksthroughpanestest {

using runlistfixture::Entries;
using runlistfixture::EntryOf;

std::string FontChecksUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// pdffonts' rows of a file.
struct PdffontsRow {
    std::string name;
    std::string type;
    bool embedded = false;
    bool subset = false;
};

std::vector<PdffontsRow> PdffontsRows(const std::string& file) {
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand("pdffonts '" + file + "' 2>&1", &output), 0) << output;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line) && line.compare(0, 4, "----") != 0) {
    }
    std::vector<PdffontsRow> rows;
    // name(37) type(18) encoding(17) emb(4) sub(4)
    const auto column = [&](size_t from, size_t width) {
        std::string text = line.size() > from ? line.substr(from, width) : std::string();
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    };
    while (std::getline(lines, line)) {
        if (line.size() < 80)
            continue;
        PdffontsRow row;
        row.name = column(0, 36);
        // pdffonts' mark of a font without a name.
        if (row.name == "[none]")
            row.name.clear();
        // A subset's name carries a tag of six capitals and "+".
        if (row.name.size() > 7 && row.name[6] == '+' &&
            row.name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == 6)
            row.name = row.name.substr(7);
        row.type = column(37, 17);
        row.embedded = column(72, 3) == "yes";
        row.subset = column(76, 3) == "yes";
        rows.push_back(row);
    }
    return rows;
}

// The action families and the pane module, as the editor starts them.
template <class TestClass>
class FontPanesRunTest : public pikepdfrunlisttest::PikepdfRunListTest<TestClass> {
public:
    static void SetUpTestSuite() {
        uitest::UseMemoryPreferencesWhereMissing();
        GOVInstallDocumentVisitors();
        GOVInstallOutputVisitors();
        GOVInstallConformanceVisitors();
        GOVInstallFontsImagesVisitors();
        ASSERT_TRUE(GMOvModuleInit());
    }
    static void TearDownTestSuite() {
        GMOvModuleTerm();
        GOVRemoveFontsImagesVisitors();
        GOVRemoveConformanceVisitors();
        GOVRemoveOutputVisitors();
        GOVRemoveDocumentVisitors();
    }

protected:
    // A new action of the id with its popup of that name moved to the item, through the pane
    // the factory builds for it.
    static std::unique_ptr<GOVisitorBase> Configured(int32_t id, const char* popup, int item) {
        std::unique_ptr<GOVisitorBase> action(CreateVisitor(id));
        EXPECT_NE(action, nullptr) << id;
        if (!action)
            return action;
        const auto pane = boundwidgets::Build(action.get());
        auto* combo = boundwidgets::Find<QComboBox>(pane.get(), QString::fromLatin1(popup));
        if (combo)
            combo->setCurrentIndex(item);
        return action;
    }

    // The names of the fonts the check reports over the file, in the order reported.
    std::multiset<std::string> Reported(const std::string& file, const GOVisitorBase& action) {
        std::multiset<std::string> names;
        GODocument document(pikepdffixtures::PathOf(file));
        std::unique_ptr<GOVisitorBase> prototype(action.Clone());
        prototype->SetSeverity(GrDefaultLogging::kWarning);
        Entries entries;
        runlistfixture::Expand({prototype.get()}, entries);
        auto* check = EntryOf<GOVDefaultCheck>(entries);
        EXPECT_NE(check, nullptr);
        if (!check)
            return names;
        this->Run(entries, document);
        for (const GrValueRef& value :
             this->Values(document, check->GetRecordConfiguration(), "FontName"))
            if (const auto* text = dynamic_cast<const GrValueString*>(value.Get()))
                names.insert(FontChecksUtf8(text->GetText()));
        return names;
    }
};

class FontChecksThroughPanesTest : public FontPanesRunTest<FontChecksThroughPanesTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("pdffonts", pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/fontsimages/make_font_type_fixtures.py"));
    }
};

// The fixtures with one font shown once each.
const char* const kFontCheckFiles[] = {
    "type1-std.pdf", "type1-otf.pdf",     "mm.pdf",   "type3.pdf", "tt.pdf",
    "tt-otf.pdf",    "tt-unembedded.pdf", "cid0.pdf", "cid2.pdf",  "cid2-unembedded.pdf"};

// The font-type check set to "TrueType" reports exactly the fonts pdffonts lists as TrueType
// ("TrueType" or "TrueType (OT)"); the embedding check set to "must not" exactly those it lists
// as embedded. Both as saved and read back, and at once.
TEST_F(FontChecksThroughPanesTest, TrueTypeAndMustNotBeEmbeddedReportWhatPdffontsLists) {
    const auto trueType = Configured(1129, "FontType", 0);
    const auto notEmbedded = Configured(1180, "MustBeEmbedded", 1);
    ASSERT_TRUE(trueType && notEmbedded);
    ASSERT_EQ(trueType->GetID(), 1131);
    const auto savedTrueType = boundwidgets::ReadBackStored(*trueType);
    const auto savedNotEmbedded = boundwidgets::ReadBackStored(*notEmbedded);
    ASSERT_TRUE(savedTrueType && savedNotEmbedded);
    int trueTypeFonts = 0;
    int embeddedFonts = 0;
    for (const char* name : kFontCheckFiles) {
        SCOPED_TRACE(name);
        const std::string file = Fixture(name);
        std::multiset<std::string> expectTrueType;
        std::multiset<std::string> expectEmbedded;
        const std::vector<PdffontsRow> rows = PdffontsRows(file);
        ASSERT_EQ(rows.size(), 1u);
        for (const PdffontsRow& row : rows) {
            if (row.type == "TrueType" || row.type == "TrueType (OT)")
                expectTrueType.insert(row.name);
            if (row.embedded)
                expectEmbedded.insert(row.name);
        }
        trueTypeFonts += int(expectTrueType.size());
        embeddedFonts += int(expectEmbedded.size());
        // The fixtures show their one font once.
        EXPECT_EQ(Reported(file, *savedTrueType), expectTrueType);
        EXPECT_EQ(Reported(file, *trueType), expectTrueType);
        EXPECT_EQ(Reported(file, *savedNotEmbedded), expectEmbedded);
        EXPECT_EQ(Reported(file, *notEmbedded), expectEmbedded);
    }
    EXPECT_GE(trueTypeFonts, 2);
    EXPECT_GE(embeddedFonts, 5);
}

// Every embedding check and the OpenType check, switched through its pane and run at once,
// finds what the same check finds after its record is written and read back; the embedding
// checks find the fonts pdffonts lists as embedded ("must not") or as not embedded ("must").
TEST_F(FontChecksThroughPanesTest, AttachedSelectsFollowThePaneAtOnce) {
    const struct {
        int32_t id;
        const char* popup;
    } cases[] = {{1180, "MustBeEmbedded"},
                 {1181, "MustBeEmbedded"},
                 {1182, "MustBeEmbedded"},
                 {1183, "MustBeEmbedded"},
                 {3301, "MustBeOpenTypeEmbedded"}};
    for (const auto& c : cases) {
        for (int item : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.id << " item " << item);
            // Away from the item and back, so that each item is chosen by hand.
            auto action = Configured(c.id, c.popup, 1 - item);
            ASSERT_NE(action, nullptr);
            {
                const auto pane = boundwidgets::Build(action.get());
                boundwidgets::Find<QComboBox>(pane.get(), QString::fromLatin1(c.popup))
                    ->setCurrentIndex(item);
            }
            const auto saved = boundwidgets::ReadBackStored(*action);
            ASSERT_NE(saved, nullptr);
            int reported = 0;
            for (const char* name : kFontCheckFiles) {
                SCOPED_TRACE(name);
                const std::string file = Fixture(name);
                const std::multiset<std::string> atOnce = Reported(file, *action);
                EXPECT_EQ(atOnce, Reported(file, *saved));
                reported += int(atOnce.size());
                if (c.id == 3301)
                    continue;
                std::multiset<std::string> expected;
                for (const PdffontsRow& row : PdffontsRows(file)) {
                    // "must" (item 0) reports the fonts not embedded.
                    if (row.embedded == (item == 1))
                        expected.insert(row.name);
                }
                EXPECT_EQ(atOnce, expected);
            }
            EXPECT_GT(reported, 0);
        }
    }
}

// The embed fix switched to "subset" through its pane: the fonts it embeds are those pdffonts
// then marks embedded and subset; switched back to "completely", embedded and not subset.
class EmbedFixThroughPaneTest : public FontPanesRunTest<EmbedFixThroughPaneTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("pdffonts", "qpdf", "fc-list", pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/fontsimages/make_embed_fixtures.py"));
        auto files = std::make_unique<GFFileManager>();
        files->AddIterator(new GFSystemFontIteratorDS());
        mManager = std::make_unique<GFParsedStreamManagerFiles>(std::move(files));
        GOObjectFactory::Instance()->SetParsedStreamManager(mManager.get());
        ASSERT_TRUE(GOVLibraryStartup());
        mStarted = true;
    }
    void TearDown() override {
        if (mStarted)
            GOVLibraryShutdown();
        if (mManager)
            GOObjectFactory::Instance()->SetParsedStreamManager(nullptr);
        mManager.reset();
        PikepdfRunListTest::TearDown();
    }

    // Runs the fix over the file and saves the result beside it.
    std::string RunFix(const std::string& file, const GOVisitorBase& action,
                       const std::string& tag) {
        const std::string output = Fixture(tag + "-" + file);
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        std::unique_ptr<GOVisitorBase> prototype(action.Clone());
        prototype->SetSeverity(GrDefaultLogging::kWarning);
        Entries entries;
        runlistfixture::Expand({prototype.get()}, entries);
        auto* fix = EntryOf<GOVChangeEmbedFont>(entries);
        EXPECT_NE(fix, nullptr);
        if (!fix)
            return output;
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        pages.clear();
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
        Shell("qpdf --check '" + output + "'");
        return output;
    }

    std::unique_ptr<GFParsedStreamManagerFiles> mManager;
    bool mStarted = false;
};

TEST_F(EmbedFixThroughPaneTest, SubsetChosenOnThePaneEmbedsSubsets) {
    const auto subset = Configured(1034, "EmbedFont", 0);
    ASSERT_NE(subset, nullptr);
    ASSERT_EQ(subset->GetID(), 1038);
    const auto savedSubset = boundwidgets::ReadBackStored(*subset);
    ASSERT_NE(savedSubset, nullptr);
    ASSERT_EQ(savedSubset->GetID(), 1038);
    const auto complete = Configured(1038, "EmbedFont", 1);
    ASSERT_NE(complete, nullptr);
    ASSERT_EQ(complete->GetID(), 1034);
    const struct {
        const GOVisitorBase* action;
        const char* tag;
        bool subset;
    } runs[] = {{savedSubset.get(), "subset", true}, {complete.get(), "complete", false}};
    for (const char* file : {"em-tt.pdf", "em-two.pdf"}) {
        for (const PdffontsRow& row : PdffontsRows(Fixture(file)))
            ASSERT_FALSE(row.embedded) << file;
        for (const auto& run : runs) {
            SCOPED_TRACE(std::string(file) + " " + run.tag);
            const std::vector<PdffontsRow> rows = PdffontsRows(RunFix(file, *run.action, run.tag));
            ASSERT_FALSE(rows.empty());
            for (const PdffontsRow& row : rows) {
                SCOPED_TRACE(row.name);
                EXPECT_TRUE(row.embedded);
                EXPECT_EQ(row.subset, run.subset);
            }
        }
    }
}

// The embedding check set to "must" and to "must not" and the font-type check set to "TrueType"
// through their panes, as saved and read back, over small corpus files: each font a text uses is
// reported by exactly one of the embedding checks, "must not" exactly for the fonts pdffonts lists
// as embedded, and the TrueType check reports exactly those of them pdffonts lists as TrueType.
// Names pdffonts lists with both answers or not at all (the fonts of Type 3 glyph procedures), and
// files that do not open, are left out.
class FontChecksOnCorpusTest : public FontPanesRunTest<FontChecksOnCorpusTest> {
protected:
    void SetUp() override {
        QZV_NEED_CORPUS();
        QZV_NEED_TOOLS("pdffonts");
        runlistfixture::RunListTest::SetUp();
    }
};

TEST_F(FontChecksOnCorpusTest, TrueTypeAndEmbeddingChecksAgreeWithPdffonts) {
    const auto must = Configured(1181, "MustBeEmbedded", 0);
    const auto mustNot = Configured(1180, "MustBeEmbedded", 1);
    ASSERT_TRUE(must && mustNot);
    const auto trueType = Configured(1129, "FontType", 0);
    ASSERT_NE(trueType, nullptr);
    const auto savedTrueType = boundwidgets::ReadBackStored(*trueType);
    ASSERT_NE(savedTrueType, nullptr);
    const auto savedMust = boundwidgets::ReadBackStored(*must);
    const auto savedMustNot = boundwidgets::ReadBackStored(*mustNot);
    ASSERT_TRUE(savedMust && savedMustNot);
    int files = 0;
    // Not embedded, embedded, TrueType.
    int fonts[3] = {0, 0, 0};
    for (const std::string& file : testtools::SmallCorpusPdfs(1 << 20)) {
        if (files >= 40)
            break;
        std::string output;
        if (shellcommand::RunCommand("timeout 20 pdffonts '" + file + "' 2>/dev/null", &output) !=
                0 ||
            output.find("\n") == std::string::npos)
            continue;
        // pdffonts' answer by name; -1 where it gives both.
        std::map<std::string, int> embedded;
        std::map<std::string, int> isTrueType;
        for (const PdffontsRow& row : PdffontsRows(file)) {
            const int rowTrueType = row.type == "TrueType" || row.type == "TrueType (OT)";
            const auto knownType = isTrueType.find(row.name);
            if (knownType == isTrueType.end())
                isTrueType[row.name] = rowTrueType;
            else if (knownType->second != rowTrueType)
                knownType->second = -1;
            const auto known = embedded.find(row.name);
            if (known == embedded.end())
                embedded[row.name] = row.embedded ? 1 : 0;
            else if (known->second != (row.embedded ? 1 : 0))
                known->second = -1;
        }
        if (embedded.empty())
            continue;
        try {
            GODocument probe(pikepdffixtures::PathOf(file));
            probe.GetPageCount();
        } catch (const GException&) {
            continue;
        }
        SCOPED_TRACE(file);
        ++files;
        const std::multiset<std::string> notEmbedded = Reported(file, *savedMust);
        const std::multiset<std::string> isEmbedded = Reported(file, *savedMustNot);
        const std::multiset<std::string> trueTypes = Reported(file, *savedTrueType);
        // Every font a text uses is in one of the embedding checks' lists: the TrueType check
        // reports those pdffonts lists as TrueType, and only those.
        std::set<std::string> used(notEmbedded.begin(), notEmbedded.end());
        used.insert(isEmbedded.begin(), isEmbedded.end());
        for (const std::string& name : used) {
            SCOPED_TRACE("font '" + name + "'");
            const auto theirs = isTrueType.find(name);
            if (theirs == isTrueType.end() || theirs->second < 0)
                continue;
            EXPECT_EQ(trueTypes.count(name) > 0, theirs->second == 1);
            fonts[2] += theirs->second;
        }
        for (const std::string& name : trueTypes)
            EXPECT_EQ(used.count(name), 1u) << name;
        for (const auto& [names, expected] :
             {std::make_pair(&notEmbedded, 0), std::make_pair(&isEmbedded, 1)}) {
            for (const std::string& name : std::set<std::string>(names->begin(), names->end())) {
                SCOPED_TRACE("font '" + name + "'");
                const auto theirs = embedded.find(name);
                // pdffonts leaves out the fonts of Type 3 glyph procedures.
                if (theirs == embedded.end() || theirs->second < 0)
                    continue;
                EXPECT_EQ(theirs->second, expected);
                EXPECT_EQ((expected ? notEmbedded : isEmbedded).count(name), 0u);
                ++fonts[expected];
            }
        }
    }
    EXPECT_GE(files, 10);
    EXPECT_GT(fonts[0], 0);
    EXPECT_GT(fonts[1], 0);
    EXPECT_GT(fonts[2], 0);
}

} // namespace fontchecksthroughpanestest
