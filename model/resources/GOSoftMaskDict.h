#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GAllocator.h"
#include "core/memory/GRefCount.h"
#include "core/memory/GSharedObject.h"
#include "model/elements/GOContainer.h"
#include "model/elements/GOGraphicsState.h"
#include "pdf/objects/GAObject.h"

#include <cstdint>
#include <memory>

class GADict;
class GOColorSpaceResource;
class GOFormResource;
class GOFunction;
class GOSoftMaskContent;
class GOXObjectResource;

// One soft-mask dictionary of a graphics state, shared by count: its subtype, group form,
// backdrop and transfer function, read from the dictionary and written straight into it. It
// records the graphics state in force where it was set and builds, once, the content that
// draws its group form under that state, so that walks reach into a soft mask like into any
// other content.
//
// The dictionary is taken as it comes; an accessor meeting anything but a dictionary raises
// GAExWrongObjectType.
class GOSoftMaskDict : public GRefCount, public GFastAllocatable, public GOContainer {
public:
    // Both caches empty, no content; the recorded state shares the default state's parts.
    explicit GOSoftMaskDict(const GAObject& dict);
    ~GOSoftMaskDict() override;
    GOSoftMaskDict(const GOSoftMaskDict&) = delete;
    GOSoftMaskDict& operator=(const GOSoftMaskDict&) = delete;

    // A new soft mask over the dictionary copied with the strategy's object-layer strategy
    // into its target document, with the recorded state copied through the strategy; caches
    // empty and no content.
    virtual GSharedObject<GOSoftMaskDict> Clone(GOCloneStrategy& strategy) const;

    // S is Alpha; an S that is no name raises GAExWrongObjectType.
    virtual bool IsAlpha() const;
    // Alpha for true, Luminosity for false.
    virtual void SetAlpha(bool alpha);

    // The blending space of the group form's transparency group; none when G is missing or
    // no form. Borrowed.
    virtual GOColorSpaceResource* GetGroupColorSpace();
    // Gives the group form a Group of its own (a private copy of the form when it is shared)
    // and sets its blending space; nothing when G is missing or no form.
    virtual void SetGroupColorSpace(GOColorSpaceResource* space);

    // Empty without a BC array; a BC element that is no number raises GAExWrongObjectType
    // with the elements before it in the list.
    virtual void GetBackdrop(GTable<double>& out) const;
    // An empty list removes BC.
    virtual void SetBackdrop(const GTable<double>& backdrop);

    // None without TR; the name Identity gives the identity. A TR that gives no usable function
    // (the name Default among them) raises GOSimpleException 1122001. Borrowed.
    virtual GOFunction* GetTransfer();
    // None removes TR.
    virtual void SetTransfer(GOFunction* function);

    // The object factory's XObject resource of G; a G that is no stream raises
    // GAExWrongObjectType. Borrowed.
    virtual GOXObjectResource* GetGroupForm();
    // Writes the form's stream as G; none only empties the cache and leaves G alone.
    virtual void SetGroupForm(GOFormResource* form);

    // Records the state with the identity matrix, no clip and the default transparency part:
    // the mask is drawn in its own coordinates (the transparency state keeps the matrix),
    // unclipped, without inheriting alphas, blend modes or a further soft mask.
    virtual void SetGraphicsState(const GOGraphicsState& state);
    virtual const GOGraphicsState& GetGraphicsStateRef() const { return mState; }
    virtual const GAObject& GetPDFObject() const { return mDict; }

    // After content generation: a built, changed and complete content of one form element
    // writes that element's content back into its form.
    void WriteBackContent(int32_t mode, bool keepGroupForm);

    // The content drawing G, built on first use: one form element over a G that is a form,
    // empty for any other XObject.
    GOContent* GetContent() override;
    GOResourceManager* GetResources() override { return nullptr; }
    // Shares the parts of the recorded state.
    void GetInitialGraphicsState(GOGraphicsState& state, int32_t flags) override;
    void Process(GOVisitor& visitor) override;

    // The content if it was built, else null.
    GOSoftMaskContent* GetBuiltContent() const { return mContent.get(); }

private:
    GADict Dict() const;
    // The group form as a form resource, or null when G is missing or no form.
    GOFormResource* GroupFormIfAny();

    GAObject mDict;
    GSharedObject<GOXObjectResource> mGroupForm;
    GSharedObject<GOFunction> mTransfer;
    GOGraphicsState mState;
    std::unique_ptr<GOSoftMaskContent> mContent;
};
