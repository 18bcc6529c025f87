/*
 * Reports the use of transfer functions, with one class serving five variants that differ in
 * visitor id, name, message and selection. The finding is left to a GOVSelectTransfer built for
 * the variant; the methods here only record what they are called for. CheckElement reports
 * elements and sets found, and EndOfDocument uses that flag to report the document only if no
 * element was reported before it.
 */
#include "visitors/conformance/GOVCheckTransfer.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVElementGroup.h"
#include "visitors/output/GOVSelectTransfer.h"

namespace {
namespace checktransfer {

const int32_t kCustomRecord = 4301132;
const int32_t kGroupRecord = 4301098;
const int32_t kAllTransfersRecord = 4309955;
const int32_t kNonDefaultRecord = 4309956;
const uint32_t kWorkflowFlags = 0x1000;
const int32_t kDocumentKind = 2;

int32_t NameMessageOf(int32_t variant) {
    switch (variant) {
    case GOVCheckTransfer::kTextAndLineArt:
        return 410471;
    case GOVCheckTransfer::kImages:
        return 410472;
    case GOVCheckTransfer::kAllTransfers:
        return 410473;
    case GOVCheckTransfer::kNonDefaultTransfers:
        return 410474;
    default:
        return 410470;
    }
}

} // namespace checktransfer
} // namespace

GOVCheckTransfer::GOVCheckTransfer(int32_t variant) : mVariant(variant), found(false) {
    // The document kind is added to the content kinds because the check handles the document as a
    // whole as well as elements.
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                                  GOObjectKindSet(checktransfer::kDocumentKind));
    SetID(IDOfVariant(variant));
    SetFlags(checktransfer::kWorkflowFlags);
    SetSubID(0);
    InstallSelectVisitor();
}

GOVCheckTransfer::GOVCheckTransfer(const GOVCheckTransfer& other) = default;

GOVCheckTransfer::~GOVCheckTransfer() = default;

int32_t GOVCheckTransfer::IDOfVariant(int32_t variant) {
    switch (variant) {
    case kTextAndLineArt:
        return kTextAndLineArtID;
    case kImages:
        return kImagesID;
    case kAllTransfers:
        return kAllTransfersID;
    case kNonDefaultTransfers:
        return kNonDefaultTransfersID;
    default:
        return kCustomID;
    }
}

// Inverse of IDOfVariant for the five known ids: variant 4 gives 4415, and 4415 gives 4 again. A
// new variant needs a case in both switches and in NameMessageOf.
int32_t GOVCheckTransfer::VariantOfID(int32_t id) {
    switch (id) {
    case kTextAndLineArtID:
        return kTextAndLineArt;
    case kImagesID:
        return kImages;
    case kAllTransfersID:
        return kAllTransfers;
    case kNonDefaultTransfersID:
        return kNonDefaultTransfers;
    default:
        return kCustom;
    }
}

GOVisitorBase* GOVCheckTransfer::Clone() const {
    return new GOVCheckTransfer(*this);
}

void GOVCheckTransfer::GetName(GString& out) const {
    LookupLocalizedString(checktransfer::NameMessageOf(mVariant), out);
}

void GOVCheckTransfer::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckTransfer::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckTransfer::ReadSettings(const GOTaggedRecord&) {
    // The record itself holds nothing to read: the variant comes from the id, which must therefore
    // be set before this call. The select visitor was built for the earlier variant and has to be
    // replaced after mVariant changes, as it takes the variant in its constructor.
    mVariant = VariantOfID(GetID());
    InstallSelectVisitor();
    return true;
}

void GOVCheckTransfer::ConfigurationCreated() {
    // Chooses by id, not by mVariant. Only the text or line art and the image variants also report
    // an element group; the others need just their message.
    switch (GetID()) {
    case kTextAndLineArtID:
    case kImagesID:
        SetMessage(checktransfer::kGroupRecord);
        GOVReportElementGroup(*this, mVariant);
        return;
    case kAllTransfersID:
        SetMessage(checktransfer::kAllTransfersRecord);
        return;
    case kNonDefaultTransfersID:
        SetMessage(checktransfer::kNonDefaultRecord);
        return;
    default:
        SetMessage(checktransfer::kCustomRecord);
        return;
    }
}

// The element is not examined, so each call counts as a hit; which elements get here is up to the
// select visitor.
void GOVCheckTransfer::CheckElement(GOElement*) {
    AddOwnInstance();
    found = true;
    SetViolated();
}

void GOVCheckTransfer::EndOfDocument(GODocument*) {
    // The dictionaries only count while no element showed the functions in use.
    if (found)
        return;
    // Nothing is looked up here: a call made while found is still false adds one instance for the
    // document.
    AddOwnInstance();
    SetViolated();
}

void GOVCheckTransfer::InstallSelectVisitor() {
    SetSelectVisitor(new GOVSelectTransfer(mVariant));
}

void CreateCheckTransfer(GOVisitorRegistration&) {
    // Relies on the variant values being consecutive from kCustom to kNonDefaultTransfers; a
    // variant added after the last one needs a new upper bound.
    for (int32_t variant = GOVCheckTransfer::kCustom;
         variant <= GOVCheckTransfer::kNonDefaultTransfers; ++variant)
        Register(new GOVCheckTransfer(variant));
}
