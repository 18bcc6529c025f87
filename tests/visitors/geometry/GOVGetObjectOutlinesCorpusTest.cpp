// The fill outlines of the filled paths on the first page of the small corpus files against the
// paths mutool's trace device reports: each traced path flattened, mapped through its transform
// and filled by Clipper under its winding rule. Rotation and the flip of the trace device keep
// areas, so the sorted lists of areas must agree within 0.5%.
#include "visitors/geometry/GOVGetObjectOutlines.h"

#include "core/geometry/GOPathSegmentReader.h"
#include "core/streams/GException.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOPath.h"
#include "tests/CorpusShard.h"
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/SelectionChain.h"

#include <polyclipping/clipper.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govgetobjectoutlinescorpustest {

using runlistfixture::Entries;

constexpr off_t kOutlinesCorpusMaxFileSize = 256 << 10;
constexpr size_t kOutlinesCorpusMaxPaths = 300;
// Clipper works on integers: hundredths of a point.
constexpr double kOutlinesCorpusScale = 100;

double RegionArea(const ClipperLib::Paths& paths, ClipperLib::PolyFillType rule) {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(paths, ClipperLib::ptSubject, true);
    ClipperLib::Paths out;
    clipper.Execute(ClipperLib::ctUnion, out, rule, rule);
    double area = 0;
    for (const ClipperLib::Path& path : out)
        area += ClipperLib::Area(path);
    return std::fabs(area) / (kOutlinesCorpusScale * kOutlinesCorpusScale);
}

// The value of attribute name="..." in the line, or false.
bool Attribute(const std::string& line, const char* name, std::string& out) {
    const std::string key = std::string(" ") + name + "=\"";
    const size_t at = line.find(key);
    if (at == std::string::npos)
        return false;
    const size_t start = at + key.size();
    out = line.substr(start, line.find('"', start) - start);
    return true;
}

double Number(const std::string& line, const char* name) {
    std::string value;
    return Attribute(line, name, value) ? std::stod(value) : 0;
}

// The areas of the filled paths mutool traces on page 1 of the corpus file; false when it fails.
// The trace comes from the reference cache.
bool TracedAreas(const std::string& file, std::vector<double>& areas) {
    std::string output;
    if (referencecache::Run("timeout 20 mutool trace '" + file + "' 1 2>/dev/null", {file},
                            "mutool -v", &output) != 0)
        return false;
    std::istringstream lines(output);
    std::string line;
    bool inside = false;
    bool evenOdd = false;
    double m[6] = {1, 0, 0, 1, 0, 0};
    ClipperLib::Paths paths;
    double cx = 0, cy = 0;
    auto at = [&](double x, double y) {
        return ClipperLib::IntPoint(
            ClipperLib::cInt(std::llround((x * m[0] + y * m[2] + m[4]) * kOutlinesCorpusScale)),
            ClipperLib::cInt(std::llround((x * m[1] + y * m[3] + m[5]) * kOutlinesCorpusScale)));
    };
    while (std::getline(lines, line)) {
        if (line.find("<fill_path ") != std::string::npos) {
            inside = true;
            std::string winding, transform;
            Attribute(line, "winding", winding);
            evenOdd = winding == "eofill" || winding == "evenodd";
            Attribute(line, "transform", transform);
            std::istringstream t(transform);
            for (double& v : m)
                t >> v;
            paths.clear();
        } else if (inside && line.find("</fill_path>") != std::string::npos) {
            inside = false;
            areas.push_back(
                RegionArea(paths, evenOdd ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero));
        } else if (inside && line.find("<moveto ") != std::string::npos) {
            cx = Number(line, "x");
            cy = Number(line, "y");
            paths.emplace_back();
            paths.back().push_back(at(cx, cy));
        } else if (inside && line.find("<lineto ") != std::string::npos && !paths.empty()) {
            cx = Number(line, "x");
            cy = Number(line, "y");
            paths.back().push_back(at(cx, cy));
        } else if (inside && line.find("<curveto ") != std::string::npos && !paths.empty()) {
            const double x1 = Number(line, "x1"), y1 = Number(line, "y1");
            const double x2 = Number(line, "x2"), y2 = Number(line, "y2");
            const double x3 = Number(line, "x3"), y3 = Number(line, "y3");
            for (int i = 1; i <= 64; ++i) {
                const double s = i / 64.0;
                const double u = 1 - s;
                paths.back().push_back(
                    at(u * u * u * cx + 3 * u * u * s * x1 + 3 * u * s * s * x2 + s * s * s * x3,
                       u * u * u * cy + 3 * u * u * s * y1 + 3 * u * s * s * y2 + s * s * s * y3));
            }
            cx = x3;
            cy = y3;
        }
    }
    return true;
}

// Our fill outlines' areas (read as nonzero: they are the filled regions' boundaries).
double OutlineArea(const GOPathSegments& outline) {
    ClipperLib::Paths paths;
    GOPathSegmentReader reader(outline);
    auto at = [](double x, double y) {
        return ClipperLib::IntPoint(ClipperLib::cInt(std::llround(x * kOutlinesCorpusScale)),
                                    ClipperLib::cInt(std::llround(y * kOutlinesCorpusScale)));
    };
    while (reader.Next()) {
        const GPointBase<double>& p = reader.GetPoint();
        if (reader.GetOpcode() == GOPathSegmentReader::kMoveTo) {
            paths.emplace_back();
            paths.back().push_back(at(p.mX, p.mY));
        } else if (reader.GetOpcode() == GOPathSegmentReader::kLineTo && !paths.empty()) {
            paths.back().push_back(at(p.mX, p.mY));
        } else if (reader.GetOpcode() == GOPathSegmentReader::kRect) {
            const GPointBase<double>& s = reader.GetRectSize();
            paths.push_back({at(p.mX, p.mY), at(p.mX + s.mX, p.mY), at(p.mX + s.mX, p.mY + s.mY),
                             at(p.mX, p.mY + s.mY)});
        }
    }
    return RegionArea(paths, ClipperLib::pftNonZero);
}

// The outline visitor without the outlines of texts: only the filled paths are compared, and a
// text's glyphs, each reduced by planar maps of its own, took most of the test's time. A path's
// outlines do not depend on the texts walked before it.
class PathOutlines : public GOVGetObjectOutlines {
public:
    using GOVGetObjectOutlines::GOVGetObjectOutlines;
    GOVisitorBase* Clone() const override { return new PathOutlines(*this); }
    void InformText(GOText*) override {}
};

class ObjectOutlinesCorpusTest : public runlistfixture::RunListTest {};

TEST_F(ObjectOutlinesCorpusTest, FilledPathsCoverWhatMutoolTraces) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("mutool");
    int32_t compared = 0;
    int32_t paths = 0;
    for (const std::string& file : testtools::SmallCorpusPdfs(kOutlinesCorpusMaxFileSize)) {
        std::vector<double> traced;
        if (!TracedAreas(file, traced) || traced.empty() || traced.size() > kOutlinesCorpusMaxPaths)
            continue;
        std::vector<double> ours;
        std::unique_ptr<GODocument> document;
        std::vector<GSharedObject<GOPage>> pages;
        try {
            document = std::make_unique<GODocument>(pikepdffixtures::PathOf(file));
            Entries entries;
            runlistfixture::Expand({}, entries);
            Run(entries, *document, pages);
            if (pages.empty())
                continue;
            GTable<ObjectOutline> records;
            PathOutlines outlines(true, true, false, false, &records);
            const selectionchain::DocumentScope scope(*document);
            pages[0]->Process(outlines);
            for (int32_t i = 0; i < records.GetCount(); ++i)
                if (dynamic_cast<GOPath*>(records[i].element) && records[i].GetFillOutline())
                    ours.push_back(OutlineArea(*records[i].GetFillOutline()));
        } catch (const GException&) {
            continue;
        }
        // Annotations, patterns and glyph procedures are traced too: only pages whose filled
        // paths are exactly the page's own are compared.
        if (ours.size() != traced.size())
            continue;
        SCOPED_TRACE(file);
        std::sort(ours.begin(), ours.end());
        std::sort(traced.begin(), traced.end());
        for (size_t i = 0; i < ours.size(); ++i)
            EXPECT_NEAR(ours[i], traced[i], 0.005 * traced[i] + 0.05) << i;
        ++compared;
        paths += int32_t(ours.size());
    }
    // Over the whole corpus, summed over the shards.
    if (corpusshard::SumOverShards(compared, paths)) {
        EXPECT_GE(compared, 10);
        EXPECT_GE(paths, 100);
    }
}

} // namespace govgetobjectoutlinescorpustest
