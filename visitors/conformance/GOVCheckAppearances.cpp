/*
 * Checks an annotation's AP dictionary against the rules of one chosen standard version, and the
 * document's form for a NeedAppearances flag that is true. The version sits in mVersion, which
 * comes from the constructor, from a stored record through ReadSettings or from the published
 * setting through LoadSettings. ConfigurationCreated makes one report record per finding and has
 * to run before the checks, because Report looks the record up in mRecords. CheckAnnotation splits
 * early: a dictionary under AP is tested for its contents, while for anything else the question is
 * whether the annotation may go without one.
 */
#include "visitors/conformance/GOVCheckAppearances.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOAnnotation.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueString.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/services/GOPDFXSupport.h"

#include <cmath>

namespace {
namespace checkappearances {

const int32_t kVersion = 2;
const uint32_t kWorkflowFlags = 0xE3FE0C00;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kAnnotationKind = 50;
const int32_t kNameMessage = 433385;
// Indexed by Finding, so the order must follow that enum and not the size of the numbers: kButton
// is 2 and gets 4311360. A finding added to the enum without an entry here would get message 0.
const int32_t kMessages[GOVCheckAppearances::kFindingCount] = {4311362, 4310496, 4311360,
                                                               4311361, 4311363, 4311364};
// The values of mVersion that CheckAnnotation knows. With any other number it reports nothing,
// while CheckDocument does not look at the version.
const int32_t kPDFA1 = 6;
const int32_t kPDFA2 = 7;
const int32_t kPDFX6 = 8;
const GBuffer kVersionKey("Version");

bool IsInfinite(double value) {
    return std::isinf(value);
}

// Parent chains are outside data and may loop.
const int32_t kMaxFieldDepth = 32;

// Whether the field of a widget is a button: its FT, or the FT its ancestors pass on.
bool IsButtonField(const GADict& widget) {
    GADict field = widget;
    // The widget itself is step 0, so at most 31 ancestors are looked at. The nearest FT that is a
    // name decides: a widget without FT under a Btn parent is a button, but one with its own Tx is
    // not, whatever its parent says.
    for (int32_t depth = 0; depth < kMaxFieldDepth && field.IsValid(); ++depth) {
        const GAObject type = field.Get(GName("FT"));
        if (type.GetType() == GAObjectImp::kName)
            return GAName(type).EqualsChars("Btn");
        const GAObject parent = field.Get(GName("Parent"));
        if (parent.GetType() != GAObjectImp::kDict)
            return false;
        field = GADict(parent);
    }
    return false;
}

// Whether the widget is a form field's: it has a field type, or a parent field.
bool IsFieldWidget(const GADict& widget) {
    // A Parent dictionary is enough, even if no FT is found further up; IsButtonField then returns
    // false and the widget is held to the non-button rule.
    return widget.Get(GName("FT")).GetType() == GAObjectImp::kName ||
           widget.Get(GName("Parent")).GetType() == GAObjectImp::kDict;
}

} // namespace checkappearances
} // namespace

GOVCheckAppearances::GOVCheckAppearances(int32_t version) : mVersion(version), mRecords{} {
    using namespace checkappearances;
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kAnnotationKind));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
    // Reads mVersion, which the initializer list has already set, so the declared value is the
    // version passed in and not necessarily kDefaultVersion.
    PublishDefaults();
}

// A member-by-member copy is enough: the record pointers are shared with the original, and as this
// class does not own the records, neither object frees them.
GOVCheckAppearances::GOVCheckAppearances(const GOVCheckAppearances& other) = default;

GOVCheckAppearances::~GOVCheckAppearances() = default;

GOVisitorBase* GOVCheckAppearances::Clone() const {
    return new GOVCheckAppearances(*this);
}

int32_t GOVCheckAppearances::GetVersion() const {
    return checkappearances::kVersion;
}

void GOVCheckAppearances::GetName(GString& out) const {
    LookupLocalizedString(checkappearances::kNameMessage, out);
}

void GOVCheckAppearances::WriteSettings(const GOTaggedRecord& record) const {
    const bool custom = mVersion != kDefaultVersion;
    if (custom)
        record.WriteLong(kVersionTag, mVersion);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{custom ? 2 : 1});
}

bool GOVCheckAppearances::ReadSettings(const GOTaggedRecord& record) {
    // A record written for the default version does not carry the number, so the member must go
    // back to 6 first or an earlier value would survive. Version 7 is stored with table entry 2
    // and read back below; version 6 is stored with entry 1 and comes from this line.
    mVersion = kDefaultVersion;
    if (ReadVersions(record) > 1)
        record.ReadLong(kVersionTag, mVersion);
    PublishValues();
    return true;
}

void GOVCheckAppearances::PublishDefaults() {
    DeclareSetting(checkappearances::kVersionKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mVersion)));
}

void GOVCheckAppearances::PublishValues() {
    SetSetting(checkappearances::kVersionKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mVersion)));
}

void GOVCheckAppearances::LoadSettings() {
    const int32_t* value = GetValueAs<int32_t>(GetSetting(checkappearances::kVersionKey).Get());
    // Without a value the version becomes 0, which equals none of the known versions, so
    // CheckAnnotation then has no rule to apply.
    mVersion = value ? *value : 0;
}

void GOVCheckAppearances::Report(Finding finding) {
    // Disabling a record suppresses its instance but not the violation, which is set in either
    // case.
    if (IsRecordEnabled(mRecords[finding]))
        AddInstance(mRecords[finding]);
    SetViolated();
}

void GOVCheckAppearances::CheckAnnotation(GOAnnotation* annotation) {
    using namespace checkappearances;
    if (!annotation)
        return;
    const bool strict = mVersion == kPDFA2 || mVersion == kPDFX6;
    const GADict& dict = annotation->GetDict();
    const GAObject ap = dict.IsValid() ? dict.Get(GName("AP")) : GAObject();
    if (ap.GetType() == GAObjectImp::kDict) {
        const GADict appearances(ap);
        const GAObject normal = appearances.Get(GName("N"));
        // PDF/A-1 is settled entirely inside this block, so the AP rules after it concern PDF/A-2
        // and PDF/X-6 alone.
        if (mVersion == kPDFA1) {
            // Only N; a button field's N is a subdictionary of its states, any other N is a
            // stream.
            if (!appearances.HasKey(GName("N")) || appearances.GetCount() != 1) {
                Report(kNotAccordingToVersion);
            } else if (annotation->ReadSubtype() == GOAnnotation::kWidget && IsButtonField(dict)) {
                if (normal.GetType() != GAObjectImp::kDict)
                    Report(kButton);
            } else if (normal.GetType() != GAObjectImp::kStream) {
                Report(kNotAccordingToVersion);
            }
            return;
        }
        if (!strict)
            return;
        // An AP with N and D has two entries and is reported here. The return keeps the type of N
        // from adding a second finding for the same annotation.
        if (!appearances.HasKey(GName("N")) || appearances.GetCount() > 1) {
            Report(kNotAccordingToVersion);
            return;
        }
        if (annotation->ReadSubtype() == GOAnnotation::kWidget) {
            // A widget with neither a field type nor a parent field passes with any kind of N.
            if (!IsFieldWidget(dict))
                return;
            if (IsButtonField(dict)) {
                if (normal.GetType() != GAObjectImp::kDict)
                    Report(kButton);
            } else if (normal.GetType() != GAObjectImp::kStream) {
                Report(kNonButton);
            }
            return;
        }
        // Outside widgets, a dictionary under N is reported if it has an On or Off state; one with
        // other keys passes, and so does a stream.
        if (normal.GetType() == GAObjectImp::kDict &&
            (GADict(normal).HasKey(GName("On")) || GADict(normal).HasKey(GName("Off"))))
            Report(kMultipleAppearances);
        return;
    }
    const int32_t subtype = annotation->ReadSubtype();
    // A form field shows nothing without its appearance: PDF/A-1 needs it too.
    if (mVersion == kPDFA1 && subtype == GOAnnotation::kWidget && IsFieldWidget(dict)) {
        Report(kNoAppearance);
        return;
    }
    if (!strict)
        return;
    // These subtypes may go without an appearance, whatever their size.
    if (subtype == GOAnnotation::kPopup || subtype == GOAnnotation::kLink ||
        subtype == GOAnnotation::kProjection)
        return;
    GRectBase<double> rect;
    annotation->GetRect(rect);
    const bool infinite =
        rect.IsInfinite() || IsInfinite(rect.Width()) || IsInfinite(rect.Height());
    // An infinite side is replaced by HUGE_VAL for both dimensions, so the comparison with zero
    // below fails and the missing appearance is reported.
    const double width = infinite ? HUGE_VAL : rect.Width();
    const double height = infinite ? HUGE_VAL : rect.Height();
    // Both sides must be nearly zero for the annotation to be excused: 0 by 0 passes, but 0 by 20
    // is reported.
    if (!(GComparisonTolerance::IsNearlyEqual(width, 0.0) &&
          GComparisonTolerance::IsNearlyEqual(height, 0.0)))
        Report(kNoAppearance);
}

void GOVCheckAppearances::CheckDocument(GODocument* document) {
    if (!document)
        return;
    const GADict root = document->GetPDFDoc().GetRoot();
    if (!root.IsValid() || root.IsNull())
        return;
    const GAObject form = root.Get(GName("AcroForm"));
    if (form.GetType() != GAObjectImp::kDict)
        return;
    const GAObject need = GADict(form).Get(GName("NeedAppearances"));
    // The type is tested before the value is read, so a missing or non-boolean entry counts as not
    // asking for appearances.
    if (need.GetType() == GAObjectImp::kBool && GABool(need).GetValue())
        Report(kNeedAppearances);
}

void GOVCheckAppearances::ConfigurationCreated() {
    using namespace checkappearances;
    for (int32_t i = 0; i < kFindingCount; ++i) {
        mRecords[i] = CreateRecordConfiguration(GetSeverity(), GetCategory());
        if (mRecords[i])
            SetRecordMessage(mRecords[i], kMessages[i]);
    }
    static const GName kVersionConstant("PDFXVersion");
    GrRecordConfiguration* first = mRecords[kNotAccordingToVersion];
    // Just the record for kNotAccordingToVersion names the standard. The name is taken from
    // mVersion as it stands now, so the settings must be in place before this runs.
    if (first && IsRecordEnabled(first) && IsKeyEnabled(first, kVersionConstant))
        AddReportStringValue(first, kVersionConstant, GOPDFXSupport::VersionName(mVersion));
}

void CreateCheckAppearances(GOVisitorRegistration&) {
    // The registered instance starts as a PDF/A-1 check, since the default 6 equals kPDFA1.
    Register(new GOVCheckAppearances(GOVCheckAppearances::kDefaultVersion));
}
