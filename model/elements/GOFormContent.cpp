/*
 * Ties a form's content to the form element holding it, for visitor walks and for change tracking.
 * Process keeps the content on the context stacks while the visitor enters, walks the children and
 * leaves, whereas SetChanged carries an edit outwards. The way outwards runs through the container
 * given at construction or by SetForm.
 */
#include "model/elements/GOFormContent.h"

#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategy.h"
#include "model/GOVisitor.h"
#include "model/elements/GOForm.h"

namespace {

// The container part of the form; null for none.
GOContainer* FormContainer(GOForm* form) {
    return form;
}

// Pops the content's entry of the context stacks on every way out.
struct FormContentScope {
    GOContextStack::Token mToken;
    ~FormContentScope() { GOContextStack::Pop(mToken); }
};

} // namespace

GOFormContent::GOFormContent(GOForm* form) : GOContent(FormContainer(form)) {}

GOFormContent::GOFormContent(const GOFormContent& source, GOCloneStrategy& strategy)
    : GOContent(source, strategy) {}

GOFormContent::~GOFormContent() = default;

const GOObjectKindSet& GOFormContent::GetKindSet() const {
    static const GOObjectKindSet kinds = GOContent::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

std::unique_ptr<GOObject> GOFormContent::Clone(GOCloneStrategy& strategy) const {
    return std::make_unique<GOFormContent>(*this, strategy);
}

void GOFormContent::Process(GOVisitor& visitor) {
    // An exception that escapes ProcessContent leaves this method without LeaveFormContent being
    // called, but the scope still pops the entry.
    const FormContentScope scope{GOContextStack::PushContent(this)};
    try {
        visitor.EnterFormContent(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
    visitor.GetProcessingStrategy().ProcessContent(*this, visitor);
    try {
        visitor.LeaveFormContent(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

// With form B inside form A, an edit in B marks B's content, then A's, then the content holding A,
// as the owner's SetChanged is virtual. A form content that is not tracking ends the chain.
void GOFormContent::SetChanged() {
    if (!IsTrackingChanges())
        return;
    GOContent::SetChanged();
    // A content without a form has nobody to tell.
    if (GOForm* form = GetForm())
        if (GOContent* owner = form->GetOwnerContent())
            owner->SetChanged();
}

GOForm* GOFormContent::GetForm() const {
    // Null also when the container is something other than a form.
    return dynamic_cast<GOForm*>(GetContainer());
}

void GOFormContent::SetForm(GOForm* form) {
    SetContainer(FormContainer(form));
}
