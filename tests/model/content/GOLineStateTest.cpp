/*
 * Checks the line part and the matrix part of a graphics state: their defaults, their setters and
 * what a clone shares with its source. The tests build fresh parts on the heap, held by
 * GSharedObject, drive them through the setters and read the result back, so none depends on what
 * another left behind. Paint settings are checked twice, as the raw flag byte and through the
 * getters that interpret it. The clone tests change the clone and then read the source, because a
 * list or matrix held in common would show up there.
 */
#include "model/content/GOLineState.h"

#include "model/content/GOMatrixState.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Copies the dash list out so that gtest can compare and print it by value. A null list gives an
// empty vector, so a test that cares whether the list is null has to ask GetDashArray itself.
std::vector<double> Dashes(const GOLineState& state) {
    std::vector<double> values;
    if (const GTable<double>* dashes = state.GetDashArray())
        values.assign(dashes->GetElements(), dashes->GetElements() + dashes->GetCount());
    return values;
}

TEST(GOLineStateTest, ANewPartDescribesAnUnpaintedPathAndFilledText) {
    GSharedObject<GOLineState> state(new GOLineState);
    EXPECT_FALSE(state->IsStroked());
    EXPECT_FALSE(state->IsFilled());
    EXPECT_EQ(state->GetFillMode(), 0);
    EXPECT_TRUE(state->IsTextFilled());
    EXPECT_FALSE(state->IsTextStroked());
    // 0x10 is the text fill bit alone. The cases of the next test show the others: 0x01 stroke,
    // 0x02 even-odd fill, 0x04 nonzero fill and 0x08 text stroke.
    EXPECT_EQ(state->GetPaintFlags(), 0x10);
    EXPECT_EQ(state->GetDashArray(), nullptr);
    EXPECT_EQ(state->GetDashPhase(), 0.0);
    EXPECT_EQ(state->GetLineWidth(), 1.0);
    EXPECT_EQ(state->GetLineCap(), 0);
    EXPECT_EQ(state->GetLineJoin(), 0);
    EXPECT_EQ(state->GetMiterLimit(), 10.0);
    EXPECT_EQ(state->GetFlatness(), 1.0);
    EXPECT_EQ(state->GetStrokeAdjustment(), 1);
}

TEST(GOLineStateTest, PaintFlagSettersKeepOneFillRuleAndIgnoreUnknownModes) {
    using Steps = std::function<void(GOLineState&)>;
    struct Case {
        const char* name;
        Steps steps;
        uint8_t flags;
        int32_t fillMode;
    };
    // The expected bytes include the 0x10 a new part starts with, unless the steps clear the text
    // fill: SetFillMode(1) gives 0x10 | 0x02 = 0x12.
    const Case cases[] = {
        {"even-odd", [](GOLineState& s) { s.SetFillMode(1); }, 0x12, 1},
        {"nonzero after even-odd",
         [](GOLineState& s) {
             s.SetFillMode(1);
             // The second rule has to clear the first one's bit; with both kept the byte would be
             // 0x16 instead of 0x14.
             s.SetFillMode(2);
         },
         0x14, 2},
        {"even-odd after nonzero",
         [](GOLineState& s) {
             s.SetFillMode(2);
             s.SetFillMode(1);
         },
         0x12, 1},
        {"unknown fill mode",
         [](GOLineState& s) {
             s.SetFillMode(1);
             // The steps start from mode 1 so that ignoring a mode can be told from clearing the
             // fill, which would give 0x10.
             s.SetFillMode(3);
             s.SetFillMode(-1);
         },
         0x12, 1},
        {"not filled",
         [](GOLineState& s) {
             s.SetFillMode(2);
             s.SetFillMode(0);
         },
         0x10, 0},
        {"stroked", [](GOLineState& s) { s.SetStroked(true); }, 0x11, 0},
        {"stroke cleared",
         [](GOLineState& s) {
             s.SetStroked(true);
             s.SetStroked(false);
         },
         0x10, 0},
        {"text fill cleared", [](GOLineState& s) { s.SetTextFilled(0); }, 0x00, 0},
        {"text fill by nonzero",
         [](GOLineState& s) {
             s.SetTextFilled(0);
             // Text has one fill bit and no rule of its own, so mode 2 sets the same 0x10 and
             // leaves the path's fill mode at 0.
             s.SetTextFilled(2);
         },
         0x10, 0},
        {"unknown text fill mode",
         [](GOLineState& s) {
             s.SetTextFilled(0);
             // The text fill is cleared first because a new part has it set; otherwise an accepted
             // 3 and an ignored 3 would both end at 0x10.
             s.SetTextFilled(3);
         },
         0x00, 0},
        {"text stroked", [](GOLineState& s) { s.SetTextStroked(true); }, 0x18, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GSharedObject<GOLineState> state(new GOLineState);
        c.steps(*state);
        EXPECT_EQ(state->GetPaintFlags(), c.flags);
        EXPECT_EQ(state->GetFillMode(), c.fillMode);
        // Only the path's rule counts as filled: a byte of 0x10, text fill alone, must answer
        // false.
        EXPECT_EQ(state->IsFilled(), c.fillMode != 0);
    }
}

// Text rendering modes 0..7 as the graphics state maps them onto the part: filled for 0, 2, 4
// and 6, stroked for 1, 2, 5 and 6.
TEST(GOLineStateTest, TextRenderingModesMapOntoTheTextBits) {
    const bool filled[] = {true, false, true, false, true, false, true, false};
    const bool stroked[] = {false, true, true, false, false, true, true, false};
    for (int32_t mode = 0; mode < 8; ++mode) {
        SCOPED_TRACE(mode);
        GSharedObject<GOLineState> state(new GOLineState);
        // A new part already fills its text, so the odd modes test that the bit is cleared; modes
        // 3 and 7 leave both text bits off.
        state->SetTextFilled(filled[mode] ? 1 : 0);
        state->SetTextStroked(stroked[mode]);
        EXPECT_EQ(state->IsTextFilled(), filled[mode]);
        EXPECT_EQ(state->IsTextStroked(), stroked[mode]);
    }
}

TEST(GOLineStateTest, AnEmptyDashListMakesTheLineSolidAndKeepsThePhase) {
    GSharedObject<GOLineState> state(new GOLineState);
    state->SetDashPattern(GTable<double>{3, 2}, 1);
    EXPECT_EQ(Dashes(*state), (std::vector<double>{3, 2}));
    // A list of another length replaces the old one whole, with no entry of {3, 2} left over.
    state->SetDashPattern(GTable<double>{4, 1, 2}, 0.5);
    EXPECT_EQ(Dashes(*state), (std::vector<double>{4, 1, 2}));
    state->SetDashPattern(GTable<double>(), 2.5);
    EXPECT_EQ(state->GetDashArray(), nullptr);
    EXPECT_EQ(state->GetDashPhase(), 2.5);
}

TEST(GOLineStateTest, AClonedPartOwnsItsDashListAndCopiesEveryField) {
    GSharedObject<GOLineState> source(new GOLineState);
    // The values set here all differ from a new part's defaults, so a field that Clone forgot
    // would show its default, such as a width of 1 instead of 0.25.
    source->SetLineWidth(0.25);
    source->SetLineCap(1);
    source->SetLineJoin(2);
    source->SetMiterLimit(4);
    source->SetFlatness(0.5);
    source->SetStrokeAdjustment(2);
    source->SetStroked(true);
    source->SetFillMode(2);
    source->SetDashPattern(GTable<double>{3, 2}, 1);

    GSharedObject<GOLineState> clone = source->Clone();
    ASSERT_NE(clone.Get(), source.Get());
    // This handle is the clone's only holder; a further reference left behind by Clone would keep
    // the part alive for good.
    EXPECT_EQ(clone->GetRefCount(), 1);
    EXPECT_EQ(clone->GetLineWidth(), 0.25);
    EXPECT_EQ(clone->GetLineCap(), 1);
    EXPECT_EQ(clone->GetLineJoin(), 2);
    EXPECT_EQ(clone->GetMiterLimit(), 4);
    EXPECT_EQ(clone->GetFlatness(), 0.5);
    EXPECT_EQ(clone->GetStrokeAdjustment(), 2);
    // Stroke 0x01, nonzero fill 0x04 and the initial text fill 0x10 add up to 0x15.
    EXPECT_EQ(clone->GetPaintFlags(), 0x15);
    EXPECT_EQ(clone->GetDashPhase(), 1);
    EXPECT_NE(clone->GetDashArray(), source->GetDashArray());

    clone->SetDashPattern(GTable<double>{9}, 0);
    EXPECT_EQ(Dashes(*source), (std::vector<double>{3, 2}));
    EXPECT_EQ(source->GetDashPhase(), 1);
    // The source dies first; the clone's list must not depend on it.
    source = nullptr;
    EXPECT_EQ(Dashes(*clone), (std::vector<double>{9}));
}

TEST(GOMatrixStateTest, APartStartsAsTheIdentityAndItsCloneIsIndependent) {
    GSharedObject<GOMatrixState> identity(new GOMatrixState);
    const GMatrix& m = identity->GetMatrix();
    EXPECT_EQ(std::vector<double>({m.mA, m.mB, m.mC, m.mD, m.mE, m.mF}),
              std::vector<double>({1, 0, 0, 1, 0, 0}));

    GSharedObject<GOMatrixState> source(new GOMatrixState(GMatrix(2, 0, 0, 3, 10, 20)));
    GSharedObject<GOMatrixState> clone = source->Clone();
    // Replaces the clone's whole matrix; the source must keep its offset of 10 and its scale of 3.
    clone->SetMatrix(GMatrix(1, 0, 0, 1, 5, 5));
    EXPECT_EQ(source->GetMatrix().mE, 10);
    EXPECT_EQ(source->GetMatrix().mD, 3);
    EXPECT_EQ(clone->GetMatrix().mE, 5);
}

} // namespace
