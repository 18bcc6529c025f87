/*
 * Checks the keys of a document's information dictionary against the rule chosen by a mode.
 * ConfigurationCreated prepares the own record and two more, and CheckDocument adds at most one
 * instance per call, to the record that fits the finding. The mode is held as an integer but
 * published as a GADocParams::WriteInfoDict value, so it is cast on the way into and out of the
 * settings.
 */
#include "visitors/output/GOVCheckInfoDictCompliance.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAWriteInfoDictValue.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkinfodictcompliance {

const int32_t kVersion = 2;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kCheckCategory = 3;
const int32_t kNameMessage = 476580;
const int32_t kDeprecatedMessage = 4312420;
const int32_t kPresentMessage = 4312421;
const int32_t kOtherKeysMessage = 4312422;
const GBuffer kModeKey("InfoDictCompliance");

// Whether the dictionary holds a key other than ModDate (and, with the creation date allowed,
// other than CreationDate).
bool HasOtherKeys(const GADict& info, bool creationDateAllowed) {
    const GName modDate("ModDate");
    const GName creationDate("CreationDate");
    GADictIterator it(info);
    GName key;
    // Stops at the first key that is not allowed, so an empty dictionary gives false. One with
    // ModDate and CreationDate gives false when the creation date is allowed and true when it is
    // not.
    while (it.NextKey(key))
        if (key != modDate && !(creationDateAllowed && key == creationDate))
            return true;
    return false;
}

} // namespace checkinfodictcompliance
} // namespace

GOVCheckInfoDictCompliance::GOVCheckInfoDictCompliance(int32_t mode)
    : mMode(mode), mPresent(nullptr), mOtherKeys(nullptr) {
    SetID(kVisitorID);
    SetFlags(checkinfodictcompliance::kWorkflowFlags);
    PublishDefaults();
}

// The mode is copied but the record pointers are not: they belong to the source's configuration.
// The copy has null pointers until its own ConfigurationCreated runs, so a new record member must
// be reset here as well.
GOVCheckInfoDictCompliance::GOVCheckInfoDictCompliance(const GOVCheckInfoDictCompliance& other)
    : GOVDefaultCheck(other), mMode(other.mMode), mPresent(nullptr), mOtherKeys(nullptr) {}

GOVCheckInfoDictCompliance::~GOVCheckInfoDictCompliance() = default;

GOVisitorBase* GOVCheckInfoDictCompliance::Clone() const {
    return new GOVCheckInfoDictCompliance(*this);
}

int32_t GOVCheckInfoDictCompliance::GetVersion() const {
    return checkinfodictcompliance::kVersion;
}

void GOVCheckInfoDictCompliance::GetName(GString& out) const {
    LookupLocalizedString(checkinfodictcompliance::kNameMessage, out);
}

void GOVCheckInfoDictCompliance::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kModeTag, mMode);
}

bool GOVCheckInfoDictCompliance::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kModeTag, mMode);
    // Needed after the read, or the named setting would still show the previous mode.
    PublishValues();
    return true;
}

void GOVCheckInfoDictCompliance::PublishDefaults() {
    DeclareSetting(checkinfodictcompliance::kModeKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<GADocParams::WriteInfoDict>(
                       GADocParams::WriteInfoDict(mMode))));
}

void GOVCheckInfoDictCompliance::PublishValues() {
    SetSetting(checkinfodictcompliance::kModeKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<GADocParams::WriteInfoDict>(
                   GADocParams::WriteInfoDict(mMode))));
}

void GOVCheckInfoDictCompliance::LoadSettings() {
    // The type asked for must be the enum type that PublishDefaults and PublishValues wrap, not
    // int32_t. If no such value is found the mode stays unchanged.
    if (const GADocParams::WriteInfoDict* mode = GetValueAs<GADocParams::WriteInfoDict>(
            GetSetting(checkinfodictcompliance::kModeKey).Get()))
        mMode = int32_t(*mode);
}

void GOVCheckInfoDictCompliance::CheckDocument(GODocument* document) {
    if (!document)
        return;
    const GADoc& doc = document->GetPDFDoc();
    const GAObject infoObject = doc.GetInfo();
    // A document without a usable information dictionary has nothing to report in any mode.
    if (!infoObject.IsValid() || !infoObject->AsDict())
        return;
    const GADict info(infoObject);
    // This mode tolerates both dates and uses the own record. A mode that is neither this nor
    // kInfoDictPDFX6 falls through both branches and reports nothing.
    if (mMode == GADocParams::kInfoDictPDF20) {
        if (checkinfodictcompliance::HasOtherKeys(info, true) &&
            IsRecordEnabled(GetRecordConfiguration()))
            AddOwnInstance();
    } else if (mMode == GADocParams::kInfoDictPDFX6) {
        // Without PieceInfo in the document root the mere presence of the dictionary is the
        // finding, even if it holds only ModDate. With PieceInfo the dictionary may exist, but any
        // key besides ModDate is reported, CreationDate included. The branches exclude each other,
        // so a disabled mPresent record does not lead on to the key test.
        if (!doc.GetRoot().HasKey(GName("PieceInfo"))) {
            if (IsRecordEnabled(mPresent))
                AddInstance(mPresent);
        } else if (checkinfodictcompliance::HasOtherKeys(info, false) &&
                   IsRecordEnabled(mOtherKeys)) {
            AddInstance(mOtherKeys);
        }
    }
}

void GOVCheckInfoDictCompliance::ConfigurationCreated() {
    SetMessage(checkinfodictcompliance::kDeprecatedMessage);
    // The extra records take the check's severity at this moment. Creation can yield null, hence
    // the tests before a message is set.
    mPresent = CreateRecordConfiguration(GetSeverity(), checkinfodictcompliance::kCheckCategory);
    if (mPresent)
        SetRecordMessage(mPresent, checkinfodictcompliance::kPresentMessage);
    mOtherKeys = CreateRecordConfiguration(GetSeverity(), checkinfodictcompliance::kCheckCategory);
    if (mOtherKeys)
        SetRecordMessage(mOtherKeys, checkinfodictcompliance::kOtherKeysMessage);
}

// The prototype starts in the PDF 2.0 mode; another mode arrives through ReadSettings or
// LoadSettings.
void CreateCheckInfoDictCompliance(GOVisitorRegistration&) {
    Register(new GOVCheckInfoDictCompliance(GADocParams::kInfoDictPDF20));
}
