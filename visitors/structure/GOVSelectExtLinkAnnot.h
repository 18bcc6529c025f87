#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GADict;
class GOVisitorRegistration;

// Selects link annotations whose action leaves the document, by the kind of that action:
// GoToR 0x1, Launch 0x2, URI 0x4.
class GOVSelectExtLinkAnnot : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 2081;
    enum : int32_t { kGoToR = 0x1, kLaunch = 0x2, kURI = 0x4, kAllLinkKinds = 0x7 };
    enum : int32_t { kTypesTag = 1 };

    explicit GOVSelectExtLinkAnnot(int32_t kinds);
    GOVSelectExtLinkAnnot(const GOVSelectExtLinkAnnot& other);
    ~GOVSelectExtLinkAnnot() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectAnnotation(GOAnnotation* annotation) override;

    int32_t GetKinds() const { return mKinds; }

    // The kind of the annotation's /A action by its /S name; 0 for any other action, for an
    // /A that is not a dictionary and for none.
    static int32_t LinkActionKind(const GOAnnotation& annotation);
    // The /A dictionary; false when there is none or it is not a dictionary.
    static bool ActionOf(const GOAnnotation& annotation, GADict& action);

private:
    int32_t mKinds;
};

void CreateSelectExtLinkAnnot(GOVisitorRegistration& registration);
