/*
 * Wires the dome editors to each other and to a page's form. The constructor hands the model the
 * two tables and has each rule edit renew the links from rules to lane shapes, SetForm lets the
 * tables and buttons connect themselves, and SetReady passes one state to all five.
 */
#include "KapDomeEditors.h"

#include "KapFormButtons.h"

KapDomeEditors::KapDomeEditors()
{
    model.SetEditors(&lanes, &rules);
    QObject::connect(&rules, &KapRuleTable::RulesEdited, &rules, [this] { model.LinkLaneRules(); });
}

void KapDomeEditors::SetForm(QWidget* form, QWidget* messageParent)
{
    lanes.SetForm(form, &opLane, messageParent);
    rules.SetForm(form, &opRule, messageParent);
    KapFormButtons::Connect<KapSceneTable>(form, &scenes, {
        {"m_btnAddScene", &KapSceneTable::AddScene},
        {"m_btnDeleteScene", &KapSceneTable::DeleteCurrent},
        {"m_btnSaveScene", &KapSceneTable::SavePreset},
    });
    KapFormButtons::Connect<KapTourTable>(form, &tour, {
        {"m_btnAddTourPos", &KapTourTable::AddPosition},
        {"m_btnDeleteTourPos", &KapTourTable::DeleteCurrent},
    });
    // After the lane table's own handler (connected first): the new lane is added by then.
    auto* addLane = form ? form->findChild<QPushButton*>(QStringLiteral("m_btnAddLaneLine")) : nullptr;
    // A repeated call with the same button must not connect again, or one click would link the
    // rules twice.
    if (addLane && addLane != m_addLane)
        QObject::connect(addLane, &QPushButton::clicked, &lanes, [this] { model.LinkLaneRules(); });
    m_addLane = addLane;
}

void KapDomeEditors::SetReady(bool ready)
{
    model.SetReady(ready);
    scenes.SetReady(ready);
    tour.SetReady(ready);
    lanes.SetReady(ready);
    rules.SetReady(ready);
}
