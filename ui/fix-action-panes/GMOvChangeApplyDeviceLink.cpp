/*
 * Chooses the device link through which one kind of source colour is converted, and whether fills,
 * strokes or both are. The stored mapping fills the two popups on opening. A change of the colour
 * kind writes back what mRemembered holds for it, and a choice in the profile popup, from the list
 * or from a file, makes a new mapping and writes that. The profile popup serves as a menu: item 0
 * shows the current link, and the selection returns there after a choice, with signals blocked
 * while the slots refill it or move the index.
 */
#include "ui/fix-action-panes/GMOvChangeApplyDeviceLink.h"

#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/localization/GStringTable.h"
#include "core/localization/GUserMessage.h"
#include "core/text/GBuffer.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "ui/GQUIFileChoosers.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvChoiceSetting.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>

namespace {

constexpr int32_t kApplyDeviceLinkConvert = 433401;
constexpr int32_t kApplyDeviceLinkFill = 433395;
constexpr int32_t kApplyDeviceLinkStroke = 433396;
constexpr int32_t kApplyDeviceLinkBoth = 433397;
constexpr int32_t kApplyDeviceLinkCaption = 433402;
constexpr int32_t kApplyDeviceLinkBrowseTitle = 433404;
constexpr int32_t kApplyDeviceLinkWrongSource = 433405;
constexpr int32_t kApplyDeviceLinkDialogTitle = 433406;
constexpr int32_t kApplyDeviceLinkNone = 433407;
constexpr int32_t kApplyDeviceLinkBrowse = 472452;

// The ICC profile file types of the core's file-type table ("icc", "icm", "pf").
constexpr int32_t kApplyDeviceLinkFileTypes[] = {6, 7, 8};

const GBuffer kApplyDeviceLinkKey("ApplyDeviceLinkInfo");

// The name of a colour kind; empty for a kind without one.
QString ApplyDeviceLinkKindText(int32_t kind) {
    switch (kind) {
    case GCICCProfile::kKindGray:
        return GetLocalizedQString(472467);
    case GCICCProfile::kKindRGB:
        return GetLocalizedQString(472456);
    case GCICCProfile::kKindCMYK:
        return GetLocalizedQString(472457);
    case GCICCProfile::kKindLab:
        return GetLocalizedQString(472468);
    default:
        return QString();
    }
}

// The source kind and the profile's name of the mapping's first entry; kind 2 and no name for
// an empty mapping.
void ApplyDeviceLinkFirstEntry(const GCDeviceLinkMapping& mapping, int32_t& kind, GString& name) {
    kind = GCICCProfile::kKindGray;
    name.Clear();
    const int32_t slot = mapping.Next(0);
    if (slot < 0)
        return;
    kind = mapping.KeyAt(slot).GetSourceKind();
    // An entry can be there without a profile; its kind is then reported with an empty name, which
    // the popup shows as "(None)".
    const GCDeviceLinkMapping::ProfileHandle& profile = mapping.ProfileAt(slot);
    if (!profile.IsNull())
        name = profile->GetName();
}

// The cache's profile of the file; null when there is no cache or it fails on the file.
GSharedObject<GCICCProfile> ApplyDeviceLinkOpen(const GPathName& path) {
    GCICCProfileCache* cache = GCICCProfileCache::Instance();
    if (!cache)
        return {};
    try {
        // The failure becomes a null handle, which BrowseForDeviceLink treats like a file of the
        // wrong sort, with one message for both.
        return cache->GetProfile(path);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

GMOvChangeApplyDeviceLink::ColorTypeSecurePopup::ColorTypeSecurePopup(const GTable<int32_t>& kinds,
                                                                      QWidget* parent)
    : QComboBox(parent), mKinds(kinds) {
    for (int32_t i = 0; i < mKinds.GetCount(); ++i)
        addItem(ApplyDeviceLinkKindText(mKinds[i]));
}

int32_t GMOvChangeApplyDeviceLink::ColorTypeSecurePopup::GetCurrentKind() const {
    const int index = currentIndex();
    // Qt gives -1 when nothing is selected, so the lower bound matters as much as the upper one.
    return index >= 0 && index < mKinds.GetCount() ? mKinds[index] : 0;
}

int GMOvChangeApplyDeviceLink::ColorTypeSecurePopup::IndexOfKind(int32_t kind) const {
    return mKinds.IndexOf(kind);
}

GMOvChangeApplyDeviceLink::DeviceLinkProfilesPopup::DeviceLinkProfilesPopup(QWidget* parent)
    : QComboBox(parent), mKind(GCICCProfile::kKindGray) {}

// Rebuilds the list from mKind and mName, so both have to be set beforehand. clear() and addItem()
// can change the current index and so emit signals, which is why callers block them or have not
// connected yet.
void GMOvChangeApplyDeviceLink::DeviceLinkProfilesPopup::Refill() {
    clear();
    mProfiles.RemoveAll();
    addItem(mName.IsEmpty() ? GetLocalizedQString(kApplyDeviceLinkNone)
                            : QStringFromGString(mName));
    insertSeparator(count());
    addItem(GetLocalizedQString(kApplyDeviceLinkBrowse));
    if (GCColorManipulation* manipulation = GCColorManipulation::Instance()) {
        // Profiles are listed in the order of mProfiles, the links of the first call before those
        // of the system, so that an item's index minus kFirstProfileIndex is its place in the
        // table.
        manipulation->CollectDeviceLinks(mKind, mProfiles);
        GTable<ProfileHandle> system;
        manipulation->CollectSystemDeviceLinks(mKind, system);
        for (int32_t i = 0; i < system.GetCount(); ++i)
            mProfiles.Append(system[i]);
    }
    if (mProfiles.GetCount() == 0)
        return;
    insertSeparator(count());
    for (int32_t i = 0; i < mProfiles.GetCount(); ++i)
        addItem(QStringFromGString(mProfiles[i]->GetName()));
}

GMOvChangeApplyDeviceLink::DeviceLinkProfilesPopup::ProfileHandle
GMOvChangeApplyDeviceLink::DeviceLinkProfilesPopup::ProfileAtIndex(int index) const {
    // Items 0 to 3 are the name, a separator, "Browse..." and a separator. With two profiles
    // known, index 5 gives 1, the second of them, while index 3 gives -1 and so null.
    const int listed = index - kFirstProfileIndex;
    if (listed < 0 || listed >= mProfiles.GetCount())
        return {};
    return mProfiles[listed];
}

GMOvChangeApplyDeviceLink::GMOvChangeApplyDeviceLink(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mConvertButtons = new QButtonGroup(this);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    mConvertLabel = new QLabel(GetLocalizedQString(kApplyDeviceLinkConvert), this);
    row->addWidget(mConvertLabel);
    const int32_t texts[] = {kApplyDeviceLinkFill, kApplyDeviceLinkStroke, kApplyDeviceLinkBoth};
    for (int id = 0; id < 3; ++id) {
        auto* button = new QRadioButton(GetLocalizedQString(texts[id]), this);
        mConvertButtons->addButton(button, id);
        row->addWidget(button);
    }
    row->addStretch(0);

    GTable<int32_t> kinds;
    for (const int32_t kind :
         {GCICCProfile::kKindGray, GCICCProfile::kKindRGB, GCICCProfile::kKindCMYK})
        kinds.Append(kind);
    mColorTypes = new ColorTypeSecurePopup(kinds, this);
    mColorTypes->setObjectName(QStringLiteral("ColorTypeSecurePopup"));
    mCaption = new QLabel(GetLocalizedQString(kApplyDeviceLinkCaption), this);
    mProfiles = new DeviceLinkProfilesPopup(this);
    mProfiles->setObjectName(QStringLiteral("DeviceLinkProfilesPopup"));
    mProfiles->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    SetUniformComboItemSizes(mProfiles);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addWidget(mColorTypes, 0, Qt::AlignLeft);
    column->addWidget(mCaption, 0, Qt::AlignLeft);
    column->addWidget(mProfiles, 0, Qt::AlignLeft);
    column->addStretch(0);

    const GCDeviceLinkMapping stored =
        ReadChoiceSetting<GCDeviceLinkMapping>(visitor, kApplyDeviceLinkKey);
    int32_t kind = 0;
    GString name;
    ApplyDeviceLinkFirstEntry(stored, kind, name);
    // A stored kind outside the three offered gives index -1, which leaves the popup without a
    // selection.
    mColorTypes->setCurrentIndex(mColorTypes->IndexOfKind(kind));
    mProfiles->SetColorKind(kind);
    mProfiles->SetCurrentName(name);
    mProfiles->Refill();
    mProfiles->setCurrentIndex(0);
    // Without this, switching to another kind and back would lose the link the pane opened with.
    mRemembered[kind] = stored;

    // Button i stands for mode i: 0 fill, 1 stroke, 2 both.
    GDict<int32_t, int32_t> modes;
    AddHandler(new GalvRadioButtonGroupHandler<int32_t>(
        GBuffer("ConvertFillStroke"), mConvertButtons, MakeIndexValueMap(modes, 3, 0)));

    // Connected last: the calls above change both indexes, and the slots would answer by writing
    // settings while the pane is still being built.
    connect(mColorTypes, SIGNAL(currentIndexChanged(int)), this, SLOT(ColorTypeChanged(int)));
    connect(mProfiles, SIGNAL(currentIndexChanged(int)), this, SLOT(DeviceLinkProfileChanged(int)));
}

GMOvChangeApplyDeviceLink::~GMOvChangeApplyDeviceLink() = default;

void GMOvChangeApplyDeviceLink::WriteMapping(const GCDeviceLinkMapping& mapping) {
    WriteChoiceSetting<GCDeviceLinkMapping>(GetVisitor(), kApplyDeviceLinkKey, mapping);
    CommitVisitorSettings();
}

// Say a CMYK link is chosen and the kind goes to RGB, with nothing remembered: an empty mapping is
// written and the popup shows "(None)". Going back to CMYK writes the CMYK link again.
void GMOvChangeApplyDeviceLink::ColorTypeChanged(int) {
    const int32_t kind = mColorTypes->GetCurrentKind();
    const auto found = mRemembered.find(kind);
    const GCDeviceLinkMapping mapping =
        found != mRemembered.end() ? found->second : GCDeviceLinkMapping();
    WriteMapping(mapping);
    // The kind read here is not used further. For an empty mapping it would be gray, whatever the
    // user picked, so the popup gets the kind chosen.
    int32_t first = 0;
    GString name;
    ApplyDeviceLinkFirstEntry(mapping, first, name);
    const GQUISignalBlocker block(mProfiles);
    mProfiles->SetColorKind(kind);
    mProfiles->SetCurrentName(name);
    mProfiles->Refill();
    mProfiles->setCurrentIndex(0);
}

GMOvChangeApplyDeviceLink::DeviceLinkProfilesPopup::ProfileHandle
GMOvChangeApplyDeviceLink::BrowseForDeviceLink() {
    GTable<const FileTypeEntry*> types;
    for (const int32_t id : kApplyDeviceLinkFileTypes) {
        if (const FileTypeEntry* type = FindFileType(id))
            types.Append(type);
    }
    GPathName path;
    // Cancelling ends here without a message; a refused file gets one below.
    if (!ChooseFileToOpenOfTypes(path, GetLocalizedQString(kApplyDeviceLinkDialogTitle), types,
                                 GPathName()))
        return {};
    GSharedObject<GCICCProfile> opened = ApplyDeviceLinkOpen(path);
    // Only a readable device link whose source is the chosen kind is taken.
    if (!opened.IsNull() && opened->IsValid() &&
        opened->GetDeviceClass() == GCICCProfile::kClassDeviceLink &&
        opened->GetColorKind() == mProfiles->GetColorKind())
        return opened;
    GetUserMessageHandler()->ShowError(GetLocalizedString(kApplyDeviceLinkBrowseTitle),
                                       GetLocalizedString(kApplyDeviceLinkWrongSource));
    return {};
}

void GMOvChangeApplyDeviceLink::DeviceLinkProfileChanged(int index) {
    DeviceLinkProfilesPopup::ProfileHandle taken;
    // Index 0 and the separators match neither branch and leave the handle null, so the function
    // just resets the selection.
    if (index == DeviceLinkProfilesPopup::kBrowseIndex)
        taken = BrowseForDeviceLink();
    else if (index >= DeviceLinkProfilesPopup::kFirstProfileIndex)
        taken = mProfiles->ProfileAtIndex(index);
    const GQUISignalBlocker block(mProfiles);
    // currentIndexChanged comes only when the index changes, so going back to 0 lets the same
    // item, such as "Browse...", be chosen twice running. It happens after a cancel as well.
    mProfiles->setCurrentIndex(0);
    if (taken.IsNull())
        return;
    const int32_t kind = mProfiles->GetColorKind();
    // A new mapping, not an edited one, so the link chosen before does not stay in it beside the
    // new one.
    GCDeviceLinkMapping mapping;
    mapping.SetLink(kind, taken->GetLinkOutputColorKind(), taken);
    mRemembered[kind] = mapping;
    WriteMapping(mapping);
    // The name goes in first, because item 0 gets its text from it during the refill.
    mProfiles->SetCurrentName(taken->GetName());
    mProfiles->Refill();
    mProfiles->setCurrentIndex(0);
}
