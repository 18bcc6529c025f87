#pragma once

#include "core/memory/GSharedObject.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOSelectable.h"
#include "visitors/framework/GOVisitorBase.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class GOClippingObject;

// Un-shares clips before an edit that must reach only some of the elements sharing them. For
// selected objects (mode false) every selected element with a clip gets its own copy, and the
// source loses its selection; for unselected objects (mode true), on pages where a selected
// element is clipped, the unselected elements get unselected copies, one per source clip shared
// among them, and the source stays with the selected elements. A group's members are copied
// with it, each once. Every copy for selected objects carries the selection its source had
// before the first copy took it away, so that all of them move with their elements.
class GOVChangeIsolateClippaths : public GOVisitorBase {
public:
    static constexpr int32_t kSubID = 3;

    explicit GOVChangeIsolateClippaths(bool unselectedObjects);
    // The mode and the strategy; no copies, and inactive.
    GOVChangeIsolateClippaths(const GOVChangeIsolateClippaths& other);
    ~GOVChangeIsolateClippaths() override;

    // The copy to give an element of the clip; null for no clip.
    GSharedObject<GOClippingObject> IsolateClipState(GOClippingObject* clip);
    int32_t GetCopyCount() const { return int32_t(mCopies.size()); }
    bool GetUnselectedObjects() const { return mUnselectedObjects; }

    GOVisitorBase* Clone() const override;
    int32_t GetKind() const override;
    bool ModifiesDocument() const override;
    int32_t ModificationFlags() const override;
    int32_t GetCategory() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    GOProcessingStrategy& GetProcessingStrategy() override;
    // Empties the copies, so that none is handed out in another document.
    void BeginDocument() override;

    void VisitDocument(GODocument* document) override;
    void VisitPage(GOPage* page) override;
    void VisitElement(GOElement* element) override;

private:
    struct Copy {
        GSharedObject<GOClippingObject> source;
        GSharedObject<GOClippingObject> copy;
    };
    // What a source held before it lost its selection: its own stack and user flag, and those
    // of its sub-paths.
    struct Held {
        GOSelectable stack;
        bool flag;
    };
    struct Saved {
        GSharedObject<GOClippingObject> source;
        std::vector<Held> held;
    };

    GSharedObject<GOClippingObject> IsolateAt(GOClippingObject* clip, int32_t depth);

    bool mUnselectedObjects;
    bool mActive;
    std::unordered_map<const GOClippingObject*, Copy> mCopies;
    std::unordered_map<const GOClippingObject*, Saved> mSaved;
    GOProcessingStrategyDefault mStrategy;
};
