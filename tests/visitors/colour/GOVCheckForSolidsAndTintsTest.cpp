// The solids-and-tints check through an action list's run list over pikepdf files: the inks each
// page reports as solid and as tinted against a model over Ghostscript's tiffsep plates at the
// same resolution (72 dpi, and the reduced resolution of a 10,000-point page), thresholds, the
// run over the pages holding selected objects only, engine failures by report mode, the two
// records with their messages and constant, the keyed setting and the stored record.
#include "visitors/colour/GOVCheckForSolidsAndTints.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/render/GprModule.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADict.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueTable.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/colour/GOVColourVisitors.h"
#include "visitors/colour/GOVSelectSpotColor.h"
#include "visitors/document/GOVSelectPageIfObjSel.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVRenderSpaceGatherer.h"
#include "visitors/library/GOVVisitorIdTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace govcheckforsolidsandtintstest {

using Names = std::set<std::string>;

// What one page showed: the inks reported as solid and as tinted.
struct PageInks {
    // Sets keep the names sorted and without duplicates, so the order in which the model and the
    // check report their inks does not affect a comparison.
    Names solids;
    Names tints;
    bool operator==(const PageInks& other) const {
        return solids == other.solids && tints == other.tints;
    }
};

// gtest prints a page through this operator when a comparison fails, for example as "solid Black
// Gold | tint Magenta".
std::ostream& operator<<(std::ostream& out, const PageInks& page) {
    out << "solid";
    for (const std::string& name : page.solids)
        out << " " << name;
    out << " | tint";
    for (const std::string& name : page.tints)
        out << " " << name;
    return out;
}

// Empty items are dropped, so an empty list gives an empty set and not a set holding an empty
// name: "Black,Gold" gives two names, "" gives none.
Names Split(const std::string& list) {
    Names names;
    std::istringstream items(list);
    std::string item;
    while (std::getline(items, item, ','))
        if (!item.empty())
            names.insert(item);
    return names;
}

// Model and RunCheck answer the same question by separate routes, one from Ghostscript's plates
// and one from the check's records, and both return PageInks per page so that the tests can
// compare them directly.
class CheckForSolidsAndTintsTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython, "gs");
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/colour/make_solids_tints_fixtures.py", Folder()));
        }
        RunListTest::SetUp();
        // As the visitor library's start does in the program.
        mGatherer = GprGetSpaceGatherer();
        // The gatherer is a setting of the whole process, so the previous one is kept in mGatherer
        // before it is replaced.
        GprSetSpaceGatherer(GOVGatherRenderSpaces);
    }
    // Puts the saved gatherer back, so that tests run later in the same process do not work with
    // this fixture's choice.
    void TearDown() override {
        GprSetSpaceGatherer(mGatherer);
        RunListTest::TearDown();
    }
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    // The model's answer per page over tiffsep plates of the file.
    static std::vector<PageInks> Model(const std::string& file, const std::string& resolution,
                                       const std::string& threshold) {
        // The threshold is part of the folder name, so threshold.pdf at 100 and at 80 percent get
        // folders of their own. The command clears the folder before use and removes it
        // afterwards.
        const std::string plates = Fixture(file + "-" + threshold + "-plates");
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand("rm -rf '" + plates + "' && mkdir '" + plates + "' && " +
                                               pikepdffixtures::kPython +
                                               " " QZV_SOURCE_DIR
                                               "/tests/visitors/colour/model_solids_tints.py '" +
                                               plates + "' '" + Fixture(file) + "' " + resolution +
                                               " " + threshold + " 2>&1; rm -rf '" + plates + "'",
                                           &out),
                  0)
            << out;
        std::vector<PageInks> pages;
        std::istringstream lines(out);
        std::string line;
        while (std::getline(lines, line)) {
            const size_t bar = line.find(" | tint ");
            // The output also holds whatever the tools wrote to standard error. Only lines that
            // begin with "solid " and contain the tint separator count as pages, and their order
            // gives the page number.
            if (line.rfind("solid ", 0) != 0 || bar == std::string::npos)
                continue;
            // The 6 and 8 are the lengths of "solid " and " | tint ". In "solid Cyan | tint
            // Magenta" the separator is at 10, so the solids are the 4 characters from 6 and the
            // tints start at 18. With no solids the separator is at 6 and the first part is empty.
            pages.push_back(PageInks{Split(line.substr(6, bar - 6)), Split(line.substr(bar + 8))});
        }
        return pages;
    }

    // Plain copies of all that the tests look at, because the document and the run list's entries
    // are gone once RunCheck returns.
    struct Outcome {
        std::vector<PageInks> pages;
        // Instances per page of the solids, tints and failure records.
        std::vector<int> solids;
        std::vector<int> tints;
        std::vector<int> failures;
        int32_t solidsMessage = 0;
        int32_t tintsMessage = 0;
        // One value for each record that exists, solids before tints, with -1 where the constant
        // is absent or not a number.
        std::vector<double> thresholds;
        // Stays at -1 if the check was not found in the run list, which differs from the 0
        // expected after a run.
        int remainingInks = -1;
    };

    // Merges the names from all the tables of one page into one set. Values that are not tables,
    // and table items that are not byte buffers, are passed over.
    static Names TableNames(const std::vector<GrValueRef>& values) {
        Names names;
        for (const GrValueRef& value : values) {
            const auto* table = dynamic_cast<const GrValueTable*>(value.Get());
            if (!table)
                continue;
            for (int32_t i = 0; i < table->GetCount(); ++i)
                if (const auto* bytes = dynamic_cast<const GrValueBuffer*>(table->GetAt(i)))
                    names.insert(
                        std::string(bytes->GetBytes().Data(), size_t(bytes->GetBytes().Length())));
        }
        return names;
    }

    // The actions before the check, then the check, in a run list behind a select-all.
    Outcome RunCheck(std::vector<const GOVisitorBase*> actions, const std::string& file) {
        Outcome outcome;
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        runlistfixture::Entries entries;
        runlistfixture::Expand(actions, entries);
        Run(entries, document);
        // The results sit in the run list's own instance of the check; the actions passed in are
        // const and are used just to build the list.
        auto* entry = runlistfixture::EntryOf<GOVCheckForSolidsAndTints>(entries);
        EXPECT_NE(entry, nullptr);
        if (!entry)
            return outcome;
        outcome.remainingInks = entry->GetInks().GetCount();
        outcome.solids = PageInstances(document, entry->GetSolidsConfiguration());
        outcome.tints = PageInstances(document, entry->GetTintsConfiguration());
        outcome.failures = PageInstances(document, entry->GetFailureConfiguration());
        const auto solids = PageValues(document, entry->GetSolidsConfiguration(), "CategorySolid");
        const auto tints = PageValues(document, entry->GetTintsConfiguration(), "CategoryTint");
        // Both lists have a place for each page, so one index joins the solids and tints of the
        // same page, and a page without a record gives two empty sets.
        for (size_t page = 0; page < solids.size(); ++page)
            outcome.pages.push_back(PageInks{TableNames(solids[page]), TableNames(tints[page])});
        for (GrRecordConfiguration* record :
             {entry->GetSolidsConfiguration(), entry->GetTintsConfiguration()}) {
            // A record's configuration can be null, in which case it adds no threshold and its
            // message id below stays 0.
            if (!record)
                continue;
            const auto* number = dynamic_cast<const GrValueNumber*>(
                record->GetConstants()->GetValue(GName("SolidnessThreshold")));
            outcome.thresholds.push_back(number ? number->GetValue() : -1);
        }
        if (entry->GetSolidsConfiguration())
            outcome.solidsMessage = entry->GetSolidsConfiguration()->GetContext()->GetMessageID();
        if (entry->GetTintsConfiguration())
            outcome.tintsMessage = entry->GetTintsConfiguration()->GetContext()->GetMessageID();
        return outcome;
    }

    GprSpaceGatherer mGatherer = nullptr;

    static GOVCheckForSolidsAndTints Make(double threshold) {
        GOVCheckForSolidsAndTints check(threshold);
        check.SetSeverity(GrDefaultLogging::kWarning);
        return check;
    }
};

// Each case is tied down from two sides: the model must give the inks written in the table, and
// the check must give the model's answer. A mistake in the model therefore cannot hide the same
// mistake in the check.
TEST_F(CheckForSolidsAndTintsTest, InksAreSortedAsTiffsepPlatesShowThem) {
    const struct {
        const char* file;
        double threshold;
        const char* resolution;
        std::vector<PageInks> expected;
    } cases[] = {
        // Slanted edges off the pixel grid stay solid without anti-aliasing.
        {"basic.pdf", 1.0, "72", {{{"Cyan"}, {"Magenta"}}}},
        {"mixed.pdf", 1.0, "72", {{{}, {"Cyan"}}}},
        {"threshold.pdf", 1.0, "72", {{{}, {"Yellow", "Black"}}}},
        {"threshold.pdf", 0.8, "72", {{{"Black"}, {"Yellow"}}}},
        {"spots.pdf", 1.0, "72", {{{"Black", "Gold"}, {"Magenta", "Silver"}}, {}}},
        // 72 x sqrt(51,840,000 / 100,000,000) dpi; all four inks are tints in the first rows.
        {"big.pdf", 1.0, "51.84", {{{}, {"Cyan", "Magenta", "Yellow", "Black"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.threshold));
        // The model script takes the threshold as a whole percentage. Rounding before the cast
        // keeps a product that falls just below a whole number from losing one: 0.8 becomes "80".
        const std::vector<PageInks> model =
            Model(c.file, c.resolution, std::to_string(int(std::lround(c.threshold * 100))));
        EXPECT_EQ(model, c.expected);
        const GOVCheckForSolidsAndTints check = Make(c.threshold);
        const Outcome outcome = RunCheck({&check}, c.file);
        EXPECT_EQ(outcome.pages, model);
        // The comparison above does not stop the test when the page counts differ, so the loop is
        // bounded by both lists.
        for (size_t page = 0; page < model.size() && page < outcome.solids.size(); ++page) {
            // A record has one instance per page however many inks it names: the first page of
            // spots.pdf has Black and Gold as solids and still counts 1.
            EXPECT_EQ(outcome.solids[page], model[page].solids.empty() ? 0 : 1) << page;
            EXPECT_EQ(outcome.tints[page], model[page].tints.empty() ? 0 : 1) << page;
            EXPECT_EQ(outcome.failures[page], 0) << page;
        }
        // Both messages are expected in every case, even for mixed.pdf where no ink is solid, so
        // both configurations must exist without any finding.
        EXPECT_EQ(outcome.solidsMessage, 4312680);
        EXPECT_EQ(outcome.tintsMessage, 4312681);
        // The constant is in percent and appears once for each of the two records: a threshold of
        // 0.8 gives 80 and 80.
        EXPECT_EQ(outcome.thresholds, (std::vector<double>{c.threshold * 100, c.threshold * 100}));
        EXPECT_EQ(outcome.remainingInks, 0);
    }
}

TEST_F(CheckForSolidsAndTintsTest, OnlyPagesHoldingSelectedObjectsAreRenderedWithThoseObjects) {
    // The Gold object alone is selected: its page reports Gold, without the Cyan tint beside
    // it, and the page without a selected object reports nothing.
    const std::vector<PageInks> model = Model("selection.pdf", "72", "100");
    // Stops here on a wrong page count, since the lines below index into the model.
    ASSERT_EQ(model.size(), 2u);
    // Confirms that the first page does hold a Cyan tint, so its absence from the selected run
    // below is the work of the selection and not of the fixture.
    EXPECT_EQ(model[0], (PageInks{{"Gold"}, {"Cyan"}}));
    const GOVSelectSpotColor gold(GString("Gold"), GOVSelectSpotColor::kByName, false);
    const GOVCheckForSolidsAndTints check = Make(1.0);
    const Outcome selected = RunCheck({&gold, &check}, "selection.pdf");
    EXPECT_EQ(selected.pages, (std::vector<PageInks>{{model[0].solids, {}}, {}}));
    EXPECT_EQ(selected.solids, (std::vector<int>{1, 0}));
    EXPECT_EQ(selected.tints, (std::vector<int>{0, 0}));
    // Everything selected: both pages as the plates show them.
    const Outcome all = RunCheck({&check}, "selection.pdf");
    EXPECT_EQ(all.pages, model);
}

// Checks the same promise twice: first by the order of the five visitors that the check expands
// into, then by comparing the pages' selection stacks after real runs with and without the check.
TEST_F(CheckForSolidsAndTintsTest, TheRunListLeavesTheSelectionAsItWas) {
    const GOVCheckForSolidsAndTints check = Make(1.0);
    GTable<GOVisitorBase*> list;
    check.ExpandInto(list);
    ASSERT_EQ(list.GetCount(), 5);
    // Gives -1 for an entry that is not an operator, so a visitor of the wrong type fails the
    // comparison without a null pointer being read.
    auto code = [&list](int32_t i) {
        const auto* op = dynamic_cast<const GOVSelectOperator*>(list[i]);
        return op ? op->GetCode() : -1;
    };
    // The operators have to balance. The selection duplicated at place 0 is the one widened for
    // the check at place 3, and the removal at place 4 takes it off again, so it must stay behind
    // the check.
    EXPECT_EQ(code(0), GOVSelectOperator::kDuplicateTop);
    const auto* pages = dynamic_cast<const GOVSelectPageIfObjSel*>(list[1]);
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(pages->GetPageObjectOnly());
    EXPECT_EQ(code(2), GOVSelectOperator::kOr);
    EXPECT_NE(dynamic_cast<const GOVCheckForSolidsAndTints*>(list[3]), nullptr);
    EXPECT_EQ(code(4), GOVSelectOperator::kRemoveTop);
    // ExpandInto fills the list with raw pointers that belong to the caller, so the test deletes
    // them.
    for (int32_t i = 0; i < list.GetCount(); ++i)
        delete list[i];

    // The pages' selection stacks after the gold select alone, and after it and the check.
    const GOVSelectSpotColor gold(GString("Gold"), GOVSelectSpotColor::kByName, false);
    auto stacks = [this](std::vector<const GOVisitorBase*> actions) {
        // Each call opens the file anew and builds its own entries, so the second run cannot
        // inherit a selection from the first.
        GODocument document(pikepdffixtures::PathOf(Fixture("selection.pdf")));
        runlistfixture::Entries entries;
        runlistfixture::Expand(actions, entries);
        // Run hands the pages back here, which keeps them alive so that their stacks can be read
        // after the run.
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        std::vector<int32_t> out;
        for (const GSharedObject<GOPage>& page : pages)
            out.push_back(page->GetSelectionStack());
        return out;
    };
    const std::vector<int32_t> before = stacks({&gold});
    // Without this, two runs that returned no pages at all would compare as equal.
    ASSERT_EQ(before.size(), 2u);
    EXPECT_EQ(stacks({&gold, &check}), before);
}

TEST_F(CheckForSolidsAndTintsTest, APageTooBigToRenderFollowsTheReportMode) {
    // A 200,000,000 x 0.001 point sliver: its pixels, a row of whole pixels, exceed what the
    // check renders.
    const std::string file = "sliver.pdf";
    std::string out;
    // pikepdf adds an ordinary 10 x 10 page first and the MediaBox is then replaced. The sliver's
    // area is 200,000 square points, far below 51,840,000, so ResolutionFor leaves it at 72 dpi
    // and the row is 200,000,000 pixels wide.
    ASSERT_EQ(shellcommand::RunCommand(
                  std::string(pikepdffixtures::kPython) +
                      " -c \"import pikepdf; p = pikepdf.new(); p.add_blank_page(page_size=(10, "
                      "10)); p.pages[0].MediaBox = [0, 0, 200000000, 0.001]; p.save('" +
                      Fixture(file) + "')\" 2>&1",
                  &out),
              0)
        << out;
    GOVCheckForSolidsAndTints skipping = Make(1.0);
    // In this mode the page is passed over: neither a failure nor an ink is recorded for it.
    skipping.SetReportMode(GrDefaultLogging::kFailureNotLogged);
    const Outcome skipped = RunCheck({&skipping}, file);
    EXPECT_EQ(skipped.failures, (std::vector<int>{0}));
    EXPECT_EQ(skipped.solids, (std::vector<int>{0}));
    GOVCheckForSolidsAndTints reporting = Make(1.0);
    // The same page now gives one instance of the failure record, still without any ink.
    reporting.SetReportMode(GrDefaultLogging::kFailureNonCritical);
    const Outcome reported = RunCheck({&reporting}, file);
    EXPECT_EQ(reported.failures, (std::vector<int>{1}));
    EXPECT_EQ(reported.tints, (std::vector<int>{0}));
    // The list of inks has to end up empty after a failed page too, or its inks could be counted
    // for a later one.
    EXPECT_EQ(reported.remainingInks, 0);
}

// The expected resolution is 72 x sqrt(51,840,000 / area), held at 72 for smaller pages. An area
// of 207,360,000 is four times the limit, so the root is one half and the result 36; an infinite
// area gives 0.
TEST(GOVCheckForSolidsAndTintsRulesTest, ResolutionAndSolidByteFollowTheirRules) {
    const struct {
        double area;
        double resolution;
    } resolutions[] = {
        {10000, 72},     {51840000, 72}, {100000000, 72 * std::sqrt(0.5184)},
        {207360000, 36}, {HUGE_VAL, 0},
    };
    for (const auto& c : resolutions) {
        SCOPED_TRACE(c.area);
        EXPECT_NEAR(GOVCheckForSolidsAndTints::ResolutionFor(c.area), c.resolution, 1e-9);
    }
    // Repeats the case of the 10,000-point page as a plain number, the same one that the big.pdf
    // case hands to the model as its resolution.
    EXPECT_NEAR(GOVCheckForSolidsAndTints::ResolutionFor(100000000), 51.84, 1e-9);
    // The threshold times 255 is cut to a whole number and its low eight bits are kept. 0.05 gives
    // 12.75 and so 12; 1.5 gives 382, less 256 is 126; -0.5 gives -127, plus 256 is 129. Values
    // outside 0 to 1 therefore wrap around and are not clamped.
    const struct {
        double threshold;
        int32_t byte;
    } bytes[] = {{1.0, 255}, {0.8, 204}, {0.05, 12}, {0, 0}, {1.5, 126}, {-0.5, 129}};
    for (const auto& c : bytes) {
        SCOPED_TRACE(c.threshold);
        EXPECT_EQ(GOVCheckForSolidsAndTints::SolidByte(c.threshold), c.byte);
    }
}

// Follows one threshold through its forms: 80 in the keyed setting, 0.8 in the member and in the
// stored record, and 80 again in the setting after reading.
TEST(GOVCheckForSolidsAndTintsSettingsTest, TheThresholdIsPublishedInPercentAndStoredAsAFraction) {
    GOVCheckForSolidsAndTints check;
    EXPECT_EQ(check.GetSolidnessThreshold(), 1.0);
    const GBuffer key("SolidnessThreshold");
    // GetValueAs gives a null pointer when the value has another type, hence the assertion before
    // it is read.
    const double* published = GetValueAs<double>(check.GetSetting(key).Get());
    ASSERT_NE(published, nullptr);
    EXPECT_EQ(*published, 100.0);

    // Setting the key and loading are two steps: LoadSettings is what turns the published 80 into
    // the fraction 0.8.
    check.SetSetting(key, GSharedObject<GValueImp>(new GConcreteValueImp<double>(80)));
    check.LoadSettings();
    EXPECT_DOUBLE_EQ(check.GetSolidnessThreshold(), 0.8);
    // A value of another type leaves the threshold.
    check.SetSetting(key, GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(50)));
    check.LoadSettings();
    // The int32_t 50 is neither converted nor treated as an error; the earlier 0.8 stays.
    EXPECT_DOUBLE_EQ(check.GetSolidnessThreshold(), 0.8);

    // This test does not use the fixture class, so it needs a scratch folder of its own, which
    // needs neither pikepdf files nor Ghostscript.
    scratch::ScratchFolder folder;
    recordfile::RecordDocument document;
    check.WriteSettings(GOTaggedRecord(document.Record(), false, false));
    const std::string path = folder.Path("record.pdf");
    const GADict saved = document.SaveAndReopen(path);
    EXPECT_EQ(recordfile::QpdfRecordEntries(path),
              (std::map<std::string, std::string>{{"/1", "0.8"}}));
    GOVCheckForSolidsAndTints read;
    ASSERT_TRUE(read.ReadSettings(GOTaggedRecord(saved, false, false)));
    EXPECT_DOUBLE_EQ(read.GetSolidnessThreshold(), 0.8);
    // ReadSettings must refresh the keyed setting along with the member, or the two would
    // disagree: a new check publishes 100 until the record's 0.8 is read.
    const double* shown = GetValueAs<double>(read.GetSetting(key).Get());
    ASSERT_NE(shown, nullptr);
    EXPECT_DOUBLE_EQ(*shown, 80.0);
    // The cast to a reference throws if the clone has another type, which fails the test.
    const std::unique_ptr<GOVisitorBase> clone(read.Clone());
    EXPECT_DOUBLE_EQ(dynamic_cast<GOVCheckForSolidsAndTints&>(*clone).GetSolidnessThreshold(), 0.8);
}

// Builds the visitor by its id, as a caller of CreateVisitor would, and holds its kind, flags and
// sub-id against the row of the id table, so a change on one side alone is noticed.
TEST(GOVCheckForSolidsAndTintsRegistrationTest, TheCreatorBuildsThePrototypeAsItsRowSays) {
    // The colour visitors are installed before the library starts and removed after it has shut
    // down.
    GOVInstallColourVisitors();
    ASSERT_TRUE(GOVLibraryStartup());
    const GOVVisitorIdRow* row = GOVFindVisitorIdRow(4930);
    ASSERT_NE(row, nullptr);
    std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(4930));
    ASSERT_NE(visitor, nullptr);
    EXPECT_EQ(visitor->GetID(), 4930);
    EXPECT_EQ(visitor->GetKind(), row->kind);
    EXPECT_EQ(int64_t(visitor->GetFlags()), row->flags);
    EXPECT_EQ(visitor->GetSubID(), row->subKind);
    EXPECT_EQ(visitor->GetVersion(), 1);
    EXPECT_EQ(visitor->ModificationFlags(), 0);
    GString name;
    GString description;
    GString expected;
    visitor->GetName(name);
    visitor->GetDescription(description);
    // Name and description are both compared with the text of the row's one name message.
    LookupLocalizedString(int32_t(row->nameMessage), expected);
    EXPECT_TRUE(name == expected);
    EXPECT_TRUE(description == expected);
    auto* check = dynamic_cast<GOVCheckForSolidsAndTints*>(visitor.get());
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->GetSolidnessThreshold(), 1.0);
    GOVLibraryShutdown();
    // Starts the space map again if it is gone after the shutdown, so that tests run later in the
    // same process find an instance.
    if (GOICC2GCICCSpaceMap::Instance() == nullptr)
        GOICC2GCICCSpaceMap::Startup();
    GOVRemoveColourVisitors();
}

} // namespace govcheckforsolidsandtintstest
