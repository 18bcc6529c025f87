/*
 * Builds and runs the rows that choose between tagged objects, untagged objects and objects with a
 * specific ICC profile. The constructor creates the widgets and reads the stored colour space and
 * description, but binds nothing; the pane calls the connect and add methods for the handlers it
 * needs. The profile does not go through a handler: ShowStoredProfile turns the stored space into
 * the chooser's selection, and StoreChosenProfile turns a selection back into a space and its
 * description, then writes and commits both. The popup's colour space narrows the profiles through
 * UpdateProfileFilter.
 */
#include "ui/check-action-panes/GMOvICCTagRows.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/objectcolour/GOEngineColorSpaces.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOICCSpace.h"
#include "pdf/objects/GAArray.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GovSelectICCProfilePane.h"
#include "ui/add-action-panes/GalvChoiceSetting.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/add-action-panes/GalvRadioButtonHandler.h"
#include "ui/check-action-panes/GMOvFillStrokeItems.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvRadioPaneConnector.h"
#include "visitors/colour/GOICCSpaceValue.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

constexpr int32_t kICCTagRowsObjectsWith = 473256;
constexpr int32_t kICCTagRowsAndColorSpace = 473257;
// "Gray", "RGB", "CMYK", "Lab" and the colour kind each stands for.
constexpr int32_t kICCTagRowsSpaceTexts[] = {472467, 472456, 472457, 472468};
// Runs parallel to the texts above, so index 2 is both the "CMYK" item and kKindCMYK. A new entry
// has to go into both arrays and into the loops and range checks that use 4.
constexpr int32_t kICCTagRowsKinds[] = {GCICCProfile::kKindGray, GCICCProfile::kKindRGB,
                                        GCICCProfile::kKindCMYK, GCICCProfile::kKindLab};
constexpr int kICCTagRowsIndent = 15;

const GBuffer kICCTagRowsSpaceKey("ICCSpace");
const GBuffer kICCTagRowsDescriptionKey("ICCProfileDescription");

QHBoxLayout* ICCTagRowsRow() {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    return row;
}

// Maps 0, 1 and 2 to themselves, because the fill and stroke popups store the plain item index.
GDict<int32_t, int32_t> ICCTagRowsIdentity() {
    GDict<int32_t, int32_t> values;
    for (int32_t i = 0; i < 3; ++i)
        values.Set(i, i);
    return values;
}

} // namespace

// The pane must outlive this object, which keeps a pointer to it, and must not have a layout yet.
GMOvICCTagRows::GMOvICCTagRows(GMOvVisitorPane* pane, const Texts& texts, int rowStretch,
                               int endStretch)
    : mPane(pane), mParts{} {
    mTagged = new QRadioButton(pane);
    mUntagged = new QRadioButton(pane);
    mSpecific = new QRadioButton(GetLocalizedQString(kICCTagRowsObjectsWith), pane);
    // Named by the check type each stands for.
    mTagged->setObjectName(QStringLiteral("CheckType#0"));
    mSpecific->setObjectName(QStringLiteral("CheckType#1"));
    mUntagged->setObjectName(QStringLiteral("CheckType#2"));
    // The loop variable is a reference to the pointer, so the new popup is stored in mParts and
    // not in a copy.
    for (QComboBox*& part : mParts) {
        part = new QComboBox(pane);
        AddFillStrokeItems(pane, part);
    }
    mColorSpace = new QComboBox(pane);
    for (int32_t text : kICCTagRowsSpaceTexts)
        mColorSpace->addItem(GetLocalizedQString(text));
    // Starts with gray because that is the popup's first item; UpdateProfileFilter replaces it for
    // another choice.
    mChooser = new GovSelectICCProfilePane(GCICCProfile::kKindGray, pane);
    mChooser->setObjectName(QStringLiteral("ICCSpace"));
    mChooser->SetFlag(true);

    // The visitor may be null, and either setting may be absent or of another type; the member
    // then keeps its default value. Reading both here lets WriteICCSettings write them back
    // unchanged if no profile is chosen.
    const GOVisitorBase* visitor = pane->GetVisitor();
    if (visitor) {
        if (const auto* space = GetValueAs<GSharedObject<GOICCSpace>>(
                visitor->GetSetting(kICCTagRowsSpaceKey).Get()))
            mSpace = *space;
        if (const auto* text =
                GetValueAs<GString>(visitor->GetSetting(kICCTagRowsDescriptionKey).Get()))
            mDescription = *text;
    }

    QHBoxLayout* tagged = ICCTagRowsRow();
    tagged->addWidget(mTagged);
    tagged->addWidget(mParts[0]);
    tagged->addWidget(new QLabel(GetLocalizedQString(texts.tagged), pane));
    tagged->addStretch(rowStretch);
    QHBoxLayout* untagged = ICCTagRowsRow();
    untagged->addWidget(mUntagged);
    untagged->addWidget(mParts[1]);
    untagged->addWidget(new QLabel(GetLocalizedQString(texts.untagged), pane));
    untagged->addStretch(rowStretch);
    QHBoxLayout* specific = ICCTagRowsRow();
    specific->addWidget(mSpecific);
    specific->addWidget(mParts[2]);
    specific->addWidget(new QLabel(GetLocalizedQString(kICCTagRowsAndColorSpace), pane));
    specific->addWidget(mColorSpace);
    specific->addStretch(rowStretch);
    QHBoxLayout* profile = ICCTagRowsRow();
    profile->addItem(
        new QSpacerItem(kICCTagRowsIndent, 1, QSizePolicy::Minimum, QSizePolicy::Minimum));
    profile->addWidget(new QLabel(GetLocalizedQString(texts.profile), pane));
    // The alignment keeps the chooser at its preferred size; without it the chooser would fill its
    // whole cell.
    profile->addWidget(mChooser, 0, Qt::AlignLeft | Qt::AlignBottom);
    profile->addStretch(rowStretch);
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(tagged);
    column->addLayout(untagged);
    column->addLayout(specific);
    column->addLayout(profile);
    column->addStretch(endStretch);
}

GMOvICCTagRows::~GMOvICCTagRows() = default;

// Each button gets the widgets of its own row. The chooser belongs to the specific button too,
// although it sits in a row of its own below.
void GMOvICCTagRows::ConnectRadioPanes() {
    auto* connector = new GalvRadioPaneConnector(mPane);
    connector->AddPane(mTagged, mParts[0]);
    connector->AddPane(mUntagged, mParts[1]);
    connector->AddPanes(mSpecific, {mParts[2], mColorSpace, mChooser});
}

// The values do not follow the order on screen: the rows show tagged, untagged, specific, which
// are stored as 0, 2, 1. They must agree with the object names set in the constructor.
void GMOvICCTagRows::AddCheckTypeHandler() {
    GDict<QAbstractButton*, int32_t> types;
    types.Set(mTagged, 0);
    types.Set(mUntagged, 2);
    types.Set(mSpecific, 1);
    mPane->AddHandler(new GalvRadioButtonHandler<int32_t>(GBuffer("CheckType"), types));
}

// All three popups are bound to the one key "FillStrokeType", so the stored value does not tell
// which row it came from; "CheckType" does.
void GMOvICCTagRows::AddFillStrokeHandlers() {
    for (QComboBox* part : mParts)
        mPane->AddHandler(
            new GalvPopupHandler<int32_t>(GBuffer("FillStrokeType"), part, ICCTagRowsIdentity()));
}

// Stores the colour kind, not the popup's index, under "ColorSpaceType".
void GMOvICCTagRows::AddColorSpaceHandler() {
    GDict<int32_t, int32_t> kinds;
    for (int32_t i = 0; i < 4; ++i)
        kinds.Set(i, kICCTagRowsKinds[i]);
    mPane->AddHandler(new GalvPopupHandler<int32_t>(GBuffer("ColorSpaceType"), mColorSpace, kinds));
}

// Passes a table with one kind to the chooser. Index 1 gives kKindRGB; an empty selection, which
// Qt reports as -1, gives 0 instead of reading outside the array.
void GMOvICCTagRows::UpdateProfileFilter() {
    const int index = mColorSpace->currentIndex();
    GTable<int32_t> kinds;
    kinds.Append(index >= 0 && index < 4 ? kICCTagRowsKinds[index] : 0);
    mChooser->SetToolOption(kinds);
}

// Goes from the stored space to its PDF array, from that to a profile, and hands the profile to
// the chooser.
void GMOvICCTagRows::ShowStoredProfile() {
    // Without a stored space there is nothing to convert, and the calls below would dereference
    // null.
    if (mSpace.IsNull()) {
        mChooser->SetSelectionMode(GovSelectICCProfilePane::kModeNone);
        return;
    }
    GovSelectICCProfilePane::ProfileHandle profile;
    GAArray array;
    mSpace->GetPDFArray(array);
    GetProfileForSpace(profile, array);
    mChooser->SetProfile(profile, true);
}

// Updates the two members first and writes them only at the end, so the stored space and
// description change together. The early returns leave members and settings as they were.
void GMOvICCTagRows::StoreChosenProfile() {
    switch (mChooser->GetSelectionMode()) {
    case GovSelectICCProfilePane::kModeNone:
        // Choosing no profile is a real choice: both members are cleared and the cleared values
        // are written.
        mSpace = GSharedObject<GOICCSpace>();
        mDescription = GString();
        break;
    case GovSelectICCProfilePane::kModeProfile: {
        const GovSelectICCProfilePane::ProfileHandle profile = mChooser->GetSelectedProfile();
        // A missing profile or one without a colour kind cannot become a colour space. The user
        // gets an alert, and the previous profile stays stored.
        if (profile.IsNull() || !profile->HasColorKind()) {
            ShowNoICCProfileAlert();
            return;
        }
        GAArray array;
        MakeICCSpaceFromProfile(array, profile, 0);
        GOObjectFactory* factory = GOObjectFactory::Instance();
        // Cleared before the conversion, so that an invalid array, a missing factory or a resource
        // that is not a GOICCSpace leaves null and not the previous space. That null is then
        // written with an empty description.
        mSpace = GSharedObject<GOICCSpace>();
        if (array.IsValid() && !array.IsNull() && factory)
            mSpace = GSharedObject<GOICCSpace>(
                dynamic_cast<GOICCSpace*>(factory->GetColorSpaceResource(array, false)));
        // Reset first, so the description of the previous profile cannot stay behind when the new
        // space is null.
        mDescription = GString();
        if (!mSpace.IsNull())
            GetICCSpaceDescription(*mSpace, mDescription);
        break;
    }
    default:
        // Other selection modes carry no profile to store, so nothing is written or committed.
        return;
    }
    WriteICCSettings();
    mPane->CommitVisitorSettings();
}

// Only writes the two settings from the members; StoreChosenProfile commits afterwards, once for
// both.
void GMOvICCTagRows::WriteICCSettings() {
    GOVisitorBase* visitor = mPane->GetVisitor();
    WriteChoiceSetting<GSharedObject<GOICCSpace>>(visitor, kICCTagRowsSpaceKey, mSpace);
    WriteChoiceSetting<GString>(visitor, kICCTagRowsDescriptionKey, mDescription);
}
