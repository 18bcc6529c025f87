/*
 * Selects annotations by whether their print flag is in the wanted state. That state is a single
 * bool which SelectAnnotation compares with the flag, GetDescription puts into words, and the
 * settings methods carry between the record, the published setting and the field. Reading a record
 * publishes the value straight away, so that the setting and the field agree before LoadSettings
 * is called again.
 */
#include "visitors/structure/GOVSelectAnnotationByPrint.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/elements/GOAnnotation.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectannotationbyprint {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 3072;
const int32_t kNameMessage = 492670;
const int32_t kDescriptionMessage = 492671;
const int32_t kSetText = 492673;
const int32_t kNotSetText = 492674;
const GBuffer kPrintSetKey("PrintSet");

} // namespace selectannotationbyprint
} // namespace

GOVSelectAnnotationByPrint::GOVSelectAnnotationByPrint(bool printSet) : mPrintSet(printSet) {
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(selectannotationbyprint::kWorkflowFlags);
    // Runs after the initializer list has stored the wanted state, so the declared default is the
    // constructor's argument.
    PublishDefaults();
}

GOVSelectAnnotationByPrint::GOVSelectAnnotationByPrint(const GOVSelectAnnotationByPrint& other) =
    default;

GOVSelectAnnotationByPrint::~GOVSelectAnnotationByPrint() = default;

GOVisitorBase* GOVSelectAnnotationByPrint::Clone() const {
    return new GOVSelectAnnotationByPrint(*this);
}

int32_t GOVSelectAnnotationByPrint::GetVersion() const {
    return selectannotationbyprint::kVersion;
}

void GOVSelectAnnotationByPrint::GetName(GString& out) const {
    LookupLocalizedString(selectannotationbyprint::kNameMessage, out);
}

// The wording for the state is looked up first and then inserted into the description text.
// ReplaceArgs works on that text in place, so out has to hold it before the call.
void GOVSelectAnnotationByPrint::GetDescription(GString& out) const {
    GString state;
    LookupLocalizedString(mPrintSet ? selectannotationbyprint::kSetText
                                    : selectannotationbyprint::kNotSetText,
                          state);
    LookupLocalizedString(selectannotationbyprint::kDescriptionMessage, out);
    out.ReplaceArgs(state);
}

void GOVSelectAnnotationByPrint::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kPrintSetTag, mPrintSet);
}

// The field is handed to ReadBool directly and then published, as a later LoadSettings takes the
// published value over the field.
bool GOVSelectAnnotationByPrint::ReadSettings(const GOTaggedRecord& record) {
    record.ReadBool(kPrintSetTag, mPrintSet);
    PublishValues();
    return true;
}

void GOVSelectAnnotationByPrint::PublishDefaults() {
    DeclareSetting(selectannotationbyprint::kPrintSetKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mPrintSet)));
}

void GOVSelectAnnotationByPrint::PublishValues() {
    SetSetting(selectannotationbyprint::kPrintSetKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mPrintSet)));
}

// The field changes only when the setting yields a bool; otherwise the current state stays.
void GOVSelectAnnotationByPrint::LoadSettings() {
    if (const bool* on = GetValueAs<bool>(GetSetting(selectannotationbyprint::kPrintSetKey).Get()))
        mPrintSet = *on;
}

bool GOVSelectAnnotationByPrint::SelectAnnotation(GOAnnotation* annotation) {
    // The masked flag is reduced to a bool before the comparison, because a raw bit value other
    // than 1 would not compare equal to true. For a given annotation exactly one of the two states
    // matches: with the flag clear, false selects it and true does not. A null annotation is
    // refused in both.
    return annotation && ((annotation->GetFlags() & kPrintFlag) != 0) == mPrintSet;
}

void CreateSelectAnnotationByPrint(GOVisitorRegistration&) {
    // By default the annotations that have the print flag are selected.
    Register(new GOVSelectAnnotationByPrint(true));
}
