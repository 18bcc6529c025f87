#include "visitors/fontsimages/GOVChangeRemoveGlyphSet.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "model/elements/GOType0FontResource.h"
#include "model/resources/GOType1FontResource.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocParams.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace removeglyphset {

const int32_t kAllContentKinds = 83;
const int32_t kClipTextKind = 26;
const int32_t kType0FontKind = 35;
const int32_t kType1FontKind = 38;
const uint32_t kWorkflowFlags = 0x2000;
const int32_t kNameMessage = 476600;
const int32_t kFindingMessage = 4312800;
const int32_t kChanged = 3;

} // namespace removeglyphset
} // namespace

GOVChangeRemoveGlyphSet::GOVChangeRemoveGlyphSet() {
    using namespace removeglyphset;
    SetID(kVisitorID);
    mStrategy.AddKinds(GOObjectKindSet(kAllContentKinds) | GOObjectKindSet(kClipTextKind) |
                       GOObjectKindSet(kType0FontKind) | GOObjectKindSet(kType1FontKind));
    SetFlags(kWorkflowFlags);
    SetSubID(0);
}

GOVChangeRemoveGlyphSet::GOVChangeRemoveGlyphSet(const GOVChangeRemoveGlyphSet& other)
    : GOVDefaultChange(other) {}

GOVChangeRemoveGlyphSet::~GOVChangeRemoveGlyphSet() = default;

GOVisitorBase* GOVChangeRemoveGlyphSet::Clone() const {
    return new GOVChangeRemoveGlyphSet(*this);
}

int32_t GOVChangeRemoveGlyphSet::GetVersion() const {
    return 1;
}

void GOVChangeRemoveGlyphSet::GetName(GString& out) const {
    LookupLocalizedString(removeglyphset::kNameMessage, out);
}

void GOVChangeRemoveGlyphSet::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeRemoveGlyphSet::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeRemoveGlyphSet::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVChangeRemoveGlyphSet::PrepareRun() {
    GOVDefaultChange::PrepareRun();
    mCopies.clear();
}

void GOVChangeRemoveGlyphSet::VisitDocument(GODocument* document) {
    if (document) {
        // Left set after the run: later writers of glyph sets leave them out too.
        GADocParams& params = document->GetPDFDoc().GetParams();
        if (params.mGlyphSetMode != 1)
            params.mGlyphSetMode = 1;
    }
    GOVDefaultChange::VisitDocument(document);
}

bool GOVChangeRemoveGlyphSet::IsRemovalWanted(const GADoc& document) {
    const int32_t mode = document.GetParams().mGlyphSetMode;
    if (mode == 1)
        return true;
    if (mode != 2)
        return false;
    int32_t major = 1;
    int32_t minor = 0;
    document.GetVersion(major, minor);
    return major > 1;
}

GOFontResource* GOVChangeRemoveGlyphSet::GetCopyWithoutGlyphSet(GOFontResource& font) {
    auto found = mCopies.find(&font);
    if (found != mCopies.end())
        return found->second.second.Get();
    auto* type1 = dynamic_cast<GOType1FontResource*>(&font);
    auto* type0 = dynamic_cast<GOType0FontResource*>(&font);
    const GADoc document = font.GetPDFObject().GetDoc();
    GSharedObject<GOFontResource> copy;
    if (((type1 && type1->HasCharSet()) || (type0 && type0->HasCIDSet())) &&
        IsRemovalWanted(document)) {
        // A copy of its own: texts left out of the selection keep the font as it is.
        GOCloneStrategyDeepRes strategy(document, true);
        copy = GSharedObject<GOFontResource>(
            dynamic_cast<GOFontResource*>(strategy.CloneResource(&font)));
        if (auto* copy1 = dynamic_cast<GOType1FontResource*>(copy.Get()))
            copy1->RemoveCharSet();
        else if (auto* copy0 = dynamic_cast<GOType0FontResource*>(copy.Get()))
            copy0->RemoveCIDSet();
    }
    mCopies.emplace(&font, std::make_pair(GSharedObject<GOFontResource>(&font), copy));
    return copy.Get();
}

int32_t GOVChangeRemoveGlyphSet::ChangeTextBase(GOTextBase* textBase) {
    GOFontResource* font = textBase ? textBase->GetFontResource() : nullptr;
    if (!font)
        return 0;
    GOFontResource* copy = GetCopyWithoutGlyphSet(*font);
    if (!copy)
        return 0;
    textBase->SetFontResource(copy);
    // One instance per text that lost its font's glyph set, not per font.
    AddOwnInstance();
    return removeglyphset::kChanged;
}

void GOVChangeRemoveGlyphSet::ConfigurationCreated() {
    SetMessage(removeglyphset::kFindingMessage);
}

void CreateChangeRemoveGlyphSet(GOVisitorRegistration&) {
    Register(new GOVChangeRemoveGlyphSet());
}
