#include "visitors/ink/GOVCheckColorSpaceMismatch.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "report/values/GrValueBuffer.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkcolorspacemismatch {

const int32_t kNameMessage = 473840;
const int32_t kRecordMessage = 473841;
const uint32_t kWorkflowFlags = 0x1000;

// The group colour space of a page or form that is a transparency group, else null.
GOColorSpaceResource* GroupSpaceOf(GOPage& page) {
    return page.IsTransparencyGroup() ? page.GetGroupColorSpace() : nullptr;
}

GOColorSpaceResource* GroupSpaceOf(GOForm& form) {
    return form.IsTransparencyGroup() ? form.GetGroupColorSpace() : nullptr;
}

// Every kind of pattern space is of the one Pattern family.
int32_t FamilyOf(const GOColorSpaceResource& space) {
    const int32_t type = space.GetType();
    if (type >= GOColorSpaceResource::kShadingPattern)
        return GOColorSpaceResource::kShadingPattern;
    return type;
}

} // namespace checkcolorspacemismatch
} // namespace

GOVCheckColorSpaceMismatch::GOVCheckColorSpaceMismatch() {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
    SetFlags(checkcolorspacemismatch::kWorkflowFlags);
}

GOVCheckColorSpaceMismatch::GOVCheckColorSpaceMismatch(const GOVCheckColorSpaceMismatch& other)
    : GOVDefaultCheck(other), GOPDFXSupport::GOPartialPDFXCheck(other) {}

GOVCheckColorSpaceMismatch::~GOVCheckColorSpaceMismatch() = default;

GOVisitorBase* GOVCheckColorSpaceMismatch::Clone() const {
    return new GOVCheckColorSpaceMismatch(*this);
}

void GOVCheckColorSpaceMismatch::GetName(GString& out) const {
    LookupLocalizedString(checkcolorspacemismatch::kNameMessage, out);
}

void GOVCheckColorSpaceMismatch::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckColorSpaceMismatch::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckColorSpaceMismatch::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckColorSpaceMismatch::ConfigurationCreated() {
    SetMessage(checkcolorspacemismatch::kRecordMessage);
}

void GOVCheckColorSpaceMismatch::VisitPage(GOPage* page) {
    if (GOColorSpaceResource* space = checkcolorspacemismatch::GroupSpaceOf(*page))
        mBlendSpaces.emplace_back(space);
}

void GOVCheckColorSpaceMismatch::EnterForm(GOForm* form) {
    if (GOColorSpaceResource* space = checkcolorspacemismatch::GroupSpaceOf(*form))
        mBlendSpaces.emplace_back(space);
    GOVDefaultCheck::EnterForm(form);
}

void GOVCheckColorSpaceMismatch::LeavePage(GOPage* page) {
    if (checkcolorspacemismatch::GroupSpaceOf(*page) && !mBlendSpaces.empty())
        mBlendSpaces.pop_back();
    GOVDefaultCheck::LeavePage(page);
}

void GOVCheckColorSpaceMismatch::LeaveForm(GOForm* form) {
    if (checkcolorspacemismatch::GroupSpaceOf(*form) && !mBlendSpaces.empty())
        mBlendSpaces.pop_back();
    GOVDefaultCheck::LeaveForm(form);
}

void GOVCheckColorSpaceMismatch::Test(const GOColorSpaceResource* space) {
    if (mBlendSpaces.empty() || !space)
        return;
    const GOColorSpaceResource& blend = *mBlendSpaces.back();
    if (checkcolorspacemismatch::FamilyOf(*space) == checkcolorspacemismatch::FamilyOf(blend))
        return;
    SetViolated();
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    if (!configuration || !IsRecordEnabled(configuration))
        return;
    AddOwnInstance();
    const GName spaceKey("ColorSpace");
    if (IsKeyEnabled(configuration, spaceKey)) {
        GBuffer name;
        space->GetFamilyName(name);
        AddValue(configuration, spaceKey, GrValueRef(new GrValueBuffer(name)));
    }
    const GName blendKey("BlendSpace");
    if (IsKeyEnabled(configuration, blendKey)) {
        GBuffer name;
        blend.GetFamilyName(name);
        AddValue(configuration, blendKey, GrValueRef(new GrValueBuffer(name)));
    }
}

void GOVCheckColorSpaceMismatch::TestColor(const GOColorSpec& color) {
    Test(color.GetColorSpace());
}

void GOVCheckColorSpaceMismatch::CheckShading(GOShading* shading) {
    if (shading)
        Test(shading->GetColorSpace());
}

void GOVCheckColorSpaceMismatch::CheckImageInterface(GOImageInterface* image) {
    if (!image)
        return;
    if (image->IsImageMask())
        TestColor(image->GetStencilColor());
    else
        Test(image->GetColorSpace());
}

void GOVCheckColorSpaceMismatch::CheckText(GOText* text) {
    if (!text)
        return;
    if (text->IsTextFilled())
        TestColor(text->GetFillColor());
    if (text->IsTextStroked())
        TestColor(text->GetStrokeColor());
}

void GOVCheckColorSpaceMismatch::CheckPath(GOPath* path) {
    if (!path)
        return;
    if (path->IsFilled())
        TestColor(path->GetFillColor());
    if (path->IsStroked())
        TestColor(path->GetStrokeColor());
}

void CreateCheckColorSpaceMismatch(GOVisitorRegistration&) {
    Register(new GOVCheckColorSpaceMismatch());
}
