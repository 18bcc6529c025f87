#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <memory>
#include <vector>

class GOContentObject;
class GOVisitorRegistration;
class GString;

// Puts the selected content objects into forms: those of a page into one new form drawn on top
// of the page's content, those inside a form into a copy of that form (its box trimmed to
// them) that takes the form's place among its parent's collected objects; a form left empty
// goes. The selection reaches into the forms of selected forms, and the clips of selected
// objects are isolated and moved with them.
class GOVChangeSelectionToForm : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4305;

    GOVChangeSelectionToForm();
    // A copy starts with nothing collected.
    GOVChangeSelectionToForm(const GOVChangeSelectionToForm& other);
    ~GOVChangeSelectionToForm() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    // No settings.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;
    void ResetRunState() override;

    void VisitPage(GOPage* page) override;
    void EnterForm(GOForm* form) override;
    void LeaveForm(GOForm* form) override;
    void LeavePage(GOPage* page) override;
    // A selected object leaves its content for the collection of the page or form it is in.
    int32_t ChangeContentObject(GOContentObject* object) override;
    // A selected form is not collected itself: leaving it puts its copy in its place.
    int32_t ChangeForm(GOForm* form) override;

private:
    using Level = std::vector<std::unique_ptr<GOContentObject>>;

    // Level 0 is the page's, each deeper one a form's being walked.
    std::vector<Level> mLevels;
    // Forms emptied while they were being left: deleted when the page is.
    Level mEmptied;
};

// Register the prototype.
void CreateChangeSelectionToForm(GOVisitorRegistration& registration);
