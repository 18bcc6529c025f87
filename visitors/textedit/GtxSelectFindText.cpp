/*
 * Selects texts that an occurrence of a phrase covers. SelectPage must run first: it searches the
 * whole page and stores the objects found in mFound, SelectTextBase then only looks a text's
 * object up there, and SelectOnLeavePage empties the set for the next page. The phrase and the
 * case flag live both in members and in published settings; PublishValues copies them out to the
 * settings, LoadSettings copies them back.
 */
#include "visitors/textedit/GtxSelectFindText.h"

#include "core/containers/GTable.h"
#include "core/localization/GProgressSection.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GOPage.h"
#include "model/elements/GOTextBase.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/textedit/GtxFindTool.h"

namespace {
namespace selectfindtext {

const int32_t kNameMessage = 473860;
const int32_t kDescriptionMessage = 473861;
const uint32_t kWorkflowFlags = 0x6000;
const int32_t kSubID = 3;
const GBuffer kTextToFindKey("TextToFind");
const GBuffer kCaseSensitiveKey("CaseSensitive");

template <typename T>
GSharedObject<GValueImp> SettingValue(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

} // namespace selectfindtext
} // namespace

GtxSelectFindText::GtxSelectFindText() : GtxSelectFindText(GString(), false) {}

GtxSelectFindText::GtxSelectFindText(const GString& textToFind, bool caseSensitive)
    : mTextToFind(textToFind), mCaseSensitive(caseSensitive), mFound(5) {
    SetID(kVisitorID);
    // Runs after the members are initialised, since it publishes their values as the defaults.
    PublishDefaults();
    SetFlags(selectfindtext::kWorkflowFlags);
    SetSubID(selectfindtext::kSubID);
}

GtxSelectFindText::GtxSelectFindText(const GtxSelectFindText& other)
    : GOVDefaultSelect(other), mTextToFind(other.mTextToFind), mCaseSensitive(other.mCaseSensitive),
      mFound(5) {}

GtxSelectFindText::~GtxSelectFindText() = default;

GOVisitorBase* GtxSelectFindText::Clone() const {
    return new GtxSelectFindText(*this);
}

void GtxSelectFindText::GetName(GString& out) const {
    LookupLocalizedString(selectfindtext::kNameMessage, out);
}

void GtxSelectFindText::GetDescription(GString& out) const {
    LookupLocalizedString(selectfindtext::kDescriptionMessage, out);
    out.ReplaceArgs(mTextToFind);
}

void GtxSelectFindText::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteText(kTextToFindTag, mTextToFind);
    record.WriteBool(kCaseSensitiveTag, mCaseSensitive);
}

bool GtxSelectFindText::ReadSettings(const GOTaggedRecord& record) {
    // Both members are reset first, so no earlier setting survives if a read leaves its value
    // untouched.
    mTextToFind = GString();
    mCaseSensitive = false;
    record.ReadText(kTextToFindTag, mTextToFind);
    record.ReadBool(kCaseSensitiveTag, mCaseSensitive);
    // Brings the published settings into line with what was read; otherwise a later LoadSettings
    // would restore the old values.
    PublishValues();
    return true;
}

void GtxSelectFindText::PublishDefaults() {
    using namespace selectfindtext;
    DeclareSetting(kTextToFindKey, SettingValue<GString>(mTextToFind));
    DeclareSetting(kCaseSensitiveKey, SettingValue<bool>(mCaseSensitive));
}

void GtxSelectFindText::PublishValues() {
    using namespace selectfindtext;
    SetSetting(kTextToFindKey, SettingValue<GString>(mTextToFind));
    SetSetting(kCaseSensitiveKey, SettingValue<bool>(mCaseSensitive));
}

void GtxSelectFindText::LoadSettings() {
    using namespace selectfindtext;
    // A null result, when the setting holds no value of this type, leaves the member as it is.
    if (const GString* value = GetValueAs<GString>(GetSetting(kTextToFindKey).Get()))
        mTextToFind = *value;
    if (const bool* value = GetValueAs<bool>(GetSetting(kCaseSensitiveKey).Get()))
        mCaseSensitive = *value;
}

bool GtxSelectFindText::SelectPage(GOPage* page) {
    GProgressSection section(0);
    if (page == nullptr)
        return false;
    GtxFindTool tool;
    tool.SetPage(page);
    tool.SetStayOnPage(true);
    tool.SetSearchText(mTextToFind);
    tool.SetCaseSensitive(mCaseSensitive);
    GTable<GOObject*> found;
    // The search is repeated until it finds no further occurrence.
    while (tool.FindNext(true, true))
        tool.CollectFoundObjects(found);
    // An object covered by several occurrences is kept once, as mFound is a set.
    for (int32_t i = 0; i < found.GetCount(); ++i)
        mFound.Add(found[i]);
    // False even when something was found: the result is in mFound and is read text by text.
    return false;
}

bool GtxSelectFindText::SelectTextBase(GOTextBase* textBase) {
    // The lookup goes by the object's address, so it must be the same object the search collected.
    return textBase != nullptr && mFound.Contains(textBase->GetObject());
}

bool GtxSelectFindText::SelectOnLeavePage(GOPage*) {
    // The set holds plain pointers to objects of this page, which must not be matched against the
    // next one.
    mFound.RemoveAll();
    return false;
}

void CreateSelectFindText(GOVisitorRegistration&) {
    Register(new GtxSelectFindText());
}
