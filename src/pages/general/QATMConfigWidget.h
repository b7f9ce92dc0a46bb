// Sub-page of the general analytics pages for the "ATM" scene: the detect
// region over the machine with its screen, keyboard and card regions, and the
// scene's two fixed rules (a cross region rule and a paste detection rule),
// each on a tab of its own over live video. It edits the owning page's
// records in place; the owning page loads and writes them.
#pragma once

#include "KapSceneSubPage.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QLineEdit;
class QShapeImitater;

class QATMConfigWidget : public KapSceneSubPage
{
    Q_OBJECT
public:
    explicit QATMConfigWidget(QWidget* parent = nullptr);
    ~QATMConfigWidget() override;

    bool CheckConfig();
    void PackModule(AnalyseModuleRecord* module);
    void PackRules(KapRuleBuffer* rules);
    void ClearPage() override;
    void RefreshPage();

    // The services of the page's regions and rules.
    bool CheckRuleConfig();
    // The ATM regions: the entries read, in their order, the shown ones with
    // their shapes' points (a deleted one left out), the others as read;
    // then the regions added since, screen, keyboard and card.
    void PackAtmRegions(tagAtmRegion* entries, int32_t* count);
    void ExportDetectRegion(tagDevicePoint* points, int32_t* count);
    QString NextRuleName() const;
    void DefaultObjectType(int capsIndex, int32_t* flag, char* name) const;
    void DefaultAction(int capsIndex, int32_t* count, uint8_t* action) const;
    static void SetRegionDirectionMark(QIShapeBase* shape, int direction);
    static bool ListContains(uint8_t value, const uint8_t* list, int count);

    // For the owning page and tests.
    QShapeOperator* CrossShapes() { return &m_cross.shapes; }
    QShapeOperator* PasteShapes() { return &m_paste.shapes; }
    QShapeRegion* ScreenRegion() const { return m_pScreen; }
    QShapeRegion* KeyboardRegion() const { return m_pKeyboard; }
    QShapeRegion* CardRegion() const { return m_pCard; }
    KapRuleItem* CrossRule() const { return m_cross.rule.get(); }
    KapRuleItem* PasteRule() const { return m_paste.rule.get(); }

public slots:
    void on_m_btnAddScreen_clicked();
    void on_m_btnAddKeyboard_clicked();
    void on_m_btnAddCard_clicked();
    void on_m_btnRedrawCross_clicked();
    void on_m_btnClearCross_clicked();
    void on_m_btnCrossConfig_clicked();
    void on_m_btnPasteConfig_clicked();
    void CrossRuleParamChanged(const QString& key = QString(), int value = 0);

protected:
    const char* FormFileName() const override { return "QATMConfigWidget.ui"; }
    KapRuleItem* MirrorRule() const override { return m_paste.rule.get(); }
    void ForgetDetectShape(QIShapeBase* shape) override;
    std::unique_ptr<KapRuleItem>* RuleSlot(int ruleType) override;
    std::unique_ptr<KapRuleItem> CreateRule(int ruleType, const tagRuleRecord* body, int capsIndex) override;
    QList<KapRuleItem*> ShownRules() const override { return {m_cross.rule.get(), m_paste.rule.get()}; }

private:
    enum Region { Screen, Keyboard, Card, RegionKinds };
    static Region RegionOfKind(int32_t kind);
    QShapeRegion*& RegionMember(Region region);
    void AddRegion(Region region);
    void ClearDetectShapes();
    void ClearRules();
    void ShowRule(RuleTab& tab);
    void RunRuleDialog(KapRuleItem* item);

    RuleTab m_cross;   // the cross region rule
    RuleTab m_paste;   // the paste detection rule, its shape mirroring the detect region
    QShapeRegion* m_pScreen = nullptr;
    QShapeRegion* m_pKeyboard = nullptr;
    QShapeRegion* m_pCard = nullptr;
    // The ATM region entries read, each with the region shown from it
    // (RegionKinds: not shown, written back as read).
    QList<QPair<tagAtmRegion, Region>> m_loadedRegions;
};
