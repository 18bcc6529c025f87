#pragma once

#include "model/content/GOContent.h"

#include <memory>

class GOForm;

// The content of a form XObject, owned by the form element.
class GOFormContent : public GOContent {
public:
    static constexpr int32_t kKind = 7;

    // Owned by the form's container part; none for null.
    explicit GOFormContent(GOForm* form);
    // Children cloned with the strategy; no owner.
    GOFormContent(const GOFormContent& source, GOCloneStrategy& strategy);
    ~GOFormContent() override;

    // Kinds 1, 5 and 7.
    const GOObjectKindSet& GetKindSet() const override;
    std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const override;
    // Entered and left around the children; exceptions of the visitor's Enter and Leave go to
    // its handler and the walk goes on.
    void Process(GOVisitor& visitor) override;
    // While tracking: this content, and the content that holds the form, so that an edit
    // inside a form marks the page or form showing it as changed too.
    void SetChanged() override;

    // Null when the content has no form.
    GOForm* GetForm() const;
    void SetForm(GOForm* form);
};
