/*
 * Runs a list of select operators merged into one visitor against an object and checks the
 * selection stack it leaves. Expected stacks are written out by hand, replayed on a plain list of
 * booleans, or produced by visiting a second object with the same operators one at a time. Stacks
 * are read from the top down on a copy, so a check never disturbs the object. A last test does the
 * same for the visitor that pushes a bit of the user flags.
 */
#include "visitors/framework/GOVCombinedSelectOperators.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/content/GOUnknownObject.h"
#include "visitors/framework/GOVSelectFromUser.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

const GStringTableBuiltInEntry kNames[] = {
    {474300, "Combined Select Operators"},
};

class GOVCombinedSelectOperatorsTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the name is registered by the time a test
    // asks for it.
    static void SetUpTestSuite() {
        RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kNames,
                            static_cast<int32_t>(std::size(kNames)), false);
    }
};

std::string NameOf(const GOVisitorBase& visitor) {
    GString name;
    visitor.GetName(name);
    return GString::ToStdString(name, GUtf8EncodingGet());
}

// Needs at least one code: at(0) throws on an empty list. The first code goes in through the
// constructor and the rest are appended, which keeps the run in list order.
std::unique_ptr<GOVCombinedSelectOperators> Combine(const std::vector<int32_t>& codes) {
    auto combined = std::make_unique<GOVCombinedSelectOperators>(GOVSelectOperator(codes.at(0)));
    for (size_t i = 1; i < codes.size(); ++i)
        combined->Append(GOVSelectOperator(codes[i]));
    return combined;
}

// The entries from the top down, read off by popping a copy.
std::vector<bool> TopDown(const GOSelectable& stack, size_t depth) {
    // Pop changes the stack, so the reading is done on a copy and the caller can go on using its
    // object. After pushing false and then true, a depth of 2 gives {true, false}.
    GOSelectable copy(stack);
    std::vector<bool> entries;
    for (size_t i = 0; i < depth; ++i) {
        entries.push_back(copy.IsSelected());
        copy.Pop();
    }
    return entries;
}

// The operators' stack operations on a list, top at the back: select all pushes true, OR, AND
// and XOR pop two and push the result, remove top pops, duplicate top pushes a copy of the top.
void ApplyToModel(int32_t code, std::vector<bool>& stack) {
    // Needs two entries. Both are copied into plain bools before the pops, because back() on a
    // vector<bool> yields a proxy into the storage. Two pops and one push leave the list one entry
    // shorter.
    auto popTwo = [&stack](auto op) {
        const bool top = stack.back();
        stack.pop_back();
        const bool below = stack.back();
        stack.pop_back();
        stack.push_back(op(top, below));
    };
    switch (code) {
    case GOVSelectOperator::kSelectAll:
        stack.push_back(true);
        break;
    case GOVSelectOperator::kOr:
        popTwo([](bool a, bool b) { return a || b; });
        break;
    case GOVSelectOperator::kAnd:
        popTwo([](bool a, bool b) { return a && b; });
        break;
    case GOVSelectOperator::kXor:
        popTwo([](bool a, bool b) { return a != b; });
        break;
    case GOVSelectOperator::kRemoveTop:
        stack.pop_back();
        break;
    case GOVSelectOperator::kDuplicateTop:
        stack.push_back(stack.back());
        break;
    default:
        // FAIL returns from the function, which works only because the function returns void.
        FAIL() << "code " << code << " is never merged";
    }
}

// How many entries the operation reads below it.
size_t EntriesTaken(int32_t code) {
    switch (code) {
    case GOVSelectOperator::kSelectAll:
        return 0;
    case GOVSelectOperator::kOr:
    case GOVSelectOperator::kAnd:
    case GOVSelectOperator::kXor:
        return 2;
    // Covers remove top and duplicate top. Duplicating leaves its operand in place but still needs
    // one to read.
    default:
        return 1;
    }
}

TEST_F(GOVCombinedSelectOperatorsTest, IsANamelessSelectThatCountsNoOperands) {
    const auto combined = Combine({GOVSelectOperator::kOr, GOVSelectOperator::kAnd,
                                   GOVSelectOperator::kXor, GOVSelectOperator::kRemoveTop});
    EXPECT_EQ(NameOf(*combined), "Combined Select Operators");
    EXPECT_EQ(combined->GetKind(), GOVisitorBase::kSelect);
    EXPECT_EQ(combined->OperandCount(), 0);
    // Run separately, these four codes would each shorten the stack by one, yet the merged visitor
    // is expected to report no change.
    EXPECT_EQ(combined->StackLevelChange(), 0);
    EXPECT_EQ(combined->GetID(), -1);
    EXPECT_EQ(combined->GetSubID(), 0);
    EXPECT_EQ(combined->GetFlags(), 0u);

    std::unique_ptr<GOVisitorBase> clone(combined->Clone());
    // Clone hands over a raw pointer that the unique_ptr owns. The two ASSERTs stop the test
    // before a null copy is dereferenced or a short code list is indexed.
    auto* copy = dynamic_cast<GOVCombinedSelectOperators*>(clone.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetCodes().GetCount(), 4);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(copy->GetCodes()[i], combined->GetCodes()[i]);
}

TEST_F(GOVCombinedSelectOperatorsTest, AppliesItsCodesInOrderToEachObject) {
    struct Case {
        const char* name;
        std::vector<bool> pushes; // last pushed on top
        std::vector<int32_t> codes;
        // Its length also sets how many entries are read back, so anything deeper goes unchecked.
        std::vector<bool> expectedTopDown;
    };
    // Third row: select all and duplicate put two trues above the false, and XOR turns them into
    // one false, giving {false, false}. The last row depends on order: removing false and pushing
    // true gives {true, true}, while pushing first would leave {false, true}.
    const Case cases[] = {
        // (a OR b) AND c with a, b, c = false, true, false from the top
        {"or then and",
         {false, true, false},
         {GOVSelectOperator::kOr, GOVSelectOperator::kAnd},
         {false}},
        {"or then and, all kept",
         {true, true, false},
         {GOVSelectOperator::kOr, GOVSelectOperator::kAnd},
         {true}},
        {"select all, duplicate, xor",
         {false},
         {GOVSelectOperator::kSelectAll, GOVSelectOperator::kDuplicateTop, GOVSelectOperator::kXor},
         {false, false}},
        {"remove top then select all",
         {true, false},
         {GOVSelectOperator::kRemoveTop, GOVSelectOperator::kSelectAll},
         {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOUnknownObject object;
        for (bool entry : c.pushes)
            object.PushSelection(entry);
        Combine(c.codes)->VisitObject(&object);
        EXPECT_EQ(TopDown(object, c.expectedTopDown.size()), c.expectedTopDown);
    }
}

// Reaching an object through any visit operation applies the whole run once.
TEST_F(GOVCombinedSelectOperatorsTest, VisitsOfEveryKindApplyTheRun) {
    // The two pushed trues XOR to false above the original true. A second application would add
    // another false and read back as {false, false}.
    const auto combined = Combine(
        {GOVSelectOperator::kSelectAll, GOVSelectOperator::kSelectAll, GOVSelectOperator::kXor});
    GOUnknownObject object;
    object.PushSelection(true);
    combined->VisitUnknownObject(&object);
    EXPECT_EQ(TopDown(object, 2), (std::vector<bool>{false, true}));
}

TEST_F(GOVCombinedSelectOperatorsTest, RandomRunsMatchSeparateOperatorsAndTheStackModel) {
    // A code added here also needs a case in ApplyToModel and the right count in EntriesTaken.
    const int32_t mergeable[] = {GOVSelectOperator::kSelectAll, GOVSelectOperator::kOr,
                                 GOVSelectOperator::kAnd,       GOVSelectOperator::kXor,
                                 GOVSelectOperator::kRemoveTop, GOVSelectOperator::kDuplicateTop};
    // The fixed seed repeats the same runs with a given standard library. The distributions may
    // map the numbers differently in another one.
    std::mt19937 random(20261217);
    for (int trial = 0; trial < 2000; ++trial) {
        SCOPED_TRACE(trial);
        GOUnknownObject combinedObject;
        GOUnknownObject separateObject;
        std::vector<bool> model;
        const int depth = std::uniform_int_distribution<int>(0, 32)(random);
        for (int i = 0; i < depth; ++i) {
            const bool entry = (random() & 1) != 0;
            combinedObject.PushSelection(entry);
            separateObject.PushSelection(entry);
            model.push_back(entry);
        }
        // The model follows only runs that stay within the 32 entries and never take more
        // than the stack holds; the two objects are compared on every run.
        bool modelled = true;
        std::vector<int32_t> codes;
        const int length = std::uniform_int_distribution<int>(2, 12)(random);
        for (int i = 0; i < length; ++i) {
            const int32_t code = mergeable[random() % std::size(mergeable)];
            codes.push_back(code);
            const size_t needs = EntriesTaken(code);
            const bool grows =
                code == GOVSelectOperator::kSelectAll || code == GOVSelectOperator::kDuplicateTop;
            // Checked before the model is touched, since back() on an empty list is undefined. OR
            // on a single entry needs two, for example, so modelling stops there for the rest of
            // the run, while codes are still drawn for the two objects.
            if (model.size() < needs || (grows && model.size() == 32))
                modelled = false;
            if (modelled)
                ApplyToModel(code, model);
        }
        Combine(codes)->VisitObject(&combinedObject);
        for (int32_t code : codes)
            GOVSelectOperator(code).VisitObject(&separateObject);
        EXPECT_EQ(combinedObject.GetSelectionStack(), separateObject.GetSelectionStack());
        if (modelled) {
            // The model keeps its top at the back, so it is reversed to match the top-down
            // reading.
            EXPECT_EQ(TopDown(combinedObject, model.size()),
                      std::vector<bool>(model.rbegin(), model.rend()));
        }
    }
}

TEST_F(GOVCombinedSelectOperatorsTest, SelectFromUserPushesBitZeroOfTheUserFlags) {
    struct Case {
        uint32_t flags;
        bool selected;
    };
    // Flags of 2 are non-zero with bit 0 clear, so they must give false. 0x80000001 shows that a
    // high bit does not disturb the result.
    const Case cases[] = {{0, false}, {1, true}, {2, false}, {3, true}, {0x80000001u, true}};
    GOVSelectFromUser fromUser;
    EXPECT_EQ(fromUser.GetKind(), GOVisitorBase::kSelect);
    EXPECT_EQ(fromUser.GetSubID(), 0);
    EXPECT_EQ(NameOf(fromUser), "Unknown action");
    std::unique_ptr<GOVisitorBase> clone(fromUser.Clone());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        for (GOVisitorBase* visitor : {static_cast<GOVisitorBase*>(&fromUser), clone.get()}) {
            GOUnknownObject object;
            // The opposite value goes in first, so a visitor that pushed nothing, or overwrote the
            // top, would not match. Flags of 1 must give {true, false}.
            object.PushSelection(!c.selected);
            object.SetUserFlags(c.flags);
            visitor->VisitUnknownObject(&object);
            EXPECT_EQ(TopDown(object, 2), (std::vector<bool>{c.selected, !c.selected}));
        }
    }
}

} // namespace
