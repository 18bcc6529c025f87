// The spot-to-CMYK and process-to-DeviceN fixes through an action list's run list over pikepdf
// files: Ghostscript's tiffsep plates of the output carry the ink of the expected file (spots
// over DeviceCMYK alternates written as their CMYK equivalents) or of the input, within 1/255;
// qpdf --json shows which colour spaces the page paints in afterwards; the records and the
// names reported; every output passes qpdf --check. Also the stored settings.
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADocSaveParams.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueTable.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/editing/GOVChangeProcessToSpot.h"
#include "visitors/editing/GOVChangeSpotColor.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace govspotprocessconversiontest {

std::vector<std::string> SortedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty())
            lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

class SpotProcessConversionTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython, "qpdf", "gs");
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/editing/make_spot_process_fixtures.py", Folder()));
        }
        RunListTest::SetUp();
    }
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    struct Outcome {
        int instances = 0;
        // The message ids the fix's records in the report carry.
        std::vector<int32_t> messages;
        std::set<std::string> names;
    };

    // Runs the fix alone over the input and saves the output, which qpdf must pass; the
    // instances and the reported spot-name lists, each joined by ",".
    template <class Fix>
    Outcome RunFix(const Fix& fix, const std::string& input, const std::string& output) {
        Outcome outcome;
        GODocument document(pikepdffixtures::PathOf(Fixture(input)));
        std::unique_ptr<GOVisitorBase> configured(fix.Clone());
        dynamic_cast<GrDefaultLogging&>(*configured).SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Entries entries;
        runlistfixture::Expand({configured.get()}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        auto* entry = runlistfixture::EntryOf<Fix>(entries);
        EXPECT_NE(entry, nullptr);
        if (entry == nullptr)
            return outcome;
        outcome.instances = Instances(document, entry->GetRecordConfiguration());
        outcome.messages = Messages(document, entry->GetRecordConfiguration());
        for (const GrValueRef& value :
             Values(document, entry->GetRecordConfiguration(), "ActualSpotColor")) {
            const auto* table = dynamic_cast<const GrValueTable*>(value.Get());
            if (table == nullptr)
                continue;
            std::string joined;
            for (int32_t i = 0; i < table->GetCount(); ++i)
                if (const auto* bytes = dynamic_cast<const GrValueBuffer*>(table->GetAt(i)))
                    joined += (i ? "," : "") + std::string(bytes->GetBytes().Data(),
                                                           size_t(bytes->GetBytes().Length()));
            outcome.names.insert(joined);
        }
        const GADocSaveParams params(pikepdffixtures::PathOf(Fixture(output)), 1, 0, 0);
        EXPECT_NO_THROW(document.Save(&params));
        std::string check;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + Fixture(output) + "' 2>&1", &check),
                  0)
            << check;
        return outcome;
    }

    // The colour spaces of the file's first page as qpdf --json gives them, without the keys,
    // sorted.
    std::vector<std::string> Spaces(const std::string& file) {
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR
                                               "/tests/visitors/editing/colour_space_probe.py '" +
                                               Fixture(file) + "' 2>&1",
                                           &out),
                  0)
            << out;
        std::vector<std::string> spaces;
        for (const std::string& line : SortedLines(out)) {
            std::istringstream words(line);
            std::string kind, key, rest;
            words >> kind >> key;
            std::getline(words, rest);
            spaces.push_back(kind + rest);
        }
        std::sort(spaces.begin(), spaces.end());
        return spaces;
    }

    // compare_plates.py of two files for one page (from 1): each SOURCE=TARGET plate within
    // 1/255, each -DROPPED plate without ink.
    void ExpectPlates(const std::string& before, const std::string& after, int page,
                      const std::vector<std::string>& checks) {
        const std::string folder = Fixture("plates-" + after + "-" + std::to_string(page));
        std::string command = std::string(pikepdffixtures::kPython) +
                              " " QZV_SOURCE_DIR "/tests/visitors/colour/compare_plates.py '" +
                              folder + "' '" + Fixture(before) + "' '" + Fixture(after) + "' " +
                              std::to_string(page);
        for (const std::string& check : checks)
            command += " '" + check + "'";
        std::string out;
        ASSERT_EQ(shellcommand::RunCommand(command + " 2>&1", &out), 0) << out;
        std::map<std::string, std::string> results;
        std::istringstream lines(out);
        std::string line;
        while (std::getline(lines, line)) {
            const size_t space = line.rfind(' ');
            if (space != std::string::npos)
                results[line.substr(0, space)] = line.substr(space + 1);
        }
        for (const std::string& check : checks) {
            SCOPED_TRACE(check + " on page " + std::to_string(page) + " of " + after);
            const auto found = results.find(check);
            ASSERT_NE(found, results.end()) << out;
            ASSERT_NE(found->second, "missing");
            EXPECT_LE(std::atoi(found->second.c_str()), check[0] == '-' ? 0 : 1);
        }
    }
};

const std::vector<std::string> kProcessPlates = {"Cyan=Cyan", "Magenta=Magenta", "Yellow=Yellow",
                                                 "Black=Black"};

TEST_F(SpotProcessConversionTest, SpotColoursBecomeTheirCMYKEquivalents) {
    const std::vector<std::string> kept = {
        "space DeviceN Cyan,Magenta alt=DeviceCMYK fn=4 {0 0}",
        "space Separation All alt=DeviceCMYK fn=2 [0 0 0 0] [1 1 1 1] 1",
        "space Separation Cyan alt=DeviceCMYK fn=2 [0 0 0 0] [1 0 0 0] 1"};
    const struct {
        bool ifAlternateIsCMYKOrGray;
        int instances;
        std::set<std::string> names;
        std::vector<std::string> managedPage;
    } cases[] = {
        // Every spot colour goes; the path painted in two reports its fill's spot, then its
        // stroke's; "Cyan", "All" and the process DeviceN are no spot colours.
        {false,
         9,
         {"SpotA", "SpotB", "SpotA,SpotC", "SpotC", "SpotD", "SpotRGB", "SpotLab", "SpotGray"},
         {"-SpotRGB", "-SpotLab", "-SpotGray"}},
        // Spots over RGB and Lab alternates stay.
        {true,
         7,
         {"SpotA", "SpotB", "SpotA,SpotC", "SpotC", "SpotD", "SpotGray"},
         {"SpotRGB=SpotRGB", "SpotLab=SpotLab", "-SpotGray"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ifAlternateIsCMYKOrGray);
        const std::string output =
            std::string("spots-out-") + (c.ifAlternateIsCMYKOrGray ? "1" : "0") + ".pdf";
        const Outcome outcome =
            RunFix(GOVChangeSpotColor(c.ifAlternateIsCMYKOrGray), "spots.pdf", output);
        EXPECT_EQ(outcome.instances, c.instances);
        EXPECT_EQ(outcome.messages, std::vector<int32_t>{4301096});
        EXPECT_EQ(outcome.names, c.names);
        // The CMYK equivalents of the spots over DeviceCMYK alternates are their alternates'
        // colours, written out by the fixture's script.
        std::vector<std::string> plates = kProcessPlates;
        for (const char* spot : {"-SpotA", "-SpotB", "-SpotC", "-SpotD"})
            plates.push_back(spot);
        ExpectPlates("spots-cmyk.pdf", output, 1, plates);
        ExpectPlates("spots.pdf", output, 2, c.managedPage);
        // The special spaces the first page still paints in are those of the colours that are
        // no spot colours; the image and the shading paint in DeviceCMYK.
        std::vector<std::string> special;
        for (const std::string& space : Spaces(output)) {
            if (space.compare(0, 6, "space ") != 0)
                EXPECT_EQ(space.find("Spot"), std::string::npos) << space;
            else if (space.find("Separation") != std::string::npos ||
                     space.find("DeviceN") != std::string::npos)
                special.push_back(space);
        }
        EXPECT_EQ(special, kept);
    }
}

TEST_F(SpotProcessConversionTest, ProcessColoursBecomeDeviceNOverTheProcessColorants) {
    const struct {
        int32_t option;
        std::vector<std::string> expected;
    } cases[] = {
        // Colorants a colour leaves without ink are "None"; gray goes to the Black separation.
        {GOVChangeProcessToSpot::kDropUnused,
         {"DeviceN None,Magenta,None,Black", "DeviceN Cyan,Magenta,Yellow,Black",
          "DeviceN Cyan,None,Yellow,None", "DeviceN Cyan,None,None,None",
          "DeviceN Cyan,None,None,Black", "DeviceN Cyan,Magenta,Yellow,None",
          "DeviceN None,Magenta,Yellow,Black", "DeviceN None,None,Yellow,None",
          "Separation Black"}},
        // All four colorants stay, except for the paint that overprints with mode 1.
        {GOVChangeProcessToSpot::kKeepAll,
         {"DeviceN Cyan,Magenta,Yellow,Black", "DeviceN Cyan,None,None,None"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        const std::string output = "process-out-" + std::to_string(c.option) + ".pdf";
        const Outcome outcome = RunFix(GOVChangeProcessToSpot(c.option), "process.pdf", output);
        // Five paths and text, four images, two shadings; RGB and Lab stay.
        EXPECT_EQ(outcome.instances, 11);
        EXPECT_EQ(outcome.messages, std::vector<int32_t>{4310730});
        ExpectPlates("process.pdf", output, 1, kProcessPlates);
        std::set<std::string> families;
        bool lab = false;
        for (const std::string& space : Spaces(output)) {
            lab = lab || space == "space Lab";
            EXPECT_EQ(space.find("DeviceGray"), std::string::npos) << space;
            for (const char* family : {"DeviceN ", "Separation "}) {
                const size_t at = space.find(family);
                if (at == std::string::npos)
                    continue;
                const size_t end = space.find(" alt=", at);
                families.insert(space.substr(at, end - at));
                EXPECT_NE(space.find("alt=DeviceCMYK", at), std::string::npos) << space;
            }
        }
        EXPECT_TRUE(lab);
        for (const std::string& family : c.expected)
            EXPECT_EQ(families.count(family), 1u) << family;
        if (c.option == GOVChangeProcessToSpot::kKeepAll) {
            EXPECT_EQ(families.count("Separation Black"), 0u);
        }
    }
}

TEST_F(SpotProcessConversionTest, StoredSettings) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        recordfile::RecordDocument document;
        GOTaggedRecord record(document.Record(), false, false);
        GOVChangeSpotColor(on).WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], on ? 2 : 1);
        EXPECT_EQ(record.Has(GOVChangeSpotColor::kIfAlternateIsCMYKOrGrayTag), on);
        GOVChangeSpotColor read(!on);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetIfAlternateIsCMYKOrGray(), on);
    }
    {
        // A version-1 record has no option, whatever tag 1 says.
        recordfile::RecordDocument document;
        GOTaggedRecord record(document.Record(), false, false);
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
        record.WriteBool(GOVChangeSpotColor::kIfAlternateIsCMYKOrGrayTag, true);
        GOVChangeSpotColor read(true);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_FALSE(read.GetIfAlternateIsCMYKOrGray());
    }
    {
        // The setting is taken only as a bool.
        GOVChangeSpotColor fix(false);
        fix.SetSetting(GBuffer("IfAlternateIsCMYKOrGray"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
        fix.LoadSettings();
        EXPECT_FALSE(fix.GetIfAlternateIsCMYKOrGray());
        fix.SetSetting(GBuffer("IfAlternateIsCMYKOrGray"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
        fix.LoadSettings();
        EXPECT_TRUE(fix.GetIfAlternateIsCMYKOrGray());
    }
    for (const int32_t option : {0, 1}) {
        recordfile::RecordDocument document;
        GOTaggedRecord record(document.Record(), false, false);
        GOVChangeProcessToSpot(option).WriteSettings(record);
        int32_t stored = -1;
        ASSERT_TRUE(record.ReadLong(GOVChangeProcessToSpot::kOptionTag, stored));
        EXPECT_EQ(stored, option);
        GOVChangeProcessToSpot read(1 - option);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetOption(), option);
    }
    {
        // Without the tag the option is 0; a setting that is no long loads as 0.
        recordfile::RecordDocument document;
        GOTaggedRecord record(document.Record(), false, false);
        GOVChangeProcessToSpot read(1);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetOption(), 0);
        GOVChangeProcessToSpot fix(1);
        fix.SetSetting(GBuffer("Option"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
        fix.LoadSettings();
        EXPECT_EQ(fix.GetOption(), 0);
    }
}

} // namespace govspotprocessconversiontest
