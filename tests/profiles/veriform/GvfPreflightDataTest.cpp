/*
 * Checks how the preflight state and the embedded certificate profile of a document are derived
 * from the entries that a scripted service double reports for it. A test scripts a document's
 * entries, builds a GvfPreflightData on its handle and compares the answers; the double also
 * records registrations and value reads, which shows when a result came from the cache. One test
 * goes through GvfPreflightDataMgr to tie the data to the document's lifetime. The last test runs
 * without the double and expects exceptions.
 */
#include "profiles/veriform/GvfPreflightData.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "profiles/GmAcquiredProfile.h"
#include "profiles/GmProfile.h"
#include "profiles/veriform/GvfPreflightDataMgr.h"
#include "tests/profiles/ProfileFixture.h"
#include "tests/profiles/veriform/VeriformFixture.h"
#include "tests/profiles/veriform/VeriformServiceDouble.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using veriformdouble::Bytes;
using veriformdouble::Event;
using veriformdouble::ScriptedDocument;
using veriformdouble::ScriptedEntry;
using veriformdouble::ServiceDouble;
using veriformdouble::Text;

const char* const kProfileName = "Certified";

// Builds the bytes of one valid profile file for the whole suite, while each test gets its own
// service double and document.
class GvfPreflightDataTest : public veriformfixture::VeriformSuite {
protected:
    static void SetUpTestSuite() {
        VeriformSuite::SetUpTestSuite();
        // Made after the base class has set up the suite and freed before the base tears it down,
        // so the order of the two functions mirrors each other. The 3 passed here comes back as
        // the profile's major version in a later test.
        sProfileBytes = new std::string(veriformfixture::ProfileFileBytes(3, kProfileName));
    }
    static void TearDownTestSuite() {
        delete sProfileBytes;
        sProfileBytes = nullptr;
        VeriformSuite::TearDownTestSuite();
    }

    // Type and version keep the defaults of ScriptedEntry, which count as a preflight entry; tests
    // that need another kind overwrite them.
    static ScriptedEntry Entry(const std::string& id, int32_t state, bool flag, int32_t subState) {
        ScriptedEntry entry;
        entry.id = id;
        entry.state = state;
        entry.flag = flag;
        entry.subState = subState;
        return entry;
    }
    // Takes the entry by value, so the caller's entry stays without a profile.
    static ScriptedEntry WithProfile(ScriptedEntry entry) {
        entry.values["PDFProfile"] = *sProfileBytes;
        return entry;
    }

    static std::string* sProfileBytes;
    // Declared before the document and therefore destroyed after it: the double is still there
    // while the document goes away.
    ServiceDouble mService;
    GODocument mDocument{true};
};

std::string* GvfPreflightDataTest::sProfileBytes = nullptr;

TEST_F(GvfPreflightDataTest, RegistersThePreflightEntryTypeAndUnregistersWhenDeleted) {
    // Holds the address for the comparison after the block. The object is gone by then, so the
    // pointer must not be followed.
    GvfPreflightData* address = nullptr;
    {
        GvfPreflightData data(mDocument.GetPDFDoc());
        address = &data;
        const GvwEntryType& type = mService.LastRegisteredType();
        EXPECT_EQ(Text(type.mTypeID), "com.ostrivo.preflight");
        EXPECT_EQ(Text(type.mVersion), "1.0");
        EXPECT_EQ(type.mDisplayName, GString("Ostrivo Preflight Certificate v1.0"));
        EXPECT_EQ(type.mKind, 2);
    }
    // One call from the constructor and one from the destructor, in that order; the second must
    // name the same observer and type as the object that was registered.
    ASSERT_EQ(mService.Calls().size(), 2u);
    EXPECT_TRUE(mService.Calls()[0].registered);
    EXPECT_FALSE(mService.Calls()[1].registered);
    EXPECT_EQ(mService.Calls()[1].observer, address);
    EXPECT_EQ(mService.Calls()[1].typeID, "com.ostrivo.preflight");
}

TEST_F(GvfPreflightDataTest, StateFollowsThePreferredPreflightEntry) {
    // One scripted document with the expected state number and the ID of the expected preferred
    // entry, where an empty ID means that none is found.
    struct Case {
        const char* name;
        ScriptedDocument script;
        int32_t state;
        const char* preferred;
    };
    // Works on a copy, so the shared entries below can be used with and without the value. The
    // match is exact: "true" on B makes B preferred and gives 4, while "TRUE" leaves the first
    // entry, A, and gives 3.
    auto legacy = [](ScriptedEntry entry, const char* value) {
        entry.values["Legacy"] = value;
        return entry;
    };
    auto typed = [](ScriptedEntry entry, const char* type, const char* version) {
        entry.typeID = type;
        entry.version = version;
        return entry;
    };
    // With state 1 and no flag the sub-state decides. The flag comes first: the same entry with
    // the flag set gives 2 instead of 3.
    const ScriptedEntry preflighted = Entry("A", 1, false, 1);   // 3
    const ScriptedEntry withoutErrors = Entry("B", 1, false, 2); // 4
    // clang-format off
    const Case cases[] = {
        {"no data whatever the entries", {false, {preflighted, withoutErrors}, "A", {}}, 0, "A"},
        {"no entries", {true, {}, "", {}}, 1, ""},
        {"Legacy true on the second", {true, {preflighted, legacy(withoutErrors, "true")}}, 4,
         "B"},
        {"Legacy TRUE is not true", {true, {preflighted, legacy(withoutErrors, "TRUE")}}, 3, "A"},
        {"Legacy true with a space", {true, {preflighted, legacy(withoutErrors, "true ")}}, 3,
         "A"},
        {"no Legacy: the first", {true, {preflighted, withoutErrors}}, 3, "A"},
        {"version 2.0 is ignored", {true, {typed(preflighted, "com.ostrivo.preflight", "2.0"),
                                           withoutErrors}},
         4, "B"},
        {"version 1.7 counts", {true, {typed(preflighted, "com.ostrivo.preflight", "1.7"),
                                       withoutErrors}},
         3, "A"},
        {"another type: the service's own entry",
         {true, {typed(Entry("X", 2, false, 0), "com.ostrivo.other", "1.0")}, "X", {}}, 6, ""},
        {"a type differing in case is another type",
         {true, {typed(Entry("X", 3, false, 0), "com.Ostrivo.preflight", "1.0")}, "X", {}}, 7,
         ""},
        {"no preflight entry, none named", {true, {typed(preflighted, "other", "1.0")}}, 1, ""},
        {"state 1 with the flag", {true, {Entry("A", 1, true, 1)}}, 2, "A"},
        {"sub-state 3", {true, {Entry("A", 1, false, 3)}}, 5, "A"},
        {"sub-state 4", {true, {Entry("A", 1, false, 4)}}, 5, "A"},
        {"sub-state 9", {true, {Entry("A", 1, false, 9)}}, 1, "A"},
        {"state 2", {true, {Entry("A", 2, false, 1)}}, 6, "A"},
        {"state 3", {true, {Entry("A", 3, false, 1)}}, 7, "A"},
        {"state 0", {true, {Entry("A", 0, false, 1)}}, 1, "A"},
        {"state left unset", {true, {Entry("A", -1, false, 1)}}, 1, "A"},
        {"sub-state 0 with a valid profile", {true, {WithProfile(Entry("A", 1, false, 0))}}, 2,
         "A"},
        {"sub-state 0 with an invalid profile",
         {true, {[] {
              // Sub-state 0 leaves the decision to the embedded profile: a valid one gives 2. This
              // value has a PDF header but holds no profile, so the state falls back to 1.
              ScriptedEntry entry = Entry("A", 1, false, 0);
              entry.values["PDFProfile"] = "%PDF-1.4\nnot a profile\n";
              return entry;
          }()}},
         1, "A"},
        {"sub-state 0 with an empty profile value",
         {true, {[] {
              // An empty value is present but yields no profile, and ends in state 1 just like a
              // missing one.
              ScriptedEntry entry = Entry("A", 1, false, 0);
              entry.values["PDFProfile"] = "";
              return entry;
          }()}},
         1, "A"},
        {"sub-state 0 without a profile value", {true, {Entry("A", 1, false, 0)}}, 1, "A"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new document for each case keeps entries and cached profiles of one case out of the
        // next. Its script is in place before the data object is built.
        GODocument document(true);
        mService.Script(document.GetPDFDoc(), c.script);
        GvfPreflightData data(document.GetPDFDoc());
        EXPECT_EQ(data.GetState(), c.state);
        GBuffer preferred;
        // The return value and the ID must agree. For the entry X of another type the state is
        // still 6 or 7, taken from the entry the service names, yet no preferred entry is found.
        EXPECT_EQ(data.FindPreferredEntry(preferred), *c.preferred != '\0');
        EXPECT_EQ(Text(preferred), c.preferred);
    }
}

TEST_F(GvfPreflightDataTest, TheCertificateProfileIsTheEmbeddedFileWithoutASource) {
    QZV_NEED_TOOLS("qpdf");
    mService.Script(mDocument.GetPDFDoc(), {true, {WithProfile(Entry("A", 1, false, 0))}});
    GvfPreflightData data(mDocument.GetPDFDoc());

    // Called directly with an entry ID, this hands the caller a profile of its own. The source
    // path is empty because the profile comes from the document and not from a file the user
    // chose.
    std::unique_ptr<GmAcquiredProfile> loaded = data.LoadCertificateProfile(Bytes("A"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->GetSourcePath().IsEmpty());
    GString name;
    loaded->GetProfile()->GetName(name);
    EXPECT_EQ(name, GString(kProfileName));
    // Nothing of the extraction stays behind in the private folder.
    EXPECT_TRUE(profilefixture::TemporaryFiles("tmpCertificateProfile_").empty());

    GmProfile* profile = data.GetCertificateProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->GetMajorVersion(), 3);
    EXPECT_TRUE(profilefixture::TemporaryFiles("tmpCertificateProfile_").empty());
}

TEST_F(GvfPreflightDataTest, NoProfileFromEntriesThatAreNoPreflightEntries) {
    // Both entries carry a valid profile, so a null result can come only from the version or the
    // type.
    ScriptedEntry newer = WithProfile(Entry("N", 1, false, 0));
    newer.version = "2.0";
    ScriptedEntry other = WithProfile(Entry("O", 1, false, 0));
    other.typeID = "com.ostrivo.other";
    mService.Script(mDocument.GetPDFDoc(), {true, {newer, other}});
    GvfPreflightData data(mDocument.GetPDFDoc());
    for (const char* id : {"N", "O", "missing"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(data.LoadCertificateProfile(Bytes(id)), nullptr);
        // Zero reads show that the entry is turned down before its value is fetched, not after a
        // failed extraction.
        EXPECT_EQ(mService.ValueReads(id, "PDFProfile"), 0);
    }
    EXPECT_EQ(data.GetCertificateProfile(), nullptr);
}

TEST_F(GvfPreflightDataTest, ExtractsOnceUntilTheServiceReportsAChange) {
    // The field readsAfter counts the reads since the data object was built: 2 means that the
    // event dropped the cached profile and it was read again, 1 that the cache still served it.
    struct Case {
        const char* name;
        int32_t kind;
        bool otherDocument;
        const char* entry;
        int32_t readsAfter;
    };
    // clang-format off
    const Case cases[] = {
        {"kind 1 drops the entry", 1, false, "A", 2},
        {"kind 2 drops the entry", 2, false, "A", 2},
        {"kind 3 is ignored", 3, false, "A", 1},
        {"kind 0 is ignored", 0, false, "A", 1},
        {"another document's entry is kept", 1, true, "A", 1},
        {"another entry's event keeps this one", 1, false, "B", 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GODocument document(true);
        GODocument other(true);
        // Both documents hold an entry with the same ID, so the event for the other document can
        // be told apart by its document handle alone.
        const ScriptedEntry entry = WithProfile(Entry("A", 1, false, 0));
        mService.Script(document.GetPDFDoc(), {true, {entry}});
        mService.Script(other.GetPDFDoc(), {true, {entry}});
        GvfPreflightData data(document.GetPDFDoc());
        // The double outlives the single case and counts by entry ID, so the checks use
        // differences: starting from 2, a reading of 4 means two new reads.
        const int32_t before = mService.ValueReads("A", "PDFProfile");

        ASSERT_NE(data.GetCertificateProfileOf(Bytes("A")), nullptr);
        ASSERT_NE(data.GetCertificateProfileOf(Bytes("A")), nullptr);
        EXPECT_EQ(mService.ValueReads("A", "PDFProfile") - before, 1);

        // The event is handed straight to the observer method, without going through the service.
        data.Notify(
            Event(c.kind, c.otherDocument ? other.GetPDFDoc() : document.GetPDFDoc(), c.entry));
        ASSERT_NE(data.GetCertificateProfileOf(Bytes("A")), nullptr);
        EXPECT_EQ(mService.ValueReads("A", "PDFProfile") - before, c.readsAfter);
    }
}

// A failure is cached like a success: the two queries and the state, which needs the profile for
// sub-state 0, together cause one read and leave one cached item.
TEST_F(GvfPreflightDataTest, AFailedExtractionIsNotRepeated) {
    ScriptedEntry entry = Entry("A", 1, false, 0);
    entry.values["PDFProfile"] = "not a PDF file at all";
    mService.Script(mDocument.GetPDFDoc(), {true, {entry}});
    GvfPreflightData data(mDocument.GetPDFDoc());
    EXPECT_EQ(data.GetCertificateProfileOf(Bytes("A")), nullptr);
    EXPECT_EQ(data.GetCertificateProfileOf(Bytes("A")), nullptr);
    EXPECT_EQ(data.GetState(), 1);
    EXPECT_EQ(mService.ValueReads("A", "PDFProfile"), 1);
    EXPECT_EQ(data.GetCachedCount(), 1);
    EXPECT_TRUE(profilefixture::TemporaryFiles("tmpCertificateProfile_").empty());
}

TEST_F(GvfPreflightDataTest, ClosingTheDocumentDropsItsData) {
    GvfPreflightDataMgr* const manager = GvfPreflightDataMgr::Instance();
    ASSERT_NE(manager, nullptr);
    auto document = std::make_unique<GODocument>(true);
    // A copy of the handle, needed as the lookup key once the document object is gone.
    const GADoc held = document->GetPDFDoc();
    mService.Script(held, {true, {WithProfile(Entry("A", 1, false, 0))}});
    GvfPreflightData* data = manager->GetData(held);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(manager->GetData(held), data);
    ASSERT_NE(data->GetCertificateProfile(), nullptr);
    EXPECT_EQ(data->GetCachedCount(), 1);
    // Taken before the document closes and compared as a difference, so data the manager may hold
    // for other documents does not matter.
    const int32_t count = manager->GetDataCount();

    // Closing the document makes the manager drop its data object, so the pointer in data must not
    // be used from here on. FindData then serves for the check, since it returns null where
    // GetData would make a new object.
    document.reset();
    EXPECT_EQ(manager->FindData(held), nullptr);
    EXPECT_EQ(manager->GetDataCount(), count - 1);
    // The observer went with it.
    EXPECT_FALSE(mService.Calls().back().registered);

    GODocument next(true);
    mService.Script(next.GetPDFDoc(), {true, {WithProfile(Entry("A", 1, false, 0))}});
    GvfPreflightData* fresh = manager->GetData(next.GetPDFDoc());
    ASSERT_NE(fresh, nullptr);
    // The new document has an entry with the same ID, A, and must still start with an empty cache.
    EXPECT_EQ(fresh->GetCachedCount(), 0);
}

// A plain TEST without the fixture, so no service double exists; the first assertion makes sure of
// that.
TEST(GvfPreflightDataWithoutServiceTest, QueriesRaiseTheMissingServiceException) {
    ASSERT_EQ(GetVeriformService(), nullptr);
    GODocument document(true);
    // Built outside expectMissing: construction must succeed without the service, and the
    // exception is due at the first query.
    GvfPreflightData data(document.GetPDFDoc());
    const auto expectMissing = [](auto query) {
        try {
            query();
            // Reached only if the query returns normally. It records the failure without throwing,
            // so the handler below does not run.
            ADD_FAILURE() << "no exception";
        } catch (const GException& exception) {
            EXPECT_EQ(exception.GetErrorId(), kVeriformServiceMissingMessage);
        }
    };
    expectMissing([&] { data.GetState(); });
    expectMissing([&] { data.GetCertificateProfile(); });
    expectMissing([&] { data.GetCertificateProfileOf(Bytes("A")); });
}

} // namespace
