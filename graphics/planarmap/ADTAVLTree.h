#pragma once

#include "graphics/geometry/ADTAllocator.h"
#include "graphics/geometry/ADTBlockMemory.h"
#include "graphics/geometry/ADTFixedSizeAllocator.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace ADT {

// Switches of every TAVLTree, on unless a test or benchmark sets them off for the general paths
// they are checked against.
struct TAVLTreeSwitches {
    // Rebalance finds the link to a node's place in its parent only where it rotates the node's
    // subtree, the one step that relinks it. Off: at every node it passes.
    static inline bool LinksOnRotation = true;
    // A tree that owns its node pool takes and gives back its nodes through the pool's own
    // (final) steps, inline. Off: through the allocator's virtual calls.
    static inline bool OwnPoolInline = true;

    static void SetLinksOnRotation(bool on) { LinksOnRotation = on; }
    static void SetOwnPoolInline(bool on) { OwnPoolInline = on; }
};

// Height-balanced search tree whose nodes are also threaded into a ring in key order, so a sweep
// steps to either neighbour in constant time. The order comes from the derived class's Compare,
// which may depend on the current sweep position: the users keep the stored order consistent.
// Keys and values are borrowed, never copied or owned.
template <class Key, class Value>
class TAVLTree {
public:
    struct TNode {
        int32_t Height;
        TNode* Parent;
        TNode* Left;
        TNode* Right;
        TNode* Next;
        TNode* Prev;
        Key* Key_;
        Value* Value_;
    };

    static constexpr uint64_t kNodesPerBlock = 256;

    TAVLTree() : Allocator(new TNodePool()), OwnsAllocator(true) { InitHeader(); }
    // Nodes from a caller's allocator, given back one by one at destruction.
    explicit TAVLTree(TAllocator* allocator) : Allocator(allocator), OwnsAllocator(false) {
        InitHeader();
    }
    TAVLTree(const TAVLTree&) = delete;
    TAVLTree& operator=(const TAVLTree&) = delete;

    virtual ~TAVLTree() {
        if (OwnsAllocator) {
            delete Allocator;
            return;
        }
        for (TNode* n = Header.Next; n != Nil;) {
            TNode* next = n->Next;
            Allocator->Free(n, sizeof(TNode));
            --Count;
            n = next;
        }
    }

    // Negative when a goes before b, 0 when equal, positive when after.
    virtual int32_t Compare(Key* a, Key* b) = 0;

    int32_t Size() const { return Count; }
    TNode* GetRoot() const { return Root; }
    TNode* GetNil() const { return Nil; }
    TNode* First() const { return Header.Next; }
    TNode* Last() const { return Header.Prev; }

    // Find-or-insert: an existing equal node is returned unchanged.
    TNode* Insert(Key* key, Value* value) {
        TNode* lower = Nil;
        TNode* upper = Nil;
        if (TNode* equal = Descend(Root, key, lower, upper))
            return equal;
        return Link(lower, upper, key, value);
    }

    // Links a new node right before `position` (the header: at the end) without comparing.
    TNode* InsertBefore(TNode* position, Key* key, Value* value) {
        return Link(position->Prev, position, key, value);
    }

    // Find-or-insert searching forward from the node after `hint` (null or the header: from the
    // first node), for keys the caller knows to lie after the hint.
    TNode* InsertFrom(TNode* hint, Key* key, Value* value = nullptr) {
        TNode* s = (hint == nullptr || hint == Nil) ? Header.Next : hint->Next;
        while (s != Nil) {
            const int32_t c = Compare(key, s->Key_);
            if (c == 0)
                return s;
            if (c < 0)
                return Link(s->Prev, s, key, value);
            if (s->Right == Nil) {
                s = s->Next;
                continue;
            }
            TNode* lower = s;
            TNode* upper = Nil;
            if (TNode* equal = Descend(s->Right, key, lower, upper))
                return equal;
            if (upper != Nil)
                return Link(upper->Prev, upper, key, value);
            s = lower->Next;
        }
        return Link(Header.Prev, Nil, key, value);
    }

    // The last node whose key is lower than the probe, or null.
    TNode* FindBelow(Key* probe) {
        TNode* result = nullptr;
        for (TNode* n = Root; n != Nil;) {
            if (Compare(probe, n->Key_) > 0) {
                result = n;
                n = n->Right;
            } else {
                n = n->Left;
            }
        }
        return result;
    }

    void Erase(TNode* node) {
        TNode* p = node->Parent;
        TNode** link = LinkTo(p, node);
        if (node->Left == Nil) {
            TNode* r = node->Right;
            *link = r;
            r->Parent = p;
            if (p != Nil)
                Rebalance(p);
        } else {
            TNode* r;
            TNode* start;
            if (node->Left->Right == Nil) {
                r = node->Left;
                start = r;
            } else {
                r = node->Prev;
                TNode* q = r->Parent;
                q->Right = r->Left;
                r->Left->Parent = q;
                r->Left = node->Left;
                node->Left->Parent = r;
                start = q;
            }
            r->Right = node->Right;
            node->Right->Parent = r;
            r->Parent = p;
            r->Height = node->Height;
            *link = r;
            Rebalance(start);
        }
        node->Prev->Next = node->Next;
        node->Next->Prev = node->Prev;
        FreeNode(node);
        --Count;
    }

    // Restores heights and balance from n up to the root.
    void Rebalance(TNode* n) {
        if (!TAVLTreeSwitches::LinksOnRotation) {
            RebalanceLinkingEveryNode(n);
            return;
        }
        while (n != Nil) {
            TNode* p = n->Parent;
            const int32_t hl = n->Left->Height;
            const int32_t hr = n->Right->Height;
            if (hr < hl - 1) {
                TNode** link = LinkTo(p, n);
                TNode* l = n->Left;
                if (l->Right->Height - l->Left->Height <= 0)
                    *link = RotateRight(n, p);
                else
                    *link = RotateLeftRight(n, p);
            } else if (hl < hr - 1) {
                TNode** link = LinkTo(p, n);
                TNode* r = n->Right;
                if (r->Right->Height >= r->Left->Height)
                    *link = RotateLeft(n, p);
                else
                    *link = RotateRightLeft(n, p);
            } else {
                const int32_t h = std::max(hl, hr) + 1;
                if (n->Height == h)
                    return;
                n->Height = h;
            }
            n = p;
        }
    }

    // Rebalance with the link to each node's place found at every node it passes (the path
    // TAVLTreeSwitches::LinksOnRotation is checked against).
    void RebalanceLinkingEveryNode(TNode* n) {
        while (n != Nil) {
            TNode* p = n->Parent;
            TNode** link = LinkTo(p, n);
            const int32_t hl = n->Left->Height;
            const int32_t hr = n->Right->Height;
            if (hr < hl - 1) {
                TNode* l = n->Left;
                if (l->Right->Height - l->Left->Height <= 0)
                    *link = RotateRight(n, p);
                else
                    *link = RotateLeftRight(n, p);
            } else if (hl < hr - 1) {
                TNode* r = n->Right;
                if (r->Right->Height >= r->Left->Height)
                    *link = RotateLeft(n, p);
                else
                    *link = RotateRightLeft(n, p);
            } else {
                const int32_t h = std::max(hl, hr) + 1;
                if (n->Height == h)
                    return;
                n->Height = h;
            }
            n = p;
        }
    }

protected:
    int32_t Count = 0;
    TNode* Root;
    TNode Header;
    TNode* Nil;
    TAllocator* Allocator;
    bool OwnsAllocator;

private:
    // The nodes of a tree that owns its allocator: blocks of kNodesPerBlock from the pools'
    // block source, aligned so that no node straddles two cache lines (a search reads the
    // links and the key of each node it passes), and cut into nodes only as they are needed.
    class TNodePool final : public TAllocator {
    public:
        TNodePool() = default;
        TNodePool(const TNodePool&) = delete;
        TNodePool& operator=(const TNodePool&) = delete;
        ~TNodePool() override { ReleaseAll(); }

        void* Allocate(uint64_t) override {
            if (FreeHead) {
                void* item = FreeHead;
                FreeHead = NextFree(item);
                return item;
            }
            if (Unused == End && !Refill())
                return nullptr;
            void* item = Unused;
            Unused += sizeof(TNode);
            return item;
        }
        void Free(void* item, uint64_t) override {
            SetNextFree(item, FreeHead);
            FreeHead = item;
        }
        void ReleaseAll() override {
            for (void* block : Blocks)
                FreeBlock(block, kBlockBytes);
            Blocks.clear();
            FreeHead = nullptr;
            Unused = End = nullptr;
        }

    private:
        static constexpr std::size_t kLine = 64;
        static constexpr std::size_t kBlockBytes = kNodesPerBlock * sizeof(TNode) + kLine;

        bool Refill() {
            Blocks.reserve(Blocks.size() + 1);
            void* block = AllocateBlock(kBlockBytes);
            if (!block)
                return false;
            Blocks.push_back(block);
            const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(block);
            Unused = static_cast<char*>(block) + ((kLine - address % kLine) % kLine);
            End = Unused + kNodesPerBlock * sizeof(TNode);
            return true;
        }

        std::vector<void*> Blocks;
        void* FreeHead = nullptr;
        char* Unused = nullptr;
        char* End = nullptr;
    };

    // The tree's own pool is the TNodePool made with it.
    void* AllocateNode() {
        if (OwnsAllocator && TAVLTreeSwitches::OwnPoolInline)
            return static_cast<TNodePool*>(Allocator)->Allocate(sizeof(TNode));
        return Allocator->Allocate(sizeof(TNode));
    }

    void FreeNode(TNode* node) {
        if (OwnsAllocator && TAVLTreeSwitches::OwnPoolInline)
            static_cast<TNodePool*>(Allocator)->Free(node, sizeof(TNode));
        else
            Allocator->Free(node, sizeof(TNode));
    }

    void InitHeader() {
        Nil = &Header;
        Header.Height = -1;
        Header.Parent = Nil;
        Header.Left = Header.Right = Header.Next = Header.Prev = Nil;
        Header.Key_ = nullptr;
        Header.Value_ = nullptr;
        Root = Nil;
    }

    static void Prefetch(const TNode* node) {
#if defined(__GNUC__) || defined(__clang__)
        __builtin_prefetch(node);
#else
        (void)node;
#endif
    }

    TNode** LinkTo(TNode* parent, TNode* child) {
        if (parent == Nil)
            return &Root;
        return parent->Left == child ? &parent->Left : &parent->Right;
    }

    static void UpdateHeight(TNode* n) {
        n->Height = std::max(n->Left->Height, n->Right->Height) + 1;
    }

    // Walks down from `n`, narrowing [lower, upper] around the key's place; returns the equal
    // node when there is one.
    TNode* Descend(TNode* n, Key* key, TNode*& lower, TNode*& upper) {
        while (n != Nil) {
            // Both children are fetched while the key is compared: the walk then waits for
            // one memory access per level instead of two (node, then its key).
            Prefetch(n->Left);
            Prefetch(n->Right);
            const int32_t c = Compare(key, n->Key_);
            if (c < 0) {
                upper = n;
                n = n->Left;
            } else if (c > 0) {
                lower = n;
                n = n->Right;
            } else {
                return n;
            }
        }
        return nullptr;
    }

    TNode* Link(TNode* lower, TNode* upper, Key* key, Value* value) {
        TNode* parent;
        bool left;
        if (lower == Nil) {
            parent = upper;
            left = true;
        } else if (upper == Nil) {
            parent = lower;
            left = false;
        } else if (lower->Right == Nil) {
            parent = lower;
            left = false;
        } else {
            parent = upper;
            left = true;
        }
        void* storage = AllocateNode();
        if (!storage)
            throw std::bad_alloc();
        TNode* node = static_cast<TNode*>(storage);
        node->Height = 0;
        node->Parent = parent;
        node->Left = node->Right = Nil;
        node->Prev = lower;
        node->Next = upper;
        node->Key_ = key;
        node->Value_ = value;
        ++Count;
        if (parent == Nil)
            Root = node;
        else if (left)
            parent->Left = node;
        else
            parent->Right = node;
        upper->Prev = node;
        lower->Next = node;
        Rebalance(parent);
        return node;
    }

    TNode* RotateRight(TNode* n, TNode* p) {
        TNode* l = n->Left;
        n->Left = l->Right;
        l->Right->Parent = n;
        l->Right = n;
        n->Parent = l;
        l->Parent = p;
        UpdateHeight(n);
        UpdateHeight(l);
        return l;
    }

    TNode* RotateLeft(TNode* n, TNode* p) {
        TNode* r = n->Right;
        n->Right = r->Left;
        r->Left->Parent = n;
        r->Left = n;
        n->Parent = r;
        r->Parent = p;
        UpdateHeight(n);
        UpdateHeight(r);
        return r;
    }

    TNode* RotateLeftRight(TNode* n, TNode* p) {
        TNode* l = n->Left;
        TNode* lr = l->Right;
        l->Right = lr->Left;
        lr->Left->Parent = l;
        n->Left = lr->Right;
        lr->Right->Parent = n;
        lr->Left = l;
        l->Parent = lr;
        lr->Right = n;
        n->Parent = lr;
        lr->Parent = p;
        UpdateHeight(l);
        UpdateHeight(n);
        UpdateHeight(lr);
        return lr;
    }

    TNode* RotateRightLeft(TNode* n, TNode* p) {
        TNode* r = n->Right;
        TNode* rl = r->Left;
        r->Left = rl->Right;
        rl->Right->Parent = r;
        n->Right = rl->Left;
        rl->Left->Parent = n;
        rl->Right = r;
        r->Parent = rl;
        rl->Left = n;
        n->Parent = rl;
        rl->Parent = p;
        UpdateHeight(r);
        UpdateHeight(n);
        UpdateHeight(rl);
        return rl;
    }
};

} // namespace ADT
