/*
 * Turns a PDF/X version code and a fix switch into ordered visitor lists that test a document and
 * convert it. The lists read as postfix programs: selections are added first, operators combine
 * them, and the checks or changes that follow act on the result. Checks and fixes branch on the
 * same version predicates, so the two sides have to be changed together. Two shared states link
 * the passes: the checks are handed the violation state, the main fix pass records that it wrote
 * the version key, and a secondary key fix is given both before the secondary key check judges the
 * outcome.
 */
#include "profiles/items/standards/GpetPDFXCompliancy.h"

#include "core/containers/GDict.h"
#include "core/containers/GSet.h"
#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOUniformColorSpace.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "profiles/items/standards/GpetStandardsSummary.h"
#include "profiles/items/standards/StandardsCheckContext.h"
#include "profiles/items/standards/StandardsFixContext.h"
#include "profiles/items/standards/StandardsVisitorSettings.h"
#include "visitors/colour/GOVChangeRemoveICCTagColor.h"
#include "visitors/colour/GOVChangeRemoveNChannel.h"
#include "visitors/colour/GOVCheckColorType.h"
#include "visitors/colour/GOVCheckDefaultColors.h"
#include "visitors/conformance/GOVChangeDocumentID.h"
#include "visitors/conformance/GOVChangeFontWidths.h"
#include "visitors/conformance/GOVChangeInvalidCharacters.h"
#include "visitors/conformance/GOVChangeMetadataConsistent.h"
#include "visitors/conformance/GOVChangeOCFlatten.h"
#include "visitors/conformance/GOVChangeOptionalContent.h"
#include "visitors/conformance/GOVChangePDFVersionForPDFX.h"
#include "visitors/conformance/GOVChangePDFX3DeviceColors.h"
#include "visitors/conformance/GOVChangeRemoveAdditionalActions.h"
#include "visitors/conformance/GOVChangeRemoveAltPresentations.h"
#include "visitors/conformance/GOVChangeRemoveExternalStreams.h"
#include "visitors/conformance/GOVChangeRemoveHT.h"
#include "visitors/conformance/GOVChangeRemoveHTP.h"
#include "visitors/conformance/GOVChangeRemoveSubPageNavigation.h"
#include "visitors/conformance/GOVChangeRequirements.h"
#include "visitors/conformance/GOVChangeStripOpenType.h"
#include "visitors/conformance/GOVCheckAccessControl.h"
#include "visitors/conformance/GOVCheckAdditionalActions.h"
#include "visitors/conformance/GOVCheckAltPresentations.h"
#include "visitors/conformance/GOVCheckAnnotFlags.h"
#include "visitors/conformance/GOVCheckAppearances.h"
#include "visitors/conformance/GOVCheckBlendModes.h"
#include "visitors/conformance/GOVCheckDeprecatedXMPAttr.h"
#include "visitors/conformance/GOVCheckDeviceNAttr.h"
#include "visitors/conformance/GOVCheckDeviceNColorants.h"
#include "visitors/conformance/GOVCheckDeviceNProcessCS.h"
#include "visitors/conformance/GOVCheckDocumentID.h"
#include "visitors/conformance/GOVCheckExternalStreams.h"
#include "visitors/conformance/GOVCheckFileSpecs.h"
#include "visitors/conformance/GOVCheckHalftonePhase.h"
#include "visitors/conformance/GOVCheckHeaderGarbage.h"
#include "visitors/conformance/GOVCheckHighASCIIBytesInHeader.h"
#include "visitors/conformance/GOVCheckICCDiffOutputIntent.h"
#include "visitors/conformance/GOVCheckICCProfileVersion.h"
#include "visitors/conformance/GOVCheckInvalidCharacters.h"
#include "visitors/conformance/GOVCheckMetadataConsistent.h"
#include "visitors/conformance/GOVCheckMetadataFilter.h"
#include "visitors/conformance/GOVCheckMetadataType.h"
#include "visitors/conformance/GOVCheckMetadataWellFormed.h"
#include "visitors/conformance/GOVCheckNChannel.h"
#include "visitors/conformance/GOVCheckNameEncoding.h"
#include "visitors/conformance/GOVCheckPDFAFileStructure.h"
#include "visitors/conformance/GOVCheckPDFVersion.h"
#include "visitors/conformance/GOVCheckPDFXCompatibilityWithPDFVersion.h"
#include "visitors/conformance/GOVCheckPDFXHalftone.h"
#include "visitors/conformance/GOVCheckPDFXStreamFilters.h"
#include "visitors/conformance/GOVCheckPrintingOrder.h"
#include "visitors/conformance/GOVCheckReferenceXObjects.h"
#include "visitors/conformance/GOVCheckRenderingIntent.h"
#include "visitors/conformance/GOVCheckRequirements.h"
#include "visitors/conformance/GOVCheckScalingFactor.h"
#include "visitors/conformance/GOVCheckSeparatedPage.h"
#include "visitors/conformance/GOVCheckSolidities.h"
#include "visitors/conformance/GOVCheckSpotAmbiguity.h"
#include "visitors/conformance/GOVCheckSubPageNavigation.h"
#include "visitors/conformance/GOVCheckTransfer.h"
#include "visitors/conformance/GOVCheckTransparency.h"
#include "visitors/conformance/GOVCheckUnknown.h"
#include "visitors/conformance/GOVCheckXFAForm.h"
#include "visitors/document/GOVChangeDocumentDates.h"
#include "visitors/document/GOVChangePageBoxLayout.h"
#include "visitors/document/GOVCheckComprObjStreams.h"
#include "visitors/document/GOVCheckDocumentDates.h"
#include "visitors/document/GOVCheckDocumentFlags.h"
#include "visitors/document/GOVCheckInfoString.h"
#include "visitors/document/GOVCheckPS.h"
#include "visitors/document/GOVCheckPageBoxLayout.h"
#include "visitors/document/GOVCompressStreams.h"
#include "visitors/document/GOVRemoveComprObjStreams.h"
#include "visitors/document/GOVResetReportContext.h"
#include "visitors/document/GOVSelectInRegion.h"
#include "visitors/document/GOVSetReportContext.h"
#include "visitors/fontsimages/GOVChangeEmbedFont.h"
#include "visitors/fontsimages/GOVChangeRemoveAlternates.h"
#include "visitors/fontsimages/GOVChangeRemoveOPI.h"
#include "visitors/fontsimages/GOVCheckBitsPerChannel.h"
#include "visitors/fontsimages/GOVCheckFontEmbedded.h"
#include "visitors/fontsimages/GOVCheckImageAlternates.h"
#include "visitors/fontsimages/GOVCheckImageFilters.h"
#include "visitors/fontsimages/GOVCheckMissingCharacters.h"
#include "visitors/fontsimages/GOVCheckOPIType.h"
#include "visitors/fontsimages/GOVCheckOpenTypeEmbedded.h"
#include "visitors/fontsimages/GOVSelectFontEmbedded.h"
#include "visitors/fontsimages/GOVSelectImageAlternates.h"
#include "visitors/fontsimages/GOVSelectObjectsWithOPI.h"
#include "visitors/fontsimages/GOVSelectOpenTypeEmbedded.h"
#include "visitors/fontsimages/GOVSelectParentContentObject.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVRemoveAnnot.h"
#include "visitors/library/GOVSelectType.h"
#include "visitors/output/GOVChangeInfoDictCompliance.h"
#include "visitors/output/GOVChangePDFX4XMPPrefixes.h"
#include "visitors/output/GOVChangePDFXVersionKey.h"
#include "visitors/output/GOVChangeType3FontWidths.h"
#include "visitors/output/GOVChangeViewerPreferences.h"
#include "visitors/output/GOVCheckInfoDictCompliance.h"
#include "visitors/output/GOVCheckMetadataDate.h"
#include "visitors/output/GOVCheckOptionalContent.h"
#include "visitors/output/GOVCheckOutputIntentDotGain.h"
#include "visitors/output/GOVCheckPDFX4XMPPrefixes.h"
#include "visitors/output/GOVCheckPDFXDeviceColors.h"
#include "visitors/output/GOVCheckPDFXJPXImage.h"
#include "visitors/output/GOVCheckPDFXOC.h"
#include "visitors/output/GOVCheckPDFXOutputIntent.h"
#include "visitors/output/GOVCheckPDFXTrapnet.h"
#include "visitors/output/GOVCheckPDFXTrueTypeFont.h"
#include "visitors/output/GOVCheckPDFXVersionKey.h"
#include "visitors/output/GOVCheckSpotAltSpace.h"
#include "visitors/output/GOVCheckTrappedFlag.h"
#include "visitors/output/GOVCheckType3FontWidths.h"
#include "visitors/output/GOVCheckViewerPreferences.h"
#include "visitors/output/GOVCheckXMPFileIdentifiers.h"
#include "visitors/output/GOVRemovePSX.h"
#include "visitors/output/GOVSelectExtGState.h"
#include "visitors/output/GOVSelectICCDiffOutputIntent.h"
#include "visitors/output/GOVSelectInvisible.h"
#include "visitors/output/GOVSelectMetadataConsistent.h"
#include "visitors/output/GOVSelectPDFX4XMPPrefixes.h"
#include "visitors/structure/GOVChangeRemoveActions.h"
#include "visitors/structure/GOVChangeRemoveJavascript.h"
#include "visitors/structure/GOVCheckAnnotInArea.h"
#include "visitors/structure/GOVCheckAnnotationType.h"
#include "visitors/structure/GOVCheckJavascript.h"
#include "visitors/structure/GOVSelectAnnotAppearanceContentsFromAnnot.h"
#include "visitors/structure/GOVSelectAnnotationByFlags.h"

namespace {

// The same table drives SetDefaults, WriteSettings and ReadSettings, so a row added here takes
// part in the three at once. ImportLegacySettings keeps its own table and has to be extended
// separately.
const GpetSettingSpec kGpetPDFXCompliancySettings[] = {
    {GpetPDFXCompliancy::kVersionKey, GpetSettingSpec::kLong, 0},
    {GpetPDFXCompliancy::kFixKey, GpetSettingSpec::kBool, 0},
};

// The fixes a new item asks for; its version's candidates decide which it gets.
const int32_t kGpetPDFXCompliancyDefaultFixes[] = {0, 1, 4, 7, 8, 11, 10, 6, 5, 3, 12, 13, 2};

enum : int32_t {
    kGpetPDFXCompliancyTextCompliancy = 204251,
    kGpetPDFXCompliancyTextFixes = 204292,
    kGpetPDFXCompliancyTextConvertTo = 204257,
    // Returned for a code that VersionTextID has no case for, so a summary built from an
    // unexpected setting still has a version piece.
    kTextUnknownVersion = 200299,
};

// The fixes the sequence takes at its places.
enum : int32_t {
    // The values identify fixes and say nothing about order: the place of the AddFix call in the
    // sequence decides where a fix goes. Number 14 has no place in the sequence, and 9 and 15 are
    // absent from the default list, so a new item does not ask for them by itself.
    kPDFXFixImageCompression = 0,
    kPDFXFix1BitImageCompression = 1,
    kPDFXFixDefaultColorSpace = 2,
    kPDFXFixICCProfile = 3,
    kPDFXFixPDFVersion = 4,
    kPDFXFixPageScaling = 5,
    kPDFXFixTransferCurves = 6,
    kPDFXFixDocumentTitle = 7,
    kPDFXFixConvertColor = 8,
    kPDFXFixRemoveTransparency = 9,
    kPDFXFixSetTrimBox = 10,
    kPDFXFixTrappedFlag = 11,
    kPDFXFixViewerPreferences = 12,
    kPDFXFixXMPFileIdentifier = 13,
    kPDFXFixRemoveObjectMetadata = 15,
};

// Annotation kinds.
constexpr int32_t kPDFXAllAnnotations = 0x4fffffff;
// The masks hold one bit per annotation kind. This one is 0x4fffffff with 0x8000 cleared, so trap
// networks drop out while the printer mark bit 0x20000 stays set.
constexpr int32_t kPDFXAnnotationsButTrapNet = 0x4fff7fff;
// Both bits are cleared here: 0x4fffffff less 0x8000 less 0x20000 gives 0x4ffd7fff.
constexpr int32_t kPDFXAnnotationsButTrapNetAndPrinterMark = 0x4ffd7fff;
constexpr int32_t kPDFXAnnotationsButPopup = 0x4fffbfff;
// Sets the two bits the mask above clears, plus 0x40000000. That last bit is also set in the "all"
// and "but" masks, so those cover the other kinds as well.
constexpr int32_t kPDFXTrapNetPrinterMarkAndOther = 0x40028000;
constexpr int32_t kPDFXPrinterMarkAnnotations = 0x20000;
constexpr int32_t kPDFXTextAnnotations = 0x1;
// Ten single bits, each double the one before. AddInteractiveChecks adds one selection per entry
// and takes the number of operators from the array size, so the list can grow without further
// edits there.
const int32_t kPDFXAnnotationFlags[] = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512};

// Object kinds: the document; inline PostScript and PostScript XObjects.
constexpr int32_t kPDFXDocumentKind = 2;
constexpr int32_t kPDFXInlinePSKind = 15;
constexpr int32_t kPDFXPSXObjectKind = 30;

// The page-box layout of PDF/X, the crop box equal to the media box.
constexpr int32_t kPDFXPDFXLayout = 779;
// The page-box check and the fallback page-box change are given the same two layout numbers, so
// the repair aims at the layout the check tests. A change made to only one of the two uses would
// break that pairing.
constexpr int32_t kPDFXCropEqualsMedia = 7778;
// The rendering intents of every object kind, against the standard's intents.
constexpr int32_t kPDFXAllObjectsPurpose = 0x4ffc00;
constexpr int32_t kPDFXIntentOperator = 6973;

// Allowed action types, and those the PDF/X-6 fixes remove.
const int32_t kPDFXJavaScriptOnly[] = {12};
// This list and the next split the numbers 1 to 26 into two sets of 13 without overlap. Keep that
// split when editing: a number in both lists would have the fix remove an action the check
// accepts, and a number in neither would be reported but left in place.
const int32_t kPDFXPDFX6Actions[] = {12, 1, 2, 4, 5, 9, 14, 15, 16, 17, 24, 25, 26};
const int32_t kPDFXPDFX6RemovedActions[] = {3, 6, 7, 8, 10, 11, 13, 18, 19, 20, 21, 22, 23};

// Deduces N from the array itself, so a list can change length without a count to maintain. It
// needs a real array; a pointer to the first element does not match the parameter.
template <size_t N>
GTable<int32_t> PDFXCodes(const int32_t (&codes)[N]) {
    GTable<int32_t> out;
    for (const int32_t code : codes)
        out.Append(code);
    return out;
}

} // namespace

GpetPDFXCompliancy::GpetPDFXCompliancy()
    : GpetPDFStandardsProblemItem(kTypeID, 204611, 203975, GpetProfileItemManager::kStandardPDFX,
                                  true, true) {}

// Codes 6 and 7 have no case, nor does a negative code, so they end in the fallback text. A new
// version needs a case both here and in ContextMessageOf, otherwise its summary or its report
// context stays unknown.
int32_t GpetPDFXCompliancy::VersionTextID(int32_t code) {
    switch (code) {
    case 0:
        return 204252;
    case 1:
        return 204253;
    case 2:
        return 204254;
    case 3:
        return 204255;
    case 4:
        return 204289;
    case 5:
        return 204290;
    case 8:
        return 204304;
    case 9:
        return 204305;
    default:
        return kTextUnknownVersion;
    }
}

// The main and the secondary visitor methods take their context from here, so what the key pass
// reports lands under the same message as the findings of the main pass.
int32_t GpetPDFXCompliancy::ReportContextMessage() const {
    return ContextMessageOf(GetStandardVersion());
}

// The messages lie in three separate runs, so each group of codes has its own base. Code 3 gives
// 4309996 + 3 = 4309999, code 5 gives 4310260 + 5 - 4 = 4310261, and code 9 gives 4310268 + 9 - 8
// = 4310269.
int32_t GpetPDFXCompliancy::ContextMessageOf(int32_t code) {
    switch (code) {
    case 0:
    case 1:
    case 2:
    case 3:
        return 4309996 + code;
    case 4:
    case 5:
        return 4310260 + code - 4;
    case 8:
    case 9:
        return 4310268 + code - 8;
    default:
        return -1;
    }
}

// Narrows the selection already in force by a condition on annotation appearance contents; which
// annotations count depends on the version. A selection must precede the call, because the last
// And takes it as its left operand.
template <typename Context>
void GpetPDFXCompliancy::AppendAnnotationExclusion(Context& c, int32_t code) {
    switch (code) {
    case 0:
        c.AddSelectAnnotation(kPDFXAnnotationsButTrapNet);
        break;
    case 1:
        c.AddSelectAnnotation(kPDFXAllAnnotations);
        break;
    case 8:
    case 9:
        // These two versions pick annotations by their flags and not by their kind. Two selections
        // are added, so one Or is needed to leave a single operand for the shared tail below.
        c.AddSelect(new GOVSelectAnnotationByFlags(4, false));
        c.AddSelect(new GOVSelectAnnotationByFlags(3, true));
        c.AddOperator(GOVSelectOperator::kOr);
        break;
    default:
        c.AddSelectAnnotation(kPDFXAnnotationsButTrapNetAndPrinterMark);
        break;
    }
    // With S as the earlier selection, A as the annotations picked above and C as the appearance
    // contents, the tail reads S A Not C And And, which is S and (not A and C). Moving the Not
    // behind the C selection would negate the wrong operand.
    c.AddOperator(GOVSelectOperator::kNot);
    c.AddSelect(new GOVSelectAnnotAppearanceContentsFromAnnot(1));
    c.AddOperator(GOVSelectOperator::kAnd);
    c.AddOperator(GOVSelectOperator::kAnd);
}

// The template body lives in this source file, so other source files can link against it only
// through these instantiations. A further context type needs a line of its own here.
template void GpetPDFXCompliancy::AppendAnnotationExclusion(StandardsCheckContext&, int32_t);
template void GpetPDFXCompliancy::AppendAnnotationExclusion(StandardsFixContext&, int32_t);

// Builds the main check list section by section. A selection stays in force across several checks
// and across the helper calls, which is why the sections set up their own selection before adding
// a check that depends on it.
void GpetPDFXCompliancy::CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const {
    const int32_t code = GetStandardVersion();
    // Hands the checks the violation state that the key fix in CreateSecondaryFixVisitors is also
    // given. That link is how findings from this pass decide whether the version keys may stay in
    // the document.
    StandardsCheckContext c(*this, mStates.mViolation, out);
    c.AddSelect(MakeColorManagementOverride(IsX6(code)));
    c.AddSetReportContext(ReportContextMessage());
    AddDocumentChecks(c, code);
    AddColorChecks(c, code);
    AddFontChecks(c, code);
    AddExternalContentChecks(c, profile, code);
    AddImageChecks(c, code);
    AddMetadataChecks(c, profile, code);
    // The metadata section has no annotation exclusion of its own, but the rendering section after
    // this check can add one. Selecting everything here and again after that section keeps the
    // page-box, encryption and access checks on the whole document.
    c.AddOperator(GOVSelectOperator::kSelectAll);
    c.AddCheck(new GOVCheckPageBoxLayout(kPDFXPDFXLayout, 0.0, 0.0, kPDFXCropEqualsMedia, code));
    AddRenderingChecks(c, code);
    c.AddOperator(GOVSelectOperator::kSelectAll);
    c.AddCheckDocEncryption(0, true);
    if (IsX6(code))
        c.AddCheck(new GOVCheckAccessControl(11, false));
    else if (IsX4(code))
        c.AddCheck(new GOVCheckAccessControl(13, false));
    AddInteractiveChecks(c, code);
    AddFileStructureChecks(c, code);
    // Closes the context opened at the top. Without it, findings of visitors added later to the
    // same list would still be reported under this PDF/X version.
    c.AddResetReportContext();
}

// True when the item asks for fixes and the profile lets them happen. The check sections use it to
// leave out tests whose subject the fixes deal with, so both conditions matter: a switched-on item
// in a profile that forbids fixes must still report these findings.
bool GpetPDFXCompliancy::FixesRun(const GmProfile& profile) const {
    return ReadBoolSetting(*this, kFixKey) && ProfileAllowsFixes(*this, profile);
}

void GpetPDFXCompliancy::AddDocumentChecks(StandardsCheckContext& c, int32_t code) const {
    c.AddOperator(GOVSelectOperator::kSelectAll);
    c.AddCheck(new GOVCheckSeparatedPage);
    c.AddCheck(new GOVCheckDocumentFlags(1, true));
    // Object streams came with PDF 1.5 and the page scaling factor with PDF 1.6, both later than
    // the PDF versions the classic standards build on. CreateFixVisitors has the counterparts
    // under the same predicate.
    if (IsClassic(code)) {
        c.AddCheck(new GOVCheckComprObjStreams(false));
        c.AddCheck(new GOVCheckScalingFactor);
    }
}

// Splits the colour rules twice: first classic against newer versions for DeviceN handling, then
// X-1a against the rest for the colour spaces allowed at all. The output intent check precedes
// both splits, so it applies to every version code.
void GpetPDFXCompliancy::AddColorChecks(StandardsCheckContext& c, int32_t code) const {
    c.AddOperator(GOVSelectOperator::kSelectAll);
    AppendAnnotationExclusion(c, code);
    c.AddCheck(new GOVCheckPDFXOutputIntent(code, false, false, GString(), GString(), GString(),
                                            GOColorSpec()));
    // NChannel is an extension of DeviceN from PDF 1.6, so the classic versions test for its
    // presence, while the others accept it and look into its colorants, process space, solidities
    // and printing order.
    if (IsClassic(code)) {
        c.AddCheck(new GOVCheckNChannel);
    } else {
        c.AddCheck(new GOVCheckDeviceNColorants);
        c.AddCheck(new GOVCheckDeviceNProcessCS);
        c.AddCheck(new GOVCheckSolidities);
        c.AddCheck(new GOVCheckSpotAmbiguity(true, false, false, false, true, 1));
        c.AddCheck(new GOVCheckPrintingOrder);
        c.AddCheck(new GOVCheckDeviceNAttr(2, 32));
        if (IsX6(code))
            c.AddCheck(new GOVCheckOutputIntentDotGain);
    }
    // PDF/X-1a is restricted to CMYK, gray and spot colour, so colour types are tested directly
    // here and spot colours have their alternate space tested as well. The other versions may use
    // device-independent colour and are tested on how device colours and ICC profiles are used.
    if (IsX1a(code)) {
        c.AddCheck(new GOVCheckColorType(2, 0, true, true));
        // Adds a separate check for each of the types 7, 8, 9 and 10, with the other arguments
        // unchanged.
        for (const int32_t type : {7, 8, 9, 10})
            c.AddCheck(new GOVCheckColorType(2, type, true, true));
        c.AddCheck(new GOVCheckSpotAltSpace);
    } else {
        if (IsX6(code))
            c.AddCheck(new GOVCheckPDFXDeviceColors(code));
        else
            c.AddCheck(new GOVCheckDefaultColors(code));
        // X-3 is tested against ICC profile version 2, the remaining versions of this branch
        // against version 4. The overprint and output intent comparisons belong to the latter
        // alone.
        if (IsX3(code)) {
            c.AddCheck(new GOVCheckICCProfileVersion(2, -1, -1));
        } else {
            c.AddCheck(new GOVCheckICCProfileVersion(4, -1, -1));
            // The overprint groups build selections of their own, so the exclusion is passed in as
            // a callback to be added where they need it. The lambda captures the context and the
            // code by reference and must therefore not be kept beyond this call.
            c.AddOverprintModeGroups(code, [&] { AppendAnnotationExclusion(c, code); });
            // The overprint groups leave their own selection behind. Starting again from
            // everything, with the exclusion reapplied, stops the ICC comparison from being
            // limited to the last overprint group.
            c.AddOperator(GOVSelectOperator::kSelectAll);
            AppendAnnotationExclusion(c, code);
            c.AddCheck(new GOVCheckICCDiffOutputIntent(true, true, IsX6(code)));
        }
    }
    // Images with 16 bits per component came with PDF 1.5. The selection is rebuilt because the
    // X-1a and X-3 branches above reach this point along different paths.
    if (IsClassic(code)) {
        c.AddOperator(GOVSelectOperator::kSelectAll);
        AppendAnnotationExclusion(c, code);
        c.AddCheck(new GOVCheckBitsPerChannel(16));
    }
}

void GpetPDFXCompliancy::AddFontChecks(StandardsCheckContext& c, int32_t code) const {
    const bool modern = IsModern(code);
    if (modern)
        AppendAnnotationExclusion(c, code);
    else
        c.AddCheck(new GOVCheckOpenTypeEmbedded(false));
    // Makes one round for fonts that are not embedded and one for embedded fonts, since each needs
    // a different test: the first asks for embedding, the second looks for characters missing from
    // the embedded font.
    for (const bool embedded : {false, true}) {
        c.AddSelect(new GOVSelectFontEmbedded(embedded));
        if (modern) {
            // Reads as embedded state, invisible, Not, And: for the first round that is fonts
            // without embedding that are not invisible. The exclusion then narrows this further,
            // so it must come after the And has left a single selection.
            c.AddSelect(new GOVSelectInvisible);
            c.AddOperator(GOVSelectOperator::kNot);
            c.AddOperator(GOVSelectOperator::kAnd);
            AppendAnnotationExclusion(c, code);
        }
        if (embedded)
            c.AddCheck(new GOVCheckMissingCharacters(false));
        else
            c.AddCheck(new GOVCheckFontEmbedded(true, false));
    }
    // The loop ends with embedded fonts selected. Without this reset the character and width
    // checks below, and whatever follows the early return, would start from that narrowed
    // selection.
    c.AddOperator(GOVSelectOperator::kSelectAll);
    if (!modern)
        return;
    c.AddCheck(new GOVCheckInvalidCharacters(true, true, true, true));
    // X-6 gets a stricter set, with Type 3 widths and the font licence added. The licence check
    // goes in as unshared, apart from the checks that feed the common violation state.
    if (IsX6(code)) {
        c.AddCheck(MakeFontWidthsCheck(1.0, true));
        c.AddCheck(new GOVCheckPDFXTrueTypeFont(8));
        c.AddCheck(new GOVCheckType3FontWidths);
        c.AddUnsharedCheck(MakeFontLicenseCheck());
    } else {
        c.AddCheck(MakeFontWidthsCheck(5.0, false));
        c.AddCheck(new GOVCheckPDFXTrueTypeFont(4));
    }
}

// Tests for content that lives outside the file or stands in for something outside it. The profile
// is needed only for FixesRun, which decides about the OPI check.
void GpetPDFXCompliancy::AddExternalContentChecks(StandardsCheckContext& c,
                                                  const GmProfile& profile, int32_t code) const {
    c.AddOperator(GOVSelectOperator::kSelectAll);
    if (IsModern(code))
        AppendAnnotationExclusion(c, code);
    // With fixes that run, the fixes take the OPI information out instead.
    if (!FixesRun(profile))
        c.AddCheck(new GOVCheckOPIType(0));
    c.AddCheck(new GOVCheckExternalStreams);
    if (IsModern(code)) {
        c.AddCheck(new GOVCheckReferenceXObjects);
        // File specifications are tested in two modes, 0 and 1, each with its own visitor. The
        // second argument separates this branch from the older one, which passes 2.
        c.AddCheck(new GOVCheckFileSpecs(0, 1));
        c.AddCheck(new GOVCheckFileSpecs(1, 1));
    } else if (code >= 1 && code <= 3) {
        // Code 0 lies outside the range 1 to 3 and so gets no file specification check at all.
        c.AddCheck(new GOVCheckFileSpecs(0, 2));
        c.AddCheck(new GOVCheckFileSpecs(1, 2));
    }
}

void GpetPDFXCompliancy::AddImageChecks(StandardsCheckContext& c, int32_t code) const {
    c.AddOperator(GOVSelectOperator::kSelectAll);
    if (IsModern(code))
        AppendAnnotationExclusion(c, code);
    c.AddCheck(new GOVCheckPDFXStreamFilters(code));
    c.AddCheck(new GOVCheckImageFilters(IsModern(code) ? 544 : 416, true));
    // JPEG 2000 images came with PDF 1.5, so their own check is added for X-4 and X-6 and differs
    // by the standard number passed. Inline image syntax is tested for X-6 alone.
    if (IsX6(code)) {
        c.AddCheck(new GOVCheckPDFXJPXImage(8));
        c.AddCheck(MakeInlineImageSyntaxCheck(2));
    } else if (IsX4(code)) {
        c.AddCheck(new GOVCheckPDFXJPXImage(4));
    }
}

// Follows where each standard keeps its document information: the classic versions are tested
// through the Info dictionary, X-4 through XMP and its agreement with that dictionary, and X-6
// through XMP plus a compliance test of the dictionary.
void GpetPDFXCompliancy::AddMetadataChecks(StandardsCheckContext& c, const GmProfile& profile,
                                           int32_t code) const {
    c.AddOperator(GOVSelectOperator::kSelectAll);
    // Code 0 is the one version with a PDF version check here; AddMetadataFixes offers the PDF
    // version fix under the same condition.
    if (code == 0)
        c.AddCheck(new GOVCheckPDFVersion(7, 2));
    if (IsClassic(code)) {
        c.AddCheck(new GOVCheckDocumentDates(2));
        c.AddCheck(new GOVCheckInfoString(1, 3, false, GString(), 2, false));
    } else {
        c.AddCheck(new GOVCheckMetadataWellFormed);
        c.AddCautionCheck(new GOVCheckMetadataType(IsX6(code) ? 2016 : 2005));
        c.AddCautionCheck(new GOVCheckDeprecatedXMPAttr);
        c.AddCheck(new GOVCheckDocumentDates(1));
        c.AddCautionCheck(new GOVCheckMetadataDate);
        if (IsX6(code)) {
            // Kept apart from the shared violation state. The matching change in AddMetadataFixes
            // is created with the same argument, 2.
            c.AddUnsharedCheck(new GOVCheckInfoDictCompliance(2));
        } else {
            c.AddCheck(new GOVCheckPDFX4XMPPrefixes);
            c.AddCautionCheck(new GOVCheckMetadataFilter);
            c.AddCheck(new GOVCheckXMPFileIdentifiers);
            c.AddCheck(new GOVCheckInfoString(1, 3, false, GString(), 1, false));
            c.AddCheck(new GOVCheckMetadataConsistent(false, 0, false));
        }
    }
    // With fixes that run, the key check follows the fixes (CreateSecondaryCheckVisitors).
    if (!FixesRun(profile))
        c.AddUnsharedCheck(new GOVCheckPDFXVersionKey(code));
    // The last two checks apply to every version code. The trapped flag check differs in its
    // second argument, 1 for the modern versions and 2 for the classic ones.
    c.AddCheck(new GOVCheckDocumentID);
    c.AddCheck(new GOVCheckTrappedFlag(1, IsModern(code) ? 1 : 2));
}

void GpetPDFXCompliancy::AddRenderingChecks(StandardsCheckContext& c, int32_t code) const {
    c.AddOperator(GOVSelectOperator::kSelectAll);
    const bool modern = IsModern(code);
    if (modern)
        AppendAnnotationExclusion(c, code);
    c.AddCheck(new GOVCheckTransfer(modern ? 4 : 3));
    c.AddCheck(new GOVCheckHalftonePhase);
    c.AddCheck(new GOVCheckPDFXHalftone);
    // Live transparency is allowed from PDF/X-4 on, so the modern versions have just their blend
    // modes and rendering intents examined. The classic versions forbid it, so any transparency is
    // tested for as such.
    if (modern) {
        c.AddCheck(
            new GOVCheckRenderingIntent(kPDFXAllObjectsPurpose, GBuffer(), kPDFXIntentOperator));
        c.AddCheck(new GOVCheckBlendModes);
    } else {
        c.AddCheck(new GOVCheckTransparency);
    }
}

// Covers annotations, actions, viewer preferences, alternates and optional content. Codes 2 to 5
// form a group of their own here, cutting across the classic and modern split, so a change to that
// range affects both families; AddInteractiveFixes repeats the same range.
void GpetPDFXCompliancy::AddInteractiveChecks(StandardsCheckContext& c, int32_t code) const {
    const bool x6 = IsX6(code);
    const bool x1aTo4p = code >= 2 && code <= 5;
    if (x6) {
        // X-6 tests for the presence of these annotation kinds anywhere in the document, while the
        // other versions test where an annotation lies on the page.
        c.AddOperator(GOVSelectOperator::kSelectAll);
        c.AddCheck(new GOVCheckAnnotationType(kPDFXTrapNetPrinterMarkAndOther));
    } else {
        // Codes 2 to 5 test printer marks against an area of their own and leave them out of the
        // general test. For codes 0 and 1 the general mask 0x4fff7fff still contains 0x20000, so
        // printer marks are treated like other annotations.
        if (x1aTo4p) {
            c.AddSelectAnnotation(kPDFXPrinterMarkAnnotations);
            c.AddCheck(new GOVCheckAnnotInArea(1));
        }
        c.AddSelectAnnotation(x1aTo4p ? kPDFXAnnotationsButTrapNetAndPrinterMark
                                      : kPDFXAnnotationsButTrapNet);
        c.AddCheck(new GOVCheckAnnotInArea(0));
    }
    c.AddOperator(GOVSelectOperator::kSelectAll);
    c.AddCheck(new GOVCheckPDFXTrapnet(code));
    if (x6) {
        c.AddCheck(new GOVCheckAdditionalActions);
    } else {
        // JavaScript is listed as allowed in this check because the next visitor tests for it
        // separately; otherwise the same action could be reported twice.
        c.AddCheckActions(PDFXCodes(kPDFXJavaScriptOnly));
        c.AddCheck(new GOVCheckJavascript);
    }
    if (x1aTo4p || x6)
        c.AddCheck(new GOVCheckViewerPreferences(code));
    if (IsModern(code)) {
        c.AddCheck(new GOVCheckAltPresentations);
        c.AddCheck(new GOVCheckXFAForm(x6));
        c.AddCheck(new GOVCheckSubPageNavigation);
    }
    // Rules that apply to X-6 alone. Each group sets a new selection before its checks, so the
    // order of selection and check inside a group matters, while the groups do not depend on one
    // another.
    if (x6) {
        c.AddCheck(new GOVCheckRequirements(false, GTable<int32_t>()));
        c.AddSelectAnnotation(kPDFXAnnotationsButPopup);
        c.AddCheck(new GOVCheckAnnotFlags(4, true));
        for (const int32_t flag : kPDFXAnnotationFlags)
            c.AddSelect(new GOVSelectAnnotationByFlags(flag, true));
        // Folding ten selections into one takes nine Or operators, hence the start at 1. The
        // result covers annotations matched by at least one of the flag selections; a missing or
        // extra operator would leave the postfix sequence unbalanced.
        for (size_t i = 1; i < sizeof(kPDFXAnnotationFlags) / sizeof(kPDFXAnnotationFlags[0]); ++i)
            c.AddOperator(GOVSelectOperator::kOr);
        for (const int32_t flag : {2, 1, 32, 256})
            c.AddCheck(new GOVCheckAnnotFlags(flag, false));
        c.AddSelectAnnotation(kPDFXTextAnnotations);
        c.AddCheck(new GOVCheckAnnotFlags(8, true));
        c.AddCheck(new GOVCheckAnnotFlags(16, true));
        // Joins the annotations and the document object with an Or, so one appearance check sees
        // both.
        c.AddSelectAnnotation(kPDFXAllAnnotations);
        c.AddSelect(new GOVSelectType(GOObjectKindSet(kPDFXDocumentKind)));
        c.AddOperator(GOVSelectOperator::kOr);
        c.AddCheck(new GOVCheckAppearances(8));
        // Actions also hang on objects other than annotations, so the selection is widened again
        // before the action list is tested. The alternates and optional content checks after this
        // block rely on the same reset.
        c.AddOperator(GOVSelectOperator::kSelectAll);
        c.AddCheckActions(PDFXCodes(kPDFXPDFX6Actions));
    }
    c.AddCheck(new GOVCheckImageAlternates(true));
    // Optional content came with PDF 1.5: the modern versions are tested on how they use it, by
    // version code, the classic ones with the general check. A bare 0 could also convert to a
    // pointer parameter, which int32_t(0) cannot.
    if (IsModern(code))
        c.AddCheck(new GOVCheckPDFXOC(code));
    else
        c.AddCheck(new GOVCheckOptionalContent(int32_t(0)));
}

// Tests the file as written: names, header and structure. Modes 0 and 1 of the name encoding check
// serve the modern versions, modes 2 and 3 are added for X-6.
void GpetPDFXCompliancy::AddFileStructureChecks(StandardsCheckContext& c, int32_t code) const {
    c.AddOperator(GOVSelectOperator::kSelectAll);
    if (IsModern(code)) {
        c.AddCheck(new GOVCheckNameEncoding(0));
        c.AddCheck(new GOVCheckNameEncoding(1));
        if (IsX6(code)) {
            c.AddCheck(new GOVCheckNameEncoding(2));
            c.AddCautionCheck(new GOVCheckNameEncoding(3));
        }
    }
    c.AddCheck(new GOVCheckPS);
    c.AddCheck(new GOVCheckUnknown);
    c.AddCheck(new GOVCheckHeaderGarbage);
    if (IsX6(code)) {
        // The literal 8 is passed whichever X-6 code is set, unlike the output intent or stream
        // filter checks, which receive the code itself.
        c.AddCheck(new GOVCheckPDFXCompatibilityWithPDFVersion(8));
        c.AddCheck(new GOVCheckHighASCIIBytesInHeader(true, true, true));
        c.AddCheck(new GOVCheckPDFAFileStructure(8));
    }
}

// Builds the main conversion in a fixed order. Fixes from the item's list are slotted in by AddFix
// at their places, between changes that are made regardless of the list. The item's own switch is
// tested here, not the profile's permission.
void GpetPDFXCompliancy::CreateFixVisitors(const GmProfile& profile, bool report,
                                           GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    const int32_t code = GetStandardVersion();
    StandardsFixContext c(*this, profile, report, out);
    c.AddSelect(MakeColorManagementOverride(IsX6(code)));
    c.AddSetReportContext(ReportContextMessage());
    // Counterpart of the classic part of AddDocumentChecks: object streams are dissolved without
    // asking, page scaling is handled only through the listed fix.
    if (IsClassic(code)) {
        c.AddOperator(GOVSelectOperator::kSelectAll);
        c.AddChange(new GOVRemoveComprObjStreams);
        c.AddFix(kPDFXFixPageScaling);
    }
    // The selection and the change form a pair: the selection limits the removal to images that
    // have alternates.
    c.AddSelect(new GOVSelectImageAlternates(true));
    c.AddChange(new GOVChangeRemoveAlternates(0));
    AddColorFixes(c, code);
    AddFontFixes(c, code);
    c.AddSelect(new GOVSelectObjectsWithOPI);
    if (IsModern(code))
        AppendAnnotationExclusion(c, code);
    c.AddChange(new GOVChangeRemoveOPI);
    c.AddOperator(GOVSelectOperator::kSelectAll);
    if (IsModern(code))
        AppendAnnotationExclusion(c, code);
    c.AddChange(new GOVChangeRemoveExternalStreams);
    // The compression fixes for 1-bit and other images come before the general stream compression.
    // There is no fallback for either, so leaving them off the list leaves just the general step.
    c.AddFix(kPDFXFix1BitImageCompression);
    c.AddFix(kPDFXFixImageCompression);
    c.AddOperator(GOVSelectOperator::kSelectAll);
    c.AddChange(new GOVCompressStreams(true, false, true, true));
    AddMetadataFixes(c, code);
    // AddFix tells whether the fix was taken. If the item does not list the trim box fix, the
    // standard PDF/X layout is applied instead, so the page boxes are dealt with either way but
    // not by both steps.
    if (!c.AddFix(kPDFXFixSetTrimBox)) {
        c.AddOperator(GOVSelectOperator::kSelectAll);
        c.AddChange(new GOVChangePageBoxLayout(kPDFXPDFXLayout, 0.0, 0.0, kPDFXCropEqualsMedia,
                                               nullptr, code, false, 0.0, 0.0, 0.0, 0.0));
    }
    AddRenderingFixes(c, code);
    AddInteractiveFixes(c, code);
    // The two object kinds are merged into one set with |, so a single selection does the work and
    // no Or operator is needed.
    c.AddSelect(new GOVSelectType(GOObjectKindSet(kPDFXPSXObjectKind) |
                                  GOObjectKindSet(kPDFXInlinePSKind)));
    c.AddChange(new GOVRemovePSX);
    // Raising the PDF version is the last change before the context is closed, after the steps
    // that rewrite content and metadata.
    if (IsX6(code)) {
        c.AddSelect(new GOVSelectType(GOObjectKindSet(kPDFXDocumentKind)));
        c.AddChange(new GOVChangePDFVersionForPDFX(8));
    }
    c.AddResetReportContext();
}

void GpetPDFXCompliancy::AddColorFixes(StandardsFixContext& c, int32_t code) const {
    c.AddFix(kPDFXFixICCProfile);
    if (IsModern(code)) {
        const bool blend = IsX6(code);
        // Two rounds, one per flag: the first pair uses true, false and the second false, true.
        // The selection and the change of a round have to carry the same flags, otherwise the
        // change would act on objects picked for the other case.
        c.AddSelect(new GOVSelectICCDiffOutputIntent(true, false, blend));
        AppendAnnotationExclusion(c, code);
        c.AddChange(new GOVChangeRemoveICCTagColor(true, false, blend));
        c.AddSelect(new GOVSelectICCDiffOutputIntent(false, true, blend));
        AppendAnnotationExclusion(c, code);
        c.AddChange(new GOVChangeRemoveICCTagColor(false, true, blend));
    }
    if (IsClassic(code)) {
        c.AddOperator(GOVSelectOperator::kSelectAll);
        AppendAnnotationExclusion(c, code);
        c.AddChange(new GOVChangeRemoveNChannel(4));
    }
    // X-1a relies on the listed colour conversion and has no fallback: without that fix in the
    // list, nothing is converted here. The other versions always get a step for device colours,
    // either the listed default colour space fix or the built-in change below.
    if (IsX1a(code)) {
        c.AddFix(kPDFXFixConvertColor);
    } else if (!c.AddFix(kPDFXFixDefaultColorSpace)) {
        c.AddOperator(GOVSelectOperator::kSelectAll);
        AppendAnnotationExclusion(c, code);
        // One empty Space stands in for all three arguments, so the change gets no colour space
        // from this item and has just the version code to go by.
        const GOVChangePDFX3DeviceColors::Space none;
        c.AddChange(new GOVChangePDFX3DeviceColors(none, none, none, code));
    }
}

// Repairs the characters and widths of the modern versions, or strips embedded OpenType files for
// the classic ones, and then embeds what is not embedded. OpenType font files became embeddable
// with PDF 1.6, which is why the classic branch differs.
void GpetPDFXCompliancy::AddFontFixes(StandardsFixContext& c, int32_t code) const {
    const bool modern = IsModern(code);
    if (modern) {
        c.AddOperator(GOVSelectOperator::kSelectAll);
        c.AddChange(new GOVChangeInvalidCharacters);
        AppendAnnotationExclusion(c, code);
        c.AddChange(new GOVChangeFontWidths(IsX6(code)));
    } else {
        c.AddSelect(new GOVSelectOpenTypeEmbedded(true));
        c.AddChange(new GOVChangeStripOpenType);
    }
    c.AddSelect(new GOVSelectFontEmbedded(false));
    // For the modern versions the sequence means (not embedded and not invisible) or parent
    // content object, and the exclusion then limits the whole of it. Adding the exclusion before
    // the Or would leave the parent content objects unrestricted.
    if (modern) {
        c.AddSelect(new GOVSelectInvisible);
        c.AddOperator(GOVSelectOperator::kNot);
        c.AddOperator(GOVSelectOperator::kAnd);
    }
    c.AddSelect(new GOVSelectParentContentObject);
    c.AddOperator(GOVSelectOperator::kOr);
    if (modern)
        AppendAnnotationExclusion(c, code);
    c.AddChange(new GOVChangeEmbedFont(0, true, 2));
    if (IsX6(code)) {
        c.AddOperator(GOVSelectOperator::kSelectAll);
        c.AddChange(new GOVChangeType3FontWidths);
    }
}

void GpetPDFXCompliancy::AddRenderingFixes(StandardsFixContext& c, int32_t code) const {
    c.AddFix(kPDFXFixTransferCurves);
    c.AddChange(new GOVChangeRemoveHTP);
    c.AddSelect(new GOVSelectExtGState(1));
    if (IsModern(code))
        AppendAnnotationExclusion(c, code);
    c.AddChange(new GOVChangeRemoveHT(0));
    // The classic versions need transparency removed, but this fix is not among the defaults. An
    // item whose list lacks it still reports transparency in the checks while the conversion
    // leaves it in place.
    if (IsClassic(code))
        c.AddFix(kPDFXFixRemoveTransparency);
}

// Mirrors AddInteractiveChecks: X-6 deletes annotations of the kinds it reports, the other
// versions move annotations out of the area where they are not allowed.
void GpetPDFXCompliancy::AddInteractiveFixes(StandardsFixContext& c, int32_t code) const {
    const bool x1aTo4p = code >= 2 && code <= 5;
    if (IsX6(code)) {
        c.AddSelectAnnotation(kPDFXTrapNetPrinterMarkAndOther);
        c.AddChange(new GOVRemoveAnnot);
        c.AddOperator(GOVSelectOperator::kSelectAll);
        // Names the actions to remove, so the action types the X-6 check accepts survive. The
        // other versions use the change without such a set.
        GSet<int32_t> actions;
        for (const int32_t action : kPDFXPDFX6RemovedActions)
            actions.Add(action);
        c.AddChange(new GOVChangeRemoveActions(actions));
        c.AddChange(new GOVChangeRemoveAdditionalActions);
        // Sets the four preferences 0, 1, 2 and 3 to the same value, 2.
        GDict<int32_t, int32_t> preferences;
        for (int32_t preference = 0; preference <= 3; ++preference)
            preferences.Set(preference, 2);
        c.AddChange(new GOVChangeViewerPreferences(preferences));
    } else {
        c.AddMove(x1aTo4p ? kPDFXAnnotationsButTrapNetAndPrinterMark : kPDFXAnnotationsButTrapNet,
                  GOVSelectInRegion::kPrintingArea);
        // Printer marks are moved relative to a different region, which is why the mask of the
        // first move leaves them out for codes 2 to 5. With the wider mask they would be handled
        // by both moves.
        if (x1aTo4p)
            c.AddMove(kPDFXPrinterMarkAnnotations, GOVSelectInRegion::kArtOrTrimBox);
        c.AddOperator(GOVSelectOperator::kSelectAll);
        c.AddChange(new GOVChangeRemoveActions);
        c.AddChange(new GOVChangeRemoveJavascript);
        if (x1aTo4p)
            c.AddFix(kPDFXFixViewerPreferences);
    }
    if (IsModern(code)) {
        c.AddChange(new GOVChangeRemoveAltPresentations);
        c.AddChange(new GOVChangeRemoveSubPageNavigation);
        if (IsX6(code))
            c.AddChange(new GOVChangeRequirements(false, true, GTable<int32_t>()));
    }
    c.AddOperator(GOVSelectOperator::kSelectAll);
    // Optional content is adjusted for X-6 and X-4, which may contain it, and flattened for the
    // other versions.
    if (IsX6(code))
        c.AddChange(new GOVChangeOptionalContent(7));
    else if (IsX4(code))
        c.AddChange(new GOVChangeOptionalContent(15));
    else
        c.AddChange(new GOVChangeOCFlatten(2, false));
}

// Orders the steps so that repairs of dates, title and XMP prefixes come before the consistency
// step that reconciles the metadata, and the version key, trapped flag and document ID follow
// after that.
void GpetPDFXCompliancy::AddMetadataFixes(StandardsFixContext& c, int32_t code) const {
    if (IsModern(code)) {
        c.AddFix(kPDFXFixRemoveObjectMetadata);
        if (IsX4(code)) {
            c.AddSelect(new GOVSelectPDFX4XMPPrefixes);
            c.AddChange(new GOVChangePDFX4XMPPrefixes);
            c.AddFix(kPDFXFixXMPFileIdentifier);
        }
        c.AddOperator(GOVSelectOperator::kSelectAll);
        c.AddChange(new GOVChangeDocumentDates(3));
        // The selection narrows the consistency change that follows this branch. X-4 and X-6
        // differ in its flags, and only X-4 takes the title fix first.
        if (IsX4(code)) {
            c.AddFix(kPDFXFixDocumentTitle);
            c.AddSelect(new GOVSelectMetadataConsistent(false, false, false));
        } else if (IsX6(code)) {
            c.AddSelect(new GOVSelectMetadataConsistent(true, true, false));
        }
        c.AddChange(new GOVChangeMetadataConsistent(false));
    } else {
        if (code == 0)
            c.AddFix(kPDFXFixPDFVersion);
        c.AddOperator(GOVSelectOperator::kSelectAll);
        c.AddChange(new GOVChangeDocumentDates(4));
        c.AddFix(kPDFXFixDocumentTitle);
    }
    c.AddOperator(GOVSelectOperator::kSelectAll);
    // Writes the keys during the run and tells the end-of-document key fix that it did.
    auto* key = new GOVChangePDFXVersionKey(code);
    // The qualified name says which of the two SetSharedState members of this class is meant. Just
    // the version change state is connected here; the violation state is left unset, and that is
    // the difference in setup from the object in CreateSecondaryFixVisitors.
    key->GOPDFXVersionSupport::GOPartialPDFXVersionChange::SetSharedState(mStates.mVersionChange);
    c.AddSilentChange(key);
    c.AddFix(kPDFXFixTrappedFlag);
    c.AddOperator(GOVSelectOperator::kSelectAll);
    c.AddChange(new GOVChangeDocumentID);
    // Comes last so that it works on the Info dictionary as the date, key and trapped flag steps
    // leave it.
    if (IsX6(code)) {
        c.AddOperator(GOVSelectOperator::kSelectAll);
        c.AddChange(new GOVChangeInfoDictCompliance(2));
    }
}

// Adds a small list of its own without a context object, so the report context, the selection and
// the closing reset are written out by hand. The three must enclose the key fix in this order.
void GpetPDFXCompliancy::CreateSecondaryFixVisitors(const GmProfile&, bool report,
                                                    GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    const int32_t code = GetStandardVersion();
    out.Add(new GOVSetReportContext(ReportContextMessage()));
    out.Add(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    // Waits for the end of the document: the keys stay only when no check found a violation.
    auto* key = new GOVChangePDFXVersionKey(code);
    // Connects the state the main checks were given, so their findings reach this fix. Without
    // this line the keys could remain in a document that failed the checks.
    key->GOPDFXSupport::GOPartialPDFXCheck::SetSharedState(mStates.mViolation);
    key->GOPDFXVersionSupport::GOPartialPDFXVersionChange::SetSharedState(mStates.mVersionChange);
    AddFixVisitor(key, report, out);
    out.Add(new GOVResetReportContext);
}

// Tests the version key once the secondary fix has had its say, so keys that were withdrawn show
// up as a finding. The check is not given the violation state, and its result therefore does not
// flow back into the key decision.
void GpetPDFXCompliancy::CreateSecondaryCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    out.Add(new GOVSetReportContext(ReportContextMessage()));
    out.Add(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    AddCheckVisitor(new GOVCheckPDFXVersionKey(GetStandardVersion()), out);
    out.Add(new GOVResetReportContext);
}

void GpetPDFXCompliancy::SetDefaults() {
    // The settings go first because the version stored by them determines which default fixes the
    // item can take. In the opposite order the fixes would be chosen for whatever version was set
    // before.
    SetDefaultSettings(*this, kGpetPDFXCompliancySettings);
    AddDefaultFixes();
}

bool GpetPDFXCompliancy::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                        const GmProfile&) const {
    // Compares the version alone. Two items for the same version count as equal even if one
    // converts and the other only checks, or if their fix lists differ.
    return ReadLongSetting(*this, kVersionKey) == ReadLongSetting(other, kVersionKey);
}

void GpetPDFXCompliancy::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kGpetPDFXCompliancySettings);
    const int32_t code = ReadLongSetting(*this, kVersionKey);
    // Marks the record by the codes it may contain: 8 and 9 give 2, other codes give 1. Code 5,
    // for example, is written with 1.
    record.WriteLong(GOTaggedRecord::kTagVersions, code == 8 || code == 9 ? 2 : 1);
}

void GpetPDFXCompliancy::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kGpetPDFXCompliancySettings);
}

void GpetPDFXCompliancy::AppendSummary(GpetItemSummary& summary) const {
    // The same text number serves twice, as a piece of the check summary and as the argument of
    // the "convert to" message, so both name the same version.
    const int32_t version = VersionTextID(ReadLongSetting(*this, kVersionKey));
    summary.mCheckPieces.Add(GLocalizedMessage(kGpetPDFXCompliancyTextCompliancy));
    summary.mCheckPieces.Add(GLocalizedMessage(version));
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    summary.mFixPieces.Add(GLocalizedMessage(kGpetPDFXCompliancyTextFixes));
    GLocalizedMessage convert(kGpetPDFXCompliancyTextConvertTo);
    convert.AddMessageIdArgument(version);
    summary.mFixPieces.Add(convert);
    AppendFixSummaries(*this, summary);
}

int32_t GpetPDFXCompliancy::GetStandardVersion() const {
    return ReadLongSetting(*this, kVersionKey);
}

void GpetPDFXCompliancy::AddDefaultFixes() {
    // Offers the kinds in list order, whatever the current version. Run it after the version is
    // set, since the candidates depend on it.
    for (int32_t kind : kGpetPDFXCompliancyDefaultFixes)
        AddFix(kind);
}

int32_t GpetPDFXCompliancy::ImportLegacySettings(GmProfile& legacy) {
    // Maps two legacy entries to settings: 37200 feeds the fix switch and 39000 the version.
    static const GpetLegacySetting settings[] = {
        {kFixKey, GpetSettingSpec::kBool, 37200},
        {kVersionKey, GpetSettingSpec::kLong, 39000},
    };
    // Contains 37000 besides the two mapped entries. That one is no setting of this item; it is
    // passed to the import separately, as an argument of its own.
    static const int32_t removed[] = {37000, 37200, 39000};
    return ImportTableLegacy(*this, legacy, 1028, 37000, settings, removed);
}
