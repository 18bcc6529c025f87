/*
 * Hands rounding rules for three units to GOVComparator, whose static functions hold them outside
 * this object, so they reach beyond this one visitor. A mode and a parameter per unit are kept in
 * two parallel arrays, filled by SetRule, LoadSettings or ReadSettings. VisitPage passes them on
 * without looking at the page, while BeginDocument and ResetRunState clear the comparator's rules
 * but leave the arrays alone. The rules therefore take effect from the first visited page of a
 * document onwards.
 */
#include "visitors/document/GOVChangeRoundingRules.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVComparator.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const int32_t kGOVChangeRoundingRulesName = 473930;
const int32_t kGOVChangeRoundingRulesVersion = 1;

// Per unit, in GOVComparator's order: the keys and tags of mode and parameter.
struct GOVChangeRoundingRulesUnit {
    const char* ruleKey;
    const char* paramKey;
    int32_t ruleTag;
    int32_t paramTag;
};

// Indexed by unit number in loops up to GOVComparator::kUnitCount, so that count must not exceed
// the rows here. A new unit needs a row, its own pair of tags and an entry in both arrays of the
// constructor.
const GOVChangeRoundingRulesUnit kGOVChangeRoundingRulesUnits[3] = {
    {"TextSize_Rule", "TextSize_Param1", GOVChangeRoundingRules::kTextSizeRuleTag,
     GOVChangeRoundingRules::kTextSizeParamTag},
    {"LineWidth_Rule", "LineWidth_Param1", GOVChangeRoundingRules::kLineWidthRuleTag,
     GOVChangeRoundingRules::kLineWidthParamTag},
    {"Coordinates_Rule", "Coordinates_Param1", GOVChangeRoundingRules::kCoordinatesRuleTag,
     GOVChangeRoundingRules::kCoordinatesParamTag},
};

GSharedObject<GValueImp> RoundingRulesLong(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> RoundingRulesDouble(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

} // namespace

GOVChangeRoundingRules::GOVChangeRoundingRules()
    : mModes{kKeepRule, kKeepRule, kKeepRule}, mParameters{0, 0, 0} {
    SetID(kVisitorID);
    SetFlags(0);
    PublishDefaults();
}

GOVChangeRoundingRules::GOVChangeRoundingRules(const GOVChangeRoundingRules& other) = default;

GOVChangeRoundingRules::~GOVChangeRoundingRules() = default;

// An unknown unit is ignored. Only the arrays change: the named settings keep their earlier values
// until PublishValues runs, and a LoadSettings before that would restore those.
void GOVChangeRoundingRules::SetRule(int32_t unit, int32_t mode, double parameter) {
    if (unit < 0 || unit >= GOVComparator::kUnitCount)
        return;
    mModes[unit] = mode;
    mParameters[unit] = parameter;
}

// Falls back to the constructor's initial mode for an unknown unit, so callers need no range
// check; GetParameter does the same with 0.
int32_t GOVChangeRoundingRules::GetMode(int32_t unit) const {
    return unit >= 0 && unit < GOVComparator::kUnitCount ? mModes[unit] : kKeepRule;
}

double GOVChangeRoundingRules::GetParameter(int32_t unit) const {
    return unit >= 0 && unit < GOVComparator::kUnitCount ? mParameters[unit] : 0;
}

GOVisitorBase* GOVChangeRoundingRules::Clone() const {
    return new GOVChangeRoundingRules(*this);
}

int32_t GOVChangeRoundingRules::GetVersion() const {
    return kGOVChangeRoundingRulesVersion;
}

void GOVChangeRoundingRules::GetName(GString& out) const {
    LookupLocalizedString(kGOVChangeRoundingRulesName, out);
}

void GOVChangeRoundingRules::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeRoundingRules::WriteSettings(const GOTaggedRecord& record) const {
    for (int32_t unit = 0; unit < GOVComparator::kUnitCount; ++unit) {
        record.WriteLong(kGOVChangeRoundingRulesUnits[unit].ruleTag, mModes[unit]);
        record.WriteDouble(kGOVChangeRoundingRulesUnits[unit].paramTag, mParameters[unit]);
    }
    record.WriteLongTable(GOTaggedRecord::kTagVersions,
                          GTable<int32_t>{kGOVChangeRoundingRulesVersion});
}

bool GOVChangeRoundingRules::ReadSettings(const GOTaggedRecord& record) {
    for (int32_t unit = 0; unit < GOVComparator::kUnitCount; ++unit) {
        // Both values are reset before reading, so a rule this object held earlier cannot survive
        // where the record supplies nothing.
        mModes[unit] = kKeepRule;
        mParameters[unit] = 0;
        record.ReadLong(kGOVChangeRoundingRulesUnits[unit].ruleTag, mModes[unit]);
        record.ReadDouble(kGOVChangeRoundingRulesUnits[unit].paramTag, mParameters[unit]);
    }
    PublishValues();
    return true;
}

// Declares the same neutral values the constructor gives the arrays, not the arrays' current
// contents; the two must stay equal.
void GOVChangeRoundingRules::PublishDefaults() {
    for (const GOVChangeRoundingRulesUnit& unit : kGOVChangeRoundingRulesUnits)
        DeclareSetting(GBuffer(unit.ruleKey), RoundingRulesLong(kKeepRule));
    for (const GOVChangeRoundingRulesUnit& unit : kGOVChangeRoundingRulesUnits)
        DeclareSetting(GBuffer(unit.paramKey), RoundingRulesDouble(0));
}

void GOVChangeRoundingRules::PublishValues() {
    for (int32_t unit = 0; unit < GOVComparator::kUnitCount; ++unit)
        SetSetting(GBuffer(kGOVChangeRoundingRulesUnits[unit].ruleKey),
                   RoundingRulesLong(mModes[unit]));
    for (int32_t unit = 0; unit < GOVComparator::kUnitCount; ++unit)
        SetSetting(GBuffer(kGOVChangeRoundingRulesUnits[unit].paramKey),
                   RoundingRulesDouble(mParameters[unit]));
}

// Mode and parameter are taken over separately, so a missing value leaves just that one member
// unchanged.
void GOVChangeRoundingRules::LoadSettings() {
    for (int32_t unit = 0; unit < GOVComparator::kUnitCount; ++unit) {
        const GOVChangeRoundingRulesUnit& keys = kGOVChangeRoundingRulesUnits[unit];
        if (const int32_t* mode = GetValueAs<int32_t>(GetSetting(GBuffer(keys.ruleKey)).Get()))
            mModes[unit] = *mode;
        if (const double* parameter = GetValueAs<double>(GetSetting(GBuffer(keys.paramKey)).Get()))
            mParameters[unit] = *parameter;
    }
}

// A mode below kNoRule sends nothing, and whatever rule the unit has at that moment stays in
// force. kNoRule itself is sent on, which makes it different from leaving the unit alone. With
// kNoRule for unit 0 and lower modes for units 1 and 2, only unit 0 is set. Later pages repeat the
// same calls.
void GOVChangeRoundingRules::VisitPage(GOPage*) {
    for (int32_t unit = 0; unit < GOVComparator::kUnitCount; ++unit)
        if (mModes[unit] >= GOVComparator::kNoRule)
            GOVComparator::SetUnitRule(unit, mModes[unit], mParameters[unit]);
}

// The rules outlive this object in the comparator, so they have to be cleared explicitly.
void GOVChangeRoundingRules::ResetRunState() {
    GOVComparator::ResetUnitRules();
}

// Starts each document without the rules of the one before; the first VisitPage sets them again.
void GOVChangeRoundingRules::BeginDocument() {
    GOVComparator::ResetUnitRules();
}

void CreateChangeRoundingRules(GOVisitorRegistration&) {
    Register(new GOVChangeRoundingRules());
}
