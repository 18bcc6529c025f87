// The shading resource: the implementation its type chooses, the shadings that paint nothing,
// the mesh types over streams, rebuilding, copying into another document, the factory's cache
// and the walk's replacement of a shading whose colour space is replaced.
#include "model/elements/GOShadingResource.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOColorNValue.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOShadingImpType1.h"
#include "model/resources/GOShadingImpType2.h"
#include "model/resources/GOShadingImpType3.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAException.h"
#include "tests/model/GORecordingVisitor.h"
#include "tests/model/resources/ShadingTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goshadingresourcetest {

namespace {

std::vector<double> ComponentsOf(const GOColorNValue& color) {
    return shadingtests::Values(color.GetComponentTable());
}

// Registers a replacement for one colour space when the walk visits it.
class SpaceReplacingVisitor : public GORecordingVisitor {
public:
    void VisitColorSpaceResource(GOColorSpaceResource* space) override {
        GORecordingVisitor::VisitColorSpaceResource(space);
        if (space == mReplaced)
            mStrategy.TranslateObject(mReplaced, mReplacement, false);
    }
    GOResource* mReplaced = nullptr;
    GOResource* mReplacement = nullptr;
};

} // namespace

class GOShadingResourceTest : public shadingtests::ShadingFixture {
protected:
    // A calculator function of one input that gives it back.
    GAStream OneToOne() {
        return Stream(
            {{"FunctionType", Num(4)}, {"Domain", Numbers({0, 1})}, {"Range", Numbers({0, 1})}},
            GBuffer("{ }"));
    }
    GOShadingResource* Resource(const GAObject& object) {
        return dynamic_cast<GOShadingResource*>(Factory().GetShadingResource(object));
    }
    // The model failure's id and full text, or -1 for none.
    static int32_t ModelError(const std::function<void()>& call, std::string* text = nullptr) {
        try {
            call();
        } catch (const GOSimpleException& e) {
            if (text)
                *text = GString::ToStdString(e.GetFullMessageText(), GUtf8EncodingGet());
            return e.GetErrorId();
        }
        return -1;
    }
};

TEST_F(GOShadingResourceTest, KindsAreThoseOfAResourceAndFortyTwo) {
    GOShadingResource* shading = Resource(Axial());
    EXPECT_TRUE(shading->GetKindSet() ==
                (GOObjectKindSet(1) | GOObjectKindSet(31) | GOObjectKindSet(42)));
}

// The type chooses the implementation; a shading of another type has none and paints nothing.
TEST_F(GOShadingResourceTest, TheTypeChoosesTheImplementation) {
    struct Case {
        const char* name;
        GAObject object;
        int32_t type;
        const char* implementation;
    };
    const Case cases[] = {
        {"function-based", Shading(1, N("DeviceGray"), {{"Function", PassTwo()}}), 1, "Type1"},
        {"axial", Axial(), 2, "Type2"},
        {"radial",
         Shading(3, N("DeviceGray"),
                 {{"Coords", Numbers({0, 0, 0, 0, 0, 10})}, {"Function", Ramp()}}),
         3, "Type3"},
        {"type 0", Shading(0, N("DeviceRGB"), {{"Function", Ramp()}}), 0, nullptr},
        {"type 9", Shading(9, N("DeviceRGB"), {{"Function", Ramp()}}), 0, nullptr},
        {"negative type", Shading(-2, N("DeviceGray"), {}), 0, nullptr},
        {"type 8 stream",
         Stream({{"ShadingType", Num(8)}, {"ColorSpace", N("DeviceGray")}}, GBuffer()), 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOShadingResource* shading = Resource(c.object);
        ASSERT_NE(shading, nullptr);
        EXPECT_EQ(shading->GetShadingType(), c.type);
        GOShadingImp* imp = shading->GetImplementation();
        const std::string kind = c.implementation ? c.implementation : "";
        EXPECT_EQ(dynamic_cast<GOShadingImpType1*>(imp) != nullptr, kind == "Type1");
        EXPECT_EQ(dynamic_cast<GOShadingImpType2*>(imp) != nullptr, kind == "Type2");
        EXPECT_EQ(dynamic_cast<GOShadingImpType3*>(imp) != nullptr, kind == "Type3");
        EXPECT_TRUE(shading->GetPDFObject() == c.object);
        if (c.implementation)
            continue;
        // Nothing to paint: no colour anywhere (the value untouched), no space, the empty box.
        GOColorNValue color(0);
        color.SetComponents(GTable<double>({0.5}));
        EXPECT_FALSE(shading->GetColorAt(1, 1, color, false));
        EXPECT_FALSE(shading->GetColorAt(1, 1, color, true));
        EXPECT_EQ(ComponentsOf(color), std::vector<double>({0.5}));
        EXPECT_EQ(shading->GetColorSpace(), nullptr);
        EXPECT_FALSE(shading->SetColorSpace(Factory().GetDeviceCMYKSpace()));
        GRectBase<double> box(1, 2, 3, 4);
        EXPECT_EQ(&shading->GetBBox(box), &box);
        EXPECT_EQ(box.mX0, 0);
        EXPECT_EQ(box.mY0, 0);
        EXPECT_EQ(box.mX1, 0);
        EXPECT_EQ(box.mY1, 0);
        GOColorNValue first(0);
        GOColorNValue second(0);
        shading->GetEndColors(first, second);
        EXPECT_EQ(first.GetComponentCount(), 0);
    }
}

// Meshes are built over streams and refused as dictionaries. Objects that are no shading at all
// end in the object layer's failures.
TEST_F(GOShadingResourceTest, MeshesAndDamagedObjectsAreRefused) {
    for (const int32_t type : {4, 5, 6, 7}) {
        SCOPED_TRACE(type);
        const GAStream mesh = Stream({{"ShadingType", Num(type)},
                                      {"ColorSpace", N("DeviceGray")},
                                      {"BitsPerCoordinate", Num(8)}},
                                     GBuffer());
        EXPECT_EQ(Resource(mesh)->GetShadingType(), type);
        const GADict dict = Shading(type, N("DeviceGray"), {{"BitsPerCoordinate", Num(8)}});
        EXPECT_THROW(Resource(dict), GAExWrongObjectType);
    }
    EXPECT_EQ(Factory().GetResourceCount(), 4);
    struct Damaged {
        const char* name;
        std::function<GAObject()> object;
    };
    const Damaged damaged[] = {
        {"a number", [&] { return Num(2); }},
        {"an array", [&] { return Numbers({2}); }},
        {"a name", [&] { return N("Shading"); }},
        {"no ShadingType",
         [&] {
             return Dict({{"ColorSpace", N("DeviceGray")}});
         }},
        {"a name for ShadingType",
         [&] {
             return Dict({{"ShadingType", N("Axial")}});
         }},
        {"an axial stream",
         [&] {
             return Stream({{"ShadingType", Num(2)}}, GBuffer());
         }},
    };
    for (const Damaged& d : damaged) {
        SCOPED_TRACE(d.name);
        const GAObject object = d.object();
        EXPECT_THROW(Resource(object), GAException);
    }
    EXPECT_EQ(Factory().GetResourceCount(), 4);
}

TEST_F(GOShadingResourceTest, TheFactoryKeepsOneResourcePerObject) {
    const GADict axial = Axial();
    GOShadingResource* shading = Resource(axial);
    EXPECT_EQ(Factory().GetShadingResource(axial), shading);
    EXPECT_EQ(Factory().GetResource(axial), shading);
    EXPECT_EQ(shading->CreateFromObject(axial), shading);
    const GADict other = Axial();
    GOResource* second = shading->CreateFromObject(other);
    EXPECT_NE(second, shading);
    EXPECT_EQ(second, Factory().GetShadingResource(other));
    // An object the factory holds as a colour space is no shading, whatever its keys say.
    const GADict looksLikeShading = Axial();
    GOColorSpaceResource* gray = Factory().GetColorSpaceResource(
        Arr({N("CalGray"), Dict({{"WhitePoint", Numbers({0.9505, 1, 1.089})}})}), false);
    Factory().ReplaceResourceKey(gray->GetPDFObject(), looksLikeShading);
    EXPECT_EQ(ModelError([&] { Factory().GetShadingResource(looksLikeShading); }), 1111008);
}

TEST_F(GOShadingResourceTest, ForwardsToTheImplementation) {
    GOShadingResource* shading = Resource(Axial({{"BBox", Numbers({30, 40, 10, 20})}}));
    GOColorNValue color(0);
    EXPECT_TRUE(shading->GetColorAt(25, 30, color, false));
    EXPECT_EQ(ComponentsOf(color), std::vector<double>({0.25}));
    EXPECT_FALSE(shading->GetColorAt(5, 30, color, false)) << "outside the box";
    GRectBase<double> box;
    shading->GetBBox(box);
    EXPECT_EQ(box.mX0, 10);
    EXPECT_EQ(box.mY0, 20);
    EXPECT_EQ(box.mX1, 30);
    EXPECT_EQ(box.mY1, 40);
    EXPECT_EQ(shading->GetColorSpace(), Factory().GetColorSpaceResource(N("DeviceGray"), true));
    EXPECT_EQ(shading->GetColorSpace(), shading->GetColorSpace());
    GOColorNValue first(0);
    GOColorNValue second(0);
    GOColorNValue impFirst(0);
    GOColorNValue impSecond(0);
    shading->GetEndColors(first, second);
    shading->GetImplementation()->GetEndColors(impFirst, impSecond);
    EXPECT_EQ(first.GetComponentCount(), 1);
    EXPECT_EQ(ComponentsOf(first), ComponentsOf(impFirst));
    EXPECT_EQ(ComponentsOf(second), ComponentsOf(impSecond));
    EXPECT_NE(ComponentsOf(first), ComponentsOf(second));
    // A calculator function cannot give more outputs; an exponential one can.
    GOShadingResource* calculated = Resource(Axial({{"Function", OneToOne()}}));
    EXPECT_FALSE(calculated->SetColorSpace(Factory().GetDeviceRGBSpace()));
    EXPECT_EQ(calculated->GetColorSpace(), Factory().GetDeviceGraySpace());
    EXPECT_TRUE(shading->SetColorSpace(Factory().GetDeviceRGBSpace()));
    EXPECT_EQ(shading->GetColorSpace(), Factory().GetDeviceRGBSpace());
    EXPECT_TRUE(shading->GetColorAt(25, 30, color, false));
    EXPECT_EQ(color.GetComponentCount(), 3);
}

// SetPDFObject builds the implementation of the new object; a refused object leaves the
// shading as it was.
TEST_F(GOShadingResourceTest, SetPDFObjectRebuildsTheImplementation) {
    GOShadingResource* shading = Resource(Axial());
    const GADict radial = Shading(3, N("DeviceGray"),
                                  {{"Coords", Numbers({0, 0, 0, 0, 0, 10})}, {"Function", Ramp()}});
    shading->SetPDFObject(radial);
    EXPECT_EQ(shading->GetShadingType(), 3);
    EXPECT_TRUE(shading->GetPDFObject() == radial);
    GOColorNValue color(0);
    EXPECT_TRUE(shading->GetColorAt(0, 5, color, false));
    EXPECT_EQ(ComponentsOf(color), std::vector<double>({0.5}));

    const GADict mesh = Shading(4, N("DeviceGray"), {});
    EXPECT_THROW(shading->SetPDFObject(mesh), GAExWrongObjectType);
    EXPECT_EQ(shading->GetShadingType(), 3);
    EXPECT_TRUE(shading->GetPDFObject() == radial);

    shading->SetPDFObject(Shading(0, N("DeviceGray"), {}));
    EXPECT_EQ(shading->GetShadingType(), 0);
    EXPECT_EQ(shading->GetColorSpace(), nullptr);
}

// A copy into another document stands on its own object there, which the factory answers with
// the copy.
TEST_F(GOShadingResourceTest, ACloneIsFoundUnderItsObject) {
    GADoc target;
    target.CreateNew();
    {
        GOShadingResource* shading = Resource(Axial({{"BBox", Numbers({0, 0, 50, 50})}}));
        GOCloneStrategyDeepRes strategy(target, false);
        GOResource* copy = shading->CloneResource(strategy);
        ASSERT_NE(copy, nullptr);
        ASSERT_NE(copy, shading);
        auto* copied = dynamic_cast<GOShadingResource*>(copy);
        ASSERT_NE(copied, nullptr);
        EXPECT_TRUE(copied->GetPDFObject().GetDoc() == target);
        EXPECT_FALSE(copied->GetPDFObject() == shading->GetPDFObject());
        EXPECT_EQ(Factory().GetShadingResource(copied->GetPDFObject()), copy);
        EXPECT_EQ(copied->GetShadingType(), 2);
        EXPECT_EQ(copied->GetRefCount(), 1) << "the factory holds the copy";
        GOColorNValue color(0);
        EXPECT_TRUE(copied->GetColorAt(40, 10, color, false));
        EXPECT_EQ(ComponentsOf(color), std::vector<double>({0.4}));
        EXPECT_TRUE(copied->GetImplementation()->GetPDFObject().GetDoc() == target);
        Factory().ForgetDocument(target);
    }
    target.Close();
}

// The walk visits the shading and its colour space; a replacement registered for the space
// leaves one for the shading: a copy with the new space, asked for again the same.
TEST_F(GOShadingResourceTest, AReplacedColorSpaceReplacesTheShading) {
    const GAArray rgbArray =
        Arr({N("CalRGB"), Dict({{"WhitePoint", Numbers({0.9505, 1, 1.089})}})});
    const GADict shadingDict = Shading(
        2, rgbArray,
        {{"Coords", Numbers({0, 0, 100, 0})}, {"Function", Exponential({0, 0, 0}, {1, 1, 1})}});
    GOShadingResource* shading = Resource(shadingDict);
    GOColorSpaceResource* old = shading->GetColorSpace();
    // The replacing copy takes the new space's object, which lies in the shading's document.
    GOColorSpaceResource* replacement = Factory().GetColorSpaceResource(
        Arr({N("CalRGB"), Dict({{"WhitePoint", Numbers({0.9642, 1, 0.8251})}})}), false);
    SpaceReplacingVisitor visitor;
    visitor.mReplaced = old;
    visitor.mReplacement = replacement;
    EXPECT_TRUE(visitor.mStrategy.FirstVisitOfResource(shading, visitor));
    EXPECT_EQ(visitor.mCalls,
              std::vector<std::string>({"VisitShadingResource", "VisitColorSpaceResource"}));
    const GSharedObject<GOResource> first = visitor.mStrategy.ReplaceResource(shading);
    const GSharedObject<GOResource> again = visitor.mStrategy.ReplaceResource(shading);
    ASSERT_FALSE(first.IsNull());
    EXPECT_EQ(first, again);
    EXPECT_NE(first.Get(), shading);
    auto* copy = dynamic_cast<GOShadingResource*>(first.Get());
    ASSERT_NE(copy, nullptr);
    // A direct space stands in one container only: the copy holds its own equal array.
    EXPECT_TRUE(copy->GetColorSpace()->GetPDFObject().IsEquivalent(replacement->GetPDFObject()));
    EXPECT_FALSE(copy->GetColorSpace()->GetPDFObject().IsEquivalent(old->GetPDFObject()));
    EXPECT_EQ(shading->GetColorSpace(), old) << "the shading itself keeps its space";
    // Visited once per walk.
    EXPECT_TRUE(visitor.mStrategy.FirstVisitOfResource(shading, visitor));
    EXPECT_EQ(visitor.mCalls.size(), 2u);

    // Without a replacement of the space nothing is registered.
    GORecordingVisitor plain;
    GOShadingResource* other = Resource(Axial());
    EXPECT_FALSE(plain.mStrategy.FirstVisitOfResource(other, plain));
    EXPECT_EQ(plain.mCalls,
              std::vector<std::string>({"VisitShadingResource", "VisitColorSpaceResource"}));
}

// A failing visit or an unreadable colour space goes to the visitor's handler; the walk goes on.
TEST_F(GOShadingResourceTest, FailuresOfTheVisitGoToTheHandler) {
    class Throwing : public GORecordingVisitor {
    public:
        void VisitShadingResource(GOShadingResource* s) override {
            GORecordingVisitor::VisitShadingResource(s);
            throw GOSimpleException(1117000);
        }
    };
    Throwing visitor;
    Resource(Axial())->Process(visitor);
    EXPECT_EQ(visitor.mHandled, 1);
    EXPECT_EQ(visitor.mCalls,
              std::vector<std::string>({"VisitShadingResource", "VisitColorSpaceResource"}));

    GORecordingVisitor plain;
    Resource(Shading(2, Num(7), {{"Coords", Numbers({0, 0, 1, 0})}, {"Function", Ramp()}}))
        ->Process(plain);
    EXPECT_EQ(plain.mHandled, 1);
    EXPECT_EQ(plain.mCalls, std::vector<std::string>({"VisitShadingResource"}));
}

} // namespace goshadingresourcetest
