// A profile holding the media-box origin, scaled-page, page-orientation and printable-area items
// run over corpus files chosen by what pdfinfo -box and qpdf --json show of them (media boxes off
// the origin, /UserUnit, /Rotate, inherited or not, mixed sizes and orientations, annotations and
// form fields): what the origin, scaling factor, rotation and printable-area checks report, as
// the report database stores it, agrees one to one, file by file, with the pages and annotations
// the tools show (tests/profiles/items/page_geometry_probe.py).

#include "profiles/items/GpetProfileEditorTool.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "tests/CorpusShard.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/profiles/items/ProfileRunFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The checks that count: the media-box origin, the scaling factor, the page rotation, the
// annotations in the printable area.
constexpr int32_t kGeometryCorpusOriginCheck = 4502;
constexpr int32_t kGeometryCorpusScalingCheck = 3306;
constexpr int32_t kGeometryCorpusRotationCheck = 4501;
constexpr int32_t kGeometryCorpusAnnotationCheck = 3210;

// The files, each with a name qpdf's JSON of it shows: what it was chosen for.
const struct {
    const char* file;
    const char* shown;
} kGeometryCorpusFiles[] = {
    {"pdfjs/bug1755507.pdf", "/MediaBox"},
    {"pdfjs/bug852992_reduced.pdf", "/MediaBox"},
    {"pdfjs/issue1350.pdf", "/MediaBox"},
    {"pdfjs/issue15789.pdf", "/MediaBox"},
    {"qpdf/boxes.pdf", "/BleedBox"},
    {"qpdf/fax-decode-parms.pdf", "/MediaBox"},
    {"pdfjs/issue19176.pdf", "/UserUnit"},
    {"qpdf/fxo-red-rotate.pdf", "/UserUnit"},
    {"qpdf/uo-5.pdf", "/UserUnit"},
    {"qpdf/overlay-copy-annotations.pdf", "/Annots"},
    {"qpdf/fx-overlay-59.pdf", "/UserUnit"},
    {"pdfjs/issue14415.pdf", "/Rotate"},
    {"pdfjs/rotation.pdf", "/Rotate"},
    {"qpdf/inherited-rotate.pdf", "/Rotate"},
    {"qpdf/to-rotate.pdf", "/Rotate"},
    {"pdfjs/issue6019.pdf", "/Rotate"},
    {"pdfjs/bug1669099.pdf", "/NeedAppearances"},
};

// Per check, the pages of the probe's lines it is to report: the media box's lower-left corner
// off (0, 0) by more than a thousandth, a /UserUnit entry, a rotation other than 0; the
// annotations in the printable area.
std::map<int32_t, int> GeometryCorpusExpected(const std::string& probe) {
    std::map<int32_t, int> out = {{kGeometryCorpusOriginCheck, 0},
                                  {kGeometryCorpusScalingCheck, 0},
                                  {kGeometryCorpusRotationCheck, 0},
                                  {kGeometryCorpusAnnotationCheck, 0}};
    std::istringstream lines(probe);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            if (word.rfind("rot", 0) == 0 && word != "rot0")
                ++out[kGeometryCorpusRotationCheck];
            if (word == "unit")
                ++out[kGeometryCorpusScalingCheck];
            if (word == "inarea") {
                int count = 0;
                words >> count;
                out[kGeometryCorpusAnnotationCheck] += count;
            }
            if (word == "media") {
                double x = 0, y = 0;
                words >> x >> y;
                if (std::fabs(x) > 0.001 || std::fabs(y) > 0.001)
                    ++out[kGeometryCorpusOriginCheck];
            }
        }
    }
    return out;
}

class ProfileRunPageGeometryCorpusTest : public profilerun::ProfileRunTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdfinfo", pikepdffixtures::kPython);
        QZV_NEED_CORPUS();
        ProfileRunTest::SetUp();
    }

    // The four items with their fixes off, the general item reporting no inventory.
    void MakeCorpusProfile(const std::string& name) {
        MakeDatabaseProfile(name, [&](GpetProfileEditorTool& tool) {
            GpetItemList* general = tool.FindItems(GpetProfileItemManager::kGeneralCategory);
            ASSERT_NE(general, nullptr);
            for (const int32_t key : {2002, 2003, 2004, 2005, 2008, 2009, 2017, 2018, 2019})
                general->front()->SetSetting(key, MakeSettingValue<bool>(false));
            for (const int32_t type : {35, 41, 37, 6}) {
                const int32_t category = GpetProfileItemManager::GetCategory(type);
                tool.AddItem(category, type, -1);
                tool.GetProfile()->SetCategoryOn(category, true);
                ASSERT_EQ(tool.FindItems(category)->back()->GetID(), type);
            }
        });
    }

    // The probe's lines for the file, with the annotations in the printable area.
    static std::string GeometryProbe(const std::string& file) {
        int status = -1;
        const std::string probe = profilerun::Shell(
            std::string(pikepdffixtures::kPython) +
                " " QZV_SOURCE_DIR "/tests/profiles/items/page_geometry_probe.py " +
                profilerun::Quote(file) + " --in-area",
            &status);
        EXPECT_EQ(status, 0) << file;
        return probe;
    }

    // What the run of the profile over the file reports, per check that counts.
    std::map<int32_t, int> GeometryFound(const std::string& file) {
        std::map<int32_t, int> found = {{kGeometryCorpusOriginCheck, 0},
                                        {kGeometryCorpusScalingCheck, 0},
                                        {kGeometryCorpusRotationCheck, 0},
                                        {kGeometryCorpusAnnotationCheck, 0}};
        for (const profilerun::Finding& f : RunProfile("geometry.vpp", file)) {
            const auto counted = found.find(f.visitorID);
            if (counted != found.end())
                counted->second += f.instances;
        }
        return found;
    }
};

TEST_F(ProfileRunPageGeometryCorpusTest, ChecksReportThePagesTheToolsShow) {
    MakeCorpusProfile("geometry.vpp");
    std::vector<std::string> files;
    std::map<std::string, std::string> shown;
    for (const auto& entry : kGeometryCorpusFiles) {
        files.push_back(testtools::CorpusPath(entry.file));
        shown[files.back()] = entry.shown;
    }
    corpusshard::KeepShare(files);
    int compared = 0;
    for (const std::string& file : files) {
        if (profilerun::Shell("ls " + profilerun::Quote(file)).empty())
            continue;
        SCOPED_TRACE(file);
        const std::string qpdf = profilerun::Shell("qpdf --json " + profilerun::Quote(file));
        EXPECT_NE(qpdf.find("\"" + shown[file] + "\""), std::string::npos) << shown[file];
        const std::string probe = GeometryProbe(file);
        EXPECT_EQ(GeometryFound(file), GeometryCorpusExpected(probe)) << probe;
        ++compared;
    }
    int total = compared;
    if (corpusshard::SumOverShards(total)) {
        EXPECT_GE(total, 17);
    }
}

// Form-field widgets whose appearances name a font their resources lack (to be made again,
// /NeedAppearances) are still checked: the one inside the trim box and the kid widget of a
// field are reported, the one outside is not.
TEST_F(ProfileRunPageGeometryCorpusTest, WidgetsWithUnreadableAppearancesAreChecked) {
    std::unique_ptr<scratch::ScratchFolder> fixtures;
    ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
        "tests/profiles/items/make_page_geometry_fixtures.py", fixtures));
    MakeCorpusProfile("geometry.vpp");
    const std::string file = fixtures->Path("fields.pdf");
    const std::string probe = GeometryProbe(file);
    EXPECT_NE(probe.find(" inarea 2 "), std::string::npos) << probe;
    EXPECT_EQ(GeometryFound(file), GeometryCorpusExpected(probe)) << probe;
}

} // namespace
