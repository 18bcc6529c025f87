/*
 * Builds the checks and fixes for transfer curves, halftones, undercolour removal, black
 * generation and halftone phase, and imports their legacy settings. The first four share a base
 * class: an object-class choice decides which objects are selected and which mode the visitor
 * gets, and the type ID decides which visitor is created. The selection goes into the list before
 * the visitor that depends on it. The transfer curve adds a choice between removing and applying,
 * and the undercolour item keeps its settings in another order, so both bring their own tables.
 * The halftone phase has just a fix switch.
 */
#include "profiles/items/GpetRenderingParameterItems.h"

#include "model/GOObjectKindSet.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/conformance/GOVChangeRemoveHT.h"
#include "visitors/conformance/GOVChangeRemoveHTP.h"
#include "visitors/conformance/GOVCheckHalftonePhase.h"
#include "visitors/conformance/GOVCheckTransfer.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVSelectType.h"
#include "visitors/output/GOVChangeApplyTR.h"
#include "visitors/output/GOVChangeRemoveBG.h"
#include "visitors/output/GOVChangeRemoveTR.h"
#include "visitors/output/GOVChangeRemoveUCR.h"
#include "visitors/output/GOVCheckBlackGeneration.h"
#include "visitors/output/GOVCheckHalftone.h"
#include "visitors/output/GOVCheckUnderColorRemoval.h"

namespace {

enum : int32_t {
    kTextTransfer = 201610,
    kTextRemoveTransfer = 201676,
    kTextByRemoving = 201677,
    kTextByApplying = 201675,
};

// The object-class choice of all objects.
constexpr int32_t kAllObjects = 2;

// The object-class choice and the fix switch, in the order of the records.
struct ParameterSettings {
    // Wrapped in a struct because a function cannot return an array by value.
    GpetSettingSpec mSpecs[2];
};

// Builds the table from the keys the derived class gave its constructor, so one set of base
// methods serves several items. The defaults are all objects and no fix.
ParameterSettings GpetRenderingParameterItemsSettingsOf(int32_t objectClassKey, int32_t fixKey) {
    return {{{objectClassKey, GpetSettingSpec::kLong, kAllObjects},
             {fixKey, GpetSettingSpec::kBool, 0}}};
}

using Xfer = GpetRenderingCustomXferCurve;

// The shared pair followed by the method. Its default 0 means removal, so switching on the fix of
// a new item removes the curves.
const GpetSettingSpec kXferSettings[] = {
    {Xfer::kObjectClassKey, GpetSettingSpec::kLong, kAllObjects},
    {Xfer::kFixKey, GpetSettingSpec::kBool, 0},
    {Xfer::kMethodKey, GpetSettingSpec::kLong, 0},
};

using UCR = GpetRenderingCustomUCR;

// The fix switch comes before the object class, the reverse of the shared table. This is why the
// class overrides defaults, writing and reading; with the base versions its records would change
// their order.
const GpetSettingSpec kUCRSettings[] = {
    {UCR::kFixKey, GpetSettingSpec::kBool, 0},
    {UCR::kObjectClassKey, GpetSettingSpec::kLong, kAllObjects},
};

// The object kinds of the selections.
constexpr int32_t kRenderingParameterTextKind = 25;
constexpr int32_t kRenderingParameterPathKind = 21;
constexpr int32_t kRenderingParameterSubpathKind = 17;
constexpr int32_t kRenderingParameterImageKind = 52;

// The objects a transfer function is applied to: text with line art (0x4000 | 0x400), images
// (0x8000), or all three for any other choice.
int32_t ApplyPurposeOf(int32_t choice) {
    // The third value is the union of the other two: 0x4400 | 0x8000 = 0xC400. A choice of 2, 7 or
    // -1 ends there.
    return choice == 0 ? 0x4400 : choice == 1 ? 0x8000 : 0xC400;
}

// The visitor mode of an object-class choice: 1 text and line art, 2 images, 0 all objects.
int32_t RenderingParameterModeOf(int32_t choice) {
    // The choice and the mode are numbered differently, so the choice must not be passed on
    // unconverted: choice 0 means text and line art, but mode 0 means all objects.
    return choice == 0 ? 1 : choice == 1 ? 2 : 0;
}

// The selection in front of the check and the fix: text or line art, images, or all objects.
void AddRenderingParameterSelection(int32_t choice, GOVisitorList& out) {
    // Choice 0 adds three visitors, two selections and the operator that joins them, while the
    // other choices add one. The operator has to follow its two selections.
    if (choice == 0) {
        out.Add(new GOVSelectType(GOObjectKindSet(kRenderingParameterTextKind)));
        out.Add(new GOVSelectType(GOObjectKindSet(kRenderingParameterPathKind) |
                                  GOObjectKindSet(kRenderingParameterSubpathKind)));
        out.Add(new GOVSelectOperator(GOVSelectOperator::kOr));
    } else if (choice == 1) {
        out.Add(new GOVSelectType(GOObjectKindSet(kRenderingParameterImageKind)));
    } else {
        // Reached by choice 2 and by anything outside 0 to 2, in line with the fallbacks of the
        // mode and purpose functions above.
        out.Add(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    }
}

// Creates the visitor that the caller passes on to AddCheckVisitor. A new type needs its own case
// here and in MakeRenderingParameterRemove; otherwise it falls to the default and works on black
// generation.
GOVisitorBase* MakeRenderingParameterCheck(int32_t typeID, int32_t mode) {
    switch (typeID) {
    case GpetRenderingCustomXferCurve::kTypeID:
        return new GOVCheckTransfer(mode);
    case GpetRenderingCustomHalftone::kTypeID:
        return new GOVCheckHalftone(mode);
    case GpetRenderingCustomUCR::kTypeID:
        return new GOVCheckUnderColorRemoval(mode);
    default:
        return new GOVCheckBlackGeneration(mode);
    }
}

// Counterpart of MakeRenderingParameterCheck with the same cases and the same mode, so a fix
// removes the kind of parameter its check reports.
GOVisitorBase* MakeRenderingParameterRemove(int32_t typeID, int32_t mode) {
    switch (typeID) {
    case GpetRenderingCustomXferCurve::kTypeID:
        return new GOVChangeRemoveTR(mode);
    case GpetRenderingCustomHalftone::kTypeID:
        return new GOVChangeRemoveHT(mode);
    case GpetRenderingCustomUCR::kTypeID:
        return new GOVChangeRemoveUCR(mode);
    default:
        return new GOVChangeRemoveBG(mode);
    }
}

} // namespace

// The derived classes hand in their keys and text numbers; the methods below use these members
// instead of fixed keys.
GpetRenderingCustomParameter::GpetRenderingCustomParameter(int32_t typeID, int32_t nameID,
                                                           int32_t descriptionID,
                                                           int32_t objectClassKey, int32_t fixKey,
                                                           int32_t headingID, int32_t fixTextID)
    : GpetProfileItem(typeID, nameID, descriptionID, true, true), mObjectClassKey(objectClassKey),
      mFixKey(fixKey), mHeadingID(headingID), mFixTextID(fixTextID) {}

// For a halftone item with choice 1 the list receives the image selection and then
// GOVCheckHalftone with mode 2.
void GpetRenderingCustomParameter::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    const int32_t choice = ReadLongSetting(*this, mObjectClassKey);
    AddRenderingParameterSelection(choice, out);
    AddCheckVisitor(MakeRenderingParameterCheck(GetID(), RenderingParameterModeOf(choice)), out);
}

void GpetRenderingCustomParameter::CreateFixVisitors(const GmProfile&, bool report,
                                                     GOVisitorList& out) const {
    if (ReadBoolSetting(*this, mFixKey))
        AddRemoveVisitors(report, out);
}

// Does not look at the fix switch, so callers must test it first. It stands apart from
// CreateFixVisitors because the transfer curve also calls it, after checking its method.
void GpetRenderingCustomParameter::AddRemoveVisitors(bool report, GOVisitorList& out) const {
    const int32_t choice = ReadLongSetting(*this, mObjectClassKey);
    // The fix adds its own selection and does not rely on the one CreateCheckVisitors puts in
    // front of the check.
    AddRenderingParameterSelection(choice, out);
    AddFixVisitor(MakeRenderingParameterRemove(GetID(), RenderingParameterModeOf(choice)), report,
                  out);
}

void GpetRenderingCustomParameter::SetDefaults() {
    SetDefaultSettings(*this,
                       GpetRenderingParameterItemsSettingsOf(mObjectClassKey, mFixKey).mSpecs);
}

bool GpetRenderingCustomParameter::Covers(const GpetProfileItem& other, const GmProfile&,
                                          const GmProfile&) const {
    // A negative choice counts as a large one.
    const auto theirs = static_cast<uint32_t>(ReadLongSetting(other, mObjectClassKey));
    // An all-objects item covers one for text and line art or for images. The cast turns -1 into
    // 4294967295, so a single comparison rejects negative choices too. Two items with choice 2 do
    // not cover each other; IsEquivalentTo handles that pair.
    return theirs <= 1 && ReadLongSetting(*this, mObjectClassKey) == kAllObjects;
}

bool GpetRenderingCustomParameter::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                                  const GmProfile&) const {
    // Compares the stored numbers, not the selections they lead to, and ignores the fix: an item
    // that only reports equals one that also repairs.
    return ReadLongSetting(*this, mObjectClassKey) == ReadLongSetting(other, mObjectClassKey);
}

void GpetRenderingCustomParameter::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record,
                       GpetRenderingParameterItemsSettingsOf(mObjectClassKey, mFixKey).mSpecs);
}

void GpetRenderingCustomParameter::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record,
                      GpetRenderingParameterItemsSettingsOf(mObjectClassKey, mFixKey).mSpecs);
}

void GpetRenderingCustomParameter::AppendSummary(GpetItemSummary& summary) const {
    AppendRenderingParameterMessages(mHeadingID, ReadLongSetting(*this, mObjectClassKey),
                                     ReadBoolSetting(*this, mFixKey), mFixTextID, summary);
}

// Transfer curve.

GpetRenderingCustomXferCurve::GpetRenderingCustomXferCurve()
    : GpetRenderingCustomParameter(kTypeID, 204672, 203780, kObjectClassKey, kFixKey, kTextTransfer,
                                   kTextRemoveTransfer) {}

void GpetRenderingCustomXferCurve::CreateFixVisitors(const GmProfile&, bool report,
                                                     GOVisitorList& out) const {
    // Replaces the base version completely, so the switch is tested here before either method is
    // considered.
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    // Any other method asks for nothing.
    switch (ReadLongSetting(*this, kMethodKey)) {
    // Method 0 takes the shared removal path, which for this type ID ends in GOVChangeRemoveTR.
    case 0:
        AddRemoveVisitors(report, out);
        break;
    case 1: {
        // The apply visitor takes purpose bits instead of a mode. Choice 1 gives the image
        // selection followed by GOVChangeApplyTR with 0x8000.
        const int32_t choice = ReadLongSetting(*this, kObjectClassKey);
        AddRenderingParameterSelection(choice, out);
        AddFixVisitor(new GOVChangeApplyTR(ApplyPurposeOf(choice), 0), report, out);
        break;
    }
    default:
        break;
    }
}

void GpetRenderingCustomXferCurve::SetDefaults() {
    // The base version would set the object class and the fix switch but leave out the method.
    SetDefaultSettings(*this, kXferSettings);
}

void GpetRenderingCustomXferCurve::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kXferSettings);
}

void GpetRenderingCustomXferCurve::ReadSettings(const GOTaggedRecord& record) {
    // Must use the same table as WriteSettings, so that the method is read back from where it was
    // written.
    ReadTableSettings(*this, record, kXferSettings);
}

void GpetRenderingCustomXferCurve::AppendSummary(GpetItemSummary& summary) const {
    const int32_t choice = ReadLongSetting(*this, kObjectClassKey);
    // The check part is added whether or not there is a fix; the fix part follows only when the
    // switch is on.
    summary.mCheckPieces.Add(GLocalizedMessage(kTextTransfer));
    summary.mCheckPieces.Add(RenderingParameterModeMessage(choice));
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    GLocalizedMessage fix(kTextRemoveTransfer);
    fix.AddMessageArgument(RenderingParameterModeMessage(choice));
    const int32_t method = ReadLongSetting(*this, kMethodKey);
    // Any other method leaves the sentence without an ending, just as CreateFixVisitors builds no
    // visitor for it.
    if (method == 0)
        fix.Append(GLocalizedMessage(kTextByRemoving));
    else if (method == 1)
        fix.Append(GLocalizedMessage(kTextByApplying));
    summary.mFixPieces.Add(fix);
}

// Halftone, undercolour removal, black generation.

GpetRenderingCustomHalftone::GpetRenderingCustomHalftone()
    : GpetRenderingCustomParameter(kTypeID, 204673, 203781, kObjectClassKey, kFixKey, 201612,
                                   201654) {}

GpetRenderingCustomUCR::GpetRenderingCustomUCR()
    : GpetRenderingCustomParameter(kTypeID, 204682, 203782, kObjectClassKey, kFixKey, 201614,
                                   201656) {}

void GpetRenderingCustomUCR::SetDefaults() {
    SetDefaultSettings(*this, kUCRSettings);
}

void GpetRenderingCustomUCR::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kUCRSettings);
}

void GpetRenderingCustomUCR::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kUCRSettings);
}

GpetRenderingCustomBG::GpetRenderingCustomBG()
    : GpetRenderingCustomParameter(kTypeID, 204685, 203783, kObjectClassKey, kFixKey, 201616,
                                   201658) {}

// Halftone phase.

GpetRenderingHalftonePhase::GpetRenderingHalftonePhase()
    : GpetSingleFixItem(kTypeID, 204684, 203787, kFixKey, 201625, 201665) {}

// The phase item has no object-class setting, so no selection is placed in front of the check or
// the fix.
void GpetRenderingHalftonePhase::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    AddCheckVisitor(new GOVCheckHalftonePhase, out);
}

void GpetRenderingHalftonePhase::CreateFixVisitors(const GmProfile&, bool report,
                                                   GOVisitorList& out) const {
    if (ReadBoolSetting(*this, kFixKey))
        AddFixVisitor(new GOVChangeRemoveHTP, report, out);
}

// Written out instead of using ImportTableLegacy, because two legacy switches become one fix
// switch and one method, which a table of single settings cannot express.
int32_t GpetRenderingCustomXferCurve::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kObjectClassKey, GpetSettingSpec::kLong, 16001},
    };
    const bool present = IsLegacyCheckPresent(legacy, 1013, 16000);
    if (present) {
        SetSetting(kSeverityKey,
                   MakeSettingValue<int32_t>(ImportLegacySeverity(legacy, 16000, true)));
        // The last argument is the number of rows in the table and must grow with it.
        ImportLegacySettings(*this, legacy, settings, 1);
        // The legacy form had a remove and an apply switch; both on is no fix.
        GString text;
        const bool remove = legacy.GetSettingString(text, 16200).ToInt() != 0;
        const bool apply = legacy.GetSettingString(text, 16201).ToInt() != 0;
        // Remove alone gives fix on with method 0, apply alone gives fix on with method 1. With
        // neither or both set, the fix is off and the method is 0.
        SetSetting(kFixKey, MakeSettingValue<bool>(remove != apply));
        SetSetting(kMethodKey, MakeSettingValue<int32_t>(apply && !remove ? 1 : 0));
    }
    // The legacy numbers go even when the check is absent, but only after the last read. Returning
    // 1 makes ImportLegacyItem store one record, 0 none; this import never asks to be repeated.
    for (const int32_t key : {16000, 16001, 16200, 16201})
        legacy.RemoveSetting(key);
    return present ? 1 : 0;
}

// 16002 is the legacy number of the check itself; the object class comes from 16003 and the fix
// from 16202.
int32_t GpetRenderingCustomHalftone::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kObjectClassKey, GpetSettingSpec::kLong, 16003},
        {kFixKey, GpetSettingSpec::kBool, 16202},
    };
    static const int32_t removed[] = {16002};
    return ImportTableLegacy(*this, legacy, 1013, 16002, settings, removed);
}

int32_t GpetRenderingCustomUCR::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kObjectClassKey, GpetSettingSpec::kLong, 16005},
        {kFixKey, GpetSettingSpec::kBool, 16203},
    };
    static const int32_t removed[] = {16004};
    const int32_t present = ImportTableLegacy(*this, legacy, 1013, 16004, settings, removed);
    // Only this item brings its object class into range: any other choice is all objects.
    if (present) {
        // Read after the import has filled it. A legacy choice of 7 or -1 becomes 2, which matters
        // to Covers: it accepts exactly 2 as all objects, although the selection treats other
        // numbers the same way.
        const int32_t choice = ReadLongSetting(*this, kObjectClassKey);
        if (choice != 0 && choice != 1)
            SetSetting(kObjectClassKey, MakeSettingValue<int32_t>(2));
    }
    // The answer of the table import is passed on unchanged, so correcting the choice does not
    // affect whether a record is stored.
    return present;
}

// The object class is taken over without correction: a legacy choice of 7 stays 7, still selects
// all objects, but covers no other item.
int32_t GpetRenderingCustomBG::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kObjectClassKey, GpetSettingSpec::kLong, 16007},
        {kFixKey, GpetSettingSpec::kBool, 16204},
    };
    static const int32_t removed[] = {16006};
    return ImportTableLegacy(*this, legacy, 1013, 16006, settings, removed);
}

// All imports here name switch 1013, so in the upgrade these items depend on the same legacy
// switch as the rendering-intent items. The check number 16015 serves to find the check and is
// also listed for removal.
int32_t GpetRenderingHalftonePhase::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {{kFixKey, GpetSettingSpec::kBool, 16210}};
    static const int32_t removed[] = {16015};
    return ImportTableLegacy(*this, legacy, 1013, 16015, settings, removed);
}
