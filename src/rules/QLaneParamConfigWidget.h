// Editor of one traffic lane's parameters: number, boundary line types,
// allowed directions, drive direction and direction names.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "KapLaneParam.h"

class QComboBox;
class QCheckComboBox;
class QLineEdit;
class QSpinBox;
struct tagSceneCaps;

class QLaneParamConfigWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QLaneParamConfigWidget(QWidget* parent = nullptr);
    ~QLaneParamConfigWidget() override;

    void SetViewStyle(QString stylePath, QString styleSheet);
    bool InitUI(QString stylePath);
    bool IsValid() const;
    void InitLaneWidgets();

    // Set by the traffic pages. The first argument of SetLaneCaps is ignored.
    void SetLaneCaps(void* reserved, const tagSceneCaps* caps);
    void UpdateLaneWidgets();
    void SetLaneParam(tagLaneParam* lane);
    void SetLaneList(QList<tagLaneParam*> lanes);

    // Called by the configuration dialog.
    void ShowLaneParam();
    bool CheckLaneParam();
    void SaveLaneParam();

private:
    QWidget* m_pForm = nullptr;
    QWidget* m_widLaneNumber = nullptr;
    QSpinBox* m_spLaneNumber = nullptr;
    QWidget* m_widLaneLineType = nullptr;
    QComboBox* m_cmbLeftLineType = nullptr;
    QComboBox* m_cmbRightLineType = nullptr;
    QWidget* m_widDirection = nullptr;
    QCheckComboBox* m_cmbDirection = nullptr;
    QWidget* m_widDriveDirection = nullptr;
    QComboBox* m_cmbDriveDirection = nullptr;
    QLineEdit* m_edtUpGoing = nullptr;
    QLineEdit* m_edtDownGoing = nullptr;
    const tagSceneCaps* m_pAnalyseCaps = nullptr;
    tagLaneParam* m_pLaneParam = nullptr;
    QList<tagLaneParam*> m_lstLaneParams;
};
