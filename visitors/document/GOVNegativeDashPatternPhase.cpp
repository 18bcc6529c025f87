/*
 * Finds, reports and repairs negative dash phases on stroked paths and texts. One shared test,
 * NegativeDashPhase, serves both the selection and the change. The check carries the selection as
 * its select visitor and reports what it is given, while the change applies the test itself,
 * computes an equivalent phase with PositivePhase and writes it back with the unchanged dash
 * array. None of the three has settings to store.
 */
#include "visitors/document/GOVNegativeDashPatternPhase.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cmath>

namespace negativedashpatternphase {

const int32_t kSelectName = 474625;
const int32_t kCheckName = 474630;
const int32_t kCheckRecordMessage = 4311445;
const int32_t kChangeName = 474635;
const int32_t kChangeRecordMessage = 4311450;
const uint32_t kFlags = 0x4000;

// An object that is not stroked draws no dashes, so its phase is ignored whatever its value. The
// comparison is strict: a phase of 0 passes as good, and so does a NaN, which compares false.
bool NegativeDashPhase(const GOPaintParts& parts, bool stroked) {
    return stroked && parts.GetDashPhase() < 0;
}

} // namespace negativedashpatternphase

namespace ndpp = negativedashpatternphase;

GOVSelectNegativeDashPatternPhase::GOVSelectNegativeDashPatternPhase() {
    SetID(kVisitorID);
    SetFlags(ndpp::kFlags);
}

GOVSelectNegativeDashPatternPhase::~GOVSelectNegativeDashPatternPhase() = default;

GOVisitorBase* GOVSelectNegativeDashPatternPhase::Clone() const {
    return new GOVSelectNegativeDashPatternPhase(*this);
}

void GOVSelectNegativeDashPatternPhase::GetName(GString& out) const {
    LookupLocalizedString(ndpp::kSelectName, out);
}

void GOVSelectNegativeDashPatternPhase::GetDescription(GString& out) const {
    GetName(out);
}

void GOVSelectNegativeDashPatternPhase::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectNegativeDashPatternPhase::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectNegativeDashPatternPhase::SelectPath(GOPath* path) {
    return ndpp::NegativeDashPhase(*path, path->IsStroked());
}

bool GOVSelectNegativeDashPatternPhase::SelectText(GOText* text) {
    return ndpp::NegativeDashPhase(*text, text->IsTextStroked());
}

GOVCheckNegativeDashPatternPhase::GOVCheckNegativeDashPatternPhase() {
    SetID(kVisitorID);
    SetFlags(ndpp::kFlags);
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    // The check methods below test nothing themselves; this selection is what limits them to
    // negative phases.
    SetSelectVisitor(new GOVSelectNegativeDashPatternPhase());
}

GOVCheckNegativeDashPatternPhase::~GOVCheckNegativeDashPatternPhase() = default;

GOVisitorBase* GOVCheckNegativeDashPatternPhase::Clone() const {
    return new GOVCheckNegativeDashPatternPhase(*this);
}

void GOVCheckNegativeDashPatternPhase::GetName(GString& out) const {
    LookupLocalizedString(ndpp::kCheckName, out);
}

void GOVCheckNegativeDashPatternPhase::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckNegativeDashPatternPhase::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckNegativeDashPatternPhase::ReadSettings(const GOTaggedRecord&) {
    // Attaches the same selection as the constructor, so a check read from a record works with the
    // same condition as a newly made one.
    SetSelectVisitor(new GOVSelectNegativeDashPatternPhase());
    return true;
}

void GOVCheckNegativeDashPatternPhase::ConfigurationCreated() {
    SetMessage(ndpp::kCheckRecordMessage);
}

// Adds an instance without looking at the path, because the phase and the stroke were already
// tested by the select visitor.
void GOVCheckNegativeDashPatternPhase::CheckPath(GOPath*) {
    AddOwnInstance();
}

void GOVCheckNegativeDashPatternPhase::CheckText(GOText*) {
    AddOwnInstance();
}

GOVChangeNegativeDashPatternPhase::GOVChangeNegativeDashPatternPhase() {
    SetID(kVisitorID);
    SetFlags(ndpp::kFlags);
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
}

GOVChangeNegativeDashPatternPhase::~GOVChangeNegativeDashPatternPhase() = default;

// Shifts the phase by whole periods, which leaves the drawn pattern as it was. For dashes 3 2 and
// phase -7 the period is 5, the remainder is -2 and the result is 3. For the single entry 3 and
// phase -1 the period is doubled to 6 and the result is 5.
double GOVChangeNegativeDashPatternPhase::PositivePhase(const GTable<double>& dashes,
                                                        double phase) {
    double period = 0;
    for (int32_t i = 0; i < dashes.GetCount(); ++i)
        period += dashes[i];
    // An odd array repeats with dashes and gaps swapped: one period is twice the list.
    if (dashes.GetCount() % 2 != 0)
        period *= 2;
    // An empty array sums to 0 and ends here, as does a sum that overflows to infinity. The
    // negated comparison also catches a NaN period, which a plain "period <= 0" would let through.
    if (!(period > 0) || !std::isfinite(period) || !std::isfinite(phase))
        return 0;
    // The remainder at once, not the period added again and again: a phase far below 0 (or a
    // tiny period) would take without end.
    double result = std::fmod(phase, period);
    // fmod keeps the sign of the phase and stays smaller than the period in size, so adding the
    // period once is enough. A phase that is an exact multiple, such as -10 with period 5, leaves
    // a zero and needs no addition.
    if (result < 0)
        result += period;
    // A remainder a rounding below 0 comes back as the period itself.
    return result >= period ? 0 : result;
}

GOVisitorBase* GOVChangeNegativeDashPatternPhase::Clone() const {
    return new GOVChangeNegativeDashPatternPhase(*this);
}

void GOVChangeNegativeDashPatternPhase::GetName(GString& out) const {
    LookupLocalizedString(ndpp::kChangeName, out);
}

void GOVChangeNegativeDashPatternPhase::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeNegativeDashPatternPhase::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeNegativeDashPatternPhase::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVChangeNegativeDashPatternPhase::ConfigurationCreated() {
    SetMessage(ndpp::kChangeRecordMessage);
}

// Returns 0 for a path left untouched and 3 after a change. The new phase is never below 0, so
// running the change again finds nothing to do on the same path.
int32_t GOVChangeNegativeDashPatternPhase::ChangePath(GOPath* path) {
    if (!ndpp::NegativeDashPhase(*path, path->IsStroked()))
        return 0;
    // The array is held in a local table because SetDash takes array and phase together: the
    // entries go back as they were and only the phase differs.
    const GTable<double> dashes = path->GetDashArray();
    path->SetDash(dashes, PositivePhase(dashes, path->GetDashPhase()));
    AddOwnInstance();
    return 3;
}

// Works as ChangePath does, but whether the text is stroked comes from IsTextStroked and the
// result is written with SetDashPattern.
int32_t GOVChangeNegativeDashPatternPhase::ChangeText(GOText* text) {
    if (!ndpp::NegativeDashPhase(*text, text->IsTextStroked()))
        return 0;
    const GTable<double> dashes = text->GetDashArray();
    text->SetDashPattern(dashes, PositivePhase(dashes, text->GetDashPhase()));
    AddOwnInstance();
    return 3;
}

void CreateSelectNegativeDashPatternPhase(GOVisitorRegistration&) {
    Register(new GOVSelectNegativeDashPatternPhase());
}

void CreateCheckNegativeDashPatternPhase(GOVisitorRegistration&) {
    Register(new GOVCheckNegativeDashPatternPhase());
}

void CreateChangeNegativeDashPatternPhase(GOVisitorRegistration&) {
    Register(new GOVChangeNegativeDashPatternPhase());
}
