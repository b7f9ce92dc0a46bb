// The steps a user takes on a page's form with mouse and keys: a button
// clicked, a tab chosen, a table row clicked, a combo item chosen from its
// open list, a line edit retyped, a list item's check box clicked.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

namespace FormSteps {

// A click on the button, failing the test (with its name) when the form has none.
inline void ClickButton(QPushButton* button, const char* name)
{
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// A click on the tab of that index.
inline void ClickTab(QTabWidget* tabs, int index)
{
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
}

// The row scrolled to and clicked: on its first cell's widget near the top, else on the cell's centre.
inline void ClickRow(QTableWidget* table, int row)
{
    QTRY_VERIFY(table->isVisible());
    const QModelIndex index = table->model()->index(row, 0);
    table->scrollTo(index);
    QApplication::processEvents();
    if (QWidget* cell = table->cellWidget(row, 0))
        QTest::mouseClick(cell, Qt::LeftButton, Qt::NoModifier, QPoint(cell->width() / 2, 4));
    else
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(index).center());
}

// The combo's row chosen in its open list: the keys move the highlight, Return takes the item.
inline void ChooseRow(QComboBox* combo, int row)
{
    QVERIFY(combo && row >= 0 && row < combo->count());
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* list = combo->view();
    QTRY_VERIFY(list->isVisible());
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < row; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentIndex().row(), row);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
}

// The edit's text selected, erased and the new one typed.
inline void Retype(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// The list's view option, as the list hands it to its delegate.
class ProbeList : public QListWidget
{
public:
    void Option(QStyleOptionViewItem* opt) const { initViewItemOption(opt); }
};
// The item's style option, as the delegate fills it in.
class ProbeDelegate : public QStyledItemDelegate
{
public:
    void Init(QStyleOptionViewItem* opt, const QModelIndex& index) const { initStyleOption(opt, index); }
};

// Where the list draws the item's check indicator, found the way the view does.
inline QRect CheckIndicatorRect(QListWidget* list, QListWidgetItem* item)
{
    ProbeList probe;
    probe.setViewMode(list->viewMode());
    probe.setFont(list->font());
    QStyleOptionViewItem opt;
    probe.Option(&opt);
    opt.widget = list;
    opt.rect = list->visualItemRect(item);
    ProbeDelegate().Init(&opt, list->model()->index(list->row(item), 0));
    return list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, list);
}

// A click on the item's check indicator, as a user checks it.
inline void ClickCheck(QListWidget* list, QListWidgetItem* item)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, CheckIndicatorRect(list, item).center());
}

}  // namespace FormSteps
