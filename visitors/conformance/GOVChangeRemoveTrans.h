#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOTransparencyGroup;
class GOVisitorRegistration;
class GString;

// Makes transparent objects opaque: their graphics state's transparency parameters go back to
// the opaque defaults, image soft masks go, and pages, forms and annotation appearances lose
// their transparency groups. The objects come from the transparency selection the run list puts
// before it; the requirements limit the fix to transparent objects that overprint their fill,
// their stroke, or paint in a Separation space, all of the chosen ones together.
class GOVChangeRemoveTrans : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 3133;
    enum : int32_t { kCheckFillTag = 1, kCheckStrokeTag = 2, kCheckSpotColorTag = 3, kAllTag = 4 };

    // "RadioAll" follows the requirements: on exactly when none is chosen.
    GOVChangeRemoveTrans(bool checkFill, bool checkStroke, bool checkSpotColor);
    GOVChangeRemoveTrans(const GOVChangeRemoveTrans& other);
    ~GOVChangeRemoveTrans() override;

    bool GetCheckFill() const { return mCheckFill; }
    bool GetCheckStroke() const { return mCheckStroke; }
    bool GetCheckSpotColor() const { return mCheckSpotColor; }
    bool GetAll() const { return mAll; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    bool Validate(GString& why) const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;
    // The transparency selection of the requirements, then this fix over what it selected.
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;

    int32_t ChangeAnnotation(GOAnnotation* annotation) override;
    int32_t ChangeImage(GOImage* image) override;
    int32_t ChangePage(GOPage* page) override;
    int32_t ChangeForm(GOForm* form) override;
    int32_t ChangeElement(GOElement* element) override;
    // Removes the group of a page or form in plain mode; 3 when it did, else 0.
    virtual int32_t RemoveGroup(GOTransparencyGroup& group);

private:
    void Publish(bool declare);
    bool AnyRequirement() const { return mCheckFill || mCheckStroke || mCheckSpotColor; }
    bool MeetsRequirements(GOElement& element) const;

    bool mCheckFill;
    bool mCheckStroke;
    bool mCheckSpotColor;
    bool mAll;
};

// Registers the prototype: no requirement, every transparent object.
void CreateChangeRemoveTrans(GOVisitorRegistration&);
