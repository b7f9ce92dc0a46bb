// The rule table's names: the free "Rule%1" name, the checks of the name
// edit's text against the other rows, renaming the current rule, and the
// name check of the whole table.
#include "KapRuleTable.h"

#include "QRuleItemWidget.h"

#include <QLineEdit>
#include <QTableWidget>

QString KapRuleTable::GenerateRuleName() const
{
    const int max = MaxRules();
    for (int n = 1; n <= max; ++n) {
        const QString name = Text("Rule%1").arg(n);
        if (!NameTakenByOtherRow(name, -1))
            return name;
    }
    return QString();
}

bool KapRuleTable::NameTakenByOtherRow(const QString& name, int exceptRow) const
{
    for (int row = 0; row < RowCount(); ++row) {
        if (row == exceptRow)
            continue;
        if (KapRuleItem* item = ItemAt(row); item && item->Name() == name)
            return true;
    }
    return false;
}

QString KapRuleTable::NameRefusal(int row) const
{
    if (row < 0)
        return QString();
    const QString name = m_w.nameEdit ? m_w.nameEdit->text() : QString();
    if (name.isEmpty())
        return Text("Rule name can't be empty!");
    if (NameTakenByOtherRow(name, row))
        return Text("Rule name can't repeat!");
    return QString();
}

const char* KapRuleTable::NamesRefusal(const QList<KapRuleItem*>& items) const
{
    // Row by row: an empty name, or one a later row repeats, in row order.
    // Otherwise any empty name is reported before any repeated one.
    for (int i = 0; i < items.size(); ++i) {
        if (items[i]->Name().isEmpty())
            return "Rule name can't be empty!";
        for (int j = i + 1; m_cat.namesRowByRow && j < items.size(); ++j)
            if (items[i]->Name() == items[j]->Name())
                return "Rule name can't repeat!";
    }
    for (int i = 0; i < items.size(); ++i)
        for (int j = i + 1; j < items.size(); ++j)
            if (items[i]->Name() == items[j]->Name())
                return "Rule name can't repeat!";
    return nullptr;
}

void KapRuleTable::RuleNameEdited(const QString& text)
{
    if (!m_w.table)
        return;
    const int row = m_w.table->currentRow();
    KapRuleItem* item = ItemAt(row);
    if (!item)
        return;
    item->SetName(text);
    if (QRuleItemWidget* widget = m_rowWidgets.value(row))
        widget->SetRuleName(text);
}
