#pragma once

#include "core/containers/GDict.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects annotations and content objects by their optional-content state: in some layer or in
// none, visible or invisible by default (or in the current state, which is the default one).
class GOVSelectOptionalContent : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4360;
    enum : int32_t {
        kOptional = 1,
        kNotOptional = 2,
        kDefaultVisible = 4,
        kDefaultInvisible = 8,
        kVisible = 16,
        kInvisible = 32,
    };
    enum : int32_t { kSelectTypeTag = 1, kFixedTag = 2 };

    explicit GOVSelectOptionalContent(int32_t selectType = kOptional);
    // The copy starts with no states: they belong to the original's document.
    GOVSelectOptionalContent(const GOVSelectOptionalContent& other);
    ~GOVSelectOptionalContent() override;

    int32_t GetSelectType() const { return mSelectType; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    // Fills the layer states the visibility modes judge by from the document's default
    // configuration; the document's own selection hook does the same.
    void PrepareStates(GODocument* document);

    bool SelectDocument(GODocument* document) override;
    bool SelectAnnotation(GOAnnotation* annotation) override;
    bool SelectContentObject(GOContentObject* contentObject) override;

private:
    int32_t TestCode() const;

    int32_t mSelectType;
    GDict<GOOCGroup*, bool> mStates;
};

void CreateSelectOptionalContent(GOVisitorRegistration& registration);
