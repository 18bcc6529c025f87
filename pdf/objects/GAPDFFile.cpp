#include "pdf/objects/GAPDFFile.h"

#include "core/text/GBuffer.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GASimpleException.h"

#include <algorithm>
#include <string_view>

namespace {

std::string_view View(const GBuffer& bytes) {
    return bytes.IsEmpty() ? std::string_view()
                           : std::string_view(bytes.Data(), static_cast<size_t>(bytes.Length()));
}

bool IsStartXRefSpace(char c) {
    return c == '\b' || c == '\t' || c == '\n' || c == '\v' || c == '\r' || c == ' ';
}

// The bytes after "startxref" that the number may take.
constexpr int32_t kStartXRefNumberLength = 15;

bool sStartXRefNumberFromTail = true;

} // namespace

void GAPDFFile::SetStartXRefNumberFromTail(bool on) {
    sStartXRefNumberFromTail = on;
}

GAPDFFile::~GAPDFFile() = default;

int32_t GAPDFFile::GetHeaderOffset() {
    if (mHeaderOffset != -1)
        return mHeaderOffset;
    GBuffer start;
    SetPosition(0);
    Read(start, kHeaderSearchLength);
    const std::string_view text = View(start);
    size_t found = text.find("%PDF-");
    if (found == std::string_view::npos) {
        // A PostScript job header that names the PDF version on its own line stands in for the
        // PDF header.
        found = text.find("%!PS-Adobe-");
        if (found == std::string_view::npos)
            throw GASimpleException(GAException::kHeaderMissing);
        const size_t version = text.find(" PDF-", found + 1);
        const size_t nextComment = text.find('%', found + 1);
        if (version == std::string_view::npos ||
            (nextComment != std::string_view::npos && nextComment < version))
            throw GASimpleException(GAException::kHeaderMissing);
    }
    mHeaderOffset = static_cast<int32_t>(found);
    return mHeaderOffset;
}

int64_t GAPDFFile::FindStartXRef(int64_t end) {
    static constexpr std::string_view kKeyword = "startxref";
    if (end <= 0)
        throw GASimpleException(GAException::kTrailerMissing);
    const int64_t tailStart = std::max<int64_t>(0, end - kStartXRefSearchLength);
    GBuffer tail;
    SetPosition(tailStart);
    Read(tail, static_cast<int32_t>(end - tailStart));
    const size_t keyword = View(tail).rfind(kKeyword);
    if (keyword == std::string_view::npos)
        throw GASimpleException(GAException::kTrailerMissing);
    // One end-of-line byte after the keyword is skipped unread.
    const int64_t numberStart = tailStart + static_cast<int64_t>(keyword + kKeyword.size()) + 1;
    const int64_t tailEnd = tailStart + tail.Length();
    std::string_view digits;
    GBuffer number;
    // The tail holds the number when it holds all the bytes a read of it would give: the
    // whole length, or everything up to the end of the file.
    if (sStartXRefNumberFromTail && numberStart <= tailEnd &&
        (numberStart + kStartXRefNumberLength <= tailEnd || (tailEnd == end && end == GetSize()))) {
        const int64_t count = std::min<int64_t>(kStartXRefNumberLength, tailEnd - numberStart);
        if (count <= 0)
            throw GASimpleException(GAException::kTrailerMissing);
        // Where the read would have left the file.
        SetPosition(numberStart + count);
        digits = View(tail).substr(static_cast<size_t>(numberStart - tailStart),
                                   static_cast<size_t>(count));
    } else {
        SetPosition(numberStart);
        if (Read(number, kStartXRefNumberLength) <= 0)
            throw GASimpleException(GAException::kTrailerMissing);
        digits = View(number);
    }
    size_t i = 0;
    while (i < digits.size() && IsStartXRefSpace(digits[i]))
        ++i;
    bool negative = false;
    if (i < digits.size() && (digits[i] == '-' || digits[i] == '+'))
        negative = digits[i++] == '-';
    // Fifteen digits at most: no overflow.
    int64_t value = 0;
    for (; i < digits.size() && digits[i] >= '0' && digits[i] <= '9'; ++i)
        value = value * 10 + (digits[i] - '0');
    if (negative || value <= 0)
        throw GASimpleException(GAException::kTrailerMissing);
    return value;
}

int64_t GAPDFFile::FindTrailer(int64_t end) {
    static constexpr std::string_view kKeyword = "trailer";
    static constexpr int32_t kBlock = 128;
    int64_t position = FindStartXRef(end) + GetHeaderOffset();
    // Blocks overlap by one keyword length less one, so a keyword across a block border is
    // still seen whole.
    GBuffer block;
    for (;;) {
        SetPosition(position);
        if (Read(block, kBlock) <= 0)
            return 0;
        const std::string_view text = View(block);
        const size_t found = text.find(kKeyword);
        if (found != std::string_view::npos)
            return position + static_cast<int64_t>(found + kKeyword.size());
        if (text.size() < kKeyword.size())
            return 0;
        position += static_cast<int64_t>(text.size() - (kKeyword.size() - 1));
    }
}
