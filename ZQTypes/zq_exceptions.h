#pragma once

// The exception tree of the foundation under ZQ_EException: every class adds only its name and
// its place in the tree. A handler catches one failure by its class, a family by the family's
// class, or every failure by ZQ_EException.

#include "ZQTypes/zq_eexception.h"

// Every class with its base, bases before the classes derived from them.
#define ZQ_EXCEPTION_CLASSES(X)                                                                    \
    X(ZQ_EIllegalCast, ZQ_EException)                                                              \
    X(ZQ_EOutOfMemory, ZQ_EException)                                                              \
    X(ZQ_EStringException, ZQ_EException)                                                          \
    X(ZQ_EAnyException, ZQ_EException)                                                             \
    X(ZQ_EIteratorException, ZQ_EException)                                                        \
    X(ZQ_EDictException, ZQ_EException)                                                            \
    X(ZQ_EListException, ZQ_EException)                                                            \
    X(ZQ_EArrayException, ZQ_EException)                                                           \
    X(ZQ_EQueueException, ZQ_EException)                                                           \
    X(ZQ_ETreeException, ZQ_EException)                                                            \
    X(ZQ_EPackingException, ZQ_EException)                                                         \
    X(ZQ_EPackageException, ZQ_EException)                                                         \
    X(ZQ_EHRException, ZQ_EException)                                                              \
    X(ZQ_EStreamException, ZQ_EException)                                                          \
    X(ZQ_EFileException, ZQ_EException)                                                            \
    X(ZQ_EFileInfoException, ZQ_EException)                                                        \
    X(ZQ_EVolumeInfoException, ZQ_EException)                                                      \
    X(ZQ_EURLException, ZQ_EException)                                                             \
    X(ZQ_EDynamicObjectException, ZQ_EException)                                                   \
    X(ZQ_ETimeException, ZQ_EException)                                                            \
    X(ZQ_EThreadException, ZQ_EException)                                                          \
    X(ZQ_EProcessException, ZQ_EException)                                                         \
    X(ZQ_ESemaphoreException, ZQ_EException)                                                       \
    X(ZQ_EMutexException, ZQ_EException)                                                           \
    X(ZQ_EEventException, ZQ_EException)                                                           \
    X(ZQ_EUserInfoException, ZQ_EException)                                                        \
    X(ZQ_ESocketException, ZQ_EException)                                                          \
    X(ZQ_EStringFormatException, ZQ_EStringException)                                              \
    X(ZQ_EIllegalUTF8Character, ZQ_EStringException)                                               \
    X(ZQ_EIllegalUnicodeMapping, ZQ_EStringException)                                              \
    X(ZQ_EIllegalCastFromAny, ZQ_EAnyException)                                                    \
    X(ZQ_EAnyContainsUnpackableType, ZQ_EAnyException)                                             \
    X(ZQ_EAnyContainsUnhashableType, ZQ_EAnyException)                                             \
    X(ZQ_EIteratorNotInitialized, ZQ_EIteratorException)                                           \
    X(ZQ_EIteratorOutOfBounds, ZQ_EIteratorException)                                              \
    X(ZQ_ENoMatchingDictKey, ZQ_EDictException)                                                    \
    X(ZQ_ENoMatchingDictValue, ZQ_EDictException)                                                  \
    X(ZQ_EOutOfBoundsOfList, ZQ_EListException)                                                    \
    X(ZQ_EElementNotInList, ZQ_EListException)                                                     \
    X(ZQ_EOutOfBoundsOfArray, ZQ_EArrayException)                                                  \
    X(ZQ_EOutOfBoundsOfQueue, ZQ_EQueueException)                                                  \
    X(ZQ_EElementNotInQueue, ZQ_EQueueException)                                                   \
    X(ZQ_ENoMatchingTreeKey, ZQ_ETreeException)                                                    \
    X(ZQ_ENoMatchingTreeValue, ZQ_ETreeException)                                                  \
    X(ZQ_EEntryIsNotASubtree, ZQ_ETreeException)                                                   \
    X(ZQ_EWrongPackedType, ZQ_EPackingException)                                                   \
    X(ZQ_EWrongPacketSize, ZQ_EPackingException)                                                   \
    X(ZQ_EEndOfPackageReached, ZQ_EPackageException)                                               \
    X(ZQ_EWrongTypeInPackage, ZQ_EPackageException)                                                \
    X(ZQ_EHRSyntaxError, ZQ_EHRException)                                                          \
    X(ZQ_EStreamIsNotBound, ZQ_EStreamException)                                                   \
    X(ZQ_EStreamIsNotReadable, ZQ_EStreamException)                                                \
    X(ZQ_EStreamIsNotWritable, ZQ_EStreamException)                                                \
    X(ZQ_EStreamIsNotMarkable, ZQ_EStreamException)                                                \
    X(ZQ_EStreamIsNotSeekable, ZQ_EStreamException)                                                \
    X(ZQ_EStreamIOError, ZQ_EStreamException)                                                      \
    X(ZQ_EStreamEndReached, ZQ_EStreamException)                                                   \
    X(ZQ_EIllegalStreamMark, ZQ_EStreamException)                                                  \
    X(ZQ_EZipStreamException, ZQ_EStreamException)                                                 \
    X(ZQ_ECouldNotOpenFile, ZQ_EFileException)                                                     \
    X(ZQ_ECouldNotRemoveFile, ZQ_EFileException)                                                   \
    X(ZQ_ECouldNotRenameFile, ZQ_EFileException)                                                   \
    X(ZQ_ECouldNotGetFileInfo, ZQ_EFileInfoException)                                              \
    X(ZQ_ENotADirectory, ZQ_EFileInfoException)                                                    \
    X(ZQ_ECouldNotCreateDirectory, ZQ_EFileInfoException)                                          \
    X(ZQ_ECouldNotCheckFileExistence, ZQ_EFileInfoException)                                       \
    X(ZQ_ENoSuchDevice, ZQ_EVolumeInfoException)                                                   \
    X(ZQ_EIllegalURLName, ZQ_EURLException)                                                        \
    X(ZQ_EIllegalURLParams, ZQ_EURLException)                                                      \
    X(ZQ_EIllegalURLFileName, ZQ_EURLException)                                                    \
    X(ZQ_EIllegalURLExtension, ZQ_EURLException)                                                   \
    X(ZQ_EIllegalURLEncoding, ZQ_EURLException)                                                    \
    X(ZQ_EURLIsNoRelative, ZQ_EURLException)                                                       \
    X(ZQ_EURLTopReached, ZQ_EURLException)                                                         \
    X(ZQ_ENotALocalURL, ZQ_EURLException)                                                          \
    X(ZQ_EURLParameterNotSet, ZQ_EURLException)                                                    \
    X(ZQ_ERemovableMediumChanged, ZQ_EURLException)                                                \
    X(ZQ_ECouldNotLoadDynamicObject, ZQ_EDynamicObjectException)                                   \
    X(ZQ_ECouldNotUnloadDynamicObject, ZQ_EDynamicObjectException)                                 \
    X(ZQ_EDynamicObjectIsNotLoaded, ZQ_EDynamicObjectException)                                    \
    X(ZQ_EDynamicObjectSymbolNotFound, ZQ_EDynamicObjectException)                                 \
    X(ZQ_ECouldNotCopyDynamicObject, ZQ_EDynamicObjectException)                                   \
    X(ZQ_EIllegalTime, ZQ_ETimeException)                                                          \
    X(ZQ_ECouldNotGetTime, ZQ_ETimeException)                                                      \
    X(ZQ_ECouldNotCreateThread, ZQ_EThreadException)                                               \
    X(ZQ_EThreadAlreadyStarted, ZQ_EThreadException)                                               \
    X(ZQ_ECouldNotStartThread, ZQ_EThreadException)                                                \
    X(ZQ_EThreadAccountDisabled, ZQ_EThreadException)                                              \
    X(ZQ_EThreadAccountLockedOut, ZQ_EThreadException)                                             \
    X(ZQ_EThreadAccountExpired, ZQ_EThreadException)                                               \
    X(ZQ_EThreadLogonTypeNotGranted, ZQ_EThreadException)                                          \
    X(ZQ_EThreadPasswordMustChange, ZQ_EThreadException)                                           \
    X(ZQ_EThreadIllegalUserOrPassword, ZQ_EThreadException)                                        \
    X(ZQ_EThreadNotPrivileged, ZQ_EThreadException)                                                \
    X(ZQ_ECouldNotCreateProcess, ZQ_EProcessException)                                             \
    X(ZQ_EProcessNotBound, ZQ_EProcessException)                                                   \
    X(ZQ_EProcessAlreadyBound, ZQ_EProcessException)                                               \
    X(ZQ_ECouldNotFindProcess, ZQ_EProcessException)                                               \
    X(ZQ_ECouldNotKillProcess, ZQ_EProcessException)                                               \
    X(ZQ_ECouldNotCreateSemaphore, ZQ_ESemaphoreException)                                         \
    X(ZQ_ECouldNotLockSemaphore, ZQ_ESemaphoreException)                                           \
    X(ZQ_ECouldNotUnlockSemaphore, ZQ_ESemaphoreException)                                         \
    X(ZQ_ECouldNotCreateMutex, ZQ_EMutexException)                                                 \
    X(ZQ_ECouldNotLockMutex, ZQ_EMutexException)                                                   \
    X(ZQ_ECouldNotUnlockMutex, ZQ_EMutexException)                                                 \
    X(ZQ_ECouldNotLockEvent, ZQ_EEventException)                                                   \
    X(ZQ_ECouldNotUnlockEvent, ZQ_EEventException)                                                 \
    X(ZQ_ECouldNotSignalEvent, ZQ_EEventException)                                                 \
    X(ZQ_ECouldNotWaitOnEvent, ZQ_EEventException)                                                 \
    X(ZQ_ECouldNotCreateEvent, ZQ_EEventException)                                                 \
    X(ZQ_ENoSuchUser, ZQ_EUserInfoException)                                                       \
    X(ZQ_ENoSuchDomain, ZQ_EUserInfoException)                                                     \
    X(ZQ_ENotLoggedOn, ZQ_EUserInfoException)                                                      \
    X(ZQ_ECouldNotCreateSocket, ZQ_ESocketException)                                               \
    X(ZQ_ECouldNotBindSocket, ZQ_ESocketException)                                                 \
    X(ZQ_ECouldNotListenOnSocket, ZQ_ESocketException)                                             \
    X(ZQ_ENoConnectionForAccept, ZQ_ESocketException)                                              \
    X(ZQ_ECouldNotReadFromSocket, ZQ_ESocketException)                                             \
    X(ZQ_ECouldNotWriteToSocket, ZQ_ESocketException)                                              \
    X(ZQ_ESSLSocketException, ZQ_ESocketException)                                                 \
    X(ZQ_EZipDataIntegrityError, ZQ_EZipStreamException)                                           \
    X(ZQ_EZipNeedsPresetDictionary, ZQ_EZipStreamException)                                        \
    X(ZQ_EZipMemoryError, ZQ_EZipStreamException)                                                  \
    X(ZQ_EZipIOError, ZQ_EZipStreamException)                                                      \
    X(ZQ_ESocketTimeOutException, ZQ_ECouldNotReadFromSocket)                                      \
    X(ZQ_ESSLHandshakeException, ZQ_ESSLSocketException)

// Declares exception class C below its base B; the middleware declares its classes with it too.
#define ZQ_DECLARE_EXCEPTION_CLASS(C, B)                                                           \
    class C : public B {                                                                           \
        ZQ_DECLARE_CLASS_MEMBERS                                                                   \
    public:                                                                                        \
        C() = default;                                                                             \
        C(const C& other) = default;                                                               \
        explicit C(const ZQ_TString& message) : B(message) {}                                      \
        C(const ZQ_TString& message, const ZQ_TAny& detail) : B(message, detail) {}                \
        ~C() override = default;                                                                   \
        [[noreturn]] void Throw() const override;                                                  \
        void Pack(ZQ_IPacking& packer) const override;                                             \
        void Unpack(ZQ_IUnpacking& unpacker) override;                                             \
        ZQ_IPackable* Clone() const override;                                                      \
        static const char* BaseName() { return #B; }                                               \
    };

ZQ_EXCEPTION_CLASSES(ZQ_DECLARE_EXCEPTION_CLASS)
