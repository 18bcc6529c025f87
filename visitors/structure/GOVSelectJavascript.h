#pragma once

#include "actiontool/GOJavascriptProcessor.h"
#include "visitors/framework/GOVDocumentSelect.h"

#include <cstdint>

// Selects the annotations, pages and the document that carry JavaScript, as the JavaScript
// finder walks them. The select of the JavaScript check; not registered on its own.
class GOVSelectJavascript : public GOVDocumentSelect, public GOJavascriptProcessor {
public:
    GOVSelectJavascript();
    GOVSelectJavascript(const GOVSelectJavascript& other);
    ~GOVSelectJavascript() override;

    GOVisitorBase* Clone() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectAnnotation(GOAnnotation* annotation) override;
    bool SelectPage(GOPage* page) override;
    bool DecideDocument(GODocument* document) override;

    void FoundAction(const GADict& container, const GName& key, const GADict& action) override;
    void FoundNameTree(const GADict& names, const GName& key, const GADict& tree) override;

private:
    bool mFound;
    bool mDocumentFound = false;
};
