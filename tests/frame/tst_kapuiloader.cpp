/*
 * Tests loading Designer forms at run time with the module's own widget classes in them. The forms
 * are written as text into one temporary directory, loaded through QKapUiLoader, and the resulting
 * widgets are looked up by object name and asked for their real class. RegisterKapModuleWidgets
 * has to run first. The table can list classes that this build does not have, so tests ask
 * HasCustomClass and skip those.
 */
#include "QKapUiLoader.h"
#include "KapModuleWidgets.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A Designer form whose one child is of the given class, declared as a custom
// widget extending QWidget, as Designer writes a promoted widget.
QByteArray formWith(const QString& className, const QString& objectName)
{
    // The class name fills %1 in three places, so the widget and its custom declaration agree.
    // Both texts go into one arg() call, which keeps a percent sign in the first from being taken
    // as a place marker.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n <class>Form</class>\n"
               " <widget class=\"QWidget\" name=\"Form\">\n  <layout class=\"QVBoxLayout\" name=\"lay\">\n"
               "   <item>\n    <widget class=\"%1\" name=\"%2\" native=\"true\"/>\n   </item>\n"
               "   <item>\n    <widget class=\"QPushButton\" name=\"m_btnPlain\"/>\n   </item>\n"
               "  </layout>\n </widget>\n <customwidgets>\n  <customwidget>\n   <class>%1</class>\n"
               "   <extends>QWidget</extends>\n   <header>%1.h</header>\n  </customwidget>\n"
               " </customwidgets>\n <resources/>\n <connections/>\n</ui>\n")
        .arg(className, objectName)
        .toUtf8();
}
}  // namespace

class TestKapUiLoader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void customWidgetByExactClassName_data();
    void customWidgetByExactClassName();
    void caseMismatchGoesToStandardLoader();
    void nestedFormLoadsFromSameDirectory();
    void missingFileGivesNull();
    void emptyPathReadsFromRoot();

private:
    bool writeForm(const QString& name, const QByteArray& text);
    // Shared by all tests, so a form stays there for the later ones. It is removed together with
    // the test object.
    QTemporaryDir m_dir;
};

bool TestKapUiLoader::writeForm(const QString& name, const QByteArray& text)
{
    QFile file(m_dir.filePath(name));
    // Opening for writing empties an existing file, so a name can be reused. A short write counts
    // as failure too.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

void TestKapUiLoader::initTestCase()
{
    // Must happen before the data function asks HasCustomClass which rows to add.
    RegisterKapModuleWidgets();
    QVERIFY(m_dir.isValid());
    // Counts the names in the table; adding or removing a class means changing this number.
    QCOMPARE(QKapUiLoader::CustomClassNames().size(), 22);
}

void TestKapUiLoader::customWidgetByExactClassName_data()
{
    QTest::addColumn<QString>("className");
    // Every class of the table that is part of this build.
    for (const QString& name : QKapUiLoader::CustomClassNames()) {
        if (QKapUiLoader::HasCustomClass(name))
            QTest::newRow(qPrintable(name)) << name;
    }
    if (QKapUiLoader::CustomClassNames().isEmpty())
        QTest::newRow("none") << QString();
}

void TestKapUiLoader::customWidgetByExactClassName()
{
    QFETCH(QString, className);
    if (!QKapUiLoader::HasCustomClass(className))
        QSKIP("no widget class of the table is part of this build");
    // Each class gets its own file. The "Host" suffix keeps it apart from a class's own form, such
    // as QTimeSettingWidget.ui, which is read from the same directory.
    QVERIFY(writeForm(className + QStringLiteral("Host.ui"), formWith(className, QStringLiteral("m_widCustom"))));
    QKapUiLoader loader;
    loader.SetUiPath(m_dir.path());
    QWidget parent;
    QWidget* root = loader.LoadUi(className + QStringLiteral("Host.ui"), &parent);
    QVERIFY(root);
    // The loaded form belongs to parent, which deletes it, so root needs no cleanup of its own.
    QCOMPARE(root->parentWidget(), &parent);
    QWidget* custom = root->findChild<QWidget*>(QStringLiteral("m_widCustom"));
    QVERIFY(custom);
    // The form names QWidget as the base class, so a widget made by the standard loader would
    // report that name instead.
    QCOMPARE(QString::fromLatin1(custom->metaObject()->className()), className);
    QVERIFY(root->findChild<QPushButton*>(QStringLiteral("m_btnPlain")));
}

void TestKapUiLoader::caseMismatchGoesToStandardLoader()
{
    const QString className = QStringLiteral("QCheckComboBox");
    if (!QKapUiLoader::HasCustomClass(className))
        QSKIP("QCheckComboBox is not part of this build");
    // The form spells the class with a small c, "QcheckComboBox", which must not match the table's
    // "QCheckComboBox".
    QVERIFY(writeForm(QStringLiteral("Case.ui"), formWith(QStringLiteral("QcheckComboBox"), QStringLiteral("m_widCase"))));
    QKapUiLoader loader;
    loader.SetUiPath(m_dir.path());
    QWidget parent;
    QWidget* root = loader.LoadUi(QStringLiteral("Case.ui"), &parent);
    QVERIFY(root);
    QWidget* widget = root->findChild<QWidget*>(QStringLiteral("m_widCase"));
    // The standard loader builds the declared base class, not the module's class.
    QVERIFY(widget);
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), QStringLiteral("QWidget"));
}

void TestKapUiLoader::nestedFormLoadsFromSameDirectory()
{
    const QString className = QStringLiteral("QTimeSettingWidget");
    if (!QKapUiLoader::HasCustomClass(className))
        QSKIP("QTimeSettingWidget is not part of this build");
    QFile nested(QString::fromLocal8Bit(qgetenv("KAP_STYLE_DIR")) + QStringLiteral("/QTimeSettingWidget.ui"));
    QVERIFY(nested.exists());
    // QFile::copy does not overwrite, so no other test may leave a file of this name in the
    // directory.
    QVERIFY(nested.copy(m_dir.filePath(QStringLiteral("QTimeSettingWidget.ui"))));
    QVERIFY(writeForm(QStringLiteral("Outer.ui"), formWith(className, QStringLiteral("m_widTime"))));

    QKapUiLoader loader;
    // One path serves both forms: the outer one loaded below and the one the time widget loads for
    // itself.
    loader.SetUiPath(m_dir.path());
    QWidget parent;
    QWidget* root = loader.LoadUi(QStringLiteral("Outer.ui"), &parent);
    QVERIFY(root);
    QWidget* time = root->findChild<QWidget*>(QStringLiteral("m_widTime"));
    QVERIFY(time);
    QCOMPARE(QString::fromLatin1(time->metaObject()->className()), className);
    // Its own form's widgets are there: it loaded "QTimeSettingWidget.ui" while the outer form was built.
    QVERIFY(time->findChild<QWidget*>(QStringLiteral("m_rdSunday")));
    // ... and its form's own custom widgets were built by the loader as well.
    if (QKapUiLoader::HasCustomClass(QStringLiteral("QTimeSectionsBar"))) {
        // The inner bar is checked just when its class is in the build.
        QWidget* bar = time->findChild<QWidget*>(QStringLiteral("m_tsbSunday"));
        QVERIFY(bar);
        QCOMPARE(QString::fromLatin1(bar->metaObject()->className()), QStringLiteral("QTimeSectionsBar"));
    }
}

void TestKapUiLoader::missingFileGivesNull()
{
    QKapUiLoader loader;
    loader.SetUiPath(m_dir.path());
    QWidget parent;
    QCOMPARE(loader.LoadUi(QStringLiteral("Missing.ui"), &parent), nullptr);
    // A file that exists but holds no form must give null in the same way as a missing one.
    QVERIFY(writeForm(QStringLiteral("NotAForm.ui"), "just text"));
    QCOMPARE(loader.LoadUi(QStringLiteral("NotAForm.ui"), &parent), nullptr);
}

void TestKapUiLoader::emptyPathReadsFromRoot()
{
    // With no directory the loader reads "/" + the file name.
    QKapUiLoader loader;
    // SetUiPath is deliberately not called in this test.
    QCOMPARE(loader.UiPath(), QString());
    QWidget parent;
    // Dropping the first character removes the leading slash that the loader puts back: "/tmp/a"
    // becomes "tmp/a/Case.ui" and is read as "/tmp/a/Case.ui".
    const QString relative = m_dir.path().mid(1) + QStringLiteral("/Case.ui");
    QVERIFY(writeForm(QStringLiteral("Case.ui"),
                      "<ui version=\"4.0\"><class>Form</class><widget class=\"QWidget\" name=\"Form\">"
                      "<widget class=\"QLabel\" name=\"m_labRoot\"/></widget></ui>"));
    QWidget* root = loader.LoadUi(relative, &parent);
    QVERIFY(root);
    // Finding the label proves that the file just written was the one loaded, since the other form
    // called Case.ui has no such label.
    QVERIFY(root->findChild<QLabel*>(QStringLiteral("m_labRoot")));
}

QTEST_MAIN(TestKapUiLoader)
#include "tst_kapuiloader.moc"
