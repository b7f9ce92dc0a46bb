/*
 * Looks up a dome page's widgets by object name in one pass and counts the form as valid only when
 * all nine are there, so one missing widget is enough to make IsValid false.
 */
#include "KapDomeForm.h"

#include "QKapUiLoader.h"
#include "QPTZDrawWidget.h"

#include <QComboBox>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>

void KapDomeForm::Find(const QWidget* form)
{
    const auto find = FormChildFinder(form);
    find(tabs, "m_tabMainWidget");
    find(ptzView, "m_videoWidget_PTZScene");
    find(sceneTable, "m_tblSceneWidget");
    find(speed, "m_hsSpeed");
    find(laneView, "m_videoWidget_Lane");
    find(laneScene, "m_cmbScene_Lane");
    find(laneTable, "m_tblLaneLineWidget");
    find(leftLineType, "m_cmbLeftLineType");
    find(rightLineType, "m_cmbRightLineType");
}

bool KapDomeForm::IsValid() const
{
    return tabs && ptzView && sceneTable && speed && laneView && laneScene && laneTable && leftLineType
        && rightLineType;
}
