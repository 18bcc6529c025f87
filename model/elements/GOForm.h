#pragma once

#include "core/containers/GObserverT.h"
#include "core/geometry/GMatrix.h"
#include "core/memory/GSharedObject.h"
#include "model/GOTransparencyGroup.h"
#include "model/elements/GOContainer.h"
#include "model/elements/GOXObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class GACloneStrategy;
class GADict;
class GAObject;
class GAStream;
class GBuffer;
class GDate;
class GName;
class GOColorState;
class GOContentObject;
class GOFormContent;
class GOFormCopies;
class GOFormResource;
class GOLineState;
class GOTextState;
class GOTransparencyState;

// A placed form XObject: an XObject element that holds a content of its own, read from the
// form's stream on first use, and the resources of that stream. Form streams are often shared
// by many placements; a form never changes a shared stream or dictionary: every change of the
// dictionary goes to a copy of the resource, and a changed content is written into a new stream
// by MakeUnique. The form observes its resource, so that a stream rewritten in place makes the
// other forms showing it drop their unchanged contents.
class GOForm : public GOXObject,
               public GOContainer,
               public GOTransparencyGroup,
               public GObserverT<> {
public:
    static constexpr int32_t kKind = 28;

    // A new form XObject with the box as BBox; default parts.
    GOForm(GODocument& document, const GRectBase<double>& bbox);
    // A new form whose BBox is the union of the objects' boxes (each within its clip), holding
    // the objects (taken over) in list order.
    GOForm(GODocument& document, std::vector<std::unique_ptr<GOContentObject>>& objects);
    // As above with a clone of each object made with the strategy.
    GOForm(GODocument& document, const std::vector<GOContentObject*>& objects,
           GOCloneStrategy& strategy);
    // A form over an existing form resource (a reference taken).
    explicit GOForm(GOFormResource* resource);
    GOForm(const GOForm& other, GOCloneStrategy& strategy);
    ~GOForm() override;

    // Kinds 1, 4, 12, 18, 27 and 28.
    const GOObjectKindSet& GetKindSet() const override;
    std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const override;
    void Process(GOVisitor& visitor) override;
    void NotifyChanged() override;
    // The form's box through Matrix: in element space (0) by the element matrix, in content (1)
    // or page space (2) also by the top matrix of the context stacks.
    void GetBBox(GRectBase<double>& box, int32_t space) override;
    // The placed box against the outline; the clip is not consulted.
    bool IntersectsQuad(const GQuad& quad) override;
    void SetFromGraphicsState(const GOGraphicsState& state) override;
    void FillGraphicsState(GOGraphicsState& state) const override;
    void SetMatrix(const GMatrix& matrix) override;
    // Drops the content and resources and moves the observer to the new resource.
    void SetResource(GOResource* resource) override;

    GOFormResource* GetFormResource() const;
    void GetFormBBox(GRectBase<double>& out) const;
    void GetFormMatrix(GMatrix& out) const;
    void SetFormMatrix(const GMatrix& matrix);
    GAObject GetOPI() const;
    void SetOPI(const GAObject& opi);
    void RemoveOPI();
    // The form dictionary's /OC: the membership's dictionary, or no entry for the null object.
    // A shared resource is copied first; the content read so far stays.
    void SetOCMembership(const GAObject& membership);
    void GetLastModified(GDate& out) const;
    bool HasPieceInfo() const;
    GAObject GetPieceInfo(const GName& key) const;
    uint32_t GetStateParameterBits() const { return mStateParameterBits; }
    void SetStateParameterBits(uint32_t bits) { mStateParameterBits = bits; }

    // The container part.
    // Read through the content parser on first use; a read that fails leaves the content
    // incomplete and the failure goes to the caller.
    GOContent* GetContent() override;
    GOResourceManager* GetResources() override;
    // The form's resources, or an empty manager when the stream has none; the resources of the
    // page on the context stacks are its parent. GOSimpleException 1115002 when they cannot be
    // read.
    GOResourceManager* GetResourceManager();
    // The state where the form is painted; for its content (flags not 0) in the form's own
    // coordinates: no matrix, no clip, and a group starts with Normal, alpha 1 and no mask.
    void GetInitialGraphicsState(GOGraphicsState& state, int32_t forContent) override;
    // Also invalidates the masks of the container showing the form.
    void SetUsageMasks(uint32_t own, uint32_t nested, uint32_t secondNested) override;
    // The colour and transparency parts adjusted to the form's coordinates; null when the form
    // needs none.
    GOColorState* GetColorOverride() const { return mColorOverride.Get(); }
    GOTransparencyState* GetTransparencyOverride() const { return mTransparencyOverride.Get(); }

    // The transparency group. Changes go to a copy of the resource.
    bool IsTransparencyGroup() const override;
    void RemoveTransparencyGroup() override;
    void MakeTransparencyGroup() override;
    GOColorSpaceResource* GetGroupColorSpace() override;
    void SetGroupColorSpace(GOColorSpaceResource* space) override;
    bool IsKnockout() const override;
    void SetKnockout(bool knockout) override;
    bool IsIsolated() const override;
    void SetIsolated(bool isolated) override;
    GOPage* GetPage() override { return nullptr; }
    GOForm* GetForm() override { return this; }

    // The resource announced a change: an unchanged content is dropped, to be read again.
    void Changed(GSubjectT<>* subject) override;

    // Whether MakeUnique would write: a complete content that changed, or one drawing on the
    // resources of the content that paints it (no Resources of its own, not on a page).
    bool NeedsRewrite() const;
    // Writes a changed content back: in place into the form's stream, or into a new stream
    // that becomes the form's own. Permission 4 is needed. With copies, a new stream is taken
    // from there when an earlier placement of the same stream was written to the same data and
    // dictionary, and a stream made here goes there; the forms nested in the content share
    // them too.
    void MakeUnique(bool compress, bool inPlace, GOFormCopies* copies = nullptr);
    // A copy of the resource with the rectangle as BBox.
    void CopyResource(const GRectBase<double>& bbox);
    // The rectangle, given in element (0), content (1) or page space (2), becomes the BBox.
    void SetBBoxInSpace(const GRectBase<double>& rect, int32_t space);
    bool RemoveStructParents();

    // The pattern colours and soft mask of the painting state re-expressed for a form placed
    // under the matrix; null when nothing needs adjusting.
    static GSharedObject<GOColorState> MakePatternColorOverride(const GOColorState& part,
                                                                const GMatrix& matrix);
    static GSharedObject<GOColorSpaceResource> TransformPatternSpace(GOColorSpaceResource* space,
                                                                     const GMatrix& matrix);
    static GSharedObject<GOTransparencyState> MakeSoftMaskOverride(const GOTransparencyState& part,
                                                                   const GMatrix& matrix);

protected:
    // For stand-ins that give their own content: no resource, default parts.
    GOForm();

private:
    friend std::unique_ptr<GOForm> BuildFormFromObjects(GOForm& form, GOCloneStrategy& strategy);

    void InitialiseDefaults();
    void RequireChangePermission() const;
    // Replaces the resource by a copy made with the strategy unless it is the form's own; the
    // observer moves along.
    GOFormResource& CopyOnWrite(GACloneStrategy& strategy);
    GOFormResource& CopyOnWriteShallow();
    GOFormResource& CopyOnWriteKeepingGroup();
    void MoveResource(GOResource* resource);
    void UpdateStateOverrides();
    bool IsStreamBeingProcessed() const;
    void ProcessGroupColorSpace(GOVisitor& visitor);
    void ProcessFormResource(GOVisitor& visitor);
    void WriteBackResources();

    std::unique_ptr<GOFormContent> mContent;
    std::unique_ptr<GOResourceManager> mResourceManager;
    GSharedObject<GOLineState> mLine;
    GSharedObject<GOColorState> mColor;
    // The text state where the form is painted, which its content starts from.
    GSharedObject<GOTextState> mText;
    GSharedObject<GOTransparencyState> mTransparency;
    int32_t mTextClip = 0;
    GSharedObject<GOColorState> mColorOverride;
    GSharedObject<GOTransparencyState> mTransparencyOverride;
    uint32_t mStateParameterBits = 0;
    mutable bool mMatrixCached = false;
    mutable GMatrix mFormMatrix;
    // Set while the form rewrites its own stream, whose notification must not drop the content.
    bool mWriting = false;
};

// The streams that rewritten form contents went into while one content was generated, forms
// nested in it included. A placement whose rewritten content and dictionary come out byte for
// byte as an earlier placement's of the same stream paints the same, so it shares that stream
// instead of one of its own. Only for the time of one generation: the streams are not changed
// meanwhile.
class GOFormCopies {
public:
    GOFormCopies();
    ~GOFormCopies();
    GOFormCopies(const GOFormCopies&) = delete;
    GOFormCopies& operator=(const GOFormCopies&) = delete;

    // Whether a copy of the source holds exactly the data with a dictionary equal to dict; it
    // goes to copy.
    bool Find(const GAStream& source, const GBuffer& data, const GADict& dict,
              GAStream& copy) const;
    // The dictionary as the copy was made from it, before storing the data added its entries.
    void Add(const GAStream& source, const GBuffer& data, const GADict& dict, const GAStream& copy);

private:
    struct Entry;
    std::vector<Entry> mEntries;
};

// An empty copy of the form to be filled by the caller: the dictionary without Resources, no
// data, the form's graphics state cloned with the strategy.
std::unique_ptr<GOForm> BuildFormFromObjects(GOForm& form, GOCloneStrategy& strategy);
