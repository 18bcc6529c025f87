#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GHashTraits.h"
#include "core/containers/GSet.h"
#include "core/memory/GSharedObject.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategy.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAPinnedObject.h"

#include <cstdint>

// The strategy every visitor embeds. Resources are remembered by their PDF objects, not by the
// model objects, so that two resources over one object count as one and a replacement applies
// to every resource of the replaced object; the replacements are kept in the form the object
// layer's replacing copies read. Every remembered object is held, so that a freed object's
// address can never be mistaken for a new object's.
class GOProcessingStrategyDefault : public GOProcessingStrategy {
public:
    enum : uint8_t {
        kBuildContents = 0,
        kStreamOnce = 1,
    };

    // Wants no kinds; mode 0; nothing visited.
    GOProcessingStrategyDefault();
    // Takes the settings and the changed flag; the copy has visited nothing.
    GOProcessingStrategyDefault(const GOProcessingStrategyDefault& other);
    ~GOProcessingStrategyDefault() override;

    bool WantsKinds(const GOObjectKindSet& kinds) const override;
    const GOObjectKindSet& GetKindMask() const override;
    GSharedObject<GOResource> ReplaceResource(GOResource* resource) override;
    void TranslateObject(GOResource* oldResource, GOResource* newResource, bool revisit) override;
    void Stop() override;
    bool FirstVisitOfResource(GOResource* resource, GOVisitor& visitor) override;
    GOClippingObject* FirstVisitOfClipState(GOClippingObject* clipState,
                                            GOVisitor& visitor) override;
    void FirstVisitOfClipChange(GOClippingObject* oldClipState, GOClippingObject* newClipState,
                                bool revisit) override;
    void MarkVisited(GOSoftMaskDict* softMask, GOVisitor& visitor) override;
    void ProcessContent(GOContent& content, GOVisitor& visitor) override;
    void ResetVisitedContents() override;
    void ResetAllVisited() override;
    uint8_t GetMode() const override;
    bool TestAndClearStop() override;

    // The resource is processed again at its next use, and a replacement registered by that
    // visit takes the place of the old one.
    virtual void AddReplacement(GOResource* resource);
    virtual void AddKinds(const GOObjectKindSet& kinds);
    virtual void RemoveKinds(const GOObjectKindSet& kinds);
    virtual void SetMode(uint8_t mode);

private:
    // A held model object as a key: hashed and compared by address.
    template <class T>
    struct Held {
        GSharedObject<T> mObject;

        uint32_t Hash() const { return GHashTraits<T*>::Hash(mObject.Get()); }
        bool operator==(const Held& other) const { return mObject == other.mObject; }
    };

    bool HasReplacement(const GAObject& object) const;

    GOObjectKindSet mKindMask;
    uint8_t mMode;
    bool mChanged;
    GSet<Held<GOClippingObject>> mVisitedClipStates;
    GDict<Held<GOClippingObject>, GSharedObject<GOClippingObject>> mClipReplacements;
    GSet<Held<GOSoftMaskDict>> mVisitedSoftMasks;
    GDict<GAPinnedObject, GAPinnedObject> mResourceReplacements;
    // Keyed by the implementation, which the value's handle keeps alive: a repeat visit is one
    // look-up that touches no object.
    GDict<GAObjectImp*, GAObject> mVisitedResources;
};
