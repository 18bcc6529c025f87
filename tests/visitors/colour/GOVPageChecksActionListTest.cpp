// The content-compression, page-box difference and solids-and-tints checks as an action list
// runs them, without panes: the registered prototypes are configured by key, saved in an action
// list file, read back into the visitor tree and expanded into one run list behind a select-all.
// Over the small files of the corpus the pages each box and compression check reports agree with
// what qpdf --json says of the pages' content filters and boxes; the solids-and-tints check read
// back with its threshold agrees with a model over Ghostscript's tiffsep plates.
#include "actiontool/GmtActionListTree.h"
#include "actiontool/GmtVisitorTree.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/render/GprModule.h"
#include "model/GODocument.h"
#include "profiles/GmActionList.h"
#include "profiles/GmActionListFile.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueTable.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/colour/GOVCheckContentCompression.h"
#include "visitors/colour/GOVCheckDiffPageBoxes.h"
#include "visitors/colour/GOVCheckForSolidsAndTints.h"
#include "visitors/colour/GOVColourVisitors.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVRenderSpaceGatherer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace govpagechecksactionlisttest {

// Corpus files up to this size are run.
const off_t kCorpusMaxSize = 150000;

// A page as qpdf sees it: compressed or not, then width and height of the media, crop, art, trim
// and bleed boxes (box code - 1).
struct QpdfPage {
    bool compressed = false;
    double width[5] = {};
    double height[5] = {};
};

// A line holds eleven numbers: the compression flag, then five pairs of width and height in box
// code order. A stream that has failed once stays failed, so a single test at the end catches a
// missing or malformed field anywhere in the line.
bool ReadPage(const std::string& line, QpdfPage& page) {
    std::istringstream fields(line);
    int compressed = 0;
    fields >> compressed;
    page.compressed = compressed != 0;
    for (int box = 0; box < 5; ++box)
        fields >> page.width[box] >> page.height[box];
    return bool(fields);
}

// The pages of each file qpdf reads without warnings, by path.
std::map<std::string, std::vector<QpdfPage>> ReadWithQpdf(const std::vector<std::string>& files) {
    std::string command = std::string(pikepdffixtures::kPython) +
                          " " QZV_SOURCE_DIR "/tests/visitors/colour/read_page_checks.py";
    // All files go to one run of the script, each path in single quotes, so that Python is started
    // once for the whole corpus. The answers are told apart by the line that names each file.
    for (const std::string& file : files)
        command += " '" + file + "'";
    std::string out;
    EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &out), 0) << out;
    std::map<std::string, std::vector<QpdfPage>> pages;
    std::istringstream lines(out);
    std::string line;
    // Points to the page list that the following lines belong to. Elements of a std::map keep
    // their address when others are inserted, so the pointer stays good while the map grows. It is
    // null before the first file and after a skipped one, and page lines met then are ignored.
    std::vector<QpdfPage>* current = nullptr;
    while (std::getline(lines, line)) {
        // Searching backwards from position 0 can only match at the start of the line, which makes
        // this a prefix test. The marker and its space are five characters, so what follows them
        // is the path, spaces included.
        if (line.rfind("FILE ", 0) == 0) {
            current = &pages[line.substr(5)];
        } else if (line.rfind("SKIP ", 0) == 0) {
            current = nullptr;
        } else if (current) {
            QpdfPage page;
            if (ReadPage(line, page))
                current->push_back(page);
        }
    }
    return pages;
}

// The differences are signed, first box minus second, and the box codes must lie between 1 and 5.
// With a bleed box 206 wide and a trim box 200 wide, codes 5 and 4 give 6: this differs when 0 is
// expected but not when 6 is. Deviations up to 0.001 count as equal.
bool BoxesDiffer(const QpdfPage& page, int32_t first, int32_t second, double width, double height) {
    const double dw = page.width[first - 1] - page.width[second - 1];
    const double dh = page.height[first - 1] - page.height[second - 1];
    return std::fabs(dw - width) > 0.001 || std::fabs(dh - height) > 0.001;
}

class PageChecksActionListTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        // The colour visitors are installed before the library starts, and TearDown undoes the two
        // steps in reverse. The flag is set only after a successful start, because GoogleTest
        // calls TearDown even when SetUp has failed.
        GOVInstallColourVisitors();
        ASSERT_TRUE(GOVLibraryStartup());
        mStarted = true;
        RunListTest::SetUp();
    }
    void TearDown() override {
        RunListTest::TearDown();
        // The visitors read back are destroyed while the library is still running. As a member the
        // vector would otherwise live on until the fixture object goes, which is after the
        // shutdown below.
        mActions.clear();
        if (mStarted)
            GOVLibraryShutdown();
        // Starts the map again if none exists once the library is down, so that a test running
        // later in the same process finds one.
        if (GOICC2GCICCSpaceMap::Instance() == nullptr)
            GOICC2GCICCSpaceMap::Startup();
        GOVRemoveColourVisitors();
    }

    // A registered prototype, configured by its keys.
    static std::unique_ptr<GOVisitorBase>
    Configured(int32_t id, const std::vector<std::pair<const char*, GValueImp*>>& values) {
        std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
        EXPECT_NE(visitor, nullptr) << id;
        if (!visitor)
            return nullptr;
        // Each raw value is handed to a shared object here, so callers pass newly created values
        // and do not delete them. Setting a key and applying it are separate steps: LoadSettings
        // comes after all keys are in place.
        for (const auto& value : values)
            visitor->SetSetting(GBuffer(value.first), GSharedObject<GValueImp>(value.second));
        visitor->LoadSettings();
        visitor->SetSeverity(GrDefaultLogging::kWarning);
        return visitor;
    }

    // The actions saved in a new action-list file and read back, in list order.
    void SaveAndReadBack(const std::vector<const GOVisitorBase*>& actions) {
        const std::string path = mFolder.Path("checks.oal");
        {
            // The inner block ends the life of the writing file object before the same path is
            // opened again, so what is read below comes from the saved file and not from objects
            // still in memory.
            GmActionListFile file(recordfile::PathOf(path), true);
            ASSERT_NE(file.GetActionList(), nullptr);
            GmtVisitorNode root;
            // Holds the clones while the tree merely points to them. The nodes are deleted before
            // this vector goes out of scope, so no node is left pointing to a destroyed visitor.
            std::vector<std::unique_ptr<GOVisitorBase>> held;
            for (const GOVisitorBase* action : actions) {
                held.emplace_back(action->Clone());
                root.AppendChild(held.back().get());
            }
            WriteVisitorTree(root, *file.GetActionList());
            GmtVisitorNode::DeleteChildren(root);
            ASSERT_TRUE(file.Save());
        }
        GmActionListFile file(recordfile::PathOf(path), false);
        ASSERT_TRUE(file.IsValid());
        GmtVisitorNode root;
        ASSERT_EQ(BuildTree(*file.GetActionList(), root, nullptr), 0);
        GTable<GOVisitorBase*> visitors;
        // The visitors are gathered before the nodes are deleted, since the tree is the only way
        // to reach them. They outlive their nodes, and mActions then takes ownership in list
        // order, which the tests rely on when they pick an action by index.
        GmtVisitorNode::CollectVisitors(root, visitors);
        GmtVisitorNode::DeleteChildren(root);
        for (int32_t i = 0; i < visitors.GetCount(); ++i)
            mActions.emplace_back(visitors[i]);
        ASSERT_EQ(mActions.size(), actions.size());
    }

    // Hands out plain pointers for Expand. They are borrowed from mActions and hold only as long
    // as that vector keeps its visitors.
    std::vector<const GOVisitorBase*> Actions() const {
        std::vector<const GOVisitorBase*> actions;
        for (const auto& action : mActions)
            actions.push_back(action.get());
        return actions;
    }

    scratch::ScratchFolder mFolder;
    std::vector<std::unique_ptr<GOVisitorBase>> mActions;
    bool mStarted = false;
};

TEST_F(PageChecksActionListTest, CompressionAndBoxChecksAgreeWithQpdfOverTheCorpus) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS(pikepdffixtures::kPython, "qpdf");
    // Crop against art box as registered; bleed against trim box expected 6 points wider.
    const std::unique_ptr<GOVisitorBase> compression = Configured(2098, {});
    const std::unique_ptr<GOVisitorBase> cropArt = Configured(1203, {});
    const std::unique_ptr<GOVisitorBase> bleedTrim =
        Configured(1204, {{"WidthDifference", new GConcreteValueImp<double>(6)}});
    ASSERT_TRUE(compression && cropArt && bleedTrim);
    ASSERT_NO_FATAL_FAILURE(SaveAndReadBack({compression.get(), cropArt.get(), bleedTrim.get()}));
    // Index 2 is the third action saved. Its id and its width difference show that the value set
    // by key, and not just the prototype's default, has survived the way through the file.
    auto* readBleed = dynamic_cast<GOVCheckDiffPageBoxes*>(mActions[2].get());
    ASSERT_NE(readBleed, nullptr);
    EXPECT_EQ(readBleed->GetID(), 1204);
    EXPECT_EQ(readBleed->GetDifference().mWidth, 6);

    const std::vector<std::string> files = testtools::SmallCorpusPdfs(kCorpusMaxSize);
    const std::map<std::string, std::vector<QpdfPage>> qpdf = ReadWithQpdf(files);
    // Counts the files really compared. Files that cannot be opened or whose page count differs
    // from qpdf's are passed over, so without the check at the end the test could succeed with
    // nothing compared.
    int compared = 0;
    int reported[3] = {};
    for (const auto& file : qpdf) {
        SCOPED_TRACE(file.first);
        std::unique_ptr<GODocument> document;
        try {
            document = std::make_unique<GODocument>(pikepdffixtures::PathOf(file.first));
            if (document->GetPageCount() != int32_t(file.second.size()))
                continue;
        } catch (const GException&) {
            continue;
        }
        runlistfixture::Entries entries;
        runlistfixture::Expand(Actions(), entries);
        Run(entries, *document);
        // The three slots match the order of the expected lists: compression, crop against art,
        // bleed against trim. The compression entry is found by its type, but both box checks
        // share one type and are told apart by id in the loop below.
        const GrRecordConfiguration* configurations[3] = {
            runlistfixture::EntryOf<GOVCheckContentCompression>(entries)->GetRecordConfiguration(),
            nullptr, nullptr};
        for (const auto& entry : entries)
            if (auto* boxes = dynamic_cast<GOVCheckDiffPageBoxes*>(entry.get()))
                configurations[boxes->GetID() == 1203 ? 1 : 2] = boxes->GetRecordConfiguration();
        // One list for each check with one number for each page. A page is expected to be reported
        // once or not at all, so a page with uncompressed content gives 1 in the first list, and a
        // box comparison gives its truth value as 0 or 1.
        std::vector<int> expected[3];
        for (const QpdfPage& page : file.second) {
            expected[0].push_back(page.compressed ? 0 : 1);
            expected[1].push_back(BoxesDiffer(page, 2, 3, 0, 0));
            expected[2].push_back(BoxesDiffer(page, 5, 4, 6, 0));
        }
        for (int check = 0; check < 3; ++check) {
            SCOPED_TRACE(check);
            const std::vector<int> found =
                PageInstances(*document, const_cast<GrRecordConfiguration*>(configurations[check]));
            EXPECT_EQ(found, expected[check]);
            for (int n : found)
                reported[check] += n;
        }
        ++compared;
    }
    std::printf("[ corpus   ] %d files compared; pages reported: %d uncompressed, %d crop/art, "
                "%d bleed/trim\n",
                compared, reported[0], reported[1], reported[2]);
    EXPECT_GT(compared, 0);
}

TEST_F(PageChecksActionListTest, SolidsAndTintsReadBackWithItsThresholdAgreeWithTheTiffsepModel) {
    QZV_NEED_TOOLS(pikepdffixtures::kPython, "gs");
    std::unique_ptr<scratch::ScratchFolder> fixtures;
    ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
        "tests/visitors/colour/make_solids_tints_fixtures.py", fixtures));
    // The gatherer is looked up before any document is run, so a start of the library that left it
    // out is reported by the message here and not as a puzzling difference in the lists of names.
    const GprSpaceGatherer gatherer = GprGetSpaceGatherer();
    ASSERT_NE(gatherer, nullptr) << "the library's start installs the space gatherer";
    const std::unique_ptr<GOVisitorBase> check =
        Configured(4930, {{"SolidnessThreshold", new GConcreteValueImp<double>(80)}});
    ASSERT_NE(check, nullptr);
    ASSERT_NO_FATAL_FAILURE(SaveAndReadBack({check.get()}));
    auto* read = dynamic_cast<GOVCheckForSolidsAndTints*>(mActions[0].get());
    ASSERT_NE(read, nullptr);
    // The key is given in percent and kept as a fraction, so 80 becomes 0.8. This is checked on
    // the visitor read back from the file, not on the one that was configured.
    EXPECT_DOUBLE_EQ(read->GetSolidnessThreshold(), 0.8);
    for (const char* name : {"threshold.pdf", "spots.pdf", "basic.pdf"}) {
        SCOPED_TRACE(name);
        const std::string plates = fixtures->Path(std::string(name) + "-plates");
        std::string model;
        // Each fixture gets a plates folder of its own. The 80 passed to the model is the
        // percentage given to the check as SolidnessThreshold, and the two must be changed
        // together for the results to agree.
        ASSERT_EQ(shellcommand::RunCommand(
                      "mkdir -p '" + plates + "' && " + pikepdffixtures::kPython +
                          " " QZV_SOURCE_DIR "/tests/visitors/colour/model_solids_tints.py '" +
                          plates + "' '" + fixtures->Path(name) + "' 72 80 2>&1",
                      &model),
                  0)
            << model;
        GODocument document(pikepdffixtures::PathOf(fixtures->Path(name)));
        runlistfixture::Entries entries;
        runlistfixture::Expand(Actions(), entries);
        Run(entries, document);
        auto* entry = runlistfixture::EntryOf<GOVCheckForSolidsAndTints>(entries);
        ASSERT_NE(entry, nullptr);
        // One entry reports through two configurations, one for solids and one for tints. Each
        // result has one list of values for each page, and the loop below uses the same page index
        // for both.
        const auto solids = PageValues(document, entry->GetSolidsConfiguration(), "CategorySolid");
        const auto tints = PageValues(document, entry->GetTintsConfiguration(), "CategoryTint");
        // The same line the model prints, names in list order.
        std::string found;
        // Each page gives one line, with the names of a kind joined by commas: solids A and B and
        // tint C give "solid A,B | tint C". A kind without names leaves its place empty, but the
        // line is still written, so pages stay aligned with the model's. Values that are not
        // tables of buffers add nothing.
        for (size_t page = 0; page < solids.size(); ++page) {
            std::string lists[2];
            const std::vector<GrValueRef>* values[2] = {&solids[page], &tints[page]};
            for (int kind = 0; kind < 2; ++kind)
                for (const GrValueRef& value : *values[kind])
                    if (const auto* table = dynamic_cast<const GrValueTable*>(value.Get()))
                        for (int32_t i = 0; i < table->GetCount(); ++i)
                            if (const auto* bytes =
                                    dynamic_cast<const GrValueBuffer*>(table->GetAt(i)))
                                lists[kind] += (lists[kind].empty() ? "" : ",") +
                                               std::string(bytes->GetBytes().Data(),
                                                           size_t(bytes->GetBytes().Length()));
            found += "solid " + lists[0] + " | tint " + lists[1] + "\n";
        }
        // The whole text is compared, so the order of the names and the number of pages count as
        // much as the names themselves.
        EXPECT_EQ(found, model);
    }
}

} // namespace govpagechecksactionlisttest
