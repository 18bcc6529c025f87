/*
 * Moves colour-management settings between the visitor and a data object that an embedded pane
 * edits. The constructor fills the data object first and then builds the pane on it; each reported
 * change and each successful preset import writes the data back and commits it. There are two sets
 * of keys, a general one and one for images with a suffix. While all objects are treated the same,
 * the image set is not read, and its profile and override keys are reset on writing.
 */
#include "ui/fix-action-panes/GMOvChangeColorManagement.h"

#include "actiontool/GmtCMMCategoryDataActionList.h"
#include "actiontool/GmtCMMDataActionList.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIActionsMenu.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GovColorManagementPane.h"
#include "ui/add-action-panes/GalvChoiceSetting.h"
#include "visitors/colour/NamedColorSpace.h"
#include "visitors/services/GOCMMProfileChoice.h"
#include "visitors/services/GOVPaneHooks.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

namespace {

constexpr int32_t kCMMPresetText = 472464;
// Appended to a general key to get the image key, as in CMMMode and CMMMode_Images; the general
// set passes an empty suffix.
const char* const kCMMImagesSuffix = "_Images";
// The value of the override modes and of the colour-management mode that switch them off.
constexpr int32_t kCMMNo = 2;

// The profile keys by slot of the data object (source and target of Gray, RGB, CMYK and Lab),
// with the role and colour kind the action gives the choice of each key.
struct CMMProfileKey {
    const char* key;
    int32_t role;
    int32_t kind;
};
// The row order is relied on: loops over sources start at 0 and loops over targets at 1, both in
// steps of 2. Slot 4 is thus SourceDeviceCMYK and slot 5 its target, and a new pair must keep
// source before target.
const CMMProfileKey kCMMProfileKeys[GmtCMMCategoryDataActionList::kKindCount] = {
    {"SourceDeviceGray", NamedColorSpace::kRoleSource, 2},
    {"TargetDeviceGray", NamedColorSpace::kRoleTarget, 2},
    {"SourceDeviceRGB", NamedColorSpace::kRoleSource, 3},
    {"TargetDeviceRGB", NamedColorSpace::kRoleTarget, 3},
    {"SourceDeviceCMYK", NamedColorSpace::kRoleSource, 4},
    {"TargetDeviceCMYK", NamedColorSpace::kRoleTarget, 4},
    {"SourceLab", NamedColorSpace::kRoleSource, 8},
    {"TargetLab", NamedColorSpace::kRoleTarget, 8}};
// The order in which the image keys are cleared while all objects are the same.
constexpr int32_t kCMMImageClearOrder[] = {1, 3, 5, 7, 0, 2, 4, 6};

GBuffer CMMKey(const char* key, const char* suffix) {
    GBuffer out(key);
    out += GBuffer(suffix);
    return out;
}

// The returned pointer refers to the value kept in held, which the caller supplies so that it
// outlives this call. Reading into the same held again replaces that value, so an earlier pointer
// must not be used afterwards. Callers test the result for null before using it.
template <typename T>
const T* CMMRead(const GOVisitorBase* visitor, const GBuffer& key, GSharedObject<GValueImp>& held) {
    held = visitor ? visitor->GetSetting(key) : GSharedObject<GValueImp>();
    return GetValueAs<T>(held.Get());
}

// A long setting, 0 for another type.
int32_t CMMLongOr0(const GOVisitorBase* visitor, const GBuffer& key) {
    GSharedObject<GValueImp> held;
    const int32_t* value = CMMRead<int32_t>(visitor, key, held);
    return value ? *value : 0;
}

// A profile takes precedence: the name is carried over only when the space has none.
GOCMMProfileChoice CMMChoiceOf(const NamedColorSpace& space) {
    GOCMMProfileChoice choice;
    if (space.HasProfile())
        choice.SetProfile(space.GetProfile());
    else
        choice.SetName(space.GetName());
    return choice;
}

// The default choice, "(Default)" without a profile, under the key's role and kind.
NamedColorSpace CMMDefaultSpace(int32_t slot) {
    NamedColorSpace space;
    space.SetRole(kCMMProfileKeys[slot].role);
    space.SetKind(kCMMProfileKeys[slot].kind);
    return space;
}

// The reverse of CMMChoiceOf. Role and kind come from the slot's table row and not from the
// choice, so a choice written to slot 3 becomes a target space of kind 3.
NamedColorSpace CMMSpaceOf(const GOCMMProfileChoice& choice, int32_t slot) {
    NamedColorSpace space = CMMDefaultSpace(slot);
    if (!choice.GetProfile().IsNull())
        space.SetProfile(choice.GetProfile());
    else
        space.SetName(choice.GetName());
    return space;
}

// The profile setting of the slot: a named colour space, or the default for another type.
GOCMMProfileChoice CMMReadChoice(const GOVisitorBase* visitor, int32_t slot, const char* suffix) {
    GSharedObject<GValueImp> held;
    const NamedColorSpace* space =
        CMMRead<NamedColorSpace>(visitor, CMMKey(kCMMProfileKeys[slot].key, suffix), held);
    return space ? CMMChoiceOf(*space) : GOCMMProfileChoice();
}

} // namespace

GMOvChangeColorManagement::GMOvChangeColorManagement(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mData(std::make_unique<GmtCMMDataActionList>(true)),
      mColorManagement(nullptr), mImporter(nullptr), mPresetButton(nullptr), mPresetMenu(nullptr),
      mPresetAction(nullptr) {
    // Without a preset service the importer, button and menu stay null, and the pane is built
    // without the preset row.
    if (GOVCMMPresetService* service = GetCMMPresetService()) {
        GOVCMMPresetImporterHandle handle;
        service->CreatePresetImporter(handle);
        mImporter = handle.importer;
        // mImporter is used for calls in either case; mOwnedImporter takes the importer only when
        // the handle says that it is handed over, so a borrowed one is not deleted here.
        if (handle.owned)
            mOwnedImporter.reset(handle.importer);
        mPresetButton = new GQUIActionsMenu(nullptr);
        mPresetButton->setObjectName(QStringLiteral("CMMPreset"));
        mPresetMenu = new QMenu(mPresetButton);
        mPresetAction = mPresetMenu->addAction(GetLocalizedQString(kCMMPresetText));
        connect(mPresetAction, SIGNAL(triggered()), this, SLOT(ImportCMMPreset()));
        mPresetButton->setMenu(mPresetMenu);
        mPresetButton->setToolTip(GetLocalizedQString(kCMMPresetText));
    }

    // A button made so far belongs to the pane before a read can throw.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (mPresetButton) {
        auto* presetRow = new QHBoxLayout;
        presetRow->setContentsMargins(0, 0, 0, 0);
        presetRow->addStretch();
        presetRow->addWidget(mPresetButton);
        // The button was created without a parent; adding its row to the installed column makes
        // the pane its parent.
        column->addLayout(presetRow);
    }

    // Must be read before the categories, since it decides whether the image keys are read at all.
    mData->SetAllObjectsSame(ReadChoiceSetting<bool>(visitor, GBuffer("AllObjectsSame")));
    ReadCategory(*mData->GetGeneralData(), "");
    if (!mData->IsAllObjectsSame())
        ReadCategory(*mData->GetImagesData(), kCMMImagesSuffix);
    mData->SetEngineType(ReadChoiceSetting<int32_t>(visitor, GBuffer("EngineType")));
    mData->SetBlackPointCompensation(
        ReadChoiceSetting<bool>(visitor, GBuffer("UseBlackPointCompensation")));

    // Built only after the data object is filled. It gets a plain pointer, and mData remains the
    // owner.
    mColorManagement = new GovColorManagementPane(mData.get(), nullptr, false, true, true);
    mColorManagement->setObjectName(QStringLiteral("ColorManagement"));
    column->addWidget(mColorManagement);
    // Connected last, so nothing signalled while the pane is being built can write settings back.
    connect(mColorManagement, SIGNAL(ColorManagementChanged()), this,
            SLOT(ColorManagementChanged()));
}

// Members are destroyed before the QWidget base deletes its children, so without the explicit
// delete the child pane would outlive mData. Deleting it here also removes it from the parent's
// children, so it is not deleted twice.
GMOvChangeColorManagement::~GMOvChangeColorManagement() {
    // The tabs edit the data object: they go before it.
    delete mColorManagement;
}

// Fills one category from the keys with the given suffix. The link flag has to be set before the
// targets, because a linked category skips the target keys and keeps what the data object already
// holds for them.
void GMOvChangeColorManagement::ReadCategory(GmtCMMCategoryDataActionList& category,
                                             const char* suffix) {
    const GOVisitorBase* visitor = GetVisitor();
    category.SetEnabledState(CMMLongOr0(visitor, CMMKey("CMMMode", suffix)));
    GSharedObject<GValueImp> held;
    // A value that is not a bool leaves the data object's own link state in place, unlike the mode
    // above, which falls back to 0.
    if (const bool* same = CMMRead<bool>(visitor, CMMKey("SameAsSource", suffix), held))
        category.SetLinked(*same);
    for (int32_t slot = 0; slot < GmtCMMCategoryDataActionList::kKindCount; slot += 2)
        category.SetChoice(CMMReadChoice(visitor, slot, suffix), slot);
    category.SetSourceOverride(CMMLongOr0(visitor, CMMKey("OverrideSourceProfiles", suffix)));
    if (!category.IsLinked()) {
        for (int32_t slot = 1; slot < GmtCMMCategoryDataActionList::kKindCount; slot += 2)
            category.SetChoice(CMMReadChoice(visitor, slot, suffix), slot);
        category.SetTargetOverride(CMMLongOr0(visitor, CMMKey("OverrideTargetProfiles", suffix)));
    }
    // Here too the data object keeps its own intent when no long is found, instead of getting 0.
    if (const int32_t* intent = CMMRead<int32_t>(visitor, CMMKey("RenderingIntent", suffix), held))
        category.SetRenderingIntent(*intent);
}

// Writes every key of the category, linked or not, so that target values from an earlier unlinked
// state do not linger in the settings.
void GMOvChangeColorManagement::WriteCategory(const GmtCMMCategoryDataActionList& category,
                                              const char* suffix) {
    GOVisitorBase* visitor = GetVisitor();
    WriteChoiceSetting<int32_t>(visitor, CMMKey("CMMMode", suffix), category.GetEnabledState());
    WriteChoiceSetting<bool>(visitor, CMMKey("SameAsSource", suffix), category.IsLinked());
    GOCMMProfileChoice choice;
    for (int32_t slot = 0; slot < GmtCMMCategoryDataActionList::kKindCount; slot += 2) {
        category.GetChoice(slot, choice);
        WriteChoiceSetting<NamedColorSpace>(visitor, CMMKey(kCMMProfileKeys[slot].key, suffix),
                                            CMMSpaceOf(choice, slot));
    }
    WriteChoiceSetting<int32_t>(visitor, CMMKey("OverrideSourceProfiles", suffix),
                                category.GetSourceOverride());
    for (int32_t slot = 1; slot < GmtCMMCategoryDataActionList::kKindCount; slot += 2) {
        // A linked category writes the default for each target: slot 5 then stores
        // TargetDeviceCMYK with the target role and kind 4, whatever target the data object holds.
        NamedColorSpace target = CMMDefaultSpace(slot);
        if (!category.IsLinked()) {
            category.GetChoice(slot, choice);
            target = CMMSpaceOf(choice, slot);
        }
        WriteChoiceSetting<NamedColorSpace>(visitor, CMMKey(kCMMProfileKeys[slot].key, suffix),
                                            target);
    }
    // Goes with the default targets above: a linked category has its target override switched off.
    WriteChoiceSetting<int32_t>(visitor, CMMKey("OverrideTargetProfiles", suffix),
                                category.IsLinked() ? kCMMNo : category.GetTargetOverride());
    WriteChoiceSetting<int32_t>(visitor, CMMKey("RenderingIntent", suffix),
                                category.GetRenderingIntent());
}

// Writes the whole data object, not just the changed part, so callers need not know what was
// edited.
void GMOvChangeColorManagement::WriteData() {
    GOVisitorBase* visitor = GetVisitor();
    WriteChoiceSetting<bool>(visitor, GBuffer("AllObjectsSame"), mData->IsAllObjectsSame());
    WriteCategory(*mData->GetGeneralData(), "");
    // The image profiles go back to their defaults and both image overrides to 2. The image mode,
    // link flag and intent are not written in this branch and keep their stored values.
    if (mData->IsAllObjectsSame()) {
        for (int32_t slot : kCMMImageClearOrder)
            WriteChoiceSetting<NamedColorSpace>(visitor,
                                                CMMKey(kCMMProfileKeys[slot].key, kCMMImagesSuffix),
                                                CMMDefaultSpace(slot));
        WriteChoiceSetting<int32_t>(visitor, CMMKey("OverrideSourceProfiles", kCMMImagesSuffix),
                                    kCMMNo);
        WriteChoiceSetting<int32_t>(visitor, CMMKey("OverrideTargetProfiles", kCMMImagesSuffix),
                                    kCMMNo);
    } else {
        WriteCategory(*mData->GetImagesData(), kCMMImagesSuffix);
    }
    WriteChoiceSetting<int32_t>(visitor, GBuffer("EngineType"), mData->GetEngineType());
    WriteChoiceSetting<bool>(visitor, GBuffer("UseBlackPointCompensation"),
                             mData->GetBlackPointCompensation());
    // Comes after all the writes, so that one commit covers the complete set.
    CommitVisitorSettings();
}

void GMOvChangeColorManagement::ColorManagementChanged() {
    WriteData();
}

void GMOvChangeColorManagement::ImportCMMPreset() {
    // The importer works directly on mData. When it returns false, nothing is written and the pane
    // is not refreshed.
    if (!mImporter || !mImporter->ImportPreset(*mData))
        return;
    WriteData();
    // The import changed the data object without going through the pane's controls, so the pane
    // has to be told to show the new values.
    mColorManagement->ScheduleUpdate();
}
