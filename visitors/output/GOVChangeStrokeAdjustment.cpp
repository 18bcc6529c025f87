/*
 * Sets the stroke adjustment of stroked paths and stroked text to one of three states. ChangePath
 * and ChangeText apply the same rule to their own element type and touch nothing whose value
 * already matches. Much of the remaining code keeps the state in step between the member, the
 * published setting and the stored record. The record can hold it in two forms, a word for all
 * three states and a boolean for on and off, and its version list tells ReadSettings which of them
 * to expect.
 */
#include "visitors/output/GOVChangeStrokeAdjustment.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "report/values/GrValueString.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace changestrokeadjustment {

const int32_t kGOVChangeStrokeAdjustmentNameMessage = 410070;
const int32_t kGOVChangeStrokeAdjustmentDescriptionMessage = 410071;
const int32_t kOnMessage = 470701;
const int32_t kOffMessage = 470702;
const int32_t kDefaultMessage = 470703;
const int32_t kReportOnMessage = 4301147;
const int32_t kReportOffMessage = 4301148;
const int32_t kGOVChangeStrokeAdjustmentRecordMessage = 4308142;
const uint32_t kGOVChangeStrokeAdjustmentWorkflowFlags = 0x1F000;
const GBuffer kAdjustmentKey("StrokeAdjustment");
const GName kAdjustmentName("StrokeAdjustment");
const GName kReportKey("StrokeAdjustment");

GSharedObject<GValueImp> AdjustmentValue(GTriState value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GTriState>(value));
}

// Gives the words that ReadSettings compares against, so a change here needs the same change
// there. Any value other than yes or no is stored as "Default".
const char* StoredText(GTriState value) {
    switch (value) {
    case kTriStateNo:
        return "Off";
    case kTriStateYes:
        return "On";
    default:
        return "Default";
    }
}

} // namespace changestrokeadjustment

GOVChangeStrokeAdjustment::GOVChangeStrokeAdjustment(GTriState adjustment)
    : mAdjustment(adjustment) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(changestrokeadjustment::kGOVChangeStrokeAdjustmentWorkflowFlags);
}

GOVChangeStrokeAdjustment::~GOVChangeStrokeAdjustment() = default;

GOVisitorBase* GOVChangeStrokeAdjustment::Clone() const {
    return new GOVChangeStrokeAdjustment(*this);
}

int32_t GOVChangeStrokeAdjustment::GetVersion() const {
    // ReadSettings takes versions 1 and 2; WriteSettings still labels on and off as 1, since the
    // older form can express them.
    return 2;
}

void GOVChangeStrokeAdjustment::GetName(GString& out) const {
    LookupLocalizedString(changestrokeadjustment::kGOVChangeStrokeAdjustmentNameMessage, out);
}

void GOVChangeStrokeAdjustment::GetDescription(GString& out) const {
    using namespace changestrokeadjustment;
    LookupLocalizedString(kGOVChangeStrokeAdjustmentDescriptionMessage, out);
    GString value;
    // Any value that is neither yes nor no is described as the default.
    LookupLocalizedString(mAdjustment == kTriStateYes  ? kOnMessage
                          : mAdjustment == kTriStateNo ? kOffMessage
                                                       : kDefaultMessage,
                          value);
    out.ReplaceArgs(value);
}

void GOVChangeStrokeAdjustment::PublishDefaults() {
    DeclareSetting(changestrokeadjustment::kAdjustmentKey,
                   changestrokeadjustment::AdjustmentValue(mAdjustment));
}

void GOVChangeStrokeAdjustment::PublishValues() {
    SetSetting(changestrokeadjustment::kAdjustmentKey,
               changestrokeadjustment::AdjustmentValue(mAdjustment));
}

void GOVChangeStrokeAdjustment::LoadSettings() {
    if (const GTriState* adjustment =
            GetValueAs<GTriState>(GetSetting(changestrokeadjustment::kAdjustmentKey).Get()))
        mAdjustment = *adjustment;
}

void GOVChangeStrokeAdjustment::WriteSettings(const GOTaggedRecord& record) const {
    using namespace changestrokeadjustment;
    // The word is written for every state. For on, the record then holds "On", a true under tag 1
    // and version 1; for default it holds "Default" and version 2, without the boolean.
    record.WriteStringByName(kAdjustmentName, GBuffer(StoredText(mAdjustment)), true);
    if (mAdjustment == kTriStateYes || mAdjustment == kTriStateNo) {
        // A reader of version 1 reads on and off from tag 1.
        record.WriteBool(kOnTag, mAdjustment == kTriStateYes);
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    } else {
        // The boolean has no way to say default, so tag 1 is left out and version 1 is not
        // offered.
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
    }
}

bool GOVChangeStrokeAdjustment::ReadSettings(const GOTaggedRecord& record) {
    using namespace changestrokeadjustment;
    const int32_t version = ReadVersions(record);
    if (version == 1) {
        // Starting from false means that a read which leaves the variable untouched gives off.
        bool on = false;
        record.ReadBool(kOnTag, on);
        mAdjustment = on ? kTriStateYes : kTriStateNo;
    }
    // The word is read after the boolean and wins where both are present. A version 1 record
    // without the word keeps the result of the boolean, and an unknown word changes nothing.
    if (version == 1 || version == 2) {
        GBuffer text;
        if (record.ReadStringByName(kAdjustmentName, text)) {
            if (text == GBuffer("On"))
                mAdjustment = kTriStateYes;
            else if (text == GBuffer("Off"))
                mAdjustment = kTriStateNo;
            else if (text == GBuffer("Default"))
                mAdjustment = kTriStateAsk;
        }
    }
    // Reached for other versions too: they leave the adjustment as it was, publish it again and
    // still report success.
    PublishValues();
    return true;
}

void GOVChangeStrokeAdjustment::ConfigurationCreated() {
    using namespace changestrokeadjustment;
    SetMessage(kGOVChangeStrokeAdjustmentRecordMessage);
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    // The calls below use the configuration directly, so a missing or disabled one has to end
    // here.
    if (!configuration || !IsRecordEnabled(configuration))
        return;
    if (mAdjustment == kTriStateYes || mAdjustment == kTriStateNo)
        LogStringIDInRecord(configuration, kReportKey,
                            mAdjustment == kTriStateYes ? kReportOnMessage : kReportOffMessage);
    else if (IsKeyEnabled(configuration, kReportKey))
        SetRecordConstant(configuration, kReportKey, new GrValueString(GString()));
}

int32_t GOVChangeStrokeAdjustment::ChangePath(GOPath* path) {
    // A path that is only filled is passed over even if its value differs. With on asked for, a
    // stroked path already at kTriStateYes returns 0 and is not counted.
    if (!path->IsStroked() || path->GetStrokeAdjustment() == mAdjustment)
        return 0;
    path->SetStrokeAdjustment(mAdjustment);
    AddOwnInstance();
    return 3;
}

int32_t GOVChangeStrokeAdjustment::ChangeText(GOText* text) {
    // The same rule as in ChangePath, except that the text's own stroke test decides.
    if (!text->IsTextStroked() || text->GetStrokeAdjustment() == mAdjustment)
        return 0;
    text->SetStrokeAdjustment(mAdjustment);
    AddOwnInstance();
    return 3;
}

void CreateChangeStrokeAdjustment(GOVisitorRegistration&) {
    Register(new GOVChangeStrokeAdjustment(kTriStateYes));
}
