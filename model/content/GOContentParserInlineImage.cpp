// The inline images of the content parser: BI, the image dictionary up to ID, the data and the
// search for the EI that ends it.

#include "model/content/GOContentParser.h"

#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOException.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentLexer.h"
#include "model/content/GOSimpleContentLexer.h"
#include "model/resources/GOInlineImage.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int32_t kInlineImageID = 68;
// The most room reserved ahead for the data of one inline image.
constexpr int64_t kInlineReserveLimit = int64_t(16) << 20;

// The bytes that may separate ID from the data, and EI from what follows.
bool IsInlineImageSpace(uint8_t byte) {
    return (byte >= 8 && byte <= 11) || byte == 13 || byte == 32;
}

bool IsAsciiFilterName(const GBuffer& name) {
    return name == GBuffer("ASCIIHexDecode") || name == GBuffer("ASCII85Decode") ||
           name == GBuffer("AHx") || name == GBuffer("A85");
}

} // namespace

bool GOContentParser::ReadInlineImage(GOInlineImage& image) {
    bool ascii = false;
    try {
        ReadInlineImageDictionary(image.GetDictionary());
        ascii = InlineImageIsAsciiEncoded(image.GetDictionary());
    } catch (const GAException&) {
        throw GOSimpleException(kBadInlineImage);
    }
    if (!ascii) {
        // One white-space byte, or CR LF, separates ID from binary data; any other byte is data.
        const uint8_t separator = mLexer->ReadByte();
        if (!IsInlineImageSpace(separator)) {
            mLexer->StepBack();
        } else if (separator == '\r') {
            if (mLexer->ReadByte() != '\n')
                mLexer->StepBack();
        }
    }
    GOGraphicsState state(CurrentState());
    ApplyPatternStates(state, 0);
    image.SetGraphicsState(state);
    image.SetOwnerContent(mContent);
    const bool accepted = ReadInlineImageData(image);
    RecordUsage(GOGraphicsState::UsedPartsOfInlineImage(image.IsImageMask()));
    return accepted;
}

void GOContentParser::ReadInlineImageDictionary(const GADict& dictionary) {
    for (;;) {
        const int32_t keyToken = mLexer->NextToken();
        if (keyToken == kInlineImageID || keyToken == GOSimpleContentLexer::kEnd)
            return;
        // A key that is no name is skipped with its value.
        const bool validKey = keyToken == GOSimpleContentLexer::kName;
        GName key;
        if (validKey)
            key.Assign(mLexer->GetName());
        const int32_t valueToken = mLexer->NextToken();
        if (valueToken == kInlineImageID)
            return;
        if (valueToken == GOSimpleContentLexer::kEnd)
            continue;
        const GAObject value = ReadInlineValue(valueToken, 1, true);
        if (validKey && value.IsValid() && !value.IsNull())
            dictionary.Put(key, value);
    }
}

bool GOContentParser::InlineImageIsAsciiEncoded(const GADict& dictionary) {
    GAObject filter = dictionary.Get(GName("F"));
    if (!filter.IsValid() || filter.IsNull())
        filter = dictionary.Get(GName("Filter"));
    if (!filter.IsValid() || filter.IsNull())
        return false;
    if (filter.GetType() == GAObjectImp::kName)
        return IsAsciiFilterName(GAName(filter).GetValue());
    if (filter.GetType() != GAObjectImp::kArray)
        return false;
    const GAArray filters(filter);
    const int32_t count = filters.GetCount();
    for (int32_t i = 0; i < count; ++i) {
        const GAObject element = filters.Get(i);
        if (!element.IsValid() || element.GetType() != GAObjectImp::kName)
            throw GOSimpleException(kBadInlineImage);
        if (IsAsciiFilterName(GAName(element).GetValue()))
            return true;
    }
    return false;
}

bool GOContentParser::ReadInlineImageData(GOInlineImage& image) {
    // Unfiltered data shorter than the image is refused without asking the image, so binary
    // data full of false "EI"s costs one pass.
    int64_t shortest = 0;
    // Filtered data that decodes at no "EI" (a broken JPEG, a filter that cannot be applied)
    // ends at its first "EI", as other readers end it: the image is dropped, not the content.
    bool filtered = false;
    try {
        GTable<GAFilter> filters;
        image.GetFilters(filters);
        if (filters.GetCount() == 0)
            shortest = image.GetDecodedSize();
        else
            filtered = true;
    } catch (const GException&) {
        shortest = 0;
        filtered = true;
    }
    // Where the first "EI" followed by white space starts in the gathered bytes.
    int32_t firstCandidate = -1;
    GOContentLexer& lexer = *mLexer;
    GBuffer& data = mInlineData;
    data.SetLength(0);
    // Room for the image the dictionary announces, within a bound: a size from the file never
    // reserves more than a content of that size would fill anyway.
    if (shortest > 0)
        data.Reserve(int32_t(std::min<int64_t>(shortest + 16, kInlineReserveLimit)));
    // Past the end the lexer gives 0 with its end flag set; "E" and "I" are never such a byte,
    // so only the third byte needs the flag.
    uint8_t b1 = lexer.ReadByte();
    uint8_t b2 = lexer.ReadByte();
    uint8_t b3 = lexer.ReadByte();
    bool end3 = b3 == 0 && lexer.HitEnd();
    for (;;) {
        if (b1 == 'E' && b2 == 'I' && (end3 || IsInlineImageSpace(b3))) {
            if (firstCandidate < 0)
                firstCandidate = data.Length();
            if (data.Length() >= shortest && image.AcceptData(data))
                return true;
        }
        // With the end read as the third byte no "EI" is left to find.
        if (end3) {
            // The bytes after the first "EI" (those gathered and the two last read) are read
            // again as content, within the content's budget.
            const int32_t from = firstCandidate + 2;
            const int32_t rest = data.Length() + 2 - from;
            if (!filtered || firstCandidate < 0 || rest > mInlineRescanBudget)
                throw GOSimpleException(kBadInlineImage);
            mInlineRescanBudget -= rest;
            data.AppendByte(b1);
            data.AppendByte(b2);
            lexer.ReplayAtEnd(reinterpret_cast<const uint8_t*>(data.Data()) + from, rest);
            // The image keeps the bytes before that "EI" as they are, less the one white-space
            // byte before it, so that writing the content back loses nothing.
            int32_t kept = firstCandidate;
            if (kept > 0 && IsInlineImageSpace(uint8_t(data.Data()[kept - 1])))
                --kept;
            data.SetLength(kept);
            GMemoryInStream stream(data);
            image.ReadData(stream);
            data.SetLength(0);
            return false;
        }
        if (b1 != 'E' && b2 != 'E' && b3 != 'E') {
            // No candidate starts at the three bytes: they and the run up to the next "E" of the
            // block go to the data at once.
            data.AppendByte(b1);
            data.AppendByte(b2);
            data.AppendByte(b3);
            lexer.ReadRun('E', data);
            b1 = lexer.ReadByte();
            b2 = lexer.ReadByte();
            b3 = lexer.ReadByte();
        } else {
            data.AppendByte(b1);
            b1 = b2;
            b2 = b3;
            b3 = lexer.ReadByte();
        }
        end3 = b3 == 0 && lexer.HitEnd();
    }
}
