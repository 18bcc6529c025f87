// A profile holding the number-of-separations item (counting the spot colours but one by name),
// the spot-colour item restricted to the trim box, the spot "All", wrong-spot, bad-suffix,
// page ink-coverage, white line-art and white text items, run over pikepdf documents: what it
// reports agrees one to one with the plates and the total area coverage of Ghostscript's tiffsep
// device and with the objects pikepdf's content parse finds; its fixes leave documents that qpdf
// accepts, whose spots, "All", wrong spot, names and overprint pikepdf reads as fixed, whose
// plates tiffsep shows as expected, and in which a run of the checks alone finds nothing for the
// fixed checks.

#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "profiles/items/GpetColorManagement.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/profiles/items/ProfileRunFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using profilerun::Finding;

enum : int32_t {
    kSiwSeparationsCheck = 3159,
    kSiwSpotCheck = 2078,
    kSiwSpotByNameCheck = 3156,
    kSiwSuffixCheck = 3158,
    kSiwPageCoverageCheck = 4731,
    kSiwOverprintingCheck = 3136,
};

// The document is reported with more than this many plates.
constexpr int kSiwMostPlates = 5;
// The plate the separation count leaves out by name.
const char* const kSiwUncountedSpot = "Gold CVC";
// The spot colour the wrong-spot item looks for, and the spot its fix makes of it.
const char* const kSiwWrongSpot = "Warm Red CV";
const char* const kSiwRemappedSpot = "Rubine CV";
// The page coverage limit in percent.
constexpr int kSiwCoverageLimit = 340;
// The colour management the conversions run under: Little CMS, relative colorimetric.
constexpr int32_t kSiwRelative = 1;
constexpr int32_t kSiwLittleCMS = 3;
// Source and target profiles by kind: gray 9300 and 9301, RGB 9302 and 9303, CMYK 9304 and
// 9305, Lab 9306.
constexpr int32_t kSiwGraySourceKey = 9300;
constexpr int32_t kSiwLabSourceKey = 9306;

// What the probe prints.
struct SpotFacts {
    std::vector<std::string> plates;
    std::vector<int> tac;
    int spotInTrim = 0;
    int allInTrim = 0;
    int badSuffix = 0;
    std::map<std::string, int> uses;
    std::map<std::string, int> white;
    // Whites of calibrated, ICC-based and Lab spaces, which the selections convert to RGB.
    std::map<std::string, int> converted;
    std::map<std::string, std::string> alternates;
};

SpotFacts SpotRunProbe(const std::string& file) {
    std::istringstream in(profilerun::Probe("tests/profiles/items/spot_ink_white_probe.py", file));
    SpotFacts facts;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        const std::string rest = line.size() > key.size() ? line.substr(key.size() + 1) : "";
        if (key == "plates") {
            std::istringstream names(rest);
            for (std::string name; std::getline(names, name, ',');)
                facts.plates.push_back(name);
        } else if (key == "tac") {
            for (int value; words >> value;)
                facts.tac.push_back(value);
        } else if (key == "spot_trim") {
            words >> facts.spotInTrim;
        } else if (key == "all_trim") {
            words >> facts.allInTrim;
        } else if (key == "suffix") {
            words >> facts.badSuffix;
        } else if (key == "uses" || key == "alternate") {
            const size_t tab = rest.find('\t');
            const std::string name = rest.substr(0, tab);
            const std::string value = tab == std::string::npos ? "" : rest.substr(tab + 1);
            if (key == "uses")
                facts.uses[name] = std::stoi(value);
            else
                facts.alternates[name] = value;
        } else if (key == "white" || key == "converted") {
            std::string kind, part;
            int count = 0;
            words >> kind >> part >> count;
            (key == "white" ? facts.white : facts.converted)[kind + " " + part] = count;
        }
    }
    EXPECT_FALSE(facts.tac.empty()) << file;
    return facts;
}

int SpotUses(const SpotFacts& facts, const std::string& name) {
    const auto found = facts.uses.find(name);
    return found == facts.uses.end() ? 0 : found->second;
}

// The findings the profile's checks should report for the facts: the separation count once for
// the document, each check once per object, the coverage check once per page.
std::vector<Finding> SpotRunExpected(const SpotFacts& f) {
    std::vector<Finding> out;
    const auto add = [&](int32_t id, int count) {
        if (count > 0)
            out.push_back({id, 0, count});
    };
    const int counted = int(f.plates.size()) - int(std::count(f.plates.begin(), f.plates.end(),
                                                              std::string(kSiwUncountedSpot)));
    add(kSiwSeparationsCheck, counted > kSiwMostPlates ? 1 : 0);
    add(kSiwSpotCheck, f.spotInTrim);
    add(kSiwSpotByNameCheck, f.allInTrim);
    add(kSiwSpotByNameCheck, SpotUses(f, kSiwWrongSpot));
    add(kSiwSuffixCheck, f.badSuffix);
    add(kSiwPageCoverageCheck, int(std::count_if(f.tac.begin(), f.tac.end(),
                                                 [](int tac) { return tac > kSiwCoverageLimit; })));
    for (const char* which : {"path stroke", "path fill", "text stroke", "text fill"})
        add(kSiwOverprintingCheck, f.white.at(which) + f.converted.at(which));
    return out;
}

// Findings as (visitor, instances): the message of a record is the visitor's.
std::vector<std::pair<int32_t, int>> SpotRunCounts(const std::vector<Finding>& findings) {
    std::vector<std::pair<int32_t, int>> out;
    for (const Finding& f : findings)
        out.emplace_back(f.visitorID, f.instances);
    std::sort(out.begin(), out.end());
    return out;
}

class ProfileRunSpotInkWhiteItemsTest : public profilerun::ProfileRunTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "gs", pikepdffixtures::kPython);
        ProfileRunTest::SetUp();
        // The calibrated spaces convert through the XYZ profile the program installs at its
        // start; the entries run page by page, so that the colour management set up for a page
        // holds for the conversions after it.
        try {
            mXYZ = GCColorManipulation::Instance()->GetXYZProfile();
        } catch (const GException&) {
            mXYZ = GCColorManipulation::ProfileHandle();
        }
        GCColorManipulation::Instance()->SetXYZProfile(SpotRunICC(objectcolourtest::kXYZProfile));
        mPageByPage = true;
        if (!sFixtures) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/profiles/items/make_spot_ink_white_fixtures.py", sFixtures));
        }
    }
    void TearDown() override {
        GCColorManipulation::Instance()->SetXYZProfile(mXYZ);
        ProfileRunTest::TearDown();
    }
    static void TearDownTestSuite() { sFixtures.reset(); }

    static GpetProfileItem::ProfileHandle SpotRunICC(const std::string& path) {
        return GCICCProfileCache::Instance()->GetProfile(pikepdffixtures::PathOf(path));
    }

    void Set(GpetProfileEditorTool& tool, int32_t type,
             const std::function<void(GpetProfileItem&)>& settings) {
        const int32_t category = GpetProfileItemManager::GetCategory(type);
        tool.AddItem(category, type, -1);
        tool.GetProfile()->SetCategoryOn(category, true);
        GpetItemList* items = tool.FindItems(category);
        ASSERT_NE(items, nullptr);
        for (const auto& item : *items)
            if (item->GetID() == type)
                settings(*item);
    }

    // The new profile's colour-management item, switched on with a profile for every side the
    // conversions take: the spots' CMYK alternates to the CMYK target, the calibrated, ICC-based
    // and Lab whites to RGB.
    void AddColourManagement(GpetProfileEditorTool& tool) {
        const int32_t colour = GpetColorManagement::kCategory;
        tool.GetProfile()->SetCategoryOn(colour, true);
        GpetItemList* managers = tool.FindItems(colour);
        ASSERT_NE(managers, nullptr);
        for (const auto& management : *managers) {
            if (management->GetID() != GpetColorManagement::kTypeID)
                continue;
            management->SetSetting(GpetColorManagement::kEnableKey, MakeSettingValue<bool>(true));
            management->SetSetting(GpetColorManagement::kRenderingIntentKey,
                                   MakeSettingValue<int32_t>(kSiwRelative));
            management->SetSetting(GpetColorManagement::kEngineKey,
                                   MakeSettingValue<int32_t>(kSiwLittleCMS));
            // Both sides of gray, RGB and CMYK, and the Lab source.
            const std::pair<const std::string*, const char*> kinds[] = {
                {&objectcolourtest::kGrayProfile, "Gray"},
                {&objectcolourtest::kRGBProfile, "sRGB"},
                {&objectcolourtest::kCMYKProfile, "ISOcoated_v2_eci"}};
            int32_t key = kSiwGraySourceKey;
            for (const auto& [path, text] : kinds)
                for (int side = 0; side < 2; ++side)
                    management->SetICCProfileSetting(key++, SpotRunICC(*path), GString(text));
            management->SetICCProfileSetting(kSiwLabSourceKey,
                                             SpotRunICC(objectcolourtest::kLabProfile),
                                             GString("Generic Ostrivo Lab"));
        }
    }

    // The eight items; with fixes, every fix on and the general item allowing them.
    void MakeSpotProfile(const std::string& name, bool fixes) {
        MakeDatabaseProfile(name, [&](GpetProfileEditorTool& tool) {
            GpetItemList* general = tool.FindItems(GpetProfileItemManager::kGeneralCategory);
            ASSERT_NE(general, nullptr);
            ASSERT_EQ(general->size(), 1u);
            for (const int32_t key : {2002, 2003, 2004, 2005, 2008, 2009, 2017, 2018, 2019})
                general->front()->SetSetting(key, MakeSettingValue<bool>(false));
            general->front()->SetSetting(GpetProfileItemManager::kAllowFixesKey,
                                         MakeSettingValue<bool>(fixes));
            AddColourManagement(tool);
            const auto on = [](GpetProfileItem& item, int32_t key, bool value) {
                item.SetSetting(key, MakeSettingValue<bool>(value));
            };
            Set(tool, 57, [&](GpetProfileItem& item) {
                item.SetSetting(11020, MakeSettingValue<int32_t>(4));
                item.SetSetting(11021, MakeSettingValue<int32_t>(kSiwMostPlates));
                on(item, 11023, true);
                on(item, 11024, true);
                item.SetSetting(11025, MakeSettingValue<GString>(GString(kSiwUncountedSpot)));
            });
            Set(tool, 58, [&](GpetProfileItem& item) {
                on(item, 11016, true);
                item.SetSetting(11017, MakeSettingValue<int32_t>(2));
                on(item, 11057, fixes);
            });
            Set(tool, 59, [&](GpetProfileItem& item) { on(item, 11058, fixes); });
            Set(tool, 70, [&](GpetProfileItem& item) {
                item.SetSetting(11064, MakeSettingValue<GString>(GString(kSiwWrongSpot)));
                on(item, 11065, fixes);
                item.SetSetting(11066, MakeSettingValue<int32_t>(1));
                item.SetSetting(11068, MakeSettingValue<double>(100));
                item.SetSetting(11069, MakeSettingValue<double>(40));
                on(item, 11071, true);
                item.SetSetting(11072, MakeSettingValue<GString>(GString(kSiwRemappedSpot)));
            });
            Set(tool, 60, [&](GpetProfileItem& item) { on(item, 11059, fixes); });
            Set(tool, 49, [&](GpetProfileItem& item) {
                item.SetSetting(11000, MakeSettingValue<int32_t>(kSiwCoverageLimit));
            });
            Set(tool, 142, [&](GpetProfileItem& item) { on(item, 23010, fixes); });
            Set(tool, 105, [&](GpetProfileItem& item) { on(item, 22006, fixes); });
        });
    }

    // The spot-colour item within the trim box, the wrong-spot item looking for the name, the
    // suffix item and the page coverage: the items whose findings the plates alone tell.
    void MakeCorpusProfile(const std::string& name, const std::string& wrongSpot) {
        MakeDatabaseProfile(name, [&](GpetProfileEditorTool& tool) {
            GpetItemList* general = tool.FindItems(GpetProfileItemManager::kGeneralCategory);
            ASSERT_NE(general, nullptr);
            ASSERT_EQ(general->size(), 1u);
            for (const int32_t key : {2002, 2003, 2004, 2005, 2008, 2009, 2017, 2018, 2019})
                general->front()->SetSetting(key, MakeSettingValue<bool>(false));
            AddColourManagement(tool);
            Set(tool, 58, [&](GpetProfileItem& item) {
                item.SetSetting(11016, MakeSettingValue<bool>(true));
                item.SetSetting(11017, MakeSettingValue<int32_t>(2));
            });
            Set(tool, 70, [&](GpetProfileItem& item) {
                item.SetSetting(11064, MakeSettingValue<GString>(GString(wrongSpot.c_str())));
            });
            Set(tool, 60, [](GpetProfileItem&) {});
            Set(tool, 49, [&](GpetProfileItem& item) {
                item.SetSetting(11000, MakeSettingValue<int32_t>(kSiwCoverageLimit));
            });
        });
    }

    std::vector<std::string> Files() const {
        return {sFixtures->Path("spots.pdf"), sFixtures->Path("ink.pdf"),
                sFixtures->Path("white.pdf")};
    }

    GCColorManipulation::ProfileHandle mXYZ;
    static std::unique_ptr<scratch::ScratchFolder> sFixtures;
};

std::unique_ptr<scratch::ScratchFolder> ProfileRunSpotInkWhiteItemsTest::sFixtures;

TEST_F(ProfileRunSpotInkWhiteItemsTest, FixturesReportWhatTheToolsFind) {
    MakeSpotProfile("checks.vpp", false);
    for (const std::string& file : Files()) {
        SCOPED_TRACE(file);
        const SpotFacts facts = SpotRunProbe(file);
        const auto expected = SpotRunCounts(SpotRunExpected(facts));
        const std::vector<Finding> found = RunProfile("checks.vpp", file);
        EXPECT_EQ(SpotRunCounts(found), expected) << "found " << profilerun::Describe(found);
    }
    // The fixtures give every check something to find.
    const SpotFacts spots = SpotRunProbe(sFixtures->Path("spots.pdf"));
    const SpotFacts white = SpotRunProbe(sFixtures->Path("white.pdf"));
    EXPECT_GT(spots.spotInTrim, 0);
    EXPECT_GT(spots.allInTrim, 0);
    EXPECT_GT(SpotUses(spots, kSiwWrongSpot), 0);
    EXPECT_GT(spots.badSuffix, 0);
    for (const char* which : {"path stroke", "path fill", "text stroke", "text fill"})
        EXPECT_GT(white.white.at(which), 0) << which;
    EXPECT_GT(white.converted.at("path fill"), 0);
    EXPECT_GT(white.converted.at("text fill"), 0);
}

TEST_F(ProfileRunSpotInkWhiteItemsTest, FixesLeaveNothingForTheirChecks) {
    MakeSpotProfile("fixes.vpp", true);
    MakeSpotProfile("checks.vpp", false);
    // The plates tiffsep inks after the fixes: the spots within the trim box are CMYK, "All" is
    // gray, the wrong spot is the new one and the bad suffix outside the box is replaced.
    const std::map<std::string, std::set<std::string>> plates = {
        {"spots.pdf", {"Black", "Cyan", "Magenta", "Yellow", "Gold CV", kSiwRemappedSpot}},
        {"ink.pdf", {"Black", "Cyan", "Magenta", "Yellow"}},
        {"white.pdf", {"Black"}},
    };
    for (const std::string& file : Files()) {
        SCOPED_TRACE(file);
        const std::string saved = file.substr(0, file.size() - 4) + "-fixed.pdf";
        RunProfile("fixes.vpp", file, saved);
        int status = -1;
        const std::string check =
            profilerun::Shell("qpdf --check " + profilerun::Quote(saved), &status);
        EXPECT_EQ(status, 0) << check;
        const SpotFacts before = SpotRunProbe(file);
        const SpotFacts after = SpotRunProbe(saved);
        EXPECT_EQ(after.spotInTrim, 0);
        EXPECT_EQ(after.allInTrim, 0);
        EXPECT_EQ(after.badSuffix, 0);
        EXPECT_EQ(SpotUses(after, kSiwWrongSpot), 0);
        // qpdf shows no Separation of the wrong spot any more, and each of a "CVC" name under
        // its "CV" name.
        EXPECT_EQ(after.alternates.count(kSiwWrongSpot), 0u);
        for (const auto& [spot, alternate] : before.alternates) {
            if (spot.size() < 4 || spot.compare(spot.size() - 4, 4, " CVC") != 0)
                continue;
            EXPECT_EQ(after.alternates.count(spot), 0u) << spot;
            const auto renamed = after.alternates.find(spot.substr(0, spot.size() - 1));
            ASSERT_NE(renamed, after.alternates.end()) << spot;
            EXPECT_EQ(renamed->second, alternate);
        }
        EXPECT_EQ(SpotUses(after, kSiwRemappedSpot), SpotUses(before, kSiwWrongSpot));
        if (SpotUses(before, kSiwWrongSpot) > 0) {
            const auto alternate = after.alternates.find(kSiwRemappedSpot);
            ASSERT_NE(alternate, after.alternates.end());
            EXPECT_EQ(alternate->second, "DeviceCMYK 0,1,0.4,0");
        }
        for (const char* which : {"path stroke", "path fill", "text stroke", "text fill"}) {
            EXPECT_EQ(after.white.at(which), 0) << which;
            EXPECT_EQ(after.converted.at(which), 0) << which;
        }
        const std::string name = file.substr(file.rfind('/') + 1);
        EXPECT_EQ(std::set<std::string>(after.plates.begin(), after.plates.end()), plates.at(name));
        // The checks alone report what the tools find in the fixed document: only the plate
        // count and the page coverage, which have no fix.
        const auto expected = SpotRunCounts(SpotRunExpected(after));
        for (const auto& [id, count] : expected)
            EXPECT_TRUE(id == kSiwSeparationsCheck || id == kSiwPageCoverageCheck)
                << id << " x" << count;
        const std::vector<Finding> found = RunProfile("checks.vpp", saved);
        EXPECT_EQ(SpotRunCounts(found), expected) << "found " << profilerun::Describe(found);
    }
}

// The probe's plates of a corpus file, its spot plates and the plates whose names end on a
// wrong suffix, and the pages' coverage.
struct SpotCorpusFacts {
    std::vector<std::string> plates;
    std::vector<std::string> spots;
    std::vector<int> tac;
    int flagged = 0;
};

SpotCorpusFacts SpotCorpusProbe(const std::string& file) {
    const std::string script = QZV_SOURCE_DIR "/tests/profiles/items/spot_ink_white_probe.py";
    const std::string command = std::string(pikepdffixtures::kPython) + " " + script +
                                " --plates " + profilerun::Quote(file) + " 2>/dev/null";
    std::string output;
    const int status = referencecache::Run(command, {script, file}, "gs --version", &output);
    EXPECT_EQ(status, 0) << file;
    SpotCorpusFacts facts;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "plates") {
            std::istringstream names(line.size() > 7 ? line.substr(7) : "");
            for (std::string name; std::getline(names, name, ',');) {
                facts.plates.push_back(name);
                if (name != "Cyan" && name != "Magenta" && name != "Yellow" && name != "Black")
                    facts.spots.push_back(name);
            }
        } else if (key == "tac") {
            for (int value; words >> value;)
                facts.tac.push_back(value);
        } else if (key == "flagged") {
            words >> facts.flagged;
        }
    }
    return facts;
}

// Corpus files chosen by the colour spaces qpdf --json shows in them: Separation spaces of a spot
// ("Spot", painted by a shading), of "All" and of a process name, DeviceN spaces of spots (X, Y
// and Z; Red, Green and Blue; nine colorants) and of process colorants only. Which checks report
// is what tiffsep's plates tell: the spot check and the wrong spot (looking for the file's first
// spot plate) where a spot plate is inked, the suffix check where an inked spot's name ends on a
// wrong suffix (none of these), the coverage check on pages above the limit. A file the corpus
// lacks is passed over.
TEST_F(ProfileRunSpotInkWhiteItemsTest, CorpusFilesReportWhatThePlatesTell) {
    QZV_NEED_CORPUS();
    int compared = 0;
    int withSpots = 0;
    for (const char* name :
         {"pdfjs/function_based_shading_cmyk.pdf", "pdfjs/issue18032.pdf", "pdfjs/devicen.pdf",
          "pdfjs/colorspace_atan.pdf", "pdfjs/postscript_type4_many_outputs.pdf",
          "pdfjs/bug1721218_reduced.pdf", "pdfjs/issue1985.pdf", "pdfjs/type4psfunc.pdf"}) {
        const std::string file = testtools::CorpusPath(name);
        if (!std::ifstream(file).good())
            continue;
        SCOPED_TRACE(name);
        const SpotCorpusFacts facts = SpotCorpusProbe(file);
        const std::string wrongSpot = facts.spots.empty() ? kSiwWrongSpot : facts.spots.front();
        const std::string profile = "corpus" + std::to_string(compared) + ".vpp";
        MakeCorpusProfile(profile, wrongSpot);
        std::set<int32_t> expected;
        if (!facts.spots.empty()) {
            expected.insert(kSiwSpotCheck);
            expected.insert(kSiwSpotByNameCheck);
        }
        if (facts.flagged > 0)
            expected.insert(kSiwSuffixCheck);
        if (std::any_of(facts.tac.begin(), facts.tac.end(),
                        [](int tac) { return tac > kSiwCoverageLimit; }))
            expected.insert(kSiwPageCoverageCheck);
        std::set<int32_t> reported;
        const std::vector<Finding> found = RunProfile(profile, file);
        for (const Finding& f : found)
            reported.insert(f.visitorID);
        EXPECT_EQ(reported, expected) << "found " << profilerun::Describe(found);
        ++compared;
        withSpots += !facts.spots.empty();
    }
    EXPECT_GE(compared, 5);
    EXPECT_GE(withSpots, 2);
}

} // namespace
