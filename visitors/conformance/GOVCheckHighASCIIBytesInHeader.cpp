/*
 * Examines the first bytes of a PDF file from its header on and reports at most one finding per
 * document. CheckDocument reads the bytes and the version, Evaluate turns them into a finding
 * without touching the file, and the finding selects one of three record configurations, which
 * ConfigurationCreated must have made beforehand. Three switches tighten the test; they are held
 * as members and mirrored in the published settings and the tagged record.
 */
#include "visitors/conformance/GOVCheckHighASCIIBytesInHeader.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAPDFFile.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkhighasciibytes {

const int32_t kVersion = 2;
const int32_t kNameMessage = 494580;
const int32_t kHighBytesMessage = 4309730;
const int32_t kVersionFormatMessage = 4309731;
const int32_t kEndOfLineMessage = 4309732;
const uint32_t kWorkflowFlags = 0;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
// "%PDF-" and three version characters.
const int32_t kWellFormedLineEnd = 8;
const uint8_t kCR = 0x0D;
const uint8_t kLF = 0x0A;
const GBuffer kPDFACheckKey("UsePDFACheck");
const GBuffer kPDFA2CheckKey("UsePDFA2Check");
const GBuffer kVersionCheckKey("VersionCheck");

// Accepts 1.0 to 1.7 and 2.0 to 2.9, so 1.8 and 3.0 fail while 2.5 passes.
bool IsWellFormedHeaderVersion(int32_t major, int32_t minor) {
    return (major == 1 && minor >= 0 && minor <= 7) || (major == 2 && minor >= 0 && minor <= 9);
}

} // namespace checkhighasciibytes
} // namespace

GOVCheckHighASCIIBytesInHeader::GOVCheckHighASCIIBytesInHeader(bool pdfaCheck, bool pdfa2Check,
                                                               bool versionCheck)
    : mPDFACheck(pdfaCheck), mPDFA2Check(pdfa2Check), mVersionCheck(versionCheck),
      mHighBytes(nullptr), mEndOfLine(nullptr), mVersionFormat(nullptr) {
    using namespace checkhighasciibytes;
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(kWorkflowFlags);
    SetSubID(0);
}

// Copies the switches but not the configurations: a copy starts with null pointers and gets its
// own when ConfigurationCreated runs for it. Both bases are named because a hand-written copy
// constructor would otherwise default-construct them.
GOVCheckHighASCIIBytesInHeader::GOVCheckHighASCIIBytesInHeader(
    const GOVCheckHighASCIIBytesInHeader& other)
    : GOVDefaultCheck(other), GOPDFXSupport::GOPartialPDFXCheck(other),
      mPDFACheck(other.mPDFACheck), mPDFA2Check(other.mPDFA2Check),
      mVersionCheck(other.mVersionCheck), mHighBytes(nullptr), mEndOfLine(nullptr),
      mVersionFormat(nullptr) {}

GOVCheckHighASCIIBytesInHeader::~GOVCheckHighASCIIBytesInHeader() = default;

GOVisitorBase* GOVCheckHighASCIIBytesInHeader::Clone() const {
    return new GOVCheckHighASCIIBytesInHeader(*this);
}

int32_t GOVCheckHighASCIIBytesInHeader::GetVersion() const {
    return checkhighasciibytes::kVersion;
}

void GOVCheckHighASCIIBytesInHeader::GetName(GString& out) const {
    LookupLocalizedString(checkhighasciibytes::kNameMessage, out);
}

void GOVCheckHighASCIIBytesInHeader::WriteSettings(const GOTaggedRecord& record) const {
    const bool any = mPDFACheck || mPDFA2Check || mVersionCheck;
    if (any) {
        record.WriteBool(kPDFACheckTag, mPDFACheck);
        record.WriteBool(kPDFA2CheckTag, mPDFA2Check);
        record.WriteBool(kVersionCheckTag, mVersionCheck);
    }
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{any ? 2 : 1});
}

bool GOVCheckHighASCIIBytesInHeader::ReadSettings(const GOTaggedRecord& record) {
    // The switches are cleared first, so a record of any version but 2 means all off, whatever the
    // constructor was given.
    mPDFACheck = false;
    mPDFA2Check = false;
    mVersionCheck = false;
    if (ReadVersions(record) == 2) {
        record.ReadBool(kPDFACheckTag, mPDFACheck);
        record.ReadBool(kPDFA2CheckTag, mPDFA2Check);
        record.ReadBool(kVersionCheckTag, mVersionCheck);
    }
    PublishValues();
    return true;
}

void GOVCheckHighASCIIBytesInHeader::PublishDefaults() {
    using namespace checkhighasciibytes;
    DeclareSetting(kPDFACheckKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mPDFACheck)));
    DeclareSetting(kPDFA2CheckKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mPDFA2Check)));
    DeclareSetting(kVersionCheckKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mVersionCheck)));
}

void GOVCheckHighASCIIBytesInHeader::PublishValues() {
    using namespace checkhighasciibytes;
    SetSetting(kPDFACheckKey, GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mPDFACheck)));
    SetSetting(kPDFA2CheckKey, GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mPDFA2Check)));
    SetSetting(kVersionCheckKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mVersionCheck)));
}

// A missing value or one of another type is passed over, and the switch keeps its present state.
void GOVCheckHighASCIIBytesInHeader::LoadSettings() {
    using namespace checkhighasciibytes;
    if (const bool* value = GetValueAs<bool>(GetSetting(kPDFACheckKey).Get()))
        mPDFACheck = *value;
    if (const bool* value = GetValueAs<bool>(GetSetting(kPDFA2CheckKey).Get()))
        mPDFA2Check = *value;
    if (const bool* value = GetValueAs<bool>(GetSetting(kVersionCheckKey).Get()))
        mVersionCheck = *value;
}

// The tests run in a fixed order and the first failure wins. Take "%PDF-1.4", LF, "%", four bytes
// above 127, LF: 15 bytes, so lineEnd is 8 and walkEnd 10. The walk counts one marker and stops at
// 9 on the "%", the four high bytes at 10 to 13 are counted, and the result is kNone even with all
// switches on.
GOVCheckHighASCIIBytesInHeader::Finding
GOVCheckHighASCIIBytesInHeader::Evaluate(const GBuffer& bytes, int32_t major, int32_t minor) const {
    using namespace checkhighasciibytes;
    // Unsigned access is needed for the comparison with 127 below; as signed char, a high byte
    // would be negative and never count.
    const uint8_t* b = reinterpret_cast<const uint8_t*>(bytes.Data());
    const int32_t length = bytes.Length();
    int32_t lineEnd = -1;
    for (int32_t i = 0; i < length; ++i) {
        if (b[i] == kCR || b[i] == kLF) {
            lineEnd = i;
            break;
        }
    }
    // Reserves five bytes for the "%" and four more. Since i never passes walkEnd, b[i] and the
    // window up to i + 5 stay inside the buffer. Empty input leaves lineEnd at -1 and ends here as
    // kHighBytes.
    const int32_t walkEnd = length - 5;
    if (lineEnd < 0 || lineEnd >= walkEnd)
        return kHighBytes;
    int32_t markers = 0;
    int32_t i = lineEnd;
    // CR LF LF counts as two markers, as does LF CR. The test for i == lineEnd also keeps b[i - 1]
    // from being read in front of the buffer when the first byte is a line end.
    for (; i < walkEnd && (b[i] == kCR || b[i] == kLF); ++i) {
        // A CR LF pair is one marker.
        if (b[i] == kCR || i == lineEnd || b[i - 1] != kCR)
            ++markers;
    }
    // Comes before the test for "%", so surplus line ends are reported even if the comment is
    // missing too. With the switch off, blank lines are simply skipped.
    if (mPDFA2Check && markers > 1)
        return kEndOfLine;
    if (b[i] != '%')
        return kHighBytes;
    // With the switch on, the four bytes right after "%" must all be high; otherwise four anywhere
    // in the rest of the bytes read are enough. "%ab" followed by four high bytes passes only with
    // the switch off, as the strict window holds just two of them.
    const int32_t countEnd = mPDFACheck ? i + 5 : length;
    int32_t high = 0;
    for (int32_t at = i + 1; at < countEnd; ++at)
        if (b[at] > 127)
            ++high;
    if (high < 4)
        return kHighBytes;
    // The first line end must sit at offset 8, directly after "%PDF-1.4"; a trailing space moves
    // it to 9 and gives kVersionFormat, however valid the version is.
    if (mVersionCheck &&
        !(IsWellFormedHeaderVersion(major, minor) && lineEnd == kWellFormedLineEnd))
        return kVersionFormat;
    return kNone;
}

void GOVCheckHighASCIIBytesInHeader::CheckDocument(GODocument* document) {
    GAPDFFile* file = document ? document->GetPDFDoc().GetPDFFile() : nullptr;
    if (!file)
        return;
    // Throws 1000120 when the file has no header: the exception handler reports it.
    const int32_t headerOffset = file->GetHeaderOffset();
    // The file object is shared with other code, so its position is saved here and put back after
    // the read.
    const int64_t position = file->GetPosition();
    GBuffer bytes;
    file->SetPosition(headerOffset);
    // A failed read becomes an empty buffer, which Evaluate answers with kHighBytes.
    if (file->Read(bytes, kHeaderBytes) < 0)
        bytes = GBuffer();
    file->SetPosition(position);
    int32_t major = 0;
    int32_t minor = 0;
    document->GetPDFDoc().GetVersionRaw(major, minor);
    GrRecordConfiguration* configuration = nullptr;
    switch (Evaluate(bytes, major, minor)) {
    case kHighBytes:
        configuration = mHighBytes;
        break;
    case kEndOfLine:
        configuration = mEndOfLine;
        break;
    case kVersionFormat:
        configuration = mVersionFormat;
        break;
    case kNone:
        // Leaves before SetViolated, so a document that passes adds no instance.
        return;
    }
    SetViolated();
    AddInstance(configuration);
}

// Each finding has its own message and thus its own configuration. Creation may yield null, in
// which case no message is set.
void GOVCheckHighASCIIBytesInHeader::ConfigurationCreated() {
    using namespace checkhighasciibytes;
    mHighBytes = CreateDefaultRecordConfiguration(GetSeverity());
    if (mHighBytes)
        SetRecordMessage(mHighBytes, kHighBytesMessage);
    mEndOfLine = CreateDefaultRecordConfiguration(GetSeverity());
    if (mEndOfLine)
        SetRecordMessage(mEndOfLine, kEndOfLineMessage);
    mVersionFormat = CreateDefaultRecordConfiguration(GetSeverity());
    if (mVersionFormat)
        SetRecordMessage(mVersionFormat, kVersionFormatMessage);
}

// With all three switches off, kHighBytes is the only finding the registered prototype can
// produce.
void CreateCheckHighASCIIBytesInHeader(GOVisitorRegistration&) {
    Register(new GOVCheckHighASCIIBytesInHeader(false, false, false));
}
