// Gray to CMYK black and the device-link fix through an action list's run list over a pikepdf
// document: what each expands into, the colours of the written file (read back by qpdf and
// pikepdf) against the device formulas and transicc with the links Argyll's collink made,
// Ghostscript's separations, and the device-link records as qpdf and pikepdf read them, hostile
// ones too.
#include "visitors/ink/GOVChangeApplyDeviceLink.h"
#include "visitors/ink/GOVChangeGrayToCMYKBlack.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorSettingsLayer.h"
#include "graphics/colour/GCDeviceLinkMapping.h"
#include "graphics/colour/GCICCProfile.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "report/database/GrDefaultLogging.h"
#include "tests/TestTools.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/colour/ColourRunFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/colour/GOColorRemapRule.h"
#include "visitors/colour/GOVCMMLevels.h"
#include "visitors/colour/GOVChangeColorManagement.h"
#include "visitors/colour/GOVChangeColorRemap.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/ink/GOVInkVisitors.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVVisitorIdTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace govdevicelinkfixestest {

using objectcolourtest::ProfileAt;
using objectcolourtest::ToolSpace;
using Rule = GOColorRemapRule;

const std::string kCMYK = objectcolourtest::kCMYKProfile;
const std::string kSRGB = objectcolourtest::kRGBProfile;
// The Adobe RGB (1998) compatible profile of the free ICC profile set: the input and output of
// the links.
const std::string kLinkRGB = "/usr/share/color/icc/compatibleWithAdobeRGB1998.icc";

// transicc's unit for the colours of a collink link: 0..1 for RGB (its version-2 links), 0..100
// for CMYK.
double LinkUnit(ToolSpace space) {
    return space == ToolSpace::kRGB ? 1.0 : objectcolourtest::ToolUnit(space);
}
const std::string kGray = objectcolourtest::kGrayProfile;
// One step of an 8-bit channel, about 0.0039, is the tolerance for converted colours. A black of
// 0.75 may come back as 191/255 = 0.7490 and still pass. Colours that must stay untouched are held
// to 1e-6 instead.
const double kStep = 1.0 / 255;

std::string Text(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// The numbers after the prefix of the first line that starts with it; empty without one.
std::vector<double> NumbersOf(const std::set<std::string>& lines, const std::string& prefix) {
    // The set is sorted, so "first" means first in text order, not in page order. A prefix that
    // fits several lines therefore gives the smallest of them.
    for (const std::string& line : lines) {
        if (line.rfind(prefix, 0) != 0)
            continue;
        std::istringstream words(line.substr(prefix.size()));
        std::vector<double> out;
        double v;
        // Reading stops at the first word that is not a number. With the prefix "op 0 k ", the
        // line "op 0 k 0 0 0 0.75" gives four values.
        while (words >> v)
            out.push_back(v);
        return out;
    }
    return {};
}

void ExpectNear(const std::vector<double>& got, const std::vector<double>& expected,
                double tolerance) {
    // The sizes must agree before the loop indexes both vectors. The assertion leaves this helper
    // only, so the calling test goes on; an empty result from NumbersOf fails here.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], expected[i], tolerance) << i;
}

class DeviceLinkFixesTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        // Python and collink make the files, qpdf checks the output, transicc gives the reference
        // colours and gs serves the separations, so the class needs them all up front.
        QZV_NEED_TOOLS("transicc", "collink", "qpdf", "gs", pikepdffixtures::kPython);
        // A profile that is absent reads as empty bytes, so this covers both a missing and an
        // empty file and names the path concerned.
        for (const std::string& path : {kCMYK, kSRGB, kGray, kLinkRGB})
            QZV_NEED(!objectcolourtest::ReadFileBytes(path).empty(), path);
        // The PDF and the two links are made once, by the first test that gets here, and shared
        // through the static folder. The links are written into that folder, so the fixture script
        // has to come first.
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/ink/make_device_link_fixtures.py", Folder()));
            // Links made by Argyll's collink, relative colorimetric: Adobe RGB to the CMYK
            // profile (so that a conversion through the working sRGB profile would differ) and
            // back.
            for (const auto& link :
                 {std::make_pair(std::string("rgb-cmyk.icc"), "'" + kLinkRGB + "' '" + kCMYK + "'"),
                  std::make_pair(std::string("cmyk-rgb.icc"),
                                 "'" + kCMYK + "' '" + kLinkRGB + "'")}) {
                std::string out;
                // Standard error goes into the text so that a failed link shows collink's own
                // message.
                ASSERT_EQ(shellcommand::RunCommand("collink -qm -ir " + link.second + " '" +
                                                       Fixture(link.first) + "' 2>&1",
                                                   &out),
                          0)
                    << out;
            }
        }
        RunListTest::SetUp();
    }
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    // Also used for files the tests write, such as the converted PDFs; names must therefore differ
    // between runs that should not overwrite each other.
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    // transicc through the link file (colours in our units, 0..1).
    static std::vector<double> ThroughLink(const std::string& link, ToolSpace from, ToolSpace to,
                                           const std::vector<double>& colour) {
        std::ostringstream line;
        // The default of six significant digits would round the colours before transicc sees them
        // and add to the difference being measured.
        line.precision(12);
        // Scaled by the source unit on the way in and divided by the target unit on the way out: a
        // CMYK component of 0.3 is sent as 30, while an RGB component of 0.3 stays 0.3.
        for (double v : colour)
            line << v * LinkUnit(from) << ' ';
        std::string text;
        // The errors are discarded here instead of joined, because the output is parsed as plain
        // numbers. The -l option makes transicc use the one link file in place of a pair of
        // profiles.
        EXPECT_EQ(shellcommand::RunCommand("printf '%s\\n' '" + line.str() +
                                               "' | transicc -n -l '" + Fixture(link) +
                                               "' 2>/dev/null",
                                           &text),
                  0);
        std::istringstream words(text);
        std::vector<double> out;
        double v;
        while (words >> v)
            out.push_back(v / LinkUnit(to));
        return out;
    }

    static GCDeviceLinkMapping Links(const std::vector<std::pair<int32_t, int32_t>>& pairs) {
        GCDeviceLinkMapping links;
        // The file is chosen by the source kind alone: a CMYK source gets cmyk-rgb.icc and any
        // other source gets rgb-cmyk.icc, so only these two directions make sense as pairs.
        for (const auto& pair : pairs)
            links.SetLink(
                pair.first, pair.second,
                ProfileAt(Fixture(pair.first == GCICCProfile::kKindCMYK ? "cmyk-rgb.icc"
                                                                        : "rgb-cmyk.icc")));
        return links;
    }

    // Colour management on for objects and images: sRGB and the gray profile as sources, the
    // CMYK profile as target, relative colorimetric.
    static std::unique_ptr<GOVChangeColorManagement> Managed() {
        auto settings = std::make_unique<GOVChangeColorManagement>();
        // Objects and images keep separate settings, and modes and profiles are addressed by
        // different constants: kSet... here and kProfileSet... in the next loop. The two families
        // should not be mixed.
        for (int32_t set :
             {GOVChangeColorManagement::kSetObjects, GOVChangeColorManagement::kSetImages}) {
            settings->SetModeForRole(1, set);
            settings->SetRenderingIntent(3, set);
        }
        for (int32_t set : {GOVChangeColorManagement::kProfileSetObjects,
                            GOVChangeColorManagement::kProfileSetImages}) {
            settings->SetSourceDeviceRGB(ProfileAt(kSRGB), set);
            settings->SetSourceDeviceGray(ProfileAt(kGray), set);
            settings->SetTargetDeviceCMYK(ProfileAt(kCMYK), set);
        }
        return settings;
    }

    struct Outcome {
        // A set drops repeated lines and loses their order, so tests can ask which colours occur
        // on a page but not how often or in what sequence.
        std::set<std::string> lines;
        // The instances of the first remap's record, per page.
        std::vector<int> remapped;
    };

    // The actions expanded behind a select-all and run page by page over links.pdf; the output
    // is written and must pass qpdf.
    Outcome Run(const std::vector<const GOVisitorBase*>& actions, const std::string& output) {
        // This function hides the base class's Run, which takes entries, a document and pages. The
        // steps are fixed: expand, run, commit the pages, collect the record, save, then read the
        // saved file with outside tools.
        Outcome outcome;
        GODocument document(pikepdffixtures::PathOf(Fixture("links.pdf")));
        runlistfixture::Entries entries;
        runlistfixture::Expand(actions, entries);
        std::vector<GSharedObject<GOPage>> pages;
        colourrunfixture::RunPageByPage(entries, document, pages);
        // The content is committed before the save, since the colours are judged from the written
        // file and not from the pages in memory.
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        // EntryOf yields a single remap even when the list holds several, which is why the gray
        // test can look at its own action's record. Without a remap the vector stays empty. The
        // slices are committed before the instances are counted.
        if (auto* remap = runlistfixture::EntryOf<GOVChangeColorRemap>(entries)) {
            CommitPageSlices(document);
            outcome.remapped = PageInstances(document, remap->GetRecordConfiguration());
        }
        const GADocSaveParams params(pikepdffixtures::PathOf(Fixture(output)), 1, 0, 0);
        EXPECT_NO_THROW(document.Save(&params));
        std::string check;
        // A damaged file is reported here with qpdf's explanation, before the script below tries
        // to read its colours.
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + Fixture(output) + "' 2>&1", &check),
                  0)
            << check;
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR
                                               "/tests/visitors/colour/read_remap_spaces.py '" +
                                               Fixture(output) + "' 2>&1",
                                           &out),
                  0)
            << out;
        std::istringstream stream(out);
        std::string line;
        // The script's lines begin with the kind of item and a page counted from 0, such as "op 0
        // k " or "image 1 "; NumbersOf relies on these prefixes.
        while (std::getline(stream, line))
            outcome.lines.insert(line);
        return outcome;
    }

    static std::string Joined(const std::set<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        return text;
    }

    // compare_plates.py of links.pdf and the output for one page (from 1).
    std::map<std::string, std::string> Plates(const std::string& output, int page,
                                              const std::vector<std::string>& checks) {
        // Output name and page are both part of the folder name, so the separations of one
        // comparison never mix with those of another.
        const std::string folder = Fixture("plates-" + output + "-" + std::to_string(page));
        std::string command = std::string(pikepdffixtures::kPython) +
                              " " QZV_SOURCE_DIR "/tests/visitors/colour/compare_plates.py '" +
                              folder + "' '" + Fixture("links.pdf") + "' '" + Fixture(output) +
                              "' " + std::to_string(page);
        // Quoted one by one, since names such as "Black=Black" or "-Cyan" have to reach the script
        // as separate arguments.
        for (const std::string& check : checks)
            command += " '" + check + "'";
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &out), 0) << out;
        std::map<std::string, std::string> results;
        std::istringstream lines(out);
        std::string key, value;
        // The output is read as pairs of words, so neither a check nor its result may contain a
        // space. The check text itself becomes the key of the map.
        while (lines >> key >> value)
            results[key] = value;
        return results;
    }
};

// Each action stands for push, settings, remap and pop in its run list; the settings and the
// remap's rules are those the action asks for, and the remap reports as the action does.
TEST_F(DeviceLinkFixesTest, EachExpandsIntoALevelAroundARemap) {
    // Both actions are used with their own defaults, apart from the two links. Each case works on
    // a clone, so these objects stay unchanged through the table.
    GOVChangeGrayToCMYKBlack gray;
    GOVChangeApplyDeviceLink link;
    link.SetDeviceLinks(Links({{GCICCProfile::kKindRGB, GCICCProfile::kKindCMYK},
                               {GCICCProfile::kKindCMYK, GCICCProfile::kKindRGB}}));
    struct Case {
        const GOVisitorBase* action;
        // The mode given to SetConvertFillStroke, or -1 for the gray action, which has no such
        // setting.
        int32_t convert;
        int32_t severity;
        int32_t objectsMode;
        int32_t imagesMode;
        int32_t engine;
        // Links expected in the settings' objects set: none for the gray action, both for the link
        // action.
        int32_t links;
        // The sides the remap must convert. It equals the requested mode for 0, 1 and 2, and is 2
        // for the out-of-range 7 and for the gray action.
        int32_t paintMode;
        // Source and target in the colour numbers of the remap rules, where RGB is 2 and CMYK is
        // 3. The profile kinds of the links use other numbers, 3 for RGB and 4 for CMYK, as the
        // record test shows.
        std::vector<std::pair<int32_t, int32_t>> rules;
    };
    const int32_t notSet = GCColorSettingsLayer::kModeNotSet;
    const Case kCases[] = {
        {&gray,
         -1,
         GrDefaultLogging::kWarning,
         2,
         2,
         GCColorSettingsLayer::kEngineNotSet,
         0,
         2,
         {{1, 3}}},
        {&gray,
         -1,
         GrDefaultLogging::kDoNotLog,
         2,
         2,
         GCColorSettingsLayer::kEngineNotSet,
         0,
         2,
         {{1, 3}}},
        // CMYK to RGB makes a rule from 3 to 2.
        {&link, 0, GrDefaultLogging::kError, notSet, notSet, 3, 2, 0, {{2, 3}, {3, 2}}},
        {&link, 1, GrDefaultLogging::kDoNotLog, notSet, notSet, 3, 2, 1, {{2, 3}, {3, 2}}},
        {&link, 2, GrDefaultLogging::kWarning, notSet, notSet, 3, 2, 2, {{2, 3}, {3, 2}}},
        // A mode outside the three converts both.
        {&link, 7, GrDefaultLogging::kWarning, notSet, notSet, 3, 2, 2, {{2, 3}, {3, 2}}},
    };
    for (const Case& c : kCases) {
        // Joins the visitor id and the mode into one number: the link action 4520 with mode 1 is
        // shown as 452001.
        SCOPED_TRACE(c.action->GetID() * 100 + c.convert);
        std::unique_ptr<GOVisitorBase> action(c.action->Clone());
        // The cast is valid only for the link action. The gray cases carry -1, so they never reach
        // it.
        if (c.convert >= 0)
            static_cast<GOVChangeApplyDeviceLink&>(*action).SetConvertFillStroke(c.convert);
        action->SetSeverity(c.severity);
        runlistfixture::Entries entries;
        runlistfixture::Expand({action.get()}, entries);
        // The select-all comes first, followed by push, settings, remap and pop. The assertion
        // also protects the fixed indexes used below.
        ASSERT_EQ(entries.size(), 5u);
        EXPECT_NE(dynamic_cast<GOVSelectOperator*>(entries[0].get()), nullptr);
        // The settings at 2 must lie between the push and the pop; outside them they would stay in
        // force for the actions that follow in the list.
        EXPECT_EQ(entries[1]->GetID(), GOVPushCMMLevel::kVisitorID);
        EXPECT_EQ(entries[4]->GetID(), GOVPopCMMLevel::kVisitorID);
        const auto* settings = dynamic_cast<GOVChangeColorManagement*>(entries[2].get());
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->GetMode(GOVChangeColorManagement::kSetObjects), c.objectsMode);
        EXPECT_EQ(settings->GetMode(GOVChangeColorManagement::kSetImages), c.imagesMode);
        EXPECT_EQ(settings->GetEngineType(), c.engine);
        EXPECT_EQ(settings->GetDeviceLinks(GOVChangeColorManagement::kSetObjects).GetCount(),
                  c.links);
        const auto* remap = dynamic_cast<GOVChangeColorRemap*>(entries[3].get());
        ASSERT_NE(remap, nullptr);
        EXPECT_EQ(remap->GetPaintMode(), c.paintMode);
        // Only whether the remap logs is compared, not the exact severity: an action set not to
        // log must give a remap that does not log either.
        EXPECT_EQ(remap->GetSeverity() != GrDefaultLogging::kDoNotLog,
                  c.severity != GrDefaultLogging::kDoNotLog);
        // The count is checked before the comparison as sets. The sets make the order of the rules
        // irrelevant, but they would also hide a duplicate, which the count reveals.
        ASSERT_EQ(remap->GetRuleCount(), int32_t(c.rules.size()));
        std::set<std::pair<int32_t, int32_t>> expected(c.rules.begin(), c.rules.end());
        std::set<std::pair<int32_t, int32_t>> got;
        for (int32_t i = 0; i < remap->GetRuleCount(); ++i) {
            const Rule& rule = remap->GetRule(i);
            EXPECT_EQ(rule.GetSourceKind(), Rule::kSourceColorSpace);
            EXPECT_EQ(rule.GetTargetKind(), Rule::kTargetConvert);
            got.insert({rule.GetSourceColorType(), rule.GetTargetColorType()});
        }
        EXPECT_EQ(got, expected);
    }
}

// Under colour management on, the gray fill, stroke and image go to the black channel alone
// (the device formulas, not the gray profile), CMYK stays; after the pop a later remap converts
// RGB with the managed settings again, as transicc does. Only the Black plate carries ink.
TEST_F(DeviceLinkFixesTest, GrayGoesToBlackAloneInsideItsOwnLevel) {
    const auto managed = Managed();
    GOVChangeGrayToCMYKBlack gray;
    gray.SetSeverity(GrDefaultLogging::kWarning);
    // A second remap from RGB to CMYK, placed after the gray action. It has no settings of its
    // own, so its result shows which settings are in force once the level has been popped.
    GOVChangeColorRemap::Rules rules;
    rules.push_back(std::make_unique<Rule>());
    rules.back()->SetSourceColorType(2);
    rules.back()->SetTargetKind(Rule::kTargetConvert);
    rules.back()->SetTargetColorType(3);
    GOVChangeColorRemap later(rules, GOVChangeColorRemap::kFillAndStroke);
    // The managed settings must come first and the plain remap last, with the gray action's own
    // level in between. The record collected by Run belongs to the gray action's remap, the first
    // in the list.
    const Outcome outcome = Run({managed.get(), &gray, &later}, "black.pdf");
    SCOPED_TRACE(Joined(outcome.lines));
    // The fixture's fill on this page is gray 0.25, and black is its complement: 1 - 0.25 = 0.75.
    // A conversion through the gray profile would spread ink over the other channels or give
    // another black.
    ExpectNear(NumbersOf(outcome.lines, "op 0 k "), {0, 0, 0, 0.75}, kStep);
    ExpectNear(NumbersOf(outcome.lines, "op 0 K "), {0, 0, 0, 0.4}, kStep);
    // An empty result means no such line exists, so no gray operator was left behind on the page.
    EXPECT_TRUE(NumbersOf(outcome.lines, "op 0 g ").empty());
    EXPECT_TRUE(NumbersOf(outcome.lines, "op 0 G ").empty());
    bool cmykImage = false;
    // Looks for an image line of page 1 whose last ten characters are "DeviceCMYK", the length of
    // that name.
    for (const std::string& line : outcome.lines)
        cmykImage |=
            line.rfind("image 1 ", 0) == 0 && line.compare(line.size() - 10, 10, "DeviceCMYK") == 0;
    EXPECT_TRUE(cmykImage);
    ExpectNear(NumbersOf(outcome.lines, "op 3 k "), {0.1, 0.5, 0.2, 0.3}, 1e-6);
    // Four components: the gray became CMYK.
    ExpectNear(NumbersOf(outcome.lines, "op 3 sc "), {0, 0, 0, 0.5}, kStep);
    // The reference goes from the sRGB profile to the CMYK profile directly, with the same intent
    // as Managed sets up, so agreement means the managed profiles are back in force.
    const auto rgb = objectcolourtest::Transicc(kSRGB, ToolSpace::kRGB, kCMYK, ToolSpace::kCMYK, 1,
                                                false, {{0.8, 0.3, 0.1}});
    ASSERT_EQ(rgb.size(), 1u);
    ExpectNear(NumbersOf(outcome.lines, "op 2 k "), rgb[0], kStep);
    // The gray action's remap reports the pages it changed.
    EXPECT_EQ(outcome.remapped, (std::vector<int>{2, 1, 0, 1}));
    // The plate script counts pages from 1, while the read-back lines count from 0: pages 1 and 2
    // here are the page of "op 0" and the page of "image 1".
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        const auto plates =
            Plates("black.pdf", page, {"Black=Black", "-Cyan", "-Magenta", "-Yellow"});
        ASSERT_EQ(plates.size(), 4u);
        // This has to be checked apart from the number below, because atoi turns "missing" into 0,
        // which would pass the limit of 1.
        EXPECT_NE(plates.at("Black=Black"), "missing");
        EXPECT_LE(std::atoi(plates.at("Black=Black").c_str()), 1);
        for (const char* ink : {"-Cyan", "-Magenta", "-Yellow"})
            EXPECT_EQ(plates.at(ink), "0") << ink;
    }
}

// The links convert the colours of their source kind, on the sides ConvertFillStroke names, as
// transicc does through the same link; other colours stay.
TEST_F(DeviceLinkFixesTest, TheLinksConvertTheSidesAsked) {
    // The RGB fill and stroke on page 2 of the fixture. They serve both as input for transicc and
    // as the expected values when a side is not converted.
    const std::vector<double> fill{0.8, 0.3, 0.1};
    const std::vector<double> stroke{0.2, 0.6, 0.9};
    // The two flags say whether the RGB fill and stroke should change. The last case has only a
    // CMYK to RGB link, so both RGB colours must stay although the mode asks for both sides.
    const struct {
        std::vector<std::pair<int32_t, int32_t>> links;
        int32_t convert;
        bool fill;
        bool stroke;
    } kCases[] = {
        {{{GCICCProfile::kKindRGB, GCICCProfile::kKindCMYK}}, 0, true, false},
        {{{GCICCProfile::kKindRGB, GCICCProfile::kKindCMYK}}, 1, false, true},
        {{{GCICCProfile::kKindRGB, GCICCProfile::kKindCMYK}}, 2, true, true},
        {{{GCICCProfile::kKindCMYK, GCICCProfile::kKindRGB}}, 2, false, false},
    };
    int index = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(index);
        GOVChangeApplyDeviceLink fix;
        fix.SetDeviceLinks(Links(c.links));
        fix.SetConvertFillStroke(c.convert);
        // The index makes a separate output file per case; it is raised only here, after the trace
        // above has used it. No colour management is set up, so the link alone decides the result.
        const Outcome outcome = Run({&fix}, "link-" + std::to_string(index++) + ".pdf");
        SCOPED_TRACE(Joined(outcome.lines));
        // A converted colour is looked up under the CMYK operator and an untouched one under its
        // RGB operator. A side treated wrongly leaves the lookup empty and fails on the size.
        if (c.fill)
            ExpectNear(NumbersOf(outcome.lines, "op 2 k "),
                       ThroughLink("rgb-cmyk.icc", ToolSpace::kRGB, ToolSpace::kCMYK, fill), kStep);
        else
            ExpectNear(NumbersOf(outcome.lines, "op 2 rg "), fill, 1e-6);
        if (c.stroke)
            ExpectNear(NumbersOf(outcome.lines, "op 2 K "),
                       ThroughLink("rgb-cmyk.icc", ToolSpace::kRGB, ToolSpace::kCMYK, stroke),
                       kStep);
        else
            ExpectNear(NumbersOf(outcome.lines, "op 2 RG "), stroke, 1e-6);
        // The links in a case all share one direction, so looking at the first is enough to know
        // which way the CMYK fill on page 3 should go.
        const bool cmykToRGB = c.links.front().first == GCICCProfile::kKindCMYK;
        if (cmykToRGB)
            ExpectNear(NumbersOf(outcome.lines, "op 3 rg "),
                       ThroughLink("cmyk-rgb.icc", ToolSpace::kCMYK, ToolSpace::kRGB,
                                   {0.1, 0.5, 0.2, 0.3}),
                       kStep);
        else
            ExpectNear(NumbersOf(outcome.lines, "op 3 k "), {0.1, 0.5, 0.2, 0.3}, 1e-6);
        // Gray has no link.
        ExpectNear(NumbersOf(outcome.lines, "op 0 g "), {0.25}, 1e-6);
        ExpectNear(NumbersOf(outcome.lines, "op 3 g "), {0.5}, 1e-6);
    }
}

// The links are written as Flate streams with their two kinds, as qpdf and pikepdf read the
// saved record, and come back with every profile; the mode comes back too.
TEST_F(DeviceLinkFixesTest, LinksTravelInTheRecord) {
    GOVChangeApplyDeviceLink written;
    written.SetDeviceLinks(Links({{GCICCProfile::kKindRGB, GCICCProfile::kKindCMYK},
                                  {GCICCProfile::kKindCMYK, GCICCProfile::kKindRGB}}));
    // Different from the default of 2, so a mode lost on the way would be noticed.
    written.SetConvertFillStroke(1);
    recordfile::RecordDocument file;
    written.WriteSettings(GOTaggedRecord(file.Record(), false, false));
    const std::string path = Fixture("record.pdf");
    // Saving comes before the outside tools read the path; the reopened dictionary is kept for the
    // reading half of the test further down.
    const GADict reopened = file.SaveAndReopen(path);
    const std::map<std::string, std::string> entries = recordfile::QpdfRecordEntries(path);
    ASSERT_EQ(entries.count("/2"), 1u);
    EXPECT_EQ(entries.at("/2"), "1");
    // Per stream: its filter, its two kinds and the MD5 of its data; then the mode.
    std::string out;
    // read_bytes returns the decoded data, so the MD5 sums compare the profiles themselves and do
    // not depend on how the streams were compressed.
    ASSERT_EQ(shellcommand::RunCommand(
                  std::string(pikepdffixtures::kPython) +
                      " -c \"import hashlib,pikepdf,sys\n"
                      "rec=pikepdf.open(sys.argv[1]).Root.Rec\n"
                      "for s in rec['/1']:\n"
                      "  print(str(s.Filter), int(s.SourceColorType), int(s.TargetColorType),"
                      " hashlib.md5(s.read_bytes()).hexdigest())\n"
                      "print('mode', int(rec['/2']))\" '" +
                      path + "' 2>&1",
                  &out),
              0)
        << out;
    std::string md5;
    std::string md5Back;
    // Reading from standard input keeps the file name out of the output; cut leaves the 32 hex
    // digits and a newline, which is removed below.
    ASSERT_EQ(
        shellcommand::RunCommand("md5sum < '" + Fixture("rgb-cmyk.icc") + "' | cut -c1-32", &md5),
        0);
    ASSERT_EQ(shellcommand::RunCommand("md5sum < '" + Fixture("cmyk-rgb.icc") + "' | cut -c1-32",
                                       &md5Back),
              0);
    md5.pop_back();
    md5Back.pop_back();
    std::set<std::string> lines;
    std::istringstream stream(out);
    std::string line;
    while (std::getline(stream, line))
        lines.insert(line);
    // A set, because the order of the streams in the array is not part of what is promised. The
    // kinds are the profile kinds: 3 to 4 for the RGB to CMYK link and 4 to 3 for the way back.
    EXPECT_EQ(lines, (std::set<std::string>{"/FlateDecode 3 4 " + md5,
                                            "/FlateDecode 4 3 " + md5Back, "mode 1"}))
        << out;

    GOVChangeApplyDeviceLink read;
    ASSERT_TRUE(read.ReadSettings(GOTaggedRecord(reopened, false, false)));
    EXPECT_EQ(read.GetConvertFillStroke(), 1);
    const GCDeviceLinkMapping& links = read.GetDeviceLinks();
    ASSERT_EQ(links.GetCount(), 2);
    // Slots need not be consecutive: Next gives the next used slot from the given position on and
    // a negative number at the end, so the walk continues from slot + 1.
    for (int32_t slot = links.Next(0); slot >= 0; slot = links.Next(slot + 1)) {
        const GCDeviceLinkKey& key = links.KeyAt(slot);
        SCOPED_TRACE(key.GetSourceKind());
        const std::string file =
            key.GetSourceKind() == GCICCProfile::kKindRGB ? "rgb-cmyk.icc" : "cmyk-rgb.icc";
        EXPECT_EQ(key.GetTargetKind(), key.GetSourceKind() == GCICCProfile::kKindRGB
                                           ? GCICCProfile::kKindCMYK
                                           : GCICCProfile::kKindRGB);
        GBuffer data;
        // The bytes are compared with the link file that belongs to the key, which would also
        // catch two profiles stored under each other's keys.
        links.ProfileAt(slot)->ReadData(data);
        EXPECT_TRUE(data ==
                    objectcolourtest::BufferOf(objectcolourtest::ReadFileBytes(Fixture(file))));
    }
    // The published values are those read; the clone keeps both.
    const std::unique_ptr<GOVisitorBase> clone(read.Clone());
    const auto& copy = static_cast<const GOVChangeApplyDeviceLink&>(*clone);
    EXPECT_EQ(copy.GetConvertFillStroke(), 1);
    EXPECT_EQ(copy.GetDeviceLinks().GetCount(), 2);
    const GCDeviceLinkMapping* published =
        GetValueAs<GCDeviceLinkMapping>(read.GetSetting(GBuffer("ApplyDeviceLinkInfo")).Get());
    ASSERT_NE(published, nullptr);
    EXPECT_EQ(published->GetCount(), 2);
    GString why;
    EXPECT_TRUE(read.Validate(why));
}

// Hostile and odd records: tag 1 of another type adds no link, elements that are no stream or
// hold no profile are left out, a tag 2 outside 0..2 leaves both sides.
TEST_F(DeviceLinkFixesTest, OddRecordsReadAsTheDefaults) {
    recordfile::RecordDocument file;
    const GADoc doc = file.Record().GetDoc();
    const GOTaggedRecord record(file.Record(), false, false);
    const GBuffer link =
        objectcolourtest::BufferOf(objectcolourtest::ReadFileBytes(Fixture("rgb-cmyk.icc")));
    // Builds a stream without filters around the given data, with the kinds 3 and 4 written only
    // on request, so a case can leave them out.
    const auto stream = [&](const GBuffer& data, bool kinds) {
        const GADict dict(doc, GAObjectImp::kCreateDirect);
        if (kinds) {
            dict.Put(GName("SourceColorType"), GANumber(doc, 3, GAObjectImp::kCreateDirect));
            dict.Put(GName("TargetColorType"), GANumber(doc, 4, GAObjectImp::kCreateDirect));
        }
        return GAStream(doc, dict, data, false, GTable<GAFilter>());
    };
    const struct {
        const char* what;
        // A function instead of a ready object, so that each case's object is made in the document
        // when its turn comes.
        std::function<GAObject()> links;
        int32_t mode;
        int32_t count;
        // Only 0, 1 and 2 are accepted as read: 7 and -1 both become 2, while 0 stays 0.
        int32_t expectedMode;
    } kCases[] = {
        {"number", [&] { return GAObject(GANumber(doc, 5, GAObjectImp::kCreateDirect)); }, 7, 0, 2},
        {"mixed",
         [&] {
             // Four elements of which one counts: a number, a stream that is no profile, an empty
             // stream and the real link. The expected count is therefore 1.
             const GAArray array(doc, GAObjectImp::kCreateDirect);
             array.Append(GANumber(doc, 1, GAObjectImp::kCreateDirect));
             array.Append(stream(GBuffer("not a profile"), true));
             array.Append(stream(GBuffer(), true));
             array.Append(stream(link, true));
             return GAObject(array);
         },
         0, 1, 0},
        // Without its kinds a link keys as 0 and 0.
        {"no kinds",
         [&] {
             const GAArray array(doc, GAObjectImp::kCreateDirect);
             array.Append(stream(link, false));
             return GAObject(array);
         },
         -1, 1, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        record.Set(GOVChangeApplyDeviceLink::kLinksTag, c.links());
        record.WriteLong(GOVChangeApplyDeviceLink::kConvertTag, c.mode);
        GOVChangeApplyDeviceLink read;
        // Mode and link are set to something else beforehand, so leftovers would show: the
        // "number" case must end with no links at all, and the others with the record's key
        // instead of this CMYK to RGB one.
        read.SetConvertFillStroke(1);
        read.SetDeviceLinks(Links({{GCICCProfile::kKindCMYK, GCICCProfile::kKindRGB}}));
        // Odd contents are not an error: reading still succeeds and falls back per value.
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetConvertFillStroke(), c.expectedMode);
        EXPECT_EQ(read.GetDeviceLinks().GetCount(), c.count);
        if (c.count == 1) {
            const GCDeviceLinkMapping& links = read.GetDeviceLinks();
            const GCDeviceLinkKey& key = links.KeyAt(links.Next(0));
            const bool kinds = std::string(c.what) != "no kinds";
            EXPECT_EQ(key.GetSourceKind(), kinds ? 3 : 0);
            EXPECT_EQ(key.GetTargetKind(), kinds ? 4 : 0);
        }
    }
    // The same record now lacks both tags. The mode goes back to 2 although 0 was set before
    // reading, and the empty mapping then fails validation.
    record.Remove(GOVChangeApplyDeviceLink::kLinksTag);
    record.Remove(GOVChangeApplyDeviceLink::kConvertTag);
    GOVChangeApplyDeviceLink empty;
    empty.SetConvertFillStroke(0);
    ASSERT_TRUE(empty.ReadSettings(record));
    EXPECT_EQ(empty.GetConvertFillStroke(), 2);
    GString why;
    EXPECT_FALSE(empty.Validate(why));
    EXPECT_EQ(Text(why), "Line %1: No DeviceLink profile selected");
}

// The settings: the mapping published under its value type, taken back only as a mapping; the
// mode only as a long, else both sides.
TEST(GOVDeviceLinkSettings, LoadTakesOnlyTheirOwnValueTypes) {
    // A new action already publishes both settings: a mapping without links, whose value type is
    // 1033, and mode 2.
    GOVChangeApplyDeviceLink fix;
    const GSharedObject<GValueImp> links = fix.GetSetting(GBuffer("ApplyDeviceLinkInfo"));
    ASSERT_FALSE(links.IsNull());
    EXPECT_EQ(links->GetType(), 1033);
    const int32_t* mode = GetValueAs<int32_t>(fix.GetSetting(GBuffer("ConvertFillStroke")).Get());
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(*mode, 2);
    // An empty profile is enough here, since only the number of links is looked at and nothing is
    // converted.
    GCDeviceLinkMapping one;
    one.SetLink(GCICCProfile::kKindRGB, GCICCProfile::kKindCMYK,
                GSharedObject<GCICCProfile>(new GCICCProfile));
    fix.SetSetting(GBuffer("ApplyDeviceLinkInfo"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<GCDeviceLinkMapping>(one)));
    fix.SetSetting(GBuffer("ConvertFillStroke"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    fix.LoadSettings();
    EXPECT_EQ(fix.GetDeviceLinks().GetCount(), 1);
    EXPECT_EQ(fix.GetConvertFillStroke(), 1);
    fix.SetSetting(GBuffer("ApplyDeviceLinkInfo"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(4)));
    fix.SetSetting(GBuffer("ConvertFillStroke"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    // The two settings react differently to a wrong type: the mapping keeps the link it had, while
    // the mode drops from 1 to 2. A bool true converted to a number would have given 1, so the 2
    // shows it was refused.
    fix.LoadSettings();
    EXPECT_EQ(fix.GetDeviceLinks().GetCount(), 1);
    EXPECT_EQ(fix.GetConvertFillStroke(), 2);
}

// The library registers both prototypes as their rows say.
TEST(GOVDeviceLinkRegistration, BothRegisterAsTheirRowsSay) {
    const struct {
        int32_t id;
        const char* name;
    } kRows[] = {{4519, "Change Gray to CMYK Black"}, {4520, "Apply DeviceLink"}};
    // Installed before the library starts and removed only after it has shut down. The visitors
    // created in the loop are destroyed at the end of each pass, so none is alive at shutdown.
    GOVInstallInkVisitors();
    ASSERT_TRUE(GOVLibraryStartup());
    for (const auto& r : kRows) {
        SCOPED_TRACE(r.id);
        const GOVVisitorIdRow* row = GOVFindVisitorIdRow(r.id);
        ASSERT_NE(row, nullptr);
        std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(r.id));
        ASSERT_NE(visitor, nullptr);
        // Kind and flags are checked on both the visitor and its table row, while the sub id is
        // compared with the row alone, so the two sources cannot drift apart unnoticed.
        EXPECT_EQ(visitor->GetID(), r.id);
        EXPECT_EQ(visitor->GetKind(), GOVisitorBase::kChange);
        EXPECT_EQ(row->kind, GOVisitorBase::kChange);
        EXPECT_EQ(visitor->GetFlags(), 4096u);
        EXPECT_EQ(row->flags, 4096);
        EXPECT_EQ(visitor->GetSubID(), row->subKind);
        EXPECT_EQ(visitor->GetVersion(), 1);
        GString name;
        visitor->GetName(name);
        EXPECT_EQ(Text(name), r.name);
    }
    GOVLibraryShutdown();
    GOVRemoveInkVisitors();
}

} // namespace govdevicelinkfixestest
