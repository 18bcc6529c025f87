#pragma once

// Registers the English texts of the restrictions page, the restriction row of the category
// pages and the editors of restricting action lists. An id another module registered first
// keeps that module's text.
void RegisterRestrictionTexts();
