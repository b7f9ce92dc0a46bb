// The plate province hints: which province abbreviation plate recognition
// expects first on a plate. Every page with a hint combo (m_cmbPlateHints)
// fills it here and stores and restores the hint by text, as UTF-8.
#pragma once

#include <QString>

#include <cstdint>

class QComboBox;

// The 31 hints, in their order, as Unicode text.
int PlateHintCount();
QString PlateHintText(int index);

// Clears the combo box and appends the 31 hints (no item data, no icons, not
// translated). Selects nothing itself: the first item added becomes current.
void FillPlateHints(QComboBox* pCombo);

// Shows a stored hint: with no stored hint (nHintNum < 1) item 0; otherwise
// the item with exactly the stored UTF-8 text, or no current item when no
// item has it (an unknown or empty stored hint).
void ShowPlateHint(QComboBox* pCombo, const char* pFirstHint, int nHintNum);

// Stores the hint the combo box shows as the first hint (UTF-8, at most
// nCapacity - 1 bytes), making the hint count at least 1. With no current
// item (a stored hint the list does not hold, not replaced by the user)
// nothing is changed, so that hint is written back as it came.
void PackPlateHint(QComboBox* pCombo, char* pFirstHint, int nCapacity, int32_t* pHintNum);
