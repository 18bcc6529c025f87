/*
 * Checks how document visitors get into the library's registrations, and where their names come
 * from. The family is installed first, then the library started; from there CreateVisitor makes
 * visitors by id, which are compared with their rows in the id table, and the registered ids are
 * compared with a fixed order. Shutdown and removal undo this, and a second startup shows what the
 * library has without the family. The name test builds its visitors directly and switches the
 * language instead. Registrations and the current language outlive a test, so each test puts them
 * back.
 */
#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "visitors/document/GOVDocumentVisitors.h"
#include "visitors/document/GOVSelectByDocPermissions.h"
#include "visitors/document/GOVSelectByPDFXCompatibilityWithPDFVersion.h"
#include "visitors/document/GOVSelectInRegion.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVSelectType.h"
#include "visitors/library/GOVVisitorIdTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Flattens the registrations into one list, in registration order and, within a registration, in
// the order of its ids. Comparing the result checks places only; how ids are grouped into
// registrations doesn't show.
std::vector<int32_t> LibraryIds() {
    std::vector<int32_t> ids;
    const GTable<GOVisitorRegistration*>& registrations = GOVGetLibraryRegistrations();
    for (int32_t i = 0; i < registrations.GetCount(); ++i)
        for (int32_t j = 0; j < registrations[i]->GetIDs().GetCount(); ++j)
            ids.push_back(registrations[i]->GetIDs()[j]);
    return ids;
}

TEST(GOVDocumentVisitorsRegistrationTest, PrototypesMatchTheirRowsAndTakeTheirPlaces) {
    // Installing has to come before the startup, which is when the family's visitors enter the
    // registrations. Started without it, the library lists just the three ids at the end of this
    // test.
    GOVInstallDocumentVisitors();
    ASSERT_TRUE(GOVLibraryStartup());
    // The order in this list has no meaning; each id is checked by itself against its row. Places
    // are checked by the separate list below, so a new visitor belongs in both.
    for (int32_t id : {4785, 4784, 4210, 4223, 4211, 4228, 4500, 4510, 2070, 2071, 4764, 2048, 1159,
                       1160, 3100, 4890, 4891, 2072, 3111, 3110, 4326, 4327, 2100, 2101, 4611, 3243,
                       3137, 3242, 1189, 1166, 1167, 1161, 1162, 1155, 1156, 1157, 1158, 3101, 3102,
                       3103, 3104, 3105, 1163, 1193, 1192, 1195, 1194, 1197, 1196, 1199, 1198, 1201,
                       1200, 1164, 2079, 3108, 1208, 4803, 1213, 4331, 4333, 4859, 4220, 2043, 1231,
                       4224, 4769, 4829, 4830, 4831, 4928, 1209, 1210, 1207, 1212, 2004,
                       4742, 4907, 4842, 4843, 4219, 4865, 4344, 4834, 4835, 4836,
                       2053, 4226, 4208, 4225, 2063, 4307, 4503,
                       4340, 4518, 4729, 3129, 3130, 3131, 3132,
                       4308, 4309, 4897, 4923,
                       4703,
                       3165, 4341, 3164, 4501,
                       1044, 1045, 1046, 1047, 1048, 3115, 3116,
                       4504, 3123,
                       4505,
                       3169,
                       3117,
                       3172, 3178,
                       4874, 4201, 1191, 1043}) {
        SCOPED_TRACE(id);
        const GOVVisitorIdRow* row = GOVFindVisitorIdRow(id);
        ASSERT_NE(row, nullptr);
        // CreateVisitor hands over a visitor that the caller owns. The null checks here are
        // assertions because the lines after them dereference both the row and the visitor.
        const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
        ASSERT_NE(visitor, nullptr);
        EXPECT_EQ(visitor->GetID(), id);
        EXPECT_EQ(visitor->GetKind(), row->kind);
        EXPECT_EQ(int64_t(visitor->GetFlags()), row->flags);
        EXPECT_EQ(visitor->GetSubID(), row->subKind);
        GString name;
        visitor->GetName(name);
        // The box removals and changes fill their box into the text of their message.
        if (row->nameMessage != 410129 && row->nameMessage != 410120) {
            // The expected text is looked up in the same language as the name, so the comparison
            // holds whatever language is current.
            EXPECT_TRUE(name == GetLocalizedString(int32_t(row->nameMessage)));
        }
        // This also covers the box visitors skipped above, whose filled-in text can't be compared
        // with the bare message but must still exist.
        EXPECT_FALSE(name.IsEmpty());
        // Fixes and adds may change page contents, the page orientation fix whole pages; the
        // others change nothing.
        const bool fix = row->kind == GOVisitorBase::kChange || row->kind == GOVisitorBase::kRemove ||
                         row->kind == GOVisitorBase::kAdd;
        // The id is tested before the kind, so 3165 and 1043 expect 32 whatever kind their rows
        // give; any other change, removal or add expects 4, and the rest 0.
        EXPECT_EQ(visitor->ModificationFlags(), id == 3165 || id == 1043 ? 32 : fix ? 4 : 0);
    }
    // List by list at their places: controls, changes, checks (the permission checks in the
    // kind order 1, 4, 5, 6, 7, 8, 9, 2, 3), informs, selects, then the library's own selection
    // and group.
    EXPECT_EQ(
        LibraryIds(),
        (std::vector<int32_t>{
            4785, 4784, 4326, 4327, 2048, 2072, 2100, 2101,
            1044, 1045, 1046, 1047, 1048, 3115, 3116,
            4611, 3111, 3114, 3243, 3137,
            3165, 4341,
            4340,
            3169,
            3178,
            1043, 2076,
            4308, 4309,
            4505,
            4518,
            4703,
            4729, 3129, 3130, 3131, 3132,
            4836, 4862, 4890, 4891,
            4897,
            4923,
            3242, 1189, 1166, 1167, 1161, 1162, 1155, 1156, 1157, 1158,
            3101, 3102, 3103, 3104, 3105, 1159, 1160, 1191, 1163, 1193, 1192, 1195, 1194, 1197, 1196,
            1199, 1198, 1201, 1200, 1164, 2079, 3108, 3110,
            3117,
            3123,
            3164,
            3172,
            4501,
            4504,
            4835, 4843, 1208, 1209, 1210, 1207,
            4803, 1212, 1213, 4331, 4874, 4333, 4859, 4210, 4223, 4211, 4219, 4220, 2004, 2043, 1231,
            2070, 2071, 2053, 3100, 4201, 4224, 4226, 4208, 4228, 4225, 2063, 4307, 4360, 4500, 4503,
            4510, 4742, 4907, 4769, 4764, 4829, 4834, 4830, 4831, 4842, 4824, 4344, 4865, 4928,
            4724}));
    // Teardown runs in the reverse order of the setup: the library first, then the family.
    // Afterwards 4326, which could be created in the loop above, has to yield null.
    GOVLibraryShutdown();
    GOVRemoveDocumentVisitors();
    EXPECT_EQ(CreateVisitor(4326), nullptr);

    // Without the family the library registers only its own: the page removal, the roll of the
    // selection stack and the cosmetic group.
    ASSERT_TRUE(GOVLibraryStartup());
    // These three keep the relative order they have in the full list, where the family's ids stand
    // around them. The second startup also shows that a shutdown leaves the library able to start
    // again.
    EXPECT_EQ(LibraryIds(), (std::vector<int32_t>{2076, 4824, 4724}));
    GOVLibraryShutdown();
}

// The names of the selections shown in the editor come from their messages, so that they follow
// the language: with texts of another language under those ids, the names are those texts.
TEST(GOVDocumentVisitorsRegistrationTest, SelectionNamesAreTheTextsOfTheirMessages) {
    // The unique_ptr makes a case movable but not copyable, so the list is built with push_back
    // and not from a braced list, which would copy its elements.
    struct Case {
        std::unique_ptr<GOVisitorBase> visitor;
        int32_t message;
        const char* english;
    };
    std::vector<Case> cases;
    cases.push_back({std::make_unique<GOVSelectByDocPermissions>(1, false), 405010,
                     "Select by document permissions"});
    cases.push_back({std::make_unique<GOVSelectByPDFXCompatibilityWithPDFVersion>(8), 476722,
                     "Select by version compatibility with PDF/X"});
    // The same class as above with another code: 8 gives the PDF/X name and 7 the PDF/A name, so
    // the message depends on the code and not on the class alone.
    cases.push_back({std::make_unique<GOVSelectByPDFXCompatibilityWithPDFVersion>(7), 476723,
                     "Select by version compatibility with PDF/A"});
    cases.push_back({std::make_unique<GOVSelectInRegion>(4), 410130,
                     "Select objects inside or outside region"});
    const struct {
        int32_t kind;
        int32_t message;
        const char* english;
    } types[] = {{28, 400010, "Select forms"},         {52, 400011, "Select images"},
                 {25, 400014, "Select text segments"}, {2, 400018, "Select document"},
                 {53, 400021, "Select layers"},        {23, 400023, "Select shading objects"}};
    for (const auto& type : types)
        cases.push_back({std::make_unique<GOVSelectType>(GOObjectKindSet(type.kind)), type.message,
                         type.english});
    // An empty kind set has no type to name, so the general text is expected.
    cases.push_back(
        {std::make_unique<GOVSelectType>(GOObjectKindSet()), 400024, "Select objects by type"});

    std::vector<GStringTableBuiltInEntry> german;
    std::vector<std::string> texts;
    // All texts are added before any c_str() is taken below. Growing the vector can move its
    // strings, and pointers taken earlier would then dangle.
    for (const Case& c : cases)
        texts.push_back("Auswahl " + std::to_string(c.message));
    for (size_t i = 0; i < cases.size(); ++i)
        german.push_back({cases[i].message, texts[i].c_str()});
    RegisterStringTable("deDE", "UTF8Encoding", german.data(), int32_t(german.size()), false);
    // The visitors were built before either language was set, so the second round passes only if
    // GetName looks the text up at each call. A name kept from construction or from the first
    // round would still be English.
    for (const std::string& language : {std::string(kDefaultLanguageCode), std::string("deDE")}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(SetCurrentLanguage(GString(language.c_str())));
        for (size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].message);
            GString name;
            cases[i].visitor->GetName(name);
            // For message 405010 this expects "Select by document permissions" in the default
            // language and "Auswahl 405010" under deDE.
            EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()),
                      language == "deDE" ? texts[i] : cases[i].english);
        }
    }
    // The language is set for the whole process, so tests that run later would otherwise see the
    // German texts.
    SetCurrentLanguage(GString(kDefaultLanguageCode));
}

} // namespace
