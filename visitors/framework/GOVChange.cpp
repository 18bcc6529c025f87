/*
 * Turns the walk over a document's objects into calls of change hooks, and reports the hooks that
 * answer a change. Nearly every visit, enter and leave method just picks one of three private
 * templates and hands it the hook to run. ChangeGuarded tests the selection first, ChangeUnguarded
 * runs the hook regardless, and ChangeShaped tests the selection and also measures the object's
 * box around the hook. A few visits of group and base kinds do nothing. The end of the code
 * answers questions about the fix as a whole and builds the run entries for a fix that marks what
 * it adds.
 */
#include "visitors/framework/GOVChange.h"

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
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <stdexcept>

namespace {

// The space every change is told in: that of the content being walked.
constexpr int32_t kChangeAreaSpace = 1;

// The last-added marker's id; its registered prototype clears the mark.
constexpr int32_t kSetLastAddedID = 4342;

// Looks at the two low bits only: masks 1, 2 and 3 count as changes, while 0 does not, and neither
// does 4, since 4 & 3 is 0.
bool IsChange(int32_t mask) {
    return (mask & GOVChange::kChangedMask) != 0;
}

} // namespace

GOVChange::GOVChange() : mAreaTracking(true) {
    SetReportMode(kFailureNonCritical);
}

// Takes over the tracking flag of the source instead of turning it on again, and leaves the report
// mode to the base's copy constructor.
GOVChange::GOVChange(const GOVChange& other)
    : GOVisitorBase(other), mAreaTracking(other.mAreaTracking) {}

GOVChange::~GOVChange() = default;

// The selection is read once, before the hook, so a hook that alters the selection of its own
// object is still logged. The object must not be null.
template <class T, class Hook>
void GOVChange::ChangeGuarded(T* object, Hook hook) {
    if (!object->IsSelected())
        return;
    ChangeUnguarded(object, hook);
}

// The hook is a pointer to a virtual member, so calling it through this runs the override of the
// concrete fix although the visits name the GOVChange member. The template itself never
// dereferences the object; it only passes it on.
template <class T, class Hook>
void GOVChange::ChangeUnguarded(T* object, Hook hook) {
    if (IsChange((this->*hook)(object)))
        GOVChangeLoggerNull::Instance()->LogChange(*this);
}

// The same hook protocol as ChangeGuarded, with a box taken on either side. Both boxes use the
// same space, so the two can be compared or joined directly.
template <class T, class Hook>
void GOVChange::ChangeShaped(T* object, Hook hook) {
    if (!object->IsSelected())
        return;
    GRectBase<double> before;
    GRectBase<double> after;
    // This must come before the hook, because afterwards the old extent can no longer be asked
    // for.
    if (mAreaTracking)
        object->GetBBox(before, kChangeAreaSpace);
    // The hook stands first in the condition so that it runs even with tracking off; swapping the
    // operands would skip the change itself. With tracking off the method ends here and neither
    // the notifier nor the logger is called.
    if (!IsChange((this->*hook)(object)) || !mAreaTracking)
        return;
    // The object is read again here, so a hook that answers a change must leave it alive.
    object->GetBBox(after, kChangeAreaSpace);
    // The notifier is optional and is skipped when there is none. The logger call below has no
    // such test and relies on an instance being there.
    if (GOVChangeNotifier* notifier = GOVChangeNotifier::Instance())
        notifier->Notify(before, after);
    GOVChangeLoggerNull::Instance()->LogChangedArea(*this, before, after);
}

void GOVChange::VisitOCGroup(GOOCGroup* group) {
    ChangeGuarded(group, &GOVChange::ChangeOCGroup);
}

void GOVChange::VisitAnnotation(GOAnnotation* annotation) {
    ChangeGuarded(annotation, &GOVChange::ChangeAnnotation);
}

void GOVChange::EnterTilingPatternContent(GOTilingPatternContent* tilingPatternContent) {
    ChangeGuarded(tilingPatternContent, &GOVChange::ChangeTilingPatternContent);
}

void GOVChange::VisitImageResource(GOImageResource* imageResource) {
    ChangeUnguarded(imageResource, &GOVChange::ChangeImageResource);
}

void GOVChange::VisitFormResource(GOFormResource* formResource) {
    ChangeUnguarded(formResource, &GOVChange::ChangeFormResource);
}

void GOVChange::VisitXObjectResource(GOXObjectResource* xObjectResource) {
    ChangeUnguarded(xObjectResource, &GOVChange::ChangeXObjectResource);
}

void GOVChange::VisitShadingResource(GOShadingResource* shadingResource) {
    ChangeUnguarded(shadingResource, &GOVChange::ChangeShadingResource);
}

void GOVChange::VisitPropertiesResource(GOPropertiesResource* propertiesResource) {
    ChangeUnguarded(propertiesResource, &GOVChange::ChangePropertiesResource);
}

// Runs for an unselected font too, as does the matching leave, whereas the glyph contents have
// their selection tested one by one.
void GOVChange::EnterType3FontResource(GOType3FontResource* type3FontResource) {
    ChangeUnguarded(type3FontResource, &GOVChange::ChangeType3FontResource);
}

void GOVChange::VisitType1FontResource(GOType1FontResource* type1FontResource) {
    ChangeUnguarded(type1FontResource, &GOVChange::ChangeType1FontResource);
}

void GOVChange::VisitType0FontResource(GOType0FontResource* type0FontResource) {
    ChangeUnguarded(type0FontResource, &GOVChange::ChangeType0FontResource);
}

void GOVChange::VisitTrueTypeFontResource(GOTrueTypeFontResource* trueTypeFontResource) {
    ChangeUnguarded(trueTypeFontResource, &GOVChange::ChangeTrueTypeFontResource);
}

void GOVChange::VisitMMFontResource(GOMMFontResource* mmFontResource) {
    ChangeUnguarded(mmFontResource, &GOVChange::ChangeMMFontResource);
}

void GOVChange::VisitFontResource(GOFontResource* fontResource) {
    ChangeUnguarded(fontResource, &GOVChange::ChangeFontResource);
}

void GOVChange::VisitExtGStateResource(GOExtGStateResource* extGStateResource) {
    ChangeUnguarded(extGStateResource, &GOVChange::ChangeExtGStateResource);
}

void GOVChange::VisitColorSpaceResource(GOColorSpaceResource* colorSpaceResource) {
    ChangeUnguarded(colorSpaceResource, &GOVChange::ChangeColorSpaceResource);
}

void GOVChange::VisitResource(GOResource* resource) {
    ChangeUnguarded(resource, &GOVChange::ChangeResource);
}

void GOVChange::EnterType3GlyphContent(GOType3GlyphContent* type3GlyphContent) {
    ChangeGuarded(type3GlyphContent, &GOVChange::ChangeType3GlyphContent);
}

void GOVChange::VisitShading(GOShading* shading) {
    ChangeShaped(shading, &GOVChange::ChangeShading);
}

void GOVChange::VisitMark(GOMark* mark) {
    ChangeGuarded(mark, &GOVChange::ChangeMark);
}

// Logged without an area, unlike VisitPSXObject, which measures the object's box.
void GOVChange::VisitInlinePS(GOInlinePS* inlinePs) {
    ChangeGuarded(inlinePs, &GOVChange::ChangeInlinePS);
}

void GOVChange::VisitInlineImage(GOInlineImage* inlineImage) {
    ChangeShaped(inlineImage, &GOVChange::ChangeInlineImage);
}

void GOVChange::VisitImage(GOImage* image) {
    ChangeShaped(image, &GOVChange::ChangeImage);
}

void GOVChange::VisitText(GOText* text) {
    ChangeShaped(text, &GOVChange::ChangeText);
}

void GOVChange::VisitSubPath(GOSubPath* subPath) {
    ChangeShaped(subPath, &GOVChange::ChangeSubPath);
}

void GOVChange::VisitPSXObject(GOPSXObject* psXObject) {
    ChangeShaped(psXObject, &GOVChange::ChangePSXObject);
}

void GOVChange::VisitPath(GOPath* path) {
    ChangeShaped(path, &GOVChange::ChangePath);
}

void GOVChange::EnterPageContent(GOPageContent* pageContent) {
    ChangeGuarded(pageContent, &GOVChange::ChangePageContent);
}

void GOVChange::VisitPage(GOPage* page) {
    ChangeGuarded(page, &GOVChange::ChangePage);
}

void GOVChange::VisitDocument(GODocument* document) {
    ChangeGuarded(document, &GOVChange::ChangeDocument);
}

void GOVChange::VisitObject(GOObject* object) {
    ChangeGuarded(object, &GOVChange::ChangeObject);
}

void GOVChange::EnterFormContent(GOFormContent* formContent) {
    ChangeGuarded(formContent, &GOVChange::ChangeFormContent);
}

// The second box is taken as soon as ChangeForm returns, so it reflects what that hook did and
// nothing done by later visits.
void GOVChange::EnterForm(GOForm* form) {
    ChangeShaped(form, &GOVChange::ChangeForm);
}

void GOVChange::VisitXObject(GOXObject* xObject) {
    ChangeShaped(xObject, &GOVChange::ChangeXObject);
}

void GOVChange::EnterContent(GOContent* content) {
    ChangeGuarded(content, &GOVChange::ChangeContent);
}

void GOVChange::VisitClipText(GOClipText* clipText) {
    ChangeShaped(clipText, &GOVChange::ChangeClipText);
}

void GOVChange::VisitClipPath(GOClipPath* clipPath) {
    ChangeShaped(clipPath, &GOVChange::ChangeClipPath);
}

void GOVChange::EnterTextClippingGroup(GOTextClippingGroup*) {}

void GOVChange::EnterClippingGroup(GOClippingGroup*) {}

// The selection is tested anew on leaving. If it changed since the enter call, one of the two
// hooks can run without the other; the other guarded enter and leave pairs behave alike.
void GOVChange::LeaveTilingPatternContent(GOTilingPatternContent* tilingPatternContent) {
    ChangeGuarded(tilingPatternContent, &GOVChange::EndOfTilingPatternContent);
}

void GOVChange::LeaveType3FontResource(GOType3FontResource* type3FontResource) {
    ChangeUnguarded(type3FontResource, &GOVChange::EndOfType3FontResource);
}

void GOVChange::LeaveType3GlyphContent(GOType3GlyphContent* type3GlyphContent) {
    ChangeGuarded(type3GlyphContent, &GOVChange::EndOfType3GlyphContent);
}

void GOVChange::LeavePageContent(GOPageContent* pageContent) {
    ChangeGuarded(pageContent, &GOVChange::EndOfPageContent);
}

void GOVChange::LeavePage(GOPage* page) {
    ChangeGuarded(page, &GOVChange::EndOfPage);
}

void GOVChange::LeaveDocument(GODocument* document) {
    ChangeGuarded(document, &GOVChange::EndOfDocument);
}

void GOVChange::LeaveFormContent(GOFormContent* formContent) {
    ChangeGuarded(formContent, &GOVChange::EndOfFormContent);
}

// Measures the form afresh instead of reusing boxes from EnterForm. A form whose enter and leave
// hooks both answer a change is therefore reported twice, each time with its own pair of boxes.
void GOVChange::LeaveForm(GOForm* form) {
    ChangeShaped(form, &GOVChange::EndOfForm);
}

void GOVChange::LeaveContent(GOContent* content) {
    ChangeGuarded(content, &GOVChange::EndOfContent);
}

void GOVChange::LeaveTextClippingGroup(GOTextClippingGroup*) {}

void GOVChange::LeaveClippingGroup(GOClippingGroup*) {}

// Does nothing, so ChangeMarkable is not reached from here; VisitTextBase and VisitPathBase
// likewise leave their hooks uncalled.
void GOVChange::VisitMarkable(GOMarkable*) {}

void GOVChange::VisitElement(GOElement* element) {
    ChangeShaped(element, &GOVChange::ChangeElement);
}

void GOVChange::VisitTextBase(GOTextBase*) {}

void GOVChange::VisitPathBase(GOPathBase*) {}

void GOVChange::VisitContentObject(GOContentObject* contentObject) {
    ChangeGuarded(contentObject, &GOVChange::ChangeContentObject);
}

void GOVChange::VisitClippingObject(GOClippingObject* clippingObject) {
    ChangeGuarded(clippingObject, &GOVChange::ChangeClippingObject);
}

// Accepts any settings and leaves the message untouched; a fix with settings to check overrides
// it.
bool GOVChange::Validate(GString&) const {
    return true;
}

int32_t GOVChange::ModificationFlags() const {
    return kModifiesPageContents;
}

int32_t GOVChange::GetKind() const {
    return kChange;
}

int32_t GOVChange::OperandCount() const {
    return 1;
}

int32_t GOVChange::GetCategory() const {
    // "Fix".
    return 2;
}

bool GOVChange::ReportsOnlySelected() const {
    return true;
}

bool GOVChange::ModifiesDocument() const {
    return true;
}

// The entries depend on their order, and the list receives plain pointers of which this method
// keeps none.
void GOVChange::ExpandIntoMarkingAdded(GTable<GOVisitorBase*>& runList) const {
    // Created before anything is appended, so that the throw leaves the run list as it was.
    GOVisitorBase* clear = CreateVisitor(kSetLastAddedID);
    if (!clear)
        throw std::logic_error("the last-added marker is not registered");
    // Selecting everything first keeps the clearing from being limited to whatever was selected
    // before.
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    runList.Append(clear);
    // Without this the fix would run with every object selected, and its guarded hooks would fire
    // for all of them.
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
    runList.Append(Clone());
}
