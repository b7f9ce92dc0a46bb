/*
 * Offers two analyse modes in a combo and moves the choice to and from the first analysis module.
 * The item data carries the mode, so the translated texts do not matter to the record.
 */
#include "PlateModeCombo.h"

#include "QKapPageServices.h"

#include <QComboBox>
#include <QCoreApplication>

#include <cstring>

void FillPlateAnalyseModes(QComboBox* pCombo)
{
    if (!pCombo)
        return;
    pCombo->clear();
    pCombo->addItem(QCoreApplication::translate("QKapPlateConfigWidget", "car head"), 0);
    pCombo->addItem(QCoreApplication::translate("QKapPlateConfigWidget", "car tail"), 1);
}

void ShowPlateAnalyseMode(QComboBox* pCombo, const AnalyseModuleRecord& modules)
{
    if (!pCombo)
        return;
    if (modules.moduleNum >= 1 && modules.modules[0].analyseModeValid)
        SetComboCurrentData(pCombo, modules.modules[0].analyseMode);
    else
        pCombo->setCurrentIndex(0);
}

void PackPlateAnalyseMode(QComboBox* pCombo, AnalyseModuleRecord& modules)
{
    if (modules.moduleNum < 1) {
        // The slot is zeroed before the count includes it, so no leftover bytes are sent as
        // settings.
        std::memset(&modules.modules[0], 0, sizeof(modules.modules[0]));
        modules.moduleNum = 1;
    }
    tagModuleInfo& module = modules.modules[0];
    // Without a current item, a mode not marked as set becomes 0, because the mark is set below in
    // either case.
    if (pCombo && pCombo->currentIndex() >= 0)
        GetComboCurrentData(pCombo, &module.analyseMode);
    else if (!module.analyseModeValid)
        module.analyseMode = 0;
    module.analyseModeValid = 1;
}
