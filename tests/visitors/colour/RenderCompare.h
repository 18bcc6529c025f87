#pragma once

// Pixel comparison of two one-page PDF files through pdftoppm at 72 dpi.

#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace rendercompare {

// The largest difference of a channel between the two files' first pages; 999 when the
// renderings differ in size.
inline int RenderDifference(const std::string& a, const std::string& b) {
    std::string out;
    const std::string command =
        "pdftoppm -r 72 -f 1 -l 1 '" + a + "' '" + a + "-r' && pdftoppm -r 72 -f 1 -l 1 '" + b +
        "' '" + b + "-r' && " + pikepdffixtures::kPython +
        " -c \"import sys\n"
        "def read(p):\n"
        "  d=open(p,'rb').read().split(b'\\\\n',3)\n"
        "  return d[1],d[3]\n"
        "sa,pa=read(sys.argv[1]); sb,pb=read(sys.argv[2])\n"
        "print(max(abs(x-y) for x,y in zip(pa,pb)) if sa==sb and len(pa)==len(pb) else 999)\""
        " '" +
        a + "-r-1.ppm' '" + b + "-r-1.ppm' 2>&1";
    EXPECT_EQ(shellcommand::RunCommand(command, &out), 0) << out;
    return std::atoi(out.c_str());
}

} // namespace rendercompare
