// The XObject element, the PostScript XObject element and inline PostScript: kinds, box and hit
// tests, the held resource, StructParent removal, the walk's replacements and clips, and the
// resource manager's choice of element.
#include "model/elements/GOXObject.h"

#include "core/geometry/GQuad.h"
#include "core/text/GName.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOMarkedContentProperty.h"
#include "model/content/GOMarkedContentState.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOInlinePS.h"
#include "model/elements/GOPSXObject.h"
#include "model/resources/GOResourceManager.h"
#include "model/resources/GOXObjectResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"
#include "tests/model/GOPaintedStandIns.h"
#include "tests/model/GORecordingVisitor.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goxobjecttest {

namespace {

// Exercises page elements that refer to an XObject stream, and inline PostScript beside them. A
// stream is made with a chosen subtype, the factory turns it into a resource, and an element is
// built around that; the tests then set, clone or walk the element and check which resource it
// holds afterwards. Local subclasses make side effects countable: notifications to the owner,
// visits to the clip, and a visitor that swaps one resource for another during the walk. Reference
// counts matter in some tests, since the factory keeps a reference of its own beside the
// element's.
GOObjectKindSet KindsOf(std::initializer_list<int32_t> codes) {
    GOObjectKindSet set;
    for (int32_t code : codes)
        set |= GOObjectKindSet(code);
    return set;
}

// An XObject element that counts the notifications to its owner.
class CountingXObject : public GOXObject {
public:
    using GOXObject::GOXObject;
    // Only counts and does not call the base class, so a notification goes no further than this
    // number.
    void NotifyChanged() override { ++mNotified; }
    int32_t mNotified = 0;
};

// The same counter for the PostScript element. Its mNotified is a separate member from the one in
// CountingXObject, so code holding a plain GOXObject has to cast to the right class to read it.
class CountingPSXObject : public GOPSXObject {
public:
    using GOPSXObject::GOPSXObject;
    void NotifyChanged() override { ++mNotified; }
    int32_t mNotified = 0;
};

// A clip whose answer to a hit test is set by the test and which counts the walks that reach it.
class Clip : public GOPaintedStandIn<GOClippingObject> {
public:
    Clip() = default;
    // Copies the base part only: mVisits is not in the initializer list and so starts at 0 again
    // in the copy. Declaring this constructor also removes the implicit default one, which is why
    // that is spelled out above.
    Clip(const Clip& other) : GOPaintedStandIn<GOClippingObject>(other) {}
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override {
        return std::make_unique<Clip>(*this);
    }
    void Process(GOVisitor&) override { ++mVisits; }
    int32_t mVisits = 0;
};

// Registers a replacement for one resource when the walk visits it, and can want clip kinds.
class ReplacingVisitor : public GORecordingVisitor {
public:
    // The mapping is registered only during the resource's own visit, so an element picks up the
    // replacement only if it asks the strategy after that visit.
    void VisitXObjectResource(GOXObjectResource* resource) override {
        GORecordingVisitor::VisitXObjectResource(resource);
        if (resource == mReplaced)
            mStrategy.TranslateObject(mReplaced, mReplacement, false);
    }
    // Both pointers are borrowed; the test keeps the resources alive. Left null, mReplaced matches
    // no real resource and the visitor merely records.
    GOResource* mReplaced = nullptr;
    GOResource* mReplacement = nullptr;
};

// With x0 < x1 and y0 < y1 the corners run counter-clockwise from the lower left. The direction
// matters to the hit test, so the clockwise case below spells out its corners instead of using
// this helper.
GQuad Square(double x0, double y0, double x1, double y1) {
    return GQuad({x0, y0}, {x1, y0}, {x1, y1}, {x0, y1});
}

} // namespace

// Gives each test a fresh document with the library running, and helpers that build XObject
// streams in it.
class GOXObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mDoc.CreateNew();
    }
    // The document is closed while the library is still up; the reverse order would close it after
    // shutdown.
    void TearDown() override {
        mDoc.Close();
        GOLibraryShutdown();
    }

    GOObjectFactory& Factory() { return *GOObjectFactory::Instance(); }
    GAName Name(const char* value) {
        return GAName(mDoc, GBuffer(value), GAObjectImp::kCreateDirect);
    }

    // Makes a new stream on each call, so two calls with equal arguments still give two distinct
    // streams. A null subtype leaves the Subtype entry out altogether, and structParent adds the
    // entry with the value 3. The data is empty and unfiltered, since the tests look at the
    // dictionary only.
    GAStream NewXObject(const char* subtype, bool structParent) {
        const GADict dict(mDoc, GAObjectImp::kCreateDirect);
        dict.Put(GName("Type"), Name("XObject"));
        if (subtype)
            dict.Put(GName("Subtype"), Name(subtype));
        if (structParent)
            dict.Put(GName("StructParent"), GANumber(mDoc, 3, GAObjectImp::kCreateDirect));
        return GAStream(mDoc, dict, GBuffer(), false, GTable<GAFilter>());
    }
    GOResource* Resource(const GAStream& stream) { return Factory().GetXObjectResource(stream); }

    GADoc mDoc;
};

// The sets are compared for equality, so an extra kind fails as well as a missing one. The
// PostScript element has the plain element's kinds plus 30; the inline form shares 1 and 12 with
// them but lacks 18.
TEST_F(GOXObjectTest, KindSets) {
    CountingXObject xobject(Resource(NewXObject("Plain", false)));
    GOPSXObject ps(Resource(NewXObject("PS", false)));
    GOInlinePS inlinePs(GBuffer("0 0 moveto"));
    EXPECT_TRUE(xobject.GetKindSet() == KindsOf({1, 12, 18, 27}));
    EXPECT_TRUE(ps.GetKindSet() == KindsOf({1, 12, 18, 27, 30}));
    EXPECT_TRUE(inlinePs.GetKindSet() == KindsOf({1, 12, 15}));
    EXPECT_FALSE(inlinePs.GetKindSet().Intersects(GOObjectKindSet(18)));
}

// A plain XObject knows no extent: its box is the origin, and the hit test judges the outline
// against that point, and the clip only when the outline misses it.
TEST_F(GOXObjectTest, BoxAndHitTests) {
    struct Case {
        const char* name;
        GQuad quad;
        bool withClip;
        bool clipAnswer;
        bool expected;
        int32_t clipCalls;
    };
    // The origin counts as hit on an edge or corner too: the square from (0, -1) to (2, 1) has its
    // left edge on x = 0 and hits, while moving that edge to 0.5 makes it miss.
    const Case cases[] = {
        {"around the origin", Square(-1, -1, 1, 1), false, false, true, 0},
        {"an edge through the origin", Square(0, -1, 2, 1), false, false, true, 0},
        {"a corner on the origin", Square(0, 0, 3, 3), false, false, true, 0},
        {"far away, no clip", Square(10, 10, 20, 20), false, false, false, 0},
        {"beside the origin", Square(0.5, -1, 2, 1), false, false, false, 0},
        {"far away, clip hits", Square(10, 10, 20, 20), true, true, true, 1},
        {"far away, clip misses", Square(10, 10, 20, 20), true, false, false, 1},
        {"around the origin, clip not asked", Square(-1, -1, 1, 1), true, false, true, 0},
        // Clockwise corners: the origin is outside, but the outline's edges still cross it.
        {"clockwise around the origin", GQuad({-1, -1}, {-1, 1}, {1, 1}, {1, -1}), false, false,
         true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingXObject xobject(Resource(NewXObject("Plain", false)));
        // Starting from 5, 5, 6, 6 makes sure that the zeros checked below were written by
        // GetBBox.
        GRectBase<double> box(5, 5, 6, 6);
        for (int32_t space : {0, 1, 2}) {
            xobject.GetBBox(box, space);
            EXPECT_EQ(box.mX0, 0);
            EXPECT_EQ(box.mY0, 0);
            EXPECT_EQ(box.mX1, 0);
            EXPECT_EQ(box.mY1, 0);
        }
        // Created in every row, attached only in some; the holder keeps the clip readable for the
        // counts after the test has run.
        GSharedObject<Clip> clip(new Clip);
        clip->mIntersects = c.clipAnswer;
        if (c.withClip)
            xobject.SetClipState(clip.Get());
        EXPECT_EQ(xobject.IntersectsQuad(c.quad), c.expected);
        EXPECT_EQ(clip->mQuadCalls, c.clipCalls);
        // When the clip is asked, it must be asked without fill; the flag is checked only in rows
        // that expect a call.
        if (c.clipCalls > 0) {
            EXPECT_FALSE(clip->mLastFill);
        }
    }
}

TEST_F(GOXObjectTest, SetResourceKeepsTheHeldResourceAliveAndNotifies) {
    GOResource* resource = Resource(NewXObject("Plain", false));
    CountingXObject xobject(resource);
    EXPECT_EQ(xobject.GetResource(), resource);
    EXPECT_EQ(xobject.GetXObjectResource(), resource);
    // The count includes the factory's reference. With one for the factory and one for the
    // element, held is 2, and forgetting the document leaves 1.
    const int32_t held = resource->GetRefCount();
    // Only the factory and the element hold it: were the old reference dropped first, the
    // resource would die while the factory forgot it.
    Factory().ForgetDocument(mDoc);
    ASSERT_EQ(resource->GetRefCount(), held - 1);
    // Setting the resource already held leaves the count as it was, yet still notifies the owner
    // once.
    xobject.SetResource(resource);
    EXPECT_EQ(xobject.GetResource(), resource);
    EXPECT_EQ(resource->GetRefCount(), held - 1);
    EXPECT_EQ(xobject.mNotified, 1);
    // Null is accepted and lets go of the last reference, so the local pointer must not be used
    // from here on.
    xobject.SetResource(nullptr);
    EXPECT_EQ(xobject.GetResource(), nullptr);
    EXPECT_EQ(xobject.mNotified, 2);
}

TEST_F(GOXObjectTest, RemoveStructParent) {
    // Without StructParent nothing changes.
    GOResource* bare = Resource(NewXObject("Plain", false));
    // False means that there was no entry to remove; the owner is then not told either.
    CountingXObject plain(bare);
    EXPECT_FALSE(plain.RemoveStructParent());
    EXPECT_EQ(plain.GetResource(), bare);
    EXPECT_EQ(plain.mNotified, 0);

    // An unshared resource over a stream referenced once loses the entry in place.
    const GAStream stream = NewXObject("PS", true);
    // Factory and element together make two holders, which still counts as unshared. The resource
    // pointer stays the same although the dictionary changes, and the owner is notified
    // nonetheless.
    GOResource* own = Resource(stream);
    CountingPSXObject ps(own);
    EXPECT_TRUE(ps.RemoveStructParent());
    EXPECT_EQ(ps.GetResource(), own);
    EXPECT_FALSE(stream.GetDict().HasKey(GName("StructParent")));
    EXPECT_EQ(ps.mNotified, 1);

    // A resource a third holder shares is copied first: the other element keeps its entry.
    const GAStream sharedStream = NewXObject("Plain", true);
    GOResource* shared = Resource(sharedStream);
    // With the factory and two elements there are three holders. Editing the stream in place would
    // take the entry from the second element as well, so the first must end up with a resource of
    // its own.
    CountingXObject first(shared);
    CountingXObject second(shared);
    EXPECT_TRUE(first.RemoveStructParent());
    EXPECT_NE(first.GetResource(), shared);
    EXPECT_EQ(second.GetResource(), shared);
    EXPECT_TRUE(sharedStream.GetDict().HasKey(GName("StructParent")));
    EXPECT_FALSE(first.GetXObjectResource()->GetStream().GetDict().HasKey(GName("StructParent")));
    // The copy loses StructParent only; finding Subtype shows that the other entries came along.
    EXPECT_TRUE(first.GetXObjectResource()->GetStream().GetDict().HasKey(GName("Subtype")));
}

// The walk replaces the resource of a selected element only, tells no owner, raises the
// strategy's changed flag, and reaches the clip only when the strategy wants clipping kinds.
TEST_F(GOXObjectTest, ProcessReplacesOnlyOnSelectionAndClipsOnlyWhenWanted) {
    struct Case {
        const char* name;
        bool ps;
        bool selected;
        bool wantsClips;
    };
    // Four of the eight combinations, chosen so that any two of the three flags occur together in
    // all four ways. A result that followed the wrong flag would therefore fail in some row.
    const Case cases[] = {
        {"plain, not selected", false, false, false},
        {"plain, selected", false, true, true},
        {"PostScript, not selected", true, false, true},
        {"PostScript, selected", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two streams of the same subtype give two resources, so comparing pointers tells which of
        // them the element holds.
        GOResource* old = Resource(NewXObject(c.ps ? "PS" : "Plain", false));
        GOResource* replacement = Resource(NewXObject(c.ps ? "PS" : "Plain", false));
        std::unique_ptr<GOXObject> element;
        if (c.ps)
            element = std::make_unique<CountingPSXObject>(old);
        else
            element = std::make_unique<CountingXObject>(old);
        GSharedObject<Clip> clip(new Clip);
        element->SetClipState(clip.Get());
        element->PushSelection(c.selected);
        ReplacingVisitor visitor;
        visitor.mReplaced = old;
        visitor.mReplacement = replacement;
        if (c.wantsClips)
            visitor.mStrategy.AddKinds(GOObjectKindSet(26));
        // The counter is declared separately in each counting class, so the reference is cast to
        // the class that c.ps selected above.
        const auto notifications = [&] {
            return c.ps ? static_cast<CountingPSXObject&>(*element).mNotified
                        : static_cast<CountingXObject&>(*element).mNotified;
        };
        // Attaching the clip and selecting the element come before this line, so only
        // notifications sent during Process are compared.
        const int32_t before = notifications();
        element->Process(visitor);
        EXPECT_EQ(element->GetResource(), c.selected ? replacement : old);
        EXPECT_EQ(visitor.mStrategy.TestAndClearStop(), c.selected);
        EXPECT_EQ(clip->mVisits, c.wantsClips ? 1 : 0);
        EXPECT_EQ(notifications(), before);
        const std::string visit = c.ps ? "VisitPSXObject" : "VisitXObject";
        // Selection decides about the replacement, not about the visits: both take place in every
        // row, the resource before its element.
        EXPECT_EQ(visitor.mCalls, (std::vector<std::string>{"VisitXObjectResource", visit}));
        EXPECT_EQ(visitor.mHandled, 0);
    }
}

// The shallow strategy hands back the same resource, so the copy points to the original's. The
// copy also keeps its exact class, and an element without a resource can be cloned and stays
// without one.
TEST_F(GOXObjectTest, CloneCopiesTheResourceThroughTheStrategy) {
    GOResource* resource = Resource(NewXObject("PS", false));
    GOPSXObject ps(resource);
    GOCloneStrategyShallow shallow;
    const std::unique_ptr<GOObject> copy = ps.Clone(shallow);
    auto* psCopy = dynamic_cast<GOPSXObject*>(copy.get());
    ASSERT_NE(psCopy, nullptr);
    EXPECT_EQ(psCopy->GetResource(), resource);
    GOXObject plain(nullptr);
    const std::unique_ptr<GOObject> plainCopy = plain.Clone(shallow);
    ASSERT_NE(dynamic_cast<GOXObject*>(plainCopy.get()), nullptr);
    EXPECT_EQ(dynamic_cast<GOPSXObject*>(plainCopy.get()), nullptr);
    EXPECT_EQ(static_cast<GOXObject&>(*plainCopy).GetResource(), nullptr);
}

TEST_F(GOXObjectTest, InlinePostScriptClonesAsAFreshObject) {
    GOInlinePS ps(GBuffer("/Helvetica findfont"));
    ps.PushSelection(true);
    GOMarkedContentLevels levels;
    levels.Append(
        GSharedObject<GOMarkedContentProperty>(new GOMarkedContentProperty(GBuffer("Span"))));
    ps.ModifyMarkedContent(levels);
    // Confirms that the source is selected and has one level of marked content; otherwise finding
    // neither in the clone would prove nothing.
    ASSERT_TRUE(ps.IsSelected());
    ASSERT_EQ(ps.GetMarkedContent().GetCount(), 1);
    GOCloneStrategyShallow shallow;
    const std::unique_ptr<GOObject> copy = ps.Clone(shallow);
    auto& clone = static_cast<GOInlinePS&>(*copy);
    EXPECT_FALSE(clone.IsSelected());
    EXPECT_EQ(clone.GetMarkedContent().GetCount(), 0);
    EXPECT_EQ(clone.GetText(), GBuffer("/Helvetica findfont"));

    GORecordingVisitor visitor;
    clone.Process(visitor);
    EXPECT_EQ(visitor.mCalls, (std::vector<std::string>{"VisitInlinePS"}));
}

// A failing visit goes to the visitor's handler and the walk goes on.
TEST_F(GOXObjectTest, VisitFailuresGoToTheHandler) {
    // Only the visits to the elements throw. Visits to the resources are left to the recording
    // base class, so the expected count of 3 is one failure for each element, and Process must
    // return normally each time.
    class ThrowingVisitor : public GORecordingVisitor {
    public:
        void VisitXObject(GOXObject*) override { throw GOSimpleException(1111008); }
        void VisitPSXObject(GOPSXObject*) override { throw GOSimpleException(1111008); }
        void VisitInlinePS(GOInlinePS*) override { throw GOSimpleException(1111008); }
    };
    ThrowingVisitor visitor;
    GOXObject plain(Resource(NewXObject("Plain", false)));
    GOPSXObject ps(Resource(NewXObject("PS", false)));
    GOInlinePS inlinePs(GBuffer("x"));
    plain.Process(visitor);
    ps.Process(visitor);
    inlinePs.Process(visitor);
    EXPECT_EQ(visitor.mHandled, 3);
}

TEST_F(GOXObjectTest, TheResourceManagerMakesTheElementOfTheSubtype) {
    const GADict xobjects(mDoc, GAObjectImp::kCreateDirect);
    xobjects.Put(GName("P"), NewXObject("PS", false));
    xobjects.Put(GName("X"), NewXObject("Other", false));
    // A stream without Subtype is treated like one with an unfamiliar subtype: both give the plain
    // element.
    xobjects.Put(GName("N"), NewXObject(nullptr, false));
    xobjects.Put(GName("I"), NewXObject("Image", false));
    xobjects.Put(GName("F"), NewXObject("Form", false));
    const GADict resources(mDoc, GAObjectImp::kCreateDirect);
    resources.Put(GName("XObject"), xobjects);
    GOResourceManager manager(resources);
    struct Case {
        const char* name;
        GOObjectKindSet kinds;
        int32_t error;
    };
    // Beyond the plain element's 1, 12, 18 and 27, PostScript adds 30, an image 29 and 52, and a
    // form 4 and 28.
    const Case cases[] = {
        {"P", KindsOf({1, 12, 18, 27, 30}), 0},    {"X", KindsOf({1, 12, 18, 27}), 0},
        {"N", KindsOf({1, 12, 18, 27}), 0},        {"I", KindsOf({1, 12, 18, 27, 29, 52}), 0},
        {"F", KindsOf({1, 4, 12, 18, 27, 28}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t error = 0;
        std::unique_ptr<GOXObject> element;
        // The error number is kept for the comparison below, so a failure is reported under the
        // name of its row and the loop can go on. An exception of another type is not caught here.
        try {
            element = manager.CreateXObjectElement(GBuffer(c.name));
        } catch (const GOSimpleException& e) {
            error = e.GetErrorId();
        }
        EXPECT_EQ(error, c.error);
        if (c.error != 0)
            continue;
        ASSERT_NE(element, nullptr);
        EXPECT_TRUE(element->GetKindSet() == c.kinds);
        // Asking the factory again for the same stream must give the very resource the element
        // holds, which shows that the manager went through the factory's shared resources.
        EXPECT_EQ(element->GetResource(),
                  Factory().GetXObjectResource(xobjects.Get(GName(c.name))));
    }
}

} // namespace goxobjecttest
