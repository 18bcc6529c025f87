#pragma once

// What the image filter tests share: pixels handed out by a stand-in head, read to the end in
// batches, and Python one-liners of the system's interpreter as the independent reckoner.

#include "core/containers/GTable.h"
#include "model/resources/GOImageFilter.h"
#include "tests/model/resources/ImageFilterStandIns.h"
#include "tests/pdf/native/ShellCommand.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace imagefiltertest {

using imagefilterstandins::ValuesFilter;

inline std::unique_ptr<GOImageFilter> Pixels(GOColorSpaceResource* space, int32_t components,
                                             std::vector<double> values, int32_t width = 0,
                                             int32_t height = 1, int32_t perCall = 0) {
    const int32_t pixels = int32_t(values.size()) / components;
    return std::make_unique<ValuesFilter>(space, width ? width : pixels, height, components, 8,
                                          std::move(values), perCall);
}

template <typename T>
inline std::vector<T> ToVector(const GTable<T>& table) {
    std::vector<T> out;
    for (int32_t i = 0; i < table.GetCount(); ++i)
        out.push_back(table[i]);
    return out;
}

// Every value the filter delivers, read in calls of batch pixels.
inline std::vector<double> ReadAll(GOImageFilter& filter, int32_t batch = 100) {
    std::vector<double> out;
    GTable<double> values;
    for (int32_t guard = 0; guard < 100000 && filter.ReadPixels(values, batch); ++guard)
        for (int32_t i = 0; i < values.GetCount(); ++i)
            out.push_back(values[i]);
    return out;
}

// The numbers /usr/bin/python3 prints for the program (numpy and PIL at hand); empty when it
// fails.
inline std::vector<double> PythonNumbers(const std::string& program) {
    std::string text;
    if (shellcommand::RunCommand("/usr/bin/python3 -c '" + program + "' 2>/dev/null", &text) != 0)
        return {};
    std::istringstream words(text);
    std::vector<double> out;
    double v;
    while (words >> v)
        out.push_back(v);
    return out;
}

} // namespace imagefiltertest
