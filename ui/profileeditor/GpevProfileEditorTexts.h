#pragma once

// Registers the English texts of the profile editor's panes (ids 200000 to 206202 and the
// editor's own). An id another module registered first keeps that module's text.
void RegisterProfileEditorTexts();
