#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Reports every path and clipping path with more segments (nodes) than a limit, a rectangle
// counting four, with its count under "NumNodes". Its candidate selection, a path-length
// selection of "more than" the limit, is rebuilt with the record's settings.
class GOVCheckPathLength : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 1123;
    enum : int32_t { kNumNodesTag = 1 };

    explicit GOVCheckPathLength(int32_t numNodes);
    GOVCheckPathLength(const GOVCheckPathLength& other);
    ~GOVCheckPathLength() override;

    int32_t GetNumNodes() const { return mNumNodes; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    void CheckPath(GOPath* path) override;
    void CheckClipPath(GOClipPath* clipPath) override;

private:
    void BuildCandidate();
    void Report(int32_t segments);

    int32_t mNumNodes;
};

// Registers the prototype: at most 1000 nodes.
void CreateCheckPathLength(GOVisitorRegistration&);
