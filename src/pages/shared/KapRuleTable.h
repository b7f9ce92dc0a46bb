// The rule table of a rule page: one row per rule (a QRuleItemWidget carrying
// its KapRuleItem), the name edit and the rule type box of the current rule,
// its shapes over the rule view, the rule dialog and the rule's own object
// filter. Add, delete, rename, retype, enable, redraw, clear, the checks and
// the packing into "VideoAnalyseRule" live here once; the table finds and
// connects its own widgets in a page's form.
#pragma once

#include "KapGeneralRules.h"
#include "KapRuleBuffer.h"

#include <QObject>
#include <QStringList>
#include <QVector>
#include <functional>

class QComboBox;
class QDrawWidget;
class QLineEdit;
class QObjectFilterWidget;
class QRadioButton;
class QRuleConfigDialog;
class QRuleItemWidget;
class QShapeOperator;
class QStackedWidget;
class QTableWidget;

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
        QWidget* filterChoice = nullptr;       // shown for rules that have an own filter, hidden for others
        QRadioButton* globalFilter = nullptr;
        QRadioButton* customFilter = nullptr;
        QObjectFilterWidget* filterEditor = nullptr;
        QWidget* messageParent = nullptr;
    };

    // What differs between rule catalogues. Unset functions fall back to the
    // general catalogue (KapGeneralRules).
    struct Catalogue {
        std::function<bool(int ruleType)> isKnownType;
        std::function<bool(int ruleType)> isSingleRuleType;
        std::function<void(int ruleType, tagRuleRecord* body, const tagRuleCaps* caps)> setNewRuleValues;
        std::function<QList<QIShapeBase*>(QDrawWidget* view, int ruleType, const tagRuleRecord& body)> createShapes;
        std::function<void(QDrawWidget* view, KapRuleItem* item)> packShapes;
        // Rows of these types are not written into "VideoAnalyseRule".
        std::function<bool(int ruleType)> packedElsewhere;
        // Types with their own object filter: the global/custom choice shows for them only.
        std::function<bool(int ruleType)> hasCustomFilter;
        // One more rule of the scene's capability entry may be made (counts:
        // the rules per entry); unset: single-rule types once, others freely.
        std::function<bool(int capsIndex, const QVector<int>& counts)> canAddType;
        // The name of a new rule of the type; an empty one: "Rule<n>".
        std::function<QString(int ruleType)> newRuleName;
        int currentShape = 0;            // the shape made current when a rule is shown
        std::function<int(int ruleType)> currentShapeOf;   // the same per type (unset: currentShape)
        // Asked before Add adds a rule (after the drawing check); false: none (the page said why).
        std::function<bool()> mayAddRule;
        bool listsUnknownTypes = false;  // the type box lists types the catalogue cannot create
        bool addsSelectedType = false;   // Add takes the type box's type, not the first addable
        bool directionMarks = true;      // the general rules' direction marks follow their parameters
        bool addsRuleWhenEmpty = true;   // showing a record without rules adds one new rule
        bool reportsKeptTypes = false;   // a loaded rule of a type it cannot create is reported ("Can't create rule!") and kept
        bool namesRowByRow = false;      // the name check goes row by row: an empty name, or one a later row repeats
        // The form has the rule's object filter widgets (the stack, the
        // global/custom choice and the filter editor); without them a rule's
        // own filter is kept as read.
        bool filterWidgets = true;

        // The catalogue's answers (KapRuleCatalogue.cpp): its functions', the
        // general catalogue's where they are unset.
        bool IsKnownType(int ruleType) const;
        bool IsSingleRuleType(int ruleType) const;
        bool HasCustomFilter(int ruleType) const;
        bool IsPackedElsewhere(int ruleType) const;   // unset: none
        int CurrentShapeOf(int ruleType) const;       // unset: currentShape
        QString NewRuleName(int ruleType) const;      // unset: empty
        void SetNewRuleValues(int ruleType, tagRuleRecord* body, const tagRuleCaps* caps,
                              const tagTourSplitCaps* splitCaps) const;
        QList<QIShapeBase*> CreateShapes(QDrawWidget* view, int ruleType, const tagRuleRecord& body,
                                         const KapGeneralRules::ShapeLimits& limits) const;
        void PackShapes(QDrawWidget* view, KapRuleItem* item, const KapGeneralRules::ShapeLimits& limits) const;
    };

    explicit KapRuleTable(QObject* parent = nullptr);
    ~KapRuleTable() override;

    void SetWidgets(const Widgets& widgets);
    // The same from the loaded form: the table "m_tblRulesWidget", the name
    // edit "m_edtRuleName", the type box "m_cmbRuleType", the view
    // "m_videoWidget_Rule", the stack "m_stackedRuleWidget", the filter
    // choice "m_widObjFilterBG" with "m_rdGlobalObjFilter" and
    // "m_rdCustomObjFilter" and the filter editor "m_widCustomObjFilterConfig"
    // found by object name, and their signals, the buttons "m_btnAddRule",
    // "m_btnReDrawRule", "m_btnClearRule" and "m_btnRuleConfig" connected to
    // this table's handlers (once per form). A catalogue without filter
    // widgets (set before) leaves the stack, the choice and the editor out.
    void SetForm(QWidget* form, QShapeOperator* shapes, QWidget* messageParent);
    // The names of the widgets above that the last form lacked.
    QStringList MissingFormWidgets() const { return m_missing; }
    const Widgets& FormWidgets() const { return m_w; }
    bool IsValid() const;
    void SetRuleDialog(QRuleConfigDialog* dialog);
    void SetCatalogue(const Catalogue& catalogue) { m_cat = catalogue; }
    void SetCaps(const tagVideoAnalyseCaps* caps, const tagSceneCaps* scene, const tagTourSplitCaps* splitCaps);

    // After a scene change: counts reset, type box refilled.
    void Refresh();
    // The rules of the record (the rule buffer's walk); entries this page
    // cannot show (types, stated sizes, rows beyond the limit) are kept for
    // the save. With no rule shown one new rule is added.
    // extra: rules kept elsewhere (type, body), shown after the record's.
    void ShowLoadedRules(const AnalyseRuleRecord& record,
                         const QList<QPair<int, const tagRuleRecord*>>& extra = {});
    // hasCalibration: the page has at least one calibration area. silent: no message.
    bool CheckRules(bool hasCalibration, bool silent = false);
    // Fills the page's rule buffer with the shown rules and the kept entries
    // in their places.
    void PackRules(KapRuleBuffer* buffer);
    void ClearRules();

    int RowCount() const;
    QTableWidget* Table() const { return m_w.table; }
    KapRuleItem* ItemAt(int row) const;
    // The widget of a row (made when first asked for, or when the table
    // first shows): its check box is the rule's enable state.
    QRuleItemWidget* RowWidget(int row);
    // The rule of a row is enabled: its check box, or the rule's own state
    // while the row has no widget.
    bool IsRowEnabled(int row) const;
    KapRuleItem* CurrentItem() const;
    // A rule with its own real-size object filter, for the calibration check.
    QList<KapRuleItem*> Items() const;
    void StoreCustomFilterIfShown();
    // The first "Rule%1" (n from 1 to the rule limit) no row has, or empty.
    QString GenerateRuleName() const;

    void AddRule();
    void DeleteRule(int row);
    void CurrentCellChanged(int row, int previousRow);
    // The table's currentCellChanged signal.
    void CellChanged(int row, int column, int previousRow, int previousColumn);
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
    // A rule was added, retyped or configured in the rule dialog.
    void RulesEdited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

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
    // The rules' limit: the device's maximum, trusted up to 256.
    int MaxRules() const;
    void CountRule(int capsIndex, int change);
    // The editor lets the shapes go when it holds one of the rule's.
    void ReleaseShapesOf(const KapRuleItem* item);
    // Names (KapRuleTableNames.cpp).
    bool NameTakenByOtherRow(const QString& name, int exceptRow) const;
    // Why the name edit's text cannot stay the name of row: empty, or another
    // row's; empty when it can (or there is no row).
    QString NameRefusal(int row) const;
    // The first refusal of the rules' names (namesRowByRow: in row order), or null.
    const char* NamesRefusal(const QList<KapRuleItem*>& items) const;
    void SelectRow(int row);
    void PlaceRows();
    void FreeItem(KapRuleItem* item);
    void Warn(const QString& text) const;
    // "Rule is not exist!" or "Can't create rule!", then RuleCreateFailed.
    void ReportCreateFailed(const char* text);
    QString Text(const char* text) const;

    Widgets m_w;
    QStringList m_missing;
    Catalogue m_cat;
    const char* m_pTextContext = "QNormalConfigWidget";
    QRuleConfigDialog* m_pDialog = nullptr;
    const tagVideoAnalyseCaps* m_pCaps = nullptr;
    const tagSceneCaps* m_pScene = nullptr;
    const tagTourSplitCaps* m_pSplitCaps = nullptr;
    QVector<int> m_ruleCounts;                       // rules per capability index
    // Entries this page cannot show, with the number of shown rules that
    // preceded each on the device: written back in their place.
    struct KeptEntry {
        KapRuleEntry entry;
        int afterShown;
    };
    QList<KeptEntry> m_kept;
    // The rule of each table row, and its widget once made. Widgets are made
    // when the table first shows (or a row's widget is asked for) and go into
    // the table then; a widget made before has no parent until then, so the
    // rows of a table on a hidden tab are not polished (under a style sheet
    // every widget polished keeps several kilobytes of style caches).
    QVector<KapRuleItem*> m_rowItems;
    QVector<QRuleItemWidget*> m_rowWidgets;
    bool m_bRowsPlaced = false;
    bool m_bReady = true;
    bool m_bTypeBoxLive = true;
    bool m_bCellChangeLive = true;
    bool m_bReselectPending = false;
    bool m_bChecksLive = true;
};
