/*
 * Starts the visitor library and, usable without it, the edit visitors, each with its own count
 * and registrations. A library start runs its prerequisites in order, among them the kit and the
 * edit visitors; the first one then registers texts, installs hooks and a font replacer maker, and
 * creates the prototypes list by list. Families must have installed their creators before that
 * first start, since the lists are merged only then. Shutdown goes through the same counts and
 * ends the prerequisites last started first.
 */
#include "visitors/library/GOVLibraryStartup.h"

#include "core/containers/GTable.h"
#include "graphics/geometry/facade/GpgPathSupportImp.h"
#include "graphics/render/GprModule.h"
#include "visitors/framework/GOVFrameworkMessages.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOBarcodeScanner.h"
#include "visitors/library/GOVChangeMatrix.h"
#include "visitors/library/GOVChangeSplitInCharacters.h"
#include "visitors/library/GOVCosmeticGroup.h"
#include "visitors/library/GOVCountedStart.h"
#include "visitors/library/GOVDefaultRemove.h"
#include "visitors/library/GOVDefaultRemovePages.h"
#include "visitors/library/GOVFamilyCreators.h"
#include "visitors/library/GOVKitStartup.h"
#include "visitors/library/GOVLibraryMessageTables.h"
#include "visitors/library/GOVRemoveAnnot.h"
#include "visitors/library/GOVRenderSpaceGatherer.h"
#include "visitors/library/GOVSelectOperatorRoll.h"
#include "visitors/library/GOVSelectType.h"
#include "visitors/library/GOVSetLastAdded.h"
#include "visitors/library/GOVSupportHooks.h"
#include "visitors/services/GOGraphicsContentsMakers.h"
#include "visitors/services/GOVFontReplacer.h"
#include "visitors/services/GOVStandardFontReplacerMaker.h"

namespace {

using Creator = void (*)();
using Registrations = GTable<GOVisitorRegistration*>;

// Gives a plain creator the signature a registration calls with; the registration argument is not
// needed.
template <Creator Create>
void GOVLibraryStartupRegisterWith(GOVisitorRegistration&) {
    Create();
}

void GOVLibraryStartupUnregisterNothing(GOVisitorRegistration&) {}

// One registration per creator, appended as soon as it exists so that a creator that throws
// leaves the earlier ones to be deleted.
void CreateRegistrations(const GOVisitorRegistration::Function* creators, int32_t count,
                         Registrations& into) {
    for (int32_t i = 0; i < count; ++i)
        into.Append(new GOVisitorRegistration(creators[i], GOVLibraryStartupUnregisterNothing));
}

void GOVLibraryStartupDeleteRegistrations(Registrations& registrations) {
    // Taken from the end so that later registrations go before earlier ones, each out of the table
    // before it is deleted.
    while (registrations.GetCount() > 0) {
        const int32_t last = registrations.GetCount() - 1;
        GOVisitorRegistration* registration = registrations[last];
        registrations.RemoveAt(last);
        delete registration;
    }
}

// The creators of each list in registration order (the order of the visitor id table); a
// creator joins its list when its class exists.
const GOVisitorRegistration::Function kEditCreators[] = {
    GOVLibraryStartupRegisterWith<CreateChangeMatrix>,
    GOVLibraryStartupRegisterWith<CreateChangeSplitInCharacters>,
    GOVLibraryStartupRegisterWith<CreateRemoveAnnot>,
    GOVLibraryStartupRegisterWith<CreateDefaultRemove>,
    GOVLibraryStartupRegisterWith<CreateSetLastAdded>,
    GOVLibraryStartupRegisterWith<CreateSelectTypes>,
};
// The library's own creators of the lists the families join, with their places.
const GOVFamilyCreator kOwnCreators[] = {
    {GOVRegistrationList::kChange, 87, GOVLibraryStartupRegisterWith<CreateDefaultRemovePages>},
    {GOVRegistrationList::kSelect, 118, GOVLibraryStartupRegisterWith<CreateSelectOperatorRoll>},
    {GOVRegistrationList::kFurther, 0, GOVLibraryStartupRegisterWith<CreateCosmeticGroup>},
};

// The list's own creators and those the families installed, merged by place.
void CreateLibraryList(GOVRegistrationList list, Registrations& into) {
    GTable<GOVFamilyCreator> creators;
    GOVGetFamilyCreators(list, creators);
    // For a list without an entry in kOwnCreators, such as kControl, the result is just what the
    // families installed.
    for (const GOVFamilyCreator& own : kOwnCreators) {
        if (own.list != list)
            continue;
        // The family creators arrive sorted by place. If they hold 80 and 90 in kChange, the own
        // 87 lands between them; a family entry already at 87 is replaced, so the library's own
        // wins.
        int32_t at = 0;
        while (at < creators.GetCount() && creators[at].creator < own.creator)
            ++at;
        if (at < creators.GetCount() && creators[at].creator == own.creator)
            creators[at] = own;
        else
            creators.InsertAt(at, own);
    }
    for (int32_t i = 0; i < creators.GetCount(); ++i)
        into.Append(new GOVisitorRegistration(creators[i].create, GOVLibraryStartupUnregisterNothing));
}

template <size_t N>
void CreateList(const GOVisitorRegistration::Function (&creators)[N], Registrations& into) {
    CreateRegistrations(creators, int32_t(N), into);
}

// --- The edit visitors

int32_t gEditStartCount = 0;
// Kept apart from the library's registrations because the edit visitors can be started without the
// library and end on their own count.
Registrations gEditRegistrations;

// --- Prerequisites: the rendering module's and the path-geometry module's counted starts, and
// layers that are not part of the program yet, whose counted starts have nothing to start, so
// that the library pairs its calls already as it will then.

int32_t gPathGeometryCount = 0;
int32_t gBarcodeTableCount = 0;

void EndCounted(int32_t& count) {
    if (count > 0)
        --count;
}

// The rendering module, with the gatherer of the spaces its inks come from in its slot.
bool StartRenderingCore() {
    // The gatherer is set only once the module has started, and each further start puts the same
    // function in again.
    if (!GprStartup())
        return false;
    GprSetSpaceGatherer(GOVGatherRenderSpaces);
    return true;
}
void EndRenderingCore() {
    GprShutdown();
}
bool StartPathGeometry() {
    if (!GpgPathSupportInitialize())
        return false;
    ++gPathGeometryCount;
    return true;
}
void EndPathGeometry() {
    // The count is tested before it drops, so an end without a start does not reach
    // GpgPathSupportTerminate.
    if (gPathGeometryCount > 0)
        GpgPathSupportTerminate();
    EndCounted(gPathGeometryCount);
}
bool StartBarcodeTable() {
    GOBarcodeScanner::Start();
    ++gBarcodeTableCount;
    return true;
}
void EndBarcodeTable() {
    if (gBarcodeTableCount > 0)
        GOBarcodeScanner::Stop();
    EndCounted(gBarcodeTableCount);
}

// --- The library

int32_t gGOVLibraryStartupStartCount = 0;
GOVLibraryStartHook gGOVLibraryStartupStartHook = nullptr;
Registrations gGOVLibraryStartupRegistrations;

struct Prerequisite {
    bool (*start)();
    void (*end)();
};

// Step n uses entry n - 1. One library start counts the kit twice, in step 1 and again inside
// GOVEditVisitorsStartup in step 3, and the two ends mirror this, so dropping either one would
// unbalance the kit's count.
const Prerequisite kPrerequisites[kLibraryStepCount] = {
    {GOVKitStartup, GOVKitShutdown},
    {StartRenderingCore, EndRenderingCore},
    {GOVEditVisitorsStartup, GOVEditVisitorsShutdown},
    {StartPathGeometry, EndPathGeometry},
    {StartBarcodeTable, EndBarcodeTable},
};

bool StartPrerequisite(int32_t step) {
    if (gGOVLibraryStartupStartHook && !gGOVLibraryStartupStartHook(step))
        return false;
    return kPrerequisites[step - 1].start();
}

// Ends the first `started` prerequisites, the last started first.
void EndPrerequisites(int32_t started) {
    // A refusal at step 4 gives started 3: the edit visitors end first, then the rendering core,
    // then the kit.
    for (int32_t step = started; step > 0; --step)
        kPrerequisites[step - 1].end();
}

void GOVLibraryStartupFirstStart() {
    // The order puts the texts, the hooks and the maker in place before the lists are created.
    RegisterVisitorFrameworkMessages();
    GOVLibraryMessageTables();
    GOVInstallSupportHooks();
    GOVFontReplacer::SetMaker(std::make_unique<GOVStandardFontReplacerMaker>());
    for (GOVRegistrationList list : {GOVRegistrationList::kControl, GOVRegistrationList::kChange,
                                     GOVRegistrationList::kCheck, GOVRegistrationList::kInform,
                                     GOVRegistrationList::kSelect, GOVRegistrationList::kFurther})
        CreateLibraryList(list, gGOVLibraryStartupRegistrations);
}

// Deletes the registrations before the maker and the hooks go, the reverse of the first start. It
// also runs after a first start that threw, when some lists may be incomplete. The registered
// texts are not taken back.
void GOVLibraryStartupLastEnd() {
    GOVLibraryStartupDeleteRegistrations(gGOVLibraryStartupRegistrations);
    GOVFontReplacer::SetMaker(nullptr);
    GOVRemoveSupportHooks();
}

const GOVCountedStart kGOVLibraryStartupCountedStart = {kLibraryStepCount, StartPrerequisite, EndPrerequisites,
                                       GOVLibraryStartupFirstStart, GOVLibraryStartupLastEnd};

} // namespace

bool GOVEditVisitorsStartup() {
    // The kit is started on every call, even when the edit visitors already run, and
    // GOVEditVisitorsShutdown gives back one kit start for each.
    if (!GOVKitStartup())
        return false;
    if (gEditStartCount++ == 0) {
        try {
            CreateList(kEditCreators, gEditRegistrations);
            // The graphics contents move their objects with a matrix change in user space.
            GOGraphicsContentsMakers::SetChangeMatrixMaker([](const GMatrix& matrix) {
                return std::unique_ptr<GOVisitorBase>(
                    new GOVChangeMatrix(matrix, false, GOVChangeMatrix::kVisitorID));
            });
        } catch (...) {
            // What this call did is taken back before the exception travels on: the count returns
            // to 0, the registrations made so far go, and the kit start from the top of the
            // function is ended.
            gEditStartCount = 0;
            GOVLibraryStartupDeleteRegistrations(gEditRegistrations);
            GOVKitShutdown();
            throw;
        }
    }
    return true;
}

void GOVEditVisitorsShutdown() {
    // Without this test an unmatched end would go on to GOVKitShutdown and take away a kit start
    // that another caller still holds.
    if (gEditStartCount <= 0)
        return;
    if (--gEditStartCount == 0) {
        // The maker was set after the registrations were made, so it is removed before them.
        GOGraphicsContentsMakers::SetChangeMatrixMaker(nullptr);
        GOVLibraryStartupDeleteRegistrations(gEditRegistrations);
    }
    GOVKitShutdown();
}

int32_t GOVGetEditVisitorsStartCount() {
    return gEditStartCount;
}

bool GOVLibraryStartup() {
    // When this answers false or throws, the prerequisites of this call are already ended. A
    // GOVLibraryShutdown must not follow, as it would undo another caller's start.
    return GOVCountedStartup(kGOVLibraryStartupCountedStart, gGOVLibraryStartupStartCount);
}

void GOVLibraryShutdown() {
    GOVCountedShutdown(kGOVLibraryStartupCountedStart, gGOVLibraryStartupStartCount);
}

int32_t GOVGetLibraryStartCount() {
    return gGOVLibraryStartupStartCount;
}

const GTable<GOVisitorRegistration*>& GOVGetLibraryRegistrations() {
    return gGOVLibraryStartupRegistrations;
}

const GTable<GOVisitorRegistration*>& GOVGetEditVisitorsRegistrations() {
    return gEditRegistrations;
}

void SetVisitorLibraryStartHook(GOVLibraryStartHook hook) {
    gGOVLibraryStartupStartHook = hook;
}
