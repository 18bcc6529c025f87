// The page-geometry fixes run through a profile over pikepdf documents: what pdfinfo -box and
// qpdf --json read of the saved pages is what each fix promises, qpdf --check accepts the files,
// and a profile holding the same item with its fix off finds nothing more for its check.

#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "profiles/items/fixes/GpetPageAndViewerFixes.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/profiles/items/ProfileRunFixture.h"
#include "tests/visitors/colour/RenderCompare.h"
#include "visitors/editing/GOVChangeTransformPage.h"
#include "visitors/fontsimages/GOVSelectNotInSafeTypeZone.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVTable.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using profilerun::Finding;

// A setting of the item: kind 'b' bool, 'l' long, 'd' double.
struct GeometryFixSet {
    int32_t key;
    char kind;
    double number;
};

struct GeometryFixCase {
    const char* name;
    const char* fixture;
    int32_t type;
    int32_t fixKey;
    std::vector<GeometryFixSet> sets;
    // The ids of the item's check visitors, which find nothing in the fixed file.
    std::vector<int32_t> checks;
    // What the probe reads of the fixed file; empty where the case tests the lines itself.
    std::string expected;
    // The fixed pages render as the original ones.
    bool rendersAsBefore;
    // The filled paths mutool trace reads of the fixed file
    // (tests/profiles/items/fill_boxes_trace.py); empty: not compared.
    std::string trace = {};
    // The page pikepdf makes of the original's content (tests/profiles/items/make_expected_page.py:
    // width, height and the cm wrapped around the content), which the fixed file's first page
    // renders as; empty: not compared.
    std::string expectedPage = {};
};

// The largest difference of a channel that pdftoppm's renders at 72 dpi of the fixed page and
// of the page pikepdf makes may show: edges placed a rounding apart.
constexpr int kGeometryFixRenderTolerance = 8;

class ProfileRunPageGeometryFixTest : public profilerun::ProfileRunTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdfinfo", "pdftoppm", "mutool", pikepdffixtures::kPython);
        ProfileRunTest::SetUp();
        if (!sFixtures) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/profiles/items/make_page_geometry_fixtures.py", sFixtures));
        }
    }
    static void TearDownTestSuite() { sFixtures.reset(); }

    // A profile of the one item, its fix switched on or off, the general item reporting no
    // inventory and naming the media box.
    void MakeItemProfile(const std::string& name, const GeometryFixCase& c, bool fix) {
        MakeDatabaseProfile(name, [&](GpetProfileEditorTool& tool) {
            GpetItemList* general = tool.FindItems(GpetProfileItemManager::kGeneralCategory);
            ASSERT_NE(general, nullptr);
            for (const int32_t key : {2002, 2003, 2004, 2005, 2008, 2009, 2017, 2018, 2019})
                general->front()->SetSetting(key, MakeSettingValue<bool>(false));
            // Page sizes are those of the media box.
            general->front()->SetSetting(6011, MakeSettingValue<int32_t>(0));
            const int32_t category = GpetProfileItemManager::GetCategory(c.type);
            tool.AddItem(category, c.type, -1);
            tool.GetProfile()->SetCategoryOn(category, true);
            GpetProfileItem& item = *tool.FindItems(category)->back();
            ASSERT_EQ(item.GetID(), c.type);
            for (const GeometryFixSet& s : c.sets) {
                if (s.kind == 'b')
                    item.SetSetting(s.key, MakeSettingValue<bool>(s.number != 0));
                else if (s.kind == 'l')
                    item.SetSetting(s.key, MakeSettingValue<int32_t>(int32_t(s.number)));
                else
                    item.SetSetting(s.key, MakeSettingValue<double>(s.number));
            }
            item.SetSetting(c.fixKey, MakeSettingValue<bool>(fix));
        });
    }

    static std::unique_ptr<scratch::ScratchFolder> sFixtures;
};

std::unique_ptr<scratch::ScratchFolder> ProfileRunPageGeometryFixTest::sFixtures;

// The four numbers after the word in the probe's line, or nothing.
std::vector<double> GeometryFixNumbersAfter(const std::string& line, const std::string& word) {
    std::istringstream in(line);
    std::string token;
    std::vector<double> out;
    while (in >> token) {
        if (token != word)
            continue;
        double v = 0;
        for (int i = 0; i < 4 && in >> v; ++i)
            out.push_back(v);
        break;
    }
    return out;
}

TEST_F(ProfileRunPageGeometryFixTest, FixedFilesHoldWhatTheFixesPromise) {
    // The page transformations that fit contents into new pages, filed in the registry for the
    // length of the test, as the program files them.
    const GOVisitorRegistration transforms(CreateChangeTransformPage, nullptr);
    const std::string uniform = "rot0 media 0 0 595 842 trim 0 0 595 842 bleed 0 0 595 842";
    const std::string a4 =
        "p1 595x842 " + uniform + "\np2 595x842 " + uniform + "\np3 595x842 " + uniform;
    const std::vector<GeometryFixCase> cases = {
        {"media box moved to the origin, the trim box with it",
         "origin.pdf",
         35,
         6071,
         {},
         {4502},
         "p1 595x842 rot0 media 0 0 595 842 trim 10 10 585 832 bleed 0 0 595 842",
         true,
         "",
         "595 842 1 0 0 1 -10 -20"},
        {"scaling factor removed",
         "scaled.pdf",
         41,
         6033,
         {{6034, 'l', 1}},
         {3306},
         "p1 612x792 rot0 media 0 0 612 792 trim 0 0 612 792 bleed 0 0 612 792",
         false,
         "",
         "612 792 1 0 0 1 0 0"},
        {"scaling factor applied",
         "scaled.pdf",
         41,
         6033,
         {{6034, 'l', 0}},
         {3306},
         "p1 1224x1584 rot0 media 0 0 1224 1584 trim 0 0 1224 1584 bleed 0 0 1224 1584",
         false,
         "",
         "1224 1584 2 0 0 2 0 0"},
        {"every page portrait, the rotation applied",
         "orientations.pdf",
         37,
         6025,
         {{6027, 'l', 1}},
         {3164, 4501},
         a4,
         false},
        {"different sizes: a custom size",
         "sizes.pdf",
         36,
         6018,
         {{6020, 'l', 2}, {6021, 'd', 595}, {6022, 'd', 842}},
         {1164},
         a4,
         false},
        // Placed by the lower-left corners (6029 = 0, the default), the content stays.
        {"page size",
         "sizes.pdf",
         38,
         6018,
         {{6012, 'd', 595}, {6013, 'd', 842}},
         {1192},
         a4,
         false,
         "",
         "595 842 1 0 0 1 0 0"},
        // Handed to the page transform (6032 = 0): the new box is centred on the old one and
        // the content shrunk into it, centred: 612 x 792 scaled by 595 / 612 is 595 x 770,
        // placed at (8.5, 11) in the box [8.5 -25 603.5 817].
        {"page size, the content shrunk to fit",
         "sizes.pdf",
         38,
         6018,
         {{6012, 'd', 595}, {6013, 'd', 842}, {6032, 'l', 0}},
         {1192},
         "p1 595x842 rot0 media 8.5 -25 603.5 817 trim 8.5 -25 603.5 817 bleed 8.5 -25 603.5 "
         "817\np2 595x842 " +
             uniform +
             "\np3 595x842 rot0 media -47.5 -171 547.5 671 trim -47.5 -171 547.5 671 bleed "
             "-47.5 -171 547.5 671",
         false,
         "",
         "595 842 0.9722222222 0 0 0.9722222222 8.5 11 8.5 -25"},
        // Columns of 100 with spacing 10 fit widths of 100 + 110 n: 612 and 595 are cut to
        // 540, 500 to 430; heights stay.
        {"pages fitted to columns",
         "sizes.pdf",
         39,
         6030,
         {{6014, 'd', 100}, {6015, 'd', 10}},
         {3123},
         "p1 540x792 rot0 media 0 0 540 792 trim 0 0 540 792 bleed 0 0 540 792\n"
         "p2 540x842 rot0 media 0 0 540 842 trim 0 0 540 842 bleed 0 0 540 842\n"
         "p3 430x500 rot0 media 0 0 430 500 trim 0 0 430 500 bleed 0 0 430 500",
         false,
         "",
         // The content scaled by the smaller ratio, 540 / 612, its centre on the page's.
         "540 792 0.8823529412 0 0 0.8823529412 0 46.5882352941"},
        // Rows of 200 without spacing: 792 is cut to 600, 842 to 800, 500 to 400.
        {"pages fitted to rows",
         "sizes.pdf",
         40,
         6031,
         {{6016, 'd', 200}, {6017, 'd', 0}},
         {3123},
         "p1 612x600 rot0 media 0 0 612 600 trim 0 0 612 600 bleed 0 0 612 600\n"
         "p2 595x800 rot0 media 0 0 595 800 trim 0 0 595 800 bleed 0 0 595 800\n"
         "p3 500x400 rot0 media 0 0 500 400 trim 0 0 500 400 bleed 0 0 500 400",
         false,
         "",
         // Scaled by 600 / 792 and centred.
         "612 600 0.7575757576 0 0 0.7575757576 74.1818181818 0"},
        // Within 5 points inside the trim edge and not 3 points beyond it: the blue square's
        // left edge is pushed out to 47, the red square stays.
        {"objects close to the trim edge grown into the bleed",
         "edge.pdf",
         46,
         6069,
         {{6058, 'd', 5},
          {6059, 'd', 5},
          {6060, 'd', 5},
          {6061, 'd', 5},
          {6063, 'l', 0},
          {6064, 'd', 3},
          {6065, 'd', 3},
          {6066, 'd', 3},
          {6067, 'd', 3}},
         {4504},
         "p1 600x800 rot0 media 0 0 600 800 trim 50 50 550 750 bleed 0 0 600 800",
         false,
         "p1 fill 0 0 1 47 100 152 200\np1 fill 1 0 0 200 300 300 400"},
        // Measured from the bleed box, the target is the bleed box shrunk by the distances: the
        // edge goes out to 45 + 3 = 48.
        {"objects close to the trim edge grown past the bleed box",
         "edge-bleed.pdf",
         46,
         6069,
         {{6058, 'd', 5},
          {6059, 'd', 5},
          {6060, 'd', 5},
          {6061, 'd', 5},
          {6063, 'l', 1},
          {6064, 'd', 3},
          {6065, 'd', 3},
          {6066, 'd', 3},
          {6067, 'd', 3}},
         {4504},
         "p1 600x800 rot0 media 0 0 600 800 trim 50 50 550 750 bleed 45 45 555 755",
         false,
         "p1 fill 0 0 1 48 100 152 200\np1 fill 1 0 0 200 300 300 400"},
        {"annotation in the printable area removed",
         "annotations.pdf",
         6,
         30039,
         {{30040, 'l', 0}},
         {3210},
         "p1 600x800 rot0 media 0 0 600 800 trim 50 50 550 750 bleed 40 40 560 760 Text 5 5 25 25",
         false},
        // Screen viewing: the media box becomes the first box of the wanted order the page
        // holds (the trim box), the crop box follows, trim, bleed and art boxes go.
        {"box layout for screen viewing",
         "annotations.pdf",
         34,
         6004,
         {{6000, 'l', 0}},
         {3172},
         "p1 500x700 rot0 media 50 50 550 750 trim 50 50 550 750 bleed 50 50 550 750 Square 100 "
         "100 150 150 Text 5 5 25 25",
         false},
        {"annotation in the printable area moved out of the bleed box",
         "annotations.pdf",
         6,
         30039,
         {{30040, 'l', 1}},
         {3210},
         "",
         false},
    };
    for (const GeometryFixCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string tag = std::to_string(&c - cases.data());
        const std::string file = sFixtures->Path(c.fixture);
        const std::string saved = sFixtures->Path("fixed-" + tag + ".pdf");
        MakeItemProfile("fix-" + tag + ".vpp", c, true);
        MakeItemProfile("check-" + tag + ".vpp", c, false);
        const std::vector<Finding> before = RunProfile("check-" + tag + ".vpp", file);
        const auto found = [&](const std::vector<Finding>& findings) {
            int count = 0;
            for (const Finding& f : findings) {
                if (std::find(c.checks.begin(), c.checks.end(), f.visitorID) != c.checks.end())
                    count += f.instances;
            }
            return count;
        };
        ASSERT_GT(found(before), 0) << profilerun::Describe(before);
        RunProfile("fix-" + tag + ".vpp", file, saved);
        int status = -1;
        const std::string check =
            profilerun::Shell("qpdf --check " + profilerun::Quote(saved), &status);
        EXPECT_EQ(status, 0) << check;
        const std::string probe =
            profilerun::Probe("tests/profiles/items/page_geometry_probe.py", saved);
        if (!c.expected.empty()) {
            EXPECT_EQ(probe, c.expected);
        } else {
            // Moved clear of the bleed box, the square keeps its size; the note stays.
            const std::vector<double> rect = GeometryFixNumbersAfter(probe, "Square");
            ASSERT_EQ(rect.size(), 4u) << probe;
            EXPECT_DOUBLE_EQ(rect[2] - rect[0], 50) << probe;
            EXPECT_DOUBLE_EQ(rect[3] - rect[1], 50) << probe;
            EXPECT_TRUE(rect[2] <= 40 || rect[0] >= 560 || rect[3] <= 40 || rect[1] >= 760)
                << probe;
            EXPECT_EQ(GeometryFixNumbersAfter(probe, "Text"), (std::vector<double>{5, 5, 25, 25}))
                << probe;
        }
        if (!c.trace.empty()) {
            EXPECT_EQ(profilerun::Probe("tests/profiles/items/fill_boxes_trace.py", saved),
                      c.trace);
        }
        if (!c.expectedPage.empty()) {
            const std::string expected = sFixtures->Path("expected-" + tag + ".pdf");
            int made = -1;
            profilerun::Shell(std::string(pikepdffixtures::kPython) +
                                  " " QZV_SOURCE_DIR
                                  "/tests/profiles/items/make_expected_page.py " +
                                  profilerun::Quote(file) + " " + profilerun::Quote(expected) +
                                  " " + c.expectedPage,
                              &made);
            ASSERT_EQ(made, 0);
            EXPECT_LE(rendercompare::RenderDifference(expected, saved),
                      kGeometryFixRenderTolerance);
        }
        if (c.rendersAsBefore) {
            EXPECT_EQ(
                profilerun::Shell("pdftoppm -r 20 " + profilerun::Quote(file) + " | md5sum"),
                profilerun::Shell("pdftoppm -r 20 " + profilerun::Quote(saved) + " | md5sum"));
        }
        const std::vector<Finding> after = RunProfile("check-" + tag + ".vpp", saved);
        EXPECT_EQ(found(after), 0) << profilerun::Describe(after);
    }
}

// The close-to-edge check reports the objects that mutool trace shows within 5 points inside the
// trim edge and not reaching 3 points beyond it (tests/profiles/items/close_to_edge_trace.py).
TEST_F(ProfileRunPageGeometryFixTest, CloseToEdgeCheckReportsWhatMutoolTraceShows) {
    const GeometryFixCase edge{"",
                               "",
                               46,
                               6069,
                               {{6058, 'd', 5},
                                {6059, 'd', 5},
                                {6060, 'd', 5},
                                {6061, 'd', 5},
                                {6063, 'l', 0},
                                {6064, 'd', 3},
                                {6065, 'd', 3},
                                {6066, 'd', 3},
                                {6067, 'd', 3}},
                               {4504},
                               "",
                               false};
    MakeItemProfile("edge-check.vpp", edge, false);
    const struct {
        const char* fixture;
        int expected;
    } files[] = {{"edge.pdf", 1}, {"edges.pdf", 3}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.fixture);
        const std::string file = sFixtures->Path(f.fixture);
        int status = -1;
        const std::string traced = profilerun::Shell(
            std::string(pikepdffixtures::kPython) +
                " " QZV_SOURCE_DIR "/tests/profiles/items/close_to_edge_trace.py " +
                profilerun::Quote(file) + " 5 3",
            &status);
        ASSERT_EQ(status, 0);
        EXPECT_EQ(std::atoi(traced.c_str()), f.expected);
        int found = 0;
        for (const Finding& finding : RunProfile("edge-check.vpp", file))
            if (finding.visitorID == 4504)
                found += finding.instances;
        EXPECT_EQ(found, std::atoi(traced.c_str()));
    }
}

// The safe-type-zone check, text only, reports the texts that mutool trace shows reaching out of
// the trim box less 20 points a side (tests/profiles/items/safe_zone_trace.py); the square
// crossing the zone's edge is no text.
TEST_F(ProfileRunPageGeometryFixTest, SafeTypeZoneCheckReportsWhatMutoolTraceShows) {
    // The item has no fix: the case's switch is its text-only switch.
    const GeometryFixCase zone{"",
                               "",
                               45,
                               6051,
                               {{6044, 'l', 2},
                                {6045, 'b', 1},
                                {6046, 'd', 20},
                                {6047, 'd', 20},
                                {6048, 'd', 20},
                                {6049, 'd', 20}},
                               {3117},
                               "",
                               false};
    // The zone's select, which the check makes by id, filed as the program files it.
    const GOVisitorRegistration zoneSelect(CreateSelectNotInSafeTypeZone, nullptr);
    MakeItemProfile("zone-check.vpp", zone, true);
    const std::string file = sFixtures->Path("zone.pdf");
    int status = -1;
    const std::string traced =
        profilerun::Shell(std::string(pikepdffixtures::kPython) +
                              " " QZV_SOURCE_DIR "/tests/profiles/items/safe_zone_trace.py " +
                              profilerun::Quote(file) + " 20 20 20 20",
                          &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(std::atoi(traced.c_str()), 2);
    int found = 0;
    for (const Finding& finding : RunProfile("zone-check.vpp", file))
        if (finding.visitorID == 3117)
            found += finding.instances;
    EXPECT_EQ(found, std::atoi(traced.c_str()));
}

// The trim-box fix of the compliance items, after a profile's items: the pages without a trim
// box get one at the distances from the media box's edges (left 10, right 20, top 30, bottom
// 40); the page that has one keeps it.
TEST_F(ProfileRunPageGeometryFixTest, MissingTrimBoxesAreSetAtTheDistances) {
    GeometryFixCase none{"", "", 35, 6071, {}, {}, "", false};
    MakeItemProfile("trim.vpp", none, false);
    mMoreVisitors = [](GOVTable& table, const GmProfile& profile) {
        auto fix =
            GpetProfileItemManager::Instance().CreateFixItem(GpetFixSetTrimBox::kKind, 3, true);
        ASSERT_NE(fix, nullptr);
        const std::pair<int32_t, double> distances[] = {{GpetFixSetTrimBox::kLeftKey, 10},
                                                        {GpetFixSetTrimBox::kRightKey, 20},
                                                        {GpetFixSetTrimBox::kTopKey, 30},
                                                        {GpetFixSetTrimBox::kBottomKey, 40}};
        for (const auto& [key, distance] : distances)
            fix->SetSetting(key, MakeSettingValue<double>(distance));
        table.AppendVisitor(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
        GOVisitorList list(false);
        fix->CreateFixVisitors(profile, true, list);
        ASSERT_GT(list.GetCount(), 0);
        table.AppendVisitors(list.GetVisitors());
    };
    const std::string saved = sFixtures->Path("trimmed.pdf");
    const std::string input = sFixtures->Path("trimless.pdf");
    // Two pages without a trim box, one with its own.
    int made = -1;
    profilerun::Shell(std::string(pikepdffixtures::kPython) +
                          " -c \"import pikepdf,sys\n"
                          "pdf=pikepdf.open(sys.argv[1])\n"
                          "pdf.pages[2].obj.TrimBox=pikepdf.Array([5,5,495,495])\n"
                          "pdf.save(sys.argv[2])\n\" " +
                          profilerun::Quote(sFixtures->Path("sizes.pdf")) + " " +
                          profilerun::Quote(input),
                      &made);
    ASSERT_EQ(made, 0);
    RunProfile("trim.vpp", input, saved);
    mMoreVisitors = nullptr;
    int status = -1;
    const std::string check =
        profilerun::Shell("qpdf --check " + profilerun::Quote(saved), &status);
    EXPECT_EQ(status, 0) << check;
    EXPECT_EQ(profilerun::Probe("tests/profiles/items/page_geometry_probe.py", saved),
              "p1 612x792 rot0 media 0 0 612 792 trim 10 40 592 762 bleed 0 0 612 792\n"
              "p2 595x842 rot0 media 0 0 595 842 trim 10 40 575 812 bleed 0 0 595 842\n"
              "p3 500x500 rot0 media 0 0 500 500 trim 5 5 495 495 bleed 0 0 500 500");
}

} // namespace
