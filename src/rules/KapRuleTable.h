// The rule table of a rule page: one row per rule (a QRuleItemWidget carrying
// its KapRuleItem), the name edit and the rule type box of the current rule,
// its shapes over the rule view, the rule dialog and the rule's own object
// filter. Add, delete, rename, retype, enable, redraw, clear, the checks and
// the packing into "VideoAnalyseRule" live here once; a page wires its
// widgets in and forwards its name-connected slots.
#pragma once

#include "KapGeneralRules.h"

#include <QObject>
#include <QVector>

class QComboBox;
class QDrawWidget;
class QLineEdit;
class QObjectFilterWidget;
class QRadioButton;
class QRuleConfigDialog;
class QShapeOperator;
class QStackedWidget;
class QTableWidget;
struct AnalyseRuleRecord;

class KapRuleTable : public QObject
{
    Q_OBJECT
public:
    struct Widgets {
        QTableWidget* table = nullptr;
        QLineEdit* nameEdit = nullptr;
        QComboBox* typeCombo = nullptr;
        QDrawWidget* view = nullptr;
        QShapeOperator* shapes = nullptr;
        QStackedWidget* stack = nullptr;       // rule info page 0, custom filter page 1
        QWidget* filterChoice = nullptr;       // shown for rules that have an own filter
        QRadioButton* globalFilter = nullptr;
        QRadioButton* customFilter = nullptr;
        QObjectFilterWidget* filterEditor = nullptr;
        QWidget* messageParent = nullptr;
    };

    explicit KapRuleTable(QObject* parent = nullptr);
    ~KapRuleTable() override;

    void SetWidgets(const Widgets& widgets);
    void SetRuleDialog(QRuleConfigDialog* dialog);
    void SetCaps(const tagVideoAnalyseCaps* caps, const tagSceneCaps* scene, const tagTourSplitCaps* splitCaps);

    // After a scene change: counts reset, type box refilled.
    void Refresh();
    // The rules of the record (every entry walked within the buffer and each
    // entry's stated size); types this page cannot show are kept for the
    // save. With no rule shown one new rule is added.
    void ShowLoadedRules(const AnalyseRuleRecord& record);
    // hasCalibration: the page has at least one calibration area.
    bool CheckRules(bool hasCalibration);
    // Rebuilds the record's buffer (owned by the record's holder, allocated
    // with new[]) with the shown rules and the kept ones in their places.
    void PackRules(AnalyseRuleRecord* record);
    void ClearRules();

    int RowCount() const;
    KapRuleItem* ItemAt(int row) const;
    KapRuleItem* CurrentItem() const;
    // A rule with its own real-size object filter, for the calibration check.
    QList<KapRuleItem*> Items() const;
    void StoreCustomFilterIfShown();

    // Handlers of the page's slots.
    void AddRule();
    void DeleteRule(int row);
    void CurrentCellChanged(int row, int previousRow);
    void ItemSelectionChanged();
    void RuleTypeChanged(int index);
    void RuleNameEdited(const QString& text);
    void RedrawRule();
    void ClearRule();
    void ConfigRule();
    void RuleParamChanged(const QString& key, int value);
    void GlobalFilterClicked();
    void CustomFilterClicked();
    void CustomFilterBack(bool custom);

    void SetReady(bool ready) { m_bReady = ready; }
    // Translation context of the texts shown (the page's class name).
    void SetTextContext(const char* context) { m_pTextContext = context; }

signals:
    // A rule could not be created ("Rule is not exist!", "Can't create rule!").
    void RuleCreateFailed();

private slots:
    void OnDeleteRow(int row);
    void OnParamChanged(qulonglong ruleType, QString key, int value);

private:
    KapRuleItem* CreateRule(int ruleType, int subType, const tagRuleRecord* body, int capsIndex, bool report);
    KapRuleItem* AddRuleRow(int ruleType, const tagRuleRecord* body, int capsIndex);
    void ShowRule(KapRuleItem* item);
    void ShowRow(int row);
    void StartFirstShape(KapRuleItem* item);
    void FillRuleTypeCombo(int keepIndex);
    bool CanAddRuleType(int index) const;
    int FirstAddableRuleType() const;
    QString GenerateRuleName() const;
    bool NameTakenByOtherRow(const QString& name, int exceptRow) const;
    void SelectRow(int row);
    void FreeItem(KapRuleItem* item);
    void Warn(const QString& text) const;
    QString Text(const char* text) const;

    Widgets m_w;
    const char* m_pTextContext = "QNormalConfigWidget";
    QRuleConfigDialog* m_pDialog = nullptr;
    const tagVideoAnalyseCaps* m_pCaps = nullptr;
    const tagSceneCaps* m_pScene = nullptr;
    const tagTourSplitCaps* m_pSplitCaps = nullptr;
    QVector<int> m_ruleCounts;                       // rules per capability index
    // Entries this page cannot show, with the number of shown rules that
    // preceded each on the device: written back in their place.
    struct KeptEntry {
        tagRuleEntryHeader head;
        QByteArray body;
        int afterShown;
    };
    QList<KeptEntry> m_kept;
    bool m_bReady = true;
    bool m_bTypeBoxLive = true;
    bool m_bCellChangeLive = true;
    bool m_bReselectPending = false;
    bool m_bChecksLive = true;
};
