#include "profiles/items/legacy/GmLegacyConversion.h"

#include "actiontool/GmtVariableEngine.h"
#include "actiontool/GmtVisitorTree.h"
#include "core/containers/GSet.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/elements/GOText.h"
#include "pdf/objects/GAArray.h"
#include "profiles/GmActionList.h"
#include "profiles/GmLegacyChecks.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/legacy/GmLegacyCategories.h"
#include "visitors/colour/GOVCheckColorType.h"
#include "visitors/document/GOVCheckDocumentFlags.h"
#include "visitors/document/GOVInformColors.h"
#include "visitors/document/GOVInformFilterFormatCompr.h"
#include "visitors/document/GOVInformFonts.h"
#include "visitors/document/GOVInformImages.h"
#include "visitors/document/GOVInformOPI.h"
#include "visitors/document/GOVInformOutputIntent.h"
#include "visitors/document/GOVInformPageBoxes.h"
#include "visitors/document/GOVInformPages.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVTable.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/library/GOVSelectType.h"
#include "visitors/output/GOVCheckDocNeedsPostScript3.h"
#include "visitors/output/GOVCheckInvisible.h"
#include "visitors/output/GOVCheckOptionalContent.h"

#include <algorithm>

namespace {

// The embedded action lists: the first set runs among the fixes, the second last.
constexpr int32_t kLegacyFixListsSetting = 36100;
constexpr int32_t kLegacyLateListsSetting = 36101;
// The expansion's answer to a failure other than its own status bits.
constexpr int32_t kLegacyConversionExpansionFailed = 2;

} // namespace

GmLegacyConversion::GmLegacyConversion(GmProfile& profile)
    : mProfile(profile), mFaithful(true), mEngine(nullptr) {}

GmLegacyConversion::~GmLegacyConversion() {
    delete mEngine;
}

int32_t GmLegacyConversion::Int(int32_t id) const {
    GString text;
    return mProfile.GetSettingString(text, id).ToInt();
}

double GmLegacyConversion::Real(int32_t id) const {
    return LegacySettingReal(mProfile, id);
}

GString GmLegacyConversion::Text(int32_t id) const {
    GString text;
    mProfile.GetSettingString(text, id);
    return text;
}

int32_t GmLegacyConversion::LargestSettingID() const {
    GSet<GName> keys;
    mProfile.GetSettingKeys(keys);
    int32_t largest = 0;
    for (int32_t i = keys.Next(0); i >= 0; i = keys.Next(i + 1))
        largest = std::max(largest, keys.KeyAt(i).Text().ToInt());
    return largest;
}

int32_t GmLegacyConversion::PageBox(int32_t id) {
    switch (Int(id)) {
    case 0:
        return 1;
    case 1:
        return 2;
    case 2:
        return 4;
    case 3:
        return 5;
    case 4:
        return 3;
    default:
        MarkNotFaithful();
        return 1;
    }
}

GSharedObject<GOUniformColorSpace> GmLegacyConversion::ICCSpace(int32_t id) const {
    GSharedObject<GCICCProfile> profile;
    GOObjectFactory* factory = GOObjectFactory::Instance();
    if (!mProfile.HasICCProfileSetting(id, profile) || factory == nullptr)
        return GSharedObject<GOUniformColorSpace>();
    GAArray array;
    MakeICCSpaceFromProfile(array, profile, 0);
    if (!array.IsValid() || array.IsNull())
        return GSharedObject<GOUniformColorSpace>();
    return GSharedObject<GOUniformColorSpace>(
        dynamic_cast<GOUniformColorSpace*>(factory->GetColorSpaceResource(array, false)));
}

void GmLegacyConversion::AddCheck(GOVisitorList& list, GOVisitorBase* visitor,
                                  int32_t check) const {
    list.Add(visitor);
    visitor->SetSeverity(LegacyCheckSeverity(mProfile, check));
    visitor->SetAllowSignOff(LegacyCheckSignOff(mProfile, check));
}

void GmLegacyConversion::AddFix(GOVisitorList& list, GOVisitorBase* visitor) const {
    list.Add(visitor);
    visitor->SetSeverityFlags(LogFixes());
}

void GmLegacyConversion::Add(GOVisitorList& list, GOVisitorBase* visitor) {
    list.Add(visitor);
}

void GmLegacyConversion::AddSelectAll(GOVisitorList& list) {
    list.Add(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
}

void GmLegacyConversion::AddOr(GOVisitorList& list) {
    list.Add(new GOVSelectOperator(GOVSelectOperator::kOr));
}

void GmLegacyConversion::AddAnd(GOVisitorList& list) {
    list.Add(new GOVSelectOperator(GOVSelectOperator::kAnd));
}

void GmLegacyConversion::AddSelectText(GOVisitorList& list) {
    list.Add(new GOVSelectType(GOObjectKindSet(GOText::kKind)));
}

void GmLegacyConversion::AddSelectLineArt(GOVisitorList& list) {
    list.Add(new GOVSelectType(GOObjectKindSet(GOPath::kKind) | GOObjectKindSet(GOSubPath::kKind)));
}

void GmLegacyConversion::AddSelectImages(GOVisitorList& list) {
    list.Add(new GOVSelectType(GOObjectKindSet(GOImageInterface::kKind)));
}

GmtVariableEngine& GmLegacyConversion::GetEngine() {
    if (!mEngine)
        mEngine = new GmtVariableEngine(true);
    return *mEngine;
}

int32_t LegacyCheckSeverity(const GmProfile& profile, int32_t check) {
    GString text;
    switch (profile.GetSettingString(text, GetLegacySeveritySettingID(check)).ToInt()) {
    case 0:
        return GrDefaultLogging::kWarning;
    case 1:
        return GrDefaultLogging::kError;
    default:
        return GrDefaultLogging::kDoNotLog;
    }
}

bool LegacyCheckSignOff(const GmProfile& profile, int32_t check) {
    GString text;
    if (profile.GetSettingString(text, 38100).ToInt() != 0)
        return false;
    return profile.GetSettingString(text, GetLegacySignOffSettingID(check)).ToInt() == 1;
}

double LegacySettingReal(const GmProfile& profile, int32_t id) {
    GString text;
    return profile.GetSettingString(text, id).ToDouble();
}

namespace {

// Expands each open action list of the list setting into the fix list. With adjustLogging the
// visitors are logged as the profile logs fixes (a visitor that already logs, or records
// everything, keeps logging); without it they go in as the list made them. A list that does not
// expand leaves nothing behind and makes the conversion incomplete.
bool LegacyConversionExpandLists(GmLegacyConversion& c, int32_t setting, bool adjustLogging,
                                 GOVisitorList& fixes) {
    bool complete = true;
    GmProfile& profile = c.GetProfile();
    const int32_t count = profile.CountEmbeddedLists(setting);
    for (int32_t i = 0; i < count; ++i) {
        GmActionList* list = nullptr;
        try {
            list = profile.GetEmbeddedActionList(setting, i);
        } catch (const GException&) {
            // An entry whose data does not read holds no list that could be opened.
            continue;
        }
        if (!list || !list->IsValid())
            continue;
        GOVisitorList made(true);
        GTable<GOVisitorBase*> visitors;
        int32_t status = 0;
        try {
            status = CreateResolvedVisitors(*list, c.GetEngine(), visitors);
        } catch (const GException&) {
            // Whatever else keeps the list from expanding.
            status = kLegacyConversionExpansionFailed;
        }
        made.AddAll(visitors);
        // Bits that lose no record (read, bindings of unknown keys dropped) are no failure.
        if ((uint32_t(status) & ~GmActionList::kHarmlessReadStatus) != 0) {
            made.DeleteAll();
            complete = false;
            c.MarkNotFaithful();
            continue;
        }
        if (adjustLogging) {
            const bool log = c.LogFixes();
            for (int32_t k = 0; k < made.GetCount(); ++k) {
                GOVisitorBase* visitor = made.At(k);
                visitor->SetSeverityFlags(log &&
                                          (visitor->IsCollectingAll() ||
                                           visitor->GetSeverity() != GrDefaultLogging::kDoNotLog));
            }
        }
        fixes.AddAll(made.Release());
    }
    return complete;
}

// The invisible-object check of text or line art.
void LegacyConversionInvisibleCheck(GmLegacyConversion& c, GOVisitorList& checks, int32_t check,
                                    bool text) {
    if (!c.On(check))
        return;
    if (text)
        GmLegacyConversion::AddSelectText(checks);
    else
        GmLegacyConversion::AddSelectLineArt(checks);
    c.AddCheck(checks, new GOVCheckInvisible, check);
}

void LegacyConversionDocumentCheck(GmLegacyConversion& c, GOVisitorList& checks, int32_t check,
                                   GOVisitorBase* (*make)()) {
    if (!c.On(check))
        return;
    GmLegacyConversion::AddSelectAll(checks);
    c.AddCheck(checks, make(), check);
}

GOVisitorBase* LegacyConversionFastWebView() {
    return new GOVCheckDocumentFlags(2, true);
}
GOVisitorBase* LegacyConversionNeedsRepair() {
    return new GOVCheckDocumentFlags(1, true);
}
GOVisitorBase* LegacyConversionPostScript3() {
    return new GOVCheckDocNeedsPostScript3;
}
GOVisitorBase* LegacyConversionColorType() {
    // Element type 2 and colour types 15, ignoring the process colours of DeviceN spaces.
    return new GOVCheckColorType(2, 15, true, true);
}
GOVisitorBase* LegacyConversionLayers() {
    return new GOVCheckOptionalContent(false);
}

void LegacyConversionHandOver(GOVTable& table, GOVisitorList& list) {
    const GTable<GOVisitorBase*> visitors = list.Release();
    table.AppendVisitors(visitors);
}

void LegacyConversionAppendInventory(GOVTable& table, GOVisitorBase* visitor) {
    visitor->SetSeverityFlags(true);
    table.AppendVisitor(visitor);
}

} // namespace

int32_t ConvertLegacyCategories(GOVTable& table, GmProfile* profile) {
    GOVisitorList fixes(true), checks(true), lateFixes(true), finalChecks(true);
    if (!profile)
        return kLegacyConversionNotFaithful;
    GmLegacyConversion c(*profile);
    bool complete = true;
    if (!profile->HasLegacyVersion()) {
        complete = false;
        c.MarkNotFaithful();
    }

    // Row 1: the colour-management settings visitor.
    ConvertLegacyColorManagement(c, fixes);
    // Row 3.
    if (c.FixesAllowed() && c.On(1034))
        complete = LegacyConversionExpandLists(c, kLegacyFixListsSetting, true, fixes) && complete;
    // Rows 4 and 5: the PDF/X and PDF/A conversions.
    const bool pdfx = c.On(1028) && c.On(37000);
    if (pdfx)
        ConvertLegacyPDFX(c, checks, fixes, lateFixes, finalChecks);
    if (c.On(1035) && c.On(40200))
        ConvertLegacyPDFA(c, checks, fixes, lateFixes, finalChecks);
    // Row 6: page-edge and scaling fixes.
    if (c.On(1033))
        ConvertLegacyEdgeAndScalingFixes(c, fixes);
    // Rows 7 and 8.
    if (c.On(1020))
        ConvertLegacyInvisibleLineArtRemoval(c, fixes);
    if (c.On(1019))
        ConvertLegacyInvisibleTextRemoval(c, fixes);
    // Row 9: page geometry.
    ConvertLegacyPageGeometry(c, checks, fixes);
    // Rows 10 to 25.
    if (c.On(1005)) {
        ConvertLegacyObjectsOutsideBox(c, checks, fixes);
        ConvertLegacySafeTypeZone(c, checks);
    }
    if (c.On(1033))
        ConvertLegacyEdgeAndScalingChecks(c, checks);
    if (c.On(1016))
        ConvertLegacyFontSubstitution(c, checks, fixes);
    if (c.On(1018))
        ConvertLegacyFontEmbedding(c, checks, fixes);
    if (c.On(1017))
        ConvertLegacyArtificialFonts(c, checks);
    if (c.On(1015))
        ConvertLegacyFontTypes(c, checks);
    if (c.On(1024))
        ConvertLegacyOPI(c, checks, fixes);
    if (c.On(1022))
        ConvertLegacyAlternatesFix(c, fixes);
    if (c.On(1012))
        ConvertLegacySpotRemapping(c, fixes);
    if (c.On(1009))
        ConvertLegacySpotColorFixes(c, fixes);
    if (c.On(1010))
        ConvertLegacyICCTagFixes(c, fixes);
    if (c.On(1011))
        ConvertLegacyColorSetFix(c, fixes);
    if (c.On(1032))
        ConvertLegacyNChannelFix(c, fixes);
    if (c.On(1008))
        ConvertLegacyColorConversion(c, fixes);
    if (c.On(1007))
        ConvertLegacyColorSpaceConversion(c, fixes);
    if (c.On(1014))
        ConvertLegacyTransparencyFixes(c, fixes);
    // Row 26: the text checks, then the driver's invisible-text check.
    if (c.On(1019)) {
        ConvertLegacyTextSizeCheck(c, checks);
        ConvertLegacyTextSizeOnPlatesCheck(c, checks);
        ConvertLegacyBlackTextOverprint(c, checks, fixes);
        ConvertLegacyWhiteTextKnockout(c, checks, fixes);
        LegacyConversionInvisibleCheck(c, checks, 22009, true);
    }
    // Row 27.
    if (c.On(1020)) {
        ConvertLegacyLineWidth(c, checks, fixes);
        ConvertLegacyPathLength(c, checks);
        ConvertLegacyFlatness(c, checks, fixes);
        LegacyConversionInvisibleCheck(c, checks, 23011, false);
    }
    // Rows 28 to 35: the colour checks; default colours always read.
    if (c.On(1008))
        ConvertLegacyColorTypeAndInkChecks(c, checks);
    if (c.On(1007))
        ConvertLegacyColorSpaceChecks(c, checks);
    if (c.On(1012))
        ConvertLegacySpotNameChecks(c, checks);
    if (c.On(1009))
        ConvertLegacySpotColorChecks(c, checks);
    if (c.On(1010))
        ConvertLegacyICCTagChecks(c, checks);
    ConvertLegacyDefaultColorCheck(c, checks);
    if (c.On(1014))
        ConvertLegacyTransparencyChecks(c, checks);
    if (c.On(1011))
        ConvertLegacyColorSetCheck(c, checks);
    // Row 36: the colour-type check.
    if (c.On(1032))
        LegacyConversionDocumentCheck(c, checks, 34002, LegacyConversionColorType);
    // Rows 37 to 41.
    if (c.On(1025))
        ConvertLegacyAnnotationFixes(c, fixes);
    if (c.On(1026))
        ConvertLegacyObjectRemovals(c, fixes);
    if (c.On(1028))
        ConvertLegacyAnnotationsInTrimBox(c, fixes);
    if (c.On(1025))
        ConvertLegacyAnnotationChecks(c, checks);
    if (c.On(1026))
        ConvertLegacyObjectChecks(c, checks);
    // Rows 42 to 44.
    if (c.On(1023)) {
        ConvertLegacyImageCompressionFix(c, fixes);
        ConvertLegacyOneBitCompressionFix(c, fixes);
    }
    if (c.On(1022))
        ConvertLegacyImages(c, checks, fixes);
    if (c.On(1021))
        ConvertLegacyImageGeometry(c, checks);
    // Row 45.
    if (c.On(1013)) {
        ConvertLegacyTransferFunctions(c, checks, fixes);
        ConvertLegacyHalftones(c, checks, fixes);
        ConvertLegacyUnderColorRemoval(c, checks, fixes);
        ConvertLegacyBlackGeneration(c, checks, fixes);
        ConvertLegacyRenderingIntent(c, checks, fixes);
        ConvertLegacyHalftonePhase(c, checks, fixes);
    }
    // Row 46.
    if (c.On(1000)) {
        ConvertLegacyPDFVersion(c, checks, fixes);
        ConvertLegacyCompression(c, checks, fixes);
        ConvertLegacyDataFormat(c, checks, fixes);
        LegacyConversionDocumentCheck(c, checks, 3010, LegacyConversionFastWebView);
        LegacyConversionDocumentCheck(c, checks, 3011, LegacyConversionNeedsRepair);
        ConvertLegacyBinding(c, checks, fixes);
        ConvertLegacyTrappedFlag(c, checks, fixes);
        LegacyConversionDocumentCheck(c, checks, 3018, LegacyConversionPostScript3);
    }
    // Row 47.
    if (c.On(1023)) {
        ConvertLegacyImageFilterChecks(c, checks);
        ConvertLegacyOneBitFilterChecks(c, checks);
        ConvertLegacyJPEGRatioCheck(c, checks);
    }
    // Rows 48 and 49: the legacy PDF/X checks, unless the PDF/X conversion ran.
    if (!pdfx && c.On(1028))
        ConvertLegacyPDFXChecks(c, checks, fixes);
    if (!pdfx && c.On(1029))
        ConvertLegacyOutputIntent(c, checks, fixes);
    // Row 50.
    if (c.On(1001)) {
        ConvertLegacyDocInfoTitle(c, checks, fixes);
        ConvertLegacyDocInfoSubject(c, checks, fixes);
        ConvertLegacyDocInfoAuthor(c, checks, fixes);
        ConvertLegacyDocInfoKeywords(c, checks, fixes);
        ConvertLegacyDocInfoProducer(c, checks, fixes);
        ConvertLegacyDocInfoCreator(c, checks, fixes);
        ConvertLegacyDocumentDates(c, checks, fixes);
    }
    // Row 51.
    if (c.On(1002)) {
        ConvertLegacyEncryption(c, checks);
        ConvertLegacyPrintPermissions(c, checks);
        ConvertLegacyEditPermission(c, checks);
        ConvertLegacyCopyPermission(c, checks);
        ConvertLegacyAnnotatePermission(c, checks);
        ConvertLegacyFillInPermission(c, checks);
        ConvertLegacyAccessibilityPermission(c, checks);
        ConvertLegacyAssemblyPermission(c, checks);
    }
    // Rows 52 and 53.
    if (c.On(1030))
        ConvertLegacyObjectStreams(c, checks, fixes);
    if (c.On(1031))
        LegacyConversionDocumentCheck(c, checks, 33003, LegacyConversionLayers);
    // Row 54.
    if (c.On(1034))
        complete =
            LegacyConversionExpandLists(c, kLegacyLateListsSetting, false, fixes) && complete;

    LegacyConversionHandOver(table, fixes);
    LegacyConversionHandOver(table, checks);
    LegacyConversionHandOver(table, lateFixes);
    LegacyConversionHandOver(table, finalChecks);
    if (!complete)
        return kLegacyConversionIncomplete;
    return c.IsFaithful() ? kLegacyConversionFaithful : kLegacyConversionNotFaithful;
}

bool AppendLegacyReportDetails(GOVTable& table, GmProfile& profile) {
    GmLegacyConversion c(profile);
    if (!profile.HasLegacyVersion())
        c.MarkNotFaithful();
    if (c.On(2002))
        LegacyConversionAppendInventory(table, new GOVInformFonts);
    if (c.On(2004))
        LegacyConversionAppendInventory(table, new GOVInformColors);
    if (c.On(2003))
        LegacyConversionAppendInventory(table, new GOVInformImages);
    if (c.On(2005))
        LegacyConversionAppendInventory(table, new GOVInformOPI);
    if (c.On(38010))
        LegacyConversionAppendInventory(table, new GOVInformPageBoxes);
    if (c.On(38011))
        LegacyConversionAppendInventory(table, new GOVInformOutputIntent);
    return c.IsFaithful();
}

bool AppendLegacyInventories(GOVTable& table, GmProfile* profile) {
    table.AppendVisitor(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    LegacyConversionAppendInventory(table, new GOVInformPages);
    LegacyConversionAppendInventory(table, new GOVInformFilterFormatCompr);
    if (!profile)
        return true;
    return AppendLegacyReportDetails(table, *profile);
}

int32_t ConvertLegacyProfileContents(GOVTable& table, GmProfile& profile) {
    const int32_t result = ConvertLegacyCategories(table, &profile);
    const bool inventories = AppendLegacyInventories(table, &profile);
    if (result == kLegacyConversionFaithful && !inventories)
        return kLegacyConversionIncomplete;
    return result;
}

int32_t ConvertLegacyProfile(GOVTable& table, GmProfile* profile) {
    if (!profile)
        return kLegacyConversionNotFaithful;
    if (profile->GetMajorVersion() != 2)
        return kLegacyConversionNotVersion2;
    return ConvertLegacyProfileContents(table, *profile);
}

int32_t LegacyProfileContainsFixes(GmProfile& profile) {
    GOVTable table;
    ConvertLegacyProfile(table, &profile);
    GmActionListCapabilities capabilities;
    ComputeVisitorCapabilities(table.Visitors(), capabilities);
    return capabilities.Modifies() ? 2 : 0;
}

void InstallLegacyFixDetector() {
    GmProfile::SetLegacyFixDetector(&LegacyProfileContainsFixes);
}
