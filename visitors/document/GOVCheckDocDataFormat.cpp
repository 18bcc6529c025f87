/*
 * Reports a document stored in the other data format than the wanted one. The work is split:
 * InstallSelectVisitor attaches a select that looks for the opposite of mDataFormat, and
 * CheckDocument adds an instance for the document it is given. The select is built from the value
 * mDataFormat has at that moment, so ReadSettings builds it anew. The texts come from the same
 * member, the description naming the wanted format and the logged constant the opposite one.
 */
#include "visitors/document/GOVCheckDocDataFormat.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "report/values/GrValueStringID.h"
#include "visitors/document/GOVSelectByDocDataFormat.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkdocdataformat {

const int32_t kNameMessage = 400465;
const int32_t kDescriptionMessage = 400466;
const int32_t kBinaryWord = 400468;
const int32_t kASCIIWord = 400467;
const int32_t kRecordMessage = 4301013;
const int32_t kASCIIText = 4300502;
const int32_t kBinaryText = 4300501;
const uint32_t kWorkflowFlags = 2;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const GBuffer kDocDataFormatKey("DocDataFormat");

} // namespace checkdocdataformat
} // namespace

GOVCheckDocDataFormat::GOVCheckDocDataFormat(int32_t dataFormat) : mDataFormat(dataFormat) {
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(checkdocdataformat::kPageContentKind) |
                                     GOObjectKindSet(checkdocdataformat::kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(checkdocdataformat::kDocumentKind));
    SetID(kVisitorID);
    SetFlags(checkdocdataformat::kWorkflowFlags);
    // This call and the next read mDataFormat, which the initialiser list has already set.
    PublishDefaults();
    InstallSelectVisitor();
}

GOVCheckDocDataFormat::GOVCheckDocDataFormat(const GOVCheckDocDataFormat& other) = default;

GOVCheckDocDataFormat::~GOVCheckDocDataFormat() = default;

GOVisitorBase* GOVCheckDocDataFormat::Clone() const {
    return new GOVCheckDocDataFormat(*this);
}

int32_t GOVCheckDocDataFormat::GetVersion() const {
    return 1;
}

void GOVCheckDocDataFormat::GetName(GString& out) const {
    LookupLocalizedString(checkdocdataformat::kNameMessage, out);
}

void GOVCheckDocDataFormat::GetDescription(GString& out) const {
    LookupLocalizedString(checkdocdataformat::kDescriptionMessage, out);
    // Stays empty for a value that is neither binary nor ASCII, and ReplaceArgs then gets the
    // empty text.
    GString format;
    if (mDataFormat == GOVSelectByDocDataFormat::kBinary)
        LookupLocalizedString(checkdocdataformat::kBinaryWord, format);
    else if (mDataFormat == GOVSelectByDocDataFormat::kASCII)
        LookupLocalizedString(checkdocdataformat::kASCIIWord, format);
    out.ReplaceArgs(format);
}

void GOVCheckDocDataFormat::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kDocDataFormatTag, mDataFormat);
}

bool GOVCheckDocDataFormat::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kDocDataFormatTag, mDataFormat);
    // The select attached by the constructor was built from the earlier format, so it has to be
    // replaced once the new one is read. PublishValues then keeps the published setting equal to
    // the member.
    InstallSelectVisitor();
    PublishValues();
    return true;
}

void GOVCheckDocDataFormat::PublishDefaults() {
    DeclareSetting(checkdocdataformat::kDocDataFormatKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mDataFormat)));
}

void GOVCheckDocDataFormat::PublishValues() {
    SetSetting(checkdocdataformat::kDocDataFormatKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mDataFormat)));
}

void GOVCheckDocDataFormat::LoadSettings() {
    if (const int32_t* format =
            GetValueAs<int32_t>(GetSetting(checkdocdataformat::kDocDataFormatKey).Get()))
        mDataFormat = *format;
}

// Needs no look at the document, as the format test belongs to the select.
void GOVCheckDocDataFormat::CheckDocument(GODocument*) {
    AddOwnInstance();
}

void GOVCheckDocDataFormat::ConfigurationCreated() {
    SetMessage(checkdocdataformat::kRecordMessage);
    // Depends on the setting alone and needs no document: wanted 1 (binary) logs the ASCII text,
    // any other value the binary text.
    LogOwnStringIDNoInstance(GName("DocFormat"), mDataFormat == GOVSelectByDocDataFormat::kBinary
                                                     ? checkdocdataformat::kASCIIText
                                                     : checkdocdataformat::kBinaryText);
}

// Turns the wanted format round: 1 (binary) gives a select for 2 (ASCII), and anything else gives
// a select for binary. This choice and the one in ConfigurationCreated must agree, or the report
// would name the wrong format.
void GOVCheckDocDataFormat::InstallSelectVisitor() {
    SetSelectVisitor(new GOVSelectByDocDataFormat(mDataFormat == GOVSelectByDocDataFormat::kBinary
                                                      ? GOVSelectByDocDataFormat::kASCII
                                                      : GOVSelectByDocDataFormat::kBinary));
}

void CreateCheckDocDataFormat(GOVisitorRegistration&) {
    Register(new GOVCheckDocDataFormat(GOVSelectByDocDataFormat::kBinary));
}
