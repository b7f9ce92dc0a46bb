/*
 * Tests the way a message reaches the user. ShowMessageBox hands it to a recorder if one is set,
 * otherwise to the box in g_pKapMessageBox if that is valid, and otherwise to a standard
 * QMessageBox; empty text stops it before any of these. Recorder and box pointer are global, so
 * cleanup resets both between tests. Dialogs block in exec(), so a test queues its checks with
 * onNextModal before the call that opens the dialog and compares the collected values after it
 * returns. The later tests use the box directly for its icons, dragging and close button.
 */
#include "KapMessage.h"
#include "QKapMessageBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

namespace {
// Comes from the environment, so KAP_STYLE_DIR has to be set for the run; without it the form
// paths would start at the file system's root.
QString styleDir()
{
    return QString::fromLocal8Bit(qgetenv("KAP_STYLE_DIR"));
}

// Shared between the queued check and the test body. It describes the latest onNextModal call, so
// read it before queuing another.
bool s_closedByButton = false;

// Runs check on the modal dialog that the next exec() shows, then clicks the
// button it returns; a dialog that is still open afterwards (or when check
// returns null) is rejected, so a test never hangs. s_closedByButton tells
// whether the click closed it.
void onNextModal(std::function<QAbstractButton*(QWidget*)> check)
{
    s_closedByButton = false;
    // The zero timer fires when an event loop next runs, which is the one exec() starts, so this
    // must be called before the dialog opens. The check is copied into the lambda because this
    // function returns first; variables the check captures by reference must live until exec() is
    // over.
    QTimer::singleShot(0, [check] {
        QWidget* modal = QApplication::activeModalWidget();
        QAbstractButton* button = modal ? check(modal) : nullptr;
        if (button) {
            QTest::mouseClick(button, Qt::LeftButton);
            // An accepted or rejected dialog is hidden at once, so visibility tells whether the
            // click ended it.
            s_closedByButton = !modal->isVisible();
        }
        if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible())
            dialog->reject();
    });
}

// A copy of the style directory's message form without one of its widgets.
QString formWithout(QTemporaryDir& dir, const QString& objectName)
{
    QFile in(styleDir() + QStringLiteral("/QKapMessageBox.ui"));
    if (!in.open(QIODevice::ReadOnly))
        return QString();
    QByteArray form = in.readAll();
    // The widget stays in the form under another name, so the form still loads but a search for
    // the required name finds nothing.
    form.replace(QStringLiteral("name=\"%1\"").arg(objectName).toUtf8(), "name=\"m_renamed\"");
    QFile out(dir.filePath(QStringLiteral("QKapMessageBox.ui")));
    if (!out.open(QIODevice::WriteOnly))
        return QString();
    out.write(form);
    // The path is good as long as the caller's dir object lives, since that removes the directory
    // when it is destroyed.
    return dir.path();
}
}  // namespace

class TestKapMessage : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void recorderReceivesTextTypeAndParent();
    void emptyTextShowsNothing();
    void moduleBoxShowsTextKindAndTitle_data();
    void moduleBoxShowsTextKindAndTitle();
    void questionKeepsPreviousTitle();
    void standardBoxWithoutModuleBox_data();
    void standardBoxWithoutModuleBox();
    void questionWithoutModuleBoxShowsNothing();
    void incompleteFormIsNotValid();
    void destroyedBoxClearsModuleBox();
    void iconsAndFallbacks();
    void dragOnlyByTitleBar();
    void closeButtonRejects();
};

// Qt Test runs this after every test function and data row, failed ones too. It drops recorders
// that captured a finished test's locals, and a box pointer that would send the next test's
// message to the wrong place.
void TestKapMessage::cleanup()
{
    SetKapMessageRecorder({});
    g_pKapMessageBox = nullptr;
}

void TestKapMessage::recorderReceivesTextTypeAndParent()
{
    QList<KapMessageRecord> seen;
    SetKapMessageRecorder([&](const KapMessageRecord& r) { seen.append(r); });
    QWidget parent;
    QKapMessageBox box;
    box.SetViewStyle(styleDir(), QString());
    g_pKapMessageBox = &box;   // the recorder wins over the box: nothing modal opens
    ShowMessageBox(KapMessageWarning, QStringLiteral("Save Success!"), &parent);
    QCOMPARE(seen.size(), 1);
    // Compared with the number and not the constant, which pins KapMessageWarning to the value 2.
    QCOMPARE(seen[0].type, 2);
    QCOMPARE(seen[0].text, QStringLiteral("Save Success!"));
    QCOMPARE(seen[0].parent, &parent);
    QVERIFY(box.isHidden());
}

void TestKapMessage::emptyTextShowsNothing()
{
    int calls = 0;
    SetKapMessageRecorder([&](const KapMessageRecord&) { ++calls; });
    ShowMessageBox(KapMessageError, QString(), nullptr);
    QCOMPARE(calls, 0);
    // With the recorder gone, the second half reaches the path that would open the box.
    SetKapMessageRecorder({});
    QKapMessageBox box;
    box.SetViewStyle(styleDir(), QString());
    g_pKapMessageBox = &box;
    // No onNextModal is queued here, so a box that did open would block the test; 0 must come back
    // straight away.
    QCOMPARE(ShowMessageBox(KapMessageError, QString(), nullptr), 0);
    QVERIFY(box.isHidden());
}

void TestKapMessage::moduleBoxShowsTextKindAndTitle_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::newRow("information") << 1 << "Message";
    QTest::newRow("warning") << 2 << "Warning";
    QTest::newRow("error") << 3 << "Error";
}

void TestKapMessage::moduleBoxShowsTextKindAndTitle()
{
    QFETCH(int, type);
    QFETCH(QString, title);
    QWidget owner;
    // Belongs to owner, which deletes it at the end of the test.
    auto* box = new QKapMessageBox(&owner);
    box->SetViewStyle(styleDir(), QStringLiteral("QLabel#m_labMessage { color: #123456; }"));
    QVERIFY(box->IsValid());
    g_pKapMessageBox = box;

    QString seenTitle, seenText;
    bool iconShown = false;
    QWidget* seenModal = nullptr;
    // The lambda just collects values. They are compared after the call, since a failing QCOMPARE
    // leaves its enclosing function with a plain return, which does not fit a lambda that returns
    // a button.
    onNextModal([&](QWidget* modal) -> QAbstractButton* {
        seenModal = modal;
        seenTitle = modal->findChild<QLabel*>(QStringLiteral("m_labTitle"))->text();
        seenText = modal->findChild<QLabel*>(QStringLiteral("m_labMessage"))->text();
        auto* icon = modal->findChild<QLabel*>(QStringLiteral("m_labIcon"));
        // isVisible is true only while the whole box is on screen, so this has to be read while
        // the dialog is open.
        iconShown = icon->isVisible() && !icon->pixmap().isNull();
        auto* buttons = modal->findChild<QDialogButtonBox*>(QStringLiteral("m_dialogBtnBox"));
        // Any other number of buttons gives null; the helper then rejects the box and both
        // s_closedByButton and the result check fail.
        return buttons->buttons().size() == 1 ? modal->findChild<QPushButton*>(QStringLiteral("m_btnOK")) : nullptr;
    });
    const int result = ShowMessageBox(type, QStringLiteral("Load Ui failed!"), nullptr);
    QCOMPARE(seenModal, box);
    QCOMPARE(seenTitle, title);
    QCOMPARE(seenText, QStringLiteral("Load Ui failed!"));
    QVERIFY(iconShown);
    QVERIFY(s_closedByButton);
    QCOMPARE(result, int(QDialog::Accepted));   // the one button is OK, named for the style sheet
    QCOMPARE(box->styleSheet(), QStringLiteral("QLabel#m_labMessage { color: #123456; }"));
}

void TestKapMessage::questionKeepsPreviousTitle()
{
    QKapMessageBox box;
    box.SetViewStyle(styleDir(), QString());
    g_pKapMessageBox = &box;
    // A question sets no title of its own, so the one set here must still be there when the box
    // opens.
    box.SetTitle(QStringLiteral("Earlier"));
    QString seenTitle;
    onNextModal([&](QWidget* modal) -> QAbstractButton* {
        seenTitle = modal->findChild<QLabel*>(QStringLiteral("m_labTitle"))->text();
        // With no button to click, the helper rejects the dialog, which gives the Rejected result
        // expected below.
        return nullptr;
    });
    QCOMPARE(ShowMessageBox(KapMessageQuestion, QStringLiteral("Sure?"), nullptr), int(QDialog::Rejected));
    QCOMPARE(seenTitle, QStringLiteral("Earlier"));
}

void TestKapMessage::standardBoxWithoutModuleBox_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    // The icon travels as an int, so the enum needs no metatype registration for the data table.
    QTest::newRow("information") << 1 << "Message" << int(QMessageBox::Information);
    QTest::newRow("warning") << 2 << "Warning" << int(QMessageBox::Warning);
    QTest::newRow("error") << 3 << "Error" << int(QMessageBox::Critical);
}

void TestKapMessage::standardBoxWithoutModuleBox()
{
    QFETCH(int, type);
    QFETCH(QString, title);
    QFETCH(int, icon);
    QWidget parent;
    QMessageBox* seen = nullptr;
    QString text, buttonText, seenTitle;
    int seenIcon = -1;
    QWidget* seenParent = nullptr;
    onNextModal([&](QWidget* modal) -> QAbstractButton* {
        seen = qobject_cast<QMessageBox*>(modal);
        // A dialog of another class leaves seen null, and the QVERIFY after the call reports it.
        if (!seen)
            return nullptr;
        // Everything is copied out while the box is open. Afterwards seen is just tested for null,
        // since the box may no longer exist.
        text = seen->text();
        seenTitle = seen->windowTitle();
        seenIcon = int(seen->icon());
        seenParent = seen->parentWidget();
        if (seen->buttons().size() != 1)
            return nullptr;
        buttonText = seen->buttons().first()->text();
        return seen->buttons().first();
    });
    ShowMessageBox(type, QStringLiteral("Save Success!"), &parent);
    QVERIFY(seen);
    QCOMPARE(text, QStringLiteral("Save Success!"));
    QCOMPARE(seenTitle, title);
    QCOMPARE(seenIcon, icon);
    QCOMPARE(seenParent, &parent);
    QCOMPARE(buttonText, QStringLiteral("OK"));
    QVERIFY(s_closedByButton);
}

void TestKapMessage::questionWithoutModuleBoxShowsNothing()
{
    bool opened = false;
    // Looks for a modal dialog without closing it; the call below is expected to return before
    // this has run.
    QTimer::singleShot(0, [&] { opened = QApplication::activeModalWidget() != nullptr; });
    QCOMPARE(ShowMessageBox(KapMessageQuestion, QStringLiteral("Sure?"), nullptr), 0);
    // Gives the queued timer its turn while opened is still in scope, as the lambda writes to it
    // by reference.
    QCoreApplication::processEvents();
    QVERIFY(!opened);
}

void TestKapMessage::incompleteFormIsNotValid()
{
    QTemporaryDir dir;
    const QString path = formWithout(dir, QStringLiteral("m_dialogBtnBox"));
    QVERIFY(!path.isEmpty());
    QKapMessageBox box;
    box.SetViewStyle(path, QStringLiteral("QLabel { color: red; }"));
    QVERIFY(!box.IsValid());
    QCOMPARE(box.styleSheet(), QString());   // neither style nor icons nor wiring
    // The pointer is set but the box is not valid, and that must be enough to send the message to
    // the standard box.
    g_pKapMessageBox = &box;
    bool standard = false;
    onNextModal([&](QWidget* modal) -> QAbstractButton* {
        standard = qobject_cast<QMessageBox*>(modal) != nullptr;
        return nullptr;
    });
    ShowMessageBox(KapMessageWarning, QStringLiteral("x"), nullptr);
    QVERIFY(standard);
}

void TestKapMessage::destroyedBoxClearsModuleBox()
{
    auto* owner = new QWidget;
    auto* box = new QKapMessageBox(owner);
    g_pKapMessageBox = box;
    // Deleting the owner deletes the box as its child. The pointer must become null by itself,
    // because nothing in this test resets it.
    delete owner;
    QCOMPARE(g_pKapMessageBox, nullptr);
}

void TestKapMessage::iconsAndFallbacks()
{
    QKapMessageBox box;
    box.SetViewStyle(styleDir(), QString());
    QVERIFY(box.IsValid());
    auto* icon = box.findChild<QLabel*>(QStringLiteral("m_labIcon"));
    // The label can be visible only in a shown box, so this must come before the SetIcon checks.
    box.show();
    // Type 0 hides the label, while the unknown type 5 below leaves it visible but without a
    // picture.
    box.SetIcon(0);
    QVERIFY(icon->isHidden());
    box.SetIcon(5);
    QVERIFY(icon->isVisible());
    QVERIFY(icon->pixmap().isNull());
    const QImage loaded(styleDir() + QStringLiteral("/Icon/warning.png"));
    QVERIFY(!loaded.isNull());
    // The trip through a pixmap may change the pixel format, so the image is converted back to the
    // file's format before comparing.
    QCOMPARE(box.GetIconPixmap(KapMessageWarning).toImage().convertToFormat(loaded.format()), loaded);

    // Without the picture the style's own warning icon comes, at the label's size.
    QTemporaryDir dir;
    // Copies the form alone, without the Icon folder, so the form is valid but the picture cannot
    // be found.
    QVERIFY(QFile::copy(styleDir() + QStringLiteral("/QKapMessageBox.ui"), dir.filePath(QStringLiteral("QKapMessageBox.ui"))));
    QKapMessageBox bare;
    bare.SetViewStyle(dir.path(), QString());
    QVERIFY(bare.IsValid());
    bare.show();
    auto* bareIcon = bare.findChild<QLabel*>(QStringLiteral("m_labIcon"));
    const QPixmap fallback = bare.GetIconPixmap(KapMessageWarning);
    QVERIFY(!fallback.isNull());
    // The device-independent size keeps the comparison right on scaled screens. The label's
    // geometry is settled by the show() above.
    QCOMPARE(fallback.deviceIndependentSize().toSize(), bareIcon->geometry().size());
}

void TestKapMessage::dragOnlyByTitleBar()
{
    QKapMessageBox box;
    box.SetViewStyle(styleDir(), QString());
    box.SetMessage(QStringLiteral("A message long enough to be pressed on"));
    box.move(100, 100);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto* title = box.findChild<QWidget*>(QStringLiteral("m_wTitleBar"));
    auto* message = box.findChild<QLabel*>(QStringLiteral("m_labMessage"));

    const QPoint start = box.pos();
    // Events go to the box itself, so the child's centre is converted to the box's coordinates.
    const QPoint onMessage = message->mapTo(&box, message->rect().center());
    QTest::mousePress(&box, Qt::LeftButton, Qt::NoModifier, onMessage);
    // Built by hand so that the left button counts as held during the move, as in a real drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(onMessage + QPoint(30, 20)), box.mapToGlobal(QPointF(onMessage + QPoint(30, 20))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &move);
    QTest::mouseRelease(&box, Qt::LeftButton, Qt::NoModifier, onMessage);
    // The press began on the message, so moving by (30, 20) must leave the box in place.
    QCOMPARE(box.pos(), start);

    const QPoint onTitle = title->mapTo(&box, QPoint(10, title->height() / 2));
    QTest::mousePress(&box, Qt::LeftButton, Qt::NoModifier, onTitle);
    // The global position lies (30, 20) from the press point, so the box has to move by exactly
    // that much.
    QMouseEvent drag(QEvent::MouseMove, QPointF(onTitle + QPoint(30, 20)), box.mapToGlobal(QPointF(onTitle)) + QPointF(30, 20),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &drag);
    QCOMPARE(box.pos(), start + QPoint(30, 20));
    QTest::mouseRelease(&box, Qt::LeftButton, Qt::NoModifier, onTitle);
    // Sent after the release but still claiming a held left button: the release must have ended
    // the drag, whatever the event says.
    QMouseEvent after(QEvent::MouseMove, QPointF(onTitle + QPoint(60, 60)), box.mapToGlobal(QPointF(onTitle)) + QPointF(90, 80),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &after);
    QCOMPARE(box.pos(), start + QPoint(30, 20));
}

void TestKapMessage::closeButtonRejects()
{
    QKapMessageBox box;
    box.SetViewStyle(styleDir(), QString());
    bool found = false;
    onNextModal([&](QWidget* modal) -> QAbstractButton* {
        auto* close = modal->findChild<QPushButton*>(QStringLiteral("m_btnClose"));
        found = close != nullptr;
        // A missing button gives null and the helper rejects the box anyway, so the result alone
        // proves little; found and s_closedByButton settle it.
        return close;
    });
    QSignalSpy rejected(&box, &QDialog::rejected);
    QCOMPARE(box.exec(), int(QDialog::Rejected));
    QVERIFY(found);
    QVERIFY(s_closedByButton);
    // Exactly one signal: the click closed the box, so the helper did not reject it a second time.
    QCOMPARE(rejected.size(), 1);
}

QTEST_MAIN(TestKapMessage)
#include "tst_kapmessage.moc"
