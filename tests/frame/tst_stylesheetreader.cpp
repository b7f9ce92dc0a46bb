/*
 * Checks a reader that collects named sections from a style file and joins them into groups. The
 * tests write small files into a temporary directory, load them and compare the text returned for
 * a group, with and without a directory to fill into its place markers.
 */
#include "QStyleSheetReader.h"

#include <QTemporaryDir>
#include <QtTest>

class TestStyleSheetReader : public QObject
{
    Q_OBJECT
private slots:
    void groups_data();
    void groups();
    void missingFileKeepsWhatWasRead();
    void styleDirFillsPlaceMarker_data();
    void styleDirFillsPlaceMarker();

private:
    QString write(const QByteArray& text);
    QTemporaryDir m_dir;
    // Numbers the files, so that several writes within one run never share a name.
    int m_files = 0;
};

// Returns an empty path if the file cannot be opened. The local QFile is closed on return, so the
// text is completely on disk before a reader loads it.
QString TestStyleSheetReader::write(const QByteArray& text)
{
    const QString path = m_dir.filePath(QStringLiteral("style%1.qss").arg(++m_files));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(text);
    return path;
}

// Pins down the format case by case. Sections run from a name line to an end marker at the start
// of a line; group lines outside sections list their members, and G=B,A,B yields b, a, b with the
// repetition kept.
void TestStyleSheetReader::groups_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("expected");

    const QByteArray twoLines = "/*D*/\nQLabel { color: red; }\nQWidget { margin: 1px; }\n/*End Style*/\n"
                                "/*M=D,Nothing*/\n";
    QTest::newRow("section joined, missing member adds nothing")
        << twoLines << "M" << "QLabel { color: red; }\nQWidget { margin: 1px; }\n";
    QTest::newRow("a section name is no group key") << twoLines << "D" << "";
    QTest::newRow("unknown group") << twoLines << "X" << "";
    QTest::newRow("members joined in written order")
        << QByteArray("/*A*/\na\n/*End Style*/\n/*B*/\nb\n/*End Style*/\n/*G=B,A,B*/\n") << "G" << "b\na\nb\n";
    QTest::newRow("group line inside a section is body text")
        << QByteArray("/*A*/\n/*Inner=A*/\n/*End Style*/\n/*G=A*/\n") << "G" << "/*Inner=A*/\n";
    QTest::newRow("group line inside a section defines no group")
        << QByteArray("/*A*/\n/*Inner=A*/\n/*End Style*/\n") << "Inner" << "";
    QTest::newRow("empty member list names the empty section")
        << QByteArray("/*A*/\na\n/*End Style*/\n/*G=*/\n") << "G" << "";
    QTest::newRow("end marker further on a line is body text")
        << QByteArray("/*A*/\nx /*End Style*/\n/*End Style*/\n/*G=A*/\n") << "G" << "x /*End Style*/\n";
    QTest::newRow("later section of the same name wins")
        << QByteArray("/*A*/\nold\n/*End Style*/\n/*A*/\nnew\n/*End Style*/\n/*G=A*/\n") << "G" << "new\n";
    QTest::newRow("later group line of the same key wins")
        << QByteArray("/*A*/\na\n/*End Style*/\n/*B*/\nb\n/*End Style*/\n/*G=A*/\n/*G=B*/\n") << "G" << "b\n";
    // The group line comes first and is valid, but section A never reaches its end marker, so the
    // group has nothing to join.
    QTest::newRow("section open at the end is not stored")
        << QByteArray("/*G=A*/\n/*A*/\nbody\n") << "G" << "";
    QTest::newRow("lines outside sections are ignored")
        << QByteArray("QLabel { }\n/*A*/\na\n/*End Style*/\nstray\n/*G=A*/\n") << "G" << "a\n";
    QTest::newRow("placeholder kept for the caller")
        << QByteArray("/*A*/\nimage: url(%1/x.png);\n/*End Style*/\n/*G=A*/\n") << "G"
        << "image: url(%1/x.png);\n";
}

// Uses GetStyle() without a directory, so a %1 in the body comes back unchanged.
void TestStyleSheetReader::groups()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, group);
    QFETCH(QString, expected);
    QStyleSheetReader reader;
    QVERIFY(reader.Load(write(file)));
    QCOMPARE(reader.GetStyle(group), expected);
}

// A failed Load() must leave the earlier sections and groups in place; only Clear() empties them.
void TestStyleSheetReader::missingFileKeepsWhatWasRead()
{
    QStyleSheetReader reader;
    QVERIFY(reader.Load(write("/*A*/\na\n/*End Style*/\n/*G=A*/\n")));
    QVERIFY(!reader.Load(m_dir.filePath(QStringLiteral("none.qss"))));
    QCOMPARE(reader.GetStyle(QStringLiteral("G")), QStringLiteral("a\n"));
    reader.Clear();
    QCOMPARE(reader.GetStyle(QStringLiteral("G")), QString());
}

// The markers follow the rules of QString::arg: all occurrences of the lowest number are replaced,
// so %2 is filled while %3 stays. In "100%;" no digit follows the sign, so nothing changes.
void TestStyleSheetReader::styleDirFillsPlaceMarker_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");
    QTest::newRow("marker replaced everywhere")
        << QByteArray("a: url(%1/x.png);\nb: url(%1/y.png);\n") << "a: url(/s/x.png);\nb: url(/s/y.png);\n";
    QTest::newRow("lowest-numbered marker") << QByteArray("url(%2/x) url(%3/y)\n") << "url(/s/x) url(%3/y)\n";
    QTest::newRow("no marker, left alone") << QByteArray("width: 100%;\n") << "width: 100%;\n";
}

void TestStyleSheetReader::styleDirFillsPlaceMarker()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    QStyleSheetReader reader;
    QVERIFY(reader.Load(write("/*A*/\n" + body + "/*End Style*/\n/*G=A*/\n")));
    QCOMPARE(reader.GetStyle(QStringLiteral("G"), QStringLiteral("/s")), expected);
    // An unknown group stays empty even when a directory is given.
    QCOMPARE(reader.GetStyle(QStringLiteral("X"), QStringLiteral("/s")), QString());
}

// The reader needs no widgets, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestStyleSheetReader)
#include "tst_stylesheetreader.moc"
