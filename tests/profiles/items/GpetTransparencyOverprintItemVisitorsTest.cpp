// The visitors the transparency, blending-space, black-text, text-size, node-count, empty-page
// and transfer-application items and the transparency, transfer and device-colour fixes of the
// standards items build. One table of settings and profile contents against the visitors each
// slot appends, in order: id, the arguments the visitor was made with, level and sign-off.

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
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
#include "visitors/colour/GOVSelectByColorSpace.h"
#include "visitors/colour/GOVSelectColorRange.h"
#include "visitors/conformance/GOVChangePDFX3DeviceColors.h"
#include "visitors/conformance/GOVChangeRemoveTrans.h"
#include "visitors/document/GOVCheckEmptyPages.h"
#include "visitors/document/GOVCheckLogSelection.h"
#include "visitors/document/GOVRemoveEmptyPages.h"
#include "visitors/document/GOVSelectContentsFromForm.h"
#include "visitors/document/GOVSelectFormFromContents.h"
#include "visitors/document/GOVSetReportContext.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVSelectType.h"
#include "visitors/output/GOVChangeApplyTR.h"
#include "visitors/output/GOVChangeBlendingColorSpace.h"
#include "visitors/output/GOVChangeOptOnAllSeps.h"
#include "visitors/output/GOVChangeOverprint.h"
#include "visitors/output/GOVChangeRemoveTR.h"
#include "visitors/output/GOVCheckOverprint.h"
#include "visitors/output/GOVCheckPathLength.h"
#include "visitors/output/GOVCheckTextPointSize.h"
#include "visitors/output/GOVSelectByOverprint.h"
#include "visitors/output/GOVSelectNumOfColorPlates.h"
#include "visitors/output/GOVSelectTextPointSize.h"
#include "visitors/output/GOVSelectTransparency.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// A setting to store: kind 'b' bool, 'l' long, 'd' double; ICC-profile settings 'g', 'r' and
// 'c' a gray, RGB or CMYK profile of the resources, 'n' a profile name without a profile.
struct TransSet {
    // Setting number handed to SetSetting or SetICCProfileSetting. The same number is used in the
    // rows whether the setting belongs to the tested item or to one stored in the profile.
    int32_t key;
    // A letter outside the list above takes the last branch of TransApply and is stored as a
    // double, so a new kind needs its own branch there.
    char kind;
    // One field carries all value types: a bool is stored as number != 0, a long is cast to
    // int32_t, a double goes in as it is. The profile kinds ignore it, which is why their rows
    // write 0.
    double number;
};

// An item stored in the profile the slots are asked with.
struct TransStored {
    // Category of the profile whose item array the written item is appended to; Run also switches
    // this category on.
    int32_t category;
    // Passed to CreateItem, so it has to be a type that RegisterProfileItemClasses makes known;
    // otherwise the row stops at the null assertion in Run.
    int32_t type;
    std::vector<TransSet> sets;
};

// A check takes the row's level and sign-off, a select keeps no logging, a change follows the
// fix logging switch.
enum class TransRole { kCheck, kSelect, kFix };

// One expected entry of a visitor list. The id and the text are compared with the built visitor,
// the role stands for the level and sign-off pair that ExpectList looks up. An empty detail is an
// expectation too: TransDetailOf must find nothing to tell about that visitor.
struct TransVisitor {
    int32_t id;
    TransRole role;
    std::string detail;
};

// An item by its type, or a fix of the standards items by its kind (type -1).
struct TransRow {
    // Goes into the failure trace, so it should tell the rows of one table apart.
    const char* name;
    // Any negative value sends Run to CreateFixItem with the last three fields; zero and above
    // goes to CreateItem and those three are then ignored.
    int32_t type;
    std::vector<TransSet> sets;
    std::vector<TransStored> profile;
    // The complete result of the check slot in order. An empty list demands that nothing is
    // appended, it does not skip the comparison.
    std::vector<TransVisitor> check;
    // Compared twice, with fix logging on and off. Only the level of the kFix entries may differ
    // between the two passes, so ids, order and details have to hold for both.
    std::vector<TransVisitor> fix;
    // The last three fields matter only for rows with a negative type. They have defaults so that
    // the item rows can end after the fix list.
    int32_t fixKind = -1;
    int32_t versionCode = 0;
    bool pdfx = false;
};

// QZV_SOURCE_DIR has to be a string literal, since it is joined with the folder at compile time.
// The file argument is relative to the ICC folder and may hold a subfolder, as the CMYK profile
// does.
GpetProfileItem::ProfileHandle TransProfile(const char* file) {
    return GCICCProfileCache::Instance()->GetProfile(
        GPathName(GString((std::string(QZV_SOURCE_DIR "/Resources/ICC/") + file).c_str())));
}

// Settings are stored in the order of the list. The letter picks both the setter and the value
// type, so {22000, 'd', 4.25} becomes a double setting and {22002, 'l', 3} an int32_t one. An
// empty list leaves the item as it was created.
void TransApply(GpetProfileItem& item, const std::vector<TransSet>& sets) {
    for (const TransSet& s : sets) {
        if (s.kind == 'g')
            item.SetICCProfileSetting(s.key, TransProfile("Generic Ostrivo Gray.icm"),
                                      GString("gray"));
        else if (s.kind == 'r')
            item.SetICCProfileSetting(s.key, TransProfile("AdobeRGB1998.icc"), GString("rgb"));
        else if (s.kind == 'c')
            item.SetICCProfileSetting(s.key, TransProfile("WAN-IFRA/ISOcoated_v2_eci.icc"),
                                      GString("cmyk"));
        else if (s.kind == 'n')
            item.SetICCProfileSetting(s.key, GpetProfileItem::ProfileHandle(),
                                      GString("named only"));
        else if (s.kind == 'b')
            item.SetSetting(s.key, MakeSettingValue<bool>(s.number != 0));
        else if (s.kind == 'l')
            item.SetSetting(s.key, MakeSettingValue<int32_t>(int32_t(s.number)));
        else
            item.SetSetting(s.key, MakeSettingValue<double>(s.number));
    }
}

// %g keeps six significant digits and drops trailing zeros, so 1.0 reads "1" and 12.5 reads
// "12.5". It also hides rounding noise: 1 - 0.97 is not exactly 0.03 in binary, yet prints as
// "0.03", which lets the rows compare thresholds as text.
std::string TransNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Compares whole sets, not membership: text together with paths gives "other kinds", not "text".
// Expected and built visitors both pass through here, so a row that needs a further set should
// first get a name of its own in this function.
std::string TransKinds(const GOObjectKindSet& kinds) {
    const GOObjectKindSet paths =
        GOObjectKindSet(GOPath::kKind) | GOObjectKindSet(GOSubPath::kKind);
    if (kinds == GOObjectKindSet(GOText::kKind))
        return "text";
    if (kinds == paths)
        return "paths";
    if (kinds == GOObjectKindSet(GOImageInterface::kKind))
        return "images";
    return "other kinds";
}

std::string TransRanges(const GOVSelectColorRange& range) {
    std::string out = "range space " + std::to_string(range.GetColorSpaceType()) + " part " +
                      std::to_string(range.GetCheckWhat());
    for (int32_t i = 0; i < 4; ++i)
        out += " " + TransNumber(range.GetRangeStart(i)) + ".." + TransNumber(range.GetRangeEnd(i));
    if (range.GetCheckConvertedValues())
        out += " converted";
    if (range.GetColorSpaceType() == GOColorSpaceResource::kSeparation)
        out += std::string(range.GetSelectAllSpotColors() ? " every spot" : " named ") +
               GBuffer::ToStdString(range.GetColorantName());
    if (range.GetAllowSpotColorsInDeviceN())
        out += " spots in DeviceN";
    return out;
}

// "ICCBased" here means just that a space is set; its type and its profile are not looked at. The
// rows can therefore tell which of the three device spaces gets a replacement, and for which
// version.
std::string TransSpaces(const GOVChangePDFX3DeviceColors& change) {
    const auto one = [](const GOVChangePDFX3DeviceColors::Space& space) {
        return space.Get() == nullptr ? std::string("none") : std::string("ICCBased");
    };
    return "gray " + one(change.GetGray()) + ", RGB " + one(change.GetRGB()) + ", CMYK " +
           one(change.GetCMYK()) + ", version " + std::to_string(change.GetPDFXVersion());
}

// The arguments of the visitors these items build.
std::string TransDetailOf(const GOVisitorBase* visitor, const GADict& scratch) {
    // The casts are tried from top to bottom and the first match decides the text. A class derived
    // from one tested earlier would be described as its base, so a more derived visitor has to be
    // tested before its base.
    if (const auto* op = dynamic_cast<const GOVSelectOperator*>(visitor))
        return "operator " + std::to_string(op->GetCode());
    if (const auto* type = dynamic_cast<const GOVSelectType*>(visitor))
        return "kinds " + TransKinds(type->GetKinds());
    // Three fixed places for fill, stroke and spot colour, with a dash for a flag that is off.
    // "transparency ---" is thus a select with none of the three restrictions, and "--p" would be
    // spot colour alone.
    if (const auto* select = dynamic_cast<const GOVSelectTransparency*>(visitor))
        return std::string("transparency ") + (select->GetCheckFill() ? "f" : "-") +
               (select->GetCheckStroke() ? "s" : "-") + (select->GetCheckSpotColor() ? "p" : "-");
    if (const auto* remove = dynamic_cast<const GOVChangeRemoveTrans*>(visitor))
        return std::string("remove ") + (remove->GetCheckFill() ? "f" : "-") +
               (remove->GetCheckStroke() ? "s" : "-") + (remove->GetCheckSpotColor() ? "p" : "-");
    if (const auto* context = dynamic_cast<const GOVSetReportContext*>(visitor))
        return "context " + std::to_string(context->GetContextID());
    if (const auto* contents = dynamic_cast<const GOVSelectContentsFromForm*>(visitor))
        return "contents " + std::to_string(contents->GetSelectAction());
    if (const auto* forms = dynamic_cast<const GOVSelectFormFromContents*>(visitor))
        return forms->IsInnermostOnly() ? "innermost form" : "forms";
    // A paint that is not tested prints a dash instead of its state, since 0 is a meaningful
    // state: "fill 0 stroke -" looks for fills with overprint off and does not test the stroke.
    if (const auto* by = dynamic_cast<const GOVSelectByOverprint*>(visitor))
        return "overprint fill " +
               (by->GetFillCheck() ? std::to_string(int(by->GetFillState())) : "-") + " stroke " +
               (by->GetStrokeCheck() ? std::to_string(int(by->GetStrokeState())) : "-");
    // Prints the two requests but not the third constructor argument, the variant, so a difference
    // in the variant shows up in a row only if it changes the id.
    if (const auto* change = dynamic_cast<const GOVChangeOverprint*>(visitor))
        return "set overprint " + std::to_string(change->GetFillRequest()) + " " +
               std::to_string(change->GetStrokeRequest());
    if (const auto* all = dynamic_cast<const GOVChangeOptOnAllSeps*>(visitor))
        return std::string("all separations ") + (all->GetChangeFillColor() ? "fill" : "-") +
               (all->GetChangeStrokeColor() ? " stroke" : " -");
    if (const auto* blend = dynamic_cast<const GOVChangeBlendingColorSpace*>(visitor))
        return "blending " + std::to_string(blend->GetGroupTarget()) + " " +
               std::to_string(blend->GetSoftMaskTarget());
    // The purpose is printed in hex because it is a set of bits: the value for everything, 0xC400,
    // is 0x4400 of text and line art combined with 0x8000 of images.
    if (const auto* apply = dynamic_cast<const GOVChangeApplyTR*>(visitor)) {
        char text[48];
        std::snprintf(text, sizeof text, "apply 0x%X spots %d", unsigned(apply->GetPurpose()),
                      int(apply->GetSpotcolorBehaviour()));
        return text;
    }
    if (const auto* removeTR = dynamic_cast<const GOVChangeRemoveTR*>(visitor))
        return "remove transfer " + std::to_string(removeTR->GetVariant());
    if (const auto* device = dynamic_cast<const GOVChangePDFX3DeviceColors*>(visitor))
        return TransSpaces(*device);
    // The first number is the comparison operator, the second the number of plates compared with;
    // "plates 5 3 fill stroke" tests both paints.
    if (const auto* plates = dynamic_cast<const GOVSelectNumOfColorPlates*>(visitor))
        return "plates " + std::to_string(plates->GetOperator()) + " " +
               std::to_string(plates->GetReference()) + (plates->GetFill() ? " fill" : "") +
               (plates->GetStroke() ? " stroke" : "");
    if (const auto* size = dynamic_cast<const GOVCheckTextPointSize*>(visitor))
        return "size " + TransNumber(size->GetPointSize()) + " flavour " +
               std::to_string(size->GetFlavor()) + " plates " + std::to_string(size->GetPlates());
    if (const auto* small = dynamic_cast<const GOVSelectTextPointSize*>(visitor))
        return "text size " + std::to_string(small->GetOperator()) + " " +
               TransNumber(small->GetReference());
    if (const auto* nodes = dynamic_cast<const GOVCheckPathLength*>(visitor))
        return "nodes " + std::to_string(nodes->GetNumNodes());
    // The check and the removal of empty pages produce the same wording on purpose of the table: a
    // row shows directly that both were made with the same box and the same two flags, and the id
    // tells them apart.
    if (const auto* empty = dynamic_cast<const GOVCheckEmptyPages*>(visitor))
        return std::string("empty ") + (empty->GetIgnoreObjectsOutsidePageBox() ? "inside " : "") +
               "box " + std::to_string(empty->GetPageBox()) +
               (empty->GetIgnoreWhiteAndInvisibleObjects() ? " visible" : "");
    if (const auto* empty = dynamic_cast<const GOVRemoveEmptyPages*>(visitor))
        return std::string("empty ") + (empty->GetIgnoreObjectsOutsidePageBox() ? "inside " : "") +
               "box " + std::to_string(empty->GetPageBox()) +
               (empty->GetIgnoreWhiteAndInvisibleObjects() ? " visible" : "");
    if (const auto* range = dynamic_cast<const GOVSelectColorRange*>(visitor))
        return TransRanges(*range);
    // Three lines, each with its own switch. The type of a line that is off is replaced, so a
    // leftover type in it cannot make two equal selects look different.
    if (const auto* space = dynamic_cast<const GOVSelectByColorSpace*>(visitor)) {
        // A line that is off as -1.
        const auto line = [space](int32_t index) {
            return std::to_string(space->IsLineOn(index) ? space->GetLineType(index) : -1);
        };
        return "space " + line(0) + " " + line(1) + " " + line(2);
    }
    // Filled for the overprint check only and not returned at once, because that visitor also
    // carries a message text. The two are joined below to read like "overprint check fill objects
    // 16384, text Black text does not overprint".
    std::string detail;
    if (dynamic_cast<const GOVCheckOverprint*>(visitor)) {
        // No getters: the stored settings tell the paints and objects tested.
        const GADict dict(scratch.GetDoc(), GAObjectImp::kCreateDirect);
        // Wraps a new direct dictionary made for this call. Settings written for an earlier
        // visitor therefore cannot be read back as those of this one; the scratch argument serves
        // only to give the document.
        const GOTaggedRecord record(dict, false, false);
        visitor->WriteSettings(record);
        bool fill = false;
        bool stroke = false;
        int32_t types = 0;
        record.ReadBool(GOVCheckOverprint::kFillCheckTag, fill);
        record.ReadBool(GOVCheckOverprint::kStrokeCheckTag, stroke);
        record.ReadLong(GOVCheckOverprint::kObjectTypeTag, types);
        detail = std::string("overprint check") + (fill ? " fill" : "") +
                 (stroke ? " stroke" : "") + " objects " + std::to_string(types);
    }
    // Only the first text is shown. The count is tested before the access, so a visitor without
    // texts gives "log " with nothing after it.
    if (const auto* log = dynamic_cast<const GOVCheckLogSelection*>(visitor))
        return "log " + (log->GetTexts().GetCount() > 0
                             ? GString::ToStdString(log->GetTexts()[0], GUtf8EncodingGet())
                             : std::string());
    // The table may be null. The first entry with a non-empty enUS text wins; entries without one
    // are passed over, and texts in other languages do not count.
    if (const GRDBCustomMessageTable* custom = visitor->GetCustomMessages()) {
        for (int32_t i = 0; i < custom->Count(); ++i) {
            const GString* text = custom->At(i).mTexts.Find(GString("enUS"));
            if (text && !text->IsEmpty())
                return detail + (detail.empty() ? "" : ", ") + "text " +
                       GString::ToStdString(*text, GUtf8EncodingGet());
        }
    }
    // Empty for a visitor that matches none of the casts and has no enUS message. The rows write
    // this as "", for example for id 3004, and then check just the id, the level and the sign-off.
    return detail;
}

// Builds a real operator to take the id from it, so the rows state only the operator code. The
// codes are what distinguishes the entries, since all of them share one class.
TransVisitor TransOperator(int32_t code) {
    const GOVSelectOperator op(code);
    return {op.GetID(), TransRole::kSelect, "operator " + std::to_string(code)};
}

// The text comes from the set passed in, not from the visitor built here, so the comparison also
// covers that the item handed over the same set.
TransVisitor TransKindsSelect(const GOObjectKindSet& kinds) {
    const GOVSelectType select(kinds);
    return {select.GetID(), TransRole::kSelect, "kinds " + TransKinds(kinds)};
}

// Used by the transparency item and by both the overprint and spot colour items, as well as by the
// transparency fix of the standards items. All of them have to start from the same unrestricted
// select.
const TransVisitor kAnyTransparency = {3143, TransRole::kSelect, "transparency ---"};
// The counterpart of the unrestricted select: the change must not be narrowed to fill, stroke or
// spot colour either, or it would leave some of the selected objects as they are.
const TransVisitor kRemoveAnyTransparency = {3133, TransRole::kFix, "remove ---"};
const TransVisitor kContentsOfForms = {4769, TransRole::kSelect, "contents 0"};
const TransVisitor kFormsOfContents = {4829, TransRole::kSelect, "forms"};
// No arguments are visible for this one, so the id alone identifies it. It precedes both the check
// and the fix of the blending-space item.
const TransVisitor kTransparentPages = {3148, TransRole::kSelect, ""};
// Closes the lists that begin with a report context, after the log check, so that the context
// covers this item's check and not what follows it.
const TransVisitor kResetContext = {4327, TransRole::kSelect, ""};

// The change is built only for its id; the detail is put together from the arguments. The variant
// goes into the constructor and is not part of the text. The role is left to the caller.
TransVisitor TransSetOverprint(int32_t fill, int32_t stroke, int32_t variant, TransRole role) {
    const GOVChangeOverprint change(fill, stroke, variant);
    return {change.GetID(), role,
            "set overprint " + std::to_string(fill) + " " + std::to_string(stroke)};
}

// Takes lists of lists so that a row can mix shared sequences with single visitors in braces.
// Order is kept and nothing is merged, since a repeated operator is a separate entry in the
// visitor list.
std::vector<TransVisitor> TransConcat(std::vector<std::vector<TransVisitor>> parts) {
    std::vector<TransVisitor> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Black paint of the part (1 fill, 2 stroke), at a threshold of 0.97.
std::vector<TransVisitor> TransBlack(int32_t part) {
    // The part appears inside the text of each range, whereas the colour-space selects express it
    // by the line they switch on.
    const std::string p = std::to_string(part);
    const auto range = [](const std::string& text) {
        return TransVisitor{1229, TransRole::kSelect, text};
    };
    const auto space = [&](int32_t kind) {
        return TransVisitor{2104, TransRole::kSelect,
                            "space " + std::to_string(part == 1 ? kind : -1) + " " +
                                std::to_string(part == 2 ? kind : -1) + " -1"};
    };
    // The names are turned into numbers because TransRanges prints the numeric type; taking them
    // from the resource class keeps the texts right if the numbers change.
    const std::string cmyk = std::to_string(GOColorSpaceResource::kDeviceCMYK);
    const std::string gray = std::to_string(GOColorSpaceResource::kDeviceGray);
    const std::string rgb = std::to_string(GOColorSpaceResource::kDeviceRGB);
    const std::string sep = std::to_string(GOColorSpaceResource::kSeparation);
    const std::string devn = std::to_string(GOColorSpaceResource::kDeviceN);
    // Black lies at opposite ends of the scales. With a threshold of 0.97, ink spaces need the
    // black component in 0.97..1, the fourth one in CMYK and DeviceN and the first in the
    // Separation named Black. Gray and RGB are additive, so there every component must be in 0..1
    // - 0.97, that is 0..0.03. Operators follow the selects they join, in postfix order: ten
    // selects and nine operators, so moving an entry changes what is joined.
    return {range("range space " + cmyk + " part " + p + " 0..1 0..1 0..1 0.97..1"),
            range("range space " + gray + " part " + p + " 0..0.03 0..1 0..1 0..1"),
            TransOperator(3),
            range("range space " + rgb + " part " + p + " 0..0.03 0..0.03 0..0.03 0..1"),
            TransOperator(3),
            range("range space " + sep + " part " + p + " 0.97..1 0..1 0..1 0..1 named Black"),
            TransOperator(3),
            range("range space " + devn + " part " + p + " 0..1 0..1 0..1 0.97..1"),
            TransOperator(3),
            space(4),
            space(3),
            TransOperator(3),
            space(6),
            TransOperator(3),
            space(5),
            TransOperator(3),
            range("range space " + rgb + " part " + p + " 0..0.03 0..0.03 0..0.03 0..1 converted"),
            TransOperator(4),
            TransOperator(3)};
}

// The overprint check of black text: the stroke (paint 2) or the fill (paint 1).
TransVisitor TransBlackCheck(int32_t part) {
    // The text is the enUS custom message of the visitor, appended by TransDetailOf after the
    // stored settings. Both paints share the message and the object type, so only the paint word
    // tells the two checks apart.
    return {3135, TransRole::kCheck,
            std::string("overprint check") + (part == 1 ? " fill" : " stroke") +
                " objects 16384, text Black text does not overprint"};
}

// The transparency item with its fix switched on. Stored in the profile, it makes the fixes of
// types 82, 83 and 84 build nothing, while their checks stay unchanged.
const TransStored kRemovingTransparency = {105, 81, {{17000, 'b', 1}}};
// The same item with the fix off. It shows that the other items look at the setting and not merely
// at the presence of a transparency item.
const TransStored kKeepingTransparency = {105, 81, {{17000, 'b', 0}}};
// Affects the black-text item: its check disappears when its own fix, 22005, is on as well. With
// that fix off the check is still built.
const TransStored kFixesAllowed = {115, 141, {{2000, 'b', 1}}};

class GpetTransparencyOverprintItemVisitorsTest : public ::testing::Test {
protected:
    // Runs before each test, because the tests ask the item manager for items by number and need
    // the classes registered by then.
    void SetUp() override { RegisterProfileItemClasses(); }

    // The report argument matters for kFix entries alone. Check lists hold none, so the value
    // passed for them makes no difference.
    void ExpectList(const GOVisitorList& list, const std::vector<TransVisitor>& want, bool report) {
        // The whole built list is described before anything is asserted, so a failure shows the
        // actual sequence and not just the first entry that differs.
        std::string got;
        for (int32_t i = 0; i < list.GetCount(); ++i)
            got += std::to_string(list.At(i)->GetID()) + " " + TransDetailOf(list.At(i), mScratch) +
                   "; ";
        // Has to be fatal: the loop below indexes the built list by the expected size. The
        // assertion leaves this function only, and Run goes on with the next list.
        ASSERT_EQ(list.GetCount(), int32_t(want.size())) << got;
        for (size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(i);
            const GOVisitorBase* visitor = list.At(int32_t(i));
            ASSERT_NE(visitor, nullptr);
            const TransVisitor& w = want[i];
            EXPECT_EQ(visitor->GetID(), w.id) << got;
            EXPECT_EQ(TransDetailOf(visitor, mScratch), w.detail);
            switch (w.role) {
            case TransRole::kCheck:
                // Level 3 belongs to the value 2 that Run stores under 100004; the two scales are
                // not the same, so changing one means changing the other.
                EXPECT_EQ(visitor->GetSeverity(), 3);
                EXPECT_TRUE(visitor->IsSignOffAllowed());
                break;
            case TransRole::kSelect:
                // Level 1 in both logging modes: a select must not inherit the level or the
                // sign-off of the item, or it would report objects that are merely candidates.
                EXPECT_EQ(visitor->GetSeverity(), 1);
                EXPECT_FALSE(visitor->IsSignOffAllowed());
                break;
            case TransRole::kFix:
                // With logging off a change has the same level as a select. Sign-off stays off in
                // both cases, even though the item allows it for its check.
                EXPECT_EQ(visitor->GetSeverity(), report ? 2 : 1);
                EXPECT_FALSE(visitor->IsSignOffAllowed());
                break;
            }
        }
    }

    void Run(const std::vector<TransRow>& rows) {
        for (const TransRow& row : rows) {
            SCOPED_TRACE(row.name);
            // A new profile for each row, so the items stored for one row cannot switch off the
            // fixes of the next.
            GmProfile profile(mDoc.Record().GetDoc());
            for (const TransStored& s : row.profile) {
                // The stored item lives in the profile as a dictionary. The item object is needed
                // only to write it and is gone at the end of each pass.
                const GADict dict(mDoc.Record().GetDoc(), GAObjectImp::kCreateDirect);
                auto stored = GpetProfileItemManager::Instance().CreateItem(s.type);
                // Fatal for the whole table: an assertion here leaves Run, and the remaining rows
                // are not tried.
                ASSERT_NE(stored, nullptr);
                TransApply(*stored, s.sets);
                // Comes after TransApply, since the dictionary receives the settings the item has
                // at this moment; later changes to the object would not reach the profile.
                stored->Write(GOTaggedRecord(dict, false, false));
                GAArray(profile.GetCategoryItems(s.category, true)).Append(dict);
                profile.SetCategoryOn(s.category, true);
            }
            std::unique_ptr<GpetProfileItem> item;
            if (row.type < 0)
                item = GpetProfileItemManager::Instance().CreateFixItem(row.fixKind,
                                                                        row.versionCode, row.pdfx);
            else
                item = GpetProfileItemManager::Instance().CreateItem(row.type);
            ASSERT_NE(item, nullptr);
            // Error level with sign-off allowed.
            item->SetSetting(100004, MakeSettingValue<int32_t>(2));
            // Applied after the level, so a row may override it by listing 100004 itself; the
            // kCheck expectation would then have to change too.
            TransApply(*item, row.sets);
            GOVisitorList check(true);
            // The same item object serves this call and both fix passes below. Building visitors
            // must therefore leave the item's settings alone, or a later list would differ.
            item->CreateCheckVisitors(profile, check);
            ExpectList(check, row.check, true);
            for (const bool report : {true, false}) {
                SCOPED_TRACE(report);
                // A fresh list for each pass, because ExpectList compares the complete contents
                // and would count visitors left from the pass before.
                GOVisitorList fix(true);
                item->CreateFixVisitors(profile, report, fix);
                ExpectList(fix, row.fix, report);
            }
        }
    }

    // Must stay declared before mScratch: members are initialised in declaration order, and
    // mScratch takes its document from here.
    recordfile::RecordDocument mDoc;
    // Never written to; it hands the document to TransDetailOf, which makes its own dictionary
    // when it needs one.
    GADict mScratch{mDoc.Record().GetDoc(), GAObjectImp::kCreateDirect};
};

// Covers types 81 to 84. The checks do not depend on the profile; the fixes of 82, 83 and 84 do,
// since nothing is left for them to change once the transparency item removes transparency.
TEST_F(GpetTransparencyOverprintItemVisitorsTest, TransparencyItems) {
    // Shared by the check and the fix of type 83, so both work on the same objects. The two
    // overprint selects are separate and joined by operator 3, so overprint on either paint is
    // enough; operator 4 then ties the result to the selects before them.
    const std::vector<TransVisitor> overprintFound = {
        kAnyTransparency,
        kContentsOfForms,
        {2103, TransRole::kSelect, "overprint fill 1 stroke -"},
        {2103, TransRole::kSelect, "overprint fill - stroke 1"},
        TransOperator(3),
        TransOperator(4)};
    const std::vector<TransVisitor> spotFound = {
        kAnyTransparency, kContentsOfForms, {2006, TransRole::kSelect, ""}, TransOperator(4)};
    // Added in the fixes and absent from the checks: the change also has to reach the forms that
    // hold the objects found, while the report names only the objects themselves.
    const std::vector<TransVisitor> withForms = {TransOperator(8), kFormsOfContents,
                                                 TransOperator(3)};
    // The context has to be set before the selects and reset after the log check. The spot colour
    // list below has the same frame with another context number and another text.
    const std::vector<TransVisitor> overprintCheck = TransConcat(
        {{{4326, TransRole::kSelect, "context 4308308"}},
         overprintFound,
         {{2079, TransRole::kCheck, "log Transparent objects set to overprint have been found"},
          kResetContext}});
    const std::vector<TransVisitor> spotCheck = TransConcat(
        {{{4326, TransRole::kSelect, "context 4308307"}},
         spotFound,
         {{2079, TransRole::kCheck, "log Transparent objects using a spot color have been found"},
          kResetContext}});
    const TransVisitor blendingCheck = {3144, TransRole::kCheck, ""};
    // The first number follows the setting 17006, the second, for soft masks, is 4 in each of the
    // rows.
    const auto blending = [](int32_t space) {
        return std::vector<TransVisitor>{
            kTransparentPages, {3145, TransRole::kFix, "blending " + std::to_string(space) + " 4"}};
    };
    // The switches add their change independently: 17003 the removal and 17004 the overprint
    // change for type 83, 17001 and 17002 likewise for type 82, whose fix also starts with
    // operator 1. With two transparency items stored, the first one off and the second on, the fix
    // is still built. For type 84, 17006 as 0, 1 and 7 gives the targets 1, 2 and 3, so 7 ends as
    // "blending 3 4".
    const std::vector<TransRow> rows = {
        {"transparency, fix off", 81, {}, {}, {{3004, TransRole::kCheck, ""}}, {}},
        {"transparency, fix on",
         81,
         {{17000, 'b', 1}},
         {},
         {{3004, TransRole::kCheck, ""}},
         {kAnyTransparency, kRemoveAnyTransparency}},
        {"overprint, both fixes off", 83, {}, {}, overprintCheck, {}},
        {"overprint, both fixes on",
         83,
         {{17003, 'b', 1}, {17004, 'b', 1}},
         {kKeepingTransparency},
         overprintCheck,
         TransConcat({overprintFound,
                      withForms,
                      {kRemoveAnyTransparency, TransSetOverprint(0, 0, 0, TransRole::kFix)}})},
        {"overprint, only switched off",
         83,
         {{17004, 'b', 1}},
         {},
         overprintCheck,
         TransConcat({overprintFound, withForms, {TransSetOverprint(0, 0, 0, TransRole::kFix)}})},
        {"overprint under a removing transparency item",
         83,
         {{17003, 'b', 1}, {17004, 'b', 1}},
         {kRemovingTransparency},
         overprintCheck,
         {}},
        {"overprint: only the first transparency item counts",
         83,
         {{17003, 'b', 1}},
         {kKeepingTransparency, kRemovingTransparency},
         overprintCheck,
         TransConcat({overprintFound, withForms, {kRemoveAnyTransparency}})},
        {"spot colour, removal only",
         82,
         {{17001, 'b', 1}},
         {},
         spotCheck,
         TransConcat({{TransOperator(1)}, spotFound, withForms, {kRemoveAnyTransparency}})},
        {"spot colour, set to overprint",
         82,
         {{17002, 'b', 1}},
         {},
         spotCheck,
         TransConcat({{TransOperator(1)},
                      spotFound,
                      withForms,
                      {TransSetOverprint(2, 2, 0, TransRole::kFix)}})},
        {"spot colour under a removing transparency item",
         82,
         {{17001, 'b', 1}, {17002, 'b', 1}},
         {kRemovingTransparency},
         spotCheck,
         {}},
        {"blending space, fix off",
         84,
         {{17006, 'l', 1}},
         {},
         {kTransparentPages, blendingCheck},
         {}},
        {"blending space gray",
         84,
         {{17005, 'b', 1}, {17006, 'l', 0}},
         {},
         {kTransparentPages, blendingCheck},
         blending(1)},
        {"blending space RGB",
         84,
         {{17005, 'b', 1}, {17006, 'l', 1}},
         {},
         {kTransparentPages, blendingCheck},
         blending(2)},
        {"blending space 7: CMYK",
         84,
         {{17005, 'b', 1}, {17006, 'l', 7}},
         {},
         {kTransparentPages, blendingCheck},
         blending(3)},
        {"blending space under a removing transparency item",
         84,
         {{17005, 'b', 1}, {17006, 'l', 2}},
         {kRemovingTransparency},
         {kTransparentPages, blendingCheck},
         {}},
    };
    Run(rows);
}

// Covers types 42, 102, 104, 106 and 75. Type 75 does not go through Run, because its check list
// is left empty in the rows without being compared.
TEST_F(GpetTransparencyOverprintItemVisitorsTest, TextPathPageAndTransferItems) {
    const GOObjectKindSet text(GOText::kKind);
    const GOObjectKindSet paths =
        GOObjectKindSet(GOPath::kKind) | GOObjectKindSet(GOSubPath::kKind);
    const TransVisitor allText = TransKindsSelect(text);
    // Replaces the select of all text when 22003 is on; the 12.5 is the value of 22004.
    const TransVisitor small = {1233, TransRole::kSelect, "text size 2 12.5"};
    // Stroke first, then fill, each with its own check visitor. The text select is repeated before
    // the second paint, because the first check ends the first selection.
    const auto blackCheck = [&](const TransVisitor& texts) {
        return TransConcat({{TransOperator(1), texts},
                            TransBlack(2),
                            {TransOperator(4), TransBlackCheck(2), texts},
                            TransBlack(1),
                            {TransOperator(4), TransBlackCheck(1)}});
    };
    // Runs in the opposite order to the check, fill before stroke. Each half also selects
    // overprint state 0 of its paint, so text that already overprints is not changed. The change
    // then requests 2 for that paint and passes 999 in the place of the other, and the separations
    // change is limited to the same paint.
    const auto blackFix = [&](const TransVisitor& texts) {
        return TransConcat({{TransOperator(1), texts},
                            TransBlack(1),
                            {TransOperator(4),
                             {2103, TransRole::kSelect, "overprint fill 0 stroke -"},
                             TransOperator(4),
                             {1016, TransRole::kFix, "set overprint 2 999"},
                             {4321, TransRole::kFix, "all separations fill -"},
                             texts},
                            TransBlack(2),
                            {TransOperator(4),
                             {2103, TransRole::kSelect, "overprint fill - stroke 0"},
                             TransOperator(4),
                             {1016, TransRole::kFix, "set overprint 999 2"},
                             {4321, TransRole::kFix, "all separations - stroke"}}});
    };
    // Takes the hex text as TransDetailOf prints it, with capital digits; the spot colour
    // behaviour is 0 in all these rows.
    const auto apply = [](const char* purpose) {
        return TransVisitor{3185, TransRole::kFix, std::string("apply ") + purpose + " spots 0"};
    };
    // In the empty-page rows 6039 decides whether the box counts: off gives box 1 although 6040 is
    // 2, on turns 6040 into box 4 for 2 and box 2 for 1. The removal needs 6052. For text size,
    // 22001 switches to another check id, flavour 3 and a plates select in front; without it
    // plates is -1. For the transfer, 16000 picks the objects and 16003 as 2 builds no fix at all.
    const std::vector<TransRow> rows = {
        {"empty pages, box off with trim chosen: media box",
         42,
         {{6039, 'b', 0}, {6040, 'l', 2}, {6074, 'b', 1}},
         {},
         {{1191, TransRole::kCheck, "empty box 1 visible"}},
         {}},
        {"empty pages inside the trim box, removed",
         42,
         {{6039, 'b', 1}, {6040, 'l', 2}, {6074, 'b', 0}, {6052, 'b', 1}},
         {},
         {{1191, TransRole::kCheck, "empty inside box 4"}},
         {{1043, TransRole::kFix, "empty inside box 4"}}},
        {"empty pages inside the bleed box",
         42,
         {{6039, 'b', 1}, {6040, 'l', 1}, {6074, 'b', 1}, {6052, 'b', 1}},
         {},
         {{1191, TransRole::kCheck, "empty inside box 2 visible"}},
         {{1043, TransRole::kFix, "empty inside box 2 visible"}}},
        {"nodes", 102, {{23003, 'l', 999}}, {}, {{1123, TransRole::kCheck, "nodes 999"}}, {}},
        {"text size on any plates",
         104,
         {{22000, 'd', 4.25}},
         {},
         {TransOperator(1), {1121, TransRole::kCheck, "size 4.25 flavour 1 plates -1"}},
         {}},
        {"text size on three plates",
         104,
         {{22000, 'd', 6}, {22001, 'b', 1}, {22002, 'l', 3}},
         {},
         {{1226, TransRole::kSelect, "plates 5 3 fill stroke"},
          {1147, TransRole::kCheck, "size 6 flavour 3 plates 3"}},
         {}},
        {"black text, fix off", 106, {}, {}, blackCheck(allText), {}},
        {"black text of 12.5 pt at most, fixed without a general item",
         106,
         {{22003, 'b', 1}, {22004, 'd', 12.5}, {22005, 'b', 1}},
         {},
         blackCheck(small),
         blackFix(small)},
        {"black text fixed in a profile allowing fixes: no check",
         106,
         {{22005, 'b', 1}},
         {kFixesAllowed},
         {},
         blackFix(allText)},
        {"black text, fix off in a profile allowing fixes",
         106,
         {},
         {kFixesAllowed},
         blackCheck(allText),
         {}},
        {"transfer applied to text and line art",
         75,
         {{16000, 'l', 0}, {16002, 'b', 1}, {16003, 'l', 1}},
         {},
         {},
         {TransKindsSelect(text), TransKindsSelect(paths), TransOperator(3), apply("0x4400")}},
        {"transfer applied to images",
         75,
         {{16000, 'l', 1}, {16002, 'b', 1}, {16003, 'l', 1}},
         {},
         {},
         {TransKindsSelect(GOObjectKindSet(GOImageInterface::kKind)), apply("0x8000")}},
        {"transfer applied to everything",
         75,
         {{16000, 'l', 2}, {16002, 'b', 1}, {16003, 'l', 1}},
         {},
         {},
         {TransOperator(1), apply("0xC400")}},
        {"transfer, method 2: nothing",
         75,
         {{16000, 'l', 0}, {16002, 'b', 1}, {16003, 'l', 2}},
         {},
         {},
         {}},
    };
    // The transfer item's check is the landed one; only its fix is compared here.
    for (const TransRow& row : rows) {
        // A braced single row makes a table of one, so the other items keep the full comparison of
        // check and fix.
        if (row.type != 75) {
            Run({row});
            continue;
        }
        SCOPED_TRACE(row.name);
        auto item = GpetProfileItemManager::Instance().CreateItem(75);
        ASSERT_NE(item, nullptr);
        // No level is stored here as Run does. The transfer rows hold select and fix entries only,
        // whose expected levels depend on the report switch and not on the item.
        TransApply(*item, row.sets);
        // The transfer rows store no items, so an empty profile is all they need; a row with
        // stored ones would have to fill it first, as Run does.
        GmProfile profile(mDoc.Record().GetDoc());
        for (const bool report : {true, false}) {
            GOVisitorList fix(true);
            item->CreateFixVisitors(profile, report, fix);
            ExpectList(fix, row.fix, report);
        }
    }
}

// These fixes are created by kind, version code and PDF/X flag. The same code means different
// standards with the flag on and off, so the two always have to be read together.
TEST_F(GpetTransparencyOverprintItemVisitorsTest, StandardsFixes) {
    const TransVisitor all = TransOperator(1);
    // Mode 3 removes all transfer functions, mode 4 only the non-default ones. The rows expect 3
    // for PDF/X-1a and PDF/A-1b, and 4 for PDF/X-4, PDF/X-4p and PDF/A-2b.
    const auto remove = [](int32_t mode) {
        const GOVChangeRemoveTR visitor(mode);
        return TransVisitor{visitor.GetID(), TransRole::kFix,
                            "remove transfer " + std::to_string(mode)};
    };
    const TransVisitor applyAll = {3185, TransRole::kFix, "apply 0xC400 spots 0"};
    const auto device = [](const std::string& spaces) {
        return TransVisitor{4325, TransRole::kFix, spaces};
    };
    // The annotations the version allows, as the standards items take them out of every fix.
    const auto excluded = [&](int32_t kind, int32_t code, bool pdfx, bool x4Only) {
        // The expected entries come from the fix item's own exclusion methods. The rows therefore
        // pin down where in the fix the exclusion stands, after the select and before the first
        // change, and do not repeat its ids.
        GOVisitorList exclusion(true);
        auto fix = GpetProfileItemManager::Instance().CreateFixItem(kind, code, pdfx);
        // Not fatal, because the lambda returns a value and the fatal assertions of GoogleTest
        // work only in functions returning void.
        EXPECT_NE(fix, nullptr);
        if (x4Only)
            fix->AddAnnotationExclusionForX4(exclusion, code);
        else
            fix->AddAnnotationExclusion(exclusion, code);
        std::vector<TransVisitor> out;
        // Entered as selects, so ExpectList demands level 1 and no sign-off for them inside the
        // fix list as well.
        for (int32_t i = 0; i < exclusion.GetCount(); ++i)
            out.push_back({exclusion.At(i)->GetID(), TransRole::kSelect,
                           TransDetailOf(exclusion.At(i), mScratch)});
        return out;
    };
    // Taken from kind 9 but used in the rows of kind 6 too, which thereby require the same
    // exclusion from both fixes for this version.
    const std::vector<TransVisitor> x4 = excluded(9, 4, true, true);
    const std::vector<TransVisitor> x3 = excluded(2, 3, true, false);
    // The exclusions differ from nothing where the rows rely on it.
    EXPECT_FALSE(x4.empty());
    // If these lists were empty, the rows with an exclusion would expect the same as those without
    // and prove nothing about it. The two calls below confirm the reverse: no exclusion for
    // PDF/X-1a, nor for the device colours of PDF/A.
    EXPECT_FALSE(x3.empty());
    EXPECT_TRUE(excluded(9, 1, true, true).empty());
    EXPECT_TRUE(excluded(2, 3, false, false).empty());
    // The pairs have to be switched off explicitly, as rows that leave these settings alone do get
    // the spaces of their profiles.
    const auto off = [](int32_t key) { return TransSet{key, 'b', 0}; };
    // For the transfer, 30031 as 0 removes, 1 applies first and then removes, and 2 adds no change
    // but keeps the select and any exclusion. The device-colour version comes from code and flag
    // together: code 3 gives 3 for PDF/X and 7 for PDF/A, code 1 gives 6 for PDF/A. A space needs
    // its pair on and a real profile: with 30009 and 30010 off, RGB and CMYK are "none" although
    // both profiles are stored, and a name without a profile also gives "none".
    const std::vector<TransRow> rows = {
        {"transparency removed, PDF/X-1a",
         -1,
         {},
         {},
         {},
         {kAnyTransparency, kRemoveAnyTransparency},
         9,
         1,
         true},
        {"transparency removed, PDF/X-4",
         -1,
         {},
         {},
         {},
         TransConcat({{kAnyTransparency}, x4, {kRemoveAnyTransparency}}),
         9,
         4,
         true},
        {"transfer removed, PDF/X-1a", -1, {{30031, 'l', 0}}, {}, {}, {all, remove(3)}, 6, 1, true},
        {"transfer applied and removed, PDF/X-1a",
         -1,
         {{30031, 'l', 1}},
         {},
         {},
         {all, applyAll, remove(3)},
         6,
         1,
         true},
        {"transfer removed, PDF/X-4: the non-default ones",
         -1,
         {{30031, 'l', 0}},
         {},
         {},
         TransConcat({{all}, x4, {remove(4)}}),
         6,
         4,
         true},
        {"transfer applied, PDF/X-4p",
         -1,
         {{30031, 'l', 1}},
         {},
         {},
         TransConcat({{all}, excluded(6, 5, true, true), {applyAll, remove(4)}}),
         6,
         5,
         true},
        {"transfer, PDF/A-2b: the non-default ones",
         -1,
         {{30031, 'l', 0}},
         {},
         {},
         {all, remove(4)},
         6,
         3,
         false},
        {"transfer, PDF/A-1b: all", -1, {{30031, 'l', 0}}, {}, {}, {all, remove(3)}, 6, 1, false},
        {"transfer 2: the select only", -1, {{30031, 'l', 2}}, {}, {}, {all}, 6, 1, true},
        {"transfer 2, PDF/X-4: the select and the exclusion",
         -1,
         {{30031, 'l', 2}},
         {},
         {},
         TransConcat({{all}, x4}),
         6,
         4,
         true},
        {"device colours, every pair off",
         -1,
         {off(30008), off(30009), off(30010)},
         {},
         {},
         TransConcat({{all}, x3, {device("gray none, RGB none, CMYK none, version 3")}}),
         2,
         3,
         true},
        {"device colours of PDF/A-2b: version 7, no exclusion",
         -1,
         {off(30008), off(30009), off(30010)},
         {},
         {},
         {all, device("gray none, RGB none, CMYK none, version 7")},
         2,
         3,
         false},
        {"device colours of PDF/A-1b: version 6",
         -1,
         {off(30008), off(30009), off(30010)},
         {},
         {},
         {all, device("gray none, RGB none, CMYK none, version 6")},
         2,
         1,
         false},
        {"device colours, a profile for each kind",
         -1,
         {{30036, 'g', 0}, {30037, 'r', 0}, {30038, 'c', 0}},
         {},
         {},
         TransConcat(
             {{all}, x3, {device("gray ICCBased, RGB ICCBased, CMYK ICCBased, version 3")}}),
         2,
         3,
         true},
        {"device colours, CMYK named without a profile",
         -1,
         {{30036, 'g', 0}, {30037, 'r', 0}, {30038, 'n', 0}},
         {},
         {},
         TransConcat({{all}, x3, {device("gray ICCBased, RGB ICCBased, CMYK none, version 3")}}),
         2,
         3,
         true},
        {"device colours, gray only",
         -1,
         {{30036, 'g', 0}, {30037, 'r', 0}, {30038, 'c', 0}, off(30009), off(30010)},
         {},
         {},
         TransConcat({{all}, x3, {device("gray ICCBased, RGB none, CMYK none, version 3")}}),
         2,
         3,
         true},
    };
    // Each row has an empty check list, so Run also verifies that a standards fix on its own
    // appends nothing to the check slot.
    Run(rows);
}

} // namespace
