/*
 * Deletes pages one at a time through RemovePage and refuses when the document is down to its last
 * one. The constructor sets the strategy to visit pages in place of contents. ConfigurationCreated
 * prepares two records, one for removals and one for refusals, and RemovePage picks between them;
 * around the deletion it saves the open action and writes it back.
 */
#include "visitors/library/GOVDefaultRemovePages.h"

#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace defaultremovepages {

const int32_t kNameMessage = 471667;
const int32_t kRemovedMessage = 4313795;
const int32_t kOnlyPageMessage = 4309785;
const uint32_t kWorkflowFlags = 201456772;
const int32_t kPageKind = 3;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;

// Pops the page-less page context on every way out.
struct NoPageScope {
    // The push happens as the member is initialised, so declaring a scope is enough; the token
    // names the entry to pop.
    GOContextStack::Token mToken = GOContextStack::PushPage(nullptr);
    ~NoPageScope() { GOContextStack::Pop(mToken); }
};

} // namespace defaultremovepages

GOVDefaultRemovePages::GOVDefaultRemovePages() {
    mStrategy.RemoveKinds(GOObjectKindSet(defaultremovepages::kPageContentKind) |
                          GOObjectKindSet(defaultremovepages::kSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(defaultremovepages::kPageKind));
    SetID(kVisitorID);
    SetFlags(defaultremovepages::kWorkflowFlags);
}

GOVDefaultRemovePages::GOVDefaultRemovePages(const GOVDefaultRemovePages& other)
    : GOVDefaultRemoveBase(other) {}

GOVDefaultRemovePages::~GOVDefaultRemovePages() = default;

GOVisitorBase* GOVDefaultRemovePages::Clone() const {
    return new GOVDefaultRemovePages(*this);
}

void GOVDefaultRemovePages::GetName(GString& out) const {
    LookupLocalizedString(defaultremovepages::kNameMessage, out);
}

void GOVDefaultRemovePages::GetDescription(GString& out) const {
    GetName(out);
}

int32_t GOVDefaultRemovePages::ModificationFlags() const {
    return kModifiesStructure;
}

void GOVDefaultRemovePages::WriteSettings(const GOTaggedRecord&) const {}

bool GOVDefaultRemovePages::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVDefaultRemovePages::ConfigurationCreated() {
    CreateRecordConfigurations(defaultremovepages::kRemovedMessage);
}

void GOVDefaultRemovePages::CreateRecordConfigurations(int32_t removedMessage) {
    SetMessage(removedMessage);
    // This is the visitor's own configuration, which has just been given the message, while
    // mRefused is an additional one with its own category and text.
    mRemoved = GetRecordConfiguration();
    mRefused = CreateRecordConfiguration(GetReportMode(), kRefusalCategory);
    SetRecordMessage(mRefused, defaultremovepages::kOnlyPageMessage);
}

int32_t GOVDefaultRemovePages::RemovePage(GOPage* page) {
    GODocument* document = GOContextStack::CurrentDocument();
    if (!document || !page)
        return 0;
    // The count is read afresh for each page: in a two-page document with both selected, the first
    // call sees 2 and deletes, the second sees 1 and records a refusal.
    if (document->GetPageCount() < 2) {
        if (mRefused && IsRecordEnabled(mRefused))
            AddInstance(mRefused);
        return 0;
    }
    GString label;
    int32_t fitKind = 0;
    double zoom = 100;
    const bool hasOpenAction = document->GetOpenAction(label, fitKind, zoom);
    {
        const defaultremovepages::NoPageScope scope;
        if (mRemoved && IsRecordEnabled(mRemoved))
            AddInstance(mRemoved);
    }
    document->DeletePage(page->GetPageIndex());
    // An open action that could not be understood is left as it is.
    if (hasOpenAction) {
        const defaultremovepages::NoPageScope scope;
        // By now the page is gone, so a GException from restoring the open action is passed to the
        // handler, and once that returns the page still counts as removed.
        try {
            document->SetOpenAction(label, fitKind, zoom);
        } catch (const GException&) {
            GetExceptionHandler().HandleException();
        }
    }
    return 1;
}

void CreateDefaultRemovePages() {
    Register(new GOVDefaultRemovePages());
}
