// A profile holding the annotation, binding, page-size, layer, other-object and scaled-page items
// run over documents as a whole: what each check reports agrees one to one with what qpdf,
// pdfinfo and pikepdf say of each document.

#include "profiles/items/GpetProfileEditorTool.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/profiles/items/ProfileRunFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using profilerun::Finding;

// A check's visitor id and how many findings it made.
using PageObjectRunFinding = std::pair<int32_t, int>;

// What the tools say the checks report for the file, through the probe script; a corpus file's
// answer is kept.
std::vector<PageObjectRunFinding> PageObjectRunToolFindings(const std::string& file,
                                                            bool corpus = false,
                                                            const char* probe = "page_object") {
    const std::string script =
        std::string(QZV_SOURCE_DIR "/tests/profiles/items/") + probe + "_probe.py";
    const std::string command =
        std::string(pikepdffixtures::kPython) + " " + script + " '" + file + "' 2>/dev/null";
    int status = -1;
    std::string output;
    if (corpus)
        status = referencecache::Run(command, {script, file}, "qpdf --version", &output);
    else
        output = profilerun::Shell(command, &status);
    EXPECT_EQ(status, 0) << file;
    std::vector<PageObjectRunFinding> out;
    std::istringstream lines(output);
    int32_t visitor = 0;
    int count = 0;
    while (lines >> visitor >> count)
        out.emplace_back(visitor, count);
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<PageObjectRunFinding> PageObjectRunCounts(const std::vector<Finding>& findings) {
    std::vector<PageObjectRunFinding> out;
    for (const Finding& f : findings)
        out.emplace_back(f.visitorID, f.instances);
    std::sort(out.begin(), out.end());
    return out;
}

std::string PageObjectRunDescribe(const std::vector<PageObjectRunFinding>& findings) {
    std::string text;
    for (const PageObjectRunFinding& f : findings)
        text += std::to_string(f.first) + " x" + std::to_string(f.second) + "; ";
    return text;
}

class ProfileRunPageObjectItemsTest : public profilerun::ProfileRunTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdfinfo", "mutool", pikepdffixtures::kPython);
        ProfileRunTest::SetUp();
        if (!sFixtures) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/profiles/items/make_page_object_fixtures.py", sFixtures));
        }
    }
    static void TearDownTestSuite() { sFixtures.reset(); }

    // One item of each type, every annotation kind switched on; with fixes, every fix there is
    // switched on, the print flags flipped and the form fields flattened.
    void MakeCheckProfile(const std::string& name, bool fixes = false) {
        MakeDatabaseProfile(name, [&](GpetProfileEditorTool& tool) {
            // The general item reports no inventory here.
            GpetItemList* general = tool.FindItems(GpetProfileItemManager::kGeneralCategory);
            ASSERT_NE(general, nullptr);
            ASSERT_EQ(general->size(), 1u);
            for (const int32_t key : {2002, 2003, 2004, 2005, 2008, 2009, 2017, 2018, 2019})
                general->front()->SetSetting(key, MakeSettingValue<bool>(false));
            // Page sizes are those of the media box.
            general->front()->SetSetting(6011, MakeSettingValue<int32_t>(0));
            const std::map<int32_t, std::vector<int32_t>> switches = {
                {121, {28000, 28001, 28002}},
                {122, {28006, 28018, 28007, 28008, 28009, 28013, 28012, 28010}},
            };
            for (const int32_t type :
                 {121, 122, 123, 139, 15, 36, 119, 124, 125, 126, 127, 128, 129, 130, 131, 41}) {
                const int32_t category = GpetProfileItemManager::GetCategory(type);
                tool.AddItem(category, type, -1);
                tool.GetProfile()->SetCategoryOn(category, true);
                GpetProfileItem& item = *tool.FindItems(category)->back();
                ASSERT_EQ(item.GetID(), type);
                const auto own = switches.find(type);
                if (own != switches.end()) {
                    for (const int32_t key : own->second)
                        item.SetSetting(key, MakeSettingValue<bool>(true));
                }
                const auto fix = kFixSwitches.find(type);
                if (fixes && fix != kFixSwitches.end())
                    item.SetSetting(fix->second, MakeSettingValue<bool>(true));
                if (fixes && type == 123)
                    item.SetSetting(2, MakeSettingValue<int32_t>(1));
                if (fixes && type == 126)
                    item.SetSetting(29008, MakeSettingValue<int32_t>(1));
            }
        });
    }

    // The invisible-object, line-art, outside-box and text-size items: flatness above 1, objects
    // outside the trim box; with fixes, the invisible-text, invisible line art, flatness and
    // outside-box fixes on.
    void MakeGeometryProfile(const std::string& name, bool fixes) {
        MakeDatabaseProfile(name, [&](GpetProfileEditorTool& tool) {
            GpetItemList* general = tool.FindItems(GpetProfileItemManager::kGeneralCategory);
            ASSERT_NE(general, nullptr);
            for (const int32_t key : {2002, 2003, 2004, 2005, 2008, 2009, 2017, 2018, 2019})
                general->front()->SetSetting(key, MakeSettingValue<bool>(false));
            for (const int32_t type : {110, 101, 103, 44, 104}) {
                const int32_t category = GpetProfileItemManager::GetCategory(type);
                tool.AddItem(category, type, -1);
                tool.GetProfile()->SetCategoryOn(category, true);
                GpetProfileItem& item = *tool.FindItems(category)->back();
                if (type == 103)
                    item.SetSetting(23005, MakeSettingValue<double>(1));
                if (type == 44)
                    item.SetSetting(6043, MakeSettingValue<int32_t>(2));
                const std::map<int32_t, int32_t> fixSwitches = {
                    {110, 22007}, {101, 23008}, {103, 23007}, {44, 6056}};
                const auto fix = fixSwitches.find(type);
                if (fixes && fix != fixSwitches.end())
                    item.SetSetting(fix->second, MakeSettingValue<bool>(true));
            }
        });
    }

    // Each type's fix switch.
    static inline const std::map<int32_t, int32_t> kFixSwitches = {
        {121, 28014}, {122, 28016}, {139, 3},     {123, 1},     {15, 3015},
        {124, 29006}, {125, 29007}, {126, 29000}, {127, 29001}, {128, 29002},
        {129, 29003}, {130, 29004}, {131, 29005},
    };

    static std::unique_ptr<scratch::ScratchFolder> sFixtures;
};

std::unique_ptr<scratch::ScratchFolder> ProfileRunPageObjectItemsTest::sFixtures;

TEST_F(ProfileRunPageObjectItemsTest, FixturesReportWhatTheToolsFind) {
    MakeCheckProfile("checks.vpp");
    // Each check finds something in one fixture and nothing in the other.
    std::map<int32_t, int> reported;
    const std::vector<std::string> files = {sFixtures->Path("objects.pdf"),
                                            sFixtures->Path("plain.pdf")};
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::vector<PageObjectRunFinding> expected = PageObjectRunToolFindings(file);
        const std::vector<PageObjectRunFinding> found =
            PageObjectRunCounts(RunProfile("checks.vpp", file));
        EXPECT_EQ(found, expected) << "found " << PageObjectRunDescribe(found) << "\nexpected "
                                   << PageObjectRunDescribe(expected);
        for (const PageObjectRunFinding& f : expected)
            ++reported[f.first];
    }
    for (const int32_t id :
         {2022, 3180, 3182, 3113, 1164, 3244, 3203, 3211, 3150, 3151, 3152, 3153, 3154, 3155, 3306})
        EXPECT_GT(reported[id], 0) << id;
}

// With every fix on, the saved document passes qpdf's check and the tools find none of what the
// fixes remove or change; a run of the checks alone over it agrees with the tools again.
TEST_F(ProfileRunPageObjectItemsTest, FixesLeaveDocumentsTheToolsFindClean) {
    MakeCheckProfile("fixes.vpp", true);
    MakeCheckProfile("checks.vpp");
    const std::string file = sFixtures->Path("objects.pdf");
    const std::string saved = sFixtures->Path("objects-fixed.pdf");
    const std::vector<PageObjectRunFinding> before = PageObjectRunToolFindings(file);
    const std::vector<Finding> fixing = RunProfile("fixes.vpp", file, saved);
    // The fixes report changes in the document's and the pages' records: the binding,
    // JavaScript, the flattened field, the three document parts, the destinations and the marked
    // content. The annotations are removed after the checks and the print-flag change found
    // them: an annotation no longer on its page is named by no stored id, so what was logged
    // about it leaves the stored report with it.
    const auto reported = [&](int32_t visitor) {
        return std::any_of(fixing.begin(), fixing.end(),
                           [&](const Finding& f) { return f.visitorID == visitor; });
    };
    for (const int32_t fix : {2086, 3204, 4806, 2050, 3187, 3160})
        EXPECT_TRUE(reported(fix))
            << fix << ": " << PageObjectRunDescribe(PageObjectRunCounts(fixing));
    for (const int32_t onAnnotations : {2022, 3180, 3181, 3182})
        EXPECT_FALSE(reported(onAnnotations))
            << onAnnotations << ": " << PageObjectRunDescribe(PageObjectRunCounts(fixing));
    int status = -1;
    const std::string check = profilerun::Shell("qpdf --check '" + saved + "'", &status);
    EXPECT_EQ(status, 0) << check;
    const std::vector<PageObjectRunFinding> after = PageObjectRunToolFindings(saved);
    // What no fix touches stays: the page sizes, the layer, the scaling factor.
    const std::vector<PageObjectRunFinding> kept = {{1164, 1}, {3244, 1}, {3306, 1}};
    EXPECT_EQ(after, kept) << "after " << PageObjectRunDescribe(after) << "\nbefore "
                           << PageObjectRunDescribe(before);
    const std::vector<PageObjectRunFinding> found =
        PageObjectRunCounts(RunProfile("checks.vpp", saved));
    EXPECT_EQ(found, after) << "found " << PageObjectRunDescribe(found);
}

// The print-setting fix alone, flipping the flags: every annotation stays, none prints any more,
// and the rest the tools find is as before.
TEST_F(ProfileRunPageObjectItemsTest, PrintFlagFixLeavesNoAnnotationPrinting) {
    MakeDatabaseProfile("print.vpp", [&](GpetProfileEditorTool& tool) {
        GpetItemList* general = tool.FindItems(GpetProfileItemManager::kGeneralCategory);
        ASSERT_NE(general, nullptr);
        for (const int32_t key : {2002, 2003, 2004, 2005, 2008, 2009, 2017, 2018, 2019})
            general->front()->SetSetting(key, MakeSettingValue<bool>(false));
        const int32_t category = GpetProfileItemManager::GetCategory(123);
        tool.AddItem(category, 123, -1);
        tool.GetProfile()->SetCategoryOn(category, true);
        GpetProfileItem& item = *tool.FindItems(category)->back();
        item.SetSetting(1, MakeSettingValue<bool>(true));
        item.SetSetting(2, MakeSettingValue<int32_t>(1));
    });
    const std::string file = sFixtures->Path("objects.pdf");
    const std::string saved = sFixtures->Path("objects-print.pdf");
    std::vector<PageObjectRunFinding> expected = PageObjectRunToolFindings(file);
    const auto printing =
        std::find_if(expected.begin(), expected.end(),
                     [](const PageObjectRunFinding& f) { return f.first == 3180; });
    ASSERT_NE(printing, expected.end());
    const int flipped = printing->second;
    expected.erase(printing);
    const std::vector<PageObjectRunFinding> fixing =
        PageObjectRunCounts(RunProfile("print.vpp", file, saved));
    // The check reports the printing annotations, the change flips each of them.
    const std::vector<PageObjectRunFinding> reported = {{3180, flipped}, {3181, flipped}};
    EXPECT_EQ(fixing, reported) << PageObjectRunDescribe(fixing);
    int status = -1;
    const std::string check = profilerun::Shell("qpdf --check '" + saved + "'", &status);
    EXPECT_EQ(status, 0) << check;
    const std::vector<PageObjectRunFinding> after = PageObjectRunToolFindings(saved);
    EXPECT_EQ(after, expected) << "after " << PageObjectRunDescribe(after);
}

// Corpus files chosen by their annotations, form fields, outlines and marked content as qpdf
// shows them; a file that the corpus lacks is passed over.
TEST_F(ProfileRunPageObjectItemsTest, CorpusFilesReportWhatTheToolsFind) {
    QZV_NEED_CORPUS();
    MakeCheckProfile("checks.vpp");
    int compared = 0;
    for (const char* name : {"pdfjs/annotation_hidden_print.pdf",
                             "pdfjs/freetext_no_appearance.pdf", "qpdf/annotation-no-resources.pdf",
                             "pdfjs/acroform_calculation_order.pdf", "pdfjs/red_stamp.pdf"}) {
        const std::string file = testtools::CorpusPath(name);
        if (!std::ifstream(file).good())
            continue;
        SCOPED_TRACE(name);
        const std::vector<PageObjectRunFinding> expected = PageObjectRunToolFindings(file, true);
        const std::vector<PageObjectRunFinding> found =
            PageObjectRunCounts(RunProfile("checks.vpp", file));
        EXPECT_EQ(found, expected) << "found " << PageObjectRunDescribe(found) << "\nexpected "
                                   << PageObjectRunDescribe(expected);
        ++compared;
    }
    EXPECT_GE(compared, 3);
}

// What the page-size and layer print-state probe says the items of MakeSizeAndLayerProfile
// report for the file, measuring the box given as pdfinfo names it; a corpus file's answer is kept.
std::vector<Finding> PageSizeLayerToolFindings(const std::string& file, const char* box,
                                               int32_t visitor, bool corpus) {
    const std::string script = QZV_SOURCE_DIR "/tests/profiles/items/page_size_layer_probe.py";
    const std::string command = std::string(pikepdffixtures::kPython) + " " + script + " '" + file +
                                "' " + box + " " + std::to_string(visitor) +
                                " 596 800 2 OFF 2>/dev/null";
    int status = -1;
    std::string output;
    if (corpus)
        status = referencecache::Run(command, {script, file}, "qpdf --version; pdfinfo -v 2>&1",
                                     &output);
    else
        output = profilerun::Shell(command, &status);
    EXPECT_EQ(status, 0) << file;
    std::vector<Finding> out;
    std::istringstream lines(output);
    Finding f{0, 0, 0};
    while (lines >> f.visitorID >> f.messageID >> f.instances)
        out.push_back(f);
    return out;
}

// The page-size item (596 x 800 points within 2, turned pages accepted) measuring the box the
// general item names (choice 0 the media box, 2 the trim box), and the layer print-state item
// wanting layers off for printing: each page failing in one side or both, and each layer whose
// applied print state is not off, is reported under its own record, as pdfinfo -box and qpdf
// show the file; so are the corpus files with layers, of several page sizes.
TEST_F(ProfileRunPageObjectItemsTest, PageSizesAndLayerPrintStatesReportWhatTheToolsFind) {
    struct BoxCase {
        int32_t choice;
        const char* box;
        int32_t visitor;
    };
    const BoxCase cases[] = {{0, "MediaBox", 1192}, {2, "TrimBox", 1198}};
    for (const BoxCase& c : cases) {
        const std::string profile = std::string("size-") + c.box + ".vpp";
        MakeDatabaseProfile(profile, [&](GpetProfileEditorTool& tool) {
            GpetItemList* general = tool.FindItems(GpetProfileItemManager::kGeneralCategory);
            ASSERT_NE(general, nullptr);
            for (const int32_t key : {2002, 2003, 2004, 2005, 2008, 2009, 2017, 2018, 2019})
                general->front()->SetSetting(key, MakeSettingValue<bool>(false));
            general->front()->SetSetting(6011, MakeSettingValue<int32_t>(c.choice));
            for (const int32_t type : {38, 145}) {
                const int32_t category = GpetProfileItemManager::GetCategory(type);
                tool.AddItem(category, type, -1);
                tool.GetProfile()->SetCategoryOn(category, true);
                GpetProfileItem& item = *tool.FindItems(category)->back();
                ASSERT_EQ(item.GetID(), type);
                if (type == 38) {
                    item.SetSetting(6012, MakeSettingValue<double>(596));
                    item.SetSetting(6013, MakeSettingValue<double>(800));
                    item.SetSetting(6072, MakeSettingValue<double>(2));
                    item.SetSetting(6073, MakeSettingValue<bool>(true));
                } else {
                    // Off for printing.
                    item.SetSetting(32000, MakeSettingValue<int32_t>(1));
                }
            }
        });
    }
    std::vector<std::pair<std::string, bool>> files = {{sFixtures->Path("layers.pdf"), false},
                                                       {sFixtures->Path("objects.pdf"), false}};
    if (testtools::CorpusPresent()) {
        for (const char* name :
             {"pdfjs/bug1650302_reduced.pdf", "pdfjs/issue15262.pdf", "pdfjs/issue269_2.pdf",
              "pdfjs/issue9949.pdf", "pdfjs/cmykjpeg.pdf", "pdfjs/issue17679_2.pdf"}) {
            const std::string file = testtools::CorpusPath(name);
            if (std::ifstream(file).good())
                files.emplace_back(file, true);
        }
    }
    std::map<int32_t, int> reported;
    for (const auto& [file, corpus] : files) {
        SCOPED_TRACE(file);
        for (const BoxCase& c : cases) {
            const std::vector<Finding> expected =
                PageSizeLayerToolFindings(file, c.box, c.visitor, corpus);
            const std::vector<Finding> found =
                RunProfile(std::string("size-") + c.box + ".vpp", file);
            EXPECT_TRUE(profilerun::SameFindings(found, expected))
                << c.box << ": found " << profilerun::Describe(found) << "\nexpected "
                << profilerun::Describe(expected);
            for (const Finding& f : expected)
                reported[f.messageID] += f.instances;
        }
    }
    // Width alone, height alone, both sides, and layers.
    for (const int32_t message : {4309711, 4309710, 4309712, 4311801})
        EXPECT_GT(reported[message], 0) << message;
}

// The invisible-object, line-art, outside-box and text-size items over drawn objects: invisible
// text, a flat path, a square outside the trim box and 4-point text report what mutool trace and
// pikepdf show; a path that only clips (W n), which mutool traces as a clip and no painted path,
// is no invisible object, nor is a path ended without painting.
TEST_F(ProfileRunPageObjectItemsTest, DrawnObjectsReportWhatTheToolsFind) {
    MakeGeometryProfile("geometry.vpp", false);
    for (const char* name : {"geometry.pdf", "plain.pdf"}) {
        SCOPED_TRACE(name);
        const std::string file = sFixtures->Path(name);
        const std::vector<PageObjectRunFinding> expected =
            PageObjectRunToolFindings(file, false, "geometry");
        const std::vector<PageObjectRunFinding> found =
            PageObjectRunCounts(RunProfile("geometry.vpp", file));
        EXPECT_EQ(found, expected) << "found " << PageObjectRunDescribe(found) << "\nexpected "
                                   << PageObjectRunDescribe(expected);
    }
}

// The fixes remove the invisible text and the square outside the trim box and set the flatness:
// the tools then find only the small text, qpdf accepts the file, and the trim box renders as
// before, the square that only clips still clipping the square painted after it.
TEST_F(ProfileRunPageObjectItemsTest, DrawnObjectFixesKeepTheTrimBoxRendering) {
    QZV_NEED_TOOLS("pdftoppm");
    MakeGeometryProfile("geometry-fixes.vpp", true);
    const std::string file = sFixtures->Path("geometry.pdf");
    const std::string saved = sFixtures->Path("geometry-fixed.pdf");
    const std::vector<PageObjectRunFinding> before =
        PageObjectRunToolFindings(file, false, "geometry");
    RunProfile("geometry-fixes.vpp", file, saved);
    int status = -1;
    const std::string check = profilerun::Shell("qpdf --check '" + saved + "'", &status);
    EXPECT_EQ(status, 0) << check;
    const std::vector<PageObjectRunFinding> after =
        PageObjectRunToolFindings(saved, false, "geometry");
    const std::vector<PageObjectRunFinding> small = {{1121, 1}};
    EXPECT_EQ(after, small) << "after " << PageObjectRunDescribe(after) << "\nbefore "
                            << PageObjectRunDescribe(before);
    // The trim box, 50 points in on every side, at 72 dpi.
    const auto render = [&](const std::string& pdf) {
        std::string pixels;
        EXPECT_EQ(shellcommand::RunCommand("pdftoppm -r 72 -x 50 -y 50 -W 500 -H 700 '" + pdf +
                                               "' 2>/dev/null",
                                           &pixels),
                  0);
        return pixels;
    };
    const std::string original = render(file);
    EXPECT_FALSE(original.empty());
    EXPECT_TRUE(original == render(saved));
}

} // namespace
