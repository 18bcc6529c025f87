/*
 * Finds which integer boxes overlap a query box, handing them out one at a time. Insert puts nodes
 * on a pending list; Rebuild merges that list with the live tree nodes into a median-split tree,
 * frees the dead ones and lays out a packed copy for the walk. A query is BeginQuery, Next until
 * it gives null, then EndQuery, and it covers the tree first and the pending list second. The
 * cursor is part of the tree object, so another BeginQuery replaces a running query and Rebuild
 * ends it.
 */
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

// An absent child stores least = max and greatest = min, a range that only a query spanning all of
// int32 can match. Next therefore checks the subtree size before it trusts the range.
constexpr int32_t kEmptyGreatest = std::numeric_limits<int32_t>::min();
constexpr int32_t kEmptyLeast = std::numeric_limits<int32_t>::max();

bool Overlap(const TIntBoxBounds& a, const TIntBoxBounds& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// Nodes are ordered by their least coordinate alone; how far boxes reach the other way is known
// only from the greatest values stored per side.
int32_t KeyOf(const TBoxTree::TNode* node, bool onX) {
    return onX ? node->Box.x0 : node->Box.y0;
}

// Number of significant bits, which is also the depth of a median tree with that many nodes: 0
// gives 0, 5 gives 3, 1000 gives 10.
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
    // An owned allocator is deleted whole without returning single nodes. A caller's allocator
    // lives on, so each node, pending or in the tree, is handed back to it.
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

// Constant time: the node joins the head of the pending list and enters the tree at the next
// Rebuild. The storage is raw, so every field is set here. The returned address survives rebuilds,
// which rearrange pointers and never move nodes.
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
    // A tree node stays linked because its split still guides the walk; clearing kLive hides it
    // and Rebuild frees it. Testing kLive first keeps a repeated call from counting it dead twice.
    if (!(node->Flags & kWaiting)) {
        if (node->Flags & kLive) {
            node->Flags &= static_cast<uint16_t>(~kLive);
            ++DeadCount_;
        }
        return;
    }
    // A waiting node is unlinked and freed at once, so its pointer is invalid afterwards. Holding
    // the address of the link lets the head and inner nodes share one path; the search is linear
    // in the list length.
    TNode** link = &Pending_;
    while (*link && *link != node)
        link = &(*link)->First;
    if (!*link)
        return;
    *link = node->First;
    // Cursor_ is the node the next call will examine, so it must step on before that node is
    // freed. The node returned last is already behind the cursor.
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
    // Both children are read first, because joining the pending list overwrites First and clears
    // Right.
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
    Frames_ = 0;
    Packed_.clear();
    PackedNodes_.clear();
    Collect(root);
    if (!Pending_) {
        PendingCount_ = 0;
        return;
    }
    std::vector<TNode*> nodes;
    nodes.reserve(static_cast<std::size_t>(NodeCount_));
    // Reserved before the tree changes so that filling the packed copy cannot fail halfway.
    Packed_.reserve(static_cast<std::size_t>(NodeCount_));
    // If a reservation throws, the live nodes are all in the pending list with kWaiting still set
    // and Root_ is null, so the index remains usable as a plain list.
    PackedNodes_.reserve(static_cast<std::size_t>(NodeCount_));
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
        // Build leaves the root of a range at its middle index, so this must be the same formula
        // as m there.
        Root_ = nodes[static_cast<std::size_t>(count - 1) / 2];
    }
    Pending_ = nullptr;
    PendingCount_ = 0;
    Flatten(Root_, (Root_->Flags & kSplitsOnX) != 0);
}

// Writes node, right subtree, left subtree, with Packed_ and PackedNodes_ in step. The axis
// alternates by level exactly as in Build; Next derives positions and axes from this order alone.
void TBoxTree::Flatten(TNode* node, bool onX) {
    const TIntBoxBounds& b = node->Box;
    Packed_.push_back(onX ? TPacked{b.x0, b.x1, b.y0, b.y1, node->LeftLeast, node->LeftGreatest,
                                    node->RightLeast, node->RightGreatest}
                          : TPacked{b.y0, b.y1, b.x0, b.x1, node->LeftLeast, node->LeftGreatest,
                                    node->RightLeast, node->RightGreatest});
    PackedNodes_.push_back(node);
    if (node->Right)
        Flatten(node->Right, !onX);
    if (node->First)
        Flatten(node->First, !onX);
}

// Puts the median of a[lo..hi] at its middle index, builds both sides on the other axis and
// returns the bounds of the whole range. For 0..9 the root is a[4], with 4 nodes on the left and 5
// on the right.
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
        // Keep the part that holds m. If m lies between j and i, its key equals the pivot and is
        // in place; then both bounds move, l passes m, and the selection below does nothing.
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
        // Only the extent along this node's axis is stored, while the full bounds go up to the
        // parent, which splits on the other axis.
        least = onX ? sub.x0 : sub.y0;
        greatest = onX ? sub.x1 : sub.y1;
        extend(sub);
    };
    side(lo, m - 1, node->First, node->LeftLeast, node->LeftGreatest);
    side(m + 1, hi, node->Right, node->RightLeast, node->RightGreatest);
    return bounds;
}

// Depth of an ideal tree over the live nodes, divided by the present depth plus half the list
// length. With 1000 tree nodes and 100 waiting, none dead, it is 11 / (50 + 10), about 0.18; low
// values mean a rebuild would pay off. Very small sets can exceed 1.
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
    AxisQuery_[0] = box;
    // With x and y swapped, a node split on y can be tested by the same x0/x1 comparisons as one
    // split on x.
    AxisQuery_[1] = TIntBoxBounds{box.y0, box.y1, box.x0, box.x1};
    Done_ = false;
    Frames_ = 0;
    if (Root_) {
        Phase_ = TPhase::Tree;
        Cursor_ = nullptr;
        Stack_[Frames_++] =
            TFrame{0, static_cast<uint32_t>(Packed_.size()), (Root_->Flags & kSplitsOnX) ? 0u : 1u};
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

void TBoxTree::PushFrame(const TPacked* packed, const TFrame& frame) {
    // The entry is read a few pops later at the earliest; start fetching it now.
    __builtin_prefetch(packed + frame.Index);
    Stack_[Frames_++] = frame;
}

// Gives the next overlapping live node, or null once the walk is done, ended or cut short by
// Rebuild. Tree nodes removed during the walk are skipped, since kLive is read from the node and
// not from the packed copy.
TBoxTree::TNode* TBoxTree::Next(TQueryHandle handle) {
    if (!handle || !*handle || !QueryHolder_ || Done_)
        return nullptr;
    if (Phase_ == TPhase::Tree) {
        const TPacked* packed = Packed_.data();
        while (Frames_ > 0) {
            const TFrame frame = Stack_[--Frames_];
            const TPacked& node = packed[frame.Index];
            const TIntBoxBounds& q = AxisQuery_[frame.OnY];
            // Subtree sizes follow from the median split, so children need no stored links.
            const uint32_t leftSize = (frame.Size - 1) / 2;
            // These sizes must match Build's split. A subtree of 10 at index 0 has its right part
            // at 1..5 and its left part at 6..9.
            const uint32_t rightSize = frame.Size - 1 - leftSize;
            const uint32_t childOnY = frame.OnY ^ 1u;
            const TFrame left{frame.Index + 1 + rightSize, leftSize, childOnY};
            bool result = false;
            if (q.x1 >= node.Key0) {
                // No test of LeftLeast is needed: left keys are at most Key0, which the query
                // already reaches. The left frame is pushed first so that the right one, next in
                // memory, is popped first.
                if (leftSize && !(node.LeftGreatest < q.x0))
                    PushFrame(packed, left);
                if (rightSize && ((node.RightGreatest >= q.x0) & (q.x1 >= node.RightLeast)))
                    PushFrame(packed, TFrame{frame.Index + 1, rightSize, childOnY});
                result = (q.y0 <= node.Other1) & (node.Other0 <= q.y1) & (q.x0 <= node.Key1) &&
                         (PackedNodes_[frame.Index]->Flags & kLive);
            } else if (leftSize && ((node.LeftGreatest >= q.x0) & (q.x1 >= node.LeftLeast))) {
                PushFrame(packed, left);
            }
            if (result) {
                // Entering the list now fixes its starting point: a node inserted after this hit
                // goes in front of the cursor and is not visited.
                if (Frames_ == 0)
                    EnterListPhase();
                return PackedNodes_[frame.Index];
            }
        }
        EnterListPhase();
        if (Done_)
            return nullptr;
    }
    while (Cursor_) {
        TNode* node = Cursor_;
        Cursor_ = node->First;
        // No kLive test here, as removed waiting nodes have already left the list.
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
