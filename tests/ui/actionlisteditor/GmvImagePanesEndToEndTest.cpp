// The panes of the image checks and selects as the action-list editor shows them: each action
// added from the library (or, where the library offers no row of it, chosen in a stored list)
// gets its own pane inside the decorations; one setting changed through its widget is saved with
// the list and found again when it is reopened. The resolution check's comparison and image kind
// are its id, so the reopened list holds the action of the new id. The saved records are read
// back with pikepdf. Set through their panes, the resolution check, the filter-type and size
// selects run over pikepdf's image files and over corpus files agree with pdfimages -list; the
// compression and alternates checks find at once what they find once saved and reopened.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GComparatorBase.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOImageInterface.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRDBSlicePage.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/database/GrReportDatabase.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "ui/paneframework/GMOvActionPane.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/fontsimages/GOVFontsImagesVisitors.h"
#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <QAbstractButton>
#include <QComboBox>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmvimagepanesendtoendtest {

using windowtest::PaneChild;
using windowtest::StoredSetting;

std::function<void(GMOvVisitorPane*)> PickItem(const char* name, int index) {
    return [name, index](GMOvVisitorPane* pane) {
        if (QComboBox* combo = PaneChild<QComboBox>(pane, name))
            combo->setCurrentIndex(index);
    };
}

std::function<void(GMOvVisitorPane*)> Click(const char* name) {
    return [name](GMOvVisitorPane* pane) {
        if (QAbstractButton* button = PaneChild<QAbstractButton>(pane, name))
            button->click();
    };
}

std::function<void(GMOvVisitorPane*)> Type(const char* name, const char* text) {
    return [name, text](GMOvVisitorPane* pane) {
        if (auto* field = PaneChild<GvvLineEditWithVariable>(pane, name))
            field->setText(QString::fromUtf8(text));
    };
}

template <typename T>
std::function<void(const GOVisitorBase&)> Expect(const char* key, T value) {
    return [key, value](const GOVisitorBase& saved) {
        EXPECT_EQ(StoredSetting<T>(saved, key), value);
    };
}

class GmvImagePanesEndToEndTest : public windowtest::LibraryPaneEditorTest {
public:
    static void SetUpTestSuite() {
        // Before the kit starts, which registers the families installed so far.
        GOVInstallFontsImagesVisitors();
        windowtest::LibraryPaneEditorTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        windowtest::LibraryPaneEditorTest::TearDownTestSuite();
        GOVRemoveFontsImagesVisitors();
    }
};

TEST_F(GmvImagePanesEndToEndTest, AddedConfiguredSavedAndFoundAgain) {
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    struct Case {
        int32_t id;
        const char* paneClass;
        std::function<void(GMOvVisitorPane*)> change;
        std::function<void(const GOVisitorBase&)> expect;
        // The id the change turns the action into; 0 for the same.
        int32_t savedId;
    };
    const Case cases[] = {
        // Comparison and image kind give the resolution check its id: "more than" (2) on any
        // image 1134, a range 4781, "less than" (0) on 1-bit images 1148.
        {1133, "GMOvCheckImageResolution", PickItem("Comparator", 5),
         Expect<int32_t>("Comparator", 2), 1134},
        {1134, "GMOvCheckImageResolution", PickItem("Comparator", 7),
         Expect<int32_t>("Comparator", 5), 4781},
        {1148, "GMOvCheckImageResolution", PickItem("ImageType", 1),
         Expect<int32_t>("ImageType", 1), 1150},
        {1149, "GMOvCheckImageResolution", PickItem("Comparator", 0),
         Expect<int32_t>("Comparator", 0), 1148},
        {1150, "GMOvCheckImageResolution", Type("Resolution1", "150"),
         Expect<int32_t>("Resolution1", 150), 0},
        {1151, "GMOvCheckImageResolution", PickItem("ImageType", 2),
         Expect<int32_t>("ImageType", 2), 1149},
        {4781, "GMOvCheckImageResolution", Click("IgnoreSoftMask"),
         Expect<bool>("IgnoreSoftMask", true), 0},
        {4332, "GMOvSelectByImageResolution", Type("Resolution2", "900"),
         Expect<int32_t>("Resolution2", 900), 0},
        {3147, "GMOvCheckImageCompression", PickItem("FilterType", 5),
         Expect<int32_t>("FilterType", 7), 0},
        {2088, "GMOvCheckFilters", Click("Type#8"), Expect<int32_t>("Type", 500), 0},
        {3146, "GMOvSelectImageByFilterType", Click("ImageFilterType#16"),
         Expect<int32_t>("ImageFilterType", 24), 0},
        {3127, "GMOvCheckImageAlternates", Click("DefaultForPrintOnly#1"),
         Expect<bool>("DefaultForPrintOnly", true), 0},
        {3209, "GMOvSelectImageAlternates", Click("DefaultForPrintOnly#1"),
         Expect<bool>("DefaultForPrintOnly", true), 0},
        {1190, "GMOvCheckOPIType", PickItem("OPIType", 3), Expect<int32_t>("OPIType", 3), 0},
        {1227, "GMOvSelectImageType", PickItem("ImageType", 4), Expect<int32_t>("ImageType", 5), 0},
        {4780, "GMOvSelectImageBySize", Type("Size", "1000"), Expect<int32_t>("Size", 1000), 0},
    };
    std::set<int32_t> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        covered.insert(c.id);
        const auto saved =
            LibraryOffers(c.id)
                ? AddConfigureAndReopen(c.id, c.paneClass, c.change, c.savedId)
                : ChooseConfigureAndReopen(c.id, 1003, c.paneClass, c.change, c.savedId);
        ASSERT_NE(saved, nullptr);
        if (c.expect)
            c.expect(*saved);
        std::string records;
        ASSERT_EQ(shellcommand::RunCommand(
                      std::string(pikepdffixtures::kPython) +
                          " " QZV_SOURCE_DIR "/tests/profiles/items/item_record.py actions '" +
                          mFolder.Path(std::to_string(c.id) + ".oal") + "' 2>&1",
                      &records),
                  0)
            << records;
        // The record after the line-width fix's.
        std::istringstream lines(records);
        std::string record;
        std::getline(lines, record);
        std::getline(lines, record);
        const int32_t savedId = c.savedId ? c.savedId : c.id;
        EXPECT_NE(record.find("\"100000\": [\"int\", " + std::to_string(savedId) + "]"),
                  std::string::npos)
            << record;
    }
    EXPECT_EQ(covered.size(), 16u);
}

// The fixtures of the image checks, pikepdf's files with one page each, and those of the image
// fixes (with alternates).
class GmvImagePanesRunTest : public GmvImagePanesEndToEndTest {
protected:
    static std::string ImageFixture(const std::string& name) {
        if (!sImages)
            pikepdffixtures::WriteFixtures("tests/visitors/fontsimages/make_image_fixtures.py",
                                           sImages);
        EXPECT_TRUE(sImages);
        return sImages ? sImages->Path(name + ".pdf") : std::string();
    }
    static std::string AlternatesFixture(const std::string& name) {
        if (!sAlternates)
            pikepdffixtures::WriteFixtures("tests/visitors/fontsimages/make_image_fix_fixtures.py",
                                           sAlternates);
        EXPECT_TRUE(sAlternates);
        return sAlternates ? sAlternates->Path(name + ".pdf") : std::string();
    }

    static std::vector<std::vector<std::string>> PdfimagesRows(const std::string& file) {
        std::string output;
        // Its complaints about damaged content go to the error stream.
        EXPECT_EQ(shellcommand::RunCommand("pdfimages -list '" + file + "' 2>/dev/null", &output),
                  0)
            << output;
        std::istringstream lines(output);
        std::string line;
        for (int skip = 0; skip < 2 && std::getline(lines, line); ++skip) {
        }
        std::vector<std::vector<std::string>> rows;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::vector<std::string> row;
            for (std::string word; words >> word;)
                row.push_back(word);
            if (row.size() >= 16 && std::isdigit(static_cast<unsigned char>(row[0][0])))
                rows.push_back(row);
        }
        return rows;
    }

    struct Outcome {
        // Findings of the check, summed over the pages.
        int reported = 0;
        // Per image met, whether it is left selected.
        std::vector<bool> selected;
    };

    static Outcome RunOver(const GOVisitorBase& action, const std::string& file) {
        Outcome outcome;
        std::unique_ptr<GOVisitorBase> prototype(action.Clone());
        prototype->SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Entries entries;
        runlistfixture::Expand({prototype.get()}, entries);
        GrReportDatabase database;
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&database, scope);
        {
            GODocument document(pikepdffixtures::PathOf(file));
            std::vector<GSharedObject<GOPage>> pages;
            runlistfixture::RunOverPages(entries, document, pages);
            for (const selectionchain::Seen& s : selectionchain::Collect(document, pages))
                if (s.Is(GOImageInterface::kKind))
                    outcome.selected.push_back(s.selected);
            if (auto* check = runlistfixture::EntryOf<GOVDefaultCheck>(entries)) {
                GrRecordConfiguration* configuration = check->GetRecordConfiguration();
                GrRDBSliceDoc* slice = database.FindDocSlice(document.GetPDFDoc());
                for (int32_t page = 0; slice && configuration && page < document.GetPageCount();
                     ++page) {
                    const GSharedObject<GrRDBSlicePage> pageSlice =
                        slice->GetPageSlice(document.GetPage(page).Get());
                    const GrRecord* record =
                        pageSlice.IsNull() ? nullptr : pageSlice->GetRecord(configuration);
                    outcome.reported += int(finding::IDsUnder(record, "Instances").size());
                }
            }
            pages.clear();
        }
        scope.End();
        return outcome;
    }

    // A new action of the id, configured through the pane the factory builds for it and run
    // without being saved.
    static std::unique_ptr<GOVisitorBase>
    ConfiguredAtOnce(int32_t id, const std::function<void(GMOvVisitorPane*)>& change) {
        std::unique_ptr<GOVisitorBase> action(CreateVisitor(id));
        EXPECT_NE(action, nullptr);
        if (!action)
            return action;
        std::unique_ptr<GMOvActionPane> pane(
            GMOvPaneFactory::Instance().CreateVisitorPane(action.get(), nullptr));
        EXPECT_NE(pane, nullptr);
        if (pane)
            change(pane->GetVisitorPane());
        return action;
    }

    // The action configured in the editor, saved and reopened: added from the library, or, where
    // the library offers no row of it, chosen in a stored list.
    std::unique_ptr<GOVisitorBase> Saved(int32_t id, const char* paneClass,
                                         const std::function<void(GMOvVisitorPane*)>& change) {
        return LibraryOffers(id) ? AddConfigureAndReopen(id, paneClass, change)
                                 : ChooseConfigureAndReopen(id, 1003, paneClass, change);
    }

    static std::unique_ptr<scratch::ScratchFolder> sImages;
    static std::unique_ptr<scratch::ScratchFolder> sAlternates;
};

std::unique_ptr<scratch::ScratchFolder> GmvImagePanesRunTest::sImages;
std::unique_ptr<scratch::ScratchFolder> GmvImagePanesRunTest::sAlternates;

const char* const kResolutionFiles[] = {"res-300x300-at-100x100",
                                        "res-form",
                                        "res-724x724-at-720x720",
                                        "res-714x714-at-720x720",
                                        "res-150x600-at-72x72",
                                        "res-151x151-at-72x72",
                                        "res-1504x1504-at-720x720",
                                        "res-63x2000-at-100x100",
                                        "res-3005x3005-at-720x720",
                                        "dct-big",
                                        "dct-half",
                                        "a85-dct",
                                        "flate-grey",
                                        "grey1",
                                        "lzw"};

// pdfimages' whole-number ppi as a number, -1 when it shows none.
double PpiOf(const std::string& text) {
    return text.empty() || text == "-" ? -1 : std::stod(text);
}

// Set through the editor to "less than" 150 ppi, the resolution check reports the images of
// which pdfimages -list shows an x-ppi or a y-ppi below 150; the filter select left at "JPEG"
// (switched away and back) keeps the images of its enc jpeg; the size select set to "more than"
// 1000 pixels those whose width or height column exceeds 1000.
TEST_F(GmvImagePanesRunTest, ResolutionFilterAndSizeAgreeWithPdfimages) {
    QZV_NEED_TOOLS("pdfimages", pikepdffixtures::kPython);
    const auto resolution = Saved(1133, "GMOvCheckImageResolution", Type("Resolution1", "150"));
    const auto jpeg = Saved(3146, "GMOvSelectImageByFilterType", [](GMOvVisitorPane* pane) {
        Click("ImageFilterType#16")(pane);
        Click("ImageFilterType#16")(pane);
    });
    const auto size = Saved(4780, "GMOvSelectImageBySize", [](GMOvVisitorPane* pane) {
        PickItem("CompareOperator", 5)(pane);
        Type("Size", "1000")(pane);
    });
    ASSERT_TRUE(resolution && jpeg && size);
    EXPECT_EQ(resolution->GetID(), 1133);
    EXPECT_EQ(StoredSetting<int32_t>(*resolution, "Resolution1"), 150);
    EXPECT_EQ(StoredSetting<int32_t>(*jpeg, "ImageFilterType"), 8);
    EXPECT_EQ(StoredSetting<int32_t>(*size, "CompareOperator"), 6);
    int low = 0, jpegs = 0, large = 0;
    for (const char* name : kResolutionFiles) {
        SCOPED_TRACE(name);
        const std::string file = ImageFixture(name);
        const auto rows = PdfimagesRows(file);
        ASSERT_EQ(rows.size(), 1u);
        // Columns: 3 width, 4 height, 8 enc, 12 x-ppi, 13 y-ppi.
        const std::vector<std::string>& row = rows[0];
        const bool below = PpiOf(row[12]) < 150 || PpiOf(row[13]) < 150;
        const bool isJpeg = row[8] == "jpeg";
        const bool isLarge = std::stoi(row[3]) > 1000 || std::stoi(row[4]) > 1000;
        low += below;
        jpegs += isJpeg;
        large += isLarge;
        EXPECT_EQ(RunOver(*resolution, file).reported, below ? 1 : 0);
        EXPECT_EQ(RunOver(*jpeg, file).selected, std::vector<bool>{isJpeg});
        EXPECT_EQ(RunOver(*size, file).selected, std::vector<bool>{isLarge});
    }
    EXPECT_GE(low, 3);
    EXPECT_GE(jpegs, 3);
    EXPECT_GE(large, 3);
}

// The compression check set through its pane to JPEG images that must stay below 40 % of their
// size reports, at once and after save and reopen, the JPEG images of which pdfimages shows a
// ratio of 40 % or more.
TEST_F(GmvImagePanesRunTest, CompressionCheckFindsAtOnceWhatItFindsAfterReopening) {
    QZV_NEED_TOOLS("pdfimages", pikepdffixtures::kPython);
    const auto change = [](GMOvVisitorPane* pane) {
        PickItem("FilterType", 1)(pane);
        PickItem("CompareOperator", 0)(pane);
        Type("CompressionValue", "40")(pane);
    };
    const auto atOnce = ConfiguredAtOnce(3147, change);
    const auto saved = Saved(3147, "GMOvCheckImageCompression", change);
    ASSERT_TRUE(atOnce && saved);
    EXPECT_EQ(int(StoredSetting<GComparatorBase::Operator>(*saved, "CompareOperator")),
              int(GComparatorBase::kLessThan));
    EXPECT_EQ(StoredSetting<int32_t>(*saved, "FilterType"), 3);
    int reported = 0;
    for (const char* name : {"dct-big", "dct-half", "dct-ten", "a85-dct", "flate-grey", "lzw"}) {
        SCOPED_TRACE(name);
        const std::string file = ImageFixture(name);
        const auto rows = PdfimagesRows(file);
        ASSERT_EQ(rows.size(), 1u);
        // Column 15: the ratio in percent.
        const bool expected = rows[0][8] == "jpeg" && std::stod(rows[0][15]) >= 40;
        const int found = RunOver(*atOnce, file).reported;
        EXPECT_EQ(found, expected ? 1 : 0);
        EXPECT_EQ(RunOver(*saved, file).reported, found);
        reported += found;
    }
    EXPECT_EQ(reported, 3);
}

// The alternates check set through its pane reports, at once and after save and reopen, the
// images pikepdf finds with alternates (and, for "default for printing", with one marked so).
TEST_F(GmvImagePanesRunTest, AlternatesCheckFindsAtOnceWhatItFindsAfterReopening) {
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    for (int button : {1, 0}) {
        SCOPED_TRACE(button);
        // Away from the button and back, so that it is chosen by hand.
        const auto change = [button](GMOvVisitorPane* pane) {
            Click(button ? "DefaultForPrintOnly#0" : "DefaultForPrintOnly#1")(pane);
            Click(button ? "DefaultForPrintOnly#1" : "DefaultForPrintOnly#0")(pane);
        };
        const auto atOnce = ConfiguredAtOnce(3127, change);
        const auto saved = Saved(3127, "GMOvCheckImageAlternates", change);
        ASSERT_TRUE(atOnce && saved);
        EXPECT_EQ(StoredSetting<bool>(*saved, "DefaultForPrintOnly"), button == 1);
        int reported = 0;
        for (const char* name : {"alt-empty", "alt-noprint", "alt-print", "alt-equal"}) {
            SCOPED_TRACE(name);
            const std::string file = AlternatesFixture(name);
            std::string count;
            ASSERT_EQ(shellcommand::RunCommand(
                          std::string(pikepdffixtures::kPython) +
                              " -c \"import pikepdf,sys\n"
                              "n=0\n"
                              "pdf=pikepdf.open(sys.argv[1])\n"
                              "for p in pdf.pages:\n"
                              "  for k,x in p.images.items():\n"
                              "    a=list(x.get('/Alternates',[]))\n"
                              "    if " +
                              (button ? "any(bool(d.get('/DefaultForPrinting',False)) for d in a)"
                                      : "len(a)>0") +
                              ": n+=1\n"
                              "print(n)\" '" +
                              file + "'",
                          &count),
                      0)
                << count;
            const int expected = std::stoi(count);
            const int found = RunOver(*atOnce, file).reported;
            EXPECT_EQ(found, expected);
            EXPECT_EQ(RunOver(*saved, file).reported, found);
            reported += found;
        }
        EXPECT_GE(reported, 1);
    }
}

// Corpus pages with images of known kinds, each one page or more, that pdfimages reads whole.
const char* const kCorpusImageFiles[] = {
    "issue18042.pdf", "jpx_smaskindata.pdf", "ccitt_EndOfBlock_false.pdf",
    "issue11931.pdf", "issue2761.pdf",       "stamps.pdf",
    "issue1350.pdf",  "pdfjs_wikipedia.pdf"};

// The same three actions, set through the editor, over corpus files: the resolution check
// reports the images and soft masks of which pdfimages -list shows an x-ppi or y-ppi below 150,
// the filter select keeps the images of enc jpeg, the size select those wider or higher than
// 1000 pixels. A file whose rows show 149 or 150 ppi (pdfimages rounds, the check allows half a
// pixel per inch) is not compared for the resolution.
TEST_F(GmvImagePanesRunTest, CorpusImagesAgreeWithPdfimages) {
    QZV_NEED_TOOLS("pdfimages", pikepdffixtures::kPython);
    const std::string folder = QZV_CORPUS_DIR "/pdfjs/";
    if (!std::ifstream(folder + kCorpusImageFiles[0]).good())
        GTEST_SKIP() << "no corpus in " << folder;
    const auto resolution = Saved(1133, "GMOvCheckImageResolution", Type("Resolution1", "150"));
    const auto jpeg = Saved(3146, "GMOvSelectImageByFilterType", [](GMOvVisitorPane* pane) {
        Click("ImageFilterType#16")(pane);
        Click("ImageFilterType#16")(pane);
    });
    const auto size = Saved(4780, "GMOvSelectImageBySize", [](GMOvVisitorPane* pane) {
        PickItem("CompareOperator", 5)(pane);
        Type("Size", "1000")(pane);
    });
    ASSERT_TRUE(resolution && jpeg && size);
    int compared = 0, low = 0, jpegs = 0, large = 0;
    for (const char* name : kCorpusImageFiles) {
        SCOPED_TRACE(name);
        const std::string file = folder + name;
        if (!std::ifstream(file).good())
            continue;
        int expectLow = 0, expectJpeg = 0, expectLarge = 0;
        bool nearLimit = false;
        for (const std::vector<std::string>& row : PdfimagesRows(file)) {
            // Columns: 2 type, 3 width, 4 height, 8 enc, 12 x-ppi, 13 y-ppi.
            const double x = PpiOf(row[12]), y = PpiOf(row[13]);
            if (row[2] == "image" || row[2] == "smask") {
                expectLow += x < 150 || y < 150;
                nearLimit = nearLimit || x == 149 || x == 150 || y == 149 || y == 150;
            }
            if (row[2] != "image")
                continue;
            expectJpeg += row[8] == "jpeg";
            expectLarge += std::stoi(row[3]) > 1000 || std::stoi(row[4]) > 1000;
        }
        const auto count = [](const std::vector<bool>& selected) {
            return int(std::count(selected.begin(), selected.end(), true));
        };
        if (!nearLimit) {
            EXPECT_EQ(RunOver(*resolution, file).reported, expectLow);
        }
        EXPECT_EQ(count(RunOver(*jpeg, file).selected), expectJpeg);
        EXPECT_EQ(count(RunOver(*size, file).selected), expectLarge);
        ++compared;
        low += expectLow;
        jpegs += expectJpeg;
        large += expectLarge;
    }
    EXPECT_GE(compared, 6);
    EXPECT_GE(low, 5);
    EXPECT_GE(jpegs, 5);
    EXPECT_GE(large, 5);
}

} // namespace gmvimagepanesendtoendtest
