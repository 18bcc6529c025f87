#include "visitors/library/GOVRemoveAnnot.h"

#include "core/localization/GStringTable.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOAnnotation.h"
#include "report/database/GrRecordConfiguration.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace removeannot {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 3072;
const int32_t kModificationFlags = 8;
const int32_t kNameMessage = 441030;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kAnnotationKind = 50;

} // namespace removeannot
} // namespace

GOVRemoveAnnot::GOVRemoveAnnot() : mRemoved(nullptr) {
    mStrategy.RemoveKinds(GOObjectKindSet(removeannot::kPageContentKind) |
                          GOObjectKindSet(removeannot::kSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(removeannot::kAnnotationKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(removeannot::kWorkflowFlags);
}

// The copy makes its records when its own configuration is made.
GOVRemoveAnnot::GOVRemoveAnnot(const GOVRemoveAnnot& other)
    : GOVDefaultRemoveBase(other), mRemoved(nullptr) {}

GOVRemoveAnnot::~GOVRemoveAnnot() = default;

GOVisitorBase* GOVRemoveAnnot::Clone() const {
    return new GOVRemoveAnnot(*this);
}

int32_t GOVRemoveAnnot::GetVersion() const {
    return removeannot::kVersion;
}

void GOVRemoveAnnot::GetName(GString& out) const {
    LookupLocalizedString(removeannot::kNameMessage, out);
}

int32_t GOVRemoveAnnot::ModificationFlags() const {
    return removeannot::kModificationFlags;
}

void GOVRemoveAnnot::WriteSettings(const GOTaggedRecord&) const {}

bool GOVRemoveAnnot::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVRemoveAnnot::ConfigurationCreated() {
    mRemoved = CreateRecordConfiguration(GetSeverity(), GetCategory());
    SetRecordMessage(mRemoved, kRemovedMessage);
}

int32_t GOVRemoveAnnot::RemoveAnnotation(GOAnnotation* annotation) {
    GOPage* page = GOContextStack::TopPage();
    if (!annotation || !page)
        return 0;
    UseUniqueRemovedID();
    if (mRemoved && IsRecordEnabled(mRemoved))
        AddInstance(mRemoved);
    return page->RemoveAnnotation(annotation) ? 1 : 0;
}

void CreateRemoveAnnot() {
    Register(new GOVRemoveAnnot);
}
