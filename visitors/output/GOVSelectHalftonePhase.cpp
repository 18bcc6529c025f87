/*
 * Answers two separate questions: for an element, whether the phase it reports is nonzero, and for
 * a document, whether a walk from its Pages entry meets an HTP key. The member mPurpose steers
 * both, since it narrows elements to one object kind and lets the document test run only for
 * kEverything. The purpose is also published as a setting: LoadSettings copies the setting into
 * the member, while ReadSettings fills the member from a record and then publishes it again.
 */
#include "visitors/output/GOVSelectHalftonePhase.h"

#include "core/localization/GProgressSection.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAPartialProcessingStrategy.h"
#include "visitors/document/GAVDetectUsedExtGState.h"
#include "visitors/framework/GOTaggedRecord.h"

namespace {
namespace selecthalftonephase {

const uint32_t kWorkflowFlags = 0x1F000;
const GBuffer kPurposeKey("Purpose");

// Tallies the reported dictionaries that hold the key. Only its presence counts, so an HTP entry
// of (0, 0) is counted here although SelectElement would refuse an element with that phase.
class PhaseCounter : public GAVDetectUsedExtGState::Callback {
public:
    void Found(const GADict& extGState) override {
        static const GName kHTP("HTP");
        if (extGState.HasKey(kHTP))
            ++mCount;
    }
    int32_t mCount = 0;
};

GSharedObject<GValueImp> PurposeValue(int32_t purpose) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(purpose));
}

} // namespace selecthalftonephase
} // namespace

GOVSelectHalftonePhase::GOVSelectHalftonePhase(int32_t purpose) : mPurpose(purpose) {
    PublishDefaults();
    SetFlags(selecthalftonephase::kWorkflowFlags);
    SetSubID(0);
}

GOVSelectHalftonePhase::GOVSelectHalftonePhase(const GOVSelectHalftonePhase& other) = default;

GOVSelectHalftonePhase::~GOVSelectHalftonePhase() = default;

GOVisitorBase* GOVSelectHalftonePhase::Clone() const {
    return new GOVSelectHalftonePhase(*this);
}

void GOVSelectHalftonePhase::PublishDefaults() {
    DeclareSetting(selecthalftonephase::kPurposeKey, selecthalftonephase::PurposeValue(mPurpose));
}

void GOVSelectHalftonePhase::PublishValues() {
    SetSetting(selecthalftonephase::kPurposeKey, selecthalftonephase::PurposeValue(mPurpose));
}

void GOVSelectHalftonePhase::LoadSettings() {
    // A null result leaves the purpose as it was.
    if (const int32_t* purpose =
            GetValueAs<int32_t>(GetSetting(selecthalftonephase::kPurposeKey).Get()))
        mPurpose = *purpose;
}

void GOVSelectHalftonePhase::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kPurposeTag, mPurpose);
}

bool GOVSelectHalftonePhase::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kPurposeTag, mPurpose);
    PublishValues();
    return true;
}

bool GOVSelectHalftonePhase::SelectElement(GOElement* element) {
    int32_t kind = 0;
    switch (mPurpose) {
    case kPaths:
        kind = GOPath::kKind;
        break;
    case kText:
        kind = GOText::kKind;
        break;
    case kImages:
        kind = GOImageInterface::kKind;
        break;
    // The kind stays 0, which skips the kind test below, so the phase alone decides.
    case kEverything:
        break;
    // A purpose outside the four listed values selects no element. That includes combined bits,
    // such as paths plus text (2048 + 0x4000 = 0x4800).
    default:
        return false;
    }
    if (kind != 0 && !element->GetKindSet().Intersects(GOObjectKindSet(kind)))
        return false;
    uint16_t x = 0;
    uint16_t y = 0;
    element->GetHalftonePhase(x, y);
    // One nonzero coordinate is enough: (0, 3) is selected, (0, 0) is not.
    return x != 0 || y != 0;
}

bool GOVSelectHalftonePhase::SelectDocument(GODocument* document) {
    return SelectOnLeaveDocument(document);
}

bool GOVSelectHalftonePhase::SelectOnLeaveDocument(GODocument* document) {
    // A purpose limited to one kind answers false before the page tree is walked.
    if (mPurpose != kEverything)
        return false;
    return HasPhaseInPageTree(document->GetPDFDoc());
}

bool GOVSelectHalftonePhase::HasPhaseInPageTree(const GADoc& document) {
    selecthalftonephase::PhaseCounter counter;
    GAVDetectUsedExtGState visitor(counter);
    GAPartialProcessingStrategy strategy(false, false);
    for (const char* key : {"JT", "P", "Parent"})
        strategy.AddKey(GName(key));
    document.GetRoot().Get(GName("Pages")).Process(visitor, strategy);
    return counter.mCount > 0;
}
