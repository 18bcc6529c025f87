// The foundation's module initialisation: every record made, completed and initialised in its
// fixed order, the pack indices registered, a failing initialiser stopping the run where it
// fails and the next call finishing it, the exported name seen by nm and by a module loaded at
// run time. Each test runs in a process of its own, so that it starts before any record exists.

#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_initialization.h"
#include "ZQTypes/zq_ipacking.h"
#include "ZQTypes/zq_tdynamicobject.h"
#include "ZQTypes/zq_tfileinfo.h"
#include "ZQTypes/zq_tsocket.h"
#include "ZQTypes/zq_tstring.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The records in the order the foundation's start-up is specified to initialise them.
const char* const kZQStartupOrder[] = {
    "ZQ_IInterface",
    "ZQ_TObject",
    "ZQ_IThrowable",
    "ZQ_IPackable",
    "ZQ_IPacking",
    "ZQ_IUnpacking",
    "ZQ_IPrintable",
    "ZQ_IHashable",
    "ZQ_IScanable",
    "ZQ_IHumanReadable",
    "ZQ_TString",
    "ZQ_TAny",
    "ZQ_IIterationInfo",
    "ZQ_IIteratable",
    "ZQ_TList",
    "ZQ_TStackEntry",
    "ZQ_EException",
    "ZQ_EOutOfMemory",
    "ZQ_EPackingException",
    "ZQ_EWrongPackedType",
    "ZQ_EWrongPacketSize",
    "ZQ_IRunnable",
    "ZQ_EStreamException",
    "ZQ_EStreamIsNotBound",
    "ZQ_EStreamIsNotReadable",
    "ZQ_EStreamIsNotWritable",
    "ZQ_EStreamIsNotMarkable",
    "ZQ_EStreamIsNotSeekable",
    "ZQ_EStreamIOError",
    "ZQ_EStreamEndReached",
    "ZQ_EIllegalStreamMark",
    "ZQ_IStream",
    "ZQ_EIllegalCast",
    "ZQ_EStringException",
    "ZQ_EIllegalUnicodeMapping",
    "ZQ_EStringFormatException",
    "ZQ_EIllegalUTF8Character",
    "ZQ_EAnyException",
    "ZQ_EIllegalCastFromAny",
    "ZQ_EAnyContainsUnpackableType",
    "ZQ_EAnyContainsUnhashableType",
    "ZQ_EIteratorException",
    "ZQ_EIteratorNotInitialized",
    "ZQ_EIteratorOutOfBounds",
    "ZQ_EDictException",
    "ZQ_ENoMatchingDictKey",
    "ZQ_ENoMatchingDictValue",
    "ZQ_TDict",
    "ZQ_EListException",
    "ZQ_EOutOfBoundsOfList",
    "ZQ_EElementNotInList",
    "ZQ_EUserInfoException",
    "ZQ_ENoSuchUser",
    "ZQ_ENoSuchDomain",
    "ZQ_ENotLoggedOn",
    "ZQ_TUserInfo",
    "ZQ_EThreadException",
    "ZQ_ECouldNotCreateThread",
    "ZQ_ECouldNotStartThread",
    "ZQ_EThreadAlreadyStarted",
    "ZQ_EThreadAccountDisabled",
    "ZQ_EThreadAccountLockedOut",
    "ZQ_EThreadAccountExpired",
    "ZQ_EThreadLogonTypeNotGranted",
    "ZQ_EThreadPasswordMustChange",
    "ZQ_EThreadIllegalUserOrPassword",
    "ZQ_EThreadNotPrivileged",
    "ZQ_TThread",
    "ZQ_EArrayException",
    "ZQ_EOutOfBoundsOfArray",
    "ZQ_TArray",
    "ZQ_EProcessException",
    "ZQ_EProcessNotBound",
    "ZQ_EProcessAlreadyBound",
    "ZQ_ECouldNotCreateProcess",
    "ZQ_ECouldNotFindProcess",
    "ZQ_ECouldNotKillProcess",
    "ZQ_TProcess",
    "ZQ_ESemaphoreException",
    "ZQ_ECouldNotCreateSemaphore",
    "ZQ_ECouldNotLockSemaphore",
    "ZQ_ECouldNotUnlockSemaphore",
    "ZQ_TSemaphore",
    "ZQ_EMutexException",
    "ZQ_ECouldNotCreateMutex",
    "ZQ_ECouldNotLockMutex",
    "ZQ_ECouldNotUnlockMutex",
    "ZQ_TMutex",
    "ZQ_EEventException",
    "ZQ_ECouldNotCreateEvent",
    "ZQ_ECouldNotWaitOnEvent",
    "ZQ_ECouldNotSignalEvent",
    "ZQ_ECouldNotLockEvent",
    "ZQ_ECouldNotUnlockEvent",
    "ZQ_TEvent",
    "ZQ_TDataStream",
    "ZQ_TMemoryStream",
    "ZQ_EPackageException",
    "ZQ_EEndOfPackageReached",
    "ZQ_EWrongTypeInPackage",
    "ZQ_TPackage",
    "ZQ_ESocketException",
    "ZQ_ECouldNotCreateSocket",
    "ZQ_ENoConnectionForAccept",
    "ZQ_ECouldNotReadFromSocket",
    "ZQ_ECouldNotWriteToSocket",
    "ZQ_ECouldNotBindSocket",
    "ZQ_ECouldNotListenOnSocket",
    "ZQ_ESocketTimeOutException",
    "ZQ_TSocket",
    "ZQ_TSocketPair",
    "ZQ_TSocketSet",
    "ZQ_ETimeException",
    "ZQ_ECouldNotGetTime",
    "ZQ_EIllegalTime",
    "ZQ_TTime",
    "ZQ_TInterval",
    "ZQ_ESSLSocketException",
    "ZQ_ESSLHandshakeException",
    "ZQ_TSSLSocket",
    "ZQ_TTextStream",
    "ZQ_TCxxStream",
    "ZQ_EHRException",
    "ZQ_EHRSyntaxError",
    "ZQ_THumanReadableStream",
    "ZQ_TBufferedStream",
    "ZQ_ETreeException",
    "ZQ_ENoMatchingTreeKey",
    "ZQ_EEntryIsNotASubtree",
    "ZQ_ENoMatchingTreeValue",
    "ZQ_TTree",
    "ZQ_EQueueException",
    "ZQ_EOutOfBoundsOfQueue",
    "ZQ_EElementNotInQueue",
    "ZQ_TQueue",
    "ZQ_TConstIterator",
    "ZQ_TIterator",
    "ZQ_EURLException",
    "ZQ_EIllegalURLName",
    "ZQ_EIllegalURLParams",
    "ZQ_EIllegalURLFileName",
    "ZQ_EIllegalURLExtension",
    "ZQ_EIllegalURLEncoding",
    "ZQ_EURLIsNoRelative",
    "ZQ_EURLTopReached",
    "ZQ_ENotALocalURL",
    "ZQ_EURLParameterNotSet",
    "ZQ_ERemovableMediumChanged",
    "ZQ_TURL",
    "ZQ_EFileException",
    "ZQ_ECouldNotOpenFile",
    "ZQ_ECouldNotRemoveFile",
    "ZQ_ECouldNotRenameFile",
    "ZQ_TFile",
    "ZQ_TDataBlock",
    "ZQ_TUnknown",
    "ZQ_EFileInfoException",
    "ZQ_ECouldNotGetFileInfo",
    "ZQ_ECouldNotCreateDirectory",
    "ZQ_ECouldNotCheckFileExistence",
    "ZQ_ENotADirectory",
    "ZQ_TFileInfo",
    "ZQ_EVolumeInfoException",
    "ZQ_ENoSuchDevice",
    "ZQ_TVolumeInfo",
    "ZQ_TBlockStream",
    "ZQ_EDynamicObjectException",
    "ZQ_ECouldNotLoadDynamicObject",
    "ZQ_ECouldNotCopyDynamicObject",
    "ZQ_ECouldNotUnloadDynamicObject",
    "ZQ_EDynamicObjectIsNotLoaded",
    "ZQ_EDynamicObjectSymbolNotFound",
    "ZQ_TDynamicObject",
    "ZQ_EZipStreamException",
    "ZQ_EZipDataIntegrityError",
    "ZQ_EZipNeedsPresetDictionary",
    "ZQ_EZipMemoryError",
    "ZQ_EZipIOError",
    "ZQ_TZipStream",
    "ZQ_TSequenceInputStream",
    "ZQ_TDictIterationInfo",
    "ZQ_TListIterationInfo",
    "ZQ_TArrayIterationInfo",
};

// The pack indices 64 to 73 and the classes they stand for.
const char* const kZQStartupPackClasses[] = {
    "ZQ_TAny",  "ZQ_TString", "ZQ_TFileInfo", "ZQ_TURL",  "ZQ_TUserInfo",
    "ZQ_TDict", "ZQ_TArray",  "ZQ_TList",     "ZQ_TTime", "ZQ_TTree"};

// Counts the calls of the replacement initialiser, refused and accepted alike, so that a test can
// tell how often the start-up reached it.
int zqStartupFailures = 0;

// Stands in for a socket layer that does not start the first time.
bool ZQStartupFailOnce() {
    // The old value is compared and then raised: the first call sees 0 and returns false, the
    // second sees 1 and returns true.
    return zqStartupFailures++ > 0;
}

// Runs the command through the shell and returns what it wrote to standard output. The result is
// empty if the pipe cannot be opened, and the exit status is not passed on, so a caller must look
// for the text it expects.
std::string ZQStartupRun(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        // Reads by byte count, so output of any length and with zero bytes in it is kept whole; a
        // count of 0 ends the loop.
        while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
            output.append(buffer, n);
        }
        pclose(pipe);
    }
    return output;
}

} // namespace

TEST(ZQ_StartupTest, InitialisesEveryRecordInOrderAndRegistersThePackIndices) {
    // The record of ZQ_TFileInfo reads this variable while it initialises, so it has to be cleared
    // before the start-up call for the check on UTC times to hold.
    unsetenv("ZQ_USE_UTC_TIMESTAMPS");
    // The count is known before the start-up has run, and it must agree with the length of the
    // name list above, which the loops here index up to 182.
    ASSERT_EQ(ZQ_InitializationRecordCount(), 183u);
    // Establishes that the record is absent beforehand, so that the same check after the run shows
    // the start-up did not make it.
    EXPECT_EQ(ZQ_ClassRegistry::FindClass("ZQ_TTreeIterationInfo"), nullptr);
    ASSERT_TRUE(__ZQ_INITIALIZATION_FUNCTION_zqtypes__());
    for (ZQ_TUInt32 i = 0; i < 183; ++i) {
        SCOPED_TRACE(kZQStartupOrder[i]);
        ZQ_TClassInfo* record = ZQ_ClassRegistry::FindClass(kZQStartupOrder[i]);
        ASSERT_NE(record, nullptr);
        // Finding the record by name and by position must lead to the same object, which fixes the
        // order as well as the presence. A new record therefore needs its name inserted at the
        // same place in the list, and the later positions move by one.
        EXPECT_EQ(ZQ_InitializationRecord(i), record);
        EXPECT_EQ(record->isFilled, 1);
        EXPECT_EQ(record->isInitialized, 1);
    }
    // Positions count from 0, so 183 is the first past the end and gives null instead of a record.
    EXPECT_EQ(ZQ_InitializationRecord(183), nullptr);
    for (ZQ_TUInt32 i = 0; i < 10; ++i) {
        SCOPED_TRACE(kZQStartupPackClasses[i]);
        // The index is 64 plus the position in the table: position 2 is index 66 and must give
        // ZQ_TFileInfo. Packed data refers to classes by such numbers, so the order of the table
        // must not change.
        EXPECT_EQ(ZQ_GetPackClass(static_cast<ZQ_TUInt8>(64 + i)),
                  ZQ_ClassRegistry::FindClass(kZQStartupPackClasses[i]));
    }
    EXPECT_TRUE(ZQ_ClassRegistry::HasInitialized());
    EXPECT_FALSE(ZQ_TFileInfo::UsesUTCTimes());
    // The tree's cursor is not in the list: its record comes with its first use.
    EXPECT_EQ(ZQ_ClassRegistry::FindClass("ZQ_TTreeIterationInfo"), nullptr);

    // Once done, a call answers at once and touches no record.
    ZQ_TClassInfo* text = ZQ_TString::StaticClassInfo();
    // The flag is cleared by hand as a probe. A call that went through the records again would set
    // it back to 1, so finding 0 afterwards shows that the list was not walked.
    text->isInitialized = 0;
    EXPECT_TRUE(__ZQ_INITIALIZATION_FUNCTION_zqtypes__());
    EXPECT_EQ(text->isInitialized, 0);
    // Puts the record back into the state that the completed start-up left it in.
    text->isInitialized = 1;
}

TEST(ZQ_StartupTest, AFailingInitialiserStopsTheRunWhichTheNextCallFinishes) {
    // Asking for the record creates it without initialising it, which gives the test a chance to
    // exchange its initialiser before the start-up gets there.
    ZQ_TClassInfo* socket = ZQ_TSocket::StaticClassInfo();
    // Kept so that the record can have its own initialiser back at the end of the test.
    const ZQ_TInitializer own = socket->initializer;
    socket->initializer = &ZQStartupFailOnce;
    EXPECT_FALSE(__ZQ_INITIALIZATION_FUNCTION_zqtypes__());
    // The sockets are the 110th record: those before are done, it and those after are not.
    for (ZQ_TUInt32 i = 0; i < 183; ++i) {
        SCOPED_TRACE(kZQStartupOrder[i]);
        // Position 109 is ZQ_TSocket, counted from 0. The comparison thus expects 1 for positions
        // 0 to 108, and 0 for the failed record itself and for those behind it.
        EXPECT_EQ(ZQ_InitializationRecord(i)->isInitialized, i < 109 ? 1 : 0);
    }
    // Index 66 belongs to ZQ_TFileInfo, which comes after the sockets in the order, so the stopped
    // run must not have registered it.
    EXPECT_EQ(ZQ_GetPackClass(66), nullptr);

    // The file-time setting is read when the file information's record initialises: on the
    // second run, any value (an empty one too) asks for UTC.
    setenv("ZQ_USE_UTC_TIMESTAMPS", "", 1);
    // The same call is made again with no reset in between, so a failed run must not be remembered
    // as finished. The replacement now returns true and the run goes on to the end.
    EXPECT_TRUE(__ZQ_INITIALIZATION_FUNCTION_zqtypes__());
    // Two calls in all, one refused and one accepted: the second run tried the failed record
    // again, and once.
    EXPECT_EQ(zqStartupFailures, 2);
    for (ZQ_TUInt32 i = 0; i < 183; ++i) {
        SCOPED_TRACE(kZQStartupOrder[i]);
        EXPECT_EQ(ZQ_InitializationRecord(i)->isInitialized, 1);
    }
    // Now that the run is complete, the index that gave null after the first attempt leads to its
    // class.
    EXPECT_EQ(ZQ_GetPackClass(66), ZQ_TFileInfo::StaticClassInfo());
    EXPECT_TRUE(ZQ_TFileInfo::UsesUTCTimes());
    // The record lasts as long as the process, so it should not go on pointing to the replacement.
    socket->initializer = own;
    unsetenv("ZQ_USE_UTC_TIMESTAMPS");
}

TEST(ZQ_StartupTest, TheFunctionIsExportedUnderItsNameForModulesLoadedLater) {
    // The process number is written out because /proc/self would mean the process that opens it,
    // here nm, and not this test. The options list the symbols that the program defines for
    // dynamic linking, which are the ones a loaded module can bind to.
    const std::string symbols =
        ZQStartupRun("nm -D --defined-only /proc/" + std::to_string(getpid()) + "/exe 2>/dev/null");
    // The T marks a global symbol in the code section. The blank before it and the line end after
    // the name make the match cover the whole name, so a longer or C++-mangled one does not pass.
    EXPECT_NE(symbols.find(" T __ZQ_INITIALIZATION_FUNCTION_zqtypes__\n"), std::string::npos);

    // A module whose own initialisation starts the foundation first, found by name in the
    // program that loads it.
    char folder[] = "/tmp/zq-startup-test-XXXXXX";
    // mkdtemp writes the chosen name over the six X characters, so folder has to be a writable
    // array and not a pointer to a literal.
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string source = std::string(folder) + "/zqclient.c";
    const std::string library = std::string(folder) + "/zqclient.so";
    if (FILE* file = std::fopen(source.c_str(), "w")) {
        // Written in C, so both names stay unmangled. The first line just declares the
        // foundation's function; the module calls it without containing it.
        std::fputs("_Bool __ZQ_INITIALIZATION_FUNCTION_zqtypes__(void);\n"
                   "_Bool __ZQ_INITIALIZATION_FUNCTION_zqclient__(void) {\n"
                   "    return __ZQ_INITIALIZATION_FUNCTION_zqtypes__();\n}\n",
                   file);
        std::fclose(file);
    }
    // Needs a C compiler named cc when the test runs. A shared library may be linked with the
    // foundation's function still undefined; it is found in the running program when the module is
    // loaded.
    ASSERT_EQ(std::system(("cc -shared -fPIC -o " + library + " " + source).c_str()), 0);
    // Shows that nothing has started the foundation in this process yet, so the 1 found after
    // loading must come from the module.
    EXPECT_EQ(ZQ_TString::StaticClassInfo()->isInitialized, 0);
    {
        ZQ_TDynamicObject module;
        // Nothing here calls the module's function directly: loading has to find
        // __ZQ_INITIALIZATION_FUNCTION_zqclient__, which carries the file's base name, and run it.
        module.Load(ZQ_TString(library.c_str()));
        EXPECT_TRUE(module.IsLoaded());
    }
    // Checked after the block, when the module object is already destroyed: the records belong to
    // the program and stay initialised.
    EXPECT_EQ(ZQ_TString::StaticClassInfo()->isInitialized, 1);
    // Index 73 is the last of the ten, 64 plus 9, so finding its class shows that the registration
    // went through to the end.
    EXPECT_EQ(ZQ_GetPackClass(73), ZQ_ClassRegistry::FindClass("ZQ_TTree"));
    std::system(("rm -rf " + std::string(folder)).c_str());
}
