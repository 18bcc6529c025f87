/*
 * Walks small object graphs with a visitor and a processing strategy, and checks which callbacks
 * come, in what order and how often. Most tests turn the walk into one string through Walk and
 * TraceVisitor and compare it whole; those on growth, depth and exceptions use small counting
 * visitors instead. The visitor records what is reached, while the strategy decides what is
 * entered and remembers it, so a strategy passed to two walks carries its state from the first
 * into the second.
 */
#include "pdf/objects/GAWalkEntry.h"

#include "GAIndirectTestDoc.h"
#include "GATestDocument.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADeepProcessingStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANull.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAPartialProcessingStrategy.h"
#include "pdf/objects/GAString.h"
#include "pdf/objects/GAVisitor.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Writes every call of the walk as one token, so a test compares the whole order at once.
class TraceVisitor : public GAVisitor {
public:
    // The index comes ahead of the element's own token. An element the strategy refuses leaves no
    // index either: an array holding just an excluded dictionary traces as "[ ]".
    void VisitArrayIndex(int32_t index) override { Add("[" + std::to_string(index) + "]"); }
    void VisitDictKey(const GName& key) override { Add("/" + Text(key.Text())); }
    void VisitDoc(const GADoc&) override { Add("doc"); }
    void VisitDict(const GADict& dict) override { Add("<<" + Label(dict)); }
    void VisitArray(const GAArray&) override { Add("["); }
    void VisitNumber(const GANumber& number) override { Add(std::to_string(number.GetInt())); }
    void VisitName(const GAName& name) override { Add("N" + Text(name.GetValue())); }
    // A boolean has no override of its own in this class and arrives here, which is why the GABool
    // below shows as "obj".
    void VisitObject(const GAObject&) override { Add("obj"); }
    void LeaveDoc(const GADoc&) override { Add("/doc"); }
    void LeaveDict(const GADict& dict) override { Add(">>" + Label(dict)); }
    void LeaveArray(const GAArray&) override { Add("]"); }

    std::string mTrace;

private:
    static std::string Text(const GBuffer& bytes) {
        return std::string(bytes.Data(), size_t(bytes.Length()));
    }
    // An indirect dictionary shows its number.
    static std::string Label(const GADict& dict) {
        // Direct dictionaries get no label, so "<<" and "<<1" tell the two kinds apart.
        // EnteredDicts relies on this difference.
        return dict->IsIndirect() ? std::to_string(dict.GetObjNum()) : "";
    }
    void Add(const std::string& token) {
        // The separator goes in front of every token but the first, so a trace has no space at
        // either end and can be compared exactly.
        if (!mTrace.empty())
            mTrace += ' ';
        mTrace += token;
    }
};

// The strategy stays with the caller, who can question it after the walk or pass it to another
// one.
std::string Walk(const GAObject& start, GAProcessingStrategy& strategy) {
    TraceVisitor visitor;
    start.Process(visitor, strategy);
    return visitor.mTrace;
}

// Each call starts with a strategy that has seen nothing, so results do not depend on earlier
// walks.
std::string Walk(const GAObject& start) {
    GADeepProcessingStrategy strategy;
    return Walk(start, strategy);
}

// A direct number takes no object number, so it does not shift the numbers of the indirect
// dictionaries that the expected traces name.
GANumber AWalkEntryNumber(const GADoc& doc, double value) {
    return GANumber(doc, value, GAObjectImp::kCreateDirect);
}

} // namespace

TEST(GAWalkEntryTest, VisitsInDepthFirstPreOrder) {
    GATestDocument test;
    const GADoc& doc = test.mDoc;
    const GAArray array(doc, 0);
    array.Append(AWalkEntryNumber(doc, 1));
    const GADict inner(doc, 0);
    inner.Put("K", AWalkEntryNumber(doc, 2));
    array.Append(inner);
    array.Append(GAArray(doc, 0));
    array.Append(GABool(doc, true, 0));

    // The dictionary at [1] is finished, down to its ">>", before [2] begins. Empty containers
    // still give both their opening and closing calls, and a walk may start at a plain number.
    EXPECT_EQ(Walk(array), "[ [0] 1 [1] << /K 2 >> [2] [ ] [3] obj ]");
    EXPECT_EQ(Walk(AWalkEntryNumber(doc, 7)), "7");
    EXPECT_EQ(Walk(GADict(doc, 0)), "<< >>");
}

TEST(GAWalkEntryTest, DocumentGivesInfoBeforeCatalog) {
    GATestDocument test;
    const GADoc& doc = test.mDoc;
    doc.GetRoot().Put("Type", GAName(doc, GBuffer("Catalog"), 0));
    // This walk comes before the info dictionary is made, so there is no /Info token. In the
    // second walk it stands ahead of /Root although it was added later.
    EXPECT_EQ(Walk(doc), "doc /Root << /Type NCatalog >> /doc");

    doc.GetDocImp()->GetOrCreateInfo().Put("N", AWalkEntryNumber(doc, 3));
    EXPECT_EQ(Walk(doc), "doc /Info << /N 3 >> /Root << /Type NCatalog >> /doc");
}

TEST(GAWalkEntryTest, IndirectObjectsAreEnteredOncePerStrategy) {
    GAIndirectTestDoc test;
    const GADoc& doc = test.mDoc;
    const GADict shared = test.NewIndirect();
    shared.Put("V", AWalkEntryNumber(doc, 5));
    const GAArray array(doc, 0);
    array.Append(shared);
    array.Append(shared);

    GADeepProcessingStrategy strategy;
    // The second reference to the shared dictionary vanishes together with its index: there is no
    // "[1]", because the refusal comes before the index is reported.
    EXPECT_EQ(Walk(array, strategy), "[ [0] <<1 /V 5 >>1 ]");
    EXPECT_TRUE(strategy.IsVisited(shared));
    // The same strategy remembers the first walk; a fresh one enters the dictionary again.
    EXPECT_EQ(Walk(array, strategy), "[ ]");
    EXPECT_EQ(Walk(array), "[ [0] <<1 /V 5 >>1 ]");
}

TEST(GAWalkEntryTest, CyclesEnd) {
    GAIndirectTestDoc test;
    const GADoc& doc = test.mDoc;
    // A page tree whose page points back at its parent.
    const GADict root = test.NewIndirect();
    const GADict page = test.NewIndirect();
    const GAArray kids(doc, 0);
    kids.Append(page);
    root.Put("Kids", kids);
    page.Put("Parent", root);
    // The root is number 1 and the page number 2. The page's /Parent leads back to 1, which is
    // already entered, so neither the key nor the dictionary appears between "<<2" and ">>2".
    EXPECT_EQ(Walk(root), "<<1 /Kids [ [0] <<2 >>2 ] >>1");

    // Direct containers are not recorded, but one that contains itself still ends the walk.
    const GADict direct(doc, 0);
    const GAArray inner(doc, 0);
    direct.Put("A", inner);
    inner.Append(direct);
    inner.Append(inner);
    // Both elements of the inner array, the outer dictionary and the array itself, are still open
    // when they are reached, so both are skipped and the array looks empty.
    EXPECT_EQ(Walk(direct), "<< /A [ ] >>");
    // A direct container reached from two parents is not a cycle: it is entered for each.
    const GAArray twice(doc, 0);
    const GADict leaf(doc, 0);
    twice.Append(leaf);
    twice.Append(leaf);
    EXPECT_EQ(Walk(twice), "[ [0] << >> [1] << >> ]");
    // Emptying the array cuts both loops, the one from the array to itself and the one through the
    // dictionary, so that nothing built here still holds itself at the end.
    inner.RemoveAll();
}

TEST(GAWalkEntryTest, PartialStrategyFollowsOrSkipsKeys) {
    GAIndirectTestDoc test;
    const GADoc& doc = test.mDoc;
    const GADict root = test.NewIndirect();
    const GADict page = test.NewIndirect();
    const GADict resources = test.NewIndirect();
    const GADict thumb = test.NewIndirect();
    const GAArray kids(doc, 0);
    kids.Append(page);
    root.Put("Kids", kids);
    page.Put("Parent", root);
    page.Put("Resources", resources);
    page.Put("Thumb", thumb);

    // With true as the second argument the added keys are the ones to follow; with false they are
    // the ones to skip. Here /Kids leads to the page, and none of the page's own keys is on the
    // list.
    GAPartialProcessingStrategy treeOnly(true, true);
    treeOnly.AddKey("Kids");
    EXPECT_EQ(Walk(root, treeOnly), "<<1 /Kids [ [0] <<2 >>2 ] >>1");

    GAPartialProcessingStrategy notUp(true, false);
    notUp.AddKey("Parent");
    notUp.AddKey("Thumb");
    // The walk starts at the page, number 2. /Parent and /Thumb are refused, which leaves
    // /Resources with the third dictionary made.
    EXPECT_EQ(Walk(page, notUp), "<<2 /Resources <<3 >>3 >>2");
}

TEST(GAWalkEntryTest, ExcludedObjectsAndCheckValues) {
    GATestDocument test;
    const GADoc& doc = test.mDoc;
    const GADict excluded(doc, 0);
    const GAArray array(doc, 0);
    array.Append(excluded);
    const GADict dict(doc, 0);
    dict.Put("E", excluded);

    // mCheckValues decides whether exclusion also applies to the values of dictionary entries.
    // Array elements are tested either way: the first case has it off and still gives "[ ]", while
    // the third enters the same dictionary through /E.
    struct Case {
        const char* mName;
        bool mCheckValues;
        const GAObject* mStart;
        const char* mTrace;
    } const cases[] = {
        {"array element", false, &array, "[ ]"},
        {"entry, values checked", true, &dict, "<< >>"},
        {"entry, values unchecked", false, &dict, "<< /E << >> >>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // A new strategy for each case keeps the marks and exclusions of one from reaching the
        // next.
        GAPartialProcessingStrategy strategy(c.mCheckValues, false);
        strategy.ExcludeObject(excluded);
        EXPECT_EQ(Walk(*c.mStart, strategy), c.mTrace);
    }
}

// The numbers of the indirect dictionaries a trace entered, in ascending order: the order of a
// dictionary's keys is not the walk's to choose.
static std::set<int32_t> EnteredDicts(const std::string& trace) {
    std::set<int32_t> entered;
    std::istringstream tokens(trace);
    std::string token;
    // Only opening tokens longer than "<<" count, so direct dictionaries are passed over and stoi
    // always has text after the two brackets. "<<12" gives 12, and ">>12" is ignored.
    while (tokens >> token)
        if (token.size() > 2 && token.compare(0, 2, "<<") == 0)
            entered.insert(std::stoi(token.substr(2)));
    return entered;
}

TEST(GAWalkEntryTest, PartialStrategyOverADocumentWithMetadata) {
    // The catalog holds /Metadata (reachable only there) and /Pages, whose /Extra is the
    // dictionary that the metadata names under /Sub and the pages under /Metadata too.
    GAIndirectTestDoc test;
    const GADoc& doc = test.mDoc;
    const GADict catalog = doc.GetRoot();
    // Label numbers indirect dictionaries only; a direct catalog would be missing from every set
    // compared below.
    ASSERT_TRUE(catalog->IsIndirect());
    const GADict metadata = test.NewIndirect();
    const GADict pages = test.NewIndirect();
    const GADict shared = test.NewIndirect();
    metadata.Put("Sub", shared);
    catalog.Put("Metadata", metadata);
    catalog.Put("Pages", pages);
    pages.Put("Metadata", shared);
    pages.Put("Extra", shared);
    // The numbers are read back rather than assumed, because the catalog exists before the test
    // makes its own dictionaries.
    const int32_t c = catalog.GetObjNum();
    const int32_t m = metadata.GetObjNum();
    const int32_t p = pages.GetObjNum();
    const int32_t s = shared.GetObjNum();

    // The key list holds at every level, including the document's own /Root. Skipping "Metadata"
    // therefore drops it in the catalog and in the pages, and the shared dictionary is reached
    // through /Extra alone. An include list without "Root" stops before the catalog, so the set is
    // empty. With values checked, exclusion closes /Sub, /Metadata and /Extra alike, but the
    // metadata dictionary itself is still entered.
    struct Case {
        const char* mName;
        bool mCheckValues;
        bool mIncludeKeys;
        std::vector<const char*> mKeys;
        bool mExcludeShared;
        std::set<int32_t> mEntered;
    } const cases[] = {
        {"metadata skipped, shared entered through the other entry", false, false, {"Metadata"},
         false, {c, p, s}},
        {"include list without Root enters no catalog", true, true, {"Pages", "Metadata"}, false,
         {}},
        {"include list with Root", true, true, {"Root", "Pages"}, false, {c, p}},
        {"excluded value is not entered through any entry", true, false, {}, true, {c, m, p}},
        {"unchecked values: excluded value still entered through an entry", false, false, {},
         true, {c, m, p, s}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mName);
        GAPartialProcessingStrategy strategy(k.mCheckValues, k.mIncludeKeys);
        for (const char* key : k.mKeys)
            strategy.AddKey(key);
        if (k.mExcludeShared)
            strategy.ExcludeObject(shared);
        const std::string trace = Walk(doc, strategy);
        EXPECT_EQ(EnteredDicts(trace), k.mEntered) << trace;
    }
}

TEST(GAWalkEntryTest, OnlyTheFirstDirectMarkIsRecorded) {
    GATestDocument test;
    const GADoc& doc = test.mDoc;
    const GANumber first = AWalkEntryNumber(doc, 1);
    const GANumber second = AWalkEntryNumber(doc, 2);
    GADeepProcessingStrategy strategy;
    // Both numbers are direct, so the order of these two calls decides which one is remembered.
    strategy.MarkVisited(first);
    strategy.MarkVisited(second);
    EXPECT_TRUE(strategy.IsVisited(first));
    EXPECT_FALSE(strategy.IsVisited(second));
}

TEST(GAWalkEntryTest, ElementsAppendedDuringTheWalkAreVisited) {
    GATestDocument test;
    const GADoc& doc = test.mDoc;
    const GAArray array(doc, 0);
    array.Append(AWalkEntryNumber(doc, 1));

    class Appender : public GAVisitor {
    public:
        Appender(const GAArray& array, const GADoc& doc) : mArray(array), mDoc(doc) {}
        void VisitNumber(const GANumber& number) override {
            ++mSeen;
            // Only the value 1 causes an append. The 2 added here is visited as well but adds
            // nothing, so the walk ends after two numbers; appending on every visit would keep
            // feeding it.
            if (number.GetInt() == 1)
                mArray.Append(GANumber(mDoc, 2, 0));
        }
        // This is another handle to the array being walked, not a copy of its elements, so an
        // append through it reaches the running walk.
        GAArray mArray;
        GADoc mDoc;
        int mSeen = 0;
    } appender(array, doc);
    GADeepProcessingStrategy strategy;
    array.Process(appender, strategy);
    EXPECT_EQ(appender.mSeen, 2);
}

// A chain a million dictionaries deep: the walk keeps its work on the heap, not the machine
// stack.
TEST(GAWalkEntryTest, MillionDeepChainNeedsNoRecursion) {
    GATestDocument test;
    const GADoc& doc = test.mDoc;
    constexpr int32_t kDepth = 1000000;
    const GADict head(doc, 0);
    GADict tail = head;
    // Counting starts at 1 because the head is already the first dictionary: 999,999 more make
    // 1,000,000.
    for (int32_t i = 1; i < kDepth; ++i) {
        const GADict next(doc, 0);
        tail.Put("Next", next);
        tail = next;
    }
    // The number sits in the last dictionary alone, so seeing 42 proves that the walk reached the
    // bottom.
    tail.Put("End", AWalkEntryNumber(doc, 42));

    class Counter : public GAVisitor {
    public:
        void VisitDict(const GADict&) override { ++mDicts; }
        // Counted apart from the visits to show that each dictionary is also left again on the way
        // back up.
        void LeaveDict(const GADict&) override { ++mLeft; }
        void VisitNumber(const GANumber& number) override { mEnd = number.GetInt(); }
        int32_t mDicts = 0;
        int32_t mLeft = 0;
        int32_t mEnd = 0;
    } counter;
    GADeepProcessingStrategy strategy;
    head.Process(counter, strategy);
    EXPECT_EQ(counter.mDicts, kDepth);
    EXPECT_EQ(counter.mLeft, kDepth);
    EXPECT_EQ(counter.mEnd, 42);
}

TEST(GAWalkEntryTest, AVisitorThatThrowsEndsTheWalk) {
    GATestDocument test;
    const GADoc& doc = test.mDoc;
    const GAArray array(doc, 0);
    array.Append(AWalkEntryNumber(doc, 1));
    array.Append(AWalkEntryNumber(doc, 2));
    class Thrower : public GAVisitor {
    public:
        void VisitNumber(const GANumber&) override {
            ++mCalls;
            // The value is a plain int, and the test expects that very type to come out of
            // Process, neither swallowed nor wrapped. One call in all means the second number was
            // never visited.
            throw 7;
        }
        int mCalls = 0;
    } thrower;
    GADeepProcessingStrategy strategy;
    EXPECT_THROW(array.Process(thrower, strategy), int);
    EXPECT_EQ(thrower.mCalls, 1);
}
