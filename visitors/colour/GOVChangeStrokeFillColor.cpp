/*
 * Gives an element that is both filled and stroked a single colour by copying one paint's colour
 * to the other. Text and paths arrive through separate callbacks, but both end in the Match
 * template, which needs only the colour accessors and the two flags. The direction is held in
 * mStrokeFromFill, which also picks the description and the message and is mirrored in the
 * settings table and the tagged record.
 */
#include "visitors/colour/GOVChangeStrokeFillColor.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changestrokefillcolor {

const int32_t kNameMessage = 474312;
const int32_t kFillFromStrokeText = 474310;
const int32_t kStrokeFromFillText = 474311;
const int32_t kStrokeChangedMessage = 4311250;
const int32_t kFillChangedMessage = 4311251;
const uint32_t kWorkflowFlags = 0x1000;
const int32_t kChanged = 3;
const GBuffer kStrokeFromFillKey("StrokeFromFill");

} // namespace changestrokefillcolor
} // namespace

GOVChangeStrokeFillColor::GOVChangeStrokeFillColor(bool strokeFromFill)
    : mStrokeFromFill(strokeFromFill) {
    // Limits the change to the contents of pages and forms.
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kPageAndFormContents));
    SetID(kVisitorID);
    // The member is initialised by now, so the declared default is the direction given to the
    // constructor.
    PublishDefaults();
    SetFlags(changestrokefillcolor::kWorkflowFlags);
}

GOVChangeStrokeFillColor::GOVChangeStrokeFillColor(const GOVChangeStrokeFillColor& other) = default;

GOVChangeStrokeFillColor::~GOVChangeStrokeFillColor() = default;

GOVisitorBase* GOVChangeStrokeFillColor::Clone() const {
    return new GOVChangeStrokeFillColor(*this);
}

int32_t GOVChangeStrokeFillColor::GetVersion() const {
    return 1;
}

void GOVChangeStrokeFillColor::GetName(GString& out) const {
    LookupLocalizedString(changestrokefillcolor::kNameMessage, out);
}

void GOVChangeStrokeFillColor::GetDescription(GString& out) const {
    LookupLocalizedString(mStrokeFromFill ? changestrokefillcolor::kStrokeFromFillText
                                          : changestrokefillcolor::kFillFromStrokeText,
                          out);
}

void GOVChangeStrokeFillColor::PublishDefaults() {
    DeclareSetting(changestrokefillcolor::kStrokeFromFillKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mStrokeFromFill)));
}

void GOVChangeStrokeFillColor::PublishValues() {
    SetSetting(changestrokefillcolor::kStrokeFromFillKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mStrokeFromFill)));
}

void GOVChangeStrokeFillColor::LoadSettings() {
    // A missing setting, or one that is not a bool, leaves the current direction in force.
    if (const bool* on =
            GetValueAs<bool>(GetSetting(changestrokefillcolor::kStrokeFromFillKey).Get()))
        mStrokeFromFill = *on;
}

void GOVChangeStrokeFillColor::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kStrokeFromFillTag, mStrokeFromFill);
}

bool GOVChangeStrokeFillColor::ReadSettings(const GOTaggedRecord& record) {
    record.ReadBool(kStrokeFromFillTag, mStrokeFromFill);
    // Brings the settings table in line with the member, so that a later LoadSettings does not
    // bring back the old direction.
    PublishValues();
    return true;
}

void GOVChangeStrokeFillColor::ConfigurationCreated() {
    SetMessage(mStrokeFromFill ? changestrokefillcolor::kStrokeChangedMessage
                               : changestrokefillcolor::kFillChangedMessage);
}

// Returns 0 without touching the element unless both paints are in use and their colours differ.
// Otherwise it sets one colour, counts one instance and returns kChanged.
template <class Element>
int32_t GOVChangeStrokeFillColor::Match(Element& element, bool filled, bool stroked) {
    if (!filled || !stroked)
        return 0;
    const GOColorSpec fill(element.GetFillColor());
    const GOColorSpec stroke(element.GetStrokeColor());
    // Equal colours need no edit, and leaving here keeps them out of the report. It also means
    // that a second run over a matched element finds nothing to do.
    if (fill == stroke)
        return 0;
    // With fill red and stroke blue, true makes both red and false makes both blue.
    if (mStrokeFromFill)
        element.SetStrokeColor(fill);
    else
        element.SetFillColor(stroke);
    AddOwnInstance();
    return changestrokefillcolor::kChanged;
}

int32_t GOVChangeStrokeFillColor::ChangeText(GOText* text) {
    return Match(*text, text->IsTextFilled(), text->IsTextStroked());
}

int32_t GOVChangeStrokeFillColor::ChangePath(GOPath* path) {
    return Match(*path, path->IsFilled(), path->IsStroked());
}

void CreateChangeStrokeFillColor(GOVisitorRegistration&) {
    // One prototype is registered, with the stroke taking the fill's colour; the other direction
    // is reached through the setting.
    Register(new GOVChangeStrokeFillColor(true));
}
