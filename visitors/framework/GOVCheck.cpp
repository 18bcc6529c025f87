/*
 * Gates document objects on their way to a derived check. A gated visit operation asks
 * IsToBeChecked and, on yes, calls the one hook paired with it; on no, the object is passed over
 * silently. The hooks are pure virtual, so the derived class decides what counts as a violation.
 * ExpandInto prepares the run: it puts a clone of the check into a run list that takes ownership,
 * with selection operators around it when a select visitor is attached. The selection those
 * entries leave on an object is what the gate then reads.
 */
#include "visitors/framework/GOVCheck.h"

#include "model/GODocument.h"
#include "model/GOObject.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/content/GOMarkable.h"
#include "model/content/GOTilingPatternContent.h"
#include "model/content/GOType3GlyphContent.h"
#include "model/content/GOUnknownObject.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOImageInterface.h"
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
#include "model/elements/GOTextBase.h"
#include "model/elements/GOType0FontResource.h"
#include "model/elements/GOXObject.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOExtGStateResource.h"
#include "model/resources/GOFormResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageResource.h"
#include "model/resources/GOInlineImage.h"
#include "model/resources/GOMMFontResource.h"
#include "model/resources/GOPathBase.h"
#include "model/resources/GOPropertiesResource.h"
#include "model/resources/GOResource.h"
#include "model/resources/GOTrueTypeFontResource.h"
#include "model/resources/GOType1FontResource.h"
#include "model/resources/GOType3FontResource.h"
#include "model/resources/GOXObjectResource.h"
#include "report/database/GrReportDatabase.h"
#include "visitors/framework/GOVSelect.h"
#include "visitors/framework/GOVSelectOperator.h"

#include <utility>

namespace {

// The selection-stack operators that bracket a check with a select visitor.
constexpr int32_t kDuplicateTop = 8;
constexpr int32_t kAnd = 4;
constexpr int32_t kRemoveTop = 7;

// The list owns an entry from the moment it is appended; until then the entry is ours.
void AppendEntry(GTable<GOVisitorBase*>& runList, std::unique_ptr<GOVisitorBase> entry) {
    // Append comes before release so that the unique_ptr still deletes the entry if Append throws;
    // releasing first would leak it.
    runList.Append(entry.get());
    entry.release();
}

} // namespace

// Defaulted here and not in the header, where GOVSelect is only declared: the unique_ptr member
// needs the complete type wherever it may have to delete its object.
GOVCheck::GOVCheck() = default;

// Each check owns its select visitor alone, so a copy needs a clone; sharing the pointer would
// delete it twice. The downcast relies on Clone of a select visitor returning a GOVSelect.
GOVCheck::GOVCheck(const GOVCheck& other) : GOVisitorBase(other) {
    if (other.mSelectVisitor)
        mSelectVisitor.reset(static_cast<GOVSelect*>(other.mSelectVisitor->Clone()));
}

GOVCheck::~GOVCheck() = default;

// All three conditions must hold, and they are asked anew for each object, so a change of
// selection, severity or current database takes effect from the next visit on.
bool GOVCheck::IsToBeChecked(const GOSelectable& object) const {
    if (!object.IsSelected())
        return false;
    // Collecting everything overrides the severity: a check set to kDoNotLog still runs then, and
    // is skipped otherwise.
    if (!IsCollectingAll() && GetSeverity() == kDoNotLog)
        return false;
    // Hooks reached through the gate can count on a current report database at the moment they are
    // called.
    return GrReportDatabase::Current() != nullptr;
}

// Passing null removes the narrowing, and ExpandInto then adds the check without any operators.
void GOVCheck::ReplaceSelectVisitor(std::unique_ptr<GOVSelect> selectVisitor) {
    mSelectVisitor = std::move(selectVisitor);
}

int32_t GOVCheck::GetKind() const {
    return kCheck;
}

int32_t GOVCheck::GetCategory() const {
    return 3;
}

// Holds for every derived check that does not override it, so a hook must only look at the
// document and report, not edit it.
bool GOVCheck::ModifiesDocument() const {
    return false;
}

// Appends clones because the list owns its entries while this const check stays with its own
// owner. The order of the appends is the order in which the entries work on the selection stack.
void GOVCheck::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    if (!mSelectVisitor) {
        AppendEntry(runList, std::unique_ptr<GOVisitorBase>(Clone()));
        return;
    }
    // Say an object's top entry is S. Duplicating gives S, S; if the select visitor's entries
    // leave their result R above that, AND turns the upper S and R into one entry. The check sees
    // that combined entry, and removing it afterwards leaves S alone, as before. Without the
    // duplicate, AND would use up S itself and later visitors would find the selection changed.
    AppendEntry(runList, std::make_unique<GOVSelectOperator>(kDuplicateTop));
    // The select visitor expands itself instead of being cloned here, so it may contribute several
    // entries of its own.
    mSelectVisitor->ExpandInto(runList);
    AppendEntry(runList, std::make_unique<GOVSelectOperator>(kAnd));
    AppendEntry(runList, std::unique_ptr<GOVisitorBase>(Clone()));
    // Has to follow the check: removed any earlier, the narrowed selection would be gone before
    // the check could read it.
    AppendEntry(runList, std::make_unique<GOVSelectOperator>(kRemoveTop));
}

// The gate dereferences the pointer before anything else is tested, so this and the other gated
// operations need a non-null object. The hook gets the same pointer and owns nothing.
void GOVCheck::VisitUnknownObject(GOUnknownObject* unknownObject) {
    if (IsToBeChecked(*unknownObject))
        CheckUnknownObject(unknownObject);
}

void GOVCheck::VisitOCGroup(GOOCGroup* group) {
    if (IsToBeChecked(*group))
        CheckOCGroup(group);
}

void GOVCheck::VisitAnnotation(GOAnnotation* annotation) {
    if (IsToBeChecked(*annotation))
        CheckAnnotation(annotation);
}

// A container is checked on entry, and its leave operation is empty, so one pass through it calls
// the hook once.
void GOVCheck::EnterTilingPatternContent(GOTilingPatternContent* tilingPatternContent) {
    if (IsToBeChecked(*tilingPatternContent))
        CheckTilingPatternContent(tilingPatternContent);
}

void GOVCheck::VisitImageResource(GOImageResource* imageResource) {
    if (IsToBeChecked(*imageResource))
        CheckImageResource(imageResource);
}

void GOVCheck::VisitFormResource(GOFormResource* formResource) {
    if (IsToBeChecked(*formResource))
        CheckFormResource(formResource);
}

void GOVCheck::VisitXObjectResource(GOXObjectResource* xObjectResource) {
    if (IsToBeChecked(*xObjectResource))
        CheckXObjectResource(xObjectResource);
}

void GOVCheck::VisitShadingResource(GOShadingResource* shadingResource) {
    if (IsToBeChecked(*shadingResource))
        CheckShadingResource(shadingResource);
}

void GOVCheck::VisitPropertiesResource(GOPropertiesResource* propertiesResource) {
    if (IsToBeChecked(*propertiesResource))
        CheckPropertiesResource(propertiesResource);
}

void GOVCheck::EnterType3FontResource(GOType3FontResource* type3FontResource) {
    if (IsToBeChecked(*type3FontResource))
        CheckType3FontResource(type3FontResource);
}

void GOVCheck::VisitType1FontResource(GOType1FontResource* type1FontResource) {
    if (IsToBeChecked(*type1FontResource))
        CheckType1FontResource(type1FontResource);
}

void GOVCheck::VisitType0FontResource(GOType0FontResource* type0FontResource) {
    if (IsToBeChecked(*type0FontResource))
        CheckType0FontResource(type0FontResource);
}

void GOVCheck::VisitTrueTypeFontResource(GOTrueTypeFontResource* trueTypeFontResource) {
    if (IsToBeChecked(*trueTypeFontResource))
        CheckTrueTypeFontResource(trueTypeFontResource);
}

void GOVCheck::VisitMMFontResource(GOMMFontResource* mmFontResource) {
    if (IsToBeChecked(*mmFontResource))
        CheckMMFontResource(mmFontResource);
}

void GOVCheck::VisitFontResource(GOFontResource* fontResource) {
    if (IsToBeChecked(*fontResource))
        CheckFontResource(fontResource);
}

void GOVCheck::VisitExtGStateResource(GOExtGStateResource* extGStateResource) {
    if (IsToBeChecked(*extGStateResource))
        CheckExtGStateResource(extGStateResource);
}

void GOVCheck::VisitColorSpaceResource(GOColorSpaceResource* colorSpaceResource) {
    if (IsToBeChecked(*colorSpaceResource))
        CheckColorSpaceResource(colorSpaceResource);
}

// Calls the general hook only. The visits of particular resource kinds do not come through here,
// so CheckResource sees a font or an image resource only if the hook of that kind passes it on.
void GOVCheck::VisitResource(GOResource* resource) {
    if (IsToBeChecked(*resource))
        CheckResource(resource);
}

void GOVCheck::EnterType3GlyphContent(GOType3GlyphContent* type3GlyphContent) {
    if (IsToBeChecked(*type3GlyphContent))
        CheckType3GlyphContent(type3GlyphContent);
}

void GOVCheck::VisitShading(GOShading* shading) {
    if (IsToBeChecked(*shading))
        CheckShading(shading);
}

void GOVCheck::VisitMark(GOMark* mark) {
    if (IsToBeChecked(*mark))
        CheckMark(mark);
}

void GOVCheck::VisitInlinePS(GOInlinePS* inlinePs) {
    if (IsToBeChecked(*inlinePs))
        CheckInlinePS(inlinePs);
}

void GOVCheck::VisitInlineImage(GOInlineImage* inlineImage) {
    if (IsToBeChecked(*inlineImage))
        CheckInlineImage(inlineImage);
}

void GOVCheck::VisitImage(GOImage* image) {
    if (IsToBeChecked(*image))
        CheckImage(image);
}

void GOVCheck::VisitText(GOText* text) {
    if (IsToBeChecked(*text))
        CheckText(text);
}

void GOVCheck::VisitSubPath(GOSubPath* subPath) {
    if (IsToBeChecked(*subPath))
        CheckSubPath(subPath);
}

void GOVCheck::VisitPSXObject(GOPSXObject* psXObject) {
    if (IsToBeChecked(*psXObject))
        CheckPSXObject(psXObject);
}

void GOVCheck::VisitPath(GOPath* path) {
    if (IsToBeChecked(*path))
        CheckPath(path);
}

void GOVCheck::EnterPageContent(GOPageContent* pageContent) {
    if (IsToBeChecked(*pageContent))
        CheckPageContent(pageContent);
}

void GOVCheck::VisitPage(GOPage* page) {
    if (IsToBeChecked(*page))
        CheckPage(page);
}

// The hook runs at the start of the document; whatever needs the objects inside to have been seen
// belongs in EndOfDocument.
void GOVCheck::VisitDocument(GODocument* document) {
    if (IsToBeChecked(*document))
        CheckDocument(document);
}

void GOVCheck::VisitObject(GOObject* object) {
    if (IsToBeChecked(*object))
        CheckObject(object);
}

void GOVCheck::EnterFormContent(GOFormContent* formContent) {
    if (IsToBeChecked(*formContent))
        CheckFormContent(formContent);
}

void GOVCheck::EnterForm(GOForm* form) {
    if (IsToBeChecked(*form))
        CheckForm(form);
}

void GOVCheck::VisitXObject(GOXObject* xObject) {
    if (IsToBeChecked(*xObject))
        CheckXObject(xObject);
}

void GOVCheck::EnterContent(GOContent* content) {
    if (IsToBeChecked(*content))
        CheckContent(content);
}

void GOVCheck::VisitClipText(GOClipText* clipText) {
    if (IsToBeChecked(*clipText))
        CheckClipText(clipText);
}

void GOVCheck::VisitClipPath(GOClipPath* clipPath) {
    if (IsToBeChecked(*clipPath))
        CheckClipPath(clipPath);
}

void GOVCheck::EnterTextClippingGroup(GOTextClippingGroup* /*textClippingGroup*/) {}

void GOVCheck::EnterClippingGroup(GOClippingGroup* /*clippingGroup*/) {}

// Empty because the hook already ran on entry; calling it again here would report the same
// container twice.
void GOVCheck::LeaveTilingPatternContent(GOTilingPatternContent* /*tilingPatternContent*/) {}

void GOVCheck::LeaveType3FontResource(GOType3FontResource* /*type3FontResource*/) {}

void GOVCheck::LeaveType3GlyphContent(GOType3GlyphContent* /*type3GlyphContent*/) {}

void GOVCheck::LeavePageContent(GOPageContent* /*pageContent*/) {}

void GOVCheck::LeavePage(GOPage* /*page*/) {}

// The gate is asked again, independently of VisitDocument. If the document itself is not selected
// at this point, EndOfDocument is skipped even when objects inside were checked, so totals
// gathered by a check go unreported.
void GOVCheck::LeaveDocument(GODocument* document) {
    if (IsToBeChecked(*document))
        EndOfDocument(document);
}

void GOVCheck::LeaveFormContent(GOFormContent* /*formContent*/) {}

void GOVCheck::LeaveForm(GOForm* /*form*/) {}

void GOVCheck::LeaveContent(GOContent* /*content*/) {}

void GOVCheck::LeaveTextClippingGroup(GOTextClippingGroup* /*textClippingGroup*/) {}

void GOVCheck::LeaveClippingGroup(GOClippingGroup* /*clippingGroup*/) {}

// Neither this nor the two visits below call CheckMarkable, CheckTextBase or CheckPathBase. Those
// hooks run only when another hook, such as the one for a text or a path, forwards its object to
// them.
void GOVCheck::VisitMarkable(GOMarkable* /*markable*/) {}

void GOVCheck::VisitTextBase(GOTextBase* /*textBase*/) {}

void GOVCheck::VisitPathBase(GOPathBase* /*pathBase*/) {}

// Unlike the parts above, the general element, content object and clipping object visits are gated
// and have hooks of their own.
void GOVCheck::VisitElement(GOElement* element) {
    if (IsToBeChecked(*element))
        CheckElement(element);
}

void GOVCheck::VisitContentObject(GOContentObject* contentObject) {
    if (IsToBeChecked(*contentObject))
        CheckContentObject(contentObject);
}

void GOVCheck::VisitClippingObject(GOClippingObject* clippingObject) {
    if (IsToBeChecked(*clippingObject))
        CheckClippingObject(clippingObject);
}
