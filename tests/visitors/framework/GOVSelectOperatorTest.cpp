/*
 * Checks the eight stack operators, one class told apart by an integer code, from their fixed
 * properties to what each does to the selection stack of an object. Most tests push entries on an
 * object, offer it to an operator through a visit method and compare the stack with one built by
 * the Stack helper. The later tests follow the identity of an operator: the code comes back from
 * the visitor id, a clone carries the code only, and the creator registers the eight ids in a
 * fixed order. The fixture registers the operator names before the first test, since the name
 * comparisons read them from the string table.
 */
#include "visitors/framework/GOVSelectOperator.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "tests/visitors/framework/GOSelectTestObjects.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using recordfile::RecordDocument;
using selecttest::Objects;

// The operators' names as the visitor library's tables give them; the library's start registers
// them in the program.
const GStringTableBuiltInEntry kOperatorNames[] = {
    {400035, "Select all"},
    {400051, "CLEAR"},
    {400040, "OR"},
    {400045, "AND"},
    {400050, "NOT"},
    {400052, "XOR"},
    {400058, "Remove top of selection stack"},
    {400057, "Duplicate top of selection stack"},
};

// Holds no per-test state; its one job is the suite-wide setup. A test that compares operator
// names has to use this fixture, or the names are not registered when it runs alone.
class GOVSelectOperatorTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, not once per test, so the table is registered a single time
    // however many tests use it.
    static void SetUpTestSuite() {
        // The count is taken from the array itself, so a row added to kOperatorNames is registered
        // without a change here.
        RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kOperatorNames,
                            static_cast<int32_t>(std::size(kOperatorNames)), false);
    }
};

// GetName fills a GString, which is converted to UTF-8 so that it can be compared with the plain
// literals of the case tables.
std::string OVSelectOperatorNameOf(const GOVisitorBase& visitor) {
    GString name;
    visitor.GetName(name);
    return GString::ToStdString(name, GUtf8EncodingGet());
}

// A stack built by pushes from an empty one, last pushed on top.
int32_t Stack(const std::vector<bool>& pushes) {
    // The expected value is made with the same push calls as the real one, so the tests depend on
    // no knowledge of how the integer encodes the entries. For example, Stack({false, true})
    // pushes false, then true, and the last element of the list is the top.
    GOSelectable stack;
    for (bool entry : pushes)
        stack.PushSelection(entry);
    return stack.GetSelectionStack();
}

// Pins the fixed properties that follow from the code alone. Codes 0 and 9 lie just outside the
// range 1 to 8 and have to yield the id -1 and zero counts, while kind and flags stay as for a
// known code.
TEST_F(GOVSelectOperatorTest, EachCodeHasItsIdNameAndCounts) {
    struct Case {
        int32_t code;
        int32_t id;
        const char* name;
        int32_t operandCount;
        // Not the net difference in depth. OR turns two entries into one and has 2 here, and
        // duplicating the top adds an entry but has 0.
        int32_t stackLevelChange;
        // Only NOT has 1 here; every other row, the two unknown codes included, has 0.
        int32_t subKind;
    };
    // The ids do not follow the codes by a fixed offset: code 3 is 1216 and code 4 is 1217, but
    // code 6 is 4200 and code 8 is 4199. The mapping therefore has to be kept pair by pair, and a
    // change to one id also touches the order test at the end.
    const Case cases[] = {
        {1, 1215, "Select all", 0, 0, 0},
        {2, 4198, "CLEAR", 0, 0, 0},
        {3, 1216, "OR", 2, 2, 0},
        {4, 1217, "AND", 2, 2, 0},
        {5, 1218, "NOT", 1, 1, 1},
        {6, 4200, "XOR", 2, 2, 0},
        {7, 1219, "Remove top of selection stack", 2, 2, 0},
        {8, 4199, "Duplicate top of selection stack", 1, 0, 0},
        {0, -1, "Unknown action", 0, 0, 0},
        {9, -1, "Unknown action", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const GOVSelectOperator op(c.code);
        EXPECT_EQ(op.GetID(), c.id);
        EXPECT_EQ(OVSelectOperatorNameOf(op), c.name);
        EXPECT_EQ(op.OperandCount(), c.operandCount);
        EXPECT_EQ(op.StackLevelChange(), c.stackLevelChange);
        EXPECT_EQ(op.GetSubID(), c.subKind);
        EXPECT_EQ(op.GetKind(), 4);
        EXPECT_EQ(op.GetFlags(), 0u);
    }
}

// Checks what each code does to the entries. Some rows put an extra entry beneath the operands to
// show that it survives: OR on (true, false, false) folds the upper two into false and leaves
// (true, false). Select all and clear push a new entry instead of overwriting the top, and an
// unknown code leaves the stack alone.
TEST_F(GOVSelectOperatorTest, StackOperations) {
    struct Case {
        const char* what;
        int32_t code;
        std::vector<bool> before;
        std::vector<bool> after;
    };
    const Case cases[] = {
        {"select all", 1, {false}, {false, true}},
        {"clear", 2, {true}, {true, false}},
        {"OR of false and true", 3, {false, true}, {true}},
        {"OR of false and false", 3, {true, false, false}, {true, false}},
        {"AND of true and false", 4, {true, false}, {false}},
        {"AND of true and true", 4, {false, true, true}, {false, true}},
        {"NOT of true", 5, {true}, {false}},
        {"NOT of false", 5, {true, false}, {true, true}},
        {"XOR of true and true", 6, {true, true}, {false}},
        {"XOR of false and true", 6, {false, true}, {true}},
        {"remove top", 7, {true, false}, {true}},
        {"duplicate top", 8, {false, true}, {false, true, true}},
        {"unknown code", 9, {true, false}, {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New objects for each case, because the expected stack is built from an empty one and
        // entries left by an earlier case would spoil the comparison.
        Objects o;
        for (bool entry : c.before)
            o.path.PushSelection(entry);
        GOVSelectOperator(c.code).VisitPath(&o.path);
        EXPECT_EQ(o.path.GetSelectionStack(), Stack(c.after));
    }
}

// The OR edge case then NOT: (false, true) -> true -> false, on one object.
TEST_F(GOVSelectOperatorTest, OrThenNot) {
    Objects o;
    o.text.PushSelection(false);
    o.text.PushSelection(true);
    // Folds the two entries into a single true, which is then the only operand the NOT below
    // finds.
    GOVSelectOperator(GOVSelectOperator::kOr).VisitText(&o.text);
    EXPECT_TRUE(o.text.IsSelected());
    GOVSelectOperator(GOVSelectOperator::kNot).VisitText(&o.text);
    EXPECT_EQ(o.text.GetSelectionStack(), Stack({false}));
}

// Every object offered is operated on once; the leaves of containers and the parts of objects
// are not, or a container would be operated on twice per walk.
TEST_F(GOVSelectOperatorTest, WhichOperationsOperate) {
    // Declared before the table because its lambdas capture it by reference and its target
    // pointers point into it.
    Objects o;
    struct Case {
        const char* what;
        // Takes the base class, so each row goes through the interface a walk would use and not
        // through a method looked up on GOVSelectOperator.
        std::function<void(GOVDefault&)> offer;
        GOSelectable* target;
        // The document is the one container with true for both its visit and its leave. The
        // clipping groups have false for both. Sub-paths are absent here, as the next test covers
        // them with their owner.
        bool operates;
    };
    // Several rows share an object, such as o.path for VisitPath, VisitElement and VisitPathBase.
    // What counts is the method called: the first two operate on the path, while VisitPathBase,
    // offered the same path, does not.
    const Case cases[] = {
        {"VisitPath", [&](GOVDefault& v) { v.VisitPath(&o.path); }, &o.path, true},
        {"VisitClipPath", [&](GOVDefault& v) { v.VisitClipPath(&o.clipPath); }, &o.clipPath, true},
        {"VisitText", [&](GOVDefault& v) { v.VisitText(&o.text); }, &o.text, true},
        {"VisitClipText", [&](GOVDefault& v) { v.VisitClipText(&o.clipText); }, &o.clipText, true},
        {"VisitImage", [&](GOVDefault& v) { v.VisitImage(&o.image); }, &o.image, true},
        {"VisitInlineImage", [&](GOVDefault& v) { v.VisitInlineImage(&o.inlineImage); },
         &o.inlineImage, true},
        {"VisitShading", [&](GOVDefault& v) { v.VisitShading(&o.shading); }, &o.shading, true},
        {"VisitMark", [&](GOVDefault& v) { v.VisitMark(&o.mark); }, &o.mark, true},
        {"VisitInlinePS", [&](GOVDefault& v) { v.VisitInlinePS(&o.inlinePs); }, &o.inlinePs, true},
        {"VisitUnknownObject", [&](GOVDefault& v) { v.VisitUnknownObject(&o.unknown); }, &o.unknown,
         true},
        {"VisitPSXObject", [&](GOVDefault& v) { v.VisitPSXObject(&o.psXObject); }, &o.psXObject,
         true},
        {"VisitXObject", [&](GOVDefault& v) { v.VisitXObject(&o.xObject); }, &o.xObject, true},
        {"EnterForm", [&](GOVDefault& v) { v.EnterForm(&o.form); }, &o.form, true},
        {"VisitPage", [&](GOVDefault& v) { v.VisitPage(&o.page); }, &o.page, true},
        {"VisitDocument", [&](GOVDefault& v) { v.VisitDocument(&o.document); }, &o.document, true},
        {"LeaveDocument", [&](GOVDefault& v) { v.LeaveDocument(&o.document); }, &o.document, true},
        {"VisitOCGroup", [&](GOVDefault& v) { v.VisitOCGroup(&o.group); }, &o.group, true},
        {"VisitAnnotation", [&](GOVDefault& v) { v.VisitAnnotation(&o.annotation); }, &o.annotation,
         true},
        {"EnterContent", [&](GOVDefault& v) { v.EnterContent(&o.formContent); }, &o.formContent,
         true},
        {"EnterPageContent", [&](GOVDefault& v) { v.EnterPageContent(&o.pageContent); },
         &o.pageContent, true},
        {"EnterFormContent", [&](GOVDefault& v) { v.EnterFormContent(&o.formContent); },
         &o.formContent, true},
        {"EnterTilingPatternContent",
         [&](GOVDefault& v) { v.EnterTilingPatternContent(&o.patternContent); }, &o.patternContent,
         true},
        {"EnterType3GlyphContent",
         [&](GOVDefault& v) { v.EnterType3GlyphContent(&o.glyphContent); }, &o.glyphContent, true},
        {"EnterType3FontResource", [&](GOVDefault& v) { v.EnterType3FontResource(&o.type3Font); },
         &o.type3Font, true},
        {"VisitType1FontResource", [&](GOVDefault& v) { v.VisitType1FontResource(&o.type1Font); },
         &o.type1Font, true},
        {"VisitType0FontResource", [&](GOVDefault& v) { v.VisitType0FontResource(&o.type0Font); },
         &o.type0Font, true},
        {"VisitTrueTypeFontResource",
         [&](GOVDefault& v) { v.VisitTrueTypeFontResource(&o.trueTypeFont); }, &o.trueTypeFont,
         true},
        {"VisitMMFontResource", [&](GOVDefault& v) { v.VisitMMFontResource(&o.mmFont); }, &o.mmFont,
         true},
        {"VisitFontResource", [&](GOVDefault& v) { v.VisitFontResource(&o.type1Font); },
         &o.type1Font, true},
        {"VisitImageResource", [&](GOVDefault& v) { v.VisitImageResource(&o.imageResource); },
         &o.imageResource, true},
        {"VisitFormResource", [&](GOVDefault& v) { v.VisitFormResource(&o.formResource); },
         &o.formResource, true},
        {"VisitXObjectResource", [&](GOVDefault& v) { v.VisitXObjectResource(&o.xObjectResource); },
         &o.xObjectResource, true},
        {"VisitShadingResource", [&](GOVDefault& v) { v.VisitShadingResource(&o.shadingResource); },
         &o.shadingResource, true},
        {"VisitPropertiesResource",
         [&](GOVDefault& v) { v.VisitPropertiesResource(&o.propertiesResource); },
         &o.propertiesResource, true},
        {"VisitExtGStateResource",
         [&](GOVDefault& v) { v.VisitExtGStateResource(&o.extGStateResource); },
         &o.extGStateResource, true},
        {"VisitResource", [&](GOVDefault& v) { v.VisitResource(&o.extGStateResource); },
         &o.extGStateResource, true},
        {"VisitObject", [&](GOVDefault& v) { v.VisitObject(&o.path); }, &o.path, true},
        {"VisitElement", [&](GOVDefault& v) { v.VisitElement(&o.path); }, &o.path, true},
        {"VisitContentObject", [&](GOVDefault& v) { v.VisitContentObject(&o.mark); }, &o.mark,
         true},
        {"VisitClippingObject", [&](GOVDefault& v) { v.VisitClippingObject(&o.clipPath); },
         &o.clipPath, true},
        {"EnterClippingGroup", [&](GOVDefault& v) { v.EnterClippingGroup(&o.clippingGroup); },
         &o.clippingGroup, false},
        {"EnterTextClippingGroup",
         [&](GOVDefault& v) { v.EnterTextClippingGroup(&o.textClippingGroup); },
         &o.textClippingGroup, false},
        {"LeaveClippingGroup", [&](GOVDefault& v) { v.LeaveClippingGroup(&o.clippingGroup); },
         &o.clippingGroup, false},
        {"LeaveTextClippingGroup",
         [&](GOVDefault& v) { v.LeaveTextClippingGroup(&o.textClippingGroup); },
         &o.textClippingGroup, false},
        {"LeavePage", [&](GOVDefault& v) { v.LeavePage(&o.page); }, &o.page, false},
        {"LeaveForm", [&](GOVDefault& v) { v.LeaveForm(&o.form); }, &o.form, false},
        {"LeaveContent", [&](GOVDefault& v) { v.LeaveContent(&o.formContent); }, &o.formContent,
         false},
        {"LeavePageContent", [&](GOVDefault& v) { v.LeavePageContent(&o.pageContent); },
         &o.pageContent, false},
        {"LeaveFormContent", [&](GOVDefault& v) { v.LeaveFormContent(&o.formContent); },
         &o.formContent, false},
        {"LeaveTilingPatternContent",
         [&](GOVDefault& v) { v.LeaveTilingPatternContent(&o.patternContent); }, &o.patternContent,
         false},
        {"LeaveType3GlyphContent",
         [&](GOVDefault& v) { v.LeaveType3GlyphContent(&o.glyphContent); }, &o.glyphContent, false},
        {"LeaveType3FontResource", [&](GOVDefault& v) { v.LeaveType3FontResource(&o.type3Font); },
         &o.type3Font, false},
        {"VisitMarkable", [&](GOVDefault& v) { v.VisitMarkable(&o.mark); }, &o.mark, false},
        {"VisitTextBase", [&](GOVDefault& v) { v.VisitTextBase(&o.text); }, &o.text, false},
        {"VisitPathBase", [&](GOVDefault& v) { v.VisitPathBase(&o.path); }, &o.path, false},
    };
    // NOT suits this check because it changes the top entry whatever it was. Starting from true,
    // one operation gives false, and a second by mistake would give true again and fail the row.
    GOVSelectOperator invert(GOVSelectOperator::kNot);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops what earlier rows left on a shared object, so each row starts from the single
        // entry true.
        c.target->Clear();
        c.target->PushSelection(true);
        c.offer(invert);
        EXPECT_EQ(c.target->GetSelectionStack(), Stack({c.operates ? false : true}));
    }
}

// A selected path counts for all its sub-paths: NOT leaves a sub-path alone that is not selected
// while its path is, and inverts every other.
TEST_F(GOVSelectOperatorTest, NotOnSubPathsOfSelectedPaths) {
    struct Case {
        const char* what;
        int32_t code;
        // When false, the owner still gets its entry but is never linked to the sub-path, so it
        // can have no influence.
        bool hasOwner;
        bool ownerIsClip;
        bool ownerSelected;
        bool subPathSelected;
        std::vector<bool> after;
    };
    // The first and third rows both end in false for different reasons: the first keeps its false
    // because the selected path holds NOT back, the third inverts true to false. The last row uses
    // clear, which pushes its false even under a selected path and so gives (false, false).
    const Case cases[] = {
        {"unselected under a selected path", 5, true, false, true, false, {false}},
        {"unselected under a selected clip path", 5, true, true, true, false, {false}},
        {"selected under a selected path", 5, true, false, true, true, {false}},
        {"unselected under an unselected path", 5, true, false, false, false, {true}},
        {"unselected without a path", 5, false, false, false, false, {true}},
        {"another operator is not held back", 2, true, false, true, false, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Objects o;
        // The cast gives both branches the type GOObject, so the reference binds to the object
        // itself and not to a copy. The push below then reaches the very path that the sub-path is
        // linked to.
        GOObject& owner = c.ownerIsClip ? static_cast<GOObject&>(o.clipPath) : o.path;
        owner.PushSelection(c.ownerSelected);
        if (c.hasOwner)
            o.subPath.SetOwnerPath(c.ownerIsClip ? static_cast<GOPathBase*>(&o.clipPath)
                                                 : static_cast<GOPathBase*>(&o.path));
        o.subPath.PushSelection(c.subPathSelected);
        // The owner's entry, the link and the sub-path's own entry all have to be in place by now,
        // since NOT takes its decision from the three together.
        GOVSelectOperator(c.code).VisitSubPath(&o.subPath);
        EXPECT_EQ(o.subPath.GetSelectionStack(), Stack(c.after));
        // The operator may read the selection of the owner but has to leave it as it was.
        EXPECT_EQ(owner.GetSelectionStack(), Stack({c.ownerSelected}));
    }
}

// The visitor id is the whole configuration: a stored operator reads back as the operator of
// its id whatever prototype reads it.
TEST_F(GOVSelectOperatorTest, ReadsItsCodeFromTheStoredId) {
    struct Case {
        int32_t storedCode;
        // Differs from storedCode in each row, so a reader that merely kept its own code would
        // fail.
        int32_t readerCode;
        int32_t code;
        const char* name;
        int32_t operandCount;
        int32_t stackLevelChange;
        int32_t subKind;
    };
    // The pairs run both ways. Stored 5 read by 1 has to raise the counts and sub kind from 0 to
    // 1, and stored 1 read by 5 has to bring them back to 0, so nothing of the prototype may
    // remain. Stored 7 read by 3 has equal counts and shows only in the code and the name.
    const Case cases[] = {
        {8, 1, 8, "Duplicate top of selection stack", 1, 0, 0},
        {5, 1, 5, "NOT", 1, 1, 1},
        {1, 5, 1, "Select all", 0, 0, 0},
        {7, 3, 7, "Remove top of selection stack", 2, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedCode);
        // Declared ahead of the record made from it, so it is destroyed after it.
        RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        GOVSelectOperator(c.storedCode).WriteHeader(record);
        GOVSelectOperator reader(c.readerCode);
        EXPECT_TRUE(reader.ReadHeader(record));
        EXPECT_EQ(reader.GetCode(), c.code);
        EXPECT_EQ(OVSelectOperatorNameOf(reader), c.name);
        EXPECT_EQ(reader.OperandCount(), c.operandCount);
        EXPECT_EQ(reader.StackLevelChange(), c.stackLevelChange);
        EXPECT_EQ(reader.GetSubID(), c.subKind);
    }
}

TEST_F(GOVSelectOperatorTest, AnIdOfNoOperatorKeepsTheCode) {
    GOVSelectOperator reader(GOVSelectOperator::kXor);
    // 2001 is none of the eight operator ids, so there is no code to derive from it. Reading still
    // reports success, and the XOR given to the constructor stays in force.
    reader.SetID(2001);
    RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), false, false);
    EXPECT_TRUE(reader.ReadSettings(record));
    EXPECT_EQ(reader.GetCode(), GOVSelectOperator::kXor);
}

// The id in the header already tells which operator it is, so the settings dictionary has to stay
// empty.
TEST_F(GOVSelectOperatorTest, WritesNoSettings) {
    RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), false, false);
    GOVSelectOperator(GOVSelectOperator::kAnd).WriteSettings(record);
    EXPECT_EQ(record.GetDict().GetCount(), 0);
}

TEST_F(GOVSelectOperatorTest, CloneIsANewOperatorOfTheSameCode) {
    GOVSelectOperator op(GOVSelectOperator::kNot);
    // Both values are moved away from 1 so that the clone can show whether it took them over.
    op.SetSeverity(3);
    op.SetReportMode(3);
    const std::unique_ptr<GOVisitorBase> clone(op.Clone());
    // Clone returns the base type. The assertion after the cast ends the test before a null
    // pointer could be used.
    const auto* copy = dynamic_cast<const GOVSelectOperator*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetCode(), GOVSelectOperator::kNot);
    EXPECT_EQ(copy->GetID(), 1218);
    EXPECT_EQ(copy->GetSubID(), 1);
    // Back at 1 and not 3: the clone is built from the code and takes over neither severity nor
    // report mode. Id and sub kind agree with the source because they follow from the code.
    EXPECT_EQ(copy->GetSeverity(), 1);
    EXPECT_EQ(copy->GetReportMode(), 1);
}

// Leaves its argument unused; the test below still expects the created operators among the ids of
// the registration that was given this callback.
void RegisterOperators(GOVisitorRegistration&) {
    CreateSelectOperators();
}

void UnregisterNothing(GOVisitorRegistration&) {}

TEST_F(GOVSelectOperatorTest, CreatorRegistersTheEightInOrder) {
    GOVisitorRegistration registration(RegisterOperators, UnregisterNothing);
    const GTable<int32_t>& ids = registration.GetIDs();
    // Not the order of the codes: read as codes, this is 1, 2, 5, 3, 4, 6, 8, 7, with NOT ahead of
    // OR and duplicate ahead of remove. The comparison goes by position, so reordering the
    // creation calls fails it.
    const std::vector<int32_t> expected = {1215, 4198, 1218, 1216, 1217, 4200, 4199, 1219};
    // An assertion and not an expectation, since the loop below indexes expected by the positions
    // of ids.
    ASSERT_EQ(ids.GetCount(), static_cast<int32_t>(expected.size()));
    for (int32_t i = 0; i < ids.GetCount(); ++i)
        EXPECT_EQ(ids[i], expected[static_cast<size_t>(i)]) << i;
    // Creation goes by visitor id and not by operator code; the caller owns the result.
    const std::unique_ptr<GOVisitorBase> created(CreateVisitor(4199));
    const auto* duplicate = dynamic_cast<const GOVSelectOperator*>(created.get());
    ASSERT_NE(duplicate, nullptr);
    EXPECT_EQ(duplicate->GetCode(), GOVSelectOperator::kDuplicateTop);
}

} // namespace
