#include "QSmartIPCFaceWidget.h"

#include "KapLateForm.h"
#include "QDrawWidget.h"
#include "QKapPageServices.h"
#include "QKapVideoOperator.h"

#include <QCheckBox>
#include <QLineEdit>

QSmartIPCFaceWidget::QSmartIPCFaceWidget(QWidget* parent) : QFaceConfigWidget(parent) {}

QSmartIPCFaceWidget::~QSmartIPCFaceWidget()
{
    // While this class's form check still answers.
    ClearForm();
}

void QSmartIPCFaceWidget::MakeEarlyViews()
{
    m_face.view = KapLateForm::MakeEarly<QDrawWidget>(this, "m_videoWidget_Face");
    m_earlyViews = {m_face.view};
}

bool QSmartIPCFaceWidget::IsFormValid() const
{
    return m_pForm && m_face.view && m_face.enable && m_face.name;
}

QList<QPair<QDrawWidget*, QShapeOperator*>> QSmartIPCFaceWidget::Views()
{
    return {{m_face.view, &m_face.shapes}};
}

std::unique_ptr<KapRuleItem> QSmartIPCFaceWidget::CreateRule(int ruleType, const tagRuleRecord* body, int capsIndex)
{
    auto item = QFaceConfigWidget::CreateRule(ruleType, body, capsIndex);
    if (!item)
        return nullptr;
    // No shape here: the rule watches the whole picture.
    item->DeleteShapes();
    item->shapes.clear();
    if (!body)
        item->SetName(tr("FaceDetection"));
    item->info.strRuleName = item->Name();
    return item;
}

void QSmartIPCFaceWidget::ShowRule()
{
    if (!EnsureForm())
        return;
    m_bTabGuard = false;
    ShowFaceRule();
    m_bTabGuard = true;
}

void QSmartIPCFaceWidget::PackFaceRule(KapRuleBuffer* rules)
{
    if (!rules || !EnsureForm())
        return;
    if (m_face.rule) {
        m_face.rule->SetName(m_face.name->text());
        m_face.rule->body->ruleEnable = m_face.enable->isChecked() ? 1 : 0;
    }
    WriteRules(rules);
}

void QSmartIPCFaceWidget::ShowVideo()
{
    if (m_pVideo && IsUiValid())
        m_pVideo->ShowOnlyWindow(m_face.view);
}
