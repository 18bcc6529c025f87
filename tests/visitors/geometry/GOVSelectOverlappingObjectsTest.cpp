// The overlapping-object selection run as an action of a list over pages pikepdf wrote, against
// GEOS on the same polygons: an object overlaps another when GEOSIntersection of their painted
// areas (after clipping) is larger than 0.001; the four methods follow from those pairs and the
// painting order. The edge cases as a table: squares touching along an edge, a square drawn
// twice, a face shared by three objects, a clip that keeps objects apart, a form, a path without
// paint, an overlap thinner than the negligible area. Its record, settings and expansion.
#include "visitors/geometry/GOVSelectOverlappingObjects.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOElement.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVSelectObjects.h"

#include <geos_c.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govselectoverlappingobjectstest {

using runlistfixture::Entries;
using Indices = std::vector<int>;

void NeedFixtures(std::string& folder) {
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    if (!sFolder)
        pikepdffixtures::WriteFixtures("tests/visitors/geometry/make_concealed_fixtures.py",
                                       sFolder);
    ASSERT_TRUE(sFolder);
    folder = sFolder->Path();
}

class Geos {
public:
    Geos() : H(GEOS_init_r()), mReader(GEOSWKTReader_create_r(H)) {}
    ~Geos() {
        GEOSWKTReader_destroy_r(H, mReader);
        GEOS_finish_r(H);
    }
    Geos(const Geos&) = delete;
    Geos& operator=(const Geos&) = delete;

    GEOSGeometry* Read(const std::string& wkt) const {
        GEOSGeometry* read = GEOSWKTReader_read_r(H, mReader, wkt.c_str());
        GEOSGeometry* valid = GEOSMakeValid_r(H, read);
        GEOSGeom_destroy_r(H, read);
        return valid;
    }
    // The area a closed polyline paints when stroked with the width, miter joins of limit 10.
    GEOSGeometry* Stroke(const std::string& lineWkt, double width) const {
        GEOSGeometry* line = GEOSWKTReader_read_r(H, mReader, lineWkt.c_str());
        GEOSGeometry* band =
            GEOSBufferWithStyle_r(H, line, width / 2, 8, GEOSBUF_CAP_FLAT, GEOSBUF_JOIN_MITRE, 10);
        GEOSGeom_destroy_r(H, line);
        return band;
    }
    double OverlapArea(const GEOSGeometry* a, const GEOSGeometry* b) const {
        GEOSGeometry* both = GEOSIntersection_r(H, a, b);
        double area = 0;
        GEOSArea_r(H, both, &area);
        GEOSGeom_destroy_r(H, both);
        return area;
    }
    GEOSGeometry* Union(GEOSGeometry* a, GEOSGeometry* b) const {
        GEOSGeometry* both = GEOSUnion_r(H, a, b);
        GEOSGeom_destroy_r(H, a);
        GEOSGeom_destroy_r(H, b);
        return both;
    }
    GEOSGeometry* Clip(GEOSGeometry* a, const std::string& clipWkt) const {
        GEOSGeometry* clip = Read(clipWkt);
        GEOSGeometry* inside = GEOSIntersection_r(H, a, clip);
        GEOSGeom_destroy_r(H, a);
        GEOSGeom_destroy_r(H, clip);
        return inside;
    }
    void Destroy(GEOSGeometry* g) const {
        if (g)
            GEOSGeom_destroy_r(H, g);
    }

    GEOSContextHandle_t H;

private:
    GEOSWKTReader* mReader;
};

std::string Square(double x, double y, double w, double h) {
    std::ostringstream out;
    out.precision(17);
    out << "POLYGON((" << x << " " << y << "," << x + w << " " << y << "," << x + w << " " << y + h
        << "," << x << " " << y + h << "," << x << " " << y << "))";
    return out.str();
}

// The fixture's circle of radius 60: four Bezier arcs with control points 33 along the tangents,
// each flattened to 64 pieces.
std::string Circle(double cx, double cy, double r) {
    const double pts[4][8] = {
        {cx + r, cy, cx + r, cy + 33, cx + 33, cy + r, cx, cy + r},
        {cx, cy + r, cx - 33, cy + r, cx - r, cy + 33, cx - r, cy},
        {cx - r, cy, cx - r, cy - 33, cx - 33, cy - r, cx, cy - r},
        {cx, cy - r, cx + 33, cy - r, cx + r, cy - 33, cx + r, cy},
    };
    std::ostringstream out;
    out.precision(17);
    out << "POLYGON((";
    for (int a = 0; a < 4; ++a)
        for (int i = 0; i < 64; ++i) {
            const double t = i / 64.0;
            const double u = 1 - t;
            const double* p = pts[a];
            const double x =
                u * u * u * p[0] + 3 * u * u * t * p[2] + 3 * u * t * t * p[4] + t * t * t * p[6];
            const double y =
                u * u * u * p[1] + 3 * u * u * t * p[3] + 3 * u * t * t * p[5] + t * t * t * p[7];
            out << x << " " << y << ",";
        }
    out << cx + r << " " << cy << "))";
    return out.str();
}

// One painted object of a case page as GEOS sees it; null for a form or a path without paint.
using Shape = std::function<GEOSGeometry*(const Geos&)>;

struct OverlapCase {
    const char* what;
    int page;
    std::vector<Shape> objects;
    // The edge case's own expectations for methods 0 and 1.
    Indices above;
    Indices below;
};

Shape Rect(double x, double y, double w, double h) {
    return [=](const Geos& g) { return g.Read(Square(x, y, w, h)); };
}
Shape Nothing() {
    return [](const Geos&) -> GEOSGeometry* { return nullptr; };
}

const std::vector<OverlapCase>& Cases() {
    static const std::vector<OverlapCase> cases = {
        {"squares touching along an edge",
         1,
         {Rect(50, 50, 50, 50), Rect(100, 50, 50, 50)},
         {},
         {}},
        {"a square drawn twice", 2, {Rect(50, 50, 50, 50), Rect(50, 50, 50, 50)}, {1}, {0}},
        {"a face shared by three objects",
         3,
         {Rect(50, 50, 100, 100), Rect(100, 100, 100, 100), Rect(120, 120, 20, 20),
          Rect(250, 250, 20, 20)},
         {1, 2},
         {0, 1}},
        {"a clip that keeps a square apart",
         4,
         {Rect(50, 50, 50, 50),
          [](const Geos& g) {
              return g.Clip(g.Read(Square(60, 60, 100, 100)), Square(150, 0, 150, 300));
          }},
         {},
         {}},
        {"a form and the square it holds",
         5,
         {Rect(50, 50, 50, 50), Nothing(), Rect(200, 200, 50, 50)},
         {},
         {}},
        // The model keeps no path without paint: the square stays alone.
        {"a path without paint", 6, {Rect(50, 50, 50, 50)}, {}, {}},
        {"stroke, even-odd star and circle",
         7,
         {[](const Geos& g) { return g.Stroke("LINESTRING(40 40,200 60,100 200,40 40)", 4); },
          [](const Geos& g) {
              return g.Read("POLYGON((150 50,209 231,55 119,245 119,91 231,150 50))");
          },
          [](const Geos& g) { return g.Read(Circle(100, 160, 60)); }},
         {1, 2},
         {0, 1}},
        {"an overlap thinner than the negligible area",
         8,
         {Rect(50, 50, 50, 50), Rect(99.99999, 50, 50, 50)},
         {},
         {}},
    };
    return cases;
}

// Whether the painted areas of i and j overlap by more than the negligible area.
std::vector<std::vector<bool>> OverlapPairs(const Geos& g, const OverlapCase& c) {
    std::vector<GEOSGeometry*> shapes;
    for (const Shape& shape : c.objects)
        shapes.push_back(shape(g));
    std::vector<std::vector<bool>> pairs(shapes.size(), std::vector<bool>(shapes.size(), false));
    for (size_t i = 0; i < shapes.size(); ++i)
        for (size_t j = 0; j < shapes.size(); ++j)
            if (i != j && shapes[i] && shapes[j])
                pairs[i][j] = g.OverlapArea(shapes[i], shapes[j]) > 0.001;
    for (GEOSGeometry* shape : shapes)
        g.Destroy(shape);
    return pairs;
}

// The method's answer from the pairs: an object lies above (method 0, 2) or below (1, 3) some
// other object that overlaps it, from among all or among the given ones.
Indices Expected(const std::vector<std::vector<bool>>& pairs, int32_t method,
                 const std::vector<bool>& among) {
    Indices out;
    for (size_t k = 0; k < pairs.size(); ++k) {
        bool selected = false;
        for (size_t j = 0; j < pairs.size() && !selected; ++j) {
            if (!pairs[k][j] || (method >= 2 && !among[j]))
                continue;
            selected = (method % 2 == 0) ? j < k : j > k;
        }
        if (selected)
            out.push_back(int(k));
    }
    return out;
}

class OverlappingObjectsTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NeedFixtures(mFolder));
        RunListTest::SetUp();
        // The shared list is emptied page by page: each page goes through the whole list.
        mPageByPage = true;
    }

    std::vector<selectionchain::Seen> Selected(const std::vector<const GOVisitorBase*>& actions) {
        GODocument document(pikepdffixtures::PathOf(mFolder + "/overlaps.pdf"));
        Entries entries;
        runlistfixture::Expand(actions, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        const selectionchain::DocumentScope scope(document);
        return selectionchain::Collect(document, pages);
    }

    static std::vector<selectionchain::Seen>
    ElementsOf(const std::vector<selectionchain::Seen>& seen, int page) {
        std::vector<selectionchain::Seen> out;
        for (const selectionchain::Seen& s : seen)
            if (s.page == page && s.Is(GOElement::kKind))
                out.push_back(s);
        return out;
    }

    static Indices SelectedOf(const std::vector<selectionchain::Seen>& elements) {
        Indices out;
        for (size_t i = 0; i < elements.size(); ++i)
            if (elements[i].selected)
                out.push_back(int(i));
        return out;
    }

    std::string mFolder;
};

TEST_F(OverlappingObjectsTest, MethodsAgainstAllObjectsFollowGeosOverlaps) {
    const Geos g;
    for (int32_t method : {0, 1}) {
        GOVSelectOverlappingObjects action(method);
        const std::vector<selectionchain::Seen> seen = Selected({&action});
        for (const OverlapCase& c : Cases()) {
            SCOPED_TRACE(std::string(c.what) + ", method " + std::to_string(method));
            const std::vector<selectionchain::Seen> elements = ElementsOf(seen, c.page);
            ASSERT_EQ(elements.size(), c.objects.size());
            const Indices expected =
                Expected(OverlapPairs(g, c), method, std::vector<bool>(c.objects.size(), true));
            EXPECT_EQ(expected, method == 0 ? c.above : c.below) << "the case table and GEOS";
            EXPECT_EQ(SelectedOf(elements), expected);
        }
    }
}

// A page whose extent is not finite has no map: no method selects anything on it, and the
// methods against the selection still empty the shared list.
TEST_F(OverlappingObjectsTest, APageWhoseExtentIsNotFiniteSelectsNothing) {
    for (int32_t method : {0, 1, 2, 3}) {
        SCOPED_TRACE(method);
        GOVSelectOverlappingObjects action(method);
        const std::vector<selectionchain::Seen> seen = Selected({&action});
        const std::vector<selectionchain::Seen> elements = ElementsOf(seen, 9);
        ASSERT_EQ(elements.size(), 3u);
        EXPECT_EQ(SelectedOf(elements), Indices());
        EXPECT_EQ(SelectedOf(ElementsOf(seen, 2)), method % 2 == 0 ? Indices({1}) : Indices({0}));
        EXPECT_EQ(action.GetSelectedObjects()->GetCount(), 0);
    }
}

TEST_F(OverlappingObjectsTest, MethodsAgainstTheSelectionReplaceIt) {
    const Geos g;
    // The current selection: the objects whose box starts right of x = 90 (on the three-square
    // page the middle one and the one apart).
    GOVSelectObjects rightOf90([](const GOObject& object) {
        auto* element = dynamic_cast<GOElement*>(const_cast<GOObject*>(&object));
        if (!element)
            return false;
        GRectBase<double> box;
        element->GetBBox(box, 2);
        return box.mX0 > 90;
    });
    for (int32_t method : {2, 3}) {
        GOVSelectOverlappingObjects action(method);
        GOVSelectOperator clear(GOVSelectOperator::kClear);
        GOVSelectOperator orTop(GOVSelectOperator::kOr);
        // Under the operand lies a cleared entry: the result replaces the operand, so OR with
        // it leaves the result.
        const std::vector<selectionchain::Seen> seen =
            Selected({&clear, &rightOf90, &action, &orTop});
        for (const OverlapCase& c : Cases()) {
            SCOPED_TRACE(std::string(c.what) + ", method " + std::to_string(method));
            const std::vector<selectionchain::Seen> elements = ElementsOf(seen, c.page);
            ASSERT_EQ(elements.size(), c.objects.size());
            std::vector<bool> among;
            // Which objects the selection held, from their boxes as GEOS has them.
            for (const Shape& shape : c.objects) {
                GEOSGeometry* geometry = shape(g);
                double x0 = -1;
                if (geometry && GEOSisEmpty_r(g.H, geometry) == 0)
                    GEOSGeom_getXMin_r(g.H, geometry, &x0);
                among.push_back(x0 > 90);
                g.Destroy(geometry);
            }
            // The form on page 5 is in the selection but never an operand; its square is.
            EXPECT_EQ(SelectedOf(elements), Expected(OverlapPairs(g, c), method, among));
        }
    }
    // Three-square page by hand: above a selected one lies the small square; below one, the big
    // square and the middle one, under the small square.
    GOVSelectOverlappingObjects above(2);
    GOVSelectOperator clear(GOVSelectOperator::kClear);
    EXPECT_EQ(SelectedOf(ElementsOf(Selected({&rightOf90, &above}), 3)), Indices({2}));
    GOVSelectOverlappingObjects below(3);
    EXPECT_EQ(SelectedOf(ElementsOf(Selected({&rightOf90, &below}), 3)), Indices({0, 1}));
    // An empty selection leaves nothing selected anywhere and the list empty.
    GOVSelectOverlappingObjects onNothing(2);
    const std::vector<selectionchain::Seen> none = Selected({&clear, &onNothing});
    for (const OverlapCase& c : Cases())
        EXPECT_EQ(SelectedOf(ElementsOf(none, c.page)), Indices()) << c.what;
    EXPECT_EQ(onNothing.GetSelectedObjects()->GetCount(), 0);
}

TEST(OverlappingObjectsUnitTest, IdentityRecordSettingsAndExpansion) {
    GADoc doc(GAMakeInMemoryDocument());
    for (int32_t method : {0, 1, 2, 3}) {
        SCOPED_TRACE(method);
        GOVSelectOverlappingObjects action(method);
        EXPECT_EQ(action.GetID(), 4860);
        EXPECT_EQ(action.GetSubID(), 3);
        EXPECT_EQ(action.GetFlags(), 0x4000u);
        GString name;
        action.GetName(name);
        EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), "Select overlapping objects");
        const bool usesSelection = method >= 2;
        EXPECT_EQ(action.OperandCount(), usesSelection ? 1 : 0);
        EXPECT_EQ(action.StackLevelChange(), usesSelection ? 1 : 0);

        GTable<GOVisitorBase*> list;
        action.ExpandInto(list);
        ASSERT_EQ(list.GetCount(), usesSelection ? 3 : 1);
        auto* clone = dynamic_cast<GOVSelectOverlappingObjects*>(list[list.GetCount() - 1]);
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->GetSelectionMethod(), method);
        EXPECT_EQ(clone->GetSelectedObjects().Get(), action.GetSelectedObjects().Get())
            << "clones share the list";
        if (usesSelection) {
            auto* collect = dynamic_cast<GOVGetSelectedObjects*>(list[0]);
            ASSERT_NE(collect, nullptr);
            EXPECT_EQ(collect->GetObjects().Get(), action.GetSelectedObjects().Get());
            auto* removeTop = dynamic_cast<GOVSelectOperator*>(list[1]);
            ASSERT_NE(removeTop, nullptr);
            EXPECT_EQ(removeTop->GetCode(), GOVSelectOperator::kRemoveTop);
        }
        for (int32_t i = 0; i < list.GetCount(); ++i)
            delete list[i];

        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        action.WriteSettings(record);
        int32_t stored = -1;
        EXPECT_TRUE(record.ReadLong(GOVSelectOverlappingObjects::kSelectionMethodTag, stored));
        EXPECT_EQ(stored, method);
        GOVSelectOverlappingObjects read(0);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetSelectionMethod(), method);
        const GOTaggedRecord empty(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        read.ReadSettings(empty);
        EXPECT_EQ(read.GetSelectionMethod(), 0);
    }
    GOVSelectOverlappingObjects loaded(3);
    const GBuffer key("SelectionMethod");
    loaded.SetSetting(key, GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    loaded.LoadSettings();
    EXPECT_EQ(loaded.GetSelectionMethod(), 1);
    loaded.SetSetting(key, GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    loaded.LoadSettings();
    EXPECT_EQ(loaded.GetSelectionMethod(), 0);
}

} // namespace govselectoverlappingobjectstest
