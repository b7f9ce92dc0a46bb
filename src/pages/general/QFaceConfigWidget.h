// Sub-page of the general analytics pages for the "FaceDetection" scene: the
// detect region with contour assisted tracking, and the scene's one face
// detection rule, whose shape mirrors the detect region. It edits the owning
// page's records in place; the owning page loads and writes them.
#pragma once

#include "KapSceneSubPage.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QLineEdit;

class QFaceConfigWidget : public KapSceneSubPage
{
    Q_OBJECT
public:
    explicit QFaceConfigWidget(QWidget* parent = nullptr);
    ~QFaceConfigWidget() override;

    // The scene values of the global record that only this scene writes.
    static void PackSceneValues(AnalyseGlobalRecord* global);
    bool CheckConfig();
    void PackModule(AnalyseModuleRecord* module);
    void PackRules(KapRuleBuffer* rules);
    void ClearPage() override;
    void RefreshPage();

    // For the owning page and tests.
    QShapeOperator* FaceShapes() { return &m_face.shapes; }
    KapRuleItem* FaceRule() const { return m_face.rule.get(); }

public slots:
    void on_m_btnFaceConfig_clicked();

protected:
    const char* FormFileName() const override { return "QFaceConfigWidget.ui"; }
    KapRuleItem* MirrorRule() const override { return m_face.rule.get(); }
    std::unique_ptr<KapRuleItem>* RuleSlot(int ruleType) override;
    std::unique_ptr<KapRuleItem> CreateRule(int ruleType, const tagRuleRecord* body, int capsIndex) override;
    QList<KapRuleItem*> ShownRules() const override { return {m_face.rule.get()}; }

    // The face rule read from the rule buffer (or made with its defaults) and shown.
    void ShowFaceRule();

    QCheckBox* m_ckContourATrack = nullptr;
    RuleTab m_face;   // the face detection rule, its shape mirroring the detect region
};
