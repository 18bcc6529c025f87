// Builds graphics-state parameter dictionaries from the input bytes, every key holding values
// of every kind (soft-mask dictionaries with random S, BC, TR and G, functions, halftones, fonts,
// nested arrays), and hands each to the object factory: the presence tests and getters must
// answer without failing, and applying it to a fresh graphics state may only end with the
// applying failure (1113000). The applied state is copied into another by every parameter bit,
// and a soft mask it took is read. Never a crash, a hang or unbounded memory.
//
// Bytes: per entry one byte picks the key (of the keys the dictionary knows, plus Type and an
// unknown one), then the value is read recursively: one byte picks its kind, the following bytes
// its contents.
#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "fuzz/FuzzSupport.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOGraphicsStateParameters.h"
#include "model/elements/GOGraphicsState.h"
#include "model/resources/GOExtGStateResource.h"
#include "model/resources/GOSoftMaskDict.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"

#include <cstdint>
#include <memory>

namespace {

// Turns the input into object graphs and drives the graphics-state code with them. One reader
// feeds one builder for up to four rounds, so each choice shifts the meaning of all bytes after
// it. Each round builds a dictionary, wraps it as a resource, queries it, applies it to a new
// state and copies that state. Objects and handles live in an inner scope that closes before the
// document is destroyed.
constexpr int32_t kMaxEntries = 24;
// At this depth Value stops opening containers, which bounds the recursion however long the input
// is.
constexpr int32_t kMaxDepth = 3;
constexpr int32_t kMaxElements = 6;

// A byte modulo the table's length picks the key, so adding or moving an entry changes what
// existing inputs build.
const char* const kKeys[] = {
    "AIS", "BG",  "BG2",   "BM",   "CA", "D",   "FL",  "Font", "HT",
    "HTO", "HTP", "LC",    "LJ",   "LW", "ML",  "OP",  "OPM",  "RI",
    "SA",  "SM",  "SMask", "TK",   "TR", "TR2", "UCR", "UCR2", "UseBlackPtComp",
    "ca",  "op",  "Type",  "Other"};
const char* const kNames[] = {"Identity", "Default", "None",       "ON",         "OFF",
                              "Multiply", "Normal",  "Compatible", "Alpha",      "Luminosity",
                              "Form",     "Type0",   "Type1",      "Saturation", ""};

// A cursor over the input, which it does not own. Reading past the end yields 0 instead of
// failing, so builders need no length checks and simply fall into their zero cases.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    bool AtEnd() const { return mPos >= mSize; }
    uint8_t Byte() { return mPos < mSize ? mData[mPos++] : 0; }
    // Reads the byte as signed, from -128 to 127: 0xFF gives -1.
    int32_t Small() { return static_cast<int8_t>(Byte()); }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPos = 0;
};

// Makes random PDF objects inside one document. Each method takes its choices from the shared
// reader, and the depth argument is passed down to Value, which enforces the limit.
class Builder {
public:
    Builder(const GADoc& doc, Reader& reader) : mDoc(doc), mIn(reader) {}

    GADict ExtGState() {
        const GADict dict(mDoc, GAObjectImp::kCreateIndirect);
        // Gives 0 to 23 entries: a byte of 30 means 6. The loop also stops once the input is used
        // up, so a large count does not pad the dictionary with empty entries.
        const int32_t entries = mIn.Byte() % kMaxEntries;
        for (int32_t i = 0; i < entries && !mIn.AtEnd(); ++i) {
            const char* key = kKeys[mIn.Byte() % (sizeof(kKeys) / sizeof(kKeys[0]))];
            // If the key took the last byte, Value reads 0 and returns a default-constructed
            // object.
            dict.Put(GName(key), Value(0));
        }
        return dict;
    }

private:
    // A direct object is written inside its container, while an indirect one is an object of the
    // document in its own right that others refer to.
    static constexpr uint32_t kDirect = GAObjectImp::kCreateDirect;

    GAObject Name() {
        return GAName(mDoc, GBuffer(kNames[mIn.Byte() % (sizeof(kNames) / sizeof(kNames[0]))]),
                      kDirect);
    }
    // Mixes ordinary numbers with extremes: 1e300 fits no integer type or float, and 70000 exceeds
    // 16 bits. The fractional case steps in sixteenths, so a byte of 24 gives 1.5.
    GAObject Number() {
        switch (mIn.Byte() % 6) {
        case 0:
            return GANumber(mDoc, 1e300, kDirect);
        case 1:
            return GANumber(mDoc, -1e300, kDirect);
        case 2:
            return GANumber(mDoc, 70000, kDirect);
        case 3:
            return GANumber(mDoc, mIn.Small() / 16.0, kDirect);
        default:
            return GANumber(mDoc, mIn.Small(), kDirect);
        }
    }
    // Holds 0 to 5 elements. With numbers set the elements cannot nest; otherwise each is a Value
    // one level deeper.
    GAObject Array(int32_t depth, bool numbers) {
        const GAArray array(mDoc, kDirect);
        const int32_t count = mIn.Byte() % kMaxElements;
        for (int32_t i = 0; i < count; ++i)
            array.Append(numbers ? Number() : Value(depth + 1));
        return array;
    }
    // A dictionary of a few entries of the keys given, each a random value or the entry's
    // usual kind.
    GADict DictOf(std::initializer_list<const char*> keys, int32_t depth, bool indirect) {
        const GADict dict(mDoc, indirect ? GAObjectImp::kCreateIndirect : kDirect);
        for (const char* key : keys) {
            // One byte is spent per key even when the key is left out. After the end of the input
            // the choice is 0, so the remaining keys stay absent.
            switch (mIn.Byte() % 4) {
            case 0:
                break;
            case 1:
                dict.Put(GName(key), Value(depth + 1));
                break;
            case 2:
                dict.Put(GName(key), Name());
                break;
            default:
                dict.Put(GName(key), Number());
                break;
            }
        }
        return dict;
    }
    // Attaches 0 to 15 raw input bytes to the dictionary. PDF requires a stream's dictionary to be
    // direct, so callers must build it that way.
    GAObject Stream(const GADict& dict) {
        GBuffer data;
        const int32_t length = mIn.Byte() % 16;
        for (int32_t i = 0; i < length; ++i) {
            const char byte = static_cast<char>(mIn.Byte());
            data.Append(&byte, 1);
        }
        return GAStream(mDoc, dict, data, false, GTable<GAFilter>());
    }
    GAObject Function(int32_t depth) {
        // A stream's dictionary is a direct object of the stream.
        const bool stream = mIn.Byte() % 3 == 0;
        const GADict dict = DictOf({"Domain", "Range", "C0", "C1", "N", "Size", "Functions",
                                    "Bounds", "Encode", "BitsPerSample"},
                                   depth, !stream);
        // Written after the random entries so that the type is a number from 0 to 5. PDF defines
        // types 0, 2, 3 and 4, which leaves 1 and 5 as unknown types.
        dict.Put("FunctionType", GANumber(mDoc, mIn.Byte() % 6, kDirect));
        // Half of the time a list of numbers is put under Domain, whatever DictOf chose for it, so
        // that more functions get past a first look at their domain.
        if (mIn.Byte() % 2 == 0)
            dict.Put("Domain", Array(depth, true));
        return stream ? Stream(dict) : GAObject(dict);
    }
    // Random values come first, then S and G are often set to plausible ones, so both malformed
    // masks and masks that can be read further occur.
    GAObject SoftMask(int32_t depth) {
        const GADict dict = DictOf({"S", "BC", "TR"}, depth, true);
        if (mIn.Byte() % 2 == 0)
            dict.Put("S", GAName(mDoc, GBuffer(mIn.Byte() % 2 ? "Alpha" : "Luminosity"), kDirect));
        // G is a form stream, an arbitrary value or left as it is, which here means absent because
        // DictOf was not given that key.
        switch (mIn.Byte() % 3) {
        case 0: {
            const GADict form = DictOf({"BBox", "Group", "Matrix"}, depth, false);
            form.Put("Subtype", GAName(mDoc, GBuffer("Form"), kDirect));
            dict.Put("G", Stream(form));
            break;
        }
        case 1:
            dict.Put("G", Value(depth + 1));
            break;
        default:
            break;
        }
        return dict;
    }
    // Builds the two-element array that the Font key takes, a font dictionary followed by a size.
    // The size is a number in three of four cases and an arbitrary value otherwise.
    GAObject Font(int32_t depth) {
        const GADict dict = DictOf({"BaseFont", "Encoding", "FontDescriptor"}, depth, true);
        dict.Put("Type", GAName(mDoc, GBuffer("Font"), kDirect));
        const bool composite = mIn.Byte() % 2 == 0;
        dict.Put("Subtype", GAName(mDoc, GBuffer(composite ? "Type0" : "Type1"), kDirect));
        // A Type0 font gets its descendant in an array, as PDF prescribes; a Type1 font has none.
        if (composite) {
            const GAArray descendants(mDoc, kDirect);
            descendants.Append(DictOf({"Subtype", "W", "DW", "CIDToGIDMap"}, depth, false));
            dict.Put("DescendantFonts", descendants);
        }
        const GAArray entry(mDoc, kDirect);
        entry.Append(dict);
        entry.Append(mIn.Byte() % 4 ? Number() : Value(depth + 1));
        return entry;
    }
    // The recursive centre of the builder: container methods call back into it with a greater
    // depth. Kinds 2 to 5 give numbers and names two chances each.
    GAObject Value(int32_t depth) {
        const uint8_t kind = mIn.Byte() % 14;
        // Kinds from 7 up are the containers. A top-level value has depth 0, so arrays can nest at
        // depths 0, 1 and 2, and a container picked at depth 3 becomes a number.
        if (depth >= kMaxDepth && kind >= 7)
            return Number();
        switch (kind) {
        case 0:
            return GAObject();
        case 1:
            return GABool(mDoc, mIn.Byte() % 2 == 0, kDirect);
        case 2:
        case 3:
            return Number();
        case 4:
        case 5:
            return Name();
        case 6:
            return GAString(mDoc, GBuffer("text"), kDirect);
        case 7:
            return Array(depth, false);
        case 8:
            return Array(depth, true);
        case 9:
            return Function(depth);
        case 10:
            return SoftMask(depth);
        case 11:
            return DictOf({"HalftoneType", "Frequency", "Angle", "SpotFunction", "TransferFunction",
                           "Default"},
                          depth, true);
        case 12:
            return Font(depth);
        default: {
            // Four values, as the transfer array takes them.
            const GAArray array(mDoc, kDirect);
            // Each element is either a function or a name such as Identity, so one array can mix
            // both.
            for (int32_t i = 0; i < 4; ++i)
                array.Append(mIn.Byte() % 2 ? Function(depth + 1) : Name());
            return array;
        }
        }
    }

    GADoc mDoc;
    Reader& mIn;
};

// Runs before the dictionary is applied and catches nothing, so an exception from a presence test
// or getter ends the run as a failure.
void ReadEverything(const GOExtGStateResource& r) {
    // None of these may fail.
    const bool present[] = {
        r.HasAlphaIsShape(),   r.HasBlackGeneration(),   r.HasBlendMode(),
        r.HasFillAlpha(),      r.HasFillOverprint(),     r.HasHalftone(),
        r.HasHalftoneOrigin(), r.HasHalftonePhase(),     r.HasOverprintMode(),
        r.HasSmoothness(),     r.HasSoftMask(),          r.HasStrokeAdjustment(),
        r.HasStrokeAlpha(),    r.HasStrokeOverprint(),   r.HasTextKnockout(),
        r.HasTransfer(),       r.HasUndercolorRemoval(), r.HasBlackPointCompensation()};
    (void)present;
    // The sum serves only to call the three getters; its value is not judged, since the entries
    // may hold extremes.
    const double alphas = r.GetFillAlpha() + r.GetStrokeAlpha() + r.GetSmoothness();
    (void)alphas;
    // Without its keys a setting reads as off.
    Check(r.HasFillOverprint() || !r.GetFillOverprint());
    Check(r.HasStrokeOverprint() || !r.GetStrokeOverprint());
}

// Accepts null, for a state that took no mask. Each getter has its own try block, so a failure in
// one does not keep the others from being called.
void ReadSoftMask(GOSoftMaskDict* mask) {
    if (!mask)
        return;
    try {
        mask->IsAlpha();
    } catch (const GException&) {
    }
    try {
        GTable<double> backdrop;
        mask->GetBackdrop(backdrop);
    } catch (const GException&) {
    }
    try {
        mask->GetTransfer();
    } catch (const GException&) {
    }
    try {
        mask->GetGroupForm();
    } catch (const GException&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Being static, the library start happens once per process and is shared by all inputs.
    static const bool started = GOLibraryStartup();
    Check(started);
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    // A document of the model, whose PDF document holds streams; every handle of it goes before
    // the document does.
    auto document = std::make_unique<GODocument>(true);
    {
        const GADoc doc = document->GetPDFDoc();
        Reader reader(data, size);
        Builder builder(doc, reader);
        for (int32_t round = 0; round < 4 && !reader.AtEnd(); ++round) {
            // The cast also checks the factory's choice of class: a null result or another
            // resource type gives null and fails the check below.
            auto* resource = dynamic_cast<GOExtGStateResource*>(
                factory.GetExtGStateResource(builder.ExtGState()));
            Check(resource != nullptr);
            ReadEverything(*resource);
            // A new state for each round keeps settings of an earlier dictionary from showing up
            // in this one.
            GOGraphicsState state;
            uint32_t flags = 0;
            try {
                // May throw after some settings were applied. The checks below run in that case
                // too, on whatever state and flags were reached.
                resource->ApplyTo(state, flags);
            } catch (const GOSimpleException& e) {
                // Only this exception type is caught, and only with this identifier; anything else
                // counts as a failure.
                Check(e.GetErrorId() == GOExtGStateResource::kCannotApply);
            }
            // No bit outside the known parameters may be reported.
            Check((flags & ~GOGraphicsStateParameters::kAll) == 0);
            ReadSoftMask(state.GetSoftMask());
            GOGraphicsState copy;
            state.CopyParameters(GOGraphicsStateParameters::kAll, copy);
            // Compares pointers: the copy must refer to the very same mask object, or have none
            // when the source has none.
            Check(copy.GetSoftMask() == state.GetSoftMask());
        }
        // Called while the handle is still valid and after the last use of this document's
        // resources, so the factory, which outlives this input, drops its hold on them.
        factory.ForgetDocument(doc);
    }
    // Comes after the scope has released the builder and the document handle, the order the
    // teardown relies on.
    document.reset();
    return 0;
}
