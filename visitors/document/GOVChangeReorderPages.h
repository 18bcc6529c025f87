#pragma once

#include "core/text/GBuffer.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <utility>
#include <vector>

class GODocument;
class GOVisitorRegistration;

// Puts the pages of a document into the order of a short pattern: page numbers from the front
// or, after "R", from the back, ranges ("5-3" descends), groups in parentheses and one repeating
// sequence ("...") applied again and again through the document. Pages the pattern does not
// name keep their relative order; page labels may travel with their pages.
class GOVChangeReorderPages : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4862;
    // Parse results, also the messages of Validate.
    enum : int32_t {
        kPatternOk = 0,
        kSyntaxError = 1,
        kNestedGroup = 2,
        kGroupNotClosed = 3,
        kSecondRepeat = 4,
        kMixedRange = 5,
        kRangeNotEnded = 6,
    };

    // A run of page references from `first` to `last`, ascending or descending, both counted
    // from the same side: n >= 1 is page n, -n the n-th page from the end. A single page has
    // equal ends. Ranges stay unexpanded, so that a range far beyond any page count costs
    // nothing.
    struct Reference {
        int32_t first;
        int32_t last;
    };
    // The parsed pattern: the head, the repeating sequence and the tail.
    struct ReorderPattern {
        std::vector<Reference> head;
        std::vector<Reference> sequence;
        std::vector<Reference> tail;
    };
    // (target index, source index).
    using Move = std::pair<int32_t, int32_t>;

    GOVChangeReorderPages();
    GOVChangeReorderPages(const GOVChangeReorderPages& other);
    ~GOVChangeReorderPages() override;

    GOVisitorBase* Clone() const override;
    bool Validate(GString& why) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    int32_t ChangeDocument(GODocument* document) override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void ConfigurationCreated() override;

    // Scans the pattern byte by byte; the pattern is complete only for code 0.
    static int32_t ParsePattern(const GBuffer& text, ReorderPattern& pattern);
    // The new order of a document of `pageCount` pages as 0-based indices of the old order:
    // head, repeated passes of the sequence, the pages not named in their old order, tail.
    static void ComputeOrderOf(const ReorderPattern& pattern, int32_t pageCount,
                               std::vector<int32_t>& order);
    // The moves that turn the identity arrangement into the order, applied one after another.
    static void ComputeMovesOf(const std::vector<int32_t>& order, std::vector<Move>& moves);

    // The order of the pattern setting; empty when it does not parse.
    void ComputeOrder(int32_t pageCount, std::vector<int32_t>& order) const;
    void ComputeMoves(int32_t pageCount, std::vector<Move>& moves) const;
    // The order for "NumPreviewPages" pages, for the configuration pane.
    void PreviewOrder(std::vector<int32_t>& order) const;

    const GBuffer& GetPattern() const { return mPattern; }
    int32_t GetPreviewPageCount() const { return mPreviewPages; }
    bool GetMovePageLabels() const { return mMovePageLabels; }

private:
    GBuffer mPattern;
    int32_t mPreviewPages;
    bool mMovePageLabels;
};

void CreateChangeReorderPages(GOVisitorRegistration& registration);
