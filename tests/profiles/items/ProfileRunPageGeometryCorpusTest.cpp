// A profile holding the media-box origin, scaled-page and page-orientation items run over corpus
// files chosen by what pdfinfo -box and qpdf --json show of them (media boxes off the origin,
// /UserUnit, /Rotate, inherited or not, mixed sizes and orientations): what the origin, scaling
// factor and rotation checks report, as the report database stores it, agrees one to one, file
// by file, with the pages the tools show (tests/profiles/items/page_geometry_probe.py).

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
#include <sstream>
#include <string>
#include <vector>

namespace {

// The checks that count: the media-box origin, the scaling factor, the page rotation.
constexpr int32_t kGeometryCorpusOriginCheck = 4502;
constexpr int32_t kGeometryCorpusScalingCheck = 3306;
constexpr int32_t kGeometryCorpusRotationCheck = 4501;

// The files, each with a name qpdf's JSON of it shows: what it was chosen for.
const struct {
    const char* file;
    const char* shown;
} kGeometryCorpusFiles[] = {
    {"pdfjs/bug1755507.pdf", "/MediaBox"},   {"pdfjs/bug852992_reduced.pdf", "/MediaBox"},
    {"pdfjs/issue1350.pdf", "/MediaBox"},    {"pdfjs/issue15789.pdf", "/MediaBox"},
    {"qpdf/boxes.pdf", "/BleedBox"},         {"qpdf/fax-decode-parms.pdf", "/MediaBox"},
    {"pdfjs/issue19176.pdf", "/UserUnit"},   {"qpdf/fxo-red-rotate.pdf", "/UserUnit"},
    {"qpdf/uo-5.pdf", "/UserUnit"},          {"qpdf/overlay-copy-annotations.pdf", "/Annots"},
    {"qpdf/fx-overlay-59.pdf", "/UserUnit"}, {"pdfjs/issue14415.pdf", "/Rotate"},
    {"pdfjs/rotation.pdf", "/Rotate"},       {"qpdf/inherited-rotate.pdf", "/Rotate"},
    {"qpdf/to-rotate.pdf", "/Rotate"},       {"pdfjs/issue6019.pdf", "/Rotate"},
};

// Per check, the pages of the probe's lines it is to report: the media box's lower-left corner
// off (0, 0) by more than a thousandth, a /UserUnit entry, a rotation other than 0.
std::map<int32_t, int> GeometryCorpusExpected(const std::string& probe) {
    std::map<int32_t, int> out = {{kGeometryCorpusOriginCheck, 0},
                                  {kGeometryCorpusScalingCheck, 0},
                                  {kGeometryCorpusRotationCheck, 0}};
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

    // The three items with their fixes off, the general item reporting no inventory.
    void MakeCorpusProfile(const std::string& name) {
        MakeDatabaseProfile(name, [&](GpetProfileEditorTool& tool) {
            GpetItemList* general = tool.FindItems(GpetProfileItemManager::kGeneralCategory);
            ASSERT_NE(general, nullptr);
            for (const int32_t key : {2002, 2003, 2004, 2005, 2008, 2009, 2017, 2018, 2019})
                general->front()->SetSetting(key, MakeSettingValue<bool>(false));
            for (const int32_t type : {35, 41, 37}) {
                const int32_t category = GpetProfileItemManager::GetCategory(type);
                tool.AddItem(category, type, -1);
                tool.GetProfile()->SetCategoryOn(category, true);
                ASSERT_EQ(tool.FindItems(category)->back()->GetID(), type);
            }
        });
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
        const std::string probe =
            profilerun::Probe("tests/profiles/items/page_geometry_probe.py", file);
        const std::map<int32_t, int> expected = GeometryCorpusExpected(probe);
        std::map<int32_t, int> found = {{kGeometryCorpusOriginCheck, 0},
                                        {kGeometryCorpusScalingCheck, 0},
                                        {kGeometryCorpusRotationCheck, 0}};
        for (const profilerun::Finding& f : RunProfile("geometry.vpp", file)) {
            const auto counted = found.find(f.visitorID);
            if (counted != found.end())
                counted->second += f.instances;
        }
        EXPECT_EQ(found, expected) << probe;
        ++compared;
    }
    int total = compared;
    if (corpusshard::SumOverShards(total)) {
        EXPECT_GE(total, 16);
    }
}

} // namespace
