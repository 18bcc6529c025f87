#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>
#include <vector>

class GOVisitorRegistration;

// Carries a form's selection to what the form paints: everything inside a selected form (at any
// depth) is selected, or with a non-zero "SelectAction" deselected; every other object keeps
// its selection. A stack of flags follows the nesting of forms during the walk.
class GOVSelectContentsFromForm : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4769;
    enum : int32_t { kSelectActionTag = 1 };
    enum : int32_t { kSelectContents = 0, kDeselectContents = 1 };

    explicit GOVSelectContentsFromForm(int32_t selectAction);
    // The same action and a fresh stack.
    GOVSelectContentsFromForm(const GOVSelectContentsFromForm& other);
    ~GOVSelectContentsFromForm() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    int32_t OperandCount() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectForm(GOForm* form) override;
    bool SelectObject(GOObject* object) override;
    bool SelectOnLeaveForm(GOForm* form) override;

    int32_t GetSelectAction() const { return mSelectAction; }

private:
    bool InsideSelectedForm() const;

    int32_t mSelectAction;
    std::vector<uint8_t> mStack;
};

void CreateSelectContentsFromForm(GOVisitorRegistration& registration);
