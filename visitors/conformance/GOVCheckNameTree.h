/*
 * Declares a document check set up by a single value, the name of the tree to look for. The
 * constructor takes that name, the settings and record methods are there to carry it, and
 * CheckDocument is the one Check callback the class overrides.
 */
#pragma once

#include "core/text/GBuffer.h"
#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports the document when its names dictionary holds the name tree "NameTreeName"
// ("EmbeddedFiles" unless configured otherwise).
class GOVCheckNameTree : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4600;
    enum : int32_t { kTreeNameTag = 1 };

    // Being explicit, it keeps a plain GBuffer from turning into a check by implicit conversion.
    explicit GOVCheckNameTree(const GBuffer& treeName = GBuffer("EmbeddedFiles"));
    GOVCheckNameTree(const GOVCheckNameTree& other);
    ~GOVCheckNameTree() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    // Hands out the member itself, so the reference must not outlive the check.
    const GBuffer& GetTreeName() const { return mTreeName; }

private:
    GBuffer mTreeName;
};

void CreateCheckNameTree(GOVisitorRegistration& registration);
