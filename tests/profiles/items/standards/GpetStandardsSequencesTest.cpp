// The check, fix and identification-key lists of the PDF/A, PDF/X and PDF 2.0 items, as tables
// of visitor classes: which checks share the item's violation flag (s), which do not (u), which
// are capped at a warning without sign-off (c), and which fixes report nothing (off). A fix of
// the item's list stands where its visitors are spliced in (F<kind>), the annotation exclusion
// of the PDF/X version as X.

#include "core/containers/GSet.h"
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetException.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetPDFStandardsFixesItem.h"
#include "profiles/items/GpetPDFStandardsProblemItem.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "profiles/items/standards/GpetPDF20FeaturesUsed.h"
#include "profiles/items/standards/GpetPDFACompliancy.h"
#include "profiles/items/standards/GpetPDFXCompliancy.h"
#include "profiles/items/standards/GpetStandardsSharedStates.h"
#include "tests/profiles/items/CheckItemSettingTables.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/colour/GOVChangeColorManagement.h"
#include "visitors/colour/GOVChangeRemoveICCTagColor.h"
#include "visitors/conformance/GOVChangeFontWidths.h"
#include "visitors/conformance/GOVChangePDFAVersionKey.h"
#include "visitors/conformance/GOVChangePDFVersionForPDFX.h"
#include "visitors/conformance/GOVChangeRequirements.h"
#include "visitors/conformance/GOVCheckAccessControl.h"
#include "visitors/conformance/GOVCheckDocEncryption.h"
#include "visitors/conformance/GOVCheckFontLicense.h"
#include "visitors/conformance/GOVCheckFontWidths.h"
#include "visitors/conformance/GOVCheckICCProfileVersion.h"
#include "visitors/conformance/GOVCheckMetadataType.h"
#include "visitors/conformance/GOVCheckNameEncoding.h"
#include "visitors/conformance/GOVCheckOverprintMode.h"
#include "visitors/conformance/GOVCheckPDFAVersionKey.h"
#include "visitors/conformance/GOVCheckRequirements.h"
#include "visitors/conformance/GOVCheckTransfer.h"
#include "visitors/document/GOVCheckPageBoxLayout.h"
#include "visitors/document/GOVSelectInRegion.h"
#include "visitors/document/GOVSetReportContext.h"
#include "visitors/editing/GOVMoveObjectsInOutBox.h"
#include "visitors/fontsimages/GOVCheckImageFilters.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/output/GOVChangePDFXVersionKey.h"
#include "visitors/output/GOVCheckPDFXOutputIntent.h"
#include "visitors/output/GOVCheckPDFXVersionKey.h"
#include "visitors/output/GOVSelectByOutputIntentCS.h"
#include "visitors/services/GOPartialPDFXCheck.h"
#include "visitors/services/GOPartialPDFXVersionChange.h"
#include "visitors/structure/GOVChangeRemoveActions.h"
#include "visitors/structure/GOVCheckActions.h"
#include "visitors/structure/GOVCheckAnnotationType.h"
#include "visitors/structure/GOVSelectAnnotation.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace gpetstandardssequencestest {

namespace {

// Make gives this severity to the items under test. The visitors in their check lists don't simply
// repeat it: an ordinary check is expected at kErrorLevel with sign-off allowed, and only the
// capped ones stay at 2.
constexpr int32_t kSignOffSeverity = 2;
// Token measures check visitors against this level. A check that has another severity, or that
// refuses sign-off, counts as capped and gets a c in its suffix.
constexpr int32_t kErrorLevel = 3;

// The name comes from the dynamic type behind the reference, so a list of base pointers still
// yields the concrete classes. GOVCheckActions becomes CheckActions, while a class without the GOV
// prefix keeps its full name. The tables are compared with these strings, so renaming a visitor
// class means changing its tokens too.
std::string ClassOf(const GOVisitorBase& visitor) {
    int status = 0;
    // With a null buffer the demangler allocates the result with malloc, so it has to go back
    // through free, and only after the text has been copied into the string. If demangling fails
    // the mangled name is used, which then shows up as a mismatch against the table; free accepts
    // the null pointer of that case.
    char* name = abi::__cxa_demangle(typeid(visitor).name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : typeid(visitor).name();
    std::free(name);
    // Only a prefix at position 0 is cut, so GOV inside a name stays.
    if (out.rfind("GOV", 0) == 0)
        out = out.substr(3);
    return out;
}

// The cast to unsigned makes a mask with its top bit set print as eight plain digits, such as
// fff8200c, instead of relying on how %x treats a negative int. There is no 0x and no zero
// padding: 0x20000 gives 20000, which is why the tables say Annot20000. Eight digits and the
// terminator fit well inside the 16 characters.
std::string Hex(int32_t value) {
    char text[16];
    std::snprintf(text, sizeof(text), "%x", uint32_t(value));
    return text;
}

// Whether the visitor's check part marks the item's violation flag.
bool SharesViolation(const GOVisitorBase* visitor, const GpetStandardsSharedStates& states) {
    // This is a cross cast from the visitor base to the check part, which is a separate base
    // class, so it yields null for visitors without one. A part that has no shared state can't be
    // tied to the item and is answered at once, without touching a flag.
    auto* partial = dynamic_cast<const GOPDFXSupport::GOPartialPDFXCheck*>(visitor);
    if (!partial || !partial->HasSharedState())
        return false;
    // Sharing is found by behaviour, since nothing here compares the state objects directly. A
    // fresh probe is attached to the item's state and cleared, the visitor's own part is marked,
    // and the probe is read. If the probe now reports a violation, both look at the same flag; if
    // the visitor holds some other state, the probe stays clear.
    GOPDFXSupport::GOPartialPDFXCheck probe;
    probe.SetSharedState(states.mViolation);
    probe.ClearViolated();
    // The lists hand out const pointers, but marking needs a mutable part. The cast only lifts
    // that view so that the flag can be raised for the length of the test.
    const_cast<GOPDFXSupport::GOPartialPDFXCheck*>(partial)->SetViolated();
    const bool shared = probe.IsViolated();
    probe.ClearViolated();
    // The visitor's part is cleared as well as the probe, because when the two are not shared the
    // mark sits in a different state. The flags end up cleared and are not put back to an earlier
    // value, so turning a list into tokens also wipes a violation that was already marked.
    const_cast<GOPDFXSupport::GOPartialPDFXCheck*>(partial)->ClearViolated();
    return shared;
}

// Whether the visitor's version-change part is the item's version-change flag.
bool SharesVersionChange(const GOVisitorBase* visitor, const GpetStandardsSharedStates& states) {
    // The same probing as for the violation flag, on the version-change part: the probe is tied to
    // the item's state and lowered, the visitor raises its flag, and the probe tells whether it
    // saw the change. A visitor may have both parts, and each is tested on its own.
    auto* partial = dynamic_cast<const GOPDFXVersionSupport::GOPartialPDFXVersionChange*>(visitor);
    if (!partial || !partial->HasSharedState())
        return false;
    GOPDFXVersionSupport::GOPartialPDFXVersionChange probe;
    probe.SetSharedState(states.mVersionChange);
    probe.SetFlag(false);
    // The write goes through the visitor and the read through the probe. Doing both on one object
    // would succeed even when the states are separate.
    const_cast<GOPDFXVersionSupport::GOPartialPDFXVersionChange*>(partial)->SetFlag(true);
    const bool shared = probe.GetFlag();
    probe.SetFlag(false);
    return shared;
}

// One visitor as a token of the tables.
std::string Token(const GOVisitorBase* visitor, const GpetStandardsSharedStates& states,
                  bool checks) {
    // Operators, report contexts and annotation selections are told apart by their argument and
    // not only by their class, so they get short forms with the value inside: Op4, Ctx4310263,
    // Annot4fffffff. These three return early and carry no severity or sharing suffix.
    if (const auto* op = dynamic_cast<const GOVSelectOperator*>(visitor))
        return "Op" + std::to_string(op->GetCode());
    if (const auto* context = dynamic_cast<const GOVSetReportContext*>(visitor))
        return "Ctx" + std::to_string(context->GetContextID());
    if (const auto* annotations = dynamic_cast<const GOVSelectAnnotation*>(visitor))
        return "Annot" + Hex(annotations->GetKinds());
    std::string out = ClassOf(*visitor);
    // In a check list only classes whose stripped name starts with Check get a suffix. Selections,
    // resets and the colour-management change that stand between them come out as the bare name,
    // so their severity is not covered by the tables.
    if (checks && out.rfind("Check", 0) == 0) {
        const bool shared = SharesViolation(visitor, states);
        // A check is uncapped only if both conditions hold, level 3 and sign-off allowed. Missing
        // either one makes it capped, and the two expectations below then demand the full form,
        // severity 2 and no sign-off. A half-capped check therefore fails here even when its token
        // would match the table.
        const bool capped = visitor->GetSeverity() != kErrorLevel || !visitor->IsSignOffAllowed();
        if (capped) {
            EXPECT_EQ(visitor->GetSeverity(), 2) << out;
            EXPECT_FALSE(visitor->IsSignOffAllowed()) << out;
        }
        // The four results are :s for shared at full level, :u for unshared at full level, :c for
        // shared and capped, and :cu for unshared and capped. None of the tables holds a :cu, so a
        // capped check that loses the item's flag shows up as a difference.
        out += capped ? (shared ? ":c" : ":cu") : (shared ? ":s" : ":u");
    } else if (!checks && visitor->GetSeverity() == GpetProfileItem::kLogOff &&
               out.rfind("Select", 0) != 0 && out != "ResetReportContext" &&
               out != "ChangeColorManagement") {
        // The mark is left off selections, the context reset and the colour-management change,
        // whatever their severity. For the other classes a bare name in a fix table is a statement
        // too: it says that the fix does report. A fix that falls silent by mistake turns into
        // name:off and breaks the comparison.
        out += ":off";
    }
    return out;
}

// Tokens come in list order, one for each visitor, so the comparison covers order and repetition
// as well as presence. The checks switch decides which suffix rules Token applies and has to match
// the kind of list passed in.
std::vector<std::string> Tokens(const GOVisitorList& list, const GpetStandardsSharedStates& states,
                                bool checks) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        out.push_back(Token(list.At(i), states, checks));
    return out;
}

// The annotation exclusion of a PDF/X version, as the item appends it.
std::vector<std::string> Exclusion(int32_t code) {
    // Only the opening selection depends on the version. Codes 8 and 9 need two flag selections
    // and an Op3 where the others have one annotation mask, so their exclusion is seven steps long
    // instead of five. The default row serves codes 2 to 5 and also a code outside the table, such
    // as 6.
    std::vector<std::string> head;
    switch (code) {
    case 0:
        head = {"Annot4fff7fff"};
        break;
    case 1:
        head = {"Annot4fffffff"};
        break;
    case 8:
    case 9:
        head = {"SelectAnnotationByFlags", "SelectAnnotationByFlags", "Op3"};
        break;
    default:
        head = {"Annot4ffd7fff"};
        break;
    }
    // These four steps close the exclusion of each version, so code 0 gives Annot4fff7fff, Op5,
    // SelectAnnotAppearanceContentsFromAnnot, Op4, Op4. The order counts, since the result is
    // compared step by step with the item's list.
    for (const char* tail : {"Op5", "SelectAnnotAppearanceContentsFromAnnot", "Op4", "Op4"})
        head.push_back(tail);
    return head;
}

// Expands a table: X, F<kind> (the item's fix's own visitors, nothing without the fix) and
// Token*N.
std::vector<std::string> Expand(const std::string& table, const GpetPDFStandardsProblemItem& item,
                                const GpetStandardsSharedStates& states, const GmProfile& profile,
                                int32_t code) {
    // The placeholders starting with @ must already be gone here, because this function knows only
    // X, F with a number and the repeat form and would pass an @ token through as a class name.
    // The stream splits on any white space, so the way the literals are broken over lines has no
    // effect.
    std::vector<std::string> out;
    std::istringstream in(table);
    std::string token;
    while (in >> token) {
        int count = 1;
        // A repeat is read from the star onwards: CheckColorType:s*5 becomes five tokens
        // CheckColorType:s, and Op3*9 nine tokens Op3. The suffix has to stand before the star,
        // because the text after it goes to stoi as the count.
        const size_t star = token.find('*');
        if (star != std::string::npos) {
            count = std::stoi(token.substr(star + 1));
            token = token.substr(0, star);
        }
        for (int i = 0; i < count; ++i) {
            if (token == "X") {
                // The exclusion is spelled out per version code, so one table can serve two codes
                // and still expand to the right steps. X must be a token of its own to be
                // recognised.
                for (const std::string& step : Exclusion(code))
                    out.push_back(step);
            } else if (token.size() > 1 && token[0] == 'F' && token[1] >= '0' && token[1] <= '9') {
                // The digit after the F keeps class names that begin with F out of this branch. If
                // the item doesn't hold that fix, nothing is added, which lets the same table
                // describe an item with its fixes and one without them.
                if (const GpetPDFStandardsFixesItem* fix =
                        item.FindFix(std::stoi(token.substr(1)))) {
                    // The expected steps of a sub-fix are taken from the fix itself, built afresh
                    // with the same profile. The tables therefore pin the place where a fix is
                    // spliced in and that its visitors arrive complete and in order, but not what
                    // those visitors are. A change inside a sub-fix needs no edit here.
                    GOVisitorList own(true);
                    fix->CreateFixVisitors(profile, true, own);
                    for (const std::string& step : Tokens(own, states, false))
                        out.push_back(step);
                }
            } else {
                out.push_back(token);
            }
        }
    }
    return out;
}

// One token per line lets GoogleTest print a line-by-line difference when two long sequences
// disagree. Comparing the vectors directly would give one long dump instead.
std::string Joined(const std::vector<std::string>& tokens) {
    std::string out;
    for (const std::string& t : tokens)
        out += t + "\n";
    return out;
}

// GoogleTest builds a new fixture for each test, so the document and the profile start fresh every
// time and a General item stored by one test can't reach another. Within one test they are shared
// by all its loop rounds, and a test that changes the profile has to reset it between cases.
class GpetStandardsSequencesTest : public ::testing::Test {
protected:
    // Items are created by type number through the manager, so their classes must be registered
    // before Make or StoreGeneral runs. This is called before each test and so runs repeatedly in
    // one process.
    void SetUp() override { RegisterProfileItemClasses(); }

    // A new item of the type with the standard code, sign-off severity, the fix switch as given
    // and every fix its catalogue offers (or none).
    std::unique_ptr<GpetPDFStandardsProblemItem> Make(int32_t type, int32_t code, bool fixes,
                                                      bool allFixes = true) {
        // The manager returns the base class. The cast is made on the raw pointer while the first
        // owner still holds the object, so a wrong type is destroyed normally and reported as a
        // failure with a null result, which the callers stop on with ASSERT_NE.
        std::unique_ptr<GpetProfileItem> made = GpetProfileItemManager::Instance().CreateItem(type);
        auto* item = dynamic_cast<GpetPDFStandardsProblemItem*>(made.get());
        if (!item) {
            ADD_FAILURE() << "no standards item " << type;
            return nullptr;
        }
        // Ownership moves in two steps, release and then the new pointer, because a unique_ptr to
        // the base can't be converted to one of the derived class. It must happen after the null
        // test, or an item of another type would leak.
        made.release();
        std::unique_ptr<GpetPDFStandardsProblemItem> out(item);
        out->SetSetting(GpetProfileItem::kSeverityKey, MakeSettingValue<int32_t>(kSignOffSeverity));
        // Each standard has its own keys for the code and for the fix switch. The PDF 2.0 item
        // takes no code here, so the argument is ignored for that type and the tests just pass 1.
        if (type == GpetPDFXCompliancy::kTypeID) {
            out->SetSetting(GpetPDFXCompliancy::kVersionKey, MakeSettingValue<int32_t>(code));
            out->SetSetting(GpetPDFXCompliancy::kFixKey, MakeSettingValue<bool>(fixes));
        } else if (type == GpetPDFACompliancy::kTypeID) {
            out->SetSetting(GpetPDFACompliancy::kStandardKey, MakeSettingValue<int32_t>(code));
            out->SetSetting(GpetPDFACompliancy::kFixKey, MakeSettingValue<bool>(fixes));
        } else {
            out->SetSetting(GpetPDF20FeaturesUsed::kFixKey, MakeSettingValue<bool>(fixes));
        }
        // The list is emptied first, so that with allFixes false the item holds no sub-fix at all,
        // whatever it was created with. That gives the tests a known start for the built-in
        // replacements, the steps an item uses where it holds no fix of its own.
        out->SetFixes(GpetFixList());
        // Every kind in the manager's range is offered, and the item keeps those of its catalogue.
        // Tests that rely on a particular kind therefore ask HasFix instead of assuming it was
        // taken.
        if (allFixes)
            for (int32_t kind = GpetProfileItemManager::kFirstFixKind;
                 kind <= GpetProfileItemManager::kLastFixKind; ++kind)
                out->AddFix(kind);
        return out;
    }

    // A profile whose General item allows fixes (or not).
    void StoreGeneral(bool allowFixes) {
        // The General item is made and set like any other, then written into the profile's own
        // storage, since the standards items read the permission from the profile they are given.
        // The local item is gone afterwards; what stays is the dictionary.
        auto item =
            GpetProfileItemManager::Instance().CreateItem(GpetProfileItemManager::kGeneralType);
        ASSERT_NE(item, nullptr);
        item->SetSetting(GpetProfileItemManager::kAllowFixesKey,
                         MakeSettingValue<bool>(allowFixes));
        // The dictionary is created in the test document, the one the profile was built on, so
        // that it can be appended to that profile's arrays.
        const GADict dict(mDoc.Record().GetDoc(), GAObjectImp::kCreateDirect);
        item->Write(GOTaggedRecord(dict, false, false));
        // Each call appends another entry and replaces none. The case with two General items
        // depends on this, and a loop over several cases has to empty the category first.
        GAArray(mProfile.GetCategoryItems(GpetProfileItemManager::kGeneralCategory, true))
            .Append(dict);
        mProfile.SetCategoryOn(GpetProfileItemManager::kGeneralCategory, true);
    }

    // The three item classes each offer their own accessor for the shared states, so the type is
    // tried in turn. The last cast is on a reference and throws std::bad_cast for another item
    // class, which ends the test instead of probing the wrong flags.
    static const GpetStandardsSharedStates& States(const GpetPDFStandardsProblemItem& item) {
        if (const auto* pdfx = dynamic_cast<const GpetPDFXCompliancy*>(&item))
            return pdfx->GetSharedStates();
        if (const auto* pdfa = dynamic_cast<const GpetPDFACompliancy*>(&item))
            return pdfa->GetSharedStates();
        return dynamic_cast<const GpetPDF20FeaturesUsed&>(item).GetSharedStates();
    }

    // Builds a new check list and compares it with the expanded table. The table must have gone
    // through Placeholders already if it contains any, and code is used only to choose the
    // exclusion behind X.
    void ExpectChecks(const GpetPDFStandardsProblemItem& item, int32_t code,
                      const std::string& table) {
        GOVisitorList list(true);
        item.CreateCheckVisitors(mProfile, list);
        EXPECT_EQ(Joined(Tokens(list, States(item), true)),
                  Joined(Expand(table, item, States(item), mProfile, code)));
    }

    // The counterpart for fixes. An empty table expands to no tokens, so passing an empty string
    // states that the item builds no fix visitors at all.
    void ExpectFixes(const GpetPDFStandardsProblemItem& item, int32_t code,
                     const std::string& table) {
        GOVisitorList list(true);
        item.CreateFixVisitors(mProfile, true, list);
        EXPECT_EQ(Joined(Tokens(list, States(item), false)),
                  Joined(Expand(table, item, States(item), mProfile, code)));
    }

    // The profile is constructed from this document, so the document has to be declared first:
    // members are built in declaration order and destroyed in reverse, which keeps it alive for as
    // long as the profile.
    recordfile::RecordDocument mDoc;
    GmProfile mProfile{mDoc.Record().GetDoc()};
};

// ---------------------------------------------------------------------------------------------
// PDF 2.0

const char* const kPDF20Checks =
    "Ctx4310267 Op1 CheckPDFVersion:s CheckDocEncryption:s CheckActions:s CheckAssociatedFiles:s "
    "CheckAnnotationType:s CheckTextStringEncoding:s CheckRequirements:s CheckDPartMetadata:s "
    "CheckOutputIntent:s CheckFileSpecKeys:s CheckInlineImageSyntax:s CheckHalftoneOrigin:u "
    "CheckBlackPointCompensation:s CheckEnforcedViewerPreferences:s "
    "CheckPresenceOfSpectralData:u CheckMixingHintsInOutputIntent:u Annot49c6c006 "
    "CheckTransparency:s ResetReportContext";

// No step here carries :off, so each of these fixes must report. F16 stands after the annotation
// removal and just before the reset; an item without that sub-fix ends with RemoveAnnot and the
// reset. The mask Annot49c6c006 is the one the check list also uses ahead of its transparency
// check.
const char* const kPDF20Fixes =
    "Ctx4310267 Op1 ChangeRemoveActions ChangeRemoveAssociatedFiles ChangeTextStringEncoding "
    "ChangeRequirements RemoveDPartMetadata ChangeRemoveOutputIntent ChangeRemoveFilespecKeys "
    "ChangeInlineImageSyntax ChangeRemoveHalftoneOrigin RemoveBlackPointCompensation "
    "ChangeRemoveEnforcedViewerPreferences ChangeRemoveSpecificOutputIntentKeys Annot49c6c006 "
    "ChangeRemoveTrans Annotc000000 RemoveAnnot F16 ResetReportContext";

// The checks must be identical with the fix switch on or off, while the fix list is complete in
// one case and empty in the other.
TEST_F(GpetStandardsSequencesTest, PDF20ChecksAndFixes) {
    for (const bool fixes : {false, true}) {
        SCOPED_TRACE(fixes);
        const auto item = Make(GpetPDF20FeaturesUsed::kTypeID, 1, fixes);
        ASSERT_NE(item, nullptr);
        // F16 expands to nothing when the fix is not held, so the table would match without
        // testing the splice. This assertion makes sure the fix is really there.
        ASSERT_TRUE(item->HasFix(16));
        ExpectChecks(*item, 1, kPDF20Checks);
        ExpectFixes(*item, 1, fixes ? kPDF20Fixes : "");
        // Both key slots are collected in one list, since this standard is expected to put nothing
        // in either of them, even with its fixes on.
        GOVisitorList keys(true);
        item->CreateSecondaryFixVisitors(mProfile, true, keys);
        item->CreateSecondaryCheckVisitors(mProfile, keys);
        EXPECT_EQ(keys.GetCount(), 0);
    }
}

// The table comparison alone would already cover this, as F16 drops out. The second look at the
// list states the outcome directly, without going through the expansion.
TEST_F(GpetStandardsSequencesTest, PDF20WithoutItsVersionFixEndsWithTheAnnotationRemoval) {
    const auto item = Make(GpetPDF20FeaturesUsed::kTypeID, 1, true, false);
    ASSERT_NE(item, nullptr);
    ExpectFixes(*item, 1, kPDF20Fixes);
    GOVisitorList list(true);
    item->CreateFixVisitors(mProfile, true, list);
    ASSERT_GE(list.GetCount(), 2);
    // The last visitor is the context reset, so the final real step is the one before it. The
    // count is asserted first, because a shorter list would give a negative index.
    EXPECT_EQ(ClassOf(*list.At(list.GetCount() - 2)), "RemoveAnnot");
}

// ---------------------------------------------------------------------------------------------
// PDF/A

const char* const kPDFA1bChecks =
    "Ctx4310263 "
    "Op1 CheckSeparatedPage:s CheckDocumentFlags:s CheckComprObjStreams:s CheckScalingFactor:s "
    "CheckPDFXOutputIntent:s CheckNChannel:s CheckDefaultColors:s CheckICCProfileVersion:s "
    "Op1 CheckICCDiffOutputIntent:s CheckBitsPerChannel:s "
    "CheckOpenTypeEmbedded:s SelectFontEmbedded CheckFontEmbedded:s SelectFontEmbedded "
    "CheckMissingCharacters:s Op1 "
    "CheckFontWidths:s CheckFontEncoding:s CheckType0CMap:s CheckType2CIDToGIDMap:s "
    "CheckGlyphSet:s CheckFontToUnicode:s "
    "Op1 @OPI CheckExternalStreams:s CheckReferenceXObjects:s CheckFileSpecs:s CheckNameTree:s "
    "Op1 CheckPDFXStreamFilters:s CheckImageFilters:s "
    "CheckMetadataPresent:s CheckMetadataWellFormed:s CheckMetadataType:s "
    "CheckDeprecatedXMPAttr:s CheckMetadataConsistent:s CheckPDFAXMPSchemas:s "
    "CheckFontMetadata:s CheckMetadataFilter:s @KEY CheckDocumentID:s "
    "CheckTransfer:s CheckRenderingIntent:s CheckTransparency:s CheckImageInterpolate:s "
    "Op1 CheckDocEncryption:s "
    "CheckAnnotationType:s Annot4fffffff CheckAnnotFlags:s SelectAnnotationByFlags*10 Op3*9 "
    "CheckAnnotFlags:s*3 Annot1 CheckAnnotFlags:s*2 Annot4fffffff SelectType Op3 "
    "CheckAppearances:s Op1 CheckActions:s CheckAdditionalActions:s CheckJavascript:s "
    "CheckImageAlternates:s CheckOptionalContent:s "
    "CheckHighASCIIBytesInHeader:s CheckPS:s CheckUnknown:s CheckHeaderGarbage:s "
    "CheckTrailingGarbage:s CheckPDFAFileStructure:s ResetReportContext";

// Serves codes 2, 3 and 4. Against the table above it has DeviceN and spot colour checks in place
// of CheckNChannel, three overprint groups that each set and reset their own context, blend modes
// in place of CheckTransparency, and file specification keys in place of the file specification
// and name tree checks. Of the four name checks the last is capped, the one with name type 3.
const char* const kPDFA2bChecks =
    "Ctx4310265 "
    "Op1 CheckSeparatedPage:s CheckDocumentFlags:s CheckComprObjStreams:s CheckScalingFactor:s "
    "CheckPDFXOutputIntent:s CheckDeviceNColorants:s CheckDeviceNProcessCS:s CheckSolidities:s "
    "CheckSpotAmbiguity:s CheckPrintingOrder:s CheckDeviceNAttr:s CheckDefaultColors:s "
    "CheckICCProfileVersion:s "
    "Ctx4310990 SelectByOutputIntentCS SelectByColorSpace Op4 CheckOverprintMode:s "
    "ResetReportContext "
    "Ctx4310991 SelectByOutputIntentCS SelectByColorSpace Op4 CheckOverprintMode:s "
    "ResetReportContext "
    "Ctx4310992 SelectByOutputIntentCS SelectByColorSpace Op4 SelectImageType Op4 "
    "CheckOverprintMode:s ResetReportContext "
    "Op1 CheckICCDiffOutputIntent:s CheckBitsPerChannel:s "
    "SelectFontEmbedded CheckFontEmbedded:s SelectFontEmbedded CheckMissingCharacters:s Op1 "
    "CheckInvalidCharacters:s CheckFontLicense:u "
    "CheckFontWidths:s CheckFontEncoding:s CheckType0CMap:s CheckType2CIDToGIDMap:s "
    "CheckGlyphSet:s CheckFontToUnicode:s "
    "Op1 @OPI CheckExternalStreams:s CheckReferenceXObjects:s CheckFileSpecKeys:s "
    "Op1 CheckPDFXStreamFilters:s CheckImageFilters:s "
    "CheckMetadataPresent:s CheckMetadataWellFormed:s CheckMetadataType:s "
    "CheckDeprecatedXMPAttr:s CheckMetadataConsistent:s CheckPDFAXMPSchemas:s "
    "CheckFontMetadata:s @KEY CheckDocumentID:s "
    "CheckTransfer:s CheckHalftonePhase:s CheckPDFXHalftone:s CheckRenderingIntent:s "
    "CheckBlendModes:s CheckImageInterpolate:s "
    "Op1 CheckDocEncryption:s CheckAccessControl:s "
    "Op1 CheckRequirements:s CheckAnnotationType:s Annot4fffbfff CheckAnnotFlags:s "
    "SelectAnnotationByFlags*10 Op3*9 CheckAnnotFlags:s*4 Annot1 CheckAnnotFlags:s*2 "
    "Annot4fffffff SelectType Op3 CheckAppearances:s Op1 CheckActions:s "
    "CheckAdditionalActions:s CheckJavascript:s CheckAltPresentations:s CheckXFAForm:s "
    "CheckSubPageNavigation:s CheckImageAlternates:s CheckOptionalContent:s "
    "CheckPDFXCompatibilityWithPDFVersion:s CheckHighASCIIBytesInHeader:s CheckPS:s "
    "CheckUnknown:s CheckHeaderGarbage:s CheckNameEncoding:s*3 CheckNameEncoding:c "
    "CheckTrailingGarbage:s CheckPDFAFileStructure:s ResetReportContext";

// Serves codes 0, 1 and 7. The key fix is the single step marked :off, so it works without a
// report of its own. The numbered sub-fixes vanish when the item doesn't hold them, but the device
// colour step never does: its placeholder always becomes either F2 or the built-in change.
const char* const kPDFA1bFixes =
    "Ctx4310263 Op1 RemoveComprObjStreams F5 SelectImageAlternates ChangeRemoveAlternates F14 "
    "SelectICCDiffOutputIntent ChangeRemoveICCTagColor SelectICCDiffOutputIntent "
    "ChangeRemoveICCTagColor Op1 ChangeRemoveNChannel @DEVICE "
    "SelectOpenTypeEmbedded ChangeStripOpenType Op1 ChangeFontWidths SelectFontEmbedded "
    "SelectParentContentObject Op3 ChangeEmbedFont "
    "Op1 SelectObjectsWithOPI ChangeRemoveOPI ChangeRemoveExternalStreams F1 F0 "
    "Op1 CompressStreams F15 SelectMetadataConsistent ChangeMetadataConsistent "
    "Op1 ChangeFontMetadata Op1 ChangePDFAVersionKey:off Op1 ChangeDocumentID "
    "ChangePDFAXMPSchemas F6 F9 "
    "Op1 ChangeRemoveActions Op1 ChangeRemoveAdditionalActions ChangeRemoveJavascript "
    "Op1 ChangeOCFlatten SelectType RemovePSX ResetReportContext";

// Compared with the table above, this one has no NChannel or OpenType step and no F9, changes
// optional content where the other flattens it, and ends with the version change before the reset.
// That last step has its own argument, which the table of actions and fix arguments tests.
const char* const kPDFA2bFixes =
    "Ctx4310265 Op1 RemoveComprObjStreams F5 SelectImageAlternates ChangeRemoveAlternates F14 "
    "SelectICCDiffOutputIntent ChangeRemoveICCTagColor SelectICCDiffOutputIntent "
    "ChangeRemoveICCTagColor @DEVICE "
    "Op1 ChangeInvalidCharacters Op1 ChangeFontWidths SelectFontEmbedded "
    "SelectParentContentObject Op3 ChangeEmbedFont "
    "Op1 SelectObjectsWithOPI ChangeRemoveOPI ChangeRemoveExternalStreams F1 F0 "
    "Op1 CompressStreams F15 SelectMetadataConsistent ChangeMetadataConsistent "
    "Op1 ChangeFontMetadata Op1 ChangePDFAVersionKey:off Op1 ChangeDocumentID "
    "ChangePDFAXMPSchemas F6 ChangeRemoveHTP SelectExtGState ChangeRemoveHT "
    "Op1 ChangeRemoveActions Op1 ChangeRemoveAdditionalActions ChangeRemoveJavascript "
    "ChangeRemoveAltPresentations ChangeRemoveSubPageNavigation Op1 ChangeOptionalContent "
    "ChangeRequirements SelectType RemovePSX SelectType ChangePDFVersionForPDFX "
    "ResetReportContext";

// Fills the placeholders of a PDF/A or PDF/X table: @OPI and @KEY (the checks fixes that run
// leave out), @DEVICE (the default colour space fix or the built-in device colours), @BOX (the
// trim box fix or the built-in box layout).
std::string Placeholders(std::string table, bool fixesRun, bool pdfx, bool deviceExclusion,
                         bool hasDefaultSpace, bool hasTrimBox) {
    // Each search continues behind the inserted text, so a replacement is not scanned again, and
    // an empty one still makes progress because the placeholder itself is gone. The patterns
    // include the trailing blank: a placeholder written without a blank after it would not be
    // found.
    auto replace = [&](const std::string& from, const std::string& to) {
        for (size_t at = table.find(from); at != std::string::npos; at = table.find(from, at)) {
            table.replace(at, from.size(), to);
            at += to.size();
        }
    };
    // The two dropped checks go together. The key check that takes the place of @KEY is marked :u
    // for both standards, because a wrong version key is expected not to raise the item's
    // violation flag.
    replace("@OPI ", fixesRun ? "" : "CheckOPIType:s ");
    replace("@KEY ", fixesRun ? "" : (pdfx ? "CheckPDFXVersionKey:u " : "CheckPDFAVersionKey:u "));
    // The inserted text may itself contain F2 or X, which Expand resolves later, so this function
    // has to run before it. PDF/X puts its annotation exclusion between the selection and the
    // device colour change, and PDF/A does not.
    replace("@DEVICE ", hasDefaultSpace ? "F2 "
                                        : (deviceExclusion ? "Op1 X ChangePDFX3DeviceColors "
                                                           : "Op1 ChangePDFX3DeviceColors "));
    replace("@BOX ", hasTrimBox ? "F10 " : "Op1 ChangePageBoxLayout ");
    return table;
}

// One row per level. The strings are the table constants themselves, and the test below recognises
// a table by its address, so a row must point at the constant and not at a copy of its text.
struct PDFARow {
    int32_t code;
    const char* checks;
    const char* fixes;
};

// The six codes share two pairs of tables. Code 7 lies outside the numbered contexts and is
// expected to behave like the first group with a context of -1.
const PDFARow kPDFARows[] = {
    {0, kPDFA1bChecks, kPDFA1bFixes}, {1, kPDFA1bChecks, kPDFA1bFixes},
    {2, kPDFA2bChecks, kPDFA2bFixes}, {3, kPDFA2bChecks, kPDFA2bFixes},
    {4, kPDFA2bChecks, kPDFA2bFixes}, {7, kPDFA1bChecks, kPDFA1bFixes},
};

// The context of each level's findings replaces the table's, -1 for a level out of the table.
std::string WithContext(std::string table, const std::string& from, int32_t context) {
    // Only the first occurrence is changed, which is the context that opens the sequence; the
    // overprint groups have numbers of their own and stay. A table without the searched text comes
    // back unchanged, and the comparison then fails on the context token.
    const size_t at = table.find(from);
    if (at != std::string::npos)
        table.replace(at, from.size(), "Ctx" + std::to_string(context));
    return table;
}

TEST_F(GpetStandardsSequencesTest, PDFAChecksAndFixesByLevel) {
    for (const PDFARow& row : kPDFARows) {
        for (const bool fixes : {false, true}) {
            SCOPED_TRACE("level " + std::to_string(row.code) + (fixes ? ", fixes" : ""));
            const auto item = Make(GpetPDFACompliancy::kTypeID, row.code, fixes);
            ASSERT_NE(item, nullptr);
            // Contexts run on from 4310262 for code 0, so code 1 gives 4310263, code 3 gives
            // 4310265 and code 4 gives 4310266. These must follow the item's own numbering.
            const int32_t context = row.code <= 4 ? 4310262 + row.code : -1;
            // Names the context written in the shared table, which WithContext then replaces by
            // that of the row. The comparison is between pointers, not texts.
            const std::string own = row.checks == kPDFA1bChecks ? "Ctx4310263" : "Ctx4310265";
            // fixesRun is false even in the round with the fix switch on: the profile holds no
            // General item here, so the item's fixes don't count as running and the OPI and key
            // checks stay in the list.
            ExpectChecks(*item, row.code,
                         WithContext(Placeholders(row.checks, false, false, false, false, false),
                                     own, context));
            // Asked of the item and not assumed, so the table follows what the catalogue offers at
            // this level: F2 when the default colour space fix is held, the built-in change
            // otherwise.
            const bool hasDefault = item->HasFix(2);
            ExpectFixes(
                *item, row.code,
                fixes ? WithContext(Placeholders(row.fixes, false, false, false, hasDefault, false),
                                    own, context)
                      : "");
        }
    }
}

// With no sub-fix held, each F token disappears and the device colours must come from the built-in
// step. Codes 1 and 3 are used because their contexts are the ones written in the two tables, so
// no context has to be replaced.
TEST_F(GpetStandardsSequencesTest, PDFAWithoutItsFixesTakesTheBuiltInDeviceColours) {
    for (const int32_t code : {1, 3}) {
        SCOPED_TRACE(code);
        const auto item = Make(GpetPDFACompliancy::kTypeID, code, true, false);
        ASSERT_NE(item, nullptr);
        // Guards the premise. If the item kept a fix, its F token would expand and the built-in
        // steps would no longer be what is tested.
        ASSERT_TRUE(item->GetFixes().empty());
        ExpectFixes(*item, code,
                    Placeholders(code == 1 ? kPDFA1bFixes : kPDFA2bFixes, false, false, false,
                                 false, false));
    }
}

// With the item's fixes and the profile's on, the OPI and key checks give way to the fixes and
// the key slots; any other combination keeps them and the slots stay empty.
TEST_F(GpetStandardsSequencesTest, FixesThatRunDropTheOPIAndKeyChecks) {
    // One combination of the item's switch and the profile's General items. Only the first row
    // expects the checks to be dropped: the item must allow fixes, and the profile must hold
    // exactly one General item that allows them too.
    struct Case {
        const char* name;
        bool itemFixes;
        int general; // -1 none, 0 off, 1 on, 2 two items on
        bool dropped;
    };
    const Case cases[] = {
        {"both on", true, 1, true},
        {"item off", false, 1, false},
        {"profile off", true, 0, false},
        {"no general item", true, -1, false},
        {"two general items", true, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mProfile.GetCategoryItems(GpetProfileItemManager::kGeneralCategory, true);
        // The profile is shared by the cases of this loop, so the General entries of the previous
        // round are removed first. Without this, the row with no General item would inherit one
        // from the row before.
        GAArray(mProfile.GetCategoryItems(GpetProfileItemManager::kGeneralCategory, true))
            .RemoveAll();
        if (c.general >= 0)
            StoreGeneral(c.general != 0);
        // The first entry was stored with its switch on as well, since any non-zero value counts
        // as on. Two agreeing items still don't give permission, so the rule under test is a
        // single General item and not merely one that says yes.
        if (c.general == 2)
            StoreGeneral(true);
        for (const int32_t type : {GpetPDFACompliancy::kTypeID, GpetPDFXCompliancy::kTypeID}) {
            SCOPED_TRACE(type);
            // One code of each standard whose table contains both @OPI and @KEY. PDF 2.0 is left
            // out, as its check table has neither.
            const int32_t code = type == GpetPDFACompliancy::kTypeID ? 3 : 4;
            const auto item = Make(type, code, c.itemFixes);
            ASSERT_NE(item, nullptr);
            GOVisitorList list(true);
            item->CreateCheckVisitors(mProfile, list);
            int opi = 0;
            int keys = 0;
            for (int32_t i = 0; i < list.GetCount(); ++i) {
                const std::string name = ClassOf(*list.At(i));
                // The comparisons add 0 or 1, so these are plain counts. Counting also catches a
                // check that is listed twice, which a test for mere presence would let pass.
                opi += name == "CheckOPIType";
                keys += name == "CheckPDFAVersionKey" || name == "CheckPDFXVersionKey";
            }
            EXPECT_EQ(opi, c.dropped ? 0 : 1);
            EXPECT_EQ(keys, c.dropped ? 0 : 1);
        }
    }
}

// The key slots: the end-of-document key fix shares both flags, the key check neither; nothing
// while the item's fixes are off.
TEST_F(GpetStandardsSequencesTest, VersionKeySlots) {
    // One version with the context and the two key classes its slots must contain. Each standard
    // appears with two codes, so that a context fixed to one version would be noticed.
    struct Case {
        int32_t type;
        int32_t code;
        int32_t context;
        const char* fix;
        const char* check;
    };
    const Case cases[] = {
        {GpetPDFACompliancy::kTypeID, 3, 4310265, "ChangePDFAVersionKey", "CheckPDFAVersionKey"},
        {GpetPDFACompliancy::kTypeID, 0, 4310262, "ChangePDFAVersionKey", "CheckPDFAVersionKey"},
        {GpetPDFXCompliancy::kTypeID, 4, 4310260, "ChangePDFXVersionKey", "CheckPDFXVersionKey"},
        {GpetPDFXCompliancy::kTypeID, 9, 4310269, "ChangePDFXVersionKey", "CheckPDFXVersionKey"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.code));
        for (const bool fixes : {false, true}) {
            const auto item = Make(c.type, c.code, fixes);
            ASSERT_NE(item, nullptr);
            const GpetStandardsSharedStates& states = States(*item);
            GOVisitorList fix(true);
            item->CreateSecondaryFixVisitors(mProfile, true, fix);
            GOVisitorList check(true);
            item->CreateSecondaryCheckVisitors(mProfile, check);
            // With the item's fixes off both slots must be empty. The profile has no General item
            // in either round, so it is the item's own switch that fills them here.
            if (!fixes) {
                EXPECT_EQ(fix.GetCount(), 0);
                EXPECT_EQ(check.GetCount(), 0);
                continue;
            }
            const std::string context = "Ctx" + std::to_string(c.context);
            // The key fix comes out without :off, so in this slot it reports, in contrast to the
            // key fix inside the fix sequence, whose token does have the mark.
            EXPECT_EQ(Joined(Tokens(fix, states, false)),
                      Joined({context, "Op1", c.fix, "ResetReportContext"}));
            // Protects the index 2 used next, which is the key fix behind the context and the
            // selection. The expectation above doesn't stop the test when it fails, but this one
            // does.
            ASSERT_EQ(fix.GetCount(), 4);
            // The fix at the end of the document needs both flags, the one that tells of a
            // violation and the one that tells of a version change during the run. The table
            // tokens don't show sharing for fixes, so it is tested separately.
            EXPECT_TRUE(SharesViolation(fix.At(2), states));
            EXPECT_TRUE(SharesVersionChange(fix.At(2), states));
            EXPECT_EQ(Joined(Tokens(check, states, true)),
                      Joined({context, "Op1", std::string(c.check) + ":u", "ResetReportContext"}));
        }
    }
}

// The key fix of the fix sequence writes during the run: its change part shares the item's
// version-change flag, its check part no violation flag.
TEST_F(GpetStandardsSequencesTest, KeyFixOfTheFixSequenceSharesOnlyTheVersionChange) {
    for (const int32_t type : {GpetPDFACompliancy::kTypeID, GpetPDFXCompliancy::kTypeID}) {
        SCOPED_TRACE(type);
        const auto item = Make(type, type == GpetPDFACompliancy::kTypeID ? 1 : 0, true);
        ASSERT_NE(item, nullptr);
        GOVisitorList list(true);
        item->CreateFixVisitors(mProfile, true, list);
        int keys = 0;
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            const GOVisitorBase* visitor = list.At(i);
            // The two standards use different classes for the key change, and no common type for
            // just these two is used here, so both are tried. Any other visitor is skipped.
            if (!dynamic_cast<const GOVChangePDFAVersionKey*>(visitor) &&
                !dynamic_cast<const GOVChangePDFXVersionKey*>(visitor))
                continue;
            ++keys;
            EXPECT_TRUE(SharesVersionChange(visitor, States(*item)));
            // The check part must exist, as the result of the cast is used directly, but it must
            // not be tied to any shared state. A step that works during the run then can't mark
            // the item as violated.
            EXPECT_FALSE(
                dynamic_cast<const GOPDFXSupport::GOPartialPDFXCheck*>(visitor)->HasSharedState());
            EXPECT_EQ(visitor->GetSeverity(), GpetProfileItem::kLogOff);
        }
        // Exactly one key fix per sequence is wanted. This also fails when none was found, in
        // which case the expectations in the loop would have passed without running.
        EXPECT_EQ(keys, 1);
    }
}

// ---------------------------------------------------------------------------------------------
// PDF/X

const char* const kPDFX1a2001Checks =
    "ChangeColorManagement Ctx4309996 "
    "Op1 CheckSeparatedPage:s CheckDocumentFlags:s CheckComprObjStreams:s CheckScalingFactor:s "
    "Op1 X CheckPDFXOutputIntent:s CheckNChannel:s CheckColorType:s*5 CheckSpotAltSpace:s "
    "Op1 X CheckBitsPerChannel:s "
    "CheckOpenTypeEmbedded:s SelectFontEmbedded CheckFontEmbedded:s SelectFontEmbedded "
    "CheckMissingCharacters:s Op1 "
    "Op1 @OPI CheckExternalStreams:s "
    "Op1 CheckPDFXStreamFilters:s CheckImageFilters:s "
    "Op1 CheckPDFVersion:s CheckDocumentDates:s CheckInfoString:s @KEY CheckDocumentID:s "
    "CheckTrappedFlag:s "
    "Op1 CheckPageBoxLayout:s "
    "Op1 CheckTransfer:s CheckHalftonePhase:s CheckPDFXHalftone:s CheckTransparency:s "
    "Op1 CheckDocEncryption:s "
    "Annot4fff7fff CheckAnnotInArea:s Op1 CheckPDFXTrapnet:s CheckActions:s CheckJavascript:s "
    "CheckImageAlternates:s CheckOptionalContent:s "
    "Op1 CheckPS:s CheckUnknown:s CheckHeaderGarbage:s ResetReportContext";

// Serves codes 4 and 5, the second with its context replaced. Four metadata checks are capped but
// still share the item's flag: type, deprecated attributes, date and filter. The object stream and
// scaling checks of the older versions are missing. X stands in many more places, including the
// overprint and font selections, so annotation contents are excluded there too.
const char* const kPDFX4Checks =
    "ChangeColorManagement Ctx4310260 "
    "Op1 CheckSeparatedPage:s CheckDocumentFlags:s "
    "Op1 X CheckPDFXOutputIntent:s CheckDeviceNColorants:s CheckDeviceNProcessCS:s "
    "CheckSolidities:s CheckSpotAmbiguity:s CheckPrintingOrder:s CheckDeviceNAttr:s "
    "CheckDefaultColors:s CheckICCProfileVersion:s "
    "Ctx4310990 SelectByOutputIntentCS SelectByColorSpace Op4 X CheckOverprintMode:s "
    "ResetReportContext "
    "Ctx4310991 SelectByOutputIntentCS SelectByColorSpace Op4 X CheckOverprintMode:s "
    "ResetReportContext "
    "Ctx4310992 SelectByOutputIntentCS SelectByColorSpace Op4 SelectImageType Op4 X "
    "CheckOverprintMode:s ResetReportContext "
    "Op1 X CheckICCDiffOutputIntent:s "
    "X SelectFontEmbedded SelectInvisible Op5 Op4 X CheckFontEmbedded:s "
    "SelectFontEmbedded SelectInvisible Op5 Op4 X CheckMissingCharacters:s Op1 "
    "CheckInvalidCharacters:s CheckFontWidths:s CheckPDFXTrueTypeFont:s "
    "Op1 X @OPI CheckExternalStreams:s CheckReferenceXObjects:s CheckFileSpecs:s "
    "CheckFileSpecs:s "
    "Op1 X CheckPDFXStreamFilters:s CheckImageFilters:s CheckPDFXJPXImage:s "
    "Op1 CheckMetadataWellFormed:s CheckMetadataType:c CheckDeprecatedXMPAttr:c "
    "CheckDocumentDates:s CheckMetadataDate:c CheckPDFX4XMPPrefixes:s CheckMetadataFilter:c "
    "CheckXMPFileIdentifiers:s CheckInfoString:s CheckMetadataConsistent:s @KEY "
    "CheckDocumentID:s CheckTrappedFlag:s "
    "Op1 CheckPageBoxLayout:s "
    "Op1 X CheckTransfer:s CheckHalftonePhase:s CheckPDFXHalftone:s CheckRenderingIntent:s "
    "CheckBlendModes:s "
    "Op1 CheckDocEncryption:s CheckAccessControl:s "
    "Annot20000 CheckAnnotInArea:s Annot4ffd7fff CheckAnnotInArea:s Op1 CheckPDFXTrapnet:s "
    "CheckActions:s CheckJavascript:s CheckViewerPreferences:s CheckAltPresentations:s "
    "CheckXFAForm:s CheckSubPageNavigation:s CheckImageAlternates:s CheckPDFXOC:s "
    "Op1 CheckNameEncoding:s*2 CheckPS:s CheckUnknown:s CheckHeaderGarbage:s "
    "ResetReportContext";

// Serves codes 8 and 9, where each X expands to seven steps. There are no area checks for
// annotations; the kinds, flags and appearances are tested instead, much as in the second PDF/A
// table. The font licence and info dictionary checks, like the key check, do not share the flag,
// and one name check is capped.
const char* const kPDFX6Checks =
    "ChangeColorManagement Ctx4310268 "
    "Op1 CheckSeparatedPage:s CheckDocumentFlags:s "
    "Op1 X CheckPDFXOutputIntent:s CheckDeviceNColorants:s CheckDeviceNProcessCS:s "
    "CheckSolidities:s CheckSpotAmbiguity:s CheckPrintingOrder:s CheckDeviceNAttr:s "
    "CheckOutputIntentDotGain:s CheckPDFXDeviceColors:s CheckICCProfileVersion:s "
    "Ctx4310990 SelectByOutputIntentCS SelectByColorSpace Op4 X CheckOverprintMode:s "
    "ResetReportContext "
    "Ctx4310991 SelectByOutputIntentCS SelectByColorSpace Op4 X CheckOverprintMode:s "
    "ResetReportContext "
    "Ctx4310992 SelectByOutputIntentCS SelectByColorSpace Op4 SelectImageType Op4 X "
    "CheckOverprintMode:s ResetReportContext "
    "Op1 X CheckICCDiffOutputIntent:s "
    "X SelectFontEmbedded SelectInvisible Op5 Op4 X CheckFontEmbedded:s "
    "SelectFontEmbedded SelectInvisible Op5 Op4 X CheckMissingCharacters:s Op1 "
    "CheckInvalidCharacters:s CheckFontWidths:s CheckPDFXTrueTypeFont:s "
    "CheckType3FontWidths:s CheckFontLicense:u "
    "Op1 X @OPI CheckExternalStreams:s CheckReferenceXObjects:s CheckFileSpecs:s "
    "CheckFileSpecs:s "
    "Op1 X CheckPDFXStreamFilters:s CheckImageFilters:s CheckPDFXJPXImage:s "
    "CheckInlineImageSyntax:s "
    "Op1 CheckMetadataWellFormed:s CheckMetadataType:c CheckDeprecatedXMPAttr:c "
    "CheckDocumentDates:s CheckMetadataDate:c CheckInfoDictCompliance:u @KEY "
    "CheckDocumentID:s CheckTrappedFlag:s "
    "Op1 CheckPageBoxLayout:s "
    "Op1 X CheckTransfer:s CheckHalftonePhase:s CheckPDFXHalftone:s CheckRenderingIntent:s "
    "CheckBlendModes:s "
    "Op1 CheckDocEncryption:s CheckAccessControl:s "
    "Op1 CheckAnnotationType:s Op1 CheckPDFXTrapnet:s CheckAdditionalActions:s "
    "CheckViewerPreferences:s CheckAltPresentations:s CheckXFAForm:s "
    "CheckSubPageNavigation:s CheckRequirements:s Annot4fffbfff CheckAnnotFlags:s "
    "SelectAnnotationByFlags*10 Op3*9 CheckAnnotFlags:s*4 Annot1 CheckAnnotFlags:s*2 "
    "Annot4fffffff SelectType Op3 CheckAppearances:s Op1 CheckActions:s "
    "CheckImageAlternates:s CheckPDFXOC:s "
    "Op1 CheckNameEncoding:s*3 CheckNameEncoding:c CheckPS:s CheckUnknown:s "
    "CheckHeaderGarbage:s CheckPDFXCompatibilityWithPDFVersion:s "
    "CheckHighASCIIBytesInHeader:s CheckPDFAFileStructure:s ResetReportContext";

// The only table with F4, the PDF version fix. Its colour step is F8 and not @DEVICE, so there is
// no built-in replacement: an item without that sub-fix simply has no step there. The page boxes
// do have one, through @BOX.
const char* const kPDFX1a2001Fixes =
    "ChangeColorManagement Ctx4309996 Op1 RemoveComprObjStreams F5 SelectImageAlternates "
    "ChangeRemoveAlternates "
    "F3 Op1 X ChangeRemoveNChannel F8 "
    "SelectOpenTypeEmbedded ChangeStripOpenType SelectFontEmbedded SelectParentContentObject "
    "Op3 ChangeEmbedFont "
    "SelectObjectsWithOPI ChangeRemoveOPI Op1 ChangeRemoveExternalStreams F1 F0 "
    "Op1 CompressStreams "
    "F4 Op1 ChangeDocumentDates F7 Op1 ChangePDFXVersionKey:off F11 Op1 ChangeDocumentID "
    "@BOX "
    "F6 ChangeRemoveHTP SelectExtGState ChangeRemoveHT F9 "
    "Annot4fff7fff SelectInRegion Op4 MoveObjectsInOutBox Op1 ChangeRemoveActions "
    "ChangeRemoveJavascript Op1 ChangeOCFlatten "
    "SelectType RemovePSX ResetReportContext";

// Serves codes 4 and 5. The two annotation moves mirror the two area checks of the check table,
// with the same masks in the opposite order. X follows the selections for colour tags, widths,
// fonts, OPI and halftones, so these changes leave the excluded annotation contents alone.
const char* const kPDFX4Fixes =
    "ChangeColorManagement Ctx4310260 SelectImageAlternates ChangeRemoveAlternates "
    "F3 SelectICCDiffOutputIntent X ChangeRemoveICCTagColor SelectICCDiffOutputIntent X "
    "ChangeRemoveICCTagColor @DEVICE "
    "Op1 ChangeInvalidCharacters X ChangeFontWidths SelectFontEmbedded SelectInvisible Op5 Op4 "
    "SelectParentContentObject Op3 X ChangeEmbedFont "
    "SelectObjectsWithOPI X ChangeRemoveOPI Op1 X ChangeRemoveExternalStreams F1 F0 "
    "Op1 CompressStreams "
    "F15 SelectPDFX4XMPPrefixes ChangePDFX4XMPPrefixes F13 Op1 ChangeDocumentDates F7 "
    "SelectMetadataConsistent ChangeMetadataConsistent Op1 ChangePDFXVersionKey:off F11 "
    "Op1 ChangeDocumentID "
    "@BOX "
    "F6 ChangeRemoveHTP SelectExtGState X ChangeRemoveHT "
    "Annot4ffd7fff SelectInRegion Op4 MoveObjectsInOutBox Annot20000 SelectInRegion Op4 "
    "MoveObjectsInOutBox Op1 ChangeRemoveActions ChangeRemoveJavascript F12 "
    "ChangeRemoveAltPresentations ChangeRemoveSubPageNavigation Op1 ChangeOptionalContent "
    "SelectType RemovePSX ResetReportContext";

// Serves codes 8 and 9. Annotations are removed here instead of moved, and the mask 40028000 is
// the same as the kinds argument of this version's annotation type check, so check and fix have to
// be kept in step. The version change comes last, just before the reset.
const char* const kPDFX6Fixes =
    "ChangeColorManagement Ctx4310268 SelectImageAlternates ChangeRemoveAlternates "
    "F3 SelectICCDiffOutputIntent X ChangeRemoveICCTagColor SelectICCDiffOutputIntent X "
    "ChangeRemoveICCTagColor @DEVICE "
    "Op1 ChangeInvalidCharacters X ChangeFontWidths SelectFontEmbedded SelectInvisible Op5 Op4 "
    "SelectParentContentObject Op3 X ChangeEmbedFont Op1 ChangeType3FontWidths "
    "SelectObjectsWithOPI X ChangeRemoveOPI Op1 X ChangeRemoveExternalStreams F1 F0 "
    "Op1 CompressStreams "
    "F15 Op1 ChangeDocumentDates SelectMetadataConsistent ChangeMetadataConsistent "
    "Op1 ChangePDFXVersionKey:off F11 Op1 ChangeDocumentID Op1 ChangeInfoDictCompliance "
    "@BOX "
    "F6 ChangeRemoveHTP SelectExtGState X ChangeRemoveHT "
    "Annot40028000 RemoveAnnot Op1 ChangeRemoveActions ChangeRemoveAdditionalActions "
    "ChangeViewerPreferences ChangeRemoveAltPresentations ChangeRemoveSubPageNavigation "
    "ChangeRequirements Op1 ChangeOptionalContent "
    "SelectType RemovePSX SelectType ChangePDFVersionForPDFX ResetReportContext";

// Code 1 has a wider exclusion than the mask of its area check: X opens with Annot4fffffff, while
// the check in the area uses Annot4fff7fff. Compared with the 2001 table it tests default colours
// and the profile version in place of the colour types, and file specifications in place of the
// PDF version.
const char* const kPDFX3Checks2002 =
    "ChangeColorManagement Ctx4309997 "
    "Op1 CheckSeparatedPage:s CheckDocumentFlags:s CheckComprObjStreams:s CheckScalingFactor:s "
    "Op1 X CheckPDFXOutputIntent:s CheckNChannel:s CheckDefaultColors:s "
    "CheckICCProfileVersion:s Op1 X CheckBitsPerChannel:s "
    "CheckOpenTypeEmbedded:s SelectFontEmbedded CheckFontEmbedded:s SelectFontEmbedded "
    "CheckMissingCharacters:s Op1 "
    "Op1 @OPI CheckExternalStreams:s CheckFileSpecs:s CheckFileSpecs:s "
    "Op1 CheckPDFXStreamFilters:s CheckImageFilters:s "
    "Op1 CheckDocumentDates:s CheckInfoString:s @KEY CheckDocumentID:s CheckTrappedFlag:s "
    "Op1 CheckPageBoxLayout:s "
    "Op1 CheckTransfer:s CheckHalftonePhase:s CheckPDFXHalftone:s CheckTransparency:s "
    "Op1 CheckDocEncryption:s "
    "Annot4fff7fff CheckAnnotInArea:s Op1 CheckPDFXTrapnet:s CheckActions:s CheckJavascript:s "
    "CheckImageAlternates:s CheckOptionalContent:s "
    "Op1 CheckPS:s CheckUnknown:s CheckHeaderGarbage:s ResetReportContext";

// Differs from the 2002 table in its context, in the second area check for Annot20000 that comes
// first, and in the viewer preferences check. X expands differently as well, because code 3 falls
// in the default row of the exclusion.
const char* const kPDFX3Checks2003 =
    "ChangeColorManagement Ctx4309999 "
    "Op1 CheckSeparatedPage:s CheckDocumentFlags:s CheckComprObjStreams:s CheckScalingFactor:s "
    "Op1 X CheckPDFXOutputIntent:s CheckNChannel:s CheckDefaultColors:s "
    "CheckICCProfileVersion:s Op1 X CheckBitsPerChannel:s "
    "CheckOpenTypeEmbedded:s SelectFontEmbedded CheckFontEmbedded:s SelectFontEmbedded "
    "CheckMissingCharacters:s Op1 "
    "Op1 @OPI CheckExternalStreams:s CheckFileSpecs:s CheckFileSpecs:s "
    "Op1 CheckPDFXStreamFilters:s CheckImageFilters:s "
    "Op1 CheckDocumentDates:s CheckInfoString:s @KEY CheckDocumentID:s CheckTrappedFlag:s "
    "Op1 CheckPageBoxLayout:s "
    "Op1 CheckTransfer:s CheckHalftonePhase:s CheckPDFXHalftone:s CheckTransparency:s "
    "Op1 CheckDocEncryption:s "
    "Annot20000 CheckAnnotInArea:s Annot4ffd7fff CheckAnnotInArea:s Op1 CheckPDFXTrapnet:s "
    "CheckActions:s CheckJavascript:s CheckViewerPreferences:s CheckImageAlternates:s "
    "CheckOptionalContent:s "
    "Op1 CheckPS:s CheckUnknown:s CheckHeaderGarbage:s ResetReportContext";

// The colour part of the 2001 version, with five colour type checks and the alternate space of
// spot colours, joined to the file specification, annotation and viewer preference steps of the
// 2003 table.
const char* const kPDFX1a2003Checks =
    "ChangeColorManagement Ctx4309998 "
    "Op1 CheckSeparatedPage:s CheckDocumentFlags:s CheckComprObjStreams:s CheckScalingFactor:s "
    "Op1 X CheckPDFXOutputIntent:s CheckNChannel:s CheckColorType:s*5 CheckSpotAltSpace:s "
    "Op1 X CheckBitsPerChannel:s "
    "CheckOpenTypeEmbedded:s SelectFontEmbedded CheckFontEmbedded:s SelectFontEmbedded "
    "CheckMissingCharacters:s Op1 "
    "Op1 @OPI CheckExternalStreams:s CheckFileSpecs:s CheckFileSpecs:s "
    "Op1 CheckPDFXStreamFilters:s CheckImageFilters:s "
    "Op1 CheckDocumentDates:s CheckInfoString:s @KEY CheckDocumentID:s CheckTrappedFlag:s "
    "Op1 CheckPageBoxLayout:s "
    "Op1 CheckTransfer:s CheckHalftonePhase:s CheckPDFXHalftone:s CheckTransparency:s "
    "Op1 CheckDocEncryption:s "
    "Annot20000 CheckAnnotInArea:s Annot4ffd7fff CheckAnnotInArea:s Op1 CheckPDFXTrapnet:s "
    "CheckActions:s CheckJavascript:s CheckViewerPreferences:s CheckImageAlternates:s "
    "CheckOptionalContent:s "
    "Op1 CheckPS:s CheckUnknown:s CheckHeaderGarbage:s ResetReportContext";

// A code out of the table (6, PDF/A-1's) is classic and of no other group: device colours and
// the ICC version 4 with the overprint groups, the last exclusion row, no file-spec checks.
const char* const kPDFXUnknownChecks =
    "ChangeColorManagement Ctx-1 "
    "Op1 CheckSeparatedPage:s CheckDocumentFlags:s CheckComprObjStreams:s CheckScalingFactor:s "
    "Op1 X CheckPDFXOutputIntent:s CheckNChannel:s CheckDefaultColors:s "
    "CheckICCProfileVersion:s "
    "Ctx4310990 SelectByOutputIntentCS SelectByColorSpace Op4 X CheckOverprintMode:s "
    "ResetReportContext "
    "Ctx4310991 SelectByOutputIntentCS SelectByColorSpace Op4 X CheckOverprintMode:s "
    "ResetReportContext "
    "Ctx4310992 SelectByOutputIntentCS SelectByColorSpace Op4 SelectImageType Op4 X "
    "CheckOverprintMode:s ResetReportContext "
    "Op1 X CheckICCDiffOutputIntent:s Op1 X CheckBitsPerChannel:s "
    "CheckOpenTypeEmbedded:s SelectFontEmbedded CheckFontEmbedded:s SelectFontEmbedded "
    "CheckMissingCharacters:s Op1 "
    "Op1 @OPI CheckExternalStreams:s "
    "Op1 CheckPDFXStreamFilters:s CheckImageFilters:s "
    "Op1 CheckDocumentDates:s CheckInfoString:s @KEY CheckDocumentID:s CheckTrappedFlag:s "
    "Op1 CheckPageBoxLayout:s "
    "Op1 CheckTransfer:s CheckHalftonePhase:s CheckPDFXHalftone:s CheckTransparency:s "
    "Op1 CheckDocEncryption:s "
    "Annot4fff7fff CheckAnnotInArea:s Op1 CheckPDFXTrapnet:s CheckActions:s CheckJavascript:s "
    "CheckImageAlternates:s CheckOptionalContent:s "
    "Op1 CheckPS:s CheckUnknown:s CheckHeaderGarbage:s ResetReportContext";

// PDF/X-3:2002 and the codes out of the table: classic fixes with device colours and one
// annotation move.
const char* const kPDFX3Fixes2002 =
    "ChangeColorManagement Ctx4309997 Op1 RemoveComprObjStreams F5 SelectImageAlternates "
    "ChangeRemoveAlternates "
    "F3 Op1 X ChangeRemoveNChannel @DEVICE "
    "SelectOpenTypeEmbedded ChangeStripOpenType SelectFontEmbedded SelectParentContentObject "
    "Op3 ChangeEmbedFont "
    "SelectObjectsWithOPI ChangeRemoveOPI Op1 ChangeRemoveExternalStreams F1 F0 "
    "Op1 CompressStreams "
    "Op1 ChangeDocumentDates F7 Op1 ChangePDFXVersionKey:off F11 Op1 ChangeDocumentID "
    "@BOX "
    "F6 ChangeRemoveHTP SelectExtGState ChangeRemoveHT F9 "
    "Annot4fff7fff SelectInRegion Op4 MoveObjectsInOutBox Op1 ChangeRemoveActions "
    "ChangeRemoveJavascript Op1 ChangeOCFlatten "
    "SelectType RemovePSX ResetReportContext";

// Adds to the 2002 fixes the second annotation move, for Annot20000, and sub-fix F12 behind the
// script removal. These correspond to the second area check and the viewer preferences check that
// the 2003 check table adds.
const char* const kPDFX3Fixes2003 =
    "ChangeColorManagement Ctx4309999 Op1 RemoveComprObjStreams F5 SelectImageAlternates "
    "ChangeRemoveAlternates "
    "F3 Op1 X ChangeRemoveNChannel @DEVICE "
    "SelectOpenTypeEmbedded ChangeStripOpenType SelectFontEmbedded SelectParentContentObject "
    "Op3 ChangeEmbedFont "
    "SelectObjectsWithOPI ChangeRemoveOPI Op1 ChangeRemoveExternalStreams F1 F0 "
    "Op1 CompressStreams "
    "Op1 ChangeDocumentDates F7 Op1 ChangePDFXVersionKey:off F11 Op1 ChangeDocumentID "
    "@BOX "
    "F6 ChangeRemoveHTP SelectExtGState ChangeRemoveHT F9 "
    "Annot4ffd7fff SelectInRegion Op4 MoveObjectsInOutBox Annot20000 SelectInRegion Op4 "
    "MoveObjectsInOutBox Op1 ChangeRemoveActions ChangeRemoveJavascript F12 Op1 ChangeOCFlatten "
    "SelectType RemovePSX ResetReportContext";

// Equal to the table above except for the context and for F8 where that one has @DEVICE, so this
// version too has no built-in colour step when the sub-fix is missing.
const char* const kPDFX1a2003Fixes =
    "ChangeColorManagement Ctx4309998 Op1 RemoveComprObjStreams F5 SelectImageAlternates "
    "ChangeRemoveAlternates "
    "F3 Op1 X ChangeRemoveNChannel F8 "
    "SelectOpenTypeEmbedded ChangeStripOpenType SelectFontEmbedded SelectParentContentObject "
    "Op3 ChangeEmbedFont "
    "SelectObjectsWithOPI ChangeRemoveOPI Op1 ChangeRemoveExternalStreams F1 F0 "
    "Op1 CompressStreams "
    "Op1 ChangeDocumentDates F7 Op1 ChangePDFXVersionKey:off F11 Op1 ChangeDocumentID "
    "@BOX "
    "F6 ChangeRemoveHTP SelectExtGState ChangeRemoveHT F9 "
    "Annot4ffd7fff SelectInRegion Op4 MoveObjectsInOutBox Annot20000 SelectInRegion Op4 "
    "MoveObjectsInOutBox Op1 ChangeRemoveActions ChangeRemoveJavascript F12 Op1 ChangeOCFlatten "
    "SelectType RemovePSX ResetReportContext";

// The second version of a group differs from the first in its context alone.
std::string OtherContext(const char* table, const char* from, const char* to) {
    // Works on a copy, so the shared literal is untouched. If the old context is not found the
    // text is returned unchanged, and the test then reports the wrong context token.
    std::string out = table;
    const size_t at = out.find(from);
    if (at != std::string::npos)
        out.replace(at, std::string(from).size(), to);
    return out;
}

TEST_F(GpetStandardsSequencesTest, PDFXChecksAndFixesOfTheGroups) {
    // The tables are held as strings and not as pointers, because some rows take the temporary
    // that OtherContext returns; a pointer into it would be invalid as soon as the row had been
    // built.
    struct Row {
        int32_t code;
        std::string checks;
        std::string fixes;
    };
    const Row rows[] = {
        {0, kPDFX1a2001Checks, kPDFX1a2001Fixes},
        {1, kPDFX3Checks2002, kPDFX3Fixes2002},
        {2, kPDFX1a2003Checks, kPDFX1a2003Fixes},
        {3, kPDFX3Checks2003, kPDFX3Fixes2003},
        {4, kPDFX4Checks, kPDFX4Fixes},
        {5, OtherContext(kPDFX4Checks, "Ctx4310260", "Ctx4310261"),
         OtherContext(kPDFX4Fixes, "Ctx4310260", "Ctx4310261")},
        {8, kPDFX6Checks, kPDFX6Fixes},
        {9, OtherContext(kPDFX6Checks, "Ctx4310268", "Ctx4310269"),
         OtherContext(kPDFX6Fixes, "Ctx4310268", "Ctx4310269")},
        {6, kPDFXUnknownChecks, OtherContext(kPDFX3Fixes2002, "Ctx4309997", "Ctx-1")},
    };
    for (const Row& row : rows) {
        // Each code runs with every fix its catalogue offers and again with none. The first round
        // tests where sub-fixes are spliced in, the second the built-in steps that stand in for F2
        // and F10.
        for (const bool allFixes : {true, false}) {
            SCOPED_TRACE("code " + std::to_string(row.code) + (allFixes ? ", every fix" : ""));
            const auto off = Make(GpetPDFXCompliancy::kTypeID, row.code, false, allFixes);
            ASSERT_NE(off, nullptr);
            // The same expected checks are used with the item's fixes off and on. The profile has
            // no General item, so the OPI and key checks remain in both, and neither the switch
            // nor the held sub-fixes may change the list.
            ExpectChecks(*off, row.code, Placeholders(row.checks, false, true, true, false, false));
            ExpectFixes(*off, row.code, "");
            const auto on = Make(GpetPDFXCompliancy::kTypeID, row.code, true, allFixes);
            ASSERT_NE(on, nullptr);
            ExpectChecks(*on, row.code, Placeholders(row.checks, false, true, true, false, false));
            // What the item really holds decides between the sub-fix and the built-in step for
            // device colours and page boxes. For the tables without @DEVICE the first of these
            // answers has no effect.
            ExpectFixes(*on, row.code,
                        Placeholders(row.fixes, false, true, true, on->HasFix(2), on->HasFix(10)));
        }
    }
}

// The codes of a group that differ from the group's table in a few steps: each case names the
// class and argument that tell them apart, counted in the check and fix lists.
TEST_F(GpetStandardsSequencesTest, PDFXVersionsWithinTheGroups) {
    // Restates the differences between versions as a few counts, apart from the long tables. If a
    // table and the item were changed together by mistake, the count for that version would still
    // disagree.
    struct Case {
        int32_t code;
        int32_t context;
        int pdfVersionChecks;  // CheckPDFVersion: PDF/X-1a:2001 alone
        int printerMarkChecks; // Annot20000 before CheckAnnotInArea: codes 2 to 5
        int viewerPreferences; // CheckViewerPreferences: codes 2 to 5 and X-6
        int fileSpecChecks;    // CheckFileSpecs: codes 1 to 5, 8, 9
        int versionForPDFX;    // ChangePDFVersionForPDFX: X-6 alone
        const char* exclusion; // the exclusion's first step
        int moves;             // annotation moves of the fixes
    };
    const Case cases[] = {
        {0, 4309996, 1, 0, 0, 0, 0, "Annot4fff7fff", 1},
        {1, 4309997, 0, 0, 0, 2, 0, "Annot4fffffff", 1},
        {2, 4309998, 0, 1, 1, 2, 0, "Annot4ffd7fff", 2},
        {3, 4309999, 0, 1, 1, 2, 0, "Annot4ffd7fff", 2},
        {4, 4310260, 0, 1, 1, 2, 0, "Annot4ffd7fff", 2},
        {5, 4310261, 0, 1, 1, 2, 0, "Annot4ffd7fff", 2},
        {8, 4310268, 0, 0, 1, 2, 1, "SelectAnnotationByFlags", 0},
        {9, 4310269, 0, 0, 1, 2, 1, "SelectAnnotationByFlags", 0},
        {6, -1, 0, 0, 0, 0, 0, "Annot4ffd7fff", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        const auto item = Make(GpetPDFXCompliancy::kTypeID, c.code, true);
        ASSERT_NE(item, nullptr);
        GOVisitorList checks(true);
        item->CreateCheckVisitors(mProfile, checks);
        const std::vector<std::string> tokens = Tokens(checks, States(*item), true);
        ASSERT_GE(tokens.size(), 2u);
        // The context is the second visitor, since the colour-management change comes first in
        // PDF/X lists. The size was asserted just before to make this index valid.
        EXPECT_EQ(tokens[1], "Ctx" + std::to_string(c.context));
        int pdfVersion = 0, printerMarks = 0, viewer = 0, fileSpecs = 0;
        for (size_t i = 0; i < tokens.size(); ++i) {
            pdfVersion += tokens[i] == "CheckPDFVersion:s";
            viewer += tokens[i] == "CheckViewerPreferences:s";
            fileSpecs += tokens[i] == "CheckFileSpecs:s";
            // Only the pair counts, the printer mark selection directly followed by the area
            // check. The bound on i + 1 keeps the look ahead inside the vector when the selection
            // is the last token.
            printerMarks += tokens[i] == "Annot20000" && i + 1 < tokens.size() &&
                            tokens[i + 1] == "CheckAnnotInArea:s";
        }
        EXPECT_EQ(pdfVersion, c.pdfVersionChecks);
        EXPECT_EQ(printerMarks, c.printerMarkChecks);
        EXPECT_EQ(viewer, c.viewerPreferences);
        EXPECT_EQ(fileSpecs, c.fileSpecChecks);
        // The colour stage opens with a select-all and the exclusion before the output intent.
        size_t intent = 0;
        // Stops at the first output intent check, or at the end of the list if there is none,
        // which the assertion below turns into a failure before the index is used.
        while (intent < tokens.size() && tokens[intent] != "CheckPDFXOutputIntent:s")
            ++intent;
        const size_t length = Exclusion(c.code).size();
        ASSERT_LT(intent, tokens.size());
        // The indices are unsigned, so intent must exceed the exclusion's length before it is
        // subtracted. For code 4 the check is at 11 and the exclusion has five steps: index 5 must
        // be Op1 and index 6 Annot4ffd7fff. For code 8 the check is at 13 with seven steps, which
        // gives the same two positions.
        ASSERT_GT(intent, length);
        EXPECT_EQ(tokens[intent - length - 1], "Op1");
        EXPECT_EQ(tokens[intent - length], c.exclusion);

        GOVisitorList fixes(true);
        item->CreateFixVisitors(mProfile, true, fixes);
        int moves = 0, versionForPDFX = 0;
        for (int32_t i = 0; i < fixes.GetCount(); ++i) {
            // Moves are recognised by type and counted without regard to their place, which the
            // tables cover. Codes 8 and 9 expect none, as they remove annotations instead.
            moves += dynamic_cast<const GOVMoveObjectsInOutBox*>(fixes.At(i)) != nullptr;
            versionForPDFX += ClassOf(*fixes.At(i)) == "ChangePDFVersionForPDFX";
        }
        EXPECT_EQ(moves, c.moves);
        EXPECT_EQ(versionForPDFX, c.versionForPDFX);
    }
}

// Sub-fix 4 (the PDF version) belongs to PDF/X-1a:2001 alone: held by any other version it
// is not spliced in.
TEST_F(GpetStandardsSequencesTest, OnlyPDFX1a2001SplicesInThePDFVersionFix) {
    for (const int32_t code : {0, 1, 2, 3, 4, 5, 8, 9}) {
        SCOPED_TRACE(code);
        // Starts from an item without sub-fixes and adds only kind 4, so nothing else that is
        // spliced in can be mistaken for it.
        const auto item = Make(GpetPDFXCompliancy::kTypeID, code, true, false);
        ASSERT_NE(item, nullptr);
        item->SetFixes(GpetFixList());
        item->AddFix(4);
        // AddFix may leave the kind out where the catalogue of a version doesn't offer it. There
        // is then nothing that could be spliced in, and the version is passed over.
        if (!item->HasFix(4))
            continue;
        GOVisitorList own(true);
        // The fix is built on its own to learn the class of its first visitor, which then serves
        // as its mark in the whole sequence. That works as long as the class isn't also one of the
        // version's built-in steps; if it were, the expectation for the other codes would fail.
        item->FindFix(4)->CreateFixVisitors(mProfile, true, own);
        ASSERT_GT(own.GetCount(), 0);
        GOVisitorList fixes(true);
        item->CreateFixVisitors(mProfile, true, fixes);
        int spliced = 0;
        const std::string first = ClassOf(*own.At(0));
        for (int32_t i = 0; i < fixes.GetCount(); ++i)
            spliced += ClassOf(*fixes.At(i)) == first;
        EXPECT_EQ(spliced > 0, code == 0);
    }
}

// The colour-management override before the checks and the fixes: the engine's mode and both
// overrides for objects and images, and PDF/X-6's engine and black-point compensation.
TEST_F(GpetStandardsSequencesTest, ColourManagementOverrideOfTheVersions) {
    for (const int32_t code : {0, 4, 8, 9}) {
        SCOPED_TRACE(code);
        const auto item = Make(GpetPDFXCompliancy::kTypeID, code, true);
        ASSERT_NE(item, nullptr);
        GOVisitorList checks(true);
        item->CreateCheckVisitors(mProfile, checks);
        GOVisitorList fixes(true);
        item->CreateFixVisitors(mProfile, true, fixes);
        // Both lists are held to the same demands. The override must be the very first visitor,
        // ahead of the report context, so that it is in place before any step that works with
        // colours.
        for (const GOVisitorList* list : {&checks, &fixes}) {
            ASSERT_GT(list->GetCount(), 0);
            const auto* cm = dynamic_cast<const GOVChangeColorManagement*>(list->At(0));
            ASSERT_NE(cm, nullptr);
            // Images and objects have separate settings in the one visitor, and each of the two
            // sets is tested. Setting just one of them would leave half the page contents to other
            // colour settings.
            for (const int32_t set :
                 {GOVChangeColorManagement::kSetImages, GOVChangeColorManagement::kSetObjects}) {
                EXPECT_EQ(cm->GetMode(set), 1);
                EXPECT_EQ(cm->GetOverrideSourceProfiles(set), 1);
                EXPECT_EQ(cm->GetOverrideTargetProfiles(set), 1);
            }
            const bool x6 = code == 8 || code == 9;
            // The engine type is tested only for codes 8 and 9 and left open for the others.
            // Black-point compensation is tested for all four: on for 8 and 9, off for 0 and 4.
            if (x6) {
                EXPECT_EQ(cm->GetEngineType(), 3);
            }
            EXPECT_EQ(cm->GetUseBlackPointCompensation(), x6);
        }
    }
}

// The annotation moves: in the printing area, and PDF/X-1a:2003 to PDF/X-4p's printer marks in
// the art or trim box, each moved out of the printing area with its annotations.
TEST_F(GpetStandardsSequencesTest, AnnotationMovesOfTheFixes) {
    // Code 3 is one of the versions with two moves, so a single item shows both regions.
    const auto item = Make(GpetPDFXCompliancy::kTypeID, 3, true);
    ASSERT_NE(item, nullptr);
    GOVisitorList fixes(true);
    item->CreateFixVisitors(mProfile, true, fixes);
    std::vector<int32_t> regions;
    for (int32_t i = 0; i < fixes.GetCount(); ++i) {
        // The token for this class is just its name, so its arguments have to be tested here. Both
        // selections look at annotations and not at clips, and they differ only in the region,
        // which is collected for the comparison at the end.
        if (const auto* region = dynamic_cast<const GOVSelectInRegion*>(fixes.At(i))) {
            EXPECT_EQ(region->GetPageBox(), 4);
            EXPECT_TRUE(region->GetHandleAnnots());
            EXPECT_FALSE(region->GetHandleClips());
            regions.push_back(region->GetUse());
        }
        // Each move must use the same page box as the selection before it and push objects out of
        // the printing area, not into it. With a different box the objects moved would not be the
        // ones selected.
        if (const auto* move = dynamic_cast<const GOVMoveObjectsInOutBox*>(fixes.At(i))) {
            EXPECT_EQ(move->GetPageBox(), 4);
            EXPECT_FALSE(move->IsMoveInto());
            EXPECT_TRUE(move->GetHandleAnnots());
            EXPECT_TRUE(move->GetUsePrintingArea());
        }
    }
    // Comparing the whole vector tests the count and the order at once: the printing area belongs
    // to the first move, for Annot4ffd7fff, and the art or trim box to the second, for Annot20000.
    EXPECT_EQ(regions, (std::vector<int32_t>{GOVSelectInRegion::kPrintingArea,
                                             GOVSelectInRegion::kArtOrTrimBox}));
}

// Every check of one item shares one flag: a violation any of them marks is the item's, in one
// list or the next.
TEST_F(GpetStandardsSequencesTest, ChecksOfOneItemShareOneFlagAcrossCalls) {
    const auto item = Make(GpetPDFXCompliancy::kTypeID, 4, false);
    ASSERT_NE(item, nullptr);
    GOVisitorList first(true);
    item->CreateCheckVisitors(mProfile, first);
    GOVisitorList second(true);
    item->CreateCheckVisitors(mProfile, second);
    // One check of the same class is picked from each list. The page box check serves because it
    // occurs once in this version's table, so both pointers are clearly defined.
    const GOPDFXSupport::GOPartialPDFXCheck* a = nullptr;
    const GOPDFXSupport::GOPartialPDFXCheck* b = nullptr;
    for (const GOVisitorList* list : {&first, &second})
        for (int32_t i = 0; i < list->GetCount(); ++i)
            if (const auto* box = dynamic_cast<const GOVCheckPageBoxLayout*>(list->At(i)))
                (list == &first ? a : b) = box;
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The flag is raised through one list and read through the other, then cleared in the opposite
    // direction. This shows a common state and not a value copied when the second list was built.
    const_cast<GOPDFXSupport::GOPartialPDFXCheck*>(a)->SetViolated();
    EXPECT_TRUE(b->IsViolated());
    const_cast<GOPDFXSupport::GOPartialPDFXCheck*>(b)->ClearViolated();
    EXPECT_FALSE(a->IsViolated());
}

// A check list outlives its item: the visitors keep the shared flag.
TEST_F(GpetStandardsSequencesTest, VisitorsKeepTheFlagAfterTheItemGoes) {
    // Declared outside the block so that it is still there when the item is destroyed at the
    // closing brace. The visitors must keep the state alive by themselves; if they only pointed
    // into the item, the accesses below would reach freed memory.
    GOVisitorList list(true);
    {
        const auto item = Make(GpetPDFACompliancy::kTypeID, 1, false);
        ASSERT_NE(item, nullptr);
        item->CreateCheckVisitors(mProfile, list);
    }
    std::vector<GOPDFXSupport::GOPartialPDFXCheck*> shared;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        if (auto* partial = dynamic_cast<GOPDFXSupport::GOPartialPDFXCheck*>(list.At(i)))
            if (partial->HasSharedState())
                shared.push_back(partial);
    // At least two sharing checks are needed, or first and last would be the same object and the
    // test would show nothing about sharing.
    ASSERT_GE(shared.size(), 2u);
    shared.front()->SetViolated();
    EXPECT_TRUE(shared.back()->IsViolated());
}

// The arguments that tell the standards and versions apart, of the visitors that show them, in
// list order.
std::string ArgumentsOf(const GOVisitorBase* v) {
    // Streams print a double in its shortest usual form, so a tolerance of 5.0 appears as 5.
    // std::to_string would give 5.000000 and make the expected texts harder to read.
    auto number = [](double value) {
        std::ostringstream out;
        out << value;
        return out.str();
    };
    if (const auto* x = dynamic_cast<const GOVCheckPDFXOutputIntent*>(v))
        return "Intent(" + std::to_string(x->GetTargetVersion()) + ")";
    if (const auto* x = dynamic_cast<const GOVCheckICCProfileVersion*>(v))
        return "ICC(" + std::to_string(x->GetMajor()) + ")";
    // The pair is folded into letters: X or A from its first member, and a p added if the second
    // is set. IntentCS(4,Xp) therefore means colour code 4 with both members true, and
    // IntentCS(4,A) the same code with both false.
    if (const auto* x = dynamic_cast<const GOVSelectByOutputIntentCS*>(v))
        return "IntentCS(" + std::to_string(x->GetWantedColorCode()) + "," +
               (x->GetIntentType().first ? "X" : "A") + (x->GetIntentType().second ? "p" : "") +
               ")";
    if (const auto* x = dynamic_cast<const GOVCheckOverprintMode*>(v))
        return "OPM(" + std::to_string(x->GetCheckFill()) + "," +
               std::to_string(x->GetCheckStroke()) + ")";
    // Four switches are written as digits without separators, in the order embed, subset, outline,
    // preview and print, so License(1000) has the first alone switched on.
    if (const auto* x = dynamic_cast<const GOVCheckFontLicense*>(v))
        return "License(" + std::to_string(x->GetEmbed()) + std::to_string(x->GetSubset()) +
               std::to_string(x->GetOutline()) + std::to_string(x->GetPreviewAndPrint()) + ")";
    if (const auto* x = dynamic_cast<const GOVCheckFontWidths*>(v)) {
        // These two values are read through the visitor's settings by name. A missing setting, or
        // one of another type, gives a null pointer and prints as a question mark, so the
        // comparison fails with a readable text instead of a crash.
        const double* tolerance = GetValueAs<double>(x->GetSetting(GBuffer("Tolerance")).Get());
        const bool* vertical = GetValueAs<bool>(x->GetSetting(GBuffer("CheckVerticalWidth")).Get());
        return "Widths(" + (tolerance ? number(*tolerance) : "?") + "," +
               (vertical ? std::to_string(*vertical) : "?") + ")";
    }
    if (const auto* x = dynamic_cast<const GOVCheckImageFilters*>(v))
        return "Filters(" + std::to_string(x->GetFilterMask()) + ")";
    if (const auto* x = dynamic_cast<const GOVCheckMetadataType*>(v))
        return "XMP(" + std::to_string(x->GetXMPVersion()) + ")";
    if (const auto* x = dynamic_cast<const GOVCheckPDFAVersionKey*>(v))
        return "AKey(" + std::to_string(x->GetPDFAVersion()) + ")";
    if (const auto* x = dynamic_cast<const GOVCheckPDFXVersionKey*>(v))
        return "XKey(" + std::to_string(x->GetPDFXVersion()) + ")";
    if (const auto* x = dynamic_cast<const GOVCheckPageBoxLayout*>(v))
        return "Boxes(" + std::to_string(x->GetPurpose()) + "," + std::to_string(x->GetCropRule()) +
               "," + std::to_string(x->GetPDFXVersion()) + ")";
    if (const auto* x = dynamic_cast<const GOVCheckTransfer*>(v))
        return "Transfer(" + std::to_string(x->GetVariant()) + ")";
    if (const auto* x = dynamic_cast<const GOVCheckDocEncryption*>(v))
        return "Encryption(" + std::to_string(x->GetType()) + "," + std::to_string(x->GetMustBe()) +
               ")";
    if (const auto* x = dynamic_cast<const GOVCheckAccessControl*>(v))
        return "Access(" + std::to_string(x->GetPermissionFlags()) + "," +
               std::to_string(x->GetCheckDigests()) + ")";
    // Printed in hexadecimal like the annotation selections, so the masks can be compared by eye
    // with the Annot tokens of the fix tables, such as 40028000 for PDF/X code 8.
    if (const auto* x = dynamic_cast<const GOVCheckAnnotationType*>(v))
        return "Kinds(" + Hex(x->GetKinds()) + ")";
    if (const auto* x = dynamic_cast<const GOVCheckNameEncoding*>(v))
        return "Names(" + std::to_string(x->GetNameType()) + ")";
    // An empty text means the visitor has no argument of interest. The caller leaves it out, so
    // new visitors of other classes don't disturb the expected strings.
    return "";
}

TEST_F(GpetStandardsSequencesTest, ArgumentsOfTheStandardsAndVersions) {
    // The expected text lists only the visitors that ArgumentsOf knows, in list order, each
    // followed by a blank. That is why each of these strings ends with one.
    struct Case {
        int32_t type;
        int32_t code;
        const char* arguments;
    };
    // The three overprint groups in order: fill alone, stroke alone, then both for images. They
    // correspond to the contexts 4310990, 4310991 and 4310992 in the check tables.
    const char* const overprint4 =
        "IntentCS(4,X) OPM(1,0) IntentCS(4,X) OPM(0,1) IntentCS(4,X) OPM(1,1) ";
    const char* const overprint8 =
        "IntentCS(4,Xp) OPM(1,0) IntentCS(4,Xp) OPM(0,1) IntentCS(4,Xp) OPM(1,1) ";
    // Kept in a named string, because the case table stores only the pointer from c_str(). The
    // string has to outlive the loop, so it can't be built inside the table's initialiser.
    const std::string x4 = std::string("Intent(4) ICC(4) ") + overprint4 +
                           "Widths(5,0) Filters(544) XMP(2005) XKey(4) Boxes(779,7778,4) "
                           "Transfer(4) Encryption(0,1) Access(13,0) Names(0) Names(1) ";
    const std::string x6 = std::string("Intent(8) ICC(4) ") + overprint8 +
                           "Widths(1,1) License(1000) Filters(544) XMP(2016) XKey(8) "
                           "Boxes(779,7778,8) Transfer(4) Encryption(0,1) Access(11,0) "
                           "Kinds(40028000) Names(0) Names(1) Names(2) Names(3) ";
    // For PDF/X the version code itself returns as the intent target, the key and the last box
    // argument, as in Intent(1), XKey(1) and Boxes(779,7778,1). PDF/A uses separate intent
    // targets: 6 for code 1 and 7 for code 3.
    const Case cases[] = {
        {GpetPDFACompliancy::kTypeID, 1,
         "Intent(6) ICC(4) Widths(5,0) Filters(288) XMP(2004) AKey(1) Transfer(3) "
         "Encryption(0,1) Kinds(fff8200c) "},
        {GpetPDFACompliancy::kTypeID, 3,
         "Intent(7) ICC(4) IntentCS(4,A) OPM(1,0) IntentCS(4,A) OPM(0,1) IntentCS(4,A) "
         "OPM(1,1) License(1000) Widths(5,0) Filters(544) XMP(2005) AKey(3) Transfer(4) "
         "Encryption(0,1) Access(11,1) Kinds(ff40000c) Names(0) Names(1) Names(2) Names(3) "},
        {GpetPDFXCompliancy::kTypeID, 0,
         "Intent(0) Filters(416) XKey(0) Boxes(779,7778,0) Transfer(3) Encryption(0,1) "},
        {GpetPDFXCompliancy::kTypeID, 1,
         "Intent(1) ICC(2) Filters(416) XKey(1) Boxes(779,7778,1) Transfer(3) "
         "Encryption(0,1) "},
        {GpetPDFXCompliancy::kTypeID, 4, x4.c_str()},
        {GpetPDFXCompliancy::kTypeID, 8, x6.c_str()},
        {GpetPDF20FeaturesUsed::kTypeID, 1, "Encryption(12,0) Kinds(c000000) "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.code));
        const auto item = Make(c.type, c.code, false);
        ASSERT_NE(item, nullptr);
        GOVisitorList list(true);
        item->CreateCheckVisitors(mProfile, list);
        std::string arguments;
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            const std::string shown = ArgumentsOf(list.At(i));
            if (!shown.empty())
                arguments += shown + " ";
        }
        EXPECT_EQ(arguments, c.arguments);
    }
}

// Keeps the table's own order and does not sort, so an allowed list can begin with 12 and then go
// on with 1 and 2. A reordered table counts as a difference.
std::string CodesOf(const GTable<int32_t>& codes) {
    std::string out;
    for (int32_t i = 0; i < codes.GetCount(); ++i)
        out += (out.empty() ? "" : ",") + std::to_string(codes[i]);
    return out;
}

// The action types of a removal set, ascending; "default" for the fix's own default set.
std::string CodesOf(const GSet<int32_t>& codes) {
    // A freshly constructed fix supplies the default set to compare with. The expected strings can
    // then say default without repeating its codes, and they stay right if that default changes.
    const GOVChangeRemoveActions byDefault;
    // Equal counts are needed as well as equal membership, because the loop looks only at codes 0
    // to 26. A set with an extra code beyond that range would otherwise pass for the default.
    bool same = byDefault.GetTypes().Count() == codes.Count();
    std::string out;
    for (int32_t code = 0; code <= 26; ++code) {
        same = same && byDefault.GetTypes().Contains(code) == codes.Contains(code);
        if (codes.Contains(code))
            out += (out.empty() ? "" : ",") + std::to_string(code);
    }
    return same ? "default" : out;
}

// The action and requirement tables and the fixes' version-dependent arguments, in list order.
std::string TablesOf(const GOVisitorBase* v) {
    if (const auto* x = dynamic_cast<const GOVCheckActions*>(v))
        return "allowed[" + CodesOf(x->GetAllowed()) + "]";
    if (const auto* x = dynamic_cast<const GOVChangeRemoveActions*>(v))
        return "removed[" + CodesOf(x->GetTypes()) + "]";
    if (const auto* x = dynamic_cast<const GOVCheckRequirements*>(v))
        return "required[" + CodesOf(x->GetTypes()) + "]";
    if (const auto* x = dynamic_cast<const GOVChangeRequirements*>(v))
        return "unrequired[" + CodesOf(x->GetTypes()) + "]";
    if (const auto* x = dynamic_cast<const GOVChangePDFVersionForPDFX*>(v))
        return "version(" + std::to_string(x->GetVersionCode()) + ")";
    // The digits are fill, stroke and blend. The fixes contain two such visitors, so untag(100)
    // untag(010) is one for fills and one for strokes, and 101 with 011 is the same pair with
    // blend switched on.
    if (const auto* x = dynamic_cast<const GOVChangeRemoveICCTagColor*>(v))
        return "untag(" + std::to_string(x->GetFill()) + std::to_string(x->GetStroke()) +
               std::to_string(x->GetBlend()) + ")";
    if (const auto* x = dynamic_cast<const GOVChangeFontWidths*>(v))
        return "widths(" + std::to_string(x->GetFixVerticalWidth()) + ")";
    return "";
}

TEST_F(GpetStandardsSequencesTest, ActionRequirementAndFixArgumentTables) {
    struct Case {
        int32_t type;
        int32_t code;
        const char* checks;
        const char* fixes;
    };
    // Allowed and removed codes have to be changed together. For PDF 2.0 they complement each
    // other over 0 to 26: 24 and 26 are removed, the rest allowed. For the PDF/A rows code 12 is
    // in both lists and 0 in neither. For PDF/X code 9, 12 is only allowed.
    const Case cases[] = {
        {GpetPDF20FeaturesUsed::kTypeID, 1,
         "allowed[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,25] "
         "required[0,1,2,3,4,5,6,7,8,9,11,12,13,14,15,16,17,18,19,20,21,22,23,24] ",
         "removed[24,26] "
         "unrequired[0,1,2,3,4,5,6,7,8,9,11,12,13,14,15,16,17,18,19,20,21,22,23,24] "},
        {GpetPDFACompliancy::kTypeID, 1,
         "allowed[12,1,2,4,5,8,9,14,15,16,17,18,19,20,21,24,25,26] ",
         "untag(100) untag(010) widths(0) removed[3,6,7,10,11,12,13,22,23] "},
        {GpetPDFACompliancy::kTypeID, 4, "required[] allowed[12,1,2,4,5,9,14,15,16,17,24,25,26] ",
         "untag(100) untag(010) widths(0) removed[3,6,7,8,10,11,12,13,18,19,20,21,22,23] "
         "unrequired[] version(7) "},
        {GpetPDFXCompliancy::kTypeID, 2, "allowed[12] ", "removed[default] "},
        {GpetPDFXCompliancy::kTypeID, 5, "allowed[12] ",
         "untag(100) untag(010) widths(0) removed[default] "},
        {GpetPDFXCompliancy::kTypeID, 9, "required[] allowed[12,1,2,4,5,9,14,15,16,17,24,25,26] ",
         "untag(101) untag(011) widths(1) removed[3,6,7,8,10,11,13,18,19,20,21,22,23] "
         "unrequired[] version(8) "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.code));
        // The item holds no sub-fixes, so the fix text shows only the arguments of the built-in
        // steps and not those of visitors that a sub-fix brings along.
        const auto item = Make(c.type, c.code, true, false);
        ASSERT_NE(item, nullptr);
        for (const bool fixes : {false, true}) {
            GOVisitorList list(true);
            if (fixes)
                item->CreateFixVisitors(mProfile, true, list);
            else
                item->CreateCheckVisitors(mProfile, list);
            std::string tables;
            for (int32_t i = 0; i < list.GetCount(); ++i) {
                const std::string shown = TablesOf(list.At(i));
                if (!shown.empty())
                    tables += shown + " ";
            }
            EXPECT_EQ(tables, fixes ? c.fixes : c.checks);
        }
    }
}

// In the started program every item's slots build their visitors, defaults and with each bool
// setting on (every fix switch); only a maker slot left empty would still raise the
// missing-visitors error.
TEST_F(GpetStandardsSequencesTest, NoRegisteredItemLacksItsVisitors) {
    // Fills one list from the four slots in turn. Only the error for missing visitors counts as a
    // failure; another GpetException is accepted, as an item may refuse to build with such
    // settings. An exception ends the round for this item, so slots after it are not reached, and
    // other exception types go through to GoogleTest.
    const auto slots = [&](GpetProfileItem& item, const char* how) {
        GOVisitorList list(true);
        try {
            item.CreateCheckVisitors(mProfile, list);
            item.CreateFixVisitors(mProfile, true, list);
            item.CreateSecondaryFixVisitors(mProfile, true, list);
            item.CreateSecondaryCheckVisitors(mProfile, list);
        } catch (const GpetException& error) {
            EXPECT_NE(error.GetErrorId(), GpetException::kVisitorsNotAvailable)
                << "type " << item.GetID() << ", " << how;
        }
    };
    int32_t made = 0;
    // Type numbers have gaps, for which the manager returns null, so the whole range is walked and
    // the numbers without an item are skipped.
    for (int32_t type = 0; type <= GpetProfileItemManager::kLastType; ++type) {
        std::unique_ptr<GpetProfileItem> item = GpetProfileItemManager::Instance().CreateItem(type);
        if (!item)
            continue;
        ++made;
        slots(*item, "defaults");
    }
    // Without this bound the test would also pass with an empty registry, as no item would then be
    // asked for its visitors.
    EXPECT_GT(made, 100);
    // The second pass takes its items and setting keys from the shared setting tables. The bool
    // settings of an item are all switched on together, which opens the fix branches that the
    // defaults leave closed; combinations with only some of them on are not tried.
    for (const checkitemtables::ItemTable& table : checkitemtables::Tables()) {
        std::unique_ptr<GpetProfileItem> item =
            GpetProfileItemManager::Instance().CreateItem(table.type);
        if (!item)
            continue;
        for (const checkitemtables::Setting& setting : table.settings)
            if (setting.kind == checkitemtables::kBool)
                item->SetSetting(setting.key, MakeSettingValue<bool>(true));
        slots(*item, "every bool setting on");
    }
}

} // namespace

} // namespace gpetstandardssequencestest
