#pragma once

#include "core/geometry/GMatrix.h"
#include "visitors/document/GOVGetSelectedObjects.h"
#include "visitors/framework/GOVDefaultSelect.h"
#include "visitors/geometry/GOVSelectConcealedObjects.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class GOVisitorRegistration;
struct ObjectOutline;

namespace GeoMapper::Input {
class TStack;
}

// Selects the objects of a page that overlap other objects, or that other objects overlap,
// judged on the outlines of fills and strokes after clipping. The outlines go into the planar
// overlap map without opacity, each with its painting index, so that every face lists all the
// objects covering it; objects overlap when a face of some area lists both.
class GOVSelectOverlappingObjects : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4860;
    enum : int32_t {
        // Against every other object of the page; a new selection is pushed.
        kAboveAny = 0,
        kBelowAny = 1,
        // Against the objects of the current selection, which the result replaces.
        kAboveSelected = 2,
        kBelowSelected = 3,
    };
    enum : int32_t { kSelectionMethodTag = 0 };

    // The map attribute: never opaque, so that no object hides another.
    class GOElementAttribute : public GOVSelectConcealedObjects::GOElementAttribute {
    public:
        GOElementAttribute(GOContentObject* element, int32_t index)
            : GOVSelectConcealedObjects::GOElementAttribute(false, element), mIndex(index) {}
        ~GOElementAttribute() override;
        int32_t GetPaintingIndex() const { return mIndex; }

    private:
        int32_t mIndex;
    };

    explicit GOVSelectOverlappingObjects(int32_t selectionMethod);
    // The method and the shared list of selected objects; empty per-page state.
    GOVSelectOverlappingObjects(const GOVSelectOverlappingObjects& other);
    ~GOVSelectOverlappingObjects() override;

    int32_t GetSelectionMethod() const { return mSelectionMethod; }
    void SetSelectionMethod(int32_t method) { mSelectionMethod = method; }
    const GOVGetSelectedObjects::Objects& GetSelectedObjects() const { return mSelectedObjects; }
    // Sorted, each without duplicates.
    const std::vector<std::vector<int32_t>>& GetGroups() const { return mGroups; }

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

    // Builds the page's groups of overlapping painting indices; answers false.
    bool SelectPage(GOPage* page) override;
    bool SelectElement(GOElement* element) override;
    bool SelectOnLeavePage(GOPage* page) override;

    void AddObjectToMap(GeoMapper::Input::TStack& stack, const ObjectOutline& record,
                        int32_t paintingIndex);

private:
    bool IsSelectedByGroups(int32_t index) const;

    int32_t mSelectionMethod;
    GOVGetSelectedObjects::Objects mSelectedObjects;
    std::unordered_map<const GOObject*, int32_t> mIndexMap;
    std::vector<std::vector<int32_t>> mGroups;
    std::vector<int32_t> mSelectedIndices;
    std::vector<std::unique_ptr<GOElementAttribute>> mAttributes;
    GMatrix mMapMatrix;
};

void CreateSelectOverlappingObjects(GOVisitorRegistration&);
