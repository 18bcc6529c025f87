#pragma once

// What the rendering fix tests ask the independent tools about a written file: the pixels
// pdftoppm, mutool draw or pdfimages give, the images pdfimages lists and the operators and
// annotations pikepdf reads.

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/output/OutputTestSupport.h"
#include "visitors/framework/GOVisitorBase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace renderfixtest {

template <typename T>
void Set(GOVisitorBase& visitor, const char* key, const T& value) {
    visitor.SetSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<T>(value)));
}

// The command's output with its errors; a command that fails fails the test.
inline std::string Shell(const std::string& command) {
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
    return output;
}

// The RGB pixels of the first page as pdftoppm (annotations hidden) or mutool draw renders it
// at dpi, without the header of the netpbm file.
inline std::string Pixels(const std::string& file, const std::string& tool, int dpi) {
    const std::string out = file + "-" + tool + ".ppm";
    if (tool == "pdftoppm")
        Shell("pdftoppm -hide-annotations -r " + std::to_string(dpi) + " -singlefile '" + file +
              "' '" + file + "-" + tool + "'");
    else if (tool == "mutool")
        Shell("mutool draw -q -r " + std::to_string(dpi) + " -c rgb -o '" + out + "' '" + file +
              "' 1");
    else
        Shell("pdfimages '" + file + "' '" + file + "-" + tool + "' && mv '" + file + "-" + tool +
              "-000.ppm' '" + out + "'");
    std::string bytes = outputtestsupport::Slurp(out);
    size_t start = 0;
    for (int lines = 0; lines < 3 && start != std::string::npos; ++lines)
        start = bytes.find('\n', start) + 1;
    return start == std::string::npos ? std::string() : bytes.substr(start);
}

// The share of pixels differing by more than 24 in a channel; 1 when the sizes differ or
// nothing rendered.
inline double PixelsOff(const std::string& first, const std::string& second, int channels) {
    if (first.empty() || first.size() != second.size())
        return 1.0;
    const size_t pixels = first.size() / size_t(channels);
    size_t off = 0;
    for (size_t i = 0; i < pixels; ++i)
        for (size_t channel = 0; channel < size_t(channels); ++channel) {
            const size_t at = size_t(channels) * i + channel;
            if (std::abs(int(uint8_t(first[at])) - int(uint8_t(second[at]))) > 24) {
                ++off;
                break;
            }
        }
    return double(off) / double(pixels);
}

// pdfimages -list rows: type, width, height, components, encoding.
inline std::vector<std::vector<std::string>> ImageRows(const std::string& file) {
    std::istringstream list(Shell("pdfimages -list '" + file + "'"));
    std::string line;
    std::getline(list, line);
    std::getline(list, line);
    std::vector<std::vector<std::string>> rows;
    while (std::getline(list, line)) {
        std::istringstream fields(line);
        std::vector<std::string> all;
        std::string field;
        while (fields >> field)
            all.push_back(field);
        if (all.size() >= 9)
            rows.push_back({all[2], all[3], all[4], all[6], all[8]});
    }
    return rows;
}

// The operators of the first page and its annotation count, as pikepdf reads them.
inline std::string Operators(const std::string& file) {
    return Shell(std::string(pikepdffixtures::kPython) +
                 " -c 'import pikepdf, sys\n"
                 "pdf = pikepdf.open(sys.argv[1])\n"
                 "p = pdf.pages[0]\n"
                 "ops = [str(o) for _, o in pikepdf.parse_content_stream(p)]\n"
                 "print(\" \".join(ops), \"| annots\", len(p.obj.get(\"/Annots\", [])))' '" +
                 file + "'");
}

} // namespace renderfixtest
