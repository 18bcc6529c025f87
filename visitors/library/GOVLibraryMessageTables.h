#pragma once

#include <cstdint>

// Registers the English texts of the visitors (names, descriptions and setting words of the
// actions, report messages, texts of the profile and action-list panels) for "enUS": eight tables
// compiled into the program, each in its own encoding. The visitor library's first start calls it
// before it makes any prototype; the texts stay after the library's last end. An id that a table
// registered earlier keeps its text, and the ids the tables share have the same text in each.
void GOVLibraryMessageTables();

constexpr int32_t kGOVLibraryMessageTableCount = 8;

// One of those tables alone, by its place in their registration order (0 to 7), for any
// language; answers how many entries it holds, or -1 for a place outside.
int32_t RegisterGOVLibraryMessageTable(int32_t place, const char* language);

// The texts of the ICC-profile popups and colour-management options alone, from the table that
// holds them, for a module that shows those choices without starting the visitor library.
void RegisterGOVICCProfileChoiceTexts(const char* language);
