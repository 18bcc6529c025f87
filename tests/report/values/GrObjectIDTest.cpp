// Object ids: their stored forms as qpdf reads them, what unusable stored forms read as, and
// the equality and hashing that record tables rely on.

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "report/values/GrAnnotationID.h"
#include "report/values/GrAnyObjectID.h"
#include "report/values/GrAreaID.h"
#include "report/values/GrContentObjectID.h"
#include "report/values/GrDocumentID.h"
#include "report/values/GrPageID.h"
#include "report/values/GrRemovedObjectID.h"
#include "report/values/GrUniqueObjectID.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/values/ReportValueFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using reportvalues::PathOf;
using reportvalues::ReportValueTest;
using Rect = GRectBase<double>;

// Takes ownership, so the pointer must not belong to another handle; ids that come in a
// GrObjectIDPtr are released from it first.
std::shared_ptr<GrObjectID> Share(GrObjectID* id) {
    return std::shared_ptr<GrObjectID>(id);
}

// The serial is the number stored under UniqueID, next to the inner id under ObjectID.
std::shared_ptr<GrObjectID> Unique(GrObjectID* inner, int32_t serial) {
    GrObjectIDPtr handle(inner);
    return Share(new GrUniqueObjectID(handle, serial));
}

// An annotation id with a position and a rectangle, as a stored report holds it.
GrObjectIDPtr StoredAnnotation(const GADoc& doc, int32_t position, const Rect& rect) {
    // Reading a dictionary yields an annotation id that already has its position and rectangle,
    // without a model object behind it.
    const GADict dict(doc, 0);
    dict.Put("Type", GAName(doc, GBuffer("AnnotID"), 0));
    dict.Put("Rect", WriteBox(doc, rect));
    dict.Put("Index", GANumber(doc, position, 0));
    dict.Put("AnnotType", GANumber(doc, 0, 0));
    return ReadObjectID(dict);
}

TEST_F(ReportValueTest, ObjectIDStoredFormsAsQpdfReadsThem) {
    QZV_NEED_TOOLS("qpdf", "/usr/bin/python3");
    GTable<Rect> rects;
    rects.Append(Rect(0, 0, 10, 10));
    rects.Append(Rect(5, 5, 20, 30));
    struct Case {
        std::shared_ptr<GrObjectID> id;
        const char* stored;
    };
    // A content position of -1, an empty annotation id and a unique id without an inner id are
    // written as null, and so is a unique id whose inner id writes null. A page id of -1 is still
    // written as a dictionary.
    const Case cases[] = {
        {Share(new GrAnyObjectID(17)), "<</Index number 17 /Type name /AnyObjectID>>"},
        {Share(new GrContentObjectID(4)), "number 4"},
        {Share(new GrContentObjectID(-1)), "null"},
        {Share(StoredAnnotation(mDoc, 2, Rect(1, 2, 30, 40)).Release()),
         "<</AnnotType number 0 /Index number 2 /Rect [number 1, number 2, number 30, number 40] "
         "/Type name /AnnotID>>"},
        {Share(new GrAnnotationID()), "null"},
        {Share(new GrPageID()), "<</PageIndex number -1 /Type name /PageID>>"},
        {Share(new GrDocumentID()), "<</Type name /DocID>>"},
        {Share(new GrRemovedContentObjectID(Rect(0, 0, 612, 792), 9)),
         "<</BBox [number 0, number 0, number 612, number 792] /RemovedID number 9 /Type name "
         "/RemContObjID>>"},
        {Share(new GrRemovedAnnotationID(Rect(1.5, 2, 3, 4), 3)),
         "<</BBox [number 1.5, number 2, number 3, number 4] /RemovedID number 3 /Type name "
         "/RemAnnotID>>"},
        {Unique(new GrAnyObjectID(5), 12),
         "<</ObjectID <</Index number 5 /Type name /AnyObjectID>> /Type name /UniqueID /UniqueID "
         "number 12>>"},
        {Unique(new GrAnnotationID(), 12), "null"},
        {Share(new GrUniqueObjectID()), "null"},
        {Share(new GrAreaID(rects, 44)),
         "<</Area [[number 0, number 0, number 10, number 10], [number 5, number 5, number 20, "
         "number 30]] /AreaID number 44 /Type name /Area>>"},
    };
    const GAArray ids = Array();
    for (const Case& c : cases)
        ids.Append(c.id->Write(mDoc));
    scratch::ScratchFolder folder;
    const std::string file = folder.Path("ids.pdf");
    const std::vector<std::string> described = SaveAndDescribe(ids, file);
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(described.size(), sizeof cases / sizeof cases[0]);
    for (size_t i = 0; i < described.size(); ++i) {
        SCOPED_TRACE(cases[i].stored);
        EXPECT_EQ(described[i], cases[i].stored);
    }

    // Every id that writes something reads back equal and hashing alike; those that write null
    // read back as an any-object id 0.
    const GADoc reopened = GADocFactory::GetDefault()->OpenDocument(PathOf(file), GBuffer(), false);
    const GAArray stored = reopened.GetRoot().GetArray("ReportValues");
    ASSERT_EQ(stored.GetCount(), static_cast<int32_t>(sizeof cases / sizeof cases[0]));
    for (int32_t i = 0; i < stored.GetCount(); ++i) {
        SCOPED_TRACE(cases[i].stored);
        const GrObjectIDPtr read = ReadObjectID(stored.Get(i));
        if (std::string(cases[i].stored) == "null") {
            // The type is asserted before the cast, since a static_cast to the wrong class would
            // make the next line undefined.
            ASSERT_EQ(read->GetType(), GrObjectID::kAnyObject);
            EXPECT_EQ(static_cast<const GrAnyObjectID&>(*read).GetNumber(), 0);
            continue;
        }
        // Equality is asked from both sides because a different object answers each call.
        EXPECT_TRUE(read->IsEqual(*cases[i].id));
        EXPECT_TRUE(cases[i].id->IsEqual(*read));
        EXPECT_EQ(read->Hash(), cases[i].id->Hash());
    }
    reopened.Close();
}

TEST_F(ReportValueTest, UnusableStoredIDsReadAsAnyObjectZero) {
    // The right word as a string, not as a name, does not count as a type.
    const GADict notAName = Dict();
    notAName.Put("Type", Text("PageID"));
    const GADict noType = Dict();
    noType.Put("PageIndex", Number(3));
    // ContentObject is among the unusable types because a content object id is stored as a bare
    // number, not as a dictionary. For all of these the reader returns a valid id of number 0 and
    // throws nothing, so a caller cannot tell them from a stored any-object id 0.
    const GAObject cases[] = {Typed("ContentObject"),
                              Typed("ReportID"),
                              Typed("Empty"),
                              Typed("NoSuchID"),
                              notAName,
                              noType,
                              GAObject(),
                              Array(),
                              Text("PageID"),
                              Name("PageID"),
                              Bool(true)};
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        SCOPED_TRACE(i);
        const GrObjectIDPtr read = ReadObjectID(cases[i]);
        ASSERT_EQ(read->GetType(), GrObjectID::kAnyObject);
        EXPECT_EQ(static_cast<const GrAnyObjectID&>(*read).GetNumber(), 0);
    }
}

TEST_F(ReportValueTest, StoredRectanglesAreNormalised) {
    const GADict dict = Typed("RemContObjID");
    const GAArray box = Array();
    // The corners are given upper right first: 100, 50, 0, 0 has to be read as the rectangle from
    // 0, 0 to 100, 50.
    for (const double edge : {100.0, 50.0, 0.0, 0.0})
        box.Append(Number(edge));
    dict.Put("BBox", box);
    dict.Put("RemovedID", Number(1));
    const GrObjectIDPtr read = ReadObjectID(dict);
    ASSERT_EQ(read->GetType(), GrObjectID::kRemovedContentObject);
    const Rect& got = static_cast<const GrRemovedObjectID&>(*read).GetBox();
    EXPECT_TRUE(BoxesEqual(got, Rect(0, 0, 100, 50)));
}

TEST_F(ReportValueTest, ObjectIDEquality) {
    // NaN is not equal to itself, so two ids with the same NaN in their boxes must compare as
    // different.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    GTable<Rect> ab;
    ab.Append(Rect(0, 0, 1, 1));
    ab.Append(Rect(2, 2, 3, 3));
    GTable<Rect> ba;
    ba.Append(Rect(2, 2, 3, 3));
    ba.Append(Rect(0, 0, 1, 1));
    struct Case {
        const char* name;
        std::shared_ptr<GrObjectID> a;
        std::shared_ptr<GrObjectID> b;
        bool equal;
    };
    // The signed zero case matters for the hash: -0.0 and 0.0 compare equal but differ in their
    // bits, so a hash over the raw bytes would separate equal ids. In the "fresh serials" case no
    // serial is passed, and each id gets its own, which makes them differ despite equal boxes.
    const Case cases[] = {
        {"documents", Share(new GrDocumentID()), Share(new GrDocumentID()), true},
        {"same page", Share(new GrPageID()), Share(new GrPageID()), true},
        {"same number, other kinds", Share(new GrAnyObjectID(-1)), Share(new GrPageID()), false},
        {"positions", Share(new GrContentObjectID(3)), Share(new GrContentObjectID(3)), true},
        {"other positions", Share(new GrContentObjectID(3)), Share(new GrContentObjectID(4)),
         false},
        {"resolved annotations", Share(StoredAnnotation(mDoc, 1, Rect(0, 0, 5, 5)).Release()),
         Share(StoredAnnotation(mDoc, 1, Rect(0, 0, 5, 5)).Release()), true},
        {"annotations elsewhere", Share(StoredAnnotation(mDoc, 1, Rect(0, 0, 5, 5)).Release()),
         Share(StoredAnnotation(mDoc, 1, Rect(0, 0, 6, 5)).Release()), false},
        {"signed zero box", Share(new GrRemovedContentObjectID(Rect(-0.0, 0, 1, 1), 7)),
         Share(new GrRemovedContentObjectID(Rect(0.0, 0, 1, 1), 7)), true},
        {"removed, other serial", Share(new GrRemovedContentObjectID(Rect(0, 0, 1, 1), 7)),
         Share(new GrRemovedContentObjectID(Rect(0, 0, 1, 1), 8)), false},
        {"removed, other kind", Share(new GrRemovedContentObjectID(Rect(0, 0, 1, 1), 7)),
         Share(new GrRemovedAnnotationID(Rect(0, 0, 1, 1), 7)), false},
        {"NaN box", Share(new GrRemovedAnnotationID(Rect(nan, 0, 1, 1), 7)),
         Share(new GrRemovedAnnotationID(Rect(nan, 0, 1, 1), 7)), false},
        {"fresh serials", Share(new GrRemovedContentObjectID(Rect(0, 0, 1, 1))),
         Share(new GrRemovedContentObjectID(Rect(0, 0, 1, 1))), false},
        {"areas in order", Share(new GrAreaID(ab, 1)), Share(new GrAreaID(ab, 1)), true},
        {"areas in another order", Share(new GrAreaID(ab, 1)), Share(new GrAreaID(ba, 1)), false},
        {"area numbers", Share(new GrAreaID(ab, 1)), Share(new GrAreaID(ab, 2)), false},
        {"unique ids", Unique(new GrPageID(), 4), Unique(new GrPageID(), 4), true},
        {"unique serials", Unique(new GrPageID(), 4), Unique(new GrPageID(), 5), false},
        {"unique, one inner", Unique(new GrPageID(), 0), Share(new GrUniqueObjectID()), false},
        {"unique, no inners", Share(new GrUniqueObjectID()), Share(new GrUniqueObjectID()), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a->IsEqual(*c.b), c.equal);
        EXPECT_EQ(c.b->IsEqual(*c.a), c.equal);
        // Hashes are compared only for equal pairs, because different ids may share a hash and a
        // table then falls back on IsEqual.
        if (c.equal) {
            EXPECT_EQ(c.a->Hash(), c.b->Hash());
        }
    }
    // Resolved annotations no longer hash by the model object.
    EXPECT_EQ(cases[5].a->Hash(), 0u);
}

TEST_F(ReportValueTest, CloningAUniqueIDClonesItsInnerID) {
    GrObjectIDPtr inner(new GrAreaID(Rect(0, 0, 1, 1), 3));
    const GrUniqueObjectID source(inner, 8);
    {
        // The clone lives in a block of its own so that it is destroyed before the source is
        // looked at again.
        const GrObjectIDPtr clone = source.Clone();
        ASSERT_TRUE(clone->IsEqual(source));
        EXPECT_NE(static_cast<const GrUniqueObjectID&>(*clone).GetInner(), source.GetInner());
    }
    ASSERT_NE(source.GetInner(), nullptr);
    // Had the clone shared the inner id and deleted it, this call would use freed memory. The hash
    // is compared with that of a newly made equal id.
    EXPECT_EQ(source.GetInner()->Hash(), GrAreaID(Rect(0, 0, 1, 1), 3).Hash());
}

TEST_F(ReportValueTest, BrokenStoredIDsRaise) {
    // These dictionaries have a known Type but lack an entry or hold one of the wrong kind. They
    // raise an exception, whereas an unknown Type reads as the any-object id 0.
    const GADict noIndex = Typed("AnyObjectID");
    const GADict rectNotArray = Typed("AnnotID");
    rectNotArray.Put("Rect", Number(1));
    rectNotArray.Put("Index", Number(0));
    rectNotArray.Put("AnnotType", Number(0));
    const GADict shortBox = Typed("RemAnnotID");
    const GAArray box = Array();
    // One number where a rectangle needs four.
    box.Append(Number(1));
    shortBox.Put("BBox", box);
    shortBox.Put("RemovedID", Number(0));
    const GADict areaOfNumbers = Typed("Area");
    const GAArray area = Array();
    // The area must be an array of rectangles, each an array itself, so a bare number is refused.
    area.Append(Number(1));
    areaOfNumbers.Put("Area", area);
    areaOfNumbers.Put("AreaID", Number(0));
    const GADict uniqueWithoutSerial = Typed("UniqueID");
    // A bare number is a valid stored content object id, so the missing serial is the one fault in
    // this dictionary.
    uniqueWithoutSerial.Put("ObjectID", Number(2));
    for (const GADict& dict :
         {noIndex, rectNotArray, shortBox, areaOfNumbers, uniqueWithoutSerial}) {
        EXPECT_THROW(ReadObjectID(dict), GAExWrongObjectType);
    }

    // Unique ids nested past the bound end the read instead of the stack.
    GADict nested = Typed("DocID");
    // Each pass wraps the previous id in another unique id, with the document id innermost. Four
    // times the bound is well past it, and the reader has to stop with an exception before its
    // recursion uses up the stack.
    for (int32_t i = 0; i < 4 * kMaxObjectIDNesting; ++i) {
        const GADict outer = Typed("UniqueID");
        outer.Put("UniqueID", Number(i));
        outer.Put("ObjectID", nested);
        nested = outer;
    }
    EXPECT_THROW(ReadObjectID(nested), GException);
    // Within the bound they read.
    GADict shallow = Typed("DocID");
    // One pass fewer than the bound, because the document id in the middle is a level too: for a
    // bound of 8, seven unique ids and the document id make 8 levels.
    for (int32_t i = 0; i < kMaxObjectIDNesting - 1; ++i) {
        const GADict outer = Typed("UniqueID");
        outer.Put("UniqueID", Number(i));
        outer.Put("ObjectID", shallow);
        shallow = outer;
    }
    EXPECT_EQ(ReadObjectID(shallow)->GetType(), GrObjectID::kUnique);
}

} // namespace
