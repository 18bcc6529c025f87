#pragma once

#include "actiontool/GOJavascriptProcessor.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Removes the JavaScript of each selected annotation, page and of the document, where the
// JavaScript finder shows it: the entry that refers to the action or to the name tree goes.
class GOVChangeRemoveJavascript : public GOVDefaultChange, public GOJavascriptProcessor {
public:
    static constexpr int32_t kVisitorID = 3204;

    GOVChangeRemoveJavascript();
    GOVChangeRemoveJavascript(const GOVChangeRemoveJavascript& other);
    ~GOVChangeRemoveJavascript() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    int32_t ModificationFlags() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    int32_t ChangeAnnotation(GOAnnotation* annotation) override;
    int32_t ChangePage(GOPage* page) override;
    int32_t ChangeDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    void FoundAction(const GADict& container, const GName& key, const GADict& action) override;
    void FoundNameTree(const GADict& names, const GName& key, const GADict& tree) override;

private:
    int32_t Finish();

    bool mFound;
};

void CreateChangeRemoveJavascript(GOVisitorRegistration& registration);
