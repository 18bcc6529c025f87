/*
 * Saves the current selection under a name by copying each visited object's selected state into
 * one bit of a shared store of named selections. SetRunContext binds the visitor to the store and
 * settles bit and name together; VisitPage and VisitObject then write through that bit, and
 * ReleaseBit ends the binding. The name lives in the member, in the published setting and in the
 * store, and TakeName carries a name read from a record or an edited setting into the member and
 * the store. The long run of forwarding overrides calls GOVDefault by name, which steps over the
 * select base's handling of those visits.
 */
#include "visitors/document/GOVSelectSave.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GOObject.h"
#include "model/GOPage.h"
#include "model/elements/GONamedSelections.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVRunContext.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectsave {

const int32_t kNameMessage = 474600;
const int32_t kDescriptionMessage = 474601;
const int32_t kTooManyMessage = 474602;
const int32_t kNameUsedTwiceMessage = 474603;
const int32_t kEmptyNameMessage = 474604;
const GBuffer kSelectionNameKey("SelectionName");

} // namespace selectsave
} // namespace

// Bit 0 means that no bit is held. PublishDefaults runs while mName is still empty, so the setting
// is declared with an empty name.
GOVSelectSave::GOVSelectSave() : mBit(0) {
    SetID(kVisitorID);
    PublishDefaults();
}

// The store is left out on purpose along with the bit: ReleaseBit gives back whatever bit the
// object holds, so two objects sharing one bit would return it twice.
GOVSelectSave::GOVSelectSave(const GOVSelectSave& other)
    : GOVDefaultSelect(other), mBit(0), mName(other.mName) {}

GOVSelectSave::~GOVSelectSave() {
    ReleaseBit();
}

// Runs from the destructor and at the start of SetRunContext. With no store bound it only resets
// the members, so calling it again does no harm.
void GOVSelectSave::ReleaseBit() {
    if (mStore.Get())
        mStore.Get()->Release(mBit);
    // The zero must be written as well as the store dropped, since Validate judges the binding by
    // the bit alone.
    mBit = 0;
    // The store goes last because the release above needs it.
    mStore = GSharedObject<GONamedSelections>();
}

GOVisitorBase* GOVSelectSave::Clone() const {
    return new GOVSelectSave(*this);
}

int32_t GOVSelectSave::GetVersion() const {
    return 1;
}

void GOVSelectSave::GetName(GString& out) const {
    LookupLocalizedString(selectsave::kNameMessage, out);
}

// The name is filled into the localized text as its argument, so the description follows each
// rename without being stored.
void GOVSelectSave::GetDescription(GString& out) const {
    LookupLocalizedString(selectsave::kDescriptionMessage, out);
    out.ReplaceArgs(mName);
}

// The order of the tests decides which message is given. When SetRunContext gets no bit for a name
// it also empties mName, so testing the bit first reports the lack of a bit and not an empty name.
bool GOVSelectSave::Validate(GString& why) const {
    if (mBit == 0) {
        LookupLocalizedString(selectsave::kTooManyMessage, why);
        return false;
    }
    // Reached with a bit in hand, for instance when LoadSettings takes an emptied name after the
    // binding was made.
    if (mName.IsEmpty()) {
        LookupLocalizedString(selectsave::kEmptyNameMessage, why);
        return false;
    }
    if (mStore.Get()) {
        GTable<GString> names;
        mStore.Get()->GetNames(names);
        int32_t same = 0;
        for (int32_t i = 0; i < names.GetCount(); ++i)
            if (names[i] == mName)
                ++same;
        // The visitor's own entry accounts for one match, so only a second one is a clash. With
        // mName "A", the names A, B give 1 and pass, while A, B, A give 2 and are refused.
        if (same > 1) {
            LookupLocalizedString(selectsave::kNameUsedTwiceMessage, why);
            return false;
        }
    }
    return true;
}

void GOVSelectSave::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteText(kSelectionNameTag, mName);
}

// A record without a name does not fail the load. The name becomes empty, and a later
// SetRunContext then asks the store for an untitled one.
bool GOVSelectSave::ReadSettings(const GOTaggedRecord& record) {
    GString name;
    if (!record.ReadText(kSelectionNameTag, name))
        name = GString();
    // TakeName comes before PublishValues because the published value is built from mName.
    TakeName(name);
    PublishValues();
    return true;
}

void GOVSelectSave::SetRunContext(GOVRunContext* context) {
    // The old bit goes back before anything else, so binding again never leaves a bit held in the
    // former store. A null context therefore simply unbinds the visitor.
    ReleaseBit();
    if (!context)
        return;
    mStore = context->GetNamedSelections();
    GONamedSelections* store = mStore.Get();
    // An empty name lets the store choose: it hands out an untitled bit, and the name is then read
    // back from that bit. Otherwise the given name is used to ask for the bit. In both branches a
    // bit of 0 means that none was obtained.
    if (mName.IsEmpty()) {
        mBit = store->AcquireUntitled();
        if (mBit != 0)
            mName = store->GetName(mBit);
    } else {
        mBit = store->Acquire(mName);
        if (mBit == 0)
            mName = GString();
    }
}

int32_t GOVSelectSave::OperandCount() const {
    return 1;
}

int32_t GOVSelectSave::StackLevelChange() const {
    return 1;
}

// Before a store is bound only the member changes, and SetRunContext uses that name later to
// acquire the bit. Once bound, the store must be told too, or the bit would stay listed under the
// old name.
void GOVSelectSave::TakeName(const GString& name) {
    mName = name;
    if (mStore.Get())
        mStore.Get()->SetName(mBit, mName);
}

void GOVSelectSave::PublishDefaults() {
    DeclareSetting(selectsave::kSelectionNameKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<GString>(mName)));
}

void GOVSelectSave::PublishValues() {
    SetSetting(selectsave::kSelectionNameKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<GString>(mName)));
}

// The reverse of PublishValues. If the setting yields no string, the name becomes empty rather
// than keeping its old value, and through TakeName the store sees the same change.
void GOVSelectSave::LoadSettings() {
    const GString* name = GetValueAs<GString>(GetSetting(selectsave::kSelectionNameKey).Get());
    TakeName(name ? *name : GString());
}

// A page needs two steps: its own selected state goes into the bit like that of any object, and
// its selection records are then saved in the store under the same bit.
void GOVSelectSave::VisitPage(GOPage* page) {
    VisitObject(page);
    if (mStore.Get())
        mStore.Get()->SaveState(mBit, *page);
}

void GOVSelectSave::VisitDocument(GODocument* document) {
    GOVDefault::VisitDocument(document);
}

void GOVSelectSave::VisitObject(GOObject* object) {
    // Without a binding the walk passes over objects and leaves their flags alone.
    if (mBit == 0 || !mStore.Get())
        return;
    // The state is passed on whether true or false, so unselected objects are reported to the
    // store as well and not just skipped.
    mStore.Get()->MarkObject(*object, mBit, object->IsSelected());
}

// Here and in the forwarding overrides below, the qualified call matters. Removing an override, or
// calling GOVDefaultSelect instead, would bring back the select base's pushing and disturb the
// selection stacks that this visitor must leave alone.
void GOVSelectSave::VisitUnknownObject(GOUnknownObject* unknownObject) {
    GOVDefault::VisitUnknownObject(unknownObject);
}

void GOVSelectSave::VisitOCGroup(GOOCGroup* group) {
    GOVDefault::VisitOCGroup(group);
}

void GOVSelectSave::VisitAnnotation(GOAnnotation* annotation) {
    GOVDefault::VisitAnnotation(annotation);
}

void GOVSelectSave::EnterTilingPatternContent(GOTilingPatternContent* tilingPatternContent) {
    GOVDefault::EnterTilingPatternContent(tilingPatternContent);
}

void GOVSelectSave::VisitImageResource(GOImageResource* imageResource) {
    GOVDefault::VisitImageResource(imageResource);
}

void GOVSelectSave::VisitFormResource(GOFormResource* formResource) {
    GOVDefault::VisitFormResource(formResource);
}

void GOVSelectSave::VisitXObjectResource(GOXObjectResource* xObjectResource) {
    GOVDefault::VisitXObjectResource(xObjectResource);
}

void GOVSelectSave::VisitShadingResource(GOShadingResource* shadingResource) {
    GOVDefault::VisitShadingResource(shadingResource);
}

void GOVSelectSave::VisitPropertiesResource(GOPropertiesResource* propertiesResource) {
    GOVDefault::VisitPropertiesResource(propertiesResource);
}

void GOVSelectSave::EnterType3FontResource(GOType3FontResource* type3FontResource) {
    GOVDefault::EnterType3FontResource(type3FontResource);
}

void GOVSelectSave::VisitType1FontResource(GOType1FontResource* type1FontResource) {
    GOVDefault::VisitType1FontResource(type1FontResource);
}

void GOVSelectSave::VisitType0FontResource(GOType0FontResource* type0FontResource) {
    GOVDefault::VisitType0FontResource(type0FontResource);
}

void GOVSelectSave::VisitTrueTypeFontResource(GOTrueTypeFontResource* trueTypeFontResource) {
    GOVDefault::VisitTrueTypeFontResource(trueTypeFontResource);
}

void GOVSelectSave::VisitMMFontResource(GOMMFontResource* mmFontResource) {
    GOVDefault::VisitMMFontResource(mmFontResource);
}

void GOVSelectSave::VisitFontResource(GOFontResource* fontResource) {
    GOVDefault::VisitFontResource(fontResource);
}

void GOVSelectSave::VisitExtGStateResource(GOExtGStateResource* extGStateResource) {
    GOVDefault::VisitExtGStateResource(extGStateResource);
}

void GOVSelectSave::VisitColorSpaceResource(GOColorSpaceResource* colorSpaceResource) {
    GOVDefault::VisitColorSpaceResource(colorSpaceResource);
}

void GOVSelectSave::VisitResource(GOResource* resource) {
    GOVDefault::VisitResource(resource);
}

void GOVSelectSave::EnterType3GlyphContent(GOType3GlyphContent* type3GlyphContent) {
    GOVDefault::EnterType3GlyphContent(type3GlyphContent);
}

void GOVSelectSave::VisitShading(GOShading* shading) {
    GOVDefault::VisitShading(shading);
}

void GOVSelectSave::VisitMark(GOMark* mark) {
    GOVDefault::VisitMark(mark);
}

void GOVSelectSave::VisitInlinePS(GOInlinePS* inlinePs) {
    GOVDefault::VisitInlinePS(inlinePs);
}

void GOVSelectSave::VisitInlineImage(GOInlineImage* inlineImage) {
    GOVDefault::VisitInlineImage(inlineImage);
}

void GOVSelectSave::VisitImage(GOImage* image) {
    GOVDefault::VisitImage(image);
}

void GOVSelectSave::VisitText(GOText* text) {
    GOVDefault::VisitText(text);
}

void GOVSelectSave::VisitSubPath(GOSubPath* subPath) {
    GOVDefault::VisitSubPath(subPath);
}

void GOVSelectSave::VisitPSXObject(GOPSXObject* psXObject) {
    GOVDefault::VisitPSXObject(psXObject);
}

void GOVSelectSave::VisitPath(GOPath* path) {
    GOVDefault::VisitPath(path);
}

void GOVSelectSave::EnterPageContent(GOPageContent* pageContent) {
    GOVDefault::EnterPageContent(pageContent);
}

void GOVSelectSave::EnterFormContent(GOFormContent* formContent) {
    GOVDefault::EnterFormContent(formContent);
}

void GOVSelectSave::EnterForm(GOForm* form) {
    GOVDefault::EnterForm(form);
}

void GOVSelectSave::VisitXObject(GOXObject* xObject) {
    GOVDefault::VisitXObject(xObject);
}

void GOVSelectSave::EnterContent(GOContent* content) {
    GOVDefault::EnterContent(content);
}

void GOVSelectSave::VisitClipText(GOClipText* clipText) {
    GOVDefault::VisitClipText(clipText);
}

void GOVSelectSave::VisitClipPath(GOClipPath* clipPath) {
    GOVDefault::VisitClipPath(clipPath);
}

void GOVSelectSave::EnterTextClippingGroup(GOTextClippingGroup* textClippingGroup) {
    GOVDefault::EnterTextClippingGroup(textClippingGroup);
}

void GOVSelectSave::EnterClippingGroup(GOClippingGroup* clippingGroup) {
    GOVDefault::EnterClippingGroup(clippingGroup);
}

// The leave side is forwarded as well as the enter side, so both halves of a nested content go
// round the select base. Change them in pairs.
void GOVSelectSave::LeaveTilingPatternContent(GOTilingPatternContent* tilingPatternContent) {
    GOVDefault::LeaveTilingPatternContent(tilingPatternContent);
}

void GOVSelectSave::LeaveType3FontResource(GOType3FontResource* type3FontResource) {
    GOVDefault::LeaveType3FontResource(type3FontResource);
}

void GOVSelectSave::LeaveType3GlyphContent(GOType3GlyphContent* type3GlyphContent) {
    GOVDefault::LeaveType3GlyphContent(type3GlyphContent);
}

void GOVSelectSave::LeavePageContent(GOPageContent* pageContent) {
    GOVDefault::LeavePageContent(pageContent);
}

// The page's records were already saved on arrival, in VisitPage, so nothing more is stored here.
void GOVSelectSave::LeavePage(GOPage* page) {
    GOVDefault::LeavePage(page);
}

// The bit is not given back when the walk ends. It stays held until the next SetRunContext or the
// destructor, which keeps the saved selection available to later steps.
void GOVSelectSave::LeaveDocument(GODocument* document) {
    GOVDefault::LeaveDocument(document);
}

void GOVSelectSave::LeaveFormContent(GOFormContent* formContent) {
    GOVDefault::LeaveFormContent(formContent);
}

void GOVSelectSave::LeaveForm(GOForm* form) {
    GOVDefault::LeaveForm(form);
}

void GOVSelectSave::LeaveContent(GOContent* content) {
    GOVDefault::LeaveContent(content);
}

void GOVSelectSave::LeaveTextClippingGroup(GOTextClippingGroup* textClippingGroup) {
    GOVDefault::LeaveTextClippingGroup(textClippingGroup);
}

void GOVSelectSave::LeaveClippingGroup(GOClippingGroup* clippingGroup) {
    GOVDefault::LeaveClippingGroup(clippingGroup);
}

void GOVSelectSave::VisitElement(GOElement* element) {
    GOVDefault::VisitElement(element);
}

void GOVSelectSave::VisitContentObject(GOContentObject* contentObject) {
    GOVDefault::VisitContentObject(contentObject);
}

void GOVSelectSave::VisitClippingObject(GOClippingObject* clippingObject) {
    GOVDefault::VisitClippingObject(clippingObject);
}

// The registered instance is unbound: it has an empty name and bit 0, and gets a bit only through
// SetRunContext.
void CreateSelectSave(GOVisitorRegistration&) {
    Register(new GOVSelectSave);
}
