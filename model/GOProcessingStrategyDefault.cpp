/*
 * Remembers what a walk has processed and which objects are to be switched to a replacement.
 * Resources are keyed by their PDF object, clip states and soft masks by a held reference. A first
 * visit sets the mark, processes the object and only then looks up the replacement, so one
 * registered during the visit is already in the answer. Marks and replacements are kept apart:
 * registering with revisit takes away the mark alone.
 */
#include "model/GOProcessingStrategyDefault.h"

#include "model/GOCloneStrategyReplaceRes.h"
#include "model/content/GOContent.h"
#include "model/elements/GOClippingObject.h"
#include "model/resources/GOResource.h"
#include "model/resources/GOSoftMaskDict.h"

namespace {

GAPinnedObject PinOf(const GOResource& resource) {
    return GAPinnedObject(resource.GetPDFObject());
}

} // namespace

GOProcessingStrategyDefault::GOProcessingStrategyDefault()
    : mMode(kBuildContents), mChanged(false) {}

// Takes over the settings and the change flag but no marks or replacements, so the copy visits
// everything afresh.
GOProcessingStrategyDefault::GOProcessingStrategyDefault(const GOProcessingStrategyDefault& other)
    : GOProcessingStrategy(other), mKindMask(other.mKindMask), mMode(other.mMode),
      mChanged(other.mChanged) {}

GOProcessingStrategyDefault::~GOProcessingStrategyDefault() = default;

bool GOProcessingStrategyDefault::WantsKinds(const GOObjectKindSet& kinds) const {
    return mKindMask.Intersects(kinds);
}

const GOObjectKindSet& GOProcessingStrategyDefault::GetKindMask() const {
    return mKindMask;
}

GSharedObject<GOResource> GOProcessingStrategyDefault::ReplaceResource(GOResource* resource) {
    if (!resource)
        return GSharedObject<GOResource>();
    // The replacing clone strategy answers the registered replacement, or copies the resource
    // into its own document with the replaced objects put in and registers the copy, so that
    // asking again gives the same copy.
    GOCloneStrategyReplaceRes strategy(&mResourceReplacements, resource->GetPDFObject().GetDoc());
    return GSharedObject<GOResource>(strategy.CloneResource(resource));
}

// Both resources are needed; unlike a clip state, a resource cannot be replaced by nothing.
// Without revisit the old resource keeps its mark, and later users are told of the replacement
// without another walk.
void GOProcessingStrategyDefault::TranslateObject(GOResource* oldResource, GOResource* newResource,
                                                  bool revisit) {
    if (!oldResource || !newResource)
        return;
    mResourceReplacements.Set(PinOf(*oldResource), PinOf(*newResource));
    if (revisit)
        mVisitedResources.Remove(oldResource->GetPDFObject().GetImp());
}

// Only sets a flag for TestAndClearStop; the walk itself goes on.
void GOProcessingStrategyDefault::Stop() {
    mChanged = true;
}

bool GOProcessingStrategyDefault::FirstVisitOfResource(GOResource* resource, GOVisitor& visitor) {
    if (!resource)
        return false;
    const GAObject& current = resource->GetPDFObject();
    if (mVisitedResources.Find(current.GetImp()))
        return HasReplacement(current);
    // Held by value: the visit may give the resource another object, and the answer is about
    // the one that was visited.
    const GAObject object = current;
    // Marked before Process, so a resource that reaches itself through its own contents gets an
    // answer instead of recursing without end.
    mVisitedResources.Set(object.GetImp(), object);
    // A replacement left from an earlier pass must not outlive a new visit: the visitor
    // registers again what it still wants replaced.
    if (mResourceReplacements.Count() > 0)
        mResourceReplacements.Remove(GAPinnedObject(object));
    resource->Process(visitor);
    return HasReplacement(object);
}

bool GOProcessingStrategyDefault::HasReplacement(const GAObject& object) const {
    // Most runs replace nothing; pinning an object costs more than the look-up.
    return mResourceReplacements.Count() > 0 &&
           mResourceReplacements.Find(GAPinnedObject(object)) != nullptr;
}

GOClippingObject* GOProcessingStrategyDefault::FirstVisitOfClipState(GOClippingObject* clipState,
                                                                     GOVisitor& visitor) {
    if (!clipState)
        return nullptr;
    const Held<GOClippingObject> key{GSharedObject<GOClippingObject>(clipState)};
    // Add tells whether the key is new, so testing and marking are one step, done before the walk
    // into the clip state. A replacement from an earlier visit stays until it is overwritten or
    // reset.
    if (mVisitedClipStates.Add(key))
        clipState->Process(visitor);
    const GSharedObject<GOClippingObject>* replacement = mClipReplacements.Find(key);
    // Find gives the table's slot, which keeps two cases apart: a slot holding null means the user
    // loses its clip state, no slot means it keeps the one it has.
    return replacement ? replacement->Get() : clipState;
}

void GOProcessingStrategyDefault::FirstVisitOfClipChange(GOClippingObject* oldClipState,
                                                         GOClippingObject* newClipState,
                                                         bool revisit) {
    if (!oldClipState)
        return;
    const Held<GOClippingObject> old{GSharedObject<GOClippingObject>(oldClipState)};
    mClipReplacements.Set(old, GSharedObject<GOClippingObject>(newClipState));
    if (revisit)
        mVisitedClipStates.Remove(old);
}

void GOProcessingStrategyDefault::MarkVisited(GOSoftMaskDict* softMask, GOVisitor& visitor) {
    if (!softMask)
        return;
    // The set holds a reference and no reset empties it, so a processed mask stays alive as long
    // as this strategy.
    if (mVisitedSoftMasks.Add(Held<GOSoftMaskDict>{GSharedObject<GOSoftMaskDict>(softMask)}))
        static_cast<GOContainer&>(*softMask).Process(visitor);
}

void GOProcessingStrategyDefault::ProcessContent(GOContent& content, GOVisitor& visitor) {
    const int32_t order = GetContentOrder();
    if (order == kFirstToLast || order == kLastToFirst)
        content.ProcessChildren(visitor, order == kLastToFirst);
}

void GOProcessingStrategyDefault::ResetVisitedContents() {
    mVisitedClipStates.RemoveAll();
    mClipReplacements.RemoveAll();
}

// The kind mask, the mode and the change flag stay as they are; a change not yet fetched through
// TestAndClearStop is still reported in the next run.
void GOProcessingStrategyDefault::ResetAllVisited() {
    ResetVisitedContents();
    mVisitedResources.RemoveAll();
    mResourceReplacements.RemoveAll();
}

uint8_t GOProcessingStrategyDefault::GetMode() const {
    return mMode;
}

// Reading clears the flag, so a second call without a Stop in between answers false.
bool GOProcessingStrategyDefault::TestAndClearStop() {
    const bool changed = mChanged;
    mChanged = false;
    return changed;
}

// Registers no replacement: it takes the visited mark away, so the next FirstVisitOfResource
// processes the resource again and first drops any replacement registered for it.
void GOProcessingStrategyDefault::AddReplacement(GOResource* resource) {
    if (resource)
        mVisitedResources.Remove(resource->GetPDFObject().GetImp());
}

void GOProcessingStrategyDefault::AddKinds(const GOObjectKindSet& kinds) {
    mKindMask |= kinds;
}

void GOProcessingStrategyDefault::RemoveKinds(const GOObjectKindSet& kinds) {
    mKindMask.Remove(kinds);
}

void GOProcessingStrategyDefault::SetMode(uint8_t mode) {
    mMode = mode;
}
