#pragma once

#include "core/containers/GDict.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOContent;
class GOContentObject;
class GOVisitorRegistration;
class GString;

// Moves each selected content object within its own content, whose order is the paint order:
// one step forward or backward past the nearest unselected object, or in front of or behind
// every unselected object of that content. Page and form contents are ordered each on its own;
// nothing moves from one content to another.
class GOVChangeLayering : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 1113;
    enum : int32_t { kForward = 0, kBackward = 1, kToFront = 2, kToBack = 3 };
    enum : int32_t { kOperationTag = 1 };

    explicit GOVChangeLayering(int32_t operation);
    // Takes the operation with its processing order; the reference table starts empty.
    GOVChangeLayering(const GOVChangeLayering& other);
    ~GOVChangeLayering() override;

    int32_t GetOperation() const { return mOperation; }
    // Sets the processing order with it: the last object first when the object goes in front.
    void SetOperation(int32_t operation);

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    // Every kind of content object takes part in the order; marks do not.
    void VisitShading(GOShading* shading) override;
    void VisitMark(GOMark* mark) override;
    void VisitInlineImage(GOInlineImage* inlineImage) override;
    void VisitImage(GOImage* image) override;
    void VisitText(GOText* text) override;
    void VisitPSXObject(GOPSXObject* psXObject) override;
    void VisitPath(GOPath* path) override;
    void EnterForm(GOForm* form) override;
    // Only empties the reference table.
    void VisitPage(GOPage* page) override;
    // A selected object goes to the change hook; an unselected one may become the reference of
    // its content.
    void VisitContentObject(GOContentObject* contentObject) override;

    int32_t ChangeContentObject(GOContentObject* contentObject) override;

private:
    bool MovesInFront() const { return mOperation == kForward || mOperation == kToFront; }

    int32_t mOperation;
    // Per content, the unselected object the selected ones of that content go beside.
    GDict<const GOContent*, GOContentObject*> mReferences;
};

// Registers the prototype: 0.
void CreateChangeLayering(GOVisitorRegistration&);
