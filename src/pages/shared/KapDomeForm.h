// The widgets every dome page's form has for its scenes and lanes, found by
// their object names: the tab widget, the PTZ view with the scene table and
// speed slider, and the lane tab (view, scene box, lane table, the two line
// type boxes).
#pragma once

class QComboBox;
class QDrawWidget;
class QPTZDrawWidget;
class QSlider;
class QTabWidget;
class QTableWidget;
class QWidget;

struct KapDomeForm {
    QTabWidget* tabs = nullptr;              // m_tabMainWidget
    QPTZDrawWidget* ptzView = nullptr;       // m_videoWidget_PTZScene
    QTableWidget* sceneTable = nullptr;      // m_tblSceneWidget
    QSlider* speed = nullptr;                // m_hsSpeed
    QDrawWidget* laneView = nullptr;         // m_videoWidget_Lane
    QComboBox* laneScene = nullptr;          // m_cmbScene_Lane
    QTableWidget* laneTable = nullptr;       // m_tblLaneLineWidget
    QComboBox* leftLineType = nullptr;       // m_cmbLeftLineType
    QComboBox* rightLineType = nullptr;      // m_cmbRightLineType

    // Finds them in the form (none: all null).
    void Find(const QWidget* form);
    bool IsValid() const;
};
