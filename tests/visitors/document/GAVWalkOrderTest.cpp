/*
 * Records the events of a walk over small fixture graphs as strings and checks their order and
 * number. The cases cover indirect objects that are met repeatedly, the order of Info and Root,
 * and graphs that a hook changes while the walk is under way. The strategy object remembers which
 * indirect objects were entered, so each walk that should see everything needs a fresh one. The
 * last test uses the same recorder to confirm what the graph holds after references were replaced.
 */
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADeepProcessingStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAVisitor.h"
#include "tests/visitors/document/StructureFixtures.h"
#include "visitors/document/GAVReplaceObjects.h"
#include "visitors/document/GAVReplacementMap.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gavwalkordertest {

// The marker keys of the fixtures' dictionaries: a dictionary is named by the first it has.
const char* const kMarkers[] = {"Shared", "Direct", "Leaf", "Index", "Gone", "Title", "Only"};

// A numeric marker is written with its value, as "Shared=1", any other kind by its key alone, as
// "Title". The order of kMarkers decides when a dictionary has several, and one with none gives an
// empty name, logged as "dict:".
std::string MarkerOf(const GADict& dict) {
    for (const char* marker : kMarkers) {
        const GAObject value = dict.Get(GName(marker));
        if (value.GetType() == GAObjectImp::kNumber)
            return std::string(marker) + "=" + std::to_string(GANumber(value).GetInt());
        if (!value.IsNull())
            return marker;
    }
    return std::string();
}

// Writes each event of a walk into a log: "doc", "key:K", "index:N", "dict:M" (M the
// dictionary's marker), "array", "stream", "leave-dict", "leave-doc". A hook may change the
// graph when a dictionary is visited.
class RecordingVisitor : public GAVisitor {
public:
    // May stay empty; VisitDict tests it before the call.
    std::function<void(const GADict&)> onDict;
    std::vector<std::string> log;

    void VisitArrayIndex(int32_t index) override {
        log.push_back("index:" + std::to_string(index));
    }
    void VisitDictKey(const GName& key) override {
        log.push_back("key:" + std::string(key.Text().Data(), size_t(key.Text().Length())));
    }
    void VisitDoc(const GADoc&) override { log.push_back("doc"); }
    void VisitStream(const GAStream&) override { log.push_back("stream"); }
    // The entry is logged before the hook runs, so it names the dictionary as it was before any
    // change. The hook runs inside the visit, ahead of the walk into the dictionary's entries,
    // which is what lets it take an entry away in time.
    void VisitDict(const GADict& dict) override {
        log.push_back("dict:" + MarkerOf(dict));
        if (onDict)
            onDict(dict);
    }
    void VisitArray(const GAArray&) override { log.push_back("array"); }
    void LeaveDoc(const GADoc&) override { log.push_back("leave-doc"); }

    // Compares whole entries, so "index:1" does not count "index:10".
    int Count(const std::string& event) const {
        int count = 0;
        for (const std::string& entry : log)
            count += entry == event ? 1 : 0;
        return count;
    }
    // Gives the first position, or -1 when the event never came; a missing "key:Root" therefore
    // fails the comparison with "key:Info".
    int IndexOf(const std::string& event) const {
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i] == event)
                return int(i);
        return -1;
    }
};

class GAVWalkOrderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(structurefixtures::NeedFixtures(mFolder)); }
    std::string Fixture(const std::string& name) const { return mFolder + "/" + name; }

    std::string mFolder;
};

TEST_F(GAVWalkOrderTest, EventsFollowTheWalkContract) {
    struct Case {
        const char* name;
        const char* fixture;
        // Changes the graph before or during the walk; may be empty.
        std::function<void(const GADoc&, RecordingVisitor&)> prepare;
        // Runs after the walk has ended, on the complete log.
        std::function<void(const RecordingVisitor&)> expect;
    };
    const Case kCases[] = {
        {"an indirect dictionary met four times is entered once", "walk_shared.pdf", nullptr,
         [](const RecordingVisitor& v) {
             EXPECT_EQ(v.Count("dict:Shared=1"), 1);
             EXPECT_EQ(v.Count("dict:Direct=1"), 1);
             // Info entered it first: both references of the array are skipped with their
             // indexes, and only the direct dictionary between them is announced.
             EXPECT_EQ(v.Count("index:0"), 0);
             EXPECT_EQ(v.Count("index:1"), 1);
             EXPECT_EQ(v.Count("index:2"), 0);
         }},
        {"Info is walked before Root, both announced as keys", "walk_shared.pdf", nullptr,
         [](const RecordingVisitor& v) {
             ASSERT_FALSE(v.log.empty());
             EXPECT_EQ(v.log.front(), "doc");
             EXPECT_EQ(v.log.back(), "leave-doc");
             EXPECT_EQ(v.IndexOf("key:Info"), 1);
             // Position 2 follows "doc" and "key:Info" directly: a key is announced just before
             // the dictionary it leads to.
             EXPECT_EQ(v.log[2], "dict:Title");
             EXPECT_GT(v.IndexOf("key:Root"), v.IndexOf("key:Info"));
         }},
        {"without Info only Root is announced", "walk_noinfo.pdf", nullptr,
         [](const RecordingVisitor& v) {
             // The fatal form leaves the lambda before the log is indexed past its end.
             ASSERT_GE(v.log.size(), 3u);
             EXPECT_EQ(v.log[0], "doc");
             EXPECT_EQ(v.log[1], "key:Root");
             EXPECT_EQ(v.Count("key:Info"), 0);
             EXPECT_EQ(v.log.back(), "leave-doc");
         }},
        {"equal direct dictionaries are entered each, their indirect parents once",
         "walk_parents.pdf", nullptr,
         [](const RecordingVisitor& v) { EXPECT_EQ(v.Count("dict:Leaf=1"), 2); }},
        {"an entry removed by VisitDict is not walked", "walk_remove.pdf",
         [](const GADoc&, RecordingVisitor& v) {
             // The hook is called for every dictionary, hence the test for the key. Remove works
             // through a const handle, because the handle refers to the dictionary in the
             // document.
             v.onDict = [](const GADict& dict) {
                 if (dict.HasKey(GName("Gone")))
                     dict.Remove(GName("Gone"));
             };
         },
         [](const RecordingVisitor& v) {
             // Not even the key may appear, so the walk has to look at the entries after VisitDict
             // returns and not from a list taken earlier.
             EXPECT_EQ(v.Count("key:Gone"), 0);
             EXPECT_EQ(v.Count("dict:Leaf=1"), 0);
         }},
        {"an element removed during the walk shifts the rest; the count is read again",
         "walk_remove.pdf",
         [](const GADoc& doc, RecordingVisitor& v) {
             const GAArray array = doc.GetRoot().GetArray(GName("Arr"));
             // The array handle is captured by value, since the local one is gone by the time the
             // walk calls the hook; both refer to the same array.
             v.onDict = [array](const GADict& dict) {
                 if (MarkerOf(dict) == "Index=0")
                     array.RemoveAt(1);
             };
         },
         [](const RecordingVisitor& v) {
             // With slot 1 removed while slot 0 is visited, the old third element moves to slot 1.
             // It is still entered, under "index:1", and a slot 2 no longer exists to be
             // announced.
             EXPECT_EQ(v.Count("dict:Index=0"), 1);
             EXPECT_EQ(v.Count("dict:Index=1"), 0);
             EXPECT_EQ(v.Count("dict:Index=2"), 1);
             EXPECT_EQ(v.Count("index:2"), 0);
         }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        GODocument document(structurefixtures::PathOf(Fixture(c.fixture)));
        const GADoc doc = document.GetPDFDoc();
        RecordingVisitor visitor;
        if (c.prepare)
            c.prepare(doc, visitor);
        // One strategy per case, for a used one would skip the indirect objects it had already
        // entered.
        GADeepProcessingStrategy strategy;
        try {
            doc.Process(visitor, strategy);
        } catch (const GException& e) {
            ADD_FAILURE() << "the walk threw " << e.GetErrorId();
            continue;
        }
        c.expect(visitor);
    }
}

TEST_F(GAVWalkOrderTest, OneStrategyOverTwoStartsEntersSharedObjectsOnce) {
    GODocument document(structurefixtures::PathOf(Fixture("walk_shared.pdf")));
    const GADoc doc = document.GetPDFDoc();
    RecordingVisitor visitor;
    GADeepProcessingStrategy strategy;
    // The catalog goes first here, the reverse of a whole-document walk, so the shared dictionary
    // is entered from Root and skipped from Info. The count of "dict:Title" shows that the second
    // walk did take place.
    doc.GetRoot().Process(visitor, strategy);
    doc.GetInfo().Process(visitor, strategy);
    EXPECT_EQ(visitor.Count("dict:Shared=1"), 1);
    EXPECT_EQ(visitor.Count("dict:Title"), 1);
}

TEST_F(GAVWalkOrderTest, ReplacementRepointsEveryReferenceFromCatalogAndInfo) {
    GODocument document(structurefixtures::PathOf(Fixture("walk_shared.pdf")));
    const GADoc doc = document.GetPDFDoc();
    const GADict old = doc.GetRoot().GetDict(GName("A"));
    // Made indirect so that many places can refer to one object; the comparisons below and the
    // single "dict:Shared=2" at the end depend on that.
    const GADict replacement(doc, GAObjectImp::kCreateIndirect);
    replacement.Put(GName("Shared"), GANumber(doc, 2, GAObjectImp::kCreateDirect));
    GAVReplacementMap map;
    map.Set(old, replacement);
    // A direct copy has the same content, but is another object: it stays.
    const GAArray array = doc.GetRoot().GetArray(GName("Arr"));
    const GADict copy(doc, GAObjectImp::kCreateDirect);
    copy.Put(GName("Shared"), GANumber(doc, 1, GAObjectImp::kCreateDirect));
    // Lands at index 3, behind the two references and the direct dictionary between them.
    array.Append(copy);

    GAVReplaceObjects replace(map);
    GADeepProcessingStrategy strategy;
    // Two starts are needed because the walk from the catalog does not cover the reference held by
    // Info.
    doc.GetRoot().Process(replace, strategy);
    doc.GetInfo().Process(replace, strategy);

    EXPECT_TRUE(doc.GetRoot().Get(GName("A")) == replacement);
    EXPECT_TRUE(doc.GetRoot().Get(GName("B")) == replacement);
    EXPECT_TRUE(array.Get(0) == replacement);
    EXPECT_TRUE(array.Get(2) == replacement);
    EXPECT_FALSE(array.Get(3) == replacement);
    EXPECT_TRUE(GADict(doc.GetInfo()).Get(GName("Ref")) == replacement);
    RecordingVisitor after;
    GADeepProcessingStrategy again;
    doc.Process(after, again);
    // The one remaining "Shared=1" is the appended copy; the old dictionary can no longer be
    // reached. The replacement counts once despite its many references, being indirect.
    EXPECT_EQ(after.Count("dict:Shared=1"), 1);
    EXPECT_EQ(after.Count("dict:Shared=2"), 1);
}

} // namespace gavwalkordertest
