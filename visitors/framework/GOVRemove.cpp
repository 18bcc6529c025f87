/*
 * Walks a document and passes each selected object to the remove hook of its kind, then logs the
 * removals that the hooks confirm with kRemoved. RemoveGuarded logs just the change, while
 * RemoveShaped also measures the object first and tells which area it leaves. Containers are
 * passed over on entry and removed on leaving, so that their contents can still be walked. The
 * document itself is passed over both times.
 */
#include "visitors/framework/GOVRemove.h"

#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOTilingPatternContent.h"
#include "model/content/GOType3GlyphContent.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOFontResource.h"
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
#include "visitors/framework/GOVChangeLoggerNull.h"
#include "visitors/framework/GOVChangeNotifier.h"

namespace {

// The space every removal is told in: that of the content being walked.
constexpr int32_t kRemovedAreaSpace = 1;

} // namespace

// Defined here, out of line; the class destroys nothing by hand.
GOVRemove::~GOVRemove() = default;

// Defined in this source file, so other source files cannot instantiate it; the same goes for
// RemoveShaped. The hook is a pointer to a member function, and if that function is virtual, the
// derived class's version runs.
template <class T, class Hook>
void GOVRemove::RemoveGuarded(T* object, Hook hook) {
    // The object must not be null. An unselected one is neither offered to the hook nor logged.
    if (!object->IsSelected())
        return;
    // The object is not touched once the hook has run, as it may no longer exist; the logger gets
    // only this visitor. Any answer but kRemoved leaves no entry.
    if ((this->*hook)(object) == kRemoved)
        GOVChangeLoggerNull::Instance()->LogChange(*this);
}

// For objects that cover an area. The order matters: test the selection, take the box, remove,
// then tell the area.
template <class T, class Hook>
void GOVRemove::RemoveShaped(T* object, Hook hook) {
    // Stands for the area after the removal; it is built once and shared by all calls of the same
    // instantiation.
    static const GRectBase<double> kNoArea;
    if (!object->IsSelected())
        return;
    GRectBase<double> before;
    // Has to come before the hook, since a removed object cannot be asked for its box any more. An
    // object with the box (10, 20) to (110, 70) is told as that box before and kNoArea after.
    object->GetBBox(before, kRemovedAreaSpace);
    // The object may be gone now: only the box taken before is used.
    if ((this->*hook)(object) != kRemoved)
        return;
    // There may be no notifier; the removal is then only logged.
    if (GOVChangeNotifier* notifier = GOVChangeNotifier::Instance())
        notifier->Notify(before, kNoArea);
    // Logged with or without a notifier, with the same two areas the notifier gets.
    GOVChangeLoggerNull::Instance()->LogChangedArea(*this, before, kNoArea);
}

void GOVRemove::VisitOCGroup(GOOCGroup* group) {
    RemoveGuarded(group, &GOVRemove::RemoveOCGroup);
}

// Goes without an area, so a removed annotation is logged as a change but the notifier is not
// told.
void GOVRemove::VisitAnnotation(GOAnnotation* annotation) {
    RemoveGuarded(annotation, &GOVRemove::RemoveAnnotation);
}

// Nothing happens on entry, as the contents are still to be walked; the removal waits for
// LeaveTilingPatternContent.
void GOVRemove::EnterTilingPatternContent(GOTilingPatternContent*) {}

void GOVRemove::VisitImageResource(GOImageResource* imageResource) {
    RemoveGuarded(imageResource, &GOVRemove::RemoveImageResource);
}

// Form resources stay in place even when selected: no hook is called and nothing is logged.
void GOVRemove::VisitFormResource(GOFormResource*) {}

void GOVRemove::VisitXObjectResource(GOXObjectResource* xObjectResource) {
    RemoveGuarded(xObjectResource, &GOVRemove::RemoveXObjectResource);
}

void GOVRemove::VisitShadingResource(GOShadingResource* shadingResource) {
    RemoveGuarded(shadingResource, &GOVRemove::RemoveShadingResource);
}

void GOVRemove::VisitPropertiesResource(GOPropertiesResource* propertiesResource) {
    RemoveGuarded(propertiesResource, &GOVRemove::RemovePropertiesResource);
}

// The font's glyphs are still to be walked here; LeaveType3FontResource removes it.
void GOVRemove::EnterType3FontResource(GOType3FontResource*) {}

void GOVRemove::VisitType1FontResource(GOType1FontResource* type1FontResource) {
    RemoveGuarded(type1FontResource, &GOVRemove::RemoveType1FontResource);
}

void GOVRemove::VisitType0FontResource(GOType0FontResource* type0FontResource) {
    RemoveGuarded(type0FontResource, &GOVRemove::RemoveType0FontResource);
}

void GOVRemove::VisitTrueTypeFontResource(GOTrueTypeFontResource* trueTypeFontResource) {
    RemoveGuarded(trueTypeFontResource, &GOVRemove::RemoveTrueTypeFontResource);
}

void GOVRemove::VisitMMFontResource(GOMMFontResource* mmFontResource) {
    RemoveGuarded(mmFontResource, &GOVRemove::RemoveMMFontResource);
}

void GOVRemove::VisitFontResource(GOFontResource* fontResource) {
    RemoveGuarded(fontResource, &GOVRemove::RemoveFontResource);
}

void GOVRemove::VisitExtGStateResource(GOExtGStateResource* extGStateResource) {
    RemoveGuarded(extGStateResource, &GOVRemove::RemoveExtGStateResource);
}

void GOVRemove::VisitColorSpaceResource(GOColorSpaceResource* colorSpaceResource) {
    RemoveGuarded(colorSpaceResource, &GOVRemove::RemoveColorSpaceResource);
}

// Resources have no box to tell, so this and the resource visits above use the plain variant.
void GOVRemove::VisitResource(GOResource* resource) {
    RemoveGuarded(resource, &GOVRemove::RemoveResource);
}

void GOVRemove::EnterType3GlyphContent(GOType3GlyphContent*) {}

// A shading object covers an area, unlike the shading resource above, which is removed without
// one.
void GOVRemove::VisitShading(GOShading* shading) {
    RemoveShaped(shading, &GOVRemove::RemoveShading);
}

void GOVRemove::VisitMark(GOMark* mark) {
    RemoveGuarded(mark, &GOVRemove::RemoveMark);
}

void GOVRemove::VisitInlinePS(GOInlinePS* inlinePs) {
    RemoveGuarded(inlinePs, &GOVRemove::RemoveInlinePS);
}

void GOVRemove::VisitInlineImage(GOInlineImage* inlineImage) {
    RemoveShaped(inlineImage, &GOVRemove::RemoveInlineImage);
}

void GOVRemove::VisitImage(GOImage* image) {
    RemoveShaped(image, &GOVRemove::RemoveImage);
}

void GOVRemove::VisitText(GOText* text) {
    RemoveShaped(text, &GOVRemove::RemoveText);
}

// Tells the box of the subpath alone, not that of the path it belongs to.
void GOVRemove::VisitSubPath(GOSubPath* subPath) {
    RemoveShaped(subPath, &GOVRemove::RemoveSubPath);
}

void GOVRemove::VisitPSXObject(GOPSXObject* psXObject) {
    RemoveShaped(psXObject, &GOVRemove::RemovePSXObject);
}

void GOVRemove::VisitPath(GOPath* path) {
    RemoveShaped(path, &GOVRemove::RemovePath);
}

void GOVRemove::EnterPageContent(GOPageContent*) {}

// The page goes in LeavePage, once its contents have been walked.
void GOVRemove::VisitPage(GOPage*) {}

// A selected document is passed over here and in LeaveDocument.
void GOVRemove::VisitDocument(GODocument*) {}

// A plain object is removed without a box being asked for, while a plain XObject or element is
// measured first.
void GOVRemove::VisitObject(GOObject* object) {
    RemoveGuarded(object, &GOVRemove::RemoveObject);
}

void GOVRemove::EnterFormContent(GOFormContent*) {}

void GOVRemove::EnterForm(GOForm*) {}

void GOVRemove::VisitXObject(GOXObject* xObject) {
    RemoveShaped(xObject, &GOVRemove::RemoveXObject);
}

void GOVRemove::EnterContent(GOContent*) {}

void GOVRemove::VisitClipText(GOClipText* clipText) {
    RemoveShaped(clipText, &GOVRemove::RemoveClipText);
}

void GOVRemove::VisitClipPath(GOClipPath* clipPath) {
    RemoveShaped(clipPath, &GOVRemove::RemoveClipPath);
}

// Clipping groups are passed over on entering and leaving alike; a clip text or clip path goes
// through its own visit.
void GOVRemove::EnterTextClippingGroup(GOTextClippingGroup*) {}

void GOVRemove::EnterClippingGroup(GOClippingGroup*) {}

// The selection is tested here, on leaving, so a pattern content deselected during the walk
// through it stays.
void GOVRemove::LeaveTilingPatternContent(GOTilingPatternContent* tilingPatternContent) {
    RemoveGuarded(tilingPatternContent, &GOVRemove::RemoveTilingPatternContent);
}

void GOVRemove::LeaveType3FontResource(GOType3FontResource* type3FontResource) {
    RemoveGuarded(type3FontResource, &GOVRemove::RemoveType3FontResource);
}

void GOVRemove::LeaveType3GlyphContent(GOType3GlyphContent* type3GlyphContent) {
    RemoveGuarded(type3GlyphContent, &GOVRemove::RemoveType3GlyphContent);
}

void GOVRemove::LeavePageContent(GOPageContent* pageContent) {
    RemoveGuarded(pageContent, &GOVRemove::RemovePageContent);
}

// After the hook has removed the page, nothing here may use the pointer; RemoveGuarded keeps to
// that.
void GOVRemove::LeavePage(GOPage* page) {
    RemoveGuarded(page, &GOVRemove::RemovePage);
}

void GOVRemove::LeaveDocument(GODocument*) {}

void GOVRemove::LeaveFormContent(GOFormContent* formContent) {
    RemoveGuarded(formContent, &GOVRemove::RemoveFormContent);
}

// The only removal on leaving that tells an area. The box is taken now and not on entry, so it is
// the one the form has after the walk through its contents.
void GOVRemove::LeaveForm(GOForm* form) {
    RemoveShaped(form, &GOVRemove::RemoveForm);
}

void GOVRemove::LeaveContent(GOContent* content) {
    RemoveGuarded(content, &GOVRemove::RemoveContent);
}

void GOVRemove::LeaveTextClippingGroup(GOTextClippingGroup*) {}

void GOVRemove::LeaveClippingGroup(GOClippingGroup*) {}

// The shared parts of marked content, text and paths are passed over, here and below; the object
// they belong to is removed by its own visit.
void GOVRemove::VisitMarkable(GOMarkable*) {}

void GOVRemove::VisitElement(GOElement* element) {
    RemoveShaped(element, &GOVRemove::RemoveElement);
}

void GOVRemove::VisitTextBase(GOTextBase*) {}

void GOVRemove::VisitPathBase(GOPathBase*) {}

void GOVRemove::VisitContentObject(GOContentObject* contentObject) {
    RemoveGuarded(contentObject, &GOVRemove::RemoveContentObject);
}

// Told without an area, unlike clip texts and clip paths, which come through their own visits.
void GOVRemove::VisitClippingObject(GOClippingObject* clippingObject) {
    RemoveGuarded(clippingObject, &GOVRemove::RemoveClippingObject);
}

// Accepts any set-up and leaves the message string as it was.
bool GOVRemove::Validate(GString&) const {
    return true;
}

// One fixed answer, given whatever kind of object is removed and before it is known whether a hook
// removes anything.
int32_t GOVRemove::ModificationFlags() const {
    return kModifiesPageContents;
}

int32_t GOVRemove::GetKind() const {
    return kRemove;
}

int32_t GOVRemove::OperandCount() const {
    return 1;
}

int32_t GOVRemove::GetCategory() const {
    // "Fix".
    return 2;
}

// Fits the two templates, which return before the hook and the log when the object is not
// selected.
bool GOVRemove::ReportsOnlySelected() const {
    return true;
}

bool GOVRemove::ModifiesDocument() const {
    return true;
}
