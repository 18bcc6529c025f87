#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>
#include <memory>

class GOPage;
class GOVSelectHitElement;
class GOVisitorRegistration;

// Selects the pages that hold no object, optionally counting only the objects that touch a page
// box, or that render to no ink at all inside that box, together with the objects on them.
class GOVSelectEmptyPageObj : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4201;
    enum : int32_t { kIgnoreOutsideTag = 1, kPageBoxTag = 2, kIgnoreWhiteTag = 3 };

    GOVSelectEmptyPageObj(bool ignoreObjectsOutsidePageBox, int32_t pageBox,
                          bool ignoreWhiteAndInvisibleObjects);
    // The copy starts without a hit test of its own.
    GOVSelectEmptyPageObj(const GOVSelectEmptyPageObj& other);
    ~GOVSelectEmptyPageObj() override;

    bool GetIgnoreObjectsOutsidePageBox() const { return mIgnoreOutside; }
    int32_t GetPageBox() const { return mPageBox; }
    bool GetIgnoreWhiteAndInvisibleObjects() const { return mIgnoreWhite; }
    // Whether the box of the kind renders any ink at 72 dpi onto white CMYK paper, optional
    // content as the default layer configuration shows it, under the colour settings in force.
    static bool RendersInk(GOPage& page, int32_t pageBox);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    // The selection, the objects of the pages it selects ORed in; by rendering inside a
    // colour-management level of its own.
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;

    bool SelectPage(GOPage* page) override;
    bool SelectElement(GOElement* element) override;
    bool SelectOnLeavePage(GOPage* page) override;

private:
    bool mIgnoreOutside;
    int32_t mPageBox;
    bool mIgnoreWhite;
    std::unique_ptr<GOVSelectHitElement> mHit;
    bool mEmpty;
};

// Registers the prototype: every object counts, media box.
void CreateSelectEmptyPageObj(GOVisitorRegistration& registration);
