/*
 * Reports paths and clipping paths whose segment count exceeds a limit. The comparison is made by
 * a select visitor that BuildCandidate creates from mNumNodes; the path callbacks just count the
 * segments again to show the number. The limit is also stored under a tag in the settings record,
 * published as the "NumNodes" setting and shown in the report as a reference value.
 */
#include "visitors/output/GOVCheckPathLength.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GComparatorBase.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOPath.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueNumber.h"
#include "visitors/document/GOVSelectByPathLength.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace checkpathlength {

const int32_t kNameMessage = 410500;
const int32_t kRecordMessage = 4301123;
const uint32_t kFlags = 0x4000;
const int32_t kDefaultNumNodes = 1000;

const GBuffer kNumNodesKey("NumNodes");

} // namespace checkpathlength

GOVCheckPathLength::GOVCheckPathLength(int32_t numNodes) : mNumNodes(numNodes) {
    SetID(kVisitorID);
    SetFlags(checkpathlength::kFlags);
    SetSubID(0);
    // Clipping paths are added by their own kind, next to the contents, so that CheckClipPath gets
    // its objects too.
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                                  GOObjectKindSet(GOClipPath::kKind));
    // Both calls read mNumNodes, which the initializer has set by now.
    BuildCandidate();
    PublishDefaults();
}

GOVCheckPathLength::GOVCheckPathLength(const GOVCheckPathLength& other) = default;

GOVCheckPathLength::~GOVCheckPathLength() = default;

void GOVCheckPathLength::BuildCandidate() {
    // The comparison is strict: with a limit of 1000, a path of 1000 segments is not selected and
    // one of 1001 is. The visitor is created with the number as it is now, so a later change of
    // mNumNodes does not reach it by itself.
    SetSelectVisitor(new GOVSelectByPathLength(GComparatorBase::kGreaterThan, mNumNodes));
}

GOVisitorBase* GOVCheckPathLength::Clone() const {
    return new GOVCheckPathLength(*this);
}

int32_t GOVCheckPathLength::GetVersion() const {
    return 1;
}

void GOVCheckPathLength::GetName(GString& out) const {
    LookupLocalizedString(checkpathlength::kNameMessage, out);
}

void GOVCheckPathLength::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckPathLength::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kNumNodesTag, mNumNodes);
}

bool GOVCheckPathLength::ReadSettings(const GOTaggedRecord& record) {
    int32_t limit = 0;
    // A record without the tag leaves the limit as it was.
    if (record.ReadLong(kNumNodesTag, limit))
        mNumNodes = limit;
    // Runs after the limit is read, so that the selection and then the published setting take the
    // new number.
    BuildCandidate();
    PublishValues();
    return true;
}

void GOVCheckPathLength::PublishDefaults() {
    DeclareSetting(checkpathlength::kNumNodesKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mNumNodes)));
}

void GOVCheckPathLength::PublishValues() {
    SetSetting(checkpathlength::kNumNodesKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mNumNodes)));
}

void GOVCheckPathLength::LoadSettings() {
    if (const int32_t* limit = GetValueAs<int32_t>(GetSetting(checkpathlength::kNumNodesKey).Get()))
        mNumNodes = *limit;
}

void GOVCheckPathLength::ConfigurationCreated() {
    SetMessage(checkpathlength::kRecordMessage);
    if (!HasRecordConfiguration())
        return;
    // Shows the limit next to the finding; the count of the path itself is added per instance in
    // Report, under "NumNodes".
    SetRecordConstant(GetRecordConfiguration(), GName("ReferenceNumNodes"),
                      new GrValueNumber(mNumNodes));
}

void GOVCheckPathLength::Report(int32_t segments) {
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    if (!configuration || !IsRecordEnabled(configuration))
        return;
    // The instance comes first, as the value below is added to it. It is reported even if the
    // "NumNodes" key is switched off.
    AddInstance(configuration);
    const GName key("NumNodes");
    if (IsKeyEnabled(configuration, key))
        AddValue(configuration, key, GrValueRef(new GrValueNumber(segments)));
}

void GOVCheckPathLength::CheckPath(GOPath* path) {
    // No comparison with the limit here: the select visitor has made that decision already.
    Report(path->CountSegments());
}

void GOVCheckPathLength::CheckClipPath(GOClipPath* clipPath) {
    Report(clipPath->CountSegments());
}

void CreateCheckPathLength(GOVisitorRegistration&) {
    Register(new GOVCheckPathLength(checkpathlength::kDefaultNumNodes));
}
