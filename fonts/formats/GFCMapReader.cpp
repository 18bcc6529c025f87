/*
 * Reads a CMap program by picking known keywords out of its token stream, without interpreting the
 * language around them. NextToken gathers bytes and Classify names the token, leaving its value in
 * mTokenText or mNumber for whoever asked. ReadProgram takes identity keys itself and hands
 * mapping sections to the section readers; the first such section decides whether the CMap maps to
 * CIDs or to Unicode. ReadIdentity runs the same loop but stores no mappings. All reading state
 * sits in the reader, so it handles one program at a time and is reset on every way out.
 */
#include "fonts/formats/GFCMapReader.h"

#include "core/encodings/GCodeRange.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GFileInStream.h"
#include "core/files/GPathName.h"
#include "core/streams/GInStream.h"
#include "core/text/GHexDigit.h"
#include "core/text/GShortString.h"
#include "core/text/GString.h"
#include "fonts/formats/GFCMapCIDImp.h"
#include "fonts/formats/GFCMapImp.h"
#include "fonts/management/GFCMapUnicodeImp.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFKinds.h"

#include <cstdint>

namespace {

struct Keyword {
    const char* text;
    int32_t kind;
};

// Names keep their slash because NextToken leaves it in the token. The usual closing line
// "CMapName currentdict /CMap defineresource" therefore does not match /CMapName and cannot
// overwrite the name.
constexpr Keyword kKeywords[] = {
    {"begincmap", GFCMapReader::kBeginCMap},
    {"endcmap", GFCMapReader::kEndCMap},
    {"/Registry", GFCMapReader::kRegistry},
    {"/Ordering", GFCMapReader::kOrdering},
    {"/Supplement", GFCMapReader::kSupplement},
    {"/CMapName", GFCMapReader::kCMapName},
    {"/CMapVersion", GFCMapReader::kCMapVersion},
    {"/CMapType", GFCMapReader::kCMapType},
    {"/WMode", GFCMapReader::kWMode},
    {"begincodespacerange", GFCMapReader::kBeginCodeSpaceRange},
    {"endcodespacerange", GFCMapReader::kEndCodeSpaceRange},
    {"beginnotdefrange", GFCMapReader::kBeginNotdefRange},
    {"endnotdefrange", GFCMapReader::kEndNotdefRange},
    {"begincidrange", GFCMapReader::kBeginCIDRange},
    {"endcidrange", GFCMapReader::kEndCIDRange},
    {"beginnotdefchar", GFCMapReader::kBeginNotdefChar},
    {"endnotdefchar", GFCMapReader::kEndNotdefChar},
    {"begincidchar", GFCMapReader::kBeginCIDChar},
    {"endcidchar", GFCMapReader::kEndCIDChar},
    {"beginbfrange", GFCMapReader::kBeginBFRange},
    {"endbfrange", GFCMapReader::kEndBFRange},
    {"beginbfchar", GFCMapReader::kBeginBFChar},
    {"endbfchar", GFCMapReader::kEndBFChar},
    {"usecmap", GFCMapReader::kUseCMap},
};

// Form feed is not among them: it is part of a token.
bool IsBlank(int32_t c) {
    return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

bool IsDigit(int32_t c) {
    return c >= '0' && c <= '9';
}

// Digits beyond what an int holds stay at its largest value.
int32_t LeadingNumber(const GBuffer& token) {
    // 64 bits hold the step past the limit: for "2147483648" the last digit gives 2147483648,
    // which is caught before the cast. Reading stops at the first byte that is no digit, so
    // "12abc" gives 12.
    int64_t value = 0;
    for (int32_t i = 0; i < token.Length() && IsDigit(token.Data()[i]); ++i) {
        value = value * 10 + (token.Data()[i] - '0');
        if (value > INT32_MAX)
            return INT32_MAX;
    }
    return static_cast<int32_t>(value);
}

// Starts behind the "<" and stops at the first byte that is no hex digit, normally the ">". A
// missing last digit counts as 0: "<8A5>" gives 8A 50. Blanks inside the string were already
// dropped by NextToken.
void DecodeHex(const GBuffer& token, GBuffer& bytes) {
    bytes.SetLength(0);
    int32_t high = -1;
    for (int32_t i = 1; i < token.Length(); ++i) {
        const int32_t digit = GHexDigitValue(static_cast<unsigned char>(token.Data()[i]));
        if (digit < 0)
            break;
        if (high < 0) {
            high = digit;
        } else {
            bytes.AppendByte(static_cast<uint8_t>(high * 16 + digit));
            high = -1;
        }
    }
    if (high >= 0)
        bytes.AppendByte(static_cast<uint8_t>(high * 16));
}

// A one-byte destination is the low byte of a UTF-16 unit.
GShortString Destination(const GBuffer& bytes) {
    if (bytes.Length() == 1) {
        const unsigned char widened[2] = {0, static_cast<unsigned char>(bytes.Data()[0])};
        GShortString value;
        value.Assign(widened, 2);
        return value;
    }
    return GShortString(bytes);
}

// GCodeRange holds codes of up to four bytes, and a high code at least as long as the low one;
// anything else comes from a damaged program and maps nothing.
bool MakeRange(const GBuffer& low, const GBuffer& high, GCodeRange& range) {
    if (low.Length() > GCodeRange::kMaxCodeLength || high.Length() < low.Length())
        return false;
    // Only as many bytes of the high code as the low one has are passed on: low 0000 with high
    // 00FFFF makes the range 0000 to 00FF.
    range.Assign(low.Data(), high.Data(), low.Length());
    return true;
}

} // namespace

GFCMapReader::GFCMapReader()
    : mStream(nullptr), mCursor(0), mAtEnd(false), mTokenTooLong(false), mNumber(0) {
    // Marking first bytes from the same table means a keyword added there is found by Classify
    // without further change.
    for (const Keyword& keyword : kKeywords) {
        mKeywords.Set(GBuffer(keyword.text), keyword.kind);
        mKeywordStarts[static_cast<unsigned char>(keyword.text[0])] = true;
    }
}

GFCMapReader::~GFCMapReader() = default;

// Resets first, so nothing left from an earlier program is read as part of this one. Without a
// clone the caller's stream itself is rewound and read.
void GFCMapReader::Start(GInStream& stream) {
    Reset();
    mOwnedStream.reset(stream.Clone());
    mStream = mOwnedStream ? mOwnedStream.get() : &stream;
    mStream->Rewind();
}

void GFCMapReader::Reset() {
    mOwnedStream.reset();
    mStream = nullptr;
    mBuffer.SetLength(0);
    mCursor = 0;
    mAtEnd = false;
    mTokenTooLong = false;
    mNumber = 0;
    mTokenText.SetLength(0);
    mToken.SetLength(0);
}

// The end is remembered: after one failed or empty read the stream is not asked again, and the
// emptied buffer makes NextChar return -1 from then on.
bool GFCMapReader::FillBuffer() {
    mCursor = 0;
    if (mAtEnd || !mStream || mStream->Read(mBuffer, kChunkSize) <= 0) {
        mBuffer.SetLength(0);
        mAtEnd = true;
        return false;
    }
    return true;
}

int32_t GFCMapReader::NextChar() {
    if (mCursor >= mBuffer.Length() && !FillBuffer())
        return -1;
    // The cast keeps a byte of FF at 255; as a signed char it would look like the -1 of the end.
    return static_cast<unsigned char>(mBuffer.Data()[mCursor++]);
}

// c must be the byte just read, since stepping the cursor back ignores its value. Only at the
// front of the buffer is the byte put in anew.
void GFCMapReader::PushBack(int32_t c) {
    if (mCursor > 0) {
        --mCursor;
        return;
    }
    const char byte = static_cast<char>(c);
    mBuffer.ReplaceBytes(0, 0, &byte, 1);
}

// A token is regular when it opens with a slash or an ordinary byte, and the next opening
// delimiter then ends it and is pushed back: "3<00>" gives "3" and "<00>". In a hex string blanks
// are skipped instead of ending the token.
int32_t GFCMapReader::NextToken() {
    mToken.SetLength(0);
    bool regular = false;
    bool hex = false;
    bool parenthesised = false;
    bool skipBlanks = true;
    for (;;) {
        // Setting mAtEnd makes this kEnd final for every loop that reads tokens; the separate flag
        // lets ReadProgram tell an overlong token from a normal end.
        if (mToken.Length() >= kMaxTokenLength) {
            mTokenTooLong = true;
            mAtEnd = true;
            return kEnd;
        }
        const int32_t c = NextChar();
        // A zero byte ends a token as the end of input does. With nothing gathered yet that yields
        // kEnd while mAtEnd is still false, so callers have to test both.
        if (c <= 0)
            break;
        if (IsBlank(c)) {
            if (skipBlanks)
                continue;
            break;
        }
        const uint8_t byte = static_cast<uint8_t>(c);
        if (c == '(') {
            if (regular) {
                PushBack(c);
                break;
            }
            mToken.AppendByte(byte);
            parenthesised = true;
            skipBlanks = false;
        } else if (c == ')') {
            mToken.AppendByte(byte);
            skipBlanks = false;
            if (parenthesised)
                break;
        } else if (c == '<') {
            if (regular) {
                PushBack(c);
                break;
            }
            mToken.AppendByte(byte);
            hex = true;
            skipBlanks = true;
        } else if (c == '>') {
            mToken.AppendByte(byte);
            if (hex)
                break;
            skipBlanks = false;
        } else if (c == '/') {
            // A slash also ends a hex token, which is what makes dictionaries work: in "<<
            // /Registry" the blank is skipped, "<<" ends here, and "/Registry" comes next as a
            // keyword.
            if (regular || hex) {
                PushBack(c);
                break;
            }
            mToken.AppendByte(byte);
            // Only a slash that opens the token starts a name; in "(a/b)" it is plain text.
            regular = mToken.Length() == 1;
            skipBlanks = false;
        } else if (c == '[') {
            if (regular) {
                PushBack(c);
                break;
            }
            // Brackets skip Classify, so mTokenText and mNumber keep the values of earlier tokens.
            return kArrayStart;
        } else if (c == ']') {
            return kArrayEnd;
        } else {
            mToken.AppendByte(byte);
            if (mToken.Length() == 1)
                regular = true;
            if (!hex)
                skipBlanks = false;
        }
    }
    return Classify();
}

// Each kind of token sets only its own value: numbers set mNumber, strings and other words set
// mTokenText, keywords set neither. Callers rely on this for operands that come before their
// keyword, as in "100 begincidrange", where mNumber is still 100 when the section starts.
int32_t GFCMapReader::Classify() {
    if (mToken.IsEmpty())
        return kEnd;
    const char first = mToken.Data()[0];
    // Most tokens are numbers and hex strings, which no keyword starts like.
    if (mKeywordStarts[static_cast<unsigned char>(first)]) {
        if (const int32_t* kind = mKeywords.Find(mToken))
            return *kind;
    }
    if (first == '(') {
        // In "(Japan1)" the parenthesis closes at 7, so 6 bytes from index 1 are taken.
        const int32_t close = mToken.FindByte(')', 1);
        mToken.MidInto(1, close < 0 ? -1 : close - 1, mTokenText);
        return kWord;
    }
    if (IsDigit(first)) {
        mNumber = LeadingNumber(mToken);
        return kNumber;
    }
    if (first == '<') {
        DecodeHex(mToken, mTokenText);
        return kHexString;
    }
    mTokenText = mToken;
    return kWord;
}

// A kEnd from a zero byte does not close a section; only the end keyword or the real end of the
// data does.
bool GFCMapReader::InSection(int32_t kind, int32_t endKind) const {
    return kind != endKind && !(kind == kEnd && mAtEnd);
}

void GFCMapReader::ReadCodeSpaceSection(GFCMapImp& cmap) {
    // The count stands before the keyword and must be copied now, because a number inside the
    // section would overwrite mNumber. Entries beyond the count are left to ReadProgram's loop,
    // which passes over stray strings and the end keyword.
    const int32_t count = mNumber;
    for (int32_t i = 0; i < count; ++i) {
        if (!InSection(NextToken(), kEndCodeSpaceRange))
            return;
        // A copy, since the next token overwrites mTokenText.
        const GBuffer low = mTokenText;
        if (!InSection(NextToken(), kEndCodeSpaceRange))
            return;
        GCodeRange range;
        if (MakeRange(low, mTokenText, range))
            cmap.AddCodeSpaceRange(range);
    }
}

void GFCMapReader::ReadCIDSection(GFCMapCIDImp* cmap, int32_t sectionKind) {
    // Relies on each end keyword's kind following directly after that of its begin keyword; keep
    // that order when adding kinds.
    const int32_t endKind = sectionKind + 1;
    const bool isRange = sectionKind == kBeginCIDRange || sectionKind == kBeginNotdefRange;
    const bool notdef = sectionKind == kBeginNotdefRange || sectionKind == kBeginNotdefChar;
    const int32_t count = mNumber;
    GBuffer low;
    GBuffer high;
    for (int32_t i = 0; i < count; ++i) {
        if (!InSection(NextToken(), endKind))
            return;
        if (cmap)
            low = mTokenText;
        if (isRange) {
            if (!InSection(NextToken(), endKind))
                return;
            if (cmap)
                high = mTokenText;
        }
        if (!InSection(NextToken(), endKind))
            return;
        // Without a CMap the tokens are still consumed, so that ReadProgram goes on behind the
        // section.
        if (!cmap)
            continue;
        const int32_t cid = mNumber;
        if (!isRange) {
            const GShortString code(low);
            if (notdef)
                cmap->AddNotdefChar(code, cid);
            else
                cmap->AddCIDChar(code, cid);
            continue;
        }
        GCodeRange range;
        // The entry's three tokens are already read, so skipping a bad range keeps the following
        // ones in step.
        if (!MakeRange(low, high, range))
            continue;
        if (notdef)
            cmap->AddNotdefRange(range, cid);
        else
            cmap->AddCIDRange(range, cid);
    }
}

void GFCMapReader::ReadBFSection(GFCMapUnicodeImp* cmap, int32_t sectionKind) {
    const int32_t endKind = sectionKind + 1;
    const int32_t count = mNumber;
    GBuffer low;
    GBuffer high;
    for (int32_t i = 0; i < count; ++i) {
        if (!InSection(NextToken(), endKind))
            return;
        if (cmap)
            low = mTokenText;
        if (sectionKind == kBeginBFChar) {
            if (!InSection(NextToken(), endKind))
                return;
            if (cmap)
                cmap->AddMapping(GShortString(low), Destination(mTokenText));
            continue;
        }
        if (!InSection(NextToken(), endKind))
            return;
        if (cmap)
            high = mTokenText;
        int32_t kind = NextToken();
        if (!InSection(kind, endKind))
            return;
        if (kind == kHexString) {
            GCodeRange range;
            if (cmap && MakeRange(low, high, range))
                cmap->AddRangeMapping(range, Destination(mTokenText));
            continue;
        }
        // An array: one destination for each code from the low one on, however many there are.
        GShortString code;
        if (cmap)
            code = GShortString(low);
        // For <0005> <0007> [<0041> <0042> <0043>] this maps 0005 to 0041, 0006 to 0042 and 0007
        // to 0043. The loop also consumes the closing bracket, and the high code is not looked at.
        while ((kind = NextToken()) == kHexString) {
            if (!cmap)
                continue;
            cmap->AddMapping(code, Destination(mTokenText));
            code.Add(1);
        }
        if (!InSection(kind, endKind))
            return;
    }
}

GSharedObject<GFCMapImp> GFCMapReader::Read(GInStream& stream) {
    int32_t mapKind = GFCMapImp::kUndetermined;
    return ReadProgram(stream, true, mapKind);
}

// The stream may go when this returns, because the CMap holds its own compressed copy of the
// program.
GSharedObject<GFCMapImp> GFCMapReader::ReadFile(const GPathName& path) {
    GFileInStream stream(path);
    return Read(stream);
}

// The program is read up to endcmap even here, since the kind comes from its first mapping
// section. The identity stays untouched when the data is no CMap.
bool GFCMapReader::ReadIdentity(GInStream& stream, Identity& identity) {
    int32_t mapKind = GFCMapImp::kUndetermined;
    const GSharedObject<GFCMapImp> cmap = ReadProgram(stream, false, mapKind);
    if (cmap.IsNull())
        return false;
    identity.kind = mapKind == GFCMapImp::kToUnicode ? GFKinds::CMapUnicode() : GFKinds::CMapCID();
    identity.name = cmap->GetName();
    identity.writingMode = cmap->GetWritingMode();
    return true;
}

bool GFCMapReader::ReadFileIdentity(const GPathName& path, Identity& identity) {
    GFileInStream stream(path);
    return ReadIdentity(stream, identity);
}

// Gives null when neither a /CMapName nor a mapping section turned up. Without mappings the result
// stays a plain GFCMapImp, and mapKind alone tells the kind.
GSharedObject<GFCMapImp> GFCMapReader::ReadProgram(GInStream& stream, bool withMappings,
                                                   int32_t& mapKind) {
    GSharedObject<GFCMapImp> cmap;
    mapKind = GFCMapImp::kUndetermined;
    try {
        Start(stream);
        if (!FillBuffer()) {
            Reset();
            return cmap;
        }
        // The program is kept only once it proved to be a CMap: files of every kind reach this
        // reader while fonts are searched, and compressing each of them whole would cost more
        // than reading it.
        cmap = new GFCMapImp(GString(), -1);
        // The constructor used here starts both at 0; -1 keeps a value the program never gave
        // distinct from a real 0.
        cmap->SetVersion(-1);
        cmap->SetSupplement(-1);
        bool valid = false;
        // The first mapping section rules out the other kind for the rest of the program. This is
        // what makes the casts below valid: the CMap is replaced by the matching class once and
        // never changes again.
        bool cidAllowed = true;
        bool bfAllowed = true;
        for (;;) {
            const int32_t kind = NextToken();
            if (kind == kEndCMap || (kind == kEnd && mAtEnd))
                break;
            switch (kind) {
            case kRegistry:
                NextToken();
                cmap->SetRegistry(mTokenText);
                break;
            case kOrdering:
                NextToken();
                cmap->SetOrdering(mTokenText);
                break;
            case kSupplement:
                NextToken();
                cmap->SetSupplement(mNumber);
                break;
            case kCMapVersion:
                NextToken();
                cmap->SetVersion(mNumber);
                break;
            case kCMapType:
                NextToken();
                cmap->SetCMapType(mNumber);
                break;
            case kWMode:
                NextToken();
                cmap->SetWritingMode(mNumber);
                break;
            case kCMapName:
                valid = true;
                NextToken();
                // Drops the slash of the name. SetName leaves the writing mode alone, so it stays
                // 0 unless /WMode sets it.
                cmap->SetName(GString(mTokenText.Mid(1), GAsciiEncodingGet(), true));
                break;
            case kUseCMap:
                // The name comes before its keyword: in "/H usecmap" mTokenText still holds "/H".
                // Only the name is recorded here; no parent is attached.
                cmap->SetUseCMapName(mTokenText.Mid(1));
                break;
            case kBeginCodeSpaceRange:
                ReadCodeSpaceSection(*cmap);
                break;
            case kBeginNotdefRange:
            case kBeginCIDRange:
            case kBeginNotdefChar:
            case kBeginCIDChar:
                if (!cidAllowed)
                    break;
                if (mapKind == GFCMapImp::kUndetermined) {
                    mapKind = GFCMapImp::kToCID;
                    // Identity and code space read so far move into the new object, and later keys
                    // are set on that one.
                    if (withMappings)
                        cmap = new GFCMapCIDImp(*cmap);
                    valid = true;
                    bfAllowed = false;
                }
                ReadCIDSection(withMappings ? static_cast<GFCMapCIDImp*>(cmap.Get()) : nullptr,
                               kind);
                break;
            case kBeginBFRange:
            case kBeginBFChar:
                if (!bfAllowed)
                    break;
                if (mapKind == GFCMapImp::kUndetermined) {
                    mapKind = GFCMapImp::kToUnicode;
                    if (withMappings)
                        cmap = new GFCMapUnicodeImp(*cmap);
                    valid = true;
                    cidAllowed = false;
                }
                ReadBFSection(withMappings ? static_cast<GFCMapUnicodeImp*>(cmap.Get()) : nullptr,
                              kind);
                break;
            default:
                break;
            }
        }
        // A token too long to be one ends the reading: before any mapping the data was no CMap,
        // after one the program is damaged and what was read so far must not pass as all of it.
        if (mTokenTooLong && valid)
            throw GFException(GFException::kCMapNotSupported);
        // A named program without mapping sections, such as one that merely uses another CMap,
        // counts as mapping to CIDs.
        if (!valid) {
            cmap = nullptr;
        } else if (mapKind == GFCMapImp::kUndetermined) {
            mapKind = GFCMapImp::kToCID;
            if (withMappings)
                cmap = new GFCMapCIDImp(*cmap);
        }
        // Comes after parsing because a stream that cannot be cloned is rewound and read again
        // here.
        if (cmap.Get() && withMappings)
            cmap->KeepProgram(stream);
    } catch (...) {
        // Lets go of the stream, so the reader can take another program after a failure.
        Reset();
        throw;
    }
    Reset();
    return cmap;
}
