#include "graphics/planarmap/GMWindings.h"

#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMInputObjects.h"
#include "graphics/planarmap/GMInputPath.h"
#include "graphics/planarmap/GMRecordPool.h"

#include <new>
#include <unordered_map>
#include <vector>

namespace GeoMapper {

namespace {

bool sIndexedWindings = true;

// Below this many entries AddEach finds its keys one by one.
constexpr size_t kIndexedEntries = 16;

// AddAll and CombineMax find the other's m keys among their own n through an index where the
// comparisons of the search from the start, about m * (n + m / 2) as each key not found is
// appended and lengthens the search for the next, would cost more than this many for each of the
// n + m entries to index: a hashed entry costs about as much as 64 comparisons (on windings of
// 64 to 1,000 entries, half of the keys shared).
constexpr uint64_t kIndexedWorkPerEntry = 64;

// The entries' keys with their places, a repeated key's first place as Find has it; room for
// `more` keys besides.
std::unordered_map<const void*, uint32_t> PlacesOf(const TPathWindings& windings, size_t more) {
    std::unordered_map<const void*, uint32_t> places;
    places.reserve(size_t(windings.Size()) + more);
    for (uint32_t i = 0; i < windings.Size(); ++i)
        places.emplace(windings[i].Key, i);
    return places;
}

} // namespace

void SetIndexedWindings(bool on) {
    sIndexedWindings = on;
}

int64_t TPathWindings::Find(const void* key) const {
    for (uint32_t i = 0; i < Entries_.Size(); ++i)
        if (Entries_[i].Key == key)
            return i;
    return -1;
}

void TPathWindings::RemoveZeros() {
    if (!sIndexedWindings) {
        for (uint32_t i = Entries_.Size(); i-- > 0;)
            if (Entries_[i].Delta == 0)
                Entries_.Erase(i);
        return;
    }
    uint32_t kept = 0;
    for (uint32_t i = 0; i < Entries_.Size(); ++i) {
        if (Entries_[i].Delta == 0)
            continue;
        if (kept != i)
            Entries_[kept] = Entries_[i];
        ++kept;
    }
    Entries_.Truncate(kept);
}

bool TPathWindings::FindsThroughIndex(uint32_t lookups) const {
    if (!sIndexedWindings)
        return false;
    const uint64_t n = Entries_.Size();
    return lookups * (n + lookups / 2) >= kIndexedWorkPerEntry * (n + lookups);
}

template <typename TCombine>
void TPathWindings::CombineEach(const TPathWindings& other, int64_t factor, TCombine combine) {
    if (!FindsThroughIndex(other.Size())) {
        for (uint32_t k = 0; k < other.Size(); ++k) {
            const int64_t b = factor * other[k].Delta;
            const int64_t at = Find(other[k].Key);
            if (at < 0)
                Entries_.PushBack({other[k].Key, b});
            else
                combine(Entries_[static_cast<uint32_t>(at)].Delta, b);
        }
        return;
    }
    // An appended key is found at its new place.
    std::unordered_map<const void*, uint32_t> places = PlacesOf(*this, other.Size());
    for (uint32_t k = 0; k < other.Size(); ++k) {
        const int64_t b = factor * other[k].Delta;
        const auto [at, added] = places.emplace(other[k].Key, Entries_.Size());
        if (added)
            Entries_.PushBack({other[k].Key, b});
        else
            combine(Entries_[at->second].Delta, b);
    }
}

void TPathWindings::Add(const TEntry& entry, int64_t factor) {
    int64_t at = Find(entry.Key);
    if (at < 0) {
        Entries_.PushBack({entry.Key, factor * entry.Delta});
        return;
    }
    auto i = static_cast<uint32_t>(at);
    Entries_[i].Delta += factor * entry.Delta;
    if (Entries_[i].Delta == 0)
        Entries_.Erase(i);
}

void TPathWindings::AddEach(const TEntry* entries, size_t count) {
    if (!sIndexedWindings || count < kIndexedEntries) {
        for (size_t i = 0; i < count; ++i)
            Add(entries[i], 1);
        return;
    }
    // An entry that comes to zero stays in place, out of the index, until the end: an Add of its
    // key later appends it anew, as it would after the entry's removal, and the removals keep
    // the order of the others.
    std::unordered_map<const void*, uint32_t> places = PlacesOf(*this, count);
    std::vector<bool> gone(Entries_.Size(), false);
    bool anyGone = false;
    for (size_t i = 0; i < count; ++i) {
        const TEntry& entry = entries[i];
        const auto at = places.find(entry.Key);
        if (at == places.end()) {
            places.emplace(entry.Key, Entries_.Size());
            Entries_.PushBack(entry);
            gone.push_back(false);
            continue;
        }
        TEntry& e = Entries_[at->second];
        e.Delta += entry.Delta;
        if (e.Delta == 0) {
            gone[at->second] = true;
            anyGone = true;
            places.erase(at);
        }
    }
    if (!anyGone)
        return;
    uint32_t kept = 0;
    for (uint32_t i = 0; i < Entries_.Size(); ++i)
        if (!gone[i])
            Entries_[kept++] = Entries_[i];
    Entries_.Truncate(kept);
}

void TPathWindings::AddAll(const TPathWindings& other, int64_t factor) {
    if (&other == this) {
        TPathWindings copy = other;
        AddAll(copy, factor);
        return;
    }
    CombineEach(other, factor, [](int64_t& c, int64_t b) { c += b; });
    RemoveZeros();
}

void TPathWindings::CombineMax(const TPathWindings& other, int64_t factor) {
    if (&other == this) {
        TPathWindings copy = other;
        CombineMax(copy, factor);
        return;
    }
    CombineEach(other, factor, [](int64_t& c, int64_t b) {
        if ((b > 0 && c > 0 && b > c) || (b < 0 && c < 0 && b < c))
            c = b;
    });
    RemoveZeros();
}

void TPathWindings::Assign(const TPathWindings& other, int64_t factor) {
    if (&other != this)
        Entries_ = other.Entries_;
    if (factor != 1)
        for (uint32_t i = 0; i < Entries_.Size(); ++i)
            Entries_[i].Delta *= factor;
}

int32_t ObjectRule(const Input::TObject* object) {
    if (object->Kind == Input::TObjectKind::Element)
        return static_cast<const Input::TElement*>(object)->Path->FillRule;
    if (object->Kind == Input::TObjectKind::HardMask)
        return static_cast<const Input::THardMask*>(object)->Path->FillRule;
    return 0;
}

namespace {
// Objects whose rule needs a non-zero winding leave the list when their count reaches 0.
bool DropsAtZero(int32_t rule) {
    return rule >= 10 && rule <= 99;
}
} // namespace

TWindingCell* TWindingList::NewCell(int32_t count, int32_t rule, Input::TObject* object,
                                    TWindingCell* next) {
    void* storage = CellPool->New();
    if (!storage)
        throw std::bad_alloc();
    auto* cell = new (storage) TWindingCell;
    *cell = {count, rule, object, next};
    return cell;
}

void TWindingList::DeleteCell(TWindingCell* cell) {
    CellPool->Delete(cell);
}

void TWindingList::InitOuter(TRecordPool* cellPool, const Input::TObjectData& objects) {
    CellPool = cellPool;
    Head = nullptr;
    for (const Input::TPath* path : objects.Paths())
        if (path->FillRule >= 100)
            AddPath(path, 0);
}

TWindingList* TWindingList::MakeOuter(TRecordPool& listPool, TRecordPool* cellPool,
                                      const Input::TObjectData& objects) {
    void* storage = listPool.New();
    if (!storage)
        throw std::bad_alloc();
    auto* list = new (storage) TWindingList(cellPool);
    list->InitOuter(cellPool, objects);
    return list;
}

void TWindingList::AddObject(Input::TObject* object, int32_t rule, int32_t count, TPlace* place) {
    // Every cell before the place is of higher order than the place's object, so of higher
    // order than this one: the walk from the head would pass them all.
    TWindingCell** link = &Head;
    if (sIndexedWindings && place && place->Link && object->Order <= place->Order)
        link = place->Link;
    while (*link && (*link)->Object->Order > object->Order)
        link = &(*link)->Next;
    if (place)
        *place = {link, object->Order};
    TWindingCell* cell = *link;
    if (cell && cell->Object == object) {
        cell->Count += count;
        if (cell->Count == 0 && DropsAtZero(cell->Rule)) {
            *link = cell->Next;
            DeleteCell(cell);
        }
        return;
    }
    *link = NewCell(count, rule, object, cell);
}

void TWindingList::AddPath(const Input::TPath* path, int32_t count, TPlace* place) {
    TPlace own;
    for (uint32_t i = 0; i < path->Objects.Size(); ++i) {
        Input::TObject* object = path->Objects[i];
        AddObject(object, path->FillRule, count, place ? place : &own);
    }
}

void TWindingList::AddEdgeChains(const Input::TChain* const* chains, size_t chainCount,
                                 int32_t direction, TPlace* place) {
    TPlace own;
    for (size_t i = 0; i < chainCount; ++i) {
        const Input::TChain* chain = chains[i];
        if (!chain->Path)
            continue;
        AddPath(chain->Path, chain->Forward() ? direction : -direction, place ? place : &own);
    }
}

void TWindingList::Merge(const TWindingList& other) {
    if (&other == this) {
        TWindingList copy(CellPool);
        copy.CopyFrom(other);
        Merge(copy);
        copy.Clear();
        return;
    }
    TWindingCell** link = &Head;
    for (const TWindingCell* o = other.Head; o; o = o->Next) {
        while (*link && (*link)->Object->Order > o->Object->Order)
            link = &(*link)->Next;
        TWindingCell* cell = *link;
        if (cell && cell->Object == o->Object) {
            cell->Count += o->Count;
            if (cell->Count == 0 && DropsAtZero(cell->Rule)) {
                *link = cell->Next;
                DeleteCell(cell);
            } else {
                link = &cell->Next;
            }
        } else {
            *link = NewCell(o->Count, o->Rule, o->Object, cell);
            link = &(*link)->Next;
        }
    }
}

void TWindingList::CopyFrom(const TWindingList& other) {
    if (&other == this)
        return;
    Clear();
    TWindingCell** link = &Head;
    for (const TWindingCell* o = other.Head; o; o = o->Next) {
        *link = NewCell(o->Count, o->Rule, o->Object, nullptr);
        link = &(*link)->Next;
    }
}

void TWindingList::Clear() {
    for (TWindingCell* c = Head; c;) {
        TWindingCell* next = c->Next;
        DeleteCell(c);
        c = next;
    }
    Head = nullptr;
}

size_t TWindingList::CellCount() const {
    size_t n = 0;
    for (const TWindingCell* c = Head; c; c = c->Next)
        ++n;
    return n;
}

bool TWindingList::IsShortFor(int64_t n) const {
    return static_cast<double>(n) * static_cast<double>(n) >= static_cast<double>(CellCount());
}

} // namespace GeoMapper
