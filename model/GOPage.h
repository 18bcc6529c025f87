#pragma once

#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GRefCount.h"
#include "core/memory/GSharedObject.h"
#include "model/GOObject.h"
#include "model/GOPageBoxFallbacks.h"
#include "model/GOTransparencyGroup.h"
#include "model/elements/GOContainer.h"
#include "pdf/objects/GADict.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class GAArray;
class GAStream;
class GOAnnotation;
class GName;
class GOContent;
class GODPartNode;
class GODocument;
class GBuffer;
class GOColorantSelectionProgram;
class GOOutputIntent;
class GOPageContent;
class GOPageImp;
class GOPageSignature;
class GOResourceManager;
template <class K>
class GSet;
template <class T>
class GTable;

// The model object of one page dictionary: its boxes, rotation and page matrix, its content and
// resources, the page-piece data, article beads and transparency group. Shared through
// GSharedObject; the document keeps the pages it built in its cache.
//
// Boxes are never cached: every read goes to the dictionary and its /Parent chain. A private
// view-mode dictionary ("TOLK:ViewModeSupport") may hold the effective media box, crop box or
// contents while the page dictionary shows others.
class GOPage : public GOObject, public GRefCount, public GOContainer, public GOTransparencyGroup {
public:
    enum PageBoxType : int32_t {
        kMediaBox = 1,
        kCropBox = 2,
        kArtBox = 3,
        kTrimBox = 4,
        kBleedBox = 5,
    };
    // GetBox mode: the box in page-matrix space.
    static constexpr int32_t kPageMatrixSpace = 2;
    // GetOrientation.
    static constexpr int32_t kPortrait = 580;
    static constexpr int32_t kLandscape = 581;
    static constexpr int32_t kSquare = 582;

    // Wraps an existing page dictionary.
    GOPage(GODocument* document, const GADict& pageDict, int32_t index);
    // A new page dictionary in the document: /Type /Page, empty /Resources and the media box.
    GOPage(GODocument* document, const GRectBase<double>& mediaBox);
    GOPage(const GOPage&) = delete;
    GOPage& operator=(const GOPage&) = delete;
    ~GOPage() override;

    // Kinds 1, 3 and 4.
    const GOObjectKindSet& GetKindSet() const override;
    // Shares the page dictionary; no document, index -1, nothing loaded.
    std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const override;
    // The walk of a visitor over the page, inside the page's context: the group colour space
    // (when the strategy offers group spaces), VisitPage, the content (for a strategy that
    // wants content objects, resources or contents: the built content in mode 0 or once built,
    // else the streams read once), the annotations in table order, LeavePage. Progress shares
    // 0.05, 0.85, 0.05 and 0.05; a GException of one stage (or of one annotation) goes to the
    // visitor's handler and the walk goes on.
    void Process(GOVisitor& visitor) override;
    // Reads the content streams into a content that hands each object to the visitor and
    // deletes it at once: the page's content is never built.
    void ProcessContentOnce(GOVisitor& visitor);

    GODocument* GetDocument() const { return mDocument; }
    const GADict& GetPageDict() const { return mPageDict; }
    int32_t GetStoredIndex() const { return mIndex; }
    void SetStoredIndex(int32_t index) { mIndex = index; }
    // The stored index as callers see it through the document's page-order map.
    int32_t GetPageIndex() const;
    // Tells receivers of 314 that the document is about to drop this page.
    void NotifyRelease();

    // Content and resources.
    void GetContentStreams(std::vector<GAStream>& streams) const;
    // Read on first use. A read that fails passes its exception on and keeps nothing, so that
    // the next call reads again.
    GOContent* GetContent() override;
    // The page's resources, falling back to those of its ancestors; owned by the page.
    GOResourceManager* GetResources() override;
    // The default graphics state.
    void GetInitialGraphicsState(GOGraphicsState& state, int32_t flags) override;
    // Drops the built content, resources and annotations; they are built again at their next
    // use.
    void Unload();
    // Writes a built, changed and complete content back into the page (Flate-compressed with
    // compress), then its resources when they changed, and tells the receivers of 310 and 309.
    // Permission 4 is needed; an unchanged content writes nothing. A failure of the generation
    // leaves the page with the streams it had.
    void CommitContent(bool compress);
    // Moves the contents and resources that a view mode shows in place of the page's own into
    // the page, leaving the document's modified flag as it was.
    void CommitViewMode();
    // Fills the signature with the page's tokens (GOVPageSignatureGenerator): the page walk
    // inside the document and page scopes, which are left however the walk ends.
    void GenerateSignature(GOPageSignature& signature);

    // Annotations. The table is built from /Annots on first use and owns its objects; an
    // element that is no dictionary (null is common in damaged files) is skipped. A failure
    // while building passes on and leaves the annotations made so far.
    GTable<GOAnnotation*>& GetAnnotations();
    int32_t GetAnnotationCount();
    // Null outside the table.
    GOAnnotation* GetAnnotation(int32_t index);
    // Adds the dictionary to /Annots (permission 8 for a Text annotation, 4 otherwise). The
    // object joins a built table; without one it is destroyed, and the next GetAnnotations
    // builds a fresh object for it.
    void AddAnnotation(std::unique_ptr<GOAnnotation> annotation);
    // Removes the dictionary from /Annots (same permissions) and deletes the object when the
    // table is built; true when /Annots held it.
    bool RemoveAnnotation(GOAnnotation* annotation);
    // Writes changed appearances of a built table back, then tells the receivers of 321.
    void RefreshAnnotations();

    // Boxes and geometry.
    static const char* GetBoxKey(int32_t boxCode);
    // Whether the walk up the /Parent chain for inherited attributes keeps the first nodes it
    // meets in place (on, the default) or every node in a hash set (off, the walk before); the
    // same nodes are met either way, for the test that compares the two.
    static void SetParentWalkInPlace(bool on);
    bool HasRawBox(int32_t boxCode) const;
    bool HasBox(int32_t boxCode) const;
    // A missing media box raises GOSimpleException 1119000; other missing boxes fall back.
    GRectBase<double> GetRawBox(int32_t boxCode) const;
    GRectBase<double> GetBox(int32_t boxCode, bool clipToMediaBox, int32_t mode) const;
    void SetBox(int32_t boxCode, const GRectBase<double>& box, bool adjust);
    void RemoveBox(int32_t boxCode);
    void TransformBoxes(const GMatrix& matrix);
    // One edge of the target box set against the reference box (both as stored), so that the
    // target extends beyond the reference on that side as far as it does on the opposite side:
    // right x1 = R.x1 + (R.x0 - T.x0), left x0 = R.x0 - (T.x1 - R.x1), bottom y0 = R.y0 -
    // (T.y1 - R.y1), top y1 = R.y1 + (R.y0 - T.y0). Nothing happens when the page does not hold
    // the target, when a value is no number, or when the box would shrink.
    void MirrorExtensionToRight(int32_t targetBox, int32_t referenceBox);
    void MirrorExtensionToLeft(int32_t targetBox, int32_t referenceBox);
    void MirrorExtensionToBottom(int32_t targetBox, int32_t referenceBox);
    void MirrorExtensionToTop(int32_t targetBox, int32_t referenceBox);
    void SetBoxFallbacks(const GOPageBoxFallbacks& fallbacks);
    void ClearBoxFallbacks();
    // Inherited through /Parent; not reduced modulo 360.
    int32_t GetRotate() const;
    void SetRotate(int32_t degrees);
    double GetUserUnit() const;
    bool ReadUserUnit(double& unit) const;
    void SetUserUnit(double unit);
    bool RemoveUserUnit();
    void GetPageMatrix(GMatrix& out) const;
    void GetRotationMatrix(GMatrix& out) const;
    int32_t GetOrientation(int32_t boxCode) const;

    // Box-layout rules. Purposes: no production boxes, distances between media, bleed and trim
    // box, and box nesting by PDF/X version; the crop choices of the distance rules.
    enum : int32_t { kLayoutNoBoxes = 777, kLayoutDistances = 778, kLayoutPDFX = 779 };
    enum : int32_t { kCropEqualsTrim = 7777, kCropEqualsMedia = 7778 };
    // Empties the list, appends the violation codes (1 to 20) of the purpose's rules in the order
    // found and answers the last, 0 when there is none; an unknown purpose answers 0. The
    // distances are those the distance rules ask for between media and bleed box and between
    // bleed and trim box; version is a PDF/X version code of the nesting rules.
    static int32_t CheckBoxLayout(const GOPage& page, int32_t purpose, double mediaDistance,
                                  double trimDistance, int32_t cropChoice, int32_t version,
                                  GTable<int32_t>& codes);
    // The same with a list of its own, for callers that only ask whether anything is wrong.
    static int32_t CheckBoxLayoutFirst(const GOPage& page, int32_t purpose, double mediaDistance,
                                       double trimDistance, int32_t cropChoice, int32_t version);
    // The three rule sets: each appends to the list and answers its last code (0 when empty).
    static int32_t CheckBoxLayoutNoBoxes(const GOPage& page, GTable<int32_t>& codes);
    static int32_t CheckBoxLayoutDistances(const GOPage& page, double mediaDistance,
                                           double trimDistance, int32_t cropChoice,
                                           GTable<int32_t>& codes);
    static int32_t CheckBoxLayoutPDFX(const GOPage& page, int32_t version, GTable<int32_t>& codes);

    // Output intents of the page (/OutputIntents). Objects handed out are owned by the page, one
    // per dictionary. Every change needs the document's permission 4; before one, /OutputIntents
    // becomes a direct array of the page's own (an array shared with other pages is copied,
    // never changed). Removals send 320 with the page.
    uint32_t GetOutputIntentCount() const;
    // Appended, one per element; null for elements that are no dictionary.
    void GetOutputIntents(GTable<GOOutputIntent*>& intents);
    // Null for anything but a dictionary and on a failure of the object layer.
    GOOutputIntent* GetOutputIntent(const GAObject& dict);
    // A new indirect /Type /OutputIntent dictionary appended to the array.
    GOOutputIntent* CreateOutputIntent();
    // Ownership of the intent passes to the page.
    void AddOutputIntent(GOOutputIntent* intent);
    // Past the end the array is padded with nulls; the replaced element's object is dropped.
    void SetOutputIntent(uint32_t index, GOOutputIntent* intent);
    void RemoveOutputIntent(uint32_t index);
    // True when the page had /OutputIntents; the page's objects are dropped in any case.
    bool RemoveAllOutputIntents();

    // Page extras.
    void GetPieceInfoKeys(std::vector<GName>& keys) const;
    void RemovePieceInfo();
    // The document-part node of /DPart in the document's part tree; null without /DPart,
    // without a document or without a tree.
    GSharedObject<GODPartNode> GetDPart() const;
    // Removes /DPart; needs the document's permission 4.
    void RemoveDPart();
    // Cuts this page's article beads out of their threads.
    void UnlinkArticleBeads();
    GADict GetOrCreateGroupDict();

    // Selection. Every selection operation is recorded in the colorant program before it is
    // applied to the page's own stack, so that the selection can be replayed per colorant.
    enum PendingColorantStep : int32_t {
        kPushSelected = 0,
        kPushColorantList = 1,
        kProgramSet = 2,
        kPushAllColorants = 3,
        kPushNoColorants = 4,
    };
    // Adds the name to the colorant list that the next push records.
    void SetColorantList(const GBuffer& colorant);
    // The next push records true (all) or false (none) whatever is pushed.
    void SetAllColorants();
    void SetNoColorants();
    // Appends the other program's steps; the next push records nothing, as the pushed
    // expression is already there.
    void SetColorantProgram(const GOColorantSelectionProgram& program);
    const GOColorantSelectionProgram& GetColorantProgram() const { return *mColorantProgram; }
    int32_t GetPendingColorantStep() const { return mPendingColorantStep; }

    void PushSelection(bool selected) override;
    void PopAnd() override;
    void PopOr() override;
    void PopXor() override;
    void Invert() override;
    void Pop() override;
    void DuplicateTop() override;
    void Roll(int32_t count, int32_t shift) override;
    void Clear() override;

    // GOTransparencyGroup
    bool IsTransparencyGroup() const override;
    void RemoveTransparencyGroup() override;
    void MakeTransparencyGroup() override;
    GOColorSpaceResource* GetGroupColorSpace() override;
    void SetGroupColorSpace(GOColorSpaceResource* space) override;
    bool IsKnockout() const override;
    void SetKnockout(bool knockout) override;
    bool IsIsolated() const override;
    void SetIsolated(bool isolated) override;
    GOPage* GetPage() override { return this; }
    GOForm* GetForm() override { return nullptr; }

private:
    GOPage(const GOPage& source, GOCloneStrategy& strategy);
    const GOPageBoxFallbacks& Fallbacks() const;
    void RequirePermission(uint32_t mask) const;
    // The view-mode dictionary; null object when there is none.
    GAObject ViewModeDict() const;
    // Moves the effective crop (and media) box of the view mode into the page dictionary,
    // leaving the document's modified flag as it was.
    void RestoreViewModeBoxes(bool mediaBoxToo);
    void EmitBoxChanged(int32_t boxCode);
    void WriteContent(bool compress, GOContent& content, GOResourceManager* resources);
    void AdjustBoxes(int32_t boxCode);
    static uint32_t AnnotationPermission(GOAnnotation& annotation);
    void ProcessGroupColorSpace(GOVisitor& visitor);
    void ProcessAnnotations(GOVisitor& visitor);
    void DeleteAnnotations();
    GAArray PrivateOutputIntents();
    void CacheOutputIntent(GOOutputIntent* intent);

    int32_t mIndex;
    GADict mPageDict;
    std::unique_ptr<GOPageBoxFallbacks> mOwnFallbacks;
    GODocument* mDocument;
    std::unique_ptr<GOPageContent> mContent;
    std::unique_ptr<GOResourceManager> mResources;
    std::unique_ptr<GOPageImp> mImp;
    GSharedObject<GOColorSpaceResource> mGroupColorSpace;
    int32_t mPendingColorantStep = kPushSelected;
    std::unique_ptr<GSet<GBuffer>> mColorantList;
    std::unique_ptr<GOColorantSelectionProgram> mColorantProgram;
    struct OutputIntentEntry {
        GAObject mKey; // holds the dictionary, so that its address is not reused while cached
        std::unique_ptr<GOOutputIntent> mIntent;
    };
    std::map<GAObjectImp*, OutputIntentEntry> mOutputIntents;
    // Declared last so that annotations, whose appearances borrow the page's resources, go
    // first.
    std::unique_ptr<GTable<GOAnnotation*>> mAnnotations;
};
