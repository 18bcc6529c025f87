/*
 * Drives the stack operators from one table that ties a code to its visitor id, name message and
 * counts. The constructor goes from code to id, while ReadSettings goes back from the id already
 * set to the code. An object handed to VisitObject is passed to ApplyCode with the stored code;
 * sub-paths take a detour first, because NOT treats them differently. CreateSelectOperators builds
 * one operator per code for the registration.
 */
#include "visitors/framework/GOVSelectOperator.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObject.h"
#include "model/GOSelectable.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOPathBase.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

// mStackLevelChange is not the net change of depth: OR has 2 here, while the validation in
// GOVTable counts it as -1.
struct OperatorEntry {
    int32_t mCode;
    int32_t mVisitorID;
    int32_t mNameMessage;
    int32_t mOperandCount;
    int32_t mStackLevelChange;
};

// Remove top counts two operands, not one: action lists stored with that count rely on it.
constexpr OperatorEntry kOperators[] = {
    {GOVSelectOperator::kSelectAll, 1215, 400035, 0, 0},
    {GOVSelectOperator::kClear, 4198, 400051, 0, 0},
    {GOVSelectOperator::kOr, 1216, 400040, 2, 2},
    {GOVSelectOperator::kAnd, 1217, 400045, 2, 2},
    {GOVSelectOperator::kNot, 1218, 400050, 1, 1},
    {GOVSelectOperator::kXor, 4200, 400052, 2, 2},
    {GOVSelectOperator::kRemoveTop, 1219, 400058, 2, 2},
    {GOVSelectOperator::kDuplicateTop, 4199, 400057, 1, 0},
};

// The order in which the visitor kit registers them.
constexpr int32_t kRegistrationOrder[] = {
    GOVSelectOperator::kSelectAll,    GOVSelectOperator::kClear,     GOVSelectOperator::kNot,
    GOVSelectOperator::kOr,           GOVSelectOperator::kAnd,       GOVSelectOperator::kXor,
    GOVSelectOperator::kDuplicateTop, GOVSelectOperator::kRemoveTop,
};

const OperatorEntry* FindByCode(int32_t code) {
    for (const OperatorEntry& entry : kOperators)
        if (entry.mCode == code)
            return &entry;
    return nullptr;
}

const OperatorEntry* FindByVisitorID(int32_t id) {
    for (const OperatorEntry& entry : kOperators)
        if (entry.mVisitorID == id)
            return &entry;
    return nullptr;
}

} // namespace

// A code without a row is stored all the same, but SetID is skipped, so the id stays as the base
// constructor left it.
GOVSelectOperator::GOVSelectOperator(int32_t code) : mCode(0) {
    SetCode(code);
    if (const OperatorEntry* entry = FindByCode(code))
        SetID(entry->mVisitorID);
    SetFlags(0);
}

GOVSelectOperator::~GOVSelectOperator() = default;

// The sub id depends on the code, so a change of code has to pass through here to keep the two in
// step.
void GOVSelectOperator::SetCode(int32_t code) {
    mCode = code;
    SetSubID(code == kNot ? 1 : 0);
}

GOVisitorBase* GOVSelectOperator::Clone() const {
    return new GOVSelectOperator(mCode);
}

void GOVSelectOperator::GetName(GString& out) const {
    const OperatorEntry* entry = FindByCode(mCode);
    LookupLocalizedString(entry ? entry->mNameMessage : kUnknownActionMessage, out);
}

int32_t GOVSelectOperator::OperandCount() const {
    const OperatorEntry* entry = FindByCode(mCode);
    return entry ? entry->mOperandCount : 0;
}

int32_t GOVSelectOperator::StackLevelChange() const {
    const OperatorEntry* entry = FindByCode(mCode);
    return entry ? entry->mStackLevelChange : 0;
}

bool GOVSelectOperator::ReadSettings(const GOTaggedRecord&) {
    // An id of 1218, for example, gives code 5 and with it sub id 1. The fallback sets the code it
    // already has, which puts the matching sub id back.
    if (const OperatorEntry* entry = FindByVisitorID(GetID()))
        SetCode(entry->mCode);
    else
        SetCode(mCode);
    return true;
}

void GOVSelectOperator::WriteSettings(const GOTaggedRecord&) const {}

void GOVSelectOperator::VisitObject(GOObject* object) {
    ApplyCode(*object, mCode);
}

void GOVSelectOperator::VisitSubPath(GOSubPath* subPath) {
    if (mCode == kNot && !subPath->IsSelected()) {
        // When there is no owner path, or it is not a GOSelectable, the cast gives null and the
        // sub-path is inverted like any other object.
        const GOSelectable* path = dynamic_cast<const GOSelectable*>(subPath->GetOwnerPath());
        if (path && path->IsSelected())
            return;
    }
    VisitObject(subPath);
}

// A new row in kOperators is not registered until its code also stands in kRegistrationOrder.
void CreateSelectOperators() {
    for (int32_t code : kRegistrationOrder)
        Register(new GOVSelectOperator(code));
}
