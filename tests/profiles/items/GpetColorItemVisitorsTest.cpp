// The visitors the colour-space, colour-type, ICC-tagging, default-space and colour-usage items
// and the colour-conversion fix build: per item one table of settings and profiles against the
// visitors each slot appends, in order, with the settings that tell them apart.

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorValue.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetColorManagement.h"
#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetPDFStandardsFixesItem.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "tests/profiles/items/ColourRuleText.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/colour/GOColorRemapRule.h"
#include "visitors/colour/GOVCMMLevels.h"
#include "visitors/colour/GOVChangeColorManagement.h"
#include "visitors/colour/GOVChangeColorRemap.h"
#include "visitors/colour/GOVChangeConvertAltToCMYK.h"
#include "visitors/colour/GOVChangeConvertColor.h"
#include "visitors/colour/GOVChangeDefaultColors.h"
#include "visitors/colour/GOVChangeICCTagColor.h"
#include "visitors/colour/GOVChangeRemoveICCTagColor.h"
#include "visitors/colour/GOVChangeRemoveNChannel.h"
#include "visitors/colour/GOVCheckColorType.h"
#include "visitors/colour/GOVCheckDefaultColors.h"
#include "visitors/colour/GOVCheckICCTag.h"
#include "visitors/colour/GOVSelectByColorSpace.h"
#include "visitors/colour/GOVSelectByICCTagSubType.h"
#include "visitors/colour/GOVSelectColorType.h"
#include "visitors/colour/GOVSelectDefaultColors.h"
#include "visitors/colour/GOVSelectICCTag.h"
#include "visitors/document/GOVResetReportContext.h"
#include "visitors/document/GOVSetReportContext.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVSelectType.h"
#include "visitors/structure/GOVSelectAnnotation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ColourItemsHandle = GpetProfileItem::ProfileHandle;

// A setting to store: kind 'b' bool, 'l' long.
struct ColourItemsSet {
    // Passed to SetSetting unchanged, so a row names a setting by its bare number.
    int32_t key;
    char kind;
    // For kind 'b' zero stores false and any other number stores true; for the other kind the
    // number itself is stored.
    int32_t number;
};

// Stores the settings in list order on an item that already exists, so a key the list leaves out
// keeps whatever the item had before. Run uses this on a fresh item, StoreManagement on one it has
// just cleared.
void ColourItemsApply(GpetProfileItem& item, const std::vector<ColourItemsSet>& sets) {
    for (const ColourItemsSet& s : sets) {
        // Only 'b' is tested: any other letter is stored as an int32_t, so a mistyped kind raises
        // no failure here and shows up later as a wrong visitor list.
        if (s.kind == 'b')
            item.SetSetting(s.key, MakeSettingValue<bool>(s.number != 0));
        else
            item.SetSetting(s.key, MakeSettingValue<int32_t>(s.number));
    }
}

// Plain UTF-8 strings let the rows compare against ordinary literals and let a failed comparison
// print readable text.
std::string ColourItemsUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// The name is relative to Resources/ICC in the source tree and may hold a subfolder, as
// "WAN-IFRA/ISOcoated_v2_eci.icc" does. QZV_SOURCE_DIR is joined as a literal at compile time, so
// the tests need the source tree in place when they run.
ColourItemsHandle ColourItemsProfile(const char* file) {
    return GCICCProfileCache::Instance()->GetProfile(
        GPathName(GString((std::string(QZV_SOURCE_DIR "/Resources/ICC/") + file).c_str())));
}

// Stands for an RGB profile in the wrong-profile cases; the expected lines call it "AdobeRGB".
ColourItemsHandle ColourItemsRGB() {
    return ColourItemsProfile("AdobeRGB1998.icc");
}

// Stands for a CMYK profile; the expected lines call it "ISOcoated". It is stored in the CMYK
// slots of the management items and of the default-space item.
ColourItemsHandle ColourItemsCMYK() {
    return ColourItemsProfile("WAN-IFRA/ISOcoated_v2_eci.icc");
}

// Stands for a gray profile; the expected lines call it "Gray".
ColourItemsHandle ColourItemsGray() {
    return ColourItemsProfile("Generic Ostrivo Gray.icm");
}

// The handle is dereferenced at once, so it must hold a profile. The empty handles the tests use
// to clear a setting must not be passed here.
std::string ColourItemsDescription(const ColourItemsHandle& profile) {
    GString text;
    profile->GetDescription(text);
    return ColourItemsUtf8(text);
}

// The profile a description names, as the rows name them.
std::string ColourItemsProfileName(const std::string& description) {
    // Tested ahead of the comparisons below, so a check without a profile reads "none" and no
    // profile has to be fetched for it.
    if (description.empty())
        return "none";
    // The text to compare with is read from the profile itself, not written out here, so the rows
    // depend only on the file names in the three functions above.
    if (description == ColourItemsDescription(ColourItemsRGB()))
        return "AdobeRGB";
    if (description == ColourItemsDescription(ColourItemsCMYK()))
        return "ISOcoated";
    if (description == ColourItemsDescription(ColourItemsGray()))
        return "Gray";
    // A profile that is none of the three still gives a line, so the list comparison fails with
    // text to read.
    return "other";
}

// Names a set only when it is exactly equal to a known one. A set with one kind more or fewer
// reads "other kinds" and so fails the row.
std::string ColourItemsKinds(const GOObjectKindSet& kinds) {
    if (kinds == GOObjectKindSet(25))
        return "text";
    // Line art is the union of two kinds; a set holding just one of them does not match.
    if (kinds == (GOObjectKindSet(21) | GOObjectKindSet(17)))
        return "line art";
    if (kinds == GOObjectKindSet(52))
        return "images";
    return "other kinds";
}

using colourruletext::ColourItemsColour;
using colourruletext::ColourItemsRule;
using colourruletext::ColourItemsSpaceName;

// The null test has to come before Get, because a slot without a space is an expected outcome and
// reads "none".
std::string ColourItemsSpace(const GOVChangeDefaultColors::Space& space) {
    return space.IsNull() ? "none" : ColourItemsSpaceName(space.Get());
}

// The class, id and the settings that tell the visitors of these items apart, as one line.
std::string ColourItemsDescribe(const GOVisitorBase* v) {
    // Most lines carry the id right after the class word. SelectType, Operator and CheckColorType
    // leave it out, so a changed id in those three would not alter their lines.
    const std::string id = " " + std::to_string(v->GetID());
    // This helper and the next put the blank in front of the value, so parts can be joined
    // directly without separators between them.
    const auto b = [](bool on) { return on ? std::string(" on") : std::string(" off"); };
    const auto n = [](int32_t value) { return " " + std::to_string(value); };
    // The first cast that succeeds decides the line. A class derived from another one tested here
    // therefore has to be tested before its base, or it would be described as the base. The
    // leading word matters too: ColourItemsExpectList picks the expected severity from whether the
    // line begins with "Check" or "Change".
    if (const auto* x = dynamic_cast<const GOVSelectType*>(v))
        return "SelectType " + ColourItemsKinds(x->GetKinds());
    if (const auto* x = dynamic_cast<const GOVSelectOperator*>(v))
        return "Operator" + n(x->GetCode());
    // The settings sit on the select visitor that the check holds, so they are read through
    // Select(). "CheckColorType 2 8 on on" means element type 2, colour type 8, owner flag on and
    // device and process colours ignored; " icc" is added only when the special colour range
    // includes ICC.
    if (const auto* x = dynamic_cast<const GOVCheckColorType*>(v)) {
        const GOVSelectColorType* s = x->Select();
        return "CheckColorType" + n(s->GetElementType()) + n(s->GetColorType()) +
               b(s->GetOwnerFlag()) + b(s->GetIgnoreDeviceNProcessColors()) +
               (s->GetSpecialColorRangeIncludesICC() ? " icc" : "");
    }
    // The rules are listed in the order the visitor holds them, joined by "; ". "ChangeRemap 2069
    // 2 [space 5 convert 3; all keep]" is id 2069, paint mode 2 and two rules, so a missing or
    // reordered rule changes the line.
    if (const auto* x = dynamic_cast<const GOVChangeColorRemap*>(v)) {
        std::string rules;
        for (int32_t i = 0; i < x->GetRuleCount(); ++i)
            rules += (i ? "; " : "") + ColourItemsRule(x->GetRule(i));
        return "ChangeRemap" + id + n(x->GetPaintMode()) + " [" + rules + "]";
    }
    if (const auto* x = dynamic_cast<const GOVSelectByColorSpace*>(v))
        return "SelectByColorSpace" + id + n(x->GetLineType(0)) + n(x->GetLineType(1)) +
               n(x->GetLineType(2));
    if (const auto* x = dynamic_cast<const GOVSelectDefaultColors*>(v))
        return "SelectDefaults" + id + b(x->IsPDFXMode()) + n(x->GetVersionCode());
    if (dynamic_cast<const GOVCheckDefaultColors*>(v))
        return "CheckDefaults" + id;
    // The three spaces come in the order gray, RGB, CMYK: "ChangeDefaults 3200 ICCBased none
    // ICCBased" sets gray and CMYK and leaves RGB alone.
    if (const auto* x = dynamic_cast<const GOVChangeDefaultColors*>(v))
        return "ChangeDefaults" + id + " " + ColourItemsSpace(x->GetGray()) + " " +
               ColourItemsSpace(x->GetRGB()) + " " + ColourItemsSpace(x->GetCMYK());
    // The check is known by its profile's description, not by a handle, which is why the
    // description is translated back into one of the short names.
    if (const auto* x = dynamic_cast<const GOVCheckICCTag*>(v))
        return "CheckICCTag" + id + n(x->Select()->GetCheckType()) + " " +
               ColourItemsProfileName(ColourItemsUtf8(x->Select()->GetProfileDescription()));
    // The flags are fill, stroke and blend in that order, so "on on off" leaves blend out.
    if (const auto* x = dynamic_cast<const GOVChangeRemoveICCTagColor*>(v))
        return "ChangeRemoveICCTag" + id + b(x->GetFill()) + b(x->GetStroke()) + b(x->GetBlend());
    // For the chosen space the line tells only whether there is one. Which kind it is shows in the
    // colour space code just before it, as in "1 space" for RGB and "2 space" for CMYK.
    if (const auto* x = dynamic_cast<const GOVChangeICCTagColor*>(v))
        return "ChangeICCTag" + id + b(x->GetReplaceAlreadyTagged()) + n(x->GetState()) +
               n(x->GetColorSpaceCode()) + " " +
               (x->GetChosenSpace().IsNull() ? std::string("none") : std::string("space"));
    if (dynamic_cast<const GOVPushCMMLevel*>(v))
        return "PushCMM" + id;
    if (dynamic_cast<const GOVPopCMMLevel*>(v))
        return "PopCMM" + id;
    // The class name has "Change" in it, but the line starts with "ColorManagement", so
    // ColourItemsExpectList holds this visitor to level 1 whatever the report switch says.
    if (const auto* x = dynamic_cast<const GOVChangeColorManagement*>(v))
        return "ColorManagement" + id + n(x->GetMode(1)) + n(x->GetMode(0));
    if (const auto* x = dynamic_cast<const GOVSetReportContext*>(v))
        return "Context" + id + n(x->GetContextID());
    if (dynamic_cast<const GOVResetReportContext*>(v))
        return "ResetContext" + id;
    if (const auto* x = dynamic_cast<const GOVChangeRemoveNChannel*>(v))
        return "ChangeRemoveNChannel" + id + n(x->GetDeviceNTypes());
    // The three parts are text fill, text stroke and image fill. A part that is checked prints its
    // popup value and one that is not prints "off", so "SelectICCSubType 4335 1 off 1" checks text
    // fill and image fill but not text stroke.
    if (const auto* x = dynamic_cast<const GOVSelectByICCTagSubType*>(v)) {
        // The popup number is dropped when the part is off, so the number left in an unused popup
        // cannot make a row fail.
        const auto line = [&](bool on, int32_t popup) { return on ? n(popup) : " off"; };
        return "SelectICCSubType" + id + line(x->GetCheckTextFill(), x->GetPopupTextFill()) +
               line(x->GetCheckTextStroke(), x->GetPopupTextStroke()) +
               line(x->GetCheckImageFill(), x->GetPopupImageFill());
    }
    // After the id come the target type, then fill, then stroke: "514 on off" converts fill
    // colours only.
    if (const auto* x = dynamic_cast<const GOVChangeConvertColor*>(v))
        return "ChangeConvert" + id + n(x->GetConvertToType()) + b(x->GetChangeFillColor()) +
               b(x->GetChangeStrokeColor());
    if (const auto* x = dynamic_cast<const GOVChangeConvertAltToCMYK*>(v))
        return "ChangeAltToCMYK" + id + b(x->GetIgnoreGray());
    if (dynamic_cast<const GOVSelectAnnotation*>(v))
        return "SelectAnnotation" + id;
    // Reached for any class not tested above. The id in the line tells which visitor turned up,
    // and the row fails on the text.
    return "another class" + id;
}

// A check takes the given level and sign-off, a change follows the fix logging switch, every
// other visitor keeps level 1 without sign-off.
void ColourItemsExpectList(const GOVisitorList& list, const std::vector<std::string>& want,
                           int32_t level, bool signOff, bool report) {
    // All lines are collected before they are compared, so a failure prints the whole list next to
    // the expected one.
    std::vector<std::string> got;
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        const GOVisitorBase* visitor = list.At(i);
        // A fatal assertion ends only this helper, so on a null entry the final comparison is
        // skipped while the calling Run goes on.
        ASSERT_NE(visitor, nullptr);
        got.push_back(ColourItemsDescribe(visitor));
        // The trace lasts for one pass of the loop and names the visitor whose severity or
        // sign-off is wrong, which the bare numbers would not tell.
        SCOPED_TRACE(got.back());
        // rfind with position 0 can match only at the start, so this is a prefix test:
        // "CheckICCTag 3171 1 none" passes, while a line with "Check" further in would not.
        if (got.back().rfind("Check", 0) == 0) {
            EXPECT_EQ(visitor->GetSeverity(), level);
            EXPECT_EQ(visitor->IsSignOffAllowed(), signOff);
        } else if (got.back().rfind("Change", 0) == 0) {
            // With report on a change has severity 2, otherwise 1. The row's own level plays no
            // part: a fix from an item at level 3 is still expected at 2 or 1.
            EXPECT_EQ(visitor->GetSeverity(), report ? 2 : 1);
            EXPECT_FALSE(visitor->IsSignOffAllowed());
        } else {
            EXPECT_EQ(visitor->GetSeverity(), 1);
            EXPECT_FALSE(visitor->IsSignOffAllowed());
        }
    }
    // One comparison covers the number of visitors, their order and their settings. It also
    // catches an empty list, for which the loop above checks nothing.
    EXPECT_EQ(got, want);
}

struct ColourItemsRow {
    // Shown as the trace for every failure in the row, so names should be unique within a table.
    const char* name;
    // The number CreateItem takes to build the item under test.
    int32_t type;
    // Applied on top of the item's defaults; an empty list therefore tests the item as it is
    // created.
    std::vector<ColourItemsSet> sets;
    // The check visitors' level and sign-off.
    int32_t level;
    // For the check list only; fix visitors are expected without sign-off even where this is true.
    bool signOff;
    // The exact lines in order. An empty list is a real expectation: the item must append nothing.
    std::vector<std::string> check;
    // Compared twice, with report on and off, as the lines must be the same and only the severity
    // of the changes may differ.
    std::vector<std::string> fix;
};

// Value 1 of the level setting: the checks come out at level 3 without sign-off. With nothing
// stored the rows expect level 2.
const ColourItemsSet kColourItemsError = {100004, 'l', 1};
// Value 2 gives level 3 as well but allows sign-off. The rows also use 0 for warning and -1 for
// off.
const ColourItemsSet kColourItemsSignOff = {100004, 'l', 2};

// Holds what each test starts from: the registered item classes, a document and one profile made
// in it with nothing stored. Tests that need other items call Store or StoreManagement on mProfile
// or on a profile of their own before calling Run.
class GpetColorItemVisitorsTest : public ::testing::Test {
protected:
    // Runs before each test body, since the tests create their items by type number and the
    // classes have to be registered by then.
    void SetUp() override { RegisterProfileItemClasses(); }

    // Stores the item in the profile's category and switches the category on.
    void Store(GmProfile& profile, int32_t category, GpetProfileItem& item) {
        // The profile receives the item in written form, as a dictionary in the category's list.
        // Settings changed on the item after this call do not reach the profile.
        const GADict dict(mDoc.Record().GetDoc(), GAObjectImp::kCreateDirect);
        item.Write(GOTaggedRecord(dict, false, false));
        GAArray(profile.GetCategoryItems(category, true)).Append(dict);
        profile.SetCategoryOn(category, true);
    }

    void Store(GmProfile& profile, int32_t category, int32_t type,
               const std::vector<ColourItemsSet>& sets) {
        // Creates a separate item just to be stored. It is not the item under test, which Run
        // makes for itself, so the two can carry different settings.
        auto item = GpetProfileItemManager::Instance().CreateItem(type);
        ASSERT_NE(item, nullptr);
        ColourItemsApply(*item, sets);
        Store(profile, category, *item);
    }

    // A colour-management item with the switches and only the given profiles stored.
    void StoreManagement(GmProfile& profile, const std::vector<ColourItemsSet>& sets,
                         const std::vector<std::pair<int32_t, ColourItemsHandle>>& profiles) {
        // Clears everything first and then adds what the case gives, so the item's own default
        // profiles and switches cannot supply a visitor the case did not ask for.
        auto item = GpetProfileItemManager::Instance().CreateItem(GpetColorManagement::kTypeID);
        ASSERT_NE(item, nullptr);
        // Covers 9300 to 9307 for the other objects and, with 100 added, 9400 to 9407 for images;
        // each gets an empty handle and an empty name.
        for (int32_t key = 9300; key <= 9307; ++key) {
            item->SetICCProfileSetting(key, ColourItemsHandle(), GString());
            item->SetICCProfileSetting(key + 100, ColourItemsHandle(), GString());
        }
        // The switches are turned off before the case's settings are applied. The other way round,
        // this loop would undo them.
        for (const int32_t key : {9295, 9298, 9299, 9398, 9399})
            item->SetSetting(key, MakeSettingValue<bool>(false));
        ColourItemsApply(*item, sets);
        // The stored name is the same for every profile, so a check that reports "AdobeRGB" must
        // have taken its description from the profile itself.
        for (const auto& [key, handle] : profiles)
            item->SetICCProfileSetting(key, handle, GString("profile"));
        Store(profile, GpetColorManagement::kCategory, *item);
    }

    // Builds a fresh item for each row and compares its check list once and its fix list twice.
    // The item is not stored in the profile; the profile only supplies the other items it may look
    // at.
    void Run(const std::vector<ColourItemsRow>& rows, const GmProfile& profile) {
        for (const ColourItemsRow& row : rows) {
            SCOPED_TRACE(row.name);
            auto item = GpetProfileItemManager::Instance().CreateItem(row.type);
            // Ends Run on failure, so the rows after an unknown type are not tried.
            ASSERT_NE(item, nullptr);
            ColourItemsApply(*item, row.sets);
            GOVisitorList check(true);
            item->CreateCheckVisitors(profile, check);
            // The last argument matters only for lines that start with "Change", and no check list
            // in the rows expects one.
            ColourItemsExpectList(check, row.check, row.level, row.signOff, true);
            for (const bool report : {true, false}) {
                SCOPED_TRACE(report);
                // A new list for each pass, as the visitors are appended and a reused list would
                // hold both passes.
                GOVisitorList fix(true);
                item->CreateFixVisitors(profile, report, fix);
                ColourItemsExpectList(fix, row.fix, row.level, row.signOff, report);
            }
        }
    }

    // Must be declared before mProfile: members are built in declaration order and the profile is
    // made from this document. Destruction runs the other way, so the document outlives the
    // profile.
    recordfile::RecordDocument mDoc;
    GmProfile mProfile{mDoc.Record().GetDoc()};
};

// Used by both RGB fix rows, which differ in what surrounds this remap and not in the remap
// itself.
const char* const kColourItemsRGBToCMYK = "ChangeRemap 2069 2 [space 2 convert 3; all keep]";

// The profile holds no items here, so each item is tried alone. Calibrated items make two checks
// that differ only in element type, 2 and 3. Level off does not mean the same for all: the
// ICC-based item keeps its own three visitors at level 1 and drops the default-space pair, while
// the default-space item appends nothing.
TEST_F(GpetColorItemVisitorsTest, ColourSpaceItems) {
    const std::vector<ColourItemsRow> rows = {
        {"calibrated RGB",
         54,
         {},
         2,
         false,
         {"CheckColorType 2 8 on on", "CheckColorType 3 8 on on"},
         {}},
        {"calibrated RGB, fix, at error",
         54,
         {kColourItemsError, {11004, 'b', 1}},
         3,
         false,
         {"CheckColorType 2 8 on on", "CheckColorType 3 8 on on"},
         {"ChangeRemap 2069 2 [space 5 convert 3; all keep]"}},
        {"calibrated gray, fix, sign-off",
         55,
         {kColourItemsSignOff, {11009, 'b', 1}},
         3,
         true,
         {"CheckColorType 2 7 on on", "CheckColorType 3 7 on on"},
         {"ChangeRemap 2069 2 [space 4 convert 3; all keep]"}},
        // Alone at warning it makes the default-space check itself, at its own level.
        {"ICC based alone, fix",
         64,
         {{11006, 'b', 1}},
         2,
         false,
         {"Operator 1", "CheckColorType 2 10 on on", "CheckColorType 3 10 on on",
          "SelectByColorSpace 2104 6 6 6", "CheckDefaults 3202"},
         {"ChangeRemap 2069 2 [space 7 convert 3; all keep]"}},
        {"ICC based alone, level off",
         64,
         {{100004, 'l', -1}},
         1,
         false,
         {"Operator 1", "CheckColorType 2 10 on on", "CheckColorType 3 10 on on"},
         {}},
        // Without an ICC-based item: its own level, never sign-off.
        {"default spaces alone, sign-off, fix",
         67,
         {kColourItemsSignOff, {11073, 'b', 1}},
         3,
         false,
         {"SelectByColorSpace 2104 6 6 6", "CheckDefaults 3202"},
         {"ChangeDefaults 3200 none none none"}},
        {"default spaces alone, level off", 67, {{100004, 'l', -1}}, 1, false, {}, {}},
    };
    Run(rows, mProfile);
}

// A profile with an ICC-based item at error and a default-space item at warning with sign-off:
// the default-space check runs once, from the default-space item, at error without sign-off.
TEST_F(GpetColorItemVisitorsTest, DefaultSpaceCheckDividedBetweenTheTwoItems) {
    // These two stored items are what the rows' items find in the profile. Run neither stores nor
    // changes them, so both count for each row.
    Store(mProfile, 103, 64, {kColourItemsError});
    Store(mProfile, 103, 67, {kColourItemsSignOff});
    // The ICC-based item now stops after its three own visitors, and the default-space pair
    // appears only under type 67. That item is tried at 0 and at 2, and both give level 3 without
    // sign-off: the stored ICC-based item raises the level and, having no sign-off itself, takes
    // sign-off away.
    const std::vector<ColourItemsRow> rows = {
        {"ICC based at error",
         64,
         {kColourItemsError},
         3,
         false,
         {"Operator 1", "CheckColorType 2 10 on on", "CheckColorType 3 10 on on"},
         {}},
        {"default spaces at warning with sign-off",
         67,
         {{100004, 'l', 0}},
         3,
         false,
         {"SelectByColorSpace 2104 6 6 6", "CheckDefaults 3202"},
         {}},
        {"default spaces at error with sign-off",
         67,
         {kColourItemsSignOff},
         3,
         false,
         {"SelectByColorSpace 2104 6 6 6", "CheckDefaults 3202"},
         {}},
    };
    Run(rows, mProfile);
    // Both allowing sign-off: the check allows it.
    GmProfile both(mDoc.Record().GetDoc());
    // A second profile is needed because the ICC-based item already stored in mProfile is at error
    // and would still rule out sign-off.
    Store(both, 103, 64, {kColourItemsSignOff});
    Run({{"both with sign-off",
          67,
          {kColourItemsSignOff},
          3,
          true,
          {"SelectByColorSpace 2104 6 6 6", "CheckDefaults 3202"},
          {}}},
        both);
}

TEST_F(GpetColorItemVisitorsTest, ColourTypeItems) {
    // The fix lists show a nesting that has to hold. The context is set before the two remaps and
    // reset after them, and for impure gray the CMM level is pushed before the context is set and
    // popped last. The two remaps differ in the space they keep, 2 in the first and 3 in the
    // second, and in the colour they produce.
    const std::vector<ColourItemsRow> rows = {
        {"impure black", 52, {}, 2, false, {"CheckColorType 2 14 on on icc"}, {}},
        {"impure black, fix",
         52,
         {kColourItemsError, {11008, 'b', 1}},
         3,
         false,
         {"CheckColorType 2 14 on on icc"},
         {"Context 4326 4311031",
          "ChangeRemap 2069 2 [space 2 keep; range 3001 icc replace DeviceCMYK 0 0 0 1; all "
          "keep]",
          "ChangeRemap 2069 2 [space 3 keep; range 3001 icc replace DeviceGray 0; all keep]",
          "ResetContext 4327"}},
        {"impure gray, fix",
         51,
         {{11007, 'b', 1}},
         2,
         false,
         {"CheckColorType 2 13 on on icc"},
         {"PushCMM 4804", "ColorManagement 2095 2 2", "Context 4326 4311030",
          "ChangeRemap 2069 2 [space 2 keep; space 8 keep; range 3000 icc convert 8 Separation "
          "'Temp Gray' 1; space 8 convert 3; all keep]",
          "ChangeRemap 2069 2 [space 3 keep; range 3000 icc convert 1; all keep]",
          "ResetContext 4327", "PopCMM 4805"}},
        {"Lab", 53, {}, 2, false, {"CheckColorType 2 9 on on"}, {}},
        {"Lab, fix",
         53,
         {{11005, 'b', 1}},
         2,
         false,
         {"CheckColorType 2 9 on on"},
         {"ChangeRemap 2069 2 [space 6 convert 3; all keep]"}},
        {"indexed, sign-off", 56, {kColourItemsSignOff}, 3, true, {"CheckColorType 2 2 on on"}, {}},
    };
    Run(rows, mProfile);
}

TEST_F(GpetColorItemVisitorsTest, ColourUsageItems) {
    // Shared by the rows with and without the fix, since turning the fix on must leave the checks
    // as they are. This list and the next differ only in their first two entries: colour types 6
    // and 0 here, 7 and 8 there.
    const std::vector<std::string> calibrated = {
        "CheckColorType 2 6 on on", "CheckColorType 2 0 on on",  "CheckColorType 2 1 on on",
        "CheckColorType 2 9 on on", "CheckColorType 2 10 on on", "CheckColorType 2 12 on on"};
    const std::vector<std::string> viewing = {
        "CheckColorType 2 7 on on", "CheckColorType 2 8 on on",  "CheckColorType 2 1 on on",
        "CheckColorType 2 9 on on", "CheckColorType 2 10 on on", "CheckColorType 2 12 on on"};
    // The first remap of both fixes. It has a single rule and no closing "all keep", unlike the
    // remaps that AddColorRemapVisitor completes.
    const char* spots = "ChangeRemap 2069 2 [space 8 convert 3]";
    // The RGB rows try two switches in every useful mix. 11015 alone only adds "icc" to the
    // checks, and 11003 alone gives the plain remap. Together they add two pairs of selection and
    // conversion: text fill and image fill go with the fill conversion, text stroke with the
    // stroke conversion.
    const std::vector<ColourItemsRow> rows = {
        {"NChannel, fix",
         63,
         {{11063, 'b', 1}},
         2,
         false,
         {"CheckColorType 2 15 on on"},
         {"ChangeRemoveNChannel 3303 6"}},
        {"pattern or shading",
         68,
         {kColourItemsError},
         3,
         false,
         {"CheckColorType 2 11 on on"},
         {}},
        {"calibrated display", 72, {}, 2, false, calibrated, {}},
        // No keep-all rule in either remap.
        {"calibrated display, fix",
         72,
         {{11085, 'b', 1}},
         2,
         false,
         calibrated,
         {spots,
          "ChangeRemap 2069 2 [range 3000 icc convert 1; range 3001 icc replace DeviceGray 0; "
          "space 1 convert 4; space 5 keep; space 4 keep; all convert 5]"}},
        {"viewing, fix",
         71,
         {kColourItemsSignOff, {11086, 'b', 1}},
         3,
         true,
         viewing,
         {spots,
          "ChangeRemap 2069 2 [range 3000 icc convert 1; range 3001 icc replace DeviceGray 0; "
          "space 2 keep; space 1 keep; all convert 2]"}},
        {"RGB", 50, {}, 2, false, {"CheckColorType 2 0 on on", "CheckColorType 3 0 on on"}, {}},
        {"RGB, ICC based without the fix",
         50,
         {{11015, 'b', 1}},
         2,
         false,
         {"CheckColorType 2 0 on on icc", "CheckColorType 3 0 on on icc"},
         {}},
        {"RGB, fix without ICC based",
         50,
         {{11003, 'b', 1}},
         2,
         false,
         {"CheckColorType 2 0 on on", "CheckColorType 3 0 on on"},
         {kColourItemsRGBToCMYK}},
        {"RGB, fix with ICC based",
         50,
         {{11003, 'b', 1}, {11015, 'b', 1}},
         2,
         false,
         {"CheckColorType 2 0 on on icc", "CheckColorType 3 0 on on icc"},
         {"Operator 1", kColourItemsRGBToCMYK, "SelectICCSubType 4335 1 off 1",
          "ChangeConvert 2007 514 on off", "SelectICCSubType 4335 off 1 off",
          "ChangeConvert 2007 514 off on"}},
    };
    Run(rows, mProfile);
}

TEST_F(GpetColorItemVisitorsTest, UnwantedProfileItems) {
    // These three selectors open both the check and the fix list of the text item. The image item
    // has a selector in its fix list only.
    const std::vector<std::string> textOrLineArt = {"SelectType text", "SelectType line art",
                                                    "Operator 3"};
    // Takes the list by value, so each call extends a copy and textOrLineArt stays as it is for
    // the next row.
    const auto with = [&](std::vector<std::string> lines, const std::string& last) {
        lines.push_back(last);
        return lines;
    };
    const std::vector<ColourItemsRow> rows = {
        {"text", 135, {}, 2, false, with(textOrLineArt, "CheckICCTag 3171 2 none"), {}},
        {"text, fix",
         135,
         {kColourItemsError, {11091, 'b', 1}},
         3,
         false,
         with(textOrLineArt, "CheckICCTag 3171 2 none"),
         with(textOrLineArt, "ChangeRemoveICCTag 2074 on on off")},
        {"image, fix",
         136,
         {{11092, 'b', 1}},
         2,
         false,
         {"CheckICCTag 3171 2 none"},
         {"SelectType images", "ChangeRemoveICCTag 2074 on on off"}},
    };
    Run(rows, mProfile);
}

// Without exactly one colour-management item the wrong-profile items build nothing.
TEST_F(GpetColorItemVisitorsTest, WrongProfileItemsNeedOneColourManagementItem) {
    // The same rows are run against no management item and against two, and must give empty lists
    // both times.
    const std::vector<ColourItemsRow> rows = {
        {"text, any profile", 73, {{11087, 'l', 0}, {11089, 'b', 1}}, 2, false, {}, {}},
        {"images, target", 74, {{11088, 'l', 1}, {11090, 'b', 1}}, 2, false, {}, {}},
    };
    Run(rows, mProfile);
    // The switches are on in both items, so the empty result comes from there being two items and
    // not from a switch being off.
    StoreManagement(mProfile, {{9298, 'b', 1}, {9398, 'b', 1}}, {});
    StoreManagement(mProfile, {{9298, 'b', 1}, {9398, 'b', 1}}, {});
    Run(rows, mProfile);
}

TEST_F(GpetColorItemVisitorsTest, WrongProfileItems) {
    const std::vector<std::string> textOrLineArt = {"SelectType text", "SelectType line art",
                                                    "Operator 3"};
    // Like the helper in the test above but appends several lines; the first argument is again a
    // copy.
    const auto with = [&](std::vector<std::string> lines, const std::vector<std::string>& more) {
        lines.insert(lines.end(), more.begin(), more.end());
        return lines;
    };
    // One management item and the rows to try against it. The first two lists after the name go to
    // StoreManagement as they are, so both empty means all switches off and no profile.
    struct Case {
        const char* name;
        std::vector<ColourItemsSet> management;
        std::vector<std::pair<int32_t, ColourItemsHandle>> profiles;
        std::vector<ColourItemsRow> rows;
    };
    // In target mode a check is built for each of four slots, even where no profile is found; such
    // a check reads "none".
    const std::vector<std::string> emptyChecks(4, "CheckICCTag 3171 1 none");
    // The fixes follow the same four slots. A slot without a profile still gives a change, with
    // colour space code 0 and no space.
    const std::vector<std::string> emptyFixes = {
        "ChangeICCTag 2066 on 1 0 none", "ChangeICCTag 2066 on 1 0 none",
        "ChangeICCTag 2066 on 1 0 none", "ChangeICCTag 2066 on 1 0 none"};
    // The slots come out in the order gray, RGB, CMYK and a fourth that stays empty here. With
    // images managed, 9401 fills the first slot directly and 9404 fills the third although 9405 is
    // empty, while 9305 belongs to the other objects and is not read. A target fix replaces tags
    // that are already there ("on"); the any-profile fix does not ("off").
    const Case cases[] = {
        // Any profile: one check, the switches not asked; the fix waits for the enable switch.
        {"all switches off",
         {},
         {},
         {{"text, any profile, fix",
           73,
           {{11087, 'l', 0}, {11089, 'b', 1}},
           2,
           false,
           with(textOrLineArt, {"CheckICCTag 3171 0 none"}),
           {}},
          {"text, target, fix", 73, {{11087, 'l', 1}, {11089, 'b', 1}}, 2, false, {}, {}},
          {"legacy value 2",
           73,
           {{11087, 'l', 2}},
           2,
           false,
           with(textOrLineArt, {"CheckICCTag 3171 0 none"}),
           {}}}},
        // Targets are their sources: the RGB target is read as the RGB source, which is empty.
        {"target is source, only the RGB target stored",
         {{9298, 'b', 1}, {9299, 'b', 1}},
         {{9303, ColourItemsRGB()}},
         {{"text, target, fix",
           73,
           {kColourItemsError, {11087, 'l', 1}, {11089, 'b', 1}},
           3,
           false,
           with(textOrLineArt, emptyChecks),
           with(textOrLineArt, emptyFixes)}}},
        {"only the RGB target stored",
         {{9298, 'b', 1}},
         {{9303, ColourItemsRGB()}},
         {{"text, target, fix",
           73,
           {{11087, 'l', 1}, {11089, 'b', 1}},
           2,
           false,
           with(textOrLineArt, {"CheckICCTag 3171 1 none", "CheckICCTag 3171 1 AdobeRGB",
                                "CheckICCTag 3171 1 none", "CheckICCTag 3171 1 none"}),
           with(textOrLineArt, {"ChangeICCTag 2066 on 1 0 none", "ChangeICCTag 2066 on 1 1 space",
                                "ChangeICCTag 2066 on 1 0 none", "ChangeICCTag 2066 on 1 0 none"})},
          {"text, any profile, fix",
           73,
           {{11087, 'l', 0}, {11089, 'b', 1}},
           2,
           false,
           with(textOrLineArt, {"CheckICCTag 3171 0 none"}),
           with(textOrLineArt,
                {"ChangeICCTag 2066 off 1 0 none", "ChangeICCTag 2066 off 1 1 space",
                 "ChangeICCTag 2066 off 1 0 none", "ChangeICCTag 2066 off 1 0 none"})}}},
        // The target missing, its source serves; images read their own ids.
        {"images managed, CMYK source and gray target",
         {{9398, 'b', 1}},
         {{9404, ColourItemsCMYK()}, {9401, ColourItemsGray()}, {9305, ColourItemsRGB()}},
         {{"images, target, fix",
           74,
           {{11088, 'l', 1}, {11090, 'b', 1}},
           2,
           false,
           {"SelectType images", "CheckICCTag 3171 1 Gray", "CheckICCTag 3171 1 none",
            "CheckICCTag 3171 1 ISOcoated", "CheckICCTag 3171 1 none"},
           {"SelectType images", "ChangeICCTag 2066 on 1 0 space", "ChangeICCTag 2066 on 1 0 none",
            "ChangeICCTag 2066 on 1 2 space", "ChangeICCTag 2066 on 1 0 none"}},
          {"text, the other objects not managed", 73, {{11087, 'l', 1}}, 2, false, {}, {}}}},
        // One setting for all objects: images read the other objects' switch and profiles.
        {"one setting for all objects",
         {{9295, 'b', 1}, {9298, 'b', 1}},
         {{9305, ColourItemsCMYK()}, {9403, ColourItemsRGB()}},
         {{"images, target",
           74,
           {{11088, 'l', 1}},
           2,
           false,
           {"SelectType images", "CheckICCTag 3171 1 none", "CheckICCTag 3171 1 none",
            "CheckICCTag 3171 1 ISOcoated", "CheckICCTag 3171 1 none"},
           {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new profile for each case keeps the number of management items at exactly one; adding
        // them to a shared profile would make the items build nothing from the second case on.
        GmProfile profile(mDoc.Record().GetDoc());
        StoreManagement(profile, c.management, c.profiles);
        Run(c.rows, profile);
    }
}

TEST_F(GpetColorItemVisitorsTest, DefaultColorSpaceItem) {
    auto item = GpetProfileItemManager::Instance().CreateItem(8);
    ASSERT_NE(item, nullptr);
    // Turns the fix on; the end of the test turns it off again to show that the profiles alone do
    // not build one.
    item->SetSetting(30041, MakeSettingValue<bool>(true));
    item->SetICCProfileSetting(30042, ColourItemsGray(), GString("gray"));
    // A name without a profile. The RGB slot must come out as "none" below, so the name alone does
    // not count as a default space.
    item->SetICCProfileSetting(30043, ColourItemsHandle(), GString("named only"));
    item->SetICCProfileSetting(30044, ColourItemsCMYK(), GString("cmyk"));
    GOVisitorList check(true);
    item->CreateCheckVisitors(mProfile, check);
    ColourItemsExpectList(check, {"SelectDefaults 3201 on 0", "CheckDefaults 3202"}, 2, false,
                          true);
    for (const bool report : {true, false}) {
        GOVisitorList fix(true);
        item->CreateFixVisitors(mProfile, report, fix);
        ColourItemsExpectList(fix, {"ChangeDefaults 3200 ICCBased none ICCBased"}, 2, false,
                              report);
    }
    // The profiles stay stored, so the empty list can only come from this switch.
    item->SetSetting(30041, MakeSettingValue<bool>(false));
    GOVisitorList none(true);
    item->CreateFixVisitors(mProfile, true, none);
    EXPECT_EQ(none.GetCount(), 0);
}

TEST_F(GpetColorItemVisitorsTest, ConvertColourFix) {
    struct Case {
        const char* name;
        // Kept in the order given and stored on top of the fix item's defaults.
        std::vector<std::pair<int32_t, bool>> bools;
        std::vector<std::string> fix;
    };
    // 30030 is on by default, as the last case shows with no settings at all. The first two cases
    // therefore have to switch it off, and "all on" gets the alternate-space change without naming
    // it. The remap and the alternate-space change each bring their own "Operator 1".
    const Case cases[] = {
        {"all off", {{30030, false}}, {}},
        {"calibrated only",
         {{30027, true}, {30030, false}},
         {"Operator 1", "ChangeRemap 2069 2 [space 5 convert 3; space 4 convert 3; all keep]"}},
        {"all on",
         {{30026, true}, {30027, true}, {30028, true}, {30029, true}},
         {"Operator 1",
          "ChangeRemap 2069 2 [space 2 convert 3; space 5 convert 3; space 4 convert 3; space 6 "
          "convert 3; space 7 convert 3; all keep]",
          "Operator 1", "ChangeAltToCMYK 3186 on"}},
        {"alternates by default", {}, {"Operator 1", "ChangeAltToCMYK 3186 on"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A PDF/A fix takes out no annotations.
        auto fix = GpetProfileItemManager::Instance().CreateFixItem(8, 3, false);
        ASSERT_NE(fix, nullptr);
        for (const auto& [key, value] : c.bools)
            fix->SetSetting(key, MakeSettingValue<bool>(value));
        for (const bool report : {true, false}) {
            GOVisitorList list(true);
            fix->CreateFixVisitors(mProfile, report, list);
            // The level and sign-off given here go unused, because these lists hold no line that
            // starts with "Check".
            ColourItemsExpectList(list, c.fix, 1, false, report);
        }
    }
}

// The remap helper: no rules, no visitor; rules get a keep-all rule last.
TEST_F(GpetColorItemVisitorsTest, RemapHelperAddsTheKeepAllRule) {
    GOVisitorList list(true);
    // An empty rule set must add nothing at all, not a remap made up of the keep-all rule alone.
    GpetColorRemapRules none;
    AddColorRemapVisitor(none, list, true);
    EXPECT_EQ(list.GetCount(), 0);
    GpetColorRemapRules rules;
    // Only one rule is appended, so the "all keep" in the expected line must come from
    // AddColorRemapVisitor.
    AppendColorSpaceRule(rules, 6, GOColorRemapRule::kTargetConvert, 3);
    AddColorRemapVisitor(rules, list, false);
    // The call leaves the caller's rules empty, so the same variable can be filled again for a
    // following remap without carrying over old rules.
    EXPECT_TRUE(rules.empty());
    ColourItemsExpectList(list, {"ChangeRemap 2069 2 [space 6 convert 3; all keep]"}, 1, false,
                          false);
}

} // namespace
