// Colorant selection programs: the sizes and depths of appended steps, trimming past depth 42,
// replaying the last expression per colorant, and copying programs.
#include "model/native/GOColorantSelectionProgram.h"

#include "core/containers/GSet.h"
#include "core/text/GBuffer.h"
#include "model/GOSelectable.h"
#include "model/native/GOColorantSelectionPushOperator.h"
#include "model/native/GOColorantSelectionRollOperator.h"
#include "model/native/GOColorantSelectionSimpleOperator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <initializer_list>
#include <memory>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocolorantselectionprogramtest {

using Simple = GOColorantSelectionSimpleOperator;

void AppendSimple(GOColorantSelectionProgram& program, int32_t kind) {
    program.Append(std::make_unique<Simple>(kind));
}

// The set holds the names for which this push yields true; at evaluation one step gives one value,
// whatever the number of names.
void AppendNames(GOColorantSelectionProgram& program, std::initializer_list<const char*> names) {
    GSet<GBuffer> set;
    for (const char* name : names)
        set.Add(GBuffer(name));
    program.Append(std::make_unique<GOColorantSelectionPushOperator>(set));
}

// With no step there is no value on top to read, so the answer is false for a real name and for an
// empty one alike.
TEST(GOColorantSelectionProgramTest, EmptyProgramIsFalseForEveryName) {
    GOColorantSelectionProgram program;
    EXPECT_FALSE(program.Evaluate(GBuffer("Cyan")));
    EXPECT_FALSE(program.Evaluate(GBuffer("")));
}

TEST(GOColorantSelectionProgramTest, OrOfTwoNameSetsAnswersPerColorant) {
    GOColorantSelectionProgram program;
    AppendNames(program, {"Cyan"});
    AppendNames(program, {"Magenta"});
    AppendSimple(program, Simple::kPopOr);
    ASSERT_EQ(program.GetStepCount(), 3);
    // The size counts the step itself and the steps that produce its operands: 1 for the or, plus
    // 1 for each name push. The depth is the stack height once the step has run: two values go and
    // one comes, so 1. For "Cyan" the pushes give true and false, and the or gives true.
    EXPECT_EQ(program.GetStep(2).mSize, 3);
    EXPECT_EQ(program.GetStep(2).mDepth, 1);
    EXPECT_TRUE(program.Evaluate(GBuffer("Cyan")));
    EXPECT_TRUE(program.Evaluate(GBuffer("Magenta")));
    EXPECT_FALSE(program.Evaluate(GBuffer("Black")));
    // Names match byte for byte, so a different case is a different colorant.
    EXPECT_FALSE(program.Evaluate(GBuffer("cyan")));
}

// The pop counts both values as its operands, not just the top one: it spans the two pushes and
// itself (size 3) and leaves the deeper value, true, as its result. Counting one operand would cut
// the push of true out of the last expression.
TEST(GOColorantSelectionProgramTest, PopKeepsTheDeeperValue) {
    GOColorantSelectionProgram program;
    AppendSimple(program, Simple::kPushTrue);
    AppendSimple(program, Simple::kPushFalse);
    AppendSimple(program, Simple::kPop);
    EXPECT_EQ(program.GetStep(2).mSize, 3);
    EXPECT_EQ(program.GetStep(2).mDepth, 1);
    EXPECT_TRUE(program.Evaluate(GBuffer("Black")));
}

TEST(GOColorantSelectionProgramTest, SimpleKindsHaveTheirCounts) {
    struct Case {
        int32_t kind;
        int32_t operands;
        int32_t pops;
    };
    // Operands are the values a step reads, pops those it takes off. They differ for the duplicate
    // (7), which reads one value and leaves it there, so the stack grows by one. The unknown kind
    // -1 counts as reading and popping nothing.
    const Case cases[] = {{0, 0, 0}, {1, 0, 0}, {2, 2, 2}, {3, 2, 2}, {4, 1, 1},
                          {5, 2, 2}, {6, 2, 2}, {7, 1, 0}, {8, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const Simple op(c.kind);
        EXPECT_EQ(op.GetOperandCount(), c.operands);
        EXPECT_EQ(op.GetPopCount(), c.pops);
    }
    // An unknown kind leaves the stack as it is.
    GOSelectable stack;
    // One value goes in first, so both a stray pop and a stray push by the unknown kind would show
    // in the count.
    stack.PushSelection(true);
    Simple(99).Apply(GBuffer("Cyan"), stack);
    EXPECT_EQ(stack.GetSelectionStack(), 1);
}

TEST(GOColorantSelectionProgramTest, StepsEvaluateLikeTheStackOperations) {
    struct Case {
        const char* name;
        // Case has to stay an aggregate: only then do the arrays behind these lists live as long
        // as the table. A constructor taking the list would leave it pointing at an array already
        // gone.
        std::initializer_list<int32_t> kinds;
        bool expected;
    };
    const Case cases[] = {
        {"and of true and false", {0, 1, 3}, false}, {"and of true and true", {0, 0, 3}, true},
        {"xor of true and true", {0, 0, 5}, false},  {"xor of false and true", {1, 0, 5}, true},
        {"invert of false", {1, 4}, true},           {"duplicate then and", {0, 7, 3}, true},
        {"or of false and false", {1, 1, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOColorantSelectionProgram program;
        for (int32_t kind : c.kinds)
            AppendSimple(program, kind);
        // Each case is one single expression, so its last step must span the whole program. For
        // the duplicate case {0, 7, 3} the stack goes T, then T T, then T, and the and reaches
        // back over all 3 steps.
        EXPECT_EQ(program.GetStep(program.GetStepCount() - 1).mSize,
                  static_cast<int32_t>(c.kinds.size()));
        EXPECT_EQ(program.Evaluate(GBuffer("Spot")), c.expected);
    }
}

TEST(GOColorantSelectionProgramTest, RollSpansItsOperandsAndKeepsTheDepth) {
    GOColorantSelectionProgram program;
    AppendSimple(program, Simple::kPushTrue);
    AppendSimple(program, Simple::kPushFalse);
    AppendSimple(program, Simple::kPushFalse);
    // A roll by 1 over three values reads all three pushes, hence size 4, and puts as many values
    // back as it took, hence depth 3.
    program.Append(std::make_unique<GOColorantSelectionRollOperator>(3, 1));
    ASSERT_EQ(program.GetStepCount(), 4);
    EXPECT_EQ(program.GetStep(3).mSize, 4);
    EXPECT_EQ(program.GetStep(3).mDepth, 3);
    // Stack deepest first: true false false; a roll by one brings the deepest to the top.
    GOSelectable stack;
    stack.PushSelection(true);
    stack.PushSelection(false);
    stack.PushSelection(false);
    stack.Roll(3, 1);
    // The expected value comes from the same roll on a plain stack, so replaying a program and
    // working on the stack directly can't drift apart.
    EXPECT_EQ(program.Evaluate(GBuffer("Cyan")), stack.IsSelected());
}

// The walk back over the operands has to stop at the first step instead of counting down from
// INT32_MAX. The roll then spans what there is, two pushes and itself, and the depth stays 2. The
// steady clock keeps changes of the system time out of the measurement.
TEST(GOColorantSelectionProgramTest, HugeRollCountEndsOnceTheProgramIsSkipped) {
    GOColorantSelectionProgram program;
    AppendSimple(program, Simple::kPushTrue);
    AppendSimple(program, Simple::kPushFalse);
    const auto start = std::chrono::steady_clock::now();
    program.Append(std::make_unique<GOColorantSelectionRollOperator>(INT32_MAX, 1));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_LT(elapsed, std::chrono::milliseconds(500));
    EXPECT_EQ(program.GetStep(2).mSize, 3);
    EXPECT_EQ(program.GetStep(2).mDepth, 2);
    // A negative count spans nothing.
    program.Append(std::make_unique<GOColorantSelectionRollOperator>(-5, 1));
    EXPECT_EQ(program.GetStep(3).mSize, 1);
}

TEST(GOColorantSelectionProgramTest, TrimsPastDepthFortyTwoToTheTopThirtyTwo) {
    for (const int pushes : {42, 43}) {
        SCOPED_TRACE(pushes);
        GOColorantSelectionProgram program;
        for (int i = 0; i < pushes; ++i)
            AppendSimple(program, i % 2 == 0 ? Simple::kPushTrue : Simple::kPushFalse);
        // Depth 42 is still allowed; the 43rd push goes past it, and the 43 - 32 = 11 deepest
        // values are dropped with their steps.
        const int expected = pushes == 42 ? 42 : 32;
        ASSERT_EQ(program.GetStepCount(), expected);
        // Depths are renumbered from 1 after a trim: the first step kept had depth 12 before it.
        for (int i = 0; i < expected; ++i)
            EXPECT_EQ(program.GetStep(i).mDepth, i + 1);
        // The last push (index pushes - 1) decides.
        EXPECT_EQ(program.Evaluate(GBuffer("Cyan")), (pushes - 1) % 2 == 0);
    }
}

TEST(GOColorantSelectionProgramTest, TrimKeepsTheExpressionsOfTheTopValues) {
    GOColorantSelectionProgram program;
    for (int i = 0; i < 41; ++i)
        AppendSimple(program, Simple::kPushTrue);
    // Now the depth is 42 and nothing has been trimmed yet.
    AppendNames(program, {"Cyan"});
    // Depth 43: the eleven deepest pushes go.
    AppendNames(program, {"Magenta"});
    // What remains is 30 pushes of true with the two name sets on top.
    ASSERT_EQ(program.GetStepCount(), 32);
    AppendSimple(program, Simple::kPopOr);
    ASSERT_EQ(program.GetStepCount(), 33);
    EXPECT_EQ(program.GetStep(32).mDepth, 31);
    EXPECT_EQ(program.GetStep(32).mSize, 3);
    EXPECT_TRUE(program.Evaluate(GBuffer("Cyan")));
    EXPECT_TRUE(program.Evaluate(GBuffer("Magenta")));
    // The 30 true values under the or play no part: only the last expression, the two name sets
    // and the or, decides.
    EXPECT_FALSE(program.Evaluate(GBuffer("Black")));
    // Steps that left the stack but span far back hold off trimming until the stack grows past
    // them; the answer stays that of the last expression.
    for (int i = 0; i < 31; ++i)
        AppendSimple(program, Simple::kPop);
    for (int i = 0; i < 80; ++i)
        AppendSimple(program, Simple::kPushFalse);
    // Only the depth is bounded here. The number of steps may exceed it, since steps whose values
    // were popped can still be stored.
    EXPECT_LE(program.GetStep(program.GetStepCount() - 1).mDepth, 42);
    EXPECT_FALSE(program.Evaluate(GBuffer("Cyan")));
}

TEST(GOColorantSelectionProgramTest, CopiesAreIndependentAndKeepSizesAndDepths) {
    GOColorantSelectionProgram program;
    AppendSimple(program, Simple::kPushFalse);
    AppendNames(program, {"Cyan", "Yellow"});
    AppendSimple(program, Simple::kInvert);

    GOColorantSelectionProgram last;
    // The last expression is the name push and the invert, without the push of false below them.
    // Its depths are taken over from the source, so the first copied step has depth 2 and not 1.
    program.CopyLastExpressionTo(last);
    ASSERT_EQ(last.GetStepCount(), 2);
    EXPECT_EQ(last.GetStep(0).mDepth, 2);
    EXPECT_EQ(last.GetStep(1).mSize, 2);
    EXPECT_TRUE(last.GetStep(1).mOwned);
    // The operators are cloned: each program owns its own, and clearing one can't take them from
    // another.
    EXPECT_NE(last.GetStep(0).mOperator, program.GetStep(1).mOperator);

    GOColorantSelectionProgram all;
    AppendSimple(all, Simple::kPushTrue);
    // Assign replaces the content, so the push of true is gone: 3 steps, not 4.
    all.Assign(program);
    ASSERT_EQ(all.GetStepCount(), 3);
    // The source is emptied before the copy is evaluated, so the answers below can come only from
    // the copy's own operators.
    program.Clear();
    EXPECT_EQ(program.GetStepCount(), 0);
    // The clone's name set is its own.
    EXPECT_FALSE(all.Evaluate(GBuffer("Cyan")));
    EXPECT_TRUE(all.Evaluate(GBuffer("Black")));

    all.AppendSteps(last);
    ASSERT_EQ(all.GetStepCount(), 5);
    EXPECT_EQ(all.GetStep(4).mSize, 2);
    EXPECT_FALSE(all.Evaluate(GBuffer("Yellow")));
    // A program appended to itself doubles once, from 5 to 10. The steps being added must not be
    // read as source again, or the loop would have no end.
    all.AppendSteps(all);
    EXPECT_EQ(all.GetStepCount(), 10);
}

} // namespace gocolorantselectionprogramtest
