#pragma once

#include "core/text/GBuffer.h"

#include <cstdint>
#include <exception>
#include <vector>

class GAObject;
struct GAObjectId;
class GAObjectImp;
class GInStream;

// Reads one PDF object from the input, which stands at the first byte of the object (an object
// header "N G obj" or a bare value). Stream data is not read: a stream object gets a window on a
// clone of the input from the first byte after "stream" and its end of line. The object comes
// back unbound (no document). Throws GASimpleException 1000110 when the bytes are no object,
// also when they are one only after recovering from an error; a failure of the input itself is
// passed on as it was thrown. Not reentrant.
GAObject ParsePDFObject(GInStream& input);
// As above, but an object that breaks the grammar is recovered where the grammar allows: a bad
// token inside an array or a dictionary is dropped (with the key it was the value of) and the
// container goes on after it; "stream" with a broken end of line starts the data after the white
// space that follows it; "stream" glued to other letters leaves the dictionary alone. damaged
// tells whether anything was recovered. What cannot be recovered throws as above.
GAObject ParsePDFObject(GInStream& input, bool& damaged);
// As above, for an object known to take about extent bytes of the input (the gap to the next
// object of the file): the first read asks for no more than that (and a little over, for the
// token after the object), instead of a whole piece. Later reads, and every read of an extent
// not above 0, are as above.
GAObject ParsePDFObject(GInStream& input, bool& damaged, int64_t extent);
// As ParsePDFObject(input), for a bare object that is to take the identity id (an object of an
// object stream): its direct objects are made with id's number and generation already, as those
// of an indirect object are (see GAParseContext::SetNumberedWhileBuilding), so that giving it
// the identity needs no walk. The object itself stays direct.
GAObject ParsePDFObjectNumbered(GInStream& input, const GAObjectId& id);

// Bytes the object scanner has examined since the process started, rescans included: each byte
// of input is examined a bounded number of times, whatever the input.
uint64_t GAObjectScannerSteps();
// The storage, in bytes, of the buffers the object scanner keeps for the names and strings of
// later tokens (see GAParseContext::SetScannerBytesKept): a few small ones, none once the layer
// has ended.
int64_t GAObjectScannerKeptBytes();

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
    // The most bytes asked of the input at once.
    static constexpr int32_t kReadPiece = 8192;
    // Asked beyond a known extent at the first read, so that the token after the object (the
    // parser's lookahead) comes with it.
    static constexpr int32_t kExtentSlack = 64;
    // Errors one parse recovers from (a bad token costs one or two); past them the bytes are
    // taken for no object at all rather than an object made of leftovers.
    static constexpr int32_t kMaxRecoveries = 16;

    static void Install();
    static void Remove();
    static bool IsInstalled();

    // Whether the direct objects of an indirect object are made with its number and generation
    // as soon as its header "N G obj" is read (on, the default), or made without and given them
    // by a walk over the finished object (off, the path before). Either way the objects are the
    // same; the switch is for the test that compares the two.
    static void SetNumberedWhileBuilding(bool on);
    static bool IsNumberedWhileBuilding();
    // Whether an extent handed to ParsePDFObject sizes its first read (on, the default) or is
    // ignored (off, the path before), for the test that compares the two.
    static void SetFirstReadSized(bool on);
    // Whether a dictionary key is taken from its bytes (on, the default) or made a name object
    // first, whose bytes are then taken (off, the path before); the same either way.
    static void SetKeysWithoutNameObjects(bool on);
    // Whether the buffers that carry the bytes of names and strings from the scanner go back to
    // it once their bytes are taken, for later tokens to fill (on, the default), or are made for
    // each token and freed after it (off, the path before); the objects are the same either way.
    static void SetScannerBytesKept(bool on);
    static bool IsScannerBytesKept() { return sScannerBytesKept; }
    // Whether a real of few digits is its digits' whole number divided by a power of ten (on, the
    // default), exact where both are exact doubles, or always goes to the general decimal
    // conversion (off, the path before); the same double either way.
    static void SetShortRealDivided(bool on);
    static bool IsShortRealDivided() { return sShortRealDivided; }
    // Bytes the parser has asked of its inputs since the process started.
    static uint64_t GetBytesAsked();

    // The scanner's input: up to n bytes into buffer (fewer only at the end of the input); 0 at
    // the end or without input.
    static int32_t ReadInput(char* buffer, int32_t n);

    // Actions of the grammar. Each returns null when it failed; the failure is kept and the
    // parse then ends. Byte strings handed in are always consumed (given back to the scanner,
    // see GAReturnScannerBytes).
    static GAObjectImp* MakeNumber(double value);
    static GAObjectImp* MakeString(GBuffer* bytes, bool hex);
    static GAObjectImp* MakeName(GBuffer* bytes);
    static GAObjectImp* MakeBool(bool value);
    static GAObjectImp* MakeNull();
    static GAObjectImp* MakeArray();
    static GAObjectImp* AppendToArray(GAObjectImp* array, GAObjectImp* element);
    static GAObjectImp* MakeDict();
    // A key was read. Keys wait for their container as the objects do and count against the same
    // bound, as when they were name objects (a key dropped with a bad value still counts until
    // the parse ends); false when the bound is reached.
    static bool HoldKey(const GBuffer& key);
    // The key's bytes are consumed.
    static GAObjectImp* PutIntoDict(GAObjectImp* dict, GBuffer* key, GAObjectImp* value);
    static GAObjectImp* MakeStream(GAObjectImp* dict, int64_t dataOffset);
    // The header of an indirect object was read: what is made from now on belongs to it.
    static void BeginIndirect(int64_t number, int64_t generation);
    static GAObjectImp* MakeIndirect(int64_t number, int64_t generation, GAObjectImp* object);
    static GAObjectImp* MakeReference(int64_t number, int64_t generation);
    static void Accept(GAObjectImp* object);
    // Keeps what a scanner or action threw, so that it is passed on once the parser is out.
    static void KeepFailure(std::exception_ptr failure);
    // Containers open in this parse: an array or dictionary starts (false when that nests too
    // deep), one ends, whether one is open.
    static bool EnterContainer();
    static void LeaveContainer();
    static bool InContainer();
    // The parse recovered from an error; false when it has recovered from too many.
    static bool NoteDamage();

private:
    friend GAObject ParsePDFObject(GInStream& input, bool& damaged, int64_t extent);
    friend GAObject ParsePDFObjectNumbered(GInStream& input, const GAObjectId& id);

    // The parse itself; numbered, when set, is the identity the direct objects are made with.
    static GAObject Parse(GInStream& input, bool& damaged, int64_t extent,
                          const GAObjectId* numbered);

    GAParseContext();
    ~GAParseContext();

    static GAParseContext& Current();
    // Registers a new object; false (and the object released) when the list is full.
    bool AddPending(GAObjectImp* object);
    // Removes the object from the list, searching from the end; the object keeps the
    // parser's reference, which the caller now owns.
    void TakePending(GAObjectImp* object);
    void ReleasePending();
    // Gives an object just made the number of the indirect object under way, if there is one.
    GAObjectImp* Numbered(GAObjectImp* made) const;

    GAObjectImp* mResult;
    int32_t mObjectCount;
    GInStream* mInput;
    GAObjectImp* mPending[kMaxPending];
    int32_t mPendingCount;
    // Keys read and not yet put into their dictionary (see HoldKey); on the path before, the
    // name objects made for them, the latest last.
    int32_t mHeldKeys;
    std::vector<GAObjectImp*> mKeyNames;
    std::exception_ptr mFailure;
    GBuffer mReadBuffer;
    int32_t mNesting;
    int32_t mRecoveries;
    // The most bytes the next read asks for; 0 when it asks as much as the scanner wants.
    int32_t mNextReadLimit;
    // Whether the header of an indirect object was read, and its number and generation.
    bool mInIndirect;
    uint32_t mIndirectNumber;
    uint16_t mIndirectGeneration;

    static GAParseContext* sContext;
    static bool sNumberedWhileBuilding;
    static bool sFirstReadSized;
    static bool sKeysWithoutNameObjects;
    static bool sScannerBytesKept;
    static bool sShortRealDivided;
    static uint64_t sBytesAsked;
};
