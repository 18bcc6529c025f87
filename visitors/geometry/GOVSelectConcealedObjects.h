#pragma once

#include "core/geometry/GMatrix.h"
#include "graphics/planarmap/GMElementAttribute.h"
#include "graphics/planarmap/GMRegionSelector.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

class ClipOutline;
template <typename T>
class GTable;
class GOContentObject;
class GOElement;
class GOShadingResource;
class GOVisitorRegistration;
struct ObjectOutline;

namespace GeoMapper::Input {
class TGraphicsObject;
class TStack;
} // namespace GeoMapper::Input

// Selects the objects of a page that opaque objects painted later cover completely (mode
// concealed) or, as its twin, those of which some part shows (mode visible). On entering a page
// the outlines of its objects go in painting order into the planar overlap map, each with its
// opacity; every element that shows in a face of some size counts as visible.
class GOVSelectConcealedObjects : public GOVDefaultSelect {
public:
    static constexpr int32_t kConcealedID = 4858;
    static constexpr int32_t kVisibleID = 4864;
    enum : int32_t { kConcealed = 0, kVisible = 1 };
    // Which objects take part: all of the page's, each layer on its own (with the objects outside
    // optional content), or the current selection.
    enum : int32_t { kAllObjects = 0, kEachLayer = 1, kCurrentSelection = 2 };
    enum : int32_t { kSourceSelectionTag = 0 };

    // What the map keeps per painted outline: whether it hides what lies below, and its object.
    class GOElementAttribute : public GeoMapper::TSimpleElementAttribute {
    public:
        GOElementAttribute(bool opaque, GOContentObject* element)
            : GeoMapper::TSimpleElementAttribute(opaque), mElement(element) {}
        ~GOElementAttribute() override;
        GOContentObject* GetElement() const { return mElement; }

    private:
        GOContentObject* mElement;
    };

    GOVSelectConcealedObjects(int32_t mode, int32_t sourceSelection);
    // The mode and source; an empty set and the identity matrix.
    GOVSelectConcealedObjects(const GOVSelectConcealedObjects& other);
    ~GOVSelectConcealedObjects() override;

    int32_t GetMode() const { return mMode; }
    int32_t GetSourceSelection() const { return mSourceSelection; }
    void SetSourceSelection(int32_t source) { mSourceSelection = source; }
    const GMatrix& GetMapMatrix() const { return mMapMatrix; }
    bool IsVisible(const GOObject* object) const { return mVisible.count(object) != 0; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    int32_t OperandCount() const override;
    int32_t StackLevelChange() const override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    // Builds the page's visible set; answers false.
    bool SelectPage(GOPage* page) override;
    bool SelectForm(GOForm* form) override;
    bool SelectElement(GOElement* element) override;
    bool SelectOnLeaveForm(GOForm* form) override;
    bool SelectOnLeavePage(GOPage* page) override;

    // Adds the elements of the page's selected objects that show in some face of the map.
    void BuildVisibleSet(GOPage& page);

    // How a fill or stroke of the element lets through what lies below it.
    static bool IsFillOpaque(GOContentObject& object);
    static bool IsStrokeOpaque(GOContentObject& object);
    // An axial shading extended at both ends, or a radial one extended at both ends whose one
    // circle lies inside the other, covers the whole plane.
    static bool IsShadingOpaque(GOShadingResource* shading);
    // Whether a form around the element is a transparency group that lets through what it
    // covers: one with a soft mask, an alpha below 1, a blend mode other than Normal, or
    // knockout.
    static bool HasTransparentEnclosingGroup(GOContentObject& object);
    // The clip regions of the node as masks of the map object: a node with an outline is one
    // region, one without one the intersection of its children.
    static void AttachClipMasks(GeoMapper::Input::TStack& stack,
                                GeoMapper::Input::TGraphicsObject& object, const ClipOutline* node,
                                const GMatrix& matrix);
    // The inverse of a map matrix, the identity for a singular one.
    static GMatrix InvertMapMatrix(const GMatrix& matrix);
    // A face narrower than 0.001 or of no more than 0.001 in area, measured in the outlines'
    // space, shows nothing of the objects that cover it.
    static bool IsNegligibleFace(GeoMapper::TCellRef face, const GMatrix& inverse);
    // The same by the area alone.
    static bool IsNegligibleFaceByArea(GeoMapper::TCellRef face, const GMatrix& inverse);

private:
    // An object that no opaque outline painted after it touches cannot be hidden: it counts as
    // showing whatever the map makes of its outline.
    void MarkUncoverable(const GTable<ObjectOutline>& records);

    int32_t mMode;
    int32_t mSourceSelection;
    std::unordered_set<const GOObject*> mVisible;
    std::vector<std::unique_ptr<GOElementAttribute>> mAttributes;
    GMatrix mMapMatrix;
    bool mMappable = true;
};

void CreateSelectConcealedObjects(GOVisitorRegistration&);
