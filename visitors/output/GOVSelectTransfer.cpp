/*
 * Selects elements that carry transfer functions, or documents whose graphics-state dictionaries
 * hold transfer entries, with mPurpose deciding what is examined. SelectElement filters by kind or
 * group and then asks the element for its functions. For the two document-wide purposes the
 * document callbacks walk the page tree through HasTransferInPageTree, where a TransferCounter
 * receives the dictionaries found by the visitor.
 */
#include "visitors/output/GOVSelectTransfer.h"

#include "core/containers/GTable.h"
#include "core/localization/GProgressSection.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOFunction.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAPartialProcessingStrategy.h"
#include "visitors/document/GAVDetectUsedExtGState.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/output/GOVElementGroup.h"
#include "visitors/output/GOVPageTreeWalk.h"

namespace {
namespace selecttransfer {

const uint32_t kWorkflowFlags = 0x1000;
const GBuffer kPurposeKey("Purpose");

// Counts the graphics-state dictionaries' transfer entries.
class TransferCounter : public GAVDetectUsedExtGState::Callback {
public:
    explicit TransferCounter(bool nonDefaultOnly) : mNonDefaultOnly(nonDefaultOnly), mCount(0) {}
    // TR and TR2 are counted separately. A dictionary with TR and a TR2 of Default adds 2 normally
    // and 1 when only non-default entries are wanted; with that TR2 alone it adds 1 or 0.
    void Found(const GADict& extGState) override {
        static const GName kTR("TR");
        static const GName kTR2("TR2");
        // Counts in both modes whatever the value, since in PDF the name Default is particular to
        // TR2.
        if (extGState.HasKey(kTR))
            ++mCount;
        const GAObject tr2 = extGState.Get(kTR2);
        // A null TR2 counts as no entry, and this has to be settled before the value is tested for
        // the name Default.
        if (tr2.IsNull())
            return;
        if (mNonDefaultOnly && IsNameDefault(tr2))
            return;
        ++mCount;
    }
    int32_t GetCount() const { return mCount; }

private:
    bool mNonDefaultOnly;
    int32_t mCount;
};

GSharedObject<GValueImp> PurposeValue(int32_t purpose) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(purpose));
}

} // namespace selecttransfer
} // namespace

GOVSelectTransfer::GOVSelectTransfer(int32_t purpose) : mPurpose(purpose) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(selecttransfer::kWorkflowFlags);
    SetSubID(0);
}

GOVSelectTransfer::GOVSelectTransfer(const GOVSelectTransfer& other) = default;

GOVSelectTransfer::~GOVSelectTransfer() = default;

GOVisitorBase* GOVSelectTransfer::Clone() const {
    return new GOVSelectTransfer(*this);
}

// Goes together with WriteSettings, which also lists version 1 for the purposes that readers of
// that version handle; a change to one needs a look at the other.
int32_t GOVSelectTransfer::GetVersion() const {
    return 2;
}

void GOVSelectTransfer::PublishDefaults() {
    DeclareSetting(selecttransfer::kPurposeKey, selecttransfer::PurposeValue(mPurpose));
}

void GOVSelectTransfer::PublishValues() {
    SetSetting(selecttransfer::kPurposeKey, selecttransfer::PurposeValue(mPurpose));
}

void GOVSelectTransfer::LoadSettings() {
    if (const int32_t* purpose = GetValueAs<int32_t>(GetSetting(selecttransfer::kPurposeKey).Get()))
        mPurpose = *purpose;
}

void GOVSelectTransfer::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kPurposeTag, mPurpose);
    // Readers that know only the first version take every group but the last.
    if (mPurpose < kNonDefaultTransfers)
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
}

bool GOVSelectTransfer::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kPurposeTag, mPurpose);
    PublishValues();
    return true;
}

bool GOVSelectTransfer::SelectElement(GOElement* element) {
    static const GOObjectKindSet kPainting =
        GOObjectKindSet(GOText::kKind) | GOObjectKindSet(GOPath::kKind) |
        GOObjectKindSet(GOShading::kKind) | GOObjectKindSet(GOImageInterface::kKind);
    // The cheap membership tests come first, so functions are gathered only for elements the
    // purpose covers.
    switch (mPurpose) {
    case kPaintingElements:
        if (!element->GetKindSet().Intersects(kPainting))
            return false;
        break;
    case kPathsAndText:
    case kImages:
        // The purpose itself is passed as the group code, so the values of kPathsAndText and
        // kImages must stay equal to the codes GOVIsInElementGroup expects.
        if (!GOVIsInElementGroup(*element, mPurpose))
            return false;
        break;
    // Both purposes accept any kind of element and are treated alike here; the difference between
    // them matters only in the document check.
    case kAllTransfers:
    case kNonDefaultTransfers:
        break;
    default:
        // An unknown purpose selects no element, and SelectOnLeaveDocument refuses it for
        // documents too.
        return false;
    }
    GTable<GSharedObject<GOFunction>> functions;
    element->GetTransferFunctions(functions);
    return functions.GetCount() > 0;
}

bool GOVSelectTransfer::SelectDocument(GODocument* document) {
    // Entering and leaving a document give the same answer, and each call walks the page tree
    // again.
    return SelectOnLeaveDocument(document);
}

bool GOVSelectTransfer::SelectOnLeaveDocument(GODocument* document) {
    // The purposes that name element groups never select a document, so they avoid the cost of the
    // walk.
    if (mPurpose != kAllTransfers && mPurpose != kNonDefaultTransfers)
        return false;
    return HasTransferInPageTree(document->GetPDFDoc(), mPurpose == kNonDefaultTransfers);
}

bool GOVSelectTransfer::HasTransferInPageTree(const GADoc& document, bool nonDefaultOnly) {
    // Declared before the visitor that reports to it, so it is destroyed after it.
    selecttransfer::TransferCounter counter(nonDefaultOnly);
    GAVDetectUsedExtGState visitor(counter);
    GAPartialProcessingStrategy strategy(false, false);
    for (const char* key : {"JT", "P", "Parent"})
        strategy.AddKey(GName(key));
    const GAObject pages = document.GetRoot().Get(GName("Pages"));
    GProgressSection section(1.0);
    // If Pages is not a dictionary nothing is walked, the count stays 0 and the answer is false.
    if (pages.GetType() == GAObjectImp::kDict)
        ProcessPageTree(GADict(pages), visitor, strategy);
    return counter.GetCount() > 0;
}
