#include "visitors/library/GOVSelectOperatorRoll.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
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
#include "model/GOSelectable.h"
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
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const int32_t kNameMessage = 474510;
const int32_t kDescriptionMessage = 474511;
const int32_t kNotPositiveMessage = 474512;
const int32_t kDistanceTooLargeMessage = 474513;

const GBuffer kStackDepthKey("StackDepth");
const GBuffer kRollDistanceKey("RollDistance");

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GString Decimal(int32_t value) {
    return GString(int(value));
}

} // namespace

// The select base already wants every object kind.
GOVSelectOperatorRoll::GOVSelectOperatorRoll(int32_t stackDepth, int32_t rollDistance)
    : mStackDepth(stackDepth), mRollDistance(rollDistance) {
    SetID(kVisitorID);
    PublishDefaults();
    SetSubID(0);
    SetFlags(0);
}

GOVSelectOperatorRoll::~GOVSelectOperatorRoll() = default;

GOVisitorBase* GOVSelectOperatorRoll::Clone() const {
    return new GOVSelectOperatorRoll(mStackDepth, mRollDistance);
}

void GOVSelectOperatorRoll::GetName(GString& out) const {
    LookupLocalizedString(kNameMessage, out);
}

void GOVSelectOperatorRoll::GetDescription(GString& out) const {
    LookupLocalizedString(kDescriptionMessage, out);
    out.ReplaceArgs(Decimal(mStackDepth), Decimal(mRollDistance));
}

bool GOVSelectOperatorRoll::Validate(GString& why) const {
    if (mRollDistance < 1 || mStackDepth < 1) {
        LookupLocalizedString(kNotPositiveMessage, why);
        return false;
    }
    if (mRollDistance >= mStackDepth) {
        LookupLocalizedString(kDistanceTooLargeMessage, why);
        return false;
    }
    if (mStackDepth > GOSelectable::kDepth) {
        LookupLocalizedString(kNotPositiveMessage, why);
        return false;
    }
    return true;
}

int32_t GOVSelectOperatorRoll::OperandCount() const {
    return mStackDepth;
}

int32_t GOVSelectOperatorRoll::StackLevelChange() const {
    return 1;
}

void GOVSelectOperatorRoll::PublishDefaults() {
    DeclareSetting(kStackDepthKey, LongValue(mStackDepth));
    DeclareSetting(kRollDistanceKey, LongValue(mRollDistance));
}

void GOVSelectOperatorRoll::PublishValues() {
    SetSetting(kStackDepthKey, LongValue(mStackDepth));
    SetSetting(kRollDistanceKey, LongValue(mRollDistance));
}

void GOVSelectOperatorRoll::LoadSettings() {
    if (const int32_t* depth = GetValueAs<int32_t>(GetSetting(kStackDepthKey).Get()))
        mStackDepth = *depth;
    if (const int32_t* distance = GetValueAs<int32_t>(GetSetting(kRollDistanceKey).Get()))
        mRollDistance = *distance;
}

void GOVSelectOperatorRoll::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kStackDepthTag, mStackDepth);
    record.WriteLong(kRollDistanceTag, mRollDistance);
}

bool GOVSelectOperatorRoll::ReadSettings(const GOTaggedRecord& record) {
    // A tag that does not read keeps its number.
    int32_t number = 0;
    if (record.ReadLong(kStackDepthTag, number))
        mStackDepth = number;
    if (record.ReadLong(kRollDistanceTag, number))
        mRollDistance = number;
    PublishValues();
    return true;
}

void GOVSelectOperatorRoll::VisitObject(GOObject* object) {
    object->Roll(mStackDepth, mRollDistance);
}

void GOVSelectOperatorRoll::VisitSubPath(GOSubPath* subPath) {
    VisitObject(subPath);
}

void GOVSelectOperatorRoll::VisitImage(GOImage* image) {
    VisitObject(static_cast<GOXObject*>(image));
}

void GOVSelectOperatorRoll::VisitUnknownObject(GOUnknownObject* unknownObject) {
    VisitObject(unknownObject);
}

void GOVSelectOperatorRoll::VisitOCGroup(GOOCGroup* group) {
    VisitObject(group);
}

void GOVSelectOperatorRoll::VisitAnnotation(GOAnnotation* annotation) {
    VisitObject(annotation);
}

void GOVSelectOperatorRoll::EnterTilingPatternContent(
    GOTilingPatternContent* tilingPatternContent) {
    VisitObject(tilingPatternContent);
}

void GOVSelectOperatorRoll::VisitImageResource(GOImageResource* imageResource) {
    VisitObject(imageResource);
}

void GOVSelectOperatorRoll::VisitFormResource(GOFormResource* formResource) {
    VisitObject(formResource);
}

void GOVSelectOperatorRoll::VisitXObjectResource(GOXObjectResource* xObjectResource) {
    VisitObject(xObjectResource);
}

void GOVSelectOperatorRoll::VisitShadingResource(GOShadingResource* shadingResource) {
    VisitObject(shadingResource);
}

void GOVSelectOperatorRoll::VisitPropertiesResource(GOPropertiesResource* propertiesResource) {
    VisitObject(propertiesResource);
}

void GOVSelectOperatorRoll::EnterType3FontResource(GOType3FontResource* type3FontResource) {
    VisitObject(type3FontResource);
}

void GOVSelectOperatorRoll::VisitType1FontResource(GOType1FontResource* type1FontResource) {
    VisitObject(type1FontResource);
}

void GOVSelectOperatorRoll::VisitType0FontResource(GOType0FontResource* type0FontResource) {
    VisitObject(type0FontResource);
}

void GOVSelectOperatorRoll::VisitTrueTypeFontResource(
    GOTrueTypeFontResource* trueTypeFontResource) {
    VisitObject(trueTypeFontResource);
}

void GOVSelectOperatorRoll::VisitMMFontResource(GOMMFontResource* mmFontResource) {
    VisitObject(mmFontResource);
}

void GOVSelectOperatorRoll::VisitFontResource(GOFontResource* fontResource) {
    VisitObject(fontResource);
}

void GOVSelectOperatorRoll::VisitExtGStateResource(GOExtGStateResource* extGStateResource) {
    VisitObject(extGStateResource);
}

void GOVSelectOperatorRoll::VisitColorSpaceResource(GOColorSpaceResource* colorSpaceResource) {
    VisitObject(colorSpaceResource);
}

void GOVSelectOperatorRoll::VisitResource(GOResource* resource) {
    VisitObject(resource);
}

void GOVSelectOperatorRoll::EnterType3GlyphContent(GOType3GlyphContent* type3GlyphContent) {
    VisitObject(type3GlyphContent);
}

void GOVSelectOperatorRoll::VisitShading(GOShading* shading) {
    VisitObject(shading);
}

void GOVSelectOperatorRoll::VisitMark(GOMark* mark) {
    VisitObject(mark);
}

void GOVSelectOperatorRoll::VisitInlinePS(GOInlinePS* inlinePs) {
    VisitObject(inlinePs);
}

void GOVSelectOperatorRoll::VisitInlineImage(GOInlineImage* inlineImage) {
    VisitObject(inlineImage);
}

void GOVSelectOperatorRoll::VisitText(GOText* text) {
    VisitObject(text);
}

void GOVSelectOperatorRoll::VisitPSXObject(GOPSXObject* psXObject) {
    VisitObject(psXObject);
}

void GOVSelectOperatorRoll::VisitPath(GOPath* path) {
    VisitObject(path);
}

void GOVSelectOperatorRoll::EnterPageContent(GOPageContent* pageContent) {
    VisitObject(pageContent);
}

void GOVSelectOperatorRoll::VisitPage(GOPage* page) {
    VisitObject(page);
}

void GOVSelectOperatorRoll::VisitDocument(GODocument* document) {
    VisitObject(document);
}

void GOVSelectOperatorRoll::EnterFormContent(GOFormContent* formContent) {
    VisitObject(formContent);
}

void GOVSelectOperatorRoll::EnterForm(GOForm* form) {
    VisitObject(form);
}

void GOVSelectOperatorRoll::VisitXObject(GOXObject* xObject) {
    VisitObject(xObject);
}

void GOVSelectOperatorRoll::EnterContent(GOContent* content) {
    VisitObject(content);
}

void GOVSelectOperatorRoll::VisitClipText(GOClipText* clipText) {
    VisitObject(clipText);
}

void GOVSelectOperatorRoll::VisitClipPath(GOClipPath* clipPath) {
    VisitObject(clipPath);
}

void GOVSelectOperatorRoll::LeaveDocument(GODocument*) {}

void GOVSelectOperatorRoll::VisitElement(GOElement* element) {
    VisitObject(element);
}

void GOVSelectOperatorRoll::VisitContentObject(GOContentObject* contentObject) {
    VisitObject(contentObject);
}

void GOVSelectOperatorRoll::VisitClippingObject(GOClippingObject* clippingObject) {
    VisitObject(clippingObject);
}

void GOVSelectOperatorRoll::EnterTextClippingGroup(GOTextClippingGroup*) {}

void GOVSelectOperatorRoll::EnterClippingGroup(GOClippingGroup*) {}

void GOVSelectOperatorRoll::LeaveTilingPatternContent(GOTilingPatternContent*) {}

void GOVSelectOperatorRoll::LeaveType3FontResource(GOType3FontResource*) {}

void GOVSelectOperatorRoll::LeaveType3GlyphContent(GOType3GlyphContent*) {}

void GOVSelectOperatorRoll::LeavePageContent(GOPageContent*) {}

void GOVSelectOperatorRoll::LeavePage(GOPage*) {}

void GOVSelectOperatorRoll::LeaveFormContent(GOFormContent*) {}

void GOVSelectOperatorRoll::LeaveForm(GOForm*) {}

void GOVSelectOperatorRoll::LeaveContent(GOContent*) {}

void GOVSelectOperatorRoll::LeaveTextClippingGroup(GOTextClippingGroup*) {}

void GOVSelectOperatorRoll::LeaveClippingGroup(GOClippingGroup*) {}

void GOVSelectOperatorRoll::VisitMarkable(GOMarkable*) {}

void GOVSelectOperatorRoll::VisitTextBase(GOTextBase*) {}

void GOVSelectOperatorRoll::VisitPathBase(GOPathBase*) {}

void CreateSelectOperatorRoll() {
    Register(new GOVSelectOperatorRoll(2, 1));
}
