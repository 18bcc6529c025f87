/*
 * Holds the source names and line numbers that exceptions carry as their origin, and the two
 * ZQ_Raise templates that build, mark and throw them. A raise site passes one of the names with a
 * line: a constant from here, 0 where no line is given, or __LINE__. The names are plain literals
 * that live for the whole run, so an exception can keep the pointer.
 */
#pragma once

// The raise sites' source files and the lines the foundation's reports name, and the one raising
// step every site of the foundation follows: construct, record the origin, throw a copy.

#include "ZQTypes/zq_eexception.h"

constexpr const char* kZQ_SourceIInterface = "ZQTypes/Private/Source/zq_iinterface";
constexpr const char* kZQ_SourceTObject = "ZQTypes/Private/Source/zq_tobject";
constexpr const char* kZQ_SourceTString = "ZQTypes/Private/Source/zq_tstring";
constexpr const char* kZQ_SourceTAny = "ZQTypes/Private/Source/zq_tany";
constexpr const char* kZQ_SourceMemAlloc = "ZQTypes/Private/Source/zq_memalloc";
constexpr const char* kZQ_SourceTIterator = "ZQTypes/Private/Source/zq_titerator";
constexpr const char* kZQ_SourceTList = "ZQTypes/Private/Source/zq_tlist";
constexpr const char* kZQ_SourceEException = "ZQTypes/Private/Source/zq_eexception";
// This name has no Private/Source part, unlike its neighbours; it is reported exactly as written.
constexpr const char* kZQ_SourceIStream = "ZQTypes/zq_istream";
constexpr const char* kZQ_SourceTMemoryStream = "ZQTypes/Private/Source/zq_tmemorystream";
constexpr const char* kZQ_SourceTDataStream = "ZQTypes/Private/Source/zq_tdatastream";
constexpr const char* kZQ_SourceTDataBlock = "ZQTypes/Private/Source/zq_tdatablock";
constexpr const char* kZQ_SourceTUnknown = "ZQTypes/Private/Source/zq_tunknown";
constexpr const char* kZQ_SourceTDict = "ZQTypes/Private/Source/zq_tdict";
constexpr const char* kZQ_SourceTArray = "ZQTypes/Private/Source/zq_tarray";
constexpr const char* kZQ_SourceTTextStream = "ZQTypes/Private/Source/zq_ttextstream";
constexpr const char* kZQ_SourceTHumanReadableStream =
    "ZQTypes/Private/Source/zq_thumanreadablestream";
constexpr const char* kZQ_SourceTZipStream = "ZQTypes/Private/Source/zq_tzipstream";
constexpr const char* kZQ_SourceTTime = "ZQTypes/Private/Source/zq_ttime";
constexpr const char* kZQ_SourceTBlockStream = "ZQTypes/Private/Source/zq_tblockstream";
constexpr const char* kZQ_SourceTSequenceInputStream =
    "ZQTypes/Private/Source/zq_tsequenceinputstream";
constexpr const char* kZQ_SourceTCxxStream = "ZQTypes/Private/Source/zq_tcxxstream";
constexpr const char* kZQ_SourceTPackage = "ZQTypes/Private/Source/zq_tpackage";
constexpr const char* kZQ_SourceTBufferedStream = "ZQTypes/Private/Source/zq_tbufferedstream";
constexpr const char* kZQ_SourceTFile = "ZQTypes/Private/Source/zq_tfile";
constexpr const char* kZQ_SourceTQueue = "ZQTypes/Private/Source/zq_tqueue";
constexpr const char* kZQ_SourceTTree = "ZQTypes/Private/Source/zq_ttree";
constexpr const char* kZQ_SourceTThread = "ZQTypes/Private/Source/zq_tthread";
constexpr const char* kZQ_SourceTProcess = "ZQTypes/Private/Source/zq_tprocess";
constexpr const char* kZQ_SourceTSocket = "ZQTypes/Private/Source/zq_tsocket";
constexpr const char* kZQ_SourceTSSLSocket = "ZQTypes/Private/Source/zq_tsslsocket";
constexpr const char* kZQ_SourceTURL = "ZQTypes/Private/Source/zq_turl";
constexpr const char* kZQ_SourceTFileInfo = "ZQTypes/Private/Source/zq_tfileinfo";
constexpr const char* kZQ_SourceTVolumeInfo = "ZQTypes/Private/Source/zq_tvolumeinfo";
constexpr const char* kZQ_SourceTSemaphore = "zq_tsemaphore";
constexpr const char* kZQ_SourceTEvent = "zq_tevent";

// Fixed numbers that do not follow the code: moving a raise site leaves the reported line
// unchanged, unlike __LINE__.
constexpr ZQ_TUInt32 kZQ_LineCastTo = 52;
constexpr ZQ_TUInt32 kZQ_LineCastToMutable = 40;
constexpr ZQ_TUInt32 kZQ_LineIllegalUTF8 = 390;
constexpr ZQ_TUInt32 kZQ_LineFormat = 1776;
constexpr ZQ_TUInt32 kZQ_LinePackBuffer = 1793;
constexpr ZQ_TUInt32 kZQ_LineUnpackBuffer = 1820;

// E needs a default constructor and a SetOrigin whose result offers Throw. Because the function is
// marked noreturn, a value-returning function may end in a raise without a return statement, as
// the conversions of ZQ_TAny do.
template <class E>
[[noreturn]] inline void ZQ_Raise(const char* file, ZQ_TUInt32 line) {
    E exception;
    // SetOrigin takes the line first and the file second, the reverse of this function's own
    // parameters.
    exception.SetOrigin(line, file).Throw();
    // Throw must leave by exception. If it came back, reaching this point would be undefined
    // behaviour.
    __builtin_unreachable();
}

// The same steps for an exception built from a message. The argument count selects the overload,
// so the message goes before file and line.
template <class E>
[[noreturn]] inline void ZQ_Raise(const ZQ_TString& message, const char* file, ZQ_TUInt32 line) {
    E exception(message);
    exception.SetOrigin(line, file).Throw();
    __builtin_unreachable();
}
