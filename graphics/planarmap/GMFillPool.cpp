/*
 * Decides for each winding list which covering objects show, and returns one shared fill for all
 * lists that look alike. ComputeFill passes the covering objects in list order to Add, which keeps
 * their open ancestors on Stack_, carries visibility levels up through Pop and collects ancestries
 * in Output_. MakeFill builds a fill from these and searches Fills_, which must stay sorted by
 * Compare while fills are being made. NumberFills sorts by object identity instead, so it belongs
 * after the last MakeFill. TakePool does this and then gives the storage away, which ends the
 * factory's use for making fills.
 */
#include "graphics/planarmap/GMFillPool.h"

#include "graphics/geometry/ADTSmallAllocator.h"
#include "graphics/planarmap/GMElementAttribute.h"
#include "graphics/planarmap/GMInputObjects.h"
#include "graphics/planarmap/GMWindings.h"

#include <algorithm>
#include <new>

namespace GeoMapper {

using Input::TObjectKind;

namespace {
// The component tree is released first, because TFill's implicit destructor frees only its
// Elements vector. The fill was made by placement new, so its storage goes back by hand, with the
// size it was allocated with.
void DestroyFill(ADT::TAllocator& allocator, TFill* fill) {
    fill->Release(allocator);
    fill->~TFill();
    allocator.Free(fill, sizeof(TFill));
}

bool IsGraphics(const Input::TObject* o) {
    return o && (o->Kind == TObjectKind::Element || o->Kind == TObjectKind::Group);
}

bool IsMask(const Input::TObject* o) {
    return o && (o->Kind == TObjectKind::HardMask || o->Kind == TObjectKind::SoftMask);
}

bool HasKnockout(const Input::TObject* o) {
    return o && o->Kind == TObjectKind::Group &&
           (static_cast<const Input::TGroup*>(o)->GroupFlags & Input::TGroup::kKnockout) != 0;
}

const Input::TObjectList* MasksOf(const Input::TObject* o) {
    return IsGraphics(o) ? static_cast<const Input::TGraphicsObject*>(o)->Masks : nullptr;
}
} // namespace

TFillPool::TFillPool(std::unique_ptr<ADT::TSmallAllocator> allocator, std::vector<TFill*> fills)
    : Allocator_(std::move(allocator)), Fills_(std::move(fills)) {}

TFillPool::~TFillPool() {
    if (!Allocator_)
        return;
    Allocator_->DisableFree();
    // The fills lie in the allocator's storage, so they are destroyed in the body, while both
    // members still live.
    for (TFill* fill : Fills_)
        DestroyFill(*Allocator_, fill);
}

TFillPoolFactory::~TFillPoolFactory() = default;

TMultiFillPoolFactory::TMultiFillPoolFactory(uint32_t retain)
    : Retain_(retain), Allocator_(std::make_unique<ADT::TSmallAllocator>(1024)) {
    Stack_.reserve(4);
    if (sRoomMadeAtOnce) {
        // A map's fills are mostly few, each of a few covering objects, whose ancestries are
        // short: one allocation for each list instead of one for each doubling.
        Fills_.reserve(kFirstRoom);
        Covering_.reserve(kFirstRoom);
        Output_.reserve(kFirstRoom);
        Scratch_.reserve(kFirstRoom);
    }
}

TMultiFillPoolFactory::~TMultiFillPoolFactory() {
    // TakePool leaves no allocator behind; the fills are then the pool's to destroy.
    if (!Allocator_)
        return;
    Allocator_->DisableFree();
    for (TFill* fill : Fills_)
        DestroyFill(*Allocator_, fill);
}

void TMultiFillPoolFactory::FreeFill(TFill* fill) {
    DestroyFill(*Allocator_, fill);
}

// Builds the candidate fully before searching, since equality is judged by Compare on finished
// fills. The returned pointer stays the factory's, and may be one that earlier calls already
// returned.
TFill* TMultiFillPoolFactory::MakeFill(const std::vector<const TAncestry*>& ancestries,
                                       bool complete) {
    if (!Allocator_)
        throw std::logic_error("fill pool already taken");
    void* storage = Allocator_->Allocate(sizeof(TFill));
    if (!storage)
        throw std::bad_alloc();
    auto* fill = new (storage) TFill;
    try {
        fill->Build(*Allocator_, ancestries, complete);
    } catch (...) {
        DestroyFill(*Allocator_, fill);
        throw;
    }
    auto at = std::lower_bound(Fills_.begin(), Fills_.end(), fill,
                               [](const TFill* a, const TFill* b) { return a->Compare(*b) < 0; });
    if (at == Fills_.end() || (*at)->Compare(*fill) != 0) {
        // The index is only the count of fills so far, not the place in the sorted list;
        // NumberFills overwrites it.
        fill->Index = static_cast<int32_t>(Fills_.size());
        Fills_.insert(at, fill);
        return fill;
    }
    TFill* existing = *at;
    // Of two fills that look alike, the contents later in object order are kept, whichever was
    // made first. Swapping contents rather than pointers keeps the pointers already handed out
    // valid; what lost is then freed through `fill`.
    if (existing->CompareObjects(*fill) < 0)
        existing->Swap(*fill);
    FreeFill(fill);
    return existing;
}

void TMultiFillPoolFactory::NumberFills() {
    std::stable_sort(Fills_.begin(), Fills_.end(),
                     [](const TFill* a, const TFill* b) { return a->CompareObjects(*b) < 0; });
    for (size_t i = 0; i < Fills_.size(); ++i)
        Fills_[i]->Index = static_cast<int32_t>(i);
}

std::shared_ptr<const TFillPool> TMultiFillPoolFactory::TakePool() {
    NumberFills();
    auto pool = std::make_shared<const TFillPool>(std::move(Allocator_), std::move(Fills_));
    Allocator_.reset();
    Fills_.clear();
    // The known fills point into storage that the pool now owns, so every record of them is
    // dropped.
    Known_.clear();
    FewKnownCount_ = 0;
    FewKeys_.clear();
    KnownHeld_ = 0;
    return pool;
}

// Slot 0 holds the chain Add is working on, and slot n + 1 the ancestry at Output_[n]. Each list
// is allocated separately, so the pointers in Output_ stay valid when Scratch_ itself grows.
TAncestry& TMultiFillPoolFactory::ScratchAt(size_t i) {
    while (Scratch_.size() <= i) {
        Scratch_.push_back(std::make_unique<TAncestry>());
        if (sRoomMadeAtOnce)
            Scratch_.back()->reserve(kFirstRoom);
    }
    return *Scratch_[i];
}

// A closed entry cannot be changed by further children: either what lies in it is already full
// (level 2), or its own levels A and B let nothing through. Retain keeps an entry open although B
// is 0.
bool TMultiFillPoolFactory::IsClosed(const TEntry& e) const {
    bool full = HasKnockout(e.Object) ? e.C == 2 : e.E == 2;
    return full || e.A == 0 || (e.B == 0 && !e.Retain);
}

// Closing one entry can fill its parent, so the loop climbs as far as it can. The outermost object
// closed becomes the threshold for Add. False means that the whole stack closed and nothing later
// in the list can show.
bool TMultiFillPoolFactory::CloseAndAnswer() {
    while (!Stack_.empty() && IsClosed(Stack_.back())) {
        Threshold_ = Stack_.back().Object;
        Pop();
    }
    return !Stack_.empty();
}

// Opens an entry under the current top and returns true if it is hidden from the start. `mark` is
// the size of Output_ at this point, so that Pop can drop whatever was collected inside.
bool TMultiFillPoolFactory::Push(const Input::TObject* object, size_t mark) {
    const TEntry* p = Stack_.empty() ? nullptr : &Stack_.back();
    TEntry e;
    e.OutputMark = mark;
    bool parentGraphicsRetain = p ? IsGraphics(p->Object) && p->Retain : (Retain_ & 0xff) != 0;
    if (object && object->Kind == TObjectKind::Group) {
        auto* g = static_cast<const Input::TGroup*>(object);
        e.Object = object;
        if ((g->GroupFlags & Input::TGroup::kPassThrough) && p && p->Object &&
            p->Object->Kind == TObjectKind::Group) {
            // A pass-through group directly inside a group goes on from its parent's running
            // levels, and Pop copies them back, as if its children were the parent's own.
            e.Inherit = true;
            e.Retain = p->Retain;
            e.C = p->C;
            e.D = p->D;
            e.E = p->E;
        } else {
            e.Retain = parentGraphicsRetain;
            e.A = g->LevelA();
            e.B = g->LevelB();
        }
    } else if (object && object->Kind == TObjectKind::Element) {
        e.Object = object;
        e.Retain = parentGraphicsRetain;
    } else {
        e.Object = IsMask(object) ? object : nullptr;
        e.Retain = p && p->Retain;
    }
    Stack_.push_back(e);
    const TEntry& top = Stack_.back();
    return top.A == 0 || (top.B == 0 && !top.Retain);
}

// Applies the top object's masks that have no covering object of their own, from the tail of the
// list up to `nextMask`, which is left to be judged by its content. MaskCursor remembers the last
// mask dealt with, so none is applied twice. Returns true once the object is hidden.
bool TMultiFillPoolFactory::CheckMasks(const Input::TObject* nextMask) {
    if (Stack_.empty() || !IsGraphics(Stack_.back().Object))
        return false;
    TEntry& top = Stack_.back();
    const Input::TObjectList* masks = MasksOf(top.Object);
    const Input::TObjectListCell* cell =
        top.MaskCursor ? top.MaskCursor->Prev : (masks ? masks->Tail : nullptr);
    for (; cell; cell = cell->Prev) {
        const Input::TObject* mask = cell->Object;
        if (mask == nextMask)
            return false;
        if (mask->Kind == TObjectKind::HardMask) {
            // The list has passed this hard mask by, so the object is hidden here.
            top.A = top.B = 0;
        } else if (mask->Kind == TObjectKind::SoftMask) {
            uint32_t flags = static_cast<const Input::TSoftMask*>(mask)->MaskFlags;
            // The low two bits cap A and the next two cap B: flags of 6 leave A at up to 2 and B
            // at up to 1.
            top.A = std::min(top.A, flags & 3);
            top.B = std::min(top.B, (flags >> 2) & 3);
        }
        top.MaskCursor = cell;
        if (top.A == 0 || (top.B == 0 && !top.Retain))
            return true;
    }
    // Reached only when all masks are applied, so the tests above still used the Retain from
    // outside; children pushed from now on take the raised one.
    if (HasKnockout(top.Object))
        top.Retain = true;
    return false;
}

// Closes the top entry and folds its result into the parent. The entry is copied first, as
// pop_back destroys it.
void TMultiFillPoolFactory::Pop() {
    TEntry child = Stack_.back();
    Stack_.pop_back();
    if (Stack_.empty())
        return;
    TEntry& parent = Stack_.back();
    if (IsGraphics(child.Object)) {
        if (child.Inherit) {
            parent.C = child.C;
            parent.D = child.D;
            parent.E = child.E;
        } else if (parent.Object && parent.Object->Kind == TObjectKind::SoftMask) {
            uint32_t flags = static_cast<const Input::TSoftMask*>(parent.Object)->MaskFlags;
            // The mask's content shows here, so bits 4 and 5 choose the levels; otherwise the low
            // four bits do. With flags of 18, content gives A = 1 and B = 2, and no content gives
            // A = 2 and B = 0.
            if (child.A && child.B && child.C && child.D) {
                parent.A = (flags & 16) ? 1 : 2;
                parent.B = (flags & 32) ? 1 : 2;
            } else {
                parent.A = flags & 3;
                parent.B = (flags >> 2) & 3;
            }
        } else {
            uint32_t c1 = std::min(child.C, child.A);
            uint32_t d1 = std::min(child.D, child.B);
            uint32_t e1 = child.E;
            if (child.Object->Kind == TObjectKind::Group) {
                auto* g = static_cast<const Input::TGroup*>(child.Object);
                e1 = (g->GroupFlags & Input::TGroup::kOpacityFixed)
                         ? g->OpacityCap()
                         : std::min(child.E, g->OpacityCap());
            }
            uint32_t second;
            if (HasKnockout(parent.Object)) {
                if (parent.C == 0) {
                    parent.C = c1;
                    parent.D = d1;
                    parent.E = e1;
                } else {
                    // In a knockout group, D and E keep a level only while all children agree on
                    // it. Children with D of 2 and then 0 leave 1, and it stays 1 whatever
                    // follows.
                    parent.C = std::max(parent.C, c1);
                    if (parent.D != d1)
                        parent.D = 1;
                    if (parent.E != e1)
                        parent.E = 1;
                }
                second = d1;
            } else {
                // Elsewhere each level is capped by the one before and the parent keeps the
                // highest. A child with C = 2, D = 1 and E = 2 counts as 2, 1, 1, so it does not
                // close the parent.
                uint32_t s = std::min(c1, d1);
                uint32_t e2 = std::min(e1, s);
                if (parent.C == 0) {
                    parent.C = c1;
                    parent.D = s;
                    parent.E = e2;
                } else {
                    parent.C = std::max(parent.C, c1);
                    parent.D = std::max(parent.D, s);
                    parent.E = std::max(parent.E, e2);
                }
                second = s;
            }
            // The child does not show, so the ancestries collected since its Push are dropped. The
            // min keeps resize from lengthening the list with null pointers.
            if (c1 == 0 || (second == 0 && !parent.Retain))
                Output_.resize(std::min(Output_.size(), child.OutputMark));
        }
    } else {
        const Input::TObjectList* masks = MasksOf(parent.Object);
        // Steps over the mask just closed, so that CheckMasks resumes with the one before it in
        // the list.
        if (parent.MaskCursor)
            parent.MaskCursor = parent.MaskCursor->Prev;
        else if (masks)
            parent.MaskCursor = masks->Tail;
        if (child.Object && child.Object->Kind == TObjectKind::SoftMask) {
            parent.A = std::min(parent.A, child.A);
            parent.B = std::min(parent.B, child.B);
        }
    }
}

// Returns false once no later object can show. The stack is brought to the object's ancestors by
// keeping the shared outer part: with root, B, D open and a chain of root, B, C, element, D is
// popped, then C and the element are pushed.
bool TMultiFillPoolFactory::Add(const Input::TObject* object) {
    // An object ordered at or after the last closed one is hidden: with a threshold of order 12,
    // order 15 is skipped and order 9 goes on.
    if (Threshold_ && Threshold_->Order <= object->Order)
        return true;
    TAncestry& chain = ScratchAt(0);
    chain.clear();
    for (const Input::TObject* o = object; o; o = o->Parent)
        chain.push_back(o);
    size_t length = chain.size();
    size_t shared = 0;
    while (shared < Stack_.size() && shared < length &&
           Stack_[shared].Object == chain[length - 1 - shared])
        ++shared;
    while (Stack_.size() > shared)
        Pop();
    // The pops above may have filled an ancestor that the new object shares.
    if (!Stack_.empty() && IsClosed(Stack_.back()))
        return CloseAndAnswer();
    for (size_t j = shared; j < length; ++j) {
        const Input::TObject* o = chain[length - 1 - j];
        // Masks act on the parent, so they are settled before its child is pushed: up to `o` if
        // that is a mask itself, otherwise all of them.
        if (CheckMasks(IsMask(o) ? o : nullptr))
            return CloseAndAnswer();
        if (Push(o, Output_.size()))
            return CloseAndAnswer();
    }
    if (CheckMasks(nullptr))
        return CloseAndAnswer();
    if (object->Kind == TObjectKind::Element) {
        auto* element = static_cast<const Input::TElement*>(object);
        TEntry& top = Stack_.back();
        top.C = element->Presence();
        top.D = element->Shape();
        top.E = element->Opacity();
        TAncestry& ancestry = ScratchAt(Output_.size() + 1);
        ancestry.clear();
        for (const Input::TObject* o = object; o; o = o->Parent) {
            // Groups without an Attribute are left out; the element itself comes first and its
            // outermost ancestor last.
            bool plainGroup =
                o->Kind == TObjectKind::Group && !static_cast<const Input::TGroup*>(o)->Attribute;
            if (!plainGroup)
                ancestry.push_back(o);
        }
        // Added before Pop, which takes it off again if the element turns out not to show.
        Output_.push_back(&ancestry);
    }
    Pop();
    if (!Stack_.empty() && IsClosed(Stack_.back()))
        return CloseAndAnswer();
    return true;
}

bool TMultiFillPoolFactory::sKnownFills = true;
bool TMultiFillPoolFactory::sRoomMadeAtOnce = true;

void TMultiFillPoolFactory::SetRoomMadeAtOnce(bool atOnce) {
    sRoomMadeAtOnce = atOnce;
}

void TMultiFillPoolFactory::SetKnownFills(bool known) {
    sKnownFills = known;
}

size_t TMultiFillPoolFactory::sKnownFillsLimit = TMultiFillPoolFactory::kKnownFillsLimit;

void TMultiFillPoolFactory::SetKnownFillsLimit(size_t limit) {
    sKnownFillsLimit = limit;
}

namespace {
// A known fill's entry counted in covering objects: its objects and the map's node.
size_t KnownFillCost(const std::vector<const Input::TObject*>& covering) {
    // A list of 4 covering objects counts as 12.
    return covering.size() + 8;
}
} // namespace

// The key is the exact sequence of covering objects, so the same objects in another order are a
// different key.
TFill* TMultiFillPoolFactory::FindKnown() const {
    if (!Known_.empty()) {
        const auto at = Known_.find(Covering_);
        return at != Known_.end() ? at->second : nullptr;
    }
    for (size_t i = 0; i < FewKnownCount_; ++i) {
        const TFewKnown& k = FewKnown_[i];
        if (k.Count == Covering_.size() && std::equal(Covering_.begin(), Covering_.end(),
                                                      FewKeys_.begin() + std::ptrdiff_t(k.First)))
            return k.Fill;
    }
    return nullptr;
}

// Stores the fill under the present Covering_, which FindKnown must have just failed to find. The
// ninth entry moves the first eight to the map.
void TMultiFillPoolFactory::AddKnown(TFill* fill) {
    if (Known_.empty() && FewKnownCount_ < kFewKnown) {
        if (FewKeys_.empty())
            FewKeys_.reserve(4 * kFewKnown);
        // An offset is kept rather than an iterator, since FewKeys_ may reallocate as it grows.
        FewKnown_[FewKnownCount_] = {FewKeys_.size(), Covering_.size(), fill};
        FewKeys_.insert(FewKeys_.end(), Covering_.begin(), Covering_.end());
        ++FewKnownCount_;
        return;
    }
    // Past the few, all of them go to the map, which alone is searched from then on.
    for (size_t i = 0; i < FewKnownCount_; ++i) {
        const TFewKnown& k = FewKnown_[i];
        const auto first = FewKeys_.begin() + std::ptrdiff_t(k.First);
        Known_.emplace(std::vector<const Input::TObject*>(first, first + std::ptrdiff_t(k.Count)),
                       k.Fill);
    }
    FewKnownCount_ = 0;
    FewKeys_.clear();
    Known_.emplace(Covering_, fill);
}

TFill* TMultiFillPoolFactory::ComputeFill(const TWindingList& list) {
    // Known fills are used only while the objects are fixed, as a changed object could give the
    // same list a different fill.
    const bool known = sKnownFills && ObjectsFixed_ && Allocator_;
    if (known) {
        Covering_.clear();
        for (const TWindingCell* cell = list.Head; cell; cell = cell->Next)
            if (cell->Object && IsInsideByRule(cell->Rule, cell->Count))
                Covering_.push_back(cell->Object);
        if (TFill* fill = FindKnown())
            return fill;
    }
    Output_.clear();
    Stack_.clear();
    Threshold_ = nullptr;
    bool complete = false;
    for (const TWindingCell* cell = list.Head; cell; cell = cell->Next) {
        if (!cell->Object || !IsInsideByRule(cell->Rule, cell->Count))
            continue;
        if (!Add(cell->Object)) {
            complete = true;
            break;
        }
    }
    // The open entries are popped rather than cleared, because Pop can still drop the ancestries
    // of a group that ends up hidden.
    while (!Stack_.empty())
        Pop();
    TFill* fill = MakeFill(Output_, complete);
    // Past the limit the fill is still returned, only not remembered; entries already held are
    // kept.
    if (known && KnownHeld_ + KnownFillCost(Covering_) <= sKnownFillsLimit) {
        KnownHeld_ += KnownFillCost(Covering_);
        AddKnown(fill);
    }
    return fill;
}

TFill* TWindingList::ComputeFill(TMultiFillPoolFactory& factory) const {
    return factory.ComputeFill(*this);
}

} // namespace GeoMapper
