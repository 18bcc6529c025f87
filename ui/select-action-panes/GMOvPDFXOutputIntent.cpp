/*
 * Builds the pane shared by the three output-intent actions and keeps its widgets in step with the
 * visitor's settings. The constructor lays out the widgets, ReadSettings fills them from the
 * visitor, and the change signals are connected only after that. From then on VersionChanged,
 * ProfileChanged and RegistrationChanged write the user's choices back. The profile in use is
 * tracked by mCurrent, which is null, points at mStored (the record read from the visitor) or
 * points at the record owned by mChosen. WriteProfile turns that record into settings, which
 * differ between the fix and the other two actions.
 */
#include "ui/select-action-panes/GMOvPDFXOutputIntent.h"

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GCOutputConditions.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorSpecValue.h"
#include "pdf/objects/GAArray.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUITextEdit.h"
#include "ui/GovSelectICCProfilePane.h"
#include "ui/add-action-panes/GalvChoiceSetting.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/output/GOVChangePDFXOutputIntent.h"
#include "visitors/services/GOPDFXColorKinds.h"
#include "visitors/services/GOPDFXSupport.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int32_t kIntentFixId = 3173;
constexpr int32_t kIntentSelectId = 3175;

constexpr int32_t kIntentChangeDocument = 5203273;
constexpr int32_t kIntentChangePages = 5203274;
constexpr int32_t kIntentSelectIf = 5203250;
constexpr int32_t kIntentSecondLabel = 5203252;
constexpr int32_t kIntentOnlyIfMissing = 5203255;
constexpr int32_t kIntentNone = 492625;
constexpr int kIntentSpacing = 15;
constexpr int kIntentURLHeight = 80;

// Per action, fix, check and select: the title, the profile box, the characterization box.
const int32_t kIntentTitles[] = {5203270, 5203260, 5203251};
const int32_t kIntentProfileTexts[] = {5203271, 5203261, 5203253};
const int32_t kIntentRegistrationTexts[] = {5203272, 5203262, 5203254};

// The version popup: its texts, and the code of each item. The PDF/A items come last.
const char* const kIntentVersionTexts[] = {
    "PDF/X-1a:2001", "PDF/X-3:2002", "PDF/X-1a:2003", "PDF/X-3:2003", "PDF/X-4",
    "PDF/X-4p",      "PDF/X-6",      "PDF/X-6p",      "PDF/A-1",      "PDF/A-2"};
// Runs parallel to kIntentVersionTexts, so a new version needs an entry at the same position in
// both. Position and code differ from the seventh item on: item 6, "PDF/X-6", has code 8, while
// item 8, "PDF/A-1", has code 6.
const int32_t kIntentVersionCodes[] = {0, 1, 2, 3, 4, 5, 8, 9, 6, 7};

// The settings this pane reads or writes itself; the check boxes' keys go to their handlers in the
// constructor. The name under kIntentShowedNameKey is only read here.
const GBuffer kIntentVersionKey("PDFXVersion");
const GBuffer kIntentRegistrationKey("ICCRegistration");
const GBuffer kIntentShowedNameKey("RegShowedName");
const GBuffer kIntentURLsKey("ProfileRefURLs");
const GBuffer kIntentColorKey("ICCColor");
const GBuffer kIntentInfoKey("ICCProfileInfo");

// The profile kinds a version admits: CMYK only for the PDF/X-1a versions.
GTable<int32_t> IntentColorKinds(int32_t code) {
    GTable<int32_t> kinds;
    if (code != 0 && code != 2) {
        kinds.Append(GCICCProfile::kKindGray);
        kinds.Append(GCICCProfile::kKindRGB);
    }
    kinds.Append(GCICCProfile::kKindCMYK);
    return kinds;
}

// Index into the three text tables above. An id that is neither the fix nor the select, including
// the 0 of a pane without a visitor, gets the check's texts.
int32_t IntentActionIndex(int32_t id) {
    return id == kIntentFixId ? 0 : id == kIntentSelectId ? 2 : 1;
}

// The run of digits from start, without leading zeros.
QString IntentDigitsFrom(const QString& text, int start, int& end) {
    // end is reported as a position in the full text, past the whole run with its zeros, so that
    // the caller can continue from there.
    end = start;
    while (end < text.size() && text[end].isDigit())
        ++end;
    // Stops before the last digit, so a run of zeros keeps one: "007" gives "7" and "000" gives
    // "0".
    int first = start;
    while (first < end - 1 && text[first] == QLatin1Char('0'))
        ++first;
    return text.mid(first, end - first);
}

// Position of the first digit, or -1 when the text has none.
int IntentFirstDigit(const QString& text) {
    for (int i = 0; i < text.size(); ++i) {
        if (text[i].isDigit())
            return i;
    }
    return -1;
}

// < 0, 0 or > 0 as a sorts before, with or after b.
int IntentNaturalCompare(const QString& a, const QString& b) {
    const int digitA = IntentFirstDigit(a);
    const int digitB = IntentFirstDigit(b);
    // Numbers are compared by value only when the same text precedes them. In all other cases,
    // also when one name has no digit, the plain string comparison at the end decides.
    if (digitA >= 0 && digitB >= 0 && digitA == digitB &&
        QStringRef(&a, 0, digitA) == QStringRef(&b, 0, digitB)) {
        int endA = 0;
        int endB = 0;
        const QString numberA = IntentDigitsFrom(a, digitA, endA);
        const QString numberB = IntentDigitsFrom(b, digitB, endB);
        // Without leading zeros the longer run is the larger number. "FOGRA2" against "FOGRA11"
        // compares "2" with "11", and 1 digit against 2 gives -1. Staying with strings means that
        // a long run of digits cannot overflow an integer.
        if (numberA.size() != numberB.size())
            return numberA.size() < numberB.size() ? -1 : 1;
        // With equal lengths, character order is also numeric order.
        if (const int byValue = numberA.compare(numberB))
            return byValue;
        // Equal numbers leave the decision to the text after them. Each round removes at least one
        // digit from both names, so the recursion ends.
        return IntentNaturalCompare(a.mid(endA), b.mid(endB));
    }
    return a.compare(b);
}

} // namespace

// Names that differ only in leading zeros, such as "FOGRA02" and "FOGRA2", compare as equal, so
// neither is less than the other.
bool GMOvPDFXOutputIntent::NaturalLess(const QString& a, const QString& b) {
    return IntentNaturalCompare(a, b) < 0;
}

GMOvPDFXOutputIntent::GMOvPDFXOutputIntent(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mId(visitor ? visitor->GetID() : 0),
      mRegistryCount(CountOutputConditions()),
      mVersionCodes(std::begin(kIntentVersionCodes), std::end(kIntentVersionCodes)),
      mVersion(nullptr), mRegistration(nullptr), mChooser(nullptr), mURLs(nullptr),
      mSecondLabel(nullptr), mExtraItem(-1), mExtraValue(-1), mCurrent(nullptr) {
    const int32_t action = IntentActionIndex(mId);
    const bool fix = IsFix();
    const int32_t storedVersion = ReadChoiceSetting<int32_t>(visitor, kIntentVersionKey);

    // The registered names, listed in natural order.
    std::vector<QString> names;
    // The position in names is the registry index, which is also the value stored in the settings.
    // The names stay in this order; only the index list is sorted.
    for (int32_t i = 0; i < mRegistryCount; ++i) {
        names.push_back(GetLocalizedQString(kGCOutputConditionInfoBase + i));
        mSortedToRegistry.push_back(i);
    }
    // A stable sort keeps names that compare as equal in registry order.
    std::stable_sort(mSortedToRegistry.begin(), mSortedToRegistry.end(),
                     [&names](int32_t a, int32_t b) { return NaturalLess(names[a], names[b]); });
    // The inverse of mSortedToRegistry, sized first because it is filled out of order. With the
    // names "FOGRA11", "X" and "FOGRA2", mSortedToRegistry is {2, 0, 1} and mRegistryToSorted
    // becomes {1, 2, 0}.
    mRegistryToSorted.assign(size_t(mRegistryCount), 0);
    for (int32_t position = 0; position < mRegistryCount; ++position)
        mRegistryToSorted[size_t(mSortedToRegistry[size_t(position)])] = position;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    GvvCheckBoxWithVariable* document = nullptr;
    GvvCheckBoxWithVariable* pages = nullptr;
    if (fix) {
        document = new GvvCheckBoxWithVariable(GetLocalizedQString(kIntentChangeDocument), this);
        pages = new GvvCheckBoxWithVariable(GetLocalizedQString(kIntentChangePages), this);
        column->addWidget(document);
        column->addWidget(pages);
    }
    if (mId == kIntentSelectId)
        column->addWidget(new QLabel(GetLocalizedQString(kIntentSelectIf), this));

    mVersion = new QComboBox(this);
    mVersion->setObjectName(QStringLiteral("PDFXVersion"));
    for (const char* text : kIntentVersionTexts)
        mVersion->addItem(QString::fromLatin1(text));
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(new QLabel(GetLocalizedQString(kIntentTitles[action]), this));
    titleRow->addWidget(mVersion);
    titleRow->addStretch(1);
    column->addLayout(titleRow);
    if (mId == kIntentSelectId) {
        mSecondLabel = new QLabel(this);
        mSecondLabel->setObjectName(QStringLiteral("CompliantBut"));
        column->addWidget(mSecondLabel);
    }

    auto* checkProfile =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kIntentProfileTexts[action]), this);
    column->addWidget(checkProfile);
    // The chooser needs its colour kinds on construction, before ReadSettings selects the version,
    // which is why the stored version was read at the top.
    mChooser = new GovSelectICCProfilePane(IntentColorKinds(storedVersion), this);
    mChooser->setObjectName(QStringLiteral("ICCProfile"));
    mChooser->SetFlag(true);
    GvvCheckBoxWithVariable* onlyIfMissing = nullptr;
    auto* profileRow = new QHBoxLayout;
    profileRow->setSpacing(kIntentSpacing);
    profileRow->addWidget(mChooser);
    if (fix) {
        onlyIfMissing =
            new GvvCheckBoxWithVariable(GetLocalizedQString(kIntentOnlyIfMissing), this);
        profileRow->addWidget(onlyIfMissing);
    }
    profileRow->addStretch(1);
    column->addLayout(profileRow);
    if (fix) {
        mURLs = new GQUITextEdit(this);
        mURLs->setObjectName(QStringLiteral("ProfileRefURLs"));
        mURLs->setReadOnly(true);
        mURLs->setMaximumHeight(kIntentURLHeight);
        auto* urlRow = new QHBoxLayout;
        urlRow->setSpacing(kIntentSpacing);
        urlRow->addWidget(mURLs, 1);
        column->addLayout(urlRow);
    }

    auto* checkRegistration =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kIntentRegistrationTexts[action]), this);
    column->addWidget(checkRegistration);
    mRegistration = new QComboBox(this);
    mRegistration->setObjectName(QStringLiteral("ICCRegistration"));
    mRegistration->addItem(GetLocalizedQString(kIntentNone));
    // The separator counts as an item of the combo box. The registered names therefore start at
    // index 2, an offset that ReadSettings and RegistrationChanged both rely on.
    mRegistration->insertSeparator(1);
    for (int32_t registry : mSortedToRegistry)
        mRegistration->addItem(names[size_t(registry)]);
    SetUniformComboItemSizes(mRegistration);
    auto* registrationRow = new QHBoxLayout;
    registrationRow->setSpacing(kIntentSpacing);
    registrationRow->addWidget(mRegistration);
    registrationRow->addStretch(1);
    column->addLayout(registrationRow);
    column->addStretch(1);

    auto* profileConnector = new GalvCheckPaneConnector(this, checkProfile);
    profileConnector->AddPane(mChooser);
    // These two widgets exist only in the fix; in the other actions both pointers are null.
    if (fix)
        profileConnector->AddPanes({mURLs, onlyIfMissing});
    auto* registrationConnector = new GalvCheckPaneConnector(this, checkRegistration);
    registrationConnector->AddPane(mRegistration);

    // Runs after the combo boxes have their items, since it selects by index, and before the
    // connections below. Showing the stored values therefore does not call the change methods,
    // which would write and commit settings just for opening the pane.
    ReadSettings();

    if (fix) {
        AddHandler(new GalvCheckBoxHandler(GBuffer("Document"), document));
        AddHandler(new GalvCheckBoxHandler(GBuffer("Pages"), pages));
    }
    connect(mVersion, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { VersionChanged(index); });
    AddHandler(new GalvCheckBoxHandler(GBuffer("CheckICCProfile"), checkProfile));
    connect(mChooser, &GovSelectICCProfilePane::valueChanged, this, [this] { ProfileChanged(); });
    if (fix)
        AddHandler(new GalvCheckBoxHandler(GBuffer("SetICCProfileOnlyIfMissing"), onlyIfMissing));
    AddHandler(new GalvCheckBoxHandler(GBuffer("CheckICCregistration"), checkRegistration));
    connect(mRegistration, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { RegistrationChanged(index); });
}

GMOvPDFXOutputIntent::~GMOvPDFXOutputIntent() = default;

bool GMOvPDFXOutputIntent::IsFix() const {
    return mId == kIntentFixId;
}

// The fix keeps its profile in the visitor object itself, and the facts are derived from it. The
// check and the select keep a colour and the facts as two separate settings, so the facts can be
// present even when no profile comes from the colour.
GMOvPDFXOutputIntent::ProfileRecord GMOvPDFXOutputIntent::GetStoredProfile() const {
    ProfileRecord record;
    const GOVisitorBase* visitor = GetVisitor();
    if (!visitor)
        return record;
    if (IsFix()) {
        if (const auto* change = dynamic_cast<const GOVChangePDFXOutputIntent*>(visitor))
            record.profile = change->GetICCProfile();
        record.info.SetFromProfile(record.profile);
        return record;
    }
    if (const GOColorSpec* color =
            GetValueAs<GOColorSpec>(visitor->GetSetting(kIntentColorKey).Get()))
        record.profile = GOPDFXSupport::ProfileOfColorSpec(*color);
    if (const GOPDFXSupport::ICCProfileInfo* info =
            GetValueAs<GOPDFXSupport::ICCProfileInfo>(visitor->GetSetting(kIntentInfoKey).Get()))
        record.info = *info;
    return record;
}

void GMOvPDFXOutputIntent::ShowStoredProfile() {
    mStored = GetStoredProfile();
    // mStored is a member, so this pointer stays usable for as long as the pane lives.
    // ProfileChanged returns to it when the chooser is in name mode.
    mCurrent = &mStored;
    // Only the facts of a real profile can match an installed one: records without facts are
    // all equal.
    if (mStored.info.valid) {
        const GTable<GovSelectICCProfilePane::ProfileHandle>& profiles = mChooser->GetProfiles();
        // Goes from the end of the list, so of several installed profiles with equal facts the
        // last one is selected. Entries without a profile or a colour kind are passed over, as
        // ProfileChanged would refuse them too.
        for (int32_t i = profiles.GetCount() - 1; i >= 0; --i) {
            GovSelectICCProfilePane::ProfileHandle profile = profiles[i];
            if (profile.IsNull() || !profile->HasColorKind())
                continue;
            GOPDFXSupport::ICCProfileInfo info;
            info.SetFromProfile(profile);
            if (info == mStored.info) {
                mChooser->SelectProfile(profile);
                return;
            }
        }
    }
    // No installed profile matches, so the stored one is offered by name: its own description if
    // the profile is there, otherwise the one from the facts.
    GString name;
    if (!mStored.profile.IsNull())
        mStored.profile->GetDescription(name);
    else
        name = mStored.info.description;
    // Only a missing profile without a description counts as no selection. A profile with an empty
    // description is still shown by its name.
    if (mStored.profile.IsNull() && name.IsEmpty()) {
        mChooser->SetSelectionMode(GovSelectICCProfilePane::kModeNone);
        return;
    }
    GTable<GString> names;
    names.Append(name);
    mChooser->SetProfileNames(names);
}

void GMOvPDFXOutputIntent::ReadSettings() {
    ShowStoredProfile();

    GOVisitorBase* visitor = GetVisitor();
    const int32_t* held = GetValueAs<int32_t>(visitor->GetSetting(kIntentRegistrationKey).Get());
    const int32_t stored = held ? *held : -1;
    // Any negative value, including the -1 used when the setting holds no integer, selects the
    // "none" item. With the example order {1, 2, 0}, a stored 0 selects item 1 + 2 = 3.
    if (stored < mRegistryCount) {
        mRegistration->setCurrentIndex(stored >= 0 ? mRegistryToSorted[size_t(stored)] + 2 : 0);
    } else {
        const GString* name = GetValueAs<GString>(visitor->GetSetting(kIntentShowedNameKey).Get());
        if (!name || name->IsEmpty()) {
            // A value beyond the registry can't be shown without a name, so the setting itself is
            // reset to match the "none" item on display.
            WriteChoiceSetting<int32_t>(visitor, kIntentRegistrationKey, -1);
            mRegistration->setCurrentIndex(0);
        } else {
            mRegistration->addItem(QStringFromGString(*name));
            // The extra item goes behind the registered names, at index mRegistryCount + 2. Its
            // stored value is remembered because it cannot be looked up in mSortedToRegistry.
            mExtraItem = mRegistration->count() - 1;
            mExtraValue = stored;
            mRegistration->setCurrentIndex(mExtraItem);
        }
    }

    const int32_t version = ReadChoiceSetting<int32_t>(visitor, kIntentVersionKey);
    const auto found = std::find(mVersionCodes.begin(), mVersionCodes.end(), version);
    // An unknown version code leaves the popup without a selection, and the setting keeps its
    // value until the user picks an item.
    mVersion->setCurrentIndex(found == mVersionCodes.end() ? -1
                                                           : int(found - mVersionCodes.begin()));
    // VersionChanged is not connected yet, so the label and the addresses have to be brought up to
    // date directly.
    ShowSecondLabel(mVersion->currentIndex());
    ShowProfileURLs();
}

void GMOvPDFXOutputIntent::ShowSecondLabel(int versionIndex) {
    // The label exists only in the select. For index -1 the item text is empty, so the placeholder
    // is filled with nothing.
    if (mSecondLabel)
        mSecondLabel->setText(
            GetLocalizedQString(kIntentSecondLabel).arg(mVersion->itemText(versionIndex)));
}

void GMOvPDFXOutputIntent::VersionChanged(int index) {
    if (index < 0 || index >= int(mVersionCodes.size()))
        return;
    const int32_t code = mVersionCodes[size_t(index)];
    // Must come before ProfileChanged, because ShowProfileURLs reads the version back from this
    // setting to decide whether the address field is shown.
    WriteChoiceSetting<int32_t>(GetVisitor(), kIntentVersionKey, code);
    ShowSecondLabel(index);
    // The kinds the chooser admits follow the version, which can affect its selection.
    // ProfileChanged then evaluates the chooser again, and its writing branches also make the
    // commit for the version.
    mChooser->SetToolOption(IntentColorKinds(code));
    ProfileChanged();
}

void GMOvPDFXOutputIntent::ProfileChanged() {
    {
        // Keeps the chooser's valueChanged from re-entering this method while the choice is
        // handled, including while the alert is up. The block ends with the inner scope.
        const GQUISignalBlocker block(mChooser);
        switch (mChooser->GetSelectionMode()) {
        case GovSelectICCProfilePane::kModeNone:
            mChosen.reset();
            mCurrent = nullptr;
            WriteProfile();
            CommitVisitorSettings();
            break;
        case GovSelectICCProfilePane::kModeProfile: {
            GovSelectICCProfilePane::ProfileHandle profile = mChooser->GetSelectedProfile();
            if (profile.IsNull() || !profile->HasColorKind()) {
                // Leaves mCurrent and the settings as they were, so the last accepted profile
                // remains in force.
                ShowNoICCProfileAlert();
                break;
            }
            auto chosen = std::make_unique<ProfileRecord>();
            chosen->profile = profile;
            chosen->info.SetFromProfile(profile);
            // The assignment destroys the previously chosen record, to which mCurrent may still
            // point. mCurrent must be set again before WriteProfile reads it.
            mChosen = std::move(chosen);
            mCurrent = mChosen.get();
            WriteProfile();
            CommitVisitorSettings();
            break;
        }
        case GovSelectICCProfilePane::kModeName:
            // A name stands for the stored profile that had no installed match, so its record is
            // written back unchanged.
            mChosen.reset();
            mCurrent = &mStored;
            WriteProfile();
            CommitVisitorSettings();
            break;
        default:
            // A missing profile: nothing usable to write.
            break;
        }
    }
    ShowProfileURLs();
}

void GMOvPDFXOutputIntent::WriteProfile() {
    GOVisitorBase* visitor = GetVisitor();
    if (!visitor)
        return;
    const GSharedObject<GCICCProfile> profile =
        mCurrent ? mCurrent->profile : GSharedObject<GCICCProfile>();
    if (IsFix()) {
        if (auto* change = dynamic_cast<GOVChangePDFXOutputIntent*>(visitor))
            change->SetICCProfile(profile);
        GTable<GString> urls;
        // Without a profile or a path the list stays empty, and writing it clears an address left
        // from an earlier choice. This happens for every version; only the display depends on the
        // version.
        if (!profile.IsNull() && !profile->GetPathName().IsEmpty())
            urls.Append(profile->GetPathName().GetFileURL());
        WriteChoiceSetting<GTable<GString>>(visitor, kIntentURLsKey, urls);
        return;
    }
    GOColorSpec color;
    if (!profile.IsNull()) {
        GAArray space;
        MakeICCSpaceFromProfile(space, profile, 0);
        GOObjectFactory* factory = GOObjectFactory::Instance();
        // If no usable colour space results, color stays default-constructed and is still written,
        // replacing the earlier value.
        if (space.IsValid() && !space.IsNull() && factory)
            color = GOColorSpec(factory->GetColorSpaceResource(space, false));
    }
    // Colour and facts are written together from the same record. A stored record that has facts
    // but no profile thus keeps its facts, while no selection writes empty ones.
    WriteChoiceSetting<GOColorSpec>(visitor, kIntentColorKey, color);
    WriteChoiceSetting<GOPDFXSupport::ICCProfileInfo>(
        visitor, kIntentInfoKey, mCurrent ? mCurrent->info : GOPDFXSupport::ICCProfileInfo());
}

void GMOvPDFXOutputIntent::ShowProfileURLs() {
    if (!mURLs)
        return;
    const int32_t version = ReadChoiceSetting<int32_t>(GetVisitor(), kIntentVersionKey);
    // Only these two versions show the address; for the others the field is hidden, but the
    // setting is left alone.
    if (version != GOPDFXSupport::kPDFX4p && version != GOPDFXSupport::kPDFX6p) {
        mURLs->hide();
        return;
    }
    const GTable<GString> urls = ReadChoiceSetting<GTable<GString>>(GetVisitor(), kIntentURLsKey);
    mURLs->setPlainText(urls.GetCount() > 0 ? QStringFromGString(urls[0]) : QString());
    mURLs->show();
}

// Turns an item index back into the stored value, the reverse of ReadSettings. With the example
// order {2, 0, 1}, item 3 gives mSortedToRegistry[1] = 0. The separator and index -1 match no case
// and write nothing.
void GMOvPDFXOutputIntent::RegistrationChanged(int index) {
    int32_t value = 0;
    if (index == 0)
        value = -1;
    else if (index == mExtraItem)
        value = mExtraValue;
    else if (index >= 2 && index - 2 < mRegistryCount)
        value = mSortedToRegistry[size_t(index - 2)];
    else
        return;
    WriteChoiceSetting<int32_t>(GetVisitor(), kIntentRegistrationKey, value);
    CommitVisitorSettings();
}
