#pragma once

// Registers the English texts of the line-weight and count items' names and summary pieces.
// Ids already registered keep their texts.
void RegisterCheckItemTexts();
