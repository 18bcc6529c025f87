/*
 * Builds the visitor lists that check a document against a PDF/A level and convert it to that
 * level. One setting holds the level as a code from 0 to 4; codes 2 to 4 take the PDF/A-2 branches
 * and the others the PDF/A-1 branches. The main lists check and fix the content, while two
 * secondary lists deal with the PDF/A version key afterwards. They are tied together by the item's
 * shared states: the checks record violations, the main fix run records its change to the key, and
 * the secondary fix reads both before it settles the key. Within a list the order counts, since a
 * visitor works on the selection left by the selects and operators before it.
 */
#include "profiles/items/standards/GpetPDFACompliancy.h"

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
#include "visitors/colour/GOVCheckDefaultColors.h"
#include "visitors/conformance/GOCheckFileSpecEnums.h"
#include "visitors/conformance/GOVChangeDocumentID.h"
#include "visitors/conformance/GOVChangeFontMetadata.h"
#include "visitors/conformance/GOVChangeFontWidths.h"
#include "visitors/conformance/GOVChangeInvalidCharacters.h"
#include "visitors/conformance/GOVChangeMetadataConsistent.h"
#include "visitors/conformance/GOVChangeOCFlatten.h"
#include "visitors/conformance/GOVChangeOptionalContent.h"
#include "visitors/conformance/GOVChangePDFAVersionKey.h"
#include "visitors/conformance/GOVChangePDFAXMPSchemas.h"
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
#include "visitors/conformance/GOVCheckFileSpecKeys.h"
#include "visitors/conformance/GOVCheckFileSpecs.h"
#include "visitors/conformance/GOVCheckFontEncoding.h"
#include "visitors/conformance/GOVCheckFontMetadata.h"
#include "visitors/conformance/GOVCheckFontToUnicode.h"
#include "visitors/conformance/GOVCheckGlyphSet.h"
#include "visitors/conformance/GOVCheckHalftonePhase.h"
#include "visitors/conformance/GOVCheckHeaderGarbage.h"
#include "visitors/conformance/GOVCheckHighASCIIBytesInHeader.h"
#include "visitors/conformance/GOVCheckICCDiffOutputIntent.h"
#include "visitors/conformance/GOVCheckICCProfileVersion.h"
#include "visitors/conformance/GOVCheckImageInterpolate.h"
#include "visitors/conformance/GOVCheckInvalidCharacters.h"
#include "visitors/conformance/GOVCheckMetadataConsistent.h"
#include "visitors/conformance/GOVCheckMetadataFilter.h"
#include "visitors/conformance/GOVCheckMetadataPresent.h"
#include "visitors/conformance/GOVCheckMetadataType.h"
#include "visitors/conformance/GOVCheckMetadataWellFormed.h"
#include "visitors/conformance/GOVCheckNChannel.h"
#include "visitors/conformance/GOVCheckNameEncoding.h"
#include "visitors/conformance/GOVCheckNameTree.h"
#include "visitors/conformance/GOVCheckPDFAFileStructure.h"
#include "visitors/conformance/GOVCheckPDFAVersionKey.h"
#include "visitors/conformance/GOVCheckPDFAXMPSchemas.h"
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
#include "visitors/conformance/GOVCheckTrailingGarbage.h"
#include "visitors/conformance/GOVCheckTransfer.h"
#include "visitors/conformance/GOVCheckTransparency.h"
#include "visitors/conformance/GOVCheckType0CMap.h"
#include "visitors/conformance/GOVCheckType2CIDToGIDMap.h"
#include "visitors/conformance/GOVCheckUnknown.h"
#include "visitors/conformance/GOVCheckXFAForm.h"
#include "visitors/document/GOVCheckComprObjStreams.h"
#include "visitors/document/GOVCheckDocumentFlags.h"
#include "visitors/document/GOVCheckPS.h"
#include "visitors/document/GOVCompressStreams.h"
#include "visitors/document/GOVRemoveComprObjStreams.h"
#include "visitors/document/GOVResetReportContext.h"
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
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVSelectType.h"
#include "visitors/output/GOVCheckOptionalContent.h"
#include "visitors/output/GOVCheckPDFXOutputIntent.h"
#include "visitors/output/GOVRemovePSX.h"
#include "visitors/output/GOVSelectExtGState.h"
#include "visitors/output/GOVSelectICCDiffOutputIntent.h"
#include "visitors/output/GOVSelectMetadataConsistent.h"
#include "visitors/structure/GOVChangeRemoveActions.h"
#include "visitors/structure/GOVChangeRemoveJavascript.h"
#include "visitors/structure/GOVCheckAnnotationType.h"
#include "visitors/structure/GOVCheckJavascript.h"
#include "visitors/structure/GOVSelectAnnotationByFlags.h"

namespace {

// The preset level is code 1, which takes the PDF/A-1 branches; converting is off until it is
// asked for.
const GpetSettingSpec kGpetPDFACompliancySettings[] = {
    {GpetPDFACompliancy::kStandardKey, GpetSettingSpec::kLong, 1},
    {GpetPDFACompliancy::kFixKey, GpetSettingSpec::kBool, 0},
};

// The kinds that a new item starts with: both image compressions, transfer curves, page scaling
// and the output intent. The default colour space, the removal of transparency and the removal of
// object metadata are not among them. The order here does not decide when a fix runs;
// CreateFixVisitors does.
const int32_t kDefaultFixes[] = {0, 1, 6, 5, 14};

// The first-level text and the first context are the starts of runs of five consecutive numbers,
// to which the level code is added.
enum : int32_t {
    kTextCompliancy = 205100,
    kGpetPDFACompliancyTextFixes = 205171,
    kTextConvertTo = 205150,
    kTextFirstLevel = 205110,
    kTextUnknownLevel = 200299,
    kPDFAFirstContext = 4310262,
};

// The PDF/A-1 and PDF/A-2 version codes of the visitors that check both.
constexpr int32_t kPDFAPDFA1Version = 6;
// The visitors that cover both parts take one of these two values, not the level code;
// PDFAPartVersion translates between them.
constexpr int32_t kPDFAPDFA2Version = 7;

// The fixes the sequence takes at its places.
enum : int32_t {
    // The values name kinds of fix and say nothing of their order. Each is passed to AddFix at the
    // point of the sequence where its result is needed.
    kPDFAFixImageCompression = 0,
    kPDFAFix1BitImageCompression = 1,
    kPDFAFixDefaultColorSpace = 2,
    kPDFAFixPageScaling = 5,
    kPDFAFixTransferCurves = 6,
    kPDFAFixRemoveTransparency = 9,
    kPDFAFixOutputIntent = 14,
    kPDFAFixRemoveObjectMetadata = 15,
};

// Annotation kinds.
constexpr int32_t kPDFAAllAnnotations = 0x4fffffff;
// Differs from the mask above by the single bit 0x4000, the one for Popup.
constexpr int32_t kPDFAAnnotationsButPopup = 0x4fffbfff;
constexpr int32_t kPDFATextAnnotations = 0x1;
// The mask uses the top bit, so it is written as unsigned and cast; as an int32_t it is negative
// and makes sense only bit by bit.
constexpr int32_t kPDFAPDFA1ForbiddenAnnotations = int32_t(0xfff8200cu);
// Each bit set here is also set in the PDF/A-1 mask, which has 0x00b82000 in addition: PDF/A-2
// forbids fewer kinds.
constexpr int32_t kPDFAPDFA2ForbiddenAnnotations = int32_t(0xff40000cu);
// Annotation flags: Print, and those any of which marks an annotation to look at.
constexpr int32_t kPDFAPrintFlag = 4;
// The length of this array also fixes the number of operators in CreateCheckVisitors, so a flag
// can be added here without changing the loops.
const int32_t kPDFAAnnotationFlags[] = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512};

// Object kinds: the document; inline PostScript and PostScript XObjects.
constexpr int32_t kPDFADocumentKind = 2;
constexpr int32_t kPDFAInlinePSKind = 15;
constexpr int32_t kPDFAPSXObjectKind = 30;

// The rendering intents of every object kind, against the standard's intents.
constexpr int32_t kPDFAAllObjectsPurpose = 0x4ffc00;
constexpr int32_t kPDFAIntentOperator = 6973;

// Allowed action types, and those the fixes remove.
const int32_t kPDFAPDFA1Actions[] = {12, 1,  2,  4,  5,  8,  9,  14, 15,
                                     16, 17, 18, 19, 20, 21, 24, 25, 26};
// This is the PDF/A-1 list without 8, 18, 19, 20 and 21.
const int32_t kPDFAPDFA2Actions[] = {12, 1, 2, 4, 5, 9, 14, 15, 16, 17, 24, 25, 26};
const int32_t kPDFARemovedActions[] = {22, 23, 3, 6, 7, 10, 11, 12, 13};
// The very codes by which the PDF/A-1 list above is longer than the PDF/A-2 list. A change to one
// of the three lists needs a look at the other two.
const int32_t kPDFAPDFA2RemovedActions[] = {8, 18, 19, 20, 21};

// The length is deduced from the array, so the code lists can grow without a count to keep up to
// date. The order is kept.
template <size_t N>
GTable<int32_t> PDFACodes(const int32_t (&codes)[N]) {
    GTable<int32_t> out;
    for (const int32_t code : codes)
        out.Append(code);
    return out;
}

// A code outside 0 to 4 gives false, so it is handled as PDF/A-1 wherever this decides the branch.
bool IsPDFAPart2(int32_t code) {
    return code >= 2 && code <= 4;
}

int32_t PDFAPartVersion(int32_t code) {
    return IsPDFAPart2(code) ? kPDFAPDFA2Version : kPDFAPDFA1Version;
}

} // namespace

GpetPDFACompliancy::GpetPDFACompliancy()
    : GpetPDFStandardsProblemItem(kTypeID, 204612, 203985, GpetProfileItemManager::kStandardPDFA,
                                  true, true) {}

// Code 2, for example, gives 4310264. Codes outside 0 to 4 give -1 instead of a number that
// belongs to some other message.
int32_t GpetPDFACompliancy::ContextMessage(int32_t code) {
    return code >= 0 && code <= 4 ? kPDFAFirstContext + code : -1;
}

// Code 3, for example, gives 205113; a code out of range gets the text for an unknown level, so a
// summary can still be written.
int32_t GpetPDFACompliancy::LevelTextID(int32_t code) {
    return code >= 0 && code <= 4 ? kTextFirstLevel + code : kTextUnknownLevel;
}

// Works through the document area by area. The repeated kSelectAll operators are needed because
// the font, overprint and annotation steps leave narrower selections behind. Two of the checks
// depend on whether fixes will run, and many depend on the part of the standard.
void GpetPDFACompliancy::CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const {
    const int32_t code = GetStandardVersion();
    const bool part2 = IsPDFAPart2(code);
    const int32_t v = PDFAPartVersion(code);
    // True only when the item's own setting and the profile both allow fixes. It is stricter than
    // the setting alone, because a check must not be dropped in favour of a fix that will not run.
    const bool fixesAllowed = ReadBoolSetting(*this, kFixKey) && ProfileAllowsFixes(*this, profile);
    StandardsCheckContext c(*this, mStates.mViolation, out);
    c.AddSetReportContext(ContextMessage(code));
    // The document.
    c.AddOperator(GOVSelectOperator::kSelectAll);
    c.AddCheck(new GOVCheckSeparatedPage);
    c.AddCheck(new GOVCheckDocumentFlags(1, true));
    c.AddCheck(new GOVCheckComprObjStreams(false));
    c.AddCheck(new GOVCheckScalingFactor);
    // Colour.
    c.AddCheck(new GOVCheckPDFXOutputIntent(v, false, false, GString(), GString(), GString(),
                                            GOColorSpec()));
    // PDF/A-2 allows DeviceN spaces with their attributes and looks into these in detail. PDF/A-1
    // rests on PDF 1.4, which does not have NChannel, so there a single check for it takes their
    // place.
    if (part2) {
        c.AddCheck(new GOVCheckDeviceNColorants);
        c.AddCheck(new GOVCheckDeviceNProcessCS);
        c.AddCheck(new GOVCheckSolidities);
        c.AddCheck(new GOVCheckSpotAmbiguity(true, false, false, false, true, 1));
        c.AddCheck(new GOVCheckPrintingOrder);
        c.AddCheck(new GOVCheckDeviceNAttr(2, 32));
    } else {
        c.AddCheck(new GOVCheckNChannel);
    }
    c.AddCheck(new GOVCheckDefaultColors(v));
    c.AddCheck(new GOVCheckICCProfileVersion(4, -1, -1));
    if (part2) {
        c.AddOverprintModeGroups(kPDFAPDFA2Version);
    }
    // The overprint groups above bring selections of their own, so everything has to be selected
    // again for the checks that follow.
    c.AddOperator(GOVSelectOperator::kSelectAll);
    c.AddCheck(new GOVCheckICCDiffOutputIntent(true, true, false));
    c.AddCheck(new GOVCheckBitsPerChannel(16));
    // Fonts.
    if (!part2)
        c.AddCheck(new GOVCheckOpenTypeEmbedded(false));
    // Splits the fonts in two: those not embedded are reported as such, and those embedded are
    // searched for missing characters, which needs a font program to look into.
    c.AddSelect(new GOVSelectFontEmbedded(false));
    c.AddCheck(new GOVCheckFontEmbedded(true, false));
    c.AddSelect(new GOVSelectFontEmbedded(true));
    c.AddCheck(new GOVCheckMissingCharacters(false));
    // Ends the restriction to embedded fonts; the remaining font checks are for the others as
    // well.
    c.AddOperator(GOVSelectOperator::kSelectAll);
    if (part2) {
        c.AddCheck(new GOVCheckInvalidCharacters(true, true, true, true));
        c.AddUnsharedCheck(MakeFontLicenseCheck());
    }
    c.AddCheck(MakeFontWidthsCheck(5.0, false));
    // Takes the level code itself, not v, as does the ToUnicode check below: the levels within one
    // part differ in what they ask of fonts.
    c.AddCheck(new GOVCheckFontEncoding(code));
    c.AddCheck(new GOVCheckType0CMap(1));
    c.AddCheck(new GOVCheckType2CIDToGIDMap);
    c.AddCheck(new GOVCheckGlyphSet);
    c.AddCheck(new GOVCheckFontToUnicode(code));
    // Content.
    c.AddOperator(GOVSelectOperator::kSelectAll);
    // With fixes that run, the fixes take the OPI information out instead.
    if (!fixesAllowed)
        c.AddCheck(new GOVCheckOPIType(0));
    c.AddCheck(new GOVCheckExternalStreams);
    c.AddCheck(new GOVCheckReferenceXObjects);
    // PDF/A-2 permits embedded files under conditions, so their specifications are checked for
    // missing keys. PDF/A-1 permits none, hence the checks on the file specifications and on the
    // name tree that would list them.
    if (part2) {
        c.AddCheck(new GOVCheckFileSpecKeys(GOCheckFileSpecEnums::kMissingKeys));
    } else {
        c.AddCheck(new GOVCheckFileSpecs(0, 0));
        c.AddCheck(new GOVCheckNameTree(GBuffer("EmbeddedFiles")));
    }
    c.AddOperator(GOVSelectOperator::kSelectAll);
    c.AddCheck(new GOVCheckPDFXStreamFilters(v));
    c.AddCheck(new GOVCheckImageFilters(part2 ? 544 : 288, true));
    // Metadata.
    c.AddCheck(new GOVCheckMetadataPresent);
    c.AddCheck(new GOVCheckMetadataWellFormed);
    c.AddCheck(new GOVCheckMetadataType(part2 ? 2005 : 2004));
    c.AddCheck(new GOVCheckDeprecatedXMPAttr);
    // The arguments are the same as those of GOVSelectMetadataConsistent in CreateFixVisitors and
    // have to change together with them, or the fix would pick other cases than the check reports.
    c.AddCheck(new GOVCheckMetadataConsistent(!part2, part2 ? 0 : 1, false));
    c.AddCheck(new GOVCheckPDFAXMPSchemas(v));
    c.AddCheck(new GOVCheckFontMetadata);
    if (!part2)
        c.AddCheck(new GOVCheckMetadataFilter);
    // With fixes that run, the key check follows the fixes (CreateSecondaryCheckVisitors).
    if (!fixesAllowed)
        c.AddUnsharedCheck(new GOVCheckPDFAVersionKey(code));
    c.AddCheck(new GOVCheckDocumentID);
    // Graphics state.
    c.AddCheck(new GOVCheckTransfer(part2 ? 4 : 3));
    if (part2) {
        c.AddCheck(new GOVCheckHalftonePhase);
        c.AddCheck(new GOVCheckPDFXHalftone);
    }
    c.AddCheck(new GOVCheckRenderingIntent(kPDFAAllObjectsPurpose, GBuffer(), kPDFAIntentOperator));
    // PDF/A-2 allows transparency and restricts just the blend modes; PDF/A-1 forbids transparency
    // altogether.
    if (part2)
        c.AddCheck(new GOVCheckBlendModes);
    else
        c.AddCheck(new GOVCheckTransparency);
    c.AddCheck(new GOVCheckImageInterpolate(false));
    c.AddOperator(GOVSelectOperator::kSelectAll);
    c.AddCheckDocEncryption(0, true);
    if (part2)
        c.AddCheck(new GOVCheckAccessControl(11, true));
    // Interactive content.
    if (part2) {
        c.AddOperator(GOVSelectOperator::kSelectAll);
        c.AddCheck(new GOVCheckRequirements(false, GTable<int32_t>()));
    }
    // The mask names the forbidden kinds, so an annotation is reported when its bit is set.
    c.AddCheck(new GOVCheckAnnotationType(part2 ? kPDFAPDFA2ForbiddenAnnotations
                                                : kPDFAPDFA1ForbiddenAnnotations));
    // Selects the annotations that must carry the Print flag; PDF/A-2 exempts popups from this.
    c.AddSelectAnnotation(part2 ? kPDFAAnnotationsButPopup : kPDFAAllAnnotations);
    // The second argument states what is wanted: true asks for the flag to be set, false for it to
    // be clear.
    c.AddCheck(new GOVCheckAnnotFlags(kPDFAPrintFlag, true));
    // Adds ten selections, one for each flag, which the loop below joins into one.
    for (const int32_t flag : kPDFAAnnotationFlags)
        c.AddSelect(new GOVSelectAnnotationByFlags(flag, true));
    // Starts at 1 because joining n selections takes n - 1 operators: ten selections, nine times
    // kOr. One operator fewer would leave a selection over, and one more would lack an operand.
    for (size_t i = 1; i < sizeof(kPDFAAnnotationFlags) / sizeof(kPDFAAnnotationFlags[0]); ++i)
        c.AddOperator(GOVSelectOperator::kOr);
    c.AddCheck(new GOVCheckAnnotFlags(2, false));
    c.AddCheck(new GOVCheckAnnotFlags(1, false));
    c.AddCheck(new GOVCheckAnnotFlags(32, false));
    if (part2)
        c.AddCheck(new GOVCheckAnnotFlags(256, false));
    // Text annotations have rules of their own: here the flags 8 and 16 must be set, while the
    // checks above wanted their flags clear.
    c.AddSelectAnnotation(kPDFATextAnnotations);
    c.AddCheck(new GOVCheckAnnotFlags(8, true));
    c.AddCheck(new GOVCheckAnnotFlags(16, true));
    c.AddSelectAnnotation(kPDFAAllAnnotations);
    // Adds the document itself to the annotations, so that the appearance check is also given the
    // document object and not just the annotations.
    c.AddSelect(new GOVSelectType(GOObjectKindSet(kPDFADocumentKind)));
    c.AddOperator(GOVSelectOperator::kOr);
    c.AddCheck(new GOVCheckAppearances(v));
    c.AddOperator(GOVSelectOperator::kSelectAll);
    // The table lists what is permitted; an action whose code is missing from it is reported. Code
    // 8, for instance, passes for PDF/A-1 and is reported for PDF/A-2.
    c.AddCheckActions(part2 ? PDFACodes(kPDFAPDFA2Actions) : PDFACodes(kPDFAPDFA1Actions));
    c.AddCheck(new GOVCheckAdditionalActions);
    c.AddCheck(new GOVCheckJavascript);
    if (part2) {
        c.AddCheck(new GOVCheckAltPresentations);
        c.AddCheck(new GOVCheckXFAForm(true));
        c.AddCheck(new GOVCheckSubPageNavigation);
    }
    c.AddCheck(new GOVCheckImageAlternates(false));
    c.AddCheck(new GOVCheckOptionalContent(int32_t(part2 ? 120 : 3)));
    // File structure.
    if (part2)
        c.AddCheck(new GOVCheckPDFXCompatibilityWithPDFVersion(v));
    c.AddCheck(new GOVCheckHighASCIIBytesInHeader(true, part2, part2));
    c.AddCheck(new GOVCheckPS);
    c.AddCheck(new GOVCheckUnknown);
    c.AddCheck(new GOVCheckHeaderGarbage);
    if (part2) {
        // The name types 0 to 2 are full checks, whereas type 3 is added as a caution and so does
        // not weigh the same as the others.
        for (int32_t nameType = 0; nameType <= 2; ++nameType)
            c.AddCheck(new GOVCheckNameEncoding(nameType));
        c.AddCautionCheck(new GOVCheckNameEncoding(3));
    }
    c.AddCheck(new GOVCheckTrailingGarbage);
    c.AddCheck(new GOVCheckPDFAFileStructure(v));
    // Closes the context opened at the top, so that the visitors of the next item do not report
    // under this level.
    c.AddResetReportContext();
}

// The order is part of the method: later steps rely on what earlier ones have put in place, for
// example the output intent before the comparison of ICC profiles with it. AddFix marks the places
// where a fix the user can choose comes in; the changes between them belong to every conversion.
void GpetPDFACompliancy::CreateFixVisitors(const GmProfile& profile, bool report,
                                           GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    const int32_t code = GetStandardVersion();
    const bool part2 = IsPDFAPart2(code);
    const int32_t v = PDFAPartVersion(code);
    StandardsFixContext c(*this, profile, report, out);
    c.AddSetReportContext(ContextMessage(code));
    c.AddOperator(GOVSelectOperator::kSelectAll);
    c.AddChange(new GOVRemoveComprObjStreams);
    c.AddFix(kPDFAFixPageScaling);
    // Narrows the selection to images that have alternates, which the change below then removes.
    c.AddSelect(new GOVSelectImageAlternates(true));
    c.AddChange(new GOVChangeRemoveAlternates(0));
    // Colour.
    c.AddFix(kPDFAFixOutputIntent);
    // Needs the output intent from the fix above, since the ICC profiles are compared with it. The
    // two passes set one flag each, in the same place in the select as in the change, so that each
    // change meets only the case selected for it.
    c.AddSelect(new GOVSelectICCDiffOutputIntent(true, false, false));
    c.AddChange(new GOVChangeRemoveICCTagColor(true, false, false));
    c.AddSelect(new GOVSelectICCDiffOutputIntent(false, true, false));
    c.AddChange(new GOVChangeRemoveICCTagColor(false, true, false));
    if (!part2) {
        // The ICC passes have left a narrow selection, and the NChannel change has to reach the
        // whole document.
        c.AddOperator(GOVSelectOperator::kSelectAll);
        c.AddChange(new GOVChangeRemoveNChannel(4));
    }
    // AddFix tells whether the fix was taken up. If it was not, the device colours are still
    // handled, but with three default-constructed spaces, so no particular space is named.
    if (!c.AddFix(kPDFAFixDefaultColorSpace)) {
        c.AddOperator(GOVSelectOperator::kSelectAll);
        const GOVChangePDFX3DeviceColors::Space none;
        c.AddChange(new GOVChangePDFX3DeviceColors(none, none, none, v));
    }
    // Fonts.
    if (part2) {
        c.AddOperator(GOVSelectOperator::kSelectAll);
        c.AddChange(new GOVChangeInvalidCharacters);
    } else {
        c.AddSelect(new GOVSelectOpenTypeEmbedded(true));
        c.AddChange(new GOVChangeStripOpenType);
    }
    // The OpenType select may have narrowed the selection, while the widths are to be corrected in
    // the other fonts too.
    c.AddOperator(GOVSelectOperator::kSelectAll);
    c.AddChange(new GOVChangeFontWidths(false));
    c.AddSelect(new GOVSelectFontEmbedded(false));
    c.AddSelect(new GOVSelectParentContentObject);
    // Joins the two selects above into one selection for the embedding.
    c.AddOperator(GOVSelectOperator::kOr);
    c.AddChange(new GOVChangeEmbedFont(0, true, 0));
    c.AddOperator(GOVSelectOperator::kSelectAll);
    // Limits the OPI removal to the objects that have such information. CreateCheckVisitors leaves
    // out its OPI check when this step will run.
    c.AddSelect(new GOVSelectObjectsWithOPI);
    c.AddChange(new GOVChangeRemoveOPI);
    c.AddChange(new GOVChangeRemoveExternalStreams);
    // The fix for 1-bit images comes before the general one for images, and the stream compression
    // follows both.
    c.AddFix(kPDFAFix1BitImageCompression);
    c.AddFix(kPDFAFixImageCompression);
    c.AddOperator(GOVSelectOperator::kSelectAll);
    c.AddChange(new GOVCompressStreams(true, false, true, true));
    // Metadata.
    c.AddFix(kPDFAFixRemoveObjectMetadata);
    // Picks the documents whose metadata disagree by the same measure as the check, so that
    // consistent metadata are not rewritten.
    c.AddSelect(new GOVSelectMetadataConsistent(!part2, part2 ? 0 : 1, false));
    c.AddChange(new GOVChangeMetadataConsistent(false));
    c.AddOperator(GOVSelectOperator::kSelectAll);
    c.AddChange(new GOVChangeFontMetadata);
    c.AddOperator(GOVSelectOperator::kSelectAll);
    // Writes the key during the run and tells the end-of-document key fix that it did; no
    // violation holds it back.
    auto* key = new GOVChangePDFAVersionKey(code);
    // The base class is spelled out because the visitor has two bases with a SetSharedState of
    // their own; this one takes the version change state, which CreateSecondaryFixVisitors passes
    // on to its own visitor.
    key->GOPDFXVersionSupport::GOPartialPDFXVersionChange::SetSharedState(mStates.mVersionChange);
    // Comes before the schema change below, so that the key is already in the metadata when the
    // schemas are dealt with.
    c.AddSilentChange(key);
    c.AddOperator(GOVSelectOperator::kSelectAll);
    c.AddChange(new GOVChangeDocumentID);
    c.AddChange(new GOVChangePDFAXMPSchemas(v));
    c.AddFix(kPDFAFixTransferCurves);
    // Follows the check: PDF/A-2 has rules for halftones and keeps transparency, while PDF/A-1
    // needs the transparency gone, provided the user has chosen that fix.
    if (part2) {
        c.AddChange(new GOVChangeRemoveHTP);
        c.AddSelect(new GOVSelectExtGState(1));
        c.AddChange(new GOVChangeRemoveHT(0));
    } else {
        c.AddFix(kPDFAFixRemoveTransparency);
    }
    // Actions and interactive content.
    c.AddOperator(GOVSelectOperator::kSelectAll);
    // For PDF/A-1 the set holds the nine common codes; for PDF/A-2 five more join them, which
    // makes fourteen, as the two lists have no code in common.
    GSet<int32_t> actions;
    for (const int32_t action : kPDFARemovedActions)
        actions.Add(action);
    if (part2) {
        GSet<int32_t> part2Actions;
        for (const int32_t action : kPDFAPDFA2RemovedActions)
            part2Actions.Add(action);
        actions.AddAll(part2Actions);
    }
    c.AddChange(new GOVChangeRemoveActions(actions));
    c.AddOperator(GOVSelectOperator::kSelectAll);
    c.AddChange(new GOVChangeRemoveAdditionalActions);
    c.AddChange(new GOVChangeRemoveJavascript);
    if (part2) {
        c.AddChange(new GOVChangeRemoveAltPresentations);
        c.AddChange(new GOVChangeRemoveSubPageNavigation);
    }
    c.AddOperator(GOVSelectOperator::kSelectAll);
    // Optional content came with PDF 1.5, after the version PDF/A-1 is based on, so there it is
    // flattened. In PDF/A-2 it may stay and is only adjusted.
    if (part2)
        c.AddChange(new GOVChangeOptionalContent(15));
    else
        c.AddChange(new GOVChangeOCFlatten(2, false));
    if (part2)
        c.AddChange(new GOVChangeRequirements(false, true, GTable<int32_t>()));
    // The union of the two kinds makes one select do, where two selects would need a kOr after
    // them.
    c.AddSelect(new GOVSelectType(GOObjectKindSet(kPDFAInlinePSKind) |
                                  GOObjectKindSet(kPDFAPSXObjectKind)));
    c.AddChange(new GOVRemovePSX);
    if (part2) {
        // The version is set at the end, on the document object alone, once the other changes are
        // in the list.
        c.AddSelect(new GOVSelectType(GOObjectKindSet(kPDFADocumentKind)));
        c.AddChange(new GOVChangePDFVersionForPDFX(kPDFAPDFA2Version));
    }
    c.AddResetReportContext();
}

// Adds the step that decides on the version key once the document has been worked through. It
// cannot be part of the main list, because only at the end is it known whether a check has found a
// violation.
void GpetPDFACompliancy::CreateSecondaryFixVisitors(const GmProfile&, bool report,
                                                    GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    const int32_t code = GetStandardVersion();
    out.Add(new GOVSetReportContext(ContextMessage(code)));
    out.Add(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    // Waits for the end of the document: the key stays only when no check found a violation.
    auto* key = new GOVChangePDFAVersionKey(code);
    // This is the state that CreateCheckVisitors hands to its context, so the visitor learns of
    // violations found by the main checks. Both lists must therefore come from the same item.
    key->GOPDFXSupport::GOPartialPDFXCheck::SetSharedState(mStates.mViolation);
    // The other half of the link: this state was given to the silent key change in
    // CreateFixVisitors, and through it the visitor learns whether the key was written during the
    // run.
    key->GOPDFXVersionSupport::GOPartialPDFXVersionChange::SetSharedState(mStates.mVersionChange);
    AddFixVisitor(key, report, out);
    out.Add(new GOVResetReportContext);
}

// Judges the key after the fixes have had their turn; checked earlier, a key that the conversion
// is about to write would be reported as missing.
void GpetPDFACompliancy::CreateSecondaryCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    const int32_t code = GetStandardVersion();
    // The secondary lists set and reset the context themselves, since the context of the main list
    // was reset at its end.
    out.Add(new GOVSetReportContext(ContextMessage(code)));
    out.Add(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    AddCheckVisitor(new GOVCheckPDFAVersionKey(code), out);
    out.Add(new GOVResetReportContext);
}

// Settings and fixes are kept apart, so both have to be filled: the table presets the level and
// the switch, AddDefaultFixes the kinds of fix.
void GpetPDFACompliancy::SetDefaults() {
    SetDefaultSettings(*this, kGpetPDFACompliancySettings);
    AddDefaultFixes();
}

// Compares the level alone: two items for the same level are equal even if one converts and the
// other just checks, or if their fixes differ.
bool GpetPDFACompliancy::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                        const GmProfile&) const {
    return ReadLongSetting(*this, kStandardKey) == ReadLongSetting(other, kStandardKey);
}

// Writes through the same table that ReadSettings reads, which keeps the two in step when a row is
// added.
void GpetPDFACompliancy::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kGpetPDFACompliancySettings);
}

void GpetPDFACompliancy::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kGpetPDFACompliancySettings);
}

// The level's text is used twice, once for what is checked and once as the target of the
// conversion, so both parts of the summary name the same level.
void GpetPDFACompliancy::AppendSummary(GpetItemSummary& summary) const {
    const int32_t level = LevelTextID(ReadLongSetting(*this, kStandardKey));
    summary.mCheckPieces.Add(GLocalizedMessage(kTextCompliancy));
    summary.mCheckPieces.Add(GLocalizedMessage(level));
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    summary.mFixPieces.Add(GLocalizedMessage(kGpetPDFACompliancyTextFixes));
    GLocalizedMessage convert(kTextConvertTo);
    // Passes the number of the level's text, not the text itself, as the argument of the
    // surrounding message.
    convert.AddMessageIdArgument(level);
    summary.mFixPieces.Add(convert);
    AppendFixSummaries(*this, summary);
}

// Returns the stored code unaltered, without a check of its range; ContextMessage and LevelTextID
// catch values outside 0 to 4.
int32_t GpetPDFACompliancy::GetStandardVersion() const {
    return ReadLongSetting(*this, kStandardKey);
}

// Adds to the fixes without clearing what is there, so it is meant for an item that does not have
// them yet.
void GpetPDFACompliancy::AddDefaultFixes() {
    for (int32_t kind : kDefaultFixes)
        AddFix(kind);
}

// The table pairs each setting of this item with its number in the older profile: 40203 gives the
// fix switch and 40202 the level.
int32_t GpetPDFACompliancy::ImportLegacySettings(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kFixKey, GpetSettingSpec::kBool, 40203},
        {kStandardKey, GpetSettingSpec::kLong, 40202},
    };
    // Lists the older numbers this item replaces. It includes 40200, which supplies no setting
    // here but is passed to the import separately.
    static const int32_t removed[] = {40200, 40203, 40202};
    return ImportTableLegacy(*this, legacy, 1035, 40200, settings, removed);
}
