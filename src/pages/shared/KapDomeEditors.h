// The editors every dome page holds over its scenes on presets: the scene
// table and the tour over its scenes, the lane and rule tables of the shown
// scene with their views' shape operators, and the model that keeps every
// other scene's lanes and rules (KapDomeScenes). The model shows a scene in
// the two tables and follows the rule edits (the U-turn rules' lane
// followers); all of them are ready or not together. Shared by the dome
// pages (multi-scene traffic, intelli-track speed dome); tests reach them
// through the page's Editors().
#pragma once

#include "KapDomeScenes.h"
#include "KapLaneTable.h"
#include "KapRuleTable.h"
#include "KapSceneTable.h"
#include "KapTourTable.h"
#include "QShapeOperator.h"

#include <QPointer>

class QPushButton;
class QWidget;

struct KapDomeEditors {
    KapDomeEditors();
    KapDomeEditors(const KapDomeEditors&) = delete;
    KapDomeEditors& operator=(const KapDomeEditors&) = delete;

    // The editors find and connect their widgets and buttons in the page's
    // form (the whole form: before its tabs are held back): the lane and rule
    // tables theirs, the scene table "m_btnAddScene", "m_btnDeleteScene" and
    // "m_btnSaveScene", the tour "m_btnAddTourPos" and "m_btnDeleteTourPos";
    // a lane added ("m_btnAddLaneLine") is then offered to the rules' lane followers.
    void SetForm(QWidget* form, QWidget* messageParent);
    // While not ready (a page filling its widgets) none of them takes edits.
    void SetReady(bool ready);

    // The shapes of the lane and rule views (declared before the editors that hold them).
    QShapeOperator opLane;
    QShapeOperator opRule;
    KapSceneTable scenes;
    KapTourTable tour;
    KapLaneTable lanes;
    KapRuleTable rules;
    KapDomeScenes model;   // the scenes' lanes and rules (the shown scene's in the tables)

private:
    QPointer<QPushButton> m_addLane;   // the add-lane button followed (one connection per form)
};
