#pragma once

#include "core/memory/GConcreteValueImp.h"
#include "visitors/document/GOVGroupMatrixChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Mirrors the selected objects of each page as one group, left to right or top to bottom, about
// the centre of their box or of their visible area, as the page is displayed.
class GOVChangeFlipSelection : public GOVGroupMatrixChange {
public:
    static constexpr int32_t kVisitorID = 4897;
    enum BoxType : int32_t { kSelectionBoundingBox = 0, kVisibleArea = 1 };
    enum : int32_t { kBoxTypeTag = 1, kFlipHorizontallyTag = 2 };

    GOVChangeFlipSelection(int32_t boxType, bool flipHorizontally);
    ~GOVChangeFlipSelection() override;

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

protected:
    GMatrix MakeMatrix(GOPage& page, bool& displaySpace) override;

private:
    int32_t mBoxType;
    bool mFlipHorizontally;
};

QZV_VALUE_TYPE_CODE(int32_t(0xC8F41F38u), GOVChangeFlipSelection::BoxType);

void CreateChangeFlipSelection(GOVisitorRegistration& registration);
