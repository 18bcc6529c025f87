// The spot-colour remap fix through an action list's run list over a pikepdf file: Ghostscript's
// plates of input and output show each remapped spot where its type sends it (gray, the CMYK
// equivalent, a fixed CMYK colour, another spot), refused DeviceN rebuilds stay with their
// records, shadings of types 0 to 2 are reported, names match as given; every output passes
// qpdf. Also the stored record with its versions and the settings checks.
#include "visitors/colour/GOVChangeRemapSpot.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/elements/GOColorSpecValue.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GADocSaveParams.h"
#include "report/values/GrRecordContext.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace govchangeremapspottest {

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Stores one setting under its key, with T as the type of the stored value, so a plain true goes
// in as a bool. Callers follow it with LoadSettings, which takes the stored values into the
// visitor.
template <class T>
void Put(GOVisitorBase& visitor, const char* key, const T& value) {
    visitor.SetSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<T>(value)));
}

// Builds the visitor for a case. The types used here are 0 for gray, 1 for the spot's own CMYK
// equivalent, 2 for the fixed CMYK colour and 3 for another spot.
GOVChangeRemapSpot Fix(const char* name, int32_t type, const char* target = "NewSpot",
                       bool regularExpression = false, bool fromAll = false) {
    // The CMYK arguments are percentages: the 50 given here is stored as 50 in the record and
    // comes back from GetCMYK(1) as 0.5.
    GOVChangeRemapSpot fix(GString(name), type, 100, 50, 0, 0, GString(target),
                           regularExpression ? 1 : 0);
    // The constructor call carries no value for this option, so it has to go in as a setting and
    // be loaded.
    if (fromAll) {
        Put(fix, "FromAllSpotColors", true);
        fix.LoadSettings();
    }
    return fix;
}

class ChangeRemapSpotTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython, "qpdf", "gs");
        // The fixtures are written by the first test that gets here and reused by the later ones.
        // All tests therefore share one folder, and the files they save in it need names that do
        // not collide.
        if (!Folder()) {
            // A fatal failure in here returns from SetUp at once, so the base class is not set up
            // on top of missing fixtures.
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/colour/make_spot_remap_fixtures.py", Folder()));
        }
        RunListTest::SetUp();
    }
    // Returns a reference to the owning pointer, so that SetUp can let WriteFixtures fill it.
    // Until then it is null, and Fixture, which dereferences it, must not be called.
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    // What one run reported. Each vector holds one count per page in page order, so index 6 stands
    // for page 7 of the plate checks.
    struct Outcome {
        std::vector<int> main;
        std::vector<int> reserved;
        std::vector<int> process;
        std::vector<int> several;
        std::vector<int> shading;
        // Stays 0 when the visitor has no main record configuration.
        int32_t message = 0;
    };

    // Runs the fix alone over spotremap.pdf and saves the output, which qpdf must pass.
    Outcome RunFix(const GOVChangeRemapSpot& fix, const std::string& output) {
        Outcome outcome;
        // Each run opens the input again, so a remap done for one case cannot show up in the next.
        GODocument document(pikepdffixtures::PathOf(Fixture("spotremap.pdf")));
        // The fix comes in as const while the run needs a visitor it can change, so a clone is
        // configured and run.
        std::unique_ptr<GOVisitorBase> configured(fix.Clone());
        // The cast is to a reference, so a visitor that does not derive from GrDefaultLogging
        // throws std::bad_cast instead of giving a null pointer.
        dynamic_cast<GrDefaultLogging&>(*configured).SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Entries entries;
        runlistfixture::Expand({configured.get()}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        // The plates and operands are read from the saved file and not from memory, so the content
        // of the pages is committed before Save.
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        // The records are read from the entry that took part in the run, not from the visitor
        // configured above.
        auto* entry = runlistfixture::EntryOf<GOVChangeRemapSpot>(entries);
        // The ASSERT macros of GoogleTest need a function returning void. This one returns a
        // value, so it notes the failure and then leaves by hand before the null entry is used.
        EXPECT_NE(entry, nullptr);
        if (!entry)
            return outcome;
        outcome.main = PageInstances(document, entry->GetRecordConfiguration());
        if (entry->GetRecordConfiguration())
            outcome.message = entry->GetRecordConfiguration()->GetContext()->GetMessageID();
        // The next three records count DeviceN rebuilds that were refused, each for its own
        // reason; the last one counts shadings that stay as they are.
        outcome.reserved = PageInstances(document, entry->GetReservedNameConfiguration());
        outcome.process = PageInstances(document, entry->GetProcessColorConfiguration());
        outcome.several = PageInstances(document, entry->GetSeveralColorantsConfiguration());
        outcome.shading = PageInstances(document, entry->GetShadingConfiguration());
        const GADocSaveParams params(pikepdffixtures::PathOf(Fixture(output)), 1, 0, 0);
        EXPECT_NO_THROW(document.Save(&params));
        std::string check;
        // qpdf also exits with a nonzero status when it only has warnings, so those fail the test
        // too. Its messages are collected for the failure text, and the quotes are needed because
        // some output names contain spaces, such as "out-all spots.pdf".
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + Fixture(output) + "' 2>&1", &check),
                  0)
            << check;
        return outcome;
    }

    // compare_plates.py of input and output for one page (from 1): each SOURCE=TARGET plate
    // within 1/255, each -DROPPED plate without ink.
    void ExpectPlates(const std::string& output, int page, const std::vector<std::string>& checks) {
        // The folder name holds both output and page, so plates rendered for one comparison are
        // not mixed with those of another.
        const std::string folder = Fixture("plates-" + output + "-" + std::to_string(page));
        std::string command = std::string(pikepdffixtures::kPython) +
                              " " QZV_SOURCE_DIR "/tests/visitors/colour/compare_plates.py '" +
                              folder + "' '" + Fixture("spotremap.pdf") + "' '" + Fixture(output) +
                              "' " + std::to_string(page);
        for (const std::string& check : checks)
            command += " '" + check + "'";
        std::string out;
        // A failure here leaves only this function; the calling loop still goes on to its next
        // page.
        ASSERT_EQ(shellcommand::RunCommand(command + " 2>&1", &out), 0) << out;
        std::map<std::string, std::string> results;
        std::istringstream lines(out);
        std::string line;
        while (std::getline(lines, line)) {
            // Splits at the last space because colorant names may contain spaces: "PANTONE 185
            // C=PANTONE 185 C 0" gives the whole pair as key and "0" as result.
            const size_t space = line.rfind(' ');
            if (space != std::string::npos)
                results[line.substr(0, space)] = line.substr(space + 1);
        }
        // Goes through the checks asked for and not the lines printed, so a check the script gave
        // no answer to fails instead of being passed over.
        for (const std::string& check : checks) {
            SCOPED_TRACE(check + " on page " + std::to_string(page));
            const auto found = results.find(check);
            ASSERT_NE(found, results.end()) << out;
            // This has to come before the conversion below: atoi turns "missing" into 0, which
            // would pass as a perfect match.
            ASSERT_NE(found->second, "missing");
            // A result of 1 is accepted for "Spot1=Black" but not for "-Spot1", where even the
            // faintest ink means the spot is still in use.
            EXPECT_LE(std::atoi(found->second.c_str()), check[0] == '-' ? 0 : 1);
        }
    }

    // The operands of a page's colour operator as pikepdf reads the output.
    std::vector<std::vector<double>> Operands(const std::string& output, int page,
                                              const std::string& op) {
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR
                                               "/tests/visitors/colour/read_remap_spaces.py '" +
                                               Fixture(output) + "' 2>&1",
                                           &out),
                  0)
            << out;
        // One inner vector for each use of the operator, so the outer size tells how often it
        // occurs on the page.
        std::vector<std::vector<double>> found;
        std::istringstream lines(out);
        std::string line;
        while (std::getline(lines, line)) {
            // A line of interest has the form "op 0 k 0.5 0.25 0 0": a keyword, the page counted
            // from 0, the operator and its operands. This one would add {0.5, 0.25, 0, 0}; other
            // lines are skipped.
            std::istringstream words(line);
            std::string what, word;
            int onPage = -1;
            words >> what >> onPage >> word;
            if (what != "op" || onPage != page || word != op)
                continue;
            std::vector<double> values;
            // Names such as a pattern or colour space start with a slash and are left out, so only
            // numbers are returned. An operator with nothing but a name still adds an empty
            // vector.
            while (words >> word)
                if (word[0] != '/')
                    values.push_back(std::atof(word.c_str()));
            found.push_back(values);
        }
        return found;
    }
};

using Plates = std::map<int, std::vector<std::string>>;

TEST_F(ChangeRemapSpotTest, EachTypeSendsTheSpotWhereItSays) {
    const std::vector<std::string> process = {"Cyan=Cyan", "Magenta=Magenta", "Yellow=Yellow",
                                              "Black=Black"};
    const struct {
        const char* name;
        // A function rather than a finished visitor, so each visitor is built when its case runs
        // and a case can take several statements to set it up.
        std::function<GOVChangeRemapSpot()> make;
        // Keyed by page number from 1. Only the pages listed are rendered and compared; the counts
        // below cover all ten.
        Plates plates;
        // For gray, main has 0 and shading has 1 at index 6: the shading on page 7 is reported but
        // not remapped. With another spot as target the two values change places.
        std::vector<int> main;
        std::vector<int> shading;
    } cases[] = {
        // Gray is 1 - tint: the Black plate takes the spot's ink; images through the filter, the
        // Indexed image through its palette; the shading is reported and stays.
        {"gray",
         [] { return Fix("Spot1", 0); },
         {{1, {"Spot1=Black", "-Spot1", "Spot2=Spot2"}},
          {2, {"-Spot1", "-Cyan"}},
          {5, {"Spot1=Black", "-Spot1"}},
          {6, {"Spot1=Black", "-Spot1"}},
          {7, {"Spot1=Spot1"}},
          {9, {"Spot1=Black", "-Spot1"}}},
         {1, 1, 1, 1, 1, 1, 0, 1, 1, 1},
         {0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
        // Its CMYK equivalent is the alternate, full magenta; DeviceN colorants too.
        {"equivalent",
         [] { return Fix("Spot1", 1); },
         {{1, {"Spot1=Magenta", "-Spot1", "Spot2=Spot2"}},
          {2, {"Spot1=Magenta", "Cyan=Cyan", "-Spot1"}},
          {5, {"Spot1=Magenta", "-Spot1"}},
          {7, {"Spot1=Spot1"}}},
         {1, 1, 1, 1, 1, 1, 0, 1, 1, 1},
         {0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
        // A fixed CMYK colour (100, 50, 0, 0) scaled by the tint; images and DeviceN stay.
        {"cmyk",
         [] { return Fix("Spot1", 2); },
         {{1, {"Spot1=Cyan", "-Spot1"}},
          {2, {"Spot1=Spot1", "Cyan=Cyan"}},
          {5, {"Spot1=Spot1"}},
          {9, {"Spot1=Cyan", "-Spot1"}}},
         {1, 0, 0, 0, 0, 0, 0, 1, 1, 0},
         {0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
        // Another spot everywhere, the shading and the DeviceN colorant included.
        {"spot",
         [] { return Fix("Spot1", 3); },
         {{1, {"Spot1=NewSpot", "-Spot1", "Spot2=Spot2"}},
          {2, {"Spot1=NewSpot", "Cyan=Cyan", "-Spot1"}},
          {5, {"Spot1=NewSpot", "-Spot1"}},
          {6, {"Spot1=NewSpot", "-Spot1"}},
          {7, {"Spot1=NewSpot", "-Spot1"}},
          {9, {"Spot1=NewSpot", "-Spot1"}},
          {10, {"Spot1=NewSpot", "Spot2=Spot2", "-Spot1"}}},
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // The repository colour's Separation space, not the name and CMYK of the settings.
        {"repository colour",
         [] {
             // The target name "Unused" is there to lose: the plates must show Swatch and no ink
             // for this name.
             GOVChangeRemapSpot fix = Fix("Spot1", 3, "Unused");
             // The swatch is made in the scratch document, not in the one being fixed, so the case
             // also covers a colour space that comes from another PDF.
             const GSharedObject<GOColorSpaceResource> swatch(
                 GOObjectFactory::CreateSeparationSpace(GODocument::ScratchDocument()->GetPDFDoc(),
                                                        GBuffer("Swatch"), 0, 0, 0, 1));
             Put(fix, "ToRepositoryColor", true);
             Put(fix, "ColorSpec", GOColorSpec(swatch.Get()));
             fix.LoadSettings();
             return fix;
         },
         {{1, {"Spot1=Swatch", "-Spot1", "-Unused"}}, {5, {"Spot1=Swatch", "-Spot1"}}},
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // Every spot but All, None and the process names.
        {"all spots",
         [] { return Fix("", 3, "NewSpot", false, true); },
         {{8,
           {"Cyan=Cyan", "Magenta=Magenta", "Yellow=Yellow", "Black=Black", "-Spot1",
            "-PANTONE 185 C"}}},
         {1, 1, 0, 1, 1, 1, 1, 2, 1, 0},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // The whole name must match the expression.
        {"expression",
         [] { return Fix("Spot.*", 0, "", true); },
         {{1, {"-Spot1", "-Spot2"}}, {8, {"-Spot1", "PANTONE 185 C=PANTONE 185 C"}}},
         {1, 1, 1, 1, 1, 1, 0, 1, 1, 1},
         {0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
        {"part of the name",
         [] { return Fix("pot1", 0, "", true); },
         {{1, {"Spot1=Spot1"}}},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"malformed expression",
         [] { return Fix("Spot(", 0, "", true); },
         {{1, {"Spot1=Spot1"}}},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // Case counts without an expression.
        {"other case",
         [] { return Fix("spot1", 0); },
         {{1, {"Spot1=Spot1"}}, {5, {"Spot1=Spot1"}}},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file name comes from the case name, which therefore has to be unique in the table.
        const std::string output = std::string("out-") + c.name + ".pdf";
        const Outcome outcome = RunFix(c.make(), output);
        // In the case of all spots, page 8 expects 2 because two different spots there, Spot1 and
        // PANTONE 185 C, are both remapped.
        EXPECT_EQ(outcome.main, c.main);
        EXPECT_EQ(outcome.shading, c.shading);
        // Every spot colour and expressions name no spot colour of their own.
        const std::string name = c.name;
        EXPECT_EQ(outcome.message, name == "all spots" || name == "expression" ||
                                           name == "part of the name" ||
                                           name == "malformed expression"
                                       ? 4309708
                                       : 4308502);
        // The pages are compared after RunFix has saved the output, since the script reads both
        // files from disk.
        for (const auto& plates : c.plates)
            ExpectPlates(output, plates.first, plates.second);
    }
}

TEST_F(ChangeRemapSpotTest, FixedCMYKIsScaledByTheTint) {
    RunFix(Fix("Spot1", 2), "tint.pdf");
    // The page is 0 here because Operands counts from 0, unlike ExpectPlates. The operator k sets
    // a CMYK fill colour.
    const auto values = Operands("tint.pdf", 0, "k");
    // Stops the test unless there is exactly one such operator, since values[0] is read below.
    ASSERT_EQ(values.size(), 1u);
    // The settings ask for 100 and 50 percent and the spot is used at a tint of 0.5: 1.0 * 0.5
    // gives 0.5 for cyan and 0.5 * 0.5 gives 0.25 for magenta.
    const std::vector<double> expected = {0.5, 0.25, 0, 0};
    ASSERT_EQ(values[0].size(), expected.size());
    // The small tolerance allows for the rounding of numbers written to the file as decimal text.
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(values[0][i], expected[i], 1e-4) << i;
}

// A DeviceN rebuild that would merge two colorants, or that would give an NChannel space a
// process name, leaves the colour and is reported on its own record; None may come twice.
TEST_F(ChangeRemapSpotTest, RefusedDeviceNRebuildsStayAndAreReported) {
    // In every case each page is counted exactly once over the four vectors. With Spot2 as target,
    // pages 3 and 10 move from main to several, as Spot2 is already among their colorants. With
    // Cyan, page 2 goes to several and page 4 to reserved. With None nothing is refused.
    const struct {
        const char* target;
        std::vector<int> main;
        std::vector<int> reserved;
        std::vector<int> process;
        std::vector<int> several;
        Plates plates;
    } cases[] = {
        {"Spot2",
         {1, 1, 0, 1, 1, 1, 1, 1, 1, 0},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {0, 0, 1, 0, 0, 0, 0, 0, 0, 1},
         {{3, {"Spot1=Spot1", "Spot2=Spot2"}}, {10, {"Spot1=Spot1", "Spot2=Spot2"}}}},
        {"Cyan",
         {1, 0, 1, 0, 1, 1, 1, 1, 1, 1},
         {0, 0, 0, 1, 0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
         {{4, {"Spot1=Spot1", "Cyan=Cyan"}}}},
        {"None",
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {{3, {"-Spot1", "Spot2=Spot2"}}, {10, {"-Spot1", "Spot2=Spot2"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // The prefix keeps these files, and the plate folders named after them, apart from those
        // of the test above in the shared folder.
        const std::string output = std::string("refused-") + c.target + ".pdf";
        const Outcome outcome = RunFix(Fix("Spot1", 3, c.target), output);
        // Main must drop to 0 where a refusal is counted, so a page is not reported both as fixed
        // and as refused.
        EXPECT_EQ(outcome.main, c.main);
        EXPECT_EQ(outcome.reserved, c.reserved);
        EXPECT_EQ(outcome.process, c.process);
        EXPECT_EQ(outcome.several, c.several);
        for (const auto& plates : c.plates)
            ExpectPlates(output, plates.first, plates.second);
    }
}

// Each case writes its settings to a record, checks the entries in the saved file with qpdf, and
// then reads the record into a fresh visitor, so writing and reading are tested separately.
TEST_F(ChangeRemapSpotTest, RecordsKeepTheSettingsTheirVersionsTell) {
    const struct {
        const char* name;
        std::function<GOVChangeRemapSpot()> make;
        // The set of keys grows with the settings in use. The plain case stops at /6 with R [1],
        // turning the stroke off adds /7 to /10 with R [2], and an expression adds /11 with R [3].
        std::map<std::string, std::string> entries;
    } cases[] = {
        {"plain",
         [] { return Fix("Spot1", 2); },
         {{"/0", "\"/Spot1\""},
          {"/1", "2"},
          {"/2", "\"/NewSpot\""},
          {"/3", "100"},
          {"/4", "50"},
          {"/5", "0"},
          {"/6", "0"},
          {"/100005", "R [1]"}}},
        {"stroke off",
         [] {
             GOVChangeRemapSpot fix = Fix("Spot1", 3);
             // The default is true, so this is a setting the shortest form of the record cannot
             // express.
             Put(fix, "ChangeStrokeColor", false);
             fix.LoadSettings();
             return fix;
         },
         {{"/0", "\"/Spot1\""},
          {"/1", "3"},
          {"/2", "\"/NewSpot\""},
          {"/3", "100"},
          {"/4", "50"},
          {"/5", "0"},
          {"/6", "0"},
          {"/7", "false"},
          {"/8", "false"},
          {"/9", "true"},
          {"/10", "false"},
          {"/100005", "R [2]"}}},
        {"expression",
         [] { return Fix("Spot.*", 0, "", true); },
         {{"/0", "\"/Spot.*\""},
          {"/1", "0"},
          {"/2", "\"/\""},
          {"/3", "100"},
          {"/4", "50"},
          {"/5", "0"},
          {"/6", "0"},
          {"/7", "false"},
          {"/8", "false"},
          {"/9", "true"},
          {"/10", "true"},
          {"/11", "true"},
          {"/100005", "R [3]"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GOVChangeRemapSpot fix = c.make();
        recordfile::RecordDocument document;
        fix.WriteSettings(GOTaggedRecord(document.Record(), false, false));
        const std::string path = Fixture(std::string("record-") + c.name + ".pdf");
        const GADict saved = document.SaveAndReopen(path);
        // Compares the raw entries as qpdf sees them, so an error made the same way in writing and
        // reading would still show.
        EXPECT_EQ(recordfile::QpdfRecordEntries(path), c.entries);
        GOVChangeRemapSpot read;
        // The reader starts with values opposite to those of the plain case. That record has no
        // entries for them, so ReadSettings must put the defaults back itself; a reader that
        // skipped absent entries would keep these values and fail below.
        Put(read, "RegularExpression", true);
        Put(read, "ChangeStrokeColor", false);
        read.LoadSettings();
        ASSERT_TRUE(read.ReadSettings(GOTaggedRecord(saved, false, false)));
        EXPECT_EQ(read.GetOrigName(), fix.GetOrigName());
        EXPECT_EQ(read.GetType(), fix.GetType());
        EXPECT_EQ(read.GetTargetName(), fix.GetTargetName());
        // All cases store 50 under /4, which must come back as the fraction 0.5.
        EXPECT_DOUBLE_EQ(read.GetCMYK(1), 0.5);
        EXPECT_EQ(read.GetRegularExpression(), fix.GetRegularExpression());
        EXPECT_EQ(read.GetChangeStrokeColor(), fix.GetChangeStrokeColor());
        // No case turns the fill off, so true is expected throughout, also from the plain record,
        // which has no entry for it.
        EXPECT_EQ(read.GetChangeFillColor(), true);
    }
}

// An empty message stands for valid settings. The type decides what is required: an empty target
// name is accepted for gray (type 0) but not for another spot (type 3), and an empty source name
// is accepted when all spots are meant.
TEST_F(ChangeRemapSpotTest, ValidateNamesTheFirstMissingSetting) {
    const struct {
        std::function<GOVChangeRemapSpot()> make;
        const char* why;
    } cases[] = {
        {[] {
             GOVChangeRemapSpot fix = Fix("Spot1", 0);
             Put(fix, "ChangeFillColor", false);
             Put(fix, "ChangeStrokeColor", false);
             fix.LoadSettings();
             return fix;
         },
         "Line %1: No fill or stroke color selected"},
        {[] { return Fix("", 0); }, "Line %1: No spot color name to remap entered"},
        {[] { return Fix("", 0, "", false, true); }, ""},
        {[] { return Fix("Spot1", 3, ""); }, "Line %1: No new spot color name entered"},
        {[] { return Fix("Spot1", 0, ""); }, ""},
        {[] {
             // The target name is empty too, yet the message must be about the swatch: with a
             // repository colour the name is not what is asked for.
             GOVChangeRemapSpot fix = Fix("Spot1", 3, "");
             Put(fix, "ToRepositoryColor", true);
             fix.LoadSettings();
             return fix;
         },
         "Line %1: No user swatch selected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Declared inside the loop, so a message from one case cannot carry over into a valid one.
        GString why;
        // The return value and the message must agree: true comes with an empty text and false
        // with the reason.
        EXPECT_EQ(c.make().Validate(why), std::string(c.why).empty());
        EXPECT_EQ(Utf8(why), c.why);
    }
}

} // namespace govchangeremapspottest
