// Bytes from outside read as one packed object, keeping unknown classes and not: whatever comes
// back packs, reads back again and is equal to what was read (unless it holds a value that
// equals nothing, such as a NaN, or a tiny float the format does not carry back, whose bytes
// then stay as packed); SkipValue walks the same bytes and passes over exactly what
// the object took. Hostile input ends with a ZQ_EException, never a crash. The sign-in server's
// user record "A_TUser" is among the classes read (it packs nothing and equals nothing).
#include "QJServer/qj_module.h"
#include "ZQTypes/zq_eexception.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_tarray.h"
#include "ZQTypes/zq_tdatablock.h"
#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_tdict.h"
#include "ZQTypes/zq_tmemorystream.h"
#include "ZQTypes/zq_tunknown.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

[[noreturn]] void PackedValueFail(const char* what) {
    std::fprintf(stderr, "PackedValue: %s\n", what);
    std::abort();
}

bool PackedValueInitialize() {
    ZQ_TClassInfo* records[] = {
        ZQ_TAny::StaticClassInfo(),     ZQ_TString::StaticClassInfo(),
        ZQ_TList::StaticClassInfo(),    ZQ_TDict::StaticClassInfo(),
        ZQ_TArray::StaticClassInfo(),   ZQ_TDataBlock::StaticClassInfo(),
        ZQ_TUnknown::StaticClassInfo(), ZQ_TStackEntry::StaticClassInfo(),
    };
    for (ZQ_TClassInfo* record : records) {
        if (!record->Initialize()) {
            return false;
        }
    }
    return __ZQ_INITIALIZATION_FUNCTION_qjserver_c__();
}

std::vector<ZQ_TUInt8> PackedValuePack(const ZQ_IPackable& object) {
    ZQ_TMemoryStream memory;
    ZQ_TDataStream stream(&memory);
    static_cast<ZQ_IPacking&>(stream).PackObject(object);
    return std::vector<ZQ_TUInt8>(memory.GetBuffer(), memory.GetBuffer() + memory.GetSize());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool initialized = PackedValueInitialize();
    if (!initialized) {
        PackedValueFail("the classes did not initialise");
    }
    if (size > 1 << 16) {
        return 0;
    }
    auto* bytes = const_cast<uint8_t*>(data);
    const auto count = static_cast<ZQ_TUInt32>(size);
    for (bool keepUnknown : {true, false}) {
        ZQ_TMemoryStream memory(bytes, count, count, nullptr);
        ZQ_TDataStream stream(&memory);
        std::unique_ptr<ZQ_IPackable> first;
        try {
            first.reset(stream.UnpackNewObject(keepUnknown));
        } catch (const ZQ_EException&) {
            continue;
        }
        const ZQ_TUInt32 taken = memory.Tell();
        // SkipValue passes over the same item.
        ZQ_TMemoryStream again(bytes, count, count, nullptr);
        ZQ_TDataStream skipper(&again);
        try {
            skipper.SkipValue();
        } catch (const ZQ_EException&) {
            PackedValueFail("SkipValue refused an item that unpacked");
        }
        if (again.Tell() != taken) {
            PackedValueFail("SkipValue passed over another length than the object took");
        }
        if (!first) {
            continue;
        }
        std::vector<ZQ_TUInt8> packed;
        try {
            packed = PackedValuePack(*first);
        } catch (const ZQ_EException&) {
            continue; // a value that cannot be packed (a pointer read back from the wire)
        }
        ZQ_TMemoryStream repacked(packed.data(), static_cast<ZQ_TUInt32>(packed.size()),
                                  static_cast<ZQ_TUInt32>(packed.size()), nullptr);
        ZQ_TDataStream reader(&repacked);
        std::unique_ptr<ZQ_IPackable> second;
        try {
            second.reset(reader.UnpackNewObject(true));
        } catch (const ZQ_EException& e) {
            std::fprintf(stderr, "%s\n", e.GetClassName());
            PackedValueFail("a packed object did not read back");
        }
        if (!second || repacked.Tell() != packed.size()) {
            PackedValueFail("a packed object read back short");
        }
        // A value that equals nothing, itself included (a NaN, an any with a tag outside the
        // type codes), cannot be compared. A float word with exponent 0 reads as a value the
        // format itself writes otherwise (the word 00000001 reads as 2^-127, which is written
        // as 0); from the first packing on such bytes stay as they are. Everything else must
        // come back equal.
        if (first->IsEqual(first.get()) && !first->IsEqual(second.get()) &&
            PackedValuePack(*second) != packed) {
            PackedValueFail("an object read back unequal");
        }
    }
    return 0;
}
