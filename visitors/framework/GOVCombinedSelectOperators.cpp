/*
 * Keeps a list of operator codes and plays it through on every object visited. An object carries
 * its own selection stack, so the whole run can finish on one object before the next is offered.
 */
#include "visitors/framework/GOVCombinedSelectOperators.h"

#include "core/localization/GStringTable.h"
#include "model/GOObject.h"

namespace {

constexpr int32_t kNameMessage = 474300;

} // namespace

GOVCombinedSelectOperators::GOVCombinedSelectOperators(const GOVSelectOperator& first)
    : GOVSelectOperator(0) {
    mCodes.Append(first.GetCode());
}

GOVCombinedSelectOperators::GOVCombinedSelectOperators(const GOVCombinedSelectOperators& other)
    : GOVSelectOperator(0), mCodes(other.mCodes) {}

GOVCombinedSelectOperators::~GOVCombinedSelectOperators() = default;

// Takes the single code of the operator given; for another combined run that would be its own code
// 0, not its list.
void GOVCombinedSelectOperators::Append(const GOVSelectOperator& next) {
    mCodes.Append(next.GetCode());
}

GOVisitorBase* GOVCombinedSelectOperators::Clone() const {
    return new GOVCombinedSelectOperators(*this);
}

void GOVCombinedSelectOperators::GetName(GString& out) const {
    LookupLocalizedString(kNameMessage, out);
}

int32_t GOVCombinedSelectOperators::OperandCount() const {
    return 0;
}

int32_t GOVCombinedSelectOperators::StackLevelChange() const {
    return 0;
}

// Accepts any record unread, since the codes come only from the constructor, Append or a copy.
bool GOVCombinedSelectOperators::ReadSettings(const GOTaggedRecord&) {
    return true;
}

// NOT and CLEAR are never merged into a run; a code of no operator pushes a clear entry.
void GOVCombinedSelectOperators::VisitObject(GOObject* object) {
    // Codes run in the order they were appended, because each works on the stack the one before it
    // left.
    for (int32_t i = 0; i < mCodes.GetCount(); ++i) {
        if (!ApplyCode(*object, mCodes[i]))
            object->PushSelection(false);
    }
}
