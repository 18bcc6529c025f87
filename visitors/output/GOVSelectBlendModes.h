#pragma once

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Selects elements by the blend modes of their graphics state: those whose blend modes are all
// in a chosen list, or those that use at least one outside it. The list starts as the blend
// modes PDF defines, so that the second choice finds modes PDF does not define; the blend-mode
// check builds it that way. Names compare byte for byte.
class GOVSelectBlendModes : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4390;
    enum : int32_t { kBlendModeValuesTag = 1, kBlendModesTag = 2 };
    // The switch.
    enum : int32_t { kAllInList = 0, kAnyOutsideList = 1 };
    static constexpr int32_t kBlendModeCount = 17;

    explicit GOVSelectBlendModes(bool anyOutsideList);
    GOVSelectBlendModes(const GOVSelectBlendModes& other);
    ~GOVSelectBlendModes() override;

    int32_t GetSwitch() const { return mSwitch; }
    const GTable<GBuffer>& GetChosenModes() const { return mChosen; }

    // The blend modes of PDF in their fixed order, and the setting key of each.
    static const char* BlendModeName(int32_t index);
    static const char* BlendModeKey(int32_t index);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectElement(GOElement* element) override;

private:
    void ResetToFullList();
    bool IsFullList() const;
    bool IsChosen(const GBuffer& name) const;

    int32_t mSwitch;
    GTable<GBuffer> mChosen;
};

// Registers the prototype: blend modes all in the list.
void CreateSelectBlendModes(GOVisitorRegistration&);
