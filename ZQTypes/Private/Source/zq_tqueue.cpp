#include "ZQTypes/zq_tqueue.h"

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_ipacking.h"
#include "ZQTypes/zq_thumanreadablestream.h"

#include <ostream>

namespace {

ZQ_TObject* ZQTQueueFactory() {
    return new ZQ_TQueue;
}

ZQ_TObject* ZQTQueueIterationInfoFactory() {
    return new ZQ_TQueueIterationInfo;
}

template <class E>
[[noreturn]] void ZQTQueueRaise(ZQ_TUInt32 line) {
    ZQ_Raise<E>(kZQ_SourceTQueue, line);
}

} // namespace

ZQ_TQueue::ZQ_TQueue(const ZQ_TQueue& other)
    : ZQ_IInterface(), ZQ_IPackable(), ZQ_IIteratable(), ZQ_IPrintable(), ZQ_IHumanReadable(),
      ZQ_TObject(other) {
    for (const Node* node = other.m_first; node != nullptr; node = node->next) {
        LinkAfter(m_last, NewNode(ZQ_TAny(node->value), node->priority));
    }
}

ZQ_TQueue::~ZQ_TQueue() {
    Clear();
}

ZQ_TQueue& ZQ_TQueue::operator=(const ZQ_TQueue& other) {
    if (this != &other) {
        ZQ_TQueue copy(other);
        Clear();
        m_first = copy.m_first;
        m_last = copy.m_last;
        m_count = copy.m_count;
        for (Node* node = m_first; node != nullptr; node = node->next) {
            node->owner = this;
        }
        copy.m_first = copy.m_last = nullptr;
        copy.m_count = 0;
    }
    return *this;
}

void ZQ_TQueue::Clear() {
    while (m_first != nullptr) {
        Node* next = m_first->next;
        delete m_first;
        m_first = next;
    }
    m_last = nullptr;
    m_count = 0;
}

ZQ_TQueue::Node* ZQ_TQueue::NewNode(ZQ_TAny&& value, ZQ_TInt32 priority) {
    return new Node{this, std::move(value), priority, nullptr, nullptr};
}

ZQ_TQueue::Node* ZQ_TQueue::LinkBefore(Node* anchor, Node* node) {
    if (anchor == nullptr) {
        return LinkAfter(m_last, node);
    }
    node->next = anchor;
    node->previous = anchor->previous;
    (anchor->previous != nullptr ? anchor->previous->next : m_first) = node;
    anchor->previous = node;
    ++m_count;
    return node;
}

ZQ_TQueue::Node* ZQ_TQueue::LinkAfter(Node* anchor, Node* node) {
    node->previous = anchor;
    node->next = anchor != nullptr ? anchor->next : m_first;
    (node->next != nullptr ? node->next->previous : m_last) = node;
    (anchor != nullptr ? anchor->next : m_first) = node;
    ++m_count;
    return node;
}

ZQ_TQueue::Node* ZQ_TQueue::LinkAhead(Node* node) {
    Node* at = m_first;
    while (at != nullptr && at->priority > node->priority) {
        at = at->next;
    }
    return LinkBefore(at, node);
}

ZQ_TQueue::Node* ZQ_TQueue::LinkBehind(Node* node) {
    Node* at = m_last;
    while (at != nullptr && at->priority < node->priority) {
        at = at->previous;
    }
    return LinkAfter(at, node);
}

void ZQ_TQueue::Unlink(Node* node) {
    (node->previous != nullptr ? node->previous->next : m_first) = node->next;
    (node->next != nullptr ? node->next->previous : m_last) = node->previous;
    node->next = node->previous = nullptr;
    --m_count;
}

void ZQ_TQueue::CheckNode(const Node* node) const {
    if (node == nullptr || node->owner != this) {
        ZQTQueueRaise<ZQ_EElementNotInQueue>(__LINE__);
    }
}

bool ZQ_TQueue::Contains(const ZQ_TAny& value) const {
    for (const Node* node = m_first; node != nullptr; node = node->next) {
        if (node->value == value) {
            return true;
        }
    }
    return false;
}

ZQ_TQueue::Node* ZQ_TQueue::GetNodeAt(ZQ_TUInt32 index) const {
    if (index >= m_count) {
        ZQTQueueRaise<ZQ_EOutOfBoundsOfQueue>(__LINE__);
    }
    Node* node = m_first;
    while (index-- != 0) {
        node = node->next;
    }
    return node;
}

ZQ_TQueue::Node* ZQ_TQueue::FindNode(const ZQ_TAny& value) const {
    for (Node* node = m_first; node != nullptr; node = node->next) {
        if (node->value == value) {
            return node;
        }
    }
    ZQTQueueRaise<ZQ_EElementNotInQueue>(__LINE__);
}

ZQ_TQueue::Node* ZQ_TQueue::GetFirstNode() const {
    if (m_first == nullptr) {
        ZQTQueueRaise<ZQ_EOutOfBoundsOfQueue>(__LINE__);
    }
    return m_first;
}

ZQ_TQueue::Node* ZQ_TQueue::GetLastNode() const {
    if (m_last == nullptr) {
        ZQTQueueRaise<ZQ_EOutOfBoundsOfQueue>(__LINE__);
    }
    return m_last;
}

ZQ_TQueue::Node* ZQ_TQueue::InsertAhead(ZQ_TAny&& value, ZQ_TInt32 priority) {
    return LinkAhead(NewNode(std::move(value), priority));
}

ZQ_TQueue::Node* ZQ_TQueue::InsertAhead(const ZQ_TAny& value, ZQ_TInt32 priority) {
    return InsertAhead(ZQ_TAny(value), priority);
}

ZQ_TQueue::Node* ZQ_TQueue::PushFront(ZQ_TAny&& value) {
    const ZQ_TInt32 priority = m_first != nullptr ? m_first->priority : 0;
    return LinkBefore(m_first, NewNode(std::move(value), priority));
}

ZQ_TQueue::Node* ZQ_TQueue::PushFront(const ZQ_TAny& value) {
    return PushFront(ZQ_TAny(value));
}

ZQ_TQueue::Node* ZQ_TQueue::InsertBehind(ZQ_TAny&& value, ZQ_TInt32 priority) {
    return LinkBehind(NewNode(std::move(value), priority));
}

ZQ_TQueue::Node* ZQ_TQueue::InsertBehind(const ZQ_TAny& value, ZQ_TInt32 priority) {
    return InsertBehind(ZQ_TAny(value), priority);
}

ZQ_TQueue::Node* ZQ_TQueue::PushBack(ZQ_TAny&& value) {
    const ZQ_TInt32 priority = m_last != nullptr ? m_last->priority : 0;
    return LinkAfter(m_last, NewNode(std::move(value), priority));
}

ZQ_TQueue::Node* ZQ_TQueue::PushBack(const ZQ_TAny& value) {
    return PushBack(ZQ_TAny(value));
}

ZQ_TQueue::Node* ZQ_TQueue::InsertBefore(Node* node, ZQ_TAny&& value) {
    if (node == nullptr) {
        return PushBack(std::move(value));
    }
    CheckNode(node);
    return LinkBefore(node, NewNode(std::move(value), node->priority));
}

ZQ_TQueue::Node* ZQ_TQueue::InsertBefore(Node* node, const ZQ_TAny& value) {
    return InsertBefore(node, ZQ_TAny(value));
}

ZQ_TQueue::Node* ZQ_TQueue::InsertAfter(Node* node, ZQ_TAny&& value) {
    if (node == nullptr) {
        return PushFront(std::move(value));
    }
    CheckNode(node);
    return LinkAfter(node, NewNode(std::move(value), node->priority));
}

ZQ_TQueue::Node* ZQ_TQueue::InsertAfter(Node* node, const ZQ_TAny& value) {
    return InsertAfter(node, ZQ_TAny(value));
}

ZQ_TQueue& ZQ_TQueue::operator+=(ZQ_TAny&& value) {
    Enqueue(std::move(value));
    return *this;
}

ZQ_TQueue& ZQ_TQueue::operator+=(const ZQ_TAny& value) {
    Enqueue(value);
    return *this;
}

ZQ_TQueue& ZQ_TQueue::Remove(const ZQ_TAny& value) {
    return Remove(FindNode(value));
}

ZQ_TQueue& ZQ_TQueue::Remove(Node* node) {
    CheckNode(node);
    Unlink(node);
    delete node;
    return *this;
}

ZQ_TQueue& ZQ_TQueue::SetPriority(const ZQ_TAny& value, ZQ_TInt32 priority) {
    return SetPriority(FindNode(value), priority);
}

ZQ_TQueue& ZQ_TQueue::SetPriority(Node* node, ZQ_TInt32 priority) {
    CheckNode(node);
    Unlink(node);
    node->priority = priority;
    LinkBehind(node);
    return *this;
}

bool ZQ_TQueue::operator==(const ZQ_TQueue& other) const {
    if (m_count != other.m_count) {
        return false;
    }
    for (const Node *a = m_first, *b = other.m_first; a != nullptr; a = a->next, b = b->next) {
        if (a->priority != b->priority || a->value != b->value) {
            return false;
        }
    }
    return true;
}

void ZQ_TQueue::Pack(ZQ_IPacking& packer) const {
    packer.Pack(m_count);
    for (const Node* node = m_first; node != nullptr; node = node->next) {
        packer.Pack(node->priority);
        packer.PackObject(node->value);
    }
}

void ZQ_TQueue::Unpack(ZQ_IUnpacking& unpacker) {
    Clear();
    ZQ_TUInt32 count = 0;
    unpacker.Unpack(count);
    // Every element takes at least its priority item: a count the input cannot hold is refused
    // before anything is made for it.
    unpacker.CheckAvailable(static_cast<ZQ_TUInt64>(count) * 5);
    for (ZQ_TUInt32 i = 0; i < count; ++i) {
        ZQ_TInt32 priority = 0;
        unpacker.Unpack(priority);
        ZQ_TAny value;
        unpacker.UnpackObject(value);
        InsertBehind(std::move(value), priority);
    }
}

bool ZQ_TQueue::IsEqual(const ZQ_IPackable* other) const {
    const auto* queue =
        other == nullptr ? nullptr : static_cast<const ZQ_TQueue*>(other->CastTo("ZQ_TQueue"));
    return queue != nullptr && *this == *queue;
}

ZQ_IIterationInfo* ZQ_TQueue::CreateIterationInfo() const {
    return new ZQ_TQueueIterationInfo(const_cast<ZQ_TQueue*>(this));
}

std::ostream& ZQ_TQueue::Print(std::ostream& out) const {
    out << "QUEUE\n" << GetIndentText() << "{\n";
    Indent();
    for (const Node* node = m_first; node != nullptr; node = node->next) {
        if (node == m_first || node->priority != node->previous->priority) {
            out << GetIndentText() << "Priority " << node->priority << ":\n";
        }
        Indent();
        out << GetIndentText();
        node->value.Print(out);
        out << '\n';
        Unindent();
    }
    Unindent();
    return out << GetIndentText() << '}';
}

void ZQ_TQueue::WriteBody(ZQ_THumanReadableStream& writer) const {
    for (const Node* node = m_first; node != nullptr; node = node->next) {
        if (node != m_first) {
            writer.Apply(HRNewLine);
        }
        writer.WriteInt32(node->priority).WriteText(": ").WriteObject(node->value);
    }
}

bool ZQ_TQueue::ReadBody(ZQ_THumanReadableStream& reader) {
    Clear();
    reader.SkipWhiteSpace();
    for (ZQ_TUInt8 byte = reader.Read(); byte != '}'; byte = reader.Read()) {
        reader.PushBack(byte);
        ZQ_TInt32 priority = 0;
        reader.ReadInt32(priority);
        reader.SkipWhiteSpace();
        reader.Expect(':');
        ZQ_TAny value;
        reader.ReadObject(value);
        InsertBehind(std::move(value), priority);
        reader.SkipWhiteSpace();
    }
    return true;
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TQueue, ZQ_TObject, &ZQTQueueFactory, nullptr,
                       &ZQ_IPackable::StaticClassInfo, &ZQ_IIteratable::StaticClassInfo,
                       &ZQ_IPrintable::StaticClassInfo, &ZQ_IHumanReadable::StaticClassInfo)

void* ZQ_TQueue::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TQueue")) {
        return const_cast<ZQ_TQueue*>(this);
    }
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

// ZQ_TQueueIterationInfo

ZQ_TQueueIterationInfo::ZQ_TQueueIterationInfo(ZQ_TQueue* queue) : m_queue(queue) {
    m_current = queue->IsEmpty() ? nullptr : queue->GetFirstNode();
    m_beforeFirst = m_afterLast = m_current == nullptr ? 1 : 0;
}

void ZQ_TQueueIterationInfo::CheckQueue() const {
    if (m_queue == nullptr) {
        ZQTQueueRaise<ZQ_EIteratorNotInitialized>(__LINE__);
    }
}

void ZQ_TQueueIterationInfo::CheckCurrent() const {
    if (m_current == nullptr) {
        ZQTQueueRaise<ZQ_EIteratorOutOfBounds>(__LINE__);
    }
}

void ZQ_TQueueIterationInfo::StandOn(ZQ_TQueueNode* node, bool beforeFirst, bool afterLast) {
    m_current = node;
    m_beforeFirst = beforeFirst ? 1 : 0;
    m_afterLast = afterLast ? 1 : 0;
}

ZQ_IIterationInfo& ZQ_TQueueIterationInfo::First() {
    CheckQueue();
    ZQ_TQueueNode* first = m_queue->IsEmpty() ? nullptr : m_queue->GetFirstNode();
    StandOn(first, first == nullptr, first == nullptr);
    return *this;
}

ZQ_IIterationInfo& ZQ_TQueueIterationInfo::Last() {
    CheckQueue();
    ZQ_TQueueNode* last = m_queue->IsEmpty() ? nullptr : m_queue->GetLastNode();
    StandOn(last, last == nullptr, last == nullptr);
    return *this;
}

ZQ_IIterationInfo& ZQ_TQueueIterationInfo::Next() {
    CheckQueue();
    if (m_beforeFirst != 0) {
        return First();
    }
    if (m_current != nullptr) {
        m_current = m_current->next;
    }
    m_afterLast = m_current == nullptr ? 1 : 0;
    return *this;
}

ZQ_IIterationInfo& ZQ_TQueueIterationInfo::Previous() {
    CheckQueue();
    if (m_afterLast != 0) {
        return Last();
    }
    if (m_current != nullptr) {
        m_current = m_current->previous;
    }
    m_beforeFirst = m_current == nullptr ? 1 : 0;
    return *this;
}

ZQ_IPackable* ZQ_TQueueIterationInfo::GetKey() {
    CheckCurrent();
    m_key = static_cast<void*>(m_current);
    return &m_key;
}

ZQ_TAny& ZQ_TQueueIterationInfo::GetValue() {
    CheckCurrent();
    return m_current->value;
}

ZQ_IIterationInfo& ZQ_TQueueIterationInfo::Remove() {
    CheckQueue();
    CheckCurrent();
    ZQ_TQueueNode* node = m_current;
    Next();
    m_queue->Remove(node);
    return *this;
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TQueueIterationInfo, ZQ_TObject, &ZQTQueueIterationInfoFactory, nullptr,
                       &ZQ_IIterationInfo::StaticClassInfo)

void* ZQ_TQueueIterationInfo::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TQueueIterationInfo")) {
        return const_cast<ZQ_TQueueIterationInfo*>(this);
    }
    void* part = ZQ_TObject::QueryInterface(name);
    return part != nullptr ? part : ZQ_IIterationInfo::QueryPart(this, name);
}
