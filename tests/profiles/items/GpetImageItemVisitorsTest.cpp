// The visitors the image items (compression, JPEG ratio, resolution, bit depth, OPI, alternates,
// flipped, rotated, scaled and sheared images) and the two image-compression fixes of the
// standards items build. One table of settings and profile contents against the visitors each
// slot appends, in order: id, the arguments the visitor was made with, level and sign-off.

#include "core/encodings/GEncoding.h"
#include "core/text/GComparatorBase.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/elements/GOText.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAJPXFilterImp.h"
#include "pdf/objects/GAObjectImp.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetPDFStandardsFixesItem.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "report/values/GRDBCustomMessage.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/fontsimages/GOVChangeImageCompression.h"
#include "visitors/fontsimages/GOVChangeImageResolution.h"
#include "visitors/fontsimages/GOVChangeRemoveAlternates.h"
#include "visitors/fontsimages/GOVCheckBitsPerChannel.h"
#include "visitors/fontsimages/GOVCheckImageAlternates.h"
#include "visitors/fontsimages/GOVCheckImageCompression.h"
#include "visitors/fontsimages/GOVCheckImageFilters.h"
#include "visitors/fontsimages/GOVCheckImageResolution.h"
#include "visitors/fontsimages/GOVCheckOPIType.h"
#include "visitors/fontsimages/GOVCheckRotated.h"
#include "visitors/fontsimages/GOVCheckXYScalingDifference.h"
#include "visitors/fontsimages/GOVSelectByImageSize.h"
#include "visitors/fontsimages/GOVSelectImageAlternates.h"
#include "visitors/fontsimages/GOVSelectImageByFilterType.h"
#include "visitors/fontsimages/GOVSelectImageType.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVSelectType.h"
#include "visitors/structure/GOVSelectAnnotation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// A setting to store: kind 'b' bool, 'l' long, 'd' double.
struct ImageItemSet {
    int32_t key;
    char kind;
    // One type serves the three kinds: a double holds each int32_t exactly, and a bool is true for
    // a number other than 0.
    double number;
};

// An item stored in the profile the slots are asked with.
struct ImageItemStored {
    // Where the record is filed in the profile, which is separate from the item's type: the
    // encoding item of type 12 goes to category 101, the general item of type 141 to 115.
    int32_t category;
    int32_t type;
    std::vector<ImageItemSet> sets;
};

// A check takes the row's level and sign-off, a select keeps no logging, a change or remove
// follows the fix logging switch.
enum class ImageItemRole { kCheck, kSelect, kFix };

struct ImageItemVisitor {
    // -1 means not known yet. The resolution test replaces it before calling Run, because there
    // the id follows from the visitor's arguments.
    int32_t id;
    ImageItemRole role;
    // The arguments the visitor holds (see ImageItemDetailOf); empty for none.
    std::string detail;
};

// An item by its type, or a fix of the standards items by its kind (type -1).
struct ImageItemRow {
    const char* name;
    int32_t type;
    std::vector<ImageItemSet> sets;
    // What the tested item can look up in its profile, such as the encoding item that decides
    // whether an ASCII filter is added. Items are written in this order, and the same one may be
    // given twice.
    std::vector<ImageItemStored> profile;
    // Level and sign-off are expected results, not input. They follow from setting 100004 in sets
    // and are compared only for visitors of the role kCheck.
    int32_t level;
    bool signOff;
    std::vector<ImageItemVisitor> check;
    std::vector<ImageItemVisitor> fix;
    // These three are used only when type is negative. Their initializers let the rows of ordinary
    // items end after the fix list.
    int32_t fixKind = -1;
    int32_t versionCode = 0;
    bool pdfx = false;
};

// The kind decides the type of the stored value, which has to be the one the item reads its
// setting as. A kind other than 'b' or 'l' is stored as a double, so a mistyped letter does not
// fail here but shows up as a wrong visitor.
void ImageItemApply(GpetProfileItem& item, const std::vector<ImageItemSet>& sets) {
    for (const ImageItemSet& s : sets) {
        if (s.kind == 'b')
            item.SetSetting(s.key, MakeSettingValue<bool>(s.number != 0));
        else if (s.kind == 'l')
            item.SetSetting(s.key, MakeSettingValue<int32_t>(int32_t(s.number)));
        else
            item.SetSetting(s.key, MakeSettingValue<double>(s.number));
    }
}

// The cast to uint32_t keeps a mask with its top bit set readable: int32_t(0x80000003u) is
// negative but prints as 0x80000003. The longest result is ten characters and the final null,
// which fits the 16.
std::string ImageItemHex(int32_t mask) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", uint32_t(mask));
    return text;
}

// Names a set only on exact equality, so a kind too many or too few gives "other kinds" and fails
// the row. Paths together with text match neither single name and reach the "paths and text" test.
std::string ImageItemKinds(const GOObjectKindSet& kinds) {
    const GOObjectKindSet paths =
        GOObjectKindSet(GOPath::kKind) | GOObjectKindSet(GOSubPath::kKind);
    if (kinds == GOObjectKindSet(GOText::kKind))
        return "text";
    if (kinds == paths)
        return "paths";
    if (kinds == (paths | GOObjectKindSet(GOText::kKind)))
        return "paths and text";
    if (kinds == GOObjectKindSet(GOImageInterface::kKind))
        return "images";
    return "other kinds";
}

// A filter descriptor by its type and what tells its choices apart: the JPEG quality, the
// JPEG 2000 level, and for Flate and CCITT whether any decode parameter leaves its default.
std::string ImageItemFilter(const GAFilter& filter, const GADict& scratch) {
    // An empty filter has to be recognised before its type is asked for; "none" is also what the
    // rows expect for the slots a fix leaves alone.
    if (!filter.IsValid())
        return "none";
    switch (filter.GetFilterType()) {
    case 1:
        return "ASCII85";
    case 2:
    case 4: {
        // The parameters are written to a throwaway dictionary, and an empty one means that the
        // filter keeps its defaults. The scratch dictionary only lends its document and is not
        // changed, so one filter's entries cannot leak into the next text.
        const GADict parms(scratch.GetDoc(), GAObjectImp::kCreateDirect);
        filter.GetImp()->WriteDecodeParms(parms);
        return std::string(filter.GetFilterType() == 2 ? "CCITT" : "Flate") +
               (parms.GetCount() == 0 ? "" : " with parameters");
    }
    case 3:
        return "DCT " + std::to_string(filter.GetDCTFilterQuality());
    case 5:
        return "LZW";
    case 8: {
        const GAJPXFilterImp* jpx = filter.GetImp()->AsJPX();
        char quality[32];
        // Two decimals are enough to tell the steps apart, as in "JPX 0.75". Lossless is worded
        // separately because the minimum quality, "JPX 0.00", is a lossy setting and must not be
        // mistaken for it.
        std::snprintf(quality, sizeof quality, "%.2f", jpx->GetQuality());
        return jpx->IsLossless() ? std::string("JPX lossless") : "JPX " + std::string(quality);
    }
    // An unlisted type still gets a text of its own, so a wrong filter shows its number in the
    // failure.
    default:
        return "type " + std::to_string(filter.GetFilterType());
    }
}

// The arguments of the visitors the image items build.
std::string ImageItemDetailOf(const GOVisitorBase* visitor, const GADict& scratch) {
    // Tries the visitor types one after another and returns at the first match. A new visitor type
    // needs a branch here; without one its text is empty, or just its custom message, and its
    // arguments go unchecked.
    if (const auto* op = dynamic_cast<const GOVSelectOperator*>(visitor))
        return "operator " + std::to_string(op->GetCode());
    if (const auto* type = dynamic_cast<const GOVSelectType*>(visitor))
        return "kinds " + ImageItemKinds(type->GetKinds());
    if (const auto* image = dynamic_cast<const GOVSelectImageType*>(visitor))
        return "image type " + std::to_string(image->GetImageType());
    // The " soft" ending appears only when soft masks are looked at too. The expected texts never
    // contain it, so they also check that this option is off.
    if (const auto* by = dynamic_cast<const GOVSelectImageByFilterType*>(visitor))
        return "filters " + ImageItemHex(by->GetFilterMask()) +
               (by->GetCheckSoftMaskFilters() ? " soft" : "");
    if (const auto* filters = dynamic_cast<const GOVCheckImageFilters*>(visitor))
        return "filters " + ImageItemHex(filters->GetFilterMask()) +
               (filters->GetCheckSoftMasks() ? " soft" : "");
    // std::to_string prints a double with six decimals, so a reference ratio of 12.5 has to be
    // expected as 12.500000.
    if (const auto* ratio = dynamic_cast<const GOVCheckImageCompression*>(visitor))
        return "filter " + std::to_string(ratio->GetFilterType()) + " comparison " +
               std::to_string(ratio->GetComparison()) + " ratio " +
               std::to_string(ratio->GetReferenceRatio());
    // The four digits at the end are the switches for colour, grey, 1-bit and soft mask, in that
    // order: "on 1100" is a change for colour and grey, "on 0010" one for 1-bit images alone. The
    // filters are listed apart from the switches, since a switch can be on with no filter behind
    // it, as with compression method 4.
    if (const auto* change = dynamic_cast<const GOVChangeImageCompression*>(visitor))
        return "colour " + ImageItemFilter(change->GetColorFilter(), scratch) + ", grey " +
               ImageItemFilter(change->GetGrayFilter(), scratch) + ", 1-bit " +
               ImageItemFilter(change->GetSingleBitFilter(), scratch) + ", mask " +
               ImageItemFilter(change->GetSoftMaskFilter(), scratch) + ", ascii " +
               ImageItemFilter(change->GetASCIIFilter(), scratch) + ", on " +
               std::to_string(change->GetColorCheckOn()) +
               std::to_string(change->GetGrayCheckOn()) +
               std::to_string(change->GetSingleBitCheckOn()) +
               std::to_string(change->GetSoftMaskCheckOn());
    // The start of this text, "type T comparator C R1 R2", is parsed again by the resolution test
    // to find the visitor's id. A change of wording or order has to be made there as well.
    if (const auto* resolution = dynamic_cast<const GOVCheckImageResolution*>(visitor))
        return "type " + std::to_string(resolution->GetImageType()) + " comparator " +
               std::to_string(resolution->GetComparator()) + " " +
               std::to_string(resolution->GetResolution1()) + " " +
               std::to_string(resolution->GetResolution2()) +
               (resolution->GetIgnoreSoftMask() ? " ignoring soft masks" : "");
    if (const auto* size = dynamic_cast<const GOVSelectByImageSize*>(visitor))
        return "size " + std::to_string(size->GetSize()) + " comparison " +
               std::to_string(size->GetComparison());
    // The threshold is printed even when it is disabled; "above" or "always" tells whether it
    // applies.
    if (const auto* resample = dynamic_cast<const GOVChangeImageResolution*>(visitor))
        return "method " + std::to_string(resample->GetMethod()) + " to " +
               std::to_string(resample->GetResolution()) +
               (resample->GetThresholdEnabled() ? " above " : " always ") +
               std::to_string(resample->GetThreshold());
    if (const auto* bits = dynamic_cast<const GOVCheckBitsPerChannel*>(visitor))
        return "bits " + std::to_string(bits->GetBitsPerChannel());
    if (const auto* opi = dynamic_cast<const GOVCheckOPIType*>(visitor))
        return "OPI type " + std::to_string(opi->GetOPIType());
    // The check and the select for alternates give the same wording, so the id and the role in the
    // row tell them apart.
    if (const auto* alternates = dynamic_cast<const GOVCheckImageAlternates*>(visitor))
        return alternates->GetDefaultForPrintOnly() ? "printing default only" : "every image";
    if (const auto* alternates = dynamic_cast<const GOVSelectImageAlternates*>(visitor))
        return alternates->GetDefaultForPrintOnly() ? "printing default only" : "every image";
    if (const auto* keep = dynamic_cast<const GOVChangeRemoveAlternates*>(visitor))
        return "keep " + std::to_string(keep->GetKeep());
    if (const auto* annotations = dynamic_cast<const GOVSelectAnnotation*>(visitor))
        return "annotations " + ImageItemHex(annotations->GetKinds());
    // The next two types do not return at once, because a custom message may have to be added to
    // their arguments: a rotation check becomes "angle ... aligned ignored, text Image is
    // rotated".
    std::string detail;
    if (const auto* rotated = dynamic_cast<const GOVCheckRotated*>(visitor))
        detail = "angle " + std::to_string(rotated->mAngle) + " compare " +
                 std::to_string(rotated->mCompareRotation) +
                 (rotated->mNormalize ? " folded" : "") +
                 (rotated->mIgnoreAligned ? " aligned ignored" : "");
    if (const auto* scaled = dynamic_cast<const GOVCheckXYScalingDifference*>(visitor))
        detail = "limit " + std::to_string(scaled->mLimit);
    // A visitor without a table of custom messages keeps the detail it has. Otherwise the first
    // entry with a non-empty "enUS" text is used, and the comma is added only when arguments stand
    // before it.
    if (const GRDBCustomMessageTable* custom = visitor->GetCustomMessages()) {
        for (int32_t i = 0; i < custom->Count(); ++i) {
            const GString* text = custom->At(i).mTexts.Find(GString("enUS"));
            if (text && !text->IsEmpty())
                return detail + (detail.empty() ? "" : ", ") + "text " +
                       GString::ToStdString(*text, GUtf8EncodingGet());
        }
    }
    // Empty for a visitor that has neither known arguments nor a message; rows give "" for these,
    // so only id, level and sign-off are compared.
    return detail;
}

// Visitors several rows use.
ImageItemVisitor ImageItemOperator(int32_t code) {
    // Builds a real operator to learn its id, so the rows need to give only the operator code.
    const GOVSelectOperator op(code);
    return {op.GetID(), ImageItemRole::kSelect, "operator " + std::to_string(code)};
}

ImageItemVisitor ImageItemType(int32_t type) {
    // The id is the same for the different image types, so only the detail tells type 1 from type
    // 2 or 3.
    return {1227, ImageItemRole::kSelect, "image type " + std::to_string(type)};
}

ImageItemVisitor ImageItemByFilter(int32_t mask) {
    // The select by filter opens a fix, while ImageItemFilterCheck reports in a check. Both take a
    // mask in the same notation but differ in id and role.
    return {3146, ImageItemRole::kSelect, "filters " + ImageItemHex(mask)};
}

ImageItemVisitor ImageItemFilterCheck(int32_t mask) {
    // Being of the role kCheck, it is expected with the level and sign-off of the row that lists
    // it.
    return {2088, ImageItemRole::kCheck, "filters " + ImageItemHex(mask)};
}

// The object-kind select's id follows its kinds.
ImageItemVisitor ImageItemKindsSelect(const GOObjectKindSet& kinds) {
    // The same set goes into the visitor and into the text, so id and detail cannot disagree.
    const GOVSelectType select(kinds);
    return {select.GetID(), ImageItemRole::kSelect, "kinds " + ImageItemKinds(kinds)};
}

// Text and paths are kept as two sets because the compression fixes select them one after the
// other, while the resolution item joins them in a single select.
const GOObjectKindSet kImageItemText(GOText::kKind);
const GOObjectKindSet kImageItemPaths =
    GOObjectKindSet(GOPath::kKind) | GOObjectKindSet(GOSubPath::kKind);

// Takes the first list by value and extends that copy, so shared beginnings such as colourTypes
// stay unchanged from row to row. Order matters, since ExpectList compares position by position.
std::vector<ImageItemVisitor> ImageItemConcat(std::vector<ImageItemVisitor> a,
                                              const std::vector<ImageItemVisitor>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// 2092 is the id for the colour and the 1-bit change alike; which images it touches is told only
// by the detail text.
ImageItemVisitor ImageItemCompression(const std::string& detail) {
    return {2092, ImageItemRole::kFix, detail};
}

// Setting 100004 decides what a check carries. With 1 the rows expect level 3 without sign-off,
// with 2 level 3 with sign-off, and without this setting level 2 and no sign-off.
const ImageItemSet kImageItemError = {100004, 'l', 1};
const ImageItemSet kImageItemSignOff = {100004, 'l', 2};

// ExpectList compares one list with one column of a row, and Run builds the profile and the item
// and asks every slot, so the tests themselves hold little more than tables.
class GpetImageItemVisitorsTest : public ::testing::Test {
protected:
    // Run creates both the tested items and those stored in the profile through the manager, so
    // the classes have to be registered first.
    void SetUp() override { RegisterProfileItemClasses(); }

    // The report flag matters only for visitors of the role kFix: the same list is expected for
    // both values, with another level.
    void ExpectList(const GOVisitorList& list, const std::vector<ImageItemVisitor>& want,
                    const ImageItemRow& row, bool report) {
        // The whole list is put into text before the first comparison, so a wrong count or id
        // shows what was appended and not just a number.
        std::string got;
        for (int32_t i = 0; i < list.GetCount(); ++i)
            got += std::to_string(list.At(i)->GetID()) + " " +
                   ImageItemDetailOf(list.At(i), mScratch) + "; ";
        // An ASSERT, because the loop below indexes the list by the expected size. It leaves this
        // function only; Run goes on with the other slots and rows.
        ASSERT_EQ(list.GetCount(), int32_t(want.size())) << got;
        for (size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(i);
            const GOVisitorBase* visitor = list.At(int32_t(i));
            ASSERT_NE(visitor, nullptr);
            const ImageItemVisitor& w = want[i];
            EXPECT_EQ(visitor->GetID(), w.id) << got;
            EXPECT_EQ(ImageItemDetailOf(visitor, mScratch), w.detail);
            switch (w.role) {
            case ImageItemRole::kCheck:
                // The level comes from the row, so a check that ignored setting 100004 would fail
                // in the rows that expect 3.
                EXPECT_EQ(visitor->GetSeverity(), row.level);
                EXPECT_EQ(visitor->IsSignOffAllowed(), row.signOff);
                break;
            case ImageItemRole::kSelect:
                // A select only narrows what the next visitor sees, so it stays at level 1 without
                // sign-off even in a row whose checks are at level 3.
                EXPECT_EQ(visitor->GetSeverity(), 1);
                EXPECT_FALSE(visitor->IsSignOffAllowed());
                break;
            case ImageItemRole::kFix:
                // With the fix logging on a change has level 2, otherwise 1. The row's own level
                // is not used: a fix in a level 3 row still gets 2 or 1.
                EXPECT_EQ(visitor->GetSeverity(), report ? 2 : 1);
                EXPECT_FALSE(visitor->IsSignOffAllowed());
                break;
            }
        }
    }

    // Takes each row through the same steps: fill a profile, create the item, apply its settings,
    // then ask for check, fix and secondary visitors. An ASSERT that fails directly in here ends
    // the whole table, not just the row.
    void Run(const std::vector<ImageItemRow>& rows) {
        for (const ImageItemRow& row : rows) {
            SCOPED_TRACE(row.name);
            // A new profile for each row, so items stored for one row cannot influence the next,
            // although the rows share the document.
            GmProfile profile(mDoc.Record().GetDoc());
            for (const ImageItemStored& s : row.profile) {
                const GADict dict(mDoc.Record().GetDoc(), GAObjectImp::kCreateDirect);
                // Stored items take the real route: settings are applied, written to a record and
                // appended to the category. The tested item therefore finds them as it would in a
                // saved profile, and settings must be applied before Write to be part of it.
                auto stored = GpetProfileItemManager::Instance().CreateItem(s.type);
                ASSERT_NE(stored, nullptr);
                ImageItemApply(*stored, s.sets);
                stored->Write(GOTaggedRecord(dict, false, false));
                // Appending, not replacing, lets a row store two items in one category, as the
                // case with two general items does.
                GAArray(profile.GetCategoryItems(s.category, true)).Append(dict);
                profile.SetCategoryOn(s.category, true);
            }
            std::unique_ptr<GpetProfileItem> item;
            // A negative type means a fix of the standards items, which the manager makes from a
            // kind, a version code and the PDF/X switch in place of a type number.
            if (row.type < 0)
                item = GpetProfileItemManager::Instance().CreateFixItem(row.fixKind,
                                                                        row.versionCode, row.pdfx);
            else
                item = GpetProfileItemManager::Instance().CreateItem(row.type);
            ASSERT_NE(item, nullptr);
            ImageItemApply(*item, row.sets);
            GOVisitorList check(true);
            item->CreateCheckVisitors(profile, check);
            // The flag passed here has no effect, because the check columns hold only checks and
            // selects.
            ExpectList(check, row.check, row, true);
            // The fix slot is asked twice with the same item and profile. The visitors must be the
            // same both times, and only the level of the changes may differ.
            for (const bool report : {true, false}) {
                SCOPED_TRACE(report);
                GOVisitorList fix(true);
                item->CreateFixVisitors(profile, report, fix);
                ExpectList(fix, row.fix, row, report);
                // One list collects both secondary slots, since these items are expected to append
                // nothing to either.
                GOVisitorList secondary(true);
                item->CreateSecondaryCheckVisitors(profile, secondary);
                item->CreateSecondaryFixVisitors(profile, report, secondary);
                EXPECT_EQ(secondary.GetCount(), 0);
            }
        }
    }

    recordfile::RecordDocument mDoc;
    // Declared after mDoc because it is initialised from that document, and members are set up in
    // the order of their declaration. It serves only as the way to a document when filter
    // parameters are written out.
    GADict mScratch{mDoc.Record().GetDoc(), GAObjectImp::kCreateDirect};
};

// Covers items 111 (colour and grey), 112 (1-bit) and 107 (JPEG ratio). A check column reports
// each ticked compression with a visitor of its own; a fix column first selects the images to
// change and ends with a single change visitor.
TEST_F(GpetImageItemVisitorsTest, CompressionItems) {
    const ImageItemVisitor allText = ImageItemKindsSelect(kImageItemText);
    const ImageItemVisitor allPaths = ImageItemKindsSelect(kImageItemPaths);
    // A 1-bit fix sets only the 1-bit filter and switch. The ASCII filter is "none" unless the
    // profile's encoding item asks for ASCII documents.
    const auto oneBit = [&](const std::string& filter, const char* ascii = "none") {
        return ImageItemCompression("colour none, grey none, 1-bit " + filter +
                                    ", mask none, ascii " + ascii + ", on 0010");
    };
    // Colour and grey always get the same filter here, and both their switches are on, while the
    // 1-bit and mask slots stay empty.
    const auto colour = [&](const std::string& filter, const char* ascii = "none") {
        return ImageItemCompression("colour " + filter + ", grey " + filter +
                                    ", 1-bit none, mask none, ascii " + ascii + ", on 1100");
    };
    // The tail of every 1-bit fix: the ticked images, then all text and line art.
    const auto oneBitTail = [&](const ImageItemVisitor& change) {
        // Operators come after the selects they work on. Operator 4 ties the ticked filters to the
        // 1-bit image type in front of them; text and paths follow and are brought in by the two
        // operators 3, and the change comes last, after the selection is complete.
        return std::vector<ImageItemVisitor>{
            ImageItemOperator(4), allText, allPaths, ImageItemOperator(3),
            ImageItemOperator(3), change};
    };
    // Two image types brought together by operator 3. It opens every non-empty colour check and
    // colour fix in this table, so the filter visitors after it see both types.
    const std::vector<ImageItemVisitor> colourTypes = {ImageItemType(2), ImageItemType(3),
                                                       ImageItemOperator(3)};
    // The profile's encoding item: its fix on, making binary documents ASCII (3006 = 1) or ASCII
    // documents binary (0).
    const ImageItemStored asciiEncoding = {101, 12, {{3014, 'b', 1}, {3006, 'l', 1}}};
    // The outcome equals that of a profile without an encoding item: the ASCII filter stays
    // "none".
    const ImageItemStored binaryEncoding = {101, 12, {{3014, 'b', 1}, {3006, 'l', 0}}};
    // 3006 still asks for ASCII here, but with 3014 off it must have no effect.
    const ImageItemStored encodingFixOff = {101, 12, {{3014, 'b', 0}, {3006, 'l', 1}}};
    // Fix masks are the ticked check masks put together: the five compressed 1-bit kinds 0x80,
    // 0x20, 0x4, 0x10 and 0x40 give 0xf4, the five colour kinds 0x8, 0x20, 0x10, 0x40 and 0x100
    // give 0x178. "Not compressed" also needs a select with mask 0, joined by operator 3. The
    // order of the checks is fixed and not that of the keys: 0x20 comes before the 0x4 of 26008.
    // With nothing ticked both columns are empty, even with the fix on.
    const std::vector<ImageItemRow> rows = {
        {"1-bit, nothing ticked, fix on", 112, {{26016, 'b', 1}}, {}, 2, false, {}, {}},
        {"colour, nothing ticked, fix on", 111, {{26013, 'b', 1}}, {}, 2, false, {}, {}},
        {"1-bit, JBIG2 and not compressed",
         112,
         {kImageItemSignOff, {26007, 'b', 1}, {26012, 'b', 1}},
         {},
         3,
         true,
         {ImageItemType(1), ImageItemFilterCheck(0x80), ImageItemFilterCheck(0)},
         {}},
        {"1-bit, every kind, in the order of the defaults",
         112,
         {{26007, 'b', 1},
          {26008, 'b', 1},
          {26009, 'b', 1},
          {26010, 'b', 1},
          {26011, 'b', 1},
          {26012, 'b', 1}},
         {},
         2,
         false,
         {ImageItemType(1), ImageItemFilterCheck(0x80), ImageItemFilterCheck(0x20),
          ImageItemFilterCheck(0x4), ImageItemFilterCheck(0x10), ImageItemFilterCheck(0x40),
          ImageItemFilterCheck(0)},
         {}},
        {"colour, not compressed only",
         111,
         {kImageItemError, {26006, 'b', 1}},
         {},
         3,
         false,
         ImageItemConcat(colourTypes,
                         {ImageItemFilterCheck(int32_t(0x80000003u)), ImageItemFilterCheck(0)}),
         {}},
        {"colour, every kind, in the order of the defaults",
         111,
         {{26001, 'b', 1},
          {26002, 'b', 1},
          {26003, 'b', 1},
          {26004, 'b', 1},
          {26005, 'b', 1},
          {26006, 'b', 1}},
         {},
         2,
         false,
         ImageItemConcat(colourTypes,
                         {ImageItemFilterCheck(0x8), ImageItemFilterCheck(0x20),
                          ImageItemFilterCheck(0x10), ImageItemFilterCheck(0x40),
                          ImageItemFilterCheck(0x100), ImageItemFilterCheck(int32_t(0x80000003u)),
                          ImageItemFilterCheck(0)}),
         {}},
        {"1-bit fix, LZW, JBIG2 and not compressed",
         112,
         {{26007, 'b', 1}, {26012, 'b', 1}, {26016, 'b', 1}, {26017, 'l', 2}},
         {},
         2,
         false,
         {ImageItemType(1), ImageItemFilterCheck(0x80), ImageItemFilterCheck(0)},
         ImageItemConcat({ImageItemType(1), ImageItemByFilter(0x283), ImageItemByFilter(0),
                          ImageItemOperator(3)},
                         oneBitTail(oneBit("LZW")))},
        {"1-bit fix, ZIP, CCITT ticked",
         112,
         {{26008, 'b', 1}, {26016, 'b', 1}, {26017, 'l', 0}},
         {},
         2,
         false,
         {ImageItemType(1), ImageItemFilterCheck(0x4)},
         ImageItemConcat({ImageItemType(1), ImageItemByFilter(0x4)}, oneBitTail(oneBit("Flate")))},
        {"1-bit fix, CCITT by default, every compressed kind",
         112,
         {{26007, 'b', 1},
          {26008, 'b', 1},
          {26009, 'b', 1},
          {26010, 'b', 1},
          {26011, 'b', 1},
          {26016, 'b', 1}},
         {},
         2,
         false,
         {ImageItemType(1), ImageItemFilterCheck(0x80), ImageItemFilterCheck(0x20),
          ImageItemFilterCheck(0x4), ImageItemFilterCheck(0x10), ImageItemFilterCheck(0x40)},
         ImageItemConcat({ImageItemType(1), ImageItemByFilter(0xf4)}, oneBitTail(oneBit("CCITT")))},
        {"1-bit fix, method 7 is LZW",
         112,
         {{26009, 'b', 1}, {26016, 'b', 1}, {26017, 'l', 7}},
         {},
         2,
         false,
         {ImageItemType(1), ImageItemFilterCheck(0x10)},
         ImageItemConcat({ImageItemType(1), ImageItemByFilter(0x10)}, oneBitTail(oneBit("LZW")))},
        {"1-bit fix, the encoding fix making ASCII documents",
         112,
         {{26009, 'b', 1}, {26016, 'b', 1}, {26017, 'l', 0}},
         {asciiEncoding},
         2,
         false,
         {ImageItemType(1), ImageItemFilterCheck(0x10)},
         ImageItemConcat({ImageItemType(1), ImageItemByFilter(0x10)},
                         oneBitTail(oneBit("Flate", "ASCII85")))},
        {"colour fix, JPEG at the minimum quality",
         111,
         {{26001, 'b', 1}, {26013, 'b', 1}, {26014, 'l', 0}, {26015, 'l', 4}},
         {},
         2,
         false,
         ImageItemConcat(colourTypes, {ImageItemFilterCheck(0x8)}),
         ImageItemConcat(colourTypes,
                         {ImageItemByFilter(0x8), ImageItemOperator(4), colour("DCT 5")})},
        {"colour fix, JPEG with the lossless step is the best quality",
         111,
         {{26003, 'b', 1}, {26013, 'b', 1}, {26014, 'l', 0}, {26015, 'l', 5}},
         {},
         2,
         false,
         ImageItemConcat(colourTypes, {ImageItemFilterCheck(0x10)}),
         ImageItemConcat(colourTypes,
                         {ImageItemByFilter(0x10), ImageItemOperator(4), colour("DCT 100")})},
        {"colour fix, JPEG 2000 at the minimum quality is not lossless",
         111,
         {{26002, 'b', 1}, {26013, 'b', 1}, {26014, 'l', 2}, {26015, 'l', 4}},
         {},
         2,
         false,
         ImageItemConcat(colourTypes, {ImageItemFilterCheck(0x20)}),
         ImageItemConcat(colourTypes,
                         {ImageItemByFilter(0x20), ImageItemOperator(4), colour("JPX 0.00")})},
        {"colour fix, JPEG 2000 at the high quality",
         111,
         {{26005, 'b', 1}, {26013, 'b', 1}, {26014, 'l', 2}, {26015, 'l', 1}},
         {},
         2,
         false,
         ImageItemConcat(colourTypes, {ImageItemFilterCheck(0x100)}),
         ImageItemConcat(colourTypes,
                         {ImageItemByFilter(0x100), ImageItemOperator(4), colour("JPX 0.75")})},
        {"colour fix, lossless JPEG 2000, not compressed and RunLength",
         111,
         {{26004, 'b', 1}, {26006, 'b', 1}, {26013, 'b', 1}, {26014, 'l', 2}, {26015, 'l', 5}},
         {},
         2,
         false,
         ImageItemConcat(colourTypes,
                         {ImageItemFilterCheck(0x40), ImageItemFilterCheck(int32_t(0x80000003u)),
                          ImageItemFilterCheck(0)}),
         ImageItemConcat(colourTypes,
                         {ImageItemByFilter(0x40), ImageItemByFilter(0), ImageItemOperator(3),
                          ImageItemByFilter(int32_t(0x80000003u)), ImageItemOperator(3),
                          ImageItemOperator(4), colour("JPX lossless")})},
        {"colour fix, ZIP by default, every compressed kind",
         111,
         {{26001, 'b', 1},
          {26002, 'b', 1},
          {26003, 'b', 1},
          {26004, 'b', 1},
          {26005, 'b', 1},
          {26013, 'b', 1}},
         {},
         2,
         false,
         ImageItemConcat(colourTypes, {ImageItemFilterCheck(0x8), ImageItemFilterCheck(0x20),
                                       ImageItemFilterCheck(0x10), ImageItemFilterCheck(0x40),
                                       ImageItemFilterCheck(0x100)}),
         ImageItemConcat(colourTypes,
                         {ImageItemByFilter(0x178), ImageItemOperator(4), colour("Flate")})},
        {"colour fix, LZW",
         111,
         {{26005, 'b', 1}, {26013, 'b', 1}, {26014, 'l', 3}},
         {},
         2,
         false,
         ImageItemConcat(colourTypes, {ImageItemFilterCheck(0x100)}),
         ImageItemConcat(colourTypes,
                         {ImageItemByFilter(0x100), ImageItemOperator(4), colour("LZW")})},
        {"colour fix, method 4 leaves the filters empty",
         111,
         {{26001, 'b', 1}, {26013, 'b', 1}, {26014, 'l', 4}},
         {},
         2,
         false,
         ImageItemConcat(colourTypes, {ImageItemFilterCheck(0x8)}),
         ImageItemConcat(colourTypes,
                         {ImageItemByFilter(0x8), ImageItemOperator(4), colour("none")})},
        {"colour fix, the encoding fix making ASCII documents",
         111,
         {{26001, 'b', 1}, {26013, 'b', 1}},
         {asciiEncoding},
         2,
         false,
         ImageItemConcat(colourTypes, {ImageItemFilterCheck(0x8)}),
         ImageItemConcat(colourTypes, {ImageItemByFilter(0x8), ImageItemOperator(4),
                                       colour("Flate", "ASCII85")})},
        {"colour fix, the encoding fix making binary documents",
         111,
         {{26001, 'b', 1}, {26013, 'b', 1}},
         {binaryEncoding},
         2,
         false,
         ImageItemConcat(colourTypes, {ImageItemFilterCheck(0x8)}),
         ImageItemConcat(colourTypes,
                         {ImageItemByFilter(0x8), ImageItemOperator(4), colour("Flate")})},
        {"colour fix, the encoding item's fix off",
         111,
         {{26001, 'b', 1}, {26013, 'b', 1}},
         {encodingFixOff},
         2,
         false,
         ImageItemConcat(colourTypes, {ImageItemFilterCheck(0x8)}),
         ImageItemConcat(colourTypes,
                         {ImageItemByFilter(0x8), ImageItemOperator(4), colour("Flate")})},
        {"JPEG ratio",
         107,
         {kImageItemError, {26000, 'd', 12.5}},
         {},
         3,
         false,
         {{3147, ImageItemRole::kCheck, "filter 3 comparison 1 ratio 12.500000"}},
         {}},
    };
    // An ordinary item is created by type for each of these rows, as none of them has a negative
    // type.
    Run(rows);
}

// Covers item 137. Its check ids depend on the arguments, so they are worked out after the table
// is built and before Run.
TEST_F(GpetImageItemVisitorsTest, ResolutionItem) {
    // Leaves the id at -1 as a mark for the loop at the end of this test.
    const auto check = [](const std::string& detail) {
        return ImageItemVisitor{-1, ImageItemRole::kCheck, detail};
    };
    // The detail reads "method M to T above L": the resampling method, the target resolution and
    // the limit above which an image is changed.
    const auto resample = [](const std::string& detail) {
        return ImageItemVisitor{2052, ImageItemRole::kFix, detail};
    };
    // Opens every check of this item that is not empty; the selects for small images and
    // single-image pages come after it.
    const ImageItemVisitor all = ImageItemOperator(1);
    // Has no arguments to show, so its detail is empty and the id alone identifies it. For the
    // opposite page kind operator 5 is put between it and operator 4.
    const ImageItemVisitor single = {4782, ImageItemRole::kSelect, ""};
    // The size of 64 is not among the settings of the row that uses it; switching on 26037 is
    // enough to get this select.
    const ImageItemVisitor small = {4780, ImageItemRole::kSelect, "size 64 comparison 1"};
    const ImageItemVisitor images = ImageItemKindsSelect(GOObjectKindSet(GOImageInterface::kKind));
    // One select for both kinds, unlike the two separate selects of the compression fixes, so its
    // id is looked up from the joined set.
    const ImageItemVisitor lineArtAndText = ImageItemKindsSelect(kImageItemPaths | kImageItemText);
    // The colour and grayscale images, then line art and text.
    const std::vector<ImageItemVisitor> colourSelect = {
        images,         ImageItemType(1),    ImageItemOperator(5), ImageItemOperator(4),
        lineArtAndText, ImageItemOperator(3)};
    // Not const, because ids and one fix are filled in later; the "between" row must stay second,
    // as its fix is set through rows[1]. The comparison setting 26029 is translated: 1 gives
    // comparator 0, 2 gives 5, 3 gives 3 and 4 gives 1, while 7 gives no check and a fix limit of
    // 0. "Between" takes 150 and 450 as its limits, and its fix starts above 150. Comparisons for
    // images below a limit never get a fix, even with 26033 on.
    std::vector<ImageItemRow> rows = {
        {"new", 137, {}, {}, 2, false, {all, check("type 1 comparator 2 450 300")}, {}},
        {"between, fixed above the lower limit",
         137,
         {{26029, 'l', 2}, {26033, 'b', 1}},
         {},
         2,
         false,
         {all, check("type 1 comparator 5 150 450")},
         {}},
        {"1-bit below or equal, ignoring soft masks",
         137,
         {kImageItemSignOff, {26028, 'l', 1}, {26029, 'l', 4}, {26030, 'l', 600}, {26040, 'b', 1}},
         {},
         3,
         true,
         {all, check("type 2 comparator 1 600 300 ignoring soft masks")},
         {}},
        {"above or equal, small images and non single-image pages left out",
         137,
         {{26029, 'l', 3}, {26037, 'b', 1}, {26039, 'l', 2}},
         {},
         2,
         false,
         {all, small, ImageItemOperator(5), ImageItemOperator(4), single, ImageItemOperator(5),
          ImageItemOperator(4), check("type 1 comparator 3 450 300")},
         {}},
        {"below, the image of single-image pages",
         137,
         {{26029, 'l', 1}, {26039, 'l', 1}},
         {},
         2,
         false,
         {all, single, ImageItemOperator(4), check("type 1 comparator 0 450 300")},
         {}},
        {"page kind 3 adds no select",
         137,
         {{26039, 'l', 3}},
         {},
         2,
         false,
         {all, check("type 1 comparator 2 450 300")},
         {}},
        {"below with the fix on: no fix",
         137,
         {{26029, 'l', 1}, {26033, 'b', 1}},
         {},
         2,
         false,
         {all, check("type 1 comparator 0 450 300")},
         {}},
        {"below or equal with the fix on: no fix",
         137,
         {{26029, 'l', 4}, {26033, 'b', 1}},
         {},
         2,
         false,
         {all, check("type 1 comparator 1 450 300")},
         {}},
        {"image kind 5: the change alone",
         137,
         {{26028, 'l', 5}, {26033, 'b', 1}, {26035, 'l', 0}},
         {},
         2,
         false,
         {},
         {resample("method 1 to 300 above 450")}},
        {"comparison 7: no check, the change from 0",
         137,
         {{26029, 'l', 7}, {26033, 'b', 1}, {26035, 'l', 9}},
         {},
         2,
         false,
         {},
         ImageItemConcat(colourSelect, {resample("method 0 to 300 above 0")})},
        {"1-bit above, fixed by average",
         137,
         {{26028, 'l', 1}, {26033, 'b', 1}, {26034, 'l', 1200}, {26035, 'l', 1}},
         {},
         2,
         false,
         {all, check("type 2 comparator 2 450 300")},
         {ImageItemType(1), lineArtAndText, ImageItemOperator(3),
          resample("method 0 to 1200 above 450")}},
    };
    // The between row's fix and the check ids, which follow comparator and image type.
    rows[1].fix = ImageItemConcat(colourSelect, {resample("method 2 to 300 above 150")});
    // Taken by reference, since the ids are written into the rows that Run then compares.
    for (ImageItemRow& row : rows) {
        for (ImageItemVisitor& v : row.check) {
            // Selects already have their ids; only the checks made by the lambda above carry -1.
            if (v.id != -1)
                continue;
            // Reads the arguments back from the text: "type 1 comparator 2 450 300" gives 1, 2,
            // 450 and 300. A closing "ignoring soft masks" is not read.
            int32_t type = 0, comparator = 0, r1 = 0, r2 = 0;
            std::sscanf(v.detail.c_str(), "type %d comparator %d %d %d", &type, &comparator, &r1,
                        &r2);
            // A real visitor with the same arguments supplies the id. The last argument is false
            // even for the row that ignores soft masks, so that row also checks that the id does
            // not depend on it.
            const GOVCheckImageResolution probe(type, comparator, r1, r2, false);
            v.id = probe.GetID();
        }
    }
    Run(rows);
}

// Covers the smaller items, several of which append just one check. The OPI and alternates items
// also have fixes, and the OPI check depends on a second item in the profile.
TEST_F(GpetImageItemVisitorsTest, PropertyAndPlacementItems) {
    // Comes before the OPI checks and also opens the OPI fix, so both look only at what it
    // selects.
    const ImageItemVisitor withOPI = {2087, ImageItemRole::kSelect, ""};
    // One visitor serves four questions: type 0 for the plain OPI item, and 1, 2 and 3 for the
    // item on incompatible versions with 26019 left alone, set to 1 or set to 2. The value 5 has
    // no type and gives an empty list.
    const auto opiType = [](int32_t type) {
        return ImageItemVisitor{1190, ImageItemRole::kCheck, "OPI type " + std::to_string(type)};
    };
    // The code is not the number in setting 26022: 1 (highest resolution) becomes code 2 and 2
    // (lowest) becomes code 1. An unknown choice such as 7 is treated like the highest resolution,
    // and without the setting the code is 0.
    const auto keep = [](int32_t code) {
        return ImageItemVisitor{3134, ImageItemRole::kFix, "keep " + std::to_string(code)};
    };
    // Used where 26020 is not set. With it on, both the select and the check must change to
    // "printing default only", so that row writes them out in full.
    const ImageItemVisitor selectAlternates = {3209, ImageItemRole::kSelect, "every image"};
    const ImageItemVisitor alternates = {3127, ImageItemRole::kCheck, "every image"};
    // The general item allowing fixes, or not.
    const ImageItemStored allows = {115, 141, {{2000, 'b', 1}}};
    // Differs from the item above only in 2000, so a changed result can come only from that
    // setting.
    const ImageItemStored forbids = {115, 141, {{2000, 'b', 0}}};
    // The comparator is taken from its constant and not written as a number, so the rows follow if
    // its value changes. "folded" is expected only together with an angle limit.
    const std::string folded = std::to_string(GComparatorBase::kLessThan) + " folded";
    // Without a limit the angle is compared with 0 for inequality, and the stored 10 degrees must
    // be ignored.
    const std::string notZero = std::to_string(GComparatorBase::kNotEqual);
    // The OPI check is dropped only when its fix is on and the profile has a single general item
    // that allows fixes. With 2000 off, or with two general items that both allow them, check and
    // fix appear together. Limits count only when their switch is on: 26026 = 7 gives "limit 0"
    // until 26025 is set, and then "limit 7".
    const std::vector<ImageItemRow> rows = {
        {"16 bits",
         113,
         {kImageItemError},
         {},
         3,
         false,
         {{3240, ImageItemRole::kCheck, "bits 16"}},
         {}},
        {"flipped",
         116,
         {},
         {},
         2,
         false,
         {{1127, ImageItemRole::kCheck, "text Image is flipped"}},
         {}},
        {"OPI missing", 115, {}, {}, 2, false, {{1205, ImageItemRole::kCheck, ""}}, {}},
        {"OPI", 108, {}, {allows}, 2, false, {withOPI, opiType(0)}, {}},
        {"OPI fixed where fixes are allowed",
         108,
         {{26018, 'b', 1}},
         {allows},
         2,
         false,
         {},
         {withOPI, {2075, ImageItemRole::kFix, ""}}},
        {"OPI fixed where fixes are not allowed",
         108,
         {{26018, 'b', 1}},
         {forbids},
         2,
         false,
         {withOPI, opiType(0)},
         {withOPI, {2075, ImageItemRole::kFix, ""}}},
        {"OPI fixed in a profile of two general items",
         108,
         {{26018, 'b', 1}},
         {allows, allows},
         2,
         false,
         {withOPI, opiType(0)},
         {withOPI, {2075, ImageItemRole::kFix, ""}}},
        {"incompatible with 1.3", 117, {}, {}, 2, false, {withOPI, opiType(1)}, {}},
        {"incompatible with 2.0", 117, {{26019, 'l', 1}}, {}, 2, false, {withOPI, opiType(2)}, {}},
        {"incompatible with both", 117, {{26019, 'l', 2}}, {}, 2, false, {withOPI, opiType(3)}, {}},
        {"incompatible, version 5", 117, {{26019, 'l', 5}}, {}, 2, false, {}, {}},
        {"alternates", 109, {}, {}, 2, false, {alternates}, {}},
        {"alternates defaulting for printing, keeping that one",
         109,
         {kImageItemSignOff, {26020, 'b', 1}, {26021, 'b', 1}},
         {},
         3,
         true,
         {{3127, ImageItemRole::kCheck, "printing default only"}},
         {{3209, ImageItemRole::kSelect, "printing default only"}, keep(0)}},
        {"alternates, keeping the highest resolution",
         109,
         {{26021, 'b', 1}, {26022, 'l', 1}},
         {},
         2,
         false,
         {alternates},
         {selectAlternates, keep(2)}},
        {"alternates, keeping the lowest resolution",
         109,
         {{26021, 'b', 1}, {26022, 'l', 2}},
         {},
         2,
         false,
         {alternates},
         {selectAlternates, keep(1)}},
        {"alternates, keep choice 7",
         109,
         {{26021, 'b', 1}, {26022, 'l', 7}},
         {},
         2,
         false,
         {alternates},
         {selectAlternates, keep(2)}},
        {"rotated, without a limit",
         114,
         {{26024, 'l', 10}},
         {},
         2,
         false,
         {{1124, ImageItemRole::kCheck,
           "angle 0 compare " + notZero + " aligned ignored, text Image is rotated"}},
         {}},
        {"rotated below 10 degrees",
         114,
         {kImageItemError, {26023, 'b', 1}, {26024, 'l', 10}},
         {},
         3,
         false,
         {{1124, ImageItemRole::kCheck,
           "angle 10 compare " + folded + " aligned ignored, text Image is rotated"}},
         {}},
        {"scaled, without a limit",
         120,
         {{26026, 'l', 7}},
         {},
         2,
         false,
         {{1126, ImageItemRole::kCheck, "limit 0"}},
         {}},
        {"scaled beyond 7 percent",
         120,
         {{26025, 'b', 1}, {26026, 'l', 7}},
         {},
         2,
         false,
         {{1126, ImageItemRole::kCheck, "limit 7"}},
         {}},
        {"sheared",
         118,
         {kImageItemSignOff},
         {},
         3,
         true,
         {{1125, ImageItemRole::kCheck, "text Image is sheared"}},
         {}},
    };
    // The empty check column of the allowed OPI fix is checked as strictly as the filled ones, as
    // the list must have exactly the expected length.
    Run(rows);
}

// Covers the two fixes by kind: 0 for colour and grey images, 1 for 1-bit images. Both begin with
// a select for the unwanted filters and end with the change.
TEST_F(GpetImageItemVisitorsTest, ImageCompressionFixes) {
    // Takes no ASCII argument, unlike its namesake in the compression test, because none of these
    // rows stores an encoding item.
    const auto colour = [](const std::string& filter) {
        return ImageItemCompression("colour " + filter + ", grey " + filter +
                                    ", 1-bit none, mask none, ascii none, on 1100");
    };
    // Only the third switch is on, so colour and grey images must be left alone by the 1-bit fix.
    const auto oneBit = [](const std::string& filter) {
        return ImageItemCompression("colour none, grey none, 1-bit " + filter +
                                    ", mask none, ascii none, on 0010");
    };
    // The last operator 4 ties the image types to the filter select placed in front of them, so
    // the list makes sense only after ImageItemByFilter.
    const std::vector<ImageItemVisitor> greyOrColour = {ImageItemType(2), ImageItemType(3),
                                                        ImageItemOperator(3), ImageItemOperator(4)};
    // The same sequence as a 1-bit compression fix, except that here the filter select comes
    // before the image type and not after it.
    const std::vector<ImageItemVisitor> textAndPaths = {ImageItemType(1),
                                                        ImageItemOperator(4),
                                                        ImageItemKindsSelect(kImageItemText),
                                                        ImageItemKindsSelect(kImageItemPaths),
                                                        ImageItemOperator(3),
                                                        ImageItemOperator(3)};
    // The annotations PDF/X-4 keeps out: every kind but TrapNet and PrinterMark, their appearances.
    const std::vector<ImageItemVisitor> x4Exclusion = {
        {2062, ImageItemRole::kSelect, "annotations 0x4ffd7fff"},
        ImageItemOperator(5),
        {4754, ImageItemRole::kSelect, ""},
        ImageItemOperator(4),
        ImageItemOperator(4)};
    // Sets type to -1, which makes Run use CreateFixItem. The check column stays empty, so each
    // row also proves that these fixes append no checks. The level of 2 is never compared, because
    // there is no check to carry it.
    const auto rowOf = [](const char* name, int32_t kind, int32_t version, bool pdfx,
                          std::vector<ImageItemSet> sets, std::vector<ImageItemVisitor> fix) {
        ImageItemRow row{name, -1, std::move(sets), {}, 2, false, {}, std::move(fix)};
        // Kind, version code and PDF/X switch belong together: code 4 is PDF/X-4 with the switch
        // on and PDF/A-2u with it off.
        row.fixKind = kind;
        row.versionCode = version;
        row.pdfx = pdfx;
        return row;
    };
    // The mask adds up the filters to replace: LZW 0x20, JBIG2 0x80 and JPEG 2000 0x100 give 0x1a0
    // for colour images, and the first two give 0xa0 for 1-bit images. PDF/X-4, X-4p and X-6 leave
    // only 0x20. The annotation exclusion is expected for PDF/X-4 and X-4p but not for X-6,
    // although its mask is the same. Quality step 3 gives DCT 25, step 4 gives 5 and the unlisted
    // step 9 gives 100.
    const std::vector<ImageItemRow> rows = {
        rowOf("PDF/X-4p: LZW images, the annotation exclusion", 0, 5, true, {},
              ImageItemConcat(ImageItemConcat({ImageItemByFilter(0x20)}, greyOrColour),
                              ImageItemConcat(x4Exclusion, {colour("Flate")}))),
        rowOf("PDF/A-2u: LZW, JBIG2 and JPEG 2000 images, no exclusion", 0, 4, false, {},
              ImageItemConcat(ImageItemConcat({ImageItemByFilter(0x1a0)}, greyOrColour),
                              {colour("Flate")})),
        rowOf("PDF/X-1a: no exclusion", 0, 0, true, {{30011, 'l', 0}, {30012, 'l', 3}},
              ImageItemConcat(ImageItemConcat({ImageItemByFilter(0x1a0)}, greyOrColour),
                              {colour("DCT 25")})),
        rowOf("PDF/X-6: LZW images, no exclusion", 0, 8, true, {{30011, 'l', 0}, {30012, 'l', 9}},
              ImageItemConcat(ImageItemConcat({ImageItemByFilter(0x20)}, greyOrColour),
                              {colour("DCT 100")})),
        rowOf("JPEG at quality step 4", 0, 1, true, {{30011, 'l', 0}, {30012, 'l', 4}},
              ImageItemConcat(ImageItemConcat({ImageItemByFilter(0x1a0)}, greyOrColour),
                              {colour("DCT 5")})),
        rowOf("filter choice 2: the change without a filter", 0, 3, true, {{30011, 'l', 2}},
              ImageItemConcat(ImageItemConcat({ImageItemByFilter(0x1a0)}, greyOrColour),
                              {colour("none")})),
        rowOf("one-bit, PDF/X-4: LZW images, the annotation exclusion", 1, 4, true, {},
              ImageItemConcat(ImageItemConcat({ImageItemByFilter(0x20)}, textAndPaths),
                              ImageItemConcat(x4Exclusion, {oneBit("Flate")}))),
        rowOf("one-bit, PDF/A-1b: LZW and JBIG2 images", 1, 1, false, {{30013, 'l', 1}},
              ImageItemConcat(ImageItemConcat({ImageItemByFilter(0xa0)}, textAndPaths),
                              {oneBit("CCITT")})),
        rowOf("one-bit, choice 7 is CCITT", 1, 2, true, {{30013, 'l', 7}},
              ImageItemConcat(ImageItemConcat({ImageItemByFilter(0xa0)}, textAndPaths),
                              {oneBit("CCITT")})),
    };
    // The fix slot runs with logging on and off for these rows too, so the change at the end of
    // each list is checked at level 2 and at level 1.
    Run(rows);
}

} // namespace
