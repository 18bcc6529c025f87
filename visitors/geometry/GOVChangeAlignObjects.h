#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Aligns or distributes the selected objects of each page the way a layout program does: their
// top, bottom, left or right edges or centres, or even spacing, among themselves or against a
// page box, as the page is displayed. Objects marked with one group id move as one unit.
class GOVChangeAlignObjects : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4921;
    enum AlignOption : int32_t {
        kAlignTopEdges = 0,
        kAlignVerticalCenter = 1,
        kAlignBottomEdges = 2,
        kAlignLeftEdges = 3,
        kAlignHorizontalCenter = 4,
        kAlignRightEdges = 5,
        kDistributeTopEdges = 6,
        kDistributeVerticalCenter = 7,
        kDistributeBottomEdges = 8,
        kDistributeLeftEdges = 9,
        kDistributeHorizontalCenter = 10,
        kDistributeRightEdges = 11,
        kDistributeVerticalSpacing = 12,
        kDistributeHorizontalSpacing = 13,
    };
    enum : int32_t { kAlignOptionTag = 1, kAlignToFlagTag = 2, kAlignToBoxTag = 3 };

    // One unit: its display-space box, its element (null for a group) and its group name.
    struct Unit {
        GRectBase<double> box;
        const GOElement* element;
        GBuffer group;
    };

    // alignTo 0 aligns within the selection, 1..5 against that page box.
    GOVChangeAlignObjects(int32_t option, int32_t alignTo);
    // The settings, the unit table and the reference box.
    GOVChangeAlignObjects(const GOVChangeAlignObjects& other);
    ~GOVChangeAlignObjects() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;

    void VisitPage(GOPage* page) override;
    void LeavePage(GOPage* page) override;
    int32_t ChangeElement(GOElement* element) override;

    int32_t GetAlignOption() const { return mOption; }
    // 0, or the page box aligned against.
    int32_t GetAlignTo() const { return mAlignToBox ? mAlignToKind : 0; }
    const GTable<Unit>& GetUnits() const { return mUnits; }
    const GRectBase<double>& GetReferenceBox() const { return mReference; }

private:
    int32_t mOption;
    bool mAlignToBox;
    int32_t mAlignToKind;
    GTable<Unit> mUnits;
    GRectBase<double> mReference;
};

QZV_VALUE_TYPE_CODE(1067, GOVChangeAlignObjects::AlignOption);

void CreateChangeAlignObjects(GOVisitorRegistration& registration);
