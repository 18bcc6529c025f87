// Reads the input as one PDF object holding a visitor's custom report messages, as the identity
// header hands it over. A refusal is a fine answer; what was read must write and read again
// without a refusal, keeping exactly the entries that carry a text. Then every dictionary of the
// input goes through the report value reader as it stands and dressed as each value kind.
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "fuzz/FuzzSupport.h"
#include "pdf/native/GAParseContext.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAScratchDoc.h"
#include "report/values/GRDBCustomMessage.h"
#include "report/values/GrLibraryStartup.h"
#include "report/values/GrValue.h"
#include "report/values/GrValueReader.h"
#include "report/values/GrValueTypeNames.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Enough to reach the dictionaries of a custom message's constants and their values.
constexpr int32_t kMaxDepth = 8;
constexpr size_t kMaxDictionaries = 64;

void StartOnce() {
    static const bool started = [] {
        UseOwnScratchFolder();
        Check(GrLibraryInit());
        return true;
    }();
    (void)started;
}

void CollectDictionaries(const GAObject& object, int32_t depth, std::vector<GADict>& out) {
    if (depth > kMaxDepth || out.size() >= kMaxDictionaries)
        return;
    if (object->AsDict()) {
        const GADict dict(object);
        out.push_back(dict);
        GADictIterator entries(dict);
        GAObject value;
        while (entries.NextValue(value))
            CollectDictionaries(value, depth + 1, out);
    } else if (object->AsArray()) {
        const GAArray array(object);
        const int32_t count = array.GetCount();
        for (int32_t i = 0; i < count && out.size() < kMaxDictionaries; ++i)
            CollectDictionaries(array.Get(i), depth + 1, out);
    }
}

void ReadQuietly(const GAObject& stored) {
    try {
        const GrValueRef value = ReadValue(stored);
        Check(!value.IsNull());
    } catch (const GException&) {
        // A damaged value is refused.
    }
}

void CheckRoundTrip(const GRDBCustomMessageTable& table, const GADoc& scratch) {
    int32_t withText = 0;
    for (int32_t i = 0; i < table.Count(); ++i)
        withText += table.At(i).HasText() ? 1 : 0;
    GRDBCustomMessageTable again;
    try {
        again.Read(table.Write(scratch));
    } catch (const GException&) {
        Check(false);
    }
    Check(again.Count() == withText);
    Check(again.HasCustomText() == (withText > 0));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartOnce();
    const GBuffer bytes(data, static_cast<int32_t>(size));
    GAObject object;
    try {
        GMemoryInStream input(bytes);
        bool damaged = false;
        object = ParsePDFObject(input, damaged);
    } catch (const GException&) {
        return 0;
    }
    // Stored messages come from a document; the parser's objects join one by being put there.
    const GADoc scratch = GetSharedScratchDoc();
    const GADict holder(scratch, GAObjectImp::kCreateDirect);
    holder.Put("Input", object);
    object = holder.Get("Input");

    GRDBCustomMessageTable table;
    try {
        table.Read(object);
    } catch (const GException&) {
        // The entries read before the refusal stay and are checked below.
    }
    CheckRoundTrip(table, scratch);

    std::vector<GADict> dictionaries;
    CollectDictionaries(object, 0, dictionaries);
    for (const GADict& dict : dictionaries) {
        ReadQuietly(dict);
        for (int32_t code = 0; code < GrValue::kTypeCount; ++code) {
            dict.Put("Type", GAName(scratch, ValueTypeName(code), GAObjectImp::kCreateDirect));
            ReadQuietly(dict);
        }
    }
    return 0;
}
