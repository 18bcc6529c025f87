#pragma once

#include "core/memory/GSharedObject.h"

#include <cstdint>

class GOClippingObject;
class GOContent;
class GOObjectKindSet;
class GOResource;
class GOSoftMaskDict;
class GOVisitor;

// How a visitor's walk over the model is steered: which kinds it wants to enter, in which order
// a content's children come, and, since resources, clip states and soft masks are shared by
// many objects, that each of them is processed once per run and that every user of a replaced
// one is switched to the same replacement. Every visitor owns one for its whole life.
class GOProcessingStrategy {
public:
    enum : int32_t {
        kFirstToLast = 0,
        kLastToFirst = 1,
    };

    GOProcessingStrategy() = default;
    // A copy takes the content order and the three offer options.
    GOProcessingStrategy(const GOProcessingStrategy&) = default;
    GOProcessingStrategy& operator=(const GOProcessingStrategy&) = delete;
    virtual ~GOProcessingStrategy();

    // Whether an object holding these kinds is worth entering at all.
    virtual bool WantsKinds(const GOObjectKindSet& kinds) const = 0;
    virtual const GOObjectKindSet& GetKindMask() const = 0;
    // The resource to switch to in place of the given one: the replacement registered for it,
    // or a copy that then becomes its replacement. The caller gets its own reference.
    virtual GSharedObject<GOResource> ReplaceResource(GOResource* resource) = 0;
    // Registers newResource as the replacement of oldResource; with revisit, oldResource is
    // processed again at its next use.
    virtual void TranslateObject(GOResource* oldResource, GOResource* newResource,
                                 bool revisit) = 0;
    // Tells the caller of the walk that some object was switched to a replacement.
    virtual void Stop() = 0;
    // Processes the resource with the visitor unless it was processed in this run; answers
    // whether a replacement is registered for it.
    virtual bool FirstVisitOfResource(GOResource* resource, GOVisitor& visitor) = 0;
    // Processes the clip state unless it was processed in this run; answers the clip state to
    // keep: its registered replacement (possibly none), else the clip state itself. Borrowed.
    virtual GOClippingObject* FirstVisitOfClipState(GOClippingObject* clipState,
                                                    GOVisitor& visitor) = 0;
    virtual void FirstVisitOfClipChange(GOClippingObject* oldClipState,
                                        GOClippingObject* newClipState, bool revisit) = 0;
    // Processes the soft mask's content unless this strategy processed it before.
    virtual void MarkVisited(GOSoftMaskDict* softMask, GOVisitor& visitor) = 0;
    // Processes the content's children in the content order.
    virtual void ProcessContent(GOContent& content, GOVisitor& visitor) = 0;
    // Forgets the clip states processed and their replacements.
    virtual void ResetVisitedContents() = 0;
    // Forgets clip states, resources and their replacements, for a new run; soft masks stay
    // processed for the life of the strategy.
    virtual void ResetAllVisited() = 0;
    // 0: contents are built as model objects; 1: a page whose content was not built is
    // streamed once.
    virtual uint8_t GetMode() const = 0;
    // Whether Stop was called since the last call.
    virtual bool TestAndClearStop();

    // Which colour spaces model objects offer to FirstVisitOfResource: those they fill with
    // (images' included), those they stroke with, and those of transparency groups.
    virtual bool GetOfferFillColorSpaces() const;
    virtual bool GetOfferStrokeColorSpaces() const;
    virtual bool GetOfferGroupColorSpaces() const;
    virtual void SetOfferFillColorSpaces(bool offer);
    virtual void SetOfferStrokeColorSpaces(bool offer);
    virtual void SetOfferGroupColorSpaces(bool offer);

    // kFirstToLast or kLastToFirst; any other value skips the children.
    int32_t GetContentOrder() const { return mContentOrder; }
    void SetContentOrder(int32_t order) { mContentOrder = order; }

private:
    int32_t mContentOrder = kFirstToLast;
    bool mOfferFillColorSpaces = true;
    bool mOfferStrokeColorSpaces = true;
    bool mOfferGroupColorSpaces = false;
};
