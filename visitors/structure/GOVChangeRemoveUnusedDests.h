#pragma once

#include "core/containers/GSet.h"
#include "core/text/GBuffer.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GADict;
class GOVisitorRegistration;

// Removes the named destinations nothing in the document refers to, from the catalog's /Dests
// dictionary and from the destination name tree, whose leaves and nodes keep their /Limits.
class GOVChangeRemoveUnusedDests : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 3187;

    GOVChangeRemoveUnusedDests();
    GOVChangeRemoveUnusedDests(const GOVChangeRemoveUnusedDests& other);
    ~GOVChangeRemoveUnusedDests() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    int32_t ModificationFlags() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    int32_t ChangeDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    // Drops the pairs whose key is not among the used strings; each used key keeps only its
    // last occurrence in tree order (it is taken out of the set at its match). Answers whether
    // anything below the node was removed; empty tells whether the node lost every entry. A
    // node met again (a tree that loops) is left alone.
    static bool PruneDestNameTree(const GADict& node, GSet<GBuffer>& used, bool& empty);
};

void CreateChangeRemoveUnusedDests(GOVisitorRegistration& registration);
