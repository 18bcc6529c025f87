// The transparency part of a graphics state: its initial values, the interned blend-mode and
// intent names, transfer functions, halftone object and origin, black-point codes and the
// soft-mask matrix.

#include "model/resources/GOTransparencyState.h"

#include "model/GOCloneStrategyShallow.h"
#include "model/GOContextStack.h"
#include "model/content/GOHalftone.h"
#include "model/resources/GOFunction.h"
#include "tests/model/GOFactoryFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gotransparencystatetest {

namespace {

using Functions = GTable<GSharedObject<GOFunction>>;

// Copies by length instead of up to a terminator, so a zero byte inside a name would show up in a
// comparison.
std::vector<std::string> Strings(const GTable<GBuffer>& names) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < names.GetCount(); ++i)
        out.emplace_back(names[i].Data(), size_t(names[i].Length()));
    return out;
}

std::string Text(const GBuffer& name) {
    return std::string(name.Data(), size_t(name.Length()));
}

// Keeps order and duplicates, which the blend-mode cases depend on.
GTable<GBuffer> NameList(const std::vector<const char*>& values) {
    GTable<GBuffer> names;
    for (const char* value : values)
        names.Append(GBuffer(value));
    return names;
}

// The document, the factory and the Name helper come from GOFactoryFixture, which is why the tests
// can make PDF objects without opening a file.
class GOTransparencyStateTest : public GOFactoryFixture {
protected:
    // The state goes straight into a shared handle, so the tests never delete it themselves.
    GSharedObject<GOTransparencyState> NewState() {
        return GSharedObject<GOTransparencyState>(new GOTransparencyState);
    }
    GOFunction* Identity() { return Factory().GetFunction(Name("Identity")); }
};

TEST_F(GOTransparencyStateTest, ANewStateHoldsTheInitialValues) {
    const GSharedObject<GOTransparencyState> state = NewState();
    EXPECT_EQ(Text(state->GetBlendMode()), "Normal");
    EXPECT_EQ(state->GetFillAlpha(), 1.0);
    EXPECT_EQ(state->GetStrokeAlpha(), 1.0);
    EXPECT_TRUE(state->GetTextKnockout());
    EXPECT_FALSE(state->GetAlphaIsShape());
    EXPECT_EQ(Text(state->GetRenderingIntent()), "");
    // PDF smoothness runs from 0 to 1, so -1 cannot be confused with a value that was set.
    EXPECT_EQ(state->GetSmoothness(), -1.0);
    EXPECT_EQ(state->GetFlags(), 0);
    // The start values differ from the expected 0, which proves that the getter writes both
    // arguments.
    uint16_t px = 7, py = 7;
    state->GetHalftonePhase(px, py);
    EXPECT_EQ(px, 0);
    EXPECT_EQ(py, 0);
    EXPECT_FALSE(state->IsHalftoneOriginSet());
    EXPECT_TRUE(state->GetHalftoneObject().IsNull());
    EXPECT_EQ(state->GetHalftone(), nullptr);
    EXPECT_EQ(state->GetBlackPointCompensation(), GOTransparencyState::kBlackPointDefault);
    EXPECT_FALSE(state->IsBlackPointCompensationSet());
    // Reading the compensation gives the default code for an unset state too. Field value 2 and
    // IsBlackPointCompensationSet tell unset apart from a default that was set, whose field is 3.
    EXPECT_EQ(state->GetBlackPointField(), 2);
    EXPECT_EQ(state->GetSoftMask(), nullptr);
    EXPECT_TRUE(state->GetSoftMaskMatrix().IsNearlyEqual(GMatrix()));
}

// Three settings share one flag word: 0x01 is stroke overprint, 0x02 fill overprint and 0x04 the
// overprint mode. The steps show that changing one leaves the others alone.
TEST_F(GOTransparencyStateTest, OverprintBits) {
    const GSharedObject<GOTransparencyState> state = NewState();
    state->SetStrokeOverprint(true);
    EXPECT_EQ(state->GetFlags(), 0x01);
    state->SetFillOverprint(true);
    EXPECT_EQ(state->GetFlags(), 0x03);
    // The mode has a single bit, so 5 turns 0x03 into 0x07 and reads back as 1.
    state->SetOverprintMode(5);
    EXPECT_EQ(state->GetFlags(), 0x07);
    EXPECT_EQ(state->GetOverprintMode(), 1);
    state->SetStrokeOverprint(false);
    state->SetOverprintMode(0);
    // From 0x07, clearing stroke (0x01) and mode (0x04) leaves 0x02, the fill bit.
    EXPECT_EQ(state->GetFlags(), 0x02);
    EXPECT_TRUE(state->GetFillOverprint());
}

TEST_F(GOTransparencyStateTest, BlendModeLists) {
    struct Case {
        const char* name;
        std::vector<const char*> set;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"empty gives Normal", {}, {"Normal"}},
        {"duplicates kept", {"Multiply", "Multiply"}, {"Multiply", "Multiply"}},
        {"order kept", {"Screen", "Normal", "Darken"}, {"Screen", "Normal", "Darken"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GSharedObject<GOTransparencyState> state = NewState();
        // Sets another mode first. Otherwise the Normal expected for an empty list could simply be
        // the initial value.
        state->SetBlendMode(GBuffer("Lighten"));
        state->SetBlendModes(NameList(c.set));
        // The stale entry shows that GetBlendModes replaces the contents of the list instead of
        // appending to them.
        GTable<GBuffer> out = NameList({"stale"});
        state->GetBlendModes(out);
        EXPECT_EQ(Strings(out), c.expected);
        // The single-mode getter answers the first entry of the list, which exists even after an
        // empty list was set.
        EXPECT_EQ(Text(state->GetBlendMode()), c.expected.front());
    }
}

TEST_F(GOTransparencyStateTest, ANewNameTakesOneTableEntryForAllStates) {
    const GSharedObject<GOTransparencyState> a = NewState();
    const GSharedObject<GOTransparencyState> b = NewState();
    // The name tables are shared by all states and may already hold names from earlier tests, so
    // the test compares growth and not totals. The names it adds must not have been used before in
    // the same process.
    const int32_t modes = GOTransparencyState::GetBlendModeNameCount();
    const int32_t intents = GOTransparencyState::GetIntentNameCount();
    a->SetBlendMode(GBuffer("QzvNewBlendName"));
    // The list setter has to find the entry that the single setter made, so two calls on two
    // states add one name between them.
    b->SetBlendModes(NameList({"QzvNewBlendName"}));
    a->SetRenderingIntent(GBuffer("QzvNewIntent"));
    b->SetRenderingIntent(GBuffer("QzvNewIntent"));
    EXPECT_EQ(GOTransparencyState::GetBlendModeNameCount(), modes + 1);
    EXPECT_EQ(GOTransparencyState::GetIntentNameCount(), intents + 1);
    EXPECT_EQ(Text(b->GetBlendMode()), "QzvNewBlendName");
    EXPECT_EQ(Text(b->GetRenderingIntent()), "QzvNewIntent");
}

TEST_F(GOTransparencyStateTest, NamesPastSixteenBitIndicesReadBackAsThemselves) {
    const GSharedObject<GOTransparencyState> state = NewState();
    const int32_t start = GOTransparencyState::GetBlendModeNameCount();
    // Starts at the current count, so the table ends at the same size whatever earlier tests
    // added: start + (32771 - start) = 32771 names. That is past 32767, the largest signed 16-bit
    // value, so an index cut to 16 bits would read back as another name or none.
    for (int32_t i = start; i <= 32768 + 2; ++i)
        state->SetBlendMode(GBuffer((std::string("QzvMode") + std::to_string(i)).c_str()));
    ASSERT_GT(GOTransparencyState::GetBlendModeNameCount(), 32768);
    EXPECT_EQ(Text(state->GetBlendMode()), "QzvMode" + std::to_string(32768 + 2));
    // The rendering intent has a table of its own and must still read back right on a state whose
    // blend-mode index is that large.
    state->SetRenderingIntent(GBuffer("Perceptual"));
    EXPECT_EQ(Text(state->GetRenderingIntent()), "Perceptual");
}

TEST_F(GOTransparencyStateTest, TransferFunctionCounts) {
    GOFunction* f = Identity();
    ASSERT_NE(f, nullptr);
    // Holds the function for the whole test, as each case puts it into new lists and states.
    const GSharedObject<GOFunction> fs(f);
    const GSharedObject<GOFunction> none;
    struct Case {
        const char* name;
        std::vector<GSharedObject<GOFunction>> set;
        std::vector<bool> expected; // per entry: set or none
    };
    // Lists of none, one or four entries are taken; two or three leave the state alone. Four
    // entries of which only the first is set shrink to one. With the first null and the second
    // set, all four are kept, since the position carries meaning.
    const std::vector<Case> cases = {
        {"none", {}, {}},
        {"one", {fs}, {true}},
        {"four", {fs, fs, fs, fs}, {true, true, true, true}},
        {"four of which three none", {fs, none, none, none}, {true}},
        {"four with the first none", {none, fs, none, none}, {false, true, false, false}},
        {"three change nothing", {fs, fs, fs}, {true, true, true, true}},
        {"two change nothing", {fs, fs}, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GSharedObject<GOTransparencyState> state = NewState();
        Functions four;
        // Each case starts from four functions, so an ignored list shows up as four entries still
        // set, and the empty list has something to clear.
        for (int32_t i = 0; i < 4; ++i)
            four.Append(fs);
        state->SetTransferFunctions(four);
        Functions set;
        for (const auto& entry : c.set)
            set.Append(entry);
        state->SetTransferFunctions(set);
        Functions out;
        // The entry already in the list would make the count wrong if the getter appended: the
        // empty case would read 1 instead of 0.
        out.Append(fs);
        state->GetTransferFunctions(out);
        ASSERT_EQ(out.GetCount(), int32_t(c.expected.size()));
        for (int32_t i = 0; i < out.GetCount(); ++i)
            EXPECT_EQ(!out[i].IsNull(), c.expected[size_t(i)]) << i;
    }
    // The setter for a single function reads back as a list of one that holds the very same
    // object.
    const GSharedObject<GOTransparencyState> state = NewState();
    state->SetTransferFunction(f);
    Functions out;
    state->GetTransferFunctions(out);
    ASSERT_EQ(out.GetCount(), 1);
    EXPECT_EQ(out[0].Get(), f);
}

TEST_F(GOTransparencyStateTest, BlackPointCompensationCodes) {
    struct Case {
        const char* name;
        std::vector<int32_t> sets;
        int32_t read;
        int32_t field;
    };
    // The code and the field number the same choices differently: off is 0 and 1, default 1 and 3,
    // on 2 and 0. The sets 2 then 5 still read 2, because a code out of range leaves the earlier
    // one in place. After -1 alone the state is still unset, field 2.
    const std::vector<Case> cases = {
        {"off", {0}, 0, 1},
        {"default", {1}, 1, 3},
        {"on", {2}, 2, 0},
        {"five ignored", {2, 5}, 2, 0},
        {"minus one ignored", {-1}, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GSharedObject<GOTransparencyState> state = NewState();
        for (int32_t value : c.sets)
            state->SetBlackPointCompensation(value);
        EXPECT_EQ(state->GetBlackPointCompensation(), c.read);
        EXPECT_EQ(state->GetBlackPointField(), c.field);
        EXPECT_EQ(state->IsBlackPointCompensationSet(), c.field != 2);
        // Resetting goes back to unset, not to a stored default: the code reads 1 again, but the
        // state no longer counts as set.
        state->ResetBlackPointCompensation();
        EXPECT_EQ(state->GetBlackPointCompensation(), 1);
        EXPECT_FALSE(state->IsBlackPointCompensationSet());
    }
}

TEST_F(GOTransparencyStateTest, SoftMaskMatrixWithoutAMaskStaysTheIdentity) {
    const GSharedObject<GOTransparencyState> state = NewState();
    // With no soft mask there is nothing for the matrix to belong to, so it is dropped. Passing a
    // matrix along with a null mask below has the same result.
    state->SetSoftMaskMatrix(GMatrix(2, 0, 0, 2, 5, 5));
    EXPECT_TRUE(state->GetSoftMaskMatrix().IsNearlyEqual(GMatrix()));
    state->SetSoftMask(nullptr, GMatrix(3, 0, 0, 3, 0, 0));
    EXPECT_TRUE(state->GetSoftMaskMatrix().IsNearlyEqual(GMatrix()));
}

TEST_F(GOTransparencyStateTest, HalftoneObjects) {
    GADict halftone(mDoc, GAObjectImp::kCreateDirect);
    halftone.Put("HalftoneType", GANumber(mDoc, 1, GAObjectImp::kCreateDirect));
    struct Case {
        const char* name;
        GAObject object;
        bool stored;
        bool halftone;
    };
    // The name Default stands for no halftone of its own and clears the entry. A number is kept as
    // an object but yields no halftone, so a stored object does not imply that GetHalftone answers
    // one.
    const std::vector<Case> cases = {
        {"the name Default", Name("Default"), false, false},
        {"a dictionary", halftone, true, true},
        {"a number", GANumber(mDoc, 3, GAObjectImp::kCreateDirect), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GSharedObject<GOTransparencyState> state = NewState();
        // Stores a dictionary first, so the case with the name Default shows an existing halftone
        // being removed and not just an initial null.
        state->SetHalftoneObject(halftone);
        state->SetHalftoneObject(c.object);
        EXPECT_EQ(!state->GetHalftoneObject().IsNull(), c.stored);
        GOHalftone* answer = state->GetHalftone();
        EXPECT_EQ(answer != nullptr, c.halftone);
        if (answer != nullptr) {
            EXPECT_EQ(answer->GetHalftoneType(), 1);
            const GSharedObject<GOTransparencyState> other = NewState();
            // A halftone taken from one state can be set on another, which answers the same
            // object. Setting null then clears the stored PDF object as well.
            other->SetHalftone(answer);
            EXPECT_EQ(other->GetHalftone(), answer);
            other->SetHalftone(nullptr);
            EXPECT_TRUE(other->GetHalftoneObject().IsNull());
        }
    }
}

TEST_F(GOTransparencyStateTest, HalftoneOriginIsKeptInPageSpace) {
    // The context stack outlives the test, so it is initialised before the first push and reset at
    // the end.
    GOContextStack::Initialise();
    const GSharedObject<GOTransparencyState> state = NewState();
    {
        // The matrix moves x by 100. Setting (10, 20) under it stores (110, 20) in page space, and
        // reading under the same matrix maps that back to (10, 20).
        const GOContextStack::Token form = GOContextStack::PushMatrix(GMatrix(1, 0, 0, 1, 100, 0));
        state->SetHalftoneOrigin(10, 20);
        double x = 0, y = 0;
        state->GetHalftoneOrigin(x, y);
        EXPECT_DOUBLE_EQ(x, 10);
        EXPECT_DOUBLE_EQ(y, 20);
        // Each push is undone with its own token. The reads after this block depend on the
        // translation being gone.
        GOContextStack::Pop(form);
    }
    EXPECT_TRUE(state->IsHalftoneOriginSet());
    double x = 0, y = 0;
    state->GetHalftoneOrigin(x, y);
    // Without the form matrix the stored page-space point comes out as it is: 10 + 100 = 110, with
    // y unchanged.
    EXPECT_DOUBLE_EQ(x, 110);
    EXPECT_DOUBLE_EQ(y, 20);
    {
        // A singular innermost matrix maps nothing.
        const GOContextStack::Token flat = GOContextStack::PushMatrix(GMatrix(0, 0, 0, 0, 5, 5));
        state->GetHalftoneOrigin(x, y);
        // A matrix of zeros has no inverse, so the point cannot be mapped back. The result stays
        // at the page-space values, with no trace of the matrix's 5, 5 offset.
        EXPECT_DOUBLE_EQ(x, 110);
        EXPECT_DOUBLE_EQ(y, 20);
        GOContextStack::Pop(flat);
    }
    state->ResetHalftoneOrigin();
    EXPECT_FALSE(state->IsHalftoneOriginSet());
    // x and y still hold 110 and 20 here, so the zeros show that the getter writes them even when
    // no origin is set.
    state->GetHalftoneOrigin(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    GOContextStack::Reset();
}

TEST_F(GOTransparencyStateTest, AShallowCopySharesFunctionsAndHalftone) {
    GOFunction* f = Identity();
    GADict halftone(mDoc, GAObjectImp::kCreateDirect);
    halftone.Put("HalftoneType", GANumber(mDoc, 1, GAObjectImp::kCreateDirect));
    const GSharedObject<GOTransparencyState> state = NewState();
    state->SetBlackGeneration(f);
    state->SetUndercolorRemoval(f);
    state->SetTransferFunction(f);
    state->SetHalftoneObject(halftone);
    state->SetFillAlpha(0.25);
    state->SetBlendModes(NameList({"Multiply", "Screen"}));
    state->SetHalftonePhase(3, 4);
    state->SetBlackPointCompensation(2);
    // The strategy decides how the objects a state refers to are copied. With the shallow one, the
    // pointers compared below must be identical, not merely equal in content.
    GOCloneStrategyShallow strategy;
    const GSharedObject<GOTransparencyState> copy = GOTransparencyState::Copy(*state, strategy);
    // The returned handle is the only holder of the copy, so nothing else keeps it alive.
    EXPECT_EQ(copy->GetRefCount(), 1);
    EXPECT_EQ(copy->GetBlackGeneration(), f);
    EXPECT_EQ(copy->GetUndercolorRemoval(), f);
    EXPECT_EQ(copy->GetHalftone(), state->GetHalftone());
    EXPECT_EQ(copy->GetFillAlpha(), 0.25);
    GTable<GBuffer> modes;
    copy->GetBlendModes(modes);
    EXPECT_EQ(Strings(modes), (std::vector<std::string>{"Multiply", "Screen"}));
    uint16_t px = 0, py = 0;
    copy->GetHalftonePhase(px, py);
    EXPECT_EQ(px, 3);
    EXPECT_EQ(py, 4);
    EXPECT_EQ(copy->GetBlackPointCompensation(), 2);
    // The plain values are the copy's own: after 0.5 goes into the copy, the source still reads
    // 0.25. Both numbers are exact in binary, so comparing for equality is sound.
    copy->SetFillAlpha(0.5);
    EXPECT_EQ(state->GetFillAlpha(), 0.25);
}

} // namespace

} // namespace gotransparencystatetest
