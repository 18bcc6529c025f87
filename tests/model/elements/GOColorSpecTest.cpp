// Colour specs over the device spaces, one table of cases per family: comparisons, copies
// and their counts, adopting and dropping values when the space changes, a held value passed back,
// the conversions toward base and process spaces, pattern spaces, and a copy into a saved
// document that qpdf reads.

#include "model/elements/GOColorSpec.h"
#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOIndexedValue.h"
#include "model/resources/GORGBValue.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAString.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/GOFactoryFixture.h"
#include "tests/model/GOTestCalRGBSpace.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using pikepdffixtures::kPython;
using pikepdffixtures::PathOf;
using ValuePtr = std::unique_ptr<GOColorValue>;
using SpecPtr = std::unique_ptr<GOColorSpec>;

// Values live in the model's pool, where the leak checker does not look: these count
// themselves, and so do their clones.
int32_t gLiveValues = 0;

// Derives from the value class itself, so a spec under test sees an ordinary value of that class's
// kind. The balance holds only because construction, copying and destruction all touch the
// counter: a leaked value leaves it above zero, and one deleted twice pushes it below.
template <class V>
class Counted : public V {
public:
    template <class... Args>
    explicit Counted(Args... args) : V(args...) {
        ++gLiveValues;
    }
    Counted(const Counted& other) : V(other) { ++gLiveValues; }
    ~Counted() override { --gLiveValues; }
    // Without this override a clone would be a plain V, made without the counting copy
    // constructor, and the tests that expect two live values after a copy would see one.
    std::unique_ptr<GOColorValue> Clone() const override {
        return std::make_unique<Counted>(*this);
    }
};

// Copies the components into a vector, which EXPECT_EQ can compare and print. The comparison is
// exact, without the tolerance that the values' own equality allows.
std::vector<double> Components(const GOColorValue& value) {
    GTable<double> table;
    value.GetComponents(table);
    return std::vector<double>(table.GetElements(), table.GetElements() + table.GetCount());
}

// One device family: its shared space, values at a level, and a space of another family that
// refuses those values.
struct Family {
    // Serves both as the label in failure traces and as the PDF name from which OwnSpace makes a
    // space, so it has to stay a valid device space name.
    const char* name;
    std::function<GOColorSpaceResource*()> space;
    // The level goes into the first component only and the others are fixed, so values at two
    // levels differ in exactly one component.
    std::function<ValuePtr(double)> value;
    std::function<GOColorSpaceResource*()> refusing;
};

// Adds the live-value count to the factory fixture. The count starts from zero for each test and
// is checked before the factory is taken down, so a test that leaks fails by itself and does not
// disturb the next one.
class GOColorSpecTest : public GOFactoryFixture {
protected:
    void SetUp() override {
        GOFactoryFixture::SetUp();
        gLiveValues = 0;
    }
    void TearDown() override {
        // The test body's local specs are destroyed before TearDown runs, so a count other than
        // zero here is not a spec still in scope.
        EXPECT_EQ(gLiveValues, 0) << "values left behind or deleted twice";
        GOFactoryFixture::TearDown();
    }

    // The space lambdas capture the fixture and ask its factory when they are called, so the table
    // may be used only while the test is running. All the values it makes are counted ones.
    std::vector<Family> Families() {
        return {
            {"DeviceCMYK", [this] { return Factory().GetDeviceCMYKSpace(); },
             [](double x) { return ValuePtr(new Counted<GOCMYKValue>(x, 0.1, 0.2, 0.3)); },
             [this] { return Factory().GetDeviceRGBSpace(); }},
            {"DeviceRGB", [this] { return Factory().GetDeviceRGBSpace(); },
             [](double x) { return ValuePtr(new Counted<GORGBValue>(x, 0.5, 0.25)); },
             [this] { return Factory().GetDeviceCMYKSpace(); }},
            {"DeviceGray", [this] { return Factory().GetDeviceGraySpace(); },
             [](double x) { return ValuePtr(new Counted<GOTintValue>(x)); },
             [this] { return Factory().GetDeviceRGBSpace(); }},
        };
    }
    // The family's space of its own, as the factory gives it for a name in a resource
    // dictionary: another object than the shared one.
    GOColorSpaceResource* OwnSpace(const Family& family) {
        return Factory().GetColorSpaceResource(Name(family.name), false);
    }
};

// Each case builds its two sides anew for each family. In the cases listed here equality and
// equivalence must agree; the CalRGB test below shows where they part.
TEST_F(GOColorSpecTest, ComparisonsNeedBothPartsToMatch) {
    struct Case {
        const char* name;
        std::function<GOColorSpec(const Family&)> left;
        std::function<GOColorSpec(const Family&)> right;
        bool equal;
    };
    // The value cases mark both sides of the tolerance: 0.4 against 0.40001 still counts as equal,
    // 0.4 against 0.6 does not.
    const Case cases[] = {
        {"two empty specs", [](const Family&) { return GOColorSpec(); },
         [](const Family&) { return GOColorSpec(); }, true},
        {"space without value on both sides",
         [](const Family& f) { return GOColorSpec(f.space()); },
         [](const Family& f) { return GOColorSpec(f.space()); }, true},
        {"a value on one side only",
         [](const Family& f) { return GOColorSpec(f.space(), f.value(0.4)); },
         [](const Family& f) { return GOColorSpec(f.space()); }, false},
        {"a space on one side only", [](const Family& f) { return GOColorSpec(f.space()); },
         [](const Family&) { return GOColorSpec(); }, false},
        {"equal values", [](const Family& f) { return GOColorSpec(f.space(), f.value(0.4)); },
         [](const Family& f) { return GOColorSpec(f.space(), f.value(0.4)); }, true},
        {"values within the tolerance",
         [](const Family& f) { return GOColorSpec(f.space(), f.value(0.4)); },
         [](const Family& f) { return GOColorSpec(f.space(), f.value(0.40001)); }, true},
        {"different values", [](const Family& f) { return GOColorSpec(f.space(), f.value(0.4)); },
         [](const Family& f) { return GOColorSpec(f.space(), f.value(0.6)); }, false},
        {"another family's space", [](const Family& f) { return GOColorSpec(f.space()); },
         [](const Family& f) { return GOColorSpec(f.refusing()); }, false},
    };
    for (const Family& family : Families()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << family.name << ": " << c.name);
            const GOColorSpec left = c.left(family);
            const GOColorSpec right = c.right(family);
            // Both orders are asked, since a comparison that looked only for what its left side
            // holds would miss a value or a space present on the right alone.
            EXPECT_EQ(left == right, c.equal);
            EXPECT_EQ(right == left, c.equal);
            EXPECT_EQ(left.IsEquivalent(right), c.equal);
        }
        // A space object of its own of the same family is equal to the shared one.
        SCOPED_TRACE(family.name);
        const GOColorSpec shared(family.space(), family.value(0.4));
        const GOColorSpec own(OwnSpace(family), family.value(0.4));
        // The two specs point to different space objects, so the equality expected next cannot
        // come from comparing addresses.
        EXPECT_NE(shared.GetColorSpace(), own.GetColorSpace());
        EXPECT_TRUE(shared == own);
        EXPECT_TRUE(shared.IsEquivalent(own));
    }
}

// Equality asks the spaces' IsEqual, equivalence only their IsEquivalent: two CalRGB spaces with
// different white points are equivalent and not equal.
TEST_F(GOColorSpecTest, EquivalenceAsksLessOfTheSpacesThanEquality) {
    // Builds [/CalRGB <</WhitePoint [x 1 1.089]>>] and wraps it in the test's own space class.
    // Only the first number of the white point varies, so it is the one thing in which two such
    // spaces can differ.
    auto calRGB = [this](double whiteX) {
        GAArray array(mDoc, GAObjectImp::kCreateIndirect);
        array.Append(Name("CalRGB"));
        GADict dict(mDoc, GAObjectImp::kCreateDirect);
        GAArray white(mDoc, GAObjectImp::kCreateDirect);
        for (double v : {whiteX, 1.0, 1.089})
            white.Append(GANumber(mDoc, v, GAObjectImp::kCreateDirect));
        dict.Put(GName("WhitePoint"), white);
        array.Append(dict);
        // The shared pointer handed back keeps the space alive for the whole test, while the specs
        // below are given the bare pointer from Get().
        return GSharedObject<GOColorSpaceResource>(new GOTestCalRGBSpace(array));
    };
    const auto d65 = calRGB(0.9505);
    const auto d65Again = calRGB(0.9505);
    const auto d50 = calRGB(0.9642);
    const GOColorSpec a(d65.Get(), ValuePtr(new Counted<GORGBValue>(0.1, 0.2, 0.3)));
    // The second D65 space is a separate object over an array of its own, so equality here has to
    // come from the contents.
    const GOColorSpec same(d65Again.Get(), ValuePtr(new Counted<GORGBValue>(0.1, 0.2, 0.3)));
    const GOColorSpec other(d50.Get(), ValuePtr(new Counted<GORGBValue>(0.1, 0.2, 0.3)));
    EXPECT_TRUE(a == same);
    EXPECT_FALSE(a == other);
    EXPECT_TRUE(a.IsEquivalent(other));
    // Equivalence is looser about the spaces but still needs the value: the right side has an
    // equivalent space and no colour, so the answer is false.
    EXPECT_FALSE(a.IsEquivalent(GOColorSpec(d50.Get())));
}

// Copies share the space, one reference more, and own a clone of the value; CloneInto with a
// keeping strategy does the same.
TEST_F(GOColorSpecTest, CopiesShareTheSpaceAndCloneTheValue) {
    struct Case {
        const char* name;
        // Every way of copying returns a new spec on the heap, so that one set of checks can serve
        // them all.
        std::function<SpecPtr(const GOColorSpec& source, const Family&)> copy;
    };
    const Case cases[] = {
        {"copy construction",
         [](const GOColorSpec& s, const Family&) { return std::make_unique<GOColorSpec>(s); }},
        {"assignment over another colour",
         [](const GOColorSpec& s, const Family& f) {
             // The copy starts with a space and a value of another family, so the assignment has
             // something to replace in both parts. That default value is not a counted one, which
             // is why two live values are still expected afterwards.
             GOColorSpaceResource* other = f.refusing();
             auto copy = std::make_unique<GOColorSpec>(other, other->CreateDefaultValue());
             *copy = s;
             return copy;
         }},
        {"CloneInto keeping resources",
         [](const GOColorSpec& s, const Family&) {
             GOCloneStrategyShallow keeping;
             auto copy = std::make_unique<GOColorSpec>();
             copy->CloneInto(s, keeping);
             return copy;
         }},
    };
    for (const Family& family : Families()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << family.name << ": " << c.name);
            GOColorSpaceResource* space = family.space();
            // A shared space may already be referenced from elsewhere, so the checks compare with
            // the count found here and not with a fixed number.
            const int32_t before = space->GetRefCount();
            {
                // The block destroys source and copy before the last two checks, which then show
                // that each spec gave back its reference and deleted its value.
                const GOColorSpec source(space, family.value(0.4));
                EXPECT_EQ(space->GetRefCount(), before + 1);
                const SpecPtr copy = c.copy(source, family);
                EXPECT_EQ(copy->GetColorSpace(), space);
                // One reference belongs to the source and one to the copy.
                EXPECT_EQ(space->GetRefCount(), before + 2);
                ASSERT_NE(copy->GetValue(), nullptr);
                // Each spec owns its value, so the same pointer in both would mean two deletions
                // of one object.
                EXPECT_NE(copy->GetValue(), source.GetValue());
                EXPECT_TRUE(*copy == source);
                // These are the source's value and its clone. A third would be a temporary left
                // behind on the way.
                EXPECT_EQ(gLiveValues, 2);
            }
            EXPECT_EQ(space->GetRefCount(), before);
            EXPECT_EQ(gLiveValues, 0);
        }
    }
}

// The value stays only when the new space takes it: kept as it is by a space of its family,
// dropped by another family or without a space.
TEST_F(GOColorSpecTest, SetColorSpaceKeepsOrDropsTheValue) {
    struct Case {
        const char* name;
        std::function<GOColorSpaceResource*(const Family&)> space;
        bool kept;
    };
    const Case cases[] = {
        {"the family's own space", [this](const Family& f) { return OwnSpace(f); }, true},
        {"the same shared space", [](const Family& f) { return f.space(); }, true},
        {"another family", [](const Family& f) { return f.refusing(); }, false},
        {"no space", [](const Family&) { return nullptr; }, false},
    };
    for (const Family& family : Families()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << family.name << ": " << c.name);
            GOColorSpec spec(family.space(), family.value(0.4));
            // Kept as an address to compare with. Once a space has dropped the value this pointer
            // is dangling, so the check below uses it only in the cases that keep the value.
            const GOColorValue* held = spec.GetValue();
            // The space is asked for once and held, so that the spec is compared with the very
            // object it was given.
            GOColorSpaceResource* space = c.space(family);
            spec.SetColorSpace(space);
            EXPECT_EQ(spec.GetColorSpace(), space);
            EXPECT_EQ(spec.HasColorSpace(), space != nullptr);
            EXPECT_EQ(spec.GetValue(), c.kept ? held : nullptr);
            // The spec is still alive here, so a count of zero shows that the refused value was
            // deleted at once and did not wait for the destructor.
            EXPECT_EQ(gLiveValues, c.kept ? 1 : 0);
        }
    }
}

// New values go through the space's AdoptValue: N values of the right size become the space's
// own kind, anything else is dropped, and so is a value given to a colour spec without a space.
TEST_F(GOColorSpecTest, NewValuesAreAdoptedByTheSpace) {
    // Wraps plain components in an N value, the form that has no device family of its own. These
    // values are not counted, so the leak check covers only the cases that pass a CMYK or a tint
    // value.
    const auto n = [](std::vector<double> c) {
        return ValuePtr(new GOColorNValue(GTable<double>(c.data(), int32_t(c.size()))));
    };
    struct Case {
        const char* name;
        std::function<GOColorSpaceResource*()> space;
        std::function<ValuePtr()> value;
        int32_t kind; // -1: dropped
        // Compared exactly with the adopted value, so a change of kind must carry the numbers over
        // unaltered and in their order. It stays empty for the dropped cases, where it is not
        // looked at.
        std::vector<double> components;
    };
    const Case cases[] = {
        {"DeviceGray from one N component",
         [this] { return Factory().GetDeviceGraySpace(); },
         [&] { return n({0.3}); },
         GOColorValue::kTint,
         {0.3}},
        {"DeviceCMYK from four",
         [this] { return Factory().GetDeviceCMYKSpace(); },
         [&] {
             return n({0.1, 0.2, 0.3, 0.4});
         },
         GOColorValue::kCMYK,
         {0.1, 0.2, 0.3, 0.4}},
        {"DeviceRGB refusing four",
         [this] { return Factory().GetDeviceRGBSpace(); },
         [&] {
             return n({0.1, 0.2, 0.3, 0.4});
         },
         -1,
         {}},
        {"DeviceRGB over a CMYK value",
         [this] { return Factory().GetDeviceRGBSpace(); },
         [] { return ValuePtr(new Counted<GOCMYKValue>(0.1, 0.2, 0.3, 0.4)); },
         -1,
         {}},
        {"no space",
         [] { return nullptr; },
         [] { return ValuePtr(new Counted<GOTintValue>(0.5)); },
         -1,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both routes start from a spec that already has the space and no value. SetValue relies
        // on that space, while Assign is handed the same one again together with the value.
        for (const bool byAssign : {false, true}) {
            SCOPED_TRACE(byAssign ? "Assign" : "SetValue");
            GOColorSpec spec(c.space());
            if (byAssign)
                spec.Assign(c.space(), c.value());
            else
                spec.SetValue(c.value());
            if (c.kind < 0) {
                EXPECT_EQ(spec.GetValue(), nullptr);
            } else {
                // A fatal check, because the lines after it read through the pointer.
                ASSERT_NE(spec.GetValue(), nullptr);
                EXPECT_EQ(spec.GetValue()->GetKind(), c.kind);
                EXPECT_EQ(Components(*spec.GetValue()), c.components);
            }
        }
        // The specs from both routes are gone by now. Since the caller gave its value away, a
        // refused one had to be deleted by the spec, and a leak in either route would show here.
        EXPECT_EQ(gLiveValues, 0);
        // The constructor adopts alike.
        const GOColorSpec built(c.space(), c.value());
        EXPECT_EQ(built.GetValue() == nullptr, c.kind < 0);
    }
}

// A colour spec assigned to itself, or handed the value it holds, keeps that value: nothing is
// freed and used afterwards.
TEST_F(GOColorSpecTest, TheHeldValuePassedBackIsKept) {
    struct Case {
        const char* name;
        std::function<void(GOColorSpec&)> act;
    };
    // ValuePtr(s.GetValue()) makes a second owner for a pointer that the spec still owns, so the
    // called method has to recognise its own value. Deleting the old value before taking the new
    // one would leave the spec holding freed memory.
    const Case cases[] = {
        {"assigned to itself",
         [](GOColorSpec& s) {
             // Going through a reference keeps compilers from warning about a plain s = s.
             const GOColorSpec& same = s;
             s = same;
         }},
        {"SetValue with its own value", [](GOColorSpec& s) { s.SetValue(ValuePtr(s.GetValue())); }},
        {"Assign with its own value and space",
         [](GOColorSpec& s) { s.Assign(s.GetColorSpace(), ValuePtr(s.GetValue())); }},
        {"CloneInto from itself",
         [](GOColorSpec& s) {
             GOCloneStrategyShallow keeping;
             s.CloneInto(s, keeping);
         }},
    };
    for (const Family& family : Families()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << family.name << ": " << c.name);
            GOColorSpaceResource* space = family.space();
            const int32_t before = space->GetRefCount();
            {
                GOColorSpec spec(space, family.value(0.4));
                // The components are copied out before the action, so the check afterwards does
                // not depend on the old value still being there.
                const std::vector<double> components = Components(*spec.GetValue());
                c.act(spec);
                EXPECT_EQ(spec.GetColorSpace(), space);
                // Still one reference for one spec: passing the same space back must neither add a
                // reference nor give one up.
                EXPECT_EQ(space->GetRefCount(), before + 1);
                ASSERT_NE(spec.GetValue(), nullptr);
                EXPECT_EQ(Components(*spec.GetValue()), components);
                // The address is not compared in this loop, so an equal replacement would pass
                // too, but only if the old value was deleted exactly once.
                EXPECT_EQ(gLiveValues, 1);
            }
            EXPECT_EQ(space->GetRefCount(), before);
        }
        // Assign with the held value and another space: the value goes through that space as
        // with SetColorSpace, kept by its own family and dropped, once, by another.
        SCOPED_TRACE(family.name);
        GOColorSpec spec(family.space(), family.value(0.4));
        const GOColorValue* held = spec.GetValue();
        GOColorSpaceResource* own = OwnSpace(family);
        spec.Assign(own, ValuePtr(spec.GetValue()));
        EXPECT_EQ(spec.GetColorSpace(), own);
        // The same pointer is expected, not just an equal colour: the equal space takes the value
        // as it is, without a clone.
        EXPECT_EQ(spec.GetValue(), held);
        // The refusing space makes the spec delete the value, so held is dangling from here on and
        // is not used again.
        spec.Assign(family.refusing(), ValuePtr(spec.GetValue()));
        EXPECT_EQ(spec.GetColorSpace(), family.refusing());
        EXPECT_EQ(spec.GetValue(), nullptr);
        EXPECT_EQ(gLiveValues, 0);
    }
}

// Components set as a device value give the colour spec that Assign of such a value gives; only
// a value of the same space and kind takes them in place.
TEST_F(GOColorSpecTest, DeviceComponentsGiveWhatAssignOfTheirValueGives) {
    // Picks the value class by the number of components: one for a tint, three for RGB, four for
    // CMYK. The cases below use only these counts, so the null answer is there for completeness.
    const auto deviceValue = [](const std::vector<double>& c) -> ValuePtr {
        switch (c.size()) {
        case 1:
            return ValuePtr(new Counted<GOTintValue>(c[0]));
        case 3:
            return ValuePtr(new Counted<GORGBValue>(c[0], c[1], c[2]));
        case 4:
            return ValuePtr(new Counted<GOCMYKValue>(c[0], c[1], c[2], c[3]));
        default:
            return nullptr;
        }
    };
    struct Case {
        const char* name;
        // Without a start value there is nothing to overwrite, so the components must lead to a
        // newly made value.
        bool startWithValue;
        std::function<GOColorSpaceResource*(const Family&)> target;
        // The components' count: 0 for the family's own.
        size_t count;
        // In place where the count is the family's own.
        bool inPlace;
    };
    // The last case gives three components to each family. For DeviceRGB that is its own count and
    // the value is updated in place; for the others the result only has to match what Assign does
    // with an RGB value.
    const Case cases[] = {
        {"the same space and kind", true, [](const Family& f) { return f.space(); }, 0, true},
        {"without a value before", false, [](const Family& f) { return f.space(); }, 0, false},
        {"an equal space of its own", true, [this](const Family& f) { return OwnSpace(f); }, 0,
         false},
        {"a space refusing the kind", true, [](const Family& f) { return f.refusing(); }, 0, false},
        {"no space", true, [](const Family&) { return nullptr; }, 0, false},
        {"RGB components into the space", true, [](const Family& f) { return f.space(); }, 3, true},
    };
    for (const Family& family : Families()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << family.name << ": " << c.name);
            // Makes a value just to ask for its size. It is deleted at the end of the statement
            // and so does not disturb the live count.
            const size_t own = size_t(family.value(0)->GetComponentCount());
            const size_t count = c.count > 0 ? c.count : own;
            // Each component differs from the start value's.
            const std::vector<double> all{0.9, 0.7, 0.45, 0.05};
            // Takes the leading entries: one component gives {0.9}, three give {0.9, 0.7, 0.45},
            // four give them all.
            const std::vector<double> components(all.begin(), all.begin() + std::ptrdiff_t(count));
            // Called twice per case, so that the expected spec and the tested one begin alike but
            // share no value.
            const auto start = [&] {
                return c.startWithValue ? GOColorSpec(family.space(), family.value(0.4))
                                        : GOColorSpec(family.space());
            };
            GOColorSpec expected = start();
            // Asked for once and passed to both specs, because their spaces are compared by
            // address afterwards.
            GOColorSpaceResource* target = c.target(family);
            // Assign with a ready-made value is the reference here; the tested call gets the same
            // numbers without a value object.
            expected.Assign(target, deviceValue(components));
            GOColorSpec spec = start();
            const GOColorValue* held = spec.GetValue();
            spec.AssignDeviceComponents(target, components.data(), int32_t(components.size()));
            EXPECT_EQ(spec.GetColorSpace(), expected.GetColorSpace());
            // Both must have a value or both must lack one. The check is fatal, since the block
            // below reads both values after asking only about the expected one.
            ASSERT_EQ(spec.GetValue() == nullptr, expected.GetValue() == nullptr);
            if (expected.GetValue()) {
                EXPECT_EQ(spec.GetValue()->GetKind(), expected.GetValue()->GetKind());
                EXPECT_EQ(Components(*spec.GetValue()), Components(*expected.GetValue()));
                // The same address means that the components were written into the held value.
                // Where the spec started without one, held is null and the comparison is false, as
                // inPlace says.
                EXPECT_EQ(spec.GetValue() == held, c.inPlace && count == own);
            }
        }
        EXPECT_EQ(gLiveValues, 0);
    }
    // Counts of no device kind change nothing.
    for (const int32_t count : {0, 2, 5}) {
        SCOPED_TRACE(count);
        // The spec is CMYK while the call names the RGB space, so a method that switched the space
        // before looking at the count would be caught.
        GOColorSpaceResource* cmyk = Factory().GetDeviceCMYKSpace();
        GOColorSpec spec(cmyk, ValuePtr(new Counted<GOCMYKValue>(0.1, 0.2, 0.3, 0.4)));
        const GOColorValue* held = spec.GetValue();
        // Five entries, so that even the largest count tried stays within the array. None of them
        // equals a component of the start value, so a partial write would show.
        const double components[5] = {0.9, 0.9, 0.9, 0.9, 0.9};
        spec.AssignDeviceComponents(Factory().GetDeviceRGBSpace(), components, count);
        EXPECT_EQ(spec.GetColorSpace(), cmyk);
        EXPECT_EQ(spec.GetValue(), held);
        EXPECT_EQ(Components(*spec.GetValue()), (std::vector<double>{0.1, 0.2, 0.3, 0.4}));
    }
    EXPECT_EQ(gLiveValues, 0);
}

// In a device space every conversion answers the same colour as a new colour spec.
TEST_F(GOColorSpecTest, DeviceSpecsConvertToThemselves) {
    struct Case {
        const char* name;
        std::function<SpecPtr(const GOColorSpec&)> convert;
        bool valueless; // null for a colour spec without a value
    };
    // The conversions are wrapped in one signature. They differ only in what they answer for a
    // spec that has a space and no value.
    const Case cases[] = {
        {"ToAlternateSpace", [](const GOColorSpec& s) { return s.ToAlternateSpace(); }, false},
        {"ResolveThroughAlternates",
         [](const GOColorSpec& s) { return s.ResolveThroughAlternates(); }, true},
        {"ToProcessSpace", [](const GOColorSpec& s) { return s.ToProcessSpace(); }, false},
    };
    for (const Family& family : Families()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << family.name << ": " << c.name);
            const GOColorSpec spec(family.space(), family.value(0.4));
            const SpecPtr converted = c.convert(spec);
            ASSERT_NE(converted, nullptr);
            EXPECT_EQ(converted->GetColorSpace(), spec.GetColorSpace());
            ASSERT_NE(converted->GetValue(), nullptr);
            // The converted spec must own a value of its own, since it and the original are
            // destroyed separately.
            EXPECT_NE(converted->GetValue(), spec.GetValue());
            EXPECT_TRUE(*converted == spec);

            const GOColorSpec bare(family.space());
            const SpecPtr bareConverted = c.convert(bare);
            // Resolving through alternates needs a colour to follow and answers null without one.
            // The other two conversions return a spec with just the space.
            if (c.valueless) {
                EXPECT_EQ(bareConverted, nullptr);
                continue;
            }
            ASSERT_NE(bareConverted, nullptr);
            EXPECT_EQ(bareConverted->GetColorSpace(), family.space());
            EXPECT_EQ(bareConverted->GetValue(), nullptr);
        }
    }
    // With no space at all the first two conversions answer null, while ToProcessSpace still
    // returns a spec, an empty one. Callers therefore have to test the results of the first two
    // before using them.
    const GOColorSpec empty;
    EXPECT_EQ(empty.ToAlternateSpace(), nullptr);
    EXPECT_EQ(empty.ResolveThroughAlternates(), nullptr);
    const SpecPtr process = empty.ToProcessSpace();
    ASSERT_NE(process, nullptr);
    EXPECT_TRUE(*process == empty);
}

// The plain pattern space has no colour to go to; a tiling base space keeps its colour and
// leads a colour spec without value to its base.
TEST_F(GOColorSpecTest, PatternSpacesConvertAsTheirFamiliesDo) {
    // The plain pattern space follows the same split as an empty spec: null from the two that go
    // through alternates, and from ToProcessSpace a new spec in the pattern space itself.
    GOColorSpaceResource* pattern = Factory().GetPatternSpace();
    const GOColorSpec plain(pattern);
    EXPECT_EQ(plain.ToAlternateSpace(), nullptr);
    EXPECT_EQ(plain.ResolveThroughAlternates(), nullptr);
    const SpecPtr process = plain.ToProcessSpace();
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->GetColorSpace(), pattern);
    EXPECT_EQ(process->GetValue(), nullptr);

    // The array [/Pattern /DeviceCMYK] names an underlying space, as uncoloured tiling patterns
    // need. The colour beside the pattern is then a value of that underlying space, so the spec
    // below takes a CMYK value.
    GOColorSpaceResource* tiling =
        Factory().GetColorSpaceResource(Names({"Pattern", "DeviceCMYK"}), false);
    const GOColorSpec painted(tiling, ValuePtr(new Counted<GOCMYKValue>(0.1, 0.2, 0.3, 0.4)));
    const SpecPtr alternate = painted.ToAlternateSpace();
    ASSERT_NE(alternate, nullptr);
    // With a colour present the pattern space is not unwrapped. Only the spec without a value,
    // further down, goes to the base space.
    EXPECT_EQ(alternate->GetColorSpace(), tiling);
    EXPECT_TRUE(*alternate == painted);
    const SpecPtr resolved = painted.ResolveThroughAlternates();
    ASSERT_NE(resolved, nullptr);
    EXPECT_TRUE(*resolved == painted);
    // The spec converted here is a temporary that is gone after this statement, so the result must
    // hold its space by itself.
    const SpecPtr base = GOColorSpec(tiling).ToAlternateSpace();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->GetColorSpace()->GetType(), 514);
    EXPECT_EQ(base->GetValue(), nullptr);
}

// An index goes to its palette colour in the base space, one step toward the page and in the
// process space; resolving goes on through the base.
TEST_F(GOColorSpecTest, IndexedSpecsGoToTheirPaletteColours) {
    // An Indexed space with highest index 1 and two RGB entries, (0x00, 0x80, 0xff) and (0xff,
    // 0x00, 0x80). The length 6 is given because the string contains zero bytes, the first of them
    // right at its start.
    GAArray array(mDoc, 0);
    array.Append(Name("Indexed"));
    array.Append(Name("DeviceRGB"));
    array.Append(GANumber(mDoc, 1, 0));
    array.Append(GAString(mDoc, GBuffer("\x00\x80\xff\xff\x00\x80", 6), 0));
    GOColorSpaceResource* indexed = Factory().GetColorSpaceResource(array, false);
    const GOColorSpec spec(indexed, ValuePtr(new GOIndexedValue(1)));
    // The three conversions are const member functions of the same type, so their pointers fit
    // into one list and are called on the spec through the .* operator.
    for (const auto& convert : {&GOColorSpec::ToAlternateSpace, &GOColorSpec::ToProcessSpace,
                                &GOColorSpec::ResolveThroughAlternates}) {
        const SpecPtr palette = (spec.*convert)();
        ASSERT_NE(palette, nullptr);
        // The result shares the base space object that the Indexed space holds and does not build
        // an equal one.
        EXPECT_EQ(palette->GetColorSpace(), indexed->GetBaseSpace());
        ASSERT_NE(palette->GetValue(), nullptr);
        // Index 1 starts at byte 3 of the palette: 0xff, 0x00, 0x80 are 255, 0 and 128, which
        // divided by 255 give 1, 0 and about 0.502.
        EXPECT_TRUE(palette->GetValue()->IsEqual(GORGBValue(1, 0, 128.0 / 255)));
    }
    // Without an index there is no palette entry to look up, so only the space moves on to the
    // base and the value stays null.
    const SpecPtr base = GOColorSpec(indexed).ToAlternateSpace();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->GetColorSpace()->GetType(), 513);
    EXPECT_EQ(base->GetValue(), nullptr);
}

// Reads the saved file with qpdf: the first token of each colour space of the first page.
std::map<std::string, std::string> OColorSpecQpdfColorSpaces(const std::string& file) {
    std::string output;
    // The script's val follows a reference: a string such as '5 0 R' is looked up as 'obj:5 0 R'
    // in the object table, and anything else is returned as it is. It is applied at each level
    // because page, resources and colour spaces may each be indirect. The shell gets the script in
    // double quotes, so its Python strings use single ones.
    shellcommand::RunCommand(
        "qpdf --json '" + file + "' | " + kPython + " -c \"" +
            "import json,sys\n"
            "d=json.load(sys.stdin)\n"
            "objs=d['qpdf'][1]\n"
            "val=lambda v: objs['obj:'+v]['value'] if isinstance(v,str) and v.endswith(' R') "
            "else v\n"
            "page=val(d['pages'][0]['object'])\n"
            "for k,v in val(val(page['/Resources'])['/ColorSpace']).items(): "
            "print(k,val(v))\"",
        &output);
    std::map<std::string, std::string> names;
    std::istringstream in(output);
    // Keys and values are read in turns, split at white space, which fits spaces printed as a
    // single name such as /DeviceRGB. If the command prints nothing the map stays empty, and the
    // caller's comparison fails.
    for (std::string key, value; in >> key >> value;)
        names[key] = value;
    return names;
}

// Starts the whole library in place of the factory fixture, and keeps a source document apart from
// the target that the test creates. It neither resets nor checks gLiveValues, so its test uses
// plain values.
class GOColorSpecDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here leaves SetUp at once and keeps the test body from running without
        // the library.
        ASSERT_TRUE(GOLibraryStartup());
        mSource.CreateNew();
    }
    void TearDown() override {
        // The source document is closed while the library is still up; the shutdown comes last.
        mSource.Close();
        GOLibraryShutdown();
    }
    GADoc mSource;
};

// Colour specs in spaces of one document, copied into another with a copying strategy: the copies'
// spaces live in the target, their values equal the sources', and the saved target is sound.
TEST_F(GOColorSpecDocumentTest, CloneIntoASecondDocumentAsQpdfSeesIt) {
    QZV_NEED_TOOLS("qpdf", kPython);
    struct Case {
        const char* family;
        std::function<ValuePtr()> value;
    };
    const Case cases[] = {
        {"DeviceCMYK", [] { return ValuePtr(new GOCMYKValue(0.1, 0.2, 0.3, 0.4)); }},
        {"DeviceRGB", [] { return ValuePtr(new GORGBValue(0.1, 0.2, 0.3)); }},
        {"DeviceGray", [] { return ValuePtr(new GOTintValue(0.7)); }},
    };
    scratch::ScratchFolder folder;
    const std::string file = folder.Path("target.pdf");
    {
        // The block ends the target document, already saved by then, before qpdf opens the file.
        GODocument target(true);
        target.InsertNewPage(0, GRectBase<double>(0, 0, 200, 200));
        const GADoc& doc = target.GetPDFDoc();
        GADict spaces(doc, GAObjectImp::kCreateDirect);
        // The strategy is bound to the target document and serves all three families, so the
        // copies made with it go into that one document.
        GOCloneStrategyDeepRes copying(doc, true);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.family);
            // The name object belongs to the source document, and so does the space made from it.
            // That gives the copy a document to be moved away from.
            GOColorSpaceResource* space = GOObjectFactory::Instance()->GetColorSpaceResource(
                GAName(mSource, GBuffer(c.family), GAObjectImp::kCreateDirect), false);
            const GOColorSpec source(space, c.value());
            GOColorSpec copy;
            copy.CloneInto(source, copying);
            ASSERT_TRUE(copy.HasColorSpace());
            // With the shallow strategy used earlier the copy kept the same space object. Here it
            // must be another one, and the next check ties its PDF object to the target.
            EXPECT_NE(copy.GetColorSpace(), space);
            EXPECT_TRUE(copy.GetColorSpace()->GetPDFObject().GetDoc() == doc);
            ASSERT_NE(copy.GetValue(), nullptr);
            EXPECT_NE(copy.GetValue(), source.GetValue());
            // The spaces now live in different documents, so equality has to rest on what they
            // describe and not on identity.
            EXPECT_TRUE(copy == source);
            // The copied space itself is what gets saved, under the name of its family. A copy
            // that came out as the wrong space would show up in the final map.
            spaces.Put(GName(c.family), copy.GetColorSpace()->GetPDFObject());
        }
        // The dictionary is filled in the loop and attached to the page's resources only here,
        // which must happen before the save.
        target.GetPage(0)
            ->GetPageDict()
            .GetDict(GName("Resources"))
            .Put(GName("ColorSpace"), spaces);
        const GADocSaveParams params(PathOf(file), 0, 0, 0);
        target.Save(&params);
    }
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + file + "' 2>&1", &output), 0) << output;
    // Keys and values carry the leading slash with which qpdf's JSON writes PDF names.
    const std::map<std::string, std::string> expected = {{"/DeviceCMYK", "/DeviceCMYK"},
                                                         {"/DeviceRGB", "/DeviceRGB"},
                                                         {"/DeviceGray", "/DeviceGray"}};
    EXPECT_EQ(OColorSpecQpdfColorSpaces(file), expected);
}

} // namespace

// Near-gray colours by family and tolerance: process components pairwise within the tolerance
// (black left out), gray spaces always, a palette entry judged by the colour it leads to, and
// no value or a plain pattern never gray.
TEST_F(GOColorSpecTest, NearlyGrayComparesProcessComponentsWithinTheTolerance) {
    GOColorSpaceResource* rgb = Factory().GetDeviceRGBSpace();
    GOColorSpaceResource* cmyk = Factory().GetDeviceCMYKSpace();
    GOColorSpaceResource* gray = Factory().GetDeviceGraySpace();
    // This CalRGB array has no dictionary, only the family name. The cases need the space to take
    // RGB values, and its white point plays no part in them.
    GAArray calArray(mDoc, GAObjectImp::kCreateIndirect);
    calArray.Append(Name("CalRGB"));
    const GSharedObject<GOColorSpaceResource> calRGB(new GOTestCalRGBSpace(calArray));
    GAArray indexedArray(mDoc, 0);
    indexedArray.Append(Name("Indexed"));
    indexedArray.Append(Name("DeviceCMYK"));
    indexedArray.Append(GANumber(mDoc, 1, 0));
    // Entry 0 (0.2, 0.2, 0.2, 0.5), entry 1 (0.2, 0.4, 0.2, 0).
    indexedArray.Append(GAString(mDoc, GBuffer("\x33\x33\x33\x80\x33\x66\x33\x00", 8), 0));
    // Palette bytes are divided by 255: 0x33 is 51, so 0.2; 0x66 is 102, so 0.4; 0x80 is 128, so
    // about 0.5. The string's length is given because its last byte is zero.
    GOColorSpaceResource* indexed = Factory().GetColorSpaceResource(indexedArray, false);
    ASSERT_NE(indexed, nullptr);

    struct Case {
        const char* what;
        GOColorSpaceResource* space;
        std::function<ValuePtr()> value;
        // In percent of a component's full range: 3 allows a difference of 0.03.
        double tolerance;
        bool gray;
    };
    // Returns a maker and not a value, so each spec gets a new one when its case runs. The numbers
    // are captured by copy, because the maker is called after this call has returned.
    const auto rgbValue = [](double r, double g, double b) {
        return [=] { return ValuePtr(new Counted<GORGBValue>(r, g, b)); };
    };
    const auto cmykValue = [](double c, double m, double y, double k) {
        return [=] { return ValuePtr(new Counted<GOCMYKValue>(c, m, y, k)); };
    };
    // The first two cases show that all pairs count: 0.50, 0.51 and 0.52 have neighbours 0.01
    // apart, but red and blue differ by 0.02, which passes at 3 and fails at 1.5. Palette entry 1
    // has magenta 0.4 beside 0.2, a gap of 20 % against the 10 allowed. A gray space needs no
    // value to count as gray, while RGB and CMYK without one fail even at 100.
    const std::vector<Case> cases = {
        {"RGB within 3 %", rgb, rgbValue(0.50, 0.51, 0.52), 3, true},
        {"RGB red and blue 2 % apart at 1.5 %", rgb, rgbValue(0.50, 0.51, 0.52), 1.5, false},
        {"RGB within 1 %", rgb, rgbValue(0.500, 0.504, 0.508), 1, true},
        {"RGB green off at 1 %", rgb, rgbValue(0.50, 0.52, 0.51), 1, false},
        {"RGB exact at 0", rgb, rgbValue(0.25, 0.25, 0.25), 0, true},
        {"RGB off at 0", rgb, rgbValue(0.25, 0.25, 0.26), 0, false},
        {"CalRGB as RGB", calRGB.Get(), rgbValue(0.7, 0.7, 0.71), 2, true},
        {"CalRGB off", calRGB.Get(), rgbValue(0.7, 0.6, 0.7), 2, false},
        {"CMYK black ignored at 0", cmyk, cmykValue(0.3, 0.3, 0.3, 1.0), 0, true},
        {"CMYK pure black", cmyk, cmykValue(0, 0, 0, 1), 0, true},
        {"CMYK yellow 10 % at 5 %", cmyk, cmykValue(0, 0, 0.1, 0), 5, false},
        {"CMYK cyan only", cmyk, cmykValue(0.3, 0, 0, 0), 1, false},
        {"gray at 0", gray, [] { return ValuePtr(new Counted<GOTintValue>(0.37)); }, 0, true},
        {"gray without value", gray, [] { return ValuePtr(); }, 0, true},
        {"RGB without value", rgb, [] { return ValuePtr(); }, 100, false},
        {"CMYK without value", cmyk, [] { return ValuePtr(); }, 100, false},
        {"palette entry neutral", indexed, [] { return ValuePtr(new GOIndexedValue(0)); }, 0.5,
         true},
        {"palette entry magenta", indexed, [] { return ValuePtr(new GOIndexedValue(1)); }, 10,
         false},
        {"plain pattern", Factory().GetPatternSpace(), [] { return ValuePtr(); }, 100, false},
    };
    for (const Case& c : cases) {
        // The constructor passes the value through the space's adoption, so each case needs a
        // value its space accepts; a refused one would be judged as no value. An empty ValuePtr
        // gives the spec without a colour.
        const GOColorSpec spec(c.space, c.value());
        EXPECT_EQ(spec.IsNearlyGray(c.tolerance), c.gray) << c.what;
    }
    // A tolerance of 100 would accept any components between 0 and 1, so the answer false can only
    // come from the missing space.
    EXPECT_FALSE(GOColorSpec().IsNearlyGray(100)) << "no space";
}
