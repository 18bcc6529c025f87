#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Carries a selection into the cells of tiling patterns: an object inside a pattern's content
// takes the selection of the object that paints with the pattern; objects outside pattern
// contents are all selected, or with SelectAction 0 all deselected.
class GOVSelectTilingPatternContentsFromParent : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4814;
    enum : int32_t { kSelectActionTag = 1 };

    explicit GOVSelectTilingPatternContentsFromParent(int32_t selectAction);
    GOVSelectTilingPatternContentsFromParent(const GOVSelectTilingPatternContentsFromParent& other);
    ~GOVSelectTilingPatternContentsFromParent() override;

    int32_t GetSelectAction() const { return mSelectAction; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    int32_t OperandCount() const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectObject(GOObject* object) override;
    bool SelectOnLeaveObject(GOObject* object) override;

private:
    bool Answer() const;

    int32_t mSelectAction;
};

// Registers the prototype: selecting outside pattern contents.
void CreateSelectTilingPatternContentsFromParent(GOVisitorRegistration&);
