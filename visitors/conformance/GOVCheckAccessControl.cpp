/*
 * Checks the catalog's /Perms dictionary against a set of permission bits and reports what they do
 * not allow. CheckDocument either reports the whole dictionary or goes through its keys, and hands
 * an allowed DocMDP entry to CheckDocMDPSignature when digests are to be checked. Findings go
 * through Report, which uses one of three record configurations that ConfigurationCreated has to
 * make first. The bits and the digest switch also travel through a versioned record and through
 * published settings, where three of the four permission settings have the opposite sense of their
 * bit.
 */
#include "visitors/conformance/GOVCheckAccessControl.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/values/GrValueBuffer.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkaccesscontrol {

const int32_t kVersion = 3;
const uint32_t kWorkflowFlags = 0x80000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kNameMessage = 494456;
const int32_t kKeyMessage = 4310185;
const int32_t kPermsMessage = 4310186;
const int32_t kDigestMessage = 4310187;
const GBuffer kAllowKey("Allow");
const GBuffer kURKey("UR");
const GBuffer kUR3Key("UR3");
const GBuffer kDocMDPTypeKey("DocMDPType");
const GBuffer kDigestKey("Digest");

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

// Answers whether the setting holds a bool. If it does not, out keeps its old value, so callers
// must test the answer before they use out.
bool BoolSetting(const GOVCheckAccessControl& visitor, const GBuffer& key, bool& out) {
    const bool* value = GetValueAs<bool>(visitor.GetSetting(key).Get());
    if (value)
        out = *value;
    return value != nullptr;
}

} // namespace checkaccesscontrol
} // namespace

GOVCheckAccessControl::GOVCheckAccessControl(int32_t flags, bool checkDigests)
    : mFlags(flags), mCheckDigests(checkDigests), mPermsNotAllowed(nullptr),
      mKeyNotAllowed(nullptr), mDigestKey(nullptr) {
    using namespace checkaccesscontrol;
    // The check reads nothing but the catalog and what hangs from it, so the document kind is
    // added and the two content kinds are dropped.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
    PublishDefaults();
}

// The copy takes over the three configuration pointers as they are; it does not create
// configurations of its own.
GOVCheckAccessControl::GOVCheckAccessControl(const GOVCheckAccessControl& other) = default;

GOVCheckAccessControl::~GOVCheckAccessControl() = default;

GOVisitorBase* GOVCheckAccessControl::Clone() const {
    return new GOVCheckAccessControl(*this);
}

int32_t GOVCheckAccessControl::GetVersion() const {
    return checkaccesscontrol::kVersion;
}

void GOVCheckAccessControl::GetName(GString& out) const {
    LookupLocalizedString(checkaccesscontrol::kNameMessage, out);
}

void GOVCheckAccessControl::WriteSettings(const GOTaggedRecord& record) const {
    // Picks the lowest version that can express the state, because ReadSettings fills in whatever
    // a version leaves out. With digests checked, flags 13 (the default, 1 + 4 + 8) give version 1
    // and store neither value, and flags 15 give version 2 and store the flags. With digests off
    // it is version 3, which stores both.
    int32_t version = 3;
    if (mCheckDigests)
        version = mFlags == kDefaultFlags ? 1 : 2;
    if (version >= 2)
        record.WriteLong(kFlagsTag, mFlags);
    if (version == 3)
        record.WriteBool(kCheckDigestsTag, mCheckDigests);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
}

bool GOVCheckAccessControl::ReadSettings(const GOTaggedRecord& record) {
    // These are the values that version 1 implies, so they must be set before the version is
    // looked at. Version 2 then overrides only the flags, version 3 both; any other version number
    // leaves the defaults.
    mCheckDigests = true;
    mFlags = kDefaultFlags;
    const int32_t version = ReadVersions(record);
    if (version == 2) {
        record.ReadLong(kFlagsTag, mFlags);
    } else if (version == 3) {
        record.ReadBool(kCheckDigestsTag, mCheckDigests);
        record.ReadLong(kFlagsTag, mFlags);
    }
    PublishValues();
    return true;
}

void GOVCheckAccessControl::PublishDefaults() {
    using namespace checkaccesscontrol;
    // Allow is true when its bit is set, but the other three permission settings are true when
    // their bit is clear, meaning that the key is forbidden. PublishValues and LoadSettings have
    // to keep the same senses.
    DeclareSetting(kAllowKey, BoolValue((mFlags & kAllowPerms) != 0));
    DeclareSetting(kURKey, BoolValue((mFlags & kAllowUR) == 0));
    DeclareSetting(kUR3Key, BoolValue((mFlags & kAllowUR3) == 0));
    DeclareSetting(kDocMDPTypeKey, BoolValue((mFlags & kAllowDocMDP) == 0));
    DeclareSetting(kDigestKey, BoolValue(mCheckDigests));
}

void GOVCheckAccessControl::PublishValues() {
    using namespace checkaccesscontrol;
    SetSetting(kAllowKey, BoolValue((mFlags & kAllowPerms) != 0));
    SetSetting(kURKey, BoolValue((mFlags & kAllowUR) == 0));
    SetSetting(kUR3Key, BoolValue((mFlags & kAllowUR3) == 0));
    SetSetting(kDocMDPTypeKey, BoolValue((mFlags & kAllowDocMDP) == 0));
    SetSetting(kDigestKey, BoolValue(mCheckDigests));
}

void GOVCheckAccessControl::LoadSettings() {
    using namespace checkaccesscontrol;
    mFlags = 0;
    bool value = false;
    // The test of the answer keeps a value left over from the previous key from counting. A
    // missing setting leaves its bit clear, which forbids the entry. For example, Allow true, UR
    // false, UR3 false and DocMDPType true give 1 + 4 + 8 = 13.
    if (BoolSetting(*this, kAllowKey, value) && value)
        mFlags |= kAllowPerms;
    if (BoolSetting(*this, kURKey, value) && !value)
        mFlags |= kAllowUR;
    if (BoolSetting(*this, kUR3Key, value) && !value)
        mFlags |= kAllowUR3;
    if (BoolSetting(*this, kDocMDPTypeKey, value) && !value)
        mFlags |= kAllowDocMDP;
    // Unlike the flags, the digest switch is not reset first, so a missing setting leaves it
    // unchanged.
    BoolSetting(*this, kDigestKey, mCheckDigests);
}

// The key is optional: CheckDocument passes null when the dictionary as a whole is the finding,
// and then no key value is added.
void GOVCheckAccessControl::Report(GrRecordConfiguration* configuration, const GName* key) {
    static const GName kReportKey("Key");
    UseUniqueObjectID();
    if (IsRecordEnabled(configuration)) {
        AddInstance(configuration);
        if (key && IsKeyEnabled(configuration, kReportKey))
            AddValue(configuration, kReportKey, GrValueRef(new GrValueBuffer(key->Text())));
    }
    ClearUniqueObjectID();
    // The violation is set even if the configuration is disabled and no instance was added.
    SetViolated();
}

void GOVCheckAccessControl::CheckDocMDPSignature(const GADict& signature) {
    static const GName kReference("Reference");
    const GAObject references = signature.Get(kReference);
    if (references.GetType() != GAObjectImp::kArray)
        return;
    const GAArray array(references);
    for (int32_t i = 0; i < array.GetCount(); ++i) {
        // A reference that is no dictionary is refused by the object layer.
        const GADict reference(array.Get(i));
        GADictIterator entries(reference);
        GName key;
        while (entries.NextKey(key)) {
            // Zero marks an entry that is not one of the three digest keys; such entries are
            // passed over whatever the flags are.
            int32_t bit = 0;
            if (key == GName("DigestLocation"))
                bit = kAllowDigestLocation;
            else if (key == GName("DigestMethod"))
                bit = kAllowDigestMethod;
            else if (key == GName("DigestValue"))
                bit = kAllowDigestValue;
            if (bit != 0 && (mFlags & bit) == 0)
                Report(mDigestKey, &key);
        }
    }
}

void GOVCheckAccessControl::CheckDocument(GODocument* document) {
    static const GName kPerms("Perms");
    static const GName kDocMDP("DocMDP");
    if (!document)
        return;
    const GADict root = document->GetPDFDoc().GetRoot();
    if (!root.IsValid() || root.IsNull())
        return;
    const GAObject perms = root.Get(kPerms);
    if (perms.GetType() != GAObjectImp::kDict)
        return;
    // When /Perms itself is forbidden, one report covers it and its keys are not looked at.
    if ((mFlags & kAllowPerms) == 0) {
        Report(mPermsNotAllowed, nullptr);
        return;
    }
    GADictIterator entries{GADict(perms)};
    GName key;
    GAObject value;
    while (entries.Next(key, value)) {
        // Starting from false means that a key other than the three known ones is reported
        // whatever the flags are. With the default flags 13, UR and UR3 pass, while DocMDP is
        // reported because bit 2 is clear.
        bool allowed = false;
        if (key == kDocMDP)
            allowed = (mFlags & kAllowDocMDP) != 0;
        else if (key == GName("UR"))
            allowed = (mFlags & kAllowUR) != 0;
        else if (key == GName("UR3"))
            allowed = (mFlags & kAllowUR3) != 0;
        if (!allowed)
            Report(mKeyNotAllowed, &key);
        // The digests matter only where DocMDP is allowed; otherwise the key itself has just been
        // reported.
        if (mCheckDigests && (mFlags & kAllowDocMDP) != 0 && key == kDocMDP)
            CheckDocMDPSignature(GADict(value));
    }
}

void GOVCheckAccessControl::ConfigurationCreated() {
    using namespace checkaccesscontrol;
    // Each kind of finding gets a configuration with its own message, all with the same severity
    // and category. Creation may yield null, hence the test before each message is set.
    mPermsNotAllowed = CreateRecordConfiguration(GetSeverity(), GetCategory());
    if (mPermsNotAllowed)
        SetRecordMessage(mPermsNotAllowed, kPermsMessage);
    mKeyNotAllowed = CreateRecordConfiguration(GetSeverity(), GetCategory());
    if (mKeyNotAllowed)
        SetRecordMessage(mKeyNotAllowed, kKeyMessage);
    mDigestKey = CreateRecordConfiguration(GetSeverity(), GetCategory());
    if (mDigestKey)
        SetRecordMessage(mDigestKey, kDigestMessage);
}

void CreateCheckAccessControl(GOVisitorRegistration&) {
    // With the digest switch off, this instance is stored as version 3 even though its flags are
    // the default ones.
    Register(new GOVCheckAccessControl(GOVCheckAccessControl::kDefaultFlags, false));
}
