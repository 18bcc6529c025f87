#include "visitors/framework/GOVSelectOperator.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOAnnotation.h"
#include "model/GOClipPath.h"
#include "model/GOClipText.h"
#include "model/GODocument.h"
#include "model/GOForm.h"
#include "model/GOFormContent.h"
#include "model/GOImage.h"
#include "model/GOInlineImage.h"
#include "model/GOInlinePS.h"
#include "model/GOMark.h"
#include "model/GOOCGroup.h"
#include "model/GOPSXObject.h"
#include "model/GOPage.h"
#include "model/GOPageContent.h"
#include "model/GOPath.h"
#include "model/GOShading.h"
#include "model/GOShadingResource.h"
#include "model/GOSubPath.h"
#include "model/GOText.h"
#include "model/GOTextClippingGroup.h"
#include "model/GOType0FontResource.h"
#include "model/content/GOTilingPatternContent.h"
#include "model/content/GOType3GlyphContent.h"
#include "model/content/GOUnknownObject.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOExtGStateResource.h"
#include "model/resources/GOFormResource.h"
#include "model/resources/GOImageResource.h"
#include "model/resources/GOMMFontResource.h"
#include "model/resources/GOPropertiesResource.h"
#include "model/resources/GOTrueTypeFontResource.h"
#include "model/resources/GOType1FontResource.h"
#include "model/resources/GOType3FontResource.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

struct OperatorEntry {
    int32_t mCode;
    int32_t mVisitorID;
    int32_t mNameMessage;
    int32_t mOperandCount;
    int32_t mStackLevelChange;
};

// Remove top counts two operands, not one: action lists stored with that count rely on it.
constexpr OperatorEntry kOperators[] = {
    {GOVSelectOperator::kSelectAll, 1215, 400035, 0, 0},
    {GOVSelectOperator::kClear, 4198, 400051, 0, 0},
    {GOVSelectOperator::kOr, 1216, 400040, 2, 2},
    {GOVSelectOperator::kAnd, 1217, 400045, 2, 2},
    {GOVSelectOperator::kNot, 1218, 400050, 1, 1},
    {GOVSelectOperator::kXor, 4200, 400052, 2, 2},
    {GOVSelectOperator::kRemoveTop, 1219, 400058, 2, 2},
    {GOVSelectOperator::kDuplicateTop, 4199, 400057, 1, 0},
};

// The order in which the visitor kit registers them.
constexpr int32_t kRegistrationOrder[] = {
    GOVSelectOperator::kSelectAll,    GOVSelectOperator::kClear,     GOVSelectOperator::kNot,
    GOVSelectOperator::kOr,           GOVSelectOperator::kAnd,       GOVSelectOperator::kXor,
    GOVSelectOperator::kDuplicateTop, GOVSelectOperator::kRemoveTop,
};

const OperatorEntry* FindByCode(int32_t code) {
    for (const OperatorEntry& entry : kOperators)
        if (entry.mCode == code)
            return &entry;
    return nullptr;
}

const OperatorEntry* FindByVisitorID(int32_t id) {
    for (const OperatorEntry& entry : kOperators)
        if (entry.mVisitorID == id)
            return &entry;
    return nullptr;
}

} // namespace

// The select base already wants every object kind.
GOVSelectOperator::GOVSelectOperator(int32_t code) : mCode(0) {
    SetCode(code);
    if (const OperatorEntry* entry = FindByCode(code))
        SetID(entry->mVisitorID);
    SetFlags(0);
}

GOVSelectOperator::~GOVSelectOperator() = default;

void GOVSelectOperator::SetCode(int32_t code) {
    mCode = code;
    SetSubID(code == kNot ? 1 : 0);
}

GOVisitorBase* GOVSelectOperator::Clone() const {
    return new GOVSelectOperator(mCode);
}

void GOVSelectOperator::GetName(GString& out) const {
    const OperatorEntry* entry = FindByCode(mCode);
    LookupLocalizedString(entry ? entry->mNameMessage : kUnknownActionMessage, out);
}

int32_t GOVSelectOperator::OperandCount() const {
    const OperatorEntry* entry = FindByCode(mCode);
    return entry ? entry->mOperandCount : 0;
}

int32_t GOVSelectOperator::StackLevelChange() const {
    const OperatorEntry* entry = FindByCode(mCode);
    return entry ? entry->mStackLevelChange : 0;
}

bool GOVSelectOperator::ReadSettings(const GOTaggedRecord&) {
    if (const OperatorEntry* entry = FindByVisitorID(GetID()))
        SetCode(entry->mCode);
    else
        SetCode(mCode);
    return true;
}

void GOVSelectOperator::WriteSettings(const GOTaggedRecord&) const {}

void GOVSelectOperator::VisitObject(GOObject* object) {
    switch (mCode) {
    case kSelectAll:
        object->PushSelection(true);
        break;
    case kClear:
        object->PushSelection(false);
        break;
    case kOr:
        object->PopOr();
        break;
    case kAnd:
        object->PopAnd();
        break;
    case kNot:
        object->Invert();
        break;
    case kXor:
        object->PopXor();
        break;
    case kRemoveTop:
        object->Pop();
        break;
    case kDuplicateTop:
        object->DuplicateTop();
        break;
    default:
        break;
    }
}

void GOVSelectOperator::VisitSubPath(GOSubPath* subPath) {
    if (mCode == kNot && !subPath->IsSelected()) {
        const GOSelectable* path = dynamic_cast<const GOSelectable*>(subPath->GetOwnerPath());
        if (path && path->IsSelected())
            return;
    }
    VisitObject(subPath);
}

void GOVSelectOperator::VisitImage(GOImage* image) {
    VisitObject(static_cast<GOXObject*>(image));
}

void GOVSelectOperator::VisitUnknownObject(GOUnknownObject* unknownObject) {
    VisitObject(unknownObject);
}

void GOVSelectOperator::VisitOCGroup(GOOCGroup* group) {
    VisitObject(group);
}

void GOVSelectOperator::VisitAnnotation(GOAnnotation* annotation) {
    VisitObject(annotation);
}

void GOVSelectOperator::EnterTilingPatternContent(GOTilingPatternContent* tilingPatternContent) {
    VisitObject(tilingPatternContent);
}

void GOVSelectOperator::VisitImageResource(GOImageResource* imageResource) {
    VisitObject(imageResource);
}

void GOVSelectOperator::VisitFormResource(GOFormResource* formResource) {
    VisitObject(formResource);
}

void GOVSelectOperator::VisitXObjectResource(GOXObjectResource* xObjectResource) {
    VisitObject(xObjectResource);
}

void GOVSelectOperator::VisitShadingResource(GOShadingResource* shadingResource) {
    VisitObject(shadingResource);
}

void GOVSelectOperator::VisitPropertiesResource(GOPropertiesResource* propertiesResource) {
    VisitObject(propertiesResource);
}

void GOVSelectOperator::EnterType3FontResource(GOType3FontResource* type3FontResource) {
    VisitObject(type3FontResource);
}

void GOVSelectOperator::VisitType1FontResource(GOType1FontResource* type1FontResource) {
    VisitObject(type1FontResource);
}

void GOVSelectOperator::VisitType0FontResource(GOType0FontResource* type0FontResource) {
    VisitObject(type0FontResource);
}

void GOVSelectOperator::VisitTrueTypeFontResource(GOTrueTypeFontResource* trueTypeFontResource) {
    VisitObject(trueTypeFontResource);
}

void GOVSelectOperator::VisitMMFontResource(GOMMFontResource* mmFontResource) {
    VisitObject(mmFontResource);
}

void GOVSelectOperator::VisitFontResource(GOFontResource* fontResource) {
    VisitObject(fontResource);
}

void GOVSelectOperator::VisitExtGStateResource(GOExtGStateResource* extGStateResource) {
    VisitObject(extGStateResource);
}

void GOVSelectOperator::VisitColorSpaceResource(GOColorSpaceResource* colorSpaceResource) {
    VisitObject(colorSpaceResource);
}

void GOVSelectOperator::VisitResource(GOResource* resource) {
    VisitObject(resource);
}

void GOVSelectOperator::EnterType3GlyphContent(GOType3GlyphContent* type3GlyphContent) {
    VisitObject(type3GlyphContent);
}

void GOVSelectOperator::VisitShading(GOShading* shading) {
    VisitObject(shading);
}

void GOVSelectOperator::VisitMark(GOMark* mark) {
    VisitObject(mark);
}

void GOVSelectOperator::VisitInlinePS(GOInlinePS* inlinePs) {
    VisitObject(inlinePs);
}

void GOVSelectOperator::VisitInlineImage(GOInlineImage* inlineImage) {
    VisitObject(inlineImage);
}

void GOVSelectOperator::VisitText(GOText* text) {
    VisitObject(text);
}

void GOVSelectOperator::VisitPSXObject(GOPSXObject* psXObject) {
    VisitObject(psXObject);
}

void GOVSelectOperator::VisitPath(GOPath* path) {
    VisitObject(path);
}

void GOVSelectOperator::EnterPageContent(GOPageContent* pageContent) {
    VisitObject(pageContent);
}

void GOVSelectOperator::VisitPage(GOPage* page) {
    VisitObject(page);
}

void GOVSelectOperator::VisitDocument(GODocument* document) {
    VisitObject(document);
}

void GOVSelectOperator::EnterFormContent(GOFormContent* formContent) {
    VisitObject(formContent);
}

void GOVSelectOperator::EnterForm(GOForm* form) {
    VisitObject(form);
}

void GOVSelectOperator::VisitXObject(GOXObject* xObject) {
    VisitObject(xObject);
}

void GOVSelectOperator::EnterContent(GOContent* content) {
    VisitObject(content);
}

void GOVSelectOperator::VisitClipText(GOClipText* clipText) {
    VisitObject(clipText);
}

void GOVSelectOperator::VisitClipPath(GOClipPath* clipPath) {
    VisitObject(clipPath);
}

void GOVSelectOperator::LeaveDocument(GODocument* document) {
    VisitObject(document);
}

void GOVSelectOperator::VisitElement(GOElement* element) {
    VisitObject(element);
}

void GOVSelectOperator::VisitContentObject(GOContentObject* contentObject) {
    VisitObject(contentObject);
}

void GOVSelectOperator::VisitClippingObject(GOClippingObject* clippingObject) {
    VisitObject(clippingObject);
}

void GOVSelectOperator::EnterTextClippingGroup(GOTextClippingGroup*) {}

void GOVSelectOperator::EnterClippingGroup(GOClippingGroup*) {}

void GOVSelectOperator::LeaveTilingPatternContent(GOTilingPatternContent*) {}

void GOVSelectOperator::LeaveType3FontResource(GOType3FontResource*) {}

void GOVSelectOperator::LeaveType3GlyphContent(GOType3GlyphContent*) {}

void GOVSelectOperator::LeavePageContent(GOPageContent*) {}

void GOVSelectOperator::LeavePage(GOPage*) {}

void GOVSelectOperator::LeaveFormContent(GOFormContent*) {}

void GOVSelectOperator::LeaveForm(GOForm*) {}

void GOVSelectOperator::LeaveContent(GOContent*) {}

void GOVSelectOperator::LeaveTextClippingGroup(GOTextClippingGroup*) {}

void GOVSelectOperator::LeaveClippingGroup(GOClippingGroup*) {}

void GOVSelectOperator::VisitMarkable(GOMarkable*) {}

void GOVSelectOperator::VisitTextBase(GOTextBase*) {}

void GOVSelectOperator::VisitPathBase(GOPathBase*) {}

void CreateSelectOperators() {
    for (int32_t code : kRegistrationOrder)
        Register(new GOVSelectOperator(code));
}
