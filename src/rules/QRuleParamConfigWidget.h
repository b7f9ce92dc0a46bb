// Editor of the type-specific parameters of one analytics rule: shows the
// rows that the rule type and the page's configuration type call for, fills
// its choice lists from the scene's rule capabilities, loads the rule record
// into its controls and writes them back on OK.
#pragma once

#include "RuleRecords.h"

#include <QList>
#include <QVariant>
#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QSpinBox;

namespace Ui {
class RuleParamForm;
}

class QRuleParamConfigWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QRuleParamConfigWidget(QWidget* parent = nullptr);
    ~QRuleParamConfigWidget() override;

    void SetKapConfigType(int nType);
    void SetAnalyseCaps(void* pCaps);
    // ruleRecord is the address of the rule's tagRuleRecord.
    void SetRuleParamInfo(int nCapsIndex, qulonglong nRuleType, qint64 ruleRecord);

    void InitRuleParamUI();
    void LoadRuleParam();
    bool HasRuleParam() const;
    bool CheckRuleParam();
    void SaveRuleParam();

signals:
    void BackButtonClicked();
    void RuleParamChanged(qulonglong nRuleTypeID, QString strParamName, int nCurParamValue);

private slots:
    void on_m_listObjectTypeWidget_itemClicked(QListWidgetItem* item);
    void on_m_listActionWidget_itemClicked(QListWidgetItem* item);
    void on_m_listDetectTypeWidget_itemClicked(QListWidgetItem* item);
    void on_m_listFaceTypeWidget_itemClicked(QListWidgetItem* item);
    void on_m_listTriggerModeWidget_itemClicked(QListWidgetItem* item);

private:
    // Rows of the two pages, each shown or hidden as a whole.
    enum Row {
        RowObjectType, RowAction, RowDetectType, RowFaceType, RowTriggerMode,
        RowAlarmPosition, RowLineDirection, RowRegionDirection, RowDetectMode, RowBedSide,
        RowMinTarget, RowMaxTarget, RowDecibel, RowMinDuration, RowReportInterval, RowSensitivity,
        RowLaneNum, RowSpeedLowerLimit, RowSpeedUpperLimit, RowJamLineMargin, RowDelayTime,
        RowTrafficReportInterval, RowParkingAllowedTime, RowTrafficMinDuration,
        RowCount
    };
    // Codes of a code list that no item stands for, kept for the write-back.
    struct UnknownCodes {
        QList<int> lstActions;
        QList<int> lstDetectTypes;
        QList<int> lstTriggerModes;
    };

    QList<QWidget*> RowWidgets(Row row) const;
    void ShowRow(Row row, bool bShow = true);
    bool IsRowShown(Row row) const;
    void HideAllRows();
    void ShowListIfMany(Row row, QListWidget* pList);
    void SetDurationRange(QSpinBox* pSpin, QLabel* pUnit, int nMin, int nMax);

    const tagRuleCaps* CurrentCaps() const;
    tagRuleRecord* RuleRecord() const;
    void FillNameList(QListWidget* pList, const char (*names)[KAP_RULE_NAME_LEN], int nCount,
                      int nCapacity, const QStringList& lstKeys, bool bUnknownFirst);
    void FillCodeList(QListWidget* pList, const char (*names)[KAP_RULE_NAME_LEN], int nCount,
                      int nCapacity, const QStringList& lstKeys);

    void LoadNames(QListWidget* pList, const char (*names)[KAP_RULE_NAME_LEN], int nCount, int nCapacity);
    template <class T>
    void LoadCodes(QListWidget* pList, const T* pCodes, int nCount, int nCapacity, QList<int>& lstUnknown);
    void SaveNames(QListWidget* pList, char (*names)[KAP_RULE_NAME_LEN], int32_t& nCount, int nCapacity);
    template <class T>
    void SaveCodes(QListWidget* pList, T* pCodes, int32_t& nCount, int nCapacity, int nArraySize,
                   const QList<int>& lstUnknown);
    void SaveTriggerPosition(tagRuleRecord* pRule);
    void KeepOneChecked(QListWidget* pList, QListWidgetItem* pItem);

    std::unique_ptr<Ui::RuleParamForm> m_ui;   // the compiled-in form
    bool m_bHasParam = true;
    int m_nKapConfigType = 1;
    tagSceneCaps* m_pSceneCaps = nullptr;
    int m_nCapsRuleIndex = 0;
    qulonglong m_nRuleType = 0;
    qint64 m_pRuleRecord = 0;
    bool m_bRowShown[RowCount] = {};
    UnknownCodes m_unknownCodes;
};
