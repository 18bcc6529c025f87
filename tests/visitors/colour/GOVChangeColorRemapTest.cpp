// The colour remap through an action list's run list (behind the colour-management settings)
// over a pikepdf document of one case per page: each rule list of the table moves the colours
// its rules match, as the written file's spaces and operators (read back by qpdf and pikepdf),
// Ghostscript's separations and transicc show, and reports on its three records; records in
// both directions, with their colours in the repository, old versions and hostile counts.
#include "visitors/colour/GOVChangeColorRemap.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectRepository.h"
#include "model/GOPage.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueColorSpace.h"
#include "report/values/GrValueStringID.h"
#include "tests/TestTools.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/colour/ColourRunFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/colour/GOColorRemapRule.h"
#include "visitors/colour/GOVChangeColorManagement.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorIdentity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace govchangecolorremaptest {

using objectcolourtest::ProfileAt;
using objectcolourtest::ToolSpace;
using objectcolourtest::Transicc;
using Rule = GOColorRemapRule;
using Rules = GOVChangeColorRemap::Rules;

// The profiles of the suite: kP is the CMYK target, kS the RGB source and kG the gray source.
// Settings hands them to colour management, and the expected values computed with transicc use the
// same paths.
const std::string kP = objectcolourtest::kCMYKProfile;
const std::string kS = objectcolourtest::kRGBProfile;
const std::string kG = objectcolourtest::kGrayProfile;
// Page count of remap.pdf. Tests and output lines count its pages from 0, while the plate
// comparison counts from 1.
const int kPages = 12;

// Sets the two kinds alone; the other fields keep the values of a new rule, such as CMYK as the
// type a conversion goes to.
std::unique_ptr<Rule> MakeRule(int32_t sourceKind, int32_t targetKind) {
    auto rule = std::make_unique<Rule>();
    rule->SetSourceKind(sourceKind);
    rule->SetTargetKind(targetKind);
    return rule;
}

// A rule for all colours of one colour space type. The tests use type 1 for gray, 2 for RGB, 3 for
// CMYK, 8 for Separation and 10 for Indexed.
std::unique_ptr<Rule> SpaceRule(int32_t colorType, int32_t targetKind) {
    auto rule = MakeRule(Rule::kSourceColorSpace, targetKind);
    rule->SetSourceColorType(colorType);
    return rule;
}

// Ends most of the rule lists below. It takes the colours that no earlier rule has settled and
// leaves them as they are.
std::unique_ptr<Rule> KeepAll() {
    return MakeRule(Rule::kSourceAllOther, Rule::kTargetKeep);
}

// Builds a DeviceCMYK colour from ink amounts between 0 and 1.
GOColorSpec Cmyk(double c, double m, double y, double k) {
    return GOColorSpec(GOObjectFactory::Instance()->GetDeviceCMYKSpace(),
                       std::make_unique<GOCMYKValue>(c, m, y, k));
}

// A value as text: "id N" for a message id, "space TYPE NAME" for a colour space.
std::string ValueText(const GrValueRef& value) {
    // The dynamic type decides the text. A Separation also gets its name, so that a spot can be
    // told from another one, and a value of any other class becomes a question mark.
    if (const auto* space = dynamic_cast<const GrValueColorSpace*>(value.Get())) {
        std::string text = "space ";
        GOColorSpaceResource* resource = space->GetColorSpace();
        text += resource ? std::to_string(resource->GetType()) : "none";
        if (resource && resource->GetType() == GOColorSpaceResource::kSeparation) {
            GBuffer name;
            resource->GetSeparationName(name);
            // The length is passed on explicitly, so the text doesn't depend on a terminating
            // zero.
            text += " " + std::string(name.Data(), size_t(name.Length()));
        }
        return text;
    }
    if (const auto* id = dynamic_cast<const GrValueStringID*>(value.Get()))
        return "id " + std::to_string(id->GetID());
    return "?";
}

// A multiset forgets the order of the reports but keeps their number: two CMYK colours reported on
// two pages give the same text twice, and one of them missing is noticed.
std::multiset<std::string> Texts(const std::vector<GrValueRef>& values) {
    std::multiset<std::string> texts;
    for (const GrValueRef& value : values)
        texts.insert(ValueText(value));
    return texts;
}

// Built from the same enumeration values as ValueText uses, so the expected texts follow the
// resource types.
const std::string kCMYKText = "space " + std::to_string(GOColorSpaceResource::kDeviceCMYK);
const std::string kRGBText = "space " + std::to_string(GOColorSpaceResource::kDeviceRGB);
const std::string kGrayText = "space " + std::to_string(GOColorSpaceResource::kDeviceGray);
const std::string kSpot2Text =
    "space " + std::to_string(GOColorSpaceResource::kSeparation) + " Spot2";

// RunRemap is the core of the fixture: it runs a fix behind the colour settings over remap.pdf,
// saves the result and returns the reports together with lines describing the saved file. Lines,
// Plates and ToCMYK get their answers from outside tools, so the expected colours don't come from
// the code under test.
class ChangeColorRemapTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("transicc", "qpdf", "gs", pikepdffixtures::kPython);
        for (const std::string& path : {kP, kS, kG})
            QZV_NEED(!objectcolourtest::ReadFileBytes(path).empty(), path);
        // The PDF fixtures are generated by the first test that gets here and used again by the
        // later ones.
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/colour/make_color_remap_fixtures.py", Folder()));
        }
        RunListTest::SetUp();
    }
    // One folder for the whole suite, created on first use. Outputs are written next to the
    // fixtures, so each run needs an output name that no other run uses.
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    // Colour management on: sRGB and the gray profile as sources, the CMYK profile as target,
    // relative colorimetric.
    static std::unique_ptr<GOVChangeColorManagement> Settings() {
        auto settings = std::make_unique<GOVChangeColorManagement>();
        // The mode and the intent go to objects and images alike, so fills, strokes and images are
        // converted under the same settings.
        for (int32_t set :
             {GOVChangeColorManagement::kSetObjects, GOVChangeColorManagement::kSetImages}) {
            settings->SetModeForRole(1, set);
            settings->SetRenderingIntent(3, set);
        }
        // The profile setters number the two sets differently from the mode and intent setters
        // above, hence their own pair of constants.
        for (int32_t set : {GOVChangeColorManagement::kProfileSetObjects,
                            GOVChangeColorManagement::kProfileSetImages}) {
            settings->SetSourceDeviceRGB(ProfileAt(kS), set);
            settings->SetSourceDeviceGray(ProfileAt(kG), set);
            settings->SetTargetDeviceCMYK(ProfileAt(kP), set);
        }
        return settings;
    }

    // What one run left behind. The int vectors hold one count per page from page 0; the value
    // vectors hold one entry per report under the named key.
    struct Outcome {
        std::vector<int> remapped;
        std::vector<int> overprintOn;
        std::vector<GrValueRef> actual;
        std::vector<GrValueRef> required;
        std::vector<GrValueRef> action;
        std::vector<GrValueRef> overprintActual;
        std::vector<int> overprintOff;
        std::vector<GrValueRef> overprintOffActual;
        // The lines of read_remap_spaces.py of the output.
        std::set<std::string> lines;
    };

    // Makes the fix in the opened remap.pdf (so that its rules can hold spaces of it), runs the
    // settings and the fix page by page, writes the output, which qpdf must pass.
    Outcome RunRemap(const std::function<std::unique_ptr<GOVChangeColorRemap>(GODocument&)>& make,
                     const std::string& output) {
        Outcome outcome;
        // The document is open before make is called, because a rule may hold a colour space that
        // belongs to it.
        GODocument document(pikepdffixtures::PathOf(Fixture("remap.pdf")));
        std::unique_ptr<GOVChangeColorRemap> fix = make(document);
        fix->SetSeverity(GrDefaultLogging::kWarning);
        const auto settings = Settings();
        runlistfixture::Entries entries;
        // The settings stand ahead of the fix in the run list, so the rules convert under them.
        runlistfixture::Expand({settings.get(), fix.get()}, entries);
        // Keeps the pages alive over the whole run. The changes stay in the pages' content until
        // CommitContent below; pages released before that lose them, which the test of a second
        // run makes use of.
        std::vector<GSharedObject<GOPage>> pages;
        colourrunfixture::RunPageByPage(entries, document, pages);
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        // The entry belongs to the run list and is the one that has run, so the records are asked
        // from it and not from the fix made above.
        auto* entry = runlistfixture::EntryOf<GOVChangeColorRemap>(entries);
        EXPECT_NE(entry, nullptr);
        // The function returns a value, so it can't use the ASSERT macros, which return nothing.
        // Each EXPECT is followed by a plain test and a return of the outcome so far.
        if (entry == nullptr)
            return outcome;
        GrRecordConfiguration* remapped = entry->GetRecordConfiguration();
        EXPECT_NE(remapped, nullptr);
        if (remapped == nullptr)
            return outcome;
        EXPECT_EQ(remapped->GetContext()->GetMessageID(), 4309519);
        // As the stored database holds them: each object once per record.
        CommitPageSlices(document);
        outcome.remapped = PageInstances(document, remapped);
        outcome.actual = Values(document, remapped, "ActualColorType");
        outcome.required = Values(document, remapped, "RequiredColorType");
        outcome.action = Values(document, remapped, "OverprintAction");
        // Changes of overprint have records of their own. A rule that only sets or clears
        // overprint reports here and not on the remapped record.
        GrRecordConfiguration* on = entry->GetOverprintOnConfiguration();
        EXPECT_NE(on, nullptr);
        if (on != nullptr) {
            EXPECT_EQ(on->GetContext()->GetMessageID(), 4309600);
            outcome.overprintOn = PageInstances(document, on);
            outcome.overprintActual = Values(document, on, "ActualColorType");
        }
        GrRecordConfiguration* off = entry->GetOverprintOffConfiguration();
        EXPECT_NE(off, nullptr);
        if (off != nullptr) {
            EXPECT_EQ(off->GetContext()->GetMessageID(), 4309601);
            outcome.overprintOff = PageInstances(document, off);
            outcome.overprintOffActual = Values(document, off, "ActualColorType");
        }
        const GADocSaveParams params(pikepdffixtures::PathOf(Fixture(output)), 1, 0, 0);
        EXPECT_NO_THROW(document.Save(&params));
        std::string check;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + Fixture(output) + "' 2>&1", &check),
                  0)
            << check;
        // The colours are judged from the saved file as other tools read it, not from the objects
        // in memory.
        outcome.lines = Lines(Fixture(output));
        return outcome;
    }

    // The lines of read_remap_spaces.py, and "shading PAGE NAME FAMILY" for every shading of
    // the pages' resources as pikepdf reads it.
    static std::set<std::string> Lines(const std::string& file) {
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR
                                               "/tests/visitors/colour/read_remap_spaces.py '" +
                                               file + "' 2>&1",
                                           &out),
                  0)
            << out;
        // Shadings need this second script. A space given as an array prints its family name and a
        // space given as a name prints that name, both without the slash, so the line for
        // /DeviceCMYK ends in DeviceCMYK.
        std::string shadings;
        EXPECT_EQ(shellcommand::RunCommand(
                      std::string(pikepdffixtures::kPython) +
                          " -c \"import pikepdf,sys\n"
                          "pdf=pikepdf.open(sys.argv[1])\n"
                          "for i,p in enumerate(pdf.pages):\n"
                          "  sh=p.Resources.get('/Shading',pikepdf.Dictionary())\n"
                          "  for k in sh.keys():\n"
                          "    cs=sh[k].ColorSpace\n"
                          "    print('shading',i,k[1:],str(cs[0] if isinstance(cs,pikepdf.Array) "
                          "else cs)[1:])\" '" +
                          file + "' 2>&1",
                      &shadings),
                  0)
            << shadings;
        out += shadings;
        // A set drops repeated lines and sorts the rest, so results don't depend on the order in
        // which the scripts print. It also means that equal lines can't be counted.
        std::set<std::string> lines;
        std::istringstream stream(out);
        std::string line;
        while (std::getline(stream, line))
            lines.insert(line);
        return lines;
    }

    // The lines without the object numbers of images, which writing renumbers.
    static std::set<std::string> WithoutObjectNumbers(const std::set<std::string>& lines) {
        std::set<std::string> out;
        for (const std::string& line : lines) {
            std::istringstream words(line);
            std::string word;
            std::string text;
            // In a line that starts with image the fourth word is left out. All lines are put
            // together again with single spaces, so the two sides compare alike.
            for (int i = 0; words >> word; ++i)
                if (line.rfind("image ", 0) != 0 || i != 3)
                    text += (text.empty() ? "" : " ") + word;
            out.insert(text);
        }
        return out;
    }

    // Puts the whole output into the message of a failing line check.
    static std::string Joined(const std::set<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        return text;
    }

    // Whether a line starts with the prefix and ends with the suffix.
    static bool HasLine(const std::set<std::string>& lines, const std::string& prefix,
                        const std::string& suffix) {
        // The size test keeps prefix and suffix from sharing characters of a short line. Prefixes
        // such as "space 1 " end in a space so that page 1 doesn't match the lines of page 11.
        for (const std::string& line : lines)
            if (line.size() >= prefix.size() + suffix.size() && line.rfind(prefix, 0) == 0 &&
                line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0)
                return true;
        return false;
    }

    // compare_plates.py of two files for one page (from 1): check to result.
    std::map<std::string, std::string> Plates(const std::string& source, const std::string& output,
                                              int page, const std::vector<std::string>& checks) {
        // The plates are rendered into a folder named after output and page, so comparisons of
        // different pages don't mix their files.
        const std::string folder = Fixture("plates-" + output + "-" + std::to_string(page));
        std::string command = std::string(pikepdffixtures::kPython) +
                              " " QZV_SOURCE_DIR "/tests/visitors/colour/compare_plates.py '" +
                              folder + "' '" + Fixture(source) + "' '" + Fixture(output) + "' " +
                              std::to_string(page);
        // Each check is quoted for the shell, since it goes to the script as one argument.
        for (const std::string& check : checks)
            command += " '" + check + "'";
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &out), 0) << out;
        std::map<std::string, std::string> results;
        std::istringstream lines(out);
        std::string key, value;
        // Results are read as pairs of words, so neither a check nor its result may contain a
        // space.
        while (lines >> key >> value)
            results[key] = value;
        return results;
    }

    // Each moved plate within 1/255 of its source, each dropped plate without ink.
    void ExpectPlates(const std::string& source, const std::string& output, int page,
                      const std::vector<std::string>& checks) {
        // A check such as Cyan=Spot2 compares a plate of the source with one of the output, and
        // one with a leading minus asks for a plate without ink. Pages count from 1 here.
        const std::map<std::string, std::string> results = Plates(source, output, page, checks);
        for (const std::string& check : checks) {
            SCOPED_TRACE(check + " on page " + std::to_string(page));
            const auto found = results.find(check);
            ASSERT_NE(found, results.end());
            // This has to come before the conversion below: atoi turns the word missing into 0,
            // which would pass as a perfect match.
            ASSERT_NE(found->second, "missing");
            // With a leading minus the largest allowed value is 0, otherwise 1: "-Cyan" tolerates
            // no ink at all, "Cyan=Spot2" one step of 255.
            EXPECT_LE(std::atoi(found->second.c_str()), check[0] == '-' ? 0 : 1);
        }
    }

    // Separation Spot1 (0 0.6 1 0) or Spot2 (0.5 0 0 0.5) at full tint, in the document.
    static GOColorSpec Spot(GODocument& document, int which) {
        // The space is created in the given document, so the rule that gets this colour has to run
        // in the same one.
        GOColorSpaceResource* space =
            which == 1 ? GOObjectFactory::CreateSeparationSpace(document.GetPDFDoc(),
                                                                GBuffer("Spot1"), 0, 0.6, 1, 0)
                       : GOObjectFactory::CreateSeparationSpace(document.GetPDFDoc(),
                                                                GBuffer("Spot2"), 0.5, 0, 0, 0.5);
        // Keeps the new space alive while the colour is built from the bare pointer.
        const GSharedObject<GOColorSpaceResource> held(space);
        return GOColorSpec(space, std::make_unique<GOTintValue>(1));
    }

    // The reference answer for a conversion to the CMYK profile. It is empty when transicc gives
    // no result, which is why callers check for four components before they index.
    static std::vector<double> ToCMYK(const std::string& profile, ToolSpace from,
                                      const std::vector<double>& colour) {
        const auto out = Transicc(profile, from, kP, ToolSpace::kCMYK, 1, false, {colour});
        EXPECT_EQ(out.size(), 1u) << "transicc";
        return out.empty() ? std::vector<double>() : out[0];
    }
};

// Expected counts with 1 on the named pages and 0 on the others: OnPages({2, 4, 9}) is a vector of
// 12 numbers with three ones. It can't express a page that reports twice; such a page is checked
// by itself.
std::vector<int> OnPages(std::initializer_list<int> pages) {
    std::vector<int> counts(kPages, 0);
    for (int page : pages)
        counts[size_t(page)] = 1;
    return counts;
}

// A fix made from a paint mode alone has one rule that keeps all colours. Nothing may be reported,
// and the saved file must describe the same colours as the input.
TEST_F(ChangeColorRemapTest, TheDefaultRuleKeepsEveryColour) {
    const Outcome outcome = RunRemap(
        [](GODocument&) {
            return std::make_unique<GOVChangeColorRemap>(GOVChangeColorRemap::kFillAndStroke);
        },
        "default.pdf");
    EXPECT_EQ(outcome.remapped, OnPages({}));
    EXPECT_TRUE(outcome.actual.empty());
    EXPECT_EQ(WithoutObjectNumbers(outcome.lines),
              WithoutObjectNumbers(Lines(Fixture("remap.pdf"))));
}

// The rule lists of the table, each over every page: which pages the remapped record counts,
// and lines of the output that must be there or must not.
TEST_F(ChangeColorRemapTest, RuleListsMoveTheColoursTheirRulesMatch) {
    struct Case {
        const char* name;
        // Called with the opened document, since spot colours have to be created in it.
        std::function<std::unique_ptr<GOVChangeColorRemap>(GODocument&)> make;
        std::vector<int> remapped;
        // Both texts come from the remapped record. A rule for a colour space reports the space it
        // found as the actual type and, for a replacement, the message 4309521 as the required
        // one.
        std::multiset<std::string> actual;
        std::multiset<std::string> required;
        // Pairs of the start and the end of an output line. The present ones show what has moved
        // and what has stayed, the absent ones rule out the old operators or a wrong target.
        std::vector<std::pair<std::string, std::string>> present;
        std::vector<std::pair<std::string, std::string>> absent;
    };
    // The constructor takes the rules out of the container it is given, so they are first moved
    // into a list that it may empty.
    const auto list = [](int32_t mode, std::vector<std::unique_ptr<Rule>> rules) {
        Rules owned;
        for (auto& rule : rules)
            owned.push_back(std::move(rule));
        return std::make_unique<GOVChangeColorRemap>(owned, mode);
    };
    const int32_t both = GOVChangeColorRemap::kFillAndStroke;
    const std::vector<Case> cases = {
        {"black kept, other CMYK to a spot, RGB untouched",
         [&](GODocument& document) {
             // The order of the rules matters. Black (0, 0, 0, 1) on page 0 meets the keep rule
             // first, which settles it, so the CMYK rule doesn't get it. Pages 1 and 11 hold other
             // CMYK colours and go to Spot1, and the RGB fill of page 2 falls through to the last
             // rule.
             std::vector<std::unique_ptr<Rule>> rules;
             rules.push_back(MakeRule(Rule::kSourceSpecificColor, Rule::kTargetKeep));
             rules.back()->SetSourceColor(Cmyk(0, 0, 0, 1));
             rules.push_back(SpaceRule(3, Rule::kTargetReplace));
             rules.back()->SetTargetColor(Spot(document, 1));
             rules.push_back(KeepAll());
             return list(both, std::move(rules));
         },
         OnPages({1, 11}),
         {kCMYKText, kCMYKText},
         {"id 4309521", "id 4309521"},
         {{"op 0 k", "0 0 0 1"}, {"op 2 rg", "0.8 0.3 0.1"}, {"space 1 ", "Separation Spot1"}},
         {{"op 1 k", ""}}},
        {"an Indexed colour takes the rule of its base",
         [&](GODocument& document) {
             // The rule for Indexed stands first and would give Spot1. Page 4 still has to show
             // Spot2, the target of the RGB rule, because an Indexed colour is matched by its
             // base.
             std::vector<std::unique_ptr<Rule>> rules;
             rules.push_back(SpaceRule(10, Rule::kTargetReplace));
             rules.back()->SetTargetColor(Spot(document, 1));
             rules.push_back(SpaceRule(2, Rule::kTargetReplace));
             rules.back()->SetTargetColor(Spot(document, 2));
             rules.push_back(KeepAll());
             return list(both, std::move(rules));
         },
         // The RGB fill, the Indexed fill and the RGB stroke; RGB images have no value to
         // replace.
         OnPages({2, 4, 9}),
         // The Indexed colour reports its own space.
         {kRGBText, "space 16", kRGBText},
         {"id 4309521", "id 4309521", "id 4309521"},
         {{"space 4 ", "Separation Spot2"},
          {"space 2 ", "Separation Spot2"},
          {"image 3 ", "DeviceRGB"}},
         {{"space 4 ", "Separation Spot1"}, {"op 4 cs /I", ""}}},
        {"DeviceN of process colorants as a Separation with the process flag",
         [&](GODocument& document) {
             // The flag for process separations isn't touched here, so a new rule has it on, and
             // both DeviceN pages match the rule for Separation.
             std::vector<std::unique_ptr<Rule>> rules;
             rules.push_back(SpaceRule(8, Rule::kTargetReplace));
             rules.back()->SetTargetColor(Spot(document, 2));
             rules.push_back(KeepAll());
             return list(both, std::move(rules));
         },
         OnPages({5, 6}),
         {"space 64", "space 64"},
         {"id 4309521", "id 4309521"},
         {{"space 5 ", "Separation Spot2"}, {"space 6 ", "Separation Spot2"}},
         {}},
        {"DeviceN of process colorants not a Separation without it",
         [&](GODocument& document) {
             std::vector<std::unique_ptr<Rule>> rules;
             rules.push_back(SpaceRule(8, Rule::kTargetReplace));
             // With the flag off page 5, whose colorants are process inks alone, stays at 0.5 0.3.
             // Page 6 still matches, since its DeviceN colour also holds the spot Spot1.
             rules.back()->SetIncludeProcessSeparations(false);
             rules.back()->SetTargetColor(Spot(document, 2));
             rules.push_back(KeepAll());
             return list(both, std::move(rules));
         },
         OnPages({6}),
         {"space 64"},
         {"id 4309521"},
         {{"space 6 ", "Separation Spot2"}, {"op 5 scn", "0.5 0.3"}},
         {{"space 5 ", "Separation Spot2"}}},
        {"stroke-only mode leaves fills, images and shadings",
         [&](GODocument&) {
             // One rule that converts everything, to CMYK because no target type is set. The paint
             // mode limits it to the stroke of page 9; the RGB fill, the images and the shading
             // keep their spaces.
             std::vector<std::unique_ptr<Rule>> rules;
             rules.push_back(MakeRule(Rule::kSourceAllOther, Rule::kTargetConvert));
             return list(GOVChangeColorRemap::kStrokeOnly, std::move(rules));
         },
         OnPages({9}),
         {"id 4309524"},
         {kCMYKText},
         {{"op 2 rg", "0.8 0.3 0.1"},
          {"image 3 ", "DeviceRGB"},
          {"image 7 ", "DeviceRGB"},
          {"op 9 K", ""}},
         {{"op 9 RG", ""},
          {"op 2 k", ""},
          {"image 3 ", "DeviceCMYK"},
          {"shading 8 ", "DeviceCMYK"}}},
        {"gray images to DeviceGray by the special range",
         [&](GODocument&) {
             std::vector<std::unique_ptr<Rule>> rules;
             // The range picks colours by their value and not by their space. The RGB image of
             // page 7 holds grays and qualifies, as does page 11 with 0.1 of all four inks, while
             // the coloured image of page 3 and the fills of pages 1 and 2 don't.
             rules.push_back(MakeRule(Rule::kSourceSpecialRange, Rule::kTargetConvert));
             rules.back()->SetSpecialRange(Rule::kGrayRange);
             rules.back()->SetTargetColorType(1);
             rules.push_back(KeepAll());
             return list(both, std::move(rules));
         },
         // The image of grays and the CMYK gray of equal process inks.
         OnPages({7, 11}),
         {"id 4309523", "id 4309523"},
         {kGrayText, kGrayText},
         {{"image 7 ", "DeviceGray"},
          {"image 3 ", "DeviceRGB"},
          {"op 2 rg", "0.8 0.3 0.1"},
          {"op 1 k", "0.2 0.5 0 0"},
          {"op 11 sc", ""}},
         {{"image 7 ", "DeviceRGB"}, {"op 11 k", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's index in the vector names the output, case-0.pdf for the first, so the runs
        // don't overwrite each other's files.
        const std::string output = std::string("case-") + std::to_string(&c - &cases[0]) + ".pdf";
        const Outcome outcome = RunRemap(c.make, output);
        // Compares the counts of all pages at once, so a rule that reaches a page it shouldn't
        // fails as clearly as one that misses its page.
        EXPECT_EQ(outcome.remapped, c.remapped);
        EXPECT_EQ(Texts(outcome.actual), c.actual);
        EXPECT_EQ(Texts(outcome.required), c.required);
        // Overprint stays: every change says so.
        EXPECT_EQ(outcome.action.size(), c.actual.size());
        for (const std::string& text : Texts(outcome.action))
            EXPECT_EQ(text, "id 4309525");
        // The whole output is printed on failure, since a missing line says little without the
        // lines that are there instead.
        for (const auto& line : c.present)
            EXPECT_TRUE(HasLine(outcome.lines, line.first, line.second))
                << line.first << "..." << line.second << "\n"
                << Joined(outcome.lines);
        for (const auto& line : c.absent)
            EXPECT_FALSE(HasLine(outcome.lines, line.first, line.second))
                << line.first << "..." << line.second;
    }
}

// The first case of the table on the separations: the black page prints as before, the other
// CMYK page as the page pikepdf filled with the spot.
TEST_F(ChangeColorRemapTest, TheSpotPlateHoldsTheReplacedColour) {
    // The outcome isn't needed here: the run is made for the file it writes, whose plates are
    // compared below.
    RunRemap(
        [](GODocument& document) {
            Rules rules;
            rules.push_back(MakeRule(Rule::kSourceSpecificColor, Rule::kTargetKeep));
            rules.back()->SetSourceColor(Cmyk(0, 0, 0, 1));
            rules.push_back(SpaceRule(3, Rule::kTargetReplace));
            rules.back()->SetTargetColor(Spot(document, 1));
            rules.push_back(KeepAll());
            // Paint mode 2 is fill and stroke, the value that kFillAndStroke stands for.
            return std::make_unique<GOVChangeColorRemap>(rules, 2);
        },
        "spot.pdf");
    // Page 2 of the plate comparison is page 1 of the rule cases. The replaced fill has to match
    // the spot on a page that was made with it, and the minus check makes sure that the 0.5 of
    // magenta it had before no longer prints.
    ExpectPlates("replaced.pdf", "spot.pdf", 2,
                 {"Spot1=Spot1", "Cyan=Cyan", "Magenta=Magenta", "Yellow=Yellow", "-Magenta"});
    // Page 1 holds the black that the first rule keeps: its black plate is as in the input and no
    // spot ink has been added.
    ExpectPlates("remap.pdf", "spot.pdf", 1, {"Black=Black", "-Spot1"});
}

// A rule that keeps the colour and sets overprint on matches, reports on the overprint-on
// record, and the next rule still runs on the colour.
TEST_F(ChangeColorRemapTest, OverprintOnAndTheNextRule) {
    // The CMYK rule matches on pages 0, 1 and 11 and sets overprint there. Because it keeps the
    // colour, the list goes on, and the second rule replaces the colour of page 1, which therefore
    // reports on both records.
    const Outcome outcome = RunRemap(
        [](GODocument& document) {
            Rules rules;
            rules.push_back(SpaceRule(3, Rule::kTargetKeep));
            rules.back()->SetOverprint(Rule::kOverprintOn);
            rules.push_back(MakeRule(Rule::kSourceSpecificColor, Rule::kTargetReplace));
            rules.back()->SetSourceColor(Cmyk(0.2, 0.5, 0, 0));
            rules.back()->SetTargetColor(Spot(document, 1));
            rules.push_back(KeepAll());
            return std::make_unique<GOVChangeColorRemap>(rules, 2);
        },
        "overprint.pdf");
    EXPECT_EQ(outcome.overprintOn, OnPages({0, 1, 11}));
    EXPECT_EQ(outcome.overprintOff, OnPages({}));
    EXPECT_EQ(Texts(outcome.overprintActual),
              (std::multiset<std::string>{kCMYKText, kCMYKText, kCMYKText}));
    EXPECT_EQ(outcome.remapped, OnPages({1}));
    // A rule for one specific colour reports a message as the actual type, where a rule for a
    // colour space reports the space.
    EXPECT_EQ(Texts(outcome.actual), std::multiset<std::string>{"id 4309521"});
    EXPECT_TRUE(HasLine(outcome.lines, "space 1 ", "Separation Spot1"));
    // The graphics states of pages 0 and 1 set fill overprint; page 2's none.
    std::string out;
    // In a graphics state op stands for fills and falls back to OP when it is absent, which the
    // nested get follows. A page counts as overprinting if any of its states says so.
    ASSERT_EQ(shellcommand::RunCommand(
                  std::string(pikepdffixtures::kPython) +
                      " -c \"import pikepdf,sys\n"
                      "pdf=pikepdf.open(sys.argv[1])\n"
                      "for i,p in enumerate(pdf.pages[:3]):\n"
                      "  gs=p.Resources.get('/ExtGState',pikepdf.Dictionary())\n"
                      "  print(i, any(bool(gs[k].get('/op', gs[k].get('/OP', False))) for k in "
                      "gs.keys()))\" '" +
                      Fixture("overprint.pdf") + "' 2>&1",
                  &out),
              0)
        << out;
    EXPECT_EQ(out, "0 True\n1 True\n2 False\n");
}

// A rule after a conversion sees the converted colour: RGB fills and strokes go to CMYK, and the
// CMYK rule after it sets their overprint as it does for the CMYK colours of the file.
TEST_F(ChangeColorRemapTest, TheRuleAfterAConversionSeesTheConvertedColour) {
    // Converting doesn't end the list either. The RGB fill of page 2 becomes DeviceCMYK in the
    // first rule, matches the CMYK rule as if the file had held it so, and gets overprint.
    const Outcome outcome = RunRemap(
        [](GODocument&) {
            Rules rules;
            rules.push_back(SpaceRule(2, Rule::kTargetConvert));
            rules.back()->SetTargetColorType(3);
            rules.push_back(SpaceRule(3, Rule::kTargetKeep));
            rules.back()->SetOverprint(Rule::kOverprintOn);
            rules.push_back(KeepAll());
            return std::make_unique<GOVChangeColorRemap>(rules, 2);
        },
        "converted-overprint.pdf");
    ASSERT_EQ(outcome.overprintOn.size(), size_t(kPages));
    // Pages 0, 1 and 11 are CMYK in the file; pages 2 and 9 become CMYK through the first rule.
    for (int page : {0, 1, 2, 9, 11})
        EXPECT_EQ(outcome.overprintOn[size_t(page)], 1) << page;
    // The gray of page 10 matches neither of the first two rules, so it stays out of the record.
    EXPECT_EQ(outcome.overprintOn[10], 0);
    EXPECT_GE(outcome.remapped[2], 1);
    EXPECT_GE(outcome.remapped[9], 1);
    EXPECT_FALSE(HasLine(outcome.lines, "op 2 rg", ""));
    EXPECT_FALSE(HasLine(outcome.lines, "op 9 RG", ""));
    // The same RGB colour as the fill of page 2, sent through the same two profiles by transicc.
    const std::vector<double> expected = ToCMYK(kS, ToolSpace::kRGB, {0.8, 0.3, 0.1});
    ASSERT_EQ(expected.size(), 4u);
    // Without this flag an output without such a line would compare nothing and pass.
    bool found = false;
    for (const std::string& line : outcome.lines) {
        if (line.rfind("op 2 k ", 0) != 0)
            continue;
        // The prefix is seven characters long, so the rest of the line is the four inks.
        std::istringstream words(line.substr(7));
        std::vector<double> got(4);
        words >> got[0] >> got[1] >> got[2] >> got[3];
        found = true;
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(got[i], expected[i], 1.0 / 255) << i;
    }
    EXPECT_TRUE(found);
}

// Overprint off: a kept colour reports on the overprint-off record and the next rule still runs;
// a replaced colour says so on the remapped record; page 11 loses its fill overprint.
TEST_F(ChangeColorRemapTest, OverprintOffForKeptAndReplacedColours) {
    // Both specific colours lose overprint, but in two ways: page 11 keeps its colour of 0.1 in
    // all four inks, page 1 changes to the spot. The records tell the two apart.
    const Outcome outcome = RunRemap(
        [](GODocument& document) {
            Rules rules;
            rules.push_back(MakeRule(Rule::kSourceSpecificColor, Rule::kTargetKeep));
            rules.back()->SetSourceColor(Cmyk(0.1, 0.1, 0.1, 0.1));
            rules.back()->SetOverprint(Rule::kOverprintOff);
            rules.push_back(MakeRule(Rule::kSourceSpecificColor, Rule::kTargetReplace));
            rules.back()->SetSourceColor(Cmyk(0.2, 0.5, 0, 0));
            rules.back()->SetTargetColor(Spot(document, 1));
            rules.back()->SetOverprint(Rule::kOverprintOff);
            rules.push_back(KeepAll());
            return std::make_unique<GOVChangeColorRemap>(rules, 2);
        },
        "overprint-off.pdf");
    // Only the kept colour reports here, though the rule for page 1 turns overprint off as well; a
    // replaced colour carries that in its report on the remapped record.
    EXPECT_EQ(outcome.overprintOff, OnPages({11}));
    EXPECT_EQ(Texts(outcome.overprintOffActual), std::multiset<std::string>{"id 4309521"});
    EXPECT_EQ(outcome.overprintOn, OnPages({}));
    EXPECT_EQ(outcome.remapped, OnPages({1}));
    // This message stands where the cases that leave overprint alone report 4309525.
    EXPECT_EQ(Texts(outcome.action), std::multiset<std::string>{"id 4309549"});
    // The inks of page 11 are written out as they were; what changed is the graphics state, read
    // back below.
    EXPECT_TRUE(HasLine(outcome.lines, "op 11 k", "0.1 0.1 0.1 0.1"));
    std::string out;
    ASSERT_EQ(shellcommand::RunCommand(
                  std::string(pikepdffixtures::kPython) +
                      " -c \"import pikepdf,sys\n"
                      "pdf=pikepdf.open(sys.argv[1])\n"
                      "for i in (1, 11):\n"
                      "  gs=pdf.pages[i].Resources.get('/ExtGState',pikepdf.Dictionary())\n"
                      "  print(i, any(bool(gs[k].get('/op', gs[k].get('/OP', False))) for k in "
                      "gs.keys()))\" '" +
                      Fixture("overprint-off.pdf") + "' 2>&1",
                  &out),
              0)
        << out;
    EXPECT_EQ(out, "1 False\n11 False\n");
    // The input's page 11 prints its fill with overprint.
    ASSERT_EQ(shellcommand::RunCommand(
                  std::string(pikepdffixtures::kPython) +
                      " -c \"import pikepdf,sys\n"
                      "pdf=pikepdf.open(sys.argv[1])\n"
                      "gs=pdf.pages[11].Resources.ExtGState\n"
                      "print(any(bool(gs[k].get('/op', False)) for k in gs.keys()))\" '" +
                      Fixture("remap.pdf") + "' 2>&1",
                  &out),
              0)
        << out;
    // Without this the False for page 11 above would prove nothing, as the input might have had no
    // overprint to remove.
    EXPECT_EQ(out, "True\n");
}

// A single rule converting to CMYK is the fallback and converts everything with a colour space:
// the RGB fill as transicc does, the image placed twice once, DeviceGray by the profile.
TEST_F(ChangeColorRemapTest, OneConvertingRuleConvertsImagesAndFills) {
    // The target type isn't set, so the conversion goes to the type of a new rule, CMYK.
    const Outcome outcome = RunRemap(
        [](GODocument&) {
            Rules rules;
            rules.push_back(MakeRule(Rule::kSourceAllOther, Rule::kTargetConvert));
            return std::make_unique<GOVChangeColorRemap>(rules, 2);
        },
        "convert.pdf");
    // The counts are indexed by page below, so their number has to be right first.
    ASSERT_EQ(outcome.remapped.size(), size_t(kPages));
    // Page 3 places its image twice.
    for (int page : {2, 3, 7, 9, 10})
        EXPECT_EQ(outcome.remapped[size_t(page)], page == 3 ? 2 : 1) << page;
    EXPECT_TRUE(HasLine(outcome.lines, "image 3 ", "DeviceCMYK")) << Joined(outcome.lines);
    EXPECT_FALSE(HasLine(outcome.lines, "op 2 rg", ""));
    EXPECT_TRUE(HasLine(outcome.lines, "shading 8 ", "DeviceCMYK")) << Joined(outcome.lines);
    // Image lines carry the object number, so a second converted copy would show up as a second
    // line in the set. One line means that both placements share an object.
    int images = 0;
    for (const std::string& line : outcome.lines)
        images += line.rfind("image 3 ", 0) == 0 ? 1 : 0;
    // Both placements use the one converted image.
    EXPECT_EQ(images, 1);
    const std::vector<double> expected = ToCMYK(kS, ToolSpace::kRGB, {0.8, 0.3, 0.1});
    ASSERT_EQ(expected.size(), 4u);
    bool found = false;
    for (const std::string& line : outcome.lines) {
        if (line.rfind("op 2 k ", 0) != 0)
            continue;
        std::istringstream words(line.substr(7));
        std::vector<double> got(4);
        words >> got[0] >> got[1] >> got[2] >> got[3];
        found = true;
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(got[i], expected[i], 1.0 / 255) << i;
    }
    EXPECT_TRUE(found);
}

// One entry runs over remap.pdf twice, the first run's changes dropped (its output not kept),
// and between the runs its rules or the colour settings change. The image of page 3 comes out
// of the second run as that run alone makes it: in DeviceCMYK, each sample within two steps of
// transicc's answer from the second run's RGB source profile to the CMYK profile.
TEST_F(ChangeColorRemapTest, ASecondRunConvertsImagesUnderItsOwnRulesAndSettings) {
    // What is changed between the two runs. The value also names the output file, which works
    // because each case changes something else.
    enum Change { kSetRules, kReadRules, kSourceProfile };
    struct Case {
        const char* name;
        Change change;
        // Target type of the first run, 1 for gray or 3 for CMYK; the second run always goes to
        // CMYK.
        int32_t firstTarget;
        std::string firstSource;
        std::string secondSource;
    };
    const std::string kOther = objectcolourtest::kOtherRGBProfile;
    // The first two cases convert to gray first, so an image kept from that run would be in the
    // wrong space. In the third both runs go to CMYK and differ by the source profile alone, so
    // only the sample values can give a kept image away.
    const Case cases[] = {
        {"rules set", kSetRules, 1, kS, kS},
        {"rules read from a record", kReadRules, 1, kS, kS},
        {"RGB source profile", kSourceProfile, 3, kS, kOther},
    };
    // The rules of both runs: RGB goes to the given type and the rest stays.
    const auto rgbTo = [](int32_t target) {
        Rules rules;
        rules.push_back(SpaceRule(2, Rule::kTargetConvert));
        rules.back()->SetTargetColorType(target);
        rules.push_back(KeepAll());
        return rules;
    };
    const auto withSource = [](const std::string& profile) {
        auto settings = Settings();
        // Replaces the RGB source that Settings has put in, for objects and images alike; the
        // image of page 3 is what the samples are taken from.
        for (int32_t set : {GOVChangeColorManagement::kProfileSetObjects,
                            GOVChangeColorManagement::kProfileSetImages})
            settings->SetSourceDeviceRGB(ProfileAt(profile), set);
        return settings;
    };
    // The samples of page 3's image as 0..255 values and its colour space, as pikepdf reads them.
    const auto imageOf = [](const std::string& file) {
        // The text is the colour space, the bits per component and then the decoded samples. A
        // second image on the page would add more words and fail the count of samples.
        std::string out;
        EXPECT_EQ(
            shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                         " -c \"import pikepdf,sys\n"
                                         "pdf=pikepdf.open(sys.argv[1])\n"
                                         "for k,x in pdf.pages[3].Resources.XObject.items():\n"
                                         "  print(str(x.ColorSpace), int(x.BitsPerComponent),"
                                         " ' '.join(str(b) for b in x.read_bytes()))\" '" +
                                         file + "' 2>&1",
                                     &out),
            0)
            << out;
        return out;
    };
    // The pixels of page 3's image in order, as fractions of 1. They have to agree with the
    // generated fixture, because transicc's answers for them are compared with the samples one by
    // one.
    const std::vector<std::vector<double>> pixels = {
        {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {200 / 255.0, 120 / 255.0, 40 / 255.0}};
    // A lambda, so that a failing ASSERT ends this case alone and the loop goes on with the next
    // one.
    const auto check = [&](const Case& c) {
        GODocument document(pikepdffixtures::PathOf(Fixture("remap.pdf")));
        Rules first = rgbTo(c.firstTarget);
        const GOVChangeColorRemap fix(first, 2);
        const auto firstSettings = withSource(c.firstSource);
        runlistfixture::Entries entries;
        runlistfixture::Expand({firstSettings.get(), &fix}, entries);
        {
            // The inner block ends the pages' lives without a commit, which drops what the first
            // run changed. The visitor itself lives on with whatever it remembers from that run.
            std::vector<GSharedObject<GOPage>> dropped;
            colourrunfixture::RunPageByPage(entries, document, dropped);
        }
        // Let go uncommitted, the pages come back from the file.
        document.PurgePageCache();
        // The run list owns this visitor. It has to be the one that ran, since the constant fix
        // above has seen no page.
        auto* entry = runlistfixture::EntryOf<GOVChangeColorRemap>(entries);
        ASSERT_NE(entry, nullptr);
        if (c.change == kSetRules) {
            Rules second = rgbTo(3);
            entry->SetRules(second);
        } else if (c.change == kReadRules) {
            // None of these rules holds a colour, so the record needs no repository to carry them.
            Rules second = rgbTo(3);
            const GOVChangeColorRemap written(second, 2);
            recordfile::RecordDocument holder;
            const GOTaggedRecord record(holder.Record(), false, false);
            written.WriteSettings(record);
            ASSERT_TRUE(entry->ReadSettings(record));
        }
        // The second run: new settings ahead of the same remap entry.
        const auto secondSettings = withSource(c.secondSource);
        runlistfixture::Entries again;
        runlistfixture::Expand({secondSettings.get()}, again);
        // Only the remap entry moves over; the first settings stay behind and don't run again.
        // Moving changes the owner and not the object, so entry stays valid.
        for (std::unique_ptr<GOVisitorBase>& old : entries)
            if (old.get() == entry)
                again.push_back(std::move(old));
        std::vector<GSharedObject<GOPage>> pages;
        colourrunfixture::RunPageByPage(again, document, pages);
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        const std::string output =
            Fixture(std::string("again-") + std::to_string(c.change) + ".pdf");
        const GADocSaveParams params(pikepdffixtures::PathOf(output), 1, 0, 0);
        ASSERT_NO_THROW(document.Save(&params));

        std::istringstream words(imageOf(output));
        std::string space;
        int bits = 0;
        words >> space >> bits;
        ASSERT_EQ(space, "/DeviceCMYK");
        ASSERT_EQ(bits, 8);
        std::vector<double> samples;
        for (double v = 0; words >> v;)
            samples.push_back(v);
        // Four pixels of four inks each.
        ASSERT_EQ(samples.size(), 16u);
        const auto expected =
            Transicc(c.secondSource, ToolSpace::kRGB, kP, ToolSpace::kCMYK, 1, false, pixels);
        ASSERT_EQ(expected.size(), pixels.size()) << "transicc";
        if (c.change == kSourceProfile) {
            // The profiles part far enough for the case to tell them apart.
            const auto other =
                Transicc(c.firstSource, ToolSpace::kRGB, kP, ToolSpace::kCMYK, 1, false, pixels);
            ASSERT_EQ(other.size(), pixels.size()) << "transicc";
            // The largest distance of any ink between the answers for the two source profiles, in
            // steps of 255. Samples may stray by 2 from the second answer, so with more than 8
            // between the answers a result of the first profile fails.
            double apart = 0;
            for (size_t p = 0; p < pixels.size(); ++p)
                for (size_t k = 0; k < 4; ++k)
                    apart = std::max(apart, std::fabs(other[p][k] - expected[p][k]) * 255);
            EXPECT_GT(apart, 8.0);
        }
        // Samples are stored pixel by pixel, so component 1 of pixel 3 is sample 13.
        for (size_t p = 0; p < pixels.size(); ++p)
            for (size_t k = 0; k < 4; ++k)
                EXPECT_NEAR(samples[p * 4 + k], expected[p][k] * 255, 2.0)
                    << "pixel " << p << " component " << k;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        check(c);
    }
}

// One fix reads a first record and then a second: it holds the second record's rules alone and
// remaps as the table's fix of those rules does. The first record holds more rules than the
// second, or a channel rule; the second converts strokes alone, or holds no rule.
TEST_F(ChangeColorRemapTest, ReadingSettingsAgainLeavesOnlyTheRulesRead) {
    using MakeRules = std::function<Rules(GODocument&)>;
    // first and second are the rules of the two records read one after the other; remapped and
    // required describe the run that follows, in which only the second record may have an effect.
    struct Case {
        const char* name;
        MakeRules first;
        MakeRules second;
        std::vector<int> remapped;
        std::multiset<std::string> required;
    };
    // Three rules, two of them with colours. If any were left behind, fills would go to Spot1 or
    // Spot2, or the rule count would be too high.
    const MakeRules spotsAndConvert = [](GODocument& document) {
        Rules rules;
        rules.push_back(SpaceRule(3, Rule::kTargetReplace));
        rules.back()->SetTargetColor(Spot(document, 1));
        rules.push_back(SpaceRule(2, Rule::kTargetReplace));
        rules.back()->SetTargetColor(Spot(document, 2));
        rules.push_back(MakeRule(Rule::kSourceAllOther, Rule::kTargetConvert));
        return rules;
    };
    // Fills the channel fields, which the second record of that case doesn't store.
    const MakeRules cyanToSpot = [](GODocument& document) {
        Rules rules;
        rules.push_back(MakeRule(Rule::kSourceChannel, Rule::kTargetChannel));
        rules.back()->SetSourceChannel(Rule::kCyanChannel);
        rules.back()->SetTargetChannel(Rule::kSpotChannel);
        rules.back()->SetTargetColor(Spot(document, 2));
        rules.push_back(KeepAll());
        return rules;
    };
    // The table's stroke-only case.
    const MakeRules convertAll = [](GODocument&) {
        Rules rules;
        rules.push_back(MakeRule(Rule::kSourceAllOther, Rule::kTargetConvert));
        return rules;
    };
    // Writes a count of 0. Reading such a record leaves one rule that keeps all colours, so the
    // run reports nothing.
    const MakeRules none = [](GODocument&) { return Rules(); };
    const Case cases[] = {
        {"fewer rules than before", spotsAndConvert, convertAll, OnPages({9}), {kCMYKText}},
        {"no rules after three", spotsAndConvert, none, OnPages({}), {}},
        {"a rule without channels after a channel rule",
         cyanToSpot,
         convertAll,
         OnPages({9}),
         {kCMYKText}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string output =
            std::string("read-again-") + std::to_string(&c - &cases[0]) + ".pdf";
        const Outcome outcome = RunRemap(
            [&](GODocument& document) {
                // The spot colours of the rules are kept through the repository, so it has to be
                // set on each record before the settings are written or read.
                GOObjectRepository repository(&document, GRectBase<double>(0, 0, 100, 100), false,
                                              false);
                // Starts in a mode that neither record holds, so the mode has to come from
                // reading.
                auto fix = std::make_unique<GOVChangeColorRemap>(GOVChangeColorRemap::kFillOnly);
                // The first record is written for fill and stroke and the second for stroke only;
                // the switch is at the end of the loop. A mode left over from the first would let
                // the second convert fills too.
                int32_t mode = GOVChangeColorRemap::kFillAndStroke;
                int32_t rules = 0;
                for (const MakeRules& make : {c.first, c.second}) {
                    Rules made = make(document);
                    // After spotsAndConvert 3 rules are expected, after convertAll 1, and after an
                    // empty list also 1, the rule of a new fix.
                    rules = std::max<int32_t>(1, int32_t(made.size()));
                    const GOVChangeColorRemap written(made, mode);
                    // A new dictionary for each record, so tags of the first can't be found in the
                    // second. What is left over could only come from the fix itself.
                    GOTaggedRecord record(
                        GADict(document.GetPDFDoc(), GAObjectImp::kCreateIndirect), false, false);
                    record.SetRepository(&repository);
                    written.WriteSettings(record);
                    EXPECT_TRUE(fix->ReadSettings(record));
                    mode = GOVChangeColorRemap::kStrokeOnly;
                }
                // A record without rules leaves the rule of a new fix.
                EXPECT_EQ(fix->GetRuleCount(), rules);
                // Fields the second record does not store have a new rule's values.
                const Rule fresh;
                EXPECT_EQ(fix->GetRule(0).GetSourceChannel(), fresh.GetSourceChannel());
                EXPECT_EQ(fix->GetRule(0).GetTargetChannel(), fresh.GetTargetChannel());
                return fix;
            },
            output);
        EXPECT_EQ(outcome.remapped, c.remapped);
        EXPECT_EQ(Texts(outcome.required), c.required);
    }
}

// Gray to CMYK with GrayToBlack goes to the black channel alone, colour management off.
TEST_F(ChangeColorRemapTest, GrayToBlackPutsGrayOnTheBlackChannel) {
    for (bool toBlack : {true, false}) {
        SCOPED_TRACE(toBlack);
        const Outcome outcome = RunRemap(
            [toBlack](GODocument&) {
                Rules rules;
                rules.push_back(SpaceRule(1, Rule::kTargetConvert));
                rules.back()->SetTargetColorType(3);
                rules.back()->SetGrayToBlack(toBlack);
                rules.push_back(KeepAll());
                return std::make_unique<GOVChangeColorRemap>(rules, 2);
            },
            toBlack ? "black.pdf" : "managed.pdf");
        EXPECT_EQ(outcome.remapped, OnPages({10}));
        // Page 10 holds gray 0.25, where 1 is white. Put on the black channel alone it is 1 - 0.25
        // = 0.75 of black; through the profiles it is whatever four inks transicc gives.
        const std::vector<double> expected =
            toBlack ? std::vector<double>{0, 0, 0, 0.75} : ToCMYK(kG, ToolSpace::kGray, {0.25});
        ASSERT_EQ(expected.size(), 4u);
        bool found = false;
        for (const std::string& line : outcome.lines) {
            if (line.rfind("op 10 k ", 0) != 0)
                continue;
            // One character more to skip than for page 2, since the page number has two digits.
            std::istringstream words(line.substr(8));
            std::vector<double> got(4);
            words >> got[0] >> got[1] >> got[2] >> got[3];
            found = true;
            for (size_t i = 0; i < 4; ++i)
                EXPECT_NEAR(got[i], expected[i], 1.0 / 255) << i;
        }
        EXPECT_TRUE(found);
    }
}

// A Cyan channel rule moves cyan to a spot in DeviceCMYK and in DeviceN colours; the plates show
// the input's cyan on the spot's plate and no cyan left.
TEST_F(ChangeColorRemapTest, TheCyanChannelMovesToTheSpot) {
    // A channel rule works on a single ink inside a colour and not on the whole colour: the fill
    // (0.2, 0.5, 0, 0) of page 1 gives its 0.2 of cyan to Spot2 and keeps its magenta.
    const Outcome outcome = RunRemap(
        [](GODocument& document) {
            Rules rules;
            rules.push_back(MakeRule(Rule::kSourceChannel, Rule::kTargetChannel));
            rules.back()->SetSourceChannel(Rule::kCyanChannel);
            rules.back()->SetTargetChannel(Rule::kSpotChannel);
            rules.back()->SetTargetColor(Spot(document, 2));
            rules.push_back(KeepAll());
            return std::make_unique<GOVChangeColorRemap>(rules, 2);
        },
        "channel.pdf");
    ASSERT_EQ(outcome.remapped.size(), size_t(kPages));
    // The CMYK fill and the two DeviceN fills hold cyan.
    for (int page : {1, 5, 6})
        EXPECT_EQ(outcome.remapped[size_t(page)], 1) << page;
    // Pages of RGB, Indexed and gray have no cyan channel to move, even where their colour would
    // print with cyan.
    for (int page : {2, 3, 4, 7, 8, 9, 10})
        EXPECT_EQ(outcome.remapped[size_t(page)], 0) << page;
    // The actual type is a message for the channel, the required one the space of the spot it goes
    // to.
    for (const GrValueRef& value : outcome.actual)
        EXPECT_EQ(ValueText(value), "id 4310925");
    for (const GrValueRef& value : outcome.required)
        EXPECT_EQ(ValueText(value), kSpot2Text);
    // These are pages 1 and 5 counted from 0. Magenta is compared with itself to show that the
    // other ink has stayed.
    for (int page : {2, 6})
        ExpectPlates("remap.pdf", "channel.pdf", page, {"Cyan=Spot2", "Magenta=Magenta", "-Cyan"});
    // Page 6 counted from 0 already has a spot of its own, which must print as before beside the
    // new one.
    ExpectPlates("remap.pdf", "channel.pdf", 7, {"Spot1=Spot1", "Cyan=Spot2", "-Cyan"});
}

// Three rules of different kinds go through one record: a specific colour with a spot as its
// target, a range and a channel. Between them they use fields that a record stores only for some
// rules.
TEST_F(ChangeColorRemapTest, RulesAndColoursTravelInTheRecord) {
    GODocument document(pikepdffixtures::PathOf(Fixture("remap.pdf")));
    GOObjectRepository repository(&document, GRectBase<double>(0, 0, 100, 100), false, false);
    Rules rules;
    rules.push_back(MakeRule(Rule::kSourceSpecificColor, Rule::kTargetReplace));
    rules.back()->SetSourceColor(Cmyk(0.2, 0.5, 0, 0));
    rules.back()->SetTargetColor(Spot(document, 1));
    rules.back()->SetOverprint(Rule::kOverprintOff);
    rules.push_back(MakeRule(Rule::kSourceColorRange, Rule::kTargetConvert));
    // Eight different numbers, so that two bounds that change places are noticed.
    const double ranges[8] = {10, 20, 30, 40, 50, 60, 70, 80};
    rules.back()->SetRanges(2, ranges);
    rules.back()->SetTargetColorType(6);
    rules.back()->SetIncludeICCBased(false);
    rules.push_back(MakeRule(Rule::kSourceChannel, Rule::kTargetChannel));
    rules.back()->SetSourceChannel(Rule::kYellowChannel);
    rules.back()->SetTargetChannel(Rule::kProcessChannels);
    rules.back()->SetIncludeICCBased(false);
    GOVChangeColorRemap written(rules, GOVChangeColorRemap::kStrokeOnly);
    // The constructor has taken the rules over; from here on they can only be reached through
    // written.
    EXPECT_TRUE(rules.empty());
    GOTaggedRecord record(GADict(document.GetPDFDoc(), GAObjectImp::kCreateIndirect), false, false);
    // Without the repository the two colours of the first rule would have no place to go; the same
    // one serves for reading them back.
    record.SetRepository(&repository);
    written.WriteSettings(record);
    GTable<int32_t> versions;
    ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
    ASSERT_EQ(versions.GetCount(), 1);
    // A channel rule: version 5.
    EXPECT_EQ(versions[0], 5);
    // Three rules, and 1 for stroke only.
    int32_t value = 0;
    ASSERT_TRUE(record.ReadLong(GOVChangeColorRemap::kCountTag, value));
    EXPECT_EQ(value, 3);
    ASSERT_TRUE(record.ReadLong(GOVChangeColorRemap::kPaintModeTag, value));
    EXPECT_EQ(value, 1);
    GBuffer entry;
    ASSERT_TRUE(record.ReadString(GOVisitorIdentity::kMaxID, entry));
    // The string starts with the id of this action, 2069. The test looks at the start alone, since
    // more may follow it.
    EXPECT_EQ(std::string(entry.Data(), size_t(entry.Length())).rfind("2069", 0), 0u);
    // Channels only for the channel rule; the first rule writes its ICC flag.
    EXPECT_FALSE(record.Has(1000 + GOVChangeColorRemap::kSourceChannelField));
    EXPECT_TRUE(record.Has(1100 + GOVChangeColorRemap::kSourceChannelField));
    EXPECT_TRUE(record.Has(1000 + GOVChangeColorRemap::kIncludeICCField));
    // The second rule leaves this tag out, and its flag still reads back as false below: that is
    // the value a missing tag gives.
    EXPECT_FALSE(record.Has(1050 + GOVChangeColorRemap::kIncludeICCField));

    // Made for fill and stroke, so the mode 1 found afterwards comes from the record.
    GOVChangeColorRemap read(GOVChangeColorRemap::kFillAndStroke);
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.GetPaintMode(), 1);
    ASSERT_EQ(read.GetRuleCount(), 3);
    GOColorSpec colour;
    read.GetRule(0).GetSourceColor(colour);
    EXPECT_TRUE(colour == Cmyk(0.2, 0.5, 0, 0));
    // The same variable is filled again, so what follows looks at the target and not at the source
    // colour.
    read.GetRule(0).GetTargetColor(colour);
    ASSERT_NE(colour.GetColorSpace(), nullptr);
    GBuffer name;
    colour.GetColorSpace()->GetSeparationName(name);
    EXPECT_EQ(std::string(name.Data(), size_t(name.Length())), "Spot1");
    EXPECT_EQ(read.GetRule(0).GetOverprint(), Rule::kOverprintOff);
    EXPECT_TRUE(read.GetRule(0).GetIncludeICCBased());
    EXPECT_EQ(read.GetRule(1).GetSourceKind(), Rule::kSourceColorRange);
    EXPECT_EQ(read.GetRule(1).GetRangeColorType(), 2);
    double got[8];
    read.GetRule(1).GetRanges(got);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(got[i], ranges[i]) << i;
    EXPECT_EQ(read.GetRule(1).GetTargetColorType(), 6);
    // The range rule had no source colour, and reading mustn't give it the one of the rule before.
    EXPECT_FALSE(read.GetRule(1).HasSourceColor());
    EXPECT_FALSE(read.GetRule(1).GetIncludeICCBased());
    EXPECT_EQ(read.GetRule(2).GetSourceChannel(), Rule::kYellowChannel);
    EXPECT_EQ(read.GetRule(2).GetTargetChannel(), Rule::kProcessChannels);
    GString why;
    // Valid because the replacing rule got its colour back and the channel rule goes to the
    // process channels, which need none.
    EXPECT_TRUE(read.Validate(why));
    // Rewriting keeps the repository entry's name.
    read.WriteSettings(record);
    GBuffer again;
    ASSERT_TRUE(record.ReadString(GOVisitorIdentity::kMaxID, again));
    // A second write must find the same entry instead of making a new one, or each save would
    // leave another set of colours in the repository.
    EXPECT_TRUE(again == entry);
}

// The example of a Separation rule with flags off in fill-only mode: version 2, and the flags
// come back; the stored keys as qpdf reads them.
TEST_F(ChangeColorRemapTest, SeparationFlagsComeBackFromVersionTwo) {
    // The three flags turned off here differ from those of a new rule or from each other's
    // defaults in the record, so each has to be found again after reading.
    Rules rules;
    rules.push_back(SpaceRule(8, Rule::kTargetKeep));
    rules.back()->SetIncludeSeparationNone(false);
    rules.back()->SetIncludeProcessSeparations(false);
    rules.back()->SetIncludeICCBased(false);
    const GOVChangeColorRemap written(rules, GOVChangeColorRemap::kFillOnly);
    recordfile::RecordDocument holder;
    // The rule keeps colours and holds none, so this record gets no repository and its string is
    // the id alone.
    written.WriteSettings(GOTaggedRecord(holder.Record(), false, false));
    const std::string path = Fixture("record-flags.pdf");
    const GADict saved = holder.SaveAndReopen(path);
    const std::map<std::string, std::string> entries = recordfile::QpdfRecordEntries(path);
    // Tag 1 is the rule count and tag 2 the paint mode, 0 for fill only; tag 100005 holds the
    // version list with 2. From 1000 on come the fields of the single rule, without any for
    // colours or channels. The whole map is compared, so an additional tag fails just like a wrong
    // value.
    const std::map<std::string, std::string> expected = {
        {"/1", "1"},       {"/2", "0"},        {"/100005", "R [2]"}, {"/2147483632", "\"u:2069\""},
        {"/1000", "1000"}, {"/1001", "false"}, {"/1002", "3"},       {"/1003", "3001"},
        {"/1004", "8"},    {"/1005", "2000"},  {"/1006", "false"},   {"/1007", "3"},
        {"/1008", "1"},    {"/1009", "false"}, {"/1010", "true"},    {"/1011", "false"},
        {"/1020", "0"},    {"/1021", "100"},   {"/1022", "0"},       {"/1023", "100"},
        {"/1024", "0"},    {"/1025", "100"},   {"/1026", "0"},       {"/1027", "100"}};
    EXPECT_EQ(entries, expected);
    GOVChangeColorRemap read(GOVChangeColorRemap::kFillAndStroke);
    // Read from the file that was saved and opened again, not from the dictionary in memory.
    ASSERT_TRUE(read.ReadSettings(GOTaggedRecord(saved, false, false)));
    EXPECT_EQ(read.GetPaintMode(), 0);
    ASSERT_EQ(read.GetRuleCount(), 1);
    EXPECT_FALSE(read.GetRule(0).GetIncludeSeparationNone());
    EXPECT_TRUE(read.GetRule(0).GetIncludeSeparationAll());
    EXPECT_FALSE(read.GetRule(0).GetIncludeProcessSeparations());
    EXPECT_FALSE(read.GetRule(0).GetIncludeICCBased());
}

// Old versions leave the later fields alone; a count beyond the stored rules reads only those;
// missing tags take their defaults; a paint mode outside 0..2 is ignored.
TEST_F(ChangeColorRemapTest, OldAndHostileRecords) {
    // Each row gives the stored version, count and mode and says what may be read. The stored
    // fields are the same in all rows, so a field appears or not by the version alone.
    const struct {
        int32_t version;
        int32_t count;
        int32_t mode;
        // Never more than the two rules written below: a count of 2000000000 still gives 2, so
        // reading stops at the stored rules.
        int rules;
        // Versions 2 and 4 to 6 have the separation flags, while 3 does not although it is newer
        // than 2. A comparison with a lowest version would be wrong here.
        bool flags;
        bool icc;
        // Channels come with version 5 and the gray-to-black flag with version 6; the ICC flag is
        // there from 4.
        bool channels;
        bool grayToBlack;
    } cases[] = {
        {1, 1, 7, 1, false, false, false, false},      {2, 1, 0, 1, true, false, false, false},
        {3, 1, 1, 1, false, false, false, false},      {4, 1, 1, 1, true, true, false, false},
        {5, 2, 2, 2, true, true, true, false},         {6, 2, 0, 2, true, true, true, true},
        {6, 2000000000, 0, 2, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + " " + std::to_string(c.count));
        recordfile::RecordDocument holder;
        const GOTaggedRecord record(holder.Record(), false, false);
        record.WriteLong(GOVChangeColorRemap::kCountTag, c.count);
        record.WriteLong(GOVChangeColorRemap::kPaintModeTag, c.mode);
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{c.version});
        // Two rules are stored in all cases, also where the count names one; then the second is
        // left unread.
        for (int32_t first : {1000, 1050}) {
            record.WriteLong(first + GOVChangeColorRemap::kSourceKindField, 1008);
            // The values stored here are the opposite of what a missing or skipped field gives, so
            // reading a field that the version doesn't have would show.
            record.WriteBool(first + GOVChangeColorRemap::kIncludeNoneField, false);
            record.WriteBool(first + GOVChangeColorRemap::kIncludeICCField, true);
            record.WriteLong(first + GOVChangeColorRemap::kSourceChannelField, 3);
            record.WriteLong(first + GOVChangeColorRemap::kTargetChannelField, 5);
            record.WriteBool(first + GOVChangeColorRemap::kGrayToBlackField, true);
        }
        GOVChangeColorRemap read(GOVChangeColorRemap::kFillAndStroke);
        ASSERT_TRUE(read.ReadSettings(record));
        // Mode 7 is out of range, so the 2 of the constructor stays.
        EXPECT_EQ(read.GetPaintMode(), c.mode <= 2 ? c.mode : 2);
        ASSERT_EQ(read.GetRuleCount(), c.rules);
        const Rule& rule = read.GetRule(0);
        EXPECT_EQ(rule.GetSourceKind(), 1008);
        // The stored flag is false. Where the version has it the getter gives false, elsewhere the
        // default true.
        EXPECT_EQ(rule.GetIncludeSeparationNone(), !c.flags);
        EXPECT_TRUE(rule.GetIncludeSeparationAll());
        EXPECT_EQ(rule.GetIncludeICCBased(), c.icc);
        // Fields the version doesn't have fall back to 0 for the source channel and 1 for the
        // target channel.
        EXPECT_EQ(rule.GetSourceChannel(), c.channels ? 3 : 0);
        EXPECT_EQ(rule.GetTargetChannel(), c.channels ? 5 : 1);
        EXPECT_EQ(rule.GetGrayToBlack(), c.grayToBlack);
        // The defaults of missing tags.
        EXPECT_EQ(rule.GetRangeColorType(), 3);
        EXPECT_EQ(rule.GetSpecialRange(), 3001);
        EXPECT_EQ(rule.GetSourceColorType(), 2);
        EXPECT_EQ(rule.GetTargetKind(), 2000);
        EXPECT_EQ(rule.GetTargetColorType(), 3);
        EXPECT_EQ(rule.GetOverprint(), 1);
        EXPECT_FALSE(rule.HasSourceColor());
    }
    // Overprint values read back as 0, 2 or 1.
    for (const auto& overprint : {std::make_pair(0, 0), std::make_pair(2, 2), std::make_pair(5, 1),
                                  std::make_pair(-1, 1)}) {
        recordfile::RecordDocument holder;
        const GOTaggedRecord record(holder.Record(), false, false);
        // No version list is written here, and the overprint value is read all the same.
        record.WriteLong(GOVChangeColorRemap::kCountTag, 1);
        // The first rule's field. Of the values tried 0 and 2 are taken as they are, while 5 and
        // -1 become 1.
        record.WriteLong(1000 + GOVChangeColorRemap::kOverprintField, overprint.first);
        GOVChangeColorRemap read(GOVChangeColorRemap::kFillAndStroke);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetRule(0).GetOverprint(), overprint.second) << overprint.first;
    }
}

// Covers what needs no document: which rules count as complete, and who owns the rules of a fix.
TEST(GOVChangeColorRemapRules, ValidationAndTheRuleList) {
    const struct {
        // A replacement and a move to a spot channel both need a target colour, and none is set
        // here, so both are invalid. The process channels, a conversion and a kept colour do
        // without one.
        int32_t targetKind;
        int32_t targetChannel;
        bool valid;
    } cases[] = {
        {Rule::kTargetReplace, 1, false},
        {Rule::kTargetChannel, Rule::kSpotChannel, false},
        {Rule::kTargetChannel, Rule::kProcessChannels, true},
        {Rule::kTargetConvert, 1, true},
        {Rule::kTargetKeep, 1, true},
    };
    for (const auto& c : cases) {
        Rules rules;
        rules.push_back(MakeRule(Rule::kSourceAllOther, c.targetKind));
        rules.back()->SetTargetChannel(c.targetChannel);
        const GOVChangeColorRemap fix(rules, 2);
        GString why;
        EXPECT_EQ(fix.Validate(why), c.valid) << c.targetKind;
    }
    Rules empty;
    GString why;
    // A list without rules is valid.
    EXPECT_TRUE(GOVChangeColorRemap(empty, 2).Validate(why));

    // The creator's fix: one rule keeping every colour.
    GOVChangeColorRemap fix(GOVChangeColorRemap::kFillAndStroke);
    ASSERT_EQ(fix.GetRuleCount(), 1);
    EXPECT_EQ(fix.GetRule(0).GetSourceKind(), Rule::kSourceAllOther);
    EXPECT_EQ(fix.GetRule(0).GetTargetKind(), Rule::kTargetKeep);
    Rules taken;
    taken.push_back(SpaceRule(3, Rule::kTargetKeep));
    taken.push_back(SpaceRule(2, Rule::kTargetConvert));
    // Takes the rules over and leaves the caller's list empty, replacing the rule the fix was made
    // with.
    fix.SetRules(taken);
    EXPECT_TRUE(taken.empty());
    Rules copies;
    fix.GetRules(copies);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[1]->GetSourceColorType(), 2);
    // GetRules hands out copies: the caller may change or free them without touching the fix.
    EXPECT_NE(copies[1].get(), &fix.GetRule(1));
    const std::unique_ptr<GOVisitorBase> clone(fix.Clone());
    auto* copy = dynamic_cast<GOVChangeColorRemap*>(clone.get());
    ASSERT_NE(copy, nullptr);
    // The clone has both rules of the list and not the single one a new fix starts with.
    ASSERT_EQ(copy->GetRuleCount(), 2);
    EXPECT_EQ(copy->GetRule(1).GetTargetKind(), Rule::kTargetConvert);
    EXPECT_EQ(copy->GetVersion(), 6);
    EXPECT_EQ(copy->GetFlags(), 4096u);
}

} // namespace govchangecolorremaptest
