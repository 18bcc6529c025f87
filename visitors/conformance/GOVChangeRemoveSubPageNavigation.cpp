/*
 * Deletes one entry, PresSteps, from the page dictionaries, one page per call. ChangePage works on
 * the PDF dictionary behind the page and adds an instance for each page that had the entry;
 * ConfigurationCreated sets the message for the finding. The visitor has no settings, so reading
 * them always succeeds.
 */
#include "visitors/conformance/GOVChangeRemoveSubPageNavigation.h"

#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changeremovesubpagenavigation {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kPageKind = 3;
const int32_t kNameMessage = 476920;
const int32_t kRecordMessage = 4313530;

} // namespace changeremovesubpagenavigation
} // namespace

GOVChangeRemoveSubPageNavigation::GOVChangeRemoveSubPageNavigation() {
    using namespace changeremovesubpagenavigation;
    mStrategy.AddKinds(GOObjectKindSet(kPageKind));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
}

GOVChangeRemoveSubPageNavigation::GOVChangeRemoveSubPageNavigation(
    const GOVChangeRemoveSubPageNavigation& other) = default;

GOVChangeRemoveSubPageNavigation::~GOVChangeRemoveSubPageNavigation() = default;

GOVisitorBase* GOVChangeRemoveSubPageNavigation::Clone() const {
    return new GOVChangeRemoveSubPageNavigation(*this);
}

int32_t GOVChangeRemoveSubPageNavigation::GetVersion() const {
    return changeremovesubpagenavigation::kVersion;
}

void GOVChangeRemoveSubPageNavigation::GetName(GString& out) const {
    LookupLocalizedString(changeremovesubpagenavigation::kNameMessage, out);
}

void GOVChangeRemoveSubPageNavigation::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeRemoveSubPageNavigation::ReadSettings(const GOTaggedRecord&) {
    return true;
}

int32_t GOVChangeRemoveSubPageNavigation::ChangePage(GOPage* page) {
    if (!page)
        return 0;
    const GADict& dict = page->GetPageDict();
    // The checks run from left to right, so the key is looked up only in a dictionary that is
    // valid and not null. A page without the entry returns 0 and adds no instance.
    if (!dict.IsValid() || dict.IsNull() || !dict.HasKey(GName("PresSteps")))
        return 0;
    // Remove can be called through a const reference, so the entry goes although dict is const.
    // Only the page's link to its navigation nodes is cut; nothing here deals with the node
    // objects themselves.
    dict.Remove(GName("PresSteps"));
    AddOwnInstance();
    return 3;
}

void GOVChangeRemoveSubPageNavigation::ConfigurationCreated() {
    SetMessage(changeremovesubpagenavigation::kRecordMessage);
}

void CreateChangeRemoveSubPageNavigation(GOVisitorRegistration&) {
    Register(new GOVChangeRemoveSubPageNavigation);
}
