// The plate analyse mode combo of the plate pages ("car head" 0, "car tail" 1)
// and the first analysis module that stores the mode.
#pragma once

#include "RuleRecords.h"

class QComboBox;

void FillPlateAnalyseModes(QComboBox* pCombo);
// Item 0 unless the first module stores a mode; a stored mode that no item
// carries leaves no current item.
void ShowPlateAnalyseMode(QComboBox* pCombo, const AnalyseModuleRecord& modules);
// Writes the shown mode into the first module and marks it set. A device
// that returned no module gets one with the page's defaults (no detect
// region, car head); further modules stay as they came. With no current item
// the stored mode is written back unchanged.
void PackPlateAnalyseMode(QComboBox* pCombo, AnalyseModuleRecord& modules);
