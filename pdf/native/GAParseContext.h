#pragma once

#include "core/text/GBuffer.h"

#include <cstdint>
#include <exception>

class GAObject;
class GAObjectImp;
class GInStream;

// Reads one PDF object from the input, which stands at the first byte of the object (an object
// header "N G obj" or a bare value). Stream data is not read: a stream object gets a window on a
// clone of the input from the first byte after "stream" and its end of line. The object comes
// back unbound (no document). Throws GASimpleException 1000110 when the bytes are no object;
// a failure of the input itself is passed on as it was thrown. Not reentrant.
GAObject ParsePDFObject(GInStream& input);

// The process-wide record of the object parser: the input of the parse under way and the
// objects it has made that no container holds yet. The layer's start installs it and its end
// removes it; the generated parser and scanner reach it through the static operations below.
class GAParseContext {
public:
    // Containers may nest this deep. Later walks over objects (writing, hashing, copying) recurse,
    // so a bound here keeps hostile nesting from exhausting the stack there.
    static constexpr int32_t kMaxNesting = 100;
    // Objects made but not yet taken by a container; a parse needing more fails.
    static constexpr int32_t kMaxPending = 100;
    // A hexadecimal string decoding to more bytes than this is no string.
    static constexpr int32_t kMaxHexStringLength = 65535;

    static void Install();
    static void Remove();
    static bool IsInstalled();

    // The scanner's input: up to n bytes into buffer; 0 at the end or without input.
    static int32_t ReadInput(char* buffer, int32_t n);

    // Actions of the grammar. Each returns null when it failed; the failure is kept and the
    // parse then ends. Byte strings handed in are always consumed.
    static GAObjectImp* MakeNumber(double value);
    static GAObjectImp* MakeString(GBuffer* bytes, bool hex);
    static GAObjectImp* MakeName(GBuffer* bytes);
    static GAObjectImp* MakeBool(bool value);
    static GAObjectImp* MakeNull();
    static GAObjectImp* MakeArray();
    static GAObjectImp* AppendToArray(GAObjectImp* array, GAObjectImp* element);
    static GAObjectImp* MakeDict();
    static GAObjectImp* PutIntoDict(GAObjectImp* dict, GAObjectImp* name, GAObjectImp* value);
    static GAObjectImp* MakeStream(GAObjectImp* dict, int64_t dataOffset);
    static GAObjectImp* MakeIndirect(int64_t number, int64_t generation, GAObjectImp* object);
    static GAObjectImp* MakeReference(int64_t number, int64_t generation);
    static void Accept(GAObjectImp* object);
    // Keeps what a scanner or action threw, so that it is passed on once the parser is out.
    static void KeepFailure(std::exception_ptr failure);

private:
    friend GAObject ParsePDFObject(GInStream& input);

    GAParseContext();
    ~GAParseContext();

    static GAParseContext& Current();
    // Registers a new object; false (and the object released) when the list is full.
    bool AddPending(GAObjectImp* object);
    // Removes the object from the list, searching from the end; the object keeps the
    // parser's reference, which the caller now owns.
    void TakePending(GAObjectImp* object);
    void ReleasePending();

    GAObjectImp* mResult;
    int32_t mObjectCount;
    GInStream* mInput;
    GAObjectImp* mPending[kMaxPending];
    int32_t mPendingCount;
    std::exception_ptr mFailure;
    GBuffer mReadBuffer;

    static GAParseContext* sContext;
};
