#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GADict;
class GADoc;

// Selects the elements of one group whose graphics state sets transfer functions: the candidate
// finder of the transfer checks. Two of its groups also select the document when any
// graphics-state dictionary reachable from its pages (their resources and the appearances of
// trap-network and printer's-mark annotations) sets a transfer function, used or not.
class GOVSelectTransfer : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4204;
    enum : int32_t { kPurposeTag = 1 };
    // Purpose.
    enum : int32_t {
        kPaintingElements = 0,
        kPathsAndText = 1,
        kImages = 2,
        kAllTransfers = 3,
        kNonDefaultTransfers = 4,
    };

    explicit GOVSelectTransfer(int32_t purpose);
    GOVSelectTransfer(const GOVSelectTransfer& other);
    ~GOVSelectTransfer() override;

    int32_t GetPurpose() const { return mPurpose; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectElement(GOElement* element) override;
    // A run list ANDs the answers of the document's visit and of its leave: both are whether
    // the page tree holds the transfer functions looked for.
    bool SelectDocument(GODocument* document) override;
    bool SelectOnLeaveDocument(GODocument* document) override;

    // Whether any graphics-state dictionary reachable from the document's pages sets TR, or a
    // TR2 other than null (and, with nonDefaultOnly, other than the name Default).
    static bool HasTransferInPageTree(const GADoc& document, bool nonDefaultOnly);

private:
    int32_t mPurpose;
};
