// Plate recognition on pictures: the plate province hint and the plate
// analyse mode (car head or car tail) of one channel. No video, no drawing,
// no rule and no schedule; everything else in the two records is written
// back as the device returned it.
#pragma once

#include "QIKapBaseConfigWidget.h"

#include "GlobalRecords.h"
#include "KapFieldBinder.h"
#include "RuleRecords.h"

class QComboBox;

class QKapPlatePicConfigWidget : public QIKapBaseConfigWidget
{
    Q_OBJECT
public:
    explicit QKapPlatePicConfigWidget(QWidget* parent = nullptr);
    ~QKapPlatePicConfigWidget() override;

    bool CheckUI() override;
    void InitData() override;
    bool LoadUI(const QString& stylePath) override;
    void InitUI() override;
    void ShowConfig() override;
    void PackConfig() override;

private:
    QComboBox* m_cmbPlateHints = nullptr;
    QComboBox* m_cmbPlateAnalyseMode = nullptr;
    AnalyseGlobalRecord m_globalInfo;
    AnalyseModuleRecord m_moduleInfo;
    KapFieldBinder m_fields;   // the hint of m_globalInfo, the analyse mode of m_moduleInfo
};
