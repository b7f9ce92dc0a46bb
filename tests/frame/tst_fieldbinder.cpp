// The field binder: one table shows record fields in their controls and packs
// them back; values a control cannot show are written back unchanged.
#include "KapFieldBinder.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

namespace {
// One field for each storage type the binder is given here: integer, fixed char array, float and
// double. Integers appear three times because the binding kind, not the type, decides how the
// value is converted.
struct Record {
    int32_t item = 0;
    char key[32] = {};
    float kept = 0;
    int32_t level = 0;
    int32_t hundredths = 0;
    double number = 0;
};

// A form with one control of each kind, as a page's form holds them.
struct Form {
    // Declared first, so it exists before the controls that take it as parent, and is destroyed
    // after the binder and record. It deletes the controls, which is why they are plain pointers.
    QWidget root;
    QComboBox* item = new QComboBox(&root);
    QComboBox* key = new QComboBox(&root);
    QSpinBox* kept = new QSpinBox(&root);
    QSlider* level = new QSlider(Qt::Horizontal, &root);
    QDoubleSpinBox* hundredths = new QDoubleSpinBox(&root);
    QDoubleSpinBox* number = new QDoubleSpinBox(&root);
    Record record;
    // Holds the addresses of the record's fields from the constructor on, so a Form must stay
    // where it was built: a copy's binder would still point into the first record.
    KapFieldBinder binder;

    Form()
    {
        // The object names are the link between control and field: SetForm searches for the names
        // given to Bind, so the two lists must match.
        item->setObjectName("m_cmbItem");
        key->setObjectName("m_cmbKey");
        kept->setObjectName("m_spKept");
        level->setObjectName("m_hsLevel");
        hundredths->setObjectName("m_dspHundredths");
        number->setObjectName("m_dspNumber");
        // Values differ from indexes on purpose: 4 sits at index 2, so mixing the two up shows in
        // the results.
        for (int value : {0, 2, 4})
            item->addItem(QString::number(value), value);
        for (const char* text : {"Gate", "Junction"})
            key->addItem(QString::fromLatin1(text), QString::fromLatin1(text));
        // The ranges are narrower than some test values: 5.5 is shown as 8, and a level of 9 as 5.
        kept->setRange(8, 3600);
        level->setRange(-5, 5);
        for (QDoubleSpinBox* box : {hundredths, number}) {
            box->setDecimals(2);
            box->setRange(0.0, 100.0);
        }
        binder.Bind("m_cmbItem", &record.item, KapFieldBinder::ComboItem);
        // The array's size goes along because a char pointer does not carry it.
        binder.Bind("m_cmbKey", record.key, int(sizeof(record.key)), KapFieldBinder::ComboKey);
        binder.Bind("m_spKept", &record.kept, KapFieldBinder::NumberKept);
        binder.Bind("m_hsLevel", &record.level, KapFieldBinder::NumberKept);
        binder.Bind("m_dspHundredths", &record.hundredths, KapFieldBinder::Hundredths);
        binder.Bind("m_dspNumber", &record.number, KapFieldBinder::Number);
    }
};

// Selecting everything first makes the typed text replace the old value instead of joining it;
// Enter then commits the edit.
void TypeInto(QAbstractSpinBox* box, const QString& text)
{
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Enter);
}
}  // namespace

class TestFieldBinder : public QObject
{
    Q_OBJECT
private slots:
    void findsItsWidgets();
    void showAndPack_data();
    void showAndPack();
};

void TestFieldBinder::findsItsWidgets()
{
    Form form;
    QVERIFY(form.binder.SetForm(&form.root));
    QVERIFY(form.binder.IsValid());
    // A control of another kind under a bound name is not taken.
    form.number->setObjectName("m_other");
    // After the rename above, this combo box is the sole holder of the bound name, so SetForm
    // finds the name but not the kind of control it needs.
    auto* wrong = new QComboBox(&form.root);
    wrong->setObjectName("m_dspNumber");
    QVERIFY(!form.binder.SetForm(&form.root));
    // The value 2 would select index 1 if it were shown; the combo stays at 0, where adding its
    // first item put it.
    form.record.item = 2;
    form.binder.Show();
    QCOMPARE(form.item->currentIndex(), 0);   // nothing shown without a valid form
}

void TestFieldBinder::showAndPack_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("key");
    QTest::addColumn<float>("kept");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("hundredths");
    QTest::addColumn<double>("number");
    QTest::addColumn<bool>("edit");
    // What the controls show, then what is packed.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("packed");

    QTest::newRow("values the controls hold")
        << 4 << "Junction" << 20.0f << -3 << 1234 << 3.5 << false << "2 1 20 -3 12.34 3.50"
        << "4 Junction 20 -3 1234 3.5";
    // 7 and "Tunnel" match no item, so the combos show index -1, yet both come back unchanged, as
    // do 5.5 and 9. The plain Number kind does not keep its value: 3.456 returns as the displayed
    // 3.46.
    QTest::newRow("values outside the items and ranges kept")
        << 7 << "Tunnel" << 5.5f << 9 << 1234 << 3.456 << false << "-1 -1 8 5 12.34 3.46"
        << "7 Tunnel 5.5 9 1234 3.46";
    // Same start as the row above, but each control is edited. Down moves a combo from -1 to its
    // first item, Left takes the slider from 5 to 4, and 5.5 in the hundredths box is stored as
    // 550.
    QTest::newRow("edits written")
        << 7 << "Tunnel" << 5.5f << 9 << 1234 << 3.456 << true << "-1 -1 8 5 12.34 3.46"
        << "0 Gate 25 4 550 7.25";
}

void TestFieldBinder::showAndPack()
{
    QFETCH(int, item);
    QFETCH(QString, key);
    QFETCH(float, kept);
    QFETCH(int, level);
    QFETCH(int, hundredths);
    QFETCH(double, number);
    QFETCH(bool, edit);
    QFETCH(QString, shown);
    QFETCH(QString, packed);

    Form form;
    QVERIFY(form.binder.SetForm(&form.root));
    form.record.item = item;
    // qstrncpy ends the text with a zero even when it has to cut it, so the key stays a valid
    // string.
    qstrncpy(form.record.key, key.toUtf8().constData(), sizeof(form.record.key));
    form.record.kept = kept;
    form.record.level = level;
    form.record.hundredths = hundredths;
    form.record.number = number;
    // The fields are filled after Bind and SetForm; Show reads them at this moment through the
    // stored addresses.
    form.binder.Show();
    // All six controls are joined into one string, so a failure prints the whole form's state at
    // once.
    QCOMPARE(QStringList({QString::number(form.item->currentIndex()), QString::number(form.key->currentIndex()),
                          QString::number(form.kept->value()), QString::number(form.level->value()),
                          form.hundredths->text(), form.number->text()})
                 .join(' '),
             shown);

    if (edit) {
        QTest::keyClick(form.item, Qt::Key_Down);
        QTest::keyClick(form.key, Qt::Key_Down);
        TypeInto(form.kept, "25");
        QTest::keyClick(form.level, Qt::Key_Left);
        TypeInto(form.hundredths, "5.5");
        TypeInto(form.number, "7.25");
    }
    // Without an edit this must give the original values back wherever the kind keeps them; with
    // edits it must take the controls' values.
    form.binder.Pack();
    const Record& r = form.record;
    QCOMPARE(QStringList({QString::number(r.item), QString::fromUtf8(r.key), QString::number(r.kept),
                          QString::number(r.level), QString::number(r.hundredths), QString::number(r.number)})
                 .join(' '),
             packed);
}

QTEST_MAIN(TestFieldBinder)
#include "tst_fieldbinder.moc"
