// The small form widgets driven through mouse and key events: the check combo
// box, the tool tip slider, the radio row and the name delegate.
#include "QCheckComboBox.h"
#include "QNameItemDelegate.h"
#include "QRadioItemWidget.h"
#include "QToolTipSlider.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTableWidget>
#include <QToolTip>
#include <QtTest>

namespace {

// The position in this list is also the item data, and with a select-all row in front, day i sits
// in row i + 1. Tuesday, for example, has data 2 and row 3.
const QStringList kDays = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// The check box of a combo row, as the user sees it in the drop-down.
QCheckBox* RowBox(QCheckComboBox& combo, int row)
{
    // Yields null when the view is not a list widget or the row carries no check box. ClickRow
    // checks for that, but tests that call RowBox directly rely on the row being there.
    auto* list = qobject_cast<QListWidget*>(combo.view());
    return list ? qobject_cast<QCheckBox*>(list->itemWidget(list->item(row))) : nullptr;
}

// The popup must be open, or the visibility check fails. A failing QVERIFY leaves only this
// helper, not the test that called it. The click lands 6 pixels from the left edge, on the
// indicator, because a check box ignores clicks beyond its indicator and label.
void ClickRow(QCheckComboBox& combo, int row)
{
    QCheckBox* box = RowBox(combo, row);
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Types text key by key; characters beyond ASCII come as key events carrying
// their text, as an input method delivers them.
void TypeText(QWidget* w, const QString& text)
{
    // Walks UTF-16 units, so a character outside the basic plane would arrive as two halves. The
    // names typed in these tests have none.
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Rebuilds the style option from the slider's public getters, since the slider's own method for it
// is protected, and asks the style where the handle is. The result holds for the current position
// only, so take it again after the value changes. The horizontal state is set without a check, so
// this suits horizontal sliders only.
QRect HandleRect(QToolTipSlider& slider)
{
    QStyleOptionSlider opt;
    opt.initFrom(&slider);
    opt.subControls = QStyle::SC_None;
    opt.activeSubControls = QStyle::SC_None;
    opt.orientation = slider.orientation();
    opt.maximum = slider.maximum();
    opt.minimum = slider.minimum();
    opt.tickPosition = slider.tickPosition();
    opt.tickInterval = slider.tickInterval();
    opt.upsideDown = slider.invertedAppearance();
    opt.direction = slider.layoutDirection();
    opt.sliderPosition = slider.sliderPosition();
    opt.sliderValue = slider.value();
    opt.singleStep = slider.singleStep();
    opt.pageStep = slider.pageStep();
    opt.state |= QStyle::State_Horizontal;
    return slider.style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, &slider);
}

}  // namespace

// The tests send real mouse and key events, so most show their widget and wait until it is exposed
// before the first event. What a widget does later, through timers or queued calls, is checked
// with the QTRY macros, which keep the event loop running until the condition holds or time runs
// out.
class TestSmallWidgets : public QObject
{
    Q_OBJECT

private slots:
    void checkComboWithSelectAll();
    void checkComboSetItemChecked_data();
    void checkComboSetItemChecked();
    void checkComboWithoutSelectAll();
    void sliderToolTip();
    void radioItemRows();
    void nameDelegate_data();
    void nameDelegate();
    void nameDelegateKeepsNameOnEmptyText();
};

void TestSmallWidgets::checkComboWithSelectAll()
{
    QCheckComboBox combo;
    combo.SetHasAllItem(true);
    // With SetHasAllItem on, this first row is the select-all row. Its data 7 lies outside the day
    // values 0 to 6, so the checks below can tell the two apart.
    combo.AddItem("Whole Week", false, 7);
    for (int i = 0; i < kDays.size(); ++i)
        combo.AddItem(kDays.at(i), false, i);
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    QCOMPARE(combo.currentText(), QString());
    QVERIFY(combo.GetCheckedItemData().isEmpty());

    combo.showPopup();
    // Ticks one day at a time. After row 3 the text must read "Sunday,Monday,Tuesday" with
    // select-all still off. Only the seventh tick turns select-all on, and the text then changes
    // to that row's own, so the joined list is not compared on the last pass.
    for (int i = 1; i <= kDays.size(); ++i) {
        ClickRow(combo, i);
        QCOMPARE(RowBox(combo, 0)->isChecked(), i == kDays.size());
        if (i < kDays.size())
            QCOMPARE(combo.currentText(), QStringList(kDays.mid(0, i)).join(","));
    }
    QCOMPARE(combo.currentText(), QString("Whole Week"));
    // With everything ticked, the data is that of the select-all row alone, not the seven days.
    QCOMPARE(combo.GetCheckedItemData(), QList<QVariant>{7});

    ClickRow(combo, 3);   // Tuesday off: the select-all box goes too
    QVERIFY(!RowBox(combo, 0)->isChecked());
    QCOMPARE(combo.currentText(), QString("Sunday,Monday,Wednesday,Thursday,Friday,Saturday"));
    QCOMPARE(combo.GetCheckedItemData(), (QList<QVariant>{0, 1, 3, 4, 5, 6}));

    // Choosing a row clears the edit text; the composed text comes back.
    combo.setCurrentIndex(4);
    QCOMPARE(combo.currentText(), QString("Sunday,Monday,Wednesday,Thursday,Friday,Saturday"));

    ClickRow(combo, 0);   // select-all on: every day
    for (int i = 1; i <= kDays.size(); ++i)
        QVERIFY(RowBox(combo, i)->isChecked());
    ClickRow(combo, 0);   // and off again
    for (int i = 1; i <= kDays.size(); ++i)
        QVERIFY(!RowBox(combo, i)->isChecked());
    QCOMPARE(combo.currentText(), QString());
    combo.hidePopup();
}

void TestSmallWidgets::checkComboSetItemChecked_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::newRow("select-all row checks everything") << 0 << "All";
    QTest::newRow("another row changes nothing") << 2 << "";
}

// Calling SetItemChecked in select-all mode acts on row 0 only: index 0 ticks all rows and shows
// "All", while index 2 leaves row 2 unticked and the text empty. The popup is never opened, so the
// boxes must exist as soon as items are added.
void TestSmallWidgets::checkComboSetItemChecked()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QCheckComboBox combo;
    combo.SetHasAllItem(true);
    combo.AddItem("All", false, -1);
    combo.AddItem("a", false, 1);
    combo.AddItem("b", false, 2);
    combo.SetItemChecked(index, true);
    QCOMPARE(combo.currentText(), text);
    QCOMPARE(RowBox(combo, 2)->isChecked(), index == 0);
}

void TestSmallWidgets::checkComboWithoutSelectAll()
{
    QCheckComboBox combo;
    combo.AddItem("Human", true, "Human");
    combo.AddItem("Vehicle", false, "Vehicle");
    combo.AddItem("Fire", true, "Fire");
    QCOMPARE(combo.currentText(), QString("Human,Fire"));
    // Without a select-all row the same call does tick a single ordinary row.
    combo.SetItemChecked(1, true);
    QCOMPARE(combo.GetCheckedItemData(), (QList<QVariant>{"Human", "Vehicle", "Fire"}));
    combo.Clear();
    QCOMPARE(combo.count(), 0);
    QVERIFY(combo.GetCheckedItemData().isEmpty());
    combo.AddItem("Smoke", false, 5);
    // Text left over from before Clear() would show up here, since the new item is unticked.
    QCOMPARE(combo.currentText(), QString());
}

void TestSmallWidgets::sliderToolTip()
{
    QWidget window;
    auto* slider = new QToolTipSlider(&window);
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(1, 10);
    slider->setValue(4);
    slider->setGeometry(10, 10, 200, 24);
    window.resize(240, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Without tracking, Qt sends move events only while a button is held, and hovering could not
    // show the tip.
    QVERIFY(slider->hasMouseTracking());

    const QRect handle = HandleRect(*slider);
    QVERIFY(handle.isValid());
    QTest::mouseMove(slider, handle.center());
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QString("4"));

    // Value 4 in the range 1 to 10 puts the handle about a third of the way along, so a point 3
    // pixels from the right end is well off it. The tip must be gone before the press below, or
    // that check would pass on the old one.
    QTest::mouseMove(slider, QPoint(slider->width() - 3, slider->height() / 2));
    QTRY_VERIFY(!QToolTip::isVisible());

    // Pressing the handle shows the value, dragging shows the new one.
    QTest::mousePress(slider, Qt::LeftButton, {}, handle.center());
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QString("4"));
    QTest::mouseMove(slider, QPoint(slider->width() - 8, handle.center().y()));
    // Compared with the slider's own value, because which value a pixel maps to depends on the
    // style.
    QTRY_COMPARE(QToolTip::text(), QString::number(slider->value()));
    QVERIFY(slider->value() > 4);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(slider->width() - 8, handle.center().y()));
    QCOMPARE(QToolTip::text(), QString::number(slider->value()));
}

void TestSmallWidgets::radioItemRows()
{
    QTableWidget table(0, 1);
    QButtonGroup group;
    // 5000000000 does not fit in 32 bits, so a narrowing of the row data would be caught.
    const QList<qint64> values = {Q_INT64_C(5000000000), 7};
    for (qint64 v : values) {
        auto* row = new QRadioItemWidget();
        row->SetText(QString::number(v));
        row->SetData(v);
        // Radio buttons exclude each other on their own only under the same parent, and here each
        // sits in its own row widget. The group is what unticks the first when the second is
        // clicked. It does not own the buttons; the table owns the row widgets.
        group.addButton(row->GetRadioButton());
        table.insertRow(table.rowCount());
        table.setCellWidget(table.rowCount() - 1, 0, row);
    }
    auto* first = static_cast<QRadioItemWidget*>(table.cellWidget(0, 0));
    auto* second = static_cast<QRadioItemWidget*>(table.cellWidget(1, 0));
    first->SetChecked(true);
    QCOMPARE(first->GetData().toLongLong(), Q_INT64_C(5000000000));
    QCOMPARE(first->layout()->objectName(), QString("m_hLayout"));
    QCOMPARE(first->layout()->contentsMargins(), QMargins(3, 0, 3, 0));
    QCOMPARE(first->findChild<QLabel*>()->text(), QString("5000000000"));
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QTest::mouseClick(second->GetRadioButton(), Qt::LeftButton);
    QVERIFY(second->GetRadioButton()->isChecked());
    QVERIFY(!first->GetRadioButton()->isChecked());
}

// Each row gives the length limit, the keys typed and the text that must remain. A refused
// character is skipped and typing goes on, so "ab c-d_1" leaves "abcd_1". The third row types 23
// letters and keeps 21, and the last types 11 characters and keeps 10.
void TestSmallWidgets::nameDelegate_data()
{
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("space and hyphen refused") << 21 << "ab c-d_1" << "abcd_1";
    QTest::newRow("punctuation refused") << 21 << "x.y,z!" << "xyz";
    QTest::newRow("22nd character refused") << 21 << "abcdefghijklmnopqrstuvw" << "abcdefghijklmnopqrstu";
    QTest::newRow("letters of any script") << 21 << QString::fromUtf8("Z\xc3\xbcrich_\xe5\x8c\x97") << QString::fromUtf8("Z\xc3\xbcrich_\xe5\x8c\x97");
    QTest::newRow("length 10") << 10 << "Scene_12345" << "Scene_1234";
}

void TestSmallWidgets::nameDelegate()
{
    QFETCH(int, maxLength);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QTableWidget table(1, 1);
    QNameItemDelegate delegate;
    delegate.SetMaxLength(maxLength);
    table.setItemDelegate(&delegate);
    table.setItem(0, 0, new QTableWidgetItem("old"));
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));

    table.editItem(table.item(0, 0));
    // The view creates its editor as a child of the viewport, so it can be found only after
    // editItem.
    auto* edit = table.viewport()->findChild<QLineEdit*>();
    QVERIFY(edit);
    QCOMPARE(edit->text(), QString("old"));
    QCOMPARE(edit->geometry(), table.visualItemRect(table.item(0, 0)));
    edit->selectAll();
    // Clears the old name first, so the length limit counts typed characters only. The text is
    // then sent as keys because setText() would bypass a validator.
    QTest::keyClick(edit, Qt::Key_Backspace);
    TypeText(edit, typed);
    QCOMPARE(edit->text(), stored);
    QTest::keyClick(edit, Qt::Key_Return);   // commits through a queued call
    QTRY_COMPARE(table.item(0, 0)->text(), stored);
    // The view does not own its delegate, so the stack object is detached before it goes out of
    // scope.
    table.setItemDelegate(nullptr);
}

void TestSmallWidgets::nameDelegateKeepsNameOnEmptyText()
{
    QTableWidget table(1, 1);
    QNameItemDelegate delegate;
    table.setItemDelegate(&delegate);
    table.setItem(0, 0, new QTableWidgetItem("Lane1"));
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    table.editItem(table.item(0, 0));
    auto* edit = table.viewport()->findChild<QLineEdit*>();
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QVERIFY(!edit->hasAcceptableInput());
    // Leaving the editor any way writes nothing for an empty name.
    delegate.setModelData(edit, table.model(), table.model()->index(0, 0));
    // Escape closes the editor without committing, so the direct setModelData call above is what
    // tests the write path.
    QTest::keyClick(edit, Qt::Key_Escape);
    // The view may delete the editor later, so either gone or hidden will do. The search comes
    // first so that edit is not touched once no editor is left.
    QTRY_VERIFY(!table.viewport()->findChild<QLineEdit*>() || !edit->isVisible());
    QCOMPARE(table.item(0, 0)->text(), QString("Lane1"));
    table.setItemDelegate(nullptr);
}

// Creates a full QApplication, which widgets require.
QTEST_MAIN(TestSmallWidgets)
#include "tst_smallwidgets.moc"
