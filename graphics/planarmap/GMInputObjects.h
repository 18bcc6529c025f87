#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace ADT {
class TAllocator;
class TSmallAllocator;
} // namespace ADT

namespace GeoMapper {
class TElementAttribute;
}

namespace GeoMapper::Input {

class TChainData;
class TObject;
class TObjectData;
class TPath;
class TElement;
class THardMask;
class TGroup;
class TSoftMask;

enum TObjectKind : int32_t { Element = 1, Group = 2, HardMask = 3, SoftMask = 4 };

struct TObjectListCell {
    TObjectListCell* Next = nullptr;
    TObjectListCell* Prev = nullptr;
    TObject* Object = nullptr;
};

// A group's children or an object's masks; the cells come from the object store's allocator.
class TObjectList {
public:
    explicit TObjectList(ADT::TAllocator* allocator);
    ~TObjectList();

    TObjectList(const TObjectList&) = delete;
    TObjectList& operator=(const TObjectList&) = delete;

    TObjectListCell* Insert(TObject* object, bool atTail);
    // Gives every cell back; the objects themselves are left alone.
    void ReleaseCells();

    TObjectListCell* Head = nullptr;
    TObjectListCell* Tail = nullptr;
    int32_t Count = 0;

private:
    ADT::TAllocator* Allocator_;
    bool OwnsAllocator_ = false;
};

class TObject {
public:
    TObject(TObjectData* data, TObjectKind kind, TObject* parent)
        : Data(data), Kind(kind), Parent(parent) {}
    virtual ~TObject();

    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;

    // Pre-order numbering from `first`; answers the number after the last one used.
    int32_t Number(int32_t first);

    TObjectData* Data;
    int32_t Kind;
    TObject* Parent;
    int32_t Order = 0;
    TObjectListCell* Cell = nullptr;
};

class TGraphicsObject : public TObject {
public:
    using TObject::TObject;
    ~TGraphicsObject() override;

    THardMask* AddHardMask(TPath* path);
    void InsertMask(TObject* mask, bool atTail);

    TObjectList* Masks = nullptr;
};

class TGroup : public TGraphicsObject {
public:
    static constexpr uint32_t kOpacityFixed = 1u << 6;
    static constexpr uint32_t kKnockout = 1u << 7;
    static constexpr uint32_t kPassThrough = 1u << 8;

    TGroup(TObjectData* data, TObject* parent);
    ~TGroup() override;

    TElement* AddElement(TPath* path, const TElementAttribute* attribute, bool append = true);
    // A nested group, appended to the children.
    TGroup* AddGroup(const TElementAttribute* attribute);
    void InsertChild(TObject* child, bool atTail);

    uint32_t LevelA() const { return GroupFlags & 3; }
    uint32_t LevelB() const { return (GroupFlags >> 2) & 3; }
    uint32_t OpacityCap() const { return (GroupFlags >> 4) & 3; }

    TObjectList* Children = nullptr;
    const TElementAttribute* Attribute = nullptr;
    uint32_t GroupFlags;
};

class TElement : public TGraphicsObject {
public:
    TElement(TObjectData* data, TGroup* parent, TPath* path, const TElementAttribute* attribute);

    uint32_t Presence() const { return Levels & 3; }
    uint32_t Shape() const { return (Levels >> 2) & 3; }
    uint32_t Opacity() const { return (Levels >> 4) & 3; }

    TPath* Path;
    const TElementAttribute* Attribute;
    uint32_t Levels = 0;
};

class TMaskObject : public TObject {
public:
    using TObject::TObject;
    ~TMaskObject() override = 0;
};

class THardMask : public TMaskObject {
public:
    THardMask(TObjectData* data, TObject* owner, TPath* path)
        : TMaskObject(data, TObjectKind::HardMask, owner), Path(path) {}

    TPath* Path;
};

class TSoftMask : public TMaskObject {
public:
    TSoftMask(TObjectData* data, TObject* owner, uintptr_t key, uint32_t flags);

    TGroup Content;
    uintptr_t MaskKey;
    uint32_t MaskFlags;
};

// Owns every input object and path of one input stack.
class TObjectData {
public:
    TObjectData();
    ~TObjectData();

    TObjectData(const TObjectData&) = delete;
    TObjectData& operator=(const TObjectData&) = delete;

    TPath* NewPath(TChainData* chains);
    TElement* NewElement(TGroup* group, TPath* path, const TElementAttribute* attribute);
    THardMask* NewHardMask(TObject* owner, TPath* path);
    TGroup* NewGroup(TObject* parent);
    // A soft mask of `owner` (an element or a group), inserted at the head of its masks; its
    // content group takes elements like any group.
    TSoftMask* AddSoftMask(TGraphicsObject* owner, uintptr_t key, uint32_t flags);
    // Finishes open paths and numbers the tree from 1.
    void PrepareForSweep();
    void DestroyObject(TObject* object);

    TGroup* Root() const { return Root_; }
    const std::vector<TPath*>& Paths() const { return Paths_; }
    ADT::TSmallAllocator* Allocator() const { return Allocator_.get(); }

    uint8_t Retain = 0;

private:
    std::unique_ptr<ADT::TSmallAllocator> Allocator_;
    TGroup* Root_ = nullptr;
    std::vector<TPath*> Paths_;

    template <typename T, typename... Args>
    T* Make(Args&&... args);
};

} // namespace GeoMapper::Input
