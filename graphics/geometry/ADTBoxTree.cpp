#include "graphics/geometry/ADTBoxTree.h"

#include "graphics/geometry/ADTFixedSizeAllocator.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <new>
#include <utility>
#include <vector>

namespace ADT {

namespace {

constexpr int32_t kEmptyGreatest = std::numeric_limits<int32_t>::min();
constexpr int32_t kEmptyLeast = std::numeric_limits<int32_t>::max();

bool Overlap(const TIntBoxBounds& a, const TIntBoxBounds& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

int32_t KeyOf(const TBoxTree::TNode* node, bool onX) {
    return onX ? node->Box.x0 : node->Box.y0;
}

int32_t BitLength(int32_t value) {
    int32_t bits = 0;
    for (uint32_t v = static_cast<uint32_t>(value); v; v >>= 1)
        ++bits;
    return bits;
}

} // namespace

TBoxTree::TBoxTree(TAllocator* allocator)
    : Allocator_(allocator ? allocator : new TFixedSizeAllocator(sizeof(TNode), kNodesPerBlock)),
      OwnsAllocator_(allocator == nullptr) {}

TBoxTree::~TBoxTree() {
    Done_ = true;
    QueryHolder_ = nullptr;
    if (OwnsAllocator_) {
        delete Allocator_;
        return;
    }
    for (TNode* node = Pending_; node;) {
        TNode* next = node->First;
        Allocator_->Free(node, sizeof(TNode));
        node = next;
    }
    FreeSubtree(Root_);
}

void TBoxTree::FreeSubtree(TNode* node) {
    if (!node)
        return;
    FreeSubtree(node->First);
    FreeSubtree(node->Right);
    Allocator_->Free(node, sizeof(TNode));
}

TBoxTree::TNode* TBoxTree::Insert(const TIntBoxBounds& box, void* payload, uint16_t tag) {
    void* storage = Allocator_->Allocate(sizeof(TNode));
    if (!storage)
        throw std::bad_alloc();
    TNode* node = static_cast<TNode*>(storage);
    node->Box = box;
    node->Payload = payload;
    node->Tag = tag;
    node->StackLink = nullptr;
    node->Right = nullptr;
    node->LeftLeast = node->RightLeast = kEmptyLeast;
    node->LeftGreatest = node->RightGreatest = kEmptyGreatest;
    node->Flags = kLive | kWaiting;
    node->First = Pending_;
    Pending_ = node;
    ++NodeCount_;
    ++PendingCount_;
    return node;
}

void TBoxTree::Remove(TNode* node) {
    if (!node)
        return;
    if (!(node->Flags & kWaiting)) {
        if (node->Flags & kLive) {
            node->Flags &= static_cast<uint16_t>(~kLive);
            ++DeadCount_;
        }
        return;
    }
    TNode** link = &Pending_;
    while (*link && *link != node)
        link = &(*link)->First;
    if (!*link)
        return;
    *link = node->First;
    if (QueryHolder_ && !Done_ && Phase_ == TPhase::List && Cursor_ == node) {
        Cursor_ = node->First;
        if (!Cursor_)
            Done_ = true;
    }
    Allocator_->Free(node, sizeof(TNode));
    --NodeCount_;
    --PendingCount_;
}

void TBoxTree::Collect(TNode* node) {
    if (!node)
        return;
    TNode* left = node->First;
    TNode* right = node->Right;
    if (node->Flags & kLive) {
        node->Flags |= kWaiting;
        node->Right = nullptr;
        node->First = Pending_;
        Pending_ = node;
        ++PendingCount_;
        Collect(left);
        Collect(right);
    } else {
        Collect(left);
        Collect(right);
        Allocator_->Free(node, sizeof(TNode));
        --NodeCount_;
        --DeadCount_;
    }
}

void TBoxTree::MakeLeaf(TNode* node, bool onX) {
    node->First = nullptr;
    node->Right = nullptr;
    node->LeftLeast = node->RightLeast = kEmptyLeast;
    node->LeftGreatest = node->RightGreatest = kEmptyGreatest;
    if (onX)
        node->Flags |= kSplitsOnX;
    else
        node->Flags &= static_cast<uint16_t>(~kSplitsOnX);
}

void TBoxTree::Rebuild() {
    // A rebuild invalidates any walk through the tree.
    Done_ = true;
    TNode* root = Root_;
    Root_ = nullptr;
    Collect(root);
    if (!Pending_) {
        PendingCount_ = 0;
        return;
    }
    std::vector<TNode*> nodes;
    nodes.reserve(static_cast<std::size_t>(NodeCount_));
    for (TNode* node = Pending_; node; node = node->First) {
        node->Flags &= static_cast<uint16_t>(~kWaiting);
        nodes.push_back(node);
    }
    const int32_t count = static_cast<int32_t>(nodes.size());
    if (count == 1) {
        MakeLeaf(nodes[0], false);
        Root_ = nodes[0];
    } else {
        Build(nodes.data(), 0, count - 1, true);
        Root_ = nodes[static_cast<std::size_t>(count - 1) / 2];
    }
    Pending_ = nullptr;
    PendingCount_ = 0;
}

TIntBoxBounds TBoxTree::Build(TNode** a, int32_t lo, int32_t hi, bool onX) {
    const int32_t m = (lo + hi) / 2;

    // Narrow [l, h] around m by Hoare partitions, then finish by selection on a short range.
    int32_t l = lo;
    int32_t h = hi;
    while (h - l >= 8) {
        const int32_t pivot = KeyOf(a[m], onX);
        int32_t i = l;
        int32_t j = h;
        while (i <= j) {
            while (KeyOf(a[i], onX) < pivot)
                ++i;
            while (KeyOf(a[j], onX) > pivot)
                --j;
            if (i <= j) {
                std::swap(a[i], a[j]);
                ++i;
                --j;
            }
        }
        if (j < m)
            l = i;
        if (m < i)
            h = j;
    }
    for (int32_t i = l; i <= m; ++i) {
        int32_t least = i;
        for (int32_t k = i + 1; k <= h; ++k)
            if (KeyOf(a[k], onX) < KeyOf(a[least], onX))
                least = k;
        std::swap(a[i], a[least]);
    }

    TNode* node = a[m];
    if (onX)
        node->Flags |= kSplitsOnX;
    else
        node->Flags &= static_cast<uint16_t>(~kSplitsOnX);
    node->StackLink = nullptr;
    TIntBoxBounds bounds = node->Box;
    auto extend = [&bounds](const TIntBoxBounds& b) {
        bounds.x0 = std::min(bounds.x0, b.x0);
        bounds.x1 = std::max(bounds.x1, b.x1);
        bounds.y0 = std::min(bounds.y0, b.y0);
        bounds.y1 = std::max(bounds.y1, b.y1);
    };
    auto side = [&](int32_t from, int32_t to, TNode*& child, int32_t& least, int32_t& greatest) {
        if (from > to) {
            child = nullptr;
            least = kEmptyLeast;
            greatest = kEmptyGreatest;
            return;
        }
        TIntBoxBounds sub;
        if (from == to) {
            child = a[from];
            MakeLeaf(child, !onX);
            sub = child->Box;
        } else {
            sub = Build(a, from, to, !onX);
            child = a[(from + to) / 2];
        }
        least = onX ? sub.x0 : sub.y0;
        greatest = onX ? sub.x1 : sub.y1;
        extend(sub);
    };
    side(lo, m - 1, node->First, node->LeftLeast, node->LeftGreatest);
    side(m + 1, hi, node->Right, node->RightLeast, node->RightGreatest);
    return bounds;
}

double TBoxTree::BalanceRatio() const {
    const int32_t t = BitLength(NodeCount_ - PendingCount_);
    const int32_t d = PendingCount_ / 2 + t;
    const int32_t l = BitLength(NodeCount_ - DeadCount_);
    if (d == 0)
        return 1.0;
    return static_cast<double>(l) / static_cast<double>(d);
}

TBoxTree::TQueryHandle TBoxTree::BeginQuery(const TIntBoxBounds& box) {
    Query_ = box;
    Done_ = false;
    if (Root_) {
        Phase_ = TPhase::Tree;
        Root_->StackLink = nullptr;
        Cursor_ = Root_;
    } else {
        EnterListPhase();
    }
    QueryHolder_ = this;
    return &QueryHolder_;
}

void TBoxTree::EnterListPhase() {
    Phase_ = TPhase::List;
    Cursor_ = Pending_;
    if (!Cursor_)
        Done_ = true;
}

void TBoxTree::Push(TNode* node) {
    node->StackLink = Cursor_;
    Cursor_ = node;
}

TBoxTree::TNode* TBoxTree::Next(TQueryHandle handle) {
    if (!handle || !*handle || !QueryHolder_ || Done_)
        return nullptr;
    if (Phase_ == TPhase::Tree) {
        while (Cursor_) {
            TNode* node = Cursor_;
            Cursor_ = node->StackLink;
            const bool onX = (node->Flags & kSplitsOnX) != 0;
            const int32_t key = KeyOf(node, onX);
            const int32_t q0 = onX ? Query_.x0 : Query_.y0;
            const int32_t q1 = onX ? Query_.x1 : Query_.y1;
            bool result = false;
            if (q1 >= key) {
                if (node->First && !(node->LeftGreatest < q0))
                    Push(node->First);
                if (node->Right && node->RightGreatest >= q0 && q1 >= node->RightLeast)
                    Push(node->Right);
                result = (node->Flags & kLive) && Overlap(node->Box, Query_);
            } else if (node->First && node->LeftGreatest >= q0 && q1 >= node->LeftLeast) {
                Push(node->First);
            }
            if (result) {
                if (!Cursor_)
                    EnterListPhase();
                return node;
            }
        }
        EnterListPhase();
        if (Done_)
            return nullptr;
    }
    while (Cursor_) {
        TNode* node = Cursor_;
        Cursor_ = node->First;
        if (Overlap(node->Box, Query_)) {
            if (!Cursor_)
                Done_ = true;
            return node;
        }
    }
    Done_ = true;
    return nullptr;
}

void TBoxTree::EndQuery(TQueryHandle handle) {
    if (handle && QueryHolder_) {
        Done_ = true;
        QueryHolder_ = nullptr;
    }
}

} // namespace ADT
