// The frame of the face and people-counter pages: one form loaded by name,
// the page's configurations declared once (Configs) and walked in that order
// by the load (the rule buffer through its one read) and by the all-or-nothing
// save, and the one rule of a type the page shows in a rule buffer whose
// other entries are written back as they were read.
#pragma once

#include "KapGeneralRules.h"
#include "KapRuleBuffer.h"
#include "QIKapBaseConfigWidget.h"

#include <QList>
#include <memory>

class KapPageFrame : public QIKapBaseConfigWidget
{
    Q_OBJECT
public:
    ~KapPageFrame() override;

    bool LoadUI(const QString& stylePath) override;
    bool LoadDeviceConfig() override;   // pool thread: records only
    bool SaveConfig() override;

    KapRuleItem* ShownRule() const { return m_pRule.get(); }
    const AnalyseRuleRecord& RuleRecord() const { return m_rules.View(); }

protected:
    // One configuration of the page: read in this order, written in this order.
    struct PageConfig {
        const char* name;
        int step;
        void* record;
        int size;
        bool ruleBuffer;   // read through the rule buffer's one read
    };

    KapPageFrame(const char* formFile, QWidget* parent);
    virtual QList<PageConfig> Configs() = 0;
    // The form's widgets found (the form is built).
    virtual void FindWidgets() = 0;
    // After the slots are connected by name: other connections of the form.
    virtual void ConnectForm() {}
    // Rules the first read of the rule buffer makes room for.
    virtual int RuleRoom() const = 0;
    // The progress value of the first configuration read (after the capabilities).
    virtual int FirstLoadProgress() const { return 0; }
    // The rule of the type from a copy of body (null: a new one), or null.
    virtual std::unique_ptr<KapRuleItem> CreateRule(int ruleType, int subType, const tagRuleRecord* body) = 0;

    // The item of a rule of the page's one type with a copy of the body (or
    // a zero one); null after "Can't create rule!" for any other type.
    std::unique_ptr<KapRuleItem> NewRuleItem(int ruleType, int subType, int pageType, const tagRuleRecord* body);
    // The first readable rule of the type becomes the shown rule; without one, a new rule.
    void ReadShownRule(int ruleType);
    // The shown rule written into the buffer in its place (a new one first).
    void WriteShownRule(int ruleType);
    void ForgetShownRule();
    // Stops and deletes the page's videos: before its shape editors go.
    void DeleteVideos();

    KapRuleBuffer m_rules;
    std::unique_ptr<KapRuleItem> m_pRule;

private:
    const char* m_pFormFile;
    int m_nRuleEntry = -1;   // index of the shown rule's entry in the buffer read; -1: a new rule
};
