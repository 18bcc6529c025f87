// Parses the input as one PDF object, recovering from what the grammar allows; the strict parse
// must succeed exactly when nothing was recovered. An object that parses is written out, and the
// text written must parse again, soundly, to an object whose text is as long (number runs
// aside); a stream's raw data is read through its window. The parse on the paths before the
// faster ones (buffers of names and strings made per token, every real through the general
// conversion) gives the same object to the last bit, or fails as well. Only the parser's own
// error may end a run early.
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/streams/GMemoryOutStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "fuzz/FuzzSupport.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/native/GAArrayNativeImp.h"
#include "pdf/native/GADictNativeImp.h"
#include "pdf/native/GANameNativeImp.h"
#include "pdf/native/GAObjectNativeImp.h"
#include "pdf/native/GAParseContext.h"
#include "pdf/native/GAStringNativeImp.h"
#include "pdf/objects/GABoolImp.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GANumberImp.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAStreamImp.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

void StartOnce() {
    static const bool started = [] {
        UseOwnScratchFolder();
        Check(GAInitializePDFLayer());
        return true;
    }();
    (void)started;
}

bool TryParse(const GBuffer& bytes, GAObject& out) {
    GMemoryInStream input(bytes);
    try {
        out = ParsePDFObject(input);
        return true;
    } catch (const GException&) {
        return false;
    }
}

bool TryParseRecovering(const GBuffer& bytes, GAObject& out, bool& damaged) {
    GMemoryInStream input(bytes);
    try {
        out = ParsePDFObject(input, damaged);
        return true;
    } catch (const GException&) {
        return false;
    }
}

GBuffer Written(const GAObject& object) {
    GBuffer text;
    GAObjectNativeImp* native = GAObjectNativeImp::FromObject(object.GetImp());
    if (!native)
        return text;
    GMemoryOutStream out(&text);
    native->Write(out, nullptr);
    return text;
}

// The object in full, as parsed: every byte of its names and strings, the bits of each number,
// keys in slot order, the identity of each part.
std::string Exact(GAObjectImp* object) {
    std::string text = std::to_string(object->GetType()) + ":";
    // A direct object has no identity to ask for; a reference's is the one it names.
    if (object->GetType() != GAObjectImp::kNull &&
        (object->GetType() == GAObjectImp::kReference || !object->IsDirect()))
        text +=
            std::to_string(object->GetObjNum()) + "/" + std::to_string(object->GetGenNum()) + ":";
    switch (object->GetType()) {
    case GAObjectImp::kNull:
        return text;
    case GAObjectImp::kBool:
        return text + (object->AsBool()->GetValue() ? "t" : "f");
    case GAObjectImp::kNumber: {
        const double value = object->AsNumber()->GetReal();
        uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return text + std::to_string(bits);
    }
    case GAObjectImp::kString: {
        auto* string = static_cast<GAStringNativeImp*>(object->AsString());
        const GBuffer& bytes = string->GetStoredBytes();
        return text + (string->IsWriteAsHex() ? "<" : "(") + std::to_string(bytes.Length()) + ":" +
               GBuffer::ToStdString(bytes);
    }
    case GAObjectImp::kName: {
        const GBuffer& bytes = static_cast<GANameNativeImp*>(object->AsName())->GetBytes();
        return text + std::to_string(bytes.Length()) + ":" + GBuffer::ToStdString(bytes);
    }
    case GAObjectImp::kReference:
        return text;
    case GAObjectImp::kArray: {
        auto* array = static_cast<GAArrayNativeImp*>(object->AsArray());
        text += "[";
        for (int32_t i = 0; i < array->GetCount(); ++i)
            text += Exact(array->GetStored(i)) + ",";
        return text + "]";
    }
    case GAObjectImp::kDict: {
        auto* dict = static_cast<GADictNativeImp*>(object->AsDict());
        text += "<<";
        for (int32_t slot = dict->NextSlot(0); slot >= 0; slot = dict->NextSlot(slot + 1)) {
            const GBuffer& key = dict->KeyAtSlot(slot).Text();
            text += std::to_string(key.Length()) + ":" + GBuffer::ToStdString(key) + "=" +
                    Exact(dict->StoredAtSlot(slot)) + ",";
        }
        return text + ">>";
    }
    case GAObjectImp::kStream:
        return text + Exact(object->AsStream()->GetDict().GetImp());
    }
    return text;
}

// The outcome of the recovering parse: the object in full and whether it was damaged, or empty.
std::string ParsedExactly(const GBuffer& bytes) {
    GAObject object;
    bool damaged = false;
    if (!TryParseRecovering(bytes, object, damaged))
        return std::string();
    return Exact(object.GetImp()) + (damaged ? " damaged" : "");
}

// The length of the text with each run of number characters counted as one byte.
int32_t ShapeLength(const GBuffer& text) {
    int32_t length = 0;
    bool inNumber = false;
    for (int32_t i = 0; i < text.Length(); ++i) {
        const char c = text.Data()[i];
        const bool numeric = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+';
        if (!numeric || !inNumber)
            ++length;
        inNumber = numeric;
    }
    return length;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartOnce();
    if (size > (1u << 20))
        return 0;
    const GBuffer input(data, static_cast<int32_t>(size));
    GAObject object;
    bool damaged = false;
    const bool parsed = TryParseRecovering(input, object, damaged);
    const std::string now = parsed ? Exact(object.GetImp()) + (damaged ? " damaged" : "") : "";
    GAParseContext::SetScannerBytesKept(false);
    GAParseContext::SetShortRealDivided(false);
    const std::string before = ParsedExactly(input);
    GAParseContext::SetScannerBytesKept(true);
    GAParseContext::SetShortRealDivided(true);
    Check(before == now);
    GAObject strict;
    Check(TryParse(input, strict) == (parsed && !damaged));
    if (!parsed)
        return 0;
    Check(object.IsValid());
    if (GAStreamImp* stream = object->AsStream()) {
        // A stream whose data lies in another file (/F) is refused with the layer's own error
        // outside a document.
        try {
            std::unique_ptr<GInStream> raw(stream->OpenData(false));
            GBuffer bytes;
            raw->CopyAllTo(bytes);
            Check(bytes.Length() <= input.Length());
        } catch (const GException&) {
            Check(stream->GetDict().HasKey(GName("F")));
        }
    }
    const GBuffer first = Written(object);
    if (first.IsEmpty())
        return 0;
    GAObject again;
    Check(TryParse(first, again));
    bool damagedAgain = false;
    Check(TryParseRecovering(first, again, damagedAgain) && !damagedAgain);
    // Key order follows the dictionaries' slots, which may differ, and small reals are written
    // truncated to six digits, which may drift once more; the rest must stay as long.
    Check(ShapeLength(Written(again)) == ShapeLength(first));
    return 0;
}
