#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GNonCopyable.h"
#include "core/memory/GSharedObject.h"
#include "model/GODefaultExHandler.h"
#include "model/GOObjectKindSet.h"
#include "model/GOVDefault.h"
#include "model/content/GOMarkedContentState.h"
#include "model/content/GOProcStrategyGenerator.h"

#include <cstdint>
#include <unordered_map>

class GOClippingGroup;
class GOClippingObject;
class GOMarkable;
class GOObject;
class GOPageSignature;
class GOTextBase;

// Writes the signature of a page: one token per painted object, plus the tokens of the clip
// states, clipping groups, marked-content levels, compatibility sections, forms and contents
// they are painted under, without any geometry (the codes are GOPageSignatureToken's). A clip
// state is written in full the first time it is met and by reference to its first token after
// that. One generator serves one page walk; the page makes it over the signature it fills.
class GOVPageSignatureGenerator : public GOVDefault, public GNonCopyable {
public:
    // The content writer's walk (every content forward, every clip state processed where it is
    // met, no resources), entering page and form contents only, with the sub-paths of paths and
    // clip paths visited before their owner.
    class ProcessingStrategy : public GOProcStrategyGenerator {
    public:
        ProcessingStrategy();
        ~ProcessingStrategy() override;

        // Whether the kinds meet the page-content, form-content and sub-path kinds.
        bool WantsKinds(const GOObjectKindSet& kinds) const override;
        const GOObjectKindSet& GetKindMask() const override { return mMask; }

    private:
        GOObjectKindSet mMask;
    };

    // Empties the signature's tokens; the generator appends to them from then on.
    explicit GOVPageSignatureGenerator(GOPageSignature& signature);
    ~GOVPageSignatureGenerator() override;

    void VisitPage(GOPage* page) override;
    void LeavePage(GOPage* page) override;
    void EnterPageContent(GOPageContent* pageContent) override;
    void LeavePageContent(GOPageContent* pageContent) override;
    void EnterFormContent(GOFormContent* formContent) override;
    void LeaveFormContent(GOFormContent* formContent) override;
    void EnterForm(GOForm* form) override;
    void LeaveForm(GOForm* form) override;
    void VisitXObject(GOXObject* xObject) override;
    void VisitPSXObject(GOPSXObject* psXObject) override;
    void VisitShading(GOShading* shading) override;
    void VisitInlineImage(GOInlineImage* inlineImage) override;
    void VisitText(GOText* text) override;
    void VisitImage(GOImage* image) override;
    void VisitInlinePS(GOInlinePS* inlinePs) override;
    void VisitUnknownObject(GOUnknownObject* unknownObject) override;
    void VisitMark(GOMark* mark) override;
    void VisitSubPath(GOSubPath* subPath) override;
    void VisitPath(GOPath* path) override;
    void VisitClipPath(GOClipPath* clipPath) override;
    void VisitClipText(GOClipText* clipText) override;
    void EnterClippingGroup(GOClippingGroup* clippingGroup) override;
    void EnterTextClippingGroup(GOTextClippingGroup* textClippingGroup) override;
    void LeaveClippingGroup(GOClippingGroup* clippingGroup) override;
    void LeaveTextClippingGroup(GOTextClippingGroup* textClippingGroup) override;

    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

private:
    void Emit(int32_t code, int32_t operand, GOObject* object);
    void EnterContentLevel(int32_t code, GOObject* content);
    void LeaveContentLevel(int32_t code);
    // Brings the clip state up to the element's clip.
    void ClipTransition(GOClippingObject* clip);
    // Writes the clip in full (recording where) or by reference; answers whether in full.
    bool EmitClip(GOClippingObject* clip, int32_t code, int32_t operand);
    // The transitions for the first clip path or clip text inside nested groups; answers the
    // number of tokens written.
    int32_t FirstLeafTransition(GOClippingObject* clip);
    // Compatibility sections around marked-content levels; answers the tokens written.
    int32_t SectionTransition(const GOMarkable& object);
    int32_t MarkedContentTransition(const GOMarkable& object);
    void EnterClip(GOClippingGroup* group, int32_t code, int32_t memberCount);
    void LeaveClip(GOClippingGroup* group, int32_t code);
    // The characters of a text or clip text; a failure to read them is reported and counts 0.
    int32_t CountCharacters(GOTextBase& text);
    // The clip transition and then the section transition: what a painted object writes first.
    void PaintedTransitions(GOClippingObject* clip, const GOMarkable& object);

    GOPageSignature& mSignature;
    GSharedObject<GOClippingObject> mCurrentClip;
    // The clips written in full, held so that no other clip takes the address of one of them
    // during the walk.
    std::unordered_map<const GOClippingObject*, int32_t> mRecordedClips;
    GTable<GSharedObject<GOClippingObject>> mHeldClips;
    GTable<GOClippingGroup*> mOpenGroups;
    GTable<GSharedObject<GOMarkedContentState>> mMarkedContentStack;
    GTable<int32_t> mCompatibilityStack;
    ProcessingStrategy mStrategy;
    GODefaultExHandler mHandler;
    GOObject* mCurrentPath = nullptr;
    GOObject* mCurrentClipPath = nullptr;
};
