/*
 * Brings a document's opening state in line with a set of options and reports each difference it
 * writes. The options live in the members, in a tagged record and in the published settings:
 * ReadSettings fills the members and publishes them, LoadSettings takes them back from the
 * settings. ChangeDocument compares each option with the document and writes where they differ.
 * ConfigurationCreated picks message texts by the option values of that moment, so the options
 * have to be set before it runs.
 */
#include "visitors/structure/GOVChangeInitialView.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <string>

namespace {
namespace changeinitialview {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0x100000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kFixCategory = 2;
const int32_t kNameMessage = 474200;
// The keys, the tags below and the Option values share one index, so a new option has to go in at
// the same position in all three.
const char* const kOptionKeys[] = {"NavigationTab", "PageLayout",   "Magnification", "FitWindow",
                                   "CenterWindow",  "FullScreen",   "FileName",      "Menubar",
                                   "Toolbar",       "WindowControl"};
// Tag 4 is left out because it holds the open page, a text that is written apart from these
// integers.
const int32_t kOptionTags[] = {1, 2, 3, 5, 6, 7, 8, 9, 10, 11};
const GBuffer kOpenPageKey("OpenPage");
const GBuffer kCustomMagnificationKey("CustomMagnification");
// Viewer-preference flags of the document model.
const int32_t kHideToolbarFlag = 0;
const int32_t kHideMenubarFlag = 1;
const int32_t kHideWindowUIFlag = 2;
const int32_t kFitWindowFlag = 3;
const int32_t kCenterWindowFlag = 4;
const int32_t kDisplayDocTitleFlag = 5;
const int32_t kVisibleText = 4311195;
const int32_t kInvisibleText = 4311196;

// The magnification's report text (message id) for 1 and 3 to 6.
int32_t MagnificationMessage(int32_t magnification) {
    // The values 2 and 7 have no message here, as ConfigurationCreated spells them out as
    // percentages; 0 tells the caller that there is no text to look up.
    switch (magnification) {
    case 1:
        return 4311230;
    case 3:
        return 4311231;
    case 4:
        return 4311232;
    case 5:
        return 4311233;
    case 6:
        return 4311234;
    default:
        return 0;
    }
}

} // namespace changeinitialview
} // namespace

GOVChangeInitialView::GOVChangeInitialView() : mCustomMagnification(0.0) {
    // Zero means "leave alone" for each option, so a new object changes nothing until it is
    // configured.
    for (int32_t& option : mOptions)
        option = 0;
    for (GrRecordConfiguration*& record : mRecords)
        record = nullptr;
    // The work is done on the document as a whole, so the content kinds are taken out of the
    // strategy and the document kind is put in.
    mStrategy.RemoveKinds(GOObjectKindSet(changeinitialview::kPageContentKind) |
                          GOObjectKindSet(changeinitialview::kSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(changeinitialview::kDocumentKind));
    SetID(kVisitorID);
    SetSubID(3);
    SetFlags(changeinitialview::kWorkflowFlags);
    // This has to follow the loops above, since it declares the current member values as the
    // defaults.
    PublishDefaults();
}

GOVChangeInitialView::GOVChangeInitialView(const GOVChangeInitialView& other)
    : GOVDefaultChange(other), mOpenPage(other.mOpenPage),
      mCustomMagnification(other.mCustomMagnification) {
    for (int32_t i = 0; i < kOptionCount; ++i)
        mOptions[i] = other.mOptions[i];
    // The records belong to the other object's report configuration; the copy gets its own in
    // ConfigurationCreated.
    for (GrRecordConfiguration*& record : mRecords)
        record = nullptr;
}

GOVChangeInitialView::~GOVChangeInitialView() = default;

GString GOVChangeInitialView::MagnificationText(double percent) {
    std::string text = GString::ToStdString(GString(percent, 6), GAsciiEncodingGet());
    // Zeros are stripped just when there is a decimal point, as "100" would otherwise shrink to
    // "1". With six decimals 150 goes from "150.000000" to "150." and then to "150%".
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.')
            text.pop_back();
    }
    return GString::FromStdString(text + "%", GAsciiEncodingGet());
}

GOVisitorBase* GOVChangeInitialView::Clone() const {
    return new GOVChangeInitialView(*this);
}

int32_t GOVChangeInitialView::GetVersion() const {
    return changeinitialview::kVersion;
}

void GOVChangeInitialView::GetName(GString& out) const {
    LookupLocalizedString(changeinitialview::kNameMessage, out);
}

// Record 0 is kept by the base class, so the first array slot stays null. Records 0 to 2 match the
// option numbers and record 3 is for the open page, which is not an option. From kFitWindow on,
// the record number is therefore the option number plus one: kFitWindow is option 3 and record 4.
// An index out of range gives null.
GrRecordConfiguration* GOVChangeInitialView::GetRecord(int32_t index) const {
    if (index == 0)
        return GetRecordConfiguration();
    return index > 0 && index < kRecordCount ? mRecords[index] : nullptr;
}

void GOVChangeInitialView::WriteSettings(const GOTaggedRecord& record) const {
    for (int32_t i = 0; i < kOptionCount; ++i)
        record.WriteLong(changeinitialview::kOptionTags[i], mOptions[i]);
    record.WriteText(kOpenPageTag, mOpenPage);
    record.WriteDouble(kCustomMagnificationTag, mCustomMagnification);
}

bool GOVChangeInitialView::ReadSettings(const GOTaggedRecord& record) {
    for (int32_t i = 0; i < kOptionCount; ++i)
        record.ReadLong(changeinitialview::kOptionTags[i], mOptions[i]);
    record.ReadText(kOpenPageTag, mOpenPage);
    record.ReadDouble(kCustomMagnificationTag, mCustomMagnification);
    // Publishing at once keeps the settings equal to the members; otherwise a later LoadSettings
    // would bring the older values back.
    PublishValues();
    return true;
}

void GOVChangeInitialView::PublishDefaults() {
    for (int32_t i = 0; i < kOptionCount; ++i)
        DeclareSetting(GBuffer(changeinitialview::kOptionKeys[i]),
                       GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mOptions[i])));
    DeclareSetting(changeinitialview::kOpenPageKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<GString>(mOpenPage)));
    DeclareSetting(changeinitialview::kCustomMagnificationKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<double>(mCustomMagnification)));
}

// Sets the keys that PublishDefaults declared, so both have to use the same keys and value types,
// and LoadSettings has to ask for those types.
void GOVChangeInitialView::PublishValues() {
    for (int32_t i = 0; i < kOptionCount; ++i)
        SetSetting(GBuffer(changeinitialview::kOptionKeys[i]),
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mOptions[i])));
    SetSetting(changeinitialview::kOpenPageKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<GString>(mOpenPage)));
    SetSetting(changeinitialview::kCustomMagnificationKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<double>(mCustomMagnification)));
}

void GOVChangeInitialView::LoadSettings() {
    for (int32_t i = 0; i < kOptionCount; ++i) {
        const int32_t* value =
            GetValueAs<int32_t>(GetSetting(GBuffer(changeinitialview::kOptionKeys[i])).Get());
        // An integer setting that is missing or of another type falls back to 0, "leave alone".
        // The page and the custom magnification below keep their present value in that case.
        mOptions[i] = value ? *value : 0;
    }
    if (const GString* page =
            GetValueAs<GString>(GetSetting(changeinitialview::kOpenPageKey).Get()))
        mOpenPage = *page;
    if (const double* percent =
            GetValueAs<double>(GetSetting(changeinitialview::kCustomMagnificationKey).Get()))
        mCustomMagnification = *percent;
}

// Returns 3 when at least one part was written and 0 when the document already matched or is null.
int32_t GOVChangeInitialView::ChangeDocument(GODocument* document) {
    if (!document)
        return 0;
    bool changed = false;
    // Options 1 to 5 stand for the page modes 0 to 4, and other values are ignored. Option 3, for
    // example, sets mode 2 and logs message 4311202.
    const int32_t tab = mOptions[kNavigationTab];
    if (tab >= 1 && tab <= 5 && document->GetPageMode() != tab - 1) {
        document->SetPageMode(tab - 1);
        LogStringID(GetRecord(0), GName("PageMode"), 4311200 + tab - 1);
        changed = true;
    }
    // Options 1 to 7 stand for the layouts 0 to 6 in the same way: option 2 sets layout 1 and logs
    // message 4311211.
    const int32_t layout = mOptions[kPageLayout];
    if (layout >= 1 && layout <= 7 && document->GetPageLayout() != layout - 1) {
        document->SetPageLayout(layout - 1);
        LogStringID(GetRecord(1), GName("PageLayout"), 4311210 + layout - 1);
        changed = true;
    }
    const int32_t magnification = mOptions[kMagnification];
    // Page, view and zoom are read and written together as one open action, so a change to one of
    // them has to carry the others along.
    if (!mOpenPage.IsEmpty() || magnification != 0) {
        GString page;
        int32_t view = 0;
        double zoom = 100.0;
        document->GetOpenAction(page, view, zoom);
        const bool pageWanted = !mOpenPage.IsEmpty() && mOpenPage != page;
        if (pageWanted)
            page = mOpenPage;
        int32_t newView = view;
        double newZoom = zoom;
        bool asked = true;
        // The view numbers do not simply follow the option numbers: 2 and 7 both give view 1, with
        // a zoom of 100 or the custom one, and 6 gives view 7.
        switch (magnification) {
        case 0:
            asked = false;
            break;
        case 1:
            newView = 0;
            break;
        case 2:
            newView = 1;
            newZoom = 100.0;
            break;
        case 3:
            newView = 2;
            break;
        case 4:
            newView = 3;
            break;
        case 5:
            newView = 4;
            break;
        case 6:
            newView = 7;
            break;
        case 7:
            newView = 1;
            newZoom = mCustomMagnification;
            break;
        // Any other value keeps the document's view and replaces the zoom, which counts as a
        // change just when that view is already 1.
        default:
            newZoom = mCustomMagnification;
            break;
        }
        // The zoom is compared for view 1 alone. If the document opens in view 1 at 100, option 2
        // changes nothing, while option 7 with 125.5 does.
        const bool viewWanted = asked && (newView != view || (newView == 1 && newZoom != zoom));
        // When the view is not wanted, the values read from the document stay in place and go back
        // unchanged beside the new page.
        if (viewWanted) {
            view = newView;
            zoom = newZoom;
        }
        if (pageWanted || viewWanted) {
            // The page is reported only if SetOpenAction returned true; the report of the view
            // does not depend on that result.
            const bool found = document->SetOpenAction(page, view, zoom);
            if (pageWanted && found && IsRecordEnabled(GetRecord(3)))
                AddInstance(GetRecord(3));
            if (viewWanted && IsRecordEnabled(GetRecord(2)))
                AddInstance(GetRecord(2));
            changed = true;
        }
    }
    // For these switches 1 means off and 2 means on; any other value leaves the preference alone.
    const struct {
        Option option;
        int32_t flag;
        int32_t record;
    } windowFlags[] = {{kFitWindow, changeinitialview::kFitWindowFlag, 4},
                       {kCenterWindow, changeinitialview::kCenterWindowFlag, 5}};
    for (const auto& w : windowFlags) {
        const int32_t setting = mOptions[w.option];
        if (setting != 1 && setting != 2)
            continue;
        const bool wanted = setting == 2;
        if (document->GetViewerPreference(w.flag) == wanted)
            continue;
        document->SetViewerPreference(w.flag, wanted);
        if (IsRecordEnabled(GetRecord(w.record)))
            AddInstance(GetRecord(w.record));
        changed = true;
    }
    const int32_t fullScreen = mOptions[kFullScreen];
    if ((fullScreen == 1 || fullScreen == 2) && document->IsFullScreen() != (fullScreen == 2)) {
        document->SetFullScreen(fullScreen == 2);
        if (IsRecordEnabled(GetRecord(6)))
            AddInstance(GetRecord(6));
        changed = true;
    }
    // Here 2 asks for the document title and 1 for the file name, so the title flag is expected to
    // be true just for 2.
    const int32_t fileName = mOptions[kFileName];
    if ((fileName == 1 || fileName == 2) &&
        document->GetViewerPreference(changeinitialview::kDisplayDocTitleFlag) != (fileName == 2)) {
        document->SetViewerPreference(changeinitialview::kDisplayDocTitleFlag, fileName == 2);
        if (IsRecordEnabled(GetRecord(7)))
            AddInstance(GetRecord(7));
        changed = true;
    }
    const struct {
        Option option;
        int32_t flag;
        int32_t record;
    } bars[] = {{kMenubar, changeinitialview::kHideMenubarFlag, 8},
                {kToolbar, changeinitialview::kHideToolbarFlag, 9},
                {kWindowControl, changeinitialview::kHideWindowUIFlag, 10}};
    for (const auto& b : bars) {
        const int32_t setting = mOptions[b.option];
        if (setting != 1 && setting != 2)
            continue;
        // The sense is turned round here: the document's flags say "hide", so 1 sets the flag and
        // 2 clears it. The log speaks of "Visible" and therefore gets the opposite text.
        const bool hide = setting == 1;
        if (document->GetViewerPreference(b.flag) == hide)
            continue;
        document->SetViewerPreference(b.flag, hide);
        LogStringID(GetRecord(b.record), GName("Visible"),
                    hide ? changeinitialview::kInvisibleText : changeinitialview::kVisibleText);
        changed = true;
    }
    return changed ? 3 : 0;
}

void GOVChangeInitialView::ConfigurationCreated() {
    // The position in this list is the record number. Where there are two texts, the choice is
    // made now: fit, center and full screen use the first text for 2 and the second for everything
    // else, while the file name entry tests for 1.
    const int32_t messages[kRecordCount] = {4311190,
                                            4311191,
                                            4311226,
                                            4311225,
                                            mOptions[kFitWindow] == 2 ? 4311220 : 4311221,
                                            mOptions[kCenterWindow] == 2 ? 4311222 : 4311223,
                                            mOptions[kFullScreen] == 2 ? 4311198 : 4311199,
                                            mOptions[kFileName] == 1 ? 4311197 : 4311224,
                                            4311192,
                                            4311193,
                                            4311194};
    SetMessage(messages[0]);
    for (int32_t i = 1; i < kRecordCount; ++i) {
        mRecords[i] = CreateRecordConfiguration(GetSeverity(), changeinitialview::kFixCategory);
        if (mRecords[i])
            SetRecordMessage(mRecords[i], messages[i]);
    }
    const int32_t magnification = mOptions[kMagnification];
    GString magnificationText;
    // A message id of 0 ends this branch, so the values 2 and 7 get their text below. A custom
    // magnification of 125.5 yields "125.5%".
    if (const int32_t message = changeinitialview::MagnificationMessage(magnification))
        LookupLocalizedString(message, magnificationText);
    else if (magnification == 2)
        magnificationText = GString("100%");
    else if (magnification == 7)
        magnificationText = MagnificationText(mCustomMagnification);
    // Option 0 and values without a text add nothing to the magnification record.
    if (magnification != 0 && !magnificationText.IsEmpty())
        AddReportStringValue(mRecords[2], GName("Magnification"), magnificationText);
    AddReportStringValue(mRecords[3], GName("OpenPage"), mOpenPage);
}

void CreateChangeInitialView(GOVisitorRegistration&) {
    Register(new GOVChangeInitialView);
}
