#pragma once

#include "core/geometry/GRectBase.h"
#include "core/memory/GConcreteValueImp.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <memory>

class GOVChangeMatrix;
class GOVisitorRegistration;
class GString;

// Scales the selection of each page as one block about an anchor of its box as the page is
// displayed. Width and height each follow a rule: keep, follow the other side, a percentage, a
// new size, a size change, or the size of a page box. A rule that needs the selection's size
// leaves a page whose selection has no width (or height) unchanged.
class GOVChangeScaleSelection : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4863;
    enum ScalingAction : int32_t {
        kDontChange = 0,
        kProportional = 1,
        kPercentage = 2,
        kChangeToValue = 3,
        kAdjustByValue = 4,
        kPageBoxValue = 5,
    };
    // Record tags.
    enum : int32_t {
        kWidthActionTag = 0,
        kHeightActionTag = 1,
        kWidthValueTag = 2,
        kHeightValueTag = 3,
        kWidthScaleTag = 4,
        kHeightScaleTag = 5,
        kWidthBoxTag = 6,
        kHeightBoxTag = 7,
        kAnchorTag = 8,
    };

    GOVChangeScaleSelection();
    // The settings; the inner fix starts afresh.
    GOVChangeScaleSelection(const GOVChangeScaleSelection& other);
    ~GOVChangeScaleSelection() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    // The two scales from per cent.
    void LoadSettings() override;
    void ConfigurationCreated() override;

    int32_t GetWidthAction() const { return mWidthAction; }
    int32_t GetHeightAction() const { return mHeightAction; }
    double GetWidthScale() const { return mWidthScale; }
    double GetHeightScale() const { return mHeightScale; }
    int32_t GetAnchor() const { return mAnchor; }

    // The factor of one side by its rule: current the side of the selection, other the factor
    // of the other side, boxSide the side of the rule's page box.
    static double Factor(int32_t action, double current, double value, double scale,
                         double boxSide, double other);

    int32_t ChangePage(GOPage* page) override;
    int32_t ChangeSubPath(GOSubPath* subPath) override;
    int32_t ChangeElement(GOElement* element) override;

private:
    // The box of the selection as the page is displayed; false when it could not be measured.
    static bool MeasureSelection(GOPage& page, GRectBase<double>& box);

    int32_t mWidthAction;
    int32_t mHeightAction;
    double mWidthValue;
    double mHeightValue;
    double mWidthScale;
    double mHeightScale;
    int32_t mWidthBox;
    int32_t mHeightBox;
    int32_t mAnchor;
    std::unique_ptr<GOVChangeMatrix> mInner;
};

QZV_VALUE_TYPE_CODE(1050, GOVChangeScaleSelection::ScalingAction);

// Registers the prototype.
void CreateChangeScaleSelection(GOVisitorRegistration& registration);
