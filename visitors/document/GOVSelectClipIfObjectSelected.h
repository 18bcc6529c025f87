#pragma once

#include "visitors/framework/GOVDefaultInform.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>
#include <unordered_set>

class GOClippingObject;

// The clips in effect for selected elements, each held with a reference of the set's own.
class GOVClipSet {
public:
    GOVClipSet() = default;
    GOVClipSet(const GOVClipSet&) = delete;
    GOVClipSet& operator=(const GOVClipSet&) = delete;
    // Releases every clip.
    ~GOVClipSet();

    // Adds the clip and, for a group, each member in order, recursively; a clip already in the
    // set is left alone (and so are its members). Groups nested deeper than a damaged structure
    // can hold end with an exception.
    void Gather(GOClippingObject* clip);
    bool Contains(const GOClippingObject* clip) const;
    int32_t Count() const { return int32_t(mClips.size()); }

private:
    void GatherAt(GOClippingObject* clip, int32_t depth);

    std::unordered_set<const GOClippingObject*> mClips;
};

// Gathers the clip of every selected element it is offered into a set it does not own.
class GOVGatherClipsOfSelectedObjects : public GOVDefaultInform {
public:
    explicit GOVGatherClipsOfSelectedObjects(GOVClipSet* clips);
    // Shares the set.
    GOVGatherClipsOfSelectedObjects(const GOVGatherClipsOfSelectedObjects& other);
    ~GOVGatherClipsOfSelectedObjects() override;

    GOVisitorBase* Clone() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void InformElement(GOElement* element) override;

private:
    GOVClipSet* mClips;
};

// Selects the clips in effect for the elements an earlier step left selected: on entering a
// page it gathers them over the whole page, then selects every clip path and clip text (a
// group's members one by one) it gathered. The set lives as long as the visitor. Built by other
// actions only; it is not registered.
class GOVSelectClipIfObjectSelected : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4797;

    GOVSelectClipIfObjectSelected();
    // Starts with an empty set.
    GOVSelectClipIfObjectSelected(const GOVSelectClipIfObjectSelected& other);
    ~GOVSelectClipIfObjectSelected() override;

    const GOVClipSet& GetClips() const { return mClips; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectPage(GOPage* page) override;
    bool SelectClippingObject(GOClippingObject* clippingObject) override;

private:
    GOVClipSet mClips;
};
