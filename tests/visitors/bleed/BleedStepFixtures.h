#pragma once
// The pikepdf fixtures of the add-bleed step tests and a collector of a page's painted elements
// in content order (forms too, and the elements inside them).
#include "model/GODefaultExHandler.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOForm.h"
#include "tests/model/PikepdfFixtures.h"

#include <memory>
#include <string>
#include <vector>

namespace bleedstepfixtures {

class ElementCollector : public GOVDefault {
public:
    ElementCollector() {
        mStrategy.AddKinds(GOObjectKindSet(6) | GOObjectKindSet(7));
        mStrategy.RemoveKinds(GOObjectKindSet(8) | GOObjectKindSet(9) | GOObjectKindSet(10));
    }
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }
    void VisitElement(GOElement* element) override { mElements.push_back(element); }
    void EnterForm(GOForm* form) override { mElements.push_back(form); }

    // The elements of the kind, in content order.
    template <class T>
    std::vector<T*> Of() const {
        std::vector<T*> out;
        for (GOElement* element : mElements)
            if (auto* typed = dynamic_cast<T*>(element))
                out.push_back(typed);
        return out;
    }

    std::vector<GOElement*> mElements;

private:
    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
};

// The fixture folder, written once per test program.
inline const std::string& Folder() {
    static std::unique_ptr<scratch::ScratchFolder> folder;
    if (!folder)
        pikepdffixtures::WriteFixtures("tests/visitors/bleed/make_bleed_step_fixtures.py", folder);
    static const std::string empty;
    return folder ? folder->Path() : empty;
}

inline GPathName In(const char* name) {
    return pikepdffixtures::PathOf(Folder() + "/" + name);
}

} // namespace bleedstepfixtures
