// Parses the input as one PDF object, recovering from what the grammar allows; the strict parse
// must succeed exactly when nothing was recovered. An object that parses is written out, and the
// text written must parse again, soundly, to an object whose text is as long (number runs
// aside); a stream's raw data is read through its window. Only the parser's own error may end a
// run early.
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/streams/GMemoryOutStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "fuzz/FuzzSupport.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/native/GAObjectNativeImp.h"
#include "pdf/native/GAParseContext.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAStreamImp.h"

#include <cstddef>
#include <cstdint>
#include <memory>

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
