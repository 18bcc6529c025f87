#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ADT {
class TAllocator;
}

namespace GeoMapper {

namespace Input {
class TObject;
}

using TAncestry = std::vector<const Input::TObject*>;

// The objects that paint one region: a component tree from the outermost group down to every
// visible element, with the soft masks acting on them. Built once, shared through the fill pool.
class TFill {
public:
    class TComponent;
    class TSoftMask;

    struct TCell {
        TCell* Next = nullptr;
        TCell* Prev = nullptr;
        TComponent* Component = nullptr;
    };

    struct TComponentList {
        TCell* First = nullptr;
        TCell* Last = nullptr;
        int32_t Count = 0;
        ADT::TAllocator* Allocator = nullptr;
        bool OwnsAllocator = false;

        void Append(TComponent* component);
        void ReleaseCells();
    };

    class TComponent {
    public:
        TComponent(TComponent* parent, const Input::TObject* object)
            : Parent(parent), Object(object) {}
        virtual ~TComponent();
        // Releases and frees everything below; the component itself stays for its owner.
        virtual void Release(ADT::TAllocator& allocator);
        void AddChild(TComponent* child);
        // The bytes the component takes in its allocator (any kind but an element or a soft
        // mask is freed as a group), and the list its children go to, if it keeps one.
        virtual uint64_t StorageBytes() const;
        virtual TComponentList* ChildList() { return nullptr; }

        TComponent(const TComponent&) = delete;
        TComponent& operator=(const TComponent&) = delete;

        TComponent* Parent;
        const Input::TObject* Object;
        TCell* Link = nullptr;
    };

    class TGraphicsComponent : public TComponent {
    public:
        using TComponent::TComponent;
        void Release(ADT::TAllocator& allocator) override;
        void AddSoftMask(TSoftMask* mask, ADT::TAllocator& allocator);

        TComponentList* SoftMasks = nullptr;
    };

    class TGroup : public TGraphicsComponent {
    public:
        TGroup(TComponent* parent, const Input::TObject* object, ADT::TAllocator& allocator)
            : TGraphicsComponent(parent, object) {
            Children.Allocator = &allocator;
        }
        ~TGroup() override;
        void Release(ADT::TAllocator& allocator) override;
        TComponentList* ChildList() override { return &Children; }

        TComponentList Children;
    };

    class TElement : public TGraphicsComponent {
    public:
        using TGraphicsComponent::TGraphicsComponent;
        uint64_t StorageBytes() const override { return sizeof(TElement); }
    };

    class TMaskComponent : public TComponent {
    public:
        using TComponent::TComponent;
    };

    class TSoftMask : public TMaskComponent {
    public:
        TSoftMask(TComponent* parent, const Input::TObject* object, ADT::TAllocator& allocator)
            : TMaskComponent(parent, object) {
            Children.Allocator = &allocator;
        }
        ~TSoftMask() override;
        void Release(ADT::TAllocator& allocator) override;
        uint64_t StorageBytes() const override { return sizeof(TSoftMask); }
        TComponentList* ChildList() override { return &Children; }

        TComponentList Children;
    };

    TFill() = default;
    TFill(const TFill&) = delete;
    TFill& operator=(const TFill&) = delete;

    // `chains`: one ancestry per visible element, ordered as the fill builder makes them.
    void Build(ADT::TAllocator& allocator, const std::vector<const TAncestry*>& chains,
               bool complete);
    void Release(ADT::TAllocator& allocator);
    // Appearance: equal when the regions look alike.
    int Compare(const TFill& other) const;
    // Identity: by the order numbers of the elements.
    int CompareObjects(const TFill& other) const;
    void Swap(TFill& other);
    // Off: a component's size and the list its children go to are found by dynamic casts
    // rather than by its virtual calls (the general path they are checked against).
    static void SetKindsByVirtualCalls(bool on);

    int32_t Index = 0;
    TGroup* Root = nullptr;
    std::vector<TElement*> Elements;
    uint8_t Complete = 0;

private:
    using TRange = std::vector<const TAncestry*>::const_iterator;
    ADT::TAllocator* Allocator_ = nullptr;

    void BuildLevel(TComponent* parent, std::size_t depth, TRange begin, TRange end);
    void BuildComponent(TComponent* parent, std::size_t depth, TRange begin, TRange end);
    void BuildSoftMasks(TGraphicsComponent* c, std::size_t depth, TRange begin, TRange end);
    const void* AddEmptySoftMasks(TGraphicsComponent* c, const void* cursor,
                                  const Input::TObject* stop);
    void BuildSoftMask(TGraphicsComponent* c, std::size_t depth, TRange begin, TRange end);
};

// Frees a component made from `allocator` (its tree must be released first).
void FreeComponent(ADT::TAllocator& allocator, TFill::TComponent* component);

} // namespace GeoMapper
