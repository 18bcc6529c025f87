#include "visitors/structure/GOVCheckAnnotInArea.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOAnnotWidget.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOAnnotationTypeNames.h"
#include "model/elements/GOInteractiveFormField.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkannotinarea {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 1056;
const int32_t kPrintableAreaName = 492940;
const int32_t kTrimOrArtBoxName = 492941;
const int32_t kAreaMessage = 4310970;
const int32_t kInsideAreaMessage = 4308530;
const int32_t kBoxMessage = 4309985;
const int32_t kTrimBoxText = 4308608;
const int32_t kArtBoxText = 4308607;
const int32_t kFormFieldText = 4310971;
const int32_t kSignatureText = 4310972;
const int32_t kPageKind = 3;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kAnnotationKind = 50;
// A chain of parent fields is followed this far for an inherited field type.
const int32_t kMaxFieldDepth = 64;

} // namespace checkannotinarea
} // namespace

GOVCheckAnnotInArea::GOVCheckAnnotInArea(int32_t mode)
    : mMode(mode), mBox(0), mHitTest(GRectBase<double>(), false, false, true), mArea(nullptr),
      mInsideArea(nullptr) {
    using namespace checkannotinarea;
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kAnnotationKind) | GOObjectKindSet(kPageKind));
    SetID(mode == kTrimOrArtBox ? kTrimOrArtBoxID : kPrintableAreaID);
    SetSubID(0);
    SetFlags(kWorkflowFlags);
}

GOVCheckAnnotInArea::GOVCheckAnnotInArea(const GOVCheckAnnotInArea& other)
    : GOVDefaultCheck(other), GOPDFXSupport::GOPartialPDFXCheck(other), mMode(other.mMode), mBox(0),
      mHitTest(other.mHitTest), mArea(nullptr), mInsideArea(nullptr) {}

GOVCheckAnnotInArea::~GOVCheckAnnotInArea() = default;

GOVisitorBase* GOVCheckAnnotInArea::Clone() const {
    return new GOVCheckAnnotInArea(*this);
}

int32_t GOVCheckAnnotInArea::GetVersion() const {
    return checkannotinarea::kVersion;
}

void GOVCheckAnnotInArea::GetName(GString& out) const {
    LookupLocalizedString(mMode == kTrimOrArtBox ? checkannotinarea::kTrimOrArtBoxName
                                                 : checkannotinarea::kPrintableAreaName,
                          out);
}

void GOVCheckAnnotInArea::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckAnnotInArea::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckAnnotInArea::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckAnnotInArea::ConfigurationCreated() {
    using namespace checkannotinarea;
    if (mMode == kTrimOrArtBox) {
        SetMessage(kBoxMessage);
        return;
    }
    mArea = CreateRecordConfiguration(GetSeverity(), GetCategory());
    SetRecordMessage(mArea, kAreaMessage);
    mInsideArea = CreateRecordConfiguration(GetSeverity(), GetCategory());
    SetRecordMessage(mInsideArea, kInsideAreaMessage);
}

void GOVCheckAnnotInArea::VisitPage(GOPage* page) {
    mBox = 0;
    if (page == nullptr)
        return;
    if (mMode == kPrintableArea)
        mBox = page->HasBox(GOPage::kBleedBox)  ? GOPage::kBleedBox
               : page->HasBox(GOPage::kTrimBox) ? GOPage::kTrimBox
                                                : GOPage::kArtBox;
    else if (mMode == kTrimOrArtBox)
        mBox = page->HasBox(GOPage::kTrimBox) ? GOPage::kTrimBox : GOPage::kArtBox;
    if (mBox != 0)
        mHitTest.SetTarget(page->GetBox(mBox, false, GOPage::kPageMatrixSpace));
}

void GOVCheckAnnotInArea::CheckAnnotation(GOAnnotation* annotation) {
    using namespace checkannotinarea;
    if (mBox == 0 || annotation == nullptr || !mHitTest.SelectAnnotation(annotation))
        return;
    if (mMode == kTrimOrArtBox) {
        if (HasRecordConfiguration())
            LogOwnStringID(GName("PageBox"), mBox == GOPage::kTrimBox ? kTrimBoxText : kArtBoxText);
    } else if (mArea != nullptr) {
        LogStringID(mArea, GName("AnnotationType"), TypeMessage(*annotation));
    }
    SetViolated();
}

int32_t GOVCheckAnnotInArea::TypeMessage(GOAnnotation& annotation) {
    using namespace checkannotinarea;
    const int32_t kind = annotation.ReadSubtype();
    auto* widget = dynamic_cast<GOAnnotWidget*>(&annotation);
    if (kind != GOAnnotation::kWidget || widget == nullptr) {
        GBuffer subtype;
        annotation.GetSubtypeName(subtype);
        return GOAnnotationTypeDisplayNameId(subtype);
    }
    const GOInteractiveFormField* field = widget->GetFormField();
    if (field == nullptr)
        return GOAnnotationTypeDisplayNameId(GBuffer("Widget"));
    // The field type is inherited from the parent fields.
    for (int32_t depth = 0; field != nullptr && depth < kMaxFieldDepth; ++depth) {
        if (!field->GetFieldType().IsEmpty())
            return field->GetFieldType() == GBuffer("Sig") ? kSignatureText : kFormFieldText;
        field = field->GetParent();
    }
    return kFormFieldText;
}

void CreateCheckAnnotInArea(GOVisitorRegistration&) {
    Register(new GOVCheckAnnotInArea(GOVCheckAnnotInArea::kPrintableArea));
    Register(new GOVCheckAnnotInArea(GOVCheckAnnotInArea::kTrimOrArtBox));
}
