#pragma once

// Runs the independent tools that the PDF function tests compare with (python3 with NumPy,
// Ghostscript) and reads the numbers they print.

#include <cstdio>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

namespace functiontests {

constexpr const char* kPython = "/usr/bin/python3";

// The command's standard output; empty when it could not run or failed.
inline std::string RunCommand(const std::string& command) {
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, got);
        if (::pclose(pipe) != 0)
            output.clear();
    }
    return output;
}

// The whitespace-separated words of a text.
inline std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

// A decimal number as the tools print it, read without the user's locale.
inline double ParseNumber(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    return value;
}

inline std::vector<double> ParseNumbers(const std::vector<std::string>& words, size_t from,
                                        size_t to) {
    std::vector<double> values;
    for (size_t i = from; i < to && i < words.size(); ++i)
        values.push_back(ParseNumber(words[i]));
    return values;
}

} // namespace functiontests
