#pragma once

class QComboBox;
class QWidget;

// Appends "Fill", "Stroke" and "Fill and/or Stroke" (no item data) to the combo box; the pane
// is the owner the texts are looked up for.
void AddFillStrokeItems(QWidget* pane, QComboBox* comboBox);
