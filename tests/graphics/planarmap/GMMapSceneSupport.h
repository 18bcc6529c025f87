#pragma once

// Test support for readers of computed maps: a stack built from integer contours (optionally with
// a tag on every segment), its computation, and a contour engine that records every call.

#include "graphics/geometry/ADTContourEngine.h"
#include "graphics/planarmap/GMElementAttribute.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMInputObjects.h"
#include "graphics/planarmap/GMInputPath.h"
#include "graphics/planarmap/GMMap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace GeoMapperTest {

using TContour = std::vector<ADT::TIntPoint>;

inline TContour Box(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// A segment tag as the input path receives it.
struct TTag {
    int32_t Value = 0;
    bool Flag = true;
};

// A stack of elements from integer contours, each closed by the path itself, with the attributes
// its elements point to: they must outlive every map made from it.
struct TStackInput {
    std::unique_ptr<GeoMapper::Input::TStack> Stack = std::make_unique<GeoMapper::Input::TStack>();
    std::vector<std::unique_ptr<GeoMapper::TSimpleElementAttribute>> Attributes;
    std::vector<const GeoMapper::Input::TObject*> Elements;

    // Elements added later are painted over the earlier ones.
    const GeoMapper::Input::TObject* Add(int32_t rule, bool opaque,
                                         const std::vector<TContour>& contours) {
        GeoMapper::Input::TPath* path = Stack->NewPath();
        path->FillRule = rule;
        for (const TContour& c : contours) {
            path->MoveTo(c[0]);
            for (size_t i = 1; i < c.size(); ++i)
                path->LineTo(c[i]);
        }
        Attributes.push_back(std::make_unique<GeoMapper::TSimpleElementAttribute>(opaque));
        Elements.push_back(Stack->RootGroup()->AddElement(path, Attributes.back().get()));
        return Elements.back();
    }
};

// A stack with the attributes its elements point to, and the map computed from it.
struct TScene {
    std::unique_ptr<GeoMapper::Input::TStack> Stack = std::make_unique<GeoMapper::Input::TStack>();
    std::vector<std::unique_ptr<GeoMapper::TSimpleElementAttribute>> Attributes;
    std::vector<const GeoMapper::Input::TObject*> Elements;
    GeoMapper::TMap Map;

    ~TScene() { GeoMapper::ReleaseMap(Map); }

    // Elements added later are painted over the earlier ones. tags[c][i] tags segment i of
    // contour c (from point i to the next; the last one closes the contour).
    const GeoMapper::TElementAttribute* Add(int32_t rule, bool opaque,
                                            const std::vector<TContour>& contours,
                                            const std::vector<std::vector<TTag>>& tags = {}) {
        GeoMapper::Input::TPath* path = Stack->NewPath();
        path->FillRule = rule;
        for (size_t c = 0; c < contours.size(); ++c) {
            const TContour& contour = contours[c];
            path->MoveTo(contour[0]);
            for (size_t i = 1; i <= contour.size(); ++i) {
                if (c < tags.size() && i - 1 < tags[c].size())
                    path->SetSegmentTag(tags[c][i - 1].Value, tags[c][i - 1].Flag);
                path->LineTo(contour[i % contour.size()]);
            }
        }
        Attributes.push_back(std::make_unique<GeoMapper::TSimpleElementAttribute>(opaque));
        Elements.push_back(Stack->RootGroup()->AddElement(path, Attributes.back().get()));
        return Attributes.back().get();
    }

    GeoMapper::TMap& Compute() {
        GeoMapper::ComputeMap(Map, *Stack, nullptr);
        return Map;
    }
};

// Every call a producer makes, in order.
class TRecordingEngine : public ADT::TIntPointVectorContourEngine {
public:
    using ADT::TIntPointVectorContourEngine::LineTo;
    using ADT::TIntPointVectorContourEngine::MoveTo;

    enum class TKind { ContourFlag, End, Close, Tag, Move, Line };
    struct TCall {
        TKind Kind;
        int32_t X = 0;
        int32_t Y = 0;
        int32_t Value = 0;
        bool Flag = false;
    };
    std::vector<TCall> Calls;

    void SetContourFlag(bool flag) override {
        Calls.push_back({TKind::ContourFlag, 0, 0, 0, flag});
    }
    void EndContour() override { Calls.push_back({TKind::End}); }
    void CloseContour() override { Calls.push_back({TKind::Close}); }
    void SetSegmentTag(int32_t tag, bool flag) override {
        Calls.push_back({TKind::Tag, 0, 0, tag, flag});
    }
    void MoveTo(const ADT::TIntPoint& p) override { Calls.push_back({TKind::Move, p.x, p.y}); }
    void LineTo(const ADT::TIntPoint& p) override { Calls.push_back({TKind::Line, p.x, p.y}); }

    // One letter per call: F flag, E end, C close, T tag, M move, L line.
    std::string Shape() const {
        static const char letters[] = "FECTML";
        std::string s;
        for (const TCall& c : Calls)
            s += letters[int(c.Kind)];
        return s;
    }

    // The contours drawn: each the point of its MoveTo and of every LineTo, up to its close.
    std::vector<std::vector<std::pair<int64_t, int64_t>>> Contours() const {
        std::vector<std::vector<std::pair<int64_t, int64_t>>> out;
        for (const TCall& c : Calls) {
            if (c.Kind == TKind::Move)
                out.push_back({{c.X, c.Y}});
            else if (c.Kind == TKind::Line && !out.empty())
                out.back().push_back({c.X, c.Y});
        }
        return out;
    }
};

} // namespace GeoMapperTest
