#include "KapMessage.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>
#include <mutex>

namespace {
std::mutex s_recorderMutex;
KapMessageRecorder s_recorder;

QString titleFor(int type)
{
    switch (type) {
    case KapMessageInformation: return QCoreApplication::translate("QKapMessageBox", "Message");
    case KapMessageWarning: return QCoreApplication::translate("QKapMessageBox", "Warning");
    case KapMessageError: return QCoreApplication::translate("QKapMessageBox", "Error");
    default: return QString();
    }
}
}  // namespace

void SetKapMessageRecorder(KapMessageRecorder recorder)
{
    std::lock_guard<std::mutex> lock(s_recorderMutex);
    s_recorder = std::move(recorder);
}

void ShowMessageBox(int type, const QString& text, QWidget* parent)
{
    if (text.isEmpty())
        return;
    {
        std::lock_guard<std::mutex> lock(s_recorderMutex);
        if (s_recorder) {
            s_recorder({type, text, parent});
            return;
        }
    }
    // Standard boxes until the module's own message box is in place.
    const QString title = titleFor(type);
    switch (type) {
    case KapMessageInformation: QMessageBox::information(parent, title, text); break;
    case KapMessageWarning: QMessageBox::warning(parent, title, text); break;
    case KapMessageError: QMessageBox::critical(parent, title, text); break;
    default: break;
    }
}
