/*
 * Breaks a path with several sub-paths into separate paths within the same content. ChangePath
 * does the work: it moves sub-paths one at a time from the front of the path into new paths placed
 * beside it, and the original object stays in the content with the last one.
 */
#include "visitors/editing/GOVChangeSplitPath.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <memory>

namespace changesplitpath {

const int32_t kNameMessage = 471666;
const int32_t kRecordMessage = 4313794;
const uint32_t kWorkflowFlags = 16384;

} // namespace changesplitpath

GOVChangeSplitPath::GOVChangeSplitPath() {
    mStrategy.AddKinds(GOObjectKindSet(7) | GOObjectKindSet(17));
    SetID(kVisitorID);
    SetFlags(changesplitpath::kWorkflowFlags);
}

GOVChangeSplitPath::~GOVChangeSplitPath() = default;

GOVisitorBase* GOVChangeSplitPath::Clone() const {
    return new GOVChangeSplitPath(*this);
}

void GOVChangeSplitPath::GetName(GString& out) const {
    LookupLocalizedString(changesplitpath::kNameMessage, out);
}

void GOVChangeSplitPath::GetDescription(GString& out) const {
    LookupLocalizedString(changesplitpath::kNameMessage, out);
}

void GOVChangeSplitPath::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeSplitPath::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVChangeSplitPath::ConfigurationCreated() {
    SetMessage(changesplitpath::kRecordMessage);
}

int32_t GOVChangeSplitPath::ChangePath(GOPath* path) {
    GOContent* owner = path->GetOwnerContent();
    const int32_t count = path->GetSubPathCount();
    // A path with a single sub-path is already split, and one without an owning content has
    // nowhere to put the pieces.
    if (count < 2 || !owner)
        return 0;
    GOGraphicsState state;
    path->FillGraphicsState(state);
    // The count is taken before the loop because the path shrinks with each pass. For sub-paths A,
    // B and C, the first pass takes A and the second takes B, each from index 0, and the path is
    // left with C.
    for (int32_t i = 1; i < count; ++i) {
        auto piece = std::make_unique<GOPath>();
        piece->SetFromGraphicsState(state);
        piece->SetMarkedContentState(path->GetMarkedContentState());
        piece->SetCompatibilityLevel(path->GetCompatibilityLevel());
        piece->SetMatrix(path->GetMatrix());
        piece->AddSubPath(path->RemoveSubPathAt(0));
        piece->CopyFrom(*path);
        GOPath* placed = piece.get();
        if (!owner->InsertRelative(path, std::move(piece), true)) {
            path->InsertSubPath(0, piece->RemoveSubPathAt(0));
            return i > 1 ? 3 : 0;
        }
        // The piece is made the current object while its instance is added.
        const GOContextStack::Token token = GOContextStack::PushObject(placed, 0);
        AddOwnInstance();
        GOContextStack::Pop(token);
    }
    // The path keeps its last sub-path.
    AddOwnInstance();
    // A path of n sub-paths adds n instances: n - 1 in the loop and one for the path itself, which
    // is already the object being visited.
    return 3;
}

void CreateChangeSplitPath(GOVisitorRegistration&) {
    Register(new GOVChangeSplitPath());
}
