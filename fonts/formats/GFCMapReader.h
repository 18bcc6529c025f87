#pragma once

#include "core/containers/GDict.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"

#include <cstdint>
#include <memory>

class GFCMapCIDImp;
class GFCMapImp;
class GFCMapUnicodeImp;
class GInStream;
class GPathName;

// Reads CMap programs: the PostScript CMap resources published for CID-keyed fonts and the
// ToUnicode CMaps of PDF files. It is no PostScript interpreter: it looks for the keywords it
// knows and, after a section keyword, reads the entries the number before it announced; every
// other token is passed over, comments included.
//
// The first mapping section decides the kind: a cid or notdef section makes a code-to-CID CMap,
// a bf section a code-to-Unicode one, and sections of the other family are passed over after
// that. A program with a name but no mapping is a code-to-CID CMap without mappings.
//
// Reads must not overlap: the process has one reader, in the font loader.
class GFCMapReader {
public:
    // Token kinds of NextToken.
    enum TokenKind : int32_t {
        kEnd = 0,
        kBeginCMap = 1,
        kEndCMap = 2,
        kRegistry = 3,
        kOrdering = 4,
        kSupplement = 5,
        kCMapName = 6,
        kCMapVersion = 7,
        kCMapType = 8,
        kWMode = 9,
        kNumber = 10,
        kWord = 11,
        kHexString = 12,
        kBeginCodeSpaceRange = 13,
        kEndCodeSpaceRange = 14,
        kBeginNotdefRange = 15,
        kEndNotdefRange = 16,
        kBeginCIDRange = 17,
        kEndCIDRange = 18,
        kBeginNotdefChar = 19,
        kEndNotdefChar = 20,
        kBeginCIDChar = 21,
        kEndCIDChar = 22,
        kBeginBFRange = 23,
        kEndBFRange = 24,
        kBeginBFChar = 25,
        kEndBFChar = 26,
        kArrayStart = 27,
        kArrayEnd = 28,
        kUseCMap = 29,
    };
    static constexpr int32_t kChunkSize = 1024;
    // No token of a CMap program comes near this; data with a longer one is no CMap program, and
    // collecting it whole would take memory without bound.
    static constexpr int32_t kMaxTokenLength = 65536;

    GFCMapReader();
    ~GFCMapReader();
    GFCMapReader(const GFCMapReader&) = delete;
    GFCMapReader& operator=(const GFCMapReader&) = delete;

    // The CMap of the program the stream yields from its start, or null when it holds neither
    // a /CMapName nor a mapping section (an empty stream among them). The caller's stream is
    // not moved. Exceptions of the stream pass through.
    GSharedObject<GFCMapImp> Read(GInStream& stream);
    // The same for a file; a file that cannot be opened throws.
    GSharedObject<GFCMapImp> ReadFile(const GPathName& path);

    // What a file search records of a CMap: its kind (GFKinds::CMapCID or CMapUnicode), its name
    // and its writing mode.
    struct Identity {
        GName kind;
        GString name;
        int32_t writingMode = 0;
    };
    // The identity of the CMap that Read would make of the stream, read token by token as Read
    // reads it but without building the mappings or keeping the program: false where Read gives
    // null, and the same exceptions where Read throws.
    bool ReadIdentity(GInStream& stream, Identity& identity);
    // The same for a file; a file that cannot be opened throws.
    bool ReadFileIdentity(const GPathName& path, Identity& identity);

    // The next token of the program being read; sets the number (kNumber) or the token text
    // (kWord, kHexString).
    int32_t NextToken();
    int32_t GetNumber() const { return mNumber; }
    const GBuffer& GetTokenText() const { return mTokenText; }

private:
    void Start(GInStream& stream);
    void Reset();
    // False at the end of the data.
    bool FillBuffer();
    // The next byte, or -1 at the end of the data.
    int32_t NextChar();
    void PushBack(int32_t c);
    int32_t Classify();
    // Whether the token just read may still belong to an entry of the section that endKind
    // closes: the section ends at that keyword and at the end of the data.
    bool InSection(int32_t kind, int32_t endKind) const;
    // Reads the program; without mappings the CMap stays of the base class, mapKind tells what
    // it would have become, and no program is kept.
    GSharedObject<GFCMapImp> ReadProgram(GInStream& stream, bool withMappings, int32_t& mapKind);
    void ReadCodeSpaceSection(GFCMapImp& cmap);
    // A null CMap takes the section's tokens without their mappings.
    void ReadCIDSection(GFCMapCIDImp* cmap, int32_t sectionKind);
    void ReadBFSection(GFCMapUnicodeImp* cmap, int32_t sectionKind);

    std::unique_ptr<GInStream> mOwnedStream;
    GInStream* mStream;
    GBuffer mBuffer;
    int32_t mCursor;
    bool mAtEnd;
    bool mTokenTooLong;
    int32_t mNumber;
    GBuffer mTokenText;
    GDict<GBuffer, int32_t> mKeywords;
    // The first bytes of the keywords.
    bool mKeywordStarts[256] = {};
    // The bytes of the token being collected.
    GBuffer mToken;
};
