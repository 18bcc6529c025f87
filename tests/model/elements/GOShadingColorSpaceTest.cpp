// Shading patterns used as colours: the colour-space answers, the shading and its parameters
// read once, the shared shading's space, the matrix, and processing with a replaced shading.

#include "model/elements/GOShadingColorSpace.h"

#include "core/geometry/GMatrix.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOShadingResource.h"
#include "model/resources/GORGBValue.h"
#include "tests/model/GORecordingVisitor.h"
#include "tests/model/resources/SpecialSpaceTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goshadingcolorspacetest {

namespace {

// Builds pattern dictionaries around an axial shading and fetches the colour space made for them,
// so that each test can vary just the part it is about.
class GOShadingColorSpaceTest : public specialspaces::SpecialSpaceFixture {
protected:
    // An axial shading in the space, from x 0 to 10.
    GADict AxialShading(const char* space) {
        // The function must give as many results as the space has components: three for DeviceRGB,
        // one for DeviceGray.
        const bool rgb = std::string(space) == "DeviceRGB";
        return Dict({{"ShadingType", Num(2)},
                     {"ColorSpace", N(space)},
                     {"Coords", Numbers({0, 0, 10, 0})},
                     {"Function", rgb ? Type2({1, 0, 0}, {0, 0, 1}) : Type2({1}, {0})}});
    }
    // The pattern is made as an indirect object, so two calls with like content still give two
    // separate patterns.
    GADict Pattern(const GADict& shading) {
        return Dict({{"PatternType", Num(2)}, {"Shading", shading}}, GAObjectImp::kCreateIndirect);
    }
    GOShadingColorSpace* Shading(const GAObject& pattern) {
        auto* space = dynamic_cast<GOShadingColorSpace*>(Space(pattern));
        EXPECT_NE(space, nullptr);
        return space;
    }
};

// The pattern itself supplies the colour, so there is no default value and any value offered is
// refused. Questions about base space, process space and grayness are passed on to the space of
// the shading.
TEST_F(GOShadingColorSpaceTest, AnswersAsAPatternSpaceWithTheShadingsSpaceBelow) {
    GOShadingColorSpace* space = Shading(Pattern(AxialShading("DeviceRGB")));
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->GetType(), 2048);
    std::vector<int32_t> kinds;
    space->GetKindSet().GetKinds(kinds);
    EXPECT_EQ(kinds, (std::vector<int32_t>{1, 31, 32, 71, 72}));
    GBuffer family;
    space->GetFamilyName(family);
    EXPECT_EQ(GBuffer::ToStdString(family), "ShadingPattern");
    EXPECT_FALSE(space->IsUniform());
    EXPECT_EQ(space->CreateDefaultValue(), nullptr);
    EXPECT_EQ(space->AdoptValue(std::make_unique<GORGBValue>(0.1, 0.2, 0.3)), nullptr);
    ASSERT_NE(space->GetBaseSpace(), nullptr);
    EXPECT_EQ(space->GetBaseSpace()->GetType(), 513);
    EXPECT_EQ(space->GetProcessSpace(), space->GetBaseSpace()->GetProcessSpace());
    EXPECT_EQ(space->GetBaseSpace(), space->GetShading()->GetColorSpace());
    // Gray-only follows the shading's space.
    EXPECT_FALSE(GOColorSpaceResource::IsGrayOnly(space));
    // Same pattern with a gray shading: the answer turns to true with nothing else changed.
    EXPECT_TRUE(GOColorSpaceResource::IsGrayOnly(Shading(Pattern(AxialShading("DeviceGray")))));
}

// The first answer is kept, and that includes the answer that there are no parameters. A later
// edit of the dictionary is therefore not noticed by a space that has already been asked.
TEST_F(GOShadingColorSpaceTest, ShadingAndParametersAreReadOnce) {
    const GADict pattern = Pattern(AxialShading("DeviceGray"));
    GOShadingColorSpace* space = Shading(pattern);
    GOShadingResource* shading = space->GetShading();
    ASSERT_NE(shading, nullptr);
    EXPECT_EQ(space->GetShading(), shading);
    // Without /ExtGState: null, and nothing is built, also when asked again.
    const int32_t entries = Factory().GetResourceCount();
    EXPECT_EQ(space->GetExtGState(), nullptr);
    // Adds parameters after the first request. The answer stays null and the factory's count stays
    // the same, so the dictionary was not read again.
    pattern.Put(GName("ExtGState"), Dict({{"CA", Num(0.5)}}));
    EXPECT_EQ(space->GetExtGState(), nullptr);
    EXPECT_EQ(Factory().GetResourceCount(), entries);

    // With parameters: the factory's resource for them, kept.
    const GADict withParameters = Pattern(AxialShading("DeviceGray"));
    const GADict parameters = Dict({{"ca", Num(0.25)}});
    // Here the entry is in place before the space is first asked, so it is found.
    withParameters.Put(GName("ExtGState"), parameters);
    GOShadingColorSpace* other = Shading(withParameters);
    GOResource* found = other->GetExtGState();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, Factory().GetExtGStateResource(parameters));
    EXPECT_EQ(other->GetExtGState(), found);
}

// The first two patterns are separate objects with the same content, so their equivalence can only
// come from comparing definitions.
TEST_F(GOShadingColorSpaceTest, EquivalenceMatrixAndBox) {
    GOShadingColorSpace* first = Shading(Pattern(AxialShading("DeviceRGB")));
    GOShadingColorSpace* same = Shading(Pattern(AxialShading("DeviceRGB")));
    GOShadingColorSpace* gray = Shading(Pattern(AxialShading("DeviceGray")));
    EXPECT_TRUE(first->IsEquivalent(*first));
    EXPECT_TRUE(first->IsEquivalent(*same));
    EXPECT_TRUE(first->IsEqual(*same));
    EXPECT_FALSE(first->IsEquivalent(*gray));
    EXPECT_FALSE(first->IsEquivalent(*Factory().GetDeviceRGBSpace()));

    // Starts with a scale and an offset, so that the identity read back shows the call writes a
    // result even when the pattern has no matrix.
    GMatrix matrix(2, 0, 0, 2, 1, 1);
    first->GetMatrix(matrix);
    EXPECT_TRUE(matrix.IsNearlyEqual(GMatrix()));
    // The matrix goes into the pattern dictionary as a direct array, and the getter must then read
    // the same numbers back.
    first->SetMatrix(GMatrix(1, 0, 0, 1, 5, 7));
    const GAObject written = GADict(first->GetPDFObject()).Get(GName("Matrix"));
    ASSERT_EQ(written.GetType(), GAObjectImp::kArray);
    EXPECT_TRUE(written.IsDirect());
    first->GetMatrix(matrix);
    EXPECT_TRUE(matrix.IsNearlyEqual(GMatrix(1, 0, 0, 1, 5, 7)));
    // The matrix is part of the definition.
    EXPECT_FALSE(first->IsEquivalent(*same));

    GRectBase<double> box;
    first->GetBBox(box);
    GRectBase<double> shadingBox;
    first->GetShading()->GetBBox(shadingBox);
    EXPECT_TRUE(box.IsNearlyEqual(shadingBox));
}

// The shading is an indirect object used by both patterns, and the factory gives both the same
// resource. Changing its space through one pattern therefore changes the colours of the other,
// which callers have to expect.
TEST_F(GOShadingColorSpaceTest, SettingTheSpaceChangesTheSharedShading) {
    // One shading object under two patterns.
    const GADict shading = Dict({{"ShadingType", Num(2)},
                                 {"ColorSpace", N("DeviceRGB")},
                                 {"Coords", Numbers({0, 0, 10, 0})},
                                 {"Function", Type2({1, 0, 0}, {0, 0, 1})}},
                                GAObjectImp::kCreateIndirect);
    GOShadingColorSpace* first = Shading(Pattern(shading));
    GOShadingColorSpace* second = Shading(Pattern(shading));
    EXPECT_EQ(first->GetShading(), second->GetShading());
    // A space of as many components keeps the shading's function.
    EXPECT_TRUE(first->SetShadingColorSpace(Factory().CreateCalRGBSpace(mDoc)));
    EXPECT_EQ(second->GetBaseSpace()->GetType(), 1025);
}

// The visitor remembers which shadings it has met, so it must be the same one in both passes.
TEST_F(GOShadingColorSpaceTest, ProcessVisitsTheSpaceAndItsShadingOnce) {
    GOShadingColorSpace* space = Shading(Pattern(AxialShading("DeviceGray")));
    GORecordingVisitor visitor;
    space->Process(visitor);
    // The first two calls are pinned in their order, while the number of calls after them is left
    // open.
    ASSERT_GE(visitor.mCalls.size(), 2u);
    EXPECT_EQ(visitor.mCalls[0], "VisitColorSpaceResource");
    EXPECT_EQ(visitor.mCalls[1], "VisitShadingResource");
    const size_t first = visitor.mCalls.size();
    space->Process(visitor);
    // The second pass adds a single call. The space is visited again, but its shading and whatever
    // follows from it are not.
    EXPECT_EQ(visitor.mCalls.size(), first + 1);
    EXPECT_EQ(visitor.mHandled, 0);
}

// Asking directly throws, while processing catches the failure and hands it to the visitor once,
// so a broken pattern does not end the walk with an exception.
TEST_F(GOShadingColorSpaceTest, BrokenPatternsFailWithAnException) {
    // No shading at all, a shading of no known kind and a number in its place.
    const GADict missing = Dict({{"PatternType", Num(2)}}, GAObjectImp::kCreateIndirect);
    const GADict number =
        Dict({{"PatternType", Num(2)}, {"Shading", Num(3)}}, GAObjectImp::kCreateIndirect);
    for (const GADict& pattern : {missing, number}) {
        // The space itself can be made from either dictionary, since the shading is read only when
        // it is first asked for.
        GOShadingColorSpace* space = Shading(pattern);
        EXPECT_ANY_THROW(space->GetShading());
        EXPECT_ANY_THROW(space->GetBaseSpace());
        GORecordingVisitor visitor;
        space->Process(visitor);
        EXPECT_EQ(visitor.mHandled, 1);
    }
}

} // namespace

} // namespace goshadingcolorspacetest
