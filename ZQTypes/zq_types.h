#pragma once

// The value types of the server stack's foundation and the forward declarations its headers
// share. Every 8-bit text is UTF-8; a text unit is one UTF-16 code unit.

#include <cstdint>

using ZQ_TInt8 = std::int8_t;
using ZQ_TInt16 = std::int16_t;
using ZQ_TInt32 = std::int32_t;
using ZQ_TInt64 = std::int64_t;
using ZQ_TUInt8 = std::uint8_t;
using ZQ_TUInt16 = std::uint16_t;
using ZQ_TUInt32 = std::uint32_t;
using ZQ_TUInt64 = std::uint64_t;
using ZQ_TBool = bool;
using ZQ_TChar = char;
using ZQ_TFloat = float;
using ZQ_TDouble = double;
using ZQ_TPointer = void*;
using ZQ_TCPointer = const void*;
using ZQ_TUniChar = char16_t;

class ZQ_IInterface;
class ZQ_IPackable;
class ZQ_IPacking;
class ZQ_IUnpacking;
class ZQ_TClassInfo;
class ZQ_TObject;
class ZQ_TString;
class ZQ_TAny;
class ZQ_TList;
class ZQ_EException;
class ZQ_THumanReadableStream;
