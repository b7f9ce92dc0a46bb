/*
 * Collects a page form's widgets by object name, prepares the ones that need it and connects them
 * to a KapRuleTable. FindWidgets only returns the pointers; Connect reads them back through the
 * table's FormWidgets(), so the table must already hold them when Connect runs. A widget that
 * isn't found is reported by name, if the caller passed a list, and then skipped, so a form with
 * gaps still gets its other connections.
 */
#include "KapRuleTableForm.h"

#include "KapComboPopup.h"
#include "KapFormButtons.h"
#include "KapRuleNames.h"
#include "QDrawWidget.h"
#include "QKapUiLoader.h"
#include "QObjectFilterWidget.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <utility>

namespace KapRuleTableForm {

KapRuleTable::Widgets FindWidgets(QWidget* form, QShapeOperator* shapes, QWidget* messageParent,
                                  bool filterWidgets, QStringList* missing)
{
    const auto find = FormChildFinder(form);
    KapRuleTable::Widgets w;
    find(w.table, "m_tblRulesWidget");
    find(w.nameEdit, "m_edtRuleName");
    find(w.typeCombo, "m_cmbRuleType");
    find(w.view, "m_videoWidget_Rule");
    // Without filterWidgets these five are neither searched for nor reported as missing.
    if (filterWidgets) {
        find(w.stack, "m_stackedRuleWidget");
        find(w.filterChoice, "m_widObjFilterBG");
        find(w.globalFilter, "m_rdGlobalObjFilter");
        find(w.customFilter, "m_rdCustomObjFilter");
        find(w.filterEditor, "m_widCustomObjFilterConfig");
    }
    w.shapes = shapes;
    w.messageParent = messageParent;
    // The pairs copy the pointers, so both lists can only be built once the lookups are done;
    // built earlier they would hold the values from before.
    const std::pair<const QObject*, const char*> named[] = {
        {w.table, "m_tblRulesWidget"}, {w.nameEdit, "m_edtRuleName"}, {w.typeCombo, "m_cmbRuleType"},
        {w.view, "m_videoWidget_Rule"}};
    const std::pair<const QObject*, const char*> filterNamed[] = {
        {w.stack, "m_stackedRuleWidget"}, {w.filterChoice, "m_widObjFilterBG"},
        {w.globalFilter, "m_rdGlobalObjFilter"}, {w.customFilter, "m_rdCustomObjFilter"},
        {w.filterEditor, "m_widCustomObjFilterConfig"}};
    for (const auto& [widget, name] : named)
        if (!widget && missing)
            *missing << QLatin1String(name);
    // A page that did not ask for the filter widgets must not get their names back as missing.
    for (const auto& [widget, name] : filterNamed)
        if (filterWidgets && !widget && missing)
            *missing << QLatin1String(name);
    if (w.nameEdit)
        SetRuleNameInput(w.nameEdit);
    if (w.typeCombo)
        SetPlainListViewWhenOpened(w.typeCombo);
    if (w.filterEditor)
        w.filterEditor->SetRuleDetail(true);
    return w;
}

void Connect(QWidget* form, KapRuleTable* table, QStringList* missing)
{
    const QStringList buttons = KapFormButtons::Connect<KapRuleTable>(form, table, {
        {"m_btnAddRule", &KapRuleTable::AddRule},
        {"m_btnReDrawRule", &KapRuleTable::RedrawRule},
        {"m_btnClearRule", &KapRuleTable::ClearRule},
        {"m_btnRuleConfig", &KapRuleTable::ConfigRule},
    });
    if (missing)
        *missing << buttons;
    const KapRuleTable::Widgets& w = table->FormWidgets();
    if (w.table) {
        // Qt refuses a UniqueConnection that already exists, so a second Connect with the same
        // table doesn't make a handler run twice per signal.
        QObject::connect(w.table, &QTableWidget::currentCellChanged, table, &KapRuleTable::CellChanged,
                         Qt::UniqueConnection);
        QObject::connect(w.table, &QTableWidget::itemSelectionChanged, table, &KapRuleTable::ItemSelectionChanged,
                         Qt::UniqueConnection);
    }
    // This signal also fires when code changes the index, unlike textEdited and clicked below:
    // setText and setChecked don't emit those, so filling the form doesn't reach their handlers.
    if (w.typeCombo)
        QObject::connect(w.typeCombo, &QComboBox::currentIndexChanged, table, &KapRuleTable::RuleTypeChanged,
                         Qt::UniqueConnection);
    if (w.nameEdit)
        QObject::connect(w.nameEdit, &QLineEdit::textEdited, table, &KapRuleTable::RuleNameEdited,
                         Qt::UniqueConnection);
    if (w.globalFilter)
        QObject::connect(w.globalFilter, &QRadioButton::clicked, table, &KapRuleTable::GlobalFilterClicked,
                         Qt::UniqueConnection);
    if (w.customFilter)
        QObject::connect(w.customFilter, &QRadioButton::clicked, table, &KapRuleTable::CustomFilterClicked,
                         Qt::UniqueConnection);
    if (w.filterEditor)
        QObject::connect(w.filterEditor, &QObjectFilterWidget::BackControlClicked, table,
                         &KapRuleTable::CustomFilterBack, Qt::UniqueConnection);
}

}  // namespace KapRuleTableForm
