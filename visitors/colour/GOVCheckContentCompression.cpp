/*
 * Leaves the choice of pages to the select visitor attached in the constructor and keeps only the
 * logging for itself: CheckPage adds one instance for the page it is handed, without looking at
 * the page.
 */
#include "visitors/colour/GOVCheckContentCompression.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "visitors/document/GOVSelectContentCompression.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkcontentcompression {

const int32_t kNameMessage = 472500;
const int32_t kRecordMessage = 4308173;
const uint32_t kWorkflowFlags = 2;

} // namespace checkcontentcompression
} // namespace

GOVCheckContentCompression::GOVCheckContentCompression() {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetSelectVisitor(new GOVSelectContentCompression());
    SetID(kVisitorID);
    SetFlags(checkcontentcompression::kWorkflowFlags);
    SetSubID(0);
}

GOVCheckContentCompression::GOVCheckContentCompression(const GOVCheckContentCompression& other) =
    default;

GOVCheckContentCompression::~GOVCheckContentCompression() = default;

GOVisitorBase* GOVCheckContentCompression::Clone() const {
    return new GOVCheckContentCompression(*this);
}

void GOVCheckContentCompression::GetName(GString& out) const {
    LookupLocalizedString(checkcontentcompression::kNameMessage, out);
}

void GOVCheckContentCompression::GetDescription(GString& out) const {
    GetName(out);
}

// The check has no settings of its own, so nothing is written, and ReadSettings accepts a record
// of any content and leaves the object as the constructor made it.
void GOVCheckContentCompression::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckContentCompression::ReadSettings(const GOTaggedRecord&) {
    return true;
}

// The message belongs to the record configuration, so it is set here and not in the constructor.
void GOVCheckContentCompression::ConfigurationCreated() {
    SetMessage(checkcontentcompression::kRecordMessage);
}

void GOVCheckContentCompression::CheckPage(GOPage*) {
    AddOwnInstance();
}

void CreateCheckContentCompression(GOVisitorRegistration&) {
    Register(new GOVCheckContentCompression());
}
