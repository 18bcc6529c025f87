#pragma once

// The PDF-standards items, their seventeen fixes and the version, trapping, output-intent and
// media-box items: their classes with the item factory, and the English texts of their names,
// descriptions and summary pieces (ids already registered keep their texts).
void RegisterStandardsItemClasses();
void RegisterStandardsItemTexts();
