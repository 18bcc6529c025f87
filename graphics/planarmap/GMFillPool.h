#pragma once

#include "graphics/planarmap/GMFill.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace ADT {
class TSmallAllocator;
}

namespace GeoMapper {

namespace Input {
struct TObjectListCell;
}

class TWindingList;

// The fills of one computed map, numbered and read-only; owns their storage.
class TFillPool {
public:
    TFillPool(std::unique_ptr<ADT::TSmallAllocator> allocator, std::vector<TFill*> fills);
    ~TFillPool();

    TFillPool(const TFillPool&) = delete;
    TFillPool& operator=(const TFillPool&) = delete;

    const std::vector<TFill*>& Fills() const { return Fills_; }

private:
    std::unique_ptr<ADT::TSmallAllocator> Allocator_;
    std::vector<TFill*> Fills_;
};

class TFillPoolFactory {
public:
    TFillPoolFactory() = default;
    virtual ~TFillPoolFactory();
    TFillPoolFactory(const TFillPoolFactory&) = delete;
    TFillPoolFactory& operator=(const TFillPoolFactory&) = delete;

    virtual TFill* MakeFill(const std::vector<const TAncestry*>& ancestries, bool complete) = 0;
    virtual void NumberFills() = 0;
};

// Makes the fills of one map computation, sharing equal ones, and decides from a winding list
// which covering objects show.
class TMultiFillPoolFactory : public TFillPoolFactory {
public:
    explicit TMultiFillPoolFactory(uint32_t retain = 0);
    ~TMultiFillPoolFactory() override;

    TFill* MakeFill(const std::vector<const TAncestry*>& ancestries, bool complete) override;
    void NumberFills() override;
    std::shared_ptr<const TFillPool> TakePool();

    TFill* ComputeFill(const TWindingList& list);
    const std::vector<TFill*>& Fills() const { return Fills_; }

    // Set when the input objects do not change while this factory makes fills (as while a map
    // is computed): a winding list whose covering objects (those inside by their rule, in the
    // list's order) came before then takes the fill made for them, since a fill depends on
    // those objects alone and a fill built again is found unchanged among the fills.
    void SetObjectsFixed(bool fixed) { ObjectsFixed_ = fixed; }
    // Whether fixed objects take their known fills (the default), or every list builds its fill
    // anew and looks it up, as a reference for tests; the fills are the same.
    static void SetKnownFills(bool known);
    // The most covering objects the known fills hold, their entries counted as a few objects
    // each: past it, lists whose covering objects are not known yet build their fills anew, so
    // that many long lists of distinct objects do not grow the memory without bound.
    static constexpr size_t kKnownFillsLimit = size_t(1) << 21;
    static void SetKnownFillsLimit(size_t limit);
    // Whether a factory makes room at once for the working lists of a map's first few fills
    // (the default), or lets each list grow as it fills, as a reference for tests and
    // benchmarks; the fills are the same.
    static void SetRoomMadeAtOnce(bool atOnce);
    // What the known fills hold, counted as against the limit.
    size_t KnownFillsHeld() const { return KnownHeld_; }

private:
    struct TEntry {
        const Input::TObject* Object = nullptr;
        const Input::TObjectListCell* MaskCursor = nullptr;
        size_t OutputMark = 0;
        bool Inherit = false;
        bool Retain = false;
        uint32_t A = 2, B = 2, C = 0, D = 0, E = 0;
    };

    // The room made at once for each working list when SetRoomMadeAtOnce is on.
    static constexpr size_t kFirstRoom = 8;
    uint32_t Retain_;
    std::unique_ptr<ADT::TSmallAllocator> Allocator_;
    std::vector<TFill*> Fills_;
    std::vector<TEntry> Stack_;
    std::vector<std::unique_ptr<TAncestry>> Scratch_;
    std::vector<const TAncestry*> Output_;
    const Input::TObject* Threshold_ = nullptr;
    // The fills made so far by their covering objects, and the covering objects of the list at
    // hand; emptied with the pool.
    std::map<std::vector<const Input::TObject*>, TFill*> Known_;
    // The first few known fills are searched in turn rather than kept in the map: their covering
    // objects lie one after another in FewKeys_, so a map of a few fills allocates once for them.
    // One more moves them all to the map, which alone is searched from then on.
    struct TFewKnown {
        size_t First, Count;
        TFill* Fill;
    };
    static constexpr size_t kFewKnown = 8;
    TFewKnown FewKnown_[kFewKnown];
    size_t FewKnownCount_ = 0;
    std::vector<const Input::TObject*> FewKeys_;
    // The known fill of Covering_, or null.
    TFill* FindKnown() const;
    void AddKnown(TFill* fill);
    std::vector<const Input::TObject*> Covering_;
    size_t KnownHeld_ = 0;
    bool ObjectsFixed_ = false;
    static bool sKnownFills;
    static bool sRoomMadeAtOnce;
    static size_t sKnownFillsLimit;

    bool Add(const Input::TObject* object);
    bool Push(const Input::TObject* object, size_t mark);
    bool CheckMasks(const Input::TObject* nextMask);
    void Pop();
    bool IsClosed(const TEntry& entry) const;
    bool CloseAndAnswer();
    TAncestry& ScratchAt(size_t i);
    void FreeFill(TFill* fill);
};

} // namespace GeoMapper
