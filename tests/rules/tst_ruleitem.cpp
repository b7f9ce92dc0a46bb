// Rule list item: name-based slots, signals with the stored index, data.
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include "QRuleItemWidget.h"

// Exercises a single rule row, alone and as a cell widget of a table. Clicks on its check box and
// delete button must emit the index stored with SetIndex(), whatever row the item stands in, while
// setting the check state from code must stay silent. The name goes to the label and its tool tip
// together, and a record address survives the trip through the item's QVariant. Each test builds
// its own item, so none depends on another.
class TestRuleItem : public QObject
{
    Q_OBJECT

private slots:
    void formWidgets();
    void userClicksEmitStoredIndex();
    void laidOutWhenShown();
    void programmaticStateEmitsNothing();
    void nameAndToolTip_data();
    void nameAndToolTip();
    void ruleData();
};

void TestRuleItem::formWidgets()
{
    QRuleItemWidget item;
    QCOMPARE(item.objectName(), QString("RuleItemForm"));
    QVERIFY(item.findChild<QCheckBox*>("m_ckRuleEnable"));
    QVERIFY(item.findChild<QLabel*>("m_labRuleName"));
    QVERIFY(item.findChild<QPushButton*>("m_btnDelRule"));
    auto* layout = qobject_cast<QGridLayout*>(item.layout());
    QVERIFY(layout);
    QCOMPARE(layout->contentsMargins(), QMargins(6, 0, 6, 0));
}

void TestRuleItem::userClicksEmitStoredIndex()
{
    // The item reports its stored index, not the row it stands in.
    QTableWidget table(3, 1);
    // The table takes ownership in setCellWidget(), so the item is not deleted here.
    auto* item = new QRuleItemWidget;
    // 7 differs from the row, which is 1, so a signal that carried the row would fail the
    // comparisons below.
    item->SetIndex(7);
    table.setCellWidget(1, 0, item);
    table.resize(300, 200);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));

    QSignalSpy enableSpy(item, &QRuleItemWidget::RuleEnableEdited);
    QSignalSpy delSpy(item, &QRuleItemWidget::DelRuleItem);
    auto* check = item->findChild<QCheckBox*>("m_ckRuleEnable");
    auto* del = item->findChild<QPushButton*>("m_btnDelRule");

    QTest::mouseClick(check, Qt::LeftButton);
    QCOMPARE(enableSpy.count(), 1);
    QCOMPARE(enableSpy.at(0).at(0).toInt(), 7);
    QCOMPARE(item->GetRuleCheckState(), Qt::Checked);

    QTest::mouseClick(del, Qt::LeftButton);
    QCOMPARE(delSpy.count(), 1);
    QCOMPARE(delSpy.at(0).at(0).toInt(), 7);

    // Lowers the stored index from 7 to 6 while the item stays in row 1; the next click has to
    // report the new value.
    item->SetIndex(item->GetIndex() - 1);
    QTest::mouseClick(del, Qt::LeftButton);
    QCOMPARE(delSpy.at(1).at(0).toInt(), 6);
}

void TestRuleItem::laidOutWhenShown()
{
    // A row put in a table that is not shown yet is laid out once it shows.
    QTableWidget table(1, 1);
    table.setColumnWidth(0, 240);
    auto* item = new QRuleItemWidget;
    item->SetRuleName("Rule1");
    table.setCellWidget(0, 0, item);
    table.resize(300, 200);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    const QRect check = item->findChild<QCheckBox*>("m_ckRuleEnable")->geometry();
    const QRect name = item->findChild<QLabel*>("m_labRuleName")->geometry();
    const QRect del = item->findChild<QPushButton*>("m_btnDelRule")->geometry();
    QCOMPARE(check.left(), 6);
    QVERIFY(check.right() < name.left());
    QVERIFY(name.right() < del.left());
    QVERIFY(del.right() <= item->width() - 6);
    // In the 240 pixel column the label takes the width that the check box and the button leave
    // over.
    QVERIFY(name.width() > 100);
}

void TestRuleItem::programmaticStateEmitsNothing()
{
    QRuleItemWidget item;
    // Attached before the first state change, so the final count of 0 covers both calls.
    QSignalSpy spy(&item, &QRuleItemWidget::RuleEnableEdited);
    item.SetRuleCheckState(Qt::Checked);
    QCOMPARE(item.GetRuleCheckState(), Qt::Checked);
    item.SetRuleCheckState(Qt::Unchecked);
    QCOMPARE(item.GetRuleCheckState(), Qt::Unchecked);
    QCOMPARE(spy.count(), 0);
}

void TestRuleItem::nameAndToolTip_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << QString("Rule1");
    QTest::newRow("empty") << QString();
    QTest::newRow("long") << QString("A_very_long_rule_name_x");
}

void TestRuleItem::nameAndToolTip()
{
    QFETCH(QString, name);
    QRuleItemWidget item;
    // Sets another name first, so the empty row proves that text and tool tip are replaced and not
    // just empty from the start.
    item.SetRuleName("previous");
    item.SetRuleName(name);
    auto* label = item.findChild<QLabel*>("m_labRuleName");
    QCOMPARE(item.GetRuleName(), name);
    QCOMPARE(label->text(), name);
    QCOMPARE(label->toolTip(), name);
}

void TestRuleItem::ruleData()
{
    QRuleItemWidget item;
    QVERIFY(!item.GetRuleData().isValid());
    // An invalid QVariant converts to 0, so a caller that casts the result to a pointer gets null
    // for an item without data.
    QCOMPARE(item.GetRuleData().toULongLong(), 0ull);

    int record = 0;
    const qulonglong address = reinterpret_cast<qulonglong>(&record);
    item.SetRuleData(QVariant(address));
    QCOMPARE(item.GetRuleData().toULongLong(), address);
    QCOMPARE(reinterpret_cast<int*>(item.GetRuleData().toULongLong()), &record);
}

QTEST_MAIN(TestRuleItem)
#include "tst_ruleitem.moc"
