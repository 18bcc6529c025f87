/*
 * Sets the flatness of paths and texts to one configured value. ChangePath and ChangeText share a
 * template that compares with a tolerance, sets the value and records an instance. The range and
 * the tolerance come from GOVSelectFlatness, and the remaining methods carry the value to and from
 * the settings, the tagged record and the report.
 */
#include "visitors/output/GOVChangeFlatness.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GNumericFunctions.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueNumber.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVSelectFlatness.h"

namespace {
namespace changeflatness {

const int32_t kNameMessage = 400160;
const int32_t kDescriptionMessage = 400161;
const int32_t kRecordMessage = 4308136;
const uint32_t kWorkflowFlags = 0x4000;
const GBuffer kFlatnessKey("Flatness");
enum : int32_t { kUnchanged = 0, kChanged = 3 };

// Has to wrap a double, the type LoadSettings looks for.
GSharedObject<GValueImp> DoubleValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

} // namespace changeflatness
} // namespace

// The value is clamped in the initialiser list, so PublishDefaults already declares the clamped
// one.
GOVChangeFlatness::GOVChangeFlatness(double required)
    : mRequired(GOVSelectFlatness::ClampFlatness(required)) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(changeflatness::kWorkflowFlags);
    // Objects in forms, patterns, glyphs, soft masks and appearances are changed too.
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
}

GOVChangeFlatness::GOVChangeFlatness(const GOVChangeFlatness& other) = default;

GOVChangeFlatness::~GOVChangeFlatness() = default;

GOVisitorBase* GOVChangeFlatness::Clone() const {
    return new GOVChangeFlatness(*this);
}

void GOVChangeFlatness::GetName(GString& out) const {
    LookupLocalizedString(changeflatness::kNameMessage, out);
}

void GOVChangeFlatness::GetDescription(GString& out) const {
    // The text must be loaded before ReplaceArgs can put the flatness into it.
    LookupLocalizedString(changeflatness::kDescriptionMessage, out);
    out.ReplaceArgs(GString(mRequired, 2));
}

void GOVChangeFlatness::PublishDefaults() {
    DeclareSetting(changeflatness::kFlatnessKey, changeflatness::DoubleValue(mRequired));
}

void GOVChangeFlatness::PublishValues() {
    SetSetting(changeflatness::kFlatnessKey, changeflatness::DoubleValue(mRequired));
}

void GOVChangeFlatness::LoadSettings() {
    if (const double* required = GetValueAs<double>(GetSetting(changeflatness::kFlatnessKey).Get()))
        mRequired = *required;
}

void GOVChangeFlatness::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteDouble(kFlatnessTag, mRequired);
}

bool GOVChangeFlatness::ReadSettings(const GOTaggedRecord& record) {
    // Read into a local first, so that a failed read keeps the present value and a stored one is
    // clamped before it reaches the member.
    double required = mRequired;
    if (record.ReadDouble(kFlatnessTag, required))
        mRequired = GOVSelectFlatness::ClampFlatness(required);
    // Runs after a failed read too, so the settings match the member in either case.
    PublishValues();
    return true;
}

void GOVChangeFlatness::ConfigurationCreated() {
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    SetMessage(changeflatness::kRecordMessage);
    // Without a record configuration there is nothing to attach the required flatness to.
    if (!configuration)
        return;
    // The temporary GrValueRef lives until the end of the full expression, so the pointer from
    // Get() stays valid during the call.
    SetRecordConstant(configuration, GName("RequiredFlatness"),
                      GrValueRef(new GrValueNumber(mRequired)).Get());
}

// Works for any element type with GetFlatness and SetFlatness, which spares the path and text
// versions a copy. Defined here, it can be instantiated implicitly only in this file.
template <class Element>
int32_t GOVChangeFlatness::ChangeFlatnessOf(Element& element) {
    // The tolerance keeps values that differ by mere rounding from being rewritten and reported.
    if (IsNearlyEqual(element.GetFlatness(), mRequired, GOVSelectFlatness::kTolerance,
                      GComparisonTolerance::GetRelative()))
        return changeflatness::kUnchanged;
    element.SetFlatness(mRequired);
    AddOwnInstance();
    return changeflatness::kChanged;
}

int32_t GOVChangeFlatness::ChangePath(GOPath* path) {
    return ChangeFlatnessOf(*path);
}

int32_t GOVChangeFlatness::ChangeText(GOText* text) {
    return ChangeFlatnessOf(*text);
}

// The prototype asks for 1.0: a path clearly off that value is set to it and recorded, while one
// at 1.0 is left alone.
void CreateChangeFlatness(GOVisitorRegistration&) {
    Register(new GOVChangeFlatness(1.0));
}
