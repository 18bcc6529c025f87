#pragma once

#include "core/containers/GSet.h"
#include "core/text/GBuffer.h"
#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GADict;
class GOVisitorRegistration;

// Reports, once per document, named destinations that nothing refers to: a key of the catalog's
// /Dests dictionary, else a key of the destination name tree.
class GOVCheckUnusedDests : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 3154;

    GOVCheckUnusedDests();
    GOVCheckUnusedDests(const GOVCheckUnusedDests& other);
    ~GOVCheckUnusedDests() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void CheckDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    // Whether a key of the tree is not among the used strings; each used key is taken out of
    // the set at its match, so a key met twice is unused the second time. A tree that loops
    // ends at the node met again.
    static bool HasUnusedDestName(const GADict& node, GSet<GBuffer>& used);
};

void CreateCheckUnusedDests(GOVisitorRegistration& registration);
