#include "visitors/output/GOVSelectTransfer.h"

#include "core/containers/GSet.h"
#include "core/containers/GTable.h"
#include "core/localization/GProgressSection.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOElement.h"
#include "model/GOImageInterface.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPath.h"
#include "model/GOShading.h"
#include "model/GOText.h"
#include "model/resources/GOFunction.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAPartialProcessingStrategy.h"
#include "visitors/document/GAVDetectUsedExtGState.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/output/GOVElementGroup.h"

namespace {
namespace selecttransfer {

const uint32_t kWorkflowFlags = 0x1000;
const GBuffer kPurposeKey("Purpose");
// Page trees deeper than this are taken as damaged; real ones stay far below it.
const int32_t kMaxPageTreeDepth = 256;

// Counts the graphics-state dictionaries' transfer entries.
class TransferCounter : public GAVDetectUsedExtGState::Callback {
public:
    explicit TransferCounter(bool nonDefaultOnly) : mNonDefaultOnly(nonDefaultOnly), mCount(0) {}
    void Found(const GADict& extGState) override {
        static const GName kTR("TR");
        static const GName kTR2("TR2");
        if (extGState.HasKey(kTR))
            ++mCount;
        const GAObject tr2 = extGState.Get(kTR2);
        if (tr2.IsNull())
            return;
        if (mNonDefaultOnly && tr2.GetType() == GAObjectImp::kName &&
            GAName(tr2).EqualsChars("Default"))
            return;
        ++mCount;
    }
    int32_t GetCount() const { return mCount; }

private:
    bool mNonDefaultOnly;
    int32_t mCount;
};

class PageTreeWalk {
public:
    PageTreeWalk(GAVDetectUsedExtGState& visitor, GAProcessingStrategy& strategy)
        : mVisitor(visitor), mStrategy(strategy) {}

    void ProcessPageTreeResources(const GADict& node, int32_t depth) {
        static const GName kType("Type");
        static const GName kKids("Kids");
        static const GName kResources("Resources");
        static const GName kAnnots("Annots");
        // A node met again (a Kids cycle or a shared subtree) or a tree too deep ends the walk
        // of that branch: its dictionaries were or will be seen, and the recursion stays bound.
        if (depth > kMaxPageTreeDepth || !mEntered.Add(node.GetImp()))
            return;
        // Held, so that no node entered is freed and its address given to another.
        mHeld.Append(node);
        const GAObject type = node.Get(kType);
        if (!type.IsNull() && GAName(type).EqualsChars("Pages")) {
            const GAArray kids(node.Get(kKids));
            const int32_t count = kids.GetCount();
            for (int32_t i = 0; i < count; ++i) {
                GProgressSection section(1.0 / count);
                ProcessPageTreeResources(GADict(kids.Get(i)), depth + 1);
            }
            return;
        }
        {
            GProgressSection section(0.5);
            const GAObject resources = node.Get(kResources);
            if (resources.GetType() == GAObjectImp::kDict) {
                mVisitor.VisitDictKey(kResources);
                resources.Process(mVisitor, mStrategy);
            }
        }
        GProgressSection section(0.5);
        const GAObject annotations = node.Get(kAnnots);
        if (annotations.GetType() == GAObjectImp::kArray)
            ProcessMarkAnnotationAppearances(GAArray(annotations));
    }

private:
    void ProcessMarkAnnotationAppearances(const GAArray& annotations) {
        static const GName kSubtype("Subtype");
        static const GName kAP("AP");
        const int32_t count = annotations.GetCount();
        for (int32_t i = 0; i < count; ++i) {
            GProgressSection section(1.0 / count);
            const GADict annotation(annotations.Get(i));
            const GAObject subtype = annotation.Get(kSubtype);
            if (subtype.GetType() != GAObjectImp::kName)
                continue;
            const GAName name(subtype);
            if (!name.EqualsChars("TrapNet") && !name.EqualsChars("PrinterMark"))
                continue;
            const GAObject appearance = annotation.Get(kAP);
            if (appearance.GetType() == GAObjectImp::kDict)
                appearance.Process(mVisitor, mStrategy);
        }
    }

    GAVDetectUsedExtGState& mVisitor;
    GAProcessingStrategy& mStrategy;
    GSet<GAObjectImp*> mEntered;
    GTable<GAObject> mHeld;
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
    switch (mPurpose) {
    case kPaintingElements:
        if (!element->GetKindSet().Intersects(kPainting))
            return false;
        break;
    case kPathsAndText:
    case kImages:
        if (!GOVIsInElementGroup(*element, mPurpose))
            return false;
        break;
    case kAllTransfers:
    case kNonDefaultTransfers:
        break;
    default:
        return false;
    }
    GTable<GSharedObject<GOFunction>> functions;
    element->GetTransferFunctions(functions);
    return functions.GetCount() > 0;
}

bool GOVSelectTransfer::SelectOnLeaveDocument(GODocument* document) {
    if (mPurpose != kAllTransfers && mPurpose != kNonDefaultTransfers)
        return false;
    return HasTransferInPageTree(document->GetPDFDoc(), mPurpose == kNonDefaultTransfers);
}

bool GOVSelectTransfer::HasTransferInPageTree(const GADoc& document, bool nonDefaultOnly) {
    selecttransfer::TransferCounter counter(nonDefaultOnly);
    GAVDetectUsedExtGState visitor(counter);
    GAPartialProcessingStrategy strategy(false, false);
    for (const char* key : {"JT", "P", "Parent"})
        strategy.AddKey(GName(key));
    const GAObject pages = document.GetRoot().Get(GName("Pages"));
    GProgressSection section(1.0);
    if (pages.GetType() == GAObjectImp::kDict) {
        selecttransfer::PageTreeWalk walk(visitor, strategy);
        walk.ProcessPageTreeResources(GADict(pages), 0);
    }
    return counter.GetCount() > 0;
}
