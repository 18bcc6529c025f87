#pragma once

#include <cstdint>

class GBuffer;
class GMOvVisitorPane;

// The layout the line-cap and line-join panes share: a title, then three picture buttons with
// their texts, bound together to one integer setting (values 0, 1, 2 in row order).
struct GMOvLineStyleRow {
    const char* artwork;
    int32_t textId;
};

void BuildLineStyleChoice(GMOvVisitorPane* pane, int32_t titleId, const GMOvLineStyleRow (&rows)[3],
                          const GBuffer& key);
