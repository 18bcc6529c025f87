/*
 * Walks a fixed table of class-record getters and initialises each record in table order. The
 * table holds function addresses, not record pointers, so a record is asked for when its entry is
 * called and the table itself needs no start-up code. Two small accessors expose the table by
 * count and position, while the exported entry point runs the whole walk and remembers success in
 * a file-level flag. The walk stops at the first record that refuses, and the flag then stays
 * false, so a later call to the entry point begins again at the first entry. Order matters to
 * whoever adds a class: an entry can count on the ones above it having been initialised, not on
 * those below.
 */
#include "ZQTypes/zq_initialization.h"

#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_ipacking.h"
#include "ZQTypes/zq_istream.h"
#include "ZQTypes/zq_tarray.h"
#include "ZQTypes/zq_tblockstream.h"
#include "ZQTypes/zq_tbufferedstream.h"
#include "ZQTypes/zq_tcxxstream.h"
#include "ZQTypes/zq_tdatablock.h"
#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_tdict.h"
#include "ZQTypes/zq_tdynamicobject.h"
#include "ZQTypes/zq_tevent.h"
#include "ZQTypes/zq_tfile.h"
#include "ZQTypes/zq_tfileinfo.h"
#include "ZQTypes/zq_thumanreadablestream.h"
#include "ZQTypes/zq_titerator.h"
#include "ZQTypes/zq_tlist.h"
#include "ZQTypes/zq_tmemorystream.h"
#include "ZQTypes/zq_tmutex.h"
#include "ZQTypes/zq_tpackage.h"
#include "ZQTypes/zq_tprocess.h"
#include "ZQTypes/zq_tqueue.h"
#include "ZQTypes/zq_tsemaphore.h"
#include "ZQTypes/zq_tsequenceinputstream.h"
#include "ZQTypes/zq_tsocket.h"
#include "ZQTypes/zq_tsslsocket.h"
#include "ZQTypes/zq_ttextstream.h"
#include "ZQTypes/zq_tthread.h"
#include "ZQTypes/zq_ttime.h"
#include "ZQTypes/zq_ttree.h"
#include "ZQTypes/zq_tunknown.h"
#include "ZQTypes/zq_turl.h"
#include "ZQTypes/zq_tuserinfo.h"
#include "ZQTypes/zq_tvolumeinfo.h"
#include "ZQTypes/zq_tzipstream.h"

namespace {

using ZQInitializationGetter = ZQ_TClassInfo* (*)();

// Every foundation class, interface and exception whose record the start-up makes and
// initialises, in the order the initialisers run (sockets at 110, TLS at 120, file times at 162).
const ZQInitializationGetter kZQInitializationRecords[] = {
    &ZQ_IInterface::StaticClassInfo,
    &ZQ_TObject::StaticClassInfo,
    &ZQ_IThrowable::StaticClassInfo,
    &ZQ_IPackable::StaticClassInfo,
    &ZQ_IPacking::StaticClassInfo,
    &ZQ_IUnpacking::StaticClassInfo,
    &ZQ_IPrintable::StaticClassInfo,
    &ZQ_IHashable::StaticClassInfo,
    &ZQ_IScanable::StaticClassInfo,
    &ZQ_IHumanReadable::StaticClassInfo,
    &ZQ_TString::StaticClassInfo,
    &ZQ_TAny::StaticClassInfo,
    &ZQ_IIterationInfo::StaticClassInfo,
    &ZQ_IIteratable::StaticClassInfo,
    &ZQ_TList::StaticClassInfo,
    &ZQ_TStackEntry::StaticClassInfo,
    &ZQ_EException::StaticClassInfo,
    &ZQ_EOutOfMemory::StaticClassInfo,
    &ZQ_EPackingException::StaticClassInfo,
    &ZQ_EWrongPackedType::StaticClassInfo,
    &ZQ_EWrongPacketSize::StaticClassInfo,
    &ZQ_IRunnable::StaticClassInfo,
    &ZQ_EStreamException::StaticClassInfo,
    &ZQ_EStreamIsNotBound::StaticClassInfo,
    &ZQ_EStreamIsNotReadable::StaticClassInfo,
    &ZQ_EStreamIsNotWritable::StaticClassInfo,
    &ZQ_EStreamIsNotMarkable::StaticClassInfo,
    &ZQ_EStreamIsNotSeekable::StaticClassInfo,
    &ZQ_EStreamIOError::StaticClassInfo,
    &ZQ_EStreamEndReached::StaticClassInfo,
    &ZQ_EIllegalStreamMark::StaticClassInfo,
    &ZQ_IStream::StaticClassInfo,
    &ZQ_EIllegalCast::StaticClassInfo,
    &ZQ_EStringException::StaticClassInfo,
    &ZQ_EIllegalUnicodeMapping::StaticClassInfo,
    &ZQ_EStringFormatException::StaticClassInfo,
    &ZQ_EIllegalUTF8Character::StaticClassInfo,
    &ZQ_EAnyException::StaticClassInfo,
    &ZQ_EIllegalCastFromAny::StaticClassInfo,
    &ZQ_EAnyContainsUnpackableType::StaticClassInfo,
    &ZQ_EAnyContainsUnhashableType::StaticClassInfo,
    &ZQ_EIteratorException::StaticClassInfo,
    &ZQ_EIteratorNotInitialized::StaticClassInfo,
    &ZQ_EIteratorOutOfBounds::StaticClassInfo,
    &ZQ_EDictException::StaticClassInfo,
    &ZQ_ENoMatchingDictKey::StaticClassInfo,
    &ZQ_ENoMatchingDictValue::StaticClassInfo,
    &ZQ_TDict::StaticClassInfo,
    &ZQ_EListException::StaticClassInfo,
    &ZQ_EOutOfBoundsOfList::StaticClassInfo,
    &ZQ_EElementNotInList::StaticClassInfo,
    &ZQ_EUserInfoException::StaticClassInfo,
    &ZQ_ENoSuchUser::StaticClassInfo,
    &ZQ_ENoSuchDomain::StaticClassInfo,
    &ZQ_ENotLoggedOn::StaticClassInfo,
    &ZQ_TUserInfo::StaticClassInfo,
    &ZQ_EThreadException::StaticClassInfo,
    &ZQ_ECouldNotCreateThread::StaticClassInfo,
    &ZQ_ECouldNotStartThread::StaticClassInfo,
    &ZQ_EThreadAlreadyStarted::StaticClassInfo,
    &ZQ_EThreadAccountDisabled::StaticClassInfo,
    &ZQ_EThreadAccountLockedOut::StaticClassInfo,
    &ZQ_EThreadAccountExpired::StaticClassInfo,
    &ZQ_EThreadLogonTypeNotGranted::StaticClassInfo,
    &ZQ_EThreadPasswordMustChange::StaticClassInfo,
    &ZQ_EThreadIllegalUserOrPassword::StaticClassInfo,
    &ZQ_EThreadNotPrivileged::StaticClassInfo,
    &ZQ_TThread::StaticClassInfo,
    &ZQ_EArrayException::StaticClassInfo,
    &ZQ_EOutOfBoundsOfArray::StaticClassInfo,
    &ZQ_TArray::StaticClassInfo,
    &ZQ_EProcessException::StaticClassInfo,
    &ZQ_EProcessNotBound::StaticClassInfo,
    &ZQ_EProcessAlreadyBound::StaticClassInfo,
    &ZQ_ECouldNotCreateProcess::StaticClassInfo,
    &ZQ_ECouldNotFindProcess::StaticClassInfo,
    &ZQ_ECouldNotKillProcess::StaticClassInfo,
    &ZQ_TProcess::StaticClassInfo,
    &ZQ_ESemaphoreException::StaticClassInfo,
    &ZQ_ECouldNotCreateSemaphore::StaticClassInfo,
    &ZQ_ECouldNotLockSemaphore::StaticClassInfo,
    &ZQ_ECouldNotUnlockSemaphore::StaticClassInfo,
    &ZQ_TSemaphore::StaticClassInfo,
    &ZQ_EMutexException::StaticClassInfo,
    &ZQ_ECouldNotCreateMutex::StaticClassInfo,
    &ZQ_ECouldNotLockMutex::StaticClassInfo,
    &ZQ_ECouldNotUnlockMutex::StaticClassInfo,
    &ZQ_TMutex::StaticClassInfo,
    &ZQ_EEventException::StaticClassInfo,
    &ZQ_ECouldNotCreateEvent::StaticClassInfo,
    &ZQ_ECouldNotWaitOnEvent::StaticClassInfo,
    &ZQ_ECouldNotSignalEvent::StaticClassInfo,
    &ZQ_ECouldNotLockEvent::StaticClassInfo,
    &ZQ_ECouldNotUnlockEvent::StaticClassInfo,
    &ZQ_TEvent::StaticClassInfo,
    &ZQ_TDataStream::StaticClassInfo,
    &ZQ_TMemoryStream::StaticClassInfo,
    &ZQ_EPackageException::StaticClassInfo,
    &ZQ_EEndOfPackageReached::StaticClassInfo,
    &ZQ_EWrongTypeInPackage::StaticClassInfo,
    &ZQ_TPackage::StaticClassInfo,
    &ZQ_ESocketException::StaticClassInfo,
    &ZQ_ECouldNotCreateSocket::StaticClassInfo,
    &ZQ_ENoConnectionForAccept::StaticClassInfo,
    &ZQ_ECouldNotReadFromSocket::StaticClassInfo,
    &ZQ_ECouldNotWriteToSocket::StaticClassInfo,
    &ZQ_ECouldNotBindSocket::StaticClassInfo,
    &ZQ_ECouldNotListenOnSocket::StaticClassInfo,
    &ZQ_ESocketTimeOutException::StaticClassInfo,
    &ZQ_TSocket::StaticClassInfo,
    &ZQ_TSocketPair::StaticClassInfo,
    &ZQ_TSocketSet::StaticClassInfo,
    &ZQ_ETimeException::StaticClassInfo,
    &ZQ_ECouldNotGetTime::StaticClassInfo,
    &ZQ_EIllegalTime::StaticClassInfo,
    &ZQ_TTime::StaticClassInfo,
    &ZQ_TInterval::StaticClassInfo,
    &ZQ_ESSLSocketException::StaticClassInfo,
    &ZQ_ESSLHandshakeException::StaticClassInfo,
    &ZQ_TSSLSocket::StaticClassInfo,
    &ZQ_TTextStream::StaticClassInfo,
    &ZQ_TCxxStream::StaticClassInfo,
    &ZQ_EHRException::StaticClassInfo,
    &ZQ_EHRSyntaxError::StaticClassInfo,
    &ZQ_THumanReadableStream::StaticClassInfo,
    &ZQ_TBufferedStream::StaticClassInfo,
    &ZQ_ETreeException::StaticClassInfo,
    &ZQ_ENoMatchingTreeKey::StaticClassInfo,
    &ZQ_EEntryIsNotASubtree::StaticClassInfo,
    &ZQ_ENoMatchingTreeValue::StaticClassInfo,
    &ZQ_TTree::StaticClassInfo,
    &ZQ_EQueueException::StaticClassInfo,
    &ZQ_EOutOfBoundsOfQueue::StaticClassInfo,
    &ZQ_EElementNotInQueue::StaticClassInfo,
    &ZQ_TQueue::StaticClassInfo,
    &ZQ_TConstIterator::StaticClassInfo,
    &ZQ_TIterator::StaticClassInfo,
    &ZQ_EURLException::StaticClassInfo,
    &ZQ_EIllegalURLName::StaticClassInfo,
    &ZQ_EIllegalURLParams::StaticClassInfo,
    &ZQ_EIllegalURLFileName::StaticClassInfo,
    &ZQ_EIllegalURLExtension::StaticClassInfo,
    &ZQ_EIllegalURLEncoding::StaticClassInfo,
    &ZQ_EURLIsNoRelative::StaticClassInfo,
    &ZQ_EURLTopReached::StaticClassInfo,
    &ZQ_ENotALocalURL::StaticClassInfo,
    &ZQ_EURLParameterNotSet::StaticClassInfo,
    &ZQ_ERemovableMediumChanged::StaticClassInfo,
    &ZQ_TURL::StaticClassInfo,
    &ZQ_EFileException::StaticClassInfo,
    &ZQ_ECouldNotOpenFile::StaticClassInfo,
    &ZQ_ECouldNotRemoveFile::StaticClassInfo,
    &ZQ_ECouldNotRenameFile::StaticClassInfo,
    &ZQ_TFile::StaticClassInfo,
    &ZQ_TDataBlock::StaticClassInfo,
    &ZQ_TUnknown::StaticClassInfo,
    &ZQ_EFileInfoException::StaticClassInfo,
    &ZQ_ECouldNotGetFileInfo::StaticClassInfo,
    &ZQ_ECouldNotCreateDirectory::StaticClassInfo,
    &ZQ_ECouldNotCheckFileExistence::StaticClassInfo,
    &ZQ_ENotADirectory::StaticClassInfo,
    &ZQ_TFileInfo::StaticClassInfo,
    &ZQ_EVolumeInfoException::StaticClassInfo,
    &ZQ_ENoSuchDevice::StaticClassInfo,
    &ZQ_TVolumeInfo::StaticClassInfo,
    &ZQ_TBlockStream::StaticClassInfo,
    &ZQ_EDynamicObjectException::StaticClassInfo,
    &ZQ_ECouldNotLoadDynamicObject::StaticClassInfo,
    &ZQ_ECouldNotCopyDynamicObject::StaticClassInfo,
    &ZQ_ECouldNotUnloadDynamicObject::StaticClassInfo,
    &ZQ_EDynamicObjectIsNotLoaded::StaticClassInfo,
    &ZQ_EDynamicObjectSymbolNotFound::StaticClassInfo,
    &ZQ_TDynamicObject::StaticClassInfo,
    &ZQ_EZipStreamException::StaticClassInfo,
    &ZQ_EZipDataIntegrityError::StaticClassInfo,
    &ZQ_EZipNeedsPresetDictionary::StaticClassInfo,
    &ZQ_EZipMemoryError::StaticClassInfo,
    &ZQ_EZipIOError::StaticClassInfo,
    &ZQ_TZipStream::StaticClassInfo,
    &ZQ_TSequenceInputStream::StaticClassInfo,
    &ZQ_TDictIterationInfo::StaticClassInfo,
    &ZQ_TListIterationInfo::StaticClassInfo,
    &ZQ_TArrayIterationInfo::StaticClassInfo,
};

// Set once the whole table has been walked with success, and nothing here sets it back afterwards.
// It is a plain bool without a lock, so the first call of the entry point has to finish before
// another thread makes one.
bool zqInitializationDone = false;

} // namespace

// Takes the size from the array itself, so an added or removed entry changes the count without a
// second edit. The table has 183 entries now, which makes 0 to 182 the valid positions for
// ZQ_InitializationRecord.
ZQ_TUInt32 ZQ_InitializationRecordCount() {
    // Dividing the bytes of the array by the bytes of one entry works because
    // kZQInitializationRecords is a real array in this scope; a pointer to its first entry would
    // give the size of a pointer instead.
    return sizeof(kZQInitializationRecords) / sizeof(kZQInitializationRecords[0]);
}

// Calls the getter at a position counted from zero and hands back its record without initialising
// it. The table's own comment counts from one, so the socket class it places at 110 is found here
// at position 109. A caller can loop from 0 up to the record count, or go on until null comes
// back.
ZQ_TClassInfo* ZQ_InitializationRecord(ZQ_TUInt32 position) {
    // The bound is tested before the table is indexed, so position 182 gives the last record and
    // 183 gives null. The position is unsigned, so a negative number passed by mistake arrives as
    // a very large one and also ends in null.
    return position < ZQ_InitializationRecordCount() ? kZQInitializationRecords[position]()
                                                     : nullptr;
}

// Initialises the records from first to last and reports whether every one agreed. It keeps no
// memory of its own: a direct call goes through the full table each time, even when the entry
// point has already succeeded. Use the entry point where a repeated call should cost nothing.
bool ZQ_InitializeTypeClasses() {
    for (const ZQInitializationGetter getter : kZQInitializationRecords) {
        // The getter runs first and its result is used unchecked, so an entry must return a real
        // record. Initialize is called on the record straight away, before the next getter is
        // reached, which is what makes the table order the initialisation order.
        if (!getter()->Initialize()) {
            // Nothing is rolled back here. If the entry at position 20 refuses, positions 0 to 19
            // stay initialised and 21 onwards have not been touched by this walk.
            return false;
        }
    }
    return true;
}

// C linkage keeps the name unmangled, so the function can be found by this exact spelling from
// outside C++. It may be called repeatedly: after a success it returns true at once, and after a
// failure it tries the table again, calling Initialize once more on records that agreed the first
// time. Initialize therefore has to accept a second call.
extern "C" bool __ZQ_INITIALIZATION_FUNCTION_zqtypes__() {
    if (zqInitializationDone) {
        return true;
    }
    // The result is stored before it is returned, so flag and answer agree. The flag turns true
    // after the last record and not before, which means that code run by an initialiser still sees
    // false if it calls back into this function, and would start a nested walk.
    zqInitializationDone = ZQ_InitializeTypeClasses();
    return zqInitializationDone;
}
