/*
 * Builds GOVTable action lists out of scripted visitors and checks validation, merging of
 * operators, insertion of selections, copying, removal and expansion. A table keeps two parallel
 * lists: the visitors that run, and for each one a node, the visitor it is attributed to. Several
 * entries may share one visitor, and after expansion a node can be a visitor that no longer runs,
 * so the tests compare pointers and count destructions besides comparing ids. Most tests fill a
 * table, call one operation and compare the text that Describe makes of the result. The messages
 * that Validate returns depend on the string table registered in the suite's set-up.
 */
#include "visitors/framework/GOVTable.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "tests/visitors/framework/GOTestVisitor.h"
#include "visitors/framework/GOVCombinedSelectOperators.h"
#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/framework/GOVDefaultSelect.h"
#include "visitors/framework/GOVRunContext.h"
#include "visitors/framework/GOVSelectFromUser.h"
#include "visitors/framework/GOVSelectOperator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The validation's texts as the visitor library's tables give them.
const GStringTableBuiltInEntry kValidationTexts[] = {
    {14700, "Correct"},
    {14701, "Line %1: OR needs to be preceded by 2 Selects"},
    {14702, "Line %1: AND needs to be preceded by 2 Selects"},
    {14705, "Line %1: XOR needs to be preceded by 2 Selects"},
    {14710, "Line %1: Incomplete Action"},
    {14711, "Line %1: Remove top of selection stack needs to be preceded by a Select"},
    {14712, "Line %1: Duplicate top of selection stack needs to be preceded by a Select"},
    {14713, "Line %1: NOT needs to be preceded by a Select"},
    {14714, "Line %1: Save selection needs to be preceded by a Select"},
    {14715, "Line %1: Not enough selections on stack preceding a ROLL"},
    {14716, "Line %1: Action needs to be preceded by a Select"},
};

class GOVTableTest : public ::testing::Test {
protected:
    // GoogleTest runs this once before the first test of the suite. Validate's messages are
    // compared word for word, so the texts have to be registered before any table is validated.
    static void SetUpTestSuite() {
        RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kValidationTexts,
                            static_cast<int32_t>(std::size(kValidationTexts)), false);
    }
};

// Goes through UTF-8 on the way out, the same encoding Line::Validate uses on the way in, so a
// Step's message comes back unchanged.
std::string Text(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// What an action-list line stands for in these tests: an id and a kind, with its operand count,
// its own validation, the run context it was given, how many run entries it expands into, and a
// count of the deaths of it and its clones.
struct Step {
    // The tables' expected strings are made of this number, since Describe prints it for ordinary
    // entries.
    int32_t id;
    int32_t kind;
    // States how many selections the line consumes or needs, not how many it leaves. AND has 2 and
    // still leaves one for a following check, while the three-operand roll leaves enough for an
    // AND.
    int32_t operands = 0;
    bool valid = true;
    // Read only when valid is false. If it is empty too, the line fails without an explanation and
    // the table has to supply the text itself.
    const char* why = "";
};

// A visitor whose answers to the table all come from its Step and its public fields, so a test can
// script validation and expansion line by line. It also records what the table does to it: the
// context it is handed and its destruction.
class Line : public GOTestVisitor {
public:
    explicit Line(const Step& step, int* deaths = nullptr)
        : GOTestVisitor(step.id, step.kind), mStep(step), mDeaths(deaths) {}
    // A clone carries the same counter pointer, so originals and clones add up in one number. A
    // null counter turns the counting off.
    ~Line() override {
        if (mDeaths)
            ++*mDeaths;
    }

    // The implicit copy takes over the step, the counter and the number of run entries. It copies
    // the context pointer as well, so a clone points at its original's context until SetRunContext
    // is called on it.
    GOVisitorBase* Clone() const override { return new Line(*this); }
    bool Validate(GString& why) const override {
        if (mStep.valid)
            return true;
        // Overwrites the caller's text even when the reason is empty; on success the text is left
        // untouched.
        why = GString::FromStdString(mStep.why, GUtf8EncodingGet());
        return false;
    }
    int32_t OperandCount() const override { return mStep.operands; }
    void SetRunContext(GOVRunContext* context) override { mContext = context; }
    // Appends clones and never the line itself, so the run list and the original have separate
    // lifetimes. With mRunEntries at 0 the line vanishes from the run, with 2 it runs twice.
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override {
        for (int i = 0; i < mRunEntries; ++i)
            runList.Append(Clone());
    }

    Step mStep;
    // Not owned. It must outlive the line and all its clones, which is why the tests declare the
    // counter outside the scope that holds the table.
    int* mDeaths;
    // Stays null until a table hands over its context, so a null here shows that a line was never
    // adopted.
    GOVRunContext* mContext = nullptr;
    int mRunEntries = 1;
};

// The third number is the operand count and defaults to 0. The table must also tell operators
// apart by id: OR and remove-top both have 2 operands but produce different messages when the
// stack is too short.
const Step kSelect{100, GOVisitorBase::kSelect};
const Step kOr{1216, GOVisitorBase::kSelect, 2};
const Step kAnd{1217, GOVisitorBase::kSelect, 2};
const Step kXor{4200, GOVisitorBase::kSelect, 2};
const Step kNot{1218, GOVisitorBase::kSelect, 1};
const Step kRemoveTop{1219, GOVisitorBase::kSelect, 2};
const Step kDuplicateTop{4199, GOVisitorBase::kSelect, 1};
const Step kSaveSelection{4830, GOVisitorBase::kSelect, 1};
const Step kRoll3{4824, GOVisitorBase::kSelect, 3};
const Step kSplit{4882, GOVisitorBase::kControl};
const Step kControl{300, GOVisitorBase::kControl};
const Step kGroup{4724, GOVisitorBase::kCosmeticGroup};
const Step kCheck{200, GOVisitorBase::kCheck};
const Step kChange{201, GOVisitorBase::kChange};
// These two fail their own validation whatever the stack holds. The first gives no reason, the
// second a reason with a %1 that the table replaces by the line number.
const Step kSilentlyBroken{202, GOVisitorBase::kCheck, 0, false, ""};
const Step kBroken{203, GOVisitorBase::kCheck, 0, false, "Line %1: No colour space chosen"};

// Each step becomes a heap object that the table then owns and deletes. Pass a counter only where
// the test needs to see those deletions.
void Fill(GOVTable& table, const std::vector<Step>& steps, int* deaths = nullptr) {
    for (const Step& step : steps)
        table.AppendVisitor(new Line(step, deaths));
}

// Validate returns 0 for a correct list, 1 for a selection-stack error and 2 for a line that fails
// its own validation. The reported line counts from 1 and is -1 when nothing is wrong. Stack
// errors are looked for in strict mode only, a line's own failure in both modes.
TEST_F(GOVTableTest, ValidateFollowsTheSelectionStack) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool strict;
        int32_t result;
        int32_t line;
        const char* message;
    };
    const char* const kCorrect = "Correct";
    const Case cases[] = {
        {"empty, strict", {}, true, 0, -1, kCorrect},
        {"empty, lenient", {}, false, 0, -1, kCorrect},
        {"a check acts on everything", {kCheck, kChange}, true, 0, -1, kCorrect},
        {"two selects and AND", {kSelect, kSelect, kAnd, kCheck}, true, 0, -1, kCorrect},
        {"AND after one select",
         {kSelect, kAnd},
         true,
         1,
         2,
         "Line 2: AND needs to be preceded by 2 Selects"},
        {"OR after one select",
         {kSelect, kOr},
         true,
         1,
         2,
         "Line 2: OR needs to be preceded by 2 Selects"},
        {"XOR after one select",
         {kSelect, kXor},
         true,
         1,
         2,
         "Line 2: XOR needs to be preceded by 2 Selects"},
        {"AND after a check counts one entry",
         {kCheck, kAnd},
         true,
         1,
         2,
         "Line 2: AND needs to be preceded by 2 Selects"},
        {"NOT first", {kNot, kCheck}, true, 1, 1, "Line 1: NOT needs to be preceded by a Select"},
        {"save selection first",
         {kSaveSelection},
         true,
         1,
         1,
         "Line 1: Save selection needs to be preceded by a Select"},
        {"remove top first",
         {kRemoveTop},
         true,
         1,
         1,
         "Line 1: Remove top of selection stack needs to be preceded by a Select"},
        {"remove top takes one entry",
         {kSelect, kSelect, kRemoveTop, kOr},
         true,
         1,
         4,
         "Line 4: OR needs to be preceded by 2 Selects"},
        {"duplicate top first",
         {kDuplicateTop},
         true,
         1,
         1,
         "Line 1: Duplicate top of selection stack needs to be preceded by a Select"},
        {"duplicate top adds one entry",
         {kSelect, kDuplicateTop, kXor, kNot, kSaveSelection, kCheck},
         true,
         0,
         -1,
         kCorrect},
        {"roll short of its operands",
         {kSelect, kSelect, kRoll3},
         true,
         1,
         3,
         "Line 3: Not enough selections on stack preceding a ROLL"},
        {"roll with its operands",
         {kSelect, kSelect, kSelect, kRoll3, kAnd},
         true,
         0,
         -1,
         kCorrect},
        {"split empties the stack, strict",
         {kSelect, kSplit, kCheck},
         true,
         1,
         3,
         "Line 3: Action needs to be preceded by a Select"},
        {"split empties the stack, lenient", {kSelect, kSplit, kCheck}, false, 0, -1, kCorrect},
        {"control and group need no select",
         {kSelect, kSplit, kControl, kGroup, kSelect, kCheck},
         true,
         0,
         -1,
         kCorrect},
        {"stack errors are not looked for when lenient",
         {kSelect, kAnd, kNot},
         false,
         0,
         -1,
         kCorrect},
        {"own failure without a message, lenient",
         {kSelect, kSilentlyBroken},
         false,
         2,
         2,
         "Line 2: Incomplete Action"},
        {"own failure without a message, strict",
         {kSelect, kCheck, kSilentlyBroken},
         true,
         2,
         3,
         "Line 3: Incomplete Action"},
        {"own failure comes before the stack",
         {kSelect, kSplit, kBroken},
         true,
         2,
         3,
         "Line 3: No colour space chosen"},
        {"first failure wins",
         {kAnd, kBroken},
         true,
         1,
         1,
         "Line 1: AND needs to be preceded by 2 Selects"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVTable table;
        Fill(table, c.steps);
        // Both outputs start with values that no case expects, so a Validate that returned early
        // without setting them, for instance on the empty list, would be noticed.
        GString message("stale");
        int32_t line = 99;
        EXPECT_EQ(table.Validate(message, line, c.strict), c.result);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(Text(message), c.message);
    }
}

// The kinds and visitor ids of the entries, with the merged runs' codes, so that one string
// shows a whole table.
std::string Describe(const GTable<GOVisitorBase*>& visitors) {
    std::string out;
    for (int32_t i = 0; i < visitors.GetCount(); ++i) {
        if (!out.empty())
            out += ' ';
        const GOVisitorBase* visitor = visitors[i];
        // The special classes are tested before the fallback to the id, so a merged run shows its
        // codes and an inserted user selection shows as a word. A table can therefore read "100
        // user 1217 200".
        if (auto* combined = dynamic_cast<const GOVCombinedSelectOperators*>(visitor)) {
            out += "combined(";
            for (int32_t k = 0; k < combined->GetCodes().GetCount(); ++k)
                out += (k ? "," : "") + std::to_string(combined->GetCodes()[k]);
            out += ')';
        } else if (dynamic_cast<const GOVSelectFromUser*>(visitor)) {
            out += "user";
        } else {
            out += std::to_string(visitor->GetID());
        }
    }
    return out;
}

// Two or more neighbouring operators become one entry that lists their codes in order; a single
// operator stays as it was. NOT and CLEAR are not mergeable and end a run. In the first case five
// entries become three: select-all and OR merge to (1,3), NOT stands alone, and the two ANDs merge
// to (4,4).
TEST_F(GOVTableTest, CombineSelectOperatorsMergesRunsOfMergeableOperators) {
    using Op = GOVSelectOperator;
    struct Case {
        const char* name;
        std::vector<int32_t> codes; // 0 stands for a check
        const char* expected;
    };
    const Case cases[] = {
        {"select all, OR, NOT, AND, AND",
         {Op::kSelectAll, Op::kOr, Op::kNot, Op::kAnd, Op::kAnd},
         "combined(1,3) 1218 combined(4,4)"},
        {"a lone operator stays", {Op::kOr, 0, Op::kAnd}, "1216 200 1217"},
        {"CLEAR never joins", {Op::kClear, Op::kOr, Op::kClear}, "4198 1216 4198"},
        {"every mergeable code",
         {0, Op::kSelectAll, Op::kDuplicateTop, Op::kXor, Op::kRemoveTop, Op::kAnd, Op::kOr, 0},
         "200 combined(1,8,6,7,4,3) 200"},
        {"NOT splits a run", {Op::kOr, Op::kNot, Op::kOr, Op::kNot}, "1216 1218 1216 1218"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVTable table;
        for (int32_t code : c.codes) {
            if (code == 0)
                table.AppendVisitor(new Line(kCheck));
            else
                table.AppendVisitor(new GOVSelectOperator(code));
        }
        // The return value is the number of entries left, not the number merged. A merged entry is
        // also its own node here, so both lists must read the same.
        const int32_t count = table.CombineSelectOperators();
        EXPECT_EQ(Describe(table.Visitors()), c.expected);
        EXPECT_EQ(count, table.Visitors().GetCount());
        EXPECT_EQ(Describe(table.Nodes()), c.expected);
    }
}

// Where a run of selections ends, a user selection and an AND (1217) are inserted, which
// intersects the result with what the user chose. Lists that start with an action have no run to
// narrow and stay unchanged.
TEST_F(GOVTableTest, InsertUserSelectionsNarrowsWhereSelectionsEnd) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char* expected;
    };
    // Save-selection is itself of the select kind, yet it has to store the narrowed selection, so
    // the pair goes in before it. It then opens a new run, which needs a second pair before the
    // check. Control lines and groups do not end a run: the pair waits until the check.
    const Case cases[] = {
        {"select then check", {kSelect, kCheck}, "100 user 1217 200"},
        {"a run of selects ends once",
         {kSelect, kSelect, kCheck, kChange},
         "100 100 user 1217 200 201"},
        {"save selection ends a run and starts one",
         {kSelect, kSaveSelection, kCheck},
         "100 user 1217 4830 user 1217 200"},
        {"control and group leave the state",
         {kSelect, kControl, kGroup, kCheck},
         "100 300 4724 user 1217 200"},
        {"no select before", {kCheck, kChange}, "200 201"},
        {"every run", {kSelect, kCheck, kSelect, kChange}, "100 user 1217 200 100 user 1217 201"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVTable table;
        Fill(table, c.steps);
        table.InsertUserSelections();
        EXPECT_EQ(Describe(table.Visitors()), c.expected);
        ASSERT_EQ(table.Nodes().GetCount(), table.Visitors().GetCount());
        // The inserted entries are their own nodes, unlike the select-all that EnsureLeadingSelect
        // adds, whose node is the line after it.
        for (int32_t i = 0; i < table.Visitors().GetCount(); ++i)
            EXPECT_EQ(table.Nodes()[i], table.Visitors()[i]) << "entry " << i;
    }
}

// Covers the three situations in turn: an empty table gets nothing, a list that starts with a
// check gets a select-all in front, and a second call adds no other because the list now starts
// with a select.
TEST_F(GOVTableTest, EnsureLeadingSelectAddsSelectAllForTheFirstLine) {
    GOVTable table;
    table.EnsureLeadingSelect();
    EXPECT_EQ(table.Visitors().GetCount(), 0);

    Fill(table, {kCheck, kSelect});
    table.EnsureLeadingSelect();
    ASSERT_EQ(Describe(table.Visitors()), "1215 200 100");
    auto* selectAll = dynamic_cast<GOVSelectOperator*>(table.Visitors()[0]);
    ASSERT_NE(selectAll, nullptr);
    EXPECT_EQ(selectAll->GetCode(), GOVSelectOperator::kSelectAll);
    // The added entry is attributed to the line it was added for, so entries 0 and 1 both have the
    // check as their node.
    EXPECT_EQ(table.Nodes()[0], table.Visitors()[1]);
    EXPECT_EQ(table.Nodes()[1], table.Visitors()[1]);

    table.EnsureLeadingSelect();
    EXPECT_EQ(Describe(table.Visitors()), "1215 200 100");
}

// Sharing has to survive a copy: three entries with one visitor must become three entries with one
// clone. A clone per entry would print the same ids, so only the pointer comparisons can tell the
// difference.
TEST_F(GOVTableTest, CopyFromClonesEachSharedVisitorOnce) {
    GOVTable source;
    auto* shared = new Line(kCheck);
    source.AppendVisitor(shared);
    // Puts the same pointer in again, once behind and once in front of the first entry. The table
    // has to cope with one visitor held by several entries.
    source.InsertVisitor(1, shared);
    source.InsertVisitor(0, shared);
    source.EnsureLeadingSelect();
    ASSERT_EQ(source.Visitors().GetCount(), 4);

    GOVTable copy;
    copy.CopyFrom(source);
    const GTable<GOVisitorBase*>& visitors = copy.Visitors();
    ASSERT_EQ(Describe(visitors), "1215 200 200 200");
    EXPECT_NE(visitors[1], shared);
    EXPECT_EQ(visitors[2], visitors[1]);
    EXPECT_EQ(visitors[3], visitors[1]);
    // The select-all entry's node is the first line, the same clone.
    EXPECT_EQ(copy.Nodes()[0], visitors[1]);
    // The clone must be moved to the copy's own context; a pointer left over from the source would
    // dangle once the source is gone.
    EXPECT_EQ(static_cast<Line*>(visitors[1])->mContext, copy.GetRunContext());
}

// A visitor may be deleted only when no entry holds it any more, either as visitor or as node. The
// select-all is not a Line, so its deletion does not show in the counter.
TEST_F(GOVTableTest, RemoveAtDeletesWhatNoEntryHolds) {
    int deaths = 0;
    {
        GOVTable table;
        auto* shared = new Line(kCheck, &deaths);
        table.AppendVisitor(shared);
        table.AppendVisitor(shared);
        Fill(table, {kChange}, &deaths);
        table.EnsureLeadingSelect();
        ASSERT_EQ(Describe(table.Visitors()), "1215 200 200 201");

        // Entry 3 is the change, the only entry that holds it, so its count goes up at once.
        table.RemoveAt(3);
        EXPECT_EQ(deaths, 1);
        // The select-all entry's node is the shared check, which other entries still hold.
        table.RemoveAt(0);
        // Removes the first of the two shared entries. The second still holds the visitor, so the
        // count stays at 1 until that one goes too.
        table.RemoveAt(0);
        EXPECT_EQ(deaths, 1);
        table.RemoveAt(0);
        EXPECT_EQ(deaths, 2);
        EXPECT_EQ(table.Visitors().GetCount(), 0);
    }
    // The destructor of the emptied table must not delete anything a second time.
    EXPECT_EQ(deaths, 2);
}

// Expansion replaces the visitors by their run entries and keeps the originals as nodes, so an
// entry of the run can be traced back to its line. Run entries get a new context, while the
// originals keep the one they had.
TEST_F(GOVTableTest, ExpandRunsEveryEntryUnderAFreshContext) {
    int deaths = 0;
    {
        GOVTable table;
        auto* twice = new Line(kCheck, &deaths);
        twice->mRunEntries = 2;
        table.AppendVisitor(twice);
        auto* never = new Line(kControl, &deaths);
        never->mRunEntries = 0;
        table.AppendVisitor(never);
        auto* once = new Line(kChange, &deaths);
        table.AppendVisitor(once);
        EXPECT_EQ(twice->mContext, table.GetRunContext());

        table.Expand();
        ASSERT_EQ(Describe(table.Visitors()), "200 200 201");
        // The first line produced two entries and so appears twice; the control line produced none
        // and is missing from both lists.
        const GOVisitorBase* expectedNodes[] = {twice, twice, once};
        for (int32_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_NE(table.Visitors()[i], expectedNodes[i]);
            EXPECT_EQ(table.Nodes()[i], expectedNodes[i]);
            EXPECT_EQ(static_cast<Line*>(table.Visitors()[i])->mContext, table.GetRunContext());
        }
        // The replaced visitors stay as nodes, and the context they hold stays usable: the
        // sanitizers see a use of freed memory otherwise.
        EXPECT_NE(twice->mContext, table.GetRunContext());
        EXPECT_EQ(twice->mContext->GetFlags(), 0);
        // Nothing may be deleted yet, not even the control line, although no entry refers to it
        // after the expansion.
        EXPECT_EQ(deaths, 0);
        table.Clear();
        // Three originals, including the control line without run entries, plus the three clones
        // of the run: 3 + 3 = 6.
        EXPECT_EQ(deaths, 6);
        EXPECT_EQ(table.Nodes().GetCount(), 0);
    }
    EXPECT_EQ(deaths, 6);
}

// The smallest usable select: it has an id for Describe and no settings, so reading and writing
// them are empty.
class IdSelect : public GOVDefaultSelect {
public:
    explicit IdSelect(int32_t id) { SetID(id); }
    GOVisitorBase* Clone() const override { return new IdSelect(GetID()); }
    void WriteSettings(const GOTaggedRecord&) const override {}
    bool ReadSettings(const GOTaggedRecord&) override { return true; }
};

// A check that brings its own select. The base class does the expansion under test; this class
// only supplies the two ids and a Clone.
class NarrowedCheck : public GOVDefaultCheck {
public:
    NarrowedCheck(int32_t id, int32_t selectID) {
        SetID(id);
        SetSelectVisitor(new IdSelect(selectID));
    }
    NarrowedCheck(const NarrowedCheck& other) = default;
    GOVisitorBase* Clone() const override { return new NarrowedCheck(*this); }
    void WriteSettings(const GOTaggedRecord&) const override {}
    bool ReadSettings(const GOTaggedRecord&) override { return true; }
};

// A check with a select of its own runs between operators that narrow the selection and restore
// it; the run stays valid, and the restore of one check merges with the narrowing of the next.
TEST_F(GOVTableTest, ChecksWithSelectsExpandIntoValidRuns) {
    GOVTable table;
    table.AppendVisitor(new IdSelect(100));
    auto* first = new NarrowedCheck(500, 101);
    table.AppendVisitor(first);
    auto* second = new NarrowedCheck(501, 102);
    table.AppendVisitor(second);
    table.Expand();
    // Each check turns into five entries: duplicate the top (4199), its own select, AND (1217),
    // the check, remove the top (1219). With the leading select that makes 1 + 5 + 5 = 11. The
    // stack goes 1, 2, 3, 2 and back to 1 after the removal, so the second check starts from the
    // same selection as the first.
    ASSERT_EQ(Describe(table.Visitors()), "100 4199 101 1217 500 1219 4199 102 1217 501 1219");
    // Entries 1 to 5 belong to the first check and 6 to 10 to the second, the operators included,
    // so a problem in a helper entry leads back to the check it serves.
    for (int32_t i = 1; i < 11; ++i)
        EXPECT_EQ(table.Nodes()[i], i < 6 ? first : second) << "entry " << i;

    GString message;
    int32_t line = 0;
    EXPECT_EQ(table.Validate(message, line, true), GOVTable::kValid);
    EXPECT_EQ(Text(message), "Correct");

    // Only the remove-top of the first check and the duplicate-top of the second are neighbours;
    // they merge to (7,8) and 11 entries become 10. The merged entry belongs to neither check and
    // is its own node.
    EXPECT_EQ(table.CombineSelectOperators(), 10);
    EXPECT_EQ(Describe(table.Visitors()), "100 4199 101 1217 500 combined(7,8) 102 1217 501 1219");
    EXPECT_EQ(Describe(table.Nodes()), "100 500 500 500 500 combined(7,8) 501 501 501 501");
}

// AppendClones must copy, since the list keeps its visitors. These live on the stack, and a table
// that took the pointers would delete objects that were never allocated with new.
TEST_F(GOVTableTest, AppendClonesLeavesTheListItsVisitors) {
    int deaths = 0;
    Line first(kSelect, &deaths);
    Line second(kCheck, &deaths);
    GTable<GOVisitorBase*> list{&first, &second};
    {
        GOVTable table;
        table.AppendClones(list);
        ASSERT_EQ(Describe(table.Visitors()), "100 200");
        EXPECT_NE(table.Visitors()[0], &first);
        EXPECT_EQ(first.mContext, nullptr);
        EXPECT_EQ(static_cast<Line*>(table.Visitors()[1])->mContext, table.GetRunContext());
    }
    // Only the two clones have died with the table. The originals are destroyed at the end of the
    // test, before the counter, because they were declared after it.
    EXPECT_EQ(deaths, 2);
}

} // namespace
