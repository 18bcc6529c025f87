#pragma once

#include <cstdint>
#include <vector>

namespace ADT {

class TAllocator;

// Inclusive integer box; touching boxes overlap.
struct TIntBoxBounds {
    int32_t x0; // least x
    int32_t x1; // greatest x
    int32_t y0; // least y
    int32_t y1; // greatest y
};

// Spatial index of integer boxes: a static 2-d tree rebuilt from scratch by median splits, with
// a list of recent insertions waiting in front of it. Removal from the tree only marks a node
// dead until the next rebuild; the owner decides when to rebuild (see BalanceRatio). One query
// at a time; its cursor lives inside the tree.
class TBoxTree {
public:
    enum : uint16_t { kLive = 1, kWaiting = 2, kSplitsOnX = 4 };
    static constexpr uint64_t kNodesPerBlock = 256;

    struct TNode {
        TIntBoxBounds Box;
        void* Payload;
        TNode* StackLink;
        TNode* First; // left child in the tree, next node in the pending list
        TNode* Right;
        int32_t LeftLeast, LeftGreatest;
        int32_t RightLeast, RightGreatest;
        uint16_t Flags;
        uint16_t Tag;
    };

    using TQueryHandle = TBoxTree* const*;

    // Without an allocator of node-sized items the tree makes and owns its own.
    explicit TBoxTree(TAllocator* allocator = nullptr);
    ~TBoxTree();
    TBoxTree(const TBoxTree&) = delete;
    TBoxTree& operator=(const TBoxTree&) = delete;

    TNode* Insert(const TIntBoxBounds& box, void* payload, uint16_t tag = 0);
    void Remove(TNode* node);
    void Rebuild();
    double BalanceRatio() const;

    TQueryHandle BeginQuery(const TIntBoxBounds& box);
    TNode* Next(TQueryHandle handle);
    void EndQuery(TQueryHandle handle);

    TNode* Root() const { return Root_; }
    TNode* PendingHead() const { return Pending_; }
    int32_t NodeCount() const { return NodeCount_; }
    int32_t DeadCount() const { return DeadCount_; }
    int32_t PendingCount() const { return PendingCount_; }

private:
    enum class TPhase { Tree, List };

    void EnterListPhase();
    void Collect(TNode* node);
    void FreeSubtree(TNode* node);
    TIntBoxBounds Build(TNode** nodes, int32_t lo, int32_t hi, bool onX);
    void MakeLeaf(TNode* node, bool onX);
    void Flatten(TNode* node, bool onX);

    // The walk reads a packed copy of the tree laid out in visiting order (node, right subtree,
    // left subtree), each box stored with its splitting axis first so one test serves both axes.
    struct TPacked {
        int32_t Key0, Key1, Other0, Other1;
        int32_t LeftLeast, LeftGreatest;
        int32_t RightLeast, RightGreatest;
    };
    // A pending subtree of the walk: its first packed index, its size and splitting axis.
    struct TFrame {
        uint32_t Index;
        uint32_t Size;
        uint32_t OnY;
    };
    static constexpr int kMaxFrames = 72; // a median tree of 2^31 nodes is 32 levels deep

    void PushFrame(const TPacked* packed, const TFrame& frame);

    TNode* Root_ = nullptr;
    TNode* Pending_ = nullptr;
    int32_t NodeCount_ = 0;
    int32_t DeadCount_ = 0;
    int32_t PendingCount_ = 0;
    bool Done_ = true;
    TPhase Phase_ = TPhase::Tree;
    TNode* Cursor_ = nullptr;
    TIntBoxBounds Query_{0, 0, 0, 0};
    // The query as seen by nodes split on x and on y: the splitting axis in x0/x1.
    TIntBoxBounds AxisQuery_[2] = {{0, 0, 0, 0}, {0, 0, 0, 0}};
    std::vector<TPacked> Packed_;
    std::vector<TNode*> PackedNodes_;
    int Frames_ = 0;
    TFrame Stack_[kMaxFrames];
    TAllocator* Allocator_;
    bool OwnsAllocator_;
    TBoxTree* QueryHolder_ = nullptr;
};

} // namespace ADT
