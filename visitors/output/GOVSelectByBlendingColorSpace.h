#pragma once

#include "core/containers/GTable.h"
#include "visitors/framework/GOVDefaultSelect.h"
#include "visitors/output/GOVColorSpaceTypeSettings.h"

#include <cstdint>

class GOElement;
class GOVisitorRegistration;
class GString;

// Selects the objects painted inside transparency groups whose blending colour space is of a
// chosen type (or missing, with NotDefined), and elements whose luminosity soft mask blends in a
// chosen type. The nesting of groups (the page's, then form groups) is tracked while the walk
// goes, so that an object takes the decision of the innermost group around it. The
// blending-space check builds one with the complement of its allowed types.
class GOVSelectByBlendingColorSpace : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4213;
    enum : int32_t {
        kNotDefinedTag = 1,
        kGroupTypesTag = 2,
        kNotDefinedLuminosityTag = 3,
        kLuminosityTypesTag = 4,
    };

    GOVSelectByBlendingColorSpace();
    GOVSelectByBlendingColorSpace(const GOVColorSpaceTypeSettings& group,
                                  const GOVColorSpaceTypeSettings& luminosity);
    GOVSelectByBlendingColorSpace(const GOVSelectByBlendingColorSpace& other);
    ~GOVSelectByBlendingColorSpace() override;

    const GOVColorSpaceTypeSettings& GroupSettings() const { return mGroup; }
    const GOVColorSpaceTypeSettings& LuminositySettings() const { return mLuminosity; }
    void SetGroupSettings(const GOVColorSpaceTypeSettings& settings) { mGroup = settings; }
    void SetLuminositySettings(const GOVColorSpaceTypeSettings& settings) {
        mLuminosity = settings;
    }
    // The flag on and no type.
    static bool OnlyNotDefined(const GOVColorSpaceTypeSettings& settings);
    // The flag off and exactly the types 0, 1, 2, 3, 4, 5, 7 and 8.
    static bool AllButLab(const GOVColorSpaceTypeSettings& settings);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectPage(GOPage* page) override;
    bool SelectForm(GOForm* form) override;
    bool SelectOnLeaveForm(GOForm* form) override;
    bool SelectObject(GOObject* object) override;
    bool SelectElement(GOElement* element) override;

    // The decision of the current group level (level 0 is the page's).
    bool CurrentLevelSelected() const;
    int32_t GetLevel() const { return mLevel; }
    // Whether the element's luminosity soft mask blends in a chosen type (an alpha mask, or
    // none, answers false).
    bool LuminosityTest(GOElement& element) const;

private:
    void Publish(bool declare);
    // Whether the form is a group the stack counts: a transparency group outside soft masks.
    static bool CountsAsGroup(GOForm& form);

    GOVColorSpaceTypeSettings mGroup;
    GOVColorSpaceTypeSettings mLuminosity;
    GTable<uint8_t> mStack;
    int32_t mLevel;
};

// Registers the prototype: both flags on, no type.
void CreateSelectByBlendingColorSpace(GOVisitorRegistration&);
