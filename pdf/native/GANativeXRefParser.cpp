#include "pdf/native/GANativeXRefParser.h"

#include "core/containers/GDict.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/streams/GStreamTokenizer.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "pdf/native/GAObjectNativeImp.h"
#include "pdf/native/GAParseContext.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAPDFFile.h"
#include "pdf/objects/GASimpleException.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAXRefOriginal.h"

#include <cstring>
#include <limits>
#include <memory>

namespace {

enum : int32_t {
    kXRef = 1,
    kTrailer = 2,
    kPrev = 3,
    kStartXRef = 4,
    kInUse = 5,
    kFree = 6,
    kEOF = 7,
};

const GDict<GBuffer, int32_t>& Keywords() {
    static const GDict<GBuffer, int32_t> keywords = [] {
        GDict<GBuffer, int32_t> table;
        table.Set("xref", kXRef);
        table.Set("trailer", kTrailer);
        table.Set("Prev", kPrev);
        table.Set("startxref", kStartXRef);
        table.Set("n", kInUse);
        table.Set("f", kFree);
        table.Set("%%EOF", kEOF);
        return table;
    }();
    return keywords;
}

// The white space of cross-reference data (no form feed), and "<" so that "trailer<<" splits.
const GTable<uint8_t>& Delimiters() {
    static const GTable<uint8_t> delimiters{0x09, 0x08, 0x0B, 0x0D, 0x0A, 0x00, 0x20, '<'};
    return delimiters;
}

std::unique_ptr<GStreamTokenizer> OpenTokenizer(GAPDFFile& file, int64_t position) {
    return std::make_unique<GStreamTokenizer>(file.NewStreamAt(position), Keywords(), Delimiters());
}

bool IsComment(const GStreamTokenizer& tokenizer) {
    const GBuffer& text = tokenizer.GetTokenText();
    return tokenizer.GetTokenType() == GStreamTokenizer::kWord && !text.IsEmpty() &&
           text.Data()[0] == '%';
}

bool IsLineEnd(const GStreamTokenizer& tokenizer) {
    if (tokenizer.GetTokenType() != GStreamTokenizer::kDelimiter)
        return false;
    const char byte = tokenizer.GetTokenText().Data()[0];
    return byte == '\r' || byte == '\n';
}

// A comment runs to the end of its line.
void SkipCommentRest(GStreamTokenizer& tokenizer) {
    for (;;) {
        const int32_t type = tokenizer.NextToken();
        if (type == GStreamTokenizer::kEnd || IsLineEnd(tokenizer))
            return;
    }
}

// The next token that is neither a delimiter nor a comment; delimiter bytes met on the way are
// appended to skipped when it is given.
int32_t NextSignificant(GStreamTokenizer& tokenizer, GBuffer* skipped = nullptr) {
    for (;;) {
        const int32_t type = tokenizer.NextToken();
        if (type == GStreamTokenizer::kDelimiter) {
            if (skipped != nullptr)
                *skipped += tokenizer.GetTokenText();
            continue;
        }
        if (IsComment(tokenizer)) {
            SkipCommentRest(tokenizer);
            continue;
        }
        return type;
    }
}

// An integer token's value when it lies in [low, high]; otherwise the error.
int64_t IntegerIn(GStreamTokenizer& tokenizer, int32_t type, int64_t low, int64_t high,
                  int32_t error) {
    if (type != GStreamTokenizer::kInteger)
        throw GASimpleException(error);
    const int64_t value = tokenizer.GetLong();
    if (value < low || value > high)
        throw GASimpleException(error);
    return value;
}

bool sLaidOutEntriesRead = true;

bool IsEntryWhiteSpace(char byte) {
    return byte == ' ' || byte == '\r' || byte == '\n';
}

// The value of count digits, or -1 when a byte is no digit.
int64_t DigitsValue(const char* bytes, int32_t count) {
    int64_t value = 0;
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t digit = static_cast<uint8_t>(bytes[i] - '0');
        if (digit > 9)
            return -1;
        value = value * 10 + digit;
    }
    return value;
}

// An entry of a classic table laid out as the format writes it, "oooooooooo ggggg n" after
// the white space that ends the line before, read from the bytes the tokenizer holds and
// taken as its tokens would take it. False, with nothing taken, for any other bytes (fewer
// digits, more spaces, a comment, a chunk's end), which the tokens then read. The byte after
// the keyword must be white space that ends it as a word; it is left to the tokens, which
// skip it as they skip any white space.
bool TakeLaidOutEntry(GStreamTokenizer& tokenizer, int64_t& value, int64_t& generation,
                      bool& inUse) {
    constexpr int32_t kOffsetDigits = 10;
    constexpr int32_t kGenerationDigits = 5;
    constexpr int32_t kEntryBytes = kOffsetDigits + 1 + kGenerationDigits + 1 + 1;
    const char* bytes = nullptr;
    const int32_t held = tokenizer.GetBuffered(bytes);
    int32_t lead = 0;
    while (lead < held && IsEntryWhiteSpace(bytes[lead]))
        ++lead;
    if (held - lead < kEntryBytes + 1)
        return false;
    const char* entry = bytes + lead;
    const char keyword = entry[kEntryBytes - 1];
    if (entry[kOffsetDigits] != ' ' || entry[kOffsetDigits + 1 + kGenerationDigits] != ' ' ||
        (keyword != 'n' && keyword != 'f') || !IsEntryWhiteSpace(entry[kEntryBytes]))
        return false;
    const int64_t offset = DigitsValue(entry, kOffsetDigits);
    const int64_t number = DigitsValue(entry + kOffsetDigits + 1, kGenerationDigits);
    if (offset < 0 || number < 0)
        return false;
    tokenizer.SkipBuffered(lead + kEntryBytes);
    value = offset;
    generation = number;
    inUse = keyword == 'n';
    return true;
}

const GName& SizeKey() {
    static const GName key("Size");
    return key;
}

const GName& WKey() {
    static const GName key("W");
    return key;
}

const GName& IndexKey() {
    static const GName key("Index");
    return key;
}

const GName& PrevKey() {
    static const GName key("Prev");
    return key;
}

const GName& XRefStmKey() {
    static const GName key("XRefStm");
    return key;
}

// A number entry as a 64-bit integer (fraction dropped); 0 when absent or of another kind.
int64_t NumberOrZero(const GADict& dict, const GName& key) {
    const GAObject value = dict.Get(key);
    if (!value.IsValid() || value.GetType() != GAObjectImp::kNumber)
        return 0;
    return GANumber(value).GetLong();
}

// The Prev of a trailer or stream dictionary: 0 when absent. Anything but an integer at or
// past the header breaks the chain, which must not end quietly with sections unread; a section
// read on its own follows no chain and takes a broken Prev as none.
int64_t PrevOf(const GADict& dict, bool followingChain) {
    const GAObject value = dict.Get(PrevKey());
    if (!value.IsValid() || value.IsNull())
        return 0;
    const bool integer = value.GetType() == GAObjectImp::kNumber && GANumber(value).IsInteger() &&
                         GANumber(value).GetLong() >= 0;
    if (integer)
        return GANumber(value).GetLong();
    if (followingChain)
        throw GASimpleException(GAException::kCorruptXRef);
    return 0;
}

} // namespace

GANativeXRefParser::GANativeXRefParser(GADocImp* doc, GAXRefOriginal& xref)
    : GAXRefParser(xref), mDoc(doc) {}

GANativeXRefParser::~GANativeXRefParser() = default;

void GANativeXRefParser::ReadAllSections() {
    mFollowingChain = true;
    int64_t offset = mFile->FindStartXRef(mXRef->GetEndOffset());
    GDict<int64_t, bool> visited;
    while (offset > 0) {
        // Each section is read once, so a Prev chain that points back ends here.
        if (visited.Find(offset) != nullptr)
            throw GASimpleException(GAException::kXRefKeywordMissing);
        visited.Set(offset, true);

        std::unique_ptr<GStreamTokenizer> tokenizer = OpenTokenizer(*mFile, mHeaderOffset + offset);
        const int32_t kind = NextSignificant(*tokenizer);
        int64_t next = 0;
        if (kind == kXRef) {
            mXRef->SetHasClassicTable(true);
            const int64_t consumed = ReadTable(*tokenizer);
            if (consumed > 0) {
                int64_t xrefStm = 0;
                int64_t prev = 0;
                ReadTrailer(offset + consumed, xrefStm, prev);
                next = prev;
                // A hybrid file: the hidden stream lists what only newer readers should see.
                if (xrefStm > 0) {
                    const int64_t streamPrev = ReadXRefStream(xrefStm);
                    if (streamPrev != 0)
                        next = streamPrev;
                }
            }
        } else if (kind == GStreamTokenizer::kInteger) {
            next = ReadXRefStream(offset);
        } else {
            throw GASimpleException(GAException::kXRefKeywordMissing);
        }
        if (next < offset)
            RecordRevisionEnd(*tokenizer, offset);
        offset = next;
    }
    mXRef->RebuildFreeList();
}

int64_t GANativeXRefParser::ReadSectionAt(int64_t offset) {
    std::unique_ptr<GStreamTokenizer> tokenizer = OpenTokenizer(*mFile, mHeaderOffset + offset);
    const int32_t kind = NextSignificant(*tokenizer);
    if (kind == kXRef) {
        mXRef->SetHasClassicTable(true);
        return ReadTable(*tokenizer);
    }
    if (kind == GStreamTokenizer::kInteger)
        return ReadXRefStream(offset);
    throw GASimpleException(GAException::kXRefKeywordMissing);
}

void GANativeXRefParser::SetLaidOutEntriesRead(bool on) {
    sLaidOutEntriesRead = on;
}

int64_t GANativeXRefParser::ReadTable(GStreamTokenizer& tokenizer) {
    static constexpr int64_t kMaxNumber = GAObjectId::kNumberMask;
    static constexpr int64_t kMaxInt32 = std::numeric_limits<int32_t>::max();
    static constexpr int64_t kMaxInt64 = std::numeric_limits<int64_t>::max();
    for (;;) {
        GBuffer lineEnd;
        int32_t type = NextSignificant(tokenizer, &lineEnd);
        mXRef->SetWhitespace(lineEnd);
        if (type == kTrailer)
            return tokenizer.GetConsumed();
        const int64_t first = IntegerIn(tokenizer, type, 0, kMaxNumber, GAException::kCorruptXRef);
        GBuffer separator;
        type = NextSignificant(tokenizer, &separator);
        if (type != GStreamTokenizer::kInteger)
            throw GASimpleException(GAException::kCorruptXRef);
        if (separator.Length() != 1 || separator.Data()[0] != ' ')
            mXRef->SetSingleSpaceSubsections(false);
        // Every entry takes at least three tokens of the file, so the count needs no bound
        // beyond the object numbers it reaches: a short file ends the loop with 1000109.
        const int64_t count = IntegerIn(tokenizer, type, 0, kMaxNumber - first + 1,
                                        GAException::kXRefEntryCountInvalid);
        for (int64_t i = 0; i < count; ++i) {
            int64_t value = 0;
            int64_t generation = 0;
            bool inUse = false;
            if (!sLaidOutEntriesRead || !TakeLaidOutEntry(tokenizer, value, generation, inUse)) {
                value = IntegerIn(tokenizer, NextSignificant(tokenizer), 0, kMaxInt64,
                                  GAException::kXRefEntryCountInvalid);
                generation = IntegerIn(tokenizer, NextSignificant(tokenizer), -kMaxInt32 - 1,
                                       kMaxInt32, GAException::kXRefEntryCountInvalid);
                const int32_t keyword = NextSignificant(tokenizer);
                if (keyword != kInUse && keyword != kFree)
                    throw GASimpleException(GAException::kXRefEntryCountInvalid);
                inUse = keyword == kInUse;
            }
            mXRef->AddEntry(static_cast<uint32_t>(first + i), static_cast<uint16_t>(generation),
                            value, inUse, false, false);
        }
    }
}

void GANativeXRefParser::RecordRevisionEnd(GStreamTokenizer& tokenizer, int64_t offset) {
    // The scan runs through the section's trailer or stream data, which may hold words longer
    // than the tokenizer takes; the revision end is then not known, and the table is still good.
    try {
        for (;;) {
            const int32_t type = tokenizer.NextToken();
            if (type == GStreamTokenizer::kEnd)
                return;
            if (type == kEOF)
                break;
            const GBuffer& text = tokenizer.GetTokenText();
            if (type == GStreamTokenizer::kWord && text.Length() >= 5 &&
                std::memcmp(text.Data(), "%%EOF", 5) == 0)
                break;
        }
        int64_t end = mHeaderOffset + offset + tokenizer.GetConsumed();
        while (tokenizer.NextToken() == GStreamTokenizer::kDelimiter) {
            if (IsLineEnd(tokenizer))
                ++end;
        }
        mXRef->AddSectionOffset(end);
    } catch (const GSimpleException&) {
    }
}

int64_t GANativeXRefParser::ReadXRefStream(int64_t offset) {
    std::unique_ptr<GInStream> input(mFile->NewStreamAt(mHeaderOffset + offset));
    const GAObject object = ParsePDFObject(*input);
    if (!object.IsValid() || object.GetType() != GAObjectImp::kStream)
        throw GASimpleException(GAException::kXRefKeywordMissing);
    if (GAObjectNativeImp* native = GAObjectNativeImp::FromObject(object.GetImp()))
        native->SetDoc(mDoc);
    const GAStream stream(object);
    const GADict dict = stream.GetDict();
    const int32_t size = dict.GetNumber(SizeKey()).GetInt();
    OfferTrailer(dict);
    const GAArray widths = dict.GetArray(WKey());
    const int32_t w1 = widths.GetNumber(0).GetInt();
    const int32_t w2 = widths.GetNumber(1).GetInt();
    const int32_t w3 = widths.GetNumber(2).GetInt();
    GTable<int32_t> index;
    const GAObject indexObject = dict.Get(IndexKey());
    if (indexObject.IsValid() && indexObject.GetType() == GAObjectImp::kArray) {
        const GAArray indexArray(indexObject);
        for (int32_t i = 0; i < indexArray.GetCount(); ++i)
            index.Append(indexArray.GetNumber(i).GetInt());
    }
    GBuffer data;
    const bool whole = stream.GetData(data);
    ReadXRefStreamEntries(data, size, w1, w2, w3, index, whole);
    AddXRefStreamObject(object.GetImp()->GetObjNum(), object.GetImp()->GetGenNum(), offset);
    return PrevOf(dict, mFollowingChain);
}

void GANativeXRefParser::ReadTrailer(int64_t offset, int64_t& xrefStm, int64_t& prev) {
    xrefStm = 0;
    prev = 0;
    std::unique_ptr<GInStream> input(mFile->NewStreamAt(mHeaderOffset + offset));
    const GAObject object = ParsePDFObject(*input);
    // Anything but a dictionary ends the walk at this section without an error.
    if (!object.IsValid() || object.GetType() != GAObjectImp::kDict)
        return;
    if (GAObjectNativeImp* native = GAObjectNativeImp::FromObject(object.GetImp())) {
        native->SetDoc(mDoc);
        native->SetObjectID(GAObjectId::kNumberMask, 0);
    }
    const GADict dict(object);
    OfferTrailer(dict);
    xrefStm = NumberOrZero(dict, XRefStmKey());
    prev = PrevOf(dict, mFollowingChain);
}

void GANativeXRefParser::ReadXRefStreamEntries(const GBuffer& data, int32_t size, int32_t w1,
                                               int32_t w2, int32_t w3, const GTable<int32_t>& index,
                                               bool whole) {
    const int32_t widths[3] = {w1, w2, w3};
    int32_t entrySize = 0;
    for (const int32_t width : widths) {
        if (width < 0 || width > kMaxFieldWidth)
            throw GASimpleException(GAException::kCorruptXRef);
        entrySize += width;
    }
    if (entrySize == 0)
        throw GASimpleException(GAException::kCorruptXRef);

    GTable<int64_t> subsections;
    if (index.GetCount() == 0) {
        subsections.Append(0);
        subsections.Append(size);
    } else {
        for (int32_t i = 0; i + 1 < index.GetCount(); i += 2) {
            subsections.Append(index[i]);
            subsections.Append(index[i + 1]);
        }
    }

    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(data.Data());
    // Entries are taken from the data while it lasts: a count larger than the data ends its
    // subsection early instead of looping over entries that are not there.
    int64_t entriesLeft = data.Length() / entrySize;
    int64_t position = 0;
    for (int32_t s = 0; s + 1 < subsections.GetCount(); s += 2) {
        const int64_t first = subsections[s];
        const int64_t count = subsections[s + 1];
        if (first < 0 || count < 0 || first + count > int64_t(GAObjectId::kNumberMask) + 1)
            throw GASimpleException(GAException::kCorruptXRef);
        const int64_t present = count < entriesLeft ? count : entriesLeft;
        // Data that broke off (a cut or damaged file) lists only the first objects: the rest,
        // among them perhaps the Encrypt dictionary, would be missing. The repair scan finds
        // them all.
        if (!whole && present < count)
            throw GASimpleException(GAException::kCorruptXRef);
        for (int64_t i = 0; i < present; ++i) {
            uint64_t fields[3] = {1, 0, 0};
            for (int32_t f = 0; f < 3; ++f) {
                if (widths[f] == 0)
                    continue;
                uint64_t value = 0;
                for (int32_t b = 0; b < widths[f]; ++b)
                    value = (value << 8) | bytes[position++];
                fields[f] = value;
            }
            if (fields[1] > uint64_t(std::numeric_limits<int64_t>::max()))
                throw GASimpleException(GAException::kCorruptXRef);
            const uint32_t number = static_cast<uint32_t>(first + i);
            const int64_t value = static_cast<int64_t>(fields[1]);
            const uint16_t generation = static_cast<uint16_t>(fields[2] & 0xFFFF);
            switch (fields[0]) {
            case 0:
                mXRef->AddEntry(number, generation, value, false, false, true);
                break;
            case 1:
                mXRef->AddEntry(number, generation, value, true, false, true);
                break;
            case 2:
                // The object stream is named by its number: one no table can hold makes the
                // section corrupt, where the table would otherwise keep a cut-down number.
                if (value > int64_t(GAObjectId::kNumberMask))
                    throw GASimpleException(GAException::kCorruptXRef);
                mXRef->AddEntry(number, 0, value, true, true, true);
                break;
            default:
                throw GASimpleException(GAException::kCorruptXRef);
            }
        }
        entriesLeft -= present;
    }
}

void GANativeXRefParser::AddXRefStreamObject(uint32_t objectNumber, uint16_t generation,
                                             int64_t offset) {
    GAObjectId id;
    id.mRefWord = objectNumber & GAObjectId::kNumberMask;
    id.mGeneration = generation;
    if (!mXRef->IsInUse(id))
        mXRef->AddEntry(objectNumber, generation, offset, true, false, true);
    mXRef->AddXRefStream(id);
}

void GANativeXRefParser::OfferTrailer(const GADict& dict) {
    if (!mXRef->GetTrailer().IsValid())
        mXRef->SetTrailer(dict);
    else if (!mXRef->GetSecondTrailer().IsValid())
        mXRef->SetSecondTrailer(dict);
}
