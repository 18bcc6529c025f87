#include "profiles/items/GpetOtherObjectsItems.h"

#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/framework/GOTaggedRecord.h"

namespace {

enum : int32_t {
    kTextFormFields = 202710,
    kTextRemoveFormFields = 202740,
    kTextFlattenFormFields = 202750,
};

using FormFields = GpetOtherObjectsFormFields;

const GpetSettingSpec kFormFieldsSettings[] = {
    {FormFields::kFixKey, GpetSettingSpec::kBool, 0},
    {FormFields::kMethodKey, GpetSettingSpec::kLong, 0},
};

} // namespace

GpetOtherObjectsItem::GpetOtherObjectsItem(int32_t typeID, int32_t nameID, int32_t descriptionID,
                                           int32_t fixKey, int32_t checkTextID, int32_t fixTextID)
    : GpetSingleFixItem(typeID, nameID, descriptionID, fixKey, checkTextID, fixTextID) {}

void GpetOtherObjectsItem::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

GpetOtherObjectsJavaScript::GpetOtherObjectsJavaScript()
    : GpetOtherObjectsItem(kTypeID, 204730, 203851, kFixKey, 202717, 202748) {}

GpetOtherObjectsActions::GpetOtherObjectsActions()
    : GpetOtherObjectsItem(kTypeID, 204731, 203852, kFixKey, 202718, 202749) {}

GpetOtherObjectsThumbnails::GpetOtherObjectsThumbnails()
    : GpetOtherObjectsItem(kTypeID, 204733, 203846, kFixKey, 202712, 202743) {}

GpetOtherObjectsBookmarks::GpetOtherObjectsBookmarks()
    : GpetOtherObjectsItem(kTypeID, 204734, 203847, kFixKey, 202713, 202744) {}

GpetOtherObjectsArticleThreads::GpetOtherObjectsArticleThreads()
    : GpetOtherObjectsItem(kTypeID, 204735, 203848, kFixKey, 202714, 202745) {}

GpetOtherObjectsUnusedDestinations::GpetOtherObjectsUnusedDestinations()
    : GpetOtherObjectsItem(kTypeID, 204736, 203849, kFixKey, 202715, 202746) {}

GpetOtherObjectsMarkedContent::GpetOtherObjectsMarkedContent()
    : GpetOtherObjectsItem(kTypeID, 204737, 203850, kFixKey, 202716, 202747) {}

// Form fields.

GpetOtherObjectsFormFields::GpetOtherObjectsFormFields()
    : GpetProfileItem(kTypeID, 204732, 203844, true, true) {}

void GpetOtherObjectsFormFields::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

void GpetOtherObjectsFormFields::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    if (ReadBoolSetting(*this, kFixKey))
        ThrowVisitorsNotAvailable();
}

void GpetOtherObjectsFormFields::SetDefaults() {
    SetDefaultSettings(*this, kFormFieldsSettings);
}

void GpetOtherObjectsFormFields::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kFormFieldsSettings);
    const bool newer = ReadBoolSetting(*this, kFixKey) && ReadLongSetting(*this, kMethodKey) != 0;
    record.WriteLong(GOTaggedRecord::kTagVersions, newer ? 2 : 1);
}

void GpetOtherObjectsFormFields::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kFormFieldsSettings);
}

void GpetOtherObjectsFormFields::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(kTextFormFields));
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    summary.mFixPieces.Add(GLocalizedMessage(ReadLongSetting(*this, kMethodKey) == kMethodFlatten
                                                 ? kTextFlattenFormFields
                                                 : kTextRemoveFormFields));
}
