#pragma once

#include "core/streams/GException.h"

#include <cstdint>
#include <memory>

class GBuffer;
class GString;
template <typename T>
class GTable;

// Regular expressions in Perl syntax on the core's strings. Byte strings are read up to their
// first zero byte; text strings are matched in UTF-8.
//
// Patterns come from profiles and settings, so a pattern that does not compile, and a match
// that runs past the engine's bounds on backtracking, throw GSimpleException(kRegexFailure)
// instead of the engine's own exception or an endless match.

constexpr int32_t kRegexFailure = GException::kGeneral;

// A pattern compiled once for many matches, under the rules and failures of the functions below
// (which compile on every call).
class GRegex {
public:
    // Throws GSimpleException(kRegexFailure) for a pattern that does not compile.
    explicit GRegex(const GBuffer& pattern, bool ignoreCase = false);

    bool Match(const GBuffer& text) const;
    bool Search(const GBuffer& text) const;
    bool SearchGroups(const GString& text, GTable<GString>& out) const;
    // As RegexReplace below with this pattern.
    void Replace(GBuffer& out, const GBuffer& text, const GBuffer& replacement) const;

private:
    struct Compiled;
    // Shared, so copies are cheap; the compiled form is never changed after construction.
    std::shared_ptr<const Compiled> mCompiled;
};

// The whole text matches. ignoreCase folds ASCII letters in the engine.
bool RegexMatch(const GBuffer& text, const GBuffer& pattern, bool ignoreCase = false);
// Some part of the text matches.
bool RegexSearch(const GBuffer& text, const GBuffer& pattern, bool ignoreCase = false);

// As RegexMatch and RegexSearch; out (emptied first) receives the whole match, then every
// group, a group that took no part giving an empty string.
bool RegexMatchGroups(const GString& text, const char* pattern, GTable<GString>& out);
bool RegexSearchGroups(const GString& text, const char* pattern, GTable<GString>& out);

// Every non-empty match replaced by the Perl-style format ($&, $1 ...); the rest is copied.
void RegexReplace(GBuffer& out, const GBuffer& text, const GBuffer& pattern,
                  const GBuffer& replacement);
