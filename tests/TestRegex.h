#pragma once

// Regular expressions for reading the answers of outside tools (ECMAScript grammar, as
// std::regex). std::regex's templates are instantiated once, in TestRegex.cpp: a unit that
// instantiates them itself takes seconds longer to compile under the sanitizers, and the test
// suites have dozens of such units.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testregex {

// One match: the text of each group (0 the whole match; a group that took no part is empty) and
// where the whole match starts in the searched text.
class Match {
public:
    Match() = default;
    Match(std::vector<std::string> groups, size_t position)
        : mGroups(std::move(groups)), mPosition(position) {}

    const std::string& operator[](size_t group) const { return mGroups.at(group); }
    size_t size() const { return mGroups.size(); }
    const std::string& str() const { return mGroups.at(0); }
    size_t position() const { return mPosition; }
    size_t length() const { return mGroups.at(0).size(); }

private:
    std::vector<std::string> mGroups;
    size_t mPosition = 0;
};

class Regex {
public:
    explicit Regex(const std::string& pattern);
    ~Regex();
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;

    // Whether the pattern matches somewhere in text (std::regex_search); match, when given, gets
    // the first match.
    bool Search(const std::string& text, Match* match = nullptr) const;
    // Whether the pattern matches the whole text (std::regex_match).
    bool FullMatch(const std::string& text, Match* match = nullptr) const;
    // Every match in text, in the order std::sregex_iterator walks them.
    std::vector<Match> FindAll(const std::string& text) const;

private:
    struct Pattern;
    std::unique_ptr<Pattern> mPattern;
};

} // namespace testregex
