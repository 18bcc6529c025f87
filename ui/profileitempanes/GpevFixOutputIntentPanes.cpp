/*
 * Builds the two fix panes that choose an output intent, as a printing condition and an ICC
 * profile, and writes the choices back to the profile item. A shared Choice object holds the
 * profile chooser and the condition list with its popup and description, and each pane arranges
 * these in its own grid. The order is Build, then Load, then layout and bindings, then
 * SetupChooser. While the pane is open the popup only refreshes the description; Apply stores the
 * profile first and the condition after it.
 */
#include "ui/profileitempanes/GpevFixOutputIntentPanes.h"

#include "core/containers/GTable.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GCOutputConditions.h"
#include "profiles/items/GpetPDFStandardsFixesItem.h"
#include "profiles/items/GpetSettingValues.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUITextEdit.h"
#include "ui/GovSelectICCProfilePane.h"
#include "ui/profileitempanes/GpevOutputConditionList.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {

constexpr int32_t kGpevFixOutputIntentRegistrationKey = 30002;
constexpr int32_t kGpevFixOutputIntentProfileKey = 30003;
// Bound only by GpevFixICCProfile, where a check box switches the profile choice on; the other
// pane has no such box.
constexpr int32_t kGpevFixOutputIntentEmbedKey = 30004;
constexpr int32_t kGpevFixOutputIntentIdentifierKey = 30005;
constexpr int32_t kGpevFixOutputIntentRegistryKey = 30006;
// Passed to the list only when storing. Load reads just the identifier and the registry to find
// the condition again.
constexpr int32_t kGpevFixOutputIntentConditionKey = 30007;
constexpr int32_t kGpevFixOutputIntentOnlyIfMissingKey = 30060;

} // namespace

// Defined here because the header only declares it. Build must run before the other methods, since
// they use mList or mChooser, which are null until then.
struct GpevFixICCProfile::Choice {
    GovSelectICCProfilePane* mChooser = nullptr;
    // Declared before mList, which is built from it, so it is also destroyed after mList.
    GpevOutputConditionOrder mOrder;
    std::unique_ptr<GpevOutputConditionList> mList;
    QComboBox* mPopup = nullptr;
    GQUITextEdit* mDescription = nullptr;

    void Build(QWidget* fixPart) {
        mChooser = new GovSelectICCProfilePane(4, fixPart);
        mChooser->setObjectName(kChooserName);
        mList = std::make_unique<GpevOutputConditionList>(mOrder, kConditionPopupName,
                                                          kDescriptionName);
        // Borrowed from the list so that the panes can place and bind the two widgets themselves.
        mPopup = mList->GetPopup();
        mDescription = mList->GetDescription();
        mDescription->setFixedHeight(100);
    }

    void Load(const GpetProfileItem& item) {
        mList->Load(ReadTextSetting(item, kGpevFixOutputIntentIdentifierKey),
                    ReadTextSetting(item, kGpevFixOutputIntentRegistryKey));
    }

    void ShowDescription(int position) { mList->ShowDescription(position); }

    // Limits the kinds of profile on offer by the version code of the fix, then shows the stored
    // profile. Codes 0 and 2 offer only kind 4; another code, for example 1, offers 2, 3 and 4.
    void SetupChooser(const GpetProfileItem& item) {
        const auto* fix = dynamic_cast<const GpetPDFStandardsFixesItem*>(&item);
        // An item of another class gets -1, which passes the test below and so offers the full set
        // of kinds.
        const int32_t version = fix ? fix->GetVersionCode() : -1;
        GTable<int32_t> kinds;
        if (version != 0 && version != 2) {
            kinds.Append(2);
            kinds.Append(3);
        }
        kinds.Append(4);
        mChooser->SetToolOption(kinds);
        GpetProfileItem::ProfileHandle stored;
        if (item.GetICCProfileObject(kGpevFixOutputIntentProfileKey, stored))
            mChooser->SetProfile(stored, true);
    }

    void StoreCondition(GpetProfileItem& item) const {
        mList->Store(item, kGpevFixOutputIntentIdentifierKey, kGpevFixOutputIntentRegistryKey,
                     kGpevFixOutputIntentConditionKey);
    }

    // A profile other than the stored one is written; an unusable one is reported and the
    // stored one kept; "None" clears only where clearing is allowed; a chooser keeping a
    // missing stored profile keeps it.
    void StoreProfile(GpetProfileItem& item, bool withName, bool noneClears) const {
        // The handle stays null when nothing is stored, and the None case relies on that to skip a
        // needless write.
        GpetProfileItem::ProfileHandle stored;
        item.GetICCProfileObject(kGpevFixOutputIntentProfileKey, stored);
        switch (mChooser->GetSelectionMode()) {
        case GovSelectICCProfilePane::kModeProfile: {
            GpetProfileItem::ProfileHandle chosen = mChooser->GetSelectedProfile();
            // The null test must come first, because HasColorKind is called through the handle.
            if (chosen.IsNull() || !chosen->HasColorKind()) {
                ShowNoICCProfileAlert();
                // Ends only the profile part. Apply still goes on to store the condition.
                return;
            }
            // Choosing the stored profile again writes nothing, so the name stored with it stays
            // as it is too.
            if (!(chosen == stored))
                item.SetICCProfileSetting(kGpevFixOutputIntentProfileKey, chosen,
                                          withName ? chosen->GetName() : GString());
            return;
        }
        case GovSelectICCProfilePane::kModeNone:
            if (noneClears && !stored.IsNull())
                item.SetICCProfileSetting(kGpevFixOutputIntentProfileKey,
                                          GpetProfileItem::ProfileHandle(), GString());
            return;
        default:
            return;
        }
    }
};

GpevFixICCProfile::GpevFixICCProfile(GpetProfileItem& item, QWidget* parent)
    : GpevPDFStandardsFixesItemPane(item, parent), mChoice(std::make_unique<Choice>()) {
    mChoice->Build(GetFixPart());
    mChoice->Load(item);
    auto* profileBox = new GvvCheckBoxWithVariable(GetLocalizedQString(202943));
    auto* conditionBox = new GvvCheckBoxWithVariable(GetLocalizedQString(202946));
    auto* grid = new QGridLayout(GetFixPart());
    grid->setContentsMargins(0, 0, 0, 0);
    GetFixPart()->setContentsMargins(15, 0, 0, 0);
    grid->addWidget(new QLabel(GetLocalizedQString(204284)), 0, 0, 1, 3);
    grid->addWidget(profileBox, 1, 0);
    grid->addWidget(mChoice->mChooser, 1, 1);
    grid->addWidget(conditionBox, 2, 0);
    grid->addWidget(mChoice->mPopup, 2, 1);
    grid->addItem(new QSpacerItem(15, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 3, 0);
    grid->addWidget(mChoice->mDescription, 3, 1, 1, 3);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(4, 1);
    // The box turns the profile choice on or off through its own setting, and the chooser follows
    // the box. The condition box below does the same for the popup and the description.
    AddCheckBox(profileBox, kGpevFixOutputIntentEmbedKey, nullptr, kEnableFix);
    EnableByButton(mChoice->mChooser, profileBox, kEnableFix);
    AddCheckBox(conditionBox, kGpevFixOutputIntentRegistrationKey, nullptr, kEnableFix);
    EnableByButton(mChoice->mPopup, conditionBox, kEnableFix);
    EnableByButton(mChoice->mDescription, conditionBox, kEnableFix);
    // Connected after Load, so index changes made while loading do not reach the slot. The slot is
    // named in a string that Qt resolves at run time: a renamed slot would still compile but no
    // longer connect.
    connect(mChoice->mPopup, SIGNAL(currentIndexChanged(int)), this,
            SLOT(Popup_FixCharListSelectionChanged(int)));
    mChoice->SetupChooser(item);
}

// Defaulted here and not in the header, because unique_ptr needs the complete Choice to delete it.
GpevFixICCProfile::~GpevFixICCProfile() = default;

void GpevFixICCProfile::Popup_FixCharListSelectionChanged(int position) {
    mChoice->ShowDescription(position);
}

void GpevFixICCProfile::Apply() {
    // Stores the profile's name along with it, and choosing None clears a stored profile.
    mChoice->StoreProfile(GetItem(), true, true);
    mChoice->StoreCondition(GetItem());
}

// Uses the same Choice and largely the same setting keys as GpevFixICCProfile, but the profile has
// a plain label instead of a check box, and an extra box covers the only-if-missing setting.
GpevFixPDFAOutputIntent::GpevFixPDFAOutputIntent(GpetProfileItem& item, QWidget* parent)
    : GpevPDFStandardsFixesItemPane(item, parent),
      mChoice(std::make_unique<GpevFixICCProfile::Choice>()) {
    mChoice->Build(GetFixPart());
    mChoice->Load(item);
    auto* onlyIfMissing = new GvvCheckBoxWithVariable(GetLocalizedQString(202970));
    auto* conditionBox = new GvvCheckBoxWithVariable(GetLocalizedQString(202946));
    auto* grid = new QGridLayout(GetFixPart());
    grid->setContentsMargins(0, 0, 0, 0);
    GetFixPart()->setContentsMargins(15, 0, 0, 0);
    // Makes a new spacer per call, since a layout takes ownership of the item it is given and one
    // spacer cannot sit in three rows.
    auto spacer = [] { return new QSpacerItem(15, 0, QSizePolicy::Fixed, QSizePolicy::Minimum); };
    grid->addWidget(new QLabel(GetLocalizedQString(205170)), 0, 0, 1, 2);
    grid->addWidget(new QLabel(GetLocalizedQString(202943)), 1, 0, 1, 2);
    grid->addItem(spacer(), 2, 0);
    grid->addWidget(mChoice->mChooser, 2, 1);
    grid->addWidget(onlyIfMissing, 2, 2);
    grid->addWidget(conditionBox, 3, 0, 1, 2);
    grid->addItem(spacer(), 4, 0);
    grid->addWidget(mChoice->mPopup, 4, 1);
    grid->addItem(spacer(), 5, 0);
    grid->addWidget(mChoice->mDescription, 5, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(6, 1);
    // No button is passed, as this pane has no box that switches the profile choice.
    EnableByButton(mChoice->mChooser, nullptr, kEnableFix);
    AddCheckBox(onlyIfMissing, kGpevFixOutputIntentOnlyIfMissingKey, nullptr, kEnableFix);
    AddCheckBox(conditionBox, kGpevFixOutputIntentRegistrationKey, nullptr, kEnableFix);
    EnableByButton(mChoice->mPopup, conditionBox, kEnableFix);
    EnableByButton(mChoice->mDescription, conditionBox, kEnableFix);
    connect(mChoice->mPopup, SIGNAL(currentIndexChanged(int)), this,
            SLOT(Popup_FixCharListSelectionChanged(int)));
    mChoice->SetupChooser(item);
}

GpevFixPDFAOutputIntent::~GpevFixPDFAOutputIntent() = default;

void GpevFixPDFAOutputIntent::Popup_FixCharListSelectionChanged(int position) {
    mChoice->ShowDescription(position);
}

void GpevFixPDFAOutputIntent::Apply() {
    // Unlike the other pane, stores an empty name with a new profile and leaves a stored profile
    // alone when None is chosen.
    mChoice->StoreProfile(GetItem(), false, false);
    mChoice->StoreCondition(GetItem());
}
