#pragma once

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

class GOColorSpaceResource;
class GOVisitorRegistration;
class GString;
class GrRecordConfiguration;

// Checks the printing orders of DeviceN mixing hints and of output intents: a DeviceN space
// whose printing order leaves out one of its colorants is reported with the object painting in
// it, and printing orders that contradict one another (A before B in one, B before A in another,
// directly or through other colorants) once at the end of the document.
class GOVCheckPrintingOrder : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4383;

    GOVCheckPrintingOrder();
    // A copy starts with an empty graph, consistent and without records.
    GOVCheckPrintingOrder(const GOVCheckPrintingOrder& other);
    ~GOVCheckPrintingOrder() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckShading(GOShading* shading) override;
    void CheckImageInterface(GOImageInterface* image) override;
    void CheckText(GOText* text) override;
    void CheckPath(GOPath* path) override;
    void CheckPage(GOPage* page) override;
    void CheckDocument(GODocument* document) override;
    void EndOfDocument(GODocument* document) override;

    // Enters the order's edges into the graph while no contradiction is known, and reports the
    // colorants the order leaves out.
    void RecordPrintingOrder(const GTable<GBuffer>& colorants, const GTable<GBuffer>& order);
    bool IsConsistent() const { return mConsistent; }
    GrRecordConfiguration* GetInconsistentConfiguration() const { return mInconsistent; }
    GrRecordConfiguration* GetIncompleteConfiguration() const { return mIncomplete; }

private:
    struct Node {
        GBuffer name;
        // The colorants some printing order puts right after this one, in the order met.
        std::vector<Node*> successors;
        // The last search that met the node.
        mutable uint64_t visitedBy = 0;
    };

    void ExamineColorSpace(GOColorSpaceResource* space);
    // Enters the edges of the order one after another until a contradiction is found.
    void EnterOrder(const GTable<GBuffer>& order);
    // Whether the name is found among the node's successors, their successors and so on. Raises
    // GOSimpleException 1125000 once the run's searches exceed their budget.
    bool Reaches(const Node& from, const GBuffer& name);

    // Owns the nodes; std::map keeps them in place as it grows.
    std::map<GBuffer, Node> mOrderGraph;
    bool mConsistent = true;
    int64_t mSearchSteps = 0;
    uint64_t mSearchCount = 0;
    // The orders entered so far, so that an order met again costs no search.
    std::set<std::vector<GBuffer>> mEnteredOrders;
    GrRecordConfiguration* mInconsistent = nullptr;
    GrRecordConfiguration* mIncomplete = nullptr;
};

void CreateCheckPrintingOrder(GOVisitorRegistration&);
