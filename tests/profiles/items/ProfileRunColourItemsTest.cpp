// Profiles holding one of the RGB, Lab and calibrated RGB items, run over a document: what the
// item's checks report agrees one to one with what pikepdf's content parser finds per filled
// object of the item's colour space.

#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "profiles/items/GpetColorICCTaggingItems.h"
#include "profiles/items/GpetColorManagement.h"
#include "profiles/items/GpetColorSpaceUsageItems.h"
#include "profiles/items/GpetColorTypeItems.h"
#include "profiles/items/GpetDefaultColorSpaceAndPageItems.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "profiles/items/GpetSpotColorNameItems.h"
#include "profiles/items/fixes/GpetColorFixes.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/profiles/items/ProfileRunFixture.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorExHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using profilerun::Finding;

// The colour-type check and the remap fix the items build.
constexpr int32_t kColourRunCheck = 2078;
constexpr int32_t kColourRunRemap = 2069;
// The colour-management item's relative colorimetric intent and Little CMS engine, and its
// RGB source and CMYK target profiles.
constexpr int32_t kColourRunRelative = 1;
constexpr int32_t kColourRunLittleCMS = 3;
constexpr int32_t kColourRunRGBSourceKey = 9302;
constexpr int32_t kColourRunCMYKTargetKey = 9305;
constexpr int32_t kColourRunLabSourceKey = 9306;
const std::string kColourRunRGB = objectcolourtest::kRGBProfile;
const std::string kColourRunCMYK = objectcolourtest::kCMYKProfile;
const std::string kColourRunLab = objectcolourtest::kLabProfile;

// The probe's count of one key in its JSON answer.
int ColourRunCount(const std::string& json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\": ");
    EXPECT_NE(at, std::string::npos) << key << " in " << json;
    if (at == std::string::npos)
        return -1;
    return std::stoi(json.substr(at + key.size() + 4));
}

// One filled object of the probe's "fills" answer as the impure gray and impure black ranges
// judge it: RGB colours with equal components are impure gray, with all of them 0 impure black;
// CMYK colours with equal, non-zero cyan, magenta and yellow are impure gray, with cyan,
// magenta and yellow at 1, or black at 1 and the sum of cyan, magenta and yellow in percent
// above 0.03 and below 2 or above 70, impure black; within 0.01.
struct ColourRunJudged {
    bool gray = false;
    bool black = false;
    bool cmyk = false;
};

ColourRunJudged ColourRunJudge(const std::string& fill) {
    std::istringstream words(fill);
    std::string family;
    words >> family;
    std::vector<double> c;
    for (double v = 0; words >> v;)
        c.push_back(v);
    const auto near = [](double a, double b) { return std::fabs(a - b) <= 0.01; };
    ColourRunJudged out;
    if (family == "DeviceRGB" && c.size() == 3) {
        out.gray = near(c[0], c[1]) && near(c[1], c[2]) && near(c[0], c[2]);
        out.black = out.gray && near(c[0], 0);
    } else if (family == "DeviceCMYK" && c.size() == 4) {
        out.cmyk = true;
        const bool equal = near(c[0], c[1]) && near(c[1], c[2]) && near(c[0], c[2]);
        out.gray = equal && !near(c[0], 0);
        const double sum = (c[0] + c[1] + c[2]) * 100;
        out.black = (near(c[0], 1) && near(c[1], 1) && near(c[2], 1)) ||
                    (near(c[3], 1) && ((sum > 0.03 && sum < 2) || sum > 70));
    }
    return out;
}

class ProfileRunColourItemsTest : public profilerun::ProfileRunTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
        ProfileRunTest::SetUp();
        mWithFailures = true;
        if (!sFixtures) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/profiles/items/make_colour_run_fixtures.py", sFixtures));
        }
    }
    static void TearDownTestSuite() { sFixtures.reset(); }

    // A profile of the one item.
    void MakeColourProfile(const std::string& name, int32_t type) {
        MakeDatabaseProfile(name, [&](GpetProfileEditorTool& tool) {
            GpetItemList* general = tool.FindItems(GpetProfileItemManager::kGeneralCategory);
            ASSERT_NE(general, nullptr);
            ASSERT_EQ(general->size(), 1u);
            for (const int32_t key : {2002, 2003, 2004, 2005, 2008, 2009, 2017, 2018, 2019})
                general->front()->SetSetting(key, MakeSettingValue<bool>(false));
            const int32_t category = GpetProfileItemManager::GetCategory(type);
            tool.AddItem(category, type, -1);
            tool.GetProfile()->SetCategoryOn(category, true);
        });
    }

    // The items of the types, the general item's inventories off; the colour-management type
    // switches on the profile's own colour-management item.
    static void AddColourItems(GpetProfileEditorTool& tool, std::initializer_list<int32_t> types) {
        GpetItemList* general = tool.FindItems(GpetProfileItemManager::kGeneralCategory);
        ASSERT_NE(general, nullptr);
        ASSERT_EQ(general->size(), 1u);
        for (const int32_t key : {2002, 2003, 2004, 2005, 2008, 2009, 2017, 2018, 2019})
            general->front()->SetSetting(key, MakeSettingValue<bool>(false));
        for (const int32_t type : types) {
            const int32_t category = GpetProfileItemManager::GetCategory(type);
            // A new profile holds its colour-management item already.
            if (type != GpetColorManagement::kTypeID)
                tool.AddItem(category, type, -1);
            tool.GetProfile()->SetCategoryOn(category, true);
        }
    }

    // The one item of the type in its category.
    static GpetProfileItem* FindColourItem(GpetProfileEditorTool& tool, int32_t type) {
        GpetItemList* items = tool.FindItems(GpetProfileItemManager::GetCategory(type));
        GpetProfileItem* found = nullptr;
        int count = 0;
        if (items != nullptr)
            for (const auto& item : *items)
                if (item->GetID() == type) {
                    found = item.get();
                    ++count;
                }
        EXPECT_EQ(count, 1) << type;
        return found;
    }

    static void SetColourItemSetting(GpetProfileEditorTool& tool, int32_t type, int32_t key,
                                     bool value) {
        if (GpetProfileItem* item = FindColourItem(tool, type))
            item->SetSetting(key, MakeSettingValue<bool>(value));
    }

    static GpetProfileItem::ProfileHandle ColourRunProfile(const std::string& path) {
        return GCICCProfileCache::Instance()->GetProfile(pikepdffixtures::PathOf(path));
    }

    // The probe's filled objects of the file, one line each.
    static std::vector<std::string> ColourRunFills(const std::string& file) {
        std::vector<std::string> out;
        int status = -1;
        std::istringstream lines(profilerun::Shell(
            std::string(pikepdffixtures::kPython) +
                " " QZV_SOURCE_DIR "/tests/profiles/items/colour_space_probe.py " +
                profilerun::Quote(file) + " fills",
            &status));
        EXPECT_EQ(status, 0) << file;
        for (std::string line; std::getline(lines, line);)
            out.push_back(line);
        return out;
    }

    // Instances of all findings of the run.
    static int Reported(const std::vector<Finding>& findings) {
        int out = 0;
        for (const Finding& f : findings)
            out += f.instances;
        return out;
    }

    static std::unique_ptr<scratch::ScratchFolder> sFixtures;
};

std::unique_ptr<scratch::ScratchFolder> ProfileRunColourItemsTest::sFixtures;

TEST_F(ProfileRunColourItemsTest, ChecksReportWhatPikepdfFinds) {
    const std::string file = sFixtures->Path("colours.pdf");
    int status = -1;
    const std::string json =
        profilerun::Shell(std::string(pikepdffixtures::kPython) +
                              " " QZV_SOURCE_DIR "/tests/profiles/items/colour_space_probe.py " +
                              profilerun::Quote(file),
                          &status);
    ASSERT_EQ(status, 0);
    const struct {
        int32_t type;
        const char* space;
    } cases[] = {{50, "DeviceRGB"}, {53, "Lab"}, {54, "CalRGB"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.space);
        const std::string profile = std::string("item") + std::to_string(c.type) + ".vpp";
        MakeColourProfile(profile, c.type);
        const int expected = ColourRunCount(json, c.space);
        EXPECT_GT(expected, 0);
        EXPECT_EQ(Reported(RunProfile(profile, file)), expected);
    }
}

// The RGB and Lab items' fixes behind the colour-management item (sRGB and the Lab profile as
// sources, the coated CMYK profile as target, relative colorimetric, Little CMS), run page by
// page: the saved page paints its RGB and Lab squares in DeviceCMYK as transicc converts them
// with the same profiles and intent, the calibrated RGB and CMYK squares as they were; qpdf
// accepts the file and its objects name no Lab space any more; the checks alone find nothing;
// Ghostscript's ink amounts of a converted page are those of the converted colours.
TEST_F(ProfileRunColourItemsTest, FixesConvertAsTransiccDoesAndLeaveNothingToReport) {
    QZV_NEED_TOOLS("transicc", "gs");
    const std::string file = sFixtures->Path("colours.pdf");
    MakeDatabaseProfile("fix.vpp", [&](GpetProfileEditorTool& tool) {
        AddColourItems(tool, {50, 53, GpetColorManagement::kTypeID});
        SetColourItemSetting(tool, 50, GpetColorRGB::kFixKey, true);
        SetColourItemSetting(tool, 53, GpetColorLab::kFixKey, true);
        GpetProfileItem* management = FindColourItem(tool, GpetColorManagement::kTypeID);
        ASSERT_NE(management, nullptr);
        management->SetSetting(GpetColorManagement::kEnableKey, MakeSettingValue<bool>(true));
        management->SetSetting(GpetColorManagement::kRenderingIntentKey,
                               MakeSettingValue<int32_t>(kColourRunRelative));
        management->SetSetting(GpetColorManagement::kEngineKey,
                               MakeSettingValue<int32_t>(kColourRunLittleCMS));
        management->SetICCProfileSetting(kColourRunRGBSourceKey, ColourRunProfile(kColourRunRGB),
                                         GString("sRGB"));
        management->SetICCProfileSetting(kColourRunLabSourceKey, ColourRunProfile(kColourRunLab),
                                         GString("Generic Ostrivo Lab"));
        management->SetICCProfileSetting(kColourRunCMYKTargetKey, ColourRunProfile(kColourRunCMYK),
                                         GString("ISOcoated_v2_eci"));
    });
    const std::string saved = sFixtures->Path("fixed.pdf");
    mPageByPage = true;
    const std::vector<Finding> findings = RunProfile("fix.vpp", file, saved);
    // Each check reports the squares of its space before its fix; each remap changes them, and
    // nothing fails.
    std::map<int32_t, int> byVisitor;
    for (const Finding& f : findings)
        byVisitor[f.visitorID] += f.instances;
    EXPECT_EQ(byVisitor, (std::map<int32_t, int>{{kColourRunCheck, 4}, {kColourRunRemap, 4}}))
        << profilerun::Describe(findings);

    int status = -1;
    const std::string check =
        profilerun::Shell("qpdf --check " + profilerun::Quote(saved), &status);
    EXPECT_EQ(status, 0) << check;
    const std::string json = profilerun::Probe("tests/profiles/items/colour_space_probe.py", saved);
    EXPECT_EQ(ColourRunCount(json, "DeviceCMYK"), 8);
    for (const char* space : {"DeviceRGB", "Lab"})
        EXPECT_EQ(ColourRunCount(json, space), 0) << space;
    EXPECT_EQ(ColourRunCount(json, "CalRGB"), 2);
    const std::string spaces = profilerun::Shell(
        "qpdf --json --json-key=objects " + profilerun::Quote(saved) + " | grep -c '\"/Lab\"'");
    EXPECT_EQ(spaces, "0\n");

    // The squares in the fixture's order: red, green, Lab, blue, then the untouched ones.
    const std::vector<std::vector<double>> rgb = objectcolourtest::Transicc(
        kColourRunRGB, objectcolourtest::ToolSpace::kRGB, kColourRunCMYK,
        objectcolourtest::ToolSpace::kCMYK, 1, false, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    const std::vector<std::vector<double>> lab =
        objectcolourtest::Transicc(kColourRunLab, objectcolourtest::ToolSpace::kLab, kColourRunCMYK,
                                   objectcolourtest::ToolSpace::kCMYK, 1, false, {{50, 20, -30}});
    ASSERT_EQ(rgb.size(), 3u);
    ASSERT_EQ(lab.size(), 1u);
    const std::vector<std::vector<double>> expected = {rgb[0], rgb[1], lab[0], rgb[2]};
    const std::vector<std::string> fills = ColourRunFills(saved);
    ASSERT_EQ(fills.size(), 10u);
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(fills[i]);
        std::istringstream words(fills[i]);
        std::string family;
        words >> family;
        EXPECT_EQ(family, "DeviceCMYK");
        for (const double want : expected[i]) {
            double got = -1;
            words >> got;
            EXPECT_NEAR(got, want, 1.0 / 255);
        }
    }
    EXPECT_EQ(fills[4], "CalRGB 0.200000 0.400000 0.600000");
    EXPECT_EQ(fills[9], "DeviceCMYK 0.000000 0.000000 0.000000 1.000000");

    // The checks alone over the fixed file.
    MakeDatabaseProfile("checks.vpp", [&](GpetProfileEditorTool& tool) {
        AddColourItems(tool, {50, 53});
    });
    EXPECT_EQ(Reported(RunProfile("checks.vpp", saved)), 0);

    // A page of four quadrants, three converted: Ghostscript's ink amounts are the quadrants'
    // CMYK values averaged, within a percent.
    const std::string quadrants = sFixtures->Path("converted.pdf");
    RunProfile("fix.vpp", sFixtures->Path("convert.pdf"), quadrants);
    const std::vector<std::vector<double>> inks = objectcolourtest::Transicc(
        kColourRunRGB, objectcolourtest::ToolSpace::kRGB, kColourRunCMYK,
        objectcolourtest::ToolSpace::kCMYK, 1, false, {{1, 0, 0}, {0.2, 0.4, 0.6}});
    ASSERT_EQ(inks.size(), 2u);
    std::istringstream coverage(
        profilerun::Shell("gs -q -dSAFER -dBATCH -dNOPAUSE -r36 -sDEVICE=ink_cov -o - " +
                          profilerun::Quote(quadrants)));
    for (size_t channel = 0; channel < 4; ++channel) {
        const double expected =
            (inks[0][channel] + inks[1][channel] + lab[0][channel] + 0.1 * double(channel + 1)) /
            4 * 100;
        double percent = -1;
        coverage >> percent;
        EXPECT_NEAR(percent, expected, 1.0) << "channel " << channel;
    }
}

// The impure gray, impure black and NChannel checks over squares inside, outside and at the
// edges of the ranges: each reports the squares the ranges (or pikepdf's content parse, for
// NChannel) pick out. The impure black fix turns the CMYK impure blacks into black alone, the
// RGB ones (past the first table's RGB rule) into gray 0, and leaves every other colour; the
// NChannel fix leaves a DeviceN space qpdf shows without the NChannel subtype. qpdf accepts both
// files and the checks alone find nothing in them.
TEST_F(ProfileRunColourItemsTest, ImpureAndNChannelChecksReportWhatTheRangesSay) {
    const std::string file = sFixtures->Path("impure.pdf");
    const std::vector<std::string> fills = ColourRunFills(file);
    int grays = 0, blacks = 0;
    for (const std::string& fill : fills) {
        const ColourRunJudged judged = ColourRunJudge(fill);
        grays += judged.gray;
        blacks += judged.black;
    }
    EXPECT_GT(grays, 4);
    EXPECT_GT(blacks, 3);
    const std::string objects =
        profilerun::Probe("tests/profiles/items/colour_objects_probe.py", file);
    const int nchannels = ColourRunCount(objects, "15");
    EXPECT_EQ(nchannels, 1);
    const struct {
        int32_t type;
        int expected;
    } checks[] = {{51, grays}, {52, blacks}, {63, nchannels}};
    for (const auto& c : checks) {
        SCOPED_TRACE(c.type);
        const std::string profile = "check" + std::to_string(c.type) + ".vpp";
        MakeColourProfile(profile, c.type);
        EXPECT_EQ(Reported(RunProfile(profile, file)), c.expected);
    }

    // The impure black fix.
    MakeDatabaseProfile("black-fix.vpp", [&](GpetProfileEditorTool& tool) {
        AddColourItems(tool, {52});
        SetColourItemSetting(tool, 52, GpetColorImpureBlack::kFixKey, true);
    });
    const std::string blackFixed = sFixtures->Path("black-fixed.pdf");
    RunProfile("black-fix.vpp", file, blackFixed);
    int status = -1;
    profilerun::Shell("qpdf --check " + profilerun::Quote(blackFixed), &status);
    EXPECT_EQ(status, 0);
    const std::vector<std::string> after = ColourRunFills(blackFixed);
    ASSERT_EQ(after.size(), fills.size());
    for (size_t i = 0; i < fills.size(); ++i) {
        SCOPED_TRACE(fills[i]);
        const ColourRunJudged judged = ColourRunJudge(fills[i]);
        if (judged.black)
            EXPECT_EQ(after[i], judged.cmyk ? "DeviceCMYK 0.000000 0.000000 0.000000 1.000000"
                                            : "DeviceGray 0.000000");
        else
            EXPECT_EQ(after[i], fills[i]);
    }
    EXPECT_EQ(Reported(RunProfile("check52.vpp", blackFixed)), 0);

    // The NChannel fix.
    MakeDatabaseProfile("nchannel-fix.vpp", [&](GpetProfileEditorTool& tool) {
        AddColourItems(tool, {63});
        SetColourItemSetting(tool, 63, GpetColorNChannel::kFixKey, true);
    });
    const std::string nchannelFixed = sFixtures->Path("nchannel-fixed.pdf");
    RunProfile("nchannel-fix.vpp", file, nchannelFixed);
    profilerun::Shell("qpdf --check " + profilerun::Quote(nchannelFixed), &status);
    EXPECT_EQ(status, 0);
    const std::string json = profilerun::Shell("qpdf --json " + profilerun::Quote(nchannelFixed));
    EXPECT_EQ(json.find("\"/NChannel\""), std::string::npos);
    EXPECT_NE(json.find("\"/DeviceN\""), std::string::npos);
    EXPECT_EQ(ColourRunFills(nchannelFixed), fills);
    EXPECT_EQ(Reported(RunProfile("check63.vpp", nchannelFixed)), 0);
}

// A fix that cannot convert: the colour-management item lacks the profile the conversion needs
// (no CMYK target for the RGB fix, no Lab source for the Lab fix). Each square the check finds
// is one failure of the remap in the report, under the failure message with the missing
// profile's message as its description and the remap's name as the action; nothing is reported
// remapped, and the saved page paints every square as before, as pikepdf reads it.
TEST_F(ProfileRunColourItemsTest, ConversionWithoutProfileIsReportedAsFailure) {
    const std::string file = sFixtures->Path("colours.pdf");
    const std::string json = profilerun::Probe("tests/profiles/items/colour_space_probe.py", file);
    const std::vector<std::string> fills = ColourRunFills(file);
    const struct {
        const char* name;
        int32_t type;
        int32_t fixKey;
        int32_t profileKey;
        const char* profile;
        const char* space;
        const char* description;
    } cases[] = {
        {"RGB without CMYK target", 50, GpetColorRGB::kFixKey, kColourRunRGBSourceKey,
         kColourRunRGB.c_str(), "DeviceRGB", "#1121013"},
        {"Lab without Lab source", 53, GpetColorLab::kFixKey, kColourRunCMYKTargetKey,
         kColourRunCMYK.c_str(), "Lab", "#1121014"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "failing" + std::to_string(c.type) + ".vpp";
        MakeDatabaseProfile(name, [&](GpetProfileEditorTool& tool) {
            AddColourItems(tool, {c.type, GpetColorManagement::kTypeID});
            SetColourItemSetting(tool, c.type, c.fixKey, true);
            GpetProfileItem* management = FindColourItem(tool, GpetColorManagement::kTypeID);
            ASSERT_NE(management, nullptr);
            management->SetSetting(GpetColorManagement::kEnableKey, MakeSettingValue<bool>(true));
            management->SetSetting(GpetColorManagement::kEngineKey,
                                   MakeSettingValue<int32_t>(kColourRunLittleCMS));
            management->SetICCProfileSetting(c.profileKey, ColourRunProfile(c.profile),
                                             GString("profile"));
        });
        const int squares = ColourRunCount(json, c.space);
        EXPECT_GT(squares, 0);
        mPageByPage = true;
        GOVTable table;
        BuildRunList(name, table);
        const std::string saved = sFixtures->Path("failing" + std::to_string(c.type) + ".pdf");
        std::vector<Finding> findings;
        std::vector<std::string> descriptions;
        std::vector<std::string> actions;
        try {
            GODocument document(pikepdffixtures::PathOf(file));
            Run(table, document);
            findings = Findings(table, document);
            const GTable<GOVisitorBase*>& entries = table.Visitors();
            for (int32_t i = 0; i < entries.GetCount(); ++i) {
                GrRecordConfiguration* failure =
                    entries[i]->GetVisitorExHandler().GetFailureConfiguration();
                if (failure == nullptr)
                    continue;
                for (const GrValueRef& value :
                     mReport.Values(document, failure, "FailureDescription")) {
                    const auto* id = dynamic_cast<const GrValueStringID*>(value.Get());
                    descriptions.push_back(id ? "#" + std::to_string(id->GetID()) : "?");
                }
                for (const GrValueRef& value : mReport.Values(document, failure, "ActionTitle")) {
                    const auto* text = dynamic_cast<const GrValueString*>(value.Get());
                    actions.push_back(
                        text ? GString::ToStdString(text->GetText(), GUtf8EncodingGet()) : "?");
                }
            }
            mPages.clear();
            const GADocSaveParams params(pikepdffixtures::PathOf(saved), 1, 0, 0);
            document.Save(&params);
        } catch (const GException& error) {
            mPages.clear();
            ADD_FAILURE() << "the run raised " << error.GetErrorId();
        }
        EXPECT_TRUE(profilerun::SameFindings(
            findings, {{kColourRunCheck, 4301090, squares},
                       {kColourRunRemap, GOVisitorExHandler::kFailureMessage, squares}}))
            << profilerun::Describe(findings);
        EXPECT_EQ(descriptions, std::vector<std::string>{c.description});
        EXPECT_EQ(actions, std::vector<std::string>{"Remap color"});
        int status = -1;
        profilerun::Shell("qpdf --check " + profilerun::Quote(saved), &status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(ColourRunFills(saved), fills);
    }
}

// What qpdf's JSON shows of the file's Separation spaces: each one's colorant and alternate,
// sorted.
std::vector<std::string> ColourRunSeparations(const std::string& file) {
    const std::string script = "import json,sys\n"
                               "data=json.load(sys.stdin)\n"
                               "objs={}\n"
                               "for part in data.get('qpdf',[]):\n"
                               "  objs.update(part)\n"
                               "def walk(v):\n"
                               "  if isinstance(v,list):\n"
                               "    if len(v)>=3 and v[0]=='/Separation':\n"
                               "      print(v[1]+' '+str(v[2]))\n"
                               "    else:\n"
                               "      [walk(x) for x in v]\n"
                               "  elif isinstance(v,dict):\n"
                               "    [walk(x) for x in v.values()]\n"
                               "for key in sorted(objs):\n"
                               "  if key.startswith('obj:'):\n"
                               "    walk(objs[key].get('value'))\n";
    std::istringstream lines(profilerun::Shell("qpdf --json=2 " + profilerun::Quote(file) + " | " +
                                               pikepdffixtures::kPython + " -c \"" + script +
                                               "\""));
    std::vector<std::string> out;
    for (std::string line; std::getline(lines, line);)
        out.push_back(line);
    std::sort(out.begin(), out.end());
    return out;
}

// The spot-alternate fix and the PDF/X compliance fix that converts colours, each behind the
// colour-management item (sRGB and the Lab profile as sources, the coated CMYK profile as
// target, relative colorimetric, Little CMS), run page by page over a page of squares in the
// spaces they convert: qpdf shows the alternate of the RGB spot turned DeviceCMYK and the gray
// spot's left; the compliance fix paints the RGB, Lab and ICCBased squares in DeviceCMYK as
// transicc converts them and the calibrated ones in DeviceCMYK too; what neither converts stays
// as it was. qpdf accepts the files and the checks of what was fixed find nothing in them.
TEST_F(ProfileRunColourItemsTest, SpotAlternateAndComplianceConversionFixes) {
    QZV_NEED_TOOLS("transicc");
    // The calibrated spaces convert through the XYZ profile the program installs at its start
    // from its ICC folder; the later tests of the process find it as it was.
    const objectcolourtest::XYZProfileScope xyzProfile;
    GCColorManipulation::Instance()->SetXYZProfile(ColourRunProfile(objectcolourtest::kXYZProfile));
    const std::string file = sFixtures->Path("spaces.pdf");
    const std::vector<std::string> fills = ColourRunFills(file);
    ASSERT_EQ(fills.size(), 8u);
    EXPECT_EQ(ColourRunSeparations(file),
              (std::vector<std::string>{"/Spot Gray /DeviceGray", "/Spot Red /DeviceRGB"}));
    const std::vector<std::vector<double>> rgb = objectcolourtest::Transicc(
        kColourRunRGB, objectcolourtest::ToolSpace::kRGB, kColourRunCMYK,
        objectcolourtest::ToolSpace::kCMYK, 1, false, {{1, 0, 0}, {0, 0, 1}});
    const std::vector<std::vector<double>> lab =
        objectcolourtest::Transicc(kColourRunLab, objectcolourtest::ToolSpace::kLab, kColourRunCMYK,
                                   objectcolourtest::ToolSpace::kCMYK, 1, false, {{50, 20, -30}});
    ASSERT_EQ(rgb.size(), 2u);
    ASSERT_EQ(lab.size(), 1u);
    // Per square: the CMYK colour transicc gives, "CMYK" for DeviceCMYK of no value checked, or
    // empty for a square left as it was.
    using Expected = std::vector<std::vector<double>>;
    const struct {
        const char* name;
        int32_t spotFix;
        bool complianceFix;
        std::vector<const char*> converted;
        Expected values;
        std::vector<std::string> separations;
        std::vector<int32_t> checks;
    } cases[] = {
        {"spot alternate fix",
         GpetSpotColorAlternate::kTypeID,
         false,
         {"", "", "", "", "", "", "", ""},
         {},
         {"/Spot Gray /DeviceGray", "/Spot Red /DeviceCMYK"},
         {GpetSpotColorAlternate::kTypeID}},
        {"compliance conversion fix",
         0,
         true,
         {"value", "CMYK", "CMYK", "value", "value", "", "", ""},
         {rgb[0], lab[0], rgb[1]},
         {"/Spot Gray /DeviceGray", "/Spot Red /DeviceCMYK"},
         {50, 53, 54, GpetSpotColorAlternate::kTypeID}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string(c.complianceFix ? "compliance" : "spot") + ".vpp";
        MakeDatabaseProfile(name, [&](GpetProfileEditorTool& tool) {
            if (c.spotFix != 0) {
                AddColourItems(tool, {c.spotFix, GpetColorManagement::kTypeID});
                SetColourItemSetting(tool, c.spotFix, GpetSpotColorAlternate::kFixKey, true);
            } else {
                AddColourItems(tool, {GpetColorManagement::kTypeID});
            }
            GpetProfileItem* management = FindColourItem(tool, GpetColorManagement::kTypeID);
            ASSERT_NE(management, nullptr);
            management->SetSetting(GpetColorManagement::kEnableKey, MakeSettingValue<bool>(true));
            management->SetSetting(GpetColorManagement::kRenderingIntentKey,
                                   MakeSettingValue<int32_t>(kColourRunRelative));
            management->SetSetting(GpetColorManagement::kEngineKey,
                                   MakeSettingValue<int32_t>(kColourRunLittleCMS));
            management->SetICCProfileSetting(kColourRunRGBSourceKey,
                                             ColourRunProfile(kColourRunRGB), GString("sRGB"));
            management->SetICCProfileSetting(kColourRunLabSourceKey,
                                             ColourRunProfile(kColourRunLab),
                                             GString("Generic Ostrivo Lab"));
            management->SetICCProfileSetting(kColourRunCMYKTargetKey,
                                             ColourRunProfile(kColourRunCMYK),
                                             GString("ISOcoated_v2_eci"));
        });
        if (c.complianceFix)
            mMoreVisitors = [](GOVTable& table, const GmProfile& profile) {
                // PDF/X-3, every switch of the conversion on.
                auto fix = GpetProfileItemManager::Instance().CreateFixItem(
                    GpetFixConvertColor::kKind, 3, true);
                ASSERT_NE(fix, nullptr);
                for (const int32_t key :
                     {GpetFixConvertColor::kDeviceRGBKey, GpetFixConvertColor::kCalibratedKey,
                      GpetFixConvertColor::kLabKey, GpetFixConvertColor::kICCBasedKey,
                      GpetFixConvertColor::kSpotAlternatesKey})
                    fix->SetSetting(key, MakeSettingValue<bool>(true));
                table.AppendVisitor(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
                GOVisitorList list(false);
                fix->CreateFixVisitors(profile, true, list);
                table.AppendVisitors(list.GetVisitors());
            };
        const std::string saved = sFixtures->Path(name + ".pdf");
        mPageByPage = true;
        const std::vector<Finding> findings = RunProfile(name, file, saved);
        mMoreVisitors = nullptr;
        for (const Finding& f : findings)
            EXPECT_NE(f.messageID, GOVisitorExHandler::kFailureMessage)
                << profilerun::Describe(findings);

        int status = -1;
        const std::string check =
            profilerun::Shell("qpdf --check " + profilerun::Quote(saved), &status);
        EXPECT_EQ(status, 0) << check;
        EXPECT_EQ(ColourRunSeparations(saved), c.separations);
        const std::vector<std::string> after = ColourRunFills(saved);
        ASSERT_EQ(after.size(), fills.size());
        size_t value = 0;
        for (size_t i = 0; i < fills.size(); ++i) {
            SCOPED_TRACE(fills[i]);
            const std::string converted = c.converted[i];
            if (converted.empty()) {
                EXPECT_EQ(after[i], fills[i]);
                continue;
            }
            std::istringstream words(after[i]);
            std::string family;
            words >> family;
            EXPECT_EQ(family, "DeviceCMYK") << after[i];
            if (converted != "value")
                continue;
            ASSERT_LT(value, c.values.size());
            for (const double want : c.values[value]) {
                double got = -1;
                words >> got;
                EXPECT_NEAR(got, want, 1.0 / 255);
            }
            ++value;
        }

        const std::string checks = std::string("checks-") + name;
        MakeDatabaseProfile(checks, [&](GpetProfileEditorTool& tool) {
            for (const int32_t type : c.checks)
                AddColourItems(tool, {type});
        });
        const std::vector<Finding> left = RunProfile(checks, saved);
        EXPECT_EQ(Reported(left), 0) << profilerun::Describe(left);
    }
}

// The impure gray fix, colour management off for its time: the RGB impure grays become
// DeviceGray of the device formula's gray (0.3 red, 0.59 green, 0.11 blue); the CMYK ones go
// through the temporary gray Separation over black into black alone, of the tint the device
// formula gives (cyan, magenta, yellow and black summed with the gray weights, at most 1); every
// other colour stays. No Separation of the temporary gray is left in the file (qpdf shows the
// Separations it had, no more), qpdf accepts it
// and the check alone finds nothing in it.
TEST_F(ProfileRunColourItemsTest, ImpureGrayFixLeavesDeviceGrayAndBlack) {
    const std::string file = sFixtures->Path("impure.pdf");
    const std::vector<std::string> fills = ColourRunFills(file);
    MakeDatabaseProfile("gray-fix.vpp", [&](GpetProfileEditorTool& tool) {
        AddColourItems(tool, {51});
        SetColourItemSetting(tool, 51, GpetColorImpureGray::kFixKey, true);
    });
    const std::string saved = sFixtures->Path("gray-fixed.pdf");
    mPageByPage = true;
    const std::vector<Finding> findings = RunProfile("gray-fix.vpp", file, saved);
    for (const Finding& f : findings)
        EXPECT_NE(f.messageID, GOVisitorExHandler::kFailureMessage)
            << profilerun::Describe(findings);
    int status = -1;
    profilerun::Shell("qpdf --check " + profilerun::Quote(saved), &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ColourRunSeparations(saved), ColourRunSeparations(file));
    const std::vector<std::string> after = ColourRunFills(saved);
    ASSERT_EQ(after.size(), fills.size());
    int changed = 0;
    for (size_t i = 0; i < fills.size(); ++i) {
        SCOPED_TRACE(fills[i]);
        const ColourRunJudged judged = ColourRunJudge(fills[i]);
        std::istringstream words(fills[i]);
        std::string family;
        words >> family;
        std::vector<double> c;
        for (double v = 0; words >> v;)
            c.push_back(v);
        std::istringstream got(after[i]);
        std::string gotFamily;
        got >> gotFamily;
        std::vector<double> g;
        for (double v = 0; got >> v;)
            g.push_back(v);
        if (!judged.gray) {
            EXPECT_EQ(after[i], fills[i]);
            continue;
        }
        ++changed;
        if (family == "DeviceRGB") {
            EXPECT_EQ(gotFamily, "DeviceGray");
            ASSERT_EQ(g.size(), 1u);
            EXPECT_NEAR(g[0], 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2], 0.002);
        } else {
            EXPECT_EQ(gotFamily, "DeviceCMYK");
            ASSERT_EQ(g.size(), 4u);
            for (size_t k = 0; k < 3; ++k)
                EXPECT_NEAR(g[k], 0, 0.002);
            EXPECT_NEAR(g[3], std::min(1.0, 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2] + c[3]), 0.005);
        }
    }
    EXPECT_GT(changed, 4);
    MakeColourProfile("check51.vpp", 51);
    EXPECT_EQ(Reported(RunProfile("check51.vpp", saved)), 0);
}

// The ICC tags and default spaces pikepdf reads in the file: one line per colour space of the
// page resources and per image, its resource name left out, sorted.
std::vector<std::string> ColourRunICCTags(const std::string& file) {
    std::istringstream lines(profilerun::Shell(
        std::string(pikepdffixtures::kPython) +
        " " QZV_SOURCE_DIR "/tests/profiles/items/icc_tag_probe.py " + profilerun::Quote(file) +
        " " + profilerun::Quote(objectcolourtest::kGrayProfile) + " " +
        profilerun::Quote(kColourRunRGB) + " " + profilerun::Quote(kColourRunCMYK)));
    std::vector<std::string> out;
    for (std::string line; std::getline(lines, line);) {
        const size_t name = line.find(' ');
        const size_t rest = line.find(' ', name + 1);
        out.push_back(line.substr(0, name) + line.substr(rest));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The wrong-profile fixes of text and line art and of images, behind the colour-management item
// with one setting for all objects and its target profiles (gray, sRGB, the coated CMYK
// profile, Lab), the target profile required: every filled and stroked square and every image is
// tagged, with an ICCBased stream whose bytes are those of the profile file of its kind, as
// pikepdf reads them; the colours keep their values. The default-space fix with the three
// profiles stored installs DefaultGray, DefaultRGB and DefaultCMYK of those profiles, as qpdf
// and pikepdf show. qpdf accepts both files; the wrong-profile checks alone find nothing after.
TEST_F(ProfileRunColourItemsTest, TaggingFixesCarryTheProfileFiles) {
    const std::string file = sFixtures->Path("untagged.pdf");
    EXPECT_EQ(
        ColourRunICCTags(file),
        (std::vector<std::string>{"image DeviceCMYK", "image DeviceGray", "image DeviceRGB"}));
    const std::vector<std::string> fills = ColourRunFills(file);
    ASSERT_EQ(fills.size(), 3u);
    const auto setManagement = [&](GpetProfileEditorTool& tool) {
        GpetProfileItem* management = FindColourItem(tool, GpetColorManagement::kTypeID);
        ASSERT_NE(management, nullptr);
        management->SetSetting(GpetColorManagement::kEnableKey, MakeSettingValue<bool>(true));
        management->SetSetting(GpetColorManagement::kAllObjectsSameKey,
                               MakeSettingValue<bool>(true));
        management->SetSetting(GpetColorManagement::kEngineKey,
                               MakeSettingValue<int32_t>(kColourRunLittleCMS));
        management->SetICCProfileSetting(9301, ColourRunProfile(objectcolourtest::kGrayProfile),
                                         GString("Gray"));
        management->SetICCProfileSetting(9303, ColourRunProfile(kColourRunRGB), GString("sRGB"));
        management->SetICCProfileSetting(kColourRunCMYKTargetKey, ColourRunProfile(kColourRunCMYK),
                                         GString("ISOcoated_v2_eci"));
        // A kind without a profile would leave its tag fix without one, which the strict
        // validation of the run list refuses.
        management->SetICCProfileSetting(9307, ColourRunProfile(kColourRunLab),
                                         GString("Generic Ostrivo Lab"));
    };
    const auto addTagging = [&](GpetProfileEditorTool& tool, bool fix) {
        AddColourItems(tool, {GpetColorICCXText::kTypeID, GpetColorICCXImage::kTypeID,
                              GpetColorManagement::kTypeID});
        for (const int32_t type : {GpetColorICCXText::kTypeID, GpetColorICCXImage::kTypeID}) {
            GpetProfileItem* item = FindColourItem(tool, type);
            ASSERT_NE(item, nullptr);
            const auto* wrong = dynamic_cast<GpetColorICCWrongProfileItem*>(item);
            ASSERT_NE(wrong, nullptr);
            item->SetSetting(wrong->GetRequiredTaggingKey(), MakeSettingValue<int32_t>(1));
            item->SetSetting(wrong->GetFixKey(), MakeSettingValue<bool>(fix));
        }
        setManagement(tool);
    };
    MakeDatabaseProfile("tag-fix.vpp",
                        [&](GpetProfileEditorTool& tool) { addTagging(tool, true); });
    const std::string tagged = sFixtures->Path("tagged.pdf");
    mPageByPage = true;
    std::vector<Finding> findings = RunProfile("tag-fix.vpp", file, tagged);
    for (const Finding& f : findings)
        EXPECT_NE(f.messageID, GOVisitorExHandler::kFailureMessage)
            << profilerun::Describe(findings);
    int status = -1;
    profilerun::Shell("qpdf --check " + profilerun::Quote(tagged), &status);
    EXPECT_EQ(status, 0);
    std::vector<std::string> tags = ColourRunICCTags(tagged);
    tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
    EXPECT_EQ(tags, (std::vector<std::string>{"image ICCBased 1 gray", "image ICCBased 3 rgb",
                                              "image ICCBased 4 cmyk", "space ICCBased 1 gray",
                                              "space ICCBased 3 rgb", "space ICCBased 4 cmyk"}));
    const std::vector<std::string> after = ColourRunFills(tagged);
    ASSERT_EQ(after.size(), fills.size());
    for (size_t i = 0; i < fills.size(); ++i)
        EXPECT_EQ(after[i].substr(after[i].find(' ')), fills[i].substr(fills[i].find(' ')))
            << after[i];
    MakeDatabaseProfile("tag-check.vpp",
                        [&](GpetProfileEditorTool& tool) { addTagging(tool, false); });
    findings = RunProfile("tag-check.vpp", tagged);
    EXPECT_EQ(Reported(findings), 0) << profilerun::Describe(findings);

    MakeDatabaseProfile("default-fix.vpp", [&](GpetProfileEditorTool& tool) {
        AddColourItems(tool, {GpetDefaultColorSpace::kTypeID});
        GpetProfileItem* item = FindColourItem(tool, GpetDefaultColorSpace::kTypeID);
        ASSERT_NE(item, nullptr);
        item->SetSetting(GpetDefaultColorSpace::kFixKey, MakeSettingValue<bool>(true));
        item->SetICCProfileSetting(GpetDefaultColorSpace::kGrayProfileKey,
                                   ColourRunProfile(objectcolourtest::kGrayProfile),
                                   GString("Gray"));
        item->SetICCProfileSetting(GpetDefaultColorSpace::kRGBProfileKey,
                                   ColourRunProfile(kColourRunRGB), GString("sRGB"));
        item->SetICCProfileSetting(GpetDefaultColorSpace::kCMYKProfileKey,
                                   ColourRunProfile(kColourRunCMYK), GString("ISOcoated_v2_eci"));
    });
    const std::string defaults = sFixtures->Path("defaults.pdf");
    findings = RunProfile("default-fix.vpp", file, defaults);
    for (const Finding& f : findings)
        EXPECT_NE(f.messageID, GOVisitorExHandler::kFailureMessage)
            << profilerun::Describe(findings);
    profilerun::Shell("qpdf --check " + profilerun::Quote(defaults), &status);
    EXPECT_EQ(status, 0);
    const std::string json = profilerun::Shell("qpdf --json=2 " + profilerun::Quote(defaults));
    for (const char* key : {"\"/DefaultGray\"", "\"/DefaultRGB\"", "\"/DefaultCMYK\""})
        EXPECT_NE(json.find(key), std::string::npos) << key;
    EXPECT_EQ(ColourRunICCTags(defaults),
              (std::vector<std::string>{"image DeviceCMYK", "image DeviceGray", "image DeviceRGB",
                                        "space ICCBased 1 gray", "space ICCBased 3 rgb",
                                        "space ICCBased 4 cmyk"}));
    EXPECT_EQ(ColourRunFills(defaults), fills);
}

} // namespace
