#include "visitors/library/GOVSelectLastAdded.h"
#include "visitors/library/GOVSelectObjects.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "tests/visitors/framework/GOSelectTestObjects.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVLibraryMessageTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace {

using recordfile::RecordDocument;
using selecttest::Objects;

class GOVSelectKitTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { GOVLibraryMessageTables(); }
};

std::string NameOf(const GOVisitorBase& visitor) {
    GString name;
    visitor.GetName(name);
    return GString::ToStdString(name, GUtf8EncodingGet());
}

// Offers the objects of several kinds to the select and answers what each got pushed.
struct Offering {
    bool text;
    bool path;
    bool image;
    bool page;
    bool annotation;
    bool pageContent;
};

Offering Offer(GOVisitorBase& select, Objects& objects) {
    select.VisitText(&objects.text);
    select.VisitPath(&objects.path);
    select.VisitImage(&objects.image);
    select.VisitPage(&objects.page);
    select.VisitAnnotation(&objects.annotation);
    select.EnterPageContent(&objects.pageContent);
    select.LeavePageContent(&objects.pageContent);
    return {objects.text.IsSelected(),       objects.path.IsSelected(),
            objects.image.IsSelected(),      objects.page.IsSelected(),
            objects.annotation.IsSelected(), objects.pageContent.IsSelected()};
}

void ExpectOffering(const Offering& got, const Offering& expected) {
    EXPECT_EQ(got.text, expected.text);
    EXPECT_EQ(got.path, expected.path);
    EXPECT_EQ(got.image, expected.image);
    EXPECT_EQ(got.page, expected.page);
    EXPECT_EQ(got.annotation, expected.annotation);
    EXPECT_EQ(got.pageContent, expected.pageContent);
}

TEST_F(GOVSelectKitTest, LastAddedSelectsWhatCarriesTheMark) {
    struct Case {
        uint32_t flags;
        bool selected;
    };
    const Case cases[] = {{0, false}, {1, false}, {2, true}, {3, true}, {4, false}, {6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        Objects objects;
        for (GOObject* object : std::initializer_list<GOObject*>{
                 &objects.text, &objects.path, &objects.image, &objects.page, &objects.annotation,
                 &objects.pageContent})
            object->SetUserFlags(c.flags);
        GOVSelectLastAdded select;
        ExpectOffering(Offer(select, objects),
                       {c.selected, c.selected, c.selected, c.selected, c.selected, c.selected});
    }
}

TEST_F(GOVSelectKitTest, LastAddedIsNamedAndStoresNoSettings) {
    GOVSelectLastAdded select;
    EXPECT_EQ(select.GetID(), 2082);
    EXPECT_EQ(select.GetKind(), GOVisitorBase::kSelect);
    EXPECT_EQ(select.GetFlags(), 0u);
    EXPECT_EQ(select.GetSubID(), 0);
    EXPECT_EQ(NameOf(select), "Select last added objects");

    RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), false, false);
    select.WriteHeader(record);
    for (int32_t tag = 0; tag < 1000; ++tag)
        if (record.Has(tag))
            ADD_FAILURE() << "settings tag " << tag;
    GOVSelectLastAdded reader;
    EXPECT_TRUE(reader.ReadHeader(record));
    std::unique_ptr<GOVisitorBase> clone(reader.Clone());
    EXPECT_EQ(clone->GetID(), 2082);
    EXPECT_NE(dynamic_cast<GOVSelectLastAdded*>(clone.get()), nullptr);
}

TEST_F(GOVSelectKitTest, SelectObjectsSelectsExactlyTheObjectsOfItsTable) {
    struct Case {
        const char* what;
        std::function<GTable<GOObject*>(Objects&)> table;
        Offering expected;
    };
    const Case cases[] = {
        {"empty table",
         [](Objects&) { return GTable<GOObject*>(); },
         {false, false, false, false, false, false}},
        {"one text",
         [](Objects& o) {
             GTable<GOObject*> t;
             t.Append(&o.text);
             return t;
         },
         {true, false, false, false, false, false}},
        {"text twice and a page",
         [](Objects& o) {
             GTable<GOObject*> t;
             t.Append(&o.text);
             t.Append(&o.page);
             t.Append(&o.text);
             return t;
         },
         {true, false, false, true, false, false}},
        {"annotation and content",
         [](Objects& o) {
             GTable<GOObject*> t;
             t.Append(&o.annotation);
             t.Append(&o.pageContent);
             return t;
         },
         {false, false, false, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Objects objects;
        GOVSelectObjects select(c.table(objects));
        EXPECT_EQ(select.GetID(), -1);
        EXPECT_EQ(NameOf(select), "Unknown action");
        ExpectOffering(Offer(select, objects), c.expected);
    }
}

TEST_F(GOVSelectKitTest, ClonesShareTheSetAndOutliveTheirSource) {
    Objects objects;
    GOVSelectObjects::ObjectSetHandle set(new GOVSelectObjects::ObjectSet);
    set.Get()->Add(&objects.path);
    auto source = std::make_unique<GOVSelectObjects>(set);
    std::unique_ptr<GOVisitorBase> clone(source->Clone());
    // Added after the clone was made: both see it.
    set.Get()->Add(&objects.image);
    set = GOVSelectObjects::ObjectSetHandle();

    EXPECT_TRUE(source->SelectObject(&objects.path));
    EXPECT_TRUE(source->SelectObject(&objects.image));
    EXPECT_FALSE(source->SelectObject(&objects.text));
    source.reset();
    ExpectOffering(Offer(*clone, objects), {false, true, true, false, false, false});
}

TEST_F(GOVSelectKitTest, AClonedPredicateSelectsWhatItsSourceSelects) {
    const GOObject* wanted = nullptr;
    GOVSelectObjects select([&wanted](const GOObject& object) { return &object == wanted; });
    Objects objects;
    wanted = &objects.page;
    std::unique_ptr<GOVisitorBase> clone(select.Clone());
    ExpectOffering(Offer(select, objects), {false, false, false, true, false, false});
    Objects again;
    wanted = &again.page;
    ExpectOffering(Offer(*clone, again), {false, false, false, true, false, false});
    EXPECT_TRUE(static_cast<GOVSelectObjects*>(clone.get())->GetObjectSet().IsNull());
}

} // namespace
