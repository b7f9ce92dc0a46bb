#include "KapMessage.h"

#include "QKapMessageBox.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>
#include <mutex>

QKapMessageBox* g_pKapMessageBox = nullptr;

namespace {
std::mutex s_recorderMutex;
KapMessageRecorder& installedRecorder() { static KapMessageRecorder r; return r; }   // built on first use

QString titleFor(int type)
{
    switch (type) {
    case KapMessageInformation: return QCoreApplication::translate("QKapMessageBox", "Message");
    case KapMessageWarning: return QCoreApplication::translate("QKapMessageBox", "Warning");
    case KapMessageError: return QCoreApplication::translate("QKapMessageBox", "Error");
    default: return QString();
    }
}

int showStandardBox(int type, const QString& text, QWidget* parent)
{
    QMessageBox::Icon icon;
    switch (type) {
    case KapMessageInformation: icon = QMessageBox::Information; break;
    case KapMessageWarning: icon = QMessageBox::Warning; break;
    case KapMessageError: icon = QMessageBox::Critical; break;
    default: return 0;
    }
    QMessageBox box(icon, titleFor(type), text, QMessageBox::NoButton, parent);
    box.addButton(QCoreApplication::translate("QKapMessageBox", "OK"), QMessageBox::AcceptRole);
    return box.exec();
}
}  // namespace

void SetKapMessageRecorder(KapMessageRecorder recorder)
{
    std::lock_guard<std::mutex> lock(s_recorderMutex);
    installedRecorder() = std::move(recorder);
}

int ShowMessageBox(int type, const QString& text, QWidget* parent)
{
    if (text.isEmpty())
        return 0;
    {
        std::lock_guard<std::mutex> lock(s_recorderMutex);
        if (installedRecorder()) {
            installedRecorder()({type, text, parent});
            return 0;
        }
    }
    QKapMessageBox* box = g_pKapMessageBox;
    if (box && box->IsValid()) {
        box->SetIcon(type);
        box->SetMessage(text);
        box->SetButtons(QDialogButtonBox::Ok);
        if (type >= KapMessageInformation && type <= KapMessageError)
            box->SetTitle(titleFor(type));
        box->InitButtons();
        box->setStyleSheet(box->styleSheet());
        return box->exec();
    }
    return showStandardBox(type, text, parent);
}
