/*
 * Selects link annotations by testing the type of their action against a bit mask of wanted kinds.
 * SelectAnnotation checks that the annotation is a link, then LinkActionKind takes the dictionary
 * found by ActionOf and turns its /S name into one bit or 0. The mask in mKinds is written to
 * records as a plain number and mirrored in a published setting.
 */
#include "visitors/structure/GOVSelectExtLinkAnnot.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/elements/GOAnnotation.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GOVSelectAnnotation.h"

namespace {
namespace selectextlinkannot {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 3072;
const int32_t kNameMessage = 410575;
// Compared with the result of GOVSelectAnnotation::KindOf. It is unrelated to kLaunch, which has
// the same value but belongs to the mask in mKinds.
const int32_t kLinkKind = 0x2;
const GBuffer kTypesKey("LinkAnnotationTypes");

} // namespace selectextlinkannot
} // namespace

GOVSelectExtLinkAnnot::GOVSelectExtLinkAnnot(int32_t kinds) : mKinds(kinds) {
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(selectextlinkannot::kWorkflowFlags);
    PublishDefaults();
}

GOVSelectExtLinkAnnot::GOVSelectExtLinkAnnot(const GOVSelectExtLinkAnnot& other) = default;

GOVSelectExtLinkAnnot::~GOVSelectExtLinkAnnot() = default;

GOVisitorBase* GOVSelectExtLinkAnnot::Clone() const {
    return new GOVSelectExtLinkAnnot(*this);
}

int32_t GOVSelectExtLinkAnnot::GetVersion() const {
    return selectextlinkannot::kVersion;
}

void GOVSelectExtLinkAnnot::GetName(GString& out) const {
    LookupLocalizedString(selectextlinkannot::kNameMessage, out);
}

void GOVSelectExtLinkAnnot::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kTypesTag, mKinds);
}

bool GOVSelectExtLinkAnnot::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kTypesTag, mKinds);
    // Keeps the published mask equal to the one just read, so that LoadSettings does not restore
    // the older one.
    PublishValues();
    return true;
}

void GOVSelectExtLinkAnnot::PublishDefaults() {
    DeclareSetting(selectextlinkannot::kTypesKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mKinds)));
}

void GOVSelectExtLinkAnnot::PublishValues() {
    SetSetting(selectextlinkannot::kTypesKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mKinds)));
}

void GOVSelectExtLinkAnnot::LoadSettings() {
    if (const int32_t* kinds = GetValueAs<int32_t>(GetSetting(selectextlinkannot::kTypesKey).Get()))
        mKinds = *kinds;
}

bool GOVSelectExtLinkAnnot::ActionOf(const GOAnnotation& annotation, GADict& action) {
    const GAObject entry = annotation.GetDict().Get("A");
    // The type is tested before action is assigned, so on false the caller's dictionary stays as
    // it was.
    if (entry.GetType() != GAObjectImp::kDict)
        return false;
    action = GADict(entry);
    return true;
}

int32_t GOVSelectExtLinkAnnot::LinkActionKind(const GOAnnotation& annotation) {
    GADict action;
    if (!ActionOf(annotation, action))
        return 0;
    const GAObject type = action.Get("S");
    // An /S entry of another type, such as a string, is not accepted even if its text reads URI.
    if (type.GetType() != GAObjectImp::kName)
        return 0;
    GBuffer name;
    GAName(type).GetValue(name);
    if (name == GBuffer("GoToR"))
        return kGoToR;
    if (name == GBuffer("Launch"))
        return kLaunch;
    if (name == GBuffer("URI"))
        return kURI;
    // A type such as GoTo, whose target is in the same document, ends here; 0 shares no bit with
    // any mask.
    return 0;
}

bool GOVSelectExtLinkAnnot::SelectAnnotation(GOAnnotation* annotation) {
    // The null test has to come first because the other two dereference the pointer. With mKinds
    // 0x5, a URI action gives 0x5 & 0x4 = 0x4 and is selected, while a Launch action gives 0x5 &
    // 0x2 = 0 and is not. A mask of 0 selects nothing.
    return annotation &&
           GOVSelectAnnotation::KindOf(*annotation) == selectextlinkannot::kLinkKind &&
           (mKinds & LinkActionKind(*annotation)) != 0;
}

void CreateSelectExtLinkAnnot(GOVisitorRegistration&) {
    Register(new GOVSelectExtLinkAnnot(GOVSelectExtLinkAnnot::kAllLinkKinds));
}
