// Helpers shared by the dialog tests: style directory, message recorder,
// mouse events delivered the way the window system delivers them (to the
// child under the cursor, propagating to its parents while ignored).
#pragma once

#include "ViewMouse.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>
#include <QtTest>

#include "KapMessage.h"
#include "MessageLog.h"

namespace DialogTest {

inline QString StyleDir()
{
    return qEnvironmentVariable("KAP_STYLE_DIR");
}

using ::MessageLog;

using ViewMouse::Drag;
using ViewMouse::SendMouse;

// How a dialog is closed: its OK, Cancel or close button clicked, or Escape.
enum Button { OK, Cancel, Close, Escape };

// The dialog closed the chosen way.
inline void Press(QDialog* dialog, Button button)
{
    switch (button) {
    case OK:
        QTest::mouseClick(dialog->findChild<QPushButton*>("m_btnOK"), Qt::LeftButton);
        break;
    case Cancel:
        QTest::mouseClick(dialog->findChild<QPushButton*>("m_btnCancel"), Qt::LeftButton);
        break;
    case Close:
        QTest::mouseClick(dialog->findChild<QPushButton*>("m_btnClose"), Qt::LeftButton);
        break;
    case Escape:
        QTest::keyClick(dialog, Qt::Key_Escape);
        break;
    }
}

// The columns of a title-bar drag table: whether the press lands on the title
// bar, the button pressed, the buttons held while moving, whether the dialog moves.
inline void AddTitleDragColumns()
{
    QTest::addColumn<bool>("onTitle");
    QTest::addColumn<Qt::MouseButton>("pressButton");
    QTest::addColumn<Qt::MouseButtons>("moveButtons");
    QTest::addColumn<bool>("moves");
}

// The dialog shown at the point; title is its title bar, checked to sit at its
// top left corner (null when the dialog has none).
inline void ShowWithTitleBar(QDialog* dialog, const QPoint& at, QLabel*& title)
{
    dialog->move(at);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    title = dialog->findChild<QLabel*>("m_labTitleBar");
    QVERIFY(title);
    QCOMPARE(title->mapTo(dialog, QPoint(0, 0)), QPoint(0, 0));
}

} // namespace DialogTest
