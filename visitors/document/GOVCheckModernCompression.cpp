#include "visitors/document/GOVCheckModernCompression.h"

#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "model/GOObjectKindSet.h"
#include "report/values/GrValueBool.h"
#include "visitors/document/GOVSelectModernCompression.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkmoderncompression {

const int32_t kNameMessage = 400460;
const int32_t kRecordMessage = 4301012;
const uint32_t kWorkflowFlags = 2;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;

} // namespace checkmoderncompression
} // namespace

GOVCheckModernCompression::GOVCheckModernCompression(bool ignoreUncompressed)
    : mIgnoreUncompressed(ignoreUncompressed) {
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(checkmoderncompression::kPageContentKind) |
                                     GOObjectKindSet(checkmoderncompression::kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(checkmoderncompression::kDocumentKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(checkmoderncompression::kWorkflowFlags);
    SetSelectVisitor(new GOVSelectModernCompression(ignoreUncompressed));
}

GOVCheckModernCompression::GOVCheckModernCompression(const GOVCheckModernCompression& other) =
    default;

GOVCheckModernCompression::~GOVCheckModernCompression() = default;

GOVisitorBase* GOVCheckModernCompression::Clone() const {
    return new GOVCheckModernCompression(*this);
}

void GOVCheckModernCompression::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckModernCompression::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckModernCompression::EndOfDocument(GODocument*) {
    SetViolated();
    AddOwnInstance();
}

void GOVCheckModernCompression::GetName(GString& out) const {
    LookupLocalizedString(checkmoderncompression::kNameMessage, out);
}

void GOVCheckModernCompression::ConfigurationCreated() {
    SetMessage(checkmoderncompression::kRecordMessage);
    SetRecordConstant(GetRecordConfiguration(), GName("IgnoreNonCompressed"),
                      GrValueBool::Get(mIgnoreUncompressed));
}

void CreateCheckModernCompression(GOVisitorRegistration&) {
    Register(new GOVCheckModernCompression(false));
}
