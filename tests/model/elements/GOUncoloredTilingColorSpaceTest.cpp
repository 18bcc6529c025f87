// Uncoloured tiling spaces over [/UncoloredPattern pattern patternSpace]: values of the
// underlying space, the pattern operations without a pattern, equivalence, building one from a
// pattern space without marking the document changed, processing, and underlying spaces that
// lead back to the space.

#include "model/elements/GOUncoloredTilingColorSpace.h"

#include "core/geometry/GMatrix.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOCMYKValue.h"
#include "model/resources/GORGBValue.h"
#include "model/resources/GOTilingBaseSpace.h"
#include "pdf/objects/GADocFactory.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/GORecordingVisitor.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/model/resources/SpecialSpaceTestSupport.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gouncoloredtilingcolorspacetest {

namespace {

class GOUncoloredTilingColorSpaceTest : public specialspaces::SpecialSpaceFixture {
protected:
    // [/UncoloredPattern null [/Pattern base]].
    GAArray UncoloredArray(const char* base) {
        return Arr({N("UncoloredPattern"), GAObject(), Names({"Pattern", base})},
                   GAObjectImp::kCreateIndirect);
    }
    GOUncoloredTilingColorSpace* Uncolored(const GAObject& array) {
        auto* space = dynamic_cast<GOUncoloredTilingColorSpace*>(Space(array));
        EXPECT_NE(space, nullptr);
        return space;
    }
};

TEST_F(GOUncoloredTilingColorSpaceTest, ValuesAndSpacesAreThoseOfTheUnderlyingSpace) {
    GOUncoloredTilingColorSpace* space = Uncolored(UncoloredArray("DeviceRGB"));
    EXPECT_EQ(space->GetType(), 8192);
    std::vector<int32_t> kinds;
    space->GetKindSet().GetKinds(kinds);
    EXPECT_EQ(kinds, (std::vector<int32_t>{1, 31, 32, 71, 74}));
    GBuffer family;
    space->GetFamilyName(family);
    EXPECT_EQ(GBuffer::ToStdString(family), "UncoloredTilingPattern");
    EXPECT_FALSE(space->IsUniform());
    EXPECT_EQ(space->GetPattern(), nullptr);
    ASSERT_NE(space->GetPatternSpace(), nullptr);
    EXPECT_EQ(space->GetPatternSpace()->GetType(), 16384);
    EXPECT_EQ(space->GetBaseSpace()->GetType(), 513);
    EXPECT_EQ(space->GetProcessSpace(), space->GetBaseSpace());
    EXPECT_EQ(space->CreateDefaultValue()->GetKind(), GOColorValue::kRGB);
    EXPECT_NE(space->AdoptValue(std::make_unique<GORGBValue>(0.1, 0.2, 0.3)), nullptr);
    EXPECT_EQ(space->AdoptValue(std::make_unique<GOCMYKValue>()), nullptr);

    // A new pattern space is read at the next use.
    space->SetPatternSpace(Space(Names({"Pattern", "DeviceCMYK"})));
    EXPECT_EQ(space->GetBaseSpace()->GetType(), 514);
    EXPECT_EQ(space->CreateDefaultValue()->GetKind(), GOColorValue::kCMYK);
}

TEST_F(GOUncoloredTilingColorSpaceTest, WithoutAPatternTheBoxIsEmptyAndTheMatrixTheIdentity) {
    GOUncoloredTilingColorSpace* space = Uncolored(UncoloredArray("DeviceGray"));
    GRectBase<double> box(1, 2, 3, 4);
    space->GetBBox(box);
    EXPECT_TRUE(box.IsNearlyEqual(GRectBase<double>(0, 0, 0, 0)));
    space->SetMatrix(GMatrix(2, 0, 0, 2, 5, 5));
    GMatrix matrix(3, 0, 0, 3, 1, 1);
    space->GetMatrix(matrix);
    EXPECT_TRUE(matrix.IsNearlyEqual(GMatrix()));
    // Identity only: an equal second space without a pattern is not the same type.
    GOUncoloredTilingColorSpace* twin = Uncolored(UncoloredArray("DeviceGray"));
    EXPECT_TRUE(space->IsEquivalent(*space));
    EXPECT_FALSE(space->IsEquivalent(*twin));
    EXPECT_FALSE(space->IsEqual(*twin));
    // With the same pattern on both the underlying spaces decide.
    space->SetPattern(Factory().GetPatternSpace());
    twin->SetPattern(Factory().GetPatternSpace());
    EXPECT_TRUE(space->IsEquivalent(*twin));
    GOUncoloredTilingColorSpace* rgb = Uncolored(UncoloredArray("DeviceRGB"));
    rgb->SetPattern(Factory().GetPatternSpace());
    EXPECT_FALSE(space->IsEquivalent(*rgb));
    EXPECT_FALSE(space->IsEquivalent(*Factory().GetDeviceGraySpace()));
}

TEST_F(GOUncoloredTilingColorSpaceTest, BuildingOneLeavesAnUnchangedDocumentUnchanged) {
    QZV_NEED_TOOLS("qpdf");
    scratch::ScratchFolder folder;
    const std::string path = folder.Path("empty.pdf");
    ASSERT_EQ(shellcommand::RunCommand("qpdf --empty '" + path + "'"), 0);
    GADoc doc =
        GADocFactory::GetDefault()->OpenDocument(pikepdffixtures::PathOf(path), GBuffer(), true);
    ASSERT_FALSE(doc.IsModified());
    const GAArray patternArray(doc, GAObjectImp::kCreateDirect);
    patternArray.Append(GAName(doc, GBuffer("Pattern"), GAObjectImp::kCreateDirect));
    patternArray.Append(GAName(doc, GBuffer("DeviceCMYK"), GAObjectImp::kCreateDirect));
    doc.SetModified(false);
    GOColorSpaceResource* patternSpace = Space(patternArray);
    {
        const GSharedObject<GOUncoloredTilingColorSpace> space(
            new GOUncoloredTilingColorSpace(*patternSpace));
        EXPECT_FALSE(doc.IsModified());
        const GAArray array(space->GetPDFObject());
        ASSERT_EQ(array.GetCount(), 3);
        EXPECT_TRUE(array.GetName(0).EqualsChars("UncoloredPattern"));
        EXPECT_TRUE(array.Get(1).IsNull());
        EXPECT_TRUE(array.Get(2).IsEquivalent(patternArray));
        EXPECT_EQ(space->GetPattern(), nullptr);
        EXPECT_EQ(space->GetBaseSpace()->GetType(), 514);
    }
    Factory().ForgetDocument(doc);
    doc.Close();
}

TEST_F(GOUncoloredTilingColorSpaceTest, TheFactoryBuildsOneOverAPatternSpaceAndKeepsIt) {
    GOColorSpaceResource* patternSpace = Space(Names({"Pattern", "DeviceCMYK"}));
    GOColorSpaceResource* space = Factory().CreateUncoloredTilingSpace(patternSpace);
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->GetType(), 8192);
    EXPECT_EQ(Space(space->GetPDFObject()), space);
    EXPECT_EQ(space->GetBaseSpace()->GetType(), 514);
    EXPECT_EQ(FailureOf([&] { Factory().CreateUncoloredTilingSpace(nullptr); }), 1112023);
}

TEST_F(GOUncoloredTilingColorSpaceTest, ProcessVisitsTheSpaceAndItsPatternSpace) {
    GOUncoloredTilingColorSpace* space = Uncolored(UncoloredArray("DeviceRGB"));
    GORecordingVisitor visitor;
    space->Process(visitor);
    // The space, its pattern space and the pattern space's base.
    EXPECT_EQ(visitor.mCalls, std::vector<std::string>(3, "VisitColorSpaceResource"));
    space->Process(visitor);
    EXPECT_EQ(visitor.mCalls.size(), 4u);
}

// Underlying spaces that lead back: operations end with an exception, never go round.
TEST_F(GOUncoloredTilingColorSpaceTest, UnderlyingSpacesLeadingBackAreRefused) {
    const GAArray self = UncoloredArray("DeviceRGB");
    self.Put(2, self);
    const GAArray viaPattern = UncoloredArray("DeviceRGB");
    viaPattern.Put(2, Arr({N("Pattern"), viaPattern}, GAObjectImp::kCreateIndirect));
    const GAArray first = UncoloredArray("DeviceRGB");
    const GAArray second = UncoloredArray("DeviceRGB");
    first.Put(2, Arr({N("Pattern"), second}));
    second.Put(2, Arr({N("Pattern"), first}));
    // Through a chain of tiling base spaces.
    const GAArray throughBases = UncoloredArray("DeviceRGB");
    throughBases.Put(2,
                     Arr({N("Pattern"), Arr({N("Pattern"), Arr({N("Pattern"), throughBases})})}));
    for (const GAArray& array : {self, viaPattern, first, throughBases}) {
        GOUncoloredTilingColorSpace* space = Uncolored(array);
        EXPECT_EQ(FailureOf([&] { space->GetBaseSpace(); }), 1112023);
        EXPECT_EQ(FailureOf([&] { space->CreateDefaultValue(); }), 1112023);
        EXPECT_EQ(FailureOf([&] { space->GetProcessSpace(); }), 1112023);
    }
    // An uncoloured tiling space as the pattern, here the space itself, is no pattern.
    const GAArray ownPattern = UncoloredArray("DeviceRGB");
    ownPattern.Put(1, ownPattern);
    GOUncoloredTilingColorSpace* space = Uncolored(ownPattern);
    GRectBase<double> box;
    EXPECT_EQ(FailureOf([&] { space->GetBBox(box); }), 1112023);
    EXPECT_EQ(FailureOf([&] { space->SetPattern(space); }), 1112023);
}

} // namespace

} // namespace gouncoloredtilingcolorspacetest
