// The outside-box check with its region selection, and the PostScript check, run as their run
// lists over pages pikepdf wrote; PostScript fragments counted by pikepdf's content parser.
#include "report/database/GrRecordConfiguration.h"
#include "visitors/document/GOVCheckObjectOutsideBox.h"
#include "visitors/document/GOVCheckPS.h"
#include "visitors/document/GOVSelectInRegion.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GName.h"
#include "model/content/GOContent.h"
#include "model/elements/GOElement.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueStringID.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVSelectType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace govoutsideboxandpostscripttest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using runlistfixture::Entries;
using runlistfixture::EntryOf;

class OutsideBoxTest : public runlistfixture::RunListTest {
protected:
    // The fixtures come first: if they cannot be written, the assertion returns before the base
    // class is set up. The base call is needed because this override replaces it.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(runlistfixture::NeedPageBoxFixtures(mFolder));
        RunListTest::SetUp();
    }
    std::string Fixture(const std::string& name) const { return mFolder + "/" + name; }

    // Path of the fixture folder, filled in by NeedPageBoxFixtures in SetUp.
    std::string mFolder;
};

// A null configuration gives null instead of a crash, so callers assert on the result before they
// compare it.
const GrValue* BoxTypeOf(GrRecordConfiguration* configuration) {
    return configuration ? configuration->GetConstants()->GetValue(GName("BoxType")) : nullptr;
}

// The codes of the run entries, for the shape of an expansion: operators by their code, the
// region selection as 100, a type selection as 200, the check as 300.
std::vector<int32_t> Shape(const Entries& entries) {
    // An entry of another type adds nothing to the shape, so a match proves the order of the
    // listed kinds, not that the list holds nothing else.
    std::vector<int32_t> shape;
    for (const auto& entry : entries) {
        if (const auto* op = dynamic_cast<const GOVSelectOperator*>(entry.get()))
            shape.push_back(op->GetCode());
        else if (dynamic_cast<const GOVSelectInRegion*>(entry.get()))
            shape.push_back(100);
        else if (dynamic_cast<const GOVSelectType*>(entry.get()))
            shape.push_back(200);
        else if (dynamic_cast<const GOVCheckObjectOutsideBox*>(entry.get()))
            shape.push_back(300);
    }
    return shape;
}

// Without "SelectObjects" the list has three more operators: 8 ahead of the region selection, a
// second 4 before the check and 7 after it. The tests below show their effect: only objects
// selected beforehand are reported, and the earlier selection is back afterwards.
TEST_F(OutsideBoxTest, TheRunListPlacesRegionAndTypeSelectionsBeforeTheCheck) {
    for (bool selectObjects : {false, true}) {
        SCOPED_TRACE(selectObjects);
        GOVCheckObjectOutsideBox check(4);
        check.SetSetting(GBuffer("SelectObjects"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<bool>(selectObjects)));
        // LoadSettings comes after SetSetting and before Expand, so that the run list is built
        // from the values set by name.
        check.LoadSettings();
        Entries entries;
        runlistfixture::Expand({&check}, entries);
        // The leading select-all is the fixture's.
        EXPECT_EQ(Shape(entries), selectObjects
                                      ? (std::vector<int32_t>{1, 100, 200, 4, 300})
                                      : (std::vector<int32_t>{1, 8, 100, 200, 4, 4, 300, 7}));
        const auto* types = EntryOf<GOVSelectType>(entries);
        ASSERT_NE(types, nullptr);
        // Painting elements without clipping objects.
        GOObjectKindSet expected(GOObjectKindSet::kPaintingElements);
        // The painting kinds still hold clipping kinds at this point, so these are taken out
        // before comparing.
        expected.Remove(GOObjectKindSet(GOObjectKindSet::kAllClippingObjects));
        EXPECT_TRUE(types->GetKinds() == expected);
    }
}

TEST_F(OutsideBoxTest, ElementsCompletelyOutsideTheBoxAreReported) {
    struct Case {
        const char* name;
        int32_t boxKind;
        // Matters for the custom box, which goes with box kind -1; the other cases leave it at its
        // default.
        GRectBase<double> box;
        // For the box kinds this is 4308604 plus the kind: 4 gives 4308608, 7 gives 4308611. The
        // custom box has a text of its own outside that row.
        int32_t boxText;
        // Pages: squares right of, across and inside the trim box, a clip outside it and an
        // annotation outside it; the same squares in a form; a square at 200, 200 to 300, 300
        // on a media box at 0, 0 and at 150, 150.
        std::vector<int> perPage;
    };
    // The last two pages show that a custom box is measured from the media box corner. On page 3
    // the square at 200 to 300 lies beyond the box's 100 and is reported. On page 4 the corner is
    // at 150, so the square covers 50 to 150, overlaps the box and is not reported.
    const Case cases[] = {
        {"trim box", 4, GRectBase<double>(), 4308608, {1, 1, 0, 0}},
        {"media box", 1, GRectBase<double>(), 4308605, {0, 0, 0, 0}},
        {"custom box", -1, GRectBase<double>(0, 0, 100, 100), 4309407, {4, 2, 1, 0}},
        {"a box kind outside 1 to 5 names its text all the same",
         7,
         GRectBase<double>(),
         4308611,
         {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new document for each case keeps findings and selections of one case out of the next.
        GODocument document(pikepdffixtures::PathOf(Fixture("outside.pdf")));
        GOVCheckObjectOutsideBox check(c.boxKind);
        check.SetSetting(GBuffer("Box"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<GRectBase<double>>(c.box)));
        check.LoadSettings();
        // Set before Expand, because the entry that runs is a clone of this check.
        check.SetSeverity(GrDefaultLogging::kWarning);
        Entries entries;
        runlistfixture::Expand({&check}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        // Findings are looked up through the entry that ran, not through the check it was made
        // from.
        GOVCheckObjectOutsideBox* run = EntryOf<GOVCheckObjectOutsideBox>(entries);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(PageInstances(document, run->GetRecordConfiguration()), c.perPage);
        const GrValue* boxType = BoxTypeOf(run->GetRecordConfiguration());
        ASSERT_NE(boxType, nullptr);
        EXPECT_TRUE(boxType->Equals(GrValueStringID(c.boxText)));
        EXPECT_EQ(run->GetRecordConfiguration()->GetContext()->GetMessageID(), 4309406);
        // Without "SelectObjects" the selection after the check is the one before it.
        for (const auto& page : pages) {
            GOContent* content = page->GetContent();
            // Goes over the page's top-level content only. All of it was selected at the start, so
            // all of it must be selected again.
            for (int32_t i = 0; i < content->GetCount(); ++i)
                EXPECT_TRUE(content->GetAt(i)->IsSelected());
        }
    }
}

// Same file and box as the trim box case above, but the selection made by the check is meant to
// stay.
TEST_F(OutsideBoxTest, SelectObjectsLeavesWhatWasFoundSelected) {
    GODocument document(pikepdffixtures::PathOf(Fixture("outside.pdf")));
    GOVCheckObjectOutsideBox check(4);
    check.SetSetting(GBuffer("SelectObjects"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    check.LoadSettings();
    check.SetSeverity(GrDefaultLogging::kWarning);
    // Before the check only images are selected; with "SelectObjects" that does not matter.
    const GOVSelectType images(GOObjectKindSet(52));
    Entries entries;
    runlistfixture::Expand({&images, &check}, entries);
    std::vector<GSharedObject<GOPage>> pages;
    // This form of Run hands the pages back, which keeps them at hand for looking at their
    // selection after the run.
    Run(entries, document, pages);
    GOVCheckObjectOutsideBox* run = EntryOf<GOVCheckObjectOutsideBox>(entries);
    EXPECT_EQ(PageInstances(document, run->GetRecordConfiguration()),
              (std::vector<int>{1, 1, 0, 0}));
    // On page 1 the square right of the trim box is the one element selected.
    GOContent* content = pages[0]->GetContent();
    int selected = 0;
    for (int32_t i = 0; i < content->GetCount(); ++i)
        if (dynamic_cast<GOElement*>(content->GetAt(i)) && content->GetAt(i)->IsSelected())
            ++selected;
    EXPECT_EQ(selected, 1);
}

// The counterpart of the test before: the same image selection goes ahead of the check, but here
// it limits the result. The squares reported there are not selected here, so the count falls to 0.
TEST_F(OutsideBoxTest, WithoutSelectObjectsOnlyWhatWasSelectedBeforeIsReported) {
    GODocument document(pikepdffixtures::PathOf(Fixture("outside.pdf")));
    GOVCheckObjectOutsideBox check(4);
    check.SetSeverity(GrDefaultLogging::kWarning);
    // Images only: the squares outside the box are paths.
    const GOVSelectType images(GOObjectKindSet(52));
    Entries entries;
    runlistfixture::Expand({&images, &check}, entries);
    Run(entries, document);
    GOVCheckObjectOutsideBox* run = EntryOf<GOVCheckObjectOutsideBox>(entries);
    EXPECT_EQ(Instances(document, run->GetRecordConfiguration()), 0);
}

TEST_F(OutsideBoxTest, SettingsWriteTheirTagsAndMissingEdgesReadAsZero) {
    GOVCheckObjectOutsideBox check(-1);
    check.SetSetting(GBuffer("Box"),
                     GSharedObject<GValueImp>(
                         new GConcreteValueImp<GRectBase<double>>(GRectBase<double>(1, 2, 3, 4))));
    check.SetSetting(GBuffer("SelectObjects"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    check.LoadSettings();
    EXPECT_EQ(check.GetID(), 3108);
    EXPECT_EQ(check.GetFlags(), 0x4020u);
    GADoc doc(GAMakeInMemoryDocument());
    // The record needs a dictionary inside some document; an empty one in memory will do.
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    check.WriteSettings(record);
    // The tags do not follow the constructor's order. The rectangle 1, 2, 3, 4 is stored as left,
    // right, bottom, top, so tag 3 holds 3 and tag 4 holds 2. Four different values make a swapped
    // pair show.
    const struct {
        int32_t tag;
        double value;
    } edges[] = {{2, 1}, {3, 3}, {4, 2}, {5, 4}};
    for (const auto& e : edges) {
        SCOPED_TRACE(e.tag);
        double value = 0;
        EXPECT_TRUE(record.ReadDouble(e.tag, value));
        EXPECT_EQ(value, e.value);
    }
    // Tag 1 carries the box kind, and -1 has to survive as a signed number.
    int32_t kind = 0;
    EXPECT_TRUE(record.ReadLong(1, kind));
    EXPECT_EQ(kind, -1);
    EXPECT_FALSE(record.Has(GOTaggedRecord::kTagVersions));
    // Built with kind 3 so that the -1 expected below can only come from the record.
    GOVCheckObjectOutsideBox read(3);
    EXPECT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.GetBoxKind(), -1);
    EXPECT_EQ(read.GetBox().mY0, 2);
    EXPECT_EQ(read.GetBox().mX1, 3);
    EXPECT_TRUE(read.GetSelectObjects());

    // Tags 2 to 5 are the edges and 6 goes with "SelectObjects"; the box kind in tag 1 stays.
    record.Remove(2);
    record.Remove(3);
    record.Remove(4);
    record.Remove(5);
    record.Remove(6);
    GOVCheckObjectOutsideBox bare(3);
    bare.ReadSettings(record);
    EXPECT_EQ(bare.GetBox().mX0, 0);
    EXPECT_EQ(bare.GetBox().mY1, 0);
    EXPECT_FALSE(bare.GetSelectObjects());
}

// The fixture folder is shared by the tests of this suite, which only read from it, so the Python
// script need not run for each of them.
class PostScriptCheckTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        // The first test writes the files and later ones find the folder set. The assertion after
        // it stops a test whose folder was not made.
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/output/make_postscript_fixtures.py",
                                           sFolder);
        ASSERT_TRUE(sFolder);
        RunListTest::SetUp();
    }
    // Releases the folder after the last test of the suite instead of at program exit.
    static void TearDownTestSuite() { sFolder.reset(); }
    std::string Fixture(const std::string& name) const { return sFolder->Path(name); }

    // What pikepdf's content parser counts of PostScript fragments in the file.
    int ProbeCount(const std::string& file) {
        // Unlike a helper that reports the script's errors, this one leaves the error stream out:
        // the output must begin with a number, and std::stoi throws if it does not.
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR
                                               "/tests/visitors/output/postscript_probe.py '" +
                                               file + "'",
                                           &output),
                  0);
        return std::stoi(output);
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

// A static member that is not inline needs this one definition outside the class.
std::unique_ptr<scratch::ScratchFolder> PostScriptCheckTest::sFolder;

TEST_F(PostScriptCheckTest, EveryFragmentIsReportedWhereverItSits) {
    const std::string file = Fixture("postscript.pdf");
    GODocument document(pikepdffixtures::PathOf(file));
    GOVCheckPS check;
    check.SetSeverity(GrDefaultLogging::kWarning);
    // Must come before Expand: the clone in the run list then shares this state, and the violation
    // it finds can be read from the original check at the end.
    check.CreateSharedState();
    Entries entries;
    runlistfixture::Expand({&check}, entries);
    Run(entries, document);
    GOVCheckPS* run = EntryOf<GOVCheckPS>(entries);
    ASSERT_NE(run, nullptr);
    // Page content (two operators, one XObject), form, soft mask and appearance.
    EXPECT_EQ(ProbeCount(file), 6);
    EXPECT_EQ(PageInstances(document, run->GetRecordConfiguration()), (std::vector<int>{6, 0}));
    EXPECT_EQ(run->GetRecordConfiguration()->GetContext()->GetMessageID(), 4301050);
    // The clone shares the state of the check it came from.
    EXPECT_TRUE(check.IsViolated());
}

TEST_F(PostScriptCheckTest, ADocumentWithoutPostScriptLeavesThePDFXStateAsItWas) {
    const std::string file = Fixture("invisible.pdf");
    // Confirms with the independent count that there is nothing to find, so the 0 from the check
    // is not a miss.
    EXPECT_EQ(ProbeCount(file), 0);
    GODocument document(pikepdffixtures::PathOf(file));
    GOVCheckPS check;
    check.SetSeverity(GrDefaultLogging::kWarning);
    check.CreateSharedState();
    Entries entries;
    runlistfixture::Expand({&check}, entries);
    Run(entries, document);
    EXPECT_EQ(Instances(document, EntryOf<GOVCheckPS>(entries)->GetRecordConfiguration()), 0);
    // The state was created and shared as in the test before, so it staying unset comes from the
    // document and not from a missing link to the clone.
    EXPECT_FALSE(check.IsViolated());
}

TEST_F(PostScriptCheckTest, ItsSelectionIsTheTypeSelectionOfThePostScriptKinds) {
    GOVCheckPS check;
    EXPECT_EQ(check.GetID(), 1189);
    EXPECT_EQ(check.GetFlags(), 0x1F000u);
    // The second round asks for the selection again after the settings were written and read back
    // into the same check, and expects the same kinds.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const auto* select = dynamic_cast<const GOVSelectType*>(check.GetSelectVisitor());
        ASSERT_NE(select, nullptr);
        // The selection must be exactly the union of the two kinds; one missing or one too many
        // fails.
        EXPECT_TRUE(select->GetKinds() == (GOObjectKindSet(15) | GOObjectKindSet(30)));
        GADoc doc(GAMakeInMemoryDocument());
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        check.WriteSettings(record);
        EXPECT_TRUE(check.ReadSettings(record));
    }
}

} // namespace govoutsideboxandpostscripttest
