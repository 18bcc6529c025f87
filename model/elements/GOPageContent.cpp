/*
 * Walks the content of a page and ties it to the page that owns it. Process keeps the content on
 * the context stacks while the visitor enters it, the processing strategy walks the children and
 * the visitor leaves it. The constructor and SetPage both pass the page's container part to the
 * base.
 */
#include "model/elements/GOPageContent.h"

#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOProcessingStrategy.h"
#include "model/GOVisitor.h"
#include "model/elements/GOGraphicsState.h"

namespace {

// The container part of the page; null for none.
GOContainer* PageContainer(GOPage* page) {
    return page;
}

// Pops the content's entry of the context stacks on every way out.
struct PageContentScope {
    GOContextStack::Token mToken;
    ~PageContentScope() { GOContextStack::Pop(mToken); }
};

} // namespace

GOPageContent::GOPageContent(GOPage* page) : GOContent(PageContainer(page)) {}

GOPageContent::GOPageContent(const GOPageContent& source, GOCloneStrategy& strategy)
    : GOContent(source, strategy) {}

GOPageContent::~GOPageContent() = default;

const GOObjectKindSet& GOPageContent::GetKindSet() const {
    static const GOObjectKindSet kinds = GOContent::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

std::unique_ptr<GOObject> GOPageContent::Clone(GOCloneStrategy& strategy) const {
    return std::make_unique<GOPageContent>(*this, strategy);
}

void GOPageContent::Process(GOVisitor& visitor) {
    // Made before the first call to the visitor, so the entry is popped after LeavePageContent,
    // and also when an exception leaves this method.
    const PageContentScope scope{GOContextStack::PushContent(this)};
    try {
        visitor.EnterPageContent(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
    // Outside both try blocks: an exception from the children skips LeavePageContent, while the
    // scope still pops.
    visitor.GetProcessingStrategy().ProcessContent(*this, visitor);
    try {
        visitor.LeavePageContent(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

void GOPageContent::SetPage(GOPage* page) {
    SetContainer(PageContainer(page));
}

void GOPageContent::GetInitialGraphicsState(GOGraphicsState& state) {
    // Without a default state, a newly made one is assigned.
    if (const GOGraphicsState* fallback = GOGraphicsState::Default())
        state.Assign(*fallback);
    else
        state.Assign(GOGraphicsState());
}
