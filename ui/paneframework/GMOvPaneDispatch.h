#pragma once

#include <cstdint>

// Which pane class configures which visitor id, as data: the factory looks the class up here and
// builds it only when that class is among the panes it can make.
struct GMOvPaneDispatchRow {
    int32_t visitorId;
    const char* paneClass;
};

// Every row, ordered by id.
const GMOvPaneDispatchRow* GetPaneDispatchRows(int32_t& count);
// The ids whose actions have no options, ordered.
const int32_t* GetActionsWithoutOptions(int32_t& count);

// The class name for the id, or null when no row lists it.
const char* FindPaneClassName(int32_t visitorId);
bool IsActionWithoutOptions(int32_t visitorId);
