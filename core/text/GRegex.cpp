#include "core/text/GRegex.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

#include <boost/regex.hpp>

#include <cstddef>
#include <cstring>
#include <exception>
#include <iterator>
#include <locale>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

namespace {

struct TextRange {
    const char* first;
    const char* last;
};

// The bytes before the first zero byte.
TextRange TerminatedRange(const GBuffer& bytes) {
    static const char kEmpty[1] = {0};
    const char* data = bytes.Data();
    if (!data || bytes.Length() <= 0)
        return {kEmpty, kEmpty};
    const void* zero = std::memchr(data, 0, static_cast<size_t>(bytes.Length()));
    return {data, zero ? static_cast<const char*>(zero) : data + bytes.Length()};
}

// The classic locale keeps classes such as \w independent of whatever global locale the
// application has set. The engine is handed a copy that ends in a zero byte: its parser looks
// one byte past some constructs (a backslash that ends the pattern inside a set), and past the
// end of a caller's buffer lies whatever memory follows it.
boost::regex Compile(TextRange pattern, bool ignoreCase) {
    const std::string terminated(pattern.first, pattern.last);
    boost::regex compiled;
    compiled.imbue(std::locale::classic());
    boost::regex::flag_type flags = boost::regex::perl;
    if (ignoreCase)
        flags |= boost::regex::icase;
    compiled.assign(terminated.data(), terminated.data() + terminated.size(), flags);
    return compiled;
}

// The engine reports bad patterns and runaway matches (complexity and backtracking-stack
// limits) as std::runtime_error, but some hostile patterns reach standard-library errors of
// other kinds (std::length_error from inside its parser); callers see the core's exception for
// all of them. Running out of memory stays what it is.
template <typename Operation>
auto Guarded(Operation operation) -> decltype(operation()) {
    try {
        return operation();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const GException&) {
        throw;
    } catch (const std::exception&) {
        throw GSimpleException(kRegexFailure);
    }
}

void CollectGroups(const boost::cmatch& match, GTable<GString>& out) {
    GEncoding* utf8 = GUtf8EncodingGet();
    for (size_t i = 0; i < match.size(); ++i) {
        const boost::csub_match& group = match[static_cast<int>(i)];
        if (!group.matched) {
            out.Append(GString(nullptr, 0, utf8, true));
            continue;
        }
        const std::ptrdiff_t length = group.second - group.first;
        out.Append(GString(group.first, static_cast<int>(length), utf8, true));
    }
}

template <typename Run>
bool MatchGroups(const GString& text, const char* pattern, GTable<GString>& out, Run run) {
    out.RemoveAll();
    GBuffer utf8;
    text.EncodeInto(utf8, GUtf8EncodingGet());
    TextRange patternRange{"", ""};
    if (pattern)
        patternRange = {pattern, pattern + std::strlen(pattern)};
    const char* first = utf8.Length() > 0 ? utf8.Data() : "";
    const char* last = first + utf8.Length();
    boost::cmatch match;
    const bool found = Guarded([&] {
        const boost::regex compiled = Compile(patternRange, false);
        return run(first, last, match, compiled);
    });
    if (found)
        CollectGroups(match, out);
    return found;
}

// Writes the replacement's output straight into a byte string, which reports an output that
// outgrows it.
class GBufferAppender {
public:
    using iterator_category = std::output_iterator_tag;
    using value_type = void;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = void;

    explicit GBufferAppender(GBuffer& out) : mOut(&out) {}
    GBufferAppender& operator=(char c) {
        mOut->AppendByte(static_cast<uint8_t>(c));
        return *this;
    }
    GBufferAppender& operator*() { return *this; }
    GBufferAppender& operator++() { return *this; }
    GBufferAppender operator++(int) { return *this; }

private:
    GBuffer* mOut;
};

} // namespace

struct GRegex::Compiled {
    boost::regex regex;
};

GRegex::GRegex(const GBuffer& pattern, bool ignoreCase) {
    const TextRange patternRange = TerminatedRange(pattern);
    mCompiled = Guarded([&] {
        return std::make_shared<const Compiled>(Compiled{Compile(patternRange, ignoreCase)});
    });
}

bool GRegex::Match(const GBuffer& text) const {
    const TextRange textRange = TerminatedRange(text);
    return Guarded(
        [&] { return boost::regex_match(textRange.first, textRange.last, mCompiled->regex); });
}

bool GRegex::Search(const GBuffer& text) const {
    const TextRange textRange = TerminatedRange(text);
    return Guarded(
        [&] { return boost::regex_search(textRange.first, textRange.last, mCompiled->regex); });
}

bool GRegex::SearchGroups(const GString& text, GTable<GString>& out) const {
    out.RemoveAll();
    GBuffer utf8;
    text.EncodeInto(utf8, GUtf8EncodingGet());
    const char* first = utf8.Length() > 0 ? utf8.Data() : "";
    const char* last = first + utf8.Length();
    boost::cmatch match;
    const bool found =
        Guarded([&] { return boost::regex_search(first, last, match, mCompiled->regex); });
    if (found)
        CollectGroups(match, out);
    return found;
}

bool RegexMatch(const GBuffer& text, const GBuffer& pattern, bool ignoreCase) {
    return GRegex(pattern, ignoreCase).Match(text);
}

bool RegexSearch(const GBuffer& text, const GBuffer& pattern, bool ignoreCase) {
    return GRegex(pattern, ignoreCase).Search(text);
}

bool RegexMatchGroups(const GString& text, const char* pattern, GTable<GString>& out) {
    return MatchGroups(text, pattern, out,
                       [](const char* first, const char* last, boost::cmatch& match,
                          const boost::regex& compiled) {
                           return boost::regex_match(first, last, match, compiled);
                       });
}

bool RegexSearchGroups(const GString& text, const char* pattern, GTable<GString>& out) {
    return MatchGroups(text, pattern, out,
                       [](const char* first, const char* last, boost::cmatch& match,
                          const boost::regex& compiled) {
                           return boost::regex_search(first, last, match, compiled);
                       });
}

void GRegex::Replace(GBuffer& out, const GBuffer& text, const GBuffer& replacement) const {
    const TextRange textRange = TerminatedRange(text);
    const TextRange formatRange = TerminatedRange(replacement);
    const std::string format(formatRange.first, formatRange.last);
    // Built apart from out, which may be one of the inputs.
    GBuffer result;
    Guarded([&] {
        boost::regex_replace(GBufferAppender(result), textRange.first, textRange.last,
                             mCompiled->regex, format,
                             boost::match_default | boost::match_not_null | boost::format_perl);
        return 0;
    });
    out.Swap(result);
}

void RegexReplace(GBuffer& out, const GBuffer& text, const GBuffer& pattern,
                  const GBuffer& replacement) {
    GRegex(pattern).Replace(out, text, replacement);
}
