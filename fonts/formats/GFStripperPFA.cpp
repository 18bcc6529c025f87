/*
 * Splits a Type 1 program at "eexec" and presents it with a binary encrypted section. Analyze
 * measures the sections by adding up token lengths on a clone, PFASources turns the measurements
 * into a row of streams around an ASCIIHex decoder, and the connector reads that row as one.
 * GetType1SectionLengths uses the same measurements only to report them.
 */
#include "fonts/formats/GFStripperPFA.h"

#include "core/containers/GDict.h"
#include "core/memory/GSmartPtr.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/streams/GPartialInStream.h"
#include "core/streams/GStreamTokenizer.h"
#include "core/text/GBuffer.h"
#include "fonts/formats/GFStripperASCIIHex.h"
#include "fonts/management/GFException.h"

#include <memory>
#include <mutex>

namespace {

constexpr int32_t kEexec = 1;
// The trailer starts with a run of zeros; 400 of them cannot be encrypted data.
constexpr int64_t kTrailerZeros = 400;

const GDict<GBuffer, int32_t>& EexecKeywords() {
    static GDict<GBuffer, int32_t>* keywords = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        auto* made = new GDict<GBuffer, int32_t>(5);
        made->Set(GBuffer("eexec"), kEexec);
        keywords = made;
    });
    return *keywords;
}

GTable<uint8_t> Delimiters() {
    GTable<uint8_t> delimiters = {0x09, 0x08, 0x0B, 0x0D, 0x0A, 0x00, 0x20};
    // Zero is a delimiter so that each one arrives as its own token and a run can be counted
    // across line ends.
    delimiters.Append('0');
    return delimiters;
}

bool IsHexDigit(uint8_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool Analyze(GInStream& stream, GFType1Sections& sections) {
    std::unique_ptr<GInStream> clone(stream.Clone());
    if (!clone)
        return false;
    clone->Rewind();
    GStreamTokenizer tokens(*clone, EexecKeywords(), Delimiters());

    int64_t position = 0;
    int32_t type;
    for (;;) {
        type = tokens.NextToken();
        if (type == GStreamTokenizer::kEnd)
            return false;
        if (type == kEexec) {
            sections.mEexecOffset = position;
            position += 5;
            break;
        }
        position += tokens.GetTokenText().Length();
    }

    auto isZero = [&] {
        return type == GStreamTokenizer::kDelimiter && tokens.GetTokenText().Length() == 1 &&
               tokens.GetTokenText().Data()[0] == '0';
    };
    type = tokens.NextToken();
    // White space after the keyword is left out of the section, but a '0' already is section data.
    // With "eexec" at 1000 followed by CR LF, mStart is 1007.
    while (type == GStreamTokenizer::kDelimiter && !isZero()) {
        position += 1;
        type = tokens.NextToken();
    }
    sections.mStart = position;
    sections.mEncryptedLength = 0;
    if (type != GStreamTokenizer::kEnd) {
        sections.mEncryptedLength = tokens.GetTokenText().Length();
        type = tokens.NextToken();
    }

    // Zeros and the line ends among them are held in pending until it is clear where they belong.
    // For "AB\n00\nCD" the encrypted length goes from 2 to 3, stays there while pending reaches 3,
    // and ends at 3 + 3 + 2 = 8.
    int64_t zeros = 0;
    int64_t pending = 0;
    bool trailer = false;
    for (; type != GStreamTokenizer::kEnd && !trailer; type = tokens.NextToken()) {
        const GBuffer& text = tokens.GetTokenText();
        if (type == GStreamTokenizer::kDelimiter &&
            (text.Data()[0] == '\n' || text.Data()[0] == '\r')) {
            if (zeros > 0)
                pending += 1;
            else
                sections.mEncryptedLength += 1;
        } else if (isZero()) {
            zeros += 1;
            pending += 1;
            trailer = zeros >= kTrailerZeros;
        } else {
            sections.mEncryptedLength += pending + text.Length();
            pending = 0;
            zeros = 0;
        }
    }
    if (trailer) {
        // The loop above has already fetched the token after the deciding zero, so counting goes
        // on with the current one.
        for (; type != GStreamTokenizer::kEnd; type = tokens.NextToken())
            pending += tokens.GetTokenText().Length();
    }
    sections.mTrailerLength = pending;

    clone->Rewind();
    clone->Skip(sections.mStart);
    GBuffer first;
    // A Type 1 binary section has a non-hexadecimal byte among its first four, so four digits mean
    // text. A section too short to give four bytes is not taken as hexadecimal.
    sections.mHex = clone->Read(first, 4) == 4;
    for (int32_t i = 0; sections.mHex && i < 4; ++i)
        sections.mHex = IsHexDigit(static_cast<uint8_t>(first.Data()[i]));
    return true;
}

GTable<GInStream*> PFASources(GInStream* source) {
    std::unique_ptr<GInStream> owned(source);
    if (!owned)
        throw GFException(GFException::kNoData);
    GFType1Sections sections;
    GTable<GInStream*> sources;
    if (AnalyzeType1Program(*owned, sections) && sections.mHex) {
        owned->Rewind();
        try {
            // The clear text stops right after the keyword, and one line feed replaces whatever
            // white space followed. owned is destroyed on return, so the partial streams must not
            // refer to it afterwards.
            sources.Append(new GPartialInStream(*owned, 0, sections.mEexecOffset + 5));
            sources.Append(new GMemoryInStream(new GBuffer("\n")));
            sources.Append(new GFStripperASCIIHex(
                new GPartialInStream(*owned, sections.mStart, sections.mEncryptedLength)));
            sources.Append(new GPartialInStream(*owned, sections.mStart + sections.mEncryptedLength,
                                                sections.mTrailerLength));
        } catch (...) {
            sources.DeleteAll();
            throw;
        }
        return sources;
    }
    owned->Rewind();
    sources.Append(owned.release());
    return sources;
}

} // namespace

bool AnalyzeType1Program(GInStream& stream, GFType1Sections& sections) {
    try {
        // The sections may be half filled when this ends in an exception, so callers must look at
        // the result before using them.
        return Analyze(stream, sections);
    } catch (const GException&) {
        // A token longer than the tokenizer takes: no Type 1 program of ours.
        return false;
    }
}

bool GetType1SectionLengths(GInStream& stream, int64_t& length1, int64_t& length2,
                            int64_t& length3) {
    GFType1Sections sections;
    if (!AnalyzeType1Program(stream, sections))
        return false;
    // Measured on the stream as given: a hexadecimal section counts its text characters, not the
    // bytes it decodes to.
    length1 = sections.mStart;
    length2 = sections.mEncryptedLength;
    length3 = sections.mTrailerLength;
    return true;
}

GFStripperPFA::GFStripperPFA(GInStream* source) : GInStreamConnector(PFASources(source), true) {}

GFStripperPFA::~GFStripperPFA() = default;
