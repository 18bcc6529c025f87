/*
 * Turns an ordered list of ancestry chains into a tree of groups, elements and soft masks, and
 * compares and frees such trees. Build splits the chains into runs sharing the object at one
 * depth, makes at most one component per run and recurses one depth further in; elements are also
 * collected in Elements as they are finished. Compare and CompareObjects read that list, the
 * former climbing the parent links as well. Components and list cells live in the allocator's
 * storage, so Release has to take a tree down explicitly.
 */
#include "graphics/planarmap/GMFill.h"

#include "graphics/geometry/ADTAllocator.h"
#include "graphics/planarmap/GMInputObjects.h"

#include <new>
#include <utility>

namespace GeoMapper {

namespace {
// Throws std::bad_alloc when the allocator gives null. The result has to go back through Free with
// the same sizeof(T), not through delete.
template <typename T, typename... Args>
T* NewIn(ADT::TAllocator& allocator, Args&&... args) {
    void* storage = allocator.Allocate(sizeof(T));
    if (!storage)
        throw std::bad_alloc();
    return new (storage) T(std::forward<Args>(args)...);
}

// The root has no object and counts as a group.
int32_t ObjectKind(const TFill::TComponent* c) {
    return c->Object ? c->Object->Kind : Input::TObjectKind::Group;
}

// Chooses between virtual calls and dynamic_cast in ComponentSize and AddChild. It is one plain
// flag for all fills, so change it only while no other thread builds or frees one.
bool sKindsByVirtualCalls = true;

// Both ways must give the size the component was allocated with. In the cast path whatever is
// neither soft mask nor element counts as a group, so a further class would need its own case.
uint64_t ComponentSize(const TFill::TComponent* c) {
    if (sKindsByVirtualCalls)
        return c->StorageBytes();
    if (dynamic_cast<const TFill::TSoftMask*>(c))
        return sizeof(TFill::TSoftMask);
    if (dynamic_cast<const TFill::TElement*>(c))
        return sizeof(TFill::TElement);
    return sizeof(TFill::TGroup);
}

// Works depth first: a child gives up its own contents before its storage goes. The cells go last
// because the loop still reads Next from them.
void ReleaseChildren(TFill::TComponentList& list, ADT::TAllocator& allocator) {
    for (TFill::TCell* cell = list.First; cell; cell = cell->Next) {
        cell->Component->Release(allocator);
        FreeComponent(allocator, cell->Component);
    }
    list.ReleaseCells();
}
} // namespace

void FreeComponent(ADT::TAllocator& allocator, TFill::TComponent* component) {
    // The size is taken first, since finding it needs the dynamic type, which the destructor ends.
    // Children are not freed here, so the component's Release has to come before.
    uint64_t size = ComponentSize(component);
    component->~TComponent();
    allocator.Free(component, size);
}

void TFill::TComponentList::Append(TComponent* component) {
    TCell* cell = NewIn<TCell>(*Allocator);
    cell->Component = component;
    cell->Prev = Last;
    (Last ? Last->Next : First) = cell;
    Last = cell;
    ++Count;
    // Link holds a single cell, so a component belongs in one list at a time.
    component->Link = cell;
}

void TFill::TComponentList::ReleaseCells() {
    for (TCell* cell = First; cell;) {
        TCell* next = cell->Next;
        Allocator->Free(cell, sizeof(TCell));
        --Count;
        cell = next;
    }
    // With First null a second call does nothing, which lets the destructors call this again after
    // Release.
    First = Last = nullptr;
}

TFill::TComponent::~TComponent() = default;

void TFill::TComponent::Release(ADT::TAllocator&) {}

uint64_t TFill::TComponent::StorageBytes() const {
    return sizeof(TGroup);
}

void TFill::SetKindsByVirtualCalls(bool on) {
    sKindsByVirtualCalls = on;
}

void TFill::TComponent::AddChild(TComponent* child) {
    if (sKindsByVirtualCalls) {
        if (TComponentList* list = ChildList())
            list->Append(child);
    } else if (auto* g = dynamic_cast<TGroup*>(this))
        g->Children.Append(child);
    else if (auto* s = dynamic_cast<TSoftMask*>(this))
        s->Children.Append(child);
}

void TFill::TGraphicsComponent::Release(ADT::TAllocator& allocator) {
    if (!SoftMasks)
        return;
    ReleaseChildren(*SoftMasks, allocator);
    SoftMasks->~TComponentList();
    allocator.Free(SoftMasks, sizeof(TComponentList));
    SoftMasks = nullptr;
}

void TFill::TGraphicsComponent::AddSoftMask(TSoftMask* mask, ADT::TAllocator& allocator) {
    if (!SoftMasks) {
        SoftMasks = NewIn<TComponentList>(allocator);
        // Append takes its cells from the list's allocator, so this has to be set before the first
        // one.
        SoftMasks->Allocator = &allocator;
    }
    SoftMasks->Append(mask);
}

TFill::TGroup::~TGroup() {
    Children.ReleaseCells();
}

void TFill::TGroup::Release(ADT::TAllocator& allocator) {
    ReleaseChildren(Children, allocator);
    TGraphicsComponent::Release(allocator);
}

TFill::TSoftMask::~TSoftMask() {
    Children.ReleaseCells();
}

void TFill::TSoftMask::Release(ADT::TAllocator& allocator) {
    ReleaseChildren(Children, allocator);
}

namespace {
// The object `depth` places from the outer end of the chain, or null past its inner end.
const Input::TObject* At(const TAncestry* chain, size_t depth) {
    // Chains run from the innermost object outwards. With three objects, depth 1 reads index 2,
    // depth 3 reads index 0 and depth 4 gives null.
    return depth >= 1 && depth <= chain->size() ? (*chain)[chain->size() - depth] : nullptr;
}

bool IsElementOrGroup(const Input::TObject* o) {
    return o && (o->Kind == Input::TObjectKind::Element || o->Kind == Input::TObjectKind::Group);
}
} // namespace

// Root is overwritten, so an earlier tree must be released first. The allocator is kept by address
// and has to outlive the tree.
void TFill::Build(ADT::TAllocator& allocator, const std::vector<const TAncestry*>& chains,
                  bool complete) {
    Allocator_ = &allocator;
    Index = 0;
    Complete = complete ? 1 : 0;
    Root = NewIn<TGroup>(allocator, nullptr, nullptr, allocator);
    Elements.clear();
    Elements.reserve(chains.size());
    if (!chains.empty())
        BuildLevel(Root, 1, chains.begin(), chains.end());
}

// Only neighbouring chains are joined, so chains through one object must lie side by side or it
// gets several components. Chains too short for this depth form a run of null, which
// BuildComponent drops.
void TFill::BuildLevel(TComponent* parent, size_t depth, TRange begin, TRange end) {
    while (begin != end) {
        TRange runEnd = begin + 1;
        while (runEnd != end && At(*runEnd, depth) == At(*begin, depth))
            ++runEnd;
        BuildComponent(parent, depth, begin, runEnd);
        begin = runEnd;
    }
}

void TFill::BuildComponent(TComponent* parent, size_t depth, TRange begin, TRange end) {
    const TAncestry* last = *(end - 1);
    const Input::TObject* x = At(last, depth);
    if (!x)
        return;
    if (x->Kind == Input::TObjectKind::Group) {
        // Chains that lead into the group's soft masks come first; the content starts at the first
        // chain with an element or group one depth further in. A group without such a chain is not
        // built.
        TRange found = begin;
        while (found != end && !IsElementOrGroup(At(*found, depth + 1)))
            ++found;
        if (found == end)
            return;
        auto* g = NewIn<TGroup>(*Allocator_, parent, x, *Allocator_);
        size_t mark = Elements.size();
        BuildSoftMasks(g, depth + 1, begin, found);
        BuildLevel(g, depth + 1, found, end);
        // The soft masks may already have added elements, so Elements is cut back to the mark;
        // otherwise it would keep pointers into freed components.
        if (g->Children.Count == 0) {
            g->Release(*Allocator_);
            FreeComponent(*Allocator_, g);
            Elements.resize(mark);
        } else {
            parent->AddChild(g);
        }
    } else if (x->Kind == Input::TObjectKind::Element && last->size() == depth) {
        auto* e = NewIn<TElement>(*Allocator_, parent, x);
        // The run's last chain ends at the element itself; those before it go on into its soft
        // masks. Their elements therefore precede this one in Elements.
        BuildSoftMasks(e, depth + 1, begin, end - 1);
        Elements.push_back(e);
        parent->AddChild(e);
    }
}

// Walks the owner's mask list from tail to head alongside the runs, which must come in that same
// order. Masks no chain reaches are added without content, even when the range is empty.
void TFill::BuildSoftMasks(TGraphicsComponent* c, size_t depth, TRange begin, TRange end) {
    auto* owner = static_cast<const Input::TGraphicsObject*>(c->Object);
    if (!owner->Masks)
        return;
    const void* cursor = nullptr;
    while (begin != end) {
        TRange runEnd = begin + 1;
        while (runEnd != end && At(*runEnd, depth) == At(*begin, depth))
            ++runEnd;
        cursor = AddEmptySoftMasks(c, cursor, At(*(runEnd - 1), depth));
        BuildSoftMask(c, depth, begin, runEnd);
        begin = runEnd;
    }
    AddEmptySoftMasks(c, cursor, nullptr);
}

const void* TFill::AddEmptySoftMasks(TGraphicsComponent* c, const void* cursor,
                                     const Input::TObject* stop) {
    auto* owner = static_cast<const Input::TGraphicsObject*>(c->Object);
    auto* cell =
        cursor ? static_cast<const Input::TObjectListCell*>(cursor)->Prev : owner->Masks->Tail;
    for (; cell; cell = cell->Prev) {
        const Input::TObject* mask = cell->Object;
        if (mask == stop)
            return cell;
        if (mask->Kind != Input::TObjectKind::SoftMask)
            continue;
        uint32_t flags = static_cast<const Input::TSoftMask*>(mask)->MaskFlags;
        // A mask with 2 in both two-bit fields is left out when it has no content: flags 10 give
        // 10 & 3 = 2 and 10 >> 2 = 2. Flags 2 have 0 in the second field, so that mask is added.
        if ((flags & 3) == 2 && ((flags >> 2) & 3) == 2)
            continue;
        c->AddSoftMask(NewIn<TSoftMask>(*Allocator_, c, mask, *Allocator_), *Allocator_);
    }
    return nullptr;
}

void TFill::BuildSoftMask(TGraphicsComponent* c, size_t depth, TRange begin, TRange end) {
    const Input::TObject* m = At(*(end - 1), depth);
    auto* s = NewIn<TSoftMask>(*Allocator_, c, m, *Allocator_);
    BuildLevel(s, depth + 1, begin, end);
    // Added even if nothing was built inside it, unlike a group.
    c->AddSoftMask(s, *Allocator_);
}

// Needs the allocator the tree was built with. Elements merely points into the tree, so clearing
// it frees no component.
void TFill::Release(ADT::TAllocator& allocator) {
    Elements.clear();
    Elements.shrink_to_fit();
    if (Root) {
        Root->Release(allocator);
        FreeComponent(allocator, Root);
        Root = nullptr;
    }
}

namespace {
// Null, the parent above the root, gives -1 and the root 0, so under a bound of -1 the climb still
// takes in the root.
int32_t OrderOf(const TFill::TComponent* c) {
    if (!c)
        return -1;
    return c->Object ? c->Object->Order : 0;
}

// Attribute keys are addresses, so the order they give can differ from one program run to the
// next.
uintptr_t KeyOf(const TFill::TComponent* c) {
    if (!c->Object)
        return 0;
    switch (c->Object->Kind) {
    case Input::TObjectKind::Element:
        return reinterpret_cast<uintptr_t>(
            static_cast<const Input::TElement*>(c->Object)->Attribute);
    case Input::TObjectKind::Group:
        return reinterpret_cast<uintptr_t>(static_cast<const Input::TGroup*>(c->Object)->Attribute);
    case Input::TObjectKind::SoftMask:
        return static_cast<const Input::TSoftMask*>(c->Object)->MaskKey;
    default:
        return 0;
    }
}

// Climbs both branches in step while each order stays above its bound, the order of the next
// element. An element of order 9 in a group of order 7 with next element 8 compares just the 9;
// with next element 4 the group is compared too. The branch that ends first sorts lower.
int CompareBranches(const TFill::TComponent* p, int32_t nA, const TFill::TComponent* q,
                    int32_t nB) {
    for (;;) {
        int32_t cp = OrderOf(p);
        int32_t cq = OrderOf(q);
        if (cp <= nA)
            return cq > nB ? -1 : 0;
        if (cq <= nB)
            return 1;
        int32_t kp = ObjectKind(p), kq = ObjectKind(q);
        if (kp != kq)
            return kp < kq ? -1 : 1;
        uintptr_t ap = KeyOf(p), aq = KeyOf(q);
        if (ap != aq)
            return ap < aq ? -1 : 1;
        p = p->Parent;
        q = q->Parent;
    }
}
} // namespace

int TFill::Compare(const TFill& other) const {
    size_t na = Elements.size(), nb = other.Elements.size();
    for (size_t i = 0; i < na && i < nb; ++i) {
        int32_t boundA = i + 1 < na ? Elements[i + 1]->Object->Order : -1;
        int32_t boundB = i + 1 < nb ? other.Elements[i + 1]->Object->Order : -1;
        int r = CompareBranches(Elements[i], boundA, other.Elements[i], boundB);
        if (r != 0)
            return r;
    }
    return na < nb ? -1 : (na > nb ? 1 : 0);
}

int TFill::CompareObjects(const TFill& other) const {
    size_t na = Elements.size(), nb = other.Elements.size();
    for (size_t i = 0; i < na && i < nb; ++i) {
        // Widened to 64 bits because two distant 32-bit orders could overflow when subtracted.
        int64_t d =
            static_cast<int64_t>(Elements[i]->Object->Order) - other.Elements[i]->Object->Order;
        if (d != 0)
            return d < 0 ? -1 : 1;
    }
    return na < nb ? -1 : (na > nb ? 1 : 0);
}

void TFill::Swap(TFill& other) {
    std::swap(Root, other.Root);
    Elements.swap(other.Elements);
    std::swap(Complete, other.Complete);
}

} // namespace GeoMapper
