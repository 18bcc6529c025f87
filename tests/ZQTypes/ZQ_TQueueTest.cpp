// The priority queue: orders by priority with equal ones in arrival order, the positions that
// take a neighbour's priority, re-prioritising, foreign nodes, packing, the text forms and the
// cursor.

#include "ZQPackedTestSupport.h"

#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_thumanreadablestream.h"
#include "ZQTypes/zq_tqueue.h"

#include <memory>
#include <sstream>
#include <string>

namespace {

class ZQ_TQueueTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ZQPackedInitialize();
        ASSERT_TRUE(ZQ_TQueue::StaticClassInfo()->Initialize());
    }
};

// The values (one-letter strings) and priorities from the first element on: "C7 A5 B5 D1".
std::string ZQTQueueTestOrder(const ZQ_TQueue& queue) {
    std::string order;
    for (ZQ_TUInt32 i = 0; i < queue.GetCount(); ++i) {
        order += (order.empty() ? "" : " ") + std::string(queue.GetAt(i).ToUTF8()) +
                 std::to_string(queue.GetPriorityAt(i));
    }
    return order;
}

ZQ_TQueue ZQTQueueTestABCD() {
    ZQ_TQueue queue;
    queue.Enqueue(ZQ_TAny("A"), 5);
    queue.Enqueue(ZQ_TAny("B"), 5);
    queue.Enqueue(ZQ_TAny("C"), 7);
    queue.Enqueue(ZQ_TAny("D"), 1);
    return queue;
}

std::string ZQTQueueTestText(const ZQ_IHumanReadable& value) {
    ZQ_TMemoryStream memory;
    ZQ_THumanReadableStream stream(&memory);
    stream.WriteObject(value);
    return std::string(reinterpret_cast<const char*>(memory.GetBuffer()), memory.GetSize());
}

} // namespace

TEST_F(ZQ_TQueueTest, OrdersByPriorityAndArrival) {
    const struct {
        const char* name;
        void (*change)(ZQ_TQueue&);
        const char* order;
    } cases[] = {
        {"enqueued", [](ZQ_TQueue&) {}, "C7 A5 B5 D1"},
        {"remove first twice", [](ZQ_TQueue& q) { q.RemoveFirst().RemoveFirst(); }, "B5 D1"},
        {"insert ahead", [](ZQ_TQueue& q) { q.InsertAhead(ZQ_TAny("E"), 5); }, "C7 E5 A5 B5 D1"},
        {"enqueue behind", [](ZQ_TQueue& q) { q.Enqueue(ZQ_TAny("E"), 5); }, "C7 A5 B5 E5 D1"},
        {"enqueue without priority", [](ZQ_TQueue& q) { q += ZQ_TAny("E"); }, "C7 A5 B5 D1 E1"},
        {"push front", [](ZQ_TQueue& q) { q.PushFront(ZQ_TAny("E")); }, "E7 C7 A5 B5 D1"},
        {"insert before B",
         [](ZQ_TQueue& q) { q.InsertBefore(q.FindNode(ZQ_TAny("B")), ZQ_TAny("E")); },
         "C7 A5 E5 B5 D1"},
        {"insert after C",
         [](ZQ_TQueue& q) { q.InsertAfter(q.FindNode(ZQ_TAny("C")), ZQ_TAny("E")); },
         "C7 E7 A5 B5 D1"},
        {"insert before none", [](ZQ_TQueue& q) { q.InsertBefore(nullptr, ZQ_TAny("E")); },
         "C7 A5 B5 D1 E1"},
        {"insert after none", [](ZQ_TQueue& q) { q.InsertAfter(nullptr, ZQ_TAny("E")); },
         "E7 C7 A5 B5 D1"},
        {"D to 9", [](ZQ_TQueue& q) { q.SetPriority(ZQ_TAny("D"), 9); }, "D9 C7 A5 B5"},
        {"C to 5", [](ZQ_TQueue& q) { q.SetPriority(ZQ_TAny("C"), 5); }, "A5 B5 C5 D1"},
        {"remove A", [](ZQ_TQueue& q) { q -= ZQ_TAny("A"); }, "C7 B5 D1"},
        {"remove at 3", [](ZQ_TQueue& q) { q.RemoveAt(3); }, "C7 A5 B5"},
    };
    for (const auto& c : cases) {
        ZQ_TQueue queue = ZQTQueueTestABCD();
        c.change(queue);
        EXPECT_EQ(ZQTQueueTestOrder(queue), c.order) << c.name;
    }
    ZQ_TQueue queue = ZQTQueueTestABCD();
    ZQ_TQueue::Node* d = queue.FindNode(ZQ_TAny("D"));
    queue.SetPriority(d, 9);
    EXPECT_EQ(queue.GetFirstNode(), d);
    EXPECT_EQ(queue.GetCount(), 4u);
    EXPECT_EQ(queue.GetPriorityOf(ZQ_TAny("A")), 5);
    EXPECT_TRUE(queue.Contains(ZQ_TAny("B")));

    ZQ_TQueue empty;
    empty.Enqueue(ZQ_TAny("E"));
    EXPECT_EQ(ZQTQueueTestOrder(empty), "E0");
}

TEST_F(ZQ_TQueueTest, FailuresLeaveTheQueuesAlone) {
    ZQ_TQueue queue = ZQTQueueTestABCD();
    ZQ_TQueue other = ZQTQueueTestABCD();
    EXPECT_THROW(queue.GetAt(4), ZQ_EOutOfBoundsOfQueue);
    EXPECT_THROW(queue.Remove(other.GetFirstNode()), ZQ_EElementNotInQueue);
    EXPECT_THROW(queue.Remove(static_cast<ZQ_TQueue::Node*>(nullptr)), ZQ_EElementNotInQueue);
    EXPECT_THROW(queue.SetPriority(other.GetFirstNode(), 3), ZQ_EElementNotInQueue);
    EXPECT_THROW(queue.InsertBefore(other.GetFirstNode(), ZQ_TAny("x")), ZQ_EElementNotInQueue);
    EXPECT_THROW(queue.Remove(ZQ_TAny("Z")), ZQ_EElementNotInQueue);
    EXPECT_EQ(ZQTQueueTestOrder(queue), "C7 A5 B5 D1");
    EXPECT_EQ(ZQTQueueTestOrder(other), "C7 A5 B5 D1");
    ZQ_TQueue empty;
    EXPECT_THROW(empty.GetFirst(), ZQ_EOutOfBoundsOfQueue);
    EXPECT_THROW(empty.RemoveLast(), ZQ_EOutOfBoundsOfQueue);
    try {
        empty.RemoveFirst();
    } catch (const ZQ_EOutOfBoundsOfQueue& e) {
        EXPECT_EQ(e.GetFile(), "ZQTypes/Private/Source/zq_tqueue");
    }
}

TEST_F(ZQ_TQueueTest, CopiesPacksAndTextFormsKeepPriorities) {
    const ZQ_TQueue queue = ZQTQueueTestABCD();
    ZQ_TQueue assigned;
    assigned.Enqueue(ZQ_TAny("x"), 100);
    assigned = queue;
    EXPECT_TRUE(assigned == queue);
    ZQ_TQueue changed = queue;
    changed.SetPriority(ZQ_TAny("B"), 4);
    EXPECT_TRUE(changed != queue);

    EXPECT_EQ(ZQPackedObjectHex(ZQ_TQueue()).substr(ZQPackedObjectHex(ZQ_TQueue()).size() - 17),
              "07 00 00 00 00 ff");
    ZQ_TMemoryStream memory;
    ZQ_TDataStream stream(&memory);
    static_cast<ZQ_IPacking&>(stream).PackObject(queue);
    memory.Seek(0);
    std::unique_ptr<ZQ_IPackable> back(static_cast<ZQ_IUnpacking&>(stream).UnpackNewObject());
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->IsEqual(&queue));

    EXPECT_EQ(ZQTQueueTestText(ZQ_TQueue()), "ZQ_TQueue {  }");
    ZQ_TQueue two;
    two.Enqueue(ZQ_TAny("A"), 5);
    two.Enqueue(ZQ_TAny(ZQ_TInt32(3)), 7);
    EXPECT_EQ(ZQTQueueTestText(two), "ZQ_TQueue {\n  7: 3\n  5: \"A\"\n}");
    const std::string text = ZQTQueueTestText(queue);
    ZQ_TMemoryStream in;
    in.Write(text.data(), static_cast<ZQ_TUInt32>(text.size()));
    in.Seek(0);
    ZQ_THumanReadableStream reader(&in);
    std::unique_ptr<ZQ_IHumanReadable> read(reader.ReadValue());
    EXPECT_TRUE(static_cast<const ZQ_IPackable*>(read->CastTo("ZQ_IPackable"))->IsEqual(&queue))
        << text;
    ZQ_TMemoryStream bad;
    bad.Write("ZQ_TQueue { 5 \"A\" }", 19);
    bad.Seek(0);
    ZQ_THumanReadableStream badReader(&bad);
    EXPECT_THROW(badReader.ReadValue(), ZQ_EHRSyntaxError);

    std::ostringstream printed;
    two.Print(printed);
    EXPECT_EQ(printed.str(), "QUEUE\n{\n  Priority 7:\n    3\n  Priority 5:\n    A\n}");
}

TEST_F(ZQ_TQueueTest, TheCursorWalksAndRemoves) {
    ZQ_TQueue empty;
    std::unique_ptr<ZQ_IIterationInfo> none(empty.CreateIterationInfo());
    EXPECT_TRUE(none->IsBeforeBegin());
    EXPECT_TRUE(none->IsAfterEnd());
    EXPECT_THROW(none->GetValue(), ZQ_EIteratorOutOfBounds);
    ZQ_TQueueIterationInfo unbound;
    EXPECT_THROW(unbound.First(), ZQ_EIteratorNotInitialized);

    ZQ_TQueue queue = ZQTQueueTestABCD();
    std::unique_ptr<ZQ_IIterationInfo> cursor(queue.CreateIterationInfo());
    std::string walked;
    for (; !cursor->IsAfterEnd(); cursor->Next()) {
        walked += cursor->GetValue().ToUTF8();
    }
    EXPECT_EQ(walked, "CABD");
    cursor->Last();
    const auto* key = static_cast<const ZQ_TAny*>(cursor->GetKey()->CastTo("ZQ_TAny"));
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->ToPointer(), static_cast<void*>(queue.GetLastNode()));
    // Another cursor's key is its own: asking it leaves the first key as it was.
    std::unique_ptr<ZQ_IIterationInfo> other(queue.CreateIterationInfo());
    other->First();
    const auto* otherKey = static_cast<const ZQ_TAny*>(other->GetKey()->CastTo("ZQ_TAny"));
    ASSERT_NE(otherKey, nullptr);
    EXPECT_EQ(otherKey->ToPointer(), static_cast<void*>(queue.GetFirstNode()));
    EXPECT_EQ(key->ToPointer(), static_cast<void*>(queue.GetLastNode()));
    cursor->Remove();
    EXPECT_TRUE(cursor->IsAfterEnd());
    EXPECT_EQ(ZQTQueueTestOrder(queue), "C7 A5 B5");
    cursor->Previous();
    EXPECT_STREQ(cursor->GetValue().ToUTF8(), "B");
}
