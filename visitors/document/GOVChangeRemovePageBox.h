#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Removes one box kind (crop, art, trim or bleed box) from each selected page that holds it.
class GOVChangeRemovePageBox : public GOVDefaultChange {
public:
    // Ids by box kind 2 to 5.
    static constexpr int32_t kCropBoxID = 3129;
    static constexpr int32_t kArtBoxID = 3130;
    static constexpr int32_t kTrimBoxID = 3131;
    static constexpr int32_t kBleedBoxID = 3132;
    static constexpr int32_t kVersion = 6;
    // The version the record stores.
    static constexpr int32_t kStoredVersion = 2;
    enum : int32_t { kConstantTag = 1, kBoxKindTag = 2 };

    // A kind outside 2 to 5 leaves the id unset.
    explicit GOVChangeRemovePageBox(int32_t boxKind);
    ~GOVChangeRemovePageBox() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t GetBoxKind() const { return mBoxKind; }

    int32_t ChangePage(GOPage* page) override;

private:
    int32_t mBoxKind;
};

// Registers the four prototypes, box kinds 2, 3, 4 and 5.
void CreateChangeRemovePageBox(GOVisitorRegistration& registration);
