#pragma once

// Registers the English texts of the check items' names, descriptions and summary pieces.
// Ids already registered keep their texts.
void RegisterCheckItemTexts();
