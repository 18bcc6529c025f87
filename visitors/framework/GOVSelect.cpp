/*
 * Puts each object the walk offers to the select hook of its kind and records the answer on that
 * object's own selection stack. Two local helpers do all the stack work: one pushes a fresh entry
 * on a visit or enter, the other folds a leave answer into the entry that the enter pushed. The
 * visit methods only pair an object with its hook. The scheme relies on the walk calling enter
 * before leave for the same container, since the fold needs two entries to combine.
 */
#include "visitors/framework/GOVSelect.h"

#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOTilingPatternContent.h"
#include "model/content/GOType3GlyphContent.h"
#include "model/content/GOUnknownObject.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOInlinePS.h"
#include "model/elements/GOMark.h"
#include "model/elements/GOOCGroup.h"
#include "model/elements/GOPSXObject.h"
#include "model/elements/GOPageContent.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOShadingResource.h"
#include "model/elements/GOSubPath.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextClippingGroup.h"
#include "model/elements/GOType0FontResource.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOExtGStateResource.h"
#include "model/resources/GOFormResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageResource.h"
#include "model/resources/GOInlineImage.h"
#include "model/resources/GOMMFontResource.h"
#include "model/resources/GOPropertiesResource.h"
#include "model/resources/GOTrueTypeFontResource.h"
#include "model/resources/GOType1FontResource.h"
#include "model/resources/GOType3FontResource.h"

namespace {

// Adds one entry to the target, whatever the hook does. The hook runs before the push, so while
// deciding it sees the stack as earlier actions left it. The hook comes in as a callable so that
// its exceptions arise inside the try block.
template <class Hook>
void PushAnswer(GOSelectable& target, Hook&& hook) {
    bool answer = false;
    try {
        answer = hook();
    } catch (...) {
        // Pushed before rethrowing, so the stack keeps its depth: an object that skipped its entry
        // would have later actions read an older select's answer as this one's.
        target.PushSelection(false);
        throw;
    }
    // Stays outside the try block, so a failure of the push itself is not caught and answered with
    // a second push.
    target.PushSelection(answer);
}

// Folds a leave answer into the entry left by the matching enter, keeping the depth unchanged.
// With false from the enter and true from the leave, the stack ends in false, true after the push,
// and PopOr reduces that pair to a single true. Without an earlier enter the fold would consume an
// entry belonging to another action.
template <class Hook>
void OrAnswer(GOSelectable& target, Hook&& hook) {
    bool answer = false;
    try {
        answer = hook();
    } catch (...) {
        // False is neutral under OR, so a leave hook that throws keeps the entry answer: true
        // stays true and false stays false. The PopOr is still needed, or the container would keep
        // one entry too many.
        target.PushSelection(false);
        target.PopOr();
        throw;
    }
    target.PushSelection(answer);
    target.PopOr();
}

} // namespace

// Starts with every kind wanted; a derived select can narrow this through GetProcessingStrategy.
GOVSelect::GOVSelect() {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllKinds));
}

GOVSelect::GOVSelect(const GOVSelect& other) : GOVisitorBase(other), mStrategy(other.mStrategy) {}

GOVSelect::~GOVSelect() = default;

int32_t GOVSelect::GetKind() const {
    return kSelect;
}

int32_t GOVSelect::OperandCount() const {
    return 0;
}

// Selection entries do not count as a change to the document.
bool GOVSelect::ModifiesDocument() const {
    return false;
}

int32_t GOVSelect::GetCategory() const {
    return 0;
}

// Hands out the member itself, so changes made through the reference alter this visitor, and the
// reference must not outlive it.
GOProcessingStrategy& GOVSelect::GetProcessingStrategy() {
    return mStrategy;
}

// Zero means nothing is counted as taken off first, so a plain select leaves each stack one entry
// deeper. A derived select that uses up earlier entries overrides this.
int32_t GOVSelect::StackLevelChange() const {
    return 0;
}

void GOVSelect::VisitUnknownObject(GOUnknownObject* unknownObject) {
    PushAnswer(*unknownObject, [&] { return SelectUnknownObject(unknownObject); });
}

void GOVSelect::VisitOCGroup(GOOCGroup* group) {
    PushAnswer(*group, [&] { return SelectOCGroup(group); });
}

void GOVSelect::VisitAnnotation(GOAnnotation* annotation) {
    PushAnswer(*annotation, [&] { return SelectAnnotation(annotation); });
}

// Pushes the provisional answer that LeaveTilingPatternContent completes. A true given here is
// final, since the OR on leave cannot take it back.
void GOVSelect::EnterTilingPatternContent(GOTilingPatternContent* tilingPatternContent) {
    PushAnswer(*tilingPatternContent,
               [&] { return SelectTilingPatternContent(tilingPatternContent); });
}

void GOVSelect::VisitImageResource(GOImageResource* imageResource) {
    PushAnswer(*imageResource, [&] { return SelectImageResource(imageResource); });
}

void GOVSelect::VisitFormResource(GOFormResource* formResource) {
    PushAnswer(*formResource, [&] { return SelectFormResource(formResource); });
}

void GOVSelect::VisitXObjectResource(GOXObjectResource* xObjectResource) {
    PushAnswer(*xObjectResource, [&] { return SelectXObjectResource(xObjectResource); });
}

void GOVSelect::VisitShadingResource(GOShadingResource* shadingResource) {
    PushAnswer(*shadingResource, [&] { return SelectShadingResource(shadingResource); });
}

void GOVSelect::VisitPropertiesResource(GOPropertiesResource* propertiesResource) {
    PushAnswer(*propertiesResource, [&] { return SelectPropertiesResource(propertiesResource); });
}

// Unlike the other font kinds, this one is entered and left, so its answer can still turn true
// after its contents were walked.
void GOVSelect::EnterType3FontResource(GOType3FontResource* type3FontResource) {
    PushAnswer(*type3FontResource, [&] { return SelectType3FontResource(type3FontResource); });
}

void GOVSelect::VisitType1FontResource(GOType1FontResource* type1FontResource) {
    PushAnswer(*type1FontResource, [&] { return SelectType1FontResource(type1FontResource); });
}

void GOVSelect::VisitType0FontResource(GOType0FontResource* type0FontResource) {
    PushAnswer(*type0FontResource, [&] { return SelectType0FontResource(type0FontResource); });
}

void GOVSelect::VisitTrueTypeFontResource(GOTrueTypeFontResource* trueTypeFontResource) {
    PushAnswer(*trueTypeFontResource,
               [&] { return SelectTrueTypeFontResource(trueTypeFontResource); });
}

void GOVSelect::VisitMMFontResource(GOMMFontResource* mmFontResource) {
    PushAnswer(*mmFontResource, [&] { return SelectMMFontResource(mmFontResource); });
}

void GOVSelect::VisitFontResource(GOFontResource* fontResource) {
    PushAnswer(*fontResource, [&] { return SelectFontResource(fontResource); });
}

void GOVSelect::VisitExtGStateResource(GOExtGStateResource* extGStateResource) {
    PushAnswer(*extGStateResource, [&] { return SelectExtGStateResource(extGStateResource); });
}

void GOVSelect::VisitColorSpaceResource(GOColorSpaceResource* colorSpaceResource) {
    PushAnswer(*colorSpaceResource, [&] { return SelectColorSpaceResource(colorSpaceResource); });
}

void GOVSelect::VisitResource(GOResource* resource) {
    PushAnswer(*resource, [&] { return SelectResource(resource); });
}

void GOVSelect::EnterType3GlyphContent(GOType3GlyphContent* type3GlyphContent) {
    PushAnswer(*type3GlyphContent, [&] { return SelectType3GlyphContent(type3GlyphContent); });
}

void GOVSelect::VisitShading(GOShading* shading) {
    PushAnswer(*shading, [&] { return SelectShading(shading); });
}

void GOVSelect::VisitMark(GOMark* mark) {
    PushAnswer(*mark, [&] { return SelectMark(mark); });
}

void GOVSelect::VisitInlinePS(GOInlinePS* inlinePs) {
    PushAnswer(*inlinePs, [&] { return SelectInlinePS(inlinePs); });
}

void GOVSelect::VisitInlineImage(GOInlineImage* inlineImage) {
    PushAnswer(*inlineImage, [&] { return SelectInlineImage(inlineImage); });
}

// SelectImage alone decides here. A select that judges by the shared image part has to do so from
// within that hook.
void GOVSelect::VisitImage(GOImage* image) {
    PushAnswer(*image, [&] { return SelectImage(image); });
}

void GOVSelect::VisitText(GOText* text) {
    PushAnswer(*text, [&] { return SelectText(text); });
}

void GOVSelect::VisitSubPath(GOSubPath* subPath) {
    PushAnswer(*subPath, [&] { return SelectSubPath(subPath); });
}

void GOVSelect::VisitPSXObject(GOPSXObject* psXObject) {
    PushAnswer(*psXObject, [&] { return SelectPSXObject(psXObject); });
}

void GOVSelect::VisitPath(GOPath* path) {
    PushAnswer(*path, [&] { return SelectPath(path); });
}

void GOVSelect::EnterPageContent(GOPageContent* pageContent) {
    PushAnswer(*pageContent, [&] { return SelectPageContent(pageContent); });
}

// Named a visit, but it acts as the page's enter: LeavePage later folds its answer into the entry
// pushed here.
void GOVSelect::VisitPage(GOPage* page) {
    PushAnswer(*page, [&] { return SelectPage(page); });
}

void GOVSelect::VisitDocument(GODocument* document) {
    PushAnswer(*document, [&] { return SelectDocument(document); });
}

void GOVSelect::VisitObject(GOObject* object) {
    PushAnswer(*object, [&] { return SelectObject(object); });
}

void GOVSelect::EnterFormContent(GOFormContent* formContent) {
    PushAnswer(*formContent, [&] { return SelectFormContent(formContent); });
}

void GOVSelect::EnterForm(GOForm* form) {
    PushAnswer(*form, [&] { return SelectForm(form); });
}

void GOVSelect::VisitXObject(GOXObject* xObject) {
    PushAnswer(*xObject, [&] { return SelectXObject(xObject); });
}

void GOVSelect::EnterContent(GOContent* content) {
    PushAnswer(*content, [&] { return SelectContent(content); });
}

void GOVSelect::VisitClipText(GOClipText* clipText) {
    PushAnswer(*clipText, [&] { return SelectClipText(clipText); });
}

void GOVSelect::VisitClipPath(GOClipPath* clipPath) {
    PushAnswer(*clipPath, [&] { return SelectClipPath(clipPath); });
}

void GOVSelect::VisitElement(GOElement* element) {
    PushAnswer(*element, [&] { return SelectElement(element); });
}

void GOVSelect::VisitContentObject(GOContentObject* contentObject) {
    PushAnswer(*contentObject, [&] { return SelectContentObject(contentObject); });
}

void GOVSelect::VisitClippingObject(GOClippingObject* clippingObject) {
    PushAnswer(*clippingObject, [&] { return SelectClippingObject(clippingObject); });
}

void GOVSelect::LeaveTilingPatternContent(GOTilingPatternContent* tilingPatternContent) {
    OrAnswer(*tilingPatternContent,
             [&] { return SelectOnLeaveTilingPatternContent(tilingPatternContent); });
}

void GOVSelect::LeaveType3FontResource(GOType3FontResource* type3FontResource) {
    OrAnswer(*type3FontResource, [&] { return SelectOnLeaveType3FontResource(type3FontResource); });
}

void GOVSelect::LeaveType3GlyphContent(GOType3GlyphContent* type3GlyphContent) {
    OrAnswer(*type3GlyphContent, [&] { return SelectOnLeaveType3GlyphContent(type3GlyphContent); });
}

void GOVSelect::LeavePageContent(GOPageContent* pageContent) {
    OrAnswer(*pageContent, [&] { return SelectOnLeavePageContent(pageContent); });
}

void GOVSelect::LeavePage(GOPage* page) {
    OrAnswer(*page, [&] { return SelectOnLeavePage(page); });
}

// Works on the content's stack, while LeaveForm works on the form's. Selecting the content
// therefore does not select the form, unless the form's own hook says so.
void GOVSelect::LeaveFormContent(GOFormContent* formContent) {
    OrAnswer(*formContent, [&] { return SelectOnLeaveFormContent(formContent); });
}

void GOVSelect::LeaveForm(GOForm* form) {
    OrAnswer(*form, [&] { return SelectOnLeaveForm(form); });
}

void GOVSelect::LeaveContent(GOContent* content) {
    OrAnswer(*content, [&] { return SelectOnLeaveContent(content); });
}

// Pushes where the other leaves fold. If SelectDocument answered true and this hook answers false,
// the document ends with true and then false, the false on top.
void GOVSelect::LeaveDocument(GODocument* document) {
    PushAnswer(*document, [&] { return SelectOnLeaveDocument(document); });
}

// Pushes nothing, so the group's stack stays as it was.
void GOVSelect::EnterTextClippingGroup(GOTextClippingGroup*) {}

void GOVSelect::EnterClippingGroup(GOClippingGroup*) {}

// Has to stay empty as long as the enter pushes nothing: a fold here would merge entries that
// earlier actions left.
void GOVSelect::LeaveTextClippingGroup(GOTextClippingGroup*) {}

void GOVSelect::LeaveClippingGroup(GOClippingGroup*) {}
