// The output-intent removals and presence checks over files pikepdf writes (intents in the
// catalog and on pages, empty, null and non-array entries, MixingHints and SpectralData), the
// fixed files read back with qpdf's JSON, checked by qpdf and rendered alike by pdftoppm; the
// checks over the corpus files against what qpdf's JSON shows of them. Also their records,
// settings, validation and stored forms.
#include "visitors/conformance/GOVChangeRemoveOutputIntent.h"
#include "visitors/conformance/GOVChangeRemoveSpecificOutputIntentKeys.h"
#include "visitors/conformance/GOVCheckMixingHintsInOutputIntent.h"
#include "visitors/conformance/GOVCheckOutputIntent.h"
#include "visitors/conformance/GOVCheckPresenceOfSpectralData.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/visitors/conformance/OutputIntentRunFixture.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govoutputintentpresencetest {

using outputintentrun::Entries;
using outputintentrun::EntryOf;
using pikepdffixtures::PathOf;

// Gives tests a plain string to compare with literals, since GString keeps its text in a form of
// its own.
std::string IntentUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// A run's findings: on the document's record and per page, in page order.
struct Counts {
    // Findings under the document's record, as DocumentInstances counts them.
    int document;
    // One number per page, zeros included, so {0, {1, 0, 1, 1}} reads as no document finding and
    // one finding each on pages 1, 3 and 4.
    std::vector<int> pages;
};

// Vector equality compares lengths too, so an expected value also pins the number of pages: {0,
// {0}} never equals {0, {0, 0}}.
bool operator==(const Counts& a, const Counts& b) {
    return a.document == b.document && a.pages == b.pages;
}

// GoogleTest prints both sides of a failed EXPECT_EQ through this operator; Counts{1, {0, 0}}
// comes out as "1 [ 0 0 ]".
std::ostream& operator<<(std::ostream& out, const Counts& counts) {
    out << counts.document << " [";
    for (int count : counts.pages)
        out << " " << count;
    return out << " ]";
}

class OutputIntentPresenceTest : public outputintentrun::OutputIntentRunTest {
protected:
    void SetUp() override {
        OutputIntentRunTest::SetUp();
        // If the script fails, SetUp ends with a fatal failure and GoogleTest does not run the
        // test body, so no test works on absent files.
        ASSERT_NO_FATAL_FAILURE(
            NeedFixtures("tests/visitors/conformance/make_output_intent_key_fixtures.py"));
    }

    // Pairs the two counts for one configuration. Tests call it for the document's configuration
    // and again for the pages', so a finding filed at the wrong level shows up in the other half
    // of the pair.
    Counts CountsOf(GODocument& document, GrRecordConfiguration* configuration) {
        return Counts{DocumentInstances(document, configuration),
                      PageInstances(document, configuration)};
    }

    // What output_intent_keys.py reads of the file with qpdf: catalog field, then the pages'.
    static std::string IntentKeys(const std::string& file) {
        // The script answers one line per file: the path, a tab, then a field of three characters
        // for the catalog and for each page. I, M and S stand in the first, second and third
        // place, with a dash where there is nothing to show.
        const std::string line = Script("output_intent_keys.py", "'" + file + "'");
        const size_t tab = line.find('\t');
        // Cuts the path off but keeps the line's final newline, which is why the expected strings
        // end in "\n". Output without a tab is returned whole, so that a message from the script
        // appears in the failed comparison.
        return tab == std::string::npos ? line : line.substr(tab + 1);
    }

    // Runs the fix over the fixture and saves the result; answers the saved file's path.
    template <class Fix, class Inspect>
    std::string FixAndSave(Fix& fix, const std::string& input, const std::string& output,
                           Inspect inspect) {
        // The result lies beside the input fixtures, so the output name must differ from theirs
        // and from that of other runs.
        const std::string path = Fixture(output);
        {
            // The block closes the document before qpdf and the renderer open the saved file.
            // Entries and pages are declared after the document and are therefore destroyed before
            // it.
            GODocument document(PathOf(Fixture(input)));
            Entries entries;
            std::vector<GSharedObject<GOPage>> pages;
            RunAction(fix, document, entries, pages);
            // Configurations are read from the visitor found in the run's entries, not from the
            // fix passed in; inspect gets that same object.
            Fix* run = EntryOf<Fix>(entries);
            // An ASSERT macro returns without a value, which a function returning a string does
            // not allow. Hence the EXPECT, with the null test guarding the dereference.
            EXPECT_NE(run, nullptr);
            if (run)
                inspect(document, *run);
            // Inspect has finished with the findings by now; the page references are let go before
            // the save rather than at the end of the block.
            pages.clear();
            const GADocSaveParams params(PathOf(path), 1, 0, 0);
            // An exception from the save is recorded as a failure of this test and the remaining
            // steps still run.
            EXPECT_NO_THROW(document.Save(&params));
        }
        Shell("qpdf --check '" + path + "'");
        // Output intents and their keys are to go without changing the look of the pages, so input
        // and result are rendered and compared.
        EXPECT_TRUE(RendersAlike(Fixture(input), path));
        return path;
    }
};

TEST_F(OutputIntentPresenceTest, PresenceCheckReportsNonEmptyIntentArrays) {
    struct Case {
        const char* file;
        // This flag and the next are the constructor's two switches: look at the catalog, look at
        // the pages.
        bool document;
        bool pages;
        // Findings expected under the document's configuration. Its page half is zero in each row,
        // just as the document half of pageRecord is, because neither configuration may collect
        // the other's findings.
        Counts documentRecord;
        Counts pageRecord;
    };
    // In keys.pdf the catalog and pages 1, 3 and 4 have intents and page 2 has none, which gives
    // {1, 0, 1, 1}. The three rows for that file differ only in the switches, so a level that is
    // switched off must fall to zero while the other keeps its count.
    const Case cases[] = {
        {"none.pdf", true, true, {0, {0, 0}}, {0, {0, 0}}},
        {"doc.pdf", true, true, {1, {0, 0}}, {0, {0, 0}}},
        {"empty.pdf", true, true, {0, {0}}, {0, {0}}},
        {"null.pdf", true, true, {0, {0}}, {0, {0}}},
        {"notarray.pdf", true, true, {0, {0}}, {0, {0}}},
        {"keys.pdf", true, true, {1, {0, 0, 0, 0}}, {0, {1, 0, 1, 1}}},
        {"keys.pdf", true, false, {1, {0, 0, 0, 0}}, {0, {0, 0, 0, 0}}},
        {"keys.pdf", false, true, {0, {0, 0, 0, 0}}, {0, {1, 0, 1, 1}}},
    };
    for (const Case& c : cases) {
        // The flags print as digits: "keys.pdf 10" is the row with the document on and the pages
        // off.
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.document) +
                     std::to_string(c.pages));
        // The reading qpdf gives of the fixture agrees with what the case expects.
        GODocument document(PathOf(Fixture(c.file)));
        GOVCheckOutputIntent check(c.document, c.pages);
        // Needed before the run because IsViolated is asked at the end of the loop, and asked of
        // this object, while the records are asked of the run's entry.
        check.CreateSharedState();
        Entries entries;
        std::vector<GSharedObject<GOPage>> pages;
        RunAction(check, document, entries, pages);
        GOVCheckOutputIntent* run = EntryOf<GOVCheckOutputIntent>(entries);
        // Stops here on null, as the lines below dereference the pointer.
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(CountsOf(document, run->GetDocumentConfiguration()), c.documentRecord);
        EXPECT_EQ(CountsOf(document, run->GetPageConfiguration()), c.pageRecord);
        // Nothing goes to the check's own record.
        EXPECT_EQ(Instances(document, run->GetRecordConfiguration()), 0);
        // Adds up both levels to derive the verdict: keys.pdf with both switches on gives 1 + 1 +
        // 0 + 1 + 1 = 4, so the check is violated, while empty.pdf gives 0 and it is not.
        int total = c.documentRecord.document;
        for (int count : c.pageRecord.pages)
            total += count;
        EXPECT_EQ(check.IsViolated(), total > 0);
    }
    // Ties the table to an independent reading: the catalog comes first, then four pages. Were the
    // fixture script changed, this would fail along with the counts above.
    EXPECT_EQ(IntentKeys(Fixture("keys.pdf")), "IMS IMS --- I-S I--\n");
    // V marks a value that is not an array, in the catalog and on the page alike; the check
    // reports neither.
    EXPECT_EQ(IntentKeys(Fixture("notarray.pdf")), "V-- V--\n");
}

TEST_F(OutputIntentPresenceTest, KeyChecksReportTheDocumentOnTheirOwnRecordAndPagesApart) {
    // Two pairs of expectations, one for each check. "Own" means the configuration that
    // GetRecordConfiguration answers, which here holds the document's findings, whereas
    // GOVCheckOutputIntent leaves that one empty.
    struct Case {
        const char* file;
        Counts hintsOwn;
        Counts hintsPages;
        Counts spectralOwn;
        Counts spectralPages;
    };
    // Page 1 of keys.pdf has both keys, page 3 only SpectralData, page 4 an intent with neither.
    // So hints expect {1, 0, 0, 0} and spectral data {1, 0, 1, 0}. The intents in doc.pdf have
    // neither key and must stay unreported.
    const Case cases[] = {
        {"keys.pdf", {1, {0, 0, 0, 0}}, {0, {1, 0, 0, 0}}, {1, {0, 0, 0, 0}}, {0, {1, 0, 1, 0}}},
        {"doc.pdf", {0, {0, 0}}, {0, {0, 0}}, {0, {0, 0}}, {0, {0, 0}}},
        {"notarray.pdf", {0, {0}}, {0, {0}}, {0, {0}}, {0, {0}}},
        {"null.pdf", {0, {0}}, {0, {0}}, {0, {0}}, {0, {0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        {
            GODocument document(PathOf(Fixture(c.file)));
            // Takes no switches: both levels are looked at in one run. No shared state is created,
            // since the test does not ask for a verdict.
            GOVCheckMixingHintsInOutputIntent check;
            Entries entries;
            std::vector<GSharedObject<GOPage>> pages;
            RunAction(check, document, entries, pages);
            auto* run = EntryOf<GOVCheckMixingHintsInOutputIntent>(entries);
            ASSERT_NE(run, nullptr);
            EXPECT_EQ(CountsOf(document, run->GetRecordConfiguration()), c.hintsOwn);
            EXPECT_EQ(CountsOf(document, run->GetPageConfiguration()), c.hintsPages);
        }
        {
            // Opened afresh, so the second check starts from a document that holds no findings of
            // the first.
            GODocument document(PathOf(Fixture(c.file)));
            GOVCheckPresenceOfSpectralData check;
            Entries entries;
            std::vector<GSharedObject<GOPage>> pages;
            RunAction(check, document, entries, pages);
            auto* run = EntryOf<GOVCheckPresenceOfSpectralData>(entries);
            ASSERT_NE(run, nullptr);
            EXPECT_EQ(CountsOf(document, run->GetRecordConfiguration()), c.spectralOwn);
            EXPECT_EQ(CountsOf(document, run->GetPageConfiguration()), c.spectralPages);
        }
    }
}

TEST_F(OutputIntentPresenceTest, RemovalTakesTheEntriesOutAsChosen) {
    // Same layout as the presence test, plus what qpdf must find in the saved file. The counts
    // tell what was reported and readBack what was really removed.
    struct Case {
        const char* file;
        bool document;
        bool pages;
        Counts documentRecord;
        Counts pageRecord;
        // output_intent_keys.py of the saved file.
        const char* readBack;
    };
    // The fix reports more than the presence check does: empty.pdf and notarray.pdf give findings
    // here and none there. With one switch off, that level's fields must come back unchanged, as
    // in "--- IMS --- I-S I--" when only the catalog is cleared.
    const Case cases[] = {
        {"keys.pdf", true, true, {1, {0, 0, 0, 0}}, {0, {1, 0, 1, 1}}, "--- --- --- --- ---"},
        {"keys.pdf", true, false, {1, {0, 0, 0, 0}}, {0, {0, 0, 0, 0}}, "--- IMS --- I-S I--"},
        {"keys.pdf", false, true, {0, {0, 0, 0, 0}}, {0, {1, 0, 1, 1}}, "IMS --- --- --- ---"},
        // An empty array is an entry all the same; a non-array value goes as a whole.
        {"empty.pdf", true, true, {1, {0}}, {0, {0}}, "--- ---"},
        {"notarray.pdf", true, true, {1, {0}}, {0, {1}}, "--- ---"},
        // The null object is no entry: nothing to remove, nothing reported.
        {"null.pdf", true, true, {0, {0}}, {0, {0}}, "--- ---"},
        {"none.pdf", true, true, {0, {0, 0}}, {0, {0, 0}}, "--- --- ---"},
    };
    // Numbers the outputs removed-0.pdf, removed-1.pdf and so on. Names taken from the input would
    // collide, because keys.pdf is used three times.
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.document) +
                     std::to_string(c.pages));
        GOVChangeRemoveOutputIntent fix(c.document, c.pages);
        // The lambda runs while the document is still open and before it is saved; the path
        // returned is that of the closed, saved file.
        const std::string saved = FixAndSave(
            fix, c.file, "removed-" + std::to_string(serial++) + ".pdf",
            [&](GODocument& document, GOVChangeRemoveOutputIntent& run) {
                EXPECT_EQ(CountsOf(document, run.GetDocumentConfiguration()), c.documentRecord);
                EXPECT_EQ(CountsOf(document, run.GetPageConfiguration()), c.pageRecord);
                // Findings belong under the two level configurations, so the fix's own record
                // stays empty.
                EXPECT_EQ(Instances(document, run.GetRecordConfiguration()), 0);
            });
        // IntentKeys keeps the script's newline, so it is added to the expected text here.
        EXPECT_EQ(IntentKeys(saved), std::string(c.readBack) + "\n");
    }
}

TEST_F(OutputIntentPresenceTest, KeyRemovalReportsEachKeyOncePerLevel) {
    // The fix keeps four configurations, one for each pair of level and key, and each has its own
    // expectation. A key reported under the wrong level or the wrong key would fail two of them.
    struct Case {
        bool hints;
        bool spectral;
        // Mixing hints of the document and the pages, then spectral data.
        Counts hintsDocument;
        Counts hintsPages;
        Counts spectralDocument;
        Counts spectralPages;
        const char* readBack;
    };
    // Expectation for a key that was not chosen; it has four zeros because keys.pdf has four
    // pages.
    const Counts none{0, {0, 0, 0, 0}};
    const Case cases[] = {
        {true,
         true,
         {1, {0, 0, 0, 0}},
         {0, {1, 0, 0, 0}},
         {1, {0, 0, 0, 0}},
         {0, {1, 0, 1, 0}},
         "I-- I-- --- I-- I--"},
        {true, false, {1, {0, 0, 0, 0}}, {0, {1, 0, 0, 0}}, none, none, "I-S I-S --- I-S I--"},
        {false, true, none, none, {1, {0, 0, 0, 0}}, {0, {1, 0, 1, 0}}, "IM- IM- --- I-- I--"},
    };
    int serial = 0;
    using Fix = GOVChangeRemoveSpecificOutputIntentKeys;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hints) + std::to_string(c.spectral));
        // Hints first, spectral data second: both are bools, so swapping them would compile.
        Fix fix(c.hints, c.spectral);
        const std::string saved = FixAndSave(
            fix, "keys.pdf", "keys-removed-" + std::to_string(serial++) + ".pdf",
            [&](GODocument& document, Fix& run) {
                // The configuration is picked by level and then key; the four calls below cover
                // each combination once.
                EXPECT_EQ(CountsOf(document,
                                   run.GetConfiguration(Fix::kDocumentLevel, Fix::kMixingHintsKey)),
                          c.hintsDocument);
                EXPECT_EQ(
                    CountsOf(document, run.GetConfiguration(Fix::kPageLevel, Fix::kMixingHintsKey)),
                    c.hintsPages);
                EXPECT_EQ(CountsOf(document, run.GetConfiguration(Fix::kDocumentLevel,
                                                                  Fix::kSpectralDataKey)),
                          c.spectralDocument);
                EXPECT_EQ(CountsOf(document,
                                   run.GetConfiguration(Fix::kPageLevel, Fix::kSpectralDataKey)),
                          c.spectralPages);
            });
        EXPECT_EQ(IntentKeys(saved), std::string(c.readBack) + "\n");
    }
}

TEST_F(OutputIntentPresenceTest, RecordsCarryTheirMessages) {
    GOVChangeRemoveOutputIntent removal(true, true);
    GOVChangeRemoveSpecificOutputIntentKeys keys(true, true);
    GOVCheckOutputIntent presence(true, true);
    GOVCheckMixingHintsInOutputIntent hints;
    GOVCheckPresenceOfSpectralData spectral;
    // Raw pointers only, for one loop over five types; the visitors stay owned by the locals
    // above.
    for (GOVisitorBase* visitor :
         std::vector<GOVisitorBase*>{&removal, &keys, &presence, &hints, &spectral}) {
        // Severity is set first and the configurations are prepared after it, without any document
        // or run.
        visitor->SetSeverity(GrDefaultLogging::kWarning);
        visitor->PrepareRecordConfiguration();
    }
    using Keys = GOVChangeRemoveSpecificOutputIntentKeys;
    struct Case {
        GrRecordConfiguration* configuration;
        int32_t message;
    };
    // The pointers are read while the table is built, so it has to follow the loop that prepares
    // them. In each pair the document's message comes first and the page's is the next number,
    // such as 4312640 and 4312641.
    const Case cases[] = {
        {removal.GetDocumentConfiguration(), 4312640},
        {removal.GetPageConfiguration(), 4312641},
        {keys.GetConfiguration(Keys::kDocumentLevel, Keys::kMixingHintsKey), 4313000},
        {keys.GetConfiguration(Keys::kPageLevel, Keys::kMixingHintsKey), 4313001},
        {keys.GetConfiguration(Keys::kDocumentLevel, Keys::kSpectralDataKey), 4313002},
        {keys.GetConfiguration(Keys::kPageLevel, Keys::kSpectralDataKey), 4313003},
        {presence.GetDocumentConfiguration(), 4312645},
        {presence.GetPageConfiguration(), 4312646},
        {hints.GetRecordConfiguration(), 4312920},
        {hints.GetPageConfiguration(), 4312921},
        {spectral.GetRecordConfiguration(), 4312980},
        {spectral.GetPageConfiguration(), 4312981},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A configuration that was never made ends the test here instead of being dereferenced on
        // the next line.
        ASSERT_NE(c.configuration, nullptr);
        EXPECT_EQ(c.configuration->GetContext()->GetMessageID(), c.message);
    }
    // A clone makes its configurations in its own run.
    std::unique_ptr<GOVisitorBase> clone(removal.Clone());
    EXPECT_EQ(static_cast<GOVChangeRemoveOutputIntent*>(clone.get())->GetDocumentConfiguration(),
              nullptr);
    clone.reset(hints.Clone());
    EXPECT_EQ(static_cast<GOVCheckMixingHintsInOutputIntent*>(clone.get())->GetPageConfiguration(),
              nullptr);
}

TEST_F(OutputIntentPresenceTest, ValidationWantsOneChoiceAndSettingsRoundTrip) {
    // The unique_ptr makes this type movable but not copyable, so the rows are pushed one by one;
    // a braced list of rows would have to copy them.
    struct Case {
        std::unique_ptr<GOVisitorBase> visitor;
        const char* first;
        const char* second;
        // The refusal as Validate gives it, with the %1 place still unfilled.
        const char* refusal;
    };
    std::vector<Case> cases;
    // Both switches start off in each of the three visitors, the one state that validation
    // refuses.
    cases.push_back({std::make_unique<GOVChangeRemoveOutputIntent>(false, false), "Document",
                     "Pages", "Line %1: Document or pages should be selected"});
    cases.push_back({std::make_unique<GOVCheckOutputIntent>(false, false), "Document", "Pages",
                     "Line %1: Document or page should be selected"});
    cases.push_back({std::make_unique<GOVChangeRemoveSpecificOutputIntentKeys>(false, false),
                     "RemoveMixingHints", "RemoveSpectralData",
                     "Line %1: At least one of the keys must be selected"});
    // Exists only to hold the dictionaries that the settings are stored in.
    GADoc doc(GAMakeInMemoryDocument());
    for (Case& c : cases) {
        SCOPED_TRACE(c.first);
        GOVisitorBase& visitor = *c.visitor;
        GString why;
        EXPECT_FALSE(visitor.Validate(why));
        EXPECT_EQ(IntentUtf8(why), c.refusal);
        // Only bools are taken; one setting on is enough.
        visitor.SetSetting(GBuffer(c.first),
                           GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
        visitor.LoadSettings();
        EXPECT_FALSE(visitor.Validate(why));
        visitor.SetSetting(GBuffer(c.second),
                           GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
        visitor.LoadSettings();
        EXPECT_TRUE(visitor.Validate(why));
        // Stored under tags 1 and 2 and read back; absent tags read as off.
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        visitor.WriteSettings(record);
        // Both start at the opposite of the expected value, so a read that answers true without
        // writing its argument is caught.
        bool first = true;
        bool second = false;
        ASSERT_TRUE(record.ReadBool(1, first));
        ASSERT_TRUE(record.ReadBool(2, second));
        EXPECT_FALSE(first);
        EXPECT_TRUE(second);
        // The clone's first switch is turned on before reading, so finding it off afterwards
        // proves that the stored false replaced it rather than being skipped.
        std::unique_ptr<GOVisitorBase> read(visitor.Clone());
        read->SetSetting(GBuffer(c.first),
                         GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
        read->LoadSettings();
        ASSERT_TRUE(read->ReadSettings(record));
        GSharedObject<GValueImp> value = read->GetSetting(GBuffer(c.first));
        ASSERT_NE(GetValueAs<bool>(value.Get()), nullptr);
        EXPECT_FALSE(*GetValueAs<bool>(value.Get()));
        // Reading an empty record succeeds and also turns off the second switch, which the
        // previous read had set. With both off, validation refuses again.
        ASSERT_TRUE(read->ReadSettings(
            GOTaggedRecord(GADict(doc, GAObjectImp::kCreateIndirect), false, false)));
        EXPECT_FALSE(read->Validate(why));
    }
}

// The corpus files whose bytes name output intents, each checked against qpdf's reading of its
// catalog's and pages' OutputIntents. Files the engine cannot open, or on which a hook fails,
// are left out; the walk must end either way.
TEST_F(OutputIntentPresenceTest, ChecksAgreeWithQpdfOverTheCorpus) {
    QZV_NEED_CORPUS();
    std::vector<std::string> files;
    // The size argument 4 << 20 comes to 4194304.
    for (const std::string& file : testtools::SmallCorpusPdfs(4 << 20)) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // A search of the raw bytes, which also matches the longer name OutputIntents. Names that
        // occur only inside compressed streams are not found, so such files are not picked.
        if (bytes.str().find("/OutputIntent") != std::string::npos)
            files.push_back(file);
    }
    // With no file picked, the loops below would pass without comparing anything.
    ASSERT_FALSE(files.empty());
    std::string arguments;
    for (const std::string& file : files)
        arguments += " '" + file + "'";
    // From file path to its fields, filled by a single run of the script over all picked files.
    // Entry 0 is the catalog and entry n is page n, so "IMS --- I-S" describes a document of two
    // pages.
    std::map<std::string, std::vector<std::string>> reference;
    std::istringstream lines(Script("output_intent_keys.py", arguments));
    for (std::string line; std::getline(lines, line);) {
        const size_t tab = line.find('\t');
        // Files that qpdf's side could not read get no entry and are passed over in the
        // comparison.
        if (tab == std::string::npos || line.substr(tab + 1) == "error")
            continue;
        std::istringstream fields(line.substr(tab + 1));
        std::vector<std::string>& levels = reference[line.substr(0, tab)];
        for (std::string field; fields >> field;)
            levels.push_back(field);
    }
    int compared = 0;
    int withIntents = 0;
    for (const std::string& file : files) {
        const auto expected = reference.find(file);
        if (expected == reference.end())
            continue;
        SCOPED_TRACE(file);
        std::unique_ptr<GODocument> document;
        try {
            // Only GException counts as a file that cannot be opened; an exception of another kind
            // would fail the test.
            document = std::make_unique<GODocument>(PathOf(file));
        } catch (const GException&) {
            continue;
        }
        // One field for the catalog plus one per page: three pages need four fields. Files whose
        // page count the two sides see differently are skipped, which also keeps the indexing of
        // levels below in range.
        if (size_t(document->GetPageCount()) + 1 != expected->second.size())
            continue;
        const std::vector<std::string>& levels = expected->second;
        // The three checks run one after another on the same open document, each with entries of
        // its own. Their findings stay apart because each is counted through its own
        // configurations.
        GOVCheckOutputIntent presence(true, true);
        Entries entries;
        std::vector<GSharedObject<GOPage>> pages;
        RunAction(presence, *document, entries, pages);
        auto* run = EntryOf<GOVCheckOutputIntent>(entries);
        ASSERT_NE(run, nullptr);
        GOVCheckMixingHintsInOutputIntent hints;
        Entries hintEntries;
        RunAction(hints, *document, hintEntries, pages);
        auto* hintRun = EntryOf<GOVCheckMixingHintsInOutputIntent>(hintEntries);
        ASSERT_NE(hintRun, nullptr);
        GOVCheckPresenceOfSpectralData spectral;
        Entries spectralEntries;
        RunAction(spectral, *document, spectralEntries, pages);
        auto* spectralRun = EntryOf<GOVCheckPresenceOfSpectralData>(spectralEntries);
        ASSERT_NE(spectralRun, nullptr);
        EXPECT_EQ(DocumentInstances(*document, run->GetDocumentConfiguration()),
                  levels[0][0] == 'I' ? 1 : 0);
        EXPECT_EQ(DocumentInstances(*document, hintRun->GetRecordConfiguration()),
                  levels[0][1] == 'M' ? 1 : 0);
        EXPECT_EQ(DocumentInstances(*document, spectralRun->GetRecordConfiguration()),
                  levels[0][2] == 'S' ? 1 : 0);
        const std::vector<int> pageCounts = PageInstances(*document, run->GetPageConfiguration());
        const std::vector<int> hintCounts =
            PageInstances(*document, hintRun->GetPageConfiguration());
        const std::vector<int> spectralCounts =
            PageInstances(*document, spectralRun->GetPageConfiguration());
        // Page counts start at index 0 but the fields have the catalog in front, so page 0 is
        // compared with levels[1].
        for (size_t page = 0; page < pageCounts.size(); ++page) {
            SCOPED_TRACE(page);
            EXPECT_EQ(pageCounts[page], levels[page + 1][0] == 'I' ? 1 : 0);
            EXPECT_EQ(hintCounts[page], levels[page + 1][1] == 'M' ? 1 : 0);
            EXPECT_EQ(spectralCounts[page], levels[page + 1][2] == 'S' ? 1 : 0);
        }
        ++compared;
        // Counts files with intents in the catalog; intents found only on pages do not add to it.
        withIntents += levels[0][0] == 'I' ? 1 : 0;
    }
    EXPECT_GT(compared, 0);
    // Without this, a corpus in which no compared catalog has intents would pass with zeros on
    // both sides.
    EXPECT_GT(withIntents, 0);
}

} // namespace govoutputintentpresencetest
