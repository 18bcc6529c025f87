/*
 * Removes transfer functions at two levels. ChangeElement clears them from the visited elements
 * that the variant covers; for the two widest variants, EndOfDocument also edits the
 * graphics-state dictionaries themselves. That second part first walks the page tree with a
 * callback that merely collects dictionaries, then strips the keys from the collection. The
 * variant is tied to the visitor id through parallel tables, which is how a loaded visitor finds
 * its variant again.
 */
#include "visitors/output/GOVChangeRemoveTR.h"

#include "core/containers/GSet.h"
#include "core/containers/GTable.h"
#include "core/localization/GProgressSection.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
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
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVElementGroup.h"
#include "visitors/output/GOVPageTreeWalk.h"

namespace {
namespace changeremovetr {

const uint32_t kWorkflowFlags = 0x1000;
const int32_t kDocumentKind = 2;
// This table and the two message tables below share the variant as index, and kVariantCount bounds
// them all. A new variant needs an entry at the same position in each, and a higher count.
const int32_t kIDs[] = {GOVChangeRemoveTR::kPaintingElementsID,
                        GOVChangeRemoveTR::kTextAndLineArtID, GOVChangeRemoveTR::kImagesID,
                        GOVChangeRemoveTR::kAllTransfersID,
                        GOVChangeRemoveTR::kNonDefaultTransfersID};
const int32_t kNameMessages[] = {410050, 410051, 410052, 410053, 410054};
const int32_t kRecordMessages[] = {4301133, 4301100, 4301100, 4309957, 4309958};
const int32_t kVariantCount = 5;
enum : int32_t { kUnchanged = 0, kChanged = 3 };

// The reverse of kIDs: id 1024 sits at position 2, which is the images variant. An unknown id
// gives -1, which callers must test before using it as an index.
int32_t IndexOfID(int32_t id) {
    for (int32_t i = 0; i < kVariantCount; ++i)
        if (kIDs[i] == id)
            return i;
    return -1;
}

} // namespace changeremovetr
} // namespace

// The callback of the graphics-state walk. The dictionaries are rewritten once the walk has
// ended, so that no dictionary loses keys while the walk may still be stepping through it (a
// damaged file can make a graphics state an ancestor of itself); each is rewritten once.
class GRemoveTRHelper : public GAVDetectUsedExtGState::Callback {
public:
    explicit GRemoveTRHelper(bool keepDefaultName) : changed(false), keepDefault(keepDefaultName) {}

    // Identity is the address of the underlying object, so two handles to one dictionary are
    // collected once, while separate dictionaries with equal contents are both kept.
    void Found(const GADict& extGState) override {
        if (mSeen.Add(extGState.GetImp()))
            mFound.Append(extGState);
    }

    // Call this after the walk has filled mFound. Take a state with both TR and a TR2 named
    // Default: with keepDefault, TR goes and TR2 stays; without it both go. Either way changed
    // becomes true.
    void RemoveTransfers() {
        static const GName kTR("TR");
        static const GName kTR2("TR2");
        for (int32_t i = 0; i < mFound.GetCount(); ++i) {
            const GADict& state = mFound[i];
            if (state.HasKey(kTR)) {
                state.Remove(kTR);
                changed = true;
            }
            // An absent or null TR2 is passed over without setting changed, so a state that has
            // only that does not cause a report.
            const GAObject tr2 = state.Get(kTR2);
            if (tr2.IsNull() || (keepDefault && IsNameDefault(tr2)))
                continue;
            state.Remove(kTR2);
            changed = true;
        }
    }

    bool changed;
    bool keepDefault;

private:
    GSet<GAObjectImp*> mSeen;
    // Held, so that no dictionary seen is freed and its address given to another.
    GTable<GADict> mFound;
};

GOVChangeRemoveTR::GOVChangeRemoveTR(int32_t variant) : mVariant(variant) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(changeremovetr::kDocumentKind));
    if (variant >= 0 && variant < changeremovetr::kVariantCount)
        SetID(changeremovetr::kIDs[variant]);
    SetFlags(changeremovetr::kWorkflowFlags);
}

GOVChangeRemoveTR::GOVChangeRemoveTR(const GOVChangeRemoveTR& other) = default;

GOVChangeRemoveTR::~GOVChangeRemoveTR() = default;

GOVisitorBase* GOVChangeRemoveTR::Clone() const {
    return new GOVChangeRemoveTR(*this);
}

// The name follows the id, not mVariant, so it fits the id even before ReadSettings has brought
// the variant into line. An unknown id clears the output, so no earlier text is left in it.
void GOVChangeRemoveTR::GetName(GString& out) const {
    const int32_t index = changeremovetr::IndexOfID(GetID());
    if (index >= 0)
        LookupLocalizedString(changeremovetr::kNameMessages[index], out);
    else
        out = GString();
}

void GOVChangeRemoveTR::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeRemoveTR::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeRemoveTR::ReadSettings(const GOTaggedRecord&) {
    const int32_t index = changeremovetr::IndexOfID(GetID());
    if (index >= 0)
        mVariant = index;
    return true;
}

void GOVChangeRemoveTR::ConfigurationCreated() {
    if (mVariant >= 0 && mVariant < changeremovetr::kVariantCount)
        SetMessage(changeremovetr::kRecordMessages[mVariant]);
    GOVReportElementGroup(*this, mVariant);
}

int32_t GOVChangeRemoveTR::ChangeElement(GOElement* element) {
    // Built on the first call and then shared by all instances, since it does not depend on the
    // variant.
    static const GOObjectKindSet kPainting =
        GOObjectKindSet(GOText::kKind) | GOObjectKindSet(GOPath::kKind) |
        GOObjectKindSet(GOShading::kKind) | GOObjectKindSet(GOImageInterface::kKind);
    // Decides only whether the element is in scope. Variant 0 compares kinds directly, 1 and 2 use
    // the shared group test, 3 and 4 let every element through, and another value stops here.
    switch (mVariant) {
    case kPaintingElements:
        if (!element->GetKindSet().Intersects(kPainting))
            return changeremovetr::kUnchanged;
        break;
    case kTextAndLineArt:
    case kImages:
        if (!GOVIsInElementGroup(*element, mVariant))
            return changeremovetr::kUnchanged;
        break;
    case kAllTransfers:
    case kNonDefaultTransfers:
        break;
    default:
        return changeremovetr::kUnchanged;
    }
    GTable<GSharedObject<GOFunction>> functions;
    element->GetTransferFunctions(functions);
    // An element without transfer functions returns here, so the instance count covers only
    // elements that had some.
    if (functions.GetCount() == 0)
        return changeremovetr::kUnchanged;
    element->SetTransferFunctions(GTable<GSharedObject<GOFunction>>());
    AddOwnInstance();
    return changeremovetr::kChanged;
}

// However many dictionaries are edited, the document gets one instance. The three narrower
// variants leave at once, because a graphics-state dictionary can be shared by elements outside
// their group.
int32_t GOVChangeRemoveTR::EndOfDocument(GODocument* document) {
    if (mVariant != kAllTransfers && mVariant != kNonDefaultTransfers)
        return changeremovetr::kUnchanged;
    if (!RemoveTransfersInPageTree(document->GetPDFDoc(), mVariant == kNonDefaultTransfers))
        return changeremovetr::kUnchanged;
    AddOwnInstance();
    return changeremovetr::kChanged;
}

bool GOVChangeRemoveTR::RemoveTransfersInPageTree(const GADoc& document, bool keepDefault) {
    // Declared before the walker, which is given the helper as its callback, so the helper
    // outlives it.
    GRemoveTRHelper helper(keepDefault);
    GAVDetectUsedExtGState walker(helper);
    GAPartialProcessingStrategy strategy(false, false);
    // In PDF, Parent and an annotation's P point back up to the parent node or page; leaving them
    // out keeps the walk heading downwards.
    for (const char* key : {"JT", "P", "Parent"})
        strategy.AddKey(GName(key));
    {
        GProgressSection section(1.0);
        const GAObject pages = document.GetRoot().Get(GName("Pages"));
        // Without a page tree dictionary there is nothing to collect, and the method returns with
        // the file untouched.
        if (pages.GetType() != GAObjectImp::kDict)
            return false;
        ProcessPageTree(GADict(pages), walker, strategy);
    }
    helper.RemoveTransfers();
    return helper.changed;
}

void CreateChangeRemoveTR(GOVisitorRegistration&) {
    for (int32_t variant : {0, 2, 1, 3, 4})
        Register(new GOVChangeRemoveTR(variant));
}
