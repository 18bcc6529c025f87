/*
 * Tests the selected contours of a page and then their offset outlines for crossings, and keeps
 * the one setting that drives this, the offset. CheckPage goes in stages, and a stage that fails
 * ends the page: collecting the contours, testing them against themselves and one another,
 * offsetting them, testing the results. The findings it hands on come from the table that
 * ConfigurationCreated fills, so that call has to precede a check. The offset travels between
 * member, tagged record and published setting through the read, write, publish and load methods.
 */
#include "visitors/bleed/GOVCheckBleedContours.h"

#include "core/localization/GProgressSection.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/geometry/facade/GpgCompound.h"
#include "model/GOPage.h"
#include "visitors/bleed/GOVBleedContours.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace checkbleedcontours {

const int32_t kName = 406210;
const uint32_t kFlags = 0xC01F080;
const int32_t kVersion = 1;
const int32_t kAnticipatedFailure = 15;
const int32_t kBevelJoin = 2;
const double kMiterLimit = 10;
const GBuffer kOffsetKey("Offset");

// By finding, in the order the configurations are made.
const int32_t kMessages[GOVCheckBleedContours::kFindingCount] = {
    4312500, 4312501, 4312502, 4312508, 4312503, 4312504, 4312505, 4312506, 4312507};

GSharedObject<GValueImp> DoubleValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

} // namespace checkbleedcontours

namespace cbc = checkbleedcontours;

// The configuration table starts out all null, and GetConfiguration returns null until
// ConfigurationCreated has run. The member and the declared setting both start from
// kDefaultOffset, about 8.504.
GOVCheckBleedContours::GOVCheckBleedContours() : mOffset(kDefaultOffset), mConfigurations{} {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(cbc::kFlags);
}

GOVCheckBleedContours::~GOVCheckBleedContours() = default;

// An index outside the table gives null rather than reading past it.
GrRecordConfiguration* GOVCheckBleedContours::GetConfiguration(int32_t finding) const {
    return finding >= 0 && finding < kFindingCount ? mConfigurations[finding] : nullptr;
}

GOVisitorBase* GOVCheckBleedContours::Clone() const {
    return new GOVCheckBleedContours(*this);
}

int32_t GOVCheckBleedContours::GetVersion() const {
    return cbc::kVersion;
}

void GOVCheckBleedContours::GetName(GString& out) const {
    LookupLocalizedString(cbc::kName, out);
}

void GOVCheckBleedContours::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckBleedContours::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{cbc::kVersion});
    record.WriteDouble(kOffsetTag, mOffset);
}

// A record of another version leaves the default offset in force. A record of the current version
// without a readable offset gives 0 instead. Both cases return true, and the value is published so
// that the setting matches the member.
bool GOVCheckBleedContours::ReadSettings(const GOTaggedRecord& record) {
    mOffset = kDefaultOffset;
    if (ReadVersions(record) == cbc::kVersion && !record.ReadDouble(kOffsetTag, mOffset))
        mOffset = 0;
    PublishValues();
    return true;
}

void GOVCheckBleedContours::PublishDefaults() {
    DeclareSetting(cbc::kOffsetKey, cbc::DoubleValue(kDefaultOffset));
}

void GOVCheckBleedContours::PublishValues() {
    SetSetting(cbc::kOffsetKey, cbc::DoubleValue(mOffset));
}

void GOVCheckBleedContours::LoadSettings() {
    // A setting that is absent or holds no double leaves the member as it was.
    if (const double* value = GetValueAs<double>(GetSetting(cbc::kOffsetKey).Get()))
        mOffset = *value;
}

void GOVCheckBleedContours::ConfigurationCreated() {
    for (int32_t finding = 0; finding < kFindingCount; ++finding) {
        // Only crossings of the bleed outlines are results of the check itself and take its
        // severity. The other findings say that the contours could not be checked, so they are
        // made with the report mode and the anticipated failure code.
        const bool own = finding == kBleedSelfCrossing || finding == kBleedCrossing;
        mConfigurations[finding] =
            own ? CreateDefaultRecordConfiguration(GetSeverity())
                : CreateRecordConfiguration(GetReportMode(), cbc::kAnticipatedFailure);
        SetRecordMessage(mConfigurations[finding], cbc::kMessages[finding]);
    }
}

bool GOVCheckBleedContours::IsComputerVisionAvailable() const {
    // The check works on geometry alone, so it has nothing to wait for.
    return true;
}

void GOVCheckBleedContours::CheckPage(GOPage* page) {
    if (page == nullptr)
        return;
    const GProgressSection section(0);
    ContourList contours;
    GOVBleedObjectSet objects;
    if (!CollectSelectedContours(page, mConfigurations[kNoLineArt], mConfigurations[kNotLineArt],
                                 mConfigurations[kNotClosed], mConfigurations[kTooFewNodes],
                                 mConfigurations[kFilled], contours, objects))
        return;
    GMatrix pageMatrix;
    page->GetPageMatrix(pageMatrix);
    OwnedCompounds outlines;
    {
        // The original compounds live only in this block; the outlines outlast it for the second
        // test.
        OwnedCompounds compounds;
        CompoundsFromContours(contours, compounds.Get());
        std::vector<bool> clearRings;
        // The call also fills clearRings, which the offsetting below reads by compound index.
        // Contours that already cross are reported and not offset, so their outlines give no
        // further findings.
        if (ContoursCross(compounds.Get(), clearRings)) {
            ReportContourIntersections(pageMatrix, compounds.Get(), mConfigurations[kSelfCrossing],
                                       mConfigurations[kCrossing]);
            return;
        }
        for (int32_t i = 0; i < compounds.Get().GetCount(); ++i) {
            const GpgCompound* c = compounds.Get()[i];
            // A null compound yields a null outline, which keeps the positions of both tables the
            // same. Release hands the new outline over to the table, which owns it from then on.
            outlines.Get().Append(c ? OffsetContour(*c, clearRings[size_t(i)], mOffset,
                                                    cbc::kBevelJoin, cbc::kMiterLimit)
                                          .Release()
                                    : nullptr);
        }
    }
    if (ContoursCross(outlines.Get()))
        ReportContourIntersections(pageMatrix, outlines.Get(), mConfigurations[kBleedSelfCrossing],
                                   mConfigurations[kBleedCrossing]);
}

void CreateCheckBleedContours(GOVisitorRegistration&) {
    Register(new GOVCheckBleedContours);
}
