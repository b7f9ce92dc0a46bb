// The module's one way to show a message: information, warning or error boxes
// with fixed English texts passed through translation.
#pragma once

#include <QString>
#include <functional>

class QWidget;

// Message kinds shared with the message box.
enum KapMessageType : int {
    KapMessageNone = 0,
    KapMessageInformation = 1,
    KapMessageWarning = 2,
    KapMessageError = 3,
    KapMessageQuestion = 4,
};

// Shows text modally with the title of its type ("Message", "Warning",
// "Error"). An empty text shows nothing.
void ShowMessageBox(int type, const QString& text, QWidget* parent);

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
void SetKapMessageRecorder(KapMessageRecorder recorder);
