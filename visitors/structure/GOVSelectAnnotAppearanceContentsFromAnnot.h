#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Carries an annotation selection made before it down into the annotations' appearance
// contents: inside an annotation's appearance an object is selected exactly when the annotation
// is; outside every annotation "SelectAction" decides (0 nothing, else everything).
class GOVSelectAnnotAppearanceContentsFromAnnot : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4754;
    enum : int32_t { kActionTag = 1 };

    explicit GOVSelectAnnotAppearanceContentsFromAnnot(int32_t action);
    GOVSelectAnnotAppearanceContentsFromAnnot(
        const GOVSelectAnnotAppearanceContentsFromAnnot& other);
    ~GOVSelectAnnotAppearanceContentsFromAnnot() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    // Reads the selection made before it.
    int32_t OperandCount() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectObject(GOObject* object) override;
    bool SelectOnLeaveObject(GOObject* object) override;

    int32_t GetAction() const { return mAction; }

private:
    int32_t mAction;
};

void CreateSelectAnnotAppearanceContentsFromAnnot(GOVisitorRegistration& registration);
