// The frame the face pages share: face detection (the detect rectangle and
// the face size drawn over live video, detection accuracy and sensitivity,
// written into module 0 of "VideoAnalyseModule") and face recognition (the
// similarity and the candidate count of the channel's face recognition rule
// in "VideoAnalyseRule"). A page takes one part or both and declares the
// configurations of its parts, module before rule. Rules the page does not
// show (other types, further face recognition rules) are written back as read.
#pragma once

#include "KapPageFrame.h"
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

class KapFacePageFrame : public KapPageFrame
{
    Q_OBJECT
public:
    enum Part { DetectionPart = 1, RecognitionPart = 2 };

    ~KapFacePageFrame() override;

    KAP_PAGE_VIEW_OPERATIONS;

    // For the tests and the owner.
    QShapeOperator* Shapes() { return &m_opDetect; }
    QShapeRectangular* DetectRect() const { return m_pDetect; }
    QShapeDRectangular* FaceSize() const { return m_pSize; }
    KapRuleItem* RecognitionRule() const { return m_pRule.get(); }

    // The drawing buttons' slots. Connected to the buttons when the form has
    // them (not by name: the recognition page's form has no drawing buttons).
    void on_m_btnDrawDetect_clicked();
    void on_m_btnDeleteDetect_clicked();
    void on_m_btnDrawSize_clicked();
    void on_m_btnDeleteSize_clicked();

protected:
    KapFacePageFrame(const char* formFile, int parts, QWidget* parent);
    void FindWidgets() override;
    // The drawing buttons (the recognition page's form has none).
    void ConnectForm() override;
    std::unique_ptr<KapRuleItem> CreateRule(int ruleType, int subType, const tagRuleRecord* body) override;

private:
    bool Has(Part part) const { return (m_nParts & part) != 0; }
    void ShowModule();
    void PackModule();
    void ShowRule();
    void PackRule();
    // A draw button: restarts drawing of the button's shape or creates it.
    void DrawShape(bool size);
    void DeleteShape(QShapeRectangular** slot);
    void AddSizeShape(const tagModuleInfo& module);
    bool DrawingUnfinished();

    const int m_nParts;
    QDrawWidget* m_videoWidget_FaceDetect = nullptr;
    QCheckBox* m_ckPlayPauseDetect = nullptr;
    QSlider* m_hsDetectionAccuracy = nullptr;
    QSlider* m_hsSensitivity = nullptr;
    QSpinBox* m_spSimilarity = nullptr;
    QSpinBox* m_spMaxCandidate = nullptr;
};
