#pragma once

// The foundation's priority queue of ZQ_TAny values: priorities never increase from the first
// element to the last, and elements of equal priority keep the order they were enqueued in.
// Nodes are the elements' handles.

#include "ZQTypes/zq_tany.h"
#include "ZQTypes/zq_titerator.h"

#include <utility>

class ZQ_TQueue;

struct ZQ_TQueueNode {
    ZQ_TQueue* owner;
    ZQ_TAny value;
    ZQ_TInt32 priority;
    ZQ_TQueueNode* next;
    ZQ_TQueueNode* previous;
};

class ZQ_TQueue : public ZQ_TObject,
                  public virtual ZQ_IPackable,
                  public virtual ZQ_IIteratable,
                  public virtual ZQ_IPrintable,
                  public virtual ZQ_IHumanReadable {
    ZQ_DECLARE_CLASS_MEMBERS

public:
    using Node = ZQ_TQueueNode;

    ZQ_TQueue() = default;
    ZQ_TQueue(const ZQ_TQueue& other);
    ~ZQ_TQueue() override;
    ZQ_TQueue& operator=(const ZQ_TQueue& other);

    bool IsEmpty() const { return m_count == 0; }
    ZQ_TUInt32 GetCount() const { return m_count; }
    bool Contains(const ZQ_TAny& value) const;
    // ZQ_EOutOfBoundsOfQueue for an index not below the count.
    Node* GetNodeAt(ZQ_TUInt32 index) const;
    // ZQ_EElementNotInQueue when no element equals the value.
    Node* FindNode(const ZQ_TAny& value) const;
    ZQ_TInt32 GetPriorityAt(ZQ_TUInt32 index) const { return GetNodeAt(index)->priority; }
    ZQ_TInt32 GetPriorityOf(const ZQ_TAny& value) const { return FindNode(value)->priority; }
    ZQ_TAny& GetAt(ZQ_TUInt32 index) const { return GetNodeAt(index)->value; }
    ZQ_TAny& operator[](ZQ_TUInt32 index) const { return GetAt(index); }
    // ZQ_EOutOfBoundsOfQueue on an empty queue.
    Node* GetFirstNode() const;
    Node* GetLastNode() const;
    ZQ_TAny& GetFirst() const { return GetFirstNode()->value; }
    ZQ_TAny& GetLast() const { return GetLastNode()->value; }

    // With a priority: behind the elements of equal priority. Without: at the back, with the
    // last element's priority (0 in an empty queue). The moving forms leave the value empty.
    Node* Enqueue(ZQ_TAny&& value, ZQ_TInt32 priority) {
        return InsertBehind(std::move(value), priority);
    }
    Node* Enqueue(ZQ_TAny&& value) { return PushBack(std::move(value)); }
    Node* Enqueue(const ZQ_TAny& value, ZQ_TInt32 priority) {
        return InsertBehind(value, priority);
    }
    Node* Enqueue(const ZQ_TAny& value) { return PushBack(value); }
    // Ahead of the elements of equal priority.
    Node* InsertAhead(ZQ_TAny&& value, ZQ_TInt32 priority);
    Node* InsertAhead(const ZQ_TAny& value, ZQ_TInt32 priority);
    // At the front, with the first element's priority (0 in an empty queue).
    Node* PushFront(ZQ_TAny&& value);
    Node* PushFront(const ZQ_TAny& value);
    Node* InsertBehind(ZQ_TAny&& value, ZQ_TInt32 priority);
    Node* InsertBehind(const ZQ_TAny& value, ZQ_TInt32 priority);
    Node* PushBack(ZQ_TAny&& value);
    Node* PushBack(const ZQ_TAny& value);
    // Beside the node, with its priority; no node means PushBack (before) or PushFront (after).
    Node* InsertBefore(Node* node, ZQ_TAny&& value);
    Node* InsertBefore(Node* node, const ZQ_TAny& value);
    Node* InsertAfter(Node* node, ZQ_TAny&& value);
    Node* InsertAfter(Node* node, const ZQ_TAny& value);
    ZQ_TQueue& operator+=(ZQ_TAny&& value);
    ZQ_TQueue& operator+=(const ZQ_TAny& value);
    ZQ_TQueue& Remove(const ZQ_TAny& value);
    // ZQ_EElementNotInQueue for no node or one of another queue.
    ZQ_TQueue& Remove(Node* node);
    ZQ_TQueue& RemoveAt(ZQ_TUInt32 index) { return Remove(GetNodeAt(index)); }
    ZQ_TQueue& RemoveFirst() { return Remove(GetFirstNode()); }
    ZQ_TQueue& RemoveLast() { return Remove(GetLastNode()); }
    ZQ_TQueue& operator-=(Node* node) { return Remove(node); }
    ZQ_TQueue& operator-=(const ZQ_TAny& value) { return Remove(value); }
    // The node moves behind the elements of its new priority; it stays the element's handle.
    ZQ_TQueue& SetPriority(const ZQ_TAny& value, ZQ_TInt32 priority);
    ZQ_TQueue& SetPriority(Node* node, ZQ_TInt32 priority);
    bool operator==(const ZQ_TQueue& other) const;
    bool operator!=(const ZQ_TQueue& other) const { return !(*this == other); }

    void Pack(ZQ_IPacking& packer) const override;
    void Unpack(ZQ_IUnpacking& unpacker) override;
    ZQ_IPackable* Clone() const override { return new ZQ_TQueue(*this); }
    bool IsEqual(const ZQ_IPackable* other) const override;
    ZQ_IIterationInfo* CreateIterationInfo() const override;
    std::ostream& Print(std::ostream& out) const override;
    void WriteBody(ZQ_THumanReadableStream& writer) const override;
    bool ReadBody(ZQ_THumanReadableStream& reader) override;
    bool IsMultiLine() const override { return m_count != 0; }

private:
    Node* NewNode(ZQ_TAny&& value, ZQ_TInt32 priority);
    Node* LinkAhead(Node* node);
    Node* LinkBehind(Node* node);
    Node* LinkBefore(Node* anchor, Node* node);
    Node* LinkAfter(Node* anchor, Node* node);
    void Unlink(Node* node);
    void CheckNode(const Node* node) const;
    void Clear();

    Node* m_first = nullptr;
    Node* m_last = nullptr;
    ZQ_TUInt32 m_count = 0;
};

// The queue's cursor: every element from the first; the key is the node's handle.
class ZQ_TQueueIterationInfo : public ZQ_TObject, public virtual ZQ_IIterationInfo {
    ZQ_DECLARE_CLASS_MEMBERS

public:
    ZQ_TQueueIterationInfo() = default;
    explicit ZQ_TQueueIterationInfo(ZQ_TQueue* queue);
    ZQ_TQueueIterationInfo(const ZQ_TQueueIterationInfo& other) = default;
    ~ZQ_TQueueIterationInfo() override = default;
    ZQ_IIterationInfo* Clone() const override { return new ZQ_TQueueIterationInfo(*this); }
    ZQ_IIterationInfo& First() override;
    ZQ_IIterationInfo& Next() override;
    ZQ_IIterationInfo& Previous() override;
    ZQ_IIterationInfo& Last() override;
    bool IsBeforeBegin() const override { return m_beforeFirst != 0; }
    bool IsAfterEnd() const override { return m_afterLast != 0; }
    ZQ_IPackable* GetKey() override;
    ZQ_TAny& GetValue() override;
    ZQ_IIterationInfo& Remove() override;

private:
    void CheckQueue() const;
    void CheckCurrent() const;
    void StandOn(ZQ_TQueueNode* node, bool beforeFirst, bool afterLast);

    ZQ_TUInt8 m_beforeFirst = 1;
    ZQ_TUInt8 m_afterLast = 1;
    ZQ_TQueue* m_queue = nullptr;
    ZQ_TQueueNode* m_current = nullptr;
    // The key GetKey hands out: each cursor's own, valid while the cursor lives.
    ZQ_TAny m_key;
};
