/*
 * Gives access to a container's elements through two iterators, one read-only and one that can
 * also change and remove elements. Each keeps a container pointer, which it does not own, and a
 * cursor made by that container, which it deletes. Moves and queries pass through Cursor(), which
 * raises if there is no cursor, and from there to the container's own ZQ_IIterationInfo. The two
 * interfaces behind this also get their class records and name lookup here.
 */
#include "ZQTypes/zq_titerator.h"

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"

namespace {

ZQ_TClassInfo* ZQTIteratorInterfaceRecord(const char* name) {
    ZQ_TClassInfo* record = ZQ_ClassRegistry::FindOrAddClass(1, name, 0, nullptr, nullptr, nullptr);
    // Later calls with the same name find a record that is already filled; the flag keeps
    // ZQ_IInterface from being added as a base again.
    if (record->isFilled == 0) {
        record->AddBase(ZQ_IInterface::StaticClassInfo());
        record->isFilled = 1;
    }
    return record;
}

// The part arrives already converted to its interface, because a void* can no longer be adjusted
// to another base. An unknown name gives null, which lets a caller go on to the next base.
void* ZQTIteratorPart(const ZQ_IInterface* root, void* part, const char* own, const char* name) {
    if (ZQ_NameIs(name, own)) {
        return part;
    }
    return ZQ_NameIs(name, "ZQ_IInterface") ? const_cast<ZQ_IInterface*>(root) : nullptr;
}

ZQ_TObject* ZQTIteratorConstFactory() {
    return new ZQ_TConstIterator;
}
ZQ_TObject* ZQTIteratorFactory() {
    return new ZQ_TIterator;
}

[[noreturn]] void ZQTIteratorNotInitialized() {
    ZQ_Raise<ZQ_EIteratorNotInitialized>(kZQ_SourceTIterator, 0);
}

} // namespace

ZQ_TClassInfo* ZQ_IIteratable::StaticClassInfo() {
    return ZQTIteratorInterfaceRecord("ZQ_IIteratable");
}

ZQ_TClassInfo* ZQ_IIterationInfo::StaticClassInfo() {
    return ZQTIteratorInterfaceRecord("ZQ_IIterationInfo");
}

void* ZQ_IIteratable::QueryPart(const ZQ_IIteratable* part, const char* name) {
    return ZQTIteratorPart(part, const_cast<ZQ_IIteratable*>(part), "ZQ_IIteratable", name);
}

void* ZQ_IIterationInfo::QueryPart(const ZQ_IIterationInfo* part, const char* name) {
    return ZQTIteratorPart(part, const_cast<ZQ_IIterationInfo*>(part), "ZQ_IIterationInfo", name);
}

// ---- ZQ_TConstIterator ----

ZQ_TConstIterator::ZQ_TConstIterator(const ZQ_IIteratable* container)
    : m_container(container),
      m_cursor(container != nullptr ? container->CreateIterationInfo() : nullptr) {}

// The copy shares the container but gets a fresh cursor, so it does not keep the other's position:
// with a ZQ_TList, copying an iterator that stands on the third element gives one on the first.
ZQ_TConstIterator::ZQ_TConstIterator(const ZQ_TConstIterator& other)
    : ZQ_IInterface(), ZQ_TObject(other), m_container(other.m_container),
      m_cursor(other.m_container != nullptr ? other.m_container->CreateIterationInfo() : nullptr) {}

ZQ_TConstIterator::~ZQ_TConstIterator() {
    delete m_cursor;
}

ZQ_TConstIterator& ZQ_TConstIterator::operator=(const ZQ_TConstIterator& other) {
    // Self-assignment returns early, since Attach would replace the cursor and lose the position.
    return this == &other ? *this : Attach(other.m_container);
}

ZQ_TConstIterator& ZQ_TConstIterator::Attach(const ZQ_IIteratable* container) {
    // The new cursor is made before the old one is deleted, so an exception from
    // CreateIterationInfo leaves the iterator as it was. A null container detaches it.
    ZQ_IIterationInfo* cursor = container != nullptr ? container->CreateIterationInfo() : nullptr;
    delete m_cursor;
    m_cursor = cursor;
    m_container = container;
    return *this;
}

ZQ_IIterationInfo& ZQ_TConstIterator::Cursor() const {
    // Without a cursor even IsBeforeBegin and IsAfterEnd raise here instead of answering.
    if (m_cursor == nullptr) {
        ZQTIteratorNotInitialized();
    }
    return *m_cursor;
}

ZQ_TConstIterator& ZQ_TConstIterator::First() {
    Cursor().First();
    return *this;
}

ZQ_TConstIterator& ZQ_TConstIterator::Next() {
    Cursor().Next();
    return *this;
}

ZQ_TConstIterator& ZQ_TConstIterator::Previous() {
    Cursor().Previous();
    return *this;
}

ZQ_TConstIterator& ZQ_TConstIterator::Last() {
    Cursor().Last();
    return *this;
}

bool ZQ_TConstIterator::IsBeforeBegin() const {
    return Cursor().IsBeforeBegin();
}
bool ZQ_TConstIterator::IsAfterEnd() const {
    return Cursor().IsAfterEnd();
}
ZQ_IPackable* ZQ_TConstIterator::GetKey() const {
    return Cursor().GetKey();
}
const ZQ_TAny& ZQ_TConstIterator::GetCurrent() const {
    return Cursor().GetValue();
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TConstIterator, ZQ_TObject, &ZQTIteratorConstFactory, nullptr, nullptr)

void* ZQ_TConstIterator::QueryInterface(const char* name) const {
    // A null name asks for the class record, not an interface pointer, so the caller must know
    // which of the two the void* holds.
    if (name == nullptr) {
        return StaticClassInfo();
    }
    return ZQ_NameIs(name, "ZQ_TConstIterator") ? const_cast<ZQ_TConstIterator*>(this)
                                                : ZQ_TObject::QueryInterface(name);
}

// ---- ZQ_TIterator ----

ZQ_TIterator::ZQ_TIterator(ZQ_IIteratable* container)
    : m_container(container),
      m_cursor(container != nullptr ? container->CreateIterationInfo() : nullptr) {}

ZQ_TIterator::ZQ_TIterator(const ZQ_TIterator& other)
    : ZQ_IInterface(), ZQ_TObject(other), m_container(other.m_container),
      m_cursor(other.m_container != nullptr ? other.m_container->CreateIterationInfo() : nullptr) {}

ZQ_TIterator::~ZQ_TIterator() {
    delete m_cursor;
}

ZQ_TIterator& ZQ_TIterator::operator=(const ZQ_TIterator& other) {
    return this == &other ? *this : Attach(other.m_container);
}

ZQ_TIterator& ZQ_TIterator::Attach(ZQ_IIteratable* container) {
    ZQ_IIterationInfo* cursor = container != nullptr ? container->CreateIterationInfo() : nullptr;
    delete m_cursor;
    m_cursor = cursor;
    m_container = container;
    return *this;
}

ZQ_IIterationInfo& ZQ_TIterator::Cursor() const {
    if (m_cursor == nullptr) {
        ZQTIteratorNotInitialized();
    }
    return *m_cursor;
}

ZQ_TIterator& ZQ_TIterator::First() {
    Cursor().First();
    return *this;
}

ZQ_TIterator& ZQ_TIterator::Next() {
    Cursor().Next();
    return *this;
}

ZQ_TIterator& ZQ_TIterator::Previous() {
    Cursor().Previous();
    return *this;
}

ZQ_TIterator& ZQ_TIterator::Last() {
    Cursor().Last();
    return *this;
}

bool ZQ_TIterator::IsBeforeBegin() const {
    return Cursor().IsBeforeBegin();
}
bool ZQ_TIterator::IsAfterEnd() const {
    return Cursor().IsAfterEnd();
}
ZQ_IPackable* ZQ_TIterator::GetKey() const {
    return Cursor().GetKey();
}
// With a ZQ_TList the reference is to the value inside the node, so assigning to it changes the
// list.
ZQ_TAny& ZQ_TIterator::GetCurrent() const {
    return Cursor().GetValue();
}

ZQ_TIterator& ZQ_TIterator::Remove() {
    // Where the iterator stands afterwards is up to the cursor; the list's steps back to the
    // previous element, so a following Next reaches the one after the removed.
    Cursor().Remove();
    return *this;
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TIterator, ZQ_TObject, &ZQTIteratorFactory, nullptr, nullptr)

void* ZQ_TIterator::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    return ZQ_NameIs(name, "ZQ_TIterator") ? const_cast<ZQ_TIterator*>(this)
                                           : ZQ_TObject::QueryInterface(name);
}
