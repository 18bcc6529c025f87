#pragma once

#include "core/text/GString.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Renames the selected layers whose name equals the source name, or with regular expressions
// whose whole name matches the source pattern, to the target name or the pattern's
// replacement.
class GOVChangeRenameLayer : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4822;
    enum : int32_t { kSourceTag = 0, kTargetTag = 1, kRegexTag = 2 };

    GOVChangeRenameLayer();
    GOVChangeRenameLayer(const GOVChangeRenameLayer& other);
    ~GOVChangeRenameLayer() override;

    const GString& GetSourceName() const { return mSourceName; }
    const GString& GetTargetName() const { return mTargetName; }
    bool GetRegex() const { return mRegex; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    // 3 when the layer was renamed, else 0.
    int32_t ChangeOCGroup(GOOCGroup* group) override;

private:
    void Publish(bool declare);

    GString mSourceName;
    GString mTargetName;
    bool mRegex;
};

void CreateChangeRenameLayer(GOVisitorRegistration& registration);
