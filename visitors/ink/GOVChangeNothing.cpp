/*
 * Marks the content of a page as changed and alters nothing else. The strategy is given the page
 * kind alone, so ChangePage is the one hook with work to do, and as there are no settings, writing
 * them does nothing and reading them succeeds at once.
 */
#include "visitors/ink/GOVChangeNothing.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changenothing {

const int32_t kNameMessage = 410330;
const int32_t kPageKind = 3;

} // namespace changenothing
} // namespace

GOVChangeNothing::GOVChangeNothing() {
    mStrategy.AddKinds(GOObjectKindSet(changenothing::kPageKind));
    SetID(kVisitorID);
    SetFlags(0);
}

GOVChangeNothing::GOVChangeNothing(const GOVChangeNothing& other) = default;

GOVChangeNothing::~GOVChangeNothing() = default;

GOVisitorBase* GOVChangeNothing::Clone() const {
    return new GOVChangeNothing(*this);
}

void GOVChangeNothing::GetName(GString& out) const {
    LookupLocalizedString(changenothing::kNameMessage, out);
}

void GOVChangeNothing::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeNothing::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeNothing::ReadSettings(const GOTaggedRecord&) {
    return true;
}

int32_t GOVChangeNothing::ChangePage(GOPage* page) {
    // A page without a content is passed over.
    if (GOContent* content = page->GetContent())
        content->SetChanged();
    // The result stays 0 even when the content was just marked, so the page itself does not count
    // as changed.
    return 0;
}

void CreateChangeNothing(GOVisitorRegistration&) {
    Register(new GOVChangeNothing());
}
