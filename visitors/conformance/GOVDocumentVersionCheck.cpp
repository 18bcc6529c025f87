/*
 * Common base for checks that compare a document against one version number. It keeps that number
 * in a member, in the tagged record and in the published settings, while a derived class supplies
 * the visitor ID, the flags and the starting version.
 */
#include "visitors/conformance/GOVDocumentVersionCheck.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOTaggedRecord.h"

namespace {
namespace documentversioncheck {

const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const GBuffer kVersionKey("Version");

} // namespace documentversioncheck
} // namespace

GOVDocumentVersionCheck::GOVDocumentVersionCheck(int32_t visitorID, uint32_t workflowFlags,
                                                 int32_t version)
    : mVersionSetting(version) {
    using namespace documentversioncheck;
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(visitorID);
    SetSubID(0);
    SetFlags(workflowFlags);
    // Runs this class's PublishDefaults even while a derived object is being built, because
    // virtual calls in a constructor do not reach further down.
    PublishDefaults();
}

GOVDocumentVersionCheck::GOVDocumentVersionCheck(const GOVDocumentVersionCheck& other) = default;

GOVDocumentVersionCheck::~GOVDocumentVersionCheck() = default;

void GOVDocumentVersionCheck::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kVersionTag, mVersionSetting);
}

bool GOVDocumentVersionCheck::ReadSettings(const GOTaggedRecord& record) {
    int32_t version = 0;
    // Read into a local first, so a record without the tag leaves the present version in place.
    // The value is published in both cases.
    if (record.ReadLong(kVersionTag, version))
        mVersionSetting = version;
    PublishValues();
    return true;
}

void GOVDocumentVersionCheck::PublishDefaults() {
    DeclareSetting(documentversioncheck::kVersionKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mVersionSetting)));
}

void GOVDocumentVersionCheck::PublishValues() {
    SetSetting(documentversioncheck::kVersionKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mVersionSetting)));
}

void GOVDocumentVersionCheck::LoadSettings() {
    const int32_t* version =
        GetValueAs<int32_t>(GetSetting(documentversioncheck::kVersionKey).Get());
    // Unlike ReadSettings, this does not keep the old number: with 4 in the member and no int32_t
    // setting, the result is 0.
    mVersionSetting = version ? *version : 0;
}
