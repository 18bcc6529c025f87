// Profiles holding one colour-space, colour-type, ICC-tagging or default-space item each, beside
// the colour-management item with its source and target profiles, run over corpus files chosen by
// what qpdf's JSON shows them to use (ICC-based of one, three and four components, CalGray, CalRGB,
// Lab, Indexed, Separation, DeviceN, patterns, shadings, default spaces, transparency groups with a
// /CS, ICC-tagged images): what each item's checks report, as the report database stores it,
// agrees one to one, file by file, with the objects and groups pikepdf's content parse finds of
// the item's colour type (tests/profiles/items/colour_objects_probe.py); for the wrong-profile
// items, those not tagged with the target profile file of their colour kind. The few known
// differences are listed with what they are.

#include "core/text/GString.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "profiles/items/GpetColorICCTaggingItems.h"
#include "profiles/items/GpetColorManagement.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "tests/CorpusShard.h"
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/profiles/items/ProfileRunFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The checks the items build: colour type, ICC tagging, default spaces.
constexpr int32_t kColourCorpusTypeCheck = 2078;
constexpr int32_t kColourCorpusTagCheck = 3171;
constexpr int32_t kColourCorpusDefaultCheck = 3202;

// One item: its type, the check whose findings count, the key and type of the probe's answer
// it reports (tests/profiles/items/colour_objects_probe.py; no key: nothing), whether it checks
// transparency groups besides, and the further types it reports, one check each, of the same
// key.
struct ColourCorpusItem {
    int32_t type;
    int32_t check;
    const char* key;
    int32_t colourType;
    bool groups;
    std::vector<int32_t> moreTypes = {};
};

const ColourCorpusItem kColourCorpusItems[] = {
    {50, kColourCorpusTypeCheck, "objects", 0, true},            // RGB
    {53, kColourCorpusTypeCheck, "objects", 9, false},           // Lab
    {54, kColourCorpusTypeCheck, "objects", 8, true},            // CalRGB
    {55, kColourCorpusTypeCheck, "objects", 7, true},            // CalGray
    {56, kColourCorpusTypeCheck, "objects", 2, false},           // Indexed
    {63, kColourCorpusTypeCheck, "objects", 15, false},          // NChannel
    {64, kColourCorpusTypeCheck, "objects", 10, true},           // ICC-based
    {68, kColourCorpusTypeCheck, "objects", 11, false},          // patterns and shadings
    {135, kColourCorpusTagCheck, "paths and texts", 101, false}, // ICC-tagged text, line art
    {136, kColourCorpusTagCheck, "objects", 101, false},         // ICC-tagged objects
    // The default-space item checks device colours against a PDF/X output intent: without one,
    // as in these files (one has a PDF/A intent), it finds nothing whatever default spaces they
    // hold.
    {8, kColourCorpusDefaultCheck, nullptr, 0, false},
    // Not suited for viewing: CalGray, CalRGB, CMYK, Lab, ICC-based, spot colours.
    {71, kColourCorpusTypeCheck, "objects", 7, false, {8, 1, 9, 10, 12}},
    // Not calibrated: gray, RGB, CMYK, Lab, ICC-based, spot colours.
    {72, kColourCorpusTypeCheck, "objects", 6, false, {0, 1, 9, 10, 12}},
    // Text and line art, and images, not tagged with the target profile of their colour kind
    // (gray, RGB, CMYK, Lab), the target profile required.
    {73, kColourCorpusTagCheck, "paths and texts", 202, false, {203, 204, 208}},
    {74, kColourCorpusTagCheck, "images", 202, false, {203, 204, 208}},
};

// The files, each with a name qpdf's JSON of it shows: the space, pattern, shading, group or
// default space it was chosen for.
const struct {
    const char* file;
    const char* shown;
} kColourCorpusFiles[] = {
    {"pdfjs/bug793632.pdf", "/ICCBased"},
    {"pdfjs/issue10900.pdf", "/ICCBased"},
    {"pdfjs/issue9972-1.pdf", "/ICCBased"},
    {"pdfjs/bug1001080.pdf", "/ICCBased"},
    {"pdfjs/issue6387.pdf", "/ICCBased"},
    {"pdfjs/bug886717.pdf", "/DefaultCMYK"},
    {"pdfjs/calgray.pdf", "/CalGray"},
    {"pdfjs/issue6099.pdf", "/CalRGB"},
    {"pdfjs/issue2761.pdf", "/Lab"},
    {"pdfjs/IndexedCS_negative_and_high.pdf", "/Indexed"},
    {"pdfjs/issue12213.pdf", "/Indexed"},
    {"qpdf/inline-image-colorspace-lookup.pdf", "/Indexed"},
    {"pdfjs/issue18032.pdf", "/Separation"},
    {"pdfjs/devicen.pdf", "/DeviceN"},
    {"pdfjs/type4psfunc.pdf", "/ShadingType"},
    {"pdfjs/tiling_patterns_variations.pdf", "/PatternType"},
    {"pdfjs/issue13561_reduced.pdf", "/PatternType"},
    {"pdfjs/function_based_shading_cmyk.pdf", "/ShadingType"},
    {"pdfjs/coons-allflags-withfunction.pdf", "/ShadingType"},
    {"pdfjs/bug1755507.pdf", "/Group"},
    {"pdfjs/issue16176.pdf", "/Group"},
    {"pdfjs/knockout_groups_test.pdf", "/Group"},
    {"pdfjs/bigboundingbox.pdf", "/DefaultRGB"},
    {"pdfjs/issue21126.pdf", "/DefaultRGB"},
    {"pdfjs/issue15629.pdf", "/Group"},
    {"pdfjs/issue1985.pdf", "/Indexed"},
    {"pdfjs/colorspace_atan.pdf", "/DeviceN"},
    {"pdfjs/issue17848.pdf", "/ShadingType"},
    {"pdfjs/knockout_isolated_overlap.pdf", "/Group"},
    {"pdfjs/issue19182.pdf", "/ICCBased"},
    {"pdfjs/bug1703683_page2_reduced.pdf", "/NChannel"},
    {"pdfjs/issue8092.pdf", "/ShadingType"},
};

// Items whose findings in a file are known to differ from pikepdf's, each with the difference.
const struct {
    const char* file;
    int32_t type;
    const char* difference;
} kColourCorpusKnownDifferences[] = {
    // By rule the tag check walks what soft masks draw; the probe counts only what is painted.
    {"pdfjs/issue18032.pdf", 73,
     "the tag check also walks the contents of the soft masks (ExtGState /SMask groups)"},
    {"pdfjs/issue18032.pdf", 74,
     "the tag check also walks the contents of the soft masks (ExtGState /SMask groups)"},
    {"pdfjs/bug1755507.pdf", 73,
     "the tag check also walks the contents of the soft masks (ExtGState /SMask groups)"},
    {"pdfjs/bug1755507.pdf", 74,
     "the tag check also walks the contents of the soft masks (ExtGState /SMask groups)"},
    {"pdfjs/bug1703683_page2_reduced.pdf", 73,
     "the tag check also walks the contents of the soft masks (ExtGState /SMask groups)"},
};

bool ColourCorpusKnownDifference(const std::string& file, int32_t type) {
    for (const auto& known : kColourCorpusKnownDifferences)
        if (known.type == type && file == testtools::CorpusPath(known.file))
            return true;
    return false;
}

// The count under the type in the probe's object of that key.
int ColourCorpusCount(const std::string& json, const std::string& key, int32_t type) {
    const size_t object = json.find("\"" + key + "\": {");
    if (object == std::string::npos)
        return -1;
    const std::string entry = "\"" + std::to_string(type) + "\": ";
    const size_t at = json.find(entry, object);
    if (at == std::string::npos)
        return -1;
    return std::stoi(json.substr(at + entry.size()));
}

class ProfileRunColourCorpusTest : public profilerun::ProfileRunTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
        QZV_NEED_CORPUS();
        ProfileRunTest::SetUp();
        mPageByPage = true;
    }

    // A profile of the item and the colour-management item: sRGB, the gray and the Lab profile
    // as sources, the coated CMYK profile as target.
    void MakeCorpusProfile(const std::string& name, int32_t type) {
        MakeDatabaseProfile(name, [&](GpetProfileEditorTool& tool) {
            GpetItemList* general = tool.FindItems(GpetProfileItemManager::kGeneralCategory);
            ASSERT_NE(general, nullptr);
            ASSERT_EQ(general->size(), 1u);
            for (const int32_t key : {2002, 2003, 2004, 2005, 2008, 2009, 2017, 2018, 2019})
                general->front()->SetSetting(key, MakeSettingValue<bool>(false));
            const int32_t category = GpetProfileItemManager::GetCategory(type);
            tool.AddItem(category, type, -1);
            tool.GetProfile()->SetCategoryOn(category, true);
            GpetItemList* managed = tool.FindItems(GpetColorManagement::kCategory);
            ASSERT_NE(managed, nullptr);
            ASSERT_EQ(managed->size(), 1u);
            GpetProfileItem& management = *managed->front();
            management.SetSetting(GpetColorManagement::kEnableKey, MakeSettingValue<bool>(true));
            const struct {
                int32_t key;
                const std::string& path;
                const char* name;
            } profiles[] = {{9300, objectcolourtest::kGrayProfile, "Gray"},
                            {9302, objectcolourtest::kRGBProfile, "sRGB"},
                            {9305, objectcolourtest::kCMYKProfile, "ISOcoated_v2_eci"},
                            {9306, objectcolourtest::kLabProfile, "Generic Ostrivo Lab"}};
            for (const auto& p : profiles)
                management.SetICCProfileSetting(
                    p.key,
                    GCICCProfileCache::Instance()->GetProfile(pikepdffixtures::PathOf(p.path)),
                    GString(p.name));
            tool.GetProfile()->SetCategoryOn(GpetColorManagement::kCategory, true);
            // The wrong-profile items want the target profiles, read for images through the
            // other objects' settings.
            if (type == GpetColorICCXText::kTypeID || type == GpetColorICCXImage::kTypeID) {
                auto* wrong = dynamic_cast<GpetColorICCWrongProfileItem*>(
                    tool.FindItems(category)->back().get());
                ASSERT_NE(wrong, nullptr);
                wrong->SetSetting(wrong->GetRequiredTaggingKey(), MakeSettingValue<int32_t>(1));
                management.SetSetting(GpetColorManagement::kAllObjectsSameKey,
                                      MakeSettingValue<bool>(true));
            }
        });
    }

    // The probe's answer for the file, with the profiles the wrong-profile items take as the
    // target profiles: gray, sRGB, the coated CMYK profile and the Lab profile. The answer about
    // a corpus file (original) comes from the reference cache.
    static std::string CorpusProbe(const std::string& file, bool original = false) {
        const std::string script = QZV_SOURCE_DIR "/tests/profiles/items/colour_objects_probe.py";
        const std::string command = std::string(pikepdffixtures::kPython) + " " + script + " " +
                                    profilerun::Quote(file) + " " +
                                    profilerun::Quote(objectcolourtest::kGrayProfile) + " " +
                                    profilerun::Quote(objectcolourtest::kRGBProfile) + " " +
                                    profilerun::Quote(objectcolourtest::kCMYKProfile) + " " +
                                    profilerun::Quote(objectcolourtest::kLabProfile);
        int status = -1;
        std::string output;
        if (original)
            status = referencecache::Run(
                command + " 2>/dev/null",
                {script, file, objectcolourtest::kGrayProfile, objectcolourtest::kRGBProfile,
                 objectcolourtest::kCMYKProfile, objectcolourtest::kLabProfile},
                std::string(pikepdffixtures::kPython) +
                    " -c 'import pikepdf; print(pikepdf.__version__)'",
                &output);
        else
            output = profilerun::Shell(command, &status);
        EXPECT_EQ(status, 0) << file;
        return output;
    }

    // Runs each item's profile over the file: what its checks report is what the probe's
    // answer counts of the item's colour types, the known differences left out.
    void ExpectProbeCounts(const std::string& file, bool original = false) {
        const std::string json = CorpusProbe(file, original);
        std::map<int32_t, int> expected;
        std::map<int32_t, int> found;
        for (const ColourCorpusItem& item : kColourCorpusItems) {
            int objects =
                item.key != nullptr ? ColourCorpusCount(json, item.key, item.colourType) : 0;
            for (const int32_t more : item.moreTypes)
                objects += ColourCorpusCount(json, item.key, more);
            const int groups = item.groups ? ColourCorpusCount(json, "groups", item.colourType) : 0;
            ASSERT_GE(objects, 0) << json;
            ASSERT_GE(groups, 0) << json;
            if (ColourCorpusKnownDifference(file, item.type))
                continue;
            expected[item.type] = objects + groups;
            found[item.type] = 0;
            for (const profilerun::Finding& f :
                 RunProfile("item" + std::to_string(item.type) + ".vpp", file))
                if (f.visitorID == item.check)
                    found[item.type] += f.instances;
        }
        EXPECT_EQ(found, expected) << json;
    }

    void MakeCorpusProfiles() {
        for (const ColourCorpusItem& item : kColourCorpusItems)
            MakeCorpusProfile("item" + std::to_string(item.type) + ".vpp", item.type);
    }
};

TEST_F(ProfileRunColourCorpusTest, ChecksReportWhatPikepdfFindsOfEachColourType) {
    MakeCorpusProfiles();
    std::vector<std::string> files;
    std::map<std::string, std::string> shown;
    for (const auto& entry : kColourCorpusFiles) {
        files.push_back(testtools::CorpusPath(entry.file));
        shown[files.back()] = entry.shown;
    }
    corpusshard::KeepShare(files);
    int compared = 0;
    for (const std::string& file : files) {
        if (profilerun::Shell("ls " + profilerun::Quote(file)).empty())
            continue;
        SCOPED_TRACE(file);
        std::string qpdf;
        referencecache::Run("qpdf --json " + profilerun::Quote(file) + " 2>/dev/null", {file},
                            "qpdf --version", &qpdf);
        EXPECT_NE(qpdf.find("\"" + shown[file] + "\""), std::string::npos) << shown[file];
        EXPECT_EQ(qpdf.find("\"/GTS_PDFX\""), std::string::npos);
        ExpectProbeCounts(file, true);
        ++compared;
    }
    int total = compared;
    if (corpusshard::SumOverShards(total)) {
        EXPECT_GE(total, 28);
    }
}

// Inline images, in spaces named in the resources or given directly, are checked as image
// XObjects are: an Indexed space over DeviceGray is an untagged gray image.
TEST_F(ProfileRunColourCorpusTest, InlineImagesReportWhatPikepdfFinds) {
    std::unique_ptr<scratch::ScratchFolder> fixtures;
    ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
        "tests/profiles/items/make_colour_corpus_fixtures.py", fixtures));
    MakeCorpusProfiles();
    const std::string file = fixtures->Path("inline.pdf");
    const std::string json = CorpusProbe(file);
    // The probe's own counts: two images not tagged with their kind's target profile, one tagged.
    EXPECT_EQ(ColourCorpusCount(json, "images", 202) + ColourCorpusCount(json, "images", 203), 2);
    EXPECT_EQ(ColourCorpusCount(json, "images", 101), 1);
    ExpectProbeCounts(file);
}

// The glyphs of an uncoloured (d1) Type 3 font paint in the colour of the text that shows them:
// their image masks are checked in its Separation, not in the font's own DeviceGray; the
// coloured glyph keeps its own DeviceRGB.
TEST_F(ProfileRunColourCorpusTest, UncolouredType3GlyphsPaintInTheTextsColour) {
    std::unique_ptr<scratch::ScratchFolder> fixtures;
    ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
        "tests/profiles/items/make_colour_corpus_fixtures.py", fixtures));
    MakeCorpusProfiles();
    const std::string file = fixtures->Path("type3.pdf");
    const std::string json = CorpusProbe(file);
    // The probe's own counts: the text and both masks in the spot colour, the red rectangle.
    EXPECT_EQ(ColourCorpusCount(json, "objects", 12), 3);
    EXPECT_EQ(ColourCorpusCount(json, "images", 12), 2);
    EXPECT_EQ(ColourCorpusCount(json, "objects", 6), 0);
    EXPECT_EQ(ColourCorpusCount(json, "objects", 0), 1);
    ExpectProbeCounts(file);
}

} // namespace
