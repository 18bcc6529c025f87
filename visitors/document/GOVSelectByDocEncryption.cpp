/*
 * Selects a document by how it is encrypted. DecideDocument takes the document's category bits,
 * tests them against the mask MaskOfType gives for the configured type, narrows the match by
 * handler name where that applies, and finally compares the outcome with the must-match flag. The
 * type, name and flag travel between members, published settings and tagged records; the result in
 * mSelected is not stored.
 */
#include "visitors/document/GOVSelectByDocEncryption.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "pdf/objects/GADoc.h"
#include "visitors/framework/GOTaggedRecord.h"

namespace {
namespace selectbydocencryption {

const int32_t kVersion = 3;
const int32_t kNameMessage = 492975;
const uint32_t kWorkflowFlags = 0x80000;
const GBuffer kTypeKey("ReqEncryptionType");
const GBuffer kNameKey("ReqEncryptionName");
const GBuffer kMustMatchKey("MustBeOption");

} // namespace selectbydocencryption
} // namespace

GOVSelectByDocEncryption::GOVSelectByDocEncryption(int32_t type, const GBuffer& name,
                                                   bool mustMatch)
    : mType(type), mName(name), mMustMatch(mustMatch), mSelected(false) {
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(selectbydocencryption::kWorkflowFlags);
    PublishDefaults();
}

GOVSelectByDocEncryption::GOVSelectByDocEncryption(const GOVSelectByDocEncryption& other) = default;

GOVSelectByDocEncryption::~GOVSelectByDocEncryption() = default;

// The type is an index into the table, and a mask may join several category bits. Type 4 gives 9,
// which is 8 + 1, so it accepts categories 8 and 1; type 6 gives 121, which is 64 + 32 + 16 + 8 +
// 1.
uint32_t GOVSelectByDocEncryption::MaskOfType(int32_t type) {
    static const uint32_t kMasks[] = {1, 8, 16, 2, 9, 17, 121, 4, 32, 33, 64, 65, 128, 129};
    // The upper bound must stay equal to the last index of the 14 entries. Codes outside the
    // table, such as -1 or 14, fall back to mask 1.
    return type >= 0 && type <= 13 ? kMasks[type] : 1;
}

GOVisitorBase* GOVSelectByDocEncryption::Clone() const {
    return new GOVSelectByDocEncryption(*this);
}

int32_t GOVSelectByDocEncryption::GetVersion() const {
    return selectbydocencryption::kVersion;
}

void GOVSelectByDocEncryption::GetName(GString& out) const {
    LookupLocalizedString(selectbydocencryption::kNameMessage, out);
}

void GOVSelectByDocEncryption::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kTypeTag, mType);
    record.WriteString(kNameTag, mName, true);
    record.WriteBool(kMustMatchTag, mMustMatch);
    // The version written depends on the type alone: type 9 lists 2, type 3 lists 1, and types 12
    // and 13 write no list here. A new type code needs a decision in this chain, or it is marked
    // as readable by version 1.
    if (mType >= 8 && mType <= 11)
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
    else if (mType != 12 && mType != 13)
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
}

bool GOVSelectByDocEncryption::ReadSettings(const GOTaggedRecord& record) {
    // The same three tags are read for every type, so the version list is not consulted here.
    record.ReadLong(kTypeTag, mType);
    record.ReadString(kNameTag, mName);
    record.ReadBool(kMustMatchTag, mMustMatch);
    PublishValues();
    return true;
}

void GOVSelectByDocEncryption::PublishDefaults() {
    DeclareSetting(selectbydocencryption::kTypeKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mType)));
    DeclareSetting(selectbydocencryption::kNameKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<GBuffer>(mName)));
    DeclareSetting(selectbydocencryption::kMustMatchKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mMustMatch)));
}

void GOVSelectByDocEncryption::PublishValues() {
    SetSetting(selectbydocencryption::kTypeKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mType)));
    SetSetting(selectbydocencryption::kNameKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<GBuffer>(mName)));
    SetSetting(selectbydocencryption::kMustMatchKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mMustMatch)));
}

void GOVSelectByDocEncryption::LoadSettings() {
    // Each setting is taken over on its own; one that is absent or yields no value of the expected
    // type leaves its member unchanged.
    if (const int32_t* type =
            GetValueAs<int32_t>(GetSetting(selectbydocencryption::kTypeKey).Get()))
        mType = *type;
    if (const GBuffer* name =
            GetValueAs<GBuffer>(GetSetting(selectbydocencryption::kNameKey).Get()))
        mName = *name;
    if (const bool* mustMatch =
            GetValueAs<bool>(GetSetting(selectbydocencryption::kMustMatchKey).Get()))
        mMustMatch = *mustMatch;
}

bool GOVSelectByDocEncryption::DecideDocument(GODocument* document) {
    const GADoc& doc = document->GetPDFDoc();
    const uint32_t category = uint32_t(doc.GetEncryptionKind());
    bool matches = (category & MaskOfType(mType)) != 0;
    // The handler name is fetched only for type 3 with a name given. An empty name accepts every
    // handler in that category.
    if (matches && mType == kOtherHandler && mName.Length() > 0) {
        GBuffer filter;
        doc.GetSecurityFilterName(filter);
        matches = filter == mName;
    }
    // Equality turns the test round when must-match is off: a document that fails the test (false)
    // is then selected, since false == false, and one that passes it is not.
    mSelected = matches == mMustMatch;
    return mSelected;
}
