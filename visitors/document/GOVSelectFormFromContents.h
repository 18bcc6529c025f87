#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>
#include <vector>

class GOVisitorRegistration;

// Selects the forms that hold a selected content object and deselects everything else. With
// innermost-only set a selected object selects only the innermost form around it; otherwise
// every form around it. A found flag and a stack of flags follow the nesting of forms.
class GOVSelectFormFromContents : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4829;
    // Holds the innermost-only member, the opposite of "OnlySelectFirstForm".
    enum : int32_t { kInnermostOnlyTag = 1 };

    explicit GOVSelectFormFromContents(bool innermostOnly);
    // The same member; flag and stack start empty.
    GOVSelectFormFromContents(const GOVSelectFormFromContents& other);
    ~GOVSelectFormFromContents() override;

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
    bool SelectContentObject(GOContentObject* contentObject) override;
    bool SelectObject(GOObject* object) override;
    bool SelectOnLeaveForm(GOForm* form) override;

    bool IsInnermostOnly() const { return mInnermostOnly; }

private:
    bool mInnermostOnly;
    bool mFound;
    std::vector<uint8_t> mStack;
};

void CreateSelectFormFromContents(GOVisitorRegistration& registration);
