/*
 * Turns the stored lengths and switches of one profile item into a check for objects close to a
 * page edge and, when the fix is switched on, into a change visitor for the same objects. Both
 * visitors are built from GpetPageBleedReadEdgeValues, so the fix works with exactly the limits
 * the check used. One settings table drives the defaults, writing and reading, while a second
 * table maps legacy keys onto the same settings. Two items are compared through small helpers that
 * read the settings directly, and the summary puts the same settings into localized pieces.
 */
#include "profiles/items/GpetPageBleed.h"

#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "profiles/items/GpetValueMessages.h"
#include "visitors/document/GOVChangeCloseToPageEdge.h"
#include "visitors/document/GOVCheckCloseToPageEdge.h"

namespace {

enum : int32_t {
    kTextCloseToEdge = 204226,
    kTextCloseWithin = 204227,
    kGpetPageBleedTextLeft = 200587,
    kGpetPageBleedTextRight = 200588,
    kTextTop = 200589,
    kTextBottom = 200590,
    kGpetPageBleedTextInside = 200591,
    kGpetPageBleedTextOutside = 200592,
    kTextMirrored = 204212,
    kTextMustExtend = 204228,
    kTextTrimBox = 204217,
    kTextBleedBox = 204218,
    kTextTrimBoxEdge = 204229,
    kTextSubPaths = 204220,
    kTextEnlarge = 204219,
};

using GpetPageBleedItem = GpetPageBleed;

// The order left, right, top, bottom is shared by these keys, by kExtendKeys, by the labels in
// AppendEdges and by the slots of GpetPageBleedEdgeValues. They are matched by index alone, so a
// reordering in one place would pair a length with the wrong edge.
const int32_t kCloseKeys[] = {GpetPageBleedItem::kCloseLeftKey, GpetPageBleedItem::kCloseRightKey, GpetPageBleedItem::kCloseTopKey,
                              GpetPageBleedItem::kCloseBottomKey};
const int32_t kExtendKeys[] = {GpetPageBleedItem::kExtendLeftKey, GpetPageBleedItem::kExtendRightKey, GpetPageBleedItem::kExtendTopKey,
                               GpetPageBleedItem::kExtendBottomKey};

// In the order of the records.
const GpetSettingSpec kGpetPageBleedSettings[] = {
    {GpetPageBleedItem::kCloseLeftKey, GpetSettingSpec::kDouble, 0},
    {GpetPageBleedItem::kCloseRightKey, GpetSettingSpec::kDouble, 0},
    {GpetPageBleedItem::kCloseTopKey, GpetSettingSpec::kDouble, 0},
    {GpetPageBleedItem::kCloseBottomKey, GpetSettingSpec::kDouble, 0},
    {GpetPageBleedItem::kCloseMirrorKey, GpetSettingSpec::kBool, 0},
    {GpetPageBleedItem::kExtendLeftKey, GpetSettingSpec::kDouble, 0},
    {GpetPageBleedItem::kExtendRightKey, GpetSettingSpec::kDouble, 0},
    {GpetPageBleedItem::kExtendTopKey, GpetSettingSpec::kDouble, 0},
    {GpetPageBleedItem::kExtendBottomKey, GpetSettingSpec::kDouble, 0},
    {GpetPageBleedItem::kExtendMirrorKey, GpetSettingSpec::kBool, 0},
    {GpetPageBleedItem::kSubPathsKey, GpetSettingSpec::kBool, 0},
    {GpetPageBleedItem::kExpandedKey, GpetSettingSpec::kBool, 1},
    {GpetPageBleedItem::kExtendBoxKey, GpetSettingSpec::kLong, 0},
    {GpetPageBleedItem::kFixKey, GpetSettingSpec::kBool, 0},
};

// Every one of the item's four values is smaller than the other's.
bool AllSmaller(const GpetProfileItem& item, const GpetProfileItem& other,
                const int32_t (&keys)[4]) {
    // One value that is equal or larger settles the answer as false: 1, 1, 1, 1 against 2, 2, 2, 1
    // fails at the last key, because 1 is not smaller than 1.
    for (int32_t key : keys) {
        if (!(ReadDoubleSetting(item, key) < ReadDoubleSetting(other, key)))
            return false;
    }
    return true;
}

bool SameDoubles(const GpetProfileItem& item, const GpetProfileItem& other,
                 const int32_t (&keys)[4]) {
    // The comparison is exact, without a tolerance, so lengths that differ only by rounding count
    // as different.
    for (int32_t key : keys) {
        if (!(ReadDoubleSetting(item, key) == ReadDoubleSetting(other, key)))
            return false;
    }
    return true;
}

bool SameBool(const GpetProfileItem& item, const GpetProfileItem& other, int32_t key) {
    return ReadBoolSetting(item, key) == ReadBoolSetting(other, key);
}

// The four labelled lengths, the labels of left and right naming the outside and inside edges
// when they are mirrored.
void AppendEdges(const GpetProfileItem& item, const int32_t (&keys)[4], int32_t mirrorKey,
                 GpetMessageList& out) {
    const bool mirrored = ReadBoolSetting(item, mirrorKey);
    // Mirroring changes the labels, not the values or their order. With the mirror on, a left
    // length of 10 and a right length of 20 appear as kGpetPageBleedTextOutside, 10,
    // kGpetPageBleedTextInside, 20, followed by top and bottom.
    const int32_t labels[] = {mirrored ? kGpetPageBleedTextOutside : kGpetPageBleedTextLeft,
                              mirrored ? kGpetPageBleedTextInside : kGpetPageBleedTextRight, kTextTop, kTextBottom};
    for (size_t i = 0; i < 4; ++i) {
        out.Add(GLocalizedMessage(labels[i]));
        out.Add(NumberMessage(ReadDoubleSetting(item, keys[i])));
    }
    if (mirrored)
        out.Add(GLocalizedMessage(kTextMirrored));
}

// The twelve values both edge visitors take, in their order; the extension is measured from the
// bleed box for choice 1 and from the trim box for any other.
struct GpetPageBleedEdgeValues {
    // Slots 0 to 3 are left, right, top and bottom, as in kCloseKeys.
    double mClose[4];
    bool mCloseMirror;
    // Holds the code passed to the visitors, not the stored choice of kExtendBoxKey.
    int32_t mExtendBox;
    double mExtend[4];
    bool mExtendMirror;
    bool mSubPaths;
};

GpetPageBleedEdgeValues GpetPageBleedReadEdgeValues(const GpetProfileItem& item) {
    GpetPageBleedEdgeValues v{};
    // A single index fills both arrays, which works because the two key arrays list the edges in
    // the same order.
    for (int32_t i = 0; i < 4; ++i) {
        v.mClose[i] = ReadDoubleSetting(item, kCloseKeys[i]);
        v.mExtend[i] = ReadDoubleSetting(item, kExtendKeys[i]);
    }
    v.mCloseMirror = ReadBoolSetting(item, GpetPageBleedItem::kCloseMirrorKey);
    // A stored 1 becomes 5; 0 becomes 4, and so does any further value such as 2.
    v.mExtendBox = ReadLongSetting(item, GpetPageBleedItem::kExtendBoxKey) == 1 ? 5 : 4;
    v.mExtendMirror = ReadBoolSetting(item, GpetPageBleedItem::kExtendMirrorKey);
    v.mSubPaths = ReadBoolSetting(item, GpetPageBleedItem::kSubPathsKey);
    return v;
}

} // namespace

// The third argument has the same number as kTextCloseToEdge, the first piece of the summary.
GpetPageBleed::GpetPageBleed() : GpetProfileItem(kTypeID, 204649, 204226, true, true) {}

void GpetPageBleed::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    const GpetPageBleedEdgeValues v = GpetPageBleedReadEdgeValues(*this);
    // The lengths are adjacent arguments of one type, so a swapped pair would go unnoticed; the
    // order must stay left, right, top, bottom in both groups, with the mirror flag and the box
    // code between them. The visitor gets the values as they are at this call, not the item
    // itself.
    AddCheckVisitor(new GOVCheckCloseToPageEdge(v.mClose[0], v.mClose[1], v.mClose[2], v.mClose[3],
                                                v.mCloseMirror, v.mExtendBox, v.mExtend[0],
                                                v.mExtend[1], v.mExtend[2], v.mExtend[3],
                                                v.mExtendMirror, v.mSubPaths),
                    out);
}

void GpetPageBleed::CreateFixVisitors(const GmProfile&, bool report, GOVisitorList& out) const {
    // With the switch off, which is the default, the list is left as it was and the item only
    // checks.
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    const GpetPageBleedEdgeValues v = GpetPageBleedReadEdgeValues(*this);
    // The argument order is that of the check visitor, so a change to one call normally needs the
    // same change in the other.
    AddFixVisitor(new GOVChangeCloseToPageEdge(v.mClose[0], v.mClose[1], v.mClose[2], v.mClose[3],
                                               v.mCloseMirror, v.mExtendBox, v.mExtend[0],
                                               v.mExtend[1], v.mExtend[2], v.mExtend[3],
                                               v.mExtendMirror, v.mSubPaths),
                  report, out);
}

// After this the eight lengths are 0, both mirrors, the sub-path switch and the fix are off, the
// box choice is 0 and the pane section is expanded.
void GpetPageBleed::SetDefaults() {
    SetDefaultSettings(*this, kGpetPageBleedSettings);
}

bool GpetPageBleed::Covers(const GpetProfileItem& other, const GmProfile&, const GmProfile&) const {
    // The close distances rule out coverage only if both items mirror alike and all four of this
    // item's are smaller. With equal mirrors, 3, 3, 3, 3 against 5, 5, 5, 5 ends here with false,
    // whereas 3, 3, 3, 6 against 5, 5, 5, 5 goes on to the next test.
    if (SameBool(*this, other, kCloseMirrorKey) && AllSmaller(*this, other, kCloseKeys))
        return false;
    // The extension lengths go through the same test, independently of the result for the close
    // distances.
    if (SameBool(*this, other, kExtendMirrorKey) && AllSmaller(*this, other, kExtendKeys))
        return false;
    return SameBool(*this, other, kSubPathsKey);
}

bool GpetPageBleed::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                   const GmProfile&) const {
    // The fix switch and the pane state are not compared: two items that differ only in kFixKey or
    // kExpandedKey are equivalent.
    return SameDoubles(*this, other, kCloseKeys) && SameBool(*this, other, kCloseMirrorKey) &&
           SameDoubles(*this, other, kExtendKeys) && SameBool(*this, other, kExtendMirrorKey) &&
           SameBool(*this, other, kSubPathsKey) &&
           ReadLongSetting(*this, kExtendBoxKey) == ReadLongSetting(other, kExtendBoxKey);
}

// Writing and reading pass the same table, which keeps the two sides in step; a row added or moved
// there affects both, and the defaults as well.
void GpetPageBleed::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kGpetPageBleedSettings);
}

void GpetPageBleed::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kGpetPageBleedSettings);
}

void GpetPageBleed::AppendSummary(GpetItemSummary& summary) const {
    GpetMessageList& check = summary.mCheckPieces;
    // The pieces form a text in the order in which they are added, so each label has to come
    // directly before its value.
    check.Add(GLocalizedMessage(kTextCloseToEdge));
    check.Add(GLocalizedMessage(kTextCloseWithin));
    AppendEdges(*this, kCloseKeys, kCloseMirrorKey, check);
    const int32_t box = ReadLongSetting(*this, kExtendBoxKey);
    check.Add(GLocalizedMessage(kTextMustExtend));
    check.Add(GLocalizedMessage(box == 0 ? kTextTrimBox : kTextBleedBox));
    if (box == 0)
        check.Add(GLocalizedMessage(kTextTrimBoxEdge));
    AppendEdges(*this, kExtendKeys, kExtendMirrorKey, check);
    if (ReadBoolSetting(*this, kSubPathsKey))
        check.Add(GLocalizedMessage(kTextSubPaths));
    // The only piece for the fix; with the switch off mFixPieces is not touched.
    if (ReadBoolSetting(*this, kFixKey))
        summary.mFixPieces.Add(GLocalizedMessage(kTextEnlarge));
}

// Each row names the item's key, its type and the legacy key. The legacy numbers cannot be
// computed from the keys: most lie 31963 higher, as 6058 and 38021, but kFixKey and kSubPathsKey
// lie 31964 higher, as 6069 and 38033. kExpandedKey has no row, so the table brings no value for
// it.
int32_t GpetPageBleed::ImportLegacy(GmProfile& legacy) {
    // A box choice outside 0 and 1 is kept as it is.
    static const GpetLegacySetting settings[] = {
        {kCloseLeftKey, GpetSettingSpec::kDouble, 38021},
        {kCloseRightKey, GpetSettingSpec::kDouble, 38022},
        {kCloseTopKey, GpetSettingSpec::kDouble, 38023},
        {kCloseBottomKey, GpetSettingSpec::kDouble, 38024},
        {kCloseMirrorKey, GpetSettingSpec::kBool, 38025},
        {kExtendLeftKey, GpetSettingSpec::kDouble, 38027},
        {kExtendRightKey, GpetSettingSpec::kDouble, 38028},
        {kExtendTopKey, GpetSettingSpec::kDouble, 38029},
        {kExtendBottomKey, GpetSettingSpec::kDouble, 38030},
        {kExtendMirrorKey, GpetSettingSpec::kBool, 38031},
        {kSubPathsKey, GpetSettingSpec::kBool, 38034},
        {kExtendBoxKey, GpetSettingSpec::kLong, 38026},
        {kFixKey, GpetSettingSpec::kBool, 38033},
    };
    static const int32_t removed[] = {38020};
    return ImportTableLegacy(*this, legacy, 1033, 38020, settings, removed);
}
