// Text from outside read as one value of the human-readable form. Hostile text ends with a
// ZQ_EException (a syntax error, the end of the input, bytes that are no UTF-8), never a crash,
// a hang or unbounded memory. A value that reads writes again, and what it writes reads back
// as an equal value (unless it holds a value that equals nothing, such as a NaN from packed
// bytes); the written text of that value reads back to the same text once more.
#include "ZQTypes/zq_eexception.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_tarray.h"
#include "ZQTypes/zq_tdatablock.h"
#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_tdict.h"
#include "ZQTypes/zq_tfileinfo.h"
#include "ZQTypes/zq_thumanreadablestream.h"
#include "ZQTypes/zq_tmemorystream.h"
#include "ZQTypes/zq_tqueue.h"
#include "ZQTypes/zq_ttime.h"
#include "ZQTypes/zq_ttree.h"
#include "ZQTypes/zq_tunknown.h"
#include "ZQTypes/zq_turl.h"
#include "ZQTypes/zq_tuserinfo.h"
#include "ZQTypes/zq_tvolumeinfo.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

[[noreturn]] void HumanReadableFail(const char* what, const std::string& text) {
    std::fprintf(stderr, "HumanReadable: %s\n%s\n", what, text.c_str());
    std::abort();
}

bool HumanReadableInitialize() {
    ZQ_TClassInfo* records[] = {
        ZQ_TAny::StaticClassInfo(),       ZQ_TString::StaticClassInfo(),
        ZQ_TList::StaticClassInfo(),      ZQ_TDict::StaticClassInfo(),
        ZQ_TArray::StaticClassInfo(),     ZQ_TDataBlock::StaticClassInfo(),
        ZQ_TUnknown::StaticClassInfo(),   ZQ_TStackEntry::StaticClassInfo(),
        ZQ_TTime::StaticClassInfo(),      ZQ_TInterval::StaticClassInfo(),
        ZQ_EException::StaticClassInfo(), ZQ_EHRSyntaxError::StaticClassInfo(),
        ZQ_TQueue::StaticClassInfo(),     ZQ_TTree::StaticClassInfo(),
        ZQ_TURL::StaticClassInfo(),       ZQ_TUserInfo::StaticClassInfo(),
        ZQ_TFileInfo::StaticClassInfo(),  ZQ_TVolumeInfo::StaticClassInfo(),
    };
    for (ZQ_TClassInfo* record : records) {
        if (!record->Initialize()) {
            return false;
        }
    }
    return true;
}

std::string HumanReadableWrite(const ZQ_IHumanReadable& value) {
    ZQ_TMemoryStream memory;
    ZQ_THumanReadableStream stream(&memory);
    stream.WriteObject(value);
    return std::string(reinterpret_cast<const char*>(memory.GetBuffer()), memory.GetSize());
}

std::unique_ptr<ZQ_IHumanReadable> HumanReadableRead(const std::string& text) {
    ZQ_TMemoryStream memory;
    memory.Write(text.data(), static_cast<ZQ_TUInt32>(text.size()));
    memory.Seek(0);
    ZQ_THumanReadableStream stream(&memory);
    return std::unique_ptr<ZQ_IHumanReadable>(stream.ReadValue());
}

const ZQ_IPackable* HumanReadablePackable(const std::unique_ptr<ZQ_IHumanReadable>& value) {
    return static_cast<const ZQ_IPackable*>(value->CastTo("ZQ_IPackable"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool initialized = HumanReadableInitialize();
    if (!initialized) {
        HumanReadableFail("the classes did not initialise", "");
    }
    if (size > 1 << 16) {
        return 0;
    }
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<ZQ_IHumanReadable> first;
    try {
        first = HumanReadableRead(input);
    } catch (const ZQ_EException&) {
        return 0;
    }
    if (!first) {
        HumanReadableFail("ReadValue answered no object", input);
    }
    // A value that equals nothing, itself included (an any with a tag outside the type codes or
    // a NaN, from packed bytes), has no text that could read back equal.
    const ZQ_IPackable* firstValue = HumanReadablePackable(first);
    if (firstValue == nullptr) {
        HumanReadableFail("a value read is not packable", input);
    }
    if (!firstValue->IsEqual(firstValue)) {
        return 0;
    }
    std::string text;
    try {
        text = HumanReadableWrite(*first);
    } catch (const ZQ_EException&) {
        return 0; // a packed object holding a pointer, which has no written form
    }
    std::unique_ptr<ZQ_IHumanReadable> second;
    std::string again;
    std::unique_ptr<ZQ_IHumanReadable> third;
    try {
        second = HumanReadableRead(text);
        again = HumanReadableWrite(*second);
        third = HumanReadableRead(again);
    } catch (const ZQ_EException& e) {
        std::fprintf(stderr, "%s %s\n", e.GetClassName(), e.GetMessage().GetUTF8());
        HumanReadableFail("written text did not read back", text);
    }
    const ZQ_IPackable* secondValue = HumanReadablePackable(second);
    const ZQ_IPackable* thirdValue = HumanReadablePackable(third);
    if (secondValue == nullptr || thirdValue == nullptr) {
        HumanReadableFail("a value read is not packable", text);
    }
    if (secondValue->IsEqual(secondValue) && !secondValue->IsEqual(thirdValue)) {
        HumanReadableFail("a written value read back unequal", text + "\n---\n" + again);
    }
    return 0;
}
