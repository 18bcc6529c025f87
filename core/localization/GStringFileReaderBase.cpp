#include "core/localization/GStringFileReaderBase.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GFileInStream.h"
#include "core/streams/GBin2TextStream.h"
#include "core/streams/GBufferedInStreamDecorator.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"

#include <cstring>
#include <limits>

namespace {

// Language files are read in large steps: they are few and read once.
constexpr int32_t kReadBufferSize = 512 * 1024;
// An id that does not fit 32 bits, or a running id that would leave them.
constexpr int32_t kBadData = 2452;

// Words come from the reader as UTF-16 in machine order; they are compared unit by unit with
// the ASCII keywords of the format.
int32_t GStringFileReaderBaseUnitCount(GString& word) {
    word.MakeUnicode();
    return word.Bytes().Length() / 2;
}

char16_t GStringFileReaderBaseUnitAt(const GString& word, int32_t index) {
    char16_t unit;
    std::memcpy(&unit, word.Bytes().Data() + 2 * index, 2);
    return unit;
}

bool GStringFileReaderBaseStartsWith(GString& word, const char* ascii) {
    const int32_t count = GStringFileReaderBaseUnitCount(word);
    int32_t i = 0;
    for (; ascii[i]; ++i) {
        if (i >= count || GStringFileReaderBaseUnitAt(word, i) != static_cast<unsigned char>(ascii[i]))
            return false;
    }
    return true;
}

bool Is(GString& word, const char* ascii) {
    return GStringFileReaderBaseUnitCount(word) == static_cast<int32_t>(std::strlen(ascii)) && GStringFileReaderBaseStartsWith(word, ascii);
}

GBuffer AsciiBytes(const GString& text) {
    GBuffer bytes;
    text.EncodeInto(bytes, GAsciiEncodingGet());
    return bytes;
}

void DiscardRestOfLine(GBin2TextStream& reader) {
    GString rest;
    reader.ReadTextLine(rest);
}

} // namespace

GStringFileReaderBase::GStringFileReaderBase(const GPathName& path)
    : mPath(path), mEncoding(nullptr), mHasPendingWord(false) {}

GStringFileReaderBase::~GStringFileReaderBase() = default;

const char* GStringFileReaderBase::PlatformSymbol() {
#if defined(__APPLE__)
    return "PM_OS_MACOSX";
#elif defined(_WIN32)
    return "WIN";
#else
    return "PM_OS_LINUX";
#endif
}

void GStringFileReaderBase::Read() {
    GFileInStream file(mPath);
    GBufferedInStreamDecorator buffered(file, kReadBufferSize);
    ReadFrom(buffered);
}

void GStringFileReaderBase::ReadFrom(GBufferedInStream& source) {
    mHasPendingWord = false;
    mPendingWord.Clear();
    GBin2TextStream reader(source, nullptr);
    BeginFile();
    DefinePlatformSymbols();
    ReadTables(reader);
    EndFile();
}

void GStringFileReaderBase::ReadTables(GBin2TextStream& reader) {
    GString word;
    while (NextWord(reader, word)) {
        // Anything outside a table, comments included, is passed over word by word.
        if (!Is(word, "StringTable"))
            continue;
        ReadTableHeader(reader);
        BeginTable();
        if (!ReadTable(reader))
            return;
    }
}

void GStringFileReaderBase::ReadTableHeader(GBin2TextStream& reader) {
    GString language;
    NextWord(reader, language);
    NormalizeLanguage(language);
    mLanguage = language;
    GString encodingName;
    NextWord(reader, encodingName);
    // An unknown name leaves the table without an encoding; the reader goes on in the one it
    // has, and the texts are still stored.
    mEncoding = GetEncodingByName(AsciiBytes(encodingName));
    if (mEncoding)
        reader.SetEncoding(mEncoding);
    DiscardRestOfLine(reader);
}

bool GStringFileReaderBase::ReadTable(GBin2TextStream& reader) {
    int32_t runningId = 0;
    GString word;
    for (;;) {
        if (!NextWord(reader, word))
            return false;
        if (Is(word, "String"))
            ReadEntry(reader, runningId);
        else if (!HandleOtherWord(word, reader))
            return true;
    }
}

void GStringFileReaderBase::ReadEntry(GBin2TextStream& reader, int32_t& runningId) {
    const int32_t id = ReadId(reader, runningId);
    GString text;
    ReadPieces(reader, text);
    AddString(id, text);
    runningId = id;
}

int32_t GStringFileReaderBase::ReadId(GBin2TextStream& reader, int32_t runningId) {
    GString word;
    NextWord(reader, word);
    if (Is(word, "Next,")) {
        if (runningId == std::numeric_limits<int32_t>::max())
            throw GSimpleException(kBadData);
        return runningId + 1;
    }
    // The digits up to the first other character: "12," is 12, a word without digits 0.
    const int32_t count = GStringFileReaderBaseUnitCount(word);
    int64_t value = 0;
    for (int32_t i = 0; i < count; ++i) {
        const char16_t unit = GStringFileReaderBaseUnitAt(word, i);
        if (unit < u'0' || unit > u'9')
            break;
        value = value * 10 + (unit - u'0');
        if (value > std::numeric_limits<int32_t>::max())
            throw GSimpleException(kBadData);
    }
    return static_cast<int32_t>(value);
}

// Quoted pieces, the first on the line of the id and each further one at the start of its own
// line; whatever follows a piece on its line is passed over.
void GStringFileReaderBase::ReadPieces(GBin2TextStream& reader, GString& text) {
    GBuffer joined;
    GString piece;
    reader.SkipWhitespace(false);
    for (;;) {
        const bool closed = reader.ReadQuotedString(piece);
        if (!piece.IsEmpty()) {
            piece.MakeUnicode();
            const GBuffer& units = piece.Bytes();
            // Without a bound, a file of continuation lines could ask for any amount of memory.
            if (joined.Length() > GBin2TextStream::kMaxTextBytes - units.Length())
                throw GSimpleException(GException::kBufferTooLong);
            joined += units;
        }
        // No quote here ends the text, and so does the end of the input inside a piece.
        if (!closed)
            break;
        DiscardRestOfLine(reader);
        reader.SkipWhitespace(false);
    }
    text.Assign(joined, GUnicodeEncodingGet(), true);
}

bool GStringFileReaderBase::NextWord(GBin2TextStream& reader, GString& word) {
    if (mHasPendingWord) {
        mHasPendingWord = false;
        word = mPendingWord;
        mPendingWord.Clear();
        return true;
    }
    return reader.ReadWord(word);
}

bool GStringFileReaderBase::IsDefined(const GString& symbol) const {
    return mDefinedSymbols.IndexOf(symbol) >= 0;
}

void GStringFileReaderBase::DefinePlatformSymbols() {
    mDefinedSymbols.Append(GString(PlatformSymbol()));
}

void GStringFileReaderBase::NormalizeLanguage(GString& word) {
    static const char* const kNames[][2] = {{"English", "enUS"},
                                            {"French", "frFR"},
                                            {"German", "deDE"},
                                            {"Spanish", "esES"},
                                            {"\"Neutral\"", "Neutral"}};
    for (const auto& name : kNames) {
        if (Is(word, name[0])) {
            word = GString(name[1]);
            return;
        }
    }
}

bool GStringFileReaderBase::HandleOtherWord(GString& word, GBin2TextStream& reader) {
    if (GStringFileReaderBaseUnitCount(word) < 2)
        return false;
    if (GStringFileReaderBaseStartsWith(word, "//")) {
        DiscardRestOfLine(reader);
        return true;
    }
    if (GStringFileReaderBaseStartsWith(word, "/*"))
        return SkipComment(word, reader);
    if (GStringFileReaderBaseStartsWith(word, "#"))
        return HandleConditional(word, reader) || HandleUnknownDirective(word, reader);
    return false;
}

// Passes over words up to the one that closes the comment; what follows "*/" in that word is
// read next. False when the input ends first.
bool GStringFileReaderBase::SkipComment(GString& word, GBin2TextStream& reader) {
    GString close("*/");
    GString current(word);
    int32_t start = 2;
    for (;;) {
        const int32_t at = current.Find(close, start);
        if (at >= 0) {
            const int32_t after = at + 2;
            const int32_t rest = GStringFileReaderBaseUnitCount(current) - after;
            if (rest > 0) {
                mPendingWord = current.Mid(after, rest);
                mHasPendingWord = true;
            }
            return true;
        }
        if (!NextWord(reader, current))
            return false;
        start = 0;
    }
}

bool GStringFileReaderBase::HandleUnknownDirective(GString&, GBin2TextStream&) {
    return false;
}

bool GStringFileReaderBase::HandleConditional(GString& word, GBin2TextStream& reader) {
    if (Is(word, "#endif")) {
        DiscardRestOfLine(reader);
        return true;
    }
    const bool ifdef = Is(word, "#ifdef");
    if (!ifdef && !Is(word, "#ifndef"))
        return false;
    GString symbol;
    NextWord(reader, symbol);
    if (IsDefined(symbol) == ifdef)
        DiscardRestOfLine(reader);
    else
        SkipConditionalBlock(reader);
    return true;
}

// Passes over lines up to the #endif that matches, nested blocks included. An unclosed block
// ends with the input.
void GStringFileReaderBase::SkipConditionalBlock(GBin2TextStream& reader) {
    int64_t depth = 1;
    GString word;
    while (depth > 0) {
        reader.SkipWhitespace(true);
        if (!reader.ReadWord(word))
            return;
        if (Is(word, "#ifdef") || Is(word, "#ifndef"))
            ++depth;
        else if (Is(word, "#endif"))
            --depth;
        DiscardRestOfLine(reader);
    }
}

void GStringFileReaderBase::BeginFile() {}

void GStringFileReaderBase::EndFile() {}

void GStringFileReaderBase::BeginTable() {}
