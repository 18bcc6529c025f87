#include "tests/TestRegex.h"

#include <regex>

namespace testregex {

namespace {

Match MatchOf(const std::smatch& found) {
    std::vector<std::string> groups;
    groups.reserve(found.size());
    for (size_t i = 0; i < found.size(); ++i)
        groups.push_back(found[i].str());
    return Match(std::move(groups), static_cast<size_t>(found.position(0)));
}

} // namespace

struct Regex::Pattern {
    std::regex regex;
};

Regex::Regex(const std::string& pattern) : mPattern(new Pattern{std::regex(pattern)}) {}

Regex::~Regex() = default;

bool Regex::Search(const std::string& text, Match* match) const {
    std::smatch found;
    if (!std::regex_search(text, found, mPattern->regex))
        return false;
    if (match)
        *match = MatchOf(found);
    return true;
}

bool Regex::FullMatch(const std::string& text, Match* match) const {
    std::smatch found;
    if (!std::regex_match(text, found, mPattern->regex))
        return false;
    if (match)
        *match = MatchOf(found);
    return true;
}

std::vector<Match> Regex::FindAll(const std::string& text) const {
    std::vector<Match> matches;
    for (std::sregex_iterator it(text.begin(), text.end(), mPattern->regex), end; it != end; ++it)
        matches.push_back(MatchOf(*it));
    return matches;
}

} // namespace testregex
