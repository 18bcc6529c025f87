/*
 * Checks which object a finding is attributed to, which box is kept with it and which database or
 * page slice stores it. The tests push documents, pages, annotations, contents and objects onto
 * the context stack through a ContextScope, from the outermost inwards, and then ask a TestLogging
 * for an id or let it add a finding. What is pushed is declared before its scope, so it outlives
 * the time it is current. An object goes before its annotation when a box is chosen, whereas the
 * id of an object inside an annotation wraps the annotation's id. Findings are read back from the
 * records after the scope has closed.
 */
#include "model/elements/GOAnnotation.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRDBSlicePage.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrAnyObjectID.h"
#include "report/values/GrContentObjectID.h"
#include "report/values/GrPageID.h"
#include "report/values/GrRemovedObjectID.h"
#include "report/values/GrUniqueObjectID.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueObjectInfo.h"
#include "tests/report/database/FindingFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace {

using namespace finding;

using Rect = GRectBase<double>;
// Marks a side on which a box has no limit; a single such side is enough for the box to be
// dropped.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// An object whose box can be set freely and whose kinds are chosen by the test, so that the C++
// class and the reported kinds can differ. Clone and Process are empty because the box lookup is
// the sole use of it here.
template <class T>
class BoxedStandIn : public GOPaintedStandIn<T> {
public:
    // Kinds 1 and 12 are always included and the argument adds one: 47 gives 1, 12 and 47, while
    // 12 adds nothing new.
    explicit BoxedStandIn(int32_t kind)
        : mKinds(GOObjectKindSet(1) | GOObjectKindSet(12) | GOObjectKindSet(kind)) {}
    const GOObjectKindSet& GetKindSet() const override { return mKinds; }
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}

private:
    GOObjectKindSet mKinds;
};

class GrDefaultLoggingObjectIDTest : public FindingTest {
protected:
    // Runs the action while a walk of a plain content is at an element painted with a Type 3
    // glyph, inside whose content the object is current: the element is the enclosing object.
    void InsideGlyphOf(TestElement*& enclosing, GOContentObject* inner,
                       const std::function<void()>& action) {
        // The content owns the element and is local to this call, so the test may call through
        // enclosing only from inside the action. After the return the pointer serves for comparing
        // addresses.
        TestContent content(5);
        auto element = std::make_unique<TestElement>([&] {
            // Runs when the walk below processes the element. The outer content is current by
            // then, so the stack goes from content to element to glyph content to inner object.
            TestContent glyph(8);
            ContextScope scope;
            scope.Add(GOContextStack::PushContent(&glyph));
            scope.Add(GOContextStack::PushObject(inner, 0));
            action();
        });
        // Set before the element is moved into the content and before the walk starts, because the
        // action already uses it.
        enclosing = element.get();
        content.Append(std::move(element));
        ContextScope scope;
        // The content is pushed by hand before its children are processed, so that the element is
        // met inside a plain content and not at the bottom of the stack.
        scope.Add(GOContextStack::PushContent(&content));
        WalkVisitor walker;
        content.ProcessChildren(walker, false);
    }
};

TEST(GrDefaultLoggingReportBoxTest, ElementsClipsAndSubPathsHaveBoxesOtherObjectsNone) {
    const Rect box(1, 2, 3, 4);
    TestElement element;
    element.mBox = box;
    BoxedStandIn<GOClipPath> clip(47);
    clip.mBox = box;
    BoxedStandIn<GOSubPath> subPath(17);
    subPath.mBox = box;
    // Kind 12 alone: a content object without a box of its own.
    BoxedStandIn<GOSubPath> plain(12);
    plain.mBox = box;
    TestContent content(5);
    const struct {
        const char* name;
        GOObject* object;
        bool hasBox;
    } cases[] = {
        {"element", &element, true},     {"clip path", &clip, true},   {"sub-path", &subPath, true},
        {"plain object", &plain, false}, {"content", &content, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with a value that none of the cases expects, so that a refusal which leaves the
        // box untouched is noticed: it has to be reset to an empty one.
        Rect found(9, 9, 9, 9);
        EXPECT_EQ(GrDefaultLogging::GetReportBox(*c.object, found), c.hasBox);
        EXPECT_TRUE(BoxesEqual(found, c.hasBox ? box : Rect()));
    }
}

// The innermost object supplies the box, and an annotation does so when no object is current. A
// box with an infinite side is replaced by an empty one, but the instance itself is still stored.
TEST_F(GrDefaultLoggingObjectIDTest, AValueKeepsTheBoxOfItsObjectWhenTheBoxIsBounded) {
    struct Case {
        const char* name;
        bool element;
        Rect elementBox;
        bool annotation;
        Rect expected;
    };
    // Sides are given as left, bottom, right, top. The unbounded cases each open one side, so a
    // check that forgets a side fails in exactly one case.
    const Case cases[] = {
        {"element", true, Rect(10, 20, 30, 40), false, Rect(10, 20, 30, 40)},
        {"element inside an annotation", true, Rect(10, 20, 30, 40), true, Rect(10, 20, 30, 40)},
        {"unbounded right", true, Rect(10, 20, kInfinity, 40), false, Rect()},
        {"unbounded left", true, Rect(-kInfinity, 20, 30, 40), false, Rect()},
        {"unbounded bottom", true, Rect(10, -kInfinity, 30, 40), false, Rect()},
        {"unbounded top", true, Rect(10, 20, 30, kInfinity), false, Rect()},
        {"annotation", false, Rect(), true, Rect(5, 6, 7, 8)},
        {"nothing", false, Rect(), false, Rect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestLogging logging(2);
        GrRecordConfiguration* configuration = logging.CreateDefaultRecordConfiguration(2);
        TestElement element;
        element.mBox = c.elementBox;
        TestAnnotation annotation;
        annotation.mRect = Rect(5, 6, 7, 8);
        {
            ContextScope scope;
            // Pushed before the object, which makes the object the inner one; with both present
            // the expected box is the element's 10, 20, 30, 40 and not the annotation's 5, 6, 7,
            // 8.
            if (c.annotation)
                scope.Add(GOContextStack::PushAnnotation(&annotation));
            if (c.element)
                scope.Add(GOContextStack::PushObject(&element, 0));
            logging.AddInstance(configuration);
        }
        GrRecord* record = mDatabase->GetRecords(configuration);
        // One instance is required in the unbounded cases and in the empty one too: losing the box
        // must not lose the finding.
        ASSERT_EQ(IDsUnder(record, "Instances").size(), 1u);
        EXPECT_TRUE(BoxesEqual(record->GetFirstObjectBox(), c.expected));
    }
}

// The value is the box of the current object, or that of the annotation if there is no object.
// With neither, and no page current, an empty box is still stored as one value.
TEST_F(GrDefaultLoggingObjectIDTest, ObjectInfoIsTheBoxOfTheObjectElseOfTheAnnotation) {
    TestElement element;
    element.mBox = Rect(10, 20, 30, 40);
    TestAnnotation annotation;
    annotation.mRect = Rect(5, 6, 7, 8);
    const struct {
        const char* name;
        bool element;
        bool annotation;
        Rect expected;
    } cases[] = {
        {"element", true, true, Rect(10, 20, 30, 40)},
        {"annotation", false, true, Rect(5, 6, 7, 8)},
        {"neither", false, false, Rect()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestLogging logging(2);
        GrRecordConfiguration* configuration = logging.CreateDefaultRecordConfiguration(2);
        {
            ContextScope scope;
            if (c.annotation)
                scope.Add(GOContextStack::PushAnnotation(&annotation));
            if (c.element)
                scope.Add(GOContextStack::PushObject(&element, 0));
            logging.AddObjectInfo(configuration);
        }
        const std::vector<GrValueRef> values =
            ValuesUnder(mDatabase->GetRecords(configuration), "ObjectInfo");
        ASSERT_EQ(values.size(), 1u);
        EXPECT_TRUE(values[0]->Equals(GrValueObjectInfo(c.expected)));
    }
}

// An id for something removed carries the box with it. An object decides the type even inside an
// annotation; the annotation type is used when only an annotation is current. With nothing current
// the id is of the content object type with an empty box, and an infinite side empties the box
// without changing the type.
TEST_F(GrDefaultLoggingObjectIDTest, RemovedIdsKeepTheBoxOfWhatIsRemoved) {
    TestElement bounded;
    bounded.mBox = Rect(10, 20, 30, 40);
    TestElement unbounded;
    unbounded.mBox = Rect(10, 20, kInfinity, 40);
    TestAnnotation annotation;
    annotation.mRect = Rect(5, 6, 7, 8);
    const struct {
        const char* name;
        GOObject* object;
        bool annotation;
        int32_t type;
        Rect box;
    } cases[] = {
        {"object", &bounded, false, GrObjectID::kRemovedContentObject, Rect(10, 20, 30, 40)},
        {"object in annotation", &bounded, true, GrObjectID::kRemovedContentObject,
         Rect(10, 20, 30, 40)},
        {"unbounded object", &unbounded, false, GrObjectID::kRemovedContentObject, Rect()},
        {"annotation", nullptr, true, GrObjectID::kRemovedAnnotation, Rect(5, 6, 7, 8)},
        {"nothing", nullptr, false, GrObjectID::kRemovedContentObject, Rect()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestLogging logging(2);
        ContextScope scope;
        if (c.annotation)
            scope.Add(GOContextStack::PushAnnotation(&annotation));
        if (c.object)
            scope.Add(GOContextStack::PushObject(c.object, 0));
        const GrObjectIDPtr id = logging.RemovedObjectID();
        // The type must hold before the cast below. Both types in the table are read through
        // GrRemovedObjectID, which has the box.
        ASSERT_EQ(id->GetType(), c.type);
        EXPECT_TRUE(BoxesEqual(static_cast<const GrRemovedObjectID&>(*id).GetBox(), c.box));
    }
}

// Without further settings the id names the object, else the page, else the document. An
// annotation takes precedence over an object inside it and comes wrapped in a unique id. A custom
// id turns the result into one of the removed types, and UseUniqueObjectID wraps what would have
// been named anyway. An innerType of -1 means that no wrapper is expected.
TEST_F(GrDefaultLoggingObjectIDTest, TheIdNamesTheInnermostThingTheWalkIsIn) {
    TestElement element;
    TestAnnotation annotation;
    struct Case {
        const char* name;
        bool page;
        GOObject* object;
        int32_t mode;
        GOAnnotation* annotation;
        bool customID;
        bool uniqueID;
        int32_t type;
        int32_t innerType;
    };
    // In the soft-mask case the object is pushed with mode 2 instead of 0 and is passed over, so
    // the page is named although an object is on the stack.
    const Case cases[] = {
        {"document", false, nullptr, 0, nullptr, false, false, GrObjectID::kDocument, -1},
        {"page", true, nullptr, 0, nullptr, false, false, GrObjectID::kPage, -1},
        {"object", true, &element, 0, nullptr, false, false, GrObjectID::kContentObject, -1},
        {"soft-mask owner only", true, &element, 2, nullptr, false, false, GrObjectID::kPage, -1},
        {"annotation", true, nullptr, 0, &annotation, false, false, GrObjectID::kUnique,
         GrObjectID::kAnnotation},
        {"object in annotation", true, &element, 0, &annotation, false, false, GrObjectID::kUnique,
         GrObjectID::kAnnotation},
        {"custom id of an object", true, &element, 0, nullptr, true, false,
         GrObjectID::kRemovedContentObject, -1},
        {"custom id of an annotation", true, nullptr, 0, &annotation, true, false,
         GrObjectID::kRemovedAnnotation, -1},
        {"unique object", true, &element, 0, nullptr, false, true, GrObjectID::kUnique,
         GrObjectID::kContentObject},
        {"unique page", true, nullptr, 0, nullptr, false, true, GrObjectID::kUnique,
         GrObjectID::kPage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestLogging logging(2);
        logging.SetCustomObjectID(c.customID);
        if (c.uniqueID)
            logging.UseUniqueObjectID();
        const GSharedObject<GOPage> page = Page(1);
        ContextScope scope;
        // The pushes go from document to page to annotation to object, the order in which a walk
        // enters them.
        scope.Add(GOContextStack::SetCurrentDocument(mDocument.get()));
        if (c.page)
            scope.Add(GOContextStack::PushPage(page.Get()));
        if (c.annotation)
            scope.Add(GOContextStack::PushAnnotation(c.annotation));
        if (c.object)
            scope.Add(GOContextStack::PushObject(c.object, c.mode));

        const GrObjectIDPtr id = logging.CurrentObjectID();
        ASSERT_NE(id.Get(), nullptr);
        EXPECT_EQ(id->GetType(), c.type);
        if (c.type == GrObjectID::kContentObject) {
            EXPECT_EQ(static_cast<const GrContentObjectID&>(*id).GetObject(), &element);
        }
        if (c.type == GrObjectID::kPage) {
            EXPECT_EQ(static_cast<const GrPageID&>(*id).GetPageIndex(), 1);
        }
        if (c.innerType >= 0) {
            const auto& unique = static_cast<const GrUniqueObjectID&>(*id);
            ASSERT_NE(unique.GetInner(), nullptr);
            EXPECT_EQ(unique.GetInner()->GetType(), c.innerType);
            // The serial is compared only where the visitor was told to use its fixed one; the
            // annotation cases are also wrapped, but without that setting.
            if (c.uniqueID) {
                EXPECT_EQ(unique.GetSerial(), logging.GetFixedSerial());
            }
        }
    }
}

// The id of an annotation also depends on the object current inside it. Asking twice on the same
// object gives equal ids, and moving on to another object gives a different one, so findings on
// two objects of one annotation stay apart.
TEST_F(GrDefaultLoggingObjectIDTest, InsideAnAnnotationEachNewInnerObjectGetsAnIdOfItsOwn) {
    TestAnnotation annotation;
    TestElement first;
    TestElement second;
    TestLogging logging(2);
    ContextScope scope;
    scope.Add(GOContextStack::PushAnnotation(&annotation));
    // The object is current only during the call, while the annotation stays current around all
    // three. The same logging has to serve them, since the first two ids are expected to match
    // across calls.
    auto idOn = [&](GOObject* object) {
        ContextScope objectScope;
        objectScope.Add(GOContextStack::PushObject(object, 0));
        return logging.CurrentObjectID();
    };
    const GrObjectIDPtr a = idOn(&first);
    const GrObjectIDPtr again = idOn(&first);
    const GrObjectIDPtr b = idOn(&second);
    EXPECT_TRUE(a->IsEqual(*again));
    EXPECT_FALSE(a->IsEqual(*b));
    // Ids that are equal must also hash alike, or a hashed container would keep both.
    EXPECT_EQ(a->Hash(), again->Hash());
}

// Inside a glyph the enclosing object stands for the finding, both in the id and in the test for
// selection. The inner object is not selected in any case; selecting the enclosing one is what
// lets the third case report.
TEST_F(GrDefaultLoggingObjectIDTest, FindingsInsideAGlyphBelongToTheObjectPaintedWithIt) {
    struct Case {
        const char* name;
        bool onlySelected;
        bool enclosingSelected;
        bool stored;
    };
    const Case cases[] = {
        {"a check reports on an unselected object", false, false, true},
        {"a fix stays silent on an unselected object", true, false, false},
        {"a fix reports on a selected object", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second argument limits reporting to selected objects, as the second case shows by
        // storing nothing.
        TestLogging logging(2, c.onlySelected);
        GrRecordConfiguration* configuration = logging.CreateDefaultRecordConfiguration(2);
        TestElement inner;
        TestElement* enclosing = nullptr;
        GrObjectIDPtr id;
        InsideGlyphOf(enclosing, &inner, [&] {
            // Selected from within the walk, because the element does not exist before
            // InsideGlyphOf builds it.
            if (c.enclosingSelected)
                enclosing->PushSelection(true);
            logging.AddInstance(configuration);
            logging.AddObjectInfo(configuration);
            // Asked for in the silent case too: the id does not depend on whether the finding is
            // stored.
            id = logging.CurrentObjectID();
        });
        const GrRecord* record = mDatabase->GetRecords(configuration);
        const std::vector<const GrObjectID*> ids = IDsUnder(record, "Instances");
        EXPECT_EQ(IDsUnder(record, "ObjectInfo").size(), c.stored ? 1u : 0u);
        ASSERT_EQ(ids.size(), c.stored ? 1u : 0u);
        // The id is always the enclosing object's, made unique for the inner one.
        ASSERT_EQ(id->GetType(), GrObjectID::kUnique);
        const GrObjectID* wrapped = static_cast<const GrUniqueObjectID&>(*id).GetInner();
        ASSERT_EQ(wrapped->GetType(), GrObjectID::kContentObject);
        // Only the address is compared, as the element has gone with its content by now.
        EXPECT_EQ(static_cast<const GrContentObjectID*>(wrapped)->GetObject(), enclosing);
        if (c.stored) {
            // The stored id and the one asked for afterwards were made on the same enclosing and
            // inner object, so they have to be equal.
            EXPECT_TRUE(ids[0]->IsEqual(*id));
        }
    }
}

// With a glyph content current but no object painted with it, there is nothing to name, and the id
// is a running number. Two requests in the same place therefore give different ids.
TEST_F(GrDefaultLoggingObjectIDTest, AGlyphWithoutAnEnclosingObjectCountsAnyObjects) {
    TestLogging logging(2);
    TestContent glyph(8);
    ContextScope scope;
    scope.Add(GOContextStack::PushContent(&glyph));
    const GrObjectIDPtr first = logging.CurrentObjectID();
    const GrObjectIDPtr second = logging.CurrentObjectID();
    ASSERT_EQ(first->GetType(), GrObjectID::kAnyObject);
    ASSERT_EQ(second->GetType(), GrObjectID::kAnyObject);
    const int32_t a = static_cast<const GrAnyObjectID&>(*first).GetNumber();
    const int32_t b = static_cast<const GrAnyObjectID&>(*second).GetNumber();
    // Just the lower limit and the step are checked, not the starting number: if the first is 1,
    // the second has to be 2.
    EXPECT_GE(a, 1);
    EXPECT_EQ(b, a + 1);
}

// With a page current but no object or annotation, the object info is the page's media box, here
// 400 by 100. If the page has none, an empty box is stored in its place.
TEST_F(GrDefaultLoggingObjectIDTest, ObjectInfoFallsBackToThePageMediaBox) {
    const struct {
        const char* name;
        bool damaged;
        Rect expected;
    } cases[] = {
        {"page 3", false, Rect(0, 0, 400, 100)},
        // A page without a media box must not make the finding fail.
        {"page without a media box", true, Rect()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestLogging logging(2);
        GrRecordConfiguration* configuration = logging.CreateDefaultRecordConfiguration(2);
        // The index counts from 0, so 2 is the page that the case calls page 3.
        const GSharedObject<GOPage> page = Page(2);
        // Removes the entry from the page's own dictionary, which is why the undamaged case comes
        // first.
        if (c.damaged)
            page->GetPageDict().Remove("MediaBox");
        {
            ContextScope scope;
            scope.Add(GOContextStack::SetCurrentDocument(mDocument.get()));
            scope.Add(GOContextStack::PushPage(page.Get()));
            EXPECT_NO_THROW(logging.AddObjectInfo(configuration));
        }
        GrRDBSliceDoc* slice = mDatabase->FindDocSlice(mDocument->GetPDFDoc());
        // A finding made while a page is current is stored in that page's slice, so it is looked
        // up there and not in the database's own records.
        const GSharedObject<GrRDBSlicePage> pageSlice = slice->GetPageSlice(page.Get());
        const std::vector<GrValueRef> values =
            ValuesUnder(pageSlice->GetRecord(configuration), "ObjectInfo");
        ASSERT_EQ(values.size(), 1u);
        EXPECT_TRUE(values[0]->Equals(GrValueObjectInfo(c.expected)));
    }
}

// By default two removed ids asked for on the same object differ, because each gets a fresh
// serial. UseUniqueRemovedID makes both carry the fixed serial, and they become equal.
TEST_F(GrDefaultLoggingObjectIDTest, RemovedIdsCarryTheFixedSerialOnlyWhenAsked) {
    TestElement element;
    for (const bool unique : {false, true}) {
        SCOPED_TRACE(unique ? "unique removed ids" : "fresh serials");
        TestLogging logging(2);
        if (unique)
            logging.UseUniqueRemovedID();
        ContextScope scope;
        scope.Add(GOContextStack::PushObject(&element, 0));
        const GrObjectIDPtr a = logging.RemovedObjectID();
        const GrObjectIDPtr b = logging.RemovedObjectID();
        ASSERT_EQ(a->GetType(), GrObjectID::kRemovedContentObject);
        EXPECT_EQ(a->IsEqual(*b), unique);
    }
}

// The configuration decides the destination, not the database that is current. The other database
// is on top when the instance is added, yet the record must appear in the one whose pool made the
// configuration.
TEST_F(GrDefaultLoggingObjectIDTest, FindingsGoToTheDatabaseOwningTheConfiguration) {
    TestLogging logging(2);
    GrRecordConfiguration* configuration = logging.CreateDefaultRecordConfiguration(2);
    // Declared before its scope, so the database still exists for as long as the scope may refer
    // to it.
    GrReportDatabase other;
    GrReportDatabaseScope otherScope;
    GrReportDatabase::Push(&other, otherScope);
    logging.AddInstance(configuration);
    otherScope.End();
    EXPECT_EQ(IDsUnder(mDatabase->GetRecords(configuration), "Instances").size(), 1u);
    // The other pool must stay empty: the configuration may not be copied over to it.
    EXPECT_EQ(other.GetConfigurationPool().GetConfigurationCount(), 0);
}

} // namespace
