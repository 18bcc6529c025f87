/*
 * Starts and ends the visitor library, its edit visitors and its kit, and checks what each leaves
 * behind: visitors that can be created by id, localized texts, installed instances and start
 * counts. A library start also starts the kit and the edit visitors, and the last matching end
 * takes their registrations away again. All of this state belongs to the process, so the fixture
 * insists on zero counts before a test and ends whatever is still started after it. Failures are
 * provoked through start hooks, which return false or throw at the step held in gFailingStep.
 */
#include "visitors/library/GOVLibraryStartup.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorLibrary.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/geometry/facade/GpgPathSupportImp.h"
#include "model/GOLibraryStartup.h"
#include "model/content/GOPathSupport.h"
#include "pdf/GAPDFLayer.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVBarcodeSupport.h"
#include "visitors/library/GOVKitStartup.h"
#include "visitors/library/GOVVisitorIdTable.h"
#include "visitors/services/GOICCProfileInfoCache.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The ids registered today: the kit's ten, the annotation remover, the default remover, the
// last-added marker and the fifteen type selections of the edit visitors, the roll operator of
// the select list and the cosmetic group.
const std::set<int32_t> kRegisteredIds = {
    1215, 4198, 1218, 1216, 1217, 4200, 4199, 1219, 2082, 4882, 2065, 1021, 4342, 1223, 1222,
    1221, 1225, 1220, 4234, 1224, 4209, 4783, 4710, 4233, 4827, 4310, 4311, 4740, 4824, 4724,
    2076,
    1002,
    1100};

// The English names of the type selection's prototypes, which their rows' messages hold.
const std::map<int32_t, std::string> kTypeSelectionNames = {
    {1223, "Select forms"},
    {1222, "Select images"},
    {1221, "Select line art"},
    {1225, "Select embedded PostScript fragments"},
    {1220, "Select text segments"},
    {4234, "Select clipping and non-clipping text"},
    {1224, "Select XObjects"},
    {4209, "Select pages"},
    {4783, "Select document"},
    {4710, "Select clipping objects"},
    {4233, "Select rendering objects"},
    {4827, "Select layers"},
    {4310, "Select subpaths"},
    {4311, "Select shading objects"},
    {4740, "Select objects by type"},
};
// The part of kRegisteredIds that stays available while only the kit is started. An id in both
// sets must survive the end of the library as long as someone else holds the kit.
const std::set<int32_t> kKitIds = {1215, 4198, 1218, 1216, 1217, 4200, 4199, 1219, 2082, 4882};

// Creates a visitor and deletes it again at once; a null result counts as not registered.
bool IsRegistered(int32_t id) {
    return std::unique_ptr<GOVisitorBase>(CreateVisitor(id)) != nullptr;
}

// Joins the ids of all registrations, in the order of the registrations and then of the ids within
// each. The order matters, since callers compare the result with an ordered list.
std::vector<int32_t> IdsOf(const GTable<GOVisitorRegistration*>& registrations) {
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < registrations.GetCount(); ++i) {
        const GTable<int32_t>& registered = registrations[i]->GetIDs();
        for (int32_t j = 0; j < registered.GetCount(); ++j)
            ids.push_back(registered[j]);
    }
    return ids;
}

std::string OVLibraryStartupUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Every count the starts touch, to compare before and after.
struct Counts {
    // The initializers read the counters when the object is constructed. A variable of this type
    // is therefore a snapshot, while a new Counts() in a later comparison holds the values of that
    // moment.
    int32_t library = GOVGetLibraryStartCount();
    int32_t edit = GOVGetEditVisitorsStartCount();
    int32_t kit = GOVGetKitStartCount();
    int32_t model = GOGetLibraryStartCount();
    int32_t pdf = GAGetPDFLayerInitCount();
    int32_t colour = GCGetColorLibraryStartCount();

    bool operator==(const Counts& o) const {
        return library == o.library && edit == o.edit && kit == o.kit && model == o.model &&
               pdf == o.pdf && colour == o.colour;
    }
};

// GoogleTest finds this function by its name and argument type and uses it to show both sides of a
// failed comparison as readable counts.
void PrintTo(const Counts& c, std::ostream* os) {
    *os << "library " << c.library << ", edit " << c.edit << ", kit " << c.kit << ", model "
        << c.model << ", pdf " << c.pdf << ", colour " << c.colour;
}

// Read by both hooks at every step, so it has to be set before the start under test is called. It
// is not reset between tests; it has no effect while no hook is installed.
int32_t gFailingStep = 0;
// Returning false makes the chosen step count as failed; every other step is let through.
bool FailAtStep(int32_t step) {
    return step != gFailingStep;
}

// The library's own counts start at 0 in every test; the layers below are the test binary's.
class GOVLibraryStartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(GOVGetLibraryStartCount(), 0);
        ASSERT_EQ(GOVGetEditVisitorsStartCount(), 0);
        ASSERT_EQ(GOVGetKitStartCount(), 0);
    }
    void TearDown() override {
        // A fatal assertion may leave a test with a hook installed or with starts still open, so
        // both are cleared here and not only in the tests.
        SetKitStartHook(nullptr);
        SetVisitorLibraryStartHook(nullptr);
        // The library goes first because its end also lowers the counts of the other two. The
        // loops after it take back the starts that a test made directly on the edit visitors or
        // the kit.
        while (GOVGetLibraryStartCount() > 0)
            GOVLibraryShutdown();
        while (GOVGetEditVisitorsStartCount() > 0)
            GOVEditVisitorsShutdown();
        while (GOVGetKitStartCount() > 0)
            GOVKitShutdown();
    }
};

TEST_F(GOVLibraryStartupTest, RegistersEveryExistingClassAsItsRowSays) {
    ASSERT_TRUE(GOVLibraryStartup());
    std::set<int32_t> registered;
    const GOVVisitorIdRow* rows = GOVGetVisitorIdTable();
    // Walks the whole id table, including rows that have no class yet; those give a null visitor
    // and are skipped. The ids that did give one are collected and compared at the end.
    for (int32_t i = 0; i < GOVGetVisitorIdCount(); ++i) {
        const GOVVisitorIdRow& row = rows[i];
        const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(row.id));
        if (!visitor)
            continue;
        SCOPED_TRACE(row.id);
        registered.insert(row.id);
        EXPECT_EQ(visitor->GetID(), row.id);
        EXPECT_EQ(visitor->GetKind(), row.kind);
        // kGOVVisitorIdOpen can stand in a row in place of a value. A row whose class can be
        // created must have its flags, sub kind and name message filled in.
        ASSERT_NE(row.flags, kGOVVisitorIdOpen);
        EXPECT_EQ(int64_t(visitor->GetFlags()), row.flags);
        ASSERT_NE(row.subKind, kGOVVisitorIdOpen);
        EXPECT_EQ(visitor->GetSubID(), row.subKind);
        GString name;
        visitor->GetName(name);
        EXPECT_FALSE(name.IsEmpty());
        // The comparison with the row's message further down would pass if the row pointed to a
        // wrong message and the visitor used the same one. The fixed English names catch that for
        // the type selections.
        const auto english = kTypeSelectionNames.find(row.id);
        if (english != kTypeSelectionNames.end()) {
            EXPECT_EQ(OVLibraryStartupUtf8(name), english->second);
        }
        ASSERT_NE(row.nameMessage, kGOVVisitorIdOpen);
        EXPECT_EQ(OVLibraryStartupUtf8(name),
                  OVLibraryStartupUtf8(GetLocalizedString(int32_t(row.nameMessage))));
    }
    // Comparing whole sets finds an id that is missing as well as one that is registered without
    // being listed above.
    EXPECT_EQ(registered, kRegisteredIds);
}

TEST_F(GOVLibraryStartupTest, EachListRegistersInTheOrderOfItsRows) {
    ASSERT_TRUE(GOVLibraryStartup());
    // The select operators come first, in this order.
    const std::vector<int32_t> kitIds = IdsOf(GOVGetKitRegistrations());
    EXPECT_EQ(kitIds,
              (std::vector<int32_t>{1215, 4198, 1218, 1216, 1217, 4200, 4199, 1219, 2082, 4882}));

    // What a list registers is its rows in order, the rows of classes still to come left out.
    std::map<GOVRegistrationList, std::vector<int32_t>> expected;
    for (int32_t i = 0; i < GOVGetVisitorIdCount(); ++i) {
        const GOVVisitorIdRow& row = GOVGetVisitorIdTable()[i];
        // The expected order comes from the table itself, so moving a row there moves the
        // expectation too. For the kit the literal list above still fixes the order independently.
        if (kRegisteredIds.count(row.id))
            expected[row.list].push_back(row.id);
    }
    EXPECT_EQ(kitIds, expected[GOVRegistrationList::kKit]);
    EXPECT_EQ(IdsOf(GOVGetEditVisitorsRegistrations()), expected[GOVRegistrationList::kEdit]);
    // The library's own registrations are expected list by list in this sequence, with the table
    // order kept inside each list. The kit and edit lists are left out because they have
    // registrations of their own.
    std::vector<int32_t> library;
    for (GOVRegistrationList list : {GOVRegistrationList::kControl, GOVRegistrationList::kChange,
                                     GOVRegistrationList::kCheck, GOVRegistrationList::kInform,
                                     GOVRegistrationList::kSelect, GOVRegistrationList::kFurther})
        library.insert(library.end(), expected[list].begin(), expected[list].end());
    EXPECT_EQ(IdsOf(GOVGetLibraryRegistrations()), library);
}

TEST_F(GOVLibraryStartupTest, OnlyTheLastEndRemovesWhatTheFirstStartMade) {
    ASSERT_TRUE(GOVLibraryStartup());
    ASSERT_TRUE(GOVLibraryStartup());
    // Another user of the kit alone.
    ASSERT_TRUE(GOVKitStartup());
    // One of two library starts is still open after this, so nothing may disappear yet.
    GOVLibraryShutdown();
    for (int32_t id : kRegisteredIds) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(IsRegistered(id));
    }
    ASSERT_NE(GOVBarcodeSupport::Instance(), nullptr);

    GOVLibraryShutdown();
    EXPECT_EQ(GOVGetLibraryStartCount(), 0);
    EXPECT_EQ(GOVGetEditVisitorsStartCount(), 0);
    EXPECT_EQ(GOVGetKitStartCount(), 1);
    for (int32_t id : kRegisteredIds) {
        SCOPED_TRACE(id);
        // With only the direct kit start left, exactly the kit's ids can still be created and all
        // others are gone.
        EXPECT_EQ(IsRegistered(id), kKitIds.count(id) != 0);
    }
    EXPECT_EQ(GOVBarcodeSupport::Instance(), nullptr);
    // The texts stay.
    EXPECT_EQ(OVLibraryStartupUtf8(GetLocalizedString(474510)), "ROLL");

    // These two instances live as long as the kit, not the library: they outlast the library's
    // last end and go with the kit's.
    EXPECT_NE(GOICC2GCICCSpaceMap::Instance(), nullptr);
    EXPECT_NE(GOPDFXSupport::GetICCProfileInfoCache(), nullptr);
    GOVKitShutdown();
    EXPECT_EQ(GOICC2GCICCSpaceMap::Instance(), nullptr);
    EXPECT_EQ(GOPDFXSupport::GetICCProfileInfoCache(), nullptr);
    for (int32_t id : kKitIds) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(IsRegistered(id));
    }
    // An end too many changes nothing.
    const Counts before;
    // The snapshot also covers the layers below, so a superfluous end must not use up a start that
    // another user of those layers made.
    GOVLibraryShutdown();
    GOVKitShutdown();
    EXPECT_EQ(Counts(), before);
}

TEST_F(GOVLibraryStartupTest, AStartAfterTheLastEndRegistersAgain) {
    ASSERT_TRUE(GOVLibraryStartup());
    GOVLibraryShutdown();
    // 4724 is not one of the kit's ids, so it shows that the library's own registrations were
    // removed. The second start has to make them anew.
    EXPECT_FALSE(IsRegistered(4724));
    ASSERT_TRUE(GOVLibraryStartup());
    for (int32_t id : kRegisteredIds) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(IsRegistered(id));
    }
}

TEST_F(GOVLibraryStartupTest, AFailingPrerequisiteLeavesEveryCountAsItWas) {
    const struct {
        const char* name;
        // Tells which of the two hooks the step belongs to; only that hook is installed for the
        // case.
        bool kitStep;
        int32_t step;
    } kCases[] = {
        {"foundation", true, kKitStepFoundation},
        {"font layer", true, kKitStepFontLayer},
        {"colour library", true, kKitStepColorLibrary},
        {"PDF layer", true, kKitStepPDFLayer},
        {"document model", true, kKitStepModel},
        {"visitor kit", false, kLibraryStepKit},
        {"rendering core", false, kLibraryStepRenderingCore},
        {"edit visitors", false, kLibraryStepEditVisitors},
        {"path geometry", false, kLibraryStepPathGeometry},
        {"barcode table", false, kLibraryStepBarcodeTable},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        gFailingStep = c.step;
        if (c.kitStep)
            SetKitStartHook(FailAtStep);
        else
            SetVisitorLibraryStartHook(FailAtStep);
        const Counts before;
        EXPECT_FALSE(GOVLibraryStartup());
        // Steps that succeeded before the failing one must have been undone, in this library and
        // in the layers it started.
        EXPECT_EQ(Counts(), before);
        // The kit's ids are included, so even a kit that had started completely must be gone when
        // a later step fails.
        for (int32_t id : kRegisteredIds)
            EXPECT_FALSE(IsRegistered(id)) << id;
        SetKitStartHook(nullptr);
        SetVisitorLibraryStartHook(nullptr);

        // The next start starts.
        ASSERT_TRUE(GOVLibraryStartup());
        EXPECT_TRUE(IsRegistered(4724));
        GOVLibraryShutdown();
        // A failed start followed by a complete start and end must come out at the same counts as
        // before, with nothing left over from the failure.
        EXPECT_EQ(Counts(), before);
    }
}

TEST_F(GOVLibraryStartupTest, TheEditVisitorsAndTheKitFailAsTheirLayers) {
    // A failure inside the kit's start reaches the edit visitors as well, because their start goes
    // through the kit.
    gFailingStep = kKitStepModel;
    SetKitStartHook(FailAtStep);
    const Counts before;
    EXPECT_FALSE(GOVEditVisitorsStartup());
    EXPECT_FALSE(GOVKitStartup());
    EXPECT_EQ(Counts(), before);
    EXPECT_FALSE(IsRegistered(1021));
    EXPECT_FALSE(IsRegistered(1215));
}

// Differs from FailAtStep in leaving by an exception, so the code that starts the layers gets no
// return value to act on.
bool ThrowAtStep(int32_t step) {
    if (step == gFailingStep)
        throw std::runtime_error("layer failed");
    return true;
}

TEST_F(GOVLibraryStartupTest, AStartThatThrowsEndsWhatItStarted) {
    const Counts before;
    gFailingStep = kKitStepModel;
    SetKitStartHook(ThrowAtStep);
    EXPECT_THROW(GOVLibraryStartup(), std::runtime_error);
    EXPECT_EQ(Counts(), before);
    // The kit has to start normally in the second half, where the exception comes from one of the
    // library's own steps.
    SetKitStartHook(nullptr);

    gFailingStep = kLibraryStepBarcodeTable;
    SetVisitorLibraryStartHook(ThrowAtStep);
    EXPECT_THROW(GOVLibraryStartup(), std::runtime_error);
    // Compared with the snapshot from the beginning of the test, so leftovers of either exception
    // would show.
    EXPECT_EQ(Counts(), before);
    EXPECT_FALSE(IsRegistered(1021));
    EXPECT_FALSE(IsRegistered(1215));
}

TEST_F(GOVLibraryStartupTest, AnUnregisteredIdGivesNoVisitor) {
    ASSERT_TRUE(GOVLibraryStartup());
    // The placeholder change and the first change of the lists come with their classes.
    for (int32_t id : {10000, 1014, 0, -1, 99999}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(IsRegistered(id));
    }
}

TEST_F(GOVLibraryStartupTest, TheKitRegistersItsTexts) {
    ASSERT_TRUE(GOVKitStartup());
    const struct {
        int32_t id;
        const char* text;
    } kCases[] = {
        {45319, "M"},
        {45323, "A"},
        {47000, "Gray"},
        {47004, "Calibrated Gray"},
        {47009, "ICC Based Lab"},
        {47050, "PDF/X-1a:2001"},
        {47053, "PDF/X-3:2003"},
        {47058, "PDF/X-6n"},
        {47100, "PDF/A-1"},
        {47101, "PDF/A-2"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(OVLibraryStartupUtf8(
                      GetLocalizedStringForLanguage(GString(kDefaultLanguageCode), c.id)),
                  c.text);
    }
}

TEST_F(GOVLibraryStartupTest, PathGeometryInstallsThePaintedBounds) {
    ASSERT_TRUE(GOVLibraryStartup());
    // The cast gives null for an empty slot and for any other implementation. The last check of
    // this test thus says only that this implementation is no longer installed.
    EXPECT_NE(dynamic_cast<GpgPathSupportImp*>(GOPathSupport::Installed()), nullptr);
    ASSERT_TRUE(GOVLibraryStartup());
    GOVLibraryShutdown();
    // The first of two ends must leave the implementation in place for the start that is still
    // open.
    EXPECT_NE(dynamic_cast<GpgPathSupportImp*>(GOPathSupport::Installed()), nullptr);
    GOVLibraryShutdown();
    EXPECT_EQ(dynamic_cast<GpgPathSupportImp*>(GOPathSupport::Installed()), nullptr);
}

} // namespace
