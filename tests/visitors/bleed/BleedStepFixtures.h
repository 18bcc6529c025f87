#pragma once
// The pikepdf fixtures of the add-bleed step tests and a collector of a page's painted elements
// in content order (forms too, and the elements inside them).
#include "model/GODefaultExHandler.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOForm.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <algorithm>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace bleedstepfixtures {

class ElementCollector : public GOVDefault {
public:
    ElementCollector() {
        mStrategy.AddKinds(GOObjectKindSet(6) | GOObjectKindSet(7));
        mStrategy.RemoveKinds(GOObjectKindSet(8) | GOObjectKindSet(9) | GOObjectKindSet(10));
    }
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }
    void VisitElement(GOElement* element) override { mElements.push_back(element); }
    void EnterForm(GOForm* form) override { mElements.push_back(form); }

    // The elements of the kind, in content order.
    template <class T>
    std::vector<T*> Of() const {
        std::vector<T*> out;
        for (GOElement* element : mElements)
            if (auto* typed = dynamic_cast<T*>(element))
                out.push_back(typed);
        return out;
    }

    std::vector<GOElement*> mElements;

private:
    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
};

// The fixture folder, written once per test program.
inline const std::string& Folder() {
    static std::unique_ptr<scratch::ScratchFolder> folder;
    if (!folder)
        pikepdffixtures::WriteFixtures("tests/visitors/bleed/make_bleed_step_fixtures.py", folder);
    static const std::string empty;
    return folder ? folder->Path() : empty;
}

inline GPathName In(const char* name) {
    return pikepdffixtures::PathOf(Folder() + "/" + name);
}

// One page as pdftoppm renders it, grey and without anti-aliasing, rows from the top.
struct GreyPage {
    int width = 0;
    int height = 0;
    double dpi = 0;
    std::vector<unsigned char> pixels;
};

// Page (from 1) of the file at the resolution; false when pdftoppm or the reading fails.
inline bool RenderGrey(const std::string& file, int page, int dpi, GreyPage& out) {
    scratch::ScratchFolder folder;
    const std::string base = folder.Path() + "/p";
    std::string output;
    if (shellcommand::RunCommand("pdftoppm -q -gray -aa no -aaVector no -singlefile -r " +
                                     std::to_string(dpi) + " -f " + std::to_string(page) + " -l " +
                                     std::to_string(page) + " '" + file + "' '" + base + "' 2>&1",
                                 &output) != 0)
        return false;
    std::ifstream in(base + ".pgm", std::ios::binary);
    std::string magic;
    int maxValue = 0;
    if (!(in >> magic >> out.width >> out.height >> maxValue) || magic != "P5" || maxValue != 255 ||
        out.width <= 0 || out.height <= 0 || out.width > 20000 || out.height > 20000)
        return false;
    in.get();
    out.dpi = dpi;
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    return static_cast<bool>(
        in.read(reinterpret_cast<char*>(out.pixels.data()), std::streamsize(out.pixels.size())));
}

// The share of the pixels within the rectangle (points, y up, on a page of that height) that
// differ by more than the tolerance; -1 when the renders do not match in size.
inline double ShareOff(const GreyPage& a, const GreyPage& b, double pageHeight, double x0,
                       double y0, double x1, double y1, int tolerance = 24) {
    if (a.width != b.width || a.height != b.height || a.pixels.empty())
        return -1;
    const double scale = a.dpi / 72;
    const int c0 = std::max(0, static_cast<int>(std::floor(x0 * scale)));
    const int c1 = std::min(a.width, static_cast<int>(std::ceil(x1 * scale)));
    const int r0 = std::max(0, static_cast<int>(std::floor((pageHeight - y1) * scale)));
    const int r1 = std::min(a.height, static_cast<int>(std::ceil((pageHeight - y0) * scale)));
    long total = 0;
    long off = 0;
    for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1; ++c) {
            const size_t at =
                static_cast<size_t>(r) * static_cast<size_t>(a.width) + static_cast<size_t>(c);
            ++total;
            off += std::abs(int(a.pixels[at]) - int(b.pixels[at])) > tolerance ? 1 : 0;
        }
    return total == 0 ? 0 : double(off) / double(total);
}

} // namespace bleedstepfixtures
