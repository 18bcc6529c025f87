/*
 * Implements a doubly linked list of ZQ_TAny values, the cursor that walks it, and its packed,
 * printed and human-readable forms. Nodes are joined by LinkBefore and LinkAfter and taken out by
 * Unlink; these leave m_count to their callers, so that moving a node can reuse them. Each node
 * records its owner, which CheckNode uses to refuse nodes of another list. The cursor holds a bare
 * node pointer and two flags for standing before the first or after the last element, and its
 * Remove steps off a node before the list deletes it.
 */
#include "ZQTypes/zq_tlist.h"

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_ipacking.h"
#include "ZQTypes/zq_thumanreadablestream.h"

#include <ostream>

namespace {

[[noreturn]] void ZQTListOutOfBounds() {
    ZQ_Raise<ZQ_EOutOfBoundsOfList>(kZQ_SourceTList, 0);
}
[[noreturn]] void ZQTListNotInList() {
    ZQ_Raise<ZQ_EElementNotInList>(kZQ_SourceTList, 0);
}

bool ZQTListInitialize() {
    ZQ_TDataStream::RegisterPackIndex(71, ZQ_TList::StaticClassInfo());
    return true;
}

ZQ_TObject* ZQTListFactory() {
    return new ZQ_TList;
}
ZQ_TObject* ZQTListIterationInfoFactory() {
    return new ZQ_TListIterationInfo;
}

} // namespace

ZQ_TList::ZQ_TList(const ZQ_TList& other)
    : ZQ_IInterface(), ZQ_IPackable(), ZQ_IIteratable(), ZQ_IPrintable(), ZQ_IHumanReadable(),
      ZQ_TObject(other) {
    for (const ZQ_TListNode* node = other.m_head; node != nullptr; node = node->next) {
        Append(node->value);
    }
}

// Takes over the nodes without copying a value, but still visits each one, because CheckNode would
// refuse nodes whose owner is the old list.
ZQ_TList::ZQ_TList(ZQ_TList&& other) noexcept
    : m_head(other.m_head), m_tail(other.m_tail), m_count(other.m_count) {
    for (ZQ_TListNode* node = m_head; node != nullptr; node = node->next) {
        node->owner = this;
    }
    // The source must end up empty, or its destructor would delete the nodes now held here.
    other.m_head = other.m_tail = nullptr;
    other.m_count = 0;
}

ZQ_TList::~ZQ_TList() {
    Clear();
}

void ZQ_TList::Clear() {
    while (m_head != nullptr) {
        ZQ_TListNode* next = m_head->next;
        delete m_head;
        m_head = next;
    }
    m_tail = nullptr;
    m_count = 0;
}

ZQ_TList& ZQ_TList::operator=(ZQ_TList&& other) noexcept {
    if (this != &other) {
        // The current nodes go first, since the next lines overwrite the only pointers the list
        // has to them.
        Clear();
        m_head = other.m_head;
        m_tail = other.m_tail;
        m_count = other.m_count;
        for (ZQ_TListNode* node = m_head; node != nullptr; node = node->next) {
            node->owner = this;
        }
        other.m_head = other.m_tail = nullptr;
        other.m_count = 0;
    }
    return *this;
}

ZQ_TList& ZQ_TList::operator=(const ZQ_TList& other) {
    if (this != &other) {
        Clear();
        for (const ZQ_TListNode* node = other.m_head; node != nullptr; node = node->next) {
            Append(node->value);
        }
    }
    return *this;
}

bool ZQ_TList::Contains(const ZQ_TAny& value) const {
    return FindNode(value) != nullptr;
}

ZQ_TListNode* ZQ_TList::GetNodeAt(ZQ_TUInt32 index) const {
    // Also refuses index 0 on an empty list, so the walk below cannot run off the end: index 2
    // follows next twice from the head.
    if (index >= m_count) {
        ZQTListOutOfBounds();
    }
    ZQ_TListNode* node = m_head;
    for (ZQ_TUInt32 i = 0; i < index; ++i) {
        node = node->next;
    }
    return node;
}

// Searches from the head, so of several equal values the first is found; null means there is none.
ZQ_TListNode* ZQ_TList::FindNode(const ZQ_TAny& value) const {
    for (ZQ_TListNode* node = m_head; node != nullptr; node = node->next) {
        if (node->value == value) {
            return node;
        }
    }
    return nullptr;
}

ZQ_TListNode* ZQ_TList::GetFirstNode() const {
    if (m_head == nullptr) {
        ZQTListOutOfBounds();
    }
    return m_head;
}

ZQ_TListNode* ZQ_TList::GetLastNode() const {
    if (m_tail == nullptr) {
        ZQTListOutOfBounds();
    }
    return m_tail;
}

ZQ_TListNode* ZQ_TList::NewNode() {
    return new ZQ_TListNode{this, ZQ_TAny(), nullptr, nullptr};
}

// Links before the anchor; no anchor links at the end.
void ZQ_TList::LinkBefore(ZQ_TListNode* anchor, ZQ_TListNode* node) {
    if (anchor == nullptr) {
        node->next = nullptr;
        node->previous = m_tail;
        if (m_tail != nullptr) {
            m_tail->next = node;
        } else {
            m_head = node;
        }
        m_tail = node;
        return;
    }
    // Putting X before B in A, B sets X.next to B and X.previous to A, then A.next to X and
    // B.previous to X. anchor->previous is overwritten last because the steps before it still read
    // it.
    node->next = anchor;
    node->previous = anchor->previous;
    if (anchor->previous != nullptr) {
        anchor->previous->next = node;
    } else {
        m_head = node;
    }
    anchor->previous = node;
}

// Links after the anchor; no anchor links at the start.
void ZQ_TList::LinkAfter(ZQ_TListNode* anchor, ZQ_TListNode* node) {
    if (anchor == nullptr) {
        node->previous = nullptr;
        node->next = m_head;
        if (m_head != nullptr) {
            m_head->previous = node;
        } else {
            m_tail = node;
        }
        m_head = node;
        return;
    }
    node->previous = anchor;
    node->next = anchor->next;
    if (anchor->next != nullptr) {
        anchor->next->previous = node;
    } else {
        m_tail = node;
    }
    anchor->next = node;
}

// Takes the node out of the chain but neither deletes it nor lowers m_count; RemoveNode does both,
// while the two Move methods link it again. Taking out the sole node leaves head and tail null.
void ZQ_TList::Unlink(ZQ_TListNode* node) {
    if (node->previous != nullptr) {
        node->previous->next = node->next;
    } else {
        m_head = node->next;
    }
    if (node->next != nullptr) {
        node->next->previous = node->previous;
    } else {
        m_tail = node->previous;
    }
    node->next = node->previous = nullptr;
}

// Compares the owner instead of searching the list, so the cost does not grow with its length.
void ZQ_TList::CheckNode(const ZQ_TListNode* node) const {
    if (node == nullptr || node->owner != this) {
        ZQTListNotInList();
    }
}

// Defines a moving and a copying overload of one insertion method. In both the value is in place
// before the node is linked and counted, so a copy that throws leaves the list unchanged; the
// catch block deletes the node, which nothing else points to yet.
#define ZQ_TLIST_ADD(Name, Link, Anchor, ...)                                                      \
    ZQ_TListNode* ZQ_TList::Name(__VA_ARGS__ ZQ_TAny&& value) {                                    \
        ZQ_TListNode* node = NewNode();                                                            \
        node->value = std::move(value);                                                            \
        Link(Anchor, node);                                                                        \
        ++m_count;                                                                                 \
        return node;                                                                               \
    }                                                                                              \
    ZQ_TListNode* ZQ_TList::Name(__VA_ARGS__ const ZQ_TAny& value) {                               \
        ZQ_TListNode* node = NewNode();                                                            \
        try {                                                                                      \
            node->value = value;                                                                   \
        } catch (...) {                                                                            \
            delete node;                                                                           \
            throw;                                                                                 \
        }                                                                                          \
        Link(Anchor, node);                                                                        \
        ++m_count;                                                                                 \
        return node;                                                                               \
    }

// A null anchor makes LinkAfter work at the start and LinkBefore at the end, so InsertBefore with
// a null anchor appends and InsertAfter prepends. The trailing empty argument supplies the comma
// between the anchor parameter and the value.
ZQ_TLIST_ADD(Prepend, LinkAfter, nullptr, )
ZQ_TLIST_ADD(Append, LinkBefore, nullptr, )
ZQ_TLIST_ADD(InsertBefore, LinkBefore, anchor, ZQ_TListNode* anchor, )
ZQ_TLIST_ADD(InsertAfter, LinkAfter, anchor, ZQ_TListNode* anchor, )

#undef ZQ_TLIST_ADD

ZQ_TListNode* ZQ_TList::MoveBefore(ZQ_TListNode* anchor, ZQ_TListNode* node) {
    // Both checks come before any change. Unlike in the insertions, a null anchor raises here.
    CheckNode(node);
    CheckNode(anchor);
    // A node cannot be its own anchor: Unlink would clear its links and it would then be linked to
    // itself. Otherwise moving C before A in A, B, C gives C, A, B, with m_count unchanged.
    if (anchor != node) {
        Unlink(node);
        LinkBefore(anchor, node);
    }
    return node;
}

ZQ_TListNode* ZQ_TList::MoveAfter(ZQ_TListNode* anchor, ZQ_TListNode* node) {
    CheckNode(node);
    CheckNode(anchor);
    if (anchor != node) {
        Unlink(node);
        LinkAfter(anchor, node);
    }
    return node;
}

ZQ_TList& ZQ_TList::operator+=(ZQ_TAny&& value) {
    Add(std::move(value));
    return *this;
}

ZQ_TList& ZQ_TList::operator+=(const ZQ_TAny& value) {
    Add(value);
    return *this;
}

ZQ_TList& ZQ_TList::Remove(const ZQ_TAny& value) {
    // Only the first match goes: removing 5 from 5, 7, 5 leaves 7, 5.
    ZQ_TListNode* node = FindNode(value);
    if (node == nullptr) {
        ZQTListNotInList();
    }
    return RemoveNode(node);
}

ZQ_TList& ZQ_TList::RemoveNode(ZQ_TListNode* node) {
    // Checked first, as unlinking a node of another list could change this list's head or tail.
    // The node is deleted below, so pointers to it must not be used afterwards.
    CheckNode(node);
    Unlink(node);
    --m_count;
    delete node;
    return *this;
}

ZQ_TList& ZQ_TList::RemoveAt(ZQ_TUInt32 index) {
    return RemoveNode(GetNodeAt(index));
}
ZQ_TList& ZQ_TList::RemoveFirst() {
    return RemoveNode(GetFirstNode());
}
ZQ_TList& ZQ_TList::RemoveLast() {
    return RemoveNode(GetLastNode());
}

bool ZQ_TList::IsEqual(const ZQ_TList& other) const {
    if (m_count != other.m_count) {
        return false;
    }
    // Equal counts let the loop test only a, because b runs out at the same step. Order matters:
    // 1, 2 differs from 2, 1.
    for (const ZQ_TListNode *a = m_head, *b = other.m_head; a != nullptr;
         a = a->next, b = b->next) {
        if (a->value != b->value) {
            return false;
        }
    }
    return true;
}

void ZQ_TList::Pack(ZQ_IPacking& packer) const {
    packer.Pack(m_count);
    for (const ZQ_TListNode* node = m_head; node != nullptr; node = node->next) {
        packer.PackObject(node->value);
    }
}

void ZQ_TList::Unpack(ZQ_IUnpacking& unpacker) {
    Clear();
    ZQ_TUInt32 count = 0;
    unpacker.Unpack(count);
    unpacker.CheckAvailable(count); // every element takes a byte at least
    for (ZQ_TUInt32 i = 0; i < count; ++i) {
        // An empty element is appended first and then filled in place through m_tail, which avoids
        // copying the unpacked value. If unpacking throws, the elements so far, with this one,
        // stay in the list.
        Append(ZQ_TAny());
        unpacker.UnpackObject(m_tail->value);
    }
}

ZQ_IPackable* ZQ_TList::Clone() const {
    return new ZQ_TList(*this);
}

bool ZQ_TList::IsEqual(const ZQ_IPackable* other) const {
    const auto* list =
        other == nullptr ? nullptr : static_cast<const ZQ_TList*>(other->CastTo("ZQ_TList"));
    return list != nullptr && IsEqual(*list);
}

ZQ_IPackable* ZQ_TList::Duplicate() {
    // Unlike Clone, this moves the nodes into the new list and leaves this one empty.
    return new ZQ_TList(std::move(*this));
}

ZQ_IIterationInfo* ZQ_TList::CreateIterationInfo() const {
    // The const is cast away because the cursor can also remove elements. The caller owns the
    // cursor; the iterators delete theirs.
    return new ZQ_TListIterationInfo(const_cast<ZQ_TList*>(this));
}

std::ostream& ZQ_TList::Print(std::ostream& out) const {
    out << "LIST\n" << GetIndentText() << "{\n";
    Indent();
    for (const ZQ_TListNode* node = m_head; node != nullptr; node = node->next) {
        out << GetIndentText();
        Indent();
        node->value.Print(out);
        out << '\n';
        Unindent();
    }
    Unindent();
    return out << GetIndentText() << '}';
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TList, ZQ_TObject, &ZQTListFactory, &ZQTListInitialize,
                       &ZQ_IPackable::StaticClassInfo, &ZQ_IIteratable::StaticClassInfo,
                       &ZQ_IPrintable::StaticClassInfo, &ZQ_IHumanReadable::StaticClassInfo)

void* ZQ_TList::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TList")) {
        return const_cast<ZQ_TList*>(this);
    }
    // The bases are asked in turn and the first non-null answer wins. Each call converts this to
    // the interface before the pointer becomes a void*.
    void* part = ZQ_TObject::QueryInterface(name);
    if (part == nullptr) {
        part = ZQ_IPackable::QueryPart(this, name);
    }
    if (part == nullptr) {
        part = ZQ_IIteratable::QueryPart(this, name);
    }
    if (part == nullptr) {
        part = ZQ_IPrintable::QueryPart(this, name);
    }
    return part != nullptr ? part : ZQ_IHumanReadable::QueryPart(this, name);
}

// ---- the list's cursor ----

ZQ_TListIterationInfo::ZQ_TListIterationInfo(ZQ_TList* list)
    : m_beforeBegin(list->IsEmpty() ? 1 : 0), m_afterEnd(list->IsEmpty() ? 1 : 0), m_list(list),
      m_current(list->IsEmpty() ? nullptr : list->GetFirstNode()) {}

// Copies the position but not m_key, which each cursor deletes in its destructor; a shared key
// would be deleted twice.
ZQ_TListIterationInfo::ZQ_TListIterationInfo(const ZQ_TListIterationInfo& other)
    : ZQ_IInterface(), ZQ_IIterationInfo(), ZQ_TObject(other), m_beforeBegin(other.m_beforeBegin),
      m_afterEnd(other.m_afterEnd), m_list(other.m_list), m_current(other.m_current) {}

ZQ_TListIterationInfo::~ZQ_TListIterationInfo() {
    delete m_key;
}

void ZQ_TListIterationInfo::CheckList() const {
    if (m_list == nullptr) {
        ZQ_Raise<ZQ_EIteratorNotInitialized>(kZQ_SourceTList, 0);
    }
}

void ZQ_TListIterationInfo::CheckCurrent() const {
    if (m_current == nullptr) {
        ZQ_Raise<ZQ_EIteratorOutOfBounds>(kZQ_SourceTList, 0);
    }
}

ZQ_IIterationInfo* ZQ_TListIterationInfo::Clone() const {
    return new ZQ_TListIterationInfo(*this);
}

ZQ_IIterationInfo& ZQ_TListIterationInfo::First() {
    CheckList();
    m_current = m_list->IsEmpty() ? nullptr : m_list->GetFirstNode();
    // An empty list sets both flags, so the cursor is before the beginning and after the end at
    // once; on an element both are cleared.
    m_beforeBegin = m_afterEnd = m_current == nullptr ? 1 : 0;
    return *this;
}

ZQ_IIterationInfo& ZQ_TListIterationInfo::Last() {
    CheckList();
    m_current = m_list->IsEmpty() ? nullptr : m_list->GetLastNode();
    m_beforeBegin = m_afterEnd = m_current == nullptr ? 1 : 0;
    return *this;
}

ZQ_IIterationInfo& ZQ_TListIterationInfo::Next() {
    CheckList();
    // From before the beginning, the step enters at the head. From the last element m_current
    // becomes null and m_afterEnd is set; further calls stay there, and Previous returns to the
    // last element.
    if (m_beforeBegin != 0) {
        return First();
    }
    if (m_current != nullptr) {
        m_current = m_current->next;
    }
    m_afterEnd = m_current == nullptr ? 1 : 0;
    return *this;
}

ZQ_IIterationInfo& ZQ_TListIterationInfo::Previous() {
    CheckList();
    if (m_afterEnd != 0) {
        return Last();
    }
    if (m_current != nullptr) {
        m_current = m_current->previous;
    }
    m_beforeBegin = m_current == nullptr ? 1 : 0;
    return *this;
}

ZQ_IPackable* ZQ_TListIterationInfo::GetKey() {
    CheckCurrent();
    if (m_key == nullptr) {
        // The key is the node's address held in a ZQ_TAny. One object is reused, so a later GetKey
        // overwrites what an earlier one returned, and the caller must not delete it.
        m_key = new ZQ_TAny;
    }
    *m_key = static_cast<void*>(m_current);
    return m_key;
}

ZQ_TAny& ZQ_TListIterationInfo::GetValue() {
    CheckCurrent();
    return m_current->value;
}

ZQ_IIterationInfo& ZQ_TListIterationInfo::Remove() {
    CheckList();
    CheckCurrent();
    // The cursor steps back while the node's links can still be read. Removing B from A, B, C
    // leaves it on A, so Next gives C; removing the first element sets m_beforeBegin, so Next
    // gives the new head.
    ZQ_TListNode* removed = m_current;
    Previous();
    m_list->RemoveNode(removed);
    return *this;
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TListIterationInfo, ZQ_TObject, &ZQTListIterationInfoFactory, nullptr,
                       &ZQ_IIterationInfo::StaticClassInfo)

void* ZQ_TListIterationInfo::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TListIterationInfo")) {
        return const_cast<ZQ_TListIterationInfo*>(this);
    }
    void* part = ZQ_TObject::QueryInterface(name);
    return part != nullptr ? part : ZQ_IIterationInfo::QueryPart(this, name);
}

void ZQ_TList::WriteBody(ZQ_THumanReadableStream& writer) const {
    for (const ZQ_TListNode* node = m_head; node != nullptr; node = node->next) {
        if (node != m_head) {
            writer.WriteText("\n").WriteIndent();
        }
        writer.WriteObject(node->value);
    }
}

bool ZQ_TList::ReadBody(ZQ_THumanReadableStream& reader) {
    Clear();
    ZQ_TAny scratch;
    reader.SkipWhiteSpace();
    for (ZQ_TUInt8 byte = reader.Read(); byte != '}'; byte = reader.Read()) {
        // A byte other than the closing brace belongs to the next object and has to be put back
        // before that is read. The brace itself is consumed.
        reader.PushBack(byte);
        reader.ReadObject(scratch);
        Append(scratch);
        reader.SkipWhiteSpace();
    }
    return true;
}
