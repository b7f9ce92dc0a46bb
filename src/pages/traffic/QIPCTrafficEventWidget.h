// The fixed-camera sub-page of the intelli-track traffic page: lanes with
// their drive direction and direction names, the detect region with exclude
// regions, one calibration area with its device test, the reference sizes,
// the day/night times (half-hour steps) and the traffic rules with their lane
// links, over five live-video views (the shared sub-page frame,
// KapTrafficSubPage). It edits the owning page's records in place; a lane is
// known by its row.
#pragma once

#include "GlobalRecords.h"
#include "KapTrafficSubPage.h"
#include "TrafficRecords.h"

class QIPCTrafficEventWidget : public KapTrafficSubPage
{
    Q_OBJECT
public:
    explicit QIPCTrafficEventWidget(QWidget* parent = nullptr);
    ~QIPCTrafficEventWidget() override;

    // Built by the UI loader: loads "QIPCTrafficEventWidget.ui" from stylePath.
    void SetViewStyle(QString stylePath, const QString& styleSheet) override;

    // The owning page's steps, in its order.
    void ReadFlowStatistics();   // load step (pool thread: records only)
    void ClearContent() override;
    void ShowContent();
    bool CheckContent();
    void PackContent();
    void SetCalibModified(bool modified) { m_editors.Calib().SetModified(modified); }

    // The checks before a save, in their order.
    bool CheckLaneLines();
    bool CheckDetectRegion();
    bool CheckCalibRegion();
    bool CheckReferSize();
    bool CheckRuleNames();
    bool CheckRuleLanes();
    bool CheckBrightDimTime();
    bool CheckShapesInDetect();
    // The first free "Rule%1" (n from 1 to the rule limit), or empty.
    QString NewRuleName() const;

public slots:
    void on_m_btnRedrawBG_clicked();
};
