/*
 * Exercises the marked-content nesting that content objects carry: an object holds a counted
 * state, the state lists counted levels, and a level has a tag and perhaps a property list, held
 * inline or through a resource. A plain copy of an object shares the state until one holder
 * modifies it, while a copy made with a clone strategy gets a new state whose levels may still be
 * the source's. Raw pointers are compared as well as values, since equal contents alone cannot
 * tell sharing from copying. The last test stands apart and follows an exception from a visit to
 * the visitor's handler.
 */
#include "model/content/GOMarkable.h"

#include "core/text/GName.h"
#include "model/GOCloneStrategy.h"
#include "model/GOException.h"
#include "model/content/GOMarkedContentProperty.h"
#include "model/content/GOUnknownObject.h"
#include "pdf/objects/GADeepCloneStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAScratchDoc.h"
#include "tests/model/ModelTestObjects.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using OMarkableLevel = GSharedObject<GOMarkedContentProperty>;

// Makes a new record on each call, so two levels of the same tag are equal in content but differ
// by pointer; the sharing tests rely on that.
OMarkableLevel Tag(const char* tag) {
    return OMarkableLevel(new GOMarkedContentProperty(GBuffer(tag)));
}

// Appends handles in the order given and copies no level: the list holds further references to the
// caller's records, which is why a test can later find its own level by pointer.
GOMarkedContentLevels Levels(std::initializer_list<OMarkableLevel> levels) {
    GOMarkedContentLevels list;
    for (const OMarkableLevel& level : levels)
        list.Append(level);
    return list;
}

TEST(GOMarkableTest, ChangingASharedStateGivesTheObjectAStateOfItsOwn) {
    LoggingObject first(0, nullptr);
    first.ModifyMarkedContent(Levels({Tag("Artifact")}));
    LoggingObject copy(first);
    // A bare pointer adds no reference, so the state's holders remain just the two objects and the
    // count is not disturbed by the test.
    GOMarkedContentState* shared = first.GetMarkedContentState().Get();
    ASSERT_EQ(copy.GetMarkedContentState().Get(), shared);

    // The state has two holders here, so the change must go to a new state; made in place, it
    // would give the first object two levels as well.
    copy.ModifyMarkedContent(Levels({Tag("Artifact"), Tag("Span")}));
    EXPECT_NE(copy.GetMarkedContentState().Get(), shared);
    EXPECT_EQ(copy.GetMarkedContent().GetCount(), 2);
    EXPECT_EQ(first.GetMarkedContentState().Get(), shared);
    ASSERT_EQ(first.GetMarkedContent().GetCount(), 1);
    EXPECT_EQ(first.GetMarkedContent()[0]->GetTag(), GBuffer("Artifact"));
}

TEST(GOMarkableTest, TheOnlyHolderChangesItsStateInPlace) {
    LoggingObject object(0, nullptr);
    // With one holder there is nobody to protect, so the state's address must survive the change.
    // This is the counterpart of the shared case above.
    GOMarkedContentState* own = object.GetMarkedContentState().Get();
    OMarkableLevel span = Tag("Span");
    object.ModifyMarkedContent(Levels({span}));
    EXPECT_EQ(object.GetMarkedContentState().Get(), own);
    ASSERT_EQ(object.GetMarkedContent().GetCount(), 1);
    EXPECT_EQ(object.GetMarkedContent()[0].Get(), span.Get());

    // The replaced levels lose the state's references.
    object.ModifyMarkedContent(Levels({}));
    // The one reference left is the test's own handle; the temporary lists passed in are gone by
    // the end of their statements.
    EXPECT_EQ(span->GetRefCount(), 1);
}

TEST(GOMarkableTest, ACopySharesTheStateAndLevelButHasNoOwner) {
    PlainContent content;
    auto object = std::make_unique<LoggingObject>(0, nullptr);
    object->SetCompatibilityLevel(2);
    object->PushSelection(true);
    // The content takes over the unique_ptr below, so the object is reached through this pointer
    // for as long as the content lives.
    LoggingObject* original = object.get();
    content.Append(std::move(object));

    LoggingObject copy(*original);
    EXPECT_EQ(copy.GetOwnerContent(), nullptr);
    EXPECT_EQ(copy.GetMarkedContentState().Get(), original->GetMarkedContentState().Get());
    EXPECT_EQ(copy.GetCompatibilityLevel(), 2);
    EXPECT_TRUE(copy.IsSelected());
    // Building the content may have marked it changed. With the mark cleared, a change seen below
    // could come only from the copy's setter, and a copy without an owner has no content to
    // notify.
    content.ClearChanged();
    copy.SetCompatibilityLevel(0);
    EXPECT_FALSE(content.IsChanged());
}

TEST(GOMarkableTest, ANullStateStandsForNoNesting) {
    LoggingObject object(0, nullptr);
    object.ModifyMarkedContent(Levels({Tag("Span")}));
    // The null handle is replaced by an empty state, so callers can go through
    // GetMarkedContentState without testing for null.
    object.SetMarkedContentState(GSharedObject<GOMarkedContentState>());
    ASSERT_FALSE(object.GetMarkedContentState().IsNull());
    EXPECT_EQ(object.GetMarkedContent().GetCount(), 0);
}

TEST(GOMarkedContentPropertyTest, APropertyListIsKeptInlineOrAsAResource) {
    const GADoc doc = GetSharedScratchDoc();
    const GADict inlineList(doc, GAObjectImp::kCreateInline);
    const GADict fileList(doc, GAObjectImp::kCreateIndirect);
    GSharedObject<GOPropertiesResource> resource(new TestPropertiesResource(fileList));

    // An inline dictionary stays in the level itself and no resource is made for it.
    GOMarkedContentProperty property(GBuffer("Span"), inlineList);
    EXPECT_TRUE(property.HasProperties());
    EXPECT_TRUE(property.GetPropertyList() == inlineList);
    EXPECT_TRUE(property.GetPropertiesResource().IsNull());

    // Setting one kind of list drops the other.
    property.SetPropertiesResource(resource);
    EXPECT_TRUE(property.HasProperties());
    // With a resource set, the list is read through it and is the resource's own dictionary, not
    // the inline one given earlier.
    EXPECT_TRUE(property.GetPropertyList() == fileList);
    property.SetPropertyList(inlineList);
    EXPECT_TRUE(property.GetPropertiesResource().IsNull());
    EXPECT_TRUE(property.GetPropertyList() == inlineList);

    // What is no dictionary leaves the level without properties.
    property.SetPropertiesResource(resource);
    property.SetPropertyList(GAObject());
    EXPECT_FALSE(property.HasProperties());
    EXPECT_TRUE(property.GetPropertyList().IsNull());
}

// Property lists of the file become the object factory's resources: the level holds the
// factory's resource over the very list.
TEST(GOMarkedContentPropertyTest, AListOfTheFileIsAskedOfTheFactory) {
    // Must be in place before the level is built, because the constructor is what asks the factory
    // for the resource. Declared first, it is also destroyed last.
    InstalledFactory factory;
    const GADict fileList(GetSharedScratchDoc(), GAObjectImp::kCreateIndirect);
    GOMarkedContentProperty property(GBuffer("Span"), fileList);
    ASSERT_FALSE(property.GetPropertiesResource().IsNull());
    // Asking the factory again for the same dictionary must give the same resource, so the
    // pointers can be compared directly.
    EXPECT_EQ(property.GetPropertiesResource().Get(),
              GOObjectFactory::Instance()->GetPropertiesResource(fileList));
    EXPECT_TRUE(property.GetPropertyList() == fileList);
}

TEST(GOMarkedContentPropertyTest, PropertiesAreEqualByTagAndEquivalentInlineLists) {
    const GADoc doc = GetSharedScratchDoc();
    GADict list(doc, GAObjectImp::kCreateInline);
    list.Put(GName("MCID"), GANumber(doc, 3, GAObjectImp::kCreateInline));
    GADict same(doc, GAObjectImp::kCreateInline);
    // A separate dictionary with the same MCID of 3 as the first: inline lists are equal by
    // content, not by identity. The third list differs only in its value, 4.
    same.Put(GName("MCID"), GANumber(doc, 3, GAObjectImp::kCreateInline));
    GADict other(doc, GAObjectImp::kCreateInline);
    other.Put(GName("MCID"), GANumber(doc, 4, GAObjectImp::kCreateInline));
    GSharedObject<GOPropertiesResource> resource(
        new TestPropertiesResource(GADict(doc, GAObjectImp::kCreateIndirect)));
    // Both resources stand over empty dictionaries, so their contents match. They must still
    // compare unequal, since resources go by identity where inline lists go by content.
    GSharedObject<GOPropertiesResource> otherResource(
        new TestPropertiesResource(GADict(doc, GAObjectImp::kCreateIndirect)));

    struct Case {
        const char* name;
        GOMarkedContentProperty a;
        GOMarkedContentProperty b;
        bool equal;
    };
    const Case cases[] = {
        {"same tag, no lists", GOMarkedContentProperty(GBuffer("P")),
         GOMarkedContentProperty(GBuffer("P")), true},
        {"other tag", GOMarkedContentProperty(GBuffer("P")),
         GOMarkedContentProperty(GBuffer("Span")), false},
        {"equivalent lists", GOMarkedContentProperty(GBuffer("P"), list),
         GOMarkedContentProperty(GBuffer("P"), same), true},
        {"different lists", GOMarkedContentProperty(GBuffer("P"), list),
         GOMarkedContentProperty(GBuffer("P"), other), false},
        {"a list and none", GOMarkedContentProperty(GBuffer("P"), list),
         GOMarkedContentProperty(GBuffer("P")), false},
        {"the same resource", GOMarkedContentProperty(GBuffer("P"), resource),
         GOMarkedContentProperty(GBuffer("P"), resource), true},
        {"other resources", GOMarkedContentProperty(GBuffer("P"), resource),
         GOMarkedContentProperty(GBuffer("P"), otherResource), false},
        {"a list and a resource", GOMarkedContentProperty(GBuffer("P"), list),
         GOMarkedContentProperty(GBuffer("P"), resource), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.IsEqual(c.b), c.equal);
        // Asked both ways round because the two sides may hold different kinds of list; a check
        // that looked only at its own side's list could pass in one direction and fail in the
        // other.
        EXPECT_EQ(c.b.IsEqual(c.a), c.equal);
    }
}

// Copies into a target document, keeping every resource: what varies between the cases below is
// only the target and whether PDF objects are copied.
class KeepResourcesStrategy : public GOCloneStrategy {
public:
    KeepResourcesStrategy(const GADoc& target, GACloneStrategy* lowLevel)
        : GOCloneStrategy(target, lowLevel) {}
    GOClippingObject* CloneClipState(GOClippingObject* clipState) override { return clipState; }
    // Handing back the same resource means that a cloned level differs from its source only by
    // being a new record, never by its resource.
    GOResource* CloneResource(GOResource* resource) override { return resource; }
};

TEST(GOMarkedContentStateTest, ACloneSharesListedLevelsOnlyWithinTheTargetDocument) {
    const GADoc source = GetSharedScratchDoc();
    GADict inlineList(source, GAObjectImp::kCreateInline);
    inlineList.Put(GName("MCID"), GANumber(source, 7, GAObjectImp::kCreateInline));
    GSharedObject<GOPropertiesResource> resource(
        new TestPropertiesResource(GADict(source, GAObjectImp::kCreateIndirect)));
    // One level of each kind: a tag alone, an inline list and a resource. The kind decides below
    // whether the clone may reuse the record.
    GSharedObject<GOMarkedContentState> state(new GOMarkedContentState(
        Levels({Tag("P"), OMarkableLevel(new GOMarkedContentProperty(GBuffer("Span"), inlineList)),
                OMarkableLevel(new GOMarkedContentProperty(GBuffer("OC"), resource))})));
    GADoc other;
    other.CreateNew();
    // The cases keep only a pointer to this strategy, so it has to outlive them.
    GADeepCloneStrategy deep;

    struct Case {
        const char* name;
        GADoc target;
        GACloneStrategy* lowLevel;
    };
    // Within one document an equal copy of a listed level gives way to the level itself, also
    // when the strategy copies PDF objects.
    const Case cases[] = {
        {"same document, objects shared", source, nullptr},
        {"same document, objects copied", source, &deep},
        {"another document", other, &deep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeepResourcesStrategy strategy(c.target, c.lowLevel);
        GSharedObject<GOMarkedContentState> clone = state->Clone(strategy);
        const GOMarkedContentLevels& was = state->GetLevels();
        const GOMarkedContentLevels& levels = clone->GetLevels();
        ASSERT_EQ(levels.GetCount(), 3);
        // A level without a list is always a record of its own.
        EXPECT_NE(levels[0].Get(), was[0].Get());
        EXPECT_EQ(levels[0]->GetTag(), GBuffer("P"));
        // With the source document as target, the copied level equals the listed one and the old
        // record is used again, even if its dictionary was deep-copied. With another document the
        // list belongs to that document, so the level must be a new record.
        EXPECT_EQ(levels[1].Get() == was[1].Get(), c.target == source);
        EXPECT_EQ(levels[1]->GetPropertyList().GetDoc() == c.target, true);
        EXPECT_TRUE(levels[1]->GetPropertyList().IsEquivalent(inlineList));
        // The strategy keeps the resource in all three cases, yet for another document the level
        // around it is still a new record: sharing depends on the target document, not on whether
        // the resource changed.
        EXPECT_EQ(levels[2].Get() == was[2].Get(), c.target == source);
        EXPECT_EQ(levels[2]->GetPropertiesResource(), resource);
    }
}

TEST(GOMarkableTest, ACopyForCloningClonesTheStateAndKeepsTheLevel) {
    PlainContent content;
    auto owned = std::make_unique<LoggingObject>(0, nullptr);
    owned->ModifyMarkedContent(Levels({Tag("Artifact")}));
    owned->SetCompatibilityLevel(1);
    LoggingObject* source = owned.get();
    content.Append(std::move(owned));

    // Same document and no copying of PDF objects, the setting that shares the most; the state
    // must be a new one even so.
    KeepResourcesStrategy strategy(GetSharedScratchDoc(), nullptr);
    LoggingObject copy(*source, strategy);
    EXPECT_NE(copy.GetMarkedContentState().Get(), source->GetMarkedContentState().Get());
    ASSERT_EQ(copy.GetMarkedContent().GetCount(), 1);
    // The level has a tag and no list, so it becomes a new record although the target is the
    // source's own document.
    EXPECT_NE(copy.GetMarkedContent()[0].Get(), source->GetMarkedContent()[0].Get());
    EXPECT_EQ(copy.GetMarkedContent()[0]->GetTag(), GBuffer("Artifact"));
    EXPECT_EQ(copy.GetCompatibilityLevel(), 1);
    EXPECT_EQ(copy.GetOwnerContent(), nullptr);
}

// Whatever the visit throws reaches the visitor's handler, which decides whether it travels on.
TEST(GOUnknownObjectTest, AFailingVisitGoesToTheVisitorsHandler) {
    // Fails on purpose after the default visit has run. The count goes up before the throw, so the
    // visit is recorded even though it does not return normally.
    class ThrowingVisitor : public HandlerOnlyVisitor {
    public:
        void VisitUnknownObject(GOUnknownObject* object) override {
            ++mVisits;
            GOVDefault::VisitUnknownObject(object);
            throw GOSimpleException(1110000);
        }
        int32_t mVisits = 0;
    };
    GOUnknownObject unknown;
    ThrowingVisitor visitor;
    // As built, the handler swallows the exception, so Process returns normally and the handler
    // has been called once.
    EXPECT_NO_THROW(unknown.Process(visitor));
    EXPECT_EQ(visitor.mVisits, 1);
    EXPECT_EQ(visitor.mHandler.mHandled, 1);

    visitor.mHandler.mRethrows = true;
    // The same object and visitor are used again, so the handler's count runs on from 1 to 2: it
    // is called before the exception travels on, not bypassed.
    EXPECT_THROW(unknown.Process(visitor), GOSimpleException);
    EXPECT_EQ(visitor.mHandler.mHandled, 2);
}

} // namespace
