// The spot-colour count check and the NChannel removal fix through an action list's run list
// over pikepdf files: the counts reported at the end of the document against the distinct
// Separation and DeviceN colorant names a walk of qpdf's JSON finds, a visitor reused over a
// second document, the spaces the fix leaves as qpdf reads them, the findings per page, and the
// stored records with their version lists.
#include "visitors/colour/GOVChangeRemoveNChannel.h"
#include "visitors/colour/GOVCheckNumSpotColors.h"

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADocSaveParams.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueNumber.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace govspotcountandnchanneltest {

// What read_devicen_attributes.py prints: page (or -1) to the space lines.
std::multimap<int, std::string> SpaceLines(const std::string& file) {
    // Error output is merged into the captured text, so when the script fails its message appears
    // in the test's failure. The quotes keep a path with spaces in one piece.
    std::string out;
    EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " " QZV_SOURCE_DIR
                                           "/tests/visitors/colour/read_devicen_attributes.py '" +
                                           file + "' 2>&1",
                                       &out),
              0)
        << out;
    // A page may have several spaces, so equal keys must be allowed. They keep the order in which
    // the script printed them.
    std::multimap<int, std::string> lines;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        // The line "space 0 DeviceN Cyan Orange | ..." gives the words "space" and "0", and the
        // rest still begins with the blank after the page. That blank is cut off by substr(1),
        // which needs a rest that is not empty. A page of "-" becomes -1, and lines starting with
        // another word are skipped.
        std::istringstream words(line);
        std::string what, page, rest;
        words >> what >> page;
        std::getline(words, rest);
        if (what == "space")
            lines.emplace(page == "-" ? -1 : std::atoi(page.c_str()), rest.substr(1));
    }
    return lines;
}

// The distinct spot names, upper-cased, of every Separation and DeviceN array of the file.
int SpotNamesByQpdf(const std::string& file) {
    // Being a set, it counts a colorant once however many spaces name it.
    std::set<std::string> names;
    for (const auto& entry : SpaceLines(file)) {
        std::istringstream words(entry.second);
        std::string family, word;
        words >> family;
        while (words >> word && word != "|") {
            // A Separation has a single name that may contain blanks, so the remainder of the line
            // is joined on: "PANTONE" and " 185 C" become "PANTONE 185 C". That uses up the stream
            // and ends the loop. DeviceN names are taken word by word up to the first bar.
            if (family == "Separation") {
                std::string rest;
                std::getline(words, rest);
                word += rest;
            }
            // The character is passed as unsigned because toupper is undefined for negative values
            // other than EOF.
            std::transform(word.begin(), word.end(), word.begin(),
                           [](unsigned char c) { return char(std::toupper(c)); });
            // Compared after upper-casing, so "Cyan" and "CYAN" are both left out. None, All and
            // the four process colours do not count as spots.
            if (word != "NONE" && word != "ALL" && word != "CYAN" && word != "MAGENTA" &&
                word != "YELLOW" && word != "BLACK")
                names.insert(word);
        }
    }
    return int(names.size());
}

// Serves both the check and the fix: it reads numbers and instances out of a run's records, and
// saves a changed document for qpdf to inspect.
class SpotCountAndNChannelTest : public runlistfixture::RunListTest {
protected:
    // The fixtures are generated once, when the folder is still empty. A fatal failure there
    // leaves SetUp early, and GoogleTest then does not run the test body.
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython, "qpdf");
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/colour/make_spot_count_fixtures.py", Folder()));
        }
        RunListTest::SetUp();
    }
    // Shared by all tests of the class, and returned by reference so that SetUp can have it
    // filled.
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    // Also used for output files, which therefore lie beside the fixtures. The folder must already
    // be set.
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    // The numbers filed under the key, and the instances, of the record over the document.
    struct Findings {
        // The defaults stand for a record that was not filed: no instances and no numbers.
        int instances = 0;
        std::vector<double> numbers;
    };
    // Instances and numbers are collected separately, so a finding that lacks its number shows up
    // as one instance with an empty list. Values of a type other than GrValueNumber are passed
    // over.
    Findings FindingsOf(GODocument& document, GrRecordConfiguration* configuration,
                        const char* key) {
        Findings findings;
        findings.instances = Instances(document, configuration);
        for (const GrValueRef& value : Values(document, configuration, key))
            if (const auto* number = dynamic_cast<const GrValueNumber*>(value.Get()))
                findings.numbers.push_back(number->GetValue());
        return findings;
    }

    // Casts to a reference, so a visitor that has no default logging throws std::bad_cast.
    static void Warn(GOVisitorBase& visitor) {
        dynamic_cast<GrDefaultLogging&>(visitor).SetSeverity(GrDefaultLogging::kWarning);
    }

    // Saves the document to the output, which qpdf must pass.
    void SaveChecked(GODocument& document, std::vector<GSharedObject<GOPage>>& pages,
                     const std::string& output) {
        // The pages' content is committed before the save; done the other way round, the file
        // would be written before the commits.
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        const GADocSaveParams params(pikepdffixtures::PathOf(Fixture(output)), 1, 0, 0);
        // A throwing save is recorded without ending the helper, so qpdf's verdict on the output
        // is still reported.
        EXPECT_NO_THROW(document.Save(&params));
        std::string check;
        // qpdf exits with a non-zero status for warnings as well as for errors, so a file it
        // merely warns about fails here too.
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + Fixture(output) + "' 2>&1", &check),
                  0)
            << check;
    }
};

TEST_F(SpotCountAndNChannelTest, TheDocumentIsReportedWhenItsSpotCountDiffers) {
    // A finding is expected exactly when the count differs from the required number:
    // gold-silver.pdf has two spots, so 2 is quiet and 1 reports 2. Zero is a real count, as
    // process.pdf shows when 1 is required, which is why "none" has to be -1. With suffixes
    // ignored, pantone.pdf counts 1 and is reported only against 2.
    const struct {
        const char* file;
        int32_t required;
        bool ignoreSuffixes;
        // The count reported, -1 for none.
        int reported;
    } cases[] = {
        // Gold and the DeviceN over Gold and Silver: two spots.
        {"gold-silver.pdf", 2, false, -1},
        {"gold-silver.pdf", 1, false, 2},
        // PANTONE 185 C and PANTONE 185 U are one colour without their suffixes.
        {"pantone.pdf", 1, true, -1},
        {"pantone.pdf", 1, false, 2},
        {"pantone.pdf", 2, true, 1},
        // Names are compared upper-cased.
        {"case.pdf", 1, false, -1},
        {"process.pdf", 0, false, -1},
        {"process.pdf", 1, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.required) +
                     (c.ignoreSuffixes ? " ignoring suffixes" : ""));
        GOVCheckNumSpotColors check(c.required, c.ignoreSuffixes);
        Warn(check);
        GODocument document(pikepdffixtures::PathOf(Fixture(c.file)));
        runlistfixture::Entries entries;
        runlistfixture::Expand({&check}, entries);
        Run(entries, document);
        // The findings are read from the visitor found in the run list, which is also the one
        // whose register is examined further down.
        auto* entry = runlistfixture::EntryOf<GOVCheckNumSpotColors>(entries);
        ASSERT_NE(entry, nullptr);
        const Findings findings =
            FindingsOf(document, entry->GetRecordConfiguration(), "ActualNumberOfSpotColors");
        if (c.reported < 0) {
            EXPECT_EQ(findings.instances, 0);
            EXPECT_TRUE(findings.numbers.empty());
        } else {
            EXPECT_EQ(findings.instances, 1);
            // Compared as a whole vector, so a second number under the same key would fail as
            // well.
            EXPECT_EQ(findings.numbers, std::vector<double>{double(c.reported)});
        }
        // Without suffix folding the count is that of the names qpdf finds.
        if (!c.ignoreSuffixes) {
            // This also covers the rows without a finding, where the reported number cannot show
            // what was counted. For case.pdf both sides must arrive at 1.
            EXPECT_EQ(entry->GetRegister().GetDistinctKeyCount(), SpotNamesByQpdf(Fixture(c.file)));
        }
        // The count belongs to the document, so every page must show zero findings even when the
        // document itself has one.
        EXPECT_EQ(PageInstances(document, entry->GetRecordConfiguration()),
                  std::vector<int>(size_t(document.GetPageCount()), 0));
    }
}

TEST_F(SpotCountAndNChannelTest, TheRecordCarriesItsMessageAndReferenceNumber) {
    // gold-silver.pdf holds two spots, so requiring 1 makes sure that a finding is filed.
    GOVCheckNumSpotColors check(1, false);
    Warn(check);
    GODocument document(pikepdffixtures::PathOf(Fixture("gold-silver.pdf")));
    runlistfixture::Entries entries;
    runlistfixture::Expand({&check}, entries);
    Run(entries, document);
    auto* entry = runlistfixture::EntryOf<GOVCheckNumSpotColors>(entries);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->GetRecordConfiguration(), nullptr);
    EXPECT_EQ(entry->GetRecordConfiguration()->GetContext()->GetMessageID(), 4301094);
    GString description;
    entry->GetDescription(description);
    // The number in the text is the required count, 1, not the 2 found.
    EXPECT_TRUE(description == GString("Check for 1 spot colors"));
}

// A visitor run over a second document counts that document's spots alone.
TEST_F(SpotCountAndNChannelTest, AReusedCheckForgetsTheSpotsOfTheDocumentBefore) {
    // The required 2 is chosen so that leftovers would show. The first document has two spots and
    // gives no finding. The second has none and must report 0; if Gold and Silver were still
    // registered, its count would be 2 again and nothing would be filed.
    GOVCheckNumSpotColors check(2, false);
    Warn(check);
    runlistfixture::Entries entries;
    // The list is expanded once and run twice, so the same visitor object meets both documents.
    runlistfixture::Expand({&check}, entries);
    auto* entry = runlistfixture::EntryOf<GOVCheckNumSpotColors>(entries);
    ASSERT_NE(entry, nullptr);
    GODocument first(pikepdffixtures::PathOf(Fixture("gold-silver.pdf")));
    Run(entries, first);
    EXPECT_EQ(Instances(first, entry->GetRecordConfiguration()), 0);
    GODocument second(pikepdffixtures::PathOf(Fixture("process.pdf")));
    Run(entries, second);
    const Findings findings =
        FindingsOf(second, entry->GetRecordConfiguration(), "ActualNumberOfSpotColors");
    EXPECT_EQ(findings.instances, 1);
    EXPECT_EQ(findings.numbers, std::vector<double>{0});
}

TEST_F(SpotCountAndNChannelTest, TheCountRecordStoresTheLowestVersionThatHoldsIt) {
    // With the suffix flag off, /2 is left out and the version list says 1. Only the flag being on
    // needs /2, and with it version 2.
    const struct {
        bool ignoreSuffixes;
        std::map<std::string, std::string> entries;
    } cases[] = {
        {false, {{"/1", "3"}, {"/100005", "R [1]"}}},
        {true, {{"/1", "3"}, {"/2", "true"}, {"/100005", "R [2]"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ignoreSuffixes);
        const GOVCheckNumSpotColors check(3, c.ignoreSuffixes);
        recordfile::RecordDocument document;
        check.WriteSettings(GOTaggedRecord(document.Record(), false, false));
        const std::string path = Fixture(c.ignoreSuffixes ? "count-2.pdf" : "count-1.pdf");
        const GADict saved = document.SaveAndReopen(path);
        EXPECT_EQ(recordfile::QpdfRecordEntries(path), c.entries);
        // Starts with count 0 and the opposite suffix flag, so neither result can be a leftover.
        // In the first row the record has no /2, and the read must still turn the flag from true
        // to false.
        GOVCheckNumSpotColors read(0, !c.ignoreSuffixes);
        ASSERT_TRUE(read.ReadSettings(GOTaggedRecord(saved, false, false)));
        EXPECT_EQ(read.GetNumOfSpotColors(), 3);
        EXPECT_EQ(read.GetIgnoreSuffixes(), c.ignoreSuffixes);
        // The flag exists both in the check and in its register, where names are folded, so
        // reading a record has to update the two together. Ignoring case is expected whatever the
        // record says.
        EXPECT_EQ(read.GetRegister().GetIgnoreSuffixes(), c.ignoreSuffixes);
        EXPECT_TRUE(read.GetRegister().GetIgnoreCase());
    }
    // Keyed values load when their types fit.
    GOVCheckNumSpotColors loaded(0, false);
    loaded.SetSetting(GBuffer("NumOfSpotColors"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(4)));
    // IgnoreSuffixes is a bool but is given here as an integer 1, so it must be passed over and
    // stay false, while the integer count of 4 is taken.
    loaded.SetSetting(GBuffer("IgnoreSuffixes"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    loaded.LoadSettings();
    EXPECT_EQ(loaded.GetNumOfSpotColors(), 4);
    EXPECT_FALSE(loaded.GetIgnoreSuffixes());
}

// Each page of nchannel.pdf under a mask: the DeviceN line qpdf reads of the page's space, and
// the findings of the removed and the remap-failure records.
TEST_F(SpotCountAndNChannelTest, NChannelInformationGoesFromTheChosenKindsOfSpace) {
    // The bars separate the family with its colorant names, the keys of the attributes, the
    // subtype, and the colour space of the process. A dash marks an absent entry.
    const std::string kept0 =
        "DeviceN C M Y K Orange | Colorants MixingHints Process Subtype | /NChannel | /DeviceCMYK";
    // Removal keeps Colorants and drops MixingHints, Process and Subtype. The short names C M Y K
    // come out as the full process names, so the first and the fourth page end up alike.
    const std::string plain0 = "DeviceN Cyan Magenta Yellow Black Orange | Colorants | - | -";
    const std::string kept1 =
        "DeviceN R G B Orange | Colorants MixingHints Process Subtype | /NChannel | /DeviceRGB";
    // This space has no NChannel subtype, only MixingHints. Once they are removed its key field is
    // empty.
    const std::string kept2 = "DeviceN Cyan Orange | MixingHints | - | -";
    const std::string plain2 = "DeviceN Cyan Orange |  | - | -";
    const std::string kept3 = "DeviceN Cyan Magenta Yellow Black Orange | Colorants MixingHints "
                              "Process Subtype | /NChannel | /DeviceCMYK";
    // Bit 1 changes the third page, bit 2 the fourth and bit 4 the first, so mask 6 (2 + 4)
    // changes the first and the fourth. The RGB page stays as it is in every row, and the rows
    // that include bit 4 count one remap failure. The removed list has a fifth entry for the page
    // with the Separation space, which is checked on its own below.
    const struct {
        int32_t mask;
        const char* output;
        std::vector<std::string> pages;
        // The removed record's instances per page; the remap failures of the document.
        std::vector<int> removed;
        int failures;
    } cases[] = {
        // C M Y K against the CMYK process is more than regular DeviceN information.
        {1, "mask1.pdf", {kept0, kept1, plain2, kept3}, {0, 0, 2, 0, 0}, 0},
        {6, "mask6.pdf", {plain0, kept1, kept2, plain0}, {2, 0, 0, 2, 0}, 1},
        {7, "mask7.pdf", {plain0, kept1, plain2, plain0}, {2, 0, 2, 2, 0}, 1},
        {2, "mask2.pdf", {kept0, kept1, kept2, plain0}, {0, 0, 0, 2, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        GOVChangeRemoveNChannel fix(c.mask);
        GString why;
        ASSERT_TRUE(fix.Validate(why));
        Warn(fix);
        GODocument document(pikepdffixtures::PathOf(Fixture("nchannel.pdf")));
        runlistfixture::Entries entries;
        runlistfixture::Expand({&fix}, entries);
        // The run hands its pages back so that SaveChecked can commit their content before it
        // saves.
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        auto* entry = runlistfixture::EntryOf<GOVChangeRemoveNChannel>(entries);
        ASSERT_NE(entry, nullptr);
        const std::vector<int> removed = PageInstances(document, entry->GetRemovedConfiguration());
        const int failures = Instances(document, entry->GetRemapFailureConfiguration());
        SaveChecked(document, pages, c.output);
        const std::multimap<int, std::string> lines = SpaceLines(Fixture(c.output));
        // Walks the four DeviceN pages; the script's page numbers start at 0, like this index.
        for (int page = 0; page < int(c.pages.size()); ++page) {
            SCOPED_TRACE(page);
            const auto range = lines.equal_range(page);
            std::vector<std::string> found;
            for (auto it = range.first; it != range.second; ++it)
                found.push_back(it->second);
            // Comparing with a vector of one element also demands that the page has exactly one
            // space: none, or an extra one, fails.
            EXPECT_EQ(found, std::vector<std::string>{c.pages[size_t(page)]});
        }
        // The Separation space is never touched.
        const auto separation = lines.equal_range(4);
        // Fatal, because the iterator is dereferenced next and an empty range has no element to
        // read.
        ASSERT_NE(separation.first, separation.second);
        EXPECT_EQ(separation.first->second, "Separation Orange");
        // The path and the text of a changed space, each reported once.
        ASSERT_EQ(removed.size(), c.removed.size());
        for (size_t page = 0; page < removed.size(); ++page) {
            // The space's own finding is filed where the walk met it; the run's first space in
            // the process may get none.
            EXPECT_GE(removed[page], c.removed[page]) << page;
            // An expected 0 is exact, while an expected 2 accepts 2 or 3.
            EXPECT_LE(removed[page], c.removed[page] == 0 ? 0 : c.removed[page] + 1) << page;
        }
        EXPECT_EQ(failures, c.failures);
    }
}

TEST_F(SpotCountAndNChannelTest, TheNChannelMaskIsValidatedAndStored) {
    // Valid masks lie between 1 and 7. 8 has none of the three low bits; -1 has all of them set
    // and must be refused all the same.
    for (int32_t mask : {0, 8, -1}) {
        SCOPED_TRACE(mask);
        GString why;
        EXPECT_FALSE(GOVChangeRemoveNChannel(mask).Validate(why));
        EXPECT_TRUE(why == GString("Line %1: At least one color space type should be selected"));
    }
    // Each mask is stored in the oldest form that can express it: 6 is the default and needs no
    // tag, 4 is the flag /1, and other masks go as a number under /3. The version list rises from
    // 1 to 3 accordingly.
    const struct {
        int32_t mask;
        std::map<std::string, std::string> entries;
    } cases[] = {
        {6, {{"/100005", "R [1]"}}},
        {4, {{"/1", "true"}, {"/100005", "R [2]"}}},
        {5, {{"/3", "5"}, {"/100005", "R [3]"}}},
        {1, {{"/3", "1"}, {"/100005", "R [3]"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        const GOVChangeRemoveNChannel fix(c.mask);
        recordfile::RecordDocument document;
        {
            const GOTaggedRecord record(document.Record(), false, false);
            // The header is written first, through a temporary copy because fix is const. The
            // inner block ends the record object before the document is saved.
            GOVChangeRemoveNChannel(fix).WriteHeader(record);
            fix.WriteSettings(record);
        }
        const std::string path = Fixture("nchannel-" + std::to_string(c.mask) + ".pdf");
        const GADict saved = document.SaveAndReopen(path);
        std::map<std::string, std::string> entries = recordfile::QpdfRecordEntries(path);
        // Only the expected tags are looked up, not the whole map, since the header may have put
        // entries of its own into the record.
        for (const auto& expected : c.entries) {
            SCOPED_TRACE(expected.first);
            // Fatal, because at() would throw for a missing tag.
            ASSERT_EQ(entries.count(expected.first), 1u);
            EXPECT_EQ(entries.at(expected.first), expected.second);
        }
        // A tag the row does not list must be absent: for mask 6 neither /1 nor /3 may be written,
        // and for 5 no /1.
        for (const char* tag : {"/1", "/3"}) {
            if (c.entries.count(tag) == 0) {
                EXPECT_EQ(entries.count(tag), 0u) << tag;
            }
        }
        // Starts at 7, a mask used by none of the rows, so even the default 6, which has no tag of
        // its own, must be set by the read.
        GOVChangeRemoveNChannel read(7);
        ASSERT_TRUE(read.ReadSettings(GOTaggedRecord(saved, false, false)));
        EXPECT_EQ(read.GetDeviceNTypes(), c.mask);
    }
    // The old flag off reads as the default mask.
    recordfile::RecordDocument old;
    const GOTaggedRecord record(old.Record(), false, false);
    // Builds a version 2 record by hand with the flag off. With the flag on, the same form stands
    // for mask 4, as in the table above.
    record.WriteBool(1, false);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
    // Starts at 1, so the 6 expected below cannot be the value it began with. The record is read
    // straight from memory, without a save.
    GOVChangeRemoveNChannel read(1);
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.GetDeviceNTypes(), 6);
}

} // namespace govspotcountandnchanneltest
