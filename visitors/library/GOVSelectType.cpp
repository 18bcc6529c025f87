#include "visitors/library/GOVSelectType.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObject.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOPathBase.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <vector>

namespace {
namespace selecttype {

const GOObjectKindSet kGOVSelectTypeInlinePSKind(15);
const GOObjectKindSet kSubPathKind(17);
const GOObjectKindSet kGOVSelectTypePathKind(21);
const GOObjectKindSet kGOVSelectTypeClipPathKind(22);
const GOObjectKindSet kPostScriptKinds = GOObjectKindSet(30) | kGOVSelectTypeInlinePSKind;

struct Prototype {
    GOObjectKindSet kinds;
    int32_t id;
};

// The message of the first prototype's name ("Select forms"); the others follow in registration
// order, as the library's message tables hold them.
constexpr int32_t kFirstNameMessage = 400010;

// The prototypes in registration order.
const Prototype kPrototypes[] = {
    {GOObjectKindSet(28), GOVSelectType::kFormsID},
    {GOObjectKindSet(52), GOVSelectType::kImagesID},
    {kGOVSelectTypePathKind | kSubPathKind, GOVSelectType::kLineArtID},
    {kPostScriptKinds, GOVSelectType::kPostScriptID},
    {GOObjectKindSet(25), GOVSelectType::kTextID},
    {GOObjectKindSet(24), GOVSelectType::kTextBaseID},
    {GOObjectKindSet(27), GOVSelectType::kXObjectsID},
    {GOObjectKindSet(3), GOVSelectType::kPagesID},
    {GOObjectKindSet(2), GOVSelectType::kDocumentID},
    {GOObjectKindSet(GOObjectKindSet::kAllClippingObjects), GOVSelectType::kClippingObjectsID},
    {GOObjectKindSet(GOObjectKindSet::kPaintingElementsToo), GOVSelectType::kRenderingObjectsID},
    {GOObjectKindSet(53), GOVSelectType::kLayersID},
    {kSubPathKind, GOVSelectType::kSubPathsID},
    {GOObjectKindSet(23), GOVSelectType::kShadingObjectsID},
    {GOObjectKindSet(), GOVSelectType::kByTypeID},
};

// The message of the prototype's name; -1 for an id no prototype has.
int32_t NameMessageOfID(int32_t id) {
    int32_t message = kFirstNameMessage;
    for (const Prototype& prototype : kPrototypes) {
        if (prototype.id == id)
            return message;
        ++message;
    }
    return -1;
}

} // namespace selecttype
} // namespace

GOVSelectType::GOVSelectType(const GOObjectKindSet& kinds) {
    SetFlags(0);
    SetSubID(0);
    SetKinds(kinds);
}

GOVSelectType::GOVSelectType(const GOVSelectType& other) = default;

GOVSelectType::~GOVSelectType() = default;

int32_t GOVSelectType::DeriveID(const GOObjectKindSet& kinds) {
    using namespace selecttype;
    const GOObjectKindSet exact[] = {GOObjectKindSet(28), GOObjectKindSet(52),
                                     kGOVSelectTypePathKind | kSubPathKind,
                                     GOObjectKindSet(GOObjectKindSet::kPaintingElementsToo)};
    const int32_t exactIDs[] = {kFormsID, kImagesID, kLineArtID, kRenderingObjectsID};
    for (int32_t i = 0; i < 4; ++i)
        if (kinds == exact[i])
            return exactIDs[i];
    if (kinds.Intersects(kPostScriptKinds))
        return kPostScriptID;
    const struct {
        GOObjectKindSet kinds;
        int32_t id;
    } kLater[] = {
        {GOObjectKindSet(25), kTextID},
        {GOObjectKindSet(24), kTextBaseID},
        {GOObjectKindSet(27), kXObjectsID},
        {GOObjectKindSet(3), kPagesID},
        {GOObjectKindSet(2), kDocumentID},
        {GOObjectKindSet(53), kLayersID},
        {kSubPathKind, kSubPathsID},
        {GOObjectKindSet(23), kShadingObjectsID},
        {GOObjectKindSet(GOObjectKindSet::kAllClippingObjects), kClippingObjectsID},
    };
    for (const auto& rule : kLater)
        if (kinds == rule.kinds)
            return rule.id;
    return kByTypeID;
}

void GOVSelectType::SetKinds(const GOObjectKindSet& kinds) {
    mKinds = kinds;
    SetID(DeriveID(kinds));
}

GOVisitorBase* GOVSelectType::Clone() const {
    return new GOVSelectType(mKinds);
}

int32_t GOVSelectType::GetVersion() const {
    return 2;
}

void GOVSelectType::GetName(GString& out) const {
    out.Clear();
    const int32_t message = selecttype::NameMessageOfID(GetID());
    if (message >= 0)
        LookupLocalizedString(message, out);
}

void GOVSelectType::GetDescription(GString& out) const {
    GetName(out);
}

void GOVSelectType::WriteSettings(const GOTaggedRecord& record) const {
    if (GetID() != kByTypeID) {
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
        return;
    }
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
    std::vector<int32_t> kinds;
    mKinds.GetKinds(kinds);
    GTable<int32_t> codes;
    for (int32_t kind : kinds)
        codes.Append(kind);
    record.WriteLongTable(kKindsTag, codes);
}

bool GOVSelectType::ReadSettings(const GOTaggedRecord& record) {
    if (ReadVersions(record) > 1) {
        GTable<int32_t> codes;
        record.ReadLongTable(kKindsTag, codes);
        GOObjectKindSet kinds;
        for (int32_t i = 0; i < codes.GetCount(); ++i)
            kinds |= GOObjectKindSet(codes[i]);
        mKinds = kinds;
    }
    SetKinds(mKinds);
    return true;
}

bool GOVSelectType::SelectObject(GOObject* object) {
    return object->GetKindSet().Intersects(mKinds);
}

bool GOVSelectType::SelectOnLeaveDocument(GODocument* document) {
    return SelectObject(document);
}

bool GOVSelectType::SelectSubPath(GOSubPath* subPath) {
    using namespace selecttype;
    const bool wantsSubPaths = mKinds.Intersects(kSubPathKind);
    const GOObject* owner = dynamic_cast<const GOObject*>(subPath->GetOwnerPath());
    if (owner && owner->GetKindSet().Intersects(mKinds))
        return wantsSubPaths;
    if (mKinds.Intersects(kGOVSelectTypePathKind) || mKinds.Intersects(kGOVSelectTypeClipPathKind))
        return false;
    return wantsSubPaths;
}

void CreateSelectTypes() {
    for (const selecttype::Prototype& prototype : selecttype::kPrototypes)
        Register(new GOVSelectType(prototype.kinds));
}
