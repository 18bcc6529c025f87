/*
 * Builds, numbers and tears down a tree of groups, elements and masks laid over input paths.
 * TObjectData takes the objects, the paths and the list cells from one allocator, so an object
 * goes back through DestroyObject, not through delete. Parents hold children and masks in lists
 * made at the first insertion, and destroying a parent destroys what its lists hold. Once the tree
 * is filled, PrepareForSweep finishes the paths and then numbers the tree from the root.
 */
#include "graphics/planarmap/GMInputObjects.h"

#include "graphics/geometry/ADTFixedSizeAllocator.h"
#include "graphics/geometry/ADTSmallAllocator.h"
#include "graphics/planarmap/GMElementAttribute.h"
#include "graphics/planarmap/GMInputPath.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>

namespace GeoMapper::Input {

TObjectList::TObjectList(ADT::TAllocator* allocator) : Allocator_(allocator) {
    if (!Allocator_) {
        Allocator_ = new ADT::TFixedSizeAllocator(sizeof(TObjectListCell), 256);
        OwnsAllocator_ = true;
    }
}

TObjectList::~TObjectList() {
    // The cells go back first, while the allocator they came from still exists.
    ReleaseCells();
    if (OwnsAllocator_)
        delete Allocator_;
}

TObjectListCell* TObjectList::Insert(TObject* object, bool atTail) {
    void* storage = Allocator_->Allocate(sizeof(TObjectListCell));
    if (!storage)
        throw std::bad_alloc();
    auto* cell = new (storage) TObjectListCell;
    cell->Object = object;
    if (atTail) {
        // In an empty list the new cell becomes the other end too: with Tail null, the assignment
        // lands on Head.
        cell->Prev = Tail;
        (Tail ? Tail->Next : Head) = cell;
        Tail = cell;
    } else {
        cell->Next = Head;
        (Head ? Head->Prev : Tail) = cell;
        Head = cell;
    }
    ++Count;
    // An object remembers one cell only, so inserting it into a second list would overwrite the
    // link to the first.
    object->Cell = cell;
    return cell;
}

void TObjectList::ReleaseCells() {
    for (TObjectListCell* c = Head; c;) {
        // The link is read before the cell is freed, since the cell's memory may not be touched
        // afterwards.
        TObjectListCell* next = c->Next;
        Allocator_->Free(c, sizeof(TObjectListCell));
        --Count;
        c = next;
    }
    Head = Tail = nullptr;
}

namespace {
void DestroyList(TObjectList*& list, TObjectData* data) {
    if (!list)
        return;
    // Objects are destroyed while the cells that lead to them are still live; deleting the list
    // then returns the cells. For a group this recurses through its own lists.
    for (TObjectListCell* c = list->Head; c; c = c->Next)
        data->DestroyObject(c->Object);
    delete list;
    list = nullptr;
}

TObjectList* EnsureList(TObjectList*& list, TObjectData* data) {
    // A null list stands for an empty one, which is why DestroyList and NumberList accept null.
    if (!list)
        list = new TObjectList(data ? data->Allocator() : nullptr);
    return list;
}

int32_t NumberList(const TObjectList* list, int32_t next) {
    if (list)
        for (const TObjectListCell* c = list->Head; c; c = c->Next)
            next = c->Object->Number(next);
    return next;
}
} // namespace

TObject::~TObject() = default;

// An object takes `first` and its contents take the numbers after it. A root numbered 1 with one
// element that has one hard mask gives the element 2 and the mask 3, and answers 4.
int32_t TObject::Number(int32_t first) {
    Order = first;
    int32_t next = first + 1;
    switch (Kind) {
    case TObjectKind::Element: {
        auto* e = static_cast<TElement*>(this);
        // A path used by several objects keeps the number of the last one visited, which is the
        // highest.
        e->Path->Order = first;
        return NumberList(e->Masks, next);
    }
    case TObjectKind::HardMask:
        static_cast<THardMask*>(this)->Path->Order = first;
        return next;
    case TObjectKind::Group: {
        auto* g = static_cast<TGroup*>(this);
        // Children are numbered before the group's own masks, so those masks get higher numbers
        // than everything inside the group.
        next = NumberList(g->Children, next);
        return NumberList(g->Masks, next);
    }
    case TObjectKind::SoftMask:
        // The content is a group with a number of its own: a soft mask at 5 has its content at 6
        // and the first child at 7.
        return static_cast<TSoftMask*>(this)->Content.Number(next);
    default:
        return next;
    }
}

// Runs after the destructor of a derived group, so a group's children are gone before its masks.
TGraphicsObject::~TGraphicsObject() {
    DestroyList(Masks, Data);
}

THardMask* TGraphicsObject::AddHardMask(TPath* path) {
    // A null path throws here, before anything is linked. Masks go in at the head, so the latest
    // one comes first and is numbered first.
    THardMask* mask = Data->NewHardMask(this, path);
    InsertMask(mask, false);
    path->AddObject(mask);
    return mask;
}

void TGraphicsObject::InsertMask(TObject* mask, bool atTail) {
    EnsureList(Masks, Data)->Insert(mask, atTail);
}

TGroup::TGroup(TObjectData* data, TObject* parent)
    : TGraphicsObject(data, TObjectKind::Group, parent),
      GroupFlags(2u | (2u << 2) | (2u << 4) | kPassThrough) {
    // Knockout is copied once, at creation; changing the parent later does not reach existing
    // groups. A soft mask's content has the mask as its parent, not a group, and so inherits
    // nothing.
    if (parent && parent->Kind == TObjectKind::Group)
        GroupFlags |= static_cast<TGroup*>(parent)->GroupFlags & kKnockout;
}

TGroup::~TGroup() {
    DestroyList(Children, Data);
}

TElement* TGroup::AddElement(TPath* path, const TElementAttribute* attribute, bool append) {
    TElement* element = Data->NewElement(this, path, attribute);
    InsertChild(element, append);
    // The path is told last, so an element whose constructor throws is neither in the children nor
    // known to the path.
    path->AddObject(element);
    return element;
}

TGroup* TGroup::AddGroup(const TElementAttribute* attribute) {
    TGroup* group = Data->NewGroup(this);
    group->Attribute = attribute;
    InsertChild(group, true);
    return group;
}

void TGroup::InsertChild(TObject* child, bool atTail) {
    EnsureList(Children, Data)->Insert(child, atTail);
}

TElement::TElement(TObjectData* data, TGroup* parent, TPath* path,
                   const TElementAttribute* attribute)
    : TGraphicsObject(data, TObjectKind::Element, parent), Path(path), Attribute(attribute) {
    if (!path || !attribute)
        throw std::invalid_argument("an element needs a path and an attribute");
    uint32_t presence = static_cast<uint32_t>(attribute->GetPresenceLevel()) & 3;
    uint32_t shape = static_cast<uint32_t>(attribute->GetShapeLevel()) & 3;
    uint32_t opacity = static_cast<uint32_t>(attribute->GetOpacityLevel()) & 3;
    // Packs the levels two bits each, as the accessors unpack them: presence 1, shape 2 and
    // opacity 3 give 1 + 8 + 48 = 57. They are read from the attribute once, here.
    Levels = presence | (shape << 2) | (opacity << 4);
}

// The destructor is pure virtual but still needs a body, because derived destructors call it.
TMaskObject::~TMaskObject() = default;

TSoftMask::TSoftMask(TObjectData* data, TObject* owner, uintptr_t key, uint32_t flags)
    : TMaskObject(data, TObjectKind::SoftMask, owner), Content(data, this), MaskKey(key),
      MaskFlags(flags) {}

TObjectData::TObjectData() : Allocator_(std::make_unique<ADT::TSmallAllocator>(1024)) {
    Root_ = Make<TGroup>(this, nullptr);
}

TObjectData::~TObjectData() {
    Allocator_->DisableFree();
    // Destroying the tree returns objects and cells to the allocator, so the allocator is reset
    // last. A path still open gives its builder back to its chain store below, so that store must
    // outlive this object.
    DestroyObject(Root_);
    Root_ = nullptr;
    for (TPath* path : Paths_) {
        path->~TPath();
        Allocator_->Free(path, sizeof(TPath));
    }
    Paths_.clear();
    Allocator_.reset();
}

template <typename T, typename... Args>
T* TObjectData::Make(Args&&... args) {
    void* storage = Allocator_->Allocate(sizeof(T));
    if (!storage)
        throw std::bad_alloc();
    try {
        return new (storage) T(std::forward<Args>(args)...);
    } catch (...) {
        // A constructor that throws, as TElement's does on a null path, leaves no object to
        // destroy, only storage to return.
        Allocator_->Free(storage, sizeof(T));
        throw;
    }
}

TPath* TObjectData::NewPath(TChainData* chains) {
    // Room for the path is made before it is, so the push cannot throw and leak it; the room
    // doubles, as push_back's would: reserving one more each time copies the list every time,
    // quadratic in the paths of a map.
    if (Paths_.size() == Paths_.capacity())
        Paths_.reserve(std::max<size_t>(16, 2 * Paths_.size()));
    TPath* path = Make<TPath>(chains);
    Paths_.push_back(path);
    return path;
}

// Only makes the element. The caller must insert it, because numbering and destruction find
// objects through the lists.
TElement* TObjectData::NewElement(TGroup* group, TPath* path, const TElementAttribute* attribute) {
    return Make<TElement>(this, group, path, attribute);
}

THardMask* TObjectData::NewHardMask(TObject* owner, TPath* path) {
    if (!path)
        throw std::invalid_argument("a hard mask needs a path");
    return Make<THardMask>(this, owner, path);
}

TGroup* TObjectData::NewGroup(TObject* parent) {
    return Make<TGroup>(this, parent);
}

TSoftMask* TObjectData::AddSoftMask(TGraphicsObject* owner, uintptr_t key, uint32_t flags) {
    TSoftMask* mask = Make<TSoftMask>(this, owner, key, flags);
    owner->InsertMask(mask, false);
    return mask;
}

void TObjectData::PrepareForSweep() {
    for (TPath* path : Paths_)
        path->Finish();
    // Paths that no object in the tree uses stay at 0, which no object gets since numbering starts
    // at 1. Clearing first also drops numbers from an earlier call.
    for (TPath* path : Paths_)
        path->Order = 0;
    Root_->Number(1);
}

void TObjectData::DestroyObject(TObject* object) {
    if (!object)
        return;
    uint64_t size;
    // The size must equal the one Make allocated, and it is chosen before the destructor ends the
    // life of Kind. A new kind needs a case here and in TObject::Number; an unlisted kind is
    // neither destroyed nor freed.
    switch (object->Kind) {
    case TObjectKind::Element:
        size = sizeof(TElement);
        break;
    case TObjectKind::Group:
        size = sizeof(TGroup);
        break;
    case TObjectKind::HardMask:
        size = sizeof(THardMask);
        break;
    case TObjectKind::SoftMask:
        size = sizeof(TSoftMask);
        break;
    default:
        return;
    }
    object->~TObject();
    Allocator_->Free(object, size);
}

} // namespace GeoMapper::Input
