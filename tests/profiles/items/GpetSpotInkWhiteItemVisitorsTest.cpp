// The visitors the separation-count, spot-colour, spot "All", wrong-spot, spot-suffix,
// ink-coverage, white line-art and white text items build. One table of settings and profile
// contents against the visitors each slot appends, in order: id, the arguments the visitor was
// made with, level and sign-off.

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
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
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "report/values/GRDBCustomMessage.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/colour/GOColorRemapRule.h"
#include "visitors/colour/GOVChangeColorRemap.h"
#include "visitors/colour/GOVChangeRemapSpot.h"
#include "visitors/colour/GOVChangeSpotSuffix.h"
#include "visitors/colour/GOVCheckCMYKInkCoverage.h"
#include "visitors/colour/GOVCheckColorType.h"
#include "visitors/colour/GOVCheckInkCoverage.h"
#include "visitors/colour/GOVCheckNumSeparations.h"
#include "visitors/colour/GOVCheckSpotByName.h"
#include "visitors/colour/GOVCheckSpotSuffix.h"
#include "visitors/colour/GOVSelectByColorSpace.h"
#include "visitors/colour/GOVSelectCMYKInkCoverage.h"
#include "visitors/colour/GOVSelectColorRange.h"
#include "visitors/colour/GOVSelectColorType.h"
#include "visitors/document/GOVSelectInRegion.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVSelectType.h"
#include "visitors/output/GOVChangeOverprint.h"
#include "visitors/output/GOVCheckOverprint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// A setting to store: kind 'b' bool, 'l' long, 'd' double, 't' text.
struct SpotSet {
    // Setting number handed to SetSetting as it stands.
    int32_t key;
    // Picks the value type in SpotApply. A letter other than b, l or d is taken as text.
    char kind;
    // Carries bools, longs and doubles alike; a double holds each int32_t exactly, so the cast
    // back loses nothing. Text entries put 0 here only to reach the next field.
    double number;
    const char* text = "";
};

// An item placed in the profile before the row's own item is asked for visitors, so that a row can
// show how the rest of the profile changes the result.
struct SpotStored {
    // The category whose item list receives the stored item and which is then switched on.
    int32_t category;
    int32_t type;
    std::vector<SpotSet> sets;
};

// A check takes the row's level and sign-off, a select keeps no logging, a change follows the
// fix logging switch.
enum class SpotRole { kCheck, kSelect, kFix };

// One expected list entry. The role stands for the level and sign-off pair that ExpectList tests,
// so the rows need not repeat those values.
struct SpotVisitor {
    int32_t id;
    SpotRole role;
    // Must equal the text from SpotDetailOf character for character, including any ", text ..."
    // ending for a message override.
    std::string detail;
};

// One case: an item type, the settings changed from a new item, the profile around it and the two
// visitor lists it has to give. An empty list means that nothing may be appended.
struct SpotRow {
    const char* name;
    int32_t type;
    std::vector<SpotSet> sets;
    std::vector<SpotStored> profile;
    std::vector<SpotVisitor> check;
    // Holds for both states of the fix logging switch; only the level expected of kFix entries
    // differs between the two runs.
    std::vector<SpotVisitor> fix;
};

// Used for the row's item and for the items stored in the profile. Settings go in by list order,
// and those not named keep what CreateItem gave them.
void SpotApply(GpetProfileItem& item, const std::vector<SpotSet>& sets) {
    for (const SpotSet& s : sets) {
        // The value has to be made with the exact type of the setting, so each letter has its own
        // MakeSettingValue instance instead of one numeric path. Text is read as UTF-8, which is
        // why a row can spell a letter as the bytes C3 A4.
        if (s.kind == 'b')
            item.SetSetting(s.key, MakeSettingValue<bool>(s.number != 0));
        else if (s.kind == 'l')
            item.SetSetting(s.key, MakeSettingValue<int32_t>(int32_t(s.number)));
        else if (s.kind == 'd')
            item.SetSetting(s.key, MakeSettingValue<double>(s.number));
        else
            item.SetSetting(s.key,
                            MakeSettingValue<GString>(GString(static_cast<const void*>(s.text),
                                                              GUtf8EncodingGet(), false)));
    }
}

// %g keeps six significant digits and drops trailing zeros, so 0.03 gives "0.03" and 1 gives "1",
// where std::to_string would give "0.030000". Tiny rounding differences therefore do not fail a
// comparison. The longest %g result fits well within 32 characters.
std::string SpotNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// One digit per flag in the order given, so {true, false, false, true} becomes "1001". Reordering
// a caller's list changes the meaning of the expected strings in the tables.
std::string SpotFlags(std::initializer_list<bool> flags) {
    std::string out;
    for (const bool flag : flags)
        out += flag ? "1" : "0";
    return out;
}

// Compares whole sets, not membership: paths without subpaths, or text together with something
// else, come out as "other kinds" and fail the row.
std::string SpotKinds(const GOObjectKindSet& kinds) {
    if (kinds == GOObjectKindSet(GOText::kKind))
        return "text";
    if (kinds == (GOObjectKindSet(GOPath::kKind) | GOObjectKindSet(GOSubPath::kKind)))
        return "paths";
    return "other kinds";
}

std::string SpotRange(const GOVSelectColorRange& range) {
    std::string out = "range space " + std::to_string(range.GetColorSpaceType()) + " part " +
                      std::to_string(range.GetCheckWhat());
    // All four ranges are printed whatever the colour space. A gray range therefore still shows
    // three further pairs, as in "0.97..1 0..1 0..1 0..1", and the expected strings have to list
    // them.
    for (int32_t i = 0; i < 4; ++i)
        out += " " + SpotNumber(range.GetRangeStart(i)) + ".." + SpotNumber(range.GetRangeEnd(i));
    if (range.GetCheckConvertedValues())
        out += " converted";
    // The colorant name is printed after "every spot" too, so a visitor that selects every spot
    // but still carries a name does not match an expected text ending in "every spot".
    if (range.GetColorSpaceType() == GOColorSpaceResource::kSeparation)
        out += std::string(range.GetSelectAllSpotColors() ? " every spot" : " named ") +
               GBuffer::ToStdString(range.GetColorantName());
    if (range.GetAllowSpotColorsInDeviceN())
        out += " spots in DeviceN";
    return out;
}

// Every rule is written out, so a surplus or missing rule shows up in the text. A remap with paint
// mode 2 and one rule gives for example "remap paint 2; rule 1000 8 colorants 000 to 2002 3".
std::string SpotRules(const GOVChangeColorRemap& remap) {
    std::string out = "remap paint " + std::to_string(remap.GetPaintMode());
    for (int32_t i = 0; i < remap.GetRuleCount(); ++i) {
        const GOColorRemapRule& rule = remap.GetRule(i);
        out += "; rule " + std::to_string(rule.GetSourceKind()) + " " +
               std::to_string(rule.GetSourceColorType()) + " colorants " +
               SpotFlags({rule.GetIncludeSeparationNone(), rule.GetIncludeSeparationAll(),
                          rule.GetIncludeProcessSeparations()}) +
               " to " + std::to_string(rule.GetTargetKind()) + " " +
               std::to_string(rule.GetTargetColorType());
    }
    return out;
}

std::string SpotOverprintCheck(const GOVisitorBase& visitor, const GADict& scratch) {
    // No getters: the stored settings tell the paints, states and objects tested.
    const GADict dict(scratch.GetDoc(), GAObjectImp::kCreateDirect);
    // The dictionary behind this record is new on each call, so settings written by one visitor
    // cannot be read back for another.
    const GOTaggedRecord record(dict, false, false);
    // Has to come before the reads below, since the record holds nothing but what the visitor
    // writes here.
    visitor.WriteSettings(record);
    bool fill = false;
    bool stroke = false;
    int32_t types = 0;
    record.ReadBool(GOVCheckOverprint::kFillCheckTag, fill);
    record.ReadBool(GOVCheckOverprint::kStrokeCheckTag, stroke);
    record.ReadLong(GOVCheckOverprint::kObjectTypeTag, types);
    // Only the two paints and the object types enter the text; a change in another setting of this
    // check would not be noticed by these tests. A stroke check on paths reads "overprint check
    // stroke objects 2048".
    return std::string("overprint check") + (fill ? " fill" : "") + (stroke ? " stroke" : "") +
           " objects " + std::to_string(types);
}

// The arguments of the visitors these items build.
std::string SpotArguments(const GOVisitorBase* visitor, const GADict& scratch) {
    // The first cast that succeeds decides the text. If a class derives from another one tested
    // here, its branch must stand before that of the base class, or the base branch would take it.
    if (const auto* op = dynamic_cast<const GOVSelectOperator*>(visitor))
        return "operator " + std::to_string(op->GetCode());
    if (const auto* type = dynamic_cast<const GOVSelectType*>(visitor))
        return "kinds " + SpotKinds(type->GetKinds());
    if (const auto* region = dynamic_cast<const GOVSelectInRegion*>(visitor))
        return "region box " + std::to_string(region->GetPageBox()) + " hit " +
               std::to_string(region->GetHitType()) + " annotations, clips " +
               SpotFlags({region->GetHandleAnnots(), region->GetHandleClips()});
    if (const auto* count = dynamic_cast<const GOVCheckNumSeparations*>(visitor)) {
        // "separations 1 0 CMYK 0000 zero, All, names, regex 1000" reads as comparator 1, count 0,
        // none of the four process colours left out, and of the last four flags only the one for
        // zero set.
        std::string out = "separations " + std::to_string(count->GetCompare()) + " " +
                          std::to_string(count->GetNumOfSpotColors()) + " CMYK " +
                          SpotFlags({count->GetExcludeProcess(0), count->GetExcludeProcess(1),
                                     count->GetExcludeProcess(2), count->GetExcludeProcess(3)}) +
                          " zero, All, names, regex " +
                          SpotFlags({count->GetExcludeZero(), count->GetExcludeAll(),
                                     count->GetExcludeSpecial(), count->GetRegularExpression()});
        // Names are listed even when the names flag is 0, because the item may hand them over
        // without having them left out, and one of the rows expects just that.
        for (int32_t i = 0; i < count->GetSpecialSpot().GetCount(); ++i)
            out += " [" + GBuffer::ToStdString(count->GetSpecialSpot()[i]) + "]";
        return out;
    }
    if (const auto* type = dynamic_cast<const GOVCheckColorType*>(visitor)) {
        // The check holds its arguments in an inner selector, so they are read from there and not
        // from the check itself.
        const GOVSelectColorType* select = type->Select();
        return "colour type " + std::to_string(select->GetElementType()) + " " +
               std::to_string(select->GetColorType()) + " " +
               SpotFlags({select->GetOwnerFlag(), select->GetIgnoreDeviceNProcessColors()});
    }
    if (const auto* remap = dynamic_cast<const GOVChangeColorRemap*>(visitor))
        return SpotRules(*remap);
    // The names stand in quotes so that an empty one stays visible as ''. All four CMYK values are
    // printed whatever the type, since the item passes them on even when the type is 1.
    if (const auto* remap = dynamic_cast<const GOVChangeRemapSpot*>(visitor))
        return "remap spot '" + GBuffer::ToStdString(remap->GetOrigName()) + "' type " +
               std::to_string(remap->GetType()) + " cmyk " + SpotNumber(remap->GetCMYK(0)) + " " +
               SpotNumber(remap->GetCMYK(1)) + " " + SpotNumber(remap->GetCMYK(2)) + " " +
               SpotNumber(remap->GetCMYK(3)) + " to '" +
               GBuffer::ToStdString(remap->GetTargetName()) + "' regex " +
               SpotFlags({remap->GetRegularExpression()});
    if (const auto* coverage = dynamic_cast<const GOVCheckCMYKInkCoverage*>(visitor)) {
        const GOVSelectCMYKInkCoverage* select = coverage->Select();
        // The digit after "window" is GetSelectWholeImage, followed by width and height: "window 1
        // 12x12" with a window of side 12, "window 0 0x0" without one.
        return "object coverage " + std::to_string(select->GetReferenceCoverage()) + " " +
               std::to_string(select->GetCompareOperator()) + " window " +
               SpotFlags({select->GetSelectWholeImage()}) + " " +
               SpotNumber(select->GetWindowWidth()) + "x" + SpotNumber(select->GetWindowHeight());
    }
    if (const auto* coverage = dynamic_cast<const GOVCheckInkCoverage*>(visitor))
        return "page coverage " + std::to_string(coverage->GetReferenceCoverage()) + " " +
               std::to_string(coverage->GetCompareOperator()) + " side " +
               SpotNumber(coverage->GetWindowSide()) + " box " +
               std::to_string(coverage->GetPageBoxType()) + " option " +
               std::to_string(coverage->GetInkCoverageOption()) + " paper white " +
               SpotFlags({coverage->GetIgnorePaperWhite()}) + " report mode " +
               std::to_string(coverage->GetReportMode());
    // The check and the change give the same wording; the visitor id, 3158 or 3184 in the rows,
    // tells them apart.
    if (const auto* suffix = dynamic_cast<const GOVCheckSpotSuffix*>(visitor))
        return "suffix " + std::to_string(suffix->GetSuffix());
    if (const auto* suffix = dynamic_cast<const GOVChangeSpotSuffix*>(visitor))
        return "suffix " + std::to_string(suffix->GetSuffix());
    if (const auto* range = dynamic_cast<const GOVSelectColorRange*>(visitor))
        return SpotRange(*range);
    if (const auto* space = dynamic_cast<const GOVSelectByColorSpace*>(visitor)) {
        // A line that is off as -1.
        const auto line = [space](int32_t index) {
            // IsLineOn is asked first, so the type of a line that is off never reaches the text.
            // With only the first line on and of type 4 the result is "space 4 -1 -1".
            return std::to_string(space->IsLineOn(index) ? space->GetLineType(index) : -1);
        };
        return "space " + line(0) + " " + line(1) + " " + line(2);
    }
    if (const auto* change = dynamic_cast<const GOVChangeOverprint*>(visitor))
        return "set overprint " + std::to_string(change->GetFillRequest()) + " " +
               std::to_string(change->GetStrokeRequest());
    if (const auto* name = dynamic_cast<const GOVCheckSpotByName*>(visitor))
        return "spot '" + GBuffer::ToStdString(name->GetColorName()) + "' mode " +
               std::to_string(name->GetMode()) + " case " + SpotFlags({name->GetIgnoreCase()});
    if (dynamic_cast<const GOVCheckOverprint*>(visitor))
        return SpotOverprintCheck(*visitor, scratch);
    // No expected detail has this text, so a visitor class without a branch above fails its row.
    // Add a branch here when an item starts to build a new class.
    return "?";
}

// The arguments, then the English text of a report-message override.
std::string SpotDetailOf(const GOVisitorBase* visitor, const GADict& scratch) {
    std::string detail = SpotArguments(visitor, scratch);
    // A null table means that the visitor has no message override, and the detail is then the
    // arguments alone.
    if (const GRDBCustomMessageTable* custom = visitor->GetCustomMessages()) {
        for (int32_t i = 0; i < custom->Count(); ++i) {
            const GString* text = custom->At(i).mTexts.Find(GString("enUS"));
            // The first override with a non-empty "enUS" text ends the search; entries without one
            // are passed over and later ones are not looked at.
            if (text && !text->IsEmpty())
                return detail + ", text " + GString::ToStdString(*text, GUtf8EncodingGet());
        }
    }
    return detail;
}

// Takes the id from a real operator visitor, so the expectation follows the class instead of
// repeating a number.
SpotVisitor SpotOperator(int32_t code) {
    const GOVSelectOperator op(code);
    return {op.GetID(), SpotRole::kSelect, "operator " + std::to_string(code)};
}

// The selection expected where no page box restricts the item. It is built during static
// initialisation, normally before SetUp has run, so making a GOVSelectOperator and asking for its
// id must not depend on the registered item classes.
const SpotVisitor kSpotSelectAll = SpotOperator(1);

// Takes the visitor's own box number, not the item's box choice; the two differ, for example
// choice 2 is box 4.
SpotVisitor SpotRegion(int32_t box) {
    return {GOVSelectInRegion::kVisitorID, SpotRole::kSelect,
            "region box " + std::to_string(box) + " hit 1 annotations, clips 00"};
}

// Joins the parts in the order given. The order counts, since ExpectList compares position by
// position.
std::vector<SpotVisitor> SpotConcat(std::vector<std::vector<SpotVisitor>> parts) {
    std::vector<SpotVisitor> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// White paint of the part (1 fill, 2 stroke) within 0.03, on objects of the kinds.
std::vector<SpotVisitor> SpotWhite(const char* kinds, int32_t part) {
    // The 21 entries read as postfix: 11 selectors and 10 operators, so if each operator joins two
    // results, one is left for the check or fix that follows. Adding or removing a selector needs
    // a matching operator to keep that balance.
    const std::string p = std::to_string(part);
    const auto range = [](const std::string& text) {
        return SpotVisitor{1229, SpotRole::kSelect, text};
    };
    // Puts the kind on the line of the tested paint and leaves the other lines off: kind 4 gives
    // "space 4 -1 -1" for the fill and "space -1 4 -1" for the stroke.
    const auto space = [&](int32_t kind) {
        return SpotVisitor{2104, SpotRole::kSelect,
                           "space " + std::to_string(part == 1 ? kind : -1) + " " +
                               std::to_string(part == 2 ? kind : -1) + " -1"};
    };
    // The range texts take the numbers from the resource constants, so they stay in step if those
    // are renumbered. The kinds passed to space() below are plain numbers and would not follow.
    const std::string cmyk = std::to_string(GOColorSpaceResource::kDeviceCMYK);
    const std::string gray = std::to_string(GOColorSpaceResource::kDeviceGray);
    const std::string rgb = std::to_string(GOColorSpaceResource::kDeviceRGB);
    const std::string sep = std::to_string(GOColorSpaceResource::kSeparation);
    const std::string devn = std::to_string(GOColorSpaceResource::kDeviceN);
    // The kinds argument is turned into a std::string first because comparing two character
    // pointers would compare addresses and not letters.
    const GOVSelectType type(std::string(kinds) == "text" ? GOObjectKindSet(GOText::kKind)
                                                          : GOObjectKindSet(GOPath::kKind) |
                                                                GOObjectKindSet(GOSubPath::kKind));
    return {{type.GetID(), SpotRole::kSelect, std::string("kinds ") + kinds},
            range("range space " + cmyk + " part " + p + " 0..0.03 0..0.03 0..0.03 0..0.03"),
            range("range space " + gray + " part " + p + " 0.97..1 0..1 0..1 0..1"),
            SpotOperator(3),
            range("range space " + rgb + " part " + p + " 0.97..1 0.97..1 0.97..1 0..1"),
            SpotOperator(3),
            range("range space " + sep + " part " + p + " 0..0.03 0..1 0..1 0..1 every spot"),
            SpotOperator(3),
            range("range space " + devn + " part " + p + " 0..0.03 0..0.03 0..0.03 0..0.03"),
            SpotOperator(3),
            space(4),
            space(3),
            SpotOperator(3),
            space(6),
            SpotOperator(3),
            space(5),
            SpotOperator(3),
            range("range space " + rgb + " part " + p + " 0.97..1 0.97..1 0.97..1 0..1 converted"),
            SpotOperator(4),
            SpotOperator(3),
            SpotOperator(4)};
}

// The overprint check of white objects (2048 paths, 16384 text): the stroke (part 2) or the fill.
SpotVisitor SpotWhiteCheck(int32_t objects, int32_t part, const char* text) {
    // The ", text " joint is the one SpotDetailOf writes, so the message passed in is the bare
    // sentence.
    return {3136, SpotRole::kCheck,
            std::string("overprint check") + (part == 1 ? " fill" : " stroke") + " objects " +
                std::to_string(objects) + ", text " + text};
}

// Unlike SpotWhiteCheck, the text is appended as it is: the caller brings the ", text " joint
// along, or passes "" for a visitor without an override. Part 1 expects 0 for the fill and 999 for
// the stroke, part 2 the reverse.
SpotVisitor SpotKnockout(int32_t id, int32_t part, const char* text) {
    return {id, SpotRole::kFix,
            std::string(part == 1 ? "set overprint 0 999" : "set overprint 999 0") + text};
}

// Stored once, it makes the white items drop their check when their own fix is on; stored twice,
// the check is expected again. The last test uses it in both ways.
const SpotStored kSpotFixesAllowed = {115, 141, {{2000, 'b', 1}}};

std::string SpotSeparations(const std::string& compare, const std::string& rest) {
    return "separations " + compare + " " + rest;
}

// Run drives the whole table: it fills a profile, creates the item, collects its visitors and
// hands each list to ExpectList. The tests themselves only build rows.
class GpetSpotInkWhiteItemVisitorsTest : public ::testing::Test {
protected:
    // CreateItem can only deliver classes that are registered, so this comes before each test. It
    // runs again for every test in the same process, so the registration has to bear being
    // repeated.
    void SetUp() override { RegisterProfileItemClasses(); }

    void ExpectList(const GOVisitorList& list, const std::vector<SpotVisitor>& want, bool report) {
        // The complete list goes into one line first, so that a wrong count or id shows everything
        // the item appended and not just the first difference.
        std::string got;
        for (int32_t i = 0; i < list.GetCount(); ++i)
            got += std::to_string(list.At(i)->GetID()) + " " + SpotDetailOf(list.At(i), mScratch) +
                   "; ";
        // Stops here on a wrong count, since the loop below uses the expected index on the actual
        // list. The assertion leaves only this function; Run goes on with the next list.
        ASSERT_EQ(list.GetCount(), int32_t(want.size())) << got;
        for (size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(i);
            const GOVisitorBase* visitor = list.At(int32_t(i));
            const SpotVisitor& w = want[i];
            EXPECT_EQ(visitor->GetID(), w.id) << got;
            EXPECT_EQ(SpotDetailOf(visitor, mScratch), w.detail);
            switch (w.role) {
            case SpotRole::kCheck:
                // Run stores level 2 in the item, and the visitor is expected to carry it as
                // severity 3.
                EXPECT_EQ(visitor->GetSeverity(), 3);
                EXPECT_TRUE(visitor->IsSignOffAllowed());
                break;
            case SpotRole::kSelect:
                EXPECT_EQ(visitor->GetSeverity(), 1);
                EXPECT_FALSE(visitor->IsSignOffAllowed());
                break;
            case SpotRole::kFix:
                // Only the fix entries depend on the switch: 2 with logging and 1 without, the
                // latter being the same level as a select.
                EXPECT_EQ(visitor->GetSeverity(), report ? 2 : 1);
                EXPECT_FALSE(visitor->IsSignOffAllowed());
                break;
            }
        }
    }

    void Run(const std::vector<SpotRow>& rows) {
        for (const SpotRow& row : rows) {
            SCOPED_TRACE(row.name);
            // A new profile for each row keeps stored items and switched-on categories from
            // reaching the next one.
            GmProfile profile(mDoc.Record().GetDoc());
            for (const SpotStored& s : row.profile) {
                const GADict dict(mDoc.Record().GetDoc(), GAObjectImp::kCreateDirect);
                // A failed assertion here or at the row's item below leaves Run, so the remaining
                // rows of that test are not tried.
                auto stored = GpetProfileItemManager::Instance().CreateItem(s.type);
                ASSERT_NE(stored, nullptr);
                SpotApply(*stored, s.sets);
                // The settings must be in the item before it is written, because the profile gets
                // the written dictionary and not the item object.
                stored->Write(GOTaggedRecord(dict, false, false));
                GAArray(profile.GetCategoryItems(s.category, true)).Append(dict);
                profile.SetCategoryOn(s.category, true);
            }
            auto item = GpetProfileItemManager::Instance().CreateItem(row.type);
            ASSERT_NE(item, nullptr);
            // Error level with sign-off allowed.
            item->SetSetting(100004, MakeSettingValue<int32_t>(2));
            // Comes after the level above, so a row could still set a level of its own.
            SpotApply(*item, row.sets);
            GOVisitorList check(true);
            item->CreateCheckVisitors(profile, check);
            // The last argument has no effect here, as it matters only to kFix entries and the
            // check lists hold none.
            ExpectList(check, row.check, true);
            for (const bool report : {true, false}) {
                SCOPED_TRACE(report);
                GOVisitorList fix(true);
                item->CreateFixVisitors(profile, report, fix);
                ExpectList(fix, row.fix, report);
                GOVisitorList secondary(true);
                // Both secondary calls fill the same list, so one count shows that neither of them
                // appended anything.
                item->CreateSecondaryCheckVisitors(profile, secondary);
                item->CreateSecondaryFixVisitors(profile, report, secondary);
                EXPECT_EQ(secondary.GetCount(), 0);
            }
        }
    }

    // Must stay declared before mScratch, which is made from this document: members are
    // initialised in order of declaration and destroyed in reverse.
    recordfile::RecordDocument mDoc;
    GADict mScratch{mDoc.Record().GetDoc(), GAObjectImp::kCreateDirect};
};

// Expects one selection and one check per row and never a fix. The selection is operator 1, or a
// region once setting 11026 is on.
TEST_F(GpetSpotInkWhiteItemVisitorsTest, NumberOfSeparations) {
    const auto count = [](const std::string& compare, const std::string& rest) {
        return SpotVisitor{3159, SpotRole::kCheck, SpotSeparations(compare, rest)};
    };
    // What a new item gives after the comparator: count 0, no process colour left out, only the
    // zero flag set and no names.
    const std::string plain = "0 CMYK 0000 zero, All, names, regex 1000";
    // The names run through 11025, 11028, 11029 and 11030 until an empty text. "  Gold , Silver,,
    // Copper  " gives three names, as blanks are trimmed and the empty piece dropped; Bronze from
    // 11028 follows, and the unset 11029 ends the search before "Never" in 11030. In the trim box
    // row, 11094 and 11097 set the first and last process digit, hence "1001".
    std::vector<SpotRow> rows = {
        {"new: more than 0, accepted when at most 0",
         57,
         {},
         {},
         {kSpotSelectAll, count("1", plain)},
         {}},
        {"comparator 7 accepts an equal count",
         57,
         {{11020, 'l', 7}},
         {},
         {kSpotSelectAll, count("2", plain)},
         {}},
        {"names trimmed and split, continued",
         57,
         {{11024, 'b', 1},
          {11025, 't', 0, "  Gold , Silver,, Copper  "},
          {11028, 't', 0, "Bronze"},
          {11030, 't', 0, "Never"}},
         {},
         {kSpotSelectAll,
          count("1", "0 CMYK 0000 zero, All, names, regex 1010 [Gold] [Silver] [Copper] [Bronze]")},
         {}},
        {"names handed over while not left out",
         57,
         {{11025, 't', 0, "Gold"}, {11028, 't', 0, "Gold \xC3\xA4"}},
         {},
         {kSpotSelectAll, count("1", plain + " [Gold] [Gold \xC3\xA4]")},
         {}},
        {"a blank first text gives no names",
         57,
         {{11024, 'b', 1}, {11025, 't', 0, "   "}, {11028, 't', 0, "Bronze"}},
         {},
         {kSpotSelectAll, count("1", "0 CMYK 0000 zero, All, names, regex 1010")},
         {}},
        {"an empty continuation text ends the names",
         57,
         {{11025, 't', 0, "Gold"}, {11029, 't', 0, "Silver"}},
         {},
         {kSpotSelectAll, count("1", plain + " [Gold]")},
         {}},
        {"within the trim box, cyan and black left out, All and zero counted",
         57,
         {{11026, 'b', 1},
          {11027, 'l', 2},
          {11094, 'b', 1},
          {11097, 'b', 1},
          {11023, 'b', 1},
          {11056, 'b', 0},
          {11021, 'l', 3}},
         {},
         {SpotRegion(4), count("1", "3 CMYK 1001 zero, All, names, regex 0100")},
         {}},
        {"a box choice outside the list is the media box",
         57,
         {{11026, 'b', 1}, {11027, 'l', 9}},
         {},
         {SpotRegion(1), count("1", plain)},
         {}},
    };
    // Each reported condition becomes the accepted one.
    const int32_t accepted[] = {5, 4, 3, 2, 1, 0};
    // Comparator c is expected as 5 - c, so 0 gives 5 and 2 gives 3. The six rows share one name,
    // and the number after "separations" in the expected text tells which one failed.
    for (int32_t c = 0; c < 6; ++c)
        rows.push_back({"comparator",
                        57,
                        {{11020, 'l', double(c)}},
                        {},
                        {kSpotSelectAll, count(std::to_string(accepted[c]), plain)},
                        {}});
    Run(rows);
}

// The rows show the box choices of the items against the visitor's numbers: 0, 1, 2, 3 and 4
// become 1, 2, 4, 5 and 3, and choice 7 falls back to 1. The fix list repeats the selection of the
// check, as it is a list of its own.
TEST_F(GpetSpotInkWhiteItemVisitorsTest, SpotColourAndAll) {
    const SpotVisitor spotCheck = {2078, SpotRole::kCheck, "colour type 2 12 11"};
    const SpotVisitor toCMYK = {2069, SpotRole::kFix,
                                "remap paint 2; rule 1000 8 colorants 000 to 2002 3"};
    // The override names the box, so it has to change together with the region in front of it. The
    // %[]SpotColorName% placeholder is expected unreplaced, because the visitor's stored text is
    // compared and not a finished report line.
    const auto allCheck = [](const char* box) {
        return SpotVisitor{
            3156, SpotRole::kCheck,
            std::string("spot 'All' mode 1 case 0, text Spot color %[]SpotColorName% "
                        "is used for an element within the ") +
                box};
    };
    // Type 0 with an empty target name; the only CMYK value that is not zero is the fourth, 0.01.
    const SpotVisitor toGray = {3191, SpotRole::kFix,
                                "remap spot 'All' type 0 cmyk 0 0 0 0.01 to '' regex 0"};
    Run({
        {"spot, new: every object, though the trim box is stored",
         58,
         {},
         {},
         {kSpotSelectAll, spotCheck},
         {}},
        {"spot within the art box",
         58,
         {{11016, 'b', 1}, {11017, 'l', 4}},
         {},
         {SpotRegion(3), spotCheck},
         {}},
        {"spot within box choice 7: the media box",
         58,
         {{11016, 'b', 1}, {11017, 'l', 7}},
         {},
         {SpotRegion(1), spotCheck},
         {}},
        {"spot converted, selected again",
         58,
         {{11057, 'b', 1}},
         {},
         {kSpotSelectAll, spotCheck},
         {kSpotSelectAll, toCMYK}},
        {"spot converted within the trim box",
         58,
         {{11057, 'b', 1}, {11016, 'b', 1}, {11017, 'l', 2}},
         {},
         {SpotRegion(4), spotCheck},
         {SpotRegion(4), toCMYK}},
        {"All, new: the trim box", 59, {}, {}, {SpotRegion(4), allCheck("trim box")}, {}},
        {"All, media box", 59, {{11019, 'l', 0}}, {}, {SpotRegion(1), allCheck("media box")}, {}},
        {"All, crop box", 59, {{11019, 'l', 1}}, {}, {SpotRegion(2), allCheck("crop box")}, {}},
        {"All, bleed box", 59, {{11019, 'l', 3}}, {}, {SpotRegion(5), allCheck("bleed box")}, {}},
        {"All, art box", 59, {{11019, 'l', 4}}, {}, {SpotRegion(3), allCheck("art box")}, {}},
        {"All, box choice 7: the media box",
         59,
         {{11019, 'l', 7}},
         {},
         {SpotRegion(1), allCheck("media box")},
         {}},
        {"All to gray",
         59,
         {{11058, 'b', 1}},
         {},
         {SpotRegion(4), allCheck("trim box")},
         {SpotRegion(4), toGray}},
    });
}

TEST_F(GpetSpotInkWhiteItemVisitorsTest, WrongSpotColour) {
    const auto check = [](const char* name) {
        return SpotVisitor{3156, SpotRole::kCheck,
                           std::string("spot '") + name + "' mode 1 case 0"};
    };
    const auto remap = [](const std::string& rest) {
        return SpotVisitor{3191, SpotRole::kFix, "remap spot 'PANTONE 185 C' " + rest};
    };
    // Settings shared by the rows that expect a fix. The item divides the percentages by 100: 100,
    // 50 and 12.5 become 1, 0.5 and 0.125. 11069 is not set, which gives the 0 in third place.
    const std::vector<SpotSet> values = {{11064, 't', 0, "PANTONE 185 C"},
                                         {11065, 'b', 1},
                                         {11067, 'd', 100},
                                         {11068, 'd', 50},
                                         {11070, 'd', 12.5},
                                         {11072, 't', 0, "Red"}};
    // Works on a copy, so the shared settings stay the same for each row, and puts the row's own
    // settings after them.
    const auto with = [&](std::vector<SpotSet> more) {
        std::vector<SpotSet> all = values;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    // The remap type follows from two settings: 11066 at 1 gives type 2, or type 3 when 11071 is
    // on as well. With 11066 at 0 or 2 the type is 1, and 11071 does not change that for 0. The
    // name, the values and the target are the same in all of these.
    Run({
        {"new: the empty name, no fix", 70, {}, {}, {check("")}, {}},
        {"to the CMYK equivalent, the values still handed over",
         70,
         with({}),
         {},
         {check("PANTONE 185 C")},
         {remap("type 1 cmyk 1 0.5 0 0.125 to 'Red' regex 0")}},
        {"to the CMYK values",
         70,
         with({{11066, 'l', 1}}),
         {},
         {check("PANTONE 185 C")},
         {remap("type 2 cmyk 1 0.5 0 0.125 to 'Red' regex 0")}},
        {"to a spot colour of them",
         70,
         with({{11066, 'l', 1}, {11071, 'b', 1}}),
         {},
         {check("PANTONE 185 C")},
         {remap("type 3 cmyk 1 0.5 0 0.125 to 'Red' regex 0")}},
        {"as spot without the values: the equivalent",
         70,
         with({{11066, 'l', 0}, {11071, 'b', 1}}),
         {},
         {check("PANTONE 185 C")},
         {remap("type 1 cmyk 1 0.5 0 0.125 to 'Red' regex 0")}},
        {"target 2: the equivalent",
         70,
         with({{11066, 'l', 2}}),
         {},
         {check("PANTONE 185 C")},
         {remap("type 1 cmyk 1 0.5 0 0.125 to 'Red' regex 0")}},
    });
}

// Most choices give the check and the fix the same code, such as 8 to 13 and 9 to 8. Outside the
// list, as with 14 and -1, they part: the check gets 0 and the fix 13.
TEST_F(GpetSpotInkWhiteItemVisitorsTest, SpotSuffix) {
    std::vector<SpotRow> rows;
    // Choice: the check's code, the fix's code.
    const int32_t codes[][3] = {{0, 0, 0}, {1, 1, 1},    {7, 7, 7},   {8, 13, 13},
                                {9, 8, 8}, {13, 12, 12}, {14, 0, 13}, {-1, 0, 13}};
    for (const auto& c : codes)
        rows.push_back({"suffix choice",
                        60,
                        {{11061, 'l', double(c[0])}, {11059, 'b', 1}},
                        {},
                        {{3158, SpotRole::kCheck, "suffix " + std::to_string(c[1])}},
                        {{3184, SpotRole::kFix, "suffix " + std::to_string(c[2])}}});
    // Without 11059 the fix list stays empty, while the check is still made.
    rows.push_back(
        {"fix off", 60, {{11061, 'l', 2}}, {}, {{3158, SpotRole::kCheck, "suffix 2"}}, {}});
    Run(rows);
}

// Setting 11014 decides the visitor: the page check when it is not set, the object check for 1 and
// nothing for 2, even with a box restriction on.
TEST_F(GpetSpotInkWhiteItemVisitorsTest, InkCoverage) {
    const auto page = [](const std::string& text) {
        return SpotVisitor{4731, SpotRole::kCheck, "page coverage " + text};
    };
    const auto object = [](const std::string& text) {
        return SpotVisitor{1153, SpotRole::kCheck, "object coverage " + text};
    };
    // The page check takes the box as an argument, whereas the object check gets a region visitor
    // in front; both only once 11001 is on. The side differs too: the page row passes 15 on
    // although 11012 is off, while the object check needs 11012 and otherwise stays at 0x0.
    Run({
        {"page, new: the media box",
         49,
         {},
         {},
         {page("340 6 side 0 box 1 option 1 paper white 0 report mode 3")},
         {}},
        {"page, window and trim box",
         49,
         {{11000, 'l', 300}, {11013, 'd', 15}, {11001, 'b', 1}, {11002, 'l', 2}, {11012, 'b', 0}},
         {},
         {page("300 6 side 15 box 4 option 1 paper white 0 report mode 3")},
         {}},
        {"page, box choice outside the list",
         49,
         {{11001, 'b', 1}, {11002, 'l', 6}},
         {},
         {page("340 6 side 0 box 1 option 1 paper white 0 report mode 3")},
         {}},
        {"page, the box left alone while unrestricted",
         49,
         {{11002, 'l', 2}},
         {},
         {page("340 6 side 0 box 1 option 1 paper white 0 report mode 3")},
         {}},
        {"object, no window: the side not handed over",
         49,
         {{11014, 'l', 1}, {11013, 'd', 12}},
         {},
         {object("340 2 window 0 0x0")},
         {}},
        {"object, window, trim box",
         49,
         {{11014, 'l', 1}, {11012, 'b', 1}, {11013, 'd', 12}, {11001, 'b', 1}, {11002, 'l', 2}},
         {},
         {SpotRegion(4), object("340 2 window 1 12x12")},
         {}},
        {"mode 2: nothing", 49, {{11014, 'l', 2}, {11001, 'b', 1}}, {}, {}, {}},
    });
}

TEST_F(GpetSpotInkWhiteItemVisitorsTest, WhiteLineArtAndText) {
    const char* lineArt = "White line art does not knock out";
    const char* text = "White text does not knock out";
    // The check handles the stroke before the fill, the fix below the fill before the stroke. Each
    // half is the 21 selection entries and one check, 44 entries in all, and swapping the halves
    // would fail the comparison.
    const std::vector<SpotVisitor> lineArtCheck = SpotConcat({SpotWhite("paths", 2),
                                                              {SpotWhiteCheck(2048, 2, lineArt)},
                                                              SpotWhite("paths", 1),
                                                              {SpotWhiteCheck(2048, 1, lineArt)}});
    const std::vector<SpotVisitor> lineArtFix =
        SpotConcat({SpotWhite("paths", 1),
                    {SpotKnockout(1003, 1, ", text Changed white line art to knockout")},
                    SpotWhite("paths", 2),
                    {SpotKnockout(1003, 2, ", text Changed white line art to knockout")}});
    const std::vector<SpotVisitor> textCheck = SpotConcat({SpotWhite("text", 2),
                                                           {SpotWhiteCheck(16384, 2, text)},
                                                           SpotWhite("text", 1),
                                                           {SpotWhiteCheck(16384, 1, text)}});
    // Same order as the line art fix but with id 1017 and no message override, hence the empty
    // text.
    const std::vector<SpotVisitor> textFix = SpotConcat({SpotWhite("text", 1),
                                                         {SpotKnockout(1017, 1, "")},
                                                         SpotWhite("text", 2),
                                                         {SpotKnockout(1017, 2, "")}});
    // The check disappears only when the item's fix is on and exactly one general item allowing
    // fixes is stored. With the fix off, with none stored or with two stored, it stays. The fix
    // list depends on the item's own switch alone, 23010 for line art and 22006 for text.
    Run({
        {"line art, fix off", 142, {}, {kSpotFixesAllowed}, lineArtCheck, {}},
        {"line art, fix on, fixes not allowed",
         142,
         {{23010, 'b', 1}},
         {},
         lineArtCheck,
         lineArtFix},
        {"line art, fix on where fixes are allowed: no check",
         142,
         {{23010, 'b', 1}},
         {kSpotFixesAllowed},
         {},
         lineArtFix},
        {"line art, two general items: checked",
         142,
         {{23010, 'b', 1}},
         {kSpotFixesAllowed, kSpotFixesAllowed},
         lineArtCheck,
         lineArtFix},
        {"text, fix off", 105, {}, {kSpotFixesAllowed}, textCheck, {}},
        {"text, fix on, fixes not allowed", 105, {{22006, 'b', 1}}, {}, textCheck, textFix},
        {"text, fix on where fixes are allowed: no check",
         105,
         {{22006, 'b', 1}},
         {kSpotFixesAllowed},
         {},
         textFix},
    });
}

} // namespace
