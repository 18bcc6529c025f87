// The image items run through a profile over pikepdf documents: what each check reports agrees
// one to one with what pdfimages -list, qpdf --json and mutool trace say of the images; the
// fixes give files in which those tools read the new filters, resolutions and dictionaries, the
// recompressed samples decode as before, qpdf --check passes and the checks alone find nothing
// more; the image-compression fixes of the standards items run the same way.

#include "core/streams/GException.h"
#include "model/GODocument.h"
#include "pdf/objects/GADocSaveParams.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetPDFStandardsFixesItem.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/profiles/items/ProfileRunFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/fontsimages/GOVCheckImageResolution.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using profilerun::Finding;

// A setting of the item: kind 'b' bool, 'l' long, 'd' double.
struct ImageRunSet {
    int32_t key;
    char kind;
    double number;
};

// An item of the run, the fixture it runs over, the probe's mode that says what it must report
// and the ids of its check visitors.
struct ImageRunCheck {
    const char* name;
    int32_t type;
    std::vector<ImageRunSet> sets;
    const char* fixture;
    const char* mode;
    std::vector<int32_t> checks;
};

// The resolution check above 150 ppi of the images that are not 1-bit.
int32_t ImageRunResolutionID() {
    return GOVCheckImageResolution(1, 2, 150, false).GetID();
}

// Every compression kind of the two items.
const std::vector<ImageRunSet> kImageRunColourKinds = {
    {26001, 'b', 1}, {26002, 'b', 1}, {26003, 'b', 1},
    {26004, 'b', 1}, {26005, 'b', 1}, {26006, 'b', 1},
};
const std::vector<ImageRunSet> kImageRunOneBitKinds = {
    {26007, 'b', 1}, {26008, 'b', 1}, {26009, 'b', 1},
    {26010, 'b', 1}, {26011, 'b', 1}, {26012, 'b', 1},
};

std::vector<ImageRunSet> ImageRunWith(std::vector<ImageRunSet> sets,
                                      const std::vector<ImageRunSet>& more) {
    sets.insert(sets.end(), more.begin(), more.end());
    return sets;
}

// The resolution item above 150 ppi, images under 64 pixels left out.
const std::vector<ImageRunSet> kImageRunAbove150 = {
    {26029, 'l', 0}, {26030, 'l', 150}, {26037, 'b', 1}, {26038, 'l', 64}};

// The encodings of the file's images (not soft masks), as pdfimages -list lists them.
std::vector<std::string> ImageRunEncodings(const std::string& file) {
    std::istringstream in(profilerun::Shell("pdfimages -list " + profilerun::Quote(file)));
    std::string line;
    std::getline(in, line);
    std::getline(in, line);
    std::vector<std::string> out;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::string field[9];
        for (std::string& v : field)
            f >> v;
        if (field[2] == "image" || field[2] == "stencil")
            out.push_back(field[8]);
    }
    return out;
}

// The bits per component of the file's images, as pdfimages -list lists them.
std::vector<int> ImageRunBits(const std::string& file) {
    std::istringstream in(profilerun::Shell("pdfimages -list " + profilerun::Quote(file)));
    std::string line;
    std::getline(in, line);
    std::getline(in, line);
    std::vector<int> out;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::string field[8];
        for (std::string& v : field)
            f >> v;
        if (field[2] == "image" || field[2] == "stencil")
            out.push_back(std::stoi(field[7]));
    }
    return out;
}

class ProfileRunImageItemsTest : public profilerun::ProfileRunTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdfimages", "mutool", pikepdffixtures::kPython);
        ProfileRunTest::SetUp();
        if (!sFixtures) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/profiles/items/make_image_item_fixtures.py", sFixtures));
        }
    }
    static void TearDownTestSuite() { sFixtures.reset(); }

    // A profile of the one item, the general item reporting no inventory and allowing fixes.
    void MakeItemProfile(const std::string& name, int32_t type,
                         const std::vector<ImageRunSet>& sets) {
        MakeItemsProfile(name, {{type, sets}});
    }

    // A profile of the items, in their order.
    void MakeItemsProfile(const std::string& name,
                          const std::vector<std::pair<int32_t, std::vector<ImageRunSet>>>& items) {
        MakeDatabaseProfile(name, [&](GpetProfileEditorTool& tool) {
            GpetItemList* general = tool.FindItems(GpetProfileItemManager::kGeneralCategory);
            ASSERT_NE(general, nullptr);
            for (const int32_t key : {2002, 2003, 2004, 2005, 2008, 2009, 2017, 2018, 2019})
                general->front()->SetSetting(key, MakeSettingValue<bool>(false));
            for (const auto& [type, sets] : items) {
                const int32_t category = GpetProfileItemManager::GetCategory(type);
                tool.AddItem(category, type, -1);
                tool.GetProfile()->SetCategoryOn(category, true);
                GpetProfileItem& item = *tool.FindItems(category)->back();
                ASSERT_EQ(item.GetID(), type);
                for (const ImageRunSet& s : sets) {
                    if (s.kind == 'b')
                        item.SetSetting(s.key, MakeSettingValue<bool>(s.number != 0));
                    else if (s.kind == 'l')
                        item.SetSetting(s.key, MakeSettingValue<int32_t>(int32_t(s.number)));
                    else
                        item.SetSetting(s.key, MakeSettingValue<double>(s.number));
                }
            }
        });
    }

    // The probe's lines for the file (and the second file the mode compares it with).
    static std::vector<std::string> ProbeLines(const std::string& mode, const std::string& file,
                                               const std::string& second = std::string()) {
        int status = -1;
        const std::string output = profilerun::Shell(
            std::string(pikepdffixtures::kPython) +
                " " QZV_SOURCE_DIR "/tests/profiles/items/image_items_probe.py " + mode + " " +
                profilerun::Quote(file) + (second.empty() ? "" : " " + profilerun::Quote(second)),
            &status);
        EXPECT_EQ(status, 0) << mode << " " << file;
        std::vector<std::string> lines;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // The filter chains of the input's images with the promised change: the images of the kind
    // ('c' colour and grey, 'b' 1-bit) whose chain is one of from get the chain to.
    static std::vector<std::string> ChangedChains(const std::string& input, char kind,
                                                  const std::vector<std::string>& from,
                                                  const std::string& to) {
        std::vector<std::string> chains = ProbeLines("chains", input);
        for (std::string& chain : chains) {
            if (chain[0] != kind)
                continue;
            if (from.empty() || std::find(from.begin(), from.end(), chain.substr(2)) != from.end())
                chain = std::string(1, kind) + " " + to;
        }
        return chains;
    }

    // The counts the checks must report, without the checks that report nothing.
    static std::vector<int> ExpectedCounts(const std::string& mode, const std::string& file) {
        std::vector<int> out;
        for (const std::string& line : ProbeLines(mode, file))
            if (std::stoi(line) > 0)
                out.push_back(std::stoi(line));
        std::sort(out.begin(), out.end());
        return out;
    }

    // The counts of the run's findings of the check visitors.
    static std::vector<int> FoundCounts(const std::vector<Finding>& findings,
                                        const std::vector<int32_t>& checks) {
        std::vector<int> out;
        for (const Finding& f : findings)
            if (std::find(checks.begin(), checks.end(), f.visitorID) != checks.end())
                out.push_back(f.instances);
        std::sort(out.begin(), out.end());
        return out;
    }

    static std::string Join(const std::vector<int>& counts) {
        std::string text;
        for (const int c : counts)
            text += std::to_string(c) + " ";
        return text;
    }

    static std::unique_ptr<scratch::ScratchFolder> sFixtures;
};

std::unique_ptr<scratch::ScratchFolder> ProfileRunImageItemsTest::sFixtures;

TEST_F(ProfileRunImageItemsTest, ChecksReportWhatTheToolsRead) {
    const std::vector<ImageRunCheck> cases = {
        {"colour and grey compression, every kind",
         111,
         kImageRunColourKinds,
         "kinds.pdf",
         "colour-kinds",
         {2088}},
        {"1-bit compression, every kind",
         112,
         kImageRunOneBitKinds,
         "kinds.pdf",
         "bw-kinds",
         {2088}},
        {"16 bits per channel", 113, {}, "kinds.pdf", "bits16", {3240}},
        {"JPEG compressed beyond a ratio of 5",
         107,
         {{26000, 'd', 5}},
         "kinds.pdf",
         "ratio",
         {3147}},
        {"resolution above 150 ppi, small images left out",
         137,
         kImageRunAbove150,
         "kinds.pdf",
         "resolution",
         {ImageRunResolutionID()}},
        {"OPI", 108, {}, "opi.pdf", "opi-any", {1190}},
        {"OPI that is not 1.3", 117, {{26019, 'l', 0}}, "opi.pdf", "opi-not13", {1190}},
        {"OPI missing", 115, {}, "opi.pdf", "opi-missing", {1205}},
        {"alternates", 109, {}, "alternates.pdf", "alternates", {3127}},
        {"flipped", 116, {}, "placements.pdf", "flipped", {1127}},
        {"rotated", 114, {}, "placements.pdf", "rotated", {1124}},
        {"scaled by more than 10 percent",
         120,
         {{26025, 'b', 1}, {26026, 'l', 10}},
         "placements.pdf",
         "scaled10",
         {1126}},
        {"sheared", 118, {}, "placements.pdf", "sheared", {1125}},
        {"notes and links meeting the trim box",
         121,
         {{28000, 'b', 1}, {28002, 'b', 1}, {28003, 'b', 1}, {28004, 'l', 0}, {28005, 'l', 2}},
         "annotations.pdf",
         "notes-links-in-trim",
         {2022}},
    };
    for (const ImageRunCheck& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string tag = std::to_string(&c - cases.data());
        const std::string file = sFixtures->Path(c.fixture);
        MakeItemProfile("check-" + tag + ".vpp", c.type, c.sets);
        const std::vector<Finding> findings = RunProfile("check-" + tag + ".vpp", file);
        const std::vector<int> expected = ExpectedCounts(c.mode, file);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(Join(FoundCounts(findings, c.checks)), Join(expected))
            << profilerun::Describe(findings);
    }
    // All of them in one profile, over every fixture: per check visitor, the findings of the
    // items that share it, none lost or doubled by the selections of the items before it.
    std::vector<std::pair<int32_t, std::vector<ImageRunSet>>> items;
    for (const ImageRunCheck& c : cases)
        items.emplace_back(c.type, c.sets);
    MakeItemsProfile("all.vpp", items);
    for (const char* fixture :
         {"kinds.pdf", "opi.pdf", "alternates.pdf", "placements.pdf", "annotations.pdf"}) {
        SCOPED_TRACE(fixture);
        const std::string file = sFixtures->Path(fixture);
        const std::vector<Finding> findings = RunProfile("all.vpp", file);
        std::map<int32_t, std::vector<int>> expected;
        for (const ImageRunCheck& c : cases) {
            const std::vector<int> counts = ExpectedCounts(c.mode, file);
            std::vector<int>& into = expected[c.checks.front()];
            into.insert(into.end(), counts.begin(), counts.end());
        }
        for (auto& [id, counts] : expected) {
            SCOPED_TRACE(id);
            std::sort(counts.begin(), counts.end());
            EXPECT_EQ(Join(FoundCounts(findings, {id})), Join(counts))
                << profilerun::Describe(findings);
        }
    }
}

// A fix through a profile: the item with its fix on, what the tools read of the fixed file, and
// the item (or a sibling that checks the fixed kinds) with its fix off finding nothing there.
struct ImageRunFix {
    const char* name;
    int32_t type;
    std::vector<ImageRunSet> fix;
    std::vector<ImageRunSet> checkAfter;
    const char* fixture;
    std::vector<int32_t> checks;
    std::function<void(const std::string& input, const std::string& saved)> expect;
};

TEST_F(ProfileRunImageItemsTest, FixedFilesHoldWhatTheFixesPromise) {
    // Lossless sources decode to the same samples; JPEG sources within 8 levels of poppler's
    // decoding of the original.
    const auto samplesKept = [](int jpegs) {
        return [jpegs](const std::string& input, const std::string& saved) {
            const std::vector<std::string> diffs = ProbeLines("samples", input, saved);
            ASSERT_EQ(diffs.size(), 16u);
            int lossy = 0;
            for (const std::string& d : diffs) {
                ASSERT_NE(d, "shape");
                EXPECT_LE(std::stoi(d), 8);
                lossy += std::stoi(d) != 0;
            }
            EXPECT_LE(lossy, jpegs);
        };
    };
    const std::vector<ImageRunFix> cases = {
        {"colour and grey images to Flate",
         111,
         ImageRunWith(kImageRunColourKinds, {{26013, 'b', 1}, {26014, 'l', 1}}),
         {{26001, 'b', 1}, {26002, 'b', 1}, {26004, 'b', 1}, {26005, 'b', 1}, {26006, 'b', 1}},
         "kinds.pdf",
         {2088},
         [&](const std::string& input, const std::string& saved) {
             EXPECT_EQ(ProbeLines("chains", saved), ChangedChains(input, 'c', {}, "/FlateDecode"));
             samplesKept(2)(input, saved);
         }},
        {"colour and grey images to JPEG at the high quality",
         111,
         ImageRunWith(kImageRunColourKinds, {{26013, 'b', 1}, {26014, 'l', 0}, {26015, 'l', 1}}),
         {{26002, 'b', 1}, {26004, 'b', 1}, {26005, 'b', 1}, {26006, 'b', 1}},
         "kinds.pdf",
         {2088},
         [&](const std::string& input, const std::string& saved) {
             // JPEG holds no 16 bits: that image falls back to a lossless filter.
             const std::vector<std::string> before = ProbeLines("chains", input);
             const std::vector<std::string> after = ProbeLines("chains", saved);
             const std::vector<int> bits = ImageRunBits(input);
             const std::vector<std::string> encodings = ImageRunEncodings(saved);
             ASSERT_EQ(after.size(), before.size());
             ASSERT_EQ(bits.size(), before.size());
             for (size_t i = 0; i < before.size(); ++i) {
                 SCOPED_TRACE(i);
                 if (before[i][0] == 'b')
                     EXPECT_EQ(after[i], before[i]);
                 else if (bits[i] == 16)
                     EXPECT_TRUE(after[i] == "c /FlateDecode" || after[i] == "c /JPXDecode")
                         << after[i];
                 else
                     EXPECT_EQ(after[i], "c /DCTDecode");
                 // pdfimages names the JPEG images so too.
                 if (before[i][0] == 'c' && bits[i] == 8) {
                     EXPECT_EQ(encodings.at(i), "jpeg");
                 }
             }
             // Within 2 levels on average of the samples, the 16-bit image too; the third image
             // is noise, which JPEG cannot keep close at any quality short of the best, so only
             // its size is compared.
             const std::vector<std::string> means = ProbeLines("samples-mean", input, saved);
             ASSERT_EQ(means.size(), 16u);
             for (size_t i = 0; i < means.size(); ++i) {
                 ASSERT_NE(means[i], "shape") << i;
                 if (i != 2) {
                     EXPECT_LE(std::stod(means[i]), 2.0) << i;
                 }
             }
         }},
        {"1-bit images to CCITT",
         112,
         ImageRunWith(kImageRunOneBitKinds, {{26016, 'b', 1}, {26017, 'l', 1}}),
         {{26007, 'b', 1}, {26009, 'b', 1}, {26010, 'b', 1}, {26011, 'b', 1}, {26012, 'b', 1}},
         "kinds.pdf",
         {2088},
         [&](const std::string& input, const std::string& saved) {
             EXPECT_EQ(ProbeLines("chains", saved),
                       ChangedChains(input, 'b', {}, "/CCITTFaxDecode"));
             // pdfimages reads every 1-bit image as CCITT data.
             const std::vector<std::string> chains = ProbeLines("chains", saved);
             const std::vector<std::string> encodings = ImageRunEncodings(saved);
             ASSERT_EQ(encodings.size(), chains.size());
             for (size_t i = 0; i < chains.size(); ++i) {
                 if (chains[i][0] == 'b') {
                     EXPECT_EQ(encodings[i], "ccitt") << i;
                 }
             }
             samplesKept(0)(input, saved);
         }},
        {"resolution above 150 ppi downsampled to 150",
         137,
         ImageRunWith(kImageRunAbove150, {{26033, 'b', 1}, {26034, 'l', 150}}),
         kImageRunAbove150,
         "kinds.pdf",
         {ImageRunResolutionID()},
         [](const std::string&, const std::string& saved) {
             const std::string list =
                 profilerun::Shell("pdfimages -list " + profilerun::Quote(saved));
             std::istringstream in(list);
             std::string line;
             std::getline(in, line);
             std::getline(in, line);
             int rows = 0;
             while (std::getline(in, line)) {
                 std::istringstream f(line);
                 std::string field[14];
                 for (std::string& v : field)
                     f >> v;
                 ++rows;
                 const bool oneBit = field[6] == "1" && field[7] == "1";
                 if (oneBit)
                     continue;
                 // Every colour and grey image at 150 ppi or less, the 1-bit ones left alone.
                 EXPECT_LE(std::stoi(field[12]), 151) << line;
                 EXPECT_LE(std::stoi(field[13]), 151) << line;
             }
             EXPECT_EQ(rows, 16);
         }},
        {"OPI removed",
         108,
         {{26018, 'b', 1}},
         {},
         "opi.pdf",
         {1190},
         [](const std::string&, const std::string& saved) {
             EXPECT_EQ(ProbeLines("opi-any", saved), std::vector<std::string>{"0"});
         }},
        {"alternates removed",
         109,
         {{26021, 'b', 1}, {26022, 'l', 0}},
         {},
         "alternates.pdf",
         {3127},
         [](const std::string&, const std::string& saved) {
             EXPECT_EQ(ProbeLines("alternates", saved), std::vector<std::string>{"0"});
         }},
        {"notes and links moved out of the trim box",
         121,
         {{28000, 'b', 1}, {28002, 'b', 1}, {28003, 'b', 1}, {28005, 'l', 2}, {28015, 'b', 1}},
         {{28000, 'b', 1}, {28002, 'b', 1}, {28003, 'b', 1}, {28005, 'l', 2}},
         "annotations.pdf",
         {2022},
         [](const std::string&, const std::string& saved) {
             const std::vector<std::string> annotations = ProbeLines("annotations", saved);
             ASSERT_EQ(annotations.size(), 4u);
             // Moved clear of the trim box, each keeps its size; the others stay.
             for (const size_t i : {size_t(0), size_t(1)}) {
                 std::istringstream in(annotations[i]);
                 std::string subtype;
                 double r[4] = {};
                 in >> subtype >> r[0] >> r[1] >> r[2] >> r[3];
                 EXPECT_EQ(subtype, i == 0 ? "/Text" : "/Link");
                 EXPECT_DOUBLE_EQ(r[2] - r[0], i == 0 ? 20 : 100) << annotations[i];
                 EXPECT_DOUBLE_EQ(r[3] - r[1], 20) << annotations[i];
                 EXPECT_TRUE(r[2] <= 50 || r[0] >= 550 || r[3] <= 50 || r[1] >= 750)
                     << annotations[i];
             }
             EXPECT_EQ(annotations[2], "/Text 5 5 25 25");
             EXPECT_EQ(annotations[3], "/Square 300 300 350 350");
         }},
        {"notes and links inside the trim box removed, moving asked for too",
         121,
         {{28000, 'b', 1},
          {28002, 'b', 1},
          {28003, 'b', 1},
          {28005, 'l', 2},
          {28014, 'b', 1},
          {28015, 'b', 1}},
         {{28000, 'b', 1}, {28002, 'b', 1}, {28003, 'b', 1}, {28005, 'l', 2}},
         "annotations.pdf",
         {2022},
         [](const std::string&, const std::string& saved) {
             EXPECT_EQ(ProbeLines("annotations", saved),
                       (std::vector<std::string>{"/Text 5 5 25 25", "/Square 300 300 350 350"}));
         }},
    };
    for (const ImageRunFix& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string tag = std::to_string(&c - cases.data());
        const std::string file = sFixtures->Path(c.fixture);
        const std::string saved = sFixtures->Path("fixed-" + tag + ".pdf");
        MakeItemProfile("fix-" + tag + ".vpp", c.type, c.fix);
        MakeItemProfile("after-" + tag + ".vpp", c.type, c.checkAfter);
        const std::vector<Finding> before = RunProfile("after-" + tag + ".vpp", file);
        ASSERT_FALSE(FoundCounts(before, c.checks).empty()) << profilerun::Describe(before);
        RunProfile("fix-" + tag + ".vpp", file, saved);
        int status = -1;
        const std::string check =
            profilerun::Shell("qpdf --check " + profilerun::Quote(saved), &status);
        EXPECT_EQ(status, 0) << check;
        c.expect(file, saved);
        const std::vector<Finding> after = RunProfile("after-" + tag + ".vpp", saved);
        EXPECT_TRUE(FoundCounts(after, c.checks).empty()) << profilerun::Describe(after);
    }
}

// The standards items' recompression fixes, their lists run as the compliance items run them:
// for PDF/A-2b the LZW and JPEG 2000 grey and colour images become Flate, and the LZW 1-bit
// image Flate or CCITT; the other images keep their filters, and every image its samples (the
// JPEG 2000 image is coded losslessly).
TEST_F(ProfileRunImageItemsTest, StandardsRecompressionFixes) {
    struct Case {
        const char* name;
        int32_t kind;
        int32_t oneBitFilter;
        char imageKind;
        std::vector<std::string> forbidden;
        const char* replacement;
    };
    const Case cases[] = {
        {"grey and colour to Flate", 0, 0, 'c', {"/LZWDecode", "/JPXDecode"}, "/FlateDecode"},
        {"1-bit to Flate", 1, 0, 'b', {"/LZWDecode"}, "/FlateDecode"},
        {"1-bit to CCITT", 1, 1, 'b', {"/LZWDecode"}, "/CCITTFaxDecode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string tag = std::to_string(&c - cases);
        const std::string input = sFixtures->Path("kinds.pdf");
        const std::string saved = sFixtures->Path("standards-" + tag + ".pdf");
        recordfile::RecordDocument records;
        const GmProfile profile(records.Record().GetDoc());
        auto fix = GpetProfileItemManager::Instance().CreateFixItem(c.kind, 3, false);
        ASSERT_NE(fix, nullptr);
        if (c.kind == 1)
            fix->SetSetting(30013, MakeSettingValue<int32_t>(c.oneBitFilter));
        GOVTable table;
        table.AppendVisitor(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
        GOVisitorList list(false);
        fix->CreateFixVisitors(profile, true, list);
        table.AppendVisitors(list.GetVisitors());
        table.EnsureLeadingSelect();
        table.Expand();
        GString message;
        int32_t line = 0;
        ASSERT_EQ(table.Validate(message, line, true), GOVTable::kValid) << line;
        try {
            GODocument document(pikepdffixtures::PathOf(input));
            Run(table, document);
            mPages.clear();
            const GADocSaveParams params(pikepdffixtures::PathOf(saved), 1, 0, 0);
            document.Save(&params);
        } catch (const GException& error) {
            mPages.clear();
            FAIL() << "the run raised " << error.GetErrorId();
        }
        int status = -1;
        const std::string check =
            profilerun::Shell("qpdf --check " + profilerun::Quote(saved), &status);
        EXPECT_EQ(status, 0) << check;
        EXPECT_EQ(ProbeLines("chains", saved),
                  ChangedChains(input, c.imageKind, c.forbidden, c.replacement));
        const std::vector<std::string> diffs = ProbeLines("samples", input, saved);
        ASSERT_EQ(diffs.size(), 16u);
        for (const std::string& d : diffs)
            EXPECT_EQ(d, "0");
    }
}

} // namespace
