#include "KapMessage.h"

#include <QtTest>

class TestKapMessage : public QObject
{
    Q_OBJECT
private slots:
    void recorderReceivesTextTypeAndParent();
    void emptyTextShowsNothing();
};

void TestKapMessage::recorderReceivesTextTypeAndParent()
{
    QList<KapMessageRecord> seen;
    SetKapMessageRecorder([&](const KapMessageRecord& r) { seen.append(r); });
    QWidget parent;
    ShowMessageBox(KapMessageWarning, QStringLiteral("Save Success!"), &parent);
    SetKapMessageRecorder({});
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].type, 2);
    QCOMPARE(seen[0].text, QStringLiteral("Save Success!"));
    QCOMPARE(seen[0].parent, &parent);
}

void TestKapMessage::emptyTextShowsNothing()
{
    int calls = 0;
    SetKapMessageRecorder([&](const KapMessageRecord&) { ++calls; });
    ShowMessageBox(KapMessageError, QString(), nullptr);
    SetKapMessageRecorder({});
    QCOMPARE(calls, 0);
}

QTEST_MAIN(TestKapMessage)
#include "tst_kapmessage.moc"
