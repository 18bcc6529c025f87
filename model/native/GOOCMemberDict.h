#pragma once

#include "core/containers/GTable.h"
#include "model/native/GOOCGroupBase.h"

#include <cstdint>
#include <memory>

class GAArray;
class GOOCVisibilityNode;
template <class K>
class GSet;

// A membership dictionary (/Type /OCMD): visibility decided by an expression over layers, read
// from /VE, else from /OCGs with the policy /P. Made and cached by the optional-content
// properties; the layers belong to the properties' cache.
class GOOCMemberDict : public GOOCGroupBase {
public:
    enum Policy : int32_t {
        kAllOn = 1,
        kAnyOn = 2,
        kAnyOff = 3,
        kAllOff = 4,
    };

    GOOCMemberDict(GOOCProperties* owner, const GADict& dict);
    ~GOOCMemberDict() override;

    bool IsMemberDict() const override;
    // Leaves out unchanged when there is no expression.
    void Describe(GString& out) const override;
    // True without an expression.
    bool IsVisible(const GDict<GOOCGroup*, bool>& state) const override;
    bool RefersTo(const GOOCGroup* group) const override;
    void CollectGroups(GTable<GOOCGroup*>& groups) const override;

    const GTable<GOOCGroup*>& GetGroups() const { return mGroups; }
    const GOOCVisibilityNode* GetExpression() const { return mExpression.get(); }
    // A deep copy of the expression, or null.
    std::unique_ptr<GOOCVisibilityNode> CopyExpression() const;
    // A copy of the dictionary in the same document that shares the layers, as the
    // properties' wrapper of the copy.
    GOOCMemberDict* Clone() const;
    // Rewrites the dictionary as a layer list under the policy; /VE goes.
    void SetGroups(const GTable<GOOCGroup*>& groups, int32_t policy);
    // Rewrites the dictionary as the expression; /P and /OCGs go. The caller keeps the tree.
    void SetExpression(const GOOCVisibilityNode& root);

private:
    void ReadExpression();
    void ReadGroupList();
    // Null for a part that gives nothing: empty, led by no operator name, too deep, or an
    // array met before (so a loop or a shared part cannot make the tree grow without end).
    std::unique_ptr<GOOCVisibilityNode> ReadVisibilityArray(const GAArray& array, int32_t depth,
                                                            GSet<GAObjectImp*>& seen);
    GAObject WriteVisibilityNode(const GOOCVisibilityNode& node) const;

    GTable<GOOCGroup*> mGroups;
    std::unique_ptr<GOOCVisibilityNode> mExpression;
};
