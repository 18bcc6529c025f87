#pragma once

#include "pdf/objects/GADoc.h"

#include <cstdint>

// Messages of the page-list signals of a document. Every message names the document first, so
// that receivers of another document ignore it. Page numbers count from 0.

// 712 and 714 before, 713 and 715 after pages were inserted: target document, position,
// source document and its first and last page, and a field the sender may use.
struct GADocInsertPagesMessage {
    static constexpr int32_t kWillInsert = 712;
    static constexpr int32_t kDidInsert = 713;
    static constexpr int32_t kWillInsertOther = 714;
    static constexpr int32_t kDidInsertOther = 715;
    GADoc mDoc;
    int32_t mPosition = 0;
    GADoc mSourceDoc;
    int32_t mFirstPage = 0;
    int32_t mLastPage = 0;
    int32_t mValue = 0;
};

// 719 before, 716 after pages were deleted.
struct GADocDeletePagesMessage {
    static constexpr int32_t kDidDelete = 716;
    static constexpr int32_t kWillDelete = 719;
    GADoc mDoc;
    int32_t mFirstPage = 0;
    int32_t mLastPage = 0;
};

// 717 before, 718 after pages were replaced.
struct GADocReplacePagesMessage {
    static constexpr int32_t kWillReplace = 717;
    static constexpr int32_t kDidReplace = 718;
    GADoc mDoc;
    int32_t mFirstPage = 0;
    int32_t mLastPage = 0;
};

// 720 before, 721 after pages were moved to a new position.
struct GADocMovePagesMessage {
    static constexpr int32_t kWillMove = 720;
    static constexpr int32_t kDidMove = 721;
    GADoc mDoc;
    int32_t mFirstPage = 0;
    int32_t mLastPage = 0;
    int32_t mPosition = 0;
};

// 722 after pages changed; the kind tells what changed (7 to 10 change what a page shows).
struct GADocDidChangePagesMessage {
    static constexpr int32_t kDidChange = 722;
    GADoc mDoc;
    int32_t mFirstPage = 0;
    int32_t mLastPage = 0;
    int32_t mChangeKind = 0;
};
