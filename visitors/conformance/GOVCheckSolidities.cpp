/*
 * Compares the solidities that DeviceN spaces give their colorants across everything painted in a
 * run. The four content callbacks pass the colour spaces in use to ExamineColorSpace, which reads
 * the mixing hints and asks Agrees about one colorant at a time. Agrees keeps the first solidity
 * of each colorant in mSolidities, so the result depends on the order in which spaces are met: the
 * later, differing space is the one reported.
 */
#include "visitors/conformance/GOVCheckSolidities.h"

#include "core/containers/GTable.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GNumericFunctions.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GODeviceNMixingHints.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GANumber.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVDeviceNSpaces.h"

namespace {
namespace checksolidities {

const int32_t kNameMessage = 494300;
const int32_t kRecordMessage = 4310135;
const uint32_t kWorkflowFlags = 0x1000;
const double kSolidityTolerance = 0.1;

} // namespace checksolidities
} // namespace

GOVCheckSolidities::GOVCheckSolidities() {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
    SetFlags(checksolidities::kWorkflowFlags);
    SetSubID(0);
}

// The map is copied too, so a clone starts with the solidities its source has gathered.
GOVCheckSolidities::GOVCheckSolidities(const GOVCheckSolidities& other) = default;

GOVCheckSolidities::~GOVCheckSolidities() = default;

GOVisitorBase* GOVCheckSolidities::Clone() const {
    return new GOVCheckSolidities(*this);
}

void GOVCheckSolidities::GetName(GString& out) const {
    LookupLocalizedString(checksolidities::kNameMessage, out);
}

void GOVCheckSolidities::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckSolidities::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckSolidities::ConfigurationCreated() {
    SetMessage(checksolidities::kRecordMessage);
}

// The stored value is never replaced, so small steps cannot add up unnoticed. If 0.50 comes first,
// 0.58 agrees, but a following 0.66 does not, although it is close to 0.58.
bool GOVCheckSolidities::Agrees(const GBuffer& colorant, double solidity) {
    const auto known = mSolidities.find(colorant);
    if (known == mSolidities.end()) {
        mSolidities.emplace(colorant, solidity);
        return true;
    }
    return IsNearlyEqual(known->second, solidity, checksolidities::kSolidityTolerance,
                         GComparisonTolerance::GetRelative());
}

void GOVCheckSolidities::ExamineColorSpace(GOColorSpaceResource* space) {
    // The cast also gives null when no DeviceN space was found, so both cases end here.
    auto* deviceN = dynamic_cast<GOSpecialColorSpace*>(FindDeviceNSpace(space));
    if (!deviceN)
        return;
    try {
        GTable<GBuffer> remaining;
        deviceN->GetColorantNames(remaining);
        GADict hints;
        if (!deviceN->GetNChannelMixingHints(hints))
            return;
        // The leading :: is needed because the member function GetSolidities would otherwise hide
        // the free function.
        const std::optional<GADict> solidities = ::GetSolidities(hints);
        if (!solidities)
            return;
        bool hasDefault = false;
        double defaultSolidity = 0;
        GADictIterator it(*solidities);
        GName key;
        for (GAObject value; it.Next(key, value);) {
            // An entry that is not a number leaves its colorant in the remaining list, where the
            // default can still cover it.
            if (value.GetType() != GAObjectImp::kNumber)
                continue;
            const double solidity = GANumber(value).GetReal();
            const int32_t at = remaining.IndexOf(key.Text());
            if (at >= 0) {
                if (!Agrees(key.Text(), solidity)) {
                    AddOwnInstance();
                    SetViolated();
                    return;
                }
                // What is left after the loop are the colorants without a usable entry of their
                // own.
                remaining.RemoveAt(at);
            } else if (key.Text() == GBuffer("Default")) {
                hasDefault = true;
                defaultSolidity = solidity;
            }
        }
        if (!hasDefault)
            return;
        for (int32_t i = 0; i < remaining.GetCount(); ++i)
            if (!Agrees(remaining[i], defaultSolidity)) {
                AddOwnInstance();
                SetViolated();
                // Leaving at the first disagreement keeps it to one finding for this call;
                // solidities stored before that point stay in the map.
                return;
            }
    } catch (const GException&) {
        // A space whose colorants or mixing hints cannot be read is not judged further.
    }
}

void GOVCheckSolidities::CheckShading(GOShading* shading) {
    ExamineColorSpace(shading->GetColorSpace());
}

void GOVCheckSolidities::CheckImageInterface(GOImageInterface* image) {
    ExamineColorSpace(ImageColorSpaceOf(*image));
}

// Fill and stroke are examined separately, so one text can add two findings; CheckPath behaves the
// same way.
void GOVCheckSolidities::CheckText(GOText* text) {
    if (text->IsTextFilled())
        ExamineColorSpace(text->GetFillColor().GetColorSpace());
    if (text->IsTextStroked())
        ExamineColorSpace(text->GetStrokeColor().GetColorSpace());
}

void GOVCheckSolidities::CheckPath(GOPath* path) {
    if (path->IsFilled())
        ExamineColorSpace(path->GetFillColor().GetColorSpace());
    if (path->IsStroked())
        ExamineColorSpace(path->GetStrokeColor().GetColorSpace());
}

void CreateCheckSolidities(GOVisitorRegistration&) {
    Register(new GOVCheckSolidities());
}
