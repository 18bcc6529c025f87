// Separation spaces over arrays made in a document: the one tint component, values, the two
// kinds of equality, the colorant name and its edits, and the resolved colour.

#include "model/elements/GOSeparationSpace.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTintValue.h"
#include "tests/model/GORecordingVisitor.h"
#include "tests/model/resources/SpecialSpaceTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goseparationspacetest {

namespace {

// Copies the table into a vector, so that results compare by content and print in full on failure.
// It takes any kind of colour value, and the last test uses it on a CMYK one.
std::vector<double> TintComponents(const GOColorValue& value) {
    GTable<double> table;
    value.GetComponents(table);
    return std::vector<double>(table.GetElements(), table.GetElements() + table.GetCount());
}

std::string SeparationNameOf(const GOColorSpaceResource& space) {
    GBuffer name;
    space.GetSeparationName(name);
    return GBuffer::ToStdString(name);
}

class GOSeparationSpaceTest : public specialspaces::SpecialSpaceFixture {
protected:
    // The helper returns a value, so it cannot use ASSERT_NE, which works only in functions
    // returning void.
    GOSeparationSpace* Separation(const GAObject& array) {
        auto* space = dynamic_cast<GOSeparationSpace*>(Space(array));
        EXPECT_NE(space, nullptr);
        return space;
    }
};

TEST_F(GOSeparationSpaceTest, OneTintComponentWithItsRangeDefaultAndKinds) {
    GOSeparationSpace* space = Separation(SepArray("Gold", N("DeviceCMYK")));
    EXPECT_EQ(space->GetType(), 32);
    std::vector<int32_t> kinds;
    space->GetKindSet().GetKinds(kinds);
    EXPECT_EQ(kinds, (std::vector<int32_t>{1, 31, 32, 55, 67, 69}));
    GBuffer family;
    space->GetFamilyName(family);
    EXPECT_EQ(GBuffer::ToStdString(family), "Separation");
    // A separation space counts as its own base, while the process space is found through the
    // alternate space, here DeviceCMYK.
    EXPECT_EQ(space->GetBaseSpace(), space);
    EXPECT_EQ(space->GetProcessSpace(), space->GetAlternateSpace().Get());
    EXPECT_EQ(space->GetComponentCount(), 1);
    GTable<double> ranges;
    // A leftover entry shows that the table is refilled and not appended to: the result must be
    // exactly 0 and 1.
    ranges.Append(9.0);
    EXPECT_EQ(space->GetComponentRanges(ranges), 1);
    EXPECT_EQ(std::vector<double>(ranges.GetElements(), ranges.GetElements() + ranges.GetCount()),
              (std::vector<double>{0, 1}));
    const std::unique_ptr<GOColorValue> full = space->CreateDefaultValue();
    EXPECT_EQ(full->GetKind(), GOColorValue::kTint);
    EXPECT_EQ(TintComponents(*full), std::vector<double>{1.0});
    // Values outside the range move to its nearer end, -0.2 to 0 and 1.7 to 1, and 0.4 inside it
    // stays as it is.
    for (const auto& c : {std::pair<double, double>{-0.2, 0}, {0.4, 0.4}, {1.7, 1}}) {
        GOTintValue tint(c.first);
        space->ClampValue(tint);
        EXPECT_EQ(TintComponents(tint), std::vector<double>{c.second}) << c.first;
    }
}

// A tint is taken over as the very object given. A one-component N value is turned into a new
// tint, and anything else, null included, is refused with null.
TEST_F(GOSeparationSpaceTest, TintsAndOneComponentValuesAreAdopted) {
    GOSeparationSpace* space = Separation(SepArray("Gold", N("DeviceCMYK")));
    GTable<double> one, two;
    one.Append(0.3);
    two.Append(0.3);
    two.Append(0.6);
    const struct {
        const char* name;
        // A function and not a value, because adopting takes ownership and each row needs a fresh
        // object to give away.
        std::function<std::unique_ptr<GOColorValue>()> value;
        bool keptAsItIs;
        std::vector<double> tint; // empty: refused
    } cases[] = {
        {"null", [] { return nullptr; }, false, {}},
        {"a tint", [] { return std::make_unique<GOTintValue>(0.8); }, true, {0.8}},
        {"an N value of one", [&] { return std::make_unique<GOColorNValue>(one); }, false, {0.3}},
        {"an N value of two", [&] { return std::make_unique<GOColorNValue>(two); }, false, {}},
        {"a CMYK value", [] { return std::make_unique<GOCMYKValue>(); }, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<GOColorValue> value = c.value();
        // Kept for comparing addresses only. After the move the object may already be gone, so it
        // must not be read through this pointer.
        const GOColorValue* given = value.get();
        const std::unique_ptr<GOColorValue> adopted = space->AdoptValue(std::move(value));
        if (c.tint.empty()) {
            EXPECT_EQ(adopted, nullptr);
            continue;
        }
        ASSERT_NE(adopted, nullptr);
        EXPECT_EQ(adopted->GetKind(), GOColorValue::kTint);
        EXPECT_EQ(adopted.get() == given, c.keptAsItIs);
        EXPECT_EQ(TintComponents(*adopted), c.tint);
    }
}

// Equality looks at the colorant name between separation spaces, so another alternate does not
// matter. Equivalence needs the whole definition to match. A DeviceN space with the same single
// name is neither, so the kind of space counts as well.
TEST_F(GOSeparationSpaceTest, EqualByColorantNameEquivalentByArray) {
    GOSeparationSpace* cmyk = Separation(SepArray("Gold", N("DeviceCMYK")));
    const struct {
        const char* name;
        std::function<GOColorSpaceResource*()> other;
        bool equal;
        bool equivalent;
    } cases[] = {
        {"the same name, another alternate",
         [&] { return Space(SepArray("Gold", N("DeviceGray"))); }, true, false},
        {"the same definition", [&] { return Space(SepArray("Gold", N("DeviceCMYK"))); }, true,
         true},
        {"another name", [&] { return Space(SepArray("Silver", N("DeviceCMYK"))); }, false, false},
        {"a DeviceN space of the name", [&] { return Space(DNArray({"Gold"})); }, false, false},
        {"itself", [&] { return cmyk; }, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOColorSpaceResource* other = c.other();
        EXPECT_EQ(cmyk->IsEqual(*other), c.equal);
        EXPECT_EQ(cmyk->IsEquivalent(*other), c.equivalent);
    }
}

// Reading, lookup, renaming and setting all work on the name in the space's array, so one space is
// carried through the edits and each step builds on the name left by the one before.
TEST_F(GOSeparationSpaceTest, TheColorantNameIsReadSetAndRenamed) {
    const GAArray array = SepArray("Gold", N("DeviceCMYK"));
    GOSeparationSpace* space = Separation(array);
    GTable<GBuffer> names;
    // Must be gone afterwards, which shows that the call replaces the table's content.
    names.Append(GBuffer("stale"));
    space->GetColorantNames(names);
    ASSERT_EQ(names.GetCount(), 1);
    EXPECT_EQ(GBuffer::ToStdString(names[0]), "Gold");
    EXPECT_EQ(space->GetColorantSpace(GBuffer("Gold")), space);
    // The lookup is case-sensitive.
    EXPECT_EQ(space->GetColorantSpace(GBuffer("gold")), nullptr);

    // The map has no entry for Gold, so the call reports false and the name stays.
    GDict<GBuffer, GBuffer> unrelated;
    unrelated.Set(GBuffer("Silver"), GBuffer("Bronze"));
    EXPECT_FALSE(space->RenameColorants(unrelated));
    EXPECT_EQ(SeparationNameOf(*space), "Gold");
    GDict<GBuffer, GBuffer> rename;
    rename.Set(GBuffer("Gold"), GBuffer("Pantone 871 C"));
    EXPECT_TRUE(space->RenameColorants(rename));
    // The name is the array's second entry, after the family name, so the rename has to be found
    // there and not just in the space object.
    EXPECT_TRUE(GAArray(space->GetPDFObject()).GetName(1).Equals(GBuffer("Pantone 871 C")));

    // A separation space has one colorant, so a list of none and a list of two are refused with
    // the same code.
    for (int32_t count : {0, 2}) {
        GTable<GBuffer> wrong;
        for (int32_t i = 0; i < count; ++i)
            wrong.Append(GBuffer("X"));
        EXPECT_EQ(FailureOf([&] { space->SetColorantNames(wrong); }), 1112012) << count;
    }
    GTable<GBuffer> one;
    one.Append(GBuffer("Copper"));
    space->SetColorantNames(one);
    EXPECT_EQ(SeparationNameOf(*space), "Copper");

    // A colorant entry that is no name.
    GOSeparationSpace* broken = Separation(Arr({N("Separation"), Numbers({1}), N("DeviceGray")}));
    GTable<GBuffer> out;
    EXPECT_EQ(FailureOf([&] { broken->GetColorantNames(out); }), 1112011);
    EXPECT_EQ(FailureOf([&] { broken->IsEqual(*space); }), 1112011);
    EXPECT_EQ(FailureOf([&] { broken->GetColorantSpace(GBuffer("X")); }), 1112011);
}

// The fixture's tint transform puts the tint into the fourth CMYK component, so 0.25 becomes 0, 0,
// 0, 0.25 in the alternate space.
TEST_F(GOSeparationSpaceTest, ATintResolvesThroughTheTintTransform) {
    GOSeparationSpace* space = Separation(SepArray("Gold", N("DeviceCMYK")));
    const std::unique_ptr<GOColorSpec> resolved = space->CreateTintValueChecked(GOTintValue(0.25));
    ASSERT_NE(resolved, nullptr);
    EXPECT_EQ(resolved->GetColorSpace()->GetType(), 514);
    EXPECT_EQ(TintComponents(*resolved->GetValue()), (std::vector<double>{0, 0, 0, 0.25}));
    GTable<double> two;
    two.Append(0.1);
    two.Append(0.2);
    // A value the space cannot adopt gives null here, not an exception.
    EXPECT_EQ(space->CreateTintValueChecked(GOColorNValue(two)), nullptr);
    // The visit reaches the space alone.
    GORecordingVisitor visitor;
    // The alternate space is not visited on its own, so a visitor that needs it must ask the space
    // for it.
    space->Process(visitor);
    EXPECT_EQ(visitor.mCalls, std::vector<std::string>{"VisitColorSpaceResource"});
}

} // namespace

} // namespace goseparationspacetest
