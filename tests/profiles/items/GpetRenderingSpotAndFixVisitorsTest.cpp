// The visitors the rendering-parameter, rendering-intent and spot-colour items build, and those
// of the output-intent, version, metadata and viewer-preference fixes. Per family one table of
// settings against the visitors each slot appends, in order: class and id with the settings that
// matter, level and sign-off.

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "model/GOObjectKindSet.h"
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
#include "visitors/colour/GOVChangeConvertAltToCMYK.h"
#include "visitors/conformance/GOVChangeRemoveHT.h"
#include "visitors/conformance/GOVChangeRemoveHTP.h"
#include "visitors/conformance/GOVCheckHalftonePhase.h"
#include "visitors/conformance/GOVCheckRenderingIntent.h"
#include "visitors/conformance/GOVCheckSpotAmbiguity.h"
#include "visitors/conformance/GOVCheckTransfer.h"
#include "visitors/document/GOVChangeDocumentInfo.h"
#include "visitors/document/GOVChangePageBoxLayout.h"
#include "visitors/document/GOVSelectByDocInfo.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVKitStartup.h"
#include "visitors/library/GOVSelectType.h"
#include "visitors/output/GOVChangeApplyTR.h"
#include "visitors/output/GOVChangePDFVersion.h"
#include "visitors/output/GOVChangePDFXOutputIntent.h"
#include "visitors/output/GOVChangeRemoveBG.h"
#include "visitors/output/GOVChangeRemoveNonWellFormedMetadata.h"
#include "visitors/output/GOVChangeRemoveTR.h"
#include "visitors/output/GOVChangeRemoveUCR.h"
#include "visitors/output/GOVChangeRenderingIntent.h"
#include "visitors/output/GOVChangeTrappedFlag.h"
#include "visitors/output/GOVChangeViewerPreferences.h"
#include "visitors/output/GOVChangeXMPFileIdentifiers.h"
#include "visitors/output/GOVCheckBlackGeneration.h"
#include "visitors/output/GOVCheckHalftone.h"
#include "visitors/output/GOVCheckSpotAltSpace.h"
#include "visitors/output/GOVCheckUnderColorRemoval.h"
#include "visitors/output/GOVRemoveScalingFactor.h"
#include "visitors/output/GOVSelectByPDFVersion.h"
#include "visitors/output/GOVSelectByRenderingIntent.h"
#include "visitors/output/GOVSelectByTrappedFlag.h"
#include "visitors/output/GOVSelectPDFXOutputIntent.h"
#include "visitors/output/GOVSelectXMPFileIdentifiers.h"
#include "visitors/structure/GOVSelectAnnotAppearanceContentsFromAnnot.h"
#include "visitors/structure/GOVSelectAnnotation.h"
#include "visitors/structure/GOVSelectAnnotationByFlags.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// A setting to store: kind 'b' bool, 'l' long, 'd' double (of the number), 't' text.
struct RenderingSpotSet {
    // The number the value is stored under; it is handed to SetSetting unchanged and has to be one
    // the item under test reads.
    int32_t key;
    // Picks the value's C++ type as well as the field it is read from. A letter other than b, l or
    // d is taken as text.
    char kind;
    // Read for kinds b, l and d. For b a non-zero number means true, and for d it is widened, so 9
    // is stored as 9.0 and a row cannot ask for a fraction.
    int32_t number;
    // Read for text alone; the rows of the other kinds leave it null, so the kind must be right or
    // a GString would be built from a null pointer.
    const char* text;
};

// Stores the entries in the order of the row. Settings that are not listed stay untouched, which
// is how a row with an empty list tests an item's defaults.
void RenderingSpotApply(GpetProfileItem& item, const std::vector<RenderingSpotSet>& sets) {
    for (const RenderingSpotSet& s : sets) {
        // The value is wrapped in the exact type that the kind names, because a bool true and an
        // int32_t 1 are different setting values even where the row writes both as 1.
        if (s.kind == 'b')
            item.SetSetting(s.key, MakeSettingValue<bool>(s.number != 0));
        else if (s.kind == 'l')
            item.SetSetting(s.key, MakeSettingValue<int32_t>(s.number));
        else if (s.kind == 'd')
            item.SetSetting(s.key, MakeSettingValue<double>(double(s.number)));
        else
            item.SetSetting(s.key, MakeSettingValue<GString>(GString(s.text)));
    }
}

// Gives texts the same byte form as the literals in the tables, so that the described lines can be
// compared as plain std::string.
std::string RenderingSpotUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// The CMYK profile of the output-intent rows, from the program's resources.
GpetProfileItem::ProfileHandle RenderingSpotISOcoated() {
    // The macro has to expand to a string literal, since the path is made by joining adjacent
    // literals at compile time. The tests fetch the profile here both to set it on a fix and to
    // recognise it in the visitor that the fix builds.
    return GCICCProfileCache::Instance()->GetProfile(
        GPathName(GString(QZV_SOURCE_DIR "/Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc")));
}

// Whole sets are compared, not membership. A visitor that selects one kind too many or too few
// therefore becomes "other kinds", which no row expects, and its row fails.
std::string RenderingSpotKinds(const GOObjectKindSet& kinds) {
    if (kinds == GOObjectKindSet(25))
        return "text";
    // Line art is the union of two kinds; a set holding 21 without 17 does not match here.
    if (kinds == (GOObjectKindSet(21) | GOObjectKindSet(17)))
        return "line art";
    if (kinds == GOObjectKindSet(52))
        return "images";
    return "other kinds";
}

// The English text of the first customised report message, or nothing.
std::string RenderingSpotCustomText(const GOVisitorBase& visitor) {
    // A visitor may have no message table at all, so null and an empty table both count as no
    // custom text.
    const GRDBCustomMessageTable* messages = visitor.GetCustomMessages();
    // This test has to come before At(0), which needs at least one message.
    if (!messages || messages->Count() == 0)
        return std::string();
    // Find yields a pointer that is null when the message has no text in this language; the result
    // is then empty and the described line ends after the intent. Otherwise the text comes with a
    // leading blank and quotes, ready to be appended. Placeholders in it stay as they are.
    const GString* text = messages->At(0).mTexts.Find(GString(kDefaultLanguageCode));
    return text ? " \"" + RenderingSpotUtf8(*text) + "\"" : std::string();
}

// The class, id and the settings that tell the visitors of these items apart, as one line.
std::string RenderingSpotDescribe(const GOVisitorBase* v) {
    // The parts below bring their own leading blank, so they can be joined without separators.
    // SelectType and Operator lines leave the id out; the rows identify those by kind set or
    // operator code.
    const std::string id = " " + std::to_string(v->GetID());
    // Flags print as words, which keeps them apart from the numbers that stand next to them in the
    // same line.
    const auto b = [](bool on) { return on ? std::string(" on") : std::string(" off"); };
    const auto n = [](int32_t value) { return " " + std::to_string(value); };
    // The casts are tried from top to bottom and the first that succeeds decides the line. As
    // dynamic_cast also succeeds for derived classes, a new class that derives from one listed
    // here must be tested before its base. The first word of the line matters too: it later
    // decides which level and sign-off the visitor must have.
    if (const auto* x = dynamic_cast<const GOVSelectType*>(v))
        return "SelectType " + RenderingSpotKinds(x->GetKinds());
    if (const auto* x = dynamic_cast<const GOVSelectOperator*>(v))
        return "Operator" + n(x->GetCode());
    // The variant follows the objects covered: in the transfer rows 0 goes with all objects, 1
    // with text and line art, and 2 with images, so "CheckTransfer 1169 1" is the text and
    // line-art form.
    if (const auto* x = dynamic_cast<const GOVCheckTransfer*>(v))
        return "CheckTransfer" + id + n(x->GetVariant());
    if (dynamic_cast<const GOVCheckHalftone*>(v))
        return "CheckHalftone" + id;
    if (dynamic_cast<const GOVCheckUnderColorRemoval*>(v))
        return "CheckUCR" + id;
    if (dynamic_cast<const GOVCheckBlackGeneration*>(v))
        return "CheckBG" + id;
    if (const auto* x = dynamic_cast<const GOVChangeRemoveTR*>(v))
        return "RemoveTR" + id + n(x->GetVariant());
    // The purpose is a bit mask printed in decimal: 0x4000 + 0x400 + 0x8000 = 16384 + 1024 + 32768
    // = 50176, the number in the applying row.
    if (const auto* x = dynamic_cast<const GOVChangeApplyTR*>(v))
        return "ChangeApplyTR" + id + n(x->GetPurpose()) + n(x->GetSpotcolorBehaviour());
    if (const auto* x = dynamic_cast<const GOVChangeRemoveHT*>(v))
        return "RemoveHT" + id + n(x->GetVariant());
    if (dynamic_cast<const GOVChangeRemoveUCR*>(v))
        return "RemoveUCR" + id;
    if (dynamic_cast<const GOVChangeRemoveBG*>(v))
        return "RemoveBG" + id;
    if (dynamic_cast<const GOVCheckHalftonePhase*>(v))
        return "CheckHTP" + id;
    if (dynamic_cast<const GOVChangeRemoveHTP*>(v))
        return "RemoveHTP" + id;
    // Prints purpose, intent, operator. In "CheckIntent 1154 18432 Perceptual 6969" the purpose
    // 18432 belongs to the text item, where the images item has 32768, and 6969 is the operator of
    // a "must use" row; "must not use" rows have 6970.
    if (const auto* x = dynamic_cast<const GOVCheckRenderingIntent*>(v))
        return "CheckIntent" + id + n(x->GetPurpose()) + " " +
               GBuffer::ToStdString(x->GetRenderingIntent()) + n(x->GetOperator());
    // The intent comes before the purpose here, the other way round from the check above, so
    // expected lines cannot be copied from one to the other.
    if (const auto* x = dynamic_cast<const GOVSelectByRenderingIntent*>(v))
        return "SelectIntent" + id + " " + GBuffer::ToStdString(x->GetWantedIntent()) +
               n(x->GetPurpose()) + n(x->GetComparator());
    // The quotes make an empty intent visible: the item that removes intents builds this same
    // class with an empty new intent, printed as ''.
    if (const auto* x = dynamic_cast<const GOVChangeRenderingIntent*>(v))
        return "ChangeIntent" + id + " '" + GBuffer::ToStdString(x->GetNewRenderingIntent()) + "'" +
               RenderingSpotCustomText(*v);
    // Five flags, then the method: identical alternate values, identical names, ignore suffixes,
    // ignore case, check DeviceN. The row's "on on off on off 0" thus compares names without
    // regard to case but keeps suffixes apart and leaves DeviceN out.
    if (const auto* x = dynamic_cast<const GOVCheckSpotAmbiguity*>(v))
        return "SpotAmbiguity" + id + b(x->GetAlternateValuesMustBeIdentical()) +
               b(x->GetSpotNameMustBeIdentical()) + b(x->GetIgnoreSuffixes()) +
               b(x->GetIgnoreCase()) + b(x->GetCheckDeviceN()) + n(x->GetEvaluationMethod());
    if (dynamic_cast<const GOVCheckSpotAltSpace*>(v))
        return "SpotAltSpace" + id;
    // "on" means that gray alternates are skipped.
    if (const auto* x = dynamic_cast<const GOVChangeConvertAltToCMYK*>(v))
        return "ChangeAltToCMYK" + id + b(x->GetIgnoreGray());
    // Shown as an unsigned decimal, so a mask with its top bit set would not print as negative.
    // The masks in the exclusion table differ by cleared bits: 1342177279 is 0x4FFFFFFF,
    // 1342144511 is that without 0x8000, and 1342013439 is that without 0x8000 and 0x20000.
    if (const auto* x = dynamic_cast<const GOVSelectAnnotation*>(v))
        return "SelectAnnotation" + id + " " + std::to_string(uint32_t(x->GetKinds()));
    // The mask says which flag bits are looked at and the flag whether they are required, so "3
    // on" and "4 off" are opposite tests on different bits.
    if (const auto* x = dynamic_cast<const GOVSelectAnnotationByFlags*>(v))
        return "AnnotationFlags" + id + n(x->GetMask()) + b(x->GetRequired());
    if (const auto* x = dynamic_cast<const GOVSelectAnnotAppearanceContentsFromAnnot*>(v))
        return "Appearances" + id + n(x->GetAction());
    // The target version is not always the standard code the fix was made with. PDF/X code 4 gives
    // 4, but PDF/A code 1 gives 6 and PDF/A code 3 gives 7.
    if (const auto* x = dynamic_cast<const GOVSelectPDFXOutputIntent*>(v))
        return "SelectOutputIntent" + id + n(x->GetTargetVersion());
    if (const auto* x = dynamic_cast<const GOVChangePDFXOutputIntent*>(v)) {
        // Stands when the visitor's handle is null; the null test has to come first because the
        // comparison reads the profile's header through the handle.
        const char* profile = "no profile";
        // By its bytes' header: a profile the fix looked up again by name may be another copy
        // of the same file.
        if (!x->GetICCProfile().IsNull())
            profile =
                x->GetICCProfile()->GetHeaderHash() == RenderingSpotISOcoated()->GetHeaderHash()
                    ? "ISOcoated"
                    : "other profile";
        // The three flags before the identifier are check registration, check profile and only if
        // missing; the two after the profile are the document and pages flags. The identifier is
        // quoted because it is empty when the fix asks for no registration.
        return "ChangeOutputIntent" + id + n(x->GetTargetVersion()) + b(x->GetCheckRegistration()) +
               b(x->GetCheckProfile()) + b(x->GetOnlyIfMissing()) + " '" +
               RenderingSpotUtf8(x->GetCustomIdentifier()) + "' " + profile +
               b(x->GetDocumentFlag()) + b(x->GetPagesFlag());
    }
    if (const auto* x = dynamic_cast<const GOVSelectByPDFVersion*>(v))
        return "SelectVersion" + id + n(x->GetCode()) + n(x->GetOperator());
    // Major and minor version. For the PDF 1.x fix the minor is its choice plus 2: choice 0 gives
    // "1 2", choice -2 gives "1 0", and the default ends in "1 7". Choices 6 and -3 would give 8
    // and -1, and the fix then builds nothing.
    if (const auto* x = dynamic_cast<const GOVChangePDFVersion*>(v))
        return "ChangeVersion" + id + n(x->GetMajor()) + n(x->GetMinor());
    // Prints info type, operation, compared text, exact match, place read from and regular
    // expression. The place read from depends on the standard: the title fix gives 1 for PDF/X
    // code 4 and 2 for PDF/X code 3.
    if (const auto* x = dynamic_cast<const GOVSelectByDocInfo*>(v))
        return "SelectInfo" + id + n(x->GetInfoType()) + n(x->GetOperation()) + " '" +
               RenderingSpotUtf8(x->GetCompareString()) + "'" + b(x->GetExactMatch()) +
               n(x->GetReadFrom()) + b(x->GetRegularExpression());
    // An empty new value would still show as '' here, and the flag before it tells removing an
    // entry from setting one.
    if (const auto* x = dynamic_cast<const GOVChangeDocumentInfo*>(v))
        return "ChangeInfo" + id + n(x->GetChangeIndex()) + b(x->GetRemove()) + " '" +
               RenderingSpotUtf8(x->GetNewValue()) + "'";
    // The condition comes first, then the place read from, which is 1 for PDF/X codes such as 8
    // and 2 for codes 2 and 10 in the trapped rows.
    if (const auto* x = dynamic_cast<const GOVSelectByTrappedFlag*>(v))
        return "SelectTrapped" + id + n(x->GetCondition()) + n(x->GetReadFrom());
    // Prints the only-if-unknown flag and then the value to set: 3 in the rows to False, 2 in the
    // row to True.
    if (const auto* x = dynamic_cast<const GOVChangeTrappedFlag*>(v))
        return "ChangeTrapped" + id + b(x->GetOnlyIfUnknown()) + n(x->GetTrappedFlag());
    if (dynamic_cast<const GOVSelectXMPFileIdentifiers*>(v))
        return "SelectXMPIdentifiers" + id;
    if (dynamic_cast<const GOVChangeXMPFileIdentifiers*>(v))
        return "ChangeXMPIdentifiers" + id;
    // "on" means that metadata which cannot be repaired is removed; that is the fix's default.
    if (const auto* x = dynamic_cast<const GOVChangeRemoveNonWellFormedMetadata*>(v))
        return "RepairMetadata" + id + b(x->GetRemoveIfUnfixable());
    // One number per action in the visitor's own order. A preference that is switched off and one
    // whose choice is out of range both appear as -1, so "-1 1 -1 0" has two untouched
    // preferences, one set to 1 and one left at its default 0. With all four switched off there is
    // no visitor at all.
    if (const auto* x = dynamic_cast<const GOVChangeViewerPreferences*>(v)) {
        std::string actions;
        for (int32_t i = 0; i < x->GetActions().GetCount(); ++i)
            actions += n(x->GetActions()[i]);
        return "ViewerPreferences" + id + actions;
    }
    // The flag tells applying the factor from removing it. The id changes along with it, 3309 for
    // applying and 3307 for removing.
    if (const auto* x = dynamic_cast<const GOVRemoveScalingFactor*>(v))
        return "RemoveScaling" + id + b(x->GetScale());
    if (const auto* x = dynamic_cast<const GOVChangePageBoxLayout*>(v)) {
        // The longest line: purpose, three settings read by name, the box order, the target
        // version, the missing trim box flag and the four trim offsets. For the default trim box
        // fix it starts "ChangeBoxLayout 3178 779 0 0 7778".
        std::string line = "ChangeBoxLayout" + id + n(x->GetPurpose());
        // The list fixes the order in which the settings are printed. These are read through the
        // generic setting interface, so a misspelt name would show up as a missing number instead
        // of failing to compile.
        for (const char* key : {"MinMediaOffset", "MinBleedOffset", "WhatWithCropBox"}) {
            const GSharedObject<GValueImp> value = x->GetSetting(GBuffer(key));
            // The stored type is not assumed: a long is tried first, then a double cut to a whole
            // number. A setting that is absent or of another type adds nothing, which makes the
            // line too short to match its row.
            if (const int32_t* l = GetValueAs<int32_t>(value.Get()))
                line += n(*l);
            else if (const double* d = GetValueAs<double>(value.Get()))
                line += n(int32_t(*d));
        }
        // The word keeps the box order apart from the settings before it, whose count can vary.
        line += " order";
        for (int32_t i = 0; i < x->GetOrder().GetCount(); ++i)
            line += n(int32_t(x->GetOrder()[i]));
        line += " version" + n(x->GetPDFXVersion()) + b(x->GetSetMissingTrimBox());
        // The offsets are cut to whole numbers for printing. The rows use whole distances, 9 to
        // 12, so nothing is lost in the comparison.
        for (int32_t i = 0; i < 4; ++i)
            line += n(int32_t(x->GetTrimBoxOffsets()[i]));
        return line;
    }
    // Reached by a class that the casts above do not know, and by a null visitor only if the
    // caller let one through, in which case the id has already been read. The id in the text helps
    // to find the class when a row fails.
    return "another class" + id;
}

// The role of a visitor decides its level and sign-off: a check takes the item's, a select
// keeps what it was made with, a change follows the fix logging switch.
bool RenderingSpotIsCheck(const std::string& line) {
    // Calling rfind with position 0 tests for a prefix without searching the rest of the line.
    // "Spot" covers the ambiguity and alternate-space checks, whose lines do not begin with
    // "Check".
    return line.rfind("Check", 0) == 0 || line.rfind("Spot", 0) == 0;
}

// Lines that neither test accepts, such as Operator, SelectIntent, AnnotationFlags or Appearances,
// count as selections.
bool RenderingSpotIsFix(const std::string& line) {
    return line.rfind("Change", 0) == 0 || line.rfind("Remove", 0) == 0 ||
           line.rfind("Repair", 0) == 0 || line.rfind("Viewer", 0) == 0;
}

// Describes the visitors of a list, checks level and sign-off by role, then compares the whole
// sequence. The level and signOff arguments apply to checks alone, and report to changes alone, so
// callers whose lists hold no checks can pass fixed values for the first two. An empty want
// demands an empty list.
void RenderingSpotExpectList(const GOVisitorList& list, const std::vector<std::string>& want,
                             int32_t level, bool signOff, bool report) {
    std::vector<std::string> got;
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        const GOVisitorBase* visitor = list.At(i);
        // A null entry ends this helper at once, without the comparison of the sequence; the
        // calling test goes on, as a fatal assertion leaves just the function it stands in.
        ASSERT_NE(visitor, nullptr);
        got.push_back(RenderingSpotDescribe(visitor));
        // Adds the visitor's line to the failure output of the expectations below, which would
        // otherwise show two numbers without saying whose they are.
        SCOPED_TRACE(got.back());
        if (RenderingSpotIsCheck(got.back())) {
            EXPECT_EQ(visitor->GetSeverity(), level);
            EXPECT_EQ(visitor->IsSignOffAllowed(), signOff);
        } else if (RenderingSpotIsFix(got.back())) {
            // With logging on a change reports at level 2, without it at level 1. Sign-off stays
            // off either way, even for an item whose check allows it.
            EXPECT_EQ(visitor->GetSeverity(), report ? 2 : 1);
            EXPECT_FALSE(visitor->IsSignOffAllowed());
        } else {
            EXPECT_EQ(visitor->GetSeverity(), 1);
            EXPECT_FALSE(visitor->IsSignOffAllowed());
        }
    }
    // Comparing the vectors after the loop shows the full expected and actual order in one
    // failure, including extra and missing visitors.
    EXPECT_EQ(got, want);
}

// Whether the slot raised the missing-visitors error.
template <typename Slot>
bool RenderingSpotRaises(const Slot& slot) {
    // Turns the exception into a bool, so that a row can state whether it expects one. An
    // exception of another type is not caught and fails the test through the framework.
    try {
        slot();
    } catch (const GException& error) {
        // A different error id is a failure of its own; the function still returns true, as the
        // slot did raise.
        EXPECT_EQ(error.GetErrorId(), 15104);
        return true;
    }
    return false;
}

// One profile item with its settings and what it must build. The check list is compared once, the
// fix list with logging on and with logging off.
struct RenderingSpotRow {
    const char* name;
    // The number the item manager creates the item from, such as 75 for the transfer item.
    int32_t type;
    std::vector<RenderingSpotSet> sets;
    // The check visitors' level and sign-off.
    int32_t level;
    // In the rows this is true just where the severity setting is 2; setting 1 gives the same
    // level 3 without sign-off.
    bool signOff;
    // Lines exactly as RenderingSpotDescribe writes them, in the order in which the visitors are
    // appended.
    std::vector<std::string> check;
    // Empty where the fix is switched off or its settings ask for no change; the check list is
    // expected all the same.
    std::vector<std::string> fix;
    // The fix waits for visitors that are not part of the program.
    bool fixRaises;
};

// The framework builds a new fixture for each test, so the record document and the profile start
// fresh every time and no test sees items that another one stored.
class GpetRenderingSpotAndFixVisitorsTest : public ::testing::Test {
protected:
    // The item classes have to be registered before the manager is asked to create one by number.
    // This runs before every test of the fixture.
    void SetUp() override { RegisterProfileItemClasses(); }

    // Stores the item in the profile's category and switches the category on.
    void Store(GmProfile& profile, int32_t category, int32_t type,
               const std::vector<RenderingSpotSet>& sets) {
        auto item = GpetProfileItemManager::Instance().CreateItem(type);
        ASSERT_NE(item, nullptr);
        RenderingSpotApply(*item, sets);
        const GADict dict(mDoc.Record().GetDoc(), GAObjectImp::kCreateDirect);
        item->Write(GOTaggedRecord(dict, false, false));
        GAArray(profile.GetCategoryItems(category, true)).Append(dict);
        profile.SetCategoryOn(category, true);
    }

    // Takes each row through all the slots of an item: check, fix with and without logging, and
    // the secondary slots. The profile is passed in because an item's fix may depend on other
    // items stored there.
    void Run(const std::vector<RenderingSpotRow>& rows, const GmProfile& profile) {
        for (const RenderingSpotRow& row : rows) {
            SCOPED_TRACE(row.name);
            // A new item per row keeps the settings of one row from reaching the next.
            auto item = GpetProfileItemManager::Instance().CreateItem(row.type);
            ASSERT_NE(item, nullptr);
            RenderingSpotApply(*item, row.sets);
            GOVisitorList check(true);
            item->CreateCheckVisitors(profile, check);
            RenderingSpotExpectList(check, row.check, row.level, row.signOff, true);
            // Both runs are compared with the same row.fix, so the logging switch may change the
            // level of the changes but not which visitors are built.
            for (const bool report : {true, false}) {
                SCOPED_TRACE(report);
                GOVisitorList fix(true);
                // The slot is called inside the lambda, and what it appended is examined
                // afterwards, so the list is checked whether or not the call raised.
                EXPECT_EQ(
                    RenderingSpotRaises([&] { item->CreateFixVisitors(profile, report, fix); }),
                    row.fixRaises);
                RenderingSpotExpectList(fix, row.fix, row.level, row.signOff, report);
                // Both secondary slots write into this one list, so a single count proves that
                // neither of them adds a visitor for these items.
                GOVisitorList secondary(true);
                item->CreateSecondaryCheckVisitors(profile, secondary);
                item->CreateSecondaryFixVisitors(profile, report, secondary);
                EXPECT_EQ(secondary.GetCount(), 0);
            }
        }
    }

    // Declared before the profile, which is constructed from its document. Members are built in
    // order of declaration and destroyed in reverse, so the document outlives the profile;
    // swapping the two lines would break that.
    recordfile::RecordDocument mDoc;
    GmProfile mProfile{mDoc.Record().GetDoc()};
};

// Setting 100004 is the severity choice. Here 1 leads to level 3 without sign-off; a row that
// leaves it out gets level 2, and the row with choice 7 gets level 1.
const RenderingSpotSet kRenderingSpotError = {100004, 'l', 1, nullptr};
// Choice 2 also leads to level 3 but allows sign-off on the check visitors.
const RenderingSpotSet kRenderingSpotSignOff = {100004, 'l', 2, nullptr};

// Covers the transfer, halftone, UCR, black-generation and halftone-phase items. Apart from
// halftone phase they take a choice of objects: 0 for text and line art, 1 for images, and all
// objects when it is unset. Check and fix ids change with the choice, for example CheckHalftone
// 1171 for all objects and 1172 for text and line art.
TEST_F(GpetRenderingSpotAndFixVisitorsTest, RenderingParameterItems) {
    // Two selections joined by Operator 3; items limited to text and line art put these three
    // lines before their check and before their change.
    const std::string textOrLineArt[] = {"SelectType text", "SelectType line art", "Operator 3"};
    // Takes the vector by value, so the shared selection stays at three lines however often it is
    // extended.
    const auto with = [&](std::vector<std::string> lines, const char* last) {
        lines.push_back(last);
        return lines;
    };
    const std::vector<std::string> textSelection(std::begin(textOrLineArt),
                                                 std::end(textOrLineArt));
    // The rows with halftone choices 5 and -1 pin the fallback: a value outside the known choices
    // covers all objects and is not an error. The transfer method (16003) matters only with the
    // fix switch (16002) on: unset removes, 1 applies, 2 builds no fix while the check remains.
    const std::vector<RenderingSpotRow> rows = {
        {"transfer, new", 75, {}, 2, false, {"Operator 1", "CheckTransfer 1168 0"}, {}, false},
        {"transfer, text and line art, removing",
         75,
         {kRenderingSpotSignOff, {16000, 'l', 0, nullptr}, {16002, 'b', 1, nullptr}},
         3,
         true,
         with(textSelection, "CheckTransfer 1169 1"),
         with(textSelection, "RemoveTR 1023 1"),
         false},
        {"transfer, images, removing",
         75,
         {kRenderingSpotError, {16000, 'l', 1, nullptr}, {16002, 'b', 1, nullptr}},
         3,
         false,
         {"SelectType images", "CheckTransfer 1170 2"},
         {"SelectType images", "RemoveTR 1024 2"},
         false},
        // Applied to all objects: text, line art and images (0x4000 | 0x400 | 0x8000).
        {"transfer, applying",
         75,
         {{16002, 'b', 1, nullptr}, {16003, 'l', 1, nullptr}},
         2,
         false,
         {"Operator 1", "CheckTransfer 1168 0"},
         {"Operator 1", "ChangeApplyTR 3185 50176 0"},
         false},
        {"transfer, method 2 asks for nothing",
         75,
         {{16002, 'b', 1, nullptr}, {16003, 'l', 2, nullptr}},
         2,
         false,
         {"Operator 1", "CheckTransfer 1168 0"},
         {},
         false},
        {"halftone, choice 5 as all objects",
         76,
         {{16001, 'l', 5, nullptr}, {16004, 'b', 1, nullptr}},
         2,
         false,
         {"Operator 1", "CheckHalftone 1171"},
         {"Operator 1", "RemoveHT 1025 0"},
         false},
        {"halftone, negative choice as all objects",
         76,
         {{16001, 'l', -1, nullptr}},
         2,
         false,
         {"Operator 1", "CheckHalftone 1171"},
         {},
         false},
        {"halftone, text and line art",
         76,
         {{16001, 'l', 0, nullptr}, {16004, 'b', 1, nullptr}},
         2,
         false,
         with(textSelection, "CheckHalftone 1172"),
         with(textSelection, "RemoveHT 1026 1"),
         false},
        {"UCR, images",
         77,
         {{16014, 'l', 1, nullptr}, {16015, 'b', 1, nullptr}},
         2,
         false,
         {"SelectType images", "CheckUCR 1179"},
         {"SelectType images", "RemoveUCR 1033"},
         false},
        {"UCR, all objects, fix off", 77, {}, 2, false, {"Operator 1", "CheckUCR 1177"}, {}, false},
        {"black generation, text and line art",
         93,
         {kRenderingSpotError, {16016, 'l', 0, nullptr}, {16017, 'b', 1, nullptr}},
         3,
         false,
         with(textSelection, "CheckBG 1175"),
         with(textSelection, "RemoveBG 1029"),
         false},
        {"black generation, all objects",
         93,
         {{16017, 'b', 1, nullptr}},
         2,
         false,
         {"Operator 1", "CheckBG 1174"},
         {"Operator 1", "RemoveBG 1028"},
         false},
        {"halftone phase", 94, {}, 2, false, {"CheckHTP 3162"}, {}, false},
        {"halftone phase, fix, severity off",
         94,
         {{100004, 'l', 7, nullptr}, {16018, 'b', 1, nullptr}},
         1,
         false,
         {"CheckHTP 3162"},
         {"RemoveHTP 3189"},
         false},
    };
    Run(rows, mProfile);
}

// The rows cover the items alone with an empty profile; the second part stores other items in a
// profile to test how they influence the fix.
TEST_F(GpetRenderingSpotAndFixVisitorsTest, RenderingIntentItems) {
    // The placeholder is expected unexpanded, as the visitor carries the message as a template.
    // The quotes are part of the string because RenderingSpotCustomText adds them.
    const std::string textChanged =
        "\"Changed rendering intent for text and line art to %RequiredRenderingIntent%\"";
    const std::string imagesChanged =
        "\"Changed rendering intent for images to %RequiredRenderingIntent%\"";
    // A "must use" fix selects the objects by kind and changes them all. A "must not use" fix
    // first selects those with the forbidden intent (SelectIntent with 6969) and changes just
    // these to the replacement. Intent choices 0 to 3 are absolute colorimetric, relative
    // colorimetric, perceptual and saturation; 7 and 9 fall back to relative colorimetric. Line
    // art comes before text here, unlike in the parameter items, and the comparison is sensitive
    // to that order.
    const std::vector<RenderingSpotRow> rows = {
        {"rendering intent",
         78,
         {},
         2,
         false,
         {"CheckIntent 1154 5241856 RelativeColorimetric 6972"},
         {},
         false},
        {"rendering intent, removing",
         78,
         {kRenderingSpotSignOff, {16013, 'b', 1, nullptr}},
         3,
         true,
         {"CheckIntent 1154 5241856 RelativeColorimetric 6972"},
         {"ChangeIntent 3190 ''"},
         false},
        {"text must use perceptual, fix",
         79,
         {{16005, 'l', 1, nullptr}, {16006, 'l', 2, nullptr}, {16007, 'b', 1, nullptr}},
         2,
         false,
         {"CheckIntent 1154 18432 Perceptual 6969"},
         {"SelectType line art", "SelectType text", "Operator 3",
          "ChangeIntent 1018 'Perceptual' " + textChanged},
         false},
        {"text must not use absolute colorimetric, replaced by perceptual",
         79,
         {kRenderingSpotError,
          {16005, 'l', 0, nullptr},
          {16006, 'l', 0, nullptr},
          {16007, 'b', 1, nullptr},
          {16008, 'l', 2, nullptr}},
         3,
         false,
         {"CheckIntent 1154 18432 AbsoluteColorimetric 6970"},
         {"SelectIntent 3149 AbsoluteColorimetric 18432 6969",
          "ChangeIntent 1018 'Perceptual' " + textChanged},
         false},
        {"text, intent choice 7 names relative colorimetric",
         79,
         {{16005, 'l', 3, nullptr}, {16006, 'l', 7, nullptr}},
         2,
         false,
         {"CheckIntent 1154 18432 RelativeColorimetric 6969"},
         {},
         false},
        {"images must use saturation, fix",
         80,
         {{16009, 'l', 1, nullptr}, {16010, 'l', 3, nullptr}, {16011, 'b', 1, nullptr}},
         2,
         false,
         {"CheckIntent 1154 32768 Saturation 6969"},
         {"SelectType images", "ChangeIntent 1018 'Saturation' " + imagesChanged},
         false},
        {"images must not use relative colorimetric, replacement 9",
         80,
         {{16010, 'l', 1, nullptr}, {16011, 'b', 1, nullptr}, {16012, 'l', 9, nullptr}},
         2,
         false,
         {"CheckIntent 1154 32768 RelativeColorimetric 6970"},
         {"SelectIntent 3149 RelativeColorimetric 32768 6969",
          "ChangeIntent 1018 'RelativeColorimetric' " + imagesChanged},
         false},
    };
    // The fixture's profile holds no items at this point, so nothing suppresses the fixes in the
    // rows above.
    Run(rows, mProfile);

    // Under a first rendering-intent item that removes the intents the wrong-intent items fix
    // nothing; a second item that removes them does not count, a first that keeps them neither.
    const struct {
        const char* name;
        // One entry for each rendering-intent item to store, in order; true means that its
        // removing switch is on.
        std::vector<bool> removals;
        // Whether the wrong-intent items are expected to build fix visitors under this profile.
        bool fixes;
    } profiles[] = {
        {"first removes", {true}, false},
        {"first removes, second keeps", {true, false}, false},
        {"first keeps, second removes", {false, true}, true},
        {"none", {}, true},
    };
    for (const auto& p : profiles) {
        SCOPED_TRACE(p.name);
        // A document and profile of its own for every case, since stored items would otherwise
        // pile up and the first one would always come from the first case.
        recordfile::RecordDocument doc;
        GmProfile profile(doc.Record().GetDoc());
        for (const bool removal : p.removals) {
            auto item = GpetProfileItemManager::Instance().CreateItem(78);
            // The switch is stored in both cases, so "keeps" is an explicit false and not a
            // missing setting.
            RenderingSpotApply(*item, {{16013, 'b', removal ? 1 : 0, nullptr}});
            const GADict dict(doc.Record().GetDoc(), GAObjectImp::kCreateDirect);
            // The item writes itself into the dictionary, which is then appended to the category's
            // array. The profile thus sees the item as stored data; the item object itself ends
            // with this pass of the loop.
            item->Write(GOTaggedRecord(dict, false, false));
            GAArray(profile.GetCategoryItems(104, true)).Append(dict);
        }
        // The text and images items must react alike. Only their fix switch has a different
        // number, 16007 for type 79 and 16011 for type 80.
        for (const int32_t type : {79, 80}) {
            auto item = GpetProfileItemManager::Instance().CreateItem(type);
            RenderingSpotApply(*item, {{type == 79 ? 16007 : 16011, 'b', 1, nullptr}});
            GOVisitorList fix(true);
            item->CreateFixVisitors(profile, true, fix);
            // Only whether something is built matters here; the visitors themselves are pinned by
            // the rows above.
            EXPECT_EQ(fix.GetCount() != 0, p.fixes) << type;
        }
    }
}

// The ambiguity item has a check and no fix. The alternate item changes something only when its
// switch 11060 is on.
TEST_F(GpetRenderingSpotAndFixVisitorsTest, SpotColourItems) {
    const std::vector<RenderingSpotRow> rows = {
        {"ambiguous",
         61,
         {kRenderingSpotSignOff},
         3,
         true,
         {"SpotAmbiguity 1146 on on off on off 0"},
         {},
         false},
        {"alternate", 62, {}, 2, false, {"SpotAltSpace 3157"}, {}, false},
        // Gray alternates stay as they are.
        {"alternate, fix",
         62,
         {{11060, 'b', 1, nullptr}},
         2,
         false,
         {"SpotAltSpace 3157"},
         {"ChangeAltToCMYK 3186 on"},
         false},
    };
    Run(rows, mProfile);
}

// The annotation exclusion by standard code and PDF/X flag, in both forms.
TEST_F(GpetRenderingSpotAndFixVisitorsTest, AnnotationExclusion) {
    // Every exclusion ends with the same four lines, whichever way the annotations were selected,
    // so the cases spell out just the part that differs.
    const auto tail = [](std::vector<std::string> lines) {
        for (const char* line : {"Operator 5", "Appearances 4754 1", "Operator 4", "Operator 4"})
            lines.push_back(line);
        return lines;
    };
    // The form for PDF/X codes 8 and 9 selects by annotation flags instead of by kind: two flag
    // tests joined by Operator 3.
    const std::vector<std::string> flags =
        tail({"AnnotationFlags 4604 4 off", "AnnotationFlags 4604 3 on", "Operator 3"});
    // Codes 0 to 5 select by kind, 8 and 9 by flags, and 6, 7, 10 and -1 add nothing. The same
    // codes with pdfx false also add nothing, so the exclusion depends on both values.
    const struct {
        int32_t code;
        bool pdfx;
        std::vector<std::string> plain;
        // What the X4 form adds: the same visitors as the plain form for codes 4 and 5, and
        // nothing for the others.
        std::vector<std::string> x4;
    } cases[] = {
        {0, true, tail({"SelectAnnotation 2062 1342144511"}), {}},
        {1, true, tail({"SelectAnnotation 2062 1342177279"}), {}},
        {2, true, tail({"SelectAnnotation 2062 1342013439"}), {}},
        {3, true, tail({"SelectAnnotation 2062 1342013439"}), {}},
        {4, true, tail({"SelectAnnotation 2062 1342013439"}),
         tail({"SelectAnnotation 2062 1342013439"})},
        {5, true, tail({"SelectAnnotation 2062 1342013439"}),
         tail({"SelectAnnotation 2062 1342013439"})},
        {6, true, {}, {}},
        {7, true, {}, {}},
        {8, true, flags, {}},
        {9, true, flags, {}},
        {10, true, {}, {}},
        {-1, true, {}, {}},
        {0, false, {}, {}},
        {4, false, {}, {}},
        {8, false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + (c.pdfx ? " PDF/X" : " PDF/A"));
        // Any fix item carries the two steps; the trapped-flag fix has no other use for them.
        const auto fix = GpetProfileItemManager::Instance().CreateFixItem(11, c.code, c.pdfx);
        // Creation has to succeed even for codes without an exclusion, such as 10 and -1; those
        // cases test that the two steps add nothing, not that there is no fix.
        ASSERT_NE(fix, nullptr);
        GOVisitorList plain(true);
        fix->AddAnnotationExclusion(plain, c.code);
        // These lists hold selections and operators only, so the level, sign-off and report
        // arguments have no influence; each visitor must be at level 1 without sign-off.
        RenderingSpotExpectList(plain, c.plain, 1, false, true);
        GOVisitorList x4(true);
        fix->AddAnnotationExclusionForX4(x4, c.code);
        RenderingSpotExpectList(x4, c.x4, 1, false, true);
    }
}

// Like the item row, but for a fix made for one standard. It has no check list because fix items
// are expected to build no check visitors.
struct RenderingSpotFixRow {
    const char* name;
    // The number of the fix, for example 3 for the PDF/X output intent and 14 for the PDF/A one.
    int32_t kind;
    // Its meaning depends on the pdfx flag next to it: code 4 is PDF/X-4 with the flag and
    // PDF/A-2u without it.
    int32_t code;
    bool pdfx;
    std::vector<RenderingSpotSet> sets;
    // Empty where the settings or the standard leave nothing to do, as with both parts of the
    // output intent switched off.
    std::vector<std::string> fix;
};

// Checks the fix items through the same description and level rules as the profile items, with
// logging on and off. Several rows change nothing but one setting or the standard code, so a
// failing row points to the rule that moved.
TEST_F(GpetRenderingSpotAndFixVisitorsTest, FixItems) {
    // The output-intent change makes its ICCBased space with the kit's object factory.
    ASSERT_TRUE(GOVKitStartup());
    // The characterization of the first registered output condition.
    const std::string condition = "CGATS TR 001";
    // The defaults are part of what is tested: an empty settings list must give the visitors
    // shown. With the PDF/X-4 defaults the output-intent change carries both the registration and
    // the profile, with PDF/X-1a:2001 only the registration, and with 30002 off only the profile.
    const std::vector<RenderingSpotFixRow> rows = {
        {"output intent, PDF/X-4 defaults",
         3,
         4,
         true,
         {},
         {"SelectOutputIntent 3175 4",
          "ChangeOutputIntent 3173 4 on on off '" + condition + "' ISOcoated on off"}},
        {"output intent, PDF/X-1a:2001 defaults: registration only checks an empty profile",
         3,
         0,
         true,
         {},
         {"SelectOutputIntent 3175 0",
          "ChangeOutputIntent 3173 0 on on off '" + condition + "' no profile on off"}},
        {"output intent, profile only: empty texts",
         3,
         3,
         true,
         {{30002, 'b', 0, nullptr}, {30004, 'b', 1, nullptr}},
         {"SelectOutputIntent 3175 3", "ChangeOutputIntent 3173 3 on on off '' ISOcoated on off"}},
        {"output intent, PDF/X-4p", 3, 5, true, {{30004, 'b', 1, nullptr}}, {}},
        {"output intent, both off",
         3,
         4,
         true,
         {{30002, 'b', 0, nullptr}, {30004, 'b', 0, nullptr}},
         {}},
        {"PDF/A output intent, PDF/A-2b defaults",
         14,
         3,
         false,
         {},
         {"SelectOutputIntent 3175 7",
          "ChangeOutputIntent 3173 7 on on off '" + condition + "' ISOcoated on off"}},
        {"PDF/A output intent, PDF/A-1b, only where missing, no registration",
         14,
         1,
         false,
         {{30002, 'b', 0, nullptr}, {30060, 'b', 1, nullptr}},
         {"SelectOutputIntent 3175 6", "ChangeOutputIntent 3173 6 on on on '' ISOcoated on off"}},
        {"PDF/A output intent, both off",
         14,
         3,
         false,
         {{30002, 'b', 0, nullptr}, {30060, 'b', 0, nullptr}},
         {}},
        {"PDF version", 4, 0, true, {}, {"SelectVersion 3206 7 6", "ChangeVersion 3207 1 3"}},
        {"PDF 1.x version, default",
         16,
         1,
         false,
         {},
         {"SelectVersion 3206 15 5", "ChangeVersion 3207 1 7"}},
        {"PDF 1.x version, 0",
         16,
         1,
         false,
         {{30063, 'l', 0, nullptr}},
         {"SelectVersion 3206 15 5", "ChangeVersion 3207 1 2"}},
        {"PDF 1.x version, -2",
         16,
         1,
         false,
         {{30063, 'l', -2, nullptr}},
         {"SelectVersion 3206 15 5", "ChangeVersion 3207 1 0"}},
        // No PDF 1.8 or 1.-1 exists.
        {"PDF 1.x version, 6", 16, 1, false, {{30063, 'l', 6, nullptr}}, {}},
        {"PDF 1.x version, -3", 16, 1, false, {{30063, 'l', -3, nullptr}}, {}},
        {"title, PDF/X-4",
         7,
         4,
         true,
         {},
         {"SelectInfo 3100 1 3 '' off 1 off", "ChangeInfo 2048 1 off 'Unknown'"}},
        {"title, PDF/X-3:2003",
         7,
         3,
         true,
         {{30015, 't', 0, "Untitled"}},
         {"SelectInfo 3100 1 3 '' off 2 off", "ChangeInfo 2048 1 off 'Untitled'"}},
        {"title, PDF/A-2u code reads the XMP metadata",
         7,
         4,
         false,
         {},
         {"SelectInfo 3100 1 3 '' off 1 off", "ChangeInfo 2048 1 off 'Unknown'"}},
        {"trapped, PDF/X-6 to False",
         11,
         8,
         true,
         {},
         {"SelectTrapped 3109 1 1", "ChangeTrapped 2049 off 3"}},
        {"trapped, PDF/X-1a:2003 to True",
         11,
         2,
         true,
         {{30014, 'l', 2, nullptr}},
         {"SelectTrapped 3109 1 2", "ChangeTrapped 2049 off 2"}},
        {"trapped, PDF/X-6n",
         11,
         10,
         true,
         {},
         {"SelectTrapped 3109 1 2", "ChangeTrapped 2049 off 3"}},
        {"trapped, nothing to set", 11, 4, true, {{30014, 'l', 0, nullptr}}, {}},
        {"trapped, unknown value", 11, 4, true, {{30014, 'l', 3, nullptr}}, {}},
        {"trapped, PDF/A-1", 11, 6, true, {}, {}},
        {"trapped, PDF/A-2", 11, 7, true, {{30014, 'l', 2, nullptr}}, {}},
        {"XMP identifiers",
         13,
         4,
         true,
         {},
         {"SelectXMPIdentifiers 4410", "ChangeXMPIdentifiers 4409"}},
        {"metadata, default", 15, 3, false, {}, {"Operator 1", "RepairMetadata 4798 on"}},
        {"metadata, keeping unfixable",
         15,
         3,
         false,
         {{30061, 'b', 0, nullptr}},
         {"Operator 1", "RepairMetadata 4798 off"}},
        {"page scaling, applying", 5, 4, true, {}, {"RemoveScaling 3309 on"}},
        {"page scaling, removing",
         5,
         1,
         false,
         {{30024, 'l', 1, nullptr}},
         {"RemoveScaling 3307 off"}},
        {"page scaling, mode 7 removes",
         5,
         4,
         true,
         {{30024, 'l', 7, nullptr}},
         {"RemoveScaling 3307 off"}},
        // The visitor's own order when none is asked: art, trim, crop, bleed, media box.
        {"trim box, defaults: a trim box equal to the media box where missing",
         10,
         4,
         true,
         {},
         {"Operator 1", "ChangeBoxLayout 3178 779 0 0 7778 order 3 4 2 5 1 version 4 on 0 0 0 0"}},
        {"trim box at distances, PDF/X-1a:2003",
         10,
         2,
         true,
         {{30032, 'd', 9, nullptr},
          {30033, 'd', 10, nullptr},
          {30034, 'd', 11, nullptr},
          {30035, 'd', 12, nullptr}},
         {"Operator 1",
          "ChangeBoxLayout 3178 779 0 0 7778 order 3 4 2 5 1 version 2 on 9 10 11 12"}},
        {"viewer preferences, defaults", 12, 4, true, {}, {"ViewerPreferences 4318 0 0 0 0"}},
        {"viewer preferences, bleed clip, view area out of range, print area off",
         12,
         4,
         true,
         {{30021, 'l', 1, nullptr}, {30020, 'l', 5, nullptr}, {30018, 'b', 0, nullptr}},
         {"ViewerPreferences 4318 -1 1 -1 0"}},
        {"viewer preferences, all off",
         12,
         4,
         true,
         {{30016, 'b', 0, nullptr},
          {30017, 'b', 0, nullptr},
          {30018, 'b', 0, nullptr},
          {30019, 'b', 0, nullptr}},
         {}},
    };
    for (const RenderingSpotFixRow& row : rows) {
        SCOPED_TRACE(row.name);
        // A new fix for every row, made for the row's standard; the settings are applied on top of
        // the defaults that this gives.
        auto fix = GpetProfileItemManager::Instance().CreateFixItem(row.kind, row.code, row.pdfx);
        ASSERT_NE(fix, nullptr);
        RenderingSpotApply(*fix, row.sets);
        // The output intent's profile: ISOcoated in place of the default CMYK profile, which
        // the tests' folders do not hold.
        ASSERT_TRUE(RenderingSpotISOcoated()->HasColorKind());
        // Set for every row, including fixes that have no use for a profile. It does not force a
        // profile into the result: the PDF/X-1a:2001 row must still print "no profile".
        fix->SetICCProfileSetting(30003, RenderingSpotISOcoated(), GString("ISOcoated_v2_eci"));
        for (const bool report : {true, false}) {
            SCOPED_TRACE(report);
            GOVisitorList list(true);
            fix->CreateFixVisitors(mProfile, report, list);
            // Level 1 and no sign-off are placeholders here, as the fix lists contain no check
            // visitors; only report changes what is expected.
            RenderingSpotExpectList(list, row.fix, 1, false, report);
            GOVisitorList check(true);
            fix->CreateCheckVisitors(mProfile, check);
            // A fix on its own reports no problems, so its check slot has to leave the list empty.
            EXPECT_EQ(check.GetCount(), 0);
        }
    }
    // Pairs with the startup at the top of the test. The fixes and visitor lists are local to the
    // loops above, so they are gone before the kit shuts down.
    GOVKitShutdown();
}

} // namespace
