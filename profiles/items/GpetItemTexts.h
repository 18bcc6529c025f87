#pragma once

// Registers the English texts of the colour-management and general items' names and summary
// pieces. Ids already registered keep their texts.
void RegisterProfileItemTexts();
