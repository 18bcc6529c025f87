// What the colour selects see of the corpus pages against mutool trace of the same pages: for
// every fill and stroke (paths, text, image masks) the colour space family, component count and
// values, and for every image its colour space family. The colours are taken where the colour-
// range select tests them (its IsColorInRange) and where the colour-space selects read image
// spaces, one fill and one stroke select in the run list, page by page. Compared per page as
// sets of distinct colours, since mutool traces a text run per show operator and our model
// keeps the text object whole. Differences explained and left out: mutool draws annotation
// appearances (making the missing ones, applying the hidden and print flags), so pages with
// annotations are not compared; it traces the cells of tiling patterns where the selects see
// the pattern paint, hides the content of optional-content groups that are off, so files with
// optional content are not compared; it runs the procedures of coloured Type 3 glyphs where the
// selects see every glyph procedure's paths, so pages with Type 3 text are not compared; it clamps
// values into their ranges and prints an Indexed index divided by 255.
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOImageInterface.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOIndexedSpace.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/CorpusShard.h"
#include "tests/TestTools.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/colour/ColourRunFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/colour/GOVSelectColorRange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace govcolourselectscorpustest {

const int32_t kCorpusPages = 2;
const off_t kCorpusMaxSize = 400000;
const double kCorpusTolerance = 0.002;

// Files whose disagreements are known: damaged files that the two readers repair differently; an
// uncoloured tiling pattern whose cell mutool traces as strokes in the colour the fill gives
// (issue16038); pages with an operator short of its operands (kCorpusRefusedContent), whose
// content our parser refuses as a whole, which the run reports, where mutool skips the operator;
// and a page tree whose Count is a stream (poppler-91414-0-53), where mutool finds no page and we
// read the one page its Kids name.
const char* const kCorpusRefusedContent[] = {
    // "/CSp CS" then "SCN" with no operands.
    "pdfjs/issue21570.pdf",
    // "undefined 10 Tf": an unknown keyword and a font operator without its name.
    "pdfjs/issue2391-1.pdf",
};
const char* const kCorpusKnown[] = {
    "qpdf/issue-117.pdf",
    "qpdf/eof-in-inline-image.pdf",
    "qpdf/bad40.pdf",
    "pdfjs/issue21570.pdf",
    "pdfjs/issue2391-1.pdf",
    "pdfjs/poppler-91414-0-53.pdf",
    "pdfjs/issue2177.pdf",
    "pdfjs/tiling_patterns_variations.pdf",
    "pdfjs/issue16038.pdf",
};

bool CorpusKnown(const std::string& file) {
    for (const char* known : kCorpusKnown) {
        const std::string tail = std::string("/") + known;
        if (file.size() >= tail.size() &&
            file.compare(file.size() - tail.size(), tail.size(), tail) == 0)
            return true;
    }
    return false;
}

struct SeenColour {
    int32_t page = 0;
    // 'f' fill, 's' stroke, 'i' image.
    char op = 'f';
    std::string family;
    std::vector<double> values;
};

using SeenList = std::vector<SeenColour>;

// The family as mutool names it: calibrated and ICC spaces by their component count.
std::string CorpusFamily(GOColorSpaceResource* space) {
    if (space == nullptr)
        return std::string();
    switch (space->GetType()) {
    case GOColorSpaceResource::kSeparation:
        return "Separation";
    case GOColorSpaceResource::kDeviceN:
        return "DeviceN";
    case GOColorSpaceResource::kIndexed:
        return "Indexed";
    case GOColorSpaceResource::kLab:
        return "Lab";
    case GOColorSpaceResource::kDeviceGray:
    case GOColorSpaceResource::kCalGray:
        return "DeviceGray";
    case GOColorSpaceResource::kDeviceRGB:
    case GOColorSpaceResource::kCalRGB:
        return "DeviceRGB";
    case GOColorSpaceResource::kDeviceCMYK:
        return "DeviceCMYK";
    case GOColorSpaceResource::kICCBased: {
        auto* uniform = dynamic_cast<GOUniformColorSpace*>(space);
        const int32_t n = uniform != nullptr ? uniform->GetComponentCount() : 0;
        return n == 1 ? "DeviceGray" : n == 3 ? "DeviceRGB" : n == 4 ? "DeviceCMYK" : "ICCBased";
    }
    default:
        // Pattern paints: mutool traces the shading or the tiles instead.
        return std::string();
    }
}

// A colour-range select of the paint that notes every colour it is asked about.
class ColourSeenSelect : public GOVSelectColorRange {
public:
    ColourSeenSelect(std::shared_ptr<SeenList> seen, int32_t what)
        : GOVSelectColorRange(0, 1, 0, 1, 0, 1, 0, 1, what, false, true), mSeen(std::move(seen)) {}
    GOVisitorBase* Clone() const override { return new ColourSeenSelect(*this); }
    void BeginPage(GOPage* page) override {
        if (page != nullptr)
            mPage = page->GetPageIndex() + 1;
        GOVSelectColorRange::BeginPage(page);
    }
    void EnterType3GlyphContent(GOType3GlyphContent* glyph) override {
        ++mGlyphDepth;
        SeenColour mark;
        mark.op = 't';
        mSeen->push_back(mark);
        GOVSelectColorRange::EnterType3GlyphContent(glyph);
    }
    void LeaveType3GlyphContent(GOType3GlyphContent* glyph) override {
        --mGlyphDepth;
        GOVSelectColorRange::LeaveType3GlyphContent(glyph);
    }
    bool SelectImageInterface(GOImageInterface* image) override {
        if (image == nullptr || GetCheckWhat() != kFill || Ignored())
            return false;
        if (!image->IsImageMask()) {
            SeenColour colour;
            colour.page = mPage;
            colour.op = 'i';
            try {
                colour.family = CorpusFamily(image->GetColorSpace());
            } catch (const GException&) {
                return false;
            }
            mSeen->push_back(colour);
            return false;
        }
        return GOVSelectColorRange::SelectImageInterface(image);
    }
    bool IsColorInRange(const GOColorSpec& color, int32_t) const override {
        if (Ignored())
            return false;
        SeenColour colour;
        colour.page = mPage;
        colour.op = GetCheckWhat() == kFill ? 'f' : 's';
        try {
            GOColorSpaceResource* space = color.GetColorSpace();
            colour.family = CorpusFamily(space);
            if (colour.family.empty() || color.GetValue() == nullptr)
                return false;
            GTable<double> components;
            color.GetValue()->GetComponents(components);
            for (int32_t i = 0; i < components.GetCount(); ++i) {
                double value = components[i];
                if (auto* indexed = dynamic_cast<GOIndexedSpace*>(space))
                    value = std::min(std::max(value, 0.0), double(indexed->GetHival())) / 255;
                else if (colour.family != "Lab")
                    value = std::min(std::max(value, 0.0), 1.0);
                colour.values.push_back(value);
            }
        } catch (const GException&) {
            return false;
        }
        mSeen->push_back(colour);
        return false;
    }

private:
    // Pages past the compared ones, which the document's own walk offers too, and glyph
    // procedures.
    bool Ignored() const { return mPage < 1 || mPage > kCorpusPages || mGlyphDepth > 0; }

    std::shared_ptr<SeenList> mSeen;
    int32_t mPage = 0;
    int32_t mGlyphDepth = 0;
};

std::string TraceAttribute(const std::string& line, const std::string& name) {
    const std::string key = " " + name + "=\"";
    const size_t at = line.find(key);
    if (at == std::string::npos)
        return std::string();
    const size_t start = at + key.size();
    const size_t end = line.find('"', start);
    return end == std::string::npos ? std::string() : line.substr(start, end - start);
}

// mutool's paints of the pages, in the same form.
SeenList TracedColours(const std::string& file, int32_t pages) {
    std::string output;
    shellcommand::RunCommand("timeout 60 mutool trace '" + file + "' 1-" + std::to_string(pages) +
                                 " 2>/dev/null",
                             &output);
    SeenList traced;
    std::istringstream lines(output);
    std::string line;
    int32_t page = 0;
    while (std::getline(lines, line)) {
        const size_t open = line.find('<');
        if (open == std::string::npos)
            continue;
        const bool closing = line.compare(open + 1, 1, "/") == 0;
        const size_t name = open + (closing ? 2 : 1);
        const std::string tag = line.substr(name, line.find_first_of(" >/", name) - name);
        if (closing)
            continue;
        if (tag == "page") {
            ++page;
            continue;
        }
        SeenColour colour;
        colour.page = page;
        if (tag == "fill_path" || tag == "fill_text" || tag == "fill_image_mask")
            colour.op = 'f';
        else if (tag == "stroke_path" || tag == "stroke_text")
            colour.op = 's';
        else if (tag == "fill_image")
            colour.op = 'i';
        else
            continue;
        const std::string space = TraceAttribute(line, "colorspace");
        colour.family = space.substr(0, space.find('('));
        if (colour.op != 'i') {
            std::istringstream values(TraceAttribute(line, "color"));
            double value = 0;
            while (values >> value)
                colour.values.push_back(value);
        }
        traced.push_back(colour);
    }
    return traced;
}

bool SameColour(const SeenColour& a, const SeenColour& b) {
    if (a.page != b.page || a.op != b.op || a.family != b.family)
        return false;
    if (a.op == 'i')
        return true;
    if (a.values.size() != b.values.size())
        return false;
    for (size_t i = 0; i < a.values.size(); ++i)
        if (std::fabs(a.values[i] - b.values[i]) > kCorpusTolerance)
            return false;
    return true;
}

// The colours of a list by page, operation and family, which SameColour asks to be equal, and
// within those by their first value: a page may paint many thousands of them.
class ColourIndex {
public:
    explicit ColourIndex(const SeenList& list) {
        for (const SeenColour& colour : list)
            mByKind[KindOf(colour)].push_back(&colour);
        for (auto& kind : mByKind)
            std::sort(kind.second.begin(), kind.second.end(),
                      [](const SeenColour* a, const SeenColour* b) {
                          return FirstOf(*a) < FirstOf(*b);
                      });
    }
    bool Holds(const SeenColour& colour) const {
        const auto kind = mByKind.find(KindOf(colour));
        if (kind == mByKind.end())
            return false;
        const std::vector<const SeenColour*>& list = kind->second;
        // Only those whose first value is within the tolerance can be the same colour (the window
        // is twice as wide, so that no rounding leaves one out; SameColour decides).
        const double window = 2 * kCorpusTolerance;
        auto at = std::lower_bound(list.begin(), list.end(), FirstOf(colour) - window,
                                   [](const SeenColour* a, double first) {
                                       return FirstOf(*a) < first;
                                   });
        for (; at != list.end() && FirstOf(**at) <= FirstOf(colour) + window; ++at)
            if (SameColour(colour, **at))
                return true;
        return false;
    }

private:
    using Kind = std::tuple<int32_t, char, std::string>;
    static Kind KindOf(const SeenColour& colour) {
        return Kind(colour.page, colour.op, colour.family);
    }
    // Images compare without values: all of them sort as one.
    static double FirstOf(const SeenColour& colour) {
        return colour.op == 'i' || colour.values.empty() ? -1e300 : colour.values[0];
    }
    std::map<Kind, std::vector<const SeenColour*>> mByKind;
};

std::string Describe(const SeenColour& c) {
    std::string text = "page " + std::to_string(c.page) + " " + c.op + " " + c.family;
    for (double v : c.values)
        text += " " + std::to_string(v);
    return text;
}

TEST(ColourSelectsCorpusTest, FillsStrokesAndImagesAgreeWithMutoolTrace) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("mutool");
    int32_t compared = 0;
    int32_t colours = 0;
    int32_t annotatedFiles = 0;
    int32_t type3Files = 0;
    int32_t layeredFiles = 0;
    int32_t knownFiles = 0;
    for (const std::string& file : testtools::SmallCorpusPdfs(kCorpusMaxSize)) {
        auto seen = std::make_shared<SeenList>();
        int32_t pages = 0;
        try {
            GPathName path;
            path.SetNativePath(GString::FromStdString(file, GUtf8EncodingGet()));
            GODocument document(path);
            pages = std::min(document.GetPageCount(), kCorpusPages);
            if (pages <= 0)
                continue;
            bool annotated = false;
            for (int32_t page = 0; page < pages; ++page) {
                const GAObject annots = document.GetPage(page)->GetPageDict().Get(GName("Annots"));
                annotated =
                    annotated || (annots.IsValid() && annots.GetType() == GAObjectImp::kArray &&
                                  GAArray(annots).GetCount() > 0);
            }
            const GAObject properties = document.GetPDFDoc().GetRoot().Get(GName("OCProperties"));
            if (properties.IsValid() && !properties.IsNull()) {
                ++layeredFiles;
                continue;
            }
            if (annotated) {
                ++annotatedFiles;
                continue;
            }
            std::vector<GSharedObject<GOPage>> held;
            for (int32_t page = 0; page < pages; ++page)
                held.push_back(document.GetPage(page));
            ColourSeenSelect fills(seen, GOVSelectColorRange::kFill);
            ColourSeenSelect strokes(seen, GOVSelectColorRange::kStroke);
            runlistfixture::Entries entries;
            runlistfixture::Expand({&fills, &strokes}, entries);
            colourrunfixture::RunPageByPage(entries, document, held);
        } catch (const GException&) {
            // Files our reader refuses are the reader tests' business.
            continue;
        }
        bool type3 = false;
        for (const SeenColour& ours : *seen)
            type3 = type3 || ours.op == 't';
        if (type3) {
            ++type3Files;
            continue;
        }
        const SeenList traced = TracedColours(file, pages);
        if (traced.empty() && seen->empty())
            continue;
        if (CorpusKnown(file)) {
            ++knownFiles;
            continue;
        }
        ++compared;
        SCOPED_TRACE(file);
        const ColourIndex tracedIndex(traced);
        const ColourIndex seenIndex(*seen);
        for (const SeenColour& ours : *seen) {
            ++colours;
            EXPECT_TRUE(tracedIndex.Holds(ours)) << "ours, not traced: " << Describe(ours);
        }
        for (const SeenColour& theirs : traced)
            EXPECT_TRUE(seenIndex.Holds(theirs)) << "traced, not ours: " << Describe(theirs);
    }
    const auto print = [&] {
        std::cout << compared << " files, " << colours << " colours compared, " << annotatedFiles
                  << " files with annotations, " << type3Files << " with Type 3 text, "
                  << layeredFiles << " with optional content and " << knownFiles
                  << " known ones left out\n";
    };
    print();
    const bool sharded = corpusshard::Current().count > 1;
    // The counts of the whole corpus, in the shard that completes it.
    const bool whole = !sharded || corpusshard::SumOverShards(compared, colours, annotatedFiles,
                                                              type3Files, layeredFiles, knownFiles);
    if (sharded && whole)
        print();
    if (whole) {
        EXPECT_GT(compared, 0);
    }
}

// The known pages with an operator short of its operands: their content is refused as a whole,
// with the parser's error, not read up to the bad operator.
TEST(ColourSelectsCorpusTest, ContentShortOfOperandsIsRefusedWithTheParsersError) {
    QZV_NEED_CORPUS();
    for (const char* name : kCorpusRefusedContent) {
        SCOPED_TRACE(name);
        GPathName path;
        path.SetNativePath(GString::FromStdString(testtools::CorpusPath(name),
                                                  GUtf8EncodingGet()));
        GODocument document(path);
        GSharedObject<GOPage> page = document.GetPage(0);
        int32_t error = 0;
        try {
            page->GetContent();
        } catch (const GException& e) {
            error = e.GetErrorId();
        }
        EXPECT_EQ(error, 1110000);
    }
}

} // namespace govcolourselectscorpustest
