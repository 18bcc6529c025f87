#pragma once

// Helpers of the packed-form tests: the class start-up the pack indices come from, packing an
// object into bytes and reading bytes back through a data stream over a memory stream.

#include "ZQTypes/zq_eexception.h"
#include "ZQTypes/zq_tarray.h"
#include "ZQTypes/zq_tdatablock.h"
#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_tdict.h"
#include "ZQTypes/zq_tmemorystream.h"
#include "ZQTypes/zq_tunknown.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

inline void ZQPackedInitialize() {
    ZQ_TClassInfo* records[] = {
        ZQ_TAny::StaticClassInfo(),
        ZQ_TString::StaticClassInfo(),
        ZQ_TList::StaticClassInfo(),
        ZQ_TDict::StaticClassInfo(),
        ZQ_TArray::StaticClassInfo(),
        ZQ_TDataBlock::StaticClassInfo(),
        ZQ_TUnknown::StaticClassInfo(),
        ZQ_TStackEntry::StaticClassInfo(),
        ZQ_TDataStream::StaticClassInfo(),
        ZQ_TMemoryStream::StaticClassInfo(),
        ZQ_TDictIterationInfo::StaticClassInfo(),
    };
    for (ZQ_TClassInfo* record : records) {
        ASSERT_TRUE(record->Initialize()) << record->name;
    }
}

inline std::string ZQPackedHex(const ZQ_TUInt8* bytes, size_t count) {
    std::string hex;
    for (size_t i = 0; i < count; ++i) {
        char two[4];
        std::snprintf(two, sizeof(two), "%s%02x", hex.empty() ? "" : " ", bytes[i]);
        hex += two;
    }
    return hex;
}

inline std::vector<ZQ_TUInt8> ZQPackedBytes(const std::string& hex) {
    std::vector<ZQ_TUInt8> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 3) {
        bytes.push_back(static_cast<ZQ_TUInt8>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// The bytes the data stream writes for one object item.
inline std::string ZQPackedObjectHex(const ZQ_IPackable& object) {
    ZQ_TMemoryStream memory;
    ZQ_TDataStream stream(&memory);
    static_cast<ZQ_IPacking&>(stream).PackObject(object);
    return ZQPackedHex(memory.GetBuffer(), memory.GetSize());
}

// A data stream reading the given bytes.
struct ZQPackedReader {
    explicit ZQPackedReader(const std::string& hex)
        : bytes(ZQPackedBytes(hex)), memory(bytes.data(), static_cast<ZQ_TUInt32>(bytes.size()),
                                            static_cast<ZQ_TUInt32>(bytes.size()), nullptr),
          stream(&memory) {}
    explicit ZQPackedReader(std::vector<ZQ_TUInt8> data)
        : bytes(std::move(data)), memory(bytes.data(), static_cast<ZQ_TUInt32>(bytes.size()),
                                         static_cast<ZQ_TUInt32>(bytes.size()), nullptr),
          stream(&memory) {}
    ZQ_IUnpacking& Unpacker() { return stream; }
    ZQ_TUInt32 Position() { return memory.Tell(); }

    std::vector<ZQ_TUInt8> bytes;
    ZQ_TMemoryStream memory;
    ZQ_TDataStream stream;
};
