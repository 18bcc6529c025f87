// The colour part of a graphics state: its defaults, its setters, and clones through a
// strategy that keeps resources and one that copies them into another document.

#include "model/content/GOColorState.h"

#include "core/containers/GTable.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GORGBValue.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "tests/model/GOFactoryFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Reads the value through GetComponents into a GTable and copies that out as a vector, so
// EXPECT_EQ can compare it with a literal. A spec without a value leaves the table empty and gives
// an empty vector, which the setter cases use as their mark for "no value".
std::vector<double> OColorStateComponents(const GOColorSpec& spec) {
    GTable<double> table;
    if (spec.GetValue())
        spec.GetValue()->GetComponents(table);
    return std::vector<double>(table.GetElements(), table.GetElements() + table.GetCount());
}

class GOColorStateTest : public GOFactoryFixture {
protected:
    // The returned holder is the state's one reference, so a test that copies it sees the count go
    // to 2.
    GSharedObject<GOColorState> NewState() { return GSharedObject<GOColorState>(new GOColorState); }
};

TEST_F(GOColorStateTest, BothColoursStartAsTheirOwnBlackInTheSharedDeviceGray) {
    GOColorSpaceResource* gray = Factory().GetDeviceGraySpace();
    // The gray space is shared and may have other holders, so the counts are checked against this
    // starting number, not against fixed ones.
    const int32_t before = gray->GetRefCount();
    {
        // The inner scope ends the state's life before the last check, which expects both
        // references on gray to be given back.
        const GSharedObject<GOColorState> state = NewState();
        for (const GOColorSpec* spec : {&state->GetStrokeColor(), &state->GetFillColor()}) {
            EXPECT_EQ(spec->GetColorSpace(), gray);
            ASSERT_NE(spec->GetValue(), nullptr);
            EXPECT_EQ(spec->GetValue()->GetKind(), GOColorValue::kTint);
            EXPECT_EQ(OColorStateComponents(*spec), std::vector<double>{0});
        }
        // Equal components, but two value objects: the stroke and the fill never share one.
        EXPECT_NE(state->GetStrokeColor().GetValue(), state->GetFillColor().GetValue());
        // One reference for the stroke spec and one for the fill spec.
        EXPECT_EQ(gray->GetRefCount(), before + 2);
        EXPECT_EQ(state->GetRefCount(), 1);
    }
    EXPECT_EQ(gray->GetRefCount(), before);
}

// Each setter changes its own colour only.
TEST_F(GOColorStateTest, SettersChangeOneColour) {
    // The cases capture this lambda by reference, so it has to be declared before them and outlive
    // the loop.
    const auto n = [](std::vector<double> c) {
        return GOColorNValue(GTable<double>(c.data(), int32_t(c.size())));
    };
    struct Case {
        const char* name;
        bool stroke; // which colour the setter changes
        std::function<void(GOColorState&)> set;
        // Called only after the setter has run, and compared by pointer: the state must hold the
        // factory's own space object.
        std::function<GOColorSpaceResource*()> space;
        std::vector<double> components; // empty: no value
    };
    // Setting a space also replaces the value, by {0, 0, 0, 1} for DeviceCMYK and by none for the
    // plain pattern. The last case offers four CMYK components to the one-component DeviceGray:
    // the space stays, and the value becomes null instead of keeping the old black.
    const Case cases[] = {
        {"stroke space: its initial colour",
         true,
         [this](GOColorState& s) { s.SetStrokeColorSpace(Factory().GetDeviceCMYKSpace()); },
         [this] { return Factory().GetDeviceCMYKSpace(); },
         {0, 0, 0, 1}},
        {"fill space: the plain pattern has no value",
         false,
         [this](GOColorState& s) { s.SetFillColorSpace(Factory().GetPatternSpace()); },
         [this] { return Factory().GetPatternSpace(); },
         {}},
        {"fill spec",
         false,
         [this](GOColorState& s) {
             s.SetFillColor(GOColorSpec(Factory().GetDeviceRGBSpace(),
                                        std::make_unique<GORGBValue>(0.1, 0.2, 0.3)));
         },
         [this] { return Factory().GetDeviceRGBSpace(); },
         {0.1, 0.2, 0.3}},
        {"stroke value",
         true,
         [](GOColorState& s) { s.SetStrokeColorValue(GOTintValue(0.5)); },
         [this] { return Factory().GetDeviceGraySpace(); },
         {0.5}},
        {"fill value from one N component",
         false,
         [&n](GOColorState& s) { s.SetFillColorValue(n({0.75})); },
         [this] { return Factory().GetDeviceGraySpace(); },
         {0.75}},
        {"stroke value the space refuses",
         true,
         [](GOColorState& s) { s.SetStrokeColorValue(GOCMYKValue(0.1, 0.2, 0.3, 0.4)); },
         [this] { return Factory().GetDeviceGraySpace(); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new state for each case, so the colour left alone must still be the default gray 0.
        const GSharedObject<GOColorState> state = NewState();
        c.set(*state);
        const GOColorSpec& changed = c.stroke ? state->GetStrokeColor() : state->GetFillColor();
        const GOColorSpec& other = c.stroke ? state->GetFillColor() : state->GetStrokeColor();
        EXPECT_EQ(changed.GetColorSpace(), c.space());
        // Checked apart from the components, because a value object with no components would also
        // give an empty vector.
        EXPECT_EQ(changed.GetValue() != nullptr, !c.components.empty());
        EXPECT_EQ(OColorStateComponents(changed), c.components);
        EXPECT_EQ(other.GetColorSpace(), Factory().GetDeviceGraySpace());
        EXPECT_EQ(OColorStateComponents(other), std::vector<double>{0});
    }
    // The colour spec and the value given are copied, not taken.
    const GSharedObject<GOColorState> state = NewState();
    const GOColorSpec spec(Factory().GetDeviceRGBSpace(),
                           std::make_unique<GORGBValue>(0.1, 0.2, 0.3));
    state->SetStrokeColor(spec);
    // Different addresses show the copy. The tint below is a local that is destroyed before the
    // state, so a kept pointer to it would dangle.
    EXPECT_NE(state->GetStrokeColor().GetValue(), spec.GetValue());
    const GOTintValue tint(0.5);
    state->SetFillColorValue(tint);
    EXPECT_NE(state->GetFillColor().GetValue(), &tint);
}

// A clone is a new, unshared part with values of its own; a keeping strategy leaves it the same
// spaces, a copying one gives it copies in the target document.
TEST_F(GOColorStateTest, CloneCarriesTheSpacesThroughTheStrategy) {
    // Declared outside the loop because the copying strategy refers to it and the copied spaces
    // live in it.
    GADoc target(GAMakeInMemoryDocument());
    struct Case {
        const char* name;
        std::function<std::unique_ptr<GOCloneStrategy>()> strategy;
        bool copiesSpaces;
    };
    const Case cases[] = {
        {"keeping", [] { return std::make_unique<GOCloneStrategyShallow>(); }, false},
        {"copying", [&target] { return std::make_unique<GOCloneStrategyDeepRes>(target, true); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GSharedObject<GOColorState> state = NewState();
        // The stroke keeps its default gray, so each strategy has to carry two different spaces.
        state->SetFillColor(GOColorSpec(Factory().GetDeviceCMYKSpace(),
                                        std::make_unique<GOCMYKValue>(0.1, 0.2, 0.3, 0.4)));
        // The second holder raises the source's count to 2, so a clone that took over the count
        // would show 2 instead of 1.
        const GSharedObject<GOColorState> shared = state;
        EXPECT_EQ(state->GetRefCount(), 2);

        const std::unique_ptr<GOCloneStrategy> strategy = c.strategy();
        const GSharedObject<GOColorState> clone = state->Clone(*strategy);
        ASSERT_NE(clone.Get(), state.Get());
        EXPECT_EQ(clone->GetRefCount(), 1);
        EXPECT_EQ(state->GetRefCount(), 2);
        const std::pair<const GOColorSpec*, const GOColorSpec*> pairs[] = {
            {&state->GetStrokeColor(), &clone->GetStrokeColor()},
            {&state->GetFillColor(), &clone->GetFillColor()},
        };
        for (const auto& pair : pairs) {
            const GOColorSpec& source = *pair.first;
            const GOColorSpec& copy = *pair.second;
            ASSERT_NE(copy.GetValue(), nullptr);
            EXPECT_NE(copy.GetValue(), source.GetValue());
            EXPECT_EQ(OColorStateComponents(copy), OColorStateComponents(source));
            // Holds for the copying strategy too, where the next check finds two different space
            // objects: equality of specs does not need the same space pointer.
            EXPECT_TRUE(copy == source);
            EXPECT_EQ(copy.GetColorSpace() != source.GetColorSpace(), c.copiesSpaces);
            if (c.copiesSpaces) {
                EXPECT_TRUE(copy.GetColorSpace()->GetPDFObject().GetDoc() == target);
                // Asking the factory for the copied PDF object gives back the resource the clone
                // already holds, not a second one for the same object.
                EXPECT_EQ(
                    Factory().GetColorSpaceResource(copy.GetColorSpace()->GetPDFObject(), false),
                    copy.GetColorSpace());
            }
        }
    }
    // The factory can still look up resources of the target, so it drops them while the document
    // is open; the clones are gone by the end of the loop.
    Factory().ForgetDocument(target);
    target.Close();
}

} // namespace
