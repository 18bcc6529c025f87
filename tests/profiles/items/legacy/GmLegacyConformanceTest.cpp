// The PDF/A and PDF/X conformance conversion of legacy profiles written with pikepdf: per level
// and version, with and without fixes, the four lists of the run table (fixes, checks, late fixes,
// final checks) in order with their ids, key settings, severities, sign-off and shared states,
// and the cases where a legacy value cannot be expressed.

#include "profiles/items/legacy/GmLegacyConversion.h"

#include "tests/profiles/items/legacy/LegacyConversionFixture.h"
#include "visitors/colour/GOColorRemapRule.h"
#include "visitors/colour/GOVChangeColorRemap.h"
#include "visitors/colour/GOVCheckColorType.h"
#include "visitors/conformance/GOVCheckAnnotFlags.h"
#include "visitors/fontsimages/GOVChangeImageCompression.h"
#include "visitors/framework/GOVTable.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/output/GOVChangePDFXOutputIntent.h"
#include "visitors/output/GOVChangeTrappedFlag.h"
#include "visitors/output/GOVChangeViewerPreferences.h"
#include "visitors/services/GOPartialPDFXCheck.h"
#include "visitors/services/GOPartialPDFXVersionChange.h"
#include "visitors/structure/GOVChangeRemoveActions.h"
#include "visitors/structure/GOVCheckActions.h"
#include "visitors/structure/GOVSelectAnnotationByFlags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using legacyconversion::Json;
using legacyconversion::LegacyConversionTest;
using legacyconversion::SignOff;

// The visitor ids of the visitor id table, by class name without its prefix (variants named).
int Id(const std::string& name) {
    // Built once, on the first call, and shared by the later ones. An expected text names a
    // visitor through this table, so a renumbered visitor class shows up as a failed comparison
    // until its entry here follows.
    static const std::map<std::string, int> ids = {
        {"ChangeApplyTR", 3185},
        {"ChangeConvertAltToCMYK", 3186},
        {"ChangeDocumentDates", 3111},
        {"ChangeDocumentID", 4330},
        {"ChangeDocumentInfo", 2048},
        {"ChangeFontMetadata", 4751},
        {"ChangeFontWidths", 4508},
        {"ChangeImageCompression", 2092},
        {"ChangeInvalidCharacters", 4766},
        {"ChangeMetadataConsistent", 4382},
        {"ChangeOptionalContent", 4763},
        {"ChangePDFAVersionKey", 4749},
        {"ChangePDFAXMPSchemas", 4741},
        {"ChangePDFVersion", 3207},
        {"ChangePDFX3DeviceColors", 4325},
        {"ChangePDFX4XMPPrefixes", 4412},
        {"ChangePDFXVersionKey", 3168},
        {"ChangePageBoxLayout", 3178},
        {"ChangeRemoveActions", 3212},
        {"ChangeRemoveAdditionalActions", 4968},
        {"ChangeRemoveAltPresentations", 4966},
        {"ChangeRemoveAlternates", 3134},
        {"ChangeRemoveExternalStreams", 4320},
        {"ChangeRemoveHTP", 3189},
        {"ChangeRemoveICCTagColor", 2074},
        {"ChangeRemoveJavascript", 3204},
        {"ChangeRemoveNChannel", 3303},
        {"ChangeRemoveOPI", 2075},
        {"ChangeRemoveSubPageNavigation", 4967},
        {"ChangeRemoveTrans", 3133},
        {"ChangeStripOpenType", 4700},
        {"ChangeTrappedFlag", 2049},
        {"ChangeViewerPreferences", 4318},
        {"ChangeXMPFileIdentifiers", 4409},
        {"CheckAccessControl", 4388},
        {"CheckActions", 3211},
        {"CheckAdditionalActions", 4607},
        {"CheckAltPresentations", 4392},
        {"CheckAnnotFlags", 4605},
        {"CheckAnnotationType", 2022},
        {"CheckAppearances", 4608},
        {"CheckBitsPerChannel", 3240},
        {"CheckBlendModes", 4391},
        {"CheckComprObjStreams", 3242},
        {"CheckDefaultColors", 3202},
        {"CheckDeprecatedXMPAttr", 4387},
        {"CheckDeviceNAttr", 4400},
        {"CheckDeviceNColorants", 4370},
        {"CheckDeviceNProcessCS", 4371},
        {"CheckDocEncryption", 2089},
        {"CheckDocumentDates", 3110},
        {"CheckDocumentID", 4316},
        {"CheckExternalStreams", 4319},
        {"CheckFileSpecKeys", 4753},
        {"CheckFileSpecs", 4403},
        {"CheckFontEncoding", 4603},
        {"CheckFontMetadata", 4752},
        {"CheckFontToUnicode", 4748},
        {"CheckFontWidths", 4507},
        {"CheckGlyphSet", 4726},
        {"CheckHalftonePhase", 3162},
        {"CheckHeaderGarbage", 4514},
        {"CheckHighASCIIBytesInHeader", 4610},
        {"CheckICCDiffOutputIntent", 4405},
        {"CheckICCProfileVersion", 4328},
        {"CheckImageAlternates", 3127},
        {"CheckImageFilters", 2088},
        {"CheckImageInterpolate", 4732},
        {"CheckInvalidCharacters", 4407},
        {"CheckJavascript", 3203},
        {"CheckMetadataConsistent", 4381},
        {"CheckMetadataDate", 4398},
        {"CheckMetadataFilter", 4384},
        {"CheckMetadataPresent", 4734},
        {"CheckMetadataType", 4746},
        {"CheckMetadataWellFormed", 4402},
        {"CheckMissingCharacters", 4324},
        {"CheckNChannel", 4337},
        {"CheckNameEncoding", 4395},
        {"CheckNameTree", 4600},
        {"CheckOPIType", 1190},
        {"CheckOpenTypeEmbedded", 3301},
        {"CheckOptionalContent", 3244},
        {"CheckOverprintMode", 4401},
        {"CheckPDFAFileStructure", 4728},
        {"CheckPDFAVersionKey", 4750},
        {"CheckPDFAXMPSchemas", 4613},
        {"CheckPDFVersion", 1120},
        {"CheckPDFX4XMPPrefixes", 4411},
        {"CheckPDFXHalftone", 4313},
        {"CheckPDFXJPXImage", 4396},
        {"CheckPDFXOutputIntent", 3174},
        {"CheckPDFXStreamFilters", 4397},
        {"CheckPDFXTrapnet", 3170},
        {"CheckPDFXTrueTypeFont", 4379},
        {"CheckPDFXVersionKey", 3167},
        {"CheckPS", 1189},
        {"CheckPageBoxLayout", 3172},
        {"CheckPrintingOrder", 4383},
        {"CheckReferenceXObjects", 4389},
        {"CheckRenderingIntent", 1154},
        {"CheckScalingFactor", 3306},
        {"CheckSeparatedPage", 3205},
        {"CheckSolidities", 4375},
        {"CheckSpotAltSpace", 3157},
        {"CheckSpotAmbiguity", 1146},
        {"CheckSubPageNavigation", 4393},
        {"CheckTrailingGarbage", 4727},
        {"CheckTransparency", 3004},
        {"CheckTrappedFlag", 3125},
        {"CheckType0CMap", 4601},
        {"CheckType2CIDToGIDMap", 4602},
        {"CheckUnknown", 3208},
        {"CheckViewerPreferences", 4317},
        {"CheckXFAForm", 4394},
        {"CheckXMPFileIdentifiers", 4386},
        {"CompressStreams", 2100},
        {"RemoveComprObjStreams", 3243},
        {"RemovePSX", 1041},
        {"ResetReportContext", 4327},
        {"SelectAnnotationByFlags", 4604},
        {"SelectAnnotation", 2062},
        {"SelectByColorSpace", 2104},
        {"SelectByDocInfo", 3100},
        {"SelectByOutputIntentCS", 4404},
        {"SelectByPDFVersion", 3206},
        {"SelectByTrappedFlag", 3109},
        {"SelectExtGState", 2091},
        {"SelectFontEmbedded", 1234},
        {"SelectICCDiffOutputIntent", 4408},
        {"SelectImageAlternates", 3209},
        {"SelectImageByFilterType", 3146},
        {"SelectImageType", 1227},
        {"SelectInRegion", 2004},
        {"SelectInvisible", 4202},
        {"SelectMetadataConsistent", 4380},
        {"SelectObjectsWithOPI", 2087},
        {"SelectOpenTypeEmbedded", 3302},
        {"SelectPDFX4XMPPrefixes", 4413},
        {"SelectPDFXOutputIntent", 3175},
        {"SelectParentContentObject", 4747},
        {"SelectXMPFileIdentifiers", 4410},
        {"SetReportContext", 4326},
        {"ChangeEmbedFont", 1034},
        {"CheckSpotAmbiguityRule", 4377},
        {"SelectAnnotAppearanceContentsFromAnnot", 4754},
        {"ChangeOCFlatten", 4364},
        {"ChangeRemoveHT", 1025},
        {"ChangeRemoveTR3", 4787},
        {"ChangeRemoveTR4", 4788},
        {"CheckAnnotInAreaPrintable", 3210},
        {"CheckAnnotInAreaTrim", 4322},
        {"CheckDocumentFlags", 1161},
        {"CheckFontEmbedded", 1180},
        {"CheckInfoString", 1159},
        {"CheckTransfer3", 4329},
        {"CheckTransfer4", 4415},
        {"MoveObjectsOutOfBox", 3177},
        {"SelectTransparency", 3143},
        {"SelectText", 1220},
        {"SelectLineArt", 1221},
        {"SelectPostScript", 1225},
        {"SelectDocument", 4783},
        {"SelectAll", 1215},
        {"Or", 1216},
        {"And", 1217},
        {"Not", 1218},
    };
    // The lookup goes through find rather than at so that the exception can carry the name asked
    // for. A misspelt name then stops the test with that name instead of yielding a plausible
    // wrong id.
    const auto found = ids.find(name);
    if (found == ids.end())
        throw std::out_of_range("no id for " + name);
    return found->second;
}

// The expected lists of one conformance conversion, written from the topics' rules. Checks
// carry the conformance check's severity 3 with sign-off and the violation state (marked before
// the table is described); fixes are logged (severity 2, no sign-off); selections carry nothing.
class ConformanceExpect {
public:
    // Works out the part once from the three inputs; the topic methods branch on these four
    // fields. An object describes one conversion, so another level or fix setting needs a new one.
    ConformanceExpect(bool pdfa, int32_t level, bool fixes)
        : pdfa(pdfa), level(level), fixes(fixes) {
        // For PDF/A the part is 7 at levels 2 to 4 and 6 otherwise, so level 3 gives 7, while 0, 1
        // and the out-of-table 7 and -1 give 6. For PDF/X it is simply the version, so keys may be
        // built from either field there.
        part = pdfa ? (level >= 2 && level <= 4 ? 7 : 6) : level;
    }

    // One text per expected visitor, in table order. Checks and fixes go to separate lists, so
    // only the order within a list counts: swapping a neighbouring C and F call changes nothing,
    // swapping two C calls does.
    std::vector<std::string> checkList, fixList, lateList, finalList;
    // What later rows of the driver append to the fix list.
    std::vector<std::string> laterFixes;
    bool pdfa;
    // For PDF/A, 0 is 1a, 1 is 1b, 2 is 2a and 3 is 2b. For PDF/X, 0 is X-1a:2001, 1 is X-3:2002,
    // 2 is X-1a:2003, 3 is X-3:2003, 4 is X-4 and 5 is X-4p. Other values are used on purpose to
    // test the fallbacks.
    int32_t level;
    bool fixes;
    // Chooses between the PDF/A-1 rules (6) and the PDF/A-2 rules (7), and is itself written into
    // several expected keys.
    int32_t part;

    // The id, then the keys behind one space, or the bare id when there are none: "4337" for
    // CheckNChannel, "3127 DefaultForPrintOnly=1" for CheckImageAlternates. The state suffixes are
    // added by the callers.
    static std::string W(const std::string& name, const std::string& keys) {
        return std::to_string(Id(name)) + (keys.empty() ? "" : " " + keys);
    }
    // A check sharing the violation state; one whose class has no compliance part; one that
    // does not share; one of reduced severity.
    void C(const std::string& name, const std::string& keys = "") {
        // The suffix reads severity 3, sign-off on, violation state set. The v1 is expected
        // because Convert marks that state on one check before describing the table, and a check
        // sharing it must show the mark.
        checkList.push_back(W(name, keys) + " s3 o1 v1");
    }
    void CNoPart(const std::string& name, const std::string& keys = "") {
        // The dash stands where the violation digit would be, as a class without the compliance
        // part has no state to show.
        checkList.push_back(W(name, keys) + " s3 o1 v-");
    }
    void CUnshared(const std::string& name, const std::string& keys = "") {
        // v0 proves the check holds a state of its own: Convert's mark on the shared one must not
        // reach it.
        checkList.push_back(W(name, keys) + " s3 o1 v0");
    }
    void CReduced(const std::string& name, const std::string& keys = "") {
        checkList.push_back(W(name, keys) + " s2 o0 v1");
    }
    void SC(const std::string& name, const std::string& keys = "") {
        // Selections get no suffix, since they carry neither severity nor state. They stay
        // separate from C so that the selection preceding a check can be read off the call order.
        checkList.push_back(W(name, keys));
    }
    void SF(const std::string& name, const std::string& keys = "") {
        // The fix-list twin of SC. The two lists carry their own selections, so a topic that needs
        // the same selection for both has to call both.
        fixList.push_back(W(name, keys));
    }
    void F(const std::string& name, const std::string& keys = "") {
        fixList.push_back(W(name, keys) + " s2 o0");
    }
    void ExcludeC() { Exclude(checkList); }
    void ExcludeF() { Exclude(fixList); }
    // Appends five rows in postfix order: the annotation selection, its negation, the appearance
    // selection, an And joining these two, and a second And joining the result to the selection
    // before the block. A selection therefore has to stand in the list already.
    void Exclude(std::vector<std::string>& list) const {
        // Version 0 and version 1 have masks of their own; 2 to 5 share one. The callers reach
        // this only on PDF/X paths, so the key is a PDF/X version.
        static const std::map<int32_t, std::string> masks = {{0, "1342144511"}, {1, "1342177279"},
                                                             {2, "1342013439"}, {3, "1342013439"},
                                                             {4, "1342013439"}, {5, "1342013439"}};
        const auto mask = masks.find(level);
        // Versions outside the table, such as 6, 11 and -1, get no exclusion at all: the plain
        // selection before the call stays as it is.
        if (mask == masks.end())
            return;
        list.push_back(W("SelectAnnotation", "AnnotationTypes=" + mask->second));
        list.push_back(W("Not", ""));
        list.push_back(W("SelectAnnotAppearanceContentsFromAnnot", ""));
        list.push_back(W("And", ""));
        list.push_back(W("And", ""));
    }
    // Covers versions 4 and 5 only. An out-of-table version such as 6 or 11 is not counted as
    // newer here and so follows the older branch wherever this decides.
    bool X4() const { return !pdfa && (level == 4 || level == 5); }

    void Structure() {
        // Both lists open with a selection of everything, and the fix list does so even without
        // fixes. The checks of this method and of Alternates rest on the first of them.
        SC("SelectAll");
        SF("SelectAll");
        C("CheckSeparatedPage");
        C("CheckDocumentFlags");
        // X-4 and X-4p end here: neither the object-stream rows nor the scaling check is expected
        // for them. The SwitchedFixes case without scaling removal relies on this, finding 1161
        // directly followed by 3127.
        if (X4())
            return;
        if (fixes)
            F("RemoveComprObjStreams");
        C("CheckComprObjStreams", "CheckAccordingPDFX=0");
        C("CheckScalingFactor");
    }
    void Alternates() {
        if (fixes) {
            // The fix selects with DefaultForPrintOnly=1 for both standards, whereas the check
            // below takes 0 for PDF/A and 1 for PDF/X. The two settings are not meant to agree.
            SF("SelectImageAlternates", "DefaultForPrintOnly=1");
            F("ChangeRemoveAlternates");
        }
        // This is also the check on which Convert sets the violation state, so it has to be
        // present in every expected run, whatever the level and the fixes.
        C("CheckImageAlternates", std::string("DefaultForPrintOnly=") + (pdfa ? "0" : "1"));
    }
    void DeviceN() {
        // The block shared by the PDF/A-2 levels and by X-4 and X-4p, where the others get the
        // NChannel check instead. It adds no selection and relies on the one its caller made.
        C("CheckDeviceNColorants");
        C("CheckDeviceNProcessCS");
        C("CheckSolidities");
        C("CheckSpotAmbiguityRule",
          "AlternateColorValuesMustBeIdentical=1 "
          "SpotColorNameMustBeIdentical=0 CheckDeviceN=1 EvaluationMethod=1");
        C("CheckPrintingOrder");
        C("CheckDeviceNAttr", "DeviceNType=2 Attribute=32");
    }
    void Overprint(bool exclude) {
        const char* contexts[] = {"4310990", "4310991", "4310992"};
        // Three groups in contexts of their own. Group 0 checks fills (1, 0), group 1 strokes (0,
        // 1), and group 2 checks both (1, 1) on a selection narrowed further by ImageType=4.
        for (int group = 0; group < 3; ++group) {
            SC("SetReportContext", std::string("Context=") + contexts[group]);
            SC("SelectByOutputIntentCS", "OutputIntentCS=4");
            SC("SelectByColorSpace");
            // Joins the output-intent and the colour-space selection into one. Group 2 needs
            // another And for its third selection, or the check would rest on the image type
            // alone.
            SC("And");
            if (group == 2) {
                SC("SelectImageType", "ImageType=4");
                SC("And");
            }
            // Set only on the PDF/X path. There it also runs for versions 6, 11 and -1, where
            // Exclude adds no rows, so the groups look as they do for PDF/A-2.
            if (exclude)
                ExcludeC();
            // Only group 1 drops fills and only group 0 drops strokes, hence the two unequal
            // tests. For group 1 the keys read CheckFill=0 CheckStroke=1 OPMState=0.
            C("CheckOverprintMode", std::string("CheckFill=") + (group != 1 ? "1" : "0") +
                                        " CheckStroke=" + (group != 0 ? "1" : "0") + " OPMState=0");
            // Closes the context within the loop, so that a group's context does not spread to the
            // next group or to the colour checks that follow.
            SC("ResetReportContext");
        }
    }
    void ICCTagFixes(bool exclude) {
        if (!fixes)
            return;
        // Fill and stroke are handled in two passes with the same fix, each under a selection of
        // its own. One pass with both set would be a different table even if it touched the same
        // objects.
        SF("SelectICCDiffOutputIntent", "SelectFill=1 SelectStroke=0");
        if (exclude)
            ExcludeF();
        F("ChangeRemoveICCTagColor");
        SF("SelectICCDiffOutputIntent", "SelectFill=0 SelectStroke=1");
        if (exclude)
            ExcludeF();
        F("ChangeRemoveICCTagColor");
    }
    void Color() {
        // PDF/A is finished inside this block and returns. It uses the part in its keys and takes
        // no annotation exclusion, unlike the PDF/X half below.
        if (pdfa) {
            C("CheckPDFXOutputIntent", "PDFXVersion=" + std::to_string(part));
            if (part == 7) {
                DeviceN();
            } else {
                if (fixes) {
                    // The fix needs its own selection of everything, because the last one in the
                    // fix list is that of the image alternates.
                    SF("SelectAll");
                    F("ChangeRemoveNChannel", "DeviceNTypes=4");
                }
                C("CheckNChannel");
            }
            if (fixes) {
                SF("SelectAll");
                F("ChangePDFX3DeviceColors", "PDFXVersion=" + std::to_string(part));
            }
            C("CheckDefaultColors");
            C("CheckICCProfileVersion", "MajorRevision=4 MinorRevision=-1 BugFixRevision=-1");
            // Overprint leaves the check list on a narrowed selection, which is why SelectAll
            // follows below. The PDF/A-1 levels expect that SelectAll as well, although they skip
            // these groups.
            if (part == 7)
                Overprint(false);
            ICCTagFixes(false);
            SC("SelectAll");
            C("CheckICCDiffOutputIntent", "CheckFill=1 CheckStroke=1 UseEffectiveOutputIntent=0");
            C("CheckBitsPerChannel");
            return;
        }
        // Opens the PDF/X half: everything but the excluded annotations. The checks up to the next
        // SelectAll run under it.
        SC("SelectAll");
        ExcludeC();
        C("CheckPDFXOutputIntent", "PDFXVersion=" + std::to_string(level));
        if (X4()) {
            DeviceN();
        } else {
            if (fixes) {
                SF("SelectAll");
                ExcludeF();
                F("ChangeRemoveNChannel", "DeviceNTypes=4");
            }
            C("CheckNChannel");
        }
        // Versions 0 and 2, the X-1a ones, take the list of forbidden colour types further down.
        // All others, including 6, 11 and -1, take the calibrated-colour rules.
        if (level != 0 && level != 2) {
            if (fixes) {
                SF("SelectAll");
                ExcludeF();
                F("ChangePDFX3DeviceColors", "PDFXVersion=" + std::to_string(level));
            }
            C("CheckDefaultColors");
            // Versions 1 and 3 allow profiles of major revision 2. What is left is not just 4 and
            // 5 but also the out-of-table versions, which therefore get revision 4, overprint and
            // the tag fixes too.
            if (level == 1 || level == 3) {
                C("CheckICCProfileVersion", "MajorRevision=2");
            } else {
                C("CheckICCProfileVersion", "MajorRevision=4");
                Overprint(true);
                ICCTagFixes(true);
                // The overprint groups have narrowed the selection, so it is widened and the
                // annotations excluded again before the last profile check.
                SC("SelectAll");
                ExcludeC();
                C("CheckICCDiffOutputIntent");
            }
        } else {
            // One visitor class registers under several ids, so the id is computed by the class
            // from its operator and colour type rather than looked up in Id. The order of the
            // types is the order expected in the table.
            for (int32_t type : {0, 7, 8, 9, 10})
                checkList.push_back(std::to_string(GOVCheckColorType::IDFor(2, type)) +
                                    " s3 o1 v1");
            C("CheckSpotAltSpace");
        }
        // No bits-per-channel check for X-4 and X-4p. Versions outside the table go on and do get
        // it, since X4 is false for them.
        if (X4())
            return;
        SC("SelectAll");
        ExcludeC();
        C("CheckBitsPerChannel");
    }
    void Fonts() {
        if (pdfa) {
            // PDF/A-2 works on invalid characters, PDF/A-1 on embedded OpenType fonts. The rest of
            // the PDF/A font rules is common to both.
            if (part == 7) {
                if (fixes) {
                    SF("SelectAll");
                    F("ChangeInvalidCharacters");
                }
                C("CheckInvalidCharacters");
            } else {
                if (fixes) {
                    // The fix selects the fonts that have the property (1), while the check
                    // demands that they lack it (0). The opposite values express the same rule.
                    SF("SelectOpenTypeEmbedded", "MustBeOpenTypeEmbedded=1");
                    F("ChangeStripOpenType");
                }
                C("CheckOpenTypeEmbedded", "MustBeOpenTypeEmbedded=0");
            }
            if (fixes) {
                SF("SelectAll");
                F("ChangeFontWidths", "FixVerticalWidth=0");
            }
            C("CheckFontWidths", "Tolerance=5 CheckVerticalWidth=0");
            if (fixes) {
                // Fonts that are not embedded or the content object around them: two selections
                // joined by Or. The embedding fix acts on their union, so the Or has to come last
                // before it.
                SF("SelectFontEmbedded", "MustBeEmbedded=0");
                SF("SelectParentContentObject");
                SF("Or");
                F("ChangeEmbedFont");
            }
            SC("SelectFontEmbedded", "MustBeEmbedded=0");
            C("CheckFontEmbedded");
            // Only embedded fonts can be searched for absent glyphs, so this check runs on the
            // opposite selection from the embedding check before it.
            SC("SelectFontEmbedded", "MustBeEmbedded=1");
            C("CheckMissingCharacters", "CheckRemovedBySubsetting=0");
            // Widens the selection again; the encoding and map checks below would otherwise see
            // embedded fonts only.
            SC("SelectAll");
            // Takes the level and not the part: level 3 gives PDFAVersion=3, although its part is
            // 7. The Unicode check below does the same.
            C("CheckFontEncoding", "PDFAVersion=" + std::to_string(level));
            C("CheckType0CMap");
            C("CheckType2CIDToGIDMap");
            C("CheckGlyphSet");
            C("CheckFontToUnicode", "PDFAVersion=" + std::to_string(level));
            return;
        }
        SC("SelectAll");
        if (X4()) {
            // On the check side the exclusion comes before both the character and the width check.
            ExcludeC();
            if (fixes) {
                SF("SelectAll");
                F("ChangeInvalidCharacters");
            }
            C("CheckInvalidCharacters");
            if (fixes) {
                // On the fix side the exclusion comes only here, after the character fix. That fix
                // thus runs on everything, and only the width fix leaves the excluded annotations
                // out.
                ExcludeF();
                F("ChangeFontWidths", "FixVerticalWidth=0");
            }
            C("CheckFontWidths", "Tolerance=5 CheckVerticalWidth=0");
            // The key is 4 for version 5 as well, so it is a fixed text and not built from the
            // level.
            C("CheckPDFXTrueTypeFont", "PDFXVersion=4");
        } else {
            if (fixes) {
                SF("SelectOpenTypeEmbedded", "MustBeOpenTypeEmbedded=1");
                F("ChangeStripOpenType");
            }
            C("CheckOpenTypeEmbedded", "MustBeOpenTypeEmbedded=0");
        }
        if (fixes) {
            SF("SelectFontEmbedded", "MustBeEmbedded=0");
            // X-4 and X-4p drop invisible text first: not embedded, and not invisible. Only then
            // is the content object joined by Or, so the order of these rows decides what the fix
            // reaches.
            if (X4()) {
                SF("SelectInvisible");
                SF("Not");
                SF("And");
            }
            SF("SelectParentContentObject");
            SF("Or");
            if (X4())
                ExcludeF();
            F("ChangeEmbedFont");
        }
        // Two rounds: the fonts that are not embedded get the embedding check, the embedded ones
        // the glyph check. For X-4 and X-4p both are limited to visible text outside the excluded
        // annotations.
        for (const char* embedded : {"0", "1"}) {
            SC("SelectFontEmbedded", std::string("MustBeEmbedded=") + embedded);
            if (X4()) {
                SC("SelectInvisible");
                SC("Not");
                SC("And");
                ExcludeC();
            }
            if (embedded[0] == '0')
                C("CheckFontEmbedded");
            else
                C("CheckMissingCharacters", "CheckRemovedBySubsetting=0");
        }
    }
    void External() {
        SC("SelectAll");
        // Expected without fixes too, when no fix of this topic follows it. Moving it under the
        // test for fixes would break the PDF/A cases that run without them.
        if (pdfa)
            SF("SelectAll");
        else if (X4())
            ExcludeC();
        // With fixes the OPI check gives way to the OPI removal, so a run has one or the other.
        // The external-stream check further down stays in both.
        if (fixes) {
            SF("SelectObjectsWithOPI");
            if (X4())
                ExcludeF();
            F("ChangeRemoveOPI");
            // PDF/X goes back to everything before removing external streams. PDF/A expects no
            // such row, and its second fix follows the first directly.
            if (!pdfa) {
                SF("SelectAll");
                if (X4())
                    ExcludeF();
            }
            F("ChangeRemoveExternalStreams");
        } else {
            C("CheckOPIType", "OPIType=0");
        }
        C("CheckExternalStreams");
        if (pdfa) {
            C("CheckReferenceXObjects");
            // PDF/A-1 checks file specifications and the EmbeddedFiles name tree, PDF/A-2 only the
            // keys of the specifications.
            if (part == 6) {
                C("CheckFileSpecs", "FileSpecTypes=0 EmbeddedState=0");
                C("CheckNameTree", "NameTreeName=EmbeddedFiles");
            } else {
                C("CheckFileSpecKeys");
            }
        } else if (X4()) {
            C("CheckReferenceXObjects");
            C("CheckFileSpecs", "FileSpecTypes=0 EmbeddedState=1");
            C("CheckFileSpecs", "FileSpecTypes=1 EmbeddedState=1");
        } else if (level >= 1 && level <= 3) {
            // Versions 1 to 3 check both specification types with state 2, X-4 and X-4p with state
            // 1. Version 0 and the out-of-table versions match no branch and get no such check.
            C("CheckFileSpecs", "FileSpecTypes=0 EmbeddedState=2");
            C("CheckFileSpecs", "FileSpecTypes=1 EmbeddedState=2");
        }
    }
    void Compression() {
        SC("SelectAll");
        // PDF/A expects a second SelectAll at the place where X-4 and X-4p expect the exclusion.
        // It adds nothing to the selection but is a row of the table and so has to be listed.
        if (pdfa) {
            SC("SelectAll");
        } else if (X4()) {
            ExcludeC();
        }
        if (fixes) {
            SF("SelectAll");
            F("CompressStreams");
        }
        C("CheckPDFXStreamFilters", "PDFXVersion=" + std::to_string(part));
        const bool lzwOnly = pdfa ? part == 7 : X4();
        // Three cases: 32 for PDF/A-2, X-4 and X-4p, 288 for PDF/A-1 and 416 for the older PDF/X
        // versions. Versions 6, 11 and -1 take 416 too, because X4 is false for them.
        const char* mask = lzwOnly ? "32" : pdfa ? "288" : "416";
        C("CheckImageFilters", std::string("Type=") + mask + " CheckSoftMasks=0");
        if (X4())
            C("CheckPDFXJPXImage", "PDFXVersion=4");
    }
    void VersionKey() {
        const std::string keyName = pdfa ? "PDFAVersionKey" : "PDFXVersionKey";
        // Without fixes the key is checked here, among the other checks. With fixes the check is
        // left out at this place and Build puts it into the final list, after the late fix has
        // written the key.
        if (!fixes) {
            if (pdfa)
                CNoPart("Check" + keyName);
            else
                CUnshared("Check" + keyName);
            return;
        }
        SF("SelectAll");
        // Written out by hand because it differs from F: severity 1, a violation state of its own
        // (v0) and the change state (c1). Convert sets that change state on exactly this fix, the
        // first version-key fix in the table.
        fixList.push_back(W("Change" + keyName, "") + " s1 o0 v0 c1");
        SF("SelectAll");
        F("ChangeDocumentID");
    }
    void Metadata() {
        if (pdfa) {
            C("CheckMetadataPresent");
            C("CheckMetadataWellFormed");
            C("CheckMetadataType", std::string("Version=") + (part == 6 ? "2004" : "2005"));
            C("CheckDeprecatedXMPAttr");
            // One text serves both the selection before the fix and the check, so that the fix
            // reaches what the check would report. PDF/A-1 uses 1 for the list and the location,
            // PDF/A-2 uses 0.
            const std::string consistent =
                part == 6 ? "CheckStandardList=1 Location=1 AllowMultipleAuthors=0"
                          : "CheckStandardList=0 Location=0 AllowMultipleAuthors=0";
            if (fixes) {
                SF("SelectMetadataConsistent", consistent);
                F("ChangeMetadataConsistent", "AllowMultipleAuthors=0");
            }
            C("CheckMetadataConsistent", consistent);
            C("CheckPDFAXMPSchemas", "Version=" + std::to_string(part));
            if (fixes) {
                SF("SelectAll");
                F("ChangeFontMetadata");
            }
            C("CheckFontMetadata");
            if (part == 6)
                C("CheckMetadataFilter");
            // Has to stand between the metadata filter and the document id checks. With fixes it
            // also leaves a SelectAll and the document id fix in the fix list, on which the schema
            // fix below follows.
            VersionKey();
            C("CheckDocumentID");
            if (fixes)
                F("ChangePDFAXMPSchemas", "Version=" + std::to_string(part));
            return;
        }
        SC("SelectAll");
        // X-1a:2001 alone has a rule on the PDF version in its base settings.
        if (level == 0)
            C("CheckPDFVersion", "Version=7 Operator=2");
        if (X4()) {
            // For X-4 and X-4p the filter, type, deprecated-attribute and date checks are reported
            // at severity 2 without sign-off. The checks between them keep the full severity.
            CReduced("CheckMetadataFilter");
            C("CheckMetadataWellFormed");
            CReduced("CheckMetadataType", "Version=2005");
            if (fixes) {
                SF("SelectPDFX4XMPPrefixes");
                F("ChangePDFX4XMPPrefixes");
            }
            C("CheckPDFX4XMPPrefixes");
            CReduced("CheckDeprecatedXMPAttr");
            C("CheckXMPFileIdentifiers");
            // No SelectAll precedes this fix for X-4 and X-4p, while the older versions below
            // expect one. With 39202 switched on, the file identifier fix comes directly before
            // it.
            if (fixes)
                F("ChangeDocumentDates", "ReadFrom=4");
            C("CheckInfoString", "ReadFrom=1");
            C("CheckDocumentDates", "ReadFrom=1");
            CReduced("CheckMetadataDate");
            if (fixes) {
                SF("SelectMetadataConsistent",
                   "CheckStandardList=0 Location=0 AllowMultipleAuthors=0");
                F("ChangeMetadataConsistent");
            }
            C("CheckMetadataConsistent", "CheckStandardList=0 Location=0 AllowMultipleAuthors=0");
        } else {
            // The older versions read the document information from source 2 in both checks, X-4
            // and X-4p from source 1. The order of the two checks is reversed as well: dates
            // first, then the info string.
            if (fixes) {
                SF("SelectAll");
                F("ChangeDocumentDates", "ReadFrom=4");
            }
            C("CheckDocumentDates", "ReadFrom=2");
            C("CheckInfoString", "ReadFrom=2");
        }
        VersionKey();
        C("CheckDocumentID");
    }
    void Trapped() {
        // Reads from source 1 for X-4 and X-4p and from 2 for the others, the same split as for
        // the dates and the info string.
        C("CheckTrappedFlag", std::string("TrappedFlag=1 ReadFrom=") + (X4() ? "1" : "2"));
    }
    void PageBoxes() {
        // The fix and the check take the same purpose and version. The trim box offsets that
        // ValuesOfSwitchedFixes reads are extra keys of this same fix.
        if (fixes) {
            SF("SelectAll");
            F("ChangePageBoxLayout", "Purpose=779 PDFXVersion=" + std::to_string(level));
        }
        SC("SelectAll");
        C("CheckPageBoxLayout", "Purpose=779 PDFXVersion=" + std::to_string(level));
    }
    void Rendering() {
        // True for PDF/A-2, X-4 and X-4p. It picks the transfer check by name: PDF/A level 3 asks
        // for CheckTransfer4 and so for id 4415, level 1 for CheckTransfer3 and 4329.
        const bool newer = pdfa ? part == 7 : X4();
        const std::string mode = newer ? "4" : "3";
        if (!pdfa) {
            SC("SelectAll");
            if (X4())
                ExcludeC();
        }
        // For PDF/A-1 no fix of this topic follows under the base settings, yet the selection is
        // still expected. A switched transfer removal is placed in this topic.
        if (fixes) {
            SF("SelectAll");
            if (X4())
                ExcludeF();
        }
        C("CheckTransfer" + mode);
        // PDF/A-1 has no halftone rows at all; PDF/A-2 and every PDF/X version do.
        if (!pdfa || newer) {
            if (fixes)
                F("ChangeRemoveHTP");
            C("CheckHalftonePhase");
            if (fixes) {
                // Narrows the fix list to one kind of graphics state for the halftone removal. The
                // removal of halftone phases above still ran on the wider selection.
                SF("SelectExtGState", "Type=1");
                if (X4())
                    ExcludeF();
                F("ChangeRemoveHT");
            }
            C("CheckPDFXHalftone");
        }
        if (pdfa || X4())
            C("CheckRenderingIntent", "Purpose=5241856 Operator=6973");
        // The newer standards check the blend modes only, the older ones check for transparency
        // itself, so a run has exactly one of the two.
        if (newer)
            C("CheckBlendModes");
        else
            C("CheckTransparency");
        if (pdfa)
            C("CheckImageInterpolate", "InterpolateMustBe=0");
    }
    void Security() {
        SC("SelectAll");
        C("CheckDocEncryption", "ReqEncryptionType=0 MustBeOption=1");
        // Puts both standards on one scale: 7 is PDF/A-2, 4 and 5 are the X-4 versions. PDF/A-1
        // gives 6, which matches neither branch, and so do the tested PDF/X versions 6, 11 and -1.
        const int32_t code = pdfa ? part : level;
        if (code == 7)
            C("CheckAccessControl", "Digest=1");
        else if (code == 4 || code == 5)
            C("CheckAccessControl", "Digest=0");
    }
    void Interactive() {
        if (pdfa) {
            const bool two = part == 7;
            C("CheckAnnotationType", two ? "Type=-12582900" : "Type=-516084");
            SC("SelectAnnotation",
               two ? "AnnotationTypes=1342160895" : "AnnotationTypes=1342177279");
            C("CheckAnnotFlags");
            // Ten flag selections joined into one. The first has nothing to join, so an Or follows
            // from the second on: 10 selections and 9 Ors, 19 rows. Their masks, 1 to 512, are
            // tested in AnnotationFlagsAndActions.
            for (int i = 0; i < 10; ++i) {
                SC("SelectAnnotationByFlags");
                if (i > 0)
                    SC("Or");
            }
            // PDF/A-2 has one flag check more. With the one before and the two after it, that
            // makes 7 checks against 6, matching the mask lists of AnnotationFlagsAndActions,
            // where 256 is the addition.
            for (int i = 0; i < (two ? 4 : 3); ++i)
                C("CheckAnnotFlags");
            SC("SelectAnnotation", "AnnotationTypes=1");
            C("CheckAnnotFlags");
            C("CheckAnnotFlags");
            // The appearance check needs the annotations and the document itself, hence the Or of
            // two selections.
            SC("SelectAnnotation", "AnnotationTypes=1342177279");
            SC("SelectDocument");
            SC("Or");
            C("CheckAppearances", "Version=" + std::to_string(part));
            SC("SelectAll");
            // A second SelectAll is expected for PDF/A-1 only; it repeats the selection but counts
            // as a row.
            if (!two)
                SC("SelectAll");
            C("CheckActions");
            if (fixes) {
                SF("SelectAll");
                F("ChangeRemoveAdditionalActions");
            }
            C("CheckAdditionalActions");
            if (fixes) {
                SF("SelectAll");
                F("ChangeRemoveActions");
            }
            // Stands outside the test for fixes and is therefore expected in runs without them
            // too, where no JavaScript fix follows it.
            SF("SelectAll");
            if (fixes)
                F("ChangeRemoveJavascript");
            C("CheckJavascript");
            // These three rules and their two fixes exist for PDF/A-2 only. The fixes rest on the
            // SelectAll made for the JavaScript removal.
            if (two) {
                if (fixes)
                    F("ChangeRemoveAltPresentations");
                C("CheckAltPresentations");
                C("CheckXFAForm", "LogNeedsRendering=1");
                if (fixes)
                    F("ChangeRemoveSubPageNavigation");
                C("CheckSubPageNavigation");
            }
            if (fixes) {
                SF("SelectAll");
                F(two ? "ChangeOptionalContent" : "ChangeOCFlatten");
            }
            C("CheckOptionalContent", two ? "ChecksToPerform=120" : "ChecksToPerform=3");
            return;
        }
        // Wider than X4: versions 2 and 3 count as newer here. Versions 0 and 1 and the
        // out-of-table ones share the other mask, although Exclude gives version 1 a mask of its
        // own.
        const bool newer = level >= 2 && level <= 5;
        const std::string mask = newer ? "1342013439" : "1342144511";
        if (fixes) {
            // The first round moves the annotations of the mask with Use=1. The newer versions add
            // a second round for type 131072 with Use=4, in step with the trim-area check made for
            // the same type below.
            for (int group = 0; group < (newer ? 2 : 1); ++group) {
                SF("SelectAnnotation",
                   "AnnotationTypes=" + (group == 0 ? mask : std::string("131072")));
                SF("SelectInRegion", group == 0 ? "Use=1" : "Use=4");
                SF("And");
                F("MoveObjectsOutOfBox", "PageBox=4 HandleAnnots=1 UsePrintingArea=1");
            }
        }
        if (newer) {
            SC("SelectAnnotation", "AnnotationTypes=131072");
            C("CheckAnnotInAreaTrim");
        }
        SC("SelectAnnotation", "AnnotationTypes=" + mask);
        C("CheckAnnotInAreaPrintable");
        SC("SelectAll");
        C("CheckPDFXTrapnet", "CheckPDFX=" + std::to_string(level));
        if (fixes) {
            // Serves the JavaScript removal further down as well, which adds no selection of its
            // own.
            SF("SelectAll");
            F("ChangeRemoveActions");
        }
        C("CheckActions");
        if (fixes)
            F("ChangeRemoveJavascript");
        C("CheckJavascript");
        // An open upper end: besides 2 to 5 this includes 6 and 11, so both get the viewer
        // preferences check, while -1 does not.
        if (level > 1) {
            C("CheckViewerPreferences", "CheckPDFX=" + std::to_string(level));
            if (X4()) {
                if (fixes)
                    F("ChangeRemoveAltPresentations");
                C("CheckAltPresentations");
                C("CheckXFAForm", "LogNeedsRendering=0");
            }
        }
        if (fixes) {
            SF("SelectAll");
            // X-4 and X-4p keep optional content and correct it; the other versions flatten it.
            // The check below follows the same split with its 120 and 1.
            F(X4() ? "ChangeOptionalContent" : "ChangeOCFlatten");
        }
        C("CheckOptionalContent", X4() ? "ChecksToPerform=120" : "ChecksToPerform=1");
    }
    void FileStructure() {
        // PDF/A adds no SelectAll here and goes on with the one left by Interactive.
        if (pdfa) {
            C("CheckHighASCIIBytesInHeader", "UsePDFACheck=1 UsePDFA2Check=0 VersionCheck=0");
        } else {
            SC("SelectAll");
            if (X4()) {
                C("CheckNameEncoding", "NameType=0");
                C("CheckNameEncoding", "NameType=1");
            }
        }
        if (fixes) {
            SF("SelectPostScript");
            F("RemovePSX");
        }
        C("CheckPS");
        C("CheckUnknown");
        C("CheckHeaderGarbage");
        if (!pdfa)
            return;
        // PDF/A-2 checks three name types, 0 to 2, where X-4 and X-4p check only 0 and 1 and the
        // others none.
        if (part == 7)
            for (const char* type : {"0", "1", "2"})
                C("CheckNameEncoding", std::string("NameType=") + type);
        C("CheckTrailingGarbage");
        C("CheckPDFAFileStructure", "Version=" + std::to_string(part));
    }

    // The whole run, as the lists reach the table.
    std::string Build() {
        // Call it once per object: it appends to the lists, so a second call would repeat the rows
        // already there. Anything for laterFixes has to be set before it.
        const int32_t context = Context();
        std::vector<std::vector<std::string>*> lists = {&checkList, &fixList, &lateList,
                                                        &finalList};
        // Context 0 means that the level has none. The four lists then begin without a
        // SetReportContext, but the reset at their end is still expected.
        if (context != 0)
            for (auto* list : lists)
                list->push_back(W("SetReportContext", "Context=" + std::to_string(context)));
        // The order of these calls is the order of the topics in the table. Several topics rely on
        // the selection left by the one before, so they cannot be moved on their own.
        Structure();
        Alternates();
        Color();
        Fonts();
        External();
        Compression();
        Metadata();
        if (!pdfa) {
            Trapped();
            PageBoxes();
        }
        Rendering();
        Security();
        Interactive();
        FileStructure();
        // The version key is written again after the other fixes and checked last. Without fixes
        // both lists hold only their context rows. c1 on the late fix shows that it shares the
        // change state set on the first one.
        if (fixes) {
            lateList.push_back(W("SelectAll", ""));
            lateList.push_back(
                W("Change" + std::string(pdfa ? "PDFAVersionKey" : "PDFXVersionKey"), "") +
                (pdfa ? " s2 o0 v1 c1" : " s3 o1 v1 c1"));
            finalList.push_back(W("SelectAll", ""));
            finalList.push_back(
                W("Check" + std::string(pdfa ? "PDFAVersionKey" : "PDFXVersionKey"), "") +
                (pdfa ? " s3 o1 v-" : " s3 o1 v0"));
        }
        // Closes each list, so laterFixes, which are joined behind the fix list, stand after its
        // reset and outside the conformance context.
        for (auto* list : lists)
            list->push_back(W("ResetReportContext", ""));
        std::string out;
        // The table order: fixes, later rows' fixes, checks, late fixes, final checks. It differs
        // from the order of the pointers above, which only serve the context rows.
        for (auto* list : {&fixList, &laterFixes, &checkList, &lateList, &finalList})
            for (const std::string& entry : *list)
                out += (out.empty() ? "" : " | ") + entry;
        return out;
    }
    int32_t Context() const {
        // PDF/A level 3 gives 4310265, for example. A level outside 0 to 4 gives 0, which Build
        // takes as no context.
        if (pdfa)
            return level >= 0 && level <= 4 ? 4310262 + level : 0;
        // Versions 0 to 3 follow each other, so version 2 gives 4309998. Versions 4 and 5 have
        // numbers apart from that run and are named one by one.
        if (level >= 0 && level <= 3)
            return 4309996 + level;
        return level == 4 ? 4310260 : level == 5 ? 4310261 : 0;
    }
};

class GmLegacyConformanceTest : public LegacyConversionTest {
protected:
    // The settings of a conformance check of severity error with sign-off and logged fixes.
    static std::string Settings(bool pdfa, int32_t level, bool fixes,
                                const std::string& more = "") {
        // The level goes into 40202 or 39000 and the switch for fixes into 40203 or 37200. The
        // words in more come last, so a case adds its own settings to a complete base.
        const std::string words =
            pdfa ? "1035=1 40200=1 40201=1 40202=" + std::to_string(level) +
                       " 40203=" + (fixes ? "1" : "0") + " " + SignOff(40200, 1)
                 : "1028=1 37000=1 37100=1 39000=" + std::to_string(level) +
                       " 37200=" + (fixes ? "1" : "0") + " " + SignOff(37000, 1);
        return words + " 2001=1 " + more;
    }

    // The profile converted; the states marked through the image-alternates check (violation)
    // and the first version-key fix (change) before the visitors are described.
    std::string Convert(const std::string& settings, const std::string& expected, int32_t& result) {
        auto file = Open(Json(settings));
        // The text cannot equal an expected table, so the comparison fails and prints the reason.
        // The caller's result keeps its starting value.
        if (!file)
            return "no profile";
        GOVTable table;
        result = ConvertLegacyProfile(table, file->GetProfile());
        // The conversion may only read the profile; a conversion that changes it fails here even
        // if the table is right.
        EXPECT_FALSE(file->GetProfile()->IsModified());
        const GTable<GOVisitorBase*>& visitors = table.Visitors();
        // Each state is marked on one visitor only. Those sharing it must then read v1 or c1, and
        // those with their own must stay at 0, which is how the test tells sharing from separate
        // states.
        bool violation = false, change = false;
        for (int32_t i = 0; i < visitors.GetCount(); ++i) {
            GOVisitorBase* visitor = visitors[i];
            if (!violation && visitor->GetID() == Id("CheckImageAlternates")) {
                // The cast is to a reference, so a visitor without the compliance part throws
                // instead of being skipped unnoticed.
                dynamic_cast<GOPDFXSupport::GOPartialPDFXCheck&>(*visitor).SetViolated();
                violation = true;
            }
            if (!change && (visitor->GetID() == Id("ChangePDFAVersionKey") ||
                            visitor->GetID() == Id("ChangePDFXVersionKey"))) {
                dynamic_cast<GOPDFXVersionSupport::GOPartialPDFXVersionChange&>(*visitor).SetFlag(
                    true);
                change = true;
            }
        }
        // A table this short is reported in words, without being handed to the description.
        if (visitors.GetCount() < 3)
            return "no inventories";
        return legacyconversion::DescribeTable(table, expected, 0, 3);
    }

    // The profile converted into mTable; its result.
    int32_t ConvertOnly(const std::string& settings) {
        // Every call starts a new table, so results do not add up over the cases of a test.
        // Visitors found before the call belong to the previous table and have to be looked up
        // again.
        mTable = std::make_unique<GOVTable>();
        auto file = Open(Json(settings));
        if (!file)
            return -1;
        return ConvertLegacyProfile(*mTable, file->GetProfile());
    }
    // The visitors of the id in table order.
    std::vector<GOVisitorBase*> Find(int32_t id) const {
        // An id that does not occur gives an empty vector, which the tests use to prove that a fix
        // was left out.
        std::vector<GOVisitorBase*> found;
        const GTable<GOVisitorBase*>& visitors = mTable->Visitors();
        for (int32_t i = 0; i < visitors.GetCount(); ++i)
            if (visitors[i]->GetID() == id)
                found.push_back(visitors[i]);
        return found;
    }
    // The ids of the table from the first visitor of an id on, count of them.
    std::string IdsFrom(int32_t id, int32_t count, int32_t occurrence = 0) const {
        const GTable<GOVisitorBase*>& visitors = mTable->Visitors();
        std::string out;
        for (int32_t i = 0; i < visitors.GetCount(); ++i) {
            // The counter is touched only when the id matches, as the test on the id comes first.
            // Occurrence 0 stops at the first match, 1 skips one match and stops at the second.
            if (visitors[i]->GetID() != id || occurrence-- > 0)
                continue;
            // The end of the table cuts the run short, so the text may hold fewer ids than asked
            // for. The comparison then fails instead of reading past the end.
            for (int32_t k = i; k < visitors.GetCount() && k < i + count; ++k)
                out += (out.empty() ? "" : " | ") + std::to_string(visitors[k]->GetID());
            break;
        }
        return out;
    }

    std::unique_ptr<GOVTable> mTable;
};

// One run of the big comparison; pdfa decides whether level is a PDF/A level or a PDF/X version.
struct LevelCase {
    bool pdfa;
    int32_t level;
    bool fixes;
};

TEST_F(GmLegacyConformanceTest, EveryLevelWithAndWithoutFixes) {
    std::vector<LevelCase> cases;
    // Each round adds 5 PDF/A levels, 6 PDF/X versions, 2 PDF/A and 3 PDF/X values outside the
    // tables: 16 cases, 32 in all.
    for (const bool fixes : {false, true}) {
        for (int32_t level = 0; level <= 4; ++level)
            cases.push_back({true, level, fixes});
        for (int32_t version = 0; version <= 5; ++version)
            cases.push_back({false, version, fixes});
        // Outside the tables: no contexts, PDF/A-1 rules for PDF/A, the version tests of each
        // topic for PDF/X; the value itself reaches the visitors.
        for (const int32_t level : {7, -1})
            cases.push_back({true, level, fixes});
        for (const int32_t version : {6, 11, -1})
            cases.push_back({false, version, fixes});
    }
    for (const LevelCase& test : cases) {
        SCOPED_TRACE(std::string(test.pdfa ? "PDF/A level " : "PDF/X version ") +
                     std::to_string(test.level) + (test.fixes ? " with fixes" : " without fixes"));
        // A new object for each case, because Build appends to the lists it holds.
        ConformanceExpect expect(test.pdfa, test.level, test.fixes);
        const std::string expected = expect.Build();
        // Starts at a value that is not a conversion result, so a profile that fails to open
        // cannot pass as faithful.
        int32_t result = -1;
        EXPECT_EQ(Convert(Settings(test.pdfa, test.level, test.fixes), expected, result), expected);
        EXPECT_EQ(result, kLegacyConversionFaithful);
    }
}

// Values the conversion cannot express: each marks the conversion not faithful and takes its
// fallback, the rest converted as usual.
TEST_F(GmLegacyConformanceTest, ValuesThatCannotBeExpressed) {
    // Result 2 marks a conversion that is not faithful, 0 one that is. Pairs of cases show the
    // border: quality step 3 becomes 25 and is faithful, step 7 becomes 100 and is not. Odd values
    // behind a switch that is off do not count.
    const struct {
        const char* name;
        std::string settings;
        int32_t result;
        std::string singleBit, color;
    } cases[] = {
        {"1-bit filter 2: CCITT", Settings(true, 1, true, "40216=1 40217=2"), 2, "CCITT:K0", ""},
        {"1-bit filter 0: Flate", Settings(true, 1, true, "40216=1 40217=0"), 0, "Flate:8", ""},
        {"JPEG quality step 7: quality 100", Settings(true, 3, true, "40213=1 40214=0 40215=7"), 2,
         "", "DCT:q100"},
        {"JPEG quality step 3: quality 25", Settings(true, 3, true, "40213=1 40214=0 40215=3"), 0,
         "", "DCT:q25"},
        {"image filter 2: no filter", Settings(true, 3, true, "40213=1 40214=2"), 2, "", "none"},
        {"image filter 1: Flate", Settings(false, 3, true, "37213=1 37214=1"), 0, "", "Flate:8"},
        {"PDF/X 1-bit filter 5", Settings(false, 4, true, "37216=1 37217=5"), 2, "CCITT:K0", ""},
        {"trapped value 3: no trapped fix", Settings(false, 1, true, "37218=1 37219=3"), 2, "", ""},
        {"viewer box 3: its entry dropped",
         Settings(false, 2, true,
                  "37223=1 37227=1 37224=1 "
                  "37228=3"),
         2, "", ""},
        {"switches off: nothing to express", Settings(false, 2, true, "37217=9 37219=7 37228=3"), 0,
         "", ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(ConvertOnly(test.settings), test.result);
        const auto compression = Find(Id("ChangeImageCompression"));
        // Both stay empty when no compression fix was made, as the trapped and viewer cases
        // expect.
        std::string singleBit, color;
        for (GOVisitorBase* visitor : compression) {
            const auto& change = dynamic_cast<const GOVChangeImageCompression&>(*visitor);
            // A profile may produce one fix for 1-bit images and one for colour images, both of
            // the same class. Only the former has a valid 1-bit filter, so that tells them apart.
            if (change.GetSingleBitFilter().IsValid())
                singleBit = legacyconversion::FilterText(change.GetSingleBitFilter());
            else
                color = legacyconversion::FilterText(change.GetColorFilter());
        }
        EXPECT_EQ(singleBit, test.singleBit);
        EXPECT_EQ(color, test.color);
    }
    // The trapped check stays without its fix; the viewer preferences keep the entry of the
    // bleed box alone.
    EXPECT_EQ(ConvertOnly(Settings(false, 1, true, "37218=1 37219=3")), 2);
    // Only the fix is dropped for the trapped value 3; the check beside it must remain.
    EXPECT_TRUE(Find(Id("ChangeTrappedFlag")).empty());
    EXPECT_EQ(Find(Id("CheckTrappedFlag")).size(), 1u);
    EXPECT_EQ(ConvertOnly(Settings(false, 2, true, "37223=1 37227=1 37224=1 37228=3")), 2);
    const auto preferences = Find(Id("ChangeViewerPreferences"));
    // Stops the test if the fix is not there exactly once, as its first element is used next.
    ASSERT_EQ(preferences.size(), 1u);
    const GTable<int32_t>& actions =
        dynamic_cast<const GOVChangeViewerPreferences&>(*preferences[0]).GetActions();
    ASSERT_EQ(actions.GetCount(), GOVChangeViewerPreferences::kPreferenceCount);
    // Entry 0 comes from the valid box setting. Entry 1 belongs to the value 3 that cannot be
    // expressed and is left alone, not filled with a default.
    EXPECT_EQ(actions[0], GOVChangeViewerPreferences::kBleedBox);
    EXPECT_EQ(actions[1], GOVChangeViewerPreferences::kLeave);
}

// The fixes that settings switch on, each where its topic puts it.
TEST_F(GmLegacyConformanceTest, SwitchedFixes) {
    // A case names an id to start from and the ids expected from there on. This pins the place of
    // a switched fix among its neighbours without repeating the whole table.
    const struct {
        const char* name;
        std::string settings;
        int32_t first;
        int32_t occurrence;
        std::string expected;
    } cases[] = {
        {"PDF/A-1b transfer removal without application", Settings(true, 1, true, "40252=1"),
         Id("ChangeRemoveTR3"), 0, "4787"},
        {"PDF/A-2b transfer application, then removal", Settings(true, 3, true, "40253=1"),
         Id("ChangeApplyTR"), 0, "3185 | 4788"},
        {"PDF/X-4 application after the exclusion", Settings(false, 4, true, "37240=1"),
         Id("ChangeApplyTR"), 0, "3185 | 4788 | 3189"},
        {"PDF/A-1 transparency removal", Settings(true, 0, true, "40254=1"),
         Id("SelectTransparency"), 0, "3143 | 3133"},
        {"PDF/X-3:2002 trapped false", Settings(false, 1, true, "37218=1 37219=1"),
         Id("SelectByTrappedFlag"), 0, "3109 | 2049"},
        {"PDF/X-1a:2001 PDF version 1.3", Settings(false, 0, true, "37233=1"),
         Id("SelectByPDFVersion"), 0, "3206 | 3207"},
        {"PDF/X-4 title and file identifiers", Settings(false, 4, true, "37220=1 39202=1"),
         Id("SelectXMPFileIdentifiers"), 0, "4410 | 4409 | 3111 | 3100 | 2048"},
        {"PDF/A scaling removal", Settings(true, 1, true, "40250=1 40251=1"),
         Id("RemoveComprObjStreams"), 0, "3243 | 3307"},
        {"PDF/X-4 no scaling removal", Settings(false, 4, true, "37231=1"),
         Id("CheckDocumentFlags"), 0, "1161 | 3127"},
        {"PDF/X-1a:2003 alternates to CMYK", Settings(false, 2, true, "37238=1"),
         Id("ChangeRemoveNChannel"), 0, "3303 | 1215 | 2062 | 1218 | 4754 | 1217 | 1217 | 3186"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(ConvertOnly(test.settings), kLegacyConversionFaithful);
        // One id more than there are separators: "3185 | 4788 | 3189" has two bars and asks for
        // three ids.
        const int32_t count =
            int32_t(std::count(test.expected.begin(), test.expected.end(), '|')) + 1;
        EXPECT_EQ(IdsFrom(test.first, count, test.occurrence), test.expected);
    }
}

// PDF/X-1a:2003 with calibrated colours to convert: two rules of the calibrated kinds, then the
// rule for every other colour, in one remap fix after select all and the exclusion.
TEST_F(GmLegacyConformanceTest, PDFX1aRemapRules) {
    // Setting 37235 alone produces both calibrated rules, for source type 5 and then 4, each
    // converted to type 3.
    ASSERT_EQ(ConvertOnly(Settings(false, 2, true, "37235=1")), kLegacyConversionFaithful);
    const auto remaps = Find(GOVChangeColorRemap::kVisitorID);
    // One fix has to hold all rules; a fix per rule would give several here.
    ASSERT_EQ(remaps.size(), 1u);
    const auto& remap = dynamic_cast<const GOVChangeColorRemap&>(*remaps[0]);
    ASSERT_EQ(remap.GetRuleCount(), 3);
    for (int32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(remap.GetRule(i).GetSourceColorType(), i == 0 ? 5 : 4);
        EXPECT_EQ(remap.GetRule(i).GetTargetKind(), GOColorRemapRule::kTargetConvert);
        EXPECT_EQ(remap.GetRule(i).GetTargetColorType(), 3);
    }
    // The catch-all rule comes last, behind the rules for particular colour types.
    EXPECT_EQ(remap.GetRule(2).GetSourceKind(), GOColorRemapRule::kSourceAllOther);
    // Nine rows: the NChannel fix, SelectAll, the five rows of the exclusion, another SelectAll
    // and the remap fix.
    EXPECT_EQ(IdsFrom(Id("ChangeRemoveNChannel"), 9),
              "3303 | 1215 | 2062 | 1218 | 4754 | 1217 | 1217 | 1215 | " +
                  std::to_string(GOVChangeColorRemap::kVisitorID));
    // Every switch: the kinds 2, 5, 4, 6, 7.
    ASSERT_EQ(ConvertOnly(Settings(false, 0, true, "37234=1 37235=1 37236=1 37237=1")),
              kLegacyConversionFaithful);
    const auto all = Find(GOVChangeColorRemap::kVisitorID);
    ASSERT_EQ(all.size(), 1u);
    const auto& every = dynamic_cast<const GOVChangeColorRemap&>(*all[0]);
    // Four switches give five kinds, since 37235 stands for two of them, and the rule for all
    // other colours makes six.
    ASSERT_EQ(every.GetRuleCount(), 6);
    const int32_t kinds[] = {2, 5, 4, 6, 7};
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(every.GetRule(i).GetSourceColorType(), kinds[i]) << i;
    // Without fixes no remap fix.
    ASSERT_EQ(ConvertOnly(Settings(false, 0, false, "37234=1")), kLegacyConversionFaithful);
    // The colour switch is on here, but the switch for fixes is off, and that one decides.
    EXPECT_TRUE(Find(GOVChangeColorRemap::kVisitorID).empty());
}

// The output-intent fix: its version, what it sets and its texts; none for PDF/X-4p, which
// keeps its check; a profile setting without ICC data gives a fix without a profile.
TEST_F(GmLegacyConformanceTest, OutputIntentFix) {
    // The same CMYK profile is stored under the setting ids of both standards, so a single text
    // serves the PDF/A and the PDF/X cases.
    const std::string icc = legacyconversion::Icc(
        {{40205, legacyconversion::kIccCMYK}, {37202, legacyconversion::kIccCMYK}});
    const struct {
        const char* name;
        std::string settings;
        bool withIcc;
        std::string expected;
    } cases[] = {
        {"PDF/A-1b standard characterization",
         Settings(true, 1, true,
                  "40204=1 40207=FOGRA39 "
                  "40208=ICC 40209=Coated"),
         true,
         "3175 PDFXVersion=6 CheckICCregistration=0 CheckICCProfile=0 | 3173 PDFXVersion=6 "
         "CheckICCregistration=1 CheckICCProfile=1 SetICCProfileOnlyIfMissing=0 Profile=icc s2"},
        {"PDF/A-2b profile only when missing", Settings(true, 3, true, "40218=1 40207=X"), true,
         "3175 PDFXVersion=7 | 3173 PDFXVersion=7 CheckICCregistration=1 CheckICCProfile=1 "
         "SetICCProfileOnlyIfMissing=1 RegShowedName= Profile=icc s2"},
        {"PDF/A-1b switches off", Settings(true, 1, true), true, ""},
        {"PDF/A-1b without fixes", Settings(true, 1, false, "40204=1 40218=1"), true, ""},
        {"PDF/X-3:2003 the ICC profile", Settings(false, 3, true, "37203=1"), true,
         "3175 PDFXVersion=3 | 3173 PDFXVersion=3 CheckICCregistration=1 CheckICCProfile=1 "
         "Profile=icc s2"},
        {"PDF/X-4 the ICC profile without ICC data", Settings(false, 4, true, "37203=1"), false,
         "3175 PDFXVersion=4 | 3173 CheckICCProfile=1 Profile=none s2"},
        {"PDF/X-4p excluded", Settings(false, 5, true, "37201=1 37203=1"), true, ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Does the work of ConvertOnly by hand, because the profile text needs the ICC data as a
        // further argument.
        mTable = std::make_unique<GOVTable>();
        auto file = Open(Json(test.settings, "2.015", test.withIcc ? icc : std::string()));
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(ConvertLegacyProfile(*mTable, file->GetProfile()), kLegacyConversionFaithful);
        const auto selects = Find(Id("SelectPDFXOutputIntent"));
        const auto fixes = Find(GOVChangePDFXOutputIntent::kVisitorID);
        std::string described;
        // The text is built only when both the selection and the fix exist. It stays empty
        // otherwise, which is what the cases without an output-intent fix expect.
        if (!selects.empty() && !fixes.empty()) {
            // The expected text is split into its two visitors, and at throws if it holds fewer. A
            // fix appearing where none is expected thus fails the case.
            const std::vector<std::string> words = legacyconversion::Split(test.expected);
            described = legacyconversion::Describe(*selects[0], words.at(0)) + " | " +
                        legacyconversion::Describe(*fixes[0], words.at(1));
        }
        EXPECT_EQ(described, test.expected);
        // The check has to be there once in every case, whether or not a fix was made.
        EXPECT_EQ(Find(Id("CheckPDFXOutputIntent")).size(), 1u);
    }
}

// The values the switched fixes take: the trapped value and where the flag is read, the title
// of 37221 (also when empty), the trim-box offsets and the PDF version.
TEST_F(GmLegacyConformanceTest, ValuesOfSwitchedFixes) {
    // The trapped column is the flag value the fix must set, with 0 meaning that no such fix may
    // exist. Setting 37219=1 leads to 3 and 37219=2 to 2. A title written Final_cut in the
    // settings arrives as "Final cut".
    const struct {
        const char* name;
        std::string settings;
        int32_t trapped;
        std::string described;
    } cases[] = {
        {"PDF/X-3:2002 not trapped, read from 2", Settings(false, 1, true, "37218=1 37219=1"), 3,
         "3109 TrappedFlagCondition=1 ReadFrom=2 | 3125 TrappedFlag=1 ReadFrom=2"},
        {"PDF/X-4 trapped, read from 1", Settings(false, 4, true, "37218=1 37219=2"), 2,
         "3109 TrappedFlagCondition=1 ReadFrom=1 | 3125 TrappedFlag=1 ReadFrom=1"},
        {"PDF/X-4 title left empty", Settings(false, 4, true, "37220=1"), 0,
         "3100 InfoType=1 Operation=3 ReadFrom=1 | 2048 Change=1 Remove=0 NewValue="},
        {"PDF/X-1a:2003 title", Settings(false, 2, true, "37220=1 37221=Final_cut"), 0,
         "3100 InfoType=1 Operation=3 ReadFrom=2 | 2048 Change=1 Remove=0 NewValue=Final cut"},
        {"PDF/X-3:2003 trim box set with its offsets",
         Settings(false, 3, true, "37241=1 37242=1.5 37243=2 37244=3 37245=4"), 0,
         "3178 PDFXVersion=3 SetMissingTrimBox=1 TrimBoxOffsetLeft=1.5 TrimBoxOffsetRight=2 "
         "TrimBoxOffsetTop=3 TrimBoxOffsetBottom=4"},
        {"PDF/X-1a:2001 PDF 1.3", Settings(false, 0, true, "37233=1"), 0,
         "3206 Version=7 Operator=6 | 3207"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_EQ(ConvertOnly(test.settings), kLegacyConversionFaithful);
        std::string described;
        for (const std::string& wanted : legacyconversion::Split(test.described)) {
            // The number before the first space is the visitor id. For an entry without keys, such
            // as "3207", find returns npos and the whole text is taken.
            const int32_t id = std::stoi(wanted.substr(0, wanted.find(' ')));
            const auto found = Find(id);
            // An id that is not in the table is written as text, so the comparison shows which
            // one. If an id occurs several times, the last visitor is described.
            described += std::string(described.empty() ? "" : " | ") +
                         (found.empty() ? "missing " + std::to_string(id)
                                        : legacyconversion::Describe(*found.back(), wanted));
        }
        EXPECT_EQ(described, test.described);
        const auto trapped = Find(Id("ChangeTrappedFlag"));
        if (test.trapped == 0) {
            EXPECT_TRUE(trapped.empty());
        } else {
            // An assertion, because the cast below reads the first element.
            ASSERT_EQ(trapped.size(), 1u);
            const auto& change = dynamic_cast<const GOVChangeTrappedFlag&>(*trapped[0]);
            EXPECT_EQ(change.GetTrappedFlag(), test.trapped);
            EXPECT_FALSE(change.GetOnlyIfUnknown());
        }
    }
}

// The annotation flags checked and selected, the actions allowed and those removed, by level:
// Hide is allowed only for PDF/A-1, PDF/A-2 removes five more action types, PDF/X allows
// JavaScript alone (its own check covers it) and removes every action type.
TEST_F(GmLegacyConformanceTest, AnnotationFlagsAndActions) {
    // Writes the masks in table order, with + for a flag that is required and - for one that is
    // not: "4+ 2-" means mask 4 required, mask 2 not.
    const auto flags = [this](int32_t id) {
        std::string out;
        for (GOVisitorBase* visitor : Find(id)) {
            int32_t mask = 0;
            bool required = false;
            // One function serves the checks and the selections, which are different classes, so
            // the class is found by casting. A visitor of neither class would read as 0-.
            if (const auto* check = dynamic_cast<const GOVCheckAnnotFlags*>(visitor)) {
                mask = check->GetMask();
                required = check->GetRequired();
            } else if (const auto* select =
                           dynamic_cast<const GOVSelectAnnotationByFlags*>(visitor)) {
                mask = select->GetMask();
                required = select->GetRequired();
            }
            out += (out.empty() ? "" : " ") + std::to_string(mask) + (required ? "+" : "-");
        }
        return out;
    };
    // Keeps the order of the allowed list as stored, so the expected text depends on it: 12 comes
    // first for PDF/A-1 and last for PDF/A-2.
    const auto allowed = [this]() {
        std::string out;
        for (GOVisitorBase* visitor : Find(Id("CheckActions"))) {
            const GTable<int32_t>& codes =
                dynamic_cast<const GOVCheckActions&>(*visitor).GetAllowed();
            for (int32_t i = 0; i < codes.GetCount(); ++i)
                out += (out.empty() ? "" : " ") + std::to_string(codes[i]);
        }
        return out;
    };
    const auto removed = [this]() {
        std::vector<int32_t> types;
        for (GOVisitorBase* visitor : Find(Id("ChangeRemoveActions"))) {
            const GSet<int32_t>& set =
                dynamic_cast<const GOVChangeRemoveActions&>(*visitor).GetTypes();
            // The set is asked code by code from 0 to 26, so the text comes out ascending whatever
            // the order in which the types were added.
            for (int32_t code = 0; code <= 26; ++code)
                if (set.Contains(code))
                    types.push_back(code);
        }
        std::string out;
        for (const int32_t code : types)
            out += (out.empty() ? "" : " ") + std::to_string(code);
        return out;
    };
    // Between 1a and 2a the removed codes grow by 8, 18, 19, 20 and 21, and 8 leaves the allowed
    // ones. The case without fixes has the same checks but removes nothing.
    const struct {
        const char* name;
        std::string settings;
        std::string checked, selected, allowedCodes, removedCodes;
    } cases[] = {
        {"PDF/A-1a", Settings(true, 0, true), "4+ 2- 1- 32- 8+ 16+",
         "1+ 2+ 4+ 8+ 16+ 32+ 64+ 128+ 256+ 512+", "12 1 2 4 5 8 9 14 15 16 17",
         "3 6 7 10 11 12 13 22 23"},
        {"PDF/A-2a", Settings(true, 2, true), "4+ 2- 1- 32- 256- 8+ 16+",
         "1+ 2+ 4+ 8+ 16+ 32+ 64+ 128+ 256+ 512+", "1 2 4 5 9 14 15 16 17 12",
         "3 6 7 8 10 11 12 13 18 19 20 21 22 23"},
        {"PDF/A-2b without fixes", Settings(true, 3, false), "4+ 2- 1- 32- 256- 8+ 16+",
         "1+ 2+ 4+ 8+ 16+ 32+ 64+ 128+ 256+ 512+", "1 2 4 5 9 14 15 16 17 12", ""},
        {"PDF/X-1a:2001", Settings(false, 0, true), "", "", "12",
         "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_EQ(ConvertOnly(test.settings), kLegacyConversionFaithful);
        EXPECT_EQ(flags(Id("CheckAnnotFlags")), test.checked);
        EXPECT_EQ(flags(Id("SelectAnnotationByFlags")), test.selected);
        EXPECT_EQ(allowed(), test.allowedCodes);
        // Empty for a run without fixes, where no removing visitor is in the table.
        EXPECT_EQ(removed(), test.removedCodes);
    }
}

// With the conversion the legacy PDF/X checks and output intent give way to it; the fix of
// annotations in the printing area, a later row, still follows its fix list.
TEST_F(GmLegacyConformanceTest, LegacyPDFXRowsGiveWay) {
    ConformanceExpect expect(false, 0, false);
    // Has to be set before Build, which joins these rows between the fix list and the checks. The
    // mask is the one version 0 uses for its own annotation rules.
    expect.laterFixes = {"2062 AnnotationTypes=1342144511", "2004 Use=1", "1217", "1021"};
    const std::string expected = expect.Build();
    int32_t result = -1;
    // The added settings switch on older PDF/X rows. As the whole table is compared, any check or
    // output-intent row they still produced would show up as a difference.
    EXPECT_EQ(Convert(Settings(false, 0, false, "31000=1 31018=1 31211=1 1029=1 31011=1"), expected,
                      result),
              expected);
    EXPECT_EQ(result, kLegacyConversionFaithful);
}

} // namespace
