// The shading element: kinds, hit tests, boxes in the three spaces with and without clips, the
// colour through the element's matrix, copy-on-write of a shared shading when its colour space
// changes, and the walk's replacements of the shading and of its colour space.
#include "model/elements/GOShading.h"

#include "core/geometry/GQuad.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOContextStack.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOClippingGroup.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOShadingResource.h"
#include "model/resources/GOColorSpaceResource.h"
#include "tests/model/GOPaintedStandIns.h"
#include "tests/model/GORecordingVisitor.h"
#include "tests/model/resources/ShadingTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goshadingtest {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// A shading element that counts the notifications to its owner and takes a matrix directly.
class CountingShading : public GOShading {
public:
    using GOShading::GOShading;
    void NotifyChanged() override { ++mNotified; }
    int32_t mNotified = 0;
};

class Clip : public GOPaintedStandIn<GOClippingObject> {
public:
    explicit Clip(const GRectBase<double>& box) { mBox = box; }
    Clip(const Clip& other) : GOPaintedStandIn<GOClippingObject>(other) {}
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override {
        return std::make_unique<Clip>(*this);
    }
    void Process(GOVisitor&) override { ++mVisits; }
    int32_t mVisits = 0;
};

// The default strategy, with every registered translation written down.
class RecordingStrategy : public GOProcessingStrategyDefault {
public:
    void TranslateObject(GOResource* oldResource, GOResource* newResource, bool revisit) override {
        mTranslations.emplace_back(oldResource, newResource);
        EXPECT_FALSE(revisit);
        GOProcessingStrategyDefault::TranslateObject(oldResource, newResource, revisit);
    }
    std::vector<std::pair<GOResource*, GOResource*>> mTranslations;
};

// Registers a replacement for one colour space when the walk visits it.
class ShadingVisitor : public GORecordingVisitor {
public:
    void VisitColorSpaceResource(GOColorSpaceResource* space) override {
        GORecordingVisitor::VisitColorSpaceResource(space);
        if (space == mReplaced)
            mRecording.TranslateObject(mReplaced, mReplacement, false);
    }
    GOProcessingStrategy& GetProcessingStrategy() override { return mRecording; }

    GOResource* mReplaced = nullptr;
    GOResource* mReplacement = nullptr;
    RecordingStrategy mRecording;
};

GQuad Square(double x0, double y0, double x1, double y1) {
    return GQuad({x0, y0}, {x1, y0}, {x1, y1}, {x0, y1});
}

void ExpectBox(const GRectBase<double>& box, double x0, double y0, double x1, double y1) {
    EXPECT_NEAR(box.mX0, x0, 1e-9);
    EXPECT_NEAR(box.mY0, y0, 1e-9);
    EXPECT_NEAR(box.mX1, x1, 1e-9);
    EXPECT_NEAR(box.mY1, y1, 1e-9);
}

// Infinite edges compare exactly; EXPECT_NEAR does not take them.
void ExpectEdge(double actual, double expected) {
    if (std::isinf(expected))
        EXPECT_EQ(actual, expected);
    else
        EXPECT_NEAR(actual, expected, 1e-9);
}

} // namespace

class GOShadingTest : public shadingtests::ShadingFixture {
protected:
    void SetUp() override {
        shadingtests::ShadingFixture::SetUp();
        GOGraphicsState::CreateDefault();
    }
    void TearDown() override {
        GOGraphicsState::ReleaseDefault();
        shadingtests::ShadingFixture::TearDown();
    }

    GOShadingResource* Resource(const GAObject& object) {
        return dynamic_cast<GOShadingResource*>(Factory().GetShadingResource(object));
    }
    // A calculator function of one input that gives it back: it cannot give more outputs.
    GAStream OneToOne() {
        return Stream(
            {{"FunctionType", Num(4)}, {"Domain", Numbers({0, 1})}, {"Range", Numbers({0, 1})}},
            GBuffer("{ }"));
    }
};

TEST_F(GOShadingTest, KindsAndHitTests) {
    CountingShading shading(Resource(Axial()));
    GOObjectKindSet expected;
    for (int32_t kind : {1, 12, 18, 23})
        expected |= GOObjectKindSet(kind);
    EXPECT_TRUE(shading.GetKindSet() == expected);
    const GQuad quads[] = {Square(0, 0, 1, 1), Square(-1e6, -1e6, -1e6 + 1, -1e6 + 1),
                           GQuad({5, 5}, {5, 5}, {5, 5}, {5, 5}), GQuad()};
    for (const GQuad& quad : quads)
        EXPECT_TRUE(shading.IntersectsQuad(quad));
    EXPECT_EQ(shading.GetResource(), shading.GetShadingResource());
    EXPECT_EQ(shading.GetColorSpace(), Factory().GetDeviceGraySpace());
}

// A bounded shading maps its box; an unbounded one is cut by the clip, falls back to the clip's
// own extent when nothing of it is left, and stays unbounded without a clip.
TEST_F(GOShadingTest, BoxesInTheElementsSpace) {
    enum ClipKind { kNone, kRect, kGroup };
    struct Case {
        const char* name;
        GADict shading;
        GMatrix matrix;
        ClipKind clip;
        GRectBase<double> clipBox;
        double x0, y0, x1, y1;
    };
    const GRectBase<double> noClip;
    const Case cases[] = {
        {"bounded, identity", Axial({{"BBox", Numbers({10, 20, 30, 40})}}), GMatrix(), kNone,
         noClip, 10, 20, 30, 40},
        {"bounded, scaled and moved", Axial({{"BBox", Numbers({10, 20, 30, 40})}}),
         GMatrix(2, 0, 0, 3, 5, -5), kNone, noClip, 25, 55, 65, 115},
        {"bounded, the clip not asked", Axial({{"BBox", Numbers({10, 20, 30, 40})}}), GMatrix(),
         kRect, GRectBase<double>(0, 0, 15, 15), 10, 20, 30, 40},
        {"unbounded across the axis, no clip", Axial(), GMatrix(), kNone, noClip, 0, -kInf, 100,
         kInf},
        {"unbounded, every side, no clip", Axial({{"Extend", Arr({Bool(true), Bool(true)})}}),
         GMatrix(), kNone, noClip, -kInf, -kInf, kInf, kInf},
        {"unbounded under a rectangle", Axial(), GMatrix(), kRect,
         GRectBase<double>(10, 10, 50, 50), 10, 10, 50, 50},
        {"unbounded, moved, under a rectangle", Axial(), GMatrix(1, 0, 0, 1, 80, 0), kRect,
         GRectBase<double>(10, 10, 150, 50), 80, 10, 150, 50},
        {"unbounded, the rectangle beside it", Axial(), GMatrix(), kRect,
         GRectBase<double>(200, 10, 300, 50), 200, 10, 300, 50},
        // The group's own box is the empty intersection of its members; the members' union
        // stands in for it.
        {"unbounded, a group of two apart", Axial(), GMatrix(), kGroup, noClip, 0, -5, 130, 50},
        {"paints nothing", Shading(0, N("DeviceGray"), {}), GMatrix(1, 0, 0, 1, 7, 7), kRect,
         GRectBase<double>(10, 10, 50, 50), 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOPaintedStandIn<CountingShading> shading(Resource(c.shading));
        shading.mMatrix = c.matrix;
        GSharedObject<GOClippingObject> clip;
        if (c.clip == kRect) {
            clip = new Clip(c.clipBox);
        } else if (c.clip == kGroup) {
            GSharedObject<GOClippingGroup> group(new GOClippingGroup);
            group->AddMember(new Clip(GRectBase<double>(0, -5, 20, 20)), false);
            group->AddMember(new Clip(GRectBase<double>()), false);
            group->AddMember(new Clip(GRectBase<double>(110, 30, 130, 50)), false);
            clip = group.Get();
        }
        shading.SetClipState(clip.Get());
        GRectBase<double> box;
        shading.GOShading::GetBBox(box, 0);
        ExpectEdge(box.mX0, c.x0);
        ExpectEdge(box.mY0, c.y0);
        ExpectEdge(box.mX1, c.x1);
        ExpectEdge(box.mY1, c.y1);
    }
}

// In the walk's spaces a bounded box maps its corners through both matrices at once; a box
// made of boxes would grow under two rotations.
TEST_F(GOShadingTest, BoxesInTheWalksSpaces) {
    const double r = std::sqrt(0.5);
    const GMatrix eighth(r, r, -r, r, 0, 0);
    GOPaintedStandIn<CountingShading> bounded(Resource(Axial({{"BBox", Numbers({0, 0, 10, 10})}})));
    bounded.mMatrix = eighth;
    GOPaintedStandIn<CountingShading> unbounded(Resource(Axial()));
    unbounded.mMatrix = GMatrix(1, 0, 0, 1, 5, 0);
    GSharedObject<GOClippingObject> clip(new Clip(GRectBase<double>(20, 20, 60, 60)));
    unbounded.SetClipState(clip.Get());
    const GOContextStack::Token token = GOContextStack::PushMatrix(eighth);
    for (int32_t space : {1, 2}) {
        SCOPED_TRACE(space);
        GRectBase<double> box;
        bounded.GOShading::GetBBox(box, space);
        // A quarter turn of (0 0 10 10).
        ExpectBox(box, -10, 0, 0, 10);
        unbounded.GOShading::GetBBox(box, space);
        // The clip answers in the walk's space already.
        ExpectBox(box, 20, 20, 60, 60);
    }
    GOContextStack::Pop(token);
}

TEST_F(GOShadingTest, TheColourAtAPointGoesThroughTheInverseMatrix) {
    struct Case {
        const char* name;
        GMatrix matrix;
        double x, y;
        double expected;
    };
    const Case cases[] = {
        {"identity", GMatrix(), 25, 3, 0.25},
        {"scaled and moved", GMatrix(2, 0, 0, 2, 10, 0), 60, 7, 0.25},
        {"quarter turn", GMatrix(0, 1, -1, 0, 0, 0), -3, 40, 0.4},
        {"singular counts as identity", GMatrix(0, 0, 0, 0, 5, 5), 70, 1, 0.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOPaintedStandIn<CountingShading> shading(Resource(Axial()));
        shading.mMatrix = c.matrix;
        GOColorNValue color(0);
        ASSERT_TRUE(shading.GetColorAt(GPointBase<double>(c.x, c.y), color, false));
        ASSERT_EQ(color.GetComponentCount(), 1);
        EXPECT_NEAR(color.GetComponentTable()[0], c.expected, 1e-12);
    }
    GOPaintedStandIn<CountingShading> outside(Resource(Axial()));
    outside.mMatrix = GMatrix(2, 0, 0, 2, 0, 0);
    GOColorNValue color(0);
    EXPECT_FALSE(outside.GetColorAt(GPointBase<double>(250, 0), color, false));
    CountingShading none(nullptr);
    EXPECT_FALSE(none.GetColorAt(GPointBase<double>(0, 0), color, true));
    EXPECT_FALSE(none.SetColorSpace(Factory().GetDeviceRGBSpace()));
    EXPECT_EQ(none.GetColorSpace(), nullptr);
}

// A shading shared by three elements is never changed under the other two: the one that changes
// gets its own copy, and keeps it even when the space cannot be served.
TEST_F(GOShadingTest, SetColorSpaceCopiesASharedShading) {
    struct Case {
        const char* name;
        bool adaptable;
    };
    const Case cases[] = {{"functions cannot follow", false}, {"functions follow", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GADict dict = c.adaptable ? Axial() : Axial({{"Function", OneToOne()}});
        GOShadingResource* shared = Resource(dict);
        CountingShading first(shared);
        CountingShading second(shared);
        CountingShading third(shared);
        GOColorSpaceResource* rgb = Factory().GetDeviceRGBSpace();
        EXPECT_EQ(first.SetColorSpace(rgb), c.adaptable);
        EXPECT_NE(first.GetShadingResource(), shared);
        EXPECT_NE(first.GetShadingResource(), nullptr);
        EXPECT_EQ(first.mNotified, 1);
        EXPECT_EQ(second.GetShadingResource(), shared);
        EXPECT_EQ(third.GetShadingResource(), shared);
        EXPECT_EQ(shared->GetColorSpace(), Factory().GetDeviceGraySpace());
        EXPECT_TRUE(GAName(dict.Get(GName("ColorSpace"))).EqualsChars("DeviceGray"));
        EXPECT_EQ(first.GetColorSpace(), c.adaptable ? rgb : Factory().GetDeviceGraySpace());
        EXPECT_EQ(second.mNotified + third.mNotified, 0);
    }
}

TEST_F(GOShadingTest, CloneTakesTheStrategysShading) {
    GOShadingResource* shading = Resource(Axial());
    GOPaintedStandIn<CountingShading> element(shading);
    GSharedObject<GOClippingObject> clip(new Clip(GRectBase<double>(1, 2, 3, 4)));
    element.SetClipState(clip.Get());
    GOCloneStrategyShallow shallow;
    const std::unique_ptr<GOObject> copy = element.GOShading::Clone(shallow);
    auto* copied = dynamic_cast<GOShading*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetShadingResource(), shading);
    EXPECT_EQ(copied->GetClipState(), clip.Get());
}

// A shading replaced by the walk (here through its colour space, copied by the replacing
// strategy) is switched on selected elements only, to one copy for all of them.
TEST_F(GOShadingTest, TheWalkReplacesTheShadingOfSelectedElements) {
    const GAArray calRGB = Arr({N("CalRGB"), Dict({{"WhitePoint", Numbers({0.9505, 1, 1.089})}})});
    GOShadingResource* shading = Resource(Shading(
        2, calRGB,
        {{"Coords", Numbers({0, 0, 100, 0})}, {"Function", Exponential({0, 0, 0}, {1, 1, 1})}}));
    GOColorSpaceResource* a = shading->GetColorSpace();
    // The replacing copy takes the new space's object, which lies in the shading's document.
    GOColorSpaceResource* b = Factory().GetColorSpaceResource(
        Arr({N("CalRGB"), Dict({{"WhitePoint", Numbers({0.9642, 1, 0.8251})}})}), false);
    CountingShading selected1(shading);
    CountingShading plain(shading);
    CountingShading selected2(shading);
    selected1.PushSelection(true);
    selected2.PushSelection(true);
    ShadingVisitor visitor;
    visitor.mReplaced = a;
    visitor.mReplacement = b;
    for (CountingShading* element : {&selected1, &plain, &selected2})
        element->Process(visitor);
    GOShadingResource* replacement = selected1.GetShadingResource();
    EXPECT_NE(replacement, shading);
    EXPECT_EQ(selected2.GetShadingResource(), replacement);
    EXPECT_EQ(plain.GetShadingResource(), shading);
    // A direct space stands in one container only: the copy holds its own equal array.
    EXPECT_TRUE(replacement->GetColorSpace()->GetPDFObject().IsEquivalent(b->GetPDFObject()));
    EXPECT_FALSE(replacement->GetColorSpace()->GetPDFObject().IsEquivalent(a->GetPDFObject()));
    EXPECT_EQ(shading->GetColorSpace(), a);
    EXPECT_EQ(selected1.mNotified, 1);
    EXPECT_EQ(selected2.mNotified, 1);
    EXPECT_EQ(plain.mNotified, 0);
    EXPECT_TRUE(visitor.mRecording.TestAndClearStop());
    // Visited once: the shading and its space, then three element visits.
    EXPECT_EQ(visitor.mCalls,
              std::vector<std::string>({"VisitShadingResource", "VisitColorSpaceResource",
                                        "VisitShading", "VisitShading", "VisitShading"}));
    int32_t shadingTranslations = 0;
    for (const auto& t : visitor.mRecording.mTranslations)
        if (t.first == shading) {
            ++shadingTranslations;
            EXPECT_EQ(t.second, replacement);
        }
    EXPECT_EQ(shadingTranslations, 3) << "the resource's own and one per selected element";
}

// A colour space replaced after the shading was visited reaches the element through its colour
// space: recorded always, applied to selected elements and uniform spaces only.
TEST_F(GOShadingTest, AReplacedColorSpaceIsAppliedOnSelectionToUniformSpacesOnly) {
    struct Case {
        const char* name;
        bool selected;
        bool pattern;
        bool wantsColorSpaces;
        bool offered;
        bool changes;
        bool recorded;
    };
    const Case cases[] = {
        {"selected, uniform", true, false, true, true, true, true},
        {"not selected, uniform", false, false, true, true, false, true},
        {"selected, a pattern space", true, true, true, true, false, true},
        {"selected, colour kinds not wanted", true, false, false, true, false, false},
        {"selected, fill spaces not offered", true, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOShadingResource* shading = Resource(Axial());
        GOColorSpaceResource* gray = shading->GetColorSpace();
        GOColorSpaceResource* replacement =
            c.pattern ? Factory().GetPatternSpace() : Factory().GetDeviceCMYKSpace();
        CountingShading element(shading);
        CountingShading other(shading);
        CountingShading third(shading);
        element.PushSelection(c.selected);
        ShadingVisitor visitor;
        if (c.wantsColorSpaces)
            visitor.mRecording.AddKinds(GOObjectKindSet(32));
        visitor.mRecording.SetOfferFillColorSpaces(c.offered);
        // The shading is visited while nothing is replaced; the space's replacement comes later.
        EXPECT_FALSE(visitor.mRecording.FirstVisitOfResource(shading, visitor));
        visitor.mRecording.TranslateObject(gray, replacement, false);
        visitor.mRecording.mTranslations.clear();
        element.Process(visitor);
        const auto& translations = visitor.mRecording.mTranslations;
        ASSERT_EQ(translations.empty(), !c.recorded);
        if (c.recorded) {
            EXPECT_EQ(translations[0].first, gray);
            EXPECT_EQ(translations[0].second, replacement);
        }
        EXPECT_EQ(visitor.mRecording.TestAndClearStop(), c.changes);
        if (c.changes) {
            // The shared shading was copied first, and that change is recorded too.
            ASSERT_EQ(translations.size(), 2u);
            EXPECT_EQ(translations[1].first, shading);
            EXPECT_EQ(translations[1].second, element.GetShadingResource());
            EXPECT_NE(element.GetShadingResource(), shading);
            EXPECT_EQ(element.GetColorSpace(), replacement);
            EXPECT_EQ(element.mNotified, 1);
        } else {
            EXPECT_EQ(translations.size(), c.recorded ? 1u : 0u);
            EXPECT_EQ(element.GetShadingResource(), shading);
            EXPECT_EQ(element.mNotified, 0);
        }
        EXPECT_EQ(other.GetShadingResource(), shading);
        EXPECT_EQ(shading->GetColorSpace(), gray);
    }
}

// Clip kinds take the walk to the clip; without them it is left alone.
TEST_F(GOShadingTest, TheClipIsVisitedOnlyForClipKinds) {
    for (const bool wants : {false, true}) {
        SCOPED_TRACE(wants);
        CountingShading element(Resource(Axial()));
        GSharedObject<Clip> clip(new Clip(GRectBase<double>(0, 0, 1, 1)));
        element.SetClipState(clip.Get());
        ShadingVisitor visitor;
        if (wants)
            visitor.mRecording.AddKinds(GOObjectKindSet(22));
        element.Process(visitor);
        EXPECT_EQ(clip->mVisits, wants ? 1 : 0);
        EXPECT_EQ(visitor.mCalls.back(), "VisitShading");
    }
}

} // namespace goshadingtest
