/*
 * Reports the elements handed to it and leaves the geometry to a select visitor that it carries.
 * Its seven values are held as members, offered as settings and stored in a tagged record.
 * AttachSelect builds the select and fills it from the members. That happens in the constructor,
 * again once ReadSettings has filled the members, and in ExpandInto on a copy when no select is
 * attached.
 */
#include "visitors/document/GOVCheckSafeTypeZone.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "visitors/document/GOVPageBoxSelectValues.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelect.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <memory>

namespace checksafetypezone {

const int32_t kName = 405130;
const int32_t kMessage = 4308610;
const uint32_t kFlags = 0x4020;
// Tags 2 to 5 are written as 0 and never read.
const int32_t kUnusedTags[] = {2, 3, 4, 5};

// These keys serve twice, for the check's own settings and for those AttachSelect sets on the
// select, so a key changed here must also be one the select reads.
const GBuffer kPageBoxKey("PageBox");
const GBuffer kLeftKey("LeftMargin");
const GBuffer kRightKey("RightMargin");
const GBuffer kTopKey("TopMargin");
const GBuffer kBottomKey("BottomMargin");
const GBuffer kMirrorKey("MirrorHorizontalMargins");
const GBuffer kTextKey("RestrictToText");

} // namespace checksafetypezone

namespace cstz = checksafetypezone;

GOVCheckSafeTypeZone::GOVCheckSafeTypeZone(int32_t pageBox, double left, double right, double top,
                                           double bottom, bool mirror, bool restrictToText)
    : mPageBox(pageBox), mLeft(left), mRight(right), mTop(top), mBottom(bottom), mMirror(mirror),
      mRestrictToText(restrictToText) {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kPageAndFormContents));
    SetID(kVisitorID);
    SetFlags(cstz::kFlags);
    // Works from the members, which the initializer list has already set, and not from the
    // settings, which are declared one step later.
    AttachSelect();
    PublishDefaults();
}

GOVCheckSafeTypeZone::GOVCheckSafeTypeZone(const GOVCheckSafeTypeZone& other) = default;

GOVCheckSafeTypeZone::~GOVCheckSafeTypeZone() = default;

void GOVCheckSafeTypeZone::AttachSelect() {
    using pageboxselect::LongValue;
    using pageboxselect::DoubleValue;
    using pageboxselect::BoolValue;
    // The unique_ptr owns the new visitor until it proves to be a GOVSelect. The cast gives null
    // both for no visitor and for one of another type; the early return then frees what was made
    // and leaves the attached select as it was.
    std::unique_ptr<GOVisitorBase> made(CreateVisitor(kSelectID));
    auto* select = dynamic_cast<GOVSelect*>(made.get());
    if (select == nullptr)
        return;
    select->SetSetting(cstz::kPageBoxKey, LongValue(mPageBox));
    select->SetSetting(cstz::kLeftKey, DoubleValue(mLeft));
    select->SetSetting(cstz::kRightKey, DoubleValue(mRight));
    select->SetSetting(cstz::kTopKey, DoubleValue(mTop));
    select->SetSetting(cstz::kBottomKey, DoubleValue(mBottom));
    select->SetSetting(cstz::kMirrorKey, BoolValue(mMirror));
    select->SetSetting(cstz::kTextKey, BoolValue(mRestrictToText));
    // Has to follow the SetSetting calls, as this step takes the settings over into the select's
    // own values.
    select->LoadSettings();
    // Ownership is given up here so that the select is not deleted at the end of this method while
    // attached. Until this point an exception would still free it.
    made.release();
    SetSelectVisitor(select);
}

GOVisitorBase* GOVCheckSafeTypeZone::Clone() const {
    return new GOVCheckSafeTypeZone(*this);
}

void GOVCheckSafeTypeZone::GetName(GString& out) const {
    LookupLocalizedString(cstz::kName, out);
}

void GOVCheckSafeTypeZone::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckSafeTypeZone::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kPageBoxTag, mPageBox);
    for (int32_t tag : cstz::kUnusedTags)
        record.WriteLong(tag, 0);
    record.WriteDouble(kLeftMarginTag, mLeft);
    record.WriteDouble(kRightMarginTag, mRight);
    record.WriteDouble(kTopMarginTag, mTop);
    record.WriteDouble(kBottomMarginTag, mBottom);
    record.WriteBool(kMirrorTag, mMirror);
    record.WriteBool(kRestrictToTextTag, mRestrictToText);
}

bool GOVCheckSafeTypeZone::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kPageBoxTag, mPageBox);
    record.ReadDouble(kLeftMarginTag, mLeft);
    record.ReadDouble(kRightMarginTag, mRight);
    record.ReadDouble(kTopMarginTag, mTop);
    record.ReadDouble(kBottomMarginTag, mBottom);
    record.ReadBool(kMirrorTag, mMirror);
    record.ReadBool(kRestrictToTextTag, mRestrictToText);
    // Both this call and PublishValues read the members, so they come after the last read. If a
    // record gives a left margin of 12 to a check built with 0, mLeft becomes 12, the new select
    // gets LeftMargin 12 and the check's own setting shows 12; without this call the select would
    // still work with 0.
    AttachSelect();
    PublishValues();
    return true;
}

void GOVCheckSafeTypeZone::PublishDefaults() {
    using pageboxselect::LongValue;
    using pageboxselect::DoubleValue;
    using pageboxselect::BoolValue;
    // The value type chosen for a key here has to agree with PublishValues and with the loader
    // LoadSettings uses for it: long for the page box, double for the margins, bool for the two
    // switches.
    DeclareSetting(cstz::kPageBoxKey, LongValue(mPageBox));
    DeclareSetting(cstz::kLeftKey, DoubleValue(mLeft));
    DeclareSetting(cstz::kRightKey, DoubleValue(mRight));
    DeclareSetting(cstz::kTopKey, DoubleValue(mTop));
    DeclareSetting(cstz::kBottomKey, DoubleValue(mBottom));
    DeclareSetting(cstz::kMirrorKey, BoolValue(mMirror));
    DeclareSetting(cstz::kTextKey, BoolValue(mRestrictToText));
}

void GOVCheckSafeTypeZone::PublishValues() {
    using pageboxselect::LongValue;
    using pageboxselect::DoubleValue;
    using pageboxselect::BoolValue;
    SetSetting(cstz::kPageBoxKey, LongValue(mPageBox));
    SetSetting(cstz::kLeftKey, DoubleValue(mLeft));
    SetSetting(cstz::kRightKey, DoubleValue(mRight));
    SetSetting(cstz::kTopKey, DoubleValue(mTop));
    SetSetting(cstz::kBottomKey, DoubleValue(mBottom));
    SetSetting(cstz::kMirrorKey, BoolValue(mMirror));
    SetSetting(cstz::kTextKey, BoolValue(mRestrictToText));
}

void GOVCheckSafeTypeZone::LoadSettings() {
    using pageboxselect::LoadLong;
    using pageboxselect::LoadDouble;
    using pageboxselect::LoadBool;
    LoadLong(*this, cstz::kPageBoxKey, mPageBox);
    LoadDouble(*this, cstz::kLeftKey, mLeft);
    LoadDouble(*this, cstz::kRightKey, mRight);
    LoadDouble(*this, cstz::kTopKey, mTop);
    LoadDouble(*this, cstz::kBottomKey, mBottom);
    LoadBool(*this, cstz::kMirrorKey, mMirror);
    LoadBool(*this, cstz::kTextKey, mRestrictToText);
}

void GOVCheckSafeTypeZone::ConfigurationCreated() {
    SetMessage(cstz::kMessage);
}

void GOVCheckSafeTypeZone::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    if (GetSelectVisitor() != nullptr) {
        // The base class is named because a plain call would come straight back to this override.
        GOVDefaultCheck::ExpandInto(runList);
        return;
    }
    // The method is const, so the select is attached to a copy. This check itself stays without
    // one and tries again at the next expansion.
    GOVCheckSafeTypeZone late(*this);
    late.AttachSelect();
    // Without its select the check would report every element: it stays out of the run.
    if (late.GetSelectVisitor() != nullptr)
        late.GOVDefaultCheck::ExpandInto(runList);
}

void GOVCheckSafeTypeZone::CheckElement(GOElement* element) {
    // No position is tested here: an element that arrives has already been chosen by the select.
    if (element != nullptr)
        AddOwnInstance();
}

void CreateCheckSafeTypeZone(GOVisitorRegistration&) {
    // With four margins of 0 the prototype's zone is the media box itself, for text and other
    // elements alike.
    Register(new GOVCheckSafeTypeZone(GOPage::kMediaBox, 0, 0, 0, 0, false, false));
}
