// Editor of the type-specific parameters of one analytics rule: shows the
// rows that the rule type and the page's configuration type call for, fills
// its choice lists from the scene's rule capabilities, loads the rule record
// into its controls and writes them back on OK.
#pragma once

#include "RuleRecords.h"

#include <QList>
#include <QMap>
#include <QVariant>
#include <QWidget>

#include <memory>

class QListWidget;
class QListWidgetItem;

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
    // Rows are the indices of the form's rows, fields those of the rule
    // record's values (both listed in the source's tables).
    QWidget* RowControl(int nRow) const;
    void ShowRow(int nRow, bool bShow);
    bool IsRowShown(int nRow) const;
    void HideAllRows();
    void SetRange(int nRow, int nMin, int nMax);

    const tagRuleCaps* CurrentCaps() const;
    tagRuleRecord* RuleRecord() const;
    bool IsAtmScene() const;
    void FillList(int nRow, int nField, const tagRuleCaps& caps);
    void LoadRow(int nRow, int nField, const tagRuleRecord& rule);
    void SaveRow(int nRow, int nField, tagRuleRecord& rule);
    void KeepOneChecked(QListWidget* pList, QListWidgetItem* pItem);

    std::unique_ptr<Ui::RuleParamForm> m_ui;   // the compiled-in form
    bool m_bHasParam = true;
    int m_nKapConfigType = 1;
    tagSceneCaps* m_pSceneCaps = nullptr;
    int m_nCapsRuleIndex = 0;
    qulonglong m_nRuleType = 0;
    qint64 m_pRuleRecord = 0;
    QList<QList<QWidget*>> m_lstRowWidgets;    // by row: caption, control, unit and other labels
    QList<bool> m_lstRowShown;                 // by row
    QMap<int, QList<int>> m_mapUnknownCodes;   // by field: loaded codes no list item stands for
    QMap<int, QStringList> m_mapUnknownNames;  // by field: loaded names no list item stands for
};
