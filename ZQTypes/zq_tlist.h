#pragma once

// The foundation's doubly linked list of ZQ_TAny values. Nodes are handles callers keep as
// positions; a node stays valid until its element is removed or the list is assigned to,
// unpacked into or destroyed.

#include "ZQTypes/zq_tany.h"
#include "ZQTypes/zq_titerator.h"

#include <utility>

class ZQ_TList;

struct ZQ_TListNode {
    ZQ_TList* owner;
    ZQ_TAny value;
    ZQ_TListNode* next;
    ZQ_TListNode* previous;
};

class ZQ_TList : public ZQ_TObject,
                 public virtual ZQ_IPackable,
                 public virtual ZQ_IIteratable,
                 public virtual ZQ_IPrintable,
                 public virtual ZQ_IHumanReadable {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    ZQ_TList() = default;
    ZQ_TList(const ZQ_TList& other);
    ZQ_TList(ZQ_TList&& other) noexcept;
    ~ZQ_TList() override;

    ZQ_TList& operator=(ZQ_TList&& other) noexcept;
    ZQ_TList& operator=(const ZQ_TList& other);
    bool IsEmpty() const { return m_count == 0; }
    ZQ_TUInt32 GetCount() const { return m_count; }
    bool Contains(const ZQ_TAny& value) const;
    // ZQ_EOutOfBoundsOfList for an index not below the count, or on an empty list.
    ZQ_TListNode* GetNodeAt(ZQ_TUInt32 index) const;
    ZQ_TListNode* FindNode(const ZQ_TAny& value) const;
    ZQ_TAny& GetAt(ZQ_TUInt32 index) const { return GetNodeAt(index)->value; }
    ZQ_TAny& operator[](ZQ_TUInt32 index) const { return GetAt(index); }
    ZQ_TListNode* GetFirstNode() const;
    ZQ_TListNode* GetLastNode() const;
    ZQ_TAny& GetFirst() const { return GetFirstNode()->value; }
    ZQ_TAny& GetLast() const { return GetLastNode()->value; }

    // The moving forms leave the argument empty; the others copy it deeply.
    ZQ_TListNode* Add(ZQ_TAny&& value) { return Append(std::move(value)); }
    ZQ_TListNode* Add(const ZQ_TAny& value) { return Append(value); }
    ZQ_TListNode* Prepend(ZQ_TAny&& value);
    ZQ_TListNode* Prepend(const ZQ_TAny& value);
    ZQ_TListNode* Append(ZQ_TAny&& value);
    ZQ_TListNode* Append(const ZQ_TAny& value);
    // Without an anchor: InsertBefore appends, InsertAfter prepends.
    ZQ_TListNode* InsertBefore(ZQ_TListNode* anchor, ZQ_TAny&& value);
    ZQ_TListNode* InsertBefore(ZQ_TListNode* anchor, const ZQ_TAny& value);
    ZQ_TListNode* InsertAfter(ZQ_TListNode* anchor, ZQ_TAny&& value);
    ZQ_TListNode* InsertAfter(ZQ_TListNode* anchor, const ZQ_TAny& value);
    ZQ_TListNode* MoveBefore(ZQ_TListNode* anchor, ZQ_TListNode* node);
    ZQ_TListNode* MoveAfter(ZQ_TListNode* anchor, ZQ_TListNode* node);
    ZQ_TList& operator+=(ZQ_TAny&& value);
    ZQ_TList& operator+=(const ZQ_TAny& value);
    // ZQ_EElementNotInList when no element equals the value, or the node is not this list's.
    ZQ_TList& Remove(const ZQ_TAny& value);
    ZQ_TList& RemoveNode(ZQ_TListNode* node);
    ZQ_TList& RemoveAt(ZQ_TUInt32 index);
    ZQ_TList& RemoveFirst();
    ZQ_TList& RemoveLast();
    ZQ_TList& operator-=(ZQ_TListNode* node) { return RemoveNode(node); }
    ZQ_TList& operator-=(const ZQ_TAny& value) { return Remove(value); }
    bool IsEqual(const ZQ_TList& other) const;
    bool operator==(const ZQ_TList& other) const { return IsEqual(other); }
    bool operator!=(const ZQ_TList& other) const { return !IsEqual(other); }

    void Pack(ZQ_IPacking& packer) const override;
    void Unpack(ZQ_IUnpacking& unpacker) override;
    ZQ_IPackable* Clone() const override;
    bool IsEqual(const ZQ_IPackable* other) const override;
    ZQ_IPackable* Duplicate() override;
    ZQ_IIterationInfo* CreateIterationInfo() const override;
    std::ostream& Print(std::ostream& out) const override;
    bool IsMultiLine() const override { return m_count != 0; }
    void WriteBody(ZQ_THumanReadableStream& writer) const override;
    bool ReadBody(ZQ_THumanReadableStream& reader) override;

private:
    ZQ_TListNode* NewNode();
    void LinkBefore(ZQ_TListNode* anchor, ZQ_TListNode* node);
    void LinkAfter(ZQ_TListNode* anchor, ZQ_TListNode* node);
    void Unlink(ZQ_TListNode* node);
    void CheckNode(const ZQ_TListNode* node) const;
    void Clear();

    ZQ_TListNode* m_head = nullptr;
    ZQ_TListNode* m_tail = nullptr;
    ZQ_TUInt32 m_count = 0;
};

// The list's cursor: every node in order; the key is the node's handle.
class ZQ_TListIterationInfo : public ZQ_TObject, public virtual ZQ_IIterationInfo {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    ZQ_TListIterationInfo() = default;
    explicit ZQ_TListIterationInfo(ZQ_TList* list);
    ZQ_TListIterationInfo(const ZQ_TListIterationInfo& other);
    ~ZQ_TListIterationInfo() override;

    ZQ_IIterationInfo* Clone() const override;
    ZQ_IIterationInfo& First() override;
    ZQ_IIterationInfo& Next() override;
    ZQ_IIterationInfo& Previous() override;
    ZQ_IIterationInfo& Last() override;
    bool IsBeforeBegin() const override { return m_beforeBegin != 0; }
    bool IsAfterEnd() const override { return m_afterEnd != 0; }
    ZQ_IPackable* GetKey() override;
    ZQ_TAny& GetValue() override;
    ZQ_IIterationInfo& Remove() override;

private:
    void CheckList() const;
    void CheckCurrent() const;

    ZQ_TUInt8 m_beforeBegin = 1;
    ZQ_TUInt8 m_afterEnd = 1;
    ZQ_TList* m_list = nullptr;
    ZQ_TListNode* m_current = nullptr;
    ZQ_TAny* m_key = nullptr;
};
