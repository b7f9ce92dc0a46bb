// The module's one way to show a message: information, warning or error boxes
// with fixed English texts passed through translation.
#pragma once

#include "KapSettingGlobal.h"

#include <QString>
#include <functional>

class QWidget;
class QKapMessageBox;

// Message kinds shared with the message box.
enum KapMessageType : int {
    KapMessageNone = 0,
    KapMessageInformation = 1,
    KapMessageWarning = 2,
    KapMessageError = 3,
    KapMessageQuestion = 4,
};

// The module-wide message box that ShowMessageBox fills and shows; set by the
// exported widgets when they show, cleared when the box is destroyed.
KAPSETTING_EXPORT extern QKapMessageBox* g_pKapMessageBox;

// Shows text modally. With a complete module-wide box, that box is used (title
// "Message", "Warning" or "Error" for types 1 to 3, other types keep the last
// title); otherwise Qt's standard box of the type with the given parent (types
// 1 to 3 only). An empty text shows nothing. Returns the dialog's result code,
// 0 when nothing was shown.
KAPSETTING_EXPORT int ShowMessageBox(int type, const QString& text, QWidget* parent);

// What a shown message carried; handed to an installed recorder.
struct KapMessageRecord {
    int type = 0;
    QString text;
    QWidget* parent = nullptr;
};

// With a recorder installed, ShowMessageBox hands every non-empty message to
// it instead of opening a modal box (tests install one). An empty function
// removes it.
using KapMessageRecorder = std::function<void(const KapMessageRecord&)>;
KAPSETTING_EXPORT void SetKapMessageRecorder(KapMessageRecorder recorder);
