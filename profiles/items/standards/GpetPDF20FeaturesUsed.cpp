/*
 * Builds the visitor lists that report features new in PDF 2.0 and, when the item's one setting is
 * on, remove them and lower the document's version. Both lists run inside a report context and
 * begin by selecting everything; the steps for annotations come late because they replace that
 * selection with a narrower one. Check and fix draw on the same constants and the same requirement
 * table, so a feature added to one usually needs its counterpart in the other. The settings table
 * drives defaults, reading and writing alike, and the checks report into the violation state the
 * item holds.
 */
#include "profiles/items/standards/GpetPDF20FeaturesUsed.h"

#include "core/containers/GSet.h"
#include "core/containers/GTable.h"
#include "pdf/objects/GADocParams.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "profiles/items/standards/GpetStandardsSummary.h"
#include "profiles/items/standards/StandardsCheckContext.h"
#include "profiles/items/standards/StandardsFixContext.h"
#include "visitors/conformance/GOCheckFileSpecEnums.h"
#include "visitors/conformance/GOVChangeInlineImageSyntax.h"
#include "visitors/conformance/GOVChangeRemoveAssociatedFiles.h"
#include "visitors/conformance/GOVChangeRemoveEnforcedViewerPreferences.h"
#include "visitors/conformance/GOVChangeRemoveFilespecKeys.h"
#include "visitors/conformance/GOVChangeRemoveHalftoneOrigin.h"
#include "visitors/conformance/GOVChangeRemoveOutputIntent.h"
#include "visitors/conformance/GOVChangeRemoveSpecificOutputIntentKeys.h"
#include "visitors/conformance/GOVChangeRemoveTrans.h"
#include "visitors/conformance/GOVChangeRequirements.h"
#include "visitors/conformance/GOVChangeTextStringEncoding.h"
#include "visitors/conformance/GOVCheckAssociatedFiles.h"
#include "visitors/conformance/GOVCheckBlackPointCompensation.h"
#include "visitors/conformance/GOVCheckDPartMetadata.h"
#include "visitors/conformance/GOVCheckEnforcedViewerPreferences.h"
#include "visitors/conformance/GOVCheckFileSpecKeys.h"
#include "visitors/conformance/GOVCheckHalftoneOrigin.h"
#include "visitors/conformance/GOVCheckInlineImageSyntax.h"
#include "visitors/conformance/GOVCheckMixingHintsInOutputIntent.h"
#include "visitors/conformance/GOVCheckOutputIntent.h"
#include "visitors/conformance/GOVCheckPDFVersion.h"
#include "visitors/conformance/GOVCheckPresenceOfSpectralData.h"
#include "visitors/conformance/GOVCheckRequirements.h"
#include "visitors/conformance/GOVCheckTextStringEncoding.h"
#include "visitors/conformance/GOVCheckTransparency.h"
#include "visitors/conformance/GOVRemoveBlackPointCompensation.h"
#include "visitors/conformance/GOVRemoveDPartMetadata.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVRemoveAnnot.h"
#include "visitors/structure/GOVChangeRemoveActions.h"
#include "visitors/structure/GOVCheckAnnotationType.h"

namespace {

// Defaults, reading and writing all go through this table, so a setting without a row here would
// be neither preset nor stored.
const GpetSettingSpec kGpetPDF20FeaturesUsedSettings[] = {
    {GpetPDF20FeaturesUsed::kFixKey, GpetSettingSpec::kBool, 0},
};

// Serves both as the fix added by default and as the one taken up at the end of the fix sequence.
constexpr int32_t kPDF20VersionFix = 16;

// Every finding reports under "PDF 2.0 feature : %Context%".
constexpr int32_t kPDF20Context = 4310267;
// Versions below PDF 2.0 pass.
constexpr int32_t kPDF20PDF20VersionCode = 15;
// Together with the version code this makes the check a comparison, not a test for equality.
constexpr int32_t kPDF20LowerComparison = 1;
constexpr int32_t kPDF20EncryptionType = 12;
// Action types: GoToDPart and RichMediaExecute, the last one, came with PDF 2.0.
constexpr int32_t kPDF20GoToDPart = 24;
// Must remain the highest action code: the loop for the allowed actions stops one short of it, and
// the fix removes it by this name.
constexpr int32_t kPDF20LastActionCode = 26;
// Requirement types: all but EnableJavaScripts.
constexpr int32_t kPDF20LastRequirement = 24;
constexpr int32_t kPDF20EnableJavaScripts = 10;
// Annotation kinds: Projection and RichMedia; those whose transparency counts (Link, Movie,
// Popup, TrapNet, PrinterMark, Widget, Screen, Watermark, 3D, RichMedia and any other).
constexpr int32_t kPDF20ProjectionAndRichMedia = 0xc000000;
// RichMedia is the one kind this mask shares with the one above: 0xc000000 & 0x49c6c006 is
// 0x8000000. Projection is thus looked at as a kind, but not for its transparency.
constexpr int32_t kPDF20TransparentAnnotations = 0x49c6c006;

// Gives the codes 0 to 24 without 10, which makes 24 entries. The check and the fix both call it
// and so work from the same requirement types.
GTable<int32_t> PDF20RequirementTypes() {
    GTable<int32_t> out;
    for (int32_t code = 0; code <= kPDF20LastRequirement; ++code)
        if (code != kPDF20EnableJavaScripts)
            out.Append(code);
    return out;
}

enum : int32_t {
    kPDF20TextFeatures = 205200,
    kPDF20TextFixes = 205171,
};

} // namespace

GpetPDF20FeaturesUsed::GpetPDF20FeaturesUsed()
    : GpetPDFStandardsProblemItem(kTypeID, 204752, 203990, GpetProfileItemManager::kStandardPDF20,
                                  true, true) {}

// The order matters where selections are concerned: the checks up to the annotation select run on
// everything, and what follows that select sees just the chosen annotation kinds.
void GpetPDF20FeaturesUsed::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    StandardsCheckContext c(*this, mStates.mViolation, out);
    c.AddSetReportContext(kPDF20Context);
    c.AddOperator(GOVSelectOperator::kSelectAll);
    c.AddCheck(new GOVCheckPDFVersion(kPDF20PDF20VersionCode, kPDF20LowerComparison));
    c.AddCheckDocEncryption(kPDF20EncryptionType, false);
    GTable<int32_t> actions;
    // The table lists the actions that are allowed, so the new ones are reported by being left
    // out. The loop yields 0 to 25 without 24, 25 codes in all; 24 and 26 are missing and
    // therefore count as findings.
    for (int32_t code = 0; code <= kPDF20LastActionCode - 1; ++code)
        if (code != kPDF20GoToDPart)
            actions.Append(code);
    c.AddCheckActions(actions);
    c.AddCheck(new GOVCheckAssociatedFiles);
    c.AddCheck(new GOVCheckAnnotationType(kPDF20ProjectionAndRichMedia));
    // Strings are held against the encodings of PDF 1.7, so UTF-8 text strings, which PDF 2.0
    // added, are reported.
    c.AddCheck(new GOVCheckTextStringEncoding(GADocParams::kStringEncodingPDF17));
    c.AddCheck(new GOVCheckRequirements(true, PDF20RequirementTypes()));
    c.AddCheck(new GOVCheckDPartMetadata);
    c.AddCheck(new GOVCheckOutputIntent(false, true));
    c.AddCheck(new GOVCheckFileSpecKeys(GOCheckFileSpecEnums::kPDF20Keys));
    c.AddCheck(new GOVCheckInlineImageSyntax);
    c.AddUnsharedCheck(new GOVCheckHalftoneOrigin(0));
    c.AddCheck(new GOVCheckBlackPointCompensation);
    c.AddCheck(new GOVCheckEnforcedViewerPreferences);
    c.AddUnsharedCheck(new GOVCheckPresenceOfSpectralData);
    c.AddUnsharedCheck(new GOVCheckMixingHintsInOutputIntent);
    // Replaces the selection of everything, so a check meant for the whole document has to be
    // added above this line.
    c.AddSelectAnnotation(kPDF20TransparentAnnotations);
    c.AddCheck(new GOVCheckTransparency);
    c.AddResetReportContext();
}

void GpetPDF20FeaturesUsed::CreateFixVisitors(const GmProfile& profile, bool report,
                                              GOVisitorList& out) const {
    // With the setting off nothing is added, not even the report context.
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    StandardsFixContext c(*this, profile, report, out);
    c.AddSetReportContext(kPDF20Context);
    c.AddOperator(GOVSelectOperator::kSelectAll);
    // Holds the actions to remove, the reverse of the table in the check: exactly the two codes
    // that the allowed list omits between 0 and 26.
    GSet<int32_t> actions;
    actions.Add(kPDF20GoToDPart);
    actions.Add(kPDF20LastActionCode);
    c.AddChange(new GOVChangeRemoveActions(actions));
    c.AddChange(new GOVChangeRemoveAssociatedFiles);
    c.AddChange(new GOVChangeTextStringEncoding(GADocParams::kStringEncodingPDF17));
    // Takes the same table as the check, so that what was reported is also what gets changed.
    c.AddChange(new GOVChangeRequirements(true, true, PDF20RequirementTypes()));
    c.AddChange(new GOVRemoveDPartMetadata);
    c.AddChange(new GOVChangeRemoveOutputIntent(false, true));
    c.AddChange(new GOVChangeRemoveFilespecKeys);
    c.AddChange(new GOVChangeInlineImageSyntax(GOVChangeInlineImageSyntax::kOmitLengthKey));
    c.AddChange(new GOVChangeRemoveHalftoneOrigin);
    c.AddChange(new GOVRemoveBlackPointCompensation);
    c.AddChange(new GOVChangeRemoveEnforcedViewerPreferences);
    c.AddChange(new GOVChangeRemoveSpecificOutputIntentKeys(true, true));
    // Transparency is taken out of these kinds first; the next select then moves on to the kinds
    // that are removed as whole annotations.
    c.AddSelectAnnotation(kPDF20TransparentAnnotations);
    c.AddChange(new GOVChangeRemoveTrans(false, false, false));
    c.AddSelectAnnotation(kPDF20ProjectionAndRichMedia);
    c.AddChange(new GOVRemoveAnnot);
    // The version is lowered last, after the changes that take the PDF 2.0 features out, so that
    // the lower version is set on a document already cleared of them.
    c.AddFix(kPDF20VersionFix);
    c.AddResetReportContext();
}

// The setting starts as off, yet the version fix is added all the same, so switching the setting
// on is enough to get the full conversion.
void GpetPDF20FeaturesUsed::SetDefaults() {
    SetDefaultSettings(*this, kGpetPDF20FeaturesUsedSettings);
    AddDefaultFixes();
}

void GpetPDF20FeaturesUsed::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kGpetPDF20FeaturesUsedSettings);
}

void GpetPDF20FeaturesUsed::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kGpetPDF20FeaturesUsedSettings);
}

// The check text is given in any case; the fix texts follow only when the setting is on, as in
// CreateFixVisitors.
void GpetPDF20FeaturesUsed::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(kPDF20TextFeatures));
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    summary.mFixPieces.Add(GLocalizedMessage(kPDF20TextFixes));
    AppendFixSummaries(*this, summary);
}

void GpetPDF20FeaturesUsed::AddDefaultFixes() {
    AddFix(kPDF20VersionFix);
}

// Takes nothing over from the older profile and returns 0, leaving both the profile and this item
// as they are.
int32_t GpetPDF20FeaturesUsed::ImportLegacySettings(GmProfile&) {
    return 0;
}
