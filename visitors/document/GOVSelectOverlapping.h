#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>
#include <unordered_set>

class GOElement;
class GOVisitorRegistration;

// Selects the objects of the first of two earlier selections whose page-space boxes meet the box
// of another object of the second (touching counts); the page itself is not selected.
class GOVSelectOverlapping : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4307;

    GOVSelectOverlapping();
    // The objects found are not copied.
    GOVSelectOverlapping(const GOVSelectOverlapping& other);
    ~GOVSelectOverlapping() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    int32_t OperandCount() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectPage(GOPage* page) override;
    bool SelectElement(GOElement* element) override;
    bool SelectOnLeavePage(GOPage* page) override;

private:
    std::unordered_set<const GOElement*> mFound;
};

void CreateSelectOverlapping(GOVisitorRegistration&);
