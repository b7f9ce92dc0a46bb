// The rule table's widgets in a page's form: found by object name, prepared
// (rule-name input, type box view, the filter editor's rule detail) and their
// signals and buttons connected to the table's handlers, once per form.
#pragma once

#include "KapRuleTable.h"

#include <QStringList>

class QWidget;

namespace KapRuleTableForm {

// The widgets of the form (the object filter's stack, choice and editor only
// with filterWidgets); the names of those it lacks are added to missing.
KapRuleTable::Widgets FindWidgets(QWidget* form, QShapeOperator* shapes, QWidget* messageParent,
                                  bool filterWidgets, QStringList* missing);
// Connects the widgets table holds (from FindWidgets) and the form's buttons
// "m_btnAddRule", "m_btnReDrawRule", "m_btnClearRule" and "m_btnRuleConfig".
void Connect(QWidget* form, KapRuleTable* table, QStringList* missing);

}  // namespace KapRuleTableForm
