// Sub-page of the smart network camera page on its face capture (odd)
// channels: the live picture and the channel's one face detection rule,
// switched on or off, renamed and configured in the rule dialog. It is the
// general face sub-page without the detect region and without shapes; a
// device's other rules (further face rules too) are written back as read.
#pragma once

#include "QFaceConfigWidget.h"

class QSmartIPCFaceWidget : public QFaceConfigWidget
{
    Q_OBJECT
public:
    explicit QSmartIPCFaceWidget(QWidget* parent = nullptr);
    ~QSmartIPCFaceWidget() override;

    // The face rule read from the rule buffer (or made) and shown.
    void ShowRule();
    // The rule's enable and name into its body, and the rules into the buffer.
    void PackFaceRule(KapRuleBuffer* rules);
    void ShowVideo();

protected:
    const char* FormFileName() const override { return "QSmartIPCFaceWidget.ui"; }
    void MakeEarlyViews() override;
    QList<QPair<QDrawWidget*, QShapeOperator*>> Views() override;
    std::unique_ptr<KapRuleItem> CreateRule(int ruleType, const tagRuleRecord* body, int capsIndex) override;
    // The face widgets only: the general sub-page's form loading finds them.
    bool IsFormValid() const override;
};
