/*
 * Builds device, Pattern and tiling base colour spaces through the object factory and checks their
 * answers: type codes, component ranges, defaults, clamping, value adoption, comparison, visiting
 * and colour specs. Most tests are tables whose rows carry small functions that make the space and
 * the value, so each row gets its objects inside the loop, under its own trace. Spaces come from
 * the fixture's factory and are used as plain pointers that the tests do not delete. The later
 * tests cover the strategy that visits and replaces bases, the bound on nested bases, and the walk
 * through alternates, for which a small space class with a settable alternate is defined near the
 * end.
 */
#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/memory/GSharedObject.h"
#include "model/GOException.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOEmptyPatternColorSpace.h"
#include "model/resources/GORGBValue.h"
#include "model/resources/GOTilingBaseSpace.h"
#include "tests/model/GOFactoryFixture.h"
#include "tests/model/GORecordingVisitor.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using OColorSpaceResourceValuePtr = std::unique_ptr<GOColorValue>;

// Copies the value's numbers into a standard vector, so a whole value is compared in one check and
// a mismatch prints all the numbers. The comparison is exact, with no tolerance.
std::vector<double> OColorSpaceResourceComponents(const GOColorValue& value) {
    GTable<double> table;
    value.GetComponents(table);
    return std::vector<double>(table.GetElements(), table.GetElements() + table.GetCount());
}

// Lists the kind numbers in the order the set gives them. The expected lists are ascending and
// compared as vectors, so a different order fails just as a missing or extra kind does.
std::vector<int32_t> OColorSpaceResourceKinds(const GOObject& object) {
    std::vector<int32_t> kinds;
    object.GetKindSet().GetKinds(kinds);
    return kinds;
}

class GOColorSpaceResourceTest : public GOFactoryFixture {
protected:
    // The result depends on the identity of the object passed in: two equal but separate names or
    // arrays give two spaces, as the equivalence tests below rely on.
    GOColorSpaceResource* Space(const GAObject& object) {
        return Factory().GetColorSpaceResource(object, false);
    }
    // [/Pattern base] with the base given by name.
    GOColorSpaceResource* TilingOver(const char* base) { return Space(Names({"Pattern", base})); }
    // A space that is not uniform records a failure and comes back as null. The check does not
    // stop the calling test, so pass only spaces that are expected to be uniform.
    GOUniformColorSpace* Uniform(GOColorSpaceResource* space) {
        auto* uniform = dynamic_cast<GOUniformColorSpace*>(space);
        EXPECT_NE(uniform, nullptr);
        return uniform;
    }
};

// Each class's set is the union of the kind numbers along its base chain, nothing more.
TEST_F(GOColorSpaceResourceTest, KindSetsFollowTheBaseChain) {
    // The space is made by a function, not stored in the row, so a failure while making it is
    // reported under the row's name.
    struct Case {
        const char* name;
        std::function<GOColorSpaceResource*()> make;
        std::vector<int32_t> kinds;
    };
    // The rows show the chain: 1, 31 and 32 are in all five sets, 55 only in the uniform spaces,
    // 63 only in the three device spaces, and 64, 65 or 66 in one device space each. The tiling
    // base space therefore has 55 and 57 but not 63, and the plain pattern space has neither 55
    // nor 63.
    const Case cases[] = {
        {"DeviceRGB", [&] { return Factory().GetDeviceRGBSpace(); }, {1, 31, 32, 55, 63, 66}},
        {"DeviceCMYK", [&] { return Factory().GetDeviceCMYKSpace(); }, {1, 31, 32, 55, 63, 64}},
        {"DeviceGray", [&] { return Factory().GetDeviceGraySpace(); }, {1, 31, 32, 55, 63, 65}},
        {"Pattern", [&] { return Factory().GetPatternSpace(); }, {1, 31, 32, 70, 71}},
        {"[/Pattern /DeviceRGB]", [&] { return TilingOver("DeviceRGB"); }, {1, 31, 32, 55, 57}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GOColorSpaceResource* space = c.make();
        EXPECT_EQ(OColorSpaceResourceKinds(*space), c.kinds);
        // A pattern is a colour space too: telling them apart asks for 71 first.
        EXPECT_TRUE(space->GetKindSet().Intersects(GOObjectKindSet(32)));
        EXPECT_TRUE(
            space->GetKindSet().Intersects(GOObjectKindSet(GOObjectKindSet::kAllResources)));
    }
}

TEST_F(GOColorSpaceResourceTest, FamiliesAnswerTheirCodesComponentsAndDefaults) {
    // The ranges are a flat list of low and high pairs, so the component count is half its length:
    // the eight numbers of DeviceCMYK mean four components. Value kinds start at 0, the kind of an
    // RGB value, which is why "none" needs a negative number.
    struct Case {
        const char* name;
        std::function<GOColorSpaceResource*()> make;
        int32_t type;
        const char* family;
        bool uniform;
        std::vector<double> ranges;
        int32_t defaultKind; // -1: none
        std::vector<double> defaultComponents;
    };
    // A tiling base space answers with its own type and family name but takes the ranges and the
    // default from its base: over DeviceCMYK it has four components and the CMYK default. That
    // default is 0, 0, 0, 1, not all zeros.
    const Case cases[] = {
        {"DeviceRGB",
         [&] { return Factory().GetDeviceRGBSpace(); },
         513,
         "DeviceRGB",
         true,
         {0, 1, 0, 1, 0, 1},
         0,
         {0, 0, 0}},
        {"DeviceCMYK",
         [&] { return Factory().GetDeviceCMYKSpace(); },
         514,
         "DeviceCMYK",
         true,
         {0, 1, 0, 1, 0, 1, 0, 1},
         1,
         {0, 0, 0, 1}},
        {"DeviceGray",
         [&] { return Factory().GetDeviceGraySpace(); },
         520,
         "DeviceGray",
         true,
         {0, 1},
         2,
         {0}},
        {"[/Pattern /DeviceCMYK]",
         [&] { return TilingOver("DeviceCMYK"); },
         16384,
         "TilingBaseSpace",
         true,
         {0, 1, 0, 1, 0, 1, 0, 1},
         1,
         {0, 0, 0, 1}},
        {"/Pattern",
         [&] { return Factory().GetPatternSpace(); },
         32768,
         "EmptyPattern",
         false,
         {},
         -1,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOColorSpaceResource* space = c.make();
        EXPECT_EQ(space->GetType(), c.type);
        GBuffer family;
        space->GetFamilyName(family);
        EXPECT_EQ(GBuffer::ToStdString(family), c.family);
        EXPECT_EQ(space->IsUniform(), c.uniform);
        // Every space listed here is its own process space, the plain pattern space included; the
        // check is for the same object, not an equal one.
        EXPECT_EQ(space->GetProcessSpace(), space);
        // The plain pattern space is left out here because it has no component interface to ask.
        if (c.uniform) {
            GTable<double> ranges;
            GOUniformColorSpace* uniform = Uniform(space);
            // The return value counts components, while the table receives two numbers for each:
            // DeviceRGB returns 3 and fills in 6.
            EXPECT_EQ(uniform->GetComponentRanges(ranges), int32_t(c.ranges.size() / 2));
            EXPECT_EQ(uniform->GetComponentCount(), int32_t(c.ranges.size() / 2));
            EXPECT_EQ(
                std::vector<double>(ranges.GetElements(), ranges.GetElements() + ranges.GetCount()),
                c.ranges);
        }
        const OColorSpaceResourceValuePtr value = space->CreateDefaultValue();
        if (c.defaultKind < 0) {
            EXPECT_EQ(value, nullptr);
        } else {
            // Must stop the test on null, since the next checks read through the pointer.
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->GetKind(), c.defaultKind);
            EXPECT_EQ(OColorSpaceResourceComponents(*value), c.defaultComponents);
        }
    }
}

TEST_F(GOColorSpaceResourceTest, ClampBringsComponentsIntoTheUnitRange) {
    struct Case {
        const char* name;
        std::function<GOColorSpaceResource*()> space;
        std::function<OColorSpaceResourceValuePtr()> value;
        std::vector<double> expected;
    };
    // Each row has components outside 0 to 1 next to the expected result. In the first, 1.5 drops
    // to 1, -0.2 rises to 0 and 0.5 stays. The tiling row shows the call reaching the base, and
    // the pattern row that a space without components changes nothing.
    const Case cases[] = {
        {"rgb",
         [&] { return Factory().GetDeviceRGBSpace(); },
         [] { return std::make_unique<GORGBValue>(1.5, -0.2, 0.5); },
         {1, 0, 0.5}},
        {"cmyk",
         [&] { return Factory().GetDeviceCMYKSpace(); },
         [] { return std::make_unique<GOCMYKValue>(-1, 2, 0.25, 1); },
         {0, 1, 0.25, 1}},
        {"gray high",
         [&] { return Factory().GetDeviceGraySpace(); },
         [] { return std::make_unique<GOTintValue>(1.5); },
         {1}},
        {"gray low",
         [&] { return Factory().GetDeviceGraySpace(); },
         [] { return std::make_unique<GOTintValue>(-0.2); },
         {0}},
        {"through a tiling base",
         [&] { return TilingOver("DeviceRGB"); },
         [] { return std::make_unique<GORGBValue>(2, 0.5, -3); },
         {1, 0.5, 0}},
        {"pattern leaves it",
         [&] { return Factory().GetPatternSpace(); },
         [] { return std::make_unique<GORGBValue>(2, 0.5, -3); },
         {2, 0.5, -3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OColorSpaceResourceValuePtr value = c.value();
        // The value is changed in place, so every row needs a fresh one of its own.
        c.space()->ClampValue(*value);
        EXPECT_EQ(OColorSpaceResourceComponents(*value), c.expected);
    }
}

TEST_F(GOColorSpaceResourceTest, AdoptKeepsOwnKindsConvertsFittingNValuesAndRefusesTheRest) {
    // kSame means the very object handed in comes back, kConverted that another object with the
    // same numbers does, and kNone that the result is null. For kNone the row's kind is not looked
    // at.
    enum Outcome { kSame, kConverted, kNone };
    struct Case {
        const char* name;
        std::function<GOColorSpaceResource*()> space;
        std::function<OColorSpaceResourceValuePtr()> value;
        Outcome outcome;
        int32_t kind;
    };
    // The numbers are copied into the case: an initializer list ends with its expression.
    const auto n = [](std::vector<double> c) {
        // The returned function keeps its own copy of the numbers and can build a new value
        // whenever it is called, after the outer call has ended.
        return [c] {
            return OColorSpaceResourceValuePtr(
                std::make_unique<GOColorNValue>(GTable<double>(c.data(), int32_t(c.size()))));
        };
    };
    // The rows fix two rules. A general N-component value is accepted only if its count fits the
    // space: four for CMYK, three for RGB, one for gray. A value of another specific kind is
    // refused, as RGB is by CMYK.
    const Case cases[] = {
        {"cmyk keeps cmyk", [&] { return Factory().GetDeviceCMYKSpace(); },
         [] { return std::make_unique<GOCMYKValue>(0.1, 0.2, 0.3, 0.4); }, kSame, 1},
        {"cmyk from four", [&] { return Factory().GetDeviceCMYKSpace(); }, n({0.1, 0.2, 0.3, 0.4}),
         kConverted, 1},
        {"cmyk refuses three", [&] { return Factory().GetDeviceCMYKSpace(); }, n({0.1, 0.2, 0.3}),
         kNone, 0},
        {"cmyk refuses rgb", [&] { return Factory().GetDeviceCMYKSpace(); },
         [] { return std::make_unique<GORGBValue>(0.1, 0.2, 0.3); }, kNone, 0},
        {"rgb keeps rgb", [&] { return Factory().GetDeviceRGBSpace(); },
         [] { return std::make_unique<GORGBValue>(0.1, 0.2, 0.3); }, kSame, 0},
        {"rgb from three", [&] { return Factory().GetDeviceRGBSpace(); }, n({0.1, 0.2, 0.3}),
         kConverted, 0},
        {"rgb refuses four", [&] { return Factory().GetDeviceRGBSpace(); }, n({0.1, 0.2, 0.3, 0.4}),
         kNone, 0},
        {"gray from one", [&] { return Factory().GetDeviceGraySpace(); }, n({0.3}), kConverted, 2},
        {"gray refuses two", [&] { return Factory().GetDeviceGraySpace(); }, n({0.3, 0.1}), kNone,
         0},
        {"tiling base adopts for its base", [&] { return TilingOver("DeviceRGB"); },
         n({0.1, 0.2, 0.3}), kConverted, 0},
        {"pattern refuses all", [&] { return Factory().GetPatternSpace(); },
         [] { return std::make_unique<GORGBValue>(0.1, 0.2, 0.3); }, kNone, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OColorSpaceResourceValuePtr value = c.value();
        // AdoptValue takes over ownership, so the address and the numbers are noted before the
        // move. Afterwards the old address is only compared, not read through.
        const GOColorValue* given = value.get();
        const std::vector<double> numbers = OColorSpaceResourceComponents(*value);
        const OColorSpaceResourceValuePtr adopted = c.space()->AdoptValue(std::move(value));
        if (c.outcome == kNone) {
            EXPECT_EQ(adopted, nullptr);
            continue;
        }
        ASSERT_NE(adopted, nullptr);
        // One check serves both outcomes: the address must match for kSame and must differ for
        // kConverted.
        EXPECT_EQ(adopted.get() == given, c.outcome == kSame);
        EXPECT_EQ(adopted->GetKind(), c.kind);
        // Adopting may change the kind of the value but not its numbers, so they are compared
        // exactly even for 0.1 or 0.3.
        EXPECT_EQ(OColorSpaceResourceComponents(*adopted), numbers);
    }
}

TEST_F(GOColorSpaceResourceTest, DeviceSpacesOfOneFamilyAreEquivalent) {
    GOColorSpaceResource* shared = Factory().GetDeviceRGBSpace();
    GOColorSpaceResource* own = Space(Name("DeviceRGB"));
    GOColorSpaceResource* first = Space(Name("DeviceCMYK"));
    GOColorSpaceResource* second = Space(Name("DeviceCMYK"));
    // Shows first that these are two objects. Without this, the equality checks below could pass
    // simply because a space was compared with itself.
    EXPECT_NE(shared, own);
    EXPECT_TRUE(shared->IsEquivalent(*own));
    EXPECT_TRUE(own->IsEqual(*shared));
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->IsEquivalent(*second));
    EXPECT_TRUE(first->IsEqual(*second));
    EXPECT_FALSE(first->IsEquivalent(*shared));
    EXPECT_FALSE(shared->IsEqual(*Factory().GetDeviceGraySpace()));
    EXPECT_FALSE(shared->IsEquivalent(*Factory().GetPatternSpace()));
    // The shared pattern space equals one built from the array form [/Pattern], so the way the
    // space is written does not matter.
    EXPECT_TRUE(Factory().GetPatternSpace()->IsEqual(*Space(Names({"Pattern"}))));
}

TEST_F(GOColorSpaceResourceTest, TilingBaseSpacesCompareTheirDefinitions) {
    GOColorSpaceResource* rgb = TilingOver("DeviceRGB");
    GOColorSpaceResource* sameDefinition = TilingOver("DeviceRGB");
    GOColorSpaceResource* cmyk = TilingOver("DeviceCMYK");
    // Two arrays with the same contents give two spaces, so the checks that follow compare
    // definitions, not addresses.
    EXPECT_NE(rgb, sameDefinition);
    EXPECT_TRUE(rgb->IsEquivalent(*sameDefinition));
    EXPECT_TRUE(rgb->IsEqual(*sameDefinition));
    EXPECT_FALSE(rgb->IsEquivalent(*cmyk));
    // Having DeviceRGB as its base does not make a tiling base space equivalent to DeviceRGB
    // itself.
    EXPECT_FALSE(rgb->IsEquivalent(*Factory().GetDeviceRGBSpace()));
    EXPECT_TRUE(rgb->IsEqual(*rgb));
}

TEST_F(GOColorSpaceResourceTest, TilingBaseSpaceFindsItsBaseThroughTheFactory) {
    GOColorSpaceResource* space = TilingOver("DeviceCMYK");
    GOColorSpaceResource* base = space->GetBaseSpace();
    EXPECT_EQ(base->GetType(), 514);
    // Asking again gives the same object, so callers may compare bases by address, as the
    // replacement test below does.
    EXPECT_EQ(base, space->GetBaseSpace());
    // Element 0 of the array is the name Pattern and element 1 the base. The factory returns the
    // same space for that very element, whereas an equal name made separately gets another space.
    EXPECT_EQ(base, Space(GAArray(space->GetPDFObject()).Get(1)));
    // A plain device space is its own base.
    EXPECT_EQ(Factory().GetDeviceRGBSpace()->GetBaseSpace(), Factory().GetDeviceRGBSpace());
}

TEST_F(GOColorSpaceResourceTest, EmptyPatternHasNoBaseAnIdentityMatrixAndAnEmptyBox) {
    auto* pattern = dynamic_cast<GOEmptyPatternColorSpace*>(Factory().GetPatternSpace());
    ASSERT_NE(pattern, nullptr);
    // A plain throw check would accept any model failure; catching it here also pins down the id.
    try {
        pattern->GetBaseSpace();
        ADD_FAILURE() << "an empty pattern answered a base space";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 1118500);
    }
    // The matrix starts as a scaling with an offset, so the identity found at the end must have
    // been written by GetMatrix, and the SetMatrix call before it must have had no effect.
    GMatrix matrix(2, 0, 0, 2, 5, 5);
    pattern->SetMatrix(matrix);
    pattern->GetMatrix(matrix);
    EXPECT_TRUE(matrix.IsNearlyEqual(GMatrix()));
    // Starts as a non-empty box for the same reason: zeros at the end prove that the call wrote
    // them.
    GRectBase<double> box(1, 2, 3, 4);
    pattern->GetBBox(box);
    EXPECT_TRUE(box.IsNearlyEqual(GRectBase<double>(0, 0, 0, 0)));
}

TEST_F(GOColorSpaceResourceTest, ProcessVisitsColorSpacesButNotThePlainPatternSpace) {
    GORecordingVisitor visitor;
    Factory().GetPatternSpace()->Process(visitor);
    Space(Names({"Pattern"}))->Process(visitor);
    // Checked before the device space is processed, because the recorded calls pile up in one
    // list.
    EXPECT_TRUE(visitor.mCalls.empty());
    Factory().GetDeviceCMYKSpace()->Process(visitor);
    EXPECT_EQ(visitor.mCalls, std::vector<std::string>{"VisitColorSpaceResource"});
}

// A tiling base space offers its base to the strategy, which visits it once per run.
TEST_F(GOColorSpaceResourceTest, TilingBaseSpaceOffersItsBaseOncePerRun) {
    class Recording : public GORecordingVisitor {
    public:
        // Records type codes in place of call names, so that the order of a space and its base can
        // be read from the list.
        void VisitColorSpaceResource(GOColorSpaceResource* space) override {
            mSpaces.push_back(space->GetType());
        }
        std::vector<int32_t> mSpaces;
    };
    Recording visitor;
    TilingOver("DeviceCMYK")->Process(visitor);
    TilingOver("DeviceCMYK")->Process(visitor);
    Space(Names({"Pattern", "DeviceGray"}))->Process(visitor);
    // Each space comes just before its base. 514 appears twice because the two CMYK arrays are
    // separate objects with separate bases; being visited once goes by object, not by family.
    EXPECT_EQ(visitor.mSpaces, (std::vector<int32_t>{16384, 514, 16384, 514, 16384, 520}));
    // Visiting one space twice visits its base the first time only.
    visitor.mSpaces.clear();
    // A newly built space, whose base this visitor has not met in the runs above.
    GOColorSpaceResource* space = TilingOver("DeviceRGB");
    space->Process(visitor);
    space->Process(visitor);
    // The first run gives 16384 and then 513, the second only 16384. The space itself is reported
    // on every run; only its base is held back.
    EXPECT_EQ(visitor.mSpaces, (std::vector<int32_t>{16384, 513, 16384}));
}

// A visit that replaces the base of a tiling base space gets the space rebuilt around the
// replacement: the strategy's ReplaceResource copies the space with the replaced base put in
// (the replacing clone strategy) instead of refusing with 1112021.
TEST_F(GOColorSpaceResourceTest, TilingBaseSpaceIsCopiedAroundAReplacedBase) {
    // These arrays are indirect because each is used both inside another definition and as a space
    // of its own, and a direct object may sit in only one container.
    const GAArray cmykBase = Names({"Pattern", "DeviceCMYK"}, GAObjectImp::kCreateIndirect);
    const GAArray rgbBase = Names({"Pattern", "DeviceRGB"}, GAObjectImp::kCreateIndirect);
    GAArray outerObject = Names({"Pattern"}, GAObjectImp::kCreateIndirect);
    // The outer definition is now [/Pattern [/Pattern /DeviceCMYK]], a tiling base space over
    // another one.
    outerObject.Append(cmykBase);
    GOColorSpaceResource* base = Space(cmykBase);
    GOColorSpaceResource* replacement = Space(rgbBase);
    GOColorSpaceResource* outer = Space(outerObject);
    // The visitor below recognises the base by its address. If the outer space led to a different
    // object, the replacement would never be registered and the later checks would mean nothing.
    ASSERT_EQ(outer->GetBaseSpace(), base);

    class Replacing : public GORecordingVisitor {
    public:
        void VisitColorSpaceResource(GOColorSpaceResource* space) override {
            // Only the base triggers the replacement. The outer space is visited too, but passes
            // through here without effect.
            if (space == mFrom)
                GetProcessingStrategy().TranslateObject(mFrom, mTo, false);
        }
        GOColorSpaceResource* mFrom = nullptr;
        GOColorSpaceResource* mTo = nullptr;
    };
    Replacing visitor;
    // Makes the visitor's handler throw failures on, so that one raised during the visit reaches
    // the check around Process instead of being absorbed.
    visitor.mRethrow = true;
    visitor.mFrom = base;
    visitor.mTo = replacement;
    ASSERT_NO_THROW(outer->Process(visitor));
    EXPECT_EQ(visitor.mHandled, 0);

    // The space's replacement is a copy whose base is the replacement; the space is unchanged.
    const GSharedObject<GOResource> copy = visitor.mStrategy.ReplaceResource(outer);
    ASSERT_FALSE(copy.IsNull());
    ASSERT_NE(copy.Get(), outer);
    auto* copied = dynamic_cast<GOColorSpaceResource*>(copy.Get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetType(), 16384);
    // Its base is the replacement's definition (the strategy's private copy of it, as a direct
    // object may sit in one container only), over DeviceRGB.
    GOColorSpaceResource* copiedBase = copied->GetBaseSpace();
    ASSERT_NE(copiedBase, nullptr);
    EXPECT_NE(copiedBase, base);
    // Definitions are compared here instead of addresses, since the copy's base is a private copy
    // and not the replacement object itself.
    EXPECT_TRUE(copiedBase->GetPDFObject().IsEquivalent(replacement->GetPDFObject()));
    EXPECT_FALSE(copiedBase->GetPDFObject().IsEquivalent(base->GetPDFObject()));
    // Two steps down from the copy: the copy, then [/Pattern /DeviceRGB], then DeviceRGB with type
    // 513. For the unchanged outer space the same walk would end at DeviceCMYK, 514.
    EXPECT_EQ(copiedBase->GetBaseSpace()->GetType(), 513);
    EXPECT_EQ(outer->GetBaseSpace(), base);
    EXPECT_TRUE(outer->GetPDFObject().IsEquivalent(outerObject));
    // The strategy remembers its copy: asking a second time gives the same object, not another
    // copy.
    EXPECT_EQ(visitor.mStrategy.ReplaceResource(outer).Get(), copy.Get());
}

// A visitor's failure goes to the visitor's own handler, which decides whether it goes on.
TEST_F(GOColorSpaceResourceTest, ProcessHandsVisitorFailuresToTheVisitorsHandler) {
    class Failing : public GORecordingVisitor {
    public:
        void VisitColorSpaceResource(GOColorSpaceResource*) override {
            throw GOSimpleException(1112021);
        }
    };
    Failing absorbing;
    // The handler does not rethrow unless told to, so Process returns normally and the failure
    // shows only in the count.
    EXPECT_NO_THROW(Factory().GetDeviceRGBSpace()->Process(absorbing));
    EXPECT_EQ(absorbing.mHandled, 1);
    Failing rethrowing;
    rethrowing.mRethrow = true;
    EXPECT_THROW(Factory().GetDeviceRGBSpace()->Process(rethrowing), GOSimpleException);
    // The handler is reached once in this case as well; rethrowing comes on top of handling and
    // does not replace it.
    EXPECT_EQ(rethrowing.mHandled, 1);
}

// Nested tiling base spaces resolve to the base proper; a chain that damaged data leads back to
// the space itself, or nests without end, stops at a bound with a model exception.
TEST_F(GOColorSpaceResourceTest, TilingBaseChainsEndAtADepthBound) {
    // Wraps DeviceRGB in the given number of pattern arrays: depth 1 gives [/Pattern /DeviceRGB],
    // depth 3 gives [/Pattern [/Pattern [/Pattern /DeviceRGB]]].
    auto nested = [&](int depth) {
        GAObject inner = Name("DeviceRGB");
        for (int i = 0; i < depth; ++i) {
            GAArray outer = Names({"Pattern"});
            outer.Append(inner);
            inner = outer;
        }
        return inner;
    };
    GOUniformColorSpace* shallow = Uniform(Space(nested(3)));
    // The count comes from the innermost space, DeviceRGB, through all three levels.
    EXPECT_EQ(shallow->GetComponentCount(), 3);
    // GetBaseSpace goes down one level only, so the base of a nested space is still a tiling base
    // space.
    EXPECT_EQ(shallow->GetBaseSpace()->GetType(), 16384);

    // The array is indirect so that it can hold itself as an element, which makes its base chain
    // endless.
    GAArray loop = Names({"Pattern"}, GAObjectImp::kCreateIndirect);
    loop.Append(loop);
    struct Case {
        const char* name;
        GAObject object;
    };
    const Case cases[] = {
        {"self", loop},
        {"deep", nested(GOTilingBaseSpace::kMaxBaseDepth + 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOUniformColorSpace* space = Uniform(Space(c.object));
        // The second attempt shows that the first failure leaves nothing behind that would turn
        // the next call into an answer.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                space->GetComponentCount();
                ADD_FAILURE() << "a looping base chain gave a component count";
            } catch (const GOSimpleException& e) {
                EXPECT_EQ(e.GetErrorId(), 1112023);
            }
        }
        // The default value also depends on the base, so it meets the same bound.
        EXPECT_THROW(space->CreateDefaultValue(), GOSimpleException);
    }
    // Element 1 is the array's reference to itself; removing it breaks the cycle before the test
    // ends.
    loop.RemoveAt(1);
}

TEST_F(GOColorSpaceResourceTest, TilingBaseOverAPatternSpaceHasNoComponents) {
    GOColorSpaceResource* space = TilingOver("Pattern");
    // A base without components gives no default, but quietly: null here, where a chain that is
    // too deep throws.
    EXPECT_EQ(space->CreateDefaultValue(), nullptr);
    try {
        Uniform(space)->GetComponentCount();
        ADD_FAILURE() << "a pattern base gave a component count";
    } catch (const GOSimpleException& e) {
        // The same id as for a chain that is too deep, so the id alone does not tell the two cases
        // apart.
        EXPECT_EQ(e.GetErrorId(), 1112023);
    }
}

// The colour-spec slots of the uniform spaces: each colour spec is new, in the space itself, with a
// value of its own equal to the given one; the process colour of a device or tiling base space
// is reached at once.
TEST_F(GOColorSpaceResourceTest, UniformSpacesMakeSpecsInThemselves) {
    // The four functions take the same arguments and return the same type, so wrapping them lets
    // one loop run each against each space.
    struct Slot {
        const char* name;
        std::function<std::unique_ptr<GOColorSpec>(GOUniformColorSpace&, const GOColorValue&)> make;
    };
    const Slot slots[] = {
        {"CreateColorSpec",
         [](GOUniformColorSpace& s, const GOColorValue& v) { return s.CreateColorSpec(v); }},
        {"CreateProcessColorSpec",
         [](GOUniformColorSpace& s, const GOColorValue& v) { return s.CreateProcessColorSpec(v); }},
        {"CreateTintValue",
         [](GOUniformColorSpace& s, const GOColorValue& v) { return s.CreateTintValue(v); }},
        {"CreateTintValueChecked",
         [](GOUniformColorSpace& s, const GOColorValue& v) { return s.CreateTintValueChecked(v); }},
    };
    struct Case {
        const char* name;
        std::function<GOColorSpaceResource*()> space;
        std::function<OColorSpaceResourceValuePtr()> value;
    };
    const Case cases[] = {
        {"DeviceGray", [&] { return Factory().GetDeviceGraySpace(); },
         [] { return std::make_unique<GOTintValue>(0.3); }},
        {"DeviceRGB", [&] { return Factory().GetDeviceRGBSpace(); },
         [] { return std::make_unique<GORGBValue>(0.1, 0.2, 0.3); }},
        {"DeviceCMYK", [&] { return Factory().GetDeviceCMYKSpace(); },
         [] { return std::make_unique<GOCMYKValue>(0.1, 0.2, 0.3, 0.4); }},
        {"[/Pattern /DeviceCMYK]", [&] { return TilingOver("DeviceCMYK"); },
         [] { return std::make_unique<GOCMYKValue>(0.1, 0.2, 0.3, 0.4); }},
    };
    for (const Case& c : cases) {
        for (const Slot& slot : slots) {
            SCOPED_TRACE(::testing::Message() << c.name << ": " << slot.name);
            GOUniformColorSpace* space = Uniform(c.space());
            const OColorSpaceResourceValuePtr value = c.value();
            const std::unique_ptr<GOColorSpec> spec = slot.make(*space, *value);
            ASSERT_NE(spec, nullptr);
            EXPECT_EQ(spec->GetColorSpace(), space);
            ASSERT_NE(spec->GetValue(), nullptr);
            // The spec holds a copy, so the given value stays with the caller and neither depends
            // on the lifetime of the other.
            EXPECT_NE(spec->GetValue(), value.get());
            EXPECT_TRUE(spec->GetValue()->IsEqual(*value));
        }
    }
    // The value comes in as the space adopts it.
    const GOColorNValue one(GTable<double>(std::vector<double>{0.3}.data(), 1));
    // The general one-component value becomes a tint value on the way into the spec, the same
    // conversion that AdoptValue makes for gray.
    const auto gray = Uniform(Factory().GetDeviceGraySpace())->CreateColorSpec(one);
    ASSERT_NE(gray->GetValue(), nullptr);
    EXPECT_EQ(gray->GetValue()->GetKind(), GOColorValue::kTint);
}

// A space whose alternate is given: the process colour follows the alternates to the first step
// that changes nothing, or to none.
class AlternatingSpace : public GOUniformColorSpace {
public:
    // CreateProcessColorSpec is not overridden: the inherited walk is what the test below
    // exercises, with this class supplying the steps.
    explicit AlternatingSpace(const GAObject& object) : GOUniformColorSpace(object) {}
    GOResource* CloneResource(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}
    void ClampValue(GOColorValue&) const override {}
    OColorSpaceResourceValuePtr AdoptValue(OColorSpaceResourceValuePtr value) const override {
        return value;
    }
    OColorSpaceResourceValuePtr CreateDefaultValue() const override {
        return std::make_unique<GOTintValue>(0.0);
    }
    // A space equals only itself, so two of these count as different although both are built from
    // the name Separation.
    bool IsEquivalent(const GOColorSpaceResource& other) const override { return &other == this; }
    bool IsEqual(const GOColorSpaceResource& other) const override { return &other == this; }
    ColorSpaceType GetType() const override { return kSeparation; }
    void GetFamilyName(GBuffer& name) const override { name = "Separation"; }
    int32_t GetComponentCount() override { return 1; }
    int32_t GetComponentRanges(GTable<double>&) override { return 0; }
    // The alternate's colour for the value (a step through a tint transform); none when the
    // alternate is missing.
    std::unique_ptr<GOColorSpec> CreateTintValue(const GOColorValue& value) override {
        // Counts every call, including those that find no alternate, so a test can see how often
        // the walk came through this space.
        ++mSteps;
        if (!mAlternate)
            return nullptr;
        // The number passes through unchanged, so a tint of 0.25 is still 0.25 at the end of a
        // chain; only the space of the spec differs.
        return std::make_unique<GOColorSpec>(mAlternate, value.Clone());
    }

    // Set directly by the test and holding no reference, so two spaces can name each other without
    // keeping each other alive. The test must own both for as long as they are linked.
    GOColorSpaceResource* mAlternate = nullptr;
    int mSteps = 0;
};

TEST_F(GOColorSpaceResourceTest, ProcessColorFollowsTheAlternatesToAFixedPoint) {
    GSharedObject<AlternatingSpace> first(new AlternatingSpace(Name("Separation")));
    GSharedObject<AlternatingSpace> second(new AlternatingSpace(Name("Separation")));
    const GOTintValue tint(0.25);

    // first -> second -> DeviceGray, which stays.
    first->mAlternate = second.Get();
    second->mAlternate = Factory().GetDeviceGraySpace();
    // The walk goes from first to second with 0.25, then to DeviceGray with 0.25. DeviceGray
    // answers with itself, so nothing changes any more and the walk ends.
    std::unique_ptr<GOColorSpec> spec = first->CreateProcessColorSpec(tint);
    ASSERT_NE(spec, nullptr);
    EXPECT_EQ(spec->GetColorSpace(), Factory().GetDeviceGraySpace());
    EXPECT_TRUE(spec->GetValue()->IsEqual(tint));
    // The handle in this test is again the only owner: the specs made along the way have released
    // the spaces they passed through.
    EXPECT_EQ(first->GetRefCount(), 1);
    EXPECT_EQ(second->GetRefCount(), 1);

    // A missing alternate on the way gives none.
    second->mAlternate = nullptr;
    // The result is null, not the last colour that was reached.
    EXPECT_EQ(first->CreateProcessColorSpec(tint), nullptr);

    // Two spaces naming each other never settle: the walk stops after a bounded number of
    // steps and gives none.
    second->mAlternate = first.Get();
    // Clears the steps counted in the two walks above, so the limits below apply to this walk
    // alone.
    first->mSteps = 0;
    EXPECT_EQ(first->CreateProcessColorSpec(tint), nullptr);
    // More than one step proves that the walk came back to this space; the upper limit proves that
    // it stops. Only calls on the first space are counted here, while those on the second go to
    // its own counter.
    EXPECT_GT(first->mSteps, 1);
    EXPECT_LE(first->mSteps, 32);
    // Unlinks the two spaces while both still exist, so neither is left pointing at one already
    // released.
    first->mAlternate = nullptr;
    second->mAlternate = nullptr;
    EXPECT_EQ(first->GetRefCount(), 1);
}

} // namespace
