/*
 * Takes the contours of a page from its trim box or its selected line art and gives up when they
 * are unusable or cross. Otherwise ChangePage appends them to the page content as one path and
 * runs other visitors over the page: one selects the objects to cut, the next makes the clip, and
 * the top selection is removed again. The source is chosen by one flag, which travels between the
 * tagged record, the published settings and mUseTrimBox. ConfigurationCreated has to run before a
 * page is changed, as ChangePage reports through the configurations made there.
 */
#include "visitors/bleed/GOVChangeClipBleedAroundContour.h"

#include "core/geometry/GOPathSegments.h"
#include "core/localization/GProgressSection.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "visitors/bleed/GOVBleedContours.h"
#include "visitors/bleed/GOVSelectInContour.h"
#include "visitors/document/GOVDeferredProcess.h"
#include "visitors/document/GOVSelectInRegion.h"
#include "visitors/editing/GOVChangeMakeClip.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <memory>

namespace clipbleedaroundcontour {

const int32_t kName = 406230;
const uint32_t kFlags = 0xC01F080;
const int32_t kVersion = 1;
const int32_t kAnticipatedFailure = 15;
const GBuffer kUseTrimBoxKey("UseTrimBox");

// By finding, in the order the configurations are made.
const int32_t kMessages[GOVChangeClipBleedAroundContour::kFindingCount] = {
    4312600, 4312601, 4312602, 4312603, 4312607, 4312604, 4312605, 4312606};

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

// The contours as one stroked path in the page's own space.
std::unique_ptr<GOPath> ContourPath(const GTable<GetSelectedContoursVisitor::Compound>& contours,
                                    const GMatrix& fromDisplay) {
    // The points stay in display coordinates, the parts of all contours gathered in one geometry;
    // fromDisplay becomes the path's matrix and does the mapping.
    GOPathSegments geometry;
    for (int32_t i = 0; i < contours.GetCount(); ++i)
        for (int32_t k = 0; k < contours[i].GetCount(); ++k)
            geometry.Append(contours[i][k]);
    auto path = std::make_unique<GOPath>(GOGraphicsState(), geometry, fromDisplay);
    path->SetPaintStroke(true);
    return path;
}

} // namespace clipbleedaroundcontour

namespace clipbleed = clipbleedaroundcontour;

GOVChangeClipBleedAroundContour::GOVChangeClipBleedAroundContour()
    : mUseTrimBox(false), mConfigurations{} {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(clipbleed::kFlags);
}

GOVChangeClipBleedAroundContour::~GOVChangeClipBleedAroundContour() = default;

// Null for a finding outside 0 to 7, and for one inside that range until ConfigurationCreated has
// run, as the array starts zeroed.
GrRecordConfiguration* GOVChangeClipBleedAroundContour::GetConfiguration(int32_t finding) const {
    return finding >= 0 && finding < kFindingCount ? mConfigurations[finding] : nullptr;
}

// The copy is memberwise, so a clone points at the same record configurations as its source.
GOVisitorBase* GOVChangeClipBleedAroundContour::Clone() const {
    return new GOVChangeClipBleedAroundContour(*this);
}

int32_t GOVChangeClipBleedAroundContour::GetVersion() const {
    return clipbleed::kVersion;
}

void GOVChangeClipBleedAroundContour::GetName(GString& out) const {
    LookupLocalizedString(clipbleed::kName, out);
}

void GOVChangeClipBleedAroundContour::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeClipBleedAroundContour::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{clipbleed::kVersion});
    record.WriteBool(kUseTrimBoxTag, mUseTrimBox);
}

// A record of another version, or one without a readable flag, gives false for the flag and is not
// a failure: the method returns true either way. Publishing comes last so that the settings show
// the value just read.
bool GOVChangeClipBleedAroundContour::ReadSettings(const GOTaggedRecord& record) {
    mUseTrimBox = false;
    if (ReadVersions(record) == clipbleed::kVersion &&
        !record.ReadBool(kUseTrimBoxTag, mUseTrimBox))
        mUseTrimBox = false;
    PublishValues();
    return true;
}

void GOVChangeClipBleedAroundContour::PublishDefaults() {
    DeclareSetting(clipbleed::kUseTrimBoxKey, clipbleed::BoolValue(false));
}

void GOVChangeClipBleedAroundContour::PublishValues() {
    SetSetting(clipbleed::kUseTrimBoxKey, clipbleed::BoolValue(mUseTrimBox));
}

void GOVChangeClipBleedAroundContour::LoadSettings() {
    if (const bool* value = GetValueAs<bool>(GetSetting(clipbleed::kUseTrimBoxKey).Get()))
        mUseTrimBox = *value;
}

void GOVChangeClipBleedAroundContour::ConfigurationCreated() {
    for (int32_t finding = 0; finding < kFindingCount; ++finding) {
        // Only kClipped stands for work done and takes the visitor's severity; the other seven
        // tell of trouble with the contour and are set up as anticipated failures.
        mConfigurations[finding] =
            finding == kClipped
                ? CreateDefaultRecordConfiguration(GetSeverity())
                : CreateRecordConfiguration(GetReportMode(), clipbleed::kAnticipatedFailure);
        // The message ids do not rise with the findings: kFilled, number 4, takes 4312607, while
        // kNoLineArt, number 5, takes 4312604. A new finding needs its message at the same place
        // in the table.
        SetRecordMessage(mConfigurations[finding], clipbleed::kMessages[finding]);
    }
}

bool GOVChangeClipBleedAroundContour::IsComputerVisionAvailable() const {
    return true;
}

// Returns 0 on every path; the outcome shows in the findings alone. The contours are collected and
// tested for crossings before the path is appended, so a page turned down for its contours gets no
// path.
int32_t GOVChangeClipBleedAroundContour::ChangePage(GOPage* page) {
    if (page == nullptr)
        return 0;
    const GProgressSection section(0);
    ContourList contours;
    if (mUseTrimBox) {
        GOPathSegments box;
        box.AddRect(page->GetBox(GOPage::kTrimBox, true, GOPage::kPageMatrixSpace));
        GetSelectedContoursVisitor::Compound contour;
        contour.Append(box);
        contours.Append(contour);
    } else {
        GOVBleedObjectSet objects;
        if (!CollectSelectedContours(page, mConfigurations[kNoLineArt],
                                     mConfigurations[kNotLineArt], mConfigurations[kNotClosed],
                                     mConfigurations[kTooFewNodes], mConfigurations[kFilled],
                                     contours, objects))
            return 0;
    }
    GMatrix pageMatrix;
    page->GetPageMatrix(pageMatrix);
    {
        OwnedCompounds compounds;
        CompoundsFromContours(contours, compounds.Get());
        if (ContoursCross(compounds.Get())) {
            ReportContourIntersections(pageMatrix, compounds.Get(), mConfigurations[kSelfCrossing],
                                       mConfigurations[kCrossing]);
            return 0;
        }
    }
    GOContent* content = page->GetContent();
    if (content == nullptr)
        return 0;
    // The path has to be on the page before the visitors below run, as the clip is made from it.
    content->Append(clipbleed::ContourPath(contours, InverseOrIdentity(pageMatrix)));

    // Declared ahead of both branches, so it outlives the pop object that is built on it in either
    // of them.
    GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
    if (mUseTrimBox) {
        GOVSelectInRegion inTrimBox(GOPage::kTrimBox, true, true, false, false);
        page->Process(inTrimBox);
        const DeferredProcess pop(*page, removeTop);
        GOVChangeMakeClip clip;
        page->Process(clip);
    } else {
        GOVSelectOperator duplicate(GOVSelectOperator::kDuplicateTop);
        page->Process(duplicate);
        const DeferredProcess pop(*page, removeTop);
        GOVSelectInContour inContour(GOVSelectInContour::kPartlyInside, false, 10);
        page->Process(inContour);
        GOVChangeMakeClip clip;
        page->Process(clip);
    }
    AddInstance(mConfigurations[kClipped]);
    return 0;
}

void CreateChangeClipBleedAroundContour(GOVisitorRegistration&) {
    Register(new GOVChangeClipBleedAroundContour);
}
