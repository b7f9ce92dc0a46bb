// The frame the face pages share: face detection (the detect rectangle and
// the face size drawn over live video, detection accuracy and sensitivity,
// written into module 0 of "VideoAnalyseModule") and face recognition (the
// similarity and the candidate count of the channel's face recognition rule
// in "VideoAnalyseRule"). A page takes one part or both; its configurations
// are declared once (Configs) and both the load and the save walk that list.
// Rules the page does not show (other types, further face recognition rules)
// are written back as they were read.
#pragma once

#include "KapGeneralRules.h"
#include "KapRuleBuffer.h"
#include "QIKapBaseConfigWidget.h"
#include "QShapeOperator.h"
#include "RuleRecords.h"

#include <QList>
#include <memory>

class QCheckBox;
class QDrawWidget;
class QShapeDRectangular;
class QShapeRectangular;
class QSlider;
class QSpinBox;
class QTabWidget;

class KapFacePageFrame : public QIKapBaseConfigWidget
{
    Q_OBJECT
public:
    enum Part { DetectionPart = 1, RecognitionPart = 2 };

    ~KapFacePageFrame() override;

    bool CheckUI() override;
    void InitData() override;
    bool LoadUI(const QString& stylePath) override;
    void InitUI() override;
    bool LoadDeviceConfig() override;
    void ClearConfigUI() override;
    void ResetView() override;
    void ShowConfig() override;
    bool CheckConfig() override;
    void PackConfig() override;
    bool SaveConfig() override;
    void InitVideo() override;
    void StartVideo() override;

    // For the tests and the owner.
    QShapeOperator* Shapes() { return &m_opDetect; }
    QShapeRectangular* DetectRect() const { return m_pDetect; }
    QShapeDRectangular* FaceSize() const { return m_pSize; }
    KapRuleItem* RecognitionRule() const { return m_pRule.get(); }
    const AnalyseRuleRecord& RuleRecord() const { return m_rules.View(); }

    // The drawing buttons' slots. Connected to the buttons when the form has
    // them (not by name: the recognition page's form has no drawing buttons).
    void on_m_btnDrawDetect_clicked();
    void on_m_btnDeleteDetect_clicked();
    void on_m_btnDrawSize_clicked();
    void on_m_btnDeleteSize_clicked();

protected:
    KapFacePageFrame(const char* formFile, int parts, QWidget* parent);

private:
    // One configuration of the page: read in this order, written in this order.
    struct FaceConfig {
        const char* name;
        int step;
        void* record;
        int size;
        bool ruleBuffer;   // read through the rule buffer's one read
    };
    QList<FaceConfig> Configs();
    bool Has(Part part) const { return (m_nParts & part) != 0; }
    void FindWidgets();
    void ConnectDrawButtons();
    void ShowModule();
    void PackModule();
    void ShowRule();
    void PackRule();
    // The rule of the type made from a copy of the body (null: the defaults);
    // null after "Can't create rule!" for a type the page cannot make.
    std::unique_ptr<KapRuleItem> CreateRule(int ruleType, int subType, const tagRuleRecord* body);
    // A draw button: restarts drawing of the button's shape or creates it.
    void DrawShape(bool size);
    void DeleteShape(QShapeRectangular** slot);
    void AddSizeShape(const tagModuleInfo& module);
    bool DrawingUnfinished();

    const char* m_pFormFile;
    const int m_nParts;
    QTabWidget* m_tabMainWidget = nullptr;
    QDrawWidget* m_videoWidget_FaceDetect = nullptr;
    QCheckBox* m_ckPlayPauseDetect = nullptr;
    QSlider* m_hsDetectionAccuracy = nullptr;
    QSlider* m_hsSensitivity = nullptr;
    QSpinBox* m_spSimilarity = nullptr;
    QSpinBox* m_spMaxCandidate = nullptr;

    std::unique_ptr<AnalyseModuleRecord> m_pModule;
    KapRuleBuffer m_rules;
    QShapeOperator m_opDetect;
    QShapeRectangular* m_pDetect = nullptr;
    QShapeDRectangular* m_pSize = nullptr;
    std::unique_ptr<KapRuleItem> m_pRule;
    int m_nRuleEntry = -1;   // index of the shown rule's entry in the buffer read; -1: a new rule
};
