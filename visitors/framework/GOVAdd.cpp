/*
 * Turns the walk over a document into calls of the add hooks that derived visitors implement.
 * Documents, pages, contents and Type 3 fonts pass through AddToWhole or AddToContainer, while the
 * operations for other objects have empty bodies. Both helpers skip an unselected container, give
 * the hook a fresh list and log only when it answers kAdded; they differ in whether areas are
 * reported. AdoptCurrentTransform stands beside this path: it refits a new object's matrix to the
 * content matrix on top of GOContextStack, so it depends on where the walk is at that moment.
 */
#include "visitors/framework/GOVAdd.h"

#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOTilingPatternContent.h"
#include "model/content/GOType3GlyphContent.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOElement.h"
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

#include <cmath>

namespace {

// The space every addition is told in: that of the content being walked.
constexpr int32_t kAddedAreaSpace = 1;
constexpr int32_t kElementKind = 18;
constexpr int32_t kClipPathKind = 22;
constexpr int32_t kClipTextKind = 26;
// Below this the determinant counts as zero.
constexpr double kSingularDeterminant = 1e-30;

// Inverts the matrix by dividing its adjugate by the determinant. For scale 2 with offset (10, 20)
// the determinant is 4, and the result has scale 0.5 and offset (-5, -10).
GMatrix InverseOrIdentity(const GMatrix& m) {
    const double det = m.mA * m.mD - m.mB * m.mC;
    // The limit is absolute, so an extremely small scale counts as singular too: 1e-16 on both
    // axes gives 1e-32 and yields the identity. The test must come before the divisions below.
    if (std::fabs(det) < kSingularDeterminant)
        return GMatrix();
    return GMatrix(m.mD / det, -m.mB / det, -m.mC / det, m.mA / det,
                   (m.mC * m.mF - m.mD * m.mE) / det, (m.mB * m.mE - m.mA * m.mF) / det);
}

// Asks the object's own kind set, not its C++ type; callers still cast before they use the object
// as that type.
bool HasKind(const GOObject& object, int32_t kind) {
    return object.GetKindSet().Intersects(GOObjectKindSet(kind));
}

} // namespace

GOVAdd::~GOVAdd() = default;

// The hook is a pointer to a virtual member, so the call through it reaches the derived visitor's
// override. The list is passed because the hooks share one signature; its content is not looked at
// here.
template <class T, class Hook>
void GOVAdd::AddToWhole(T* container, Hook hook) {
    if (!container->IsSelected())
        return;
    AddedObjects added;
    if ((this->*hook)(container, added) == kAdded)
        GOVChangeLoggerNull::Instance()->LogChange(*this);
}

// Reports one area per added element. A hook that answers kAdded but lists nothing therefore
// leaves no trace in the log.
template <class T, class Hook>
void GOVAdd::AddToContainer(T* container, Hook hook) {
    static const GRectBase<double> kNoArea;
    if (!container->IsSelected())
        return;
    AddedObjects added;
    // Any answer other than kAdded counts as nothing added, even if the hook has filled the list.
    if ((this->*hook)(container, added) != kAdded)
        return;
    for (int32_t i = 0; i < added.GetCount(); ++i) {
        GOObject* object = added[i];
        // The kinds decide; the cast only keeps an object that claims a kind it lacks from
        // being used as one.
        GOElement* element = object != nullptr && HasKind(*object, kElementKind)
                                 ? dynamic_cast<GOElement*>(object)
                                 : nullptr;
        // Null entries and objects that are not elements, such as clip paths, are passed over
        // without a log entry.
        if (element == nullptr)
            continue;
        GRectBase<double> area;
        // The box is taken after the hook has returned, so the hook must have given the element
        // its final matrix and place by then.
        element->GetBBox(area, kAddedAreaSpace);
        // The notifier is optional, the logger is not. Both get an empty old area and the
        // element's box as the new one, since nothing was there before the addition.
        if (GOVChangeNotifier* notifier = GOVChangeNotifier::Instance())
            notifier->Notify(kNoArea, area);
        GOVChangeLoggerNull::Instance()->LogChangedArea(*this, kNoArea, area);
    }
}

// The empty overrides keep objects that are no add point from doing anything; they do not call the
// base class either. A derived visitor that wants to act on such an object has to override the
// operation itself.
void GOVAdd::VisitOCGroup(GOOCGroup*) {}

void GOVAdd::VisitAnnotation(GOAnnotation*) {}

void GOVAdd::EnterTilingPatternContent(GOTilingPatternContent* tilingPatternContent) {
    AddToContainer(tilingPatternContent, &GOVAdd::AddOnEnterTilingPatternContent);
}

void GOVAdd::VisitImageResource(GOImageResource*) {}

void GOVAdd::VisitFormResource(GOFormResource*) {}

void GOVAdd::VisitXObjectResource(GOXObjectResource*) {}

void GOVAdd::VisitShadingResource(GOShadingResource*) {}

void GOVAdd::VisitPropertiesResource(GOPropertiesResource*) {}

// A font is a resource without an area of its own on a page, so the change is logged for the font
// as a whole.
void GOVAdd::EnterType3FontResource(GOType3FontResource* type3FontResource) {
    AddToWhole(type3FontResource, &GOVAdd::AddOnEnterType3FontResource);
}

void GOVAdd::VisitType1FontResource(GOType1FontResource*) {}

void GOVAdd::VisitType0FontResource(GOType0FontResource*) {}

void GOVAdd::VisitTrueTypeFontResource(GOTrueTypeFontResource*) {}

void GOVAdd::VisitMMFontResource(GOMMFontResource*) {}

void GOVAdd::VisitFontResource(GOFontResource*) {}

void GOVAdd::VisitExtGStateResource(GOExtGStateResource*) {}

void GOVAdd::VisitColorSpaceResource(GOColorSpaceResource*) {}

void GOVAdd::VisitResource(GOResource*) {}

void GOVAdd::EnterType3GlyphContent(GOType3GlyphContent* type3GlyphContent) {
    AddToContainer(type3GlyphContent, &GOVAdd::AddOnEnterType3GlyphContent);
}

void GOVAdd::VisitShading(GOShading*) {}

void GOVAdd::VisitMark(GOMark*) {}

void GOVAdd::VisitInlinePS(GOInlinePS*) {}

void GOVAdd::VisitInlineImage(GOInlineImage*) {}

void GOVAdd::VisitImage(GOImage*) {}

void GOVAdd::VisitText(GOText*) {}

void GOVAdd::VisitSubPath(GOSubPath*) {}

void GOVAdd::VisitPSXObject(GOPSXObject*) {}

void GOVAdd::VisitPath(GOPath*) {}

void GOVAdd::EnterPageContent(GOPageContent* pageContent) {
    AddToContainer(pageContent, &GOVAdd::AddOnEnterPageContent);
}

void GOVAdd::VisitPage(GOPage* page) {
    AddToContainer(page, &GOVAdd::AddOnVisitPage);
}

void GOVAdd::VisitDocument(GODocument* document) {
    AddToWhole(document, &GOVAdd::AddOnVisitDocument);
}

void GOVAdd::VisitObject(GOObject*) {}

void GOVAdd::EnterFormContent(GOFormContent* formContent) {
    AddToContainer(formContent, &GOVAdd::AddOnEnterFormContent);
}

// The form itself offers no hook; additions go in through its content, in EnterFormContent and
// LeaveFormContent.
void GOVAdd::EnterForm(GOForm*) {}

void GOVAdd::VisitXObject(GOXObject*) {}

void GOVAdd::EnterContent(GOContent* content) {
    AddToContainer(content, &GOVAdd::AddOnEnterContent);
}

void GOVAdd::VisitClipText(GOClipText*) {}

void GOVAdd::VisitClipPath(GOClipPath*) {}

void GOVAdd::EnterTextClippingGroup(GOTextClippingGroup*) {}

void GOVAdd::EnterClippingGroup(GOClippingGroup*) {}

// The Leave operations test the selection afresh and use their own hooks and lists, so a container
// can receive additions at both ends, each logged separately.
void GOVAdd::LeaveTilingPatternContent(GOTilingPatternContent* tilingPatternContent) {
    AddToContainer(tilingPatternContent, &GOVAdd::AddOnLeaveTilingPatternContent);
}

void GOVAdd::LeaveType3FontResource(GOType3FontResource* type3FontResource) {
    AddToWhole(type3FontResource, &GOVAdd::AddOnLeaveType3FontResource);
}

void GOVAdd::LeaveType3GlyphContent(GOType3GlyphContent* type3GlyphContent) {
    AddToContainer(type3GlyphContent, &GOVAdd::AddOnLeaveType3GlyphContent);
}

void GOVAdd::LeavePageContent(GOPageContent* pageContent) {
    AddToContainer(pageContent, &GOVAdd::AddOnLeavePageContent);
}

void GOVAdd::LeavePage(GOPage* page) {
    AddToContainer(page, &GOVAdd::AddOnLeavePage);
}

void GOVAdd::LeaveDocument(GODocument* document) {
    AddToWhole(document, &GOVAdd::AddOnLeaveDocument);
}

void GOVAdd::LeaveFormContent(GOFormContent* formContent) {
    AddToContainer(formContent, &GOVAdd::AddOnLeaveFormContent);
}

void GOVAdd::LeaveForm(GOForm*) {}

void GOVAdd::LeaveContent(GOContent* content) {
    AddToContainer(content, &GOVAdd::AddOnLeaveContent);
}

void GOVAdd::LeaveTextClippingGroup(GOTextClippingGroup*) {}

void GOVAdd::LeaveClippingGroup(GOClippingGroup*) {}

void GOVAdd::VisitMarkable(GOMarkable*) {}

void GOVAdd::VisitElement(GOElement*) {}

void GOVAdd::VisitTextBase(GOTextBase*) {}

void GOVAdd::VisitPathBase(GOPathBase*) {}

void GOVAdd::VisitContentObject(GOContentObject*) {}

void GOVAdd::VisitClippingObject(GOClippingObject*) {}

// This and the following answers describe adding visitors in general and hold for each derived
// class that does not override them.
int32_t GOVAdd::ModificationFlags() const {
    return kModifiesPageContents;
}

int32_t GOVAdd::GetKind() const {
    return kAdd;
}

int32_t GOVAdd::OperandCount() const {
    return 1;
}

int32_t GOVAdd::GetCategory() const {
    // "Fix".
    return 2;
}

bool GOVAdd::ModifiesDocument() const {
    return true;
}

// The object must not be null, and the target content's matrix must be on top of the context
// stack. Call it once per object, since a second call would apply the inverse again.
void GOVAdd::AdoptCurrentTransform(GOObject* object) {
    const GMatrix inverse = InverseOrIdentity(GOContextStack::TopContentMatrix());
    if (HasKind(*object, kElementKind)) {
        if (auto* element = dynamic_cast<GOElement*>(object)) {
            GMatrix matrix = element->GetMatrix();
            // The content matrix later cancels the inverse. Under a content scale of 2, an object
            // offset by 100 gets scale 0.5 and offset 50, and is drawn at scale 1 and offset 100.
            matrix.Concat(inverse);
            element->SetMatrix(matrix);
        }
    } else if (HasKind(*object, kClipTextKind)) {
        // Clip objects are tested by kinds of their own because the element branch does not cover
        // them; the first matching kind decides, even if its cast then fails.
        if (auto* clipText = dynamic_cast<GOClipText*>(object)) {
            GOTextBase& run = *clipText;
            GMatrix matrix = run.GetMatrix();
            matrix.Concat(inverse);
            run.SetMatrix(matrix);
        }
    } else if (HasKind(*object, kClipPathKind)) {
        if (auto* clipPath = dynamic_cast<GOClipPath*>(object)) {
            const GOPathBase& geometry = *clipPath;
            GMatrix matrix = geometry.GetMatrix();
            matrix.Concat(inverse);
            clipPath->SetMatrix(matrix);
        }
    }
}
