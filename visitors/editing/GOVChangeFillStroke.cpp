/*
 * Switches the fill and the stroke of paths and text on or off, independently of each other. Both
 * choices are three-valued, and kTriStateAsk means that this paint is left as it is. The same two
 * fields drive the description, the validation, the log entries and the changes, and they are
 * mirrored in two named settings and two record tags. ChangePath and ChangeText follow the same
 * pattern: alter only what differs from the wanted state, then report a single change for the
 * element.
 */
#include "visitors/editing/GOVChangeFillStroke.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace changefillstroke {

const int32_t kNameMessage = 410145;
const int32_t kFillDescription = 410146;
const int32_t kStrokeDescription = 410147;
const int32_t kBothDescription = 410148;
const int32_t kOnWord = 471132;
const int32_t kOffWord = 471133;
const int32_t kNoEffectMessage = 471134;
const int32_t kOneRecordMessage = 4301145;
const int32_t kBothRecordMessage = 4301146;
const int32_t kFillText = 4301142;
const int32_t kStrokeText = 4301143;
const int32_t kOnText = 4301147;
const int32_t kOffText = 4301148;
const uint32_t kWorkflowFlags = 4096;
const int32_t kNonzeroRule = 1;
// Shared by declaring, setting and loading, so the names can't drift apart. The constructor uses
// both keys through PublishDefaults, so objects of this class must be created only after these
// statics are initialised.
const GBuffer kFillKey("FillSetting");
const GBuffer kStrokeKey("StrokeSetting");

GSharedObject<GValueImp> Value(GTriState value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GTriState>(value));
}

// Whatever isn't kTriStateYes gives the off word, kTriStateAsk included, so a caller has to pick
// out a paint that is left alone before asking for its word.
GString Word(GTriState value) {
    GString word;
    LookupLocalizedString(value == kTriStateYes ? kOnWord : kOffWord, word);
    return word;
}

// Maps a stored number to one of the three named states. An unrecognised number becomes
// kTriStateNo, so the fields never receive a value outside the enumeration from a record.
GTriState FromRecord(int32_t stored) {
    return stored == kTriStateAsk   ? kTriStateAsk
           : stored == kTriStateYes ? kTriStateYes
                                    : kTriStateNo;
}

} // namespace changefillstroke

namespace cfs = changefillstroke;

GOVChangeFillStroke::GOVChangeFillStroke(GTriState fill, GTriState stroke)
    : mFill(fill), mStroke(stroke) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
    SetFlags(cfs::kWorkflowFlags);
    // Declares the constructor's arguments as the defaults. The call is virtual, but during
    // construction it runs this class's version, even for a derived object.
    PublishDefaults();
}

GOVChangeFillStroke::~GOVChangeFillStroke() = default;

GOVisitorBase* GOVChangeFillStroke::Clone() const {
    return new GOVChangeFillStroke(*this);
}

void GOVChangeFillStroke::GetName(GString& out) const {
    LookupLocalizedString(cfs::kNameMessage, out);
}

void GOVChangeFillStroke::GetDescription(GString& out) const {
    // The stroke is tested first, and the paint that isn't kTriStateAsk supplies the word. Fill
    // yes with stroke ask takes text 410146 and the word 471132.
    if (mStroke == kTriStateAsk) {
        LookupLocalizedString(cfs::kFillDescription, out);
        out.ReplaceArgs(cfs::Word(mFill));
    } else if (mFill == kTriStateAsk) {
        LookupLocalizedString(cfs::kStrokeDescription, out);
        out.ReplaceArgs(cfs::Word(mStroke));
    } else {
        LookupLocalizedString(cfs::kBothDescription, out);
        out.ReplaceArgs(cfs::Word(mFill), cfs::Word(mStroke));
    }
}

// One paint to change is enough. With both at kTriStateAsk, neither branch in ChangePath or
// ChangeText could apply.
bool GOVChangeFillStroke::Validate(GString& why) const {
    if (mFill != kTriStateAsk || mStroke != kTriStateAsk)
        return true;
    LookupLocalizedString(cfs::kNoEffectMessage, why);
    return false;
}

void GOVChangeFillStroke::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kFillTag, mFill);
    record.WriteLong(kStrokeTag, mStroke);
}

bool GOVChangeFillStroke::ReadSettings(const GOTaggedRecord& record) {
    // An absent tag reads as 0, off.
    int32_t stored = 0;
    record.ReadLong(kFillTag, stored);
    mFill = cfs::FromRecord(stored);
    record.ReadLong(kStrokeTag, stored);
    mStroke = cfs::FromRecord(stored);
    // The settings must follow the fields read here, or a later LoadSettings could restore the
    // earlier states.
    PublishValues();
    return true;
}

void GOVChangeFillStroke::PublishDefaults() {
    DeclareSetting(cfs::kFillKey, cfs::Value(mFill));
    DeclareSetting(cfs::kStrokeKey, cfs::Value(mStroke));
}

void GOVChangeFillStroke::PublishValues() {
    SetSetting(cfs::kFillKey, cfs::Value(mFill));
    SetSetting(cfs::kStrokeKey, cfs::Value(mStroke));
}

void GOVChangeFillStroke::LoadSettings() {
    if (const GTriState* fill = GetValueAs<GTriState>(GetSetting(cfs::kFillKey).Get()))
        mFill = *fill;
    if (const GTriState* stroke = GetValueAs<GTriState>(GetSetting(cfs::kStrokeKey).Get()))
        mStroke = *stroke;
}

void GOVChangeFillStroke::ConfigurationCreated() {
    // When one paint is left alone, the record names the other paint and its wanted state. Fill
    // ask with stroke yes logs 4301143 under "FillStroke" and 4301147 under
    // "RequiredFillStrokeState".
    if (mFill == kTriStateAsk || mStroke == kTriStateAsk) {
        SetMessage(cfs::kOneRecordMessage);
        if (!HasRecordConfiguration())
            return;
        const GTriState changing = mFill == kTriStateAsk ? mStroke : mFill;
        LogStringIDInRecord(GetRecordConfiguration(), GName("FillStroke"),
                            mFill == kTriStateAsk ? cfs::kStrokeText : cfs::kFillText);
        LogStringIDInRecord(GetRecordConfiguration(), GName("RequiredFillStrokeState"),
                            changing == kTriStateYes ? cfs::kOnText : cfs::kOffText);
        return;
    }
    // Reached only when both paints are to change, so neither state below can be kTriStateAsk and
    // a plain yes-or-no choice is enough.
    SetMessage(cfs::kBothRecordMessage);
    if (!HasRecordConfiguration())
        return;
    LogStringIDInRecord(GetRecordConfiguration(), GName("RequiredFillState"),
                        mFill == kTriStateYes ? cfs::kOnText : cfs::kOffText);
    LogStringIDInRecord(GetRecordConfiguration(), GName("RequiredStrokeState"),
                        mStroke == kTriStateYes ? cfs::kOnText : cfs::kOffText);
}

// Fill and stroke are handled in turn but share one flag, so a path changed in both counts once.
// With fill yes and stroke no, a path that is only stroked gets both changes and returns 3, while
// one already filled and not stroked returns 0.
int32_t GOVChangeFillStroke::ChangePath(GOPath* path) {
    if (!path)
        return 0;
    bool changed = false;
    if (mFill == kTriStateNo && path->IsFilled()) {
        path->SetPaintFill(0);
        // Reached only for a path without a fill, so one that is already filled keeps its own
        // winding rule.
        changed = true;
    } else if (mFill == kTriStateYes && !path->IsFilled()) {
        path->SetPaintFill(cfs::kNonzeroRule);
        changed = true;
    }
    if (mStroke == kTriStateNo && path->IsStroked()) {
        path->SetPaintStroke(false);
        changed = true;
    } else if (mStroke == kTriStateYes && !path->IsStroked()) {
        path->SetPaintStroke(true);
        changed = true;
    }
    if (!changed)
        return 0;
    AddOwnInstance();
    return 3;
}

// Works like ChangePath, but through the text's own fill and stroke calls. Switching both off
// leaves the text object in place; nothing is removed here.
int32_t GOVChangeFillStroke::ChangeText(GOText* text) {
    if (!text)
        return 0;
    bool changed = false;
    if (mFill == kTriStateNo && text->IsTextFilled()) {
        text->SetTextFill(0);
        changed = true;
    } else if (mFill == kTriStateYes && !text->IsTextFilled()) {
        text->SetTextFill(2);
        changed = true;
    }
    if (mStroke == kTriStateNo && text->IsTextStroked()) {
        text->SetTextStroke(false);
        changed = true;
    } else if (mStroke == kTriStateYes && !text->IsTextStroked()) {
        text->SetTextStroke(true);
        changed = true;
    }
    if (!changed)
        return 0;
    AddOwnInstance();
    return 3;
}

// The prototype starts with fill on and stroke off, which also become its declared defaults. It
// therefore passes Validate before any settings are loaded.
void CreateChangeFillStroke(GOVisitorRegistration&) {
    Register(new GOVChangeFillStroke(kTriStateYes, kTriStateNo));
}
