// The close-to-page-edge selection run as an action of a list over pages pikepdf wrote: the
// paths it selects against GEOS (shapely) over the shapes pikepdf parses and the zones of the
// trim and bleed boxes pikepdf reads; a dashed line judged as solid keeps its dash; its record.
// The check that carries the selection reports exactly the paths the model finds.
#include "visitors/document/GOVCheckCloseToPageEdge.h"
#include "visitors/document/GOVSelectCloseToPageEdge.h"

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOPageContent.h"
#include "model/elements/GOPath.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/GeometryFixtures.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace govclosetopageedgetest {

using runlistfixture::Entries;

// One set of margins: safety widths at left, right, top and bottom with their mirror flag, the
// extension choice, then the extension widths in the same order with theirs. The order is that of
// the selection's constructor and of the model script's arguments, so a field moved here has to
// move in both.
struct EdgeCase {
    double sl, sr, st, sb;
    bool smirror;
    int32_t choice;
    double el, er, et, eb;
    bool emirror;
};

class CloseToPageEdgeTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        // A fatal failure inside a helper only returns from the helper. The wrapper stops SetUp as
        // well, so the list fixture is not set up without its files.
        ASSERT_NO_FATAL_FAILURE(geometryfixtures::NeedFixtures(mFolder));
        RunListTest::SetUp();
    }

    // Runs the model script on edge.pdf and returns its output as one string per page, with a 1 or
    // 0 for each path in drawing order, such as "1 0 1". A page without paths has to come out as
    // an empty line, or the later pages would shift.
    std::vector<std::string> Modelled(const EdgeCase& c) {
        std::ostringstream command;
        // The mirror flags go out as 1 or 0, the default way a stream writes a bool.
        command << pikepdffixtures::kPython << " " QZV_SOURCE_DIR
                << "/tests/visitors/document/close_to_edge_model.py '" << mFolder << "/edge.pdf' "
                << c.sl << " " << c.sr << " " << c.st << " " << c.sb << " " << c.smirror << " "
                << c.choice << " " << c.el << " " << c.er << " " << c.et << " " << c.eb << " "
                << c.emirror << " 2>&1";
        std::string output;
        // Error output is merged into the result, so a script that fails shows its own message
        // here. The failure is not fatal: the lines are still returned and the caller's comparison
        // fails too.
        EXPECT_EQ(shellcommand::RunCommand(command.str(), &output), 0) << output;
        std::vector<std::string> lines;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    std::string mFolder;
};

TEST_F(CloseToPageEdgeTest, PathsNearTheTrimEdgeAreSelectedAsTheModelFinds) {
    // Safety 10 and extension 3 from the trim box; all margins 0; mirrored safety widths of 10
    // and 30; the outer line 6 beyond the trim (bleed 9 beyond, extension 3).
    const EdgeCase cases[] = {{10, 10, 10, 10, false, 4, 3, 3, 3, 3, false},
                              {0, 0, 0, 0, false, 4, 0, 0, 0, 0, false},
                              {10, 30, 10, 10, true, 4, 3, 3, 3, 3, false},
                              {10, 10, 10, 10, false, 5, 3, 3, 3, 3, false},
                              {10, 10, 10, 10, false, 4, 1, 8, 3, 3, true}};
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.sl) + " " + std::to_string(c.sr) + " " +
                     std::to_string(c.choice) + " " + std::to_string(c.el));
        // The last argument, the dubious check, is not part of EdgeCase and stays off for these
        // cases.
        GOVSelectCloseToPageEdge select(c.sl, c.sr, c.st, c.sb, c.smirror, c.choice, c.el, c.er,
                                        c.et, c.eb, c.emirror, false);
        GODocument document(pikepdffixtures::PathOf(mFolder + "/edge.pdf"));
        Entries entries;
        runlistfixture::Expand({&select}, entries);
        // Kept beyond the run, because the content and the selection of each page are examined
        // afterwards.
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        // Judging the dashed line as solid leaves the contents unchanged.
        for (const GSharedObject<GOPage>& page : pages)
            EXPECT_FALSE(page->GetContent()->IsChanged());
        // One string per page, built in the model's format. A page without paths keeps its empty
        // string and so still takes part in the comparison.
        std::vector<std::string> lines(pages.size());
        for (const selectionchain::Seen& s : selectionchain::Collect(document, pages)) {
            // Anything but a path is passed over, and so is an object with a page number below 1,
            // which would index before the start of lines.
            if (!s.Is(GOPath::kKind) || s.page < 1)
                continue;
            // Page numbers start at 1 and the vector at 0.
            std::string& line = lines[size_t(s.page - 1)];
            line += (line.empty() ? "" : " ") + std::string(s.selected ? "1" : "0");
            // The dashed line keeps its dash.
            const auto* path = dynamic_cast<const GOPath*>(s.object);
            // Each stroked path in this fixture has to be dashed with two entries, the first of
            // them 2. Adding a solid line to the file would stop the test here.
            if (path && path->IsStroked()) {
                ASSERT_EQ(path->GetDashArray().GetCount(), 2);
                EXPECT_EQ(path->GetDashArray()[0], 2);
            }
        }
        EXPECT_EQ(lines, Modelled(c));
    }
}

// The check reports one instance for each path the model finds close to the edge, page by page;
// its settings are the selection's, set and read through the check.
TEST_F(CloseToPageEdgeTest, TheCheckReportsThePathsTheModelFinds) {
    const EdgeCase cases[] = {{10, 10, 10, 10, false, 4, 3, 3, 3, 3, false},
                              {0, 0, 0, 0, false, 4, 0, 0, 0, 0, false},
                              {10, 30, 10, 10, true, 4, 3, 3, 3, 3, false},
                              {10, 10, 10, 10, false, 5, 3, 3, 3, 3, false}};
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.sl) + " " + std::to_string(c.sr) + " " +
                     std::to_string(c.choice));
        // Starts from the defaults, so the margins under test arrive only through the settings set
        // below.
        GOVCheckCloseToPageEdge check;
        const struct {
            const char* key;
            double value;
        } doubles[] = {{"CloseToTrim_ValueLeft", c.sl},       {"CloseToTrim_ValueRight", c.sr},
                       {"CloseToTrim_ValueTop", c.st},        {"CloseToTrim_ValueBottom", c.sb},
                       {"ExtendBeyondTrim_ValueLeft", c.el},  {"ExtendBeyondTrim_ValueRight", c.er},
                       {"ExtendBeyondTrim_ValueTop", c.et},   {"ExtendBeyondTrim_ValueBottom", c.eb}};
        // The keys differ only in their endings, so a null answer stops the test and names the key
        // instead of letting the run go on with a default margin.
        for (const auto& d : doubles)
            ASSERT_FALSE(check
                             .SetSetting(GBuffer(d.key), GSharedObject<GValueImp>(
                                                             new GConcreteValueImp<double>(d.value)))
                             .IsNull())
                << d.key;
        check.SetSetting(GBuffer("CloseToTrim_MirrorMargin"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<bool>(c.smirror)));
        check.SetSetting(GBuffer("ExtendBeyondTrim_MirrorMargin"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<bool>(c.emirror)));
        check.SetSetting(GBuffer("ExtendBeyondTrimChoice"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(c.choice)));
        // Setting a value only stores it; this call moves the stored values into the check, so it
        // has to come before the list is expanded from it.
        check.LoadSettings();
        GODocument document(pikepdffixtures::PathOf(mFolder + "/edge.pdf"));
        Entries entries;
        runlistfixture::Expand({&check}, entries);
        for (auto& entry : entries)
            entry->SetSeverity(GrDefaultLogging::kWarning);
        Run(entries, document);
        auto* run = runlistfixture::EntryOf<GOVCheckCloseToPageEdge>(entries);
        ASSERT_NE(run, nullptr);
        std::vector<int> expected;
        // Turns the model's answers into instances per page: "1 0 1" counts 2, and an empty line
        // counts 0, so pages without a hit keep their place.
        for (const std::string& line : Modelled(c)) {
            int count = 0;
            for (char ch : line)
                count += ch == '1';
            expected.push_back(count);
        }
        EXPECT_EQ(PageInstances(document, run->GetRecordConfiguration()), expected);
    }
}

// The check and the selection share one record layout, so a record written by the selection must
// pass through the check with its twelve tags unchanged.
TEST(CloseToPageEdgeUnitTest, TheChecksRecordIsTheSelectionsAndItsDubiousCheckIsOff) {
    GADoc doc(GAMakeInMemoryDocument());
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    // The numbers all differ, so two swapped tags cannot go unnoticed in the comparison below.
    GOVSelectCloseToPageEdge(1, 2, 3, 4, true, 5, 6, 7, 8, 9, true, true).WriteSettings(record);
    GOVCheckCloseToPageEdge check;
    EXPECT_EQ(check.GetID(), 4504);
    EXPECT_EQ(check.GetFlags(), 0x4020u);
    EXPECT_EQ(check.GetVersion(), 1);
    // Read before ReadSettings, so this is the default of a new check. The record has the flag
    // turned on, and the comparison of tag 12 shows that a stored value replaces the default.
    const auto* dubious = GetValueAs<bool>(check.GetSetting(GBuffer("DubiousCheck")).Get());
    ASSERT_NE(dubious, nullptr);
    EXPECT_FALSE(*dubious);
    ASSERT_TRUE(check.ReadSettings(record));
    // The second record lives in a document of its own, so equality has to come from the contents
    // and not from shared objects.
    GADoc other(GAMakeInMemoryDocument());
    const GOTaggedRecord again(GADict(other, GAObjectImp::kCreateIndirect), false, false);
    check.WriteSettings(again);
    for (int32_t tag = 1; tag <= 12; ++tag) {
        GAObject a, b;
        record.Get(tag, a);
        again.Get(tag, b);
        EXPECT_TRUE(a.IsEquivalent(b)) << tag;
    }
    // The check reports version 1, yet writes no version tag.
    EXPECT_FALSE(again.Has(GOTaggedRecord::kTagVersions));
    const auto* left = GetValueAs<double>(check.GetSetting(GBuffer("CloseToTrim_ValueLeft")).Get());
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(*left, 1);
    EXPECT_TRUE(check.HasSetting(GBuffer("ExtendBeyondTrimChoice")));
}

// Forms in the band and beyond it, forms whose clip hides what they draw (directly or one form
// further in) or lets it through, and a path of two sub-paths judged whole and each alone:
// against GEOS over the clips, form boxes and matrices pikepdf parses.
TEST_F(CloseToPageEdgeTest, FormsAndWhatTheyDrawAreJudgedUnderTheClipsOfEnclosingForms) {
    // The flag goes to both the selection and the model, so each setting is compared with its own
    // expected answers.
    for (const bool dubious : {false, true}) {
        SCOPED_TRACE(dubious);
        const std::string file = mFolder + "/edge_forms.pdf";
        std::string expected;
        // The 10 and 3 are the safety and extension widths, which must match those given to the
        // selection below.
        ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR
                                               "/tests/visitors/document/"
                                               "close_to_edge_forms_model.py '" +
                                               file + "' 10 3 " + (dubious ? "1" : "0") + " 2>&1",
                                           &expected),
                  0)
            << expected;
        // The fixture holds chosen and passed-over forms and paths.
        for (const char* part : {"f1", "f0", "p1", "p0"})
            EXPECT_NE(expected.find(part), std::string::npos) << part;
        // All sides are alike and nothing is mirrored, so the model needs just one safety width
        // and one extension width.
        GOVSelectCloseToPageEdge select(10, 10, 10, 10, false, 4, 3, 3, 3, 3, false, dubious);
        GODocument document(pikepdffixtures::PathOf(file));
        Entries entries;
        runlistfixture::Expand({&select}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_FALSE(pages[0]->GetContent()->IsChanged());
        std::string found;
        for (const selectionchain::Seen& s : selectionchain::Collect(document, pages)) {
            // The model answers only for forms and paths of the first page, so other objects must
            // not add to the string.
            if (s.page != 1 || !(s.Is(GOPath::kKind) || s.Is(GOForm::kKind)))
                continue;
            // Builds the model's notation: f for a form or p for a path, then 1 if selected and 0
            // if not, separated by spaces. A chosen form followed by a path left out gives "f1
            // p0".
            found += (found.empty() ? "" : " ") + std::string(s.Is(GOForm::kKind) ? "f" : "p") +
                     (s.selected ? "1" : "0");
        }
        // The script's output keeps its final newline, so one is added before comparing.
        EXPECT_EQ(found + "\n", expected);
    }
}

// Asks, for each sub-path of the clip of every path it judges, whether that sub-path alone is
// close, as the close-to-edge fix does.
class ClipSubPathsAsked : public GOVSelectCloseToPageEdge {
public:
    // The widths are those passed to the model script, 10 and 3, with the dubious check off.
    ClipSubPathsAsked()
        : GOVSelectCloseToPageEdge(10, 10, 10, 10, false, 4, 3, 3, 3, 3, false, false) {}
    // Keeps a copy made through Clone in this type. The base class's clone would lose the
    // SelectPath below, and EntryOf would find no entry of this type.
    GOVisitorBase* Clone() const override { return new ClipSubPathsAsked(*this); }
    // Records the answers first and then hands the path to the normal selection, so the
    // selection's own result is unchanged.
    bool SelectPath(GOPath* path) override {
        // The cast gives null when the clip state is not a clip path, and such a path adds nothing
        // to the answers.
        if (const auto* clip = dynamic_cast<const GOClipPath*>(path->GetClipState()))
            for (int32_t i = 0; i < clip->GetSubPathCount(); ++i)
                mAnswers += std::string(mAnswers.empty() ? "p" : " p") +
                            (IsSubPathClose(clip->GetSubPath(i)) ? "1" : "0");
        return GOVSelectCloseToPageEdge::SelectPath(path);
    }
    // Gathered over the whole run in the model's notation, as in "p1 p0 p0" for three sub-paths of
    // which only the first is close.
    std::string mAnswers;
};

// A clip's sub-paths are judged as the filled rectangles they outline: against the model's answers
// for the same rectangles filled as paths of their own (the fixture's second page).
TEST_F(CloseToPageEdgeTest, AClipsSubPathsAreJudgedFilledOneByOne) {
    const std::string file = mFolder + "/edge_clip.pdf";
    std::string expected;
    ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) + " " QZV_SOURCE_DIR
                                       "/tests/visitors/document/close_to_edge_forms_model.py '" +
                                           file + "' 10 3 0 1 2>&1",
                                       &expected),
              0)
        << expected;
    // The answers are pinned down as well as compared, so the fixture is known to hold both a
    // close sub-path and ones that are not.
    EXPECT_EQ(expected, "p1 p0 p0\n");
    ClipSubPathsAsked select;
    GODocument document(pikepdffixtures::PathOf(file));
    Entries entries;
    runlistfixture::Expand({&select}, entries);
    std::vector<GSharedObject<GOPage>> pages;
    Run(entries, document, pages);
    // The answers are read from the entry that ran in the list, not from the selection it was
    // expanded from.
    const auto* asked = runlistfixture::EntryOf<ClipSubPathsAsked>(entries);
    ASSERT_NE(asked, nullptr);
    // Only the first page's path is clipped.
    EXPECT_EQ(asked->mAnswers + "\n", expected);
}

TEST(CloseToPageEdgeUnitTest, TwelveTagsWithoutVersion) {
    GADoc doc(GAMakeInMemoryDocument());
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    GOVSelectCloseToPageEdge(1, 2, 3, 4, true, 5, 6, 7, 8, 9, true, true).WriteSettings(record);
    int32_t version = 0;
    EXPECT_FALSE(record.ReadLong(GOTaggedRecord::kTagVersions, version));
    // Indexed by tag minus one. Tag 5 holds a flag, so its place is filled with 0 and the loop
    // below skips it.
    const double doubles[] = {1, 2, 3, 4, 0, 6, 7, 8, 9};
    for (int32_t tag : {1, 2, 3, 4, 6, 7, 8, 9}) {
        double value = 0;
        EXPECT_TRUE(record.ReadDouble(tag, value)) << tag;
        EXPECT_EQ(value, doubles[tag - 1]) << tag;
    }
    bool flag = false;
    for (int32_t tag : {5, 10, 12}) {
        EXPECT_TRUE(record.ReadBool(tag, flag)) << tag;
        EXPECT_TRUE(flag);
    }
    int32_t choice = 0;
    // The choice is the sixth constructor argument but has tag 11, after both groups of widths and
    // their flags.
    EXPECT_TRUE(record.ReadLong(11, choice));
    EXPECT_EQ(choice, 5);
    // Starts from the defaults, so the values written again below can only have come from the
    // record.
    GOVSelectCloseToPageEdge read;
    read.ReadSettings(record);
    GADoc other(GAMakeInMemoryDocument());
    const GOTaggedRecord again(GADict(other, GAObjectImp::kCreateIndirect), false, false);
    read.WriteSettings(again);
    for (int32_t tag = 1; tag <= 12; ++tag) {
        GAObject a, b;
        record.Get(tag, a);
        again.Get(tag, b);
        EXPECT_TRUE(a.IsEquivalent(b)) << tag;
    }
    EXPECT_EQ(read.GetID(), 4503);
    EXPECT_EQ(read.GetFlags(), 0x4020u);
    // A choice of another type loads as 0.
    read.SetSetting(GBuffer("ExtendBeyondTrimChoice"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<double>(4)));
    // Unlike a mistyped page count or column width, which leaves the earlier value in place, the
    // double replaces the 5 read before with 0.
    read.LoadSettings();
    GADoc third(GAMakeInMemoryDocument());
    const GOTaggedRecord loaded(GADict(third, GAObjectImp::kCreateIndirect), false, false);
    read.WriteSettings(loaded);
    // The variable still holds 5 from the first record, so the 0 expected next has to come from
    // this read.
    EXPECT_TRUE(loaded.ReadLong(11, choice));
    EXPECT_EQ(choice, 0);
}

} // namespace govclosetopageedgetest
