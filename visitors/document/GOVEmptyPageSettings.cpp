/*
 * Moves three settings between their fields, a visitor's keyed settings and a tagged record.
 * Declare, Publish and Load share the same keys and value kinds, while Write and Read share the
 * tags and the version rule, so a change to one side has to be made on the other.
 */
#include "visitors/document/GOVEmptyPageSettings.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorBase.h"

namespace {
namespace emptypagesettings {

// These numbers are stored in records, so changing one would make existing records read back
// wrongly.
enum : int32_t { kIgnoreOutsideTag = 1, kPageBoxTag = 2, kIgnoreWhiteTag = 3 };

const GBuffer kIgnoreOutsideKey("IgnoreObjectsOutsidePageBox");
const GBuffer kPageBoxKey("PageBox");
const GBuffer kIgnoreWhiteKey("IgnoreWhiteAndInvisibleObjects");

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

// Wrapped as PageBoxType rather than as a plain integer, because Load asks for that value kind.
GSharedObject<GValueImp> BoxValue(int32_t box) {
    return GSharedObject<GValueImp>(
        new GConcreteValueImp<GOPage::PageBoxType>(static_cast<GOPage::PageBoxType>(box)));
}

} // namespace emptypagesettings
} // namespace

namespace eps = emptypagesettings;

void GOVEmptyPageSettings::Declare(GOVisitorBase& visitor) const {
    visitor.DeclareSetting(eps::kIgnoreOutsideKey, eps::BoolValue(mIgnoreOutside));
    visitor.DeclareSetting(eps::kPageBoxKey, eps::BoxValue(mPageBox));
    visitor.DeclareSetting(eps::kIgnoreWhiteKey, eps::BoolValue(mIgnoreWhite));
}

void GOVEmptyPageSettings::Publish(GOVisitorBase& visitor) const {
    visitor.SetSetting(eps::kIgnoreOutsideKey, eps::BoolValue(mIgnoreOutside));
    visitor.SetSetting(eps::kPageBoxKey, eps::BoxValue(mPageBox));
    visitor.SetSetting(eps::kIgnoreWhiteKey, eps::BoolValue(mIgnoreWhite));
}

// A value that GetValueAs cannot deliver as the expected kind gives null, and the field then keeps
// what it had.
void GOVEmptyPageSettings::Load(const GOVisitorBase& visitor) {
    if (const bool* value = GetValueAs<bool>(visitor.GetSetting(eps::kIgnoreOutsideKey).Get()))
        mIgnoreOutside = *value;
    if (const auto* box =
            GetValueAs<GOPage::PageBoxType>(visitor.GetSetting(eps::kPageBoxKey).Get()))
        mPageBox = *box;
    if (const bool* value = GetValueAs<bool>(visitor.GetSetting(eps::kIgnoreWhiteKey).Get()))
        mIgnoreWhite = *value;
}

void GOVEmptyPageSettings::Write(const GOTaggedRecord& record) const {
    // The white flag wins over the outside flag: with both set, or with white alone, the version
    // is 3. Outside alone gives 2 and neither gives 1.
    const int32_t version = mIgnoreWhite ? 3 : mIgnoreOutside ? 2 : 1;
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
    // Version 1 stores no page box, so a box chosen while both flags are off is not kept; Read
    // starts from the default, 1.
    if (version == 1)
        return;
    record.WriteBool(eps::kIgnoreOutsideTag, mIgnoreOutside);
    record.WriteLong(eps::kPageBoxTag, mPageBox);
    if (version == 3)
        record.WriteBool(eps::kIgnoreWhiteTag, mIgnoreWhite);
}

void GOVEmptyPageSettings::Read(const GOTaggedRecord& record, int32_t version,
                                bool readVersion1Tags) {
    *this = GOVEmptyPageSettings();
    if (version == 3)
        record.ReadBool(eps::kIgnoreWhiteTag, mIgnoreWhite);
    // Both tags are looked up for every version, but the result matters only for version 1. A
    // version outside 1 to 3 reads nothing and leaves the defaults.
    const bool bothTags = record.Has(eps::kIgnoreOutsideTag) && record.Has(eps::kPageBoxTag);
    if (version == 2 || version == 3 || (version == 1 && readVersion1Tags && bothTags)) {
        record.ReadBool(eps::kIgnoreOutsideTag, mIgnoreOutside);
        record.ReadLong(eps::kPageBoxTag, mPageBox);
    }
}
