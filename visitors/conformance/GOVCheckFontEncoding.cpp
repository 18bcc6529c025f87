/*
 * Reports texts by their TrueType font, with the font test left to a select visitor. SelectCodeOf
 * maps mPDFAVersion to a code, AttachSelect builds the select from that code, and CheckTextBase
 * logs a finding for the text it is given. The constructor and ReadSettings attach a select that
 * fits the version; code that changes the version in another way has to call AttachSelect as well
 * before the select follows.
 */
#include "visitors/conformance/GOVCheckFontEncoding.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVFontNameFinding.h"
#include "visitors/output/GOVSelectPDFXTrueTypeFont.h"

namespace {
namespace checkfontencoding {

const int32_t kAllContentKinds = 83;
const int32_t kTextKinds = 26;
const uint32_t kWorkflowFlags = 0x2000;
const int32_t kNameMessage = 433360;
const int32_t kFindingMessage = 4310455;
const int32_t kDefaultVersion = 1;
const int32_t kPDFA1Code = 6;
const int32_t kPDFA2Code = 7;
const GBuffer kVersionKey("PDFAVersion");

GSharedObject<GValueImp> EncodingCheckVersionValue(int32_t version) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(version));
}

} // namespace checkfontencoding
} // namespace

GOVCheckFontEncoding::GOVCheckFontEncoding(int32_t pdfaVersion) : mPDFAVersion(pdfaVersion) {
    using namespace checkfontencoding;
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kAllContentKinds) | GOObjectKindSet(kTextKinds));
    SetID(kVisitorID);
    // Needs mPDFAVersion, which the initializer list has already set.
    AttachSelect();
    DeclareSetting(kVersionKey, EncodingCheckVersionValue(mPDFAVersion));
    SetFlags(kWorkflowFlags);
    SetSubID(0);
}

GOVCheckFontEncoding::GOVCheckFontEncoding(const GOVCheckFontEncoding& other)
    : GOVDefaultCheck(other), GOPDFXSupport::GOPartialPDFXCheck(other),
      mPDFAVersion(other.mPDFAVersion) {}

GOVCheckFontEncoding::~GOVCheckFontEncoding() = default;

GOVisitorBase* GOVCheckFontEncoding::Clone() const {
    return new GOVCheckFontEncoding(*this);
}

int32_t GOVCheckFontEncoding::GetVersion() const {
    return 2;
}

void GOVCheckFontEncoding::GetName(GString& out) const {
    LookupLocalizedString(checkfontencoding::kNameMessage, out);
}

// Values outside 2 to 4, negative ones included, get the PDF/A-1 code: 3 gives 7, while 0, 1 and 5
// give 6.
int32_t GOVCheckFontEncoding::SelectCodeOf(int32_t pdfaVersion) {
    using namespace checkfontencoding;
    return pdfaVersion >= 2 && pdfaVersion <= 4 ? kPDFA2Code : kPDFA1Code;
}

void GOVCheckFontEncoding::AttachSelect() {
    SetSelectVisitor(new GOVSelectPDFXTrueTypeFont(SelectCodeOf(mPDFAVersion)));
}

void GOVCheckFontEncoding::WriteSettings(const GOTaggedRecord& record) const {
    // The default 1 is left out of the record and marked by the list [1]; a version of 3 is
    // written under its tag with the list [2].
    const bool byDefault = mPDFAVersion == checkfontencoding::kDefaultVersion;
    if (!byDefault)
        record.WriteLong(kVersionTag, mPDFAVersion);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{byDefault ? 1 : 2});
}

bool GOVCheckFontEncoding::ReadSettings(const GOTaggedRecord& record) {
    // A record written for the default holds no tag: it reads back as the default.
    mPDFAVersion = checkfontencoding::kDefaultVersion;
    // The presence of the tag decides, not the version list that WriteSettings adds.
    if (record.Has(kVersionTag))
        record.ReadLong(kVersionTag, mPDFAVersion);
    // Has to follow the read above, or the select would be built for the default version.
    AttachSelect();
    PublishValues();
    return true;
}

void GOVCheckFontEncoding::PublishDefaults() {
    DeclareSetting(checkfontencoding::kVersionKey,
                   checkfontencoding::EncodingCheckVersionValue(mPDFAVersion));
}

void GOVCheckFontEncoding::PublishValues() {
    SetSetting(checkfontencoding::kVersionKey,
               checkfontencoding::EncodingCheckVersionValue(mPDFAVersion));
}

void GOVCheckFontEncoding::LoadSettings() {
    const int32_t* value = GetValueAs<int32_t>(GetSetting(checkfontencoding::kVersionKey).Get());
    // A missing value gives 0, not the default 1; SelectCodeOf maps both to the same code.
    mPDFAVersion = value ? *value : 0;
}

// Each call logs a finding and sets the violation, as the font is not tested again here.
void GOVCheckFontEncoding::CheckTextBase(GOTextBase* textBase) {
    GOVFontNameFinding::Log(*this, textBase);
    SetViolated();
}

void GOVCheckFontEncoding::ConfigurationCreated() {
    SetMessage(checkfontencoding::kFindingMessage);
}

void CreateCheckFontEncoding(GOVisitorRegistration&) {
    Register(new GOVCheckFontEncoding(checkfontencoding::kDefaultVersion));
}
