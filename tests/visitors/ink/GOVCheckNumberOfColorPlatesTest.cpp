// The colour-plate count check through an action list's run list over a pikepdf file: which
// objects it reports, each with its plate count, against the plates a walk of mutool trace's
// colours gives; the rule's constants and message; the record, the attached selection and the
// registration.
#include "visitors/ink/GOVCheckNumberOfColorPlates.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueStringID.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/ink/GOVInkVisitors.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVVisitorIdTable.h"
#include "visitors/output/GOVSelectNumOfColorPlates.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govchecknumberofcolorplatestest {

std::string Text(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// The plates of one page's object: of its fill, of its stroke (-2 for a paint it lacks) and of
// both; -1 when only All is inked.
struct Plates {
    int fill;
    int stroke;
    int both;
};

class CheckNumberOfColorPlatesTest : public runlistfixture::RunListTest {
protected:
    // The tool check comes first because the fixture file and the traced counts both depend on
    // those programs. The fixture script runs just for the first test that finds Folder() empty,
    // and a fatal failure in it leaves SetUp before the base class is set up.
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython, "mutool", "qpdf");
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/ink/make_plate_check_fixtures.py", Folder()));
        }
        RunListTest::SetUp();
    }
    // A function-local static keeps one folder for the whole test class, so the PDF is made once
    // and shared. It is returned by reference because WriteFixtures has to fill the pointer
    // itself.
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    // Dereferences the folder pointer, so it may be called only after SetUp has filled it.
    static std::string Fixture() { return Folder()->Path("check-plates.pdf"); }

    static std::vector<Plates> TracedPlates() {
        std::string out;
        // Standard error is joined to the output, so a failing script's own message appears in the
        // assertion text.
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR
                                               "/tests/visitors/ink/trace_plates.py '" +
                                               Fixture() + "' 2>&1",
                                           &out),
                  0)
            << out;
        std::istringstream lines(out);
        std::vector<Plates> plates;
        std::string fill, stroke, both;
        // Each page gives three words, read without regard to line breaks. A dash stands for a
        // missing paint and becomes -2, so "1 - 1" is stored as {1, -2, 1}; the third word has no
        // dash form and must be a number.
        while (lines >> fill >> stroke >> both)
            plates.push_back({fill == "-" ? -2 : std::stoi(fill),
                              stroke == "-" ? -2 : std::stoi(stroke), std::stoi(both)});
        return plates;
    }

    // Runs the check as a list's only action; per page, the plate counts it reported (an empty
    // list for a page it left alone). The check's run entry stays for the caller in mEntries.
    std::vector<std::vector<int>> Reported(const GOVCheckNumberOfColorPlates& check) {
        GODocument document(pikepdffixtures::PathOf(Fixture()));
        // The tests call this once per case on the same fixture object, so the previous case's
        // entries are dropped before the new check is expanded. Otherwise EntryOf could find the
        // entry of an earlier check.
        mEntries.clear();
        runlistfixture::Expand({&check}, mEntries);
        // The severity goes on the expanded entries, since the check itself is passed as const. It
        // has to be set before the run that does the logging.
        for (auto& entry : mEntries)
            entry->SetSeverity(GrDefaultLogging::kWarning);
        std::vector<GSharedObject<GOPage>> pages;
        Run(mEntries, document, pages);
        // ASSERT macros cannot be used in a function that returns a value, so a missing entry is
        // recorded with EXPECT_NE and followed by an explicit return of empty lists.
        auto* entry = runlistfixture::EntryOf<GOVCheckNumberOfColorPlates>(mEntries);
        EXPECT_NE(entry, nullptr);
        // Sized by the pages, not by the values found, so that a page without a report stays as an
        // empty list and the result can be compared with the expected lists index by index.
        std::vector<std::vector<int>> reported(pages.size());
        if (!entry)
            return reported;
        // The configuration identifies the check's own records in the document; both the instance
        // counts and the plate values are looked up through it.
        GrRecordConfiguration* configuration = entry->GetRecordConfiguration();
        const std::vector<int> instances = PageInstances(document, configuration);
        const auto values = PageValues(document, configuration, "ActualNumberOfColorPlates");
        // The second bound covers a values table shorter than the page list: the pages beyond it
        // keep their empty lists.
        for (size_t page = 0; page < pages.size() && page < values.size(); ++page) {
            // A value that is not a number is skipped here, which makes the list shorter than the
            // page's instance count and so fails the comparison below.
            for (const GrValueRef& value : values[page])
                if (const auto* number = dynamic_cast<const GrValueNumber*>(value.Get()))
                    reported[page].push_back(int(number->GetValue()));
            // One instance per reported object, each with its count.
            EXPECT_EQ(page < instances.size() ? instances[page] : 0, int(reported[page].size()))
                << page;
        }
        return reported;
    }

    // Kept as a member so that an entry and its record configuration can still be examined after
    // Reported has returned and its local document is gone.
    runlistfixture::Entries mEntries;
};

// Whether the count keeps the rule of the operator.
bool Keeps(int32_t op, int count, int reference) {
    // The check reports an object when this is false. With operator 4 and reference 2, a count of
    // 2 gives false and is reported, while a count of 4 gives true and is left alone.
    switch (op) {
    case 0:
        return count < reference;
    case 1:
        return count <= reference;
    case 2:
        return count == reference;
    case 3:
        return count != reference;
    case 4:
        return count > reference;
    default:
        return count >= reference;
    }
}

// The traced counts are first pinned to fixed numbers and then serve as the reference for each
// case. Without the first step, a trace that went wrong could agree with a check that went wrong
// in the same way.
TEST_F(CheckNumberOfColorPlatesTest, ReportsTheObjectsBreakingTheRuleWithTheirCounts) {
    const std::vector<Plates> plates = TracedPlates();
    // CMYK black; CMYK 0.5 0 0 1; RGB; All; text C fill, MY stroke; gray image; Spot1 shading;
    // K fill, CM stroke.
    ASSERT_EQ(plates.size(), 8u);
    // Indexed by page from 0. The -1 at page 3 is the object inked with All alone; in the stroke
    // table -2 marks the pages without a stroke, leaving just pages 4 and 7 with one.
    const int kFills[] = {1, 2, 4, -1, 1, 1, 1, 1};
    const int kStrokes[] = {-2, -2, -2, -2, 2, -2, -2, 2};
    for (size_t page = 0; page < plates.size(); ++page) {
        EXPECT_EQ(plates[page].fill, kFills[page]) << page;
        EXPECT_EQ(plates[page].stroke, kStrokes[page]) << page;
    }
    // The first six cases take each operator once with both sides counted; the last three count
    // one side alone.
    const struct {
        int32_t op;
        int32_t reference;
        bool fill;
        bool stroke;
    } kCases[] = {
        {2, 2, true, true},  {0, 2, true, true},  {1, 1, true, true},
        {3, 4, true, true},  {4, 2, true, true},  {5, 3, true, true},
        {2, 2, false, true}, {2, 1, true, false}, {3, 0, false, true},
    };
    for (const auto& c : kCases) {
        // Names the failing case as operator, reference and the two sides, for example "2 2 01"
        // for an equality with 2 on the stroke only.
        SCOPED_TRACE(std::to_string(c.op) + " " + std::to_string(c.reference) + " " +
                     std::to_string(c.fill) + std::to_string(c.stroke));
        GOVCheckNumberOfColorPlates check(c.op, c.reference, c.fill, c.stroke);
        std::vector<std::vector<int>> expected;
        // With {2, 1, true, false} the fills 1, 2, 4, -1, 1, 1, 1, 1 are held against "equals 1":
        // page 1 is expected to report 2, page 2 to report 4, and the others nothing.
        for (size_t page = 0; page < plates.size(); ++page) {
            const bool sampled = page == 5 || page == 6;
            const Plates& p = plates[page];
            // Unpainted or uncounted paints count no plates; images and shadings count only
            // with the fill.
            const int fill = c.fill && p.fill != -2 ? p.fill : 0;
            // A missing stroke counts 0 instead of dropping the page. With {3, 0, false, true},
            // "not equal to 0" on strokes alone, pages 0 to 3 have no stroke and are each expected
            // to report 0; pages 4 and 7 have 2 and pass.
            const int stroke = c.stroke && p.stroke != -2 ? p.stroke : 0;
            const int count = c.fill && c.stroke ? p.both : c.fill ? fill : stroke;
            // Three things leave a page without a report: an image or shading when fills are not
            // counted, a negative count, which comes from the page inked with All alone, and a
            // count that keeps the rule.
            if ((sampled && !c.fill) || count < 0 || Keeps(c.op, count, c.reference))
                expected.emplace_back();
            else
                expected.push_back({count});
        }
        EXPECT_EQ(Reported(check), expected);
    }
}

TEST_F(CheckNumberOfColorPlatesTest, TheRecordCarriesTheRuleAndTheObjectType) {
    const struct {
        int32_t op;
        int32_t reference;
        bool fill;
        bool stroke;
        int32_t message;
        // 0: no comparison constant.
        int32_t comparator;
        // Depends on the sides alone: 4311562 for the fill, 4311563 for the stroke and 4311564 for
        // both, whatever the operator.
        int32_t objectType;
    } kCases[] = {
        {2, 2, true, true, 4311560, 4300542, 4311564},
        // Its message shows no comparison, so none is kept.
        {3, 4, true, true, 4311561, 0, 4311564},
        {4, 1, true, false, 4311560, 4300545, 4311562},
        {5, 1, false, true, 4311560, 4300544, 4311563},
        {0, 3, true, true, 4311560, 4300540, 4311564},
        {1, 3, true, true, 4311560, 4300541, 4311564},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.op);
        GOVCheckNumberOfColorPlates check(c.op, c.reference, c.fill, c.stroke);
        // Called for its side effects: it runs the check and leaves the entry in mEntries. The
        // counts it returns are covered by the test above and are ignored here.
        Reported(check);
        auto* entry = runlistfixture::EntryOf<GOVCheckNumberOfColorPlates>(mEntries);
        ASSERT_NE(entry, nullptr);
        GrRecordConfiguration* configuration = entry->GetRecordConfiguration();
        ASSERT_NE(configuration, nullptr);
        EXPECT_EQ(configuration->GetContext()->GetMessageID(), c.message);
        const auto* reference = dynamic_cast<const GrValueNumber*>(
            configuration->GetConstants()->GetValue(GName("ReferenceNumberOfColorPlates")));
        ASSERT_NE(reference, nullptr);
        EXPECT_EQ(reference->GetValue(), c.reference);
        // The cast gives null for an absent constant, which is what the not-equal case, with its 0
        // in the table, expects.
        const auto* comparator = dynamic_cast<const GrValueStringID*>(
            configuration->GetConstants()->GetValue(GName("Comparator")));
        if (c.comparator == 0) {
            EXPECT_EQ(comparator, nullptr);
        } else {
            ASSERT_NE(comparator, nullptr);
            EXPECT_EQ(comparator->GetID(), c.comparator);
        }
        const auto* type = dynamic_cast<const GrValueStringID*>(
            configuration->GetConstants()->GetValue(GName("ObjectType")));
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->GetID(), c.objectType);
    }
}

TEST(CheckNumberOfColorPlatesSettingsTest, OperatorsGiveTheirComparisonsAndTexts) {
    // Both tables are indexed by operator. The comparison is also the operator that the attached
    // selection gets: the tests below find 2 for rule 4, 5 for rule 0 and 4 for rule 2.
    const int32_t kComparisons[] = {5, 6, 4, 3, 2, 1};
    // The text ids do not rise with the operators: 4 has 4300545 and 5 has 4300544, so an id
    // cannot be computed as 4300540 plus the operator.
    const int32_t kTexts[] = {4300540, 4300541, 4300542, 4300543, 4300545, 4300544};
    for (int32_t op = 0; op < 6; ++op) {
        GOVCheckNumberOfColorPlates check(op, 2, true, true);
        EXPECT_EQ(check.GetComparison(), kComparisons[op]) << op;
        EXPECT_EQ(check.GetRuleText(), kTexts[op]) << op;
        const std::unique_ptr<GOVisitorBase> clone(check.Clone());
        EXPECT_EQ(static_cast<GOVCheckNumberOfColorPlates*>(clone.get())->GetComparison(),
                  kComparisons[op]);
    }
    // Outside the six rules nothing is selected and no rule text is given.
    GOVCheckNumberOfColorPlates odd(9, 2, true, true);
    EXPECT_EQ(odd.GetComparison(), 0);
    EXPECT_EQ(odd.GetRuleText(), 0);
}

TEST(CheckNumberOfColorPlatesSettingsTest, RecordsReadBackAndRebuildTheSelection) {
    const GADoc doc(GAMakeInMemoryDocument());
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    // Operator, reference and fill differ from the values the reading check is constructed with
    // below, so they can match only if they really came from the record.
    GOVCheckNumberOfColorPlates written(4, 3, false, true);
    written.WriteSettings(record);
    int32_t number = -1;
    EXPECT_TRUE(record.ReadLong(GOVCheckNumberOfColorPlates::kOperatorTag, number));
    EXPECT_EQ(number, 4);
    GTable<int32_t> versions;
    EXPECT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
    ASSERT_EQ(versions.GetCount(), 1);
    EXPECT_EQ(versions[0], 1);

    GOVCheckNumberOfColorPlates read(2, 2, true, true);
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.GetOperator(), 4);
    EXPECT_EQ(read.GetRefNum(), 3);
    EXPECT_FALSE(read.GetFill());
    EXPECT_TRUE(read.GetStroke());
    EXPECT_EQ(*GetValueAs<int32_t>(read.GetSetting(GBuffer("RefNum")).Get()), 3);
    // Reading has rebuilt the selection from the record: its operator is 2, the comparison for
    // rule 4, and no longer the one for the constructor's rule 2.
    auto* select = dynamic_cast<GOVSelectNumOfColorPlates*>(read.GetSelectVisitor());
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->GetOperator(), 2);
    EXPECT_EQ(select->GetReference(), 3);
    EXPECT_FALSE(select->GetFill());
    EXPECT_TRUE(select->GetStroke());

    // Loading new values keeps the selection as it was built.
    read.SetSetting(GBuffer("Operator"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(0)));
    read.SetSetting(GBuffer("RefNum"), GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(7)));
    // The fill is false at this point and the value is an int32_t 1 instead of a bool, so a silent
    // conversion would show up as true.
    read.SetSetting(GBuffer("Fill"), GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    read.LoadSettings();
    EXPECT_EQ(read.GetOperator(), 0);
    EXPECT_EQ(read.GetComparison(), 5);
    EXPECT_EQ(read.GetRefNum(), 7);
    // A value of another type is not taken.
    EXPECT_FALSE(read.GetFill());
    // The check now holds comparison 5 and reference 7 while its selection still has 2 and 3, so
    // the two may differ after LoadSettings.
    select = dynamic_cast<GOVSelectNumOfColorPlates*>(read.GetSelectVisitor());
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->GetOperator(), 2);
    EXPECT_EQ(select->GetReference(), 3);

    // A record without the operator's tag reads "less than".
    const GOTaggedRecord bare(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    bare.WriteLong(GOVCheckNumberOfColorPlates::kRefNumTag, 5);
    GOVCheckNumberOfColorPlates fromBare(2, 2, true, true);
    // The missing operator tag sets 0 instead of keeping the constructor's 2, and the selection
    // follows with comparison 5. The reference is the one value the record supplies.
    fromBare.ReadSettings(bare);
    EXPECT_EQ(fromBare.GetOperator(), 0);
    EXPECT_EQ(fromBare.GetRuleText(), 4300540);
    select = dynamic_cast<GOVSelectNumOfColorPlates*>(fromBare.GetSelectVisitor());
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->GetOperator(), 5);
    EXPECT_EQ(select->GetReference(), 5);
}

TEST(CheckNumberOfColorPlatesSettingsTest, TheLibraryRegistersThePrototypeAsItsRowSays) {
    // The ink visitors are installed before the library starts, and the end of the test undoes
    // this in reverse: shutdown first, then removal.
    GOVInstallInkVisitors();
    ASSERT_TRUE(GOVLibraryStartup());
    const GOVVisitorIdRow* row = GOVFindVisitorIdRow(4851);
    ASSERT_NE(row, nullptr);
    std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(4851));
    ASSERT_NE(visitor, nullptr);
    auto* check = dynamic_cast<GOVCheckNumberOfColorPlates*>(visitor.get());
    ASSERT_NE(check, nullptr);
    // Kind, flags and selection id are compared with the library's table row; the remaining
    // settings are compared with fixed numbers, so a change to the prototype's defaults shows up
    // here.
    EXPECT_EQ(check->GetKind(), row->kind);
    EXPECT_EQ(int64_t(check->GetFlags()), row->flags);
    EXPECT_EQ(check->GetFlags(), 4096u);
    EXPECT_EQ(check->GetSubID(), 0);
    EXPECT_EQ(check->GetVersion(), 1);
    EXPECT_EQ(check->GetOperator(), 2);
    EXPECT_EQ(check->GetRefNum(), 2);
    EXPECT_TRUE(check->GetFill());
    EXPECT_TRUE(check->GetStroke());
    auto* select = dynamic_cast<GOVSelectNumOfColorPlates*>(check->GetSelectVisitor());
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->GetID(), row->selectId);
    // The prototype's rule is operator 2, whose comparison is 4; the selection carries the
    // comparison, not the rule's own number.
    EXPECT_EQ(select->GetOperator(), 4);
    EXPECT_EQ(select->GetReference(), 2);
    GString text;
    check->GetName(text);
    EXPECT_EQ(Text(text), "Check number of color plates (basic object check)");
    check->GetDescription(text);
    EXPECT_EQ(Text(text), "Check number of color plates (basic object check)");
    EXPECT_TRUE(check->Validate(text));
    GOVLibraryShutdown();
    GOVRemoveInkVisitors();

    // With neither side counted there is nothing to compare, so validation fails and writes its
    // reason into the string. The %1 is still unfilled at this stage.
    GString why;
    EXPECT_FALSE(GOVCheckNumberOfColorPlates(2, 2, false, false).Validate(why));
    EXPECT_EQ(Text(why), "Line %1: Fill or stroke should be selected");
}

} // namespace govchecknumberofcolorplatestest
